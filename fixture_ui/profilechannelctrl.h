#pragma once

#include <QPixmap>
#include <QWidget>

class CProfileChannel;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The four painted parts of a channel card. Each shows the card's channel
// (not owned) and tells the text it paints.
class CProfileChannelIndexCtrl : public QWidget
{
public:
    explicit CProfileChannelIndexCtrl(QWidget *pParent);
    CProfileChannel *pChannel = nullptr;
    // "#%1" with the channel number + 1; empty without a channel.
    QString Text() const;

protected:
    void paintEvent(QPaintEvent *pEvent) override;
};

class CProfileChannelIconCtrl : public QWidget
{
public:
    static constexpr int kIconSide = 96;
    CProfileChannelIconCtrl(const QPixmap *pIcon, QWidget *pParent);
    CProfileChannel *pChannel = nullptr;
    // The 96 x 96 square the icon is drawn into, centred in the control.
    QRect IconRect() const;

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    const QPixmap *m_pIcon;
};

class CProfileChannelBeamCtrl : public QWidget
{
public:
    explicit CProfileChannelBeamCtrl(QWidget *pParent);
    CProfileChannel *pChannel = nullptr;
    // " All", or " " and the beam numbers + 1 joined by commas; a fine
    // channel shows its coarse partner's beams; empty without either.
    QString Text() const;

protected:
    void paintEvent(QPaintEvent *pEvent) override;
};

class CProfileChannelPresetsCtrl : public QWidget
{
public:
    explicit CProfileChannelPresetsCtrl(QWidget *pParent);
    CProfileChannel *pChannel = nullptr;
    // "%1 Pr." with the number of the channel's presets.
    QString Text() const;

protected:
    void paintEvent(QPaintEvent *pEvent) override;
};

// One channel card of the profile editor's strip, 112 pixels wide: number
// and name, the 16-bit box, the Params and Remove buttons, the type icon
// (with the fine mark on a fine channel), the beams and the preset count.
// The card shows a record of the edited profile without owning it; its
// buttons act through the strip that holds it.
class CProfileChannelCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 112;
    // Presses of Params and Remove this soon after the card was made are
    // taken for the end of the click that made it and ignored.
    static constexpr int kGuardMs = 500;

    CProfileChannelCtrl(CProfileChannel *pChannel, const QPixmap &icon, QWidget *pParent);

    // The card and its parts now show another record.
    void SetChannel(CProfileChannel *pChannel);
    // Takes a new icon and shows the channel's name, its 16-bit state and
    // the Params rule of its type again.
    void Refresh(const QPixmap &icon);

    CProfileChannel *Channel() const { return m_pChannel; }
    const QPixmap &Icon() const { return m_icon; }
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool bSelected);

    QCheckBox *SixteenBitsBox() const { return m_p16Bits; }
    QLineEdit *NameEdit() const { return m_pName; }
    QPushButton *ParamsButton() const { return m_pParams; }
    QPushButton *RemoveButton() const { return m_pRemove; }
    CProfileChannelIndexCtrl *IndexCtrl() const { return m_pIndex; }
    CProfileChannelIconCtrl *IconCtrl() const { return m_pIconCtrl; }
    CProfileChannelBeamCtrl *BeamCtrl() const { return m_pBeam; }
    CProfileChannelPresetsCtrl *PresetsCtrl() const { return m_pPresets; }

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private slots:
    void OnNameChanged();
    void OnChannelEdit();
    void OnChannelDelete();
    void OnCheck16Bits(int nState);

private:
    bool IsFresh() const;
    // The box and the Params button as the channel's state and type say.
    void ShowState();

    bool m_bSelected = false;
    QPixmap m_icon;
    CProfileChannel *m_pChannel;
    QCheckBox *m_p16Bits = nullptr;
    qint64 m_nCreatedMs = 0;
    QLineEdit *m_pName = nullptr;
    QPushButton *m_pParams = nullptr;
    QPushButton *m_pRemove = nullptr;
    CProfileChannelIndexCtrl *m_pIndex = nullptr;
    CProfileChannelIconCtrl *m_pIconCtrl = nullptr;
    CProfileChannelBeamCtrl *m_pBeam = nullptr;
    CProfileChannelPresetsCtrl *m_pPresets = nullptr;
};
