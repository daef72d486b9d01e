#pragma once

#include <QColor>
#include <QWidget>

#include <array>

class CDmxPresetCtrl;
class CFixture;
class CGDSlider;
class CProfile;
class CProfileChannel;
class CSliderModeCtrl;
class QLabel;
class QSpinBox;

// One channel strip of the channels panel: name, preset square, value box,
// vertical slider, the activ toggle (shown on the Programs tab) and the
// channel number. Moving it writes the level into the show (the work buffer
// and the current record's selected steps); values the program sets itself
// are shown with the no-echo flag up, so they are never written back.
class CDmxSliderCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 44;
    static const QColor kDefaultStart;
    static const QColor kDefaultEnd;

    CDmxSliderCtrl(int nUniverse, int nChannel, QWidget *pParent = nullptr);

    // A channel of a patched fixture, tinted with the fixture's colour pair.
    void Assign(CFixture *pFixture, CProfileChannel *pChannel, CProfile *pProfile, const QColor &start,
                const QColor &end);
    // Back to a raw channel at 0 (shown, not written).
    void Unassign();
    // The write path of every value change.
    void ApplyLevel(int nValue);
    // The toggle's shown state; repaints only on a change.
    void SetActivMark(bool bOn);
    bool ActivMark() const;
    // Shows a level without writing it.
    void ShowLevel(int nValue);

    void SetUniverse(int nUniverse);
    void SetPartner(CDmxSliderCtrl *pPartner) { m_pPartner = pPartner; }
    void SetColorPartners(CDmxSliderCtrl *pA, CDmxSliderCtrl *pB, CDmxSliderCtrl *pC)
    {
        m_colorPartners = {pA, pB, pC};
    }

    int Channel() const { return m_nChannel; }
    int Universe() const { return m_nUniverse; }
    int Value() const;
    CFixture *Fixture() const { return m_pFixture; }
    CProfileChannel *ProfileChannel() const { return m_pChannel; }
    CDmxSliderCtrl *Partner() const { return m_pPartner; }
    const std::array<CDmxSliderCtrl *, 3> &ColorPartners() const { return m_colorPartners; }
    const QColor &StartColor() const { return m_start; }
    const QColor &EndColor() const { return m_end; }
    QString Name() const;
    QLabel *NameLabel() const { return m_pName; }
    QSpinBox *SpinBox() const { return m_pSpin; }
    CGDSlider *Slider() const { return m_pSlider; }
    CDmxPresetCtrl *PresetStrip() const { return m_pPreset; }
    CSliderModeCtrl *ActivToggle() const { return m_pActiv; }

public slots:
    void OnPresetValueChanged(int nValue);
    void OnSpinBoxValueChanged(int nValue);
    void OnSliderValueChanged(int nValue);
    void OnActivModeChanged(bool bActiv);

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    // Widens the strip when its header text needs more than the 44 pixels.
    void FitWidthToName();
    // The channel's index in its fixture's current mode.
    int FixtureChannelIndex() const;
    void ShowPresetLevel(int nValue);

    short m_nChannel;
    int m_nUniverse;
    bool m_bNoEcho = false;
    QColor m_end = kDefaultEnd;
    QColor m_start = kDefaultStart;
    QSpinBox *m_pSpin;
    CGDSlider *m_pSlider;
    CSliderModeCtrl *m_pActiv;
    QLabel *m_pName;
    QLabel *m_pNumber;
    CFixture *m_pFixture = nullptr;        // not owned
    CProfileChannel *m_pChannel = nullptr; // not owned
    CDmxSliderCtrl *m_pPartner = nullptr;
    std::array<CDmxSliderCtrl *, 3> m_colorPartners{};
    CDmxPresetCtrl *m_pPreset;
};
