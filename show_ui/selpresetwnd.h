#pragma once

#include <QList>
#include <QListWidget>
#include <QString>
#include <QWidget>

class CFixture;
class CPreset;
class CPresetModeCtrl;
class CProfile;
class CProfileChannel;
class CSliderCtrl;
class QListWidgetItem;

// The icon column of a preset selector: the channel's preset pictures, the
// highest preset at the top.
class CSelPresetsList : public QListWidget
{
    Q_OBJECT

public:
    explicit CSelPresetsList(QWidget *pParent);
};

// One channel of the selected fixtures: its name, its preset icons, a level
// control (two for a 16-bit channel) and the Programs tab's used toggle.
class CSelPresetWnd : public QWidget
{
    Q_OBJECT

public:
    CSelPresetWnd(CProfileChannel *pChannel, CProfile *pProfile, bool bBackground, QWidget *pParent = nullptr);

    void AddPresetItem(const CPreset *pPreset, const CProfile *pProfile);
    void FocusValue();
    void SetModeValue(int nMode);

    CProfileChannel *Channel() const { return m_pChannel; }
    CSelPresetsList *PresetList() const { return m_pPresetList; }
    CSliderCtrl *ValueCtrl() const { return m_pValueCtrl; }
    CSliderCtrl *FineValueCtrl() const { return m_pFineValueCtrl; }
    CPresetModeCtrl *ModeCtrl() const { return m_pModeCtrl; }

public slots:
    virtual void OnPresetChanged(QListWidgetItem *pItem);
    virtual void OnPresetValueChanged(int value);
    virtual void OnPresetMValueChanged(int value);
    virtual void OnActivModeChanged(bool bActiv);

public:
    virtual void ShowLevel(CFixture *pFixture);

protected:
    void paintEvent(QPaintEvent *pEvent) override;
    // The preset of a list row: the last row is the first preset.
    const CPreset *PresetOfRow(int nRow) const;
    // The work byte of the fixture's channel, 0 outside the buffers.
    static int LevelOf(CFixture *pFixture, const CProfileChannel *pChannel);
    // Marks the toggle used when the current step is an editable program step.
    void MarkUsed();
    void SetValueIfDifferent(CSliderCtrl *pCtrl, int nValue);

    CSelPresetsList *m_pPresetList = nullptr;
    CSliderCtrl *m_pValueCtrl = nullptr;
    CSliderCtrl *m_pFineValueCtrl = nullptr;
    CPresetModeCtrl *m_pModeCtrl = nullptr;
    QListWidgetItem *m_pCurrentItem = nullptr;
    bool m_bBusy = false;
    bool m_bBackground = false;
    CProfileChannel *m_pChannel = nullptr;
};

// A dimmer selector: its level is shown scaled to the dimmer preset's range
// and written through the show's dimmer edit.
class CDimmerPresetWnd : public CSelPresetWnd
{
    Q_OBJECT

public:
    CDimmerPresetWnd(CProfileChannel *pChannel, bool bMaster, QWidget *pParent = nullptr);

    // The presets panel points a shared record at the profile's channel.
    void SetChannel(CProfileChannel *pChannel, CPreset *pDimmerPreset);
    CPreset *DimmerPreset() const { return m_pDimmerPreset; }
    bool IsMaster() const { return m_bMaster; }
    // The shown value of level nLevel for a preset from nStart to nEnd,
    // always inside 0-255.
    static int ScaledLevel(int nLevel, int nStart, int nEnd);

public slots:
    void OnPresetChanged(QListWidgetItem *pItem) override;
    void OnPresetValueChanged(int value) override;
    void OnPresetMValueChanged(int value) override;

public:
    void ShowLevel(CFixture *pFixture) override;

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    CPreset *m_pDimmerPreset = nullptr;
    bool m_bMaster = false;
};

// The row of selectors of one profile and mode: dimmer sections, then every
// other preset-carrying channel.
class CSelPresetsWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CSelPresetsWnd(CFixture *pFirstFixture, QWidget *pParent = nullptr);
    ~CSelPresetsWnd() override;

    void ShowFixtureLevels(CFixture *pFixture);
    void ShowChannelModes();
    void ShowModeControls();
    void HideModeControls();
    void FocusChannelType(int nType);

    CProfile *Profile() const { return m_pProfile; }
    int ProfileMode() const { return m_nProfileMode; }
    const QString &ProfileName() const { return m_strProfileName; }
    const QList<CSelPresetWnd *> &Selectors() const { return m_selectors; }
    CProfileChannel *CombinedDimmer() const { return m_pCombinedDimmer; }

private:
    void BuildDimmerSection(CProfile *pProfile, bool bMaster);
    void AddSelector(CSelPresetWnd *pSelector);

    int m_nProfileMode = 0;
    QString m_strProfileName;
    CProfileChannel *m_pCombinedDimmer = nullptr;
    QList<CSelPresetWnd *> m_selectors;
    // The cache key of the presets panel; not owned.
    CProfile *m_pProfile = nullptr;
};
