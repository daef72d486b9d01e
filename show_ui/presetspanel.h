#pragma once

#include <QList>
#include <QWidget>

#include "widgets/panes/idmxpresetswnd.h"
#include "widgets/panes/ipresetswnd.h"
#include "model/show/selectionkinds.h"

class CColorPicker;
class CDimmerPresetWnd;
class CGDScrollArea;
class CPanTiltWnd;
class CProfileChannel;
class CSelPresetsWnd;
class QHBoxLayout;

// The body of the presets panel: colour pickers, pan/tilt controls and the
// dimmer or preset selectors of the selection, each only when the selection
// has such channels. Every control writes straight into the show.
class CDmxPresetsWnd : public QWidget, public IDmxPresetsWnd
{
    Q_OBJECT

public:
    explicit CDmxPresetsWnd(QWidget *pParent = nullptr);
    ~CDmxPresetsWnd() override;

    // Builds the controls of a selection summary.
    void BuildControls(const CSelectionKinds &kinds);
    void RemoveControls();
    void DeletePresetPanels();

    // IDmxPresetsWnd
    QWidget *Widget() override { return this; }
    void ShowFixtureLevels() override;
    void ShowChannelModes() override;
    void ShowModeControls() override;
    void HideModeControls() override;
    bool HandleKey(int nKey, bool bCtrl) override;
    void AddColorPicker() override;
    void RemoveColorPicker() override;
    void HidePanTilt() override;
    void ShowPanTilt() override;
    CColorPicker *ColorPicker() override { return m_pColorPicker; }

    void Retranslate();

    // What the tests look at.
    QHBoxLayout *Layout() const { return m_pLayout; }
    CColorPicker *MasterColorPicker() const { return m_pMasterColorPicker; }
    CPanTiltWnd *PanTilt() const { return m_pPanTilt; }
    CPanTiltWnd *MasterPanTilt() const { return m_pMasterPanTilt; }
    CDimmerPresetWnd *Dimmer() const { return m_pDimmer; }
    CDimmerPresetWnd *MasterDimmer() const { return m_pMasterDimmer; }
    const QList<CSelPresetsWnd *> &PresetPanels() const { return m_presetPanels; }
    CSelPresetsWnd *ShownPresetPanel() const { return m_presetPanels.value(m_nShownIndex); }
    // Colour picker, master colour picker, pan/tilt, master pan/tilt,
    // dimmer, master dimmer.
    bool IsAdded(int nControl) const { return m_added[nControl]; }

public slots:
    void OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);
    void OnMasterColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);
    void OnPanTiltChanged(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan, unsigned char ucMTilt);
    void OnMasterPanTiltChanged(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan, unsigned char ucMTilt);
    void OnColorModeChanged(int iChan, bool bActiv);
    void OnMasterColorModeChanged(int iChan, bool bActiv);
    void OnPanTiltModeChanged(int iChan, bool bActiv);
    void OnMasterPanTiltModeChanged(int iChan, bool bActiv);

private:
    enum
    {
        AddedColor,
        AddedMasterColor,
        AddedPanTilt,
        AddedMasterPanTilt,
        AddedDimmer,
        AddedMasterDimmer,
        AddedCount
    };

    void AddDimmerControls(const CSelectionKinds &kinds);
    void AddPanTiltControls(const CSelectionKinds &kinds);
    void AddColorPickers(const CSelectionKinds &kinds);
    CColorPicker *NewPicker(bool bCmy, bool bWhite, bool bMaster);
    CDimmerPresetWnd *NewDimmer(bool bMaster);
    void ShowPresetPanel(const CSelectionKinds &kinds);
    // Cached panels of profiles the show no longer holds point at freed
    // channels: they go before any cached panel is used again.
    void DropStalePanels();
    template <typename T> void DeleteControl(T *&pControl);

    QHBoxLayout *m_pLayout = nullptr;
    CProfileChannel *m_pDimmerRecord = nullptr;
    CProfileChannel *m_pMasterDimmerRecord = nullptr;
    QList<CSelPresetsWnd *> m_presetPanels;
    int m_nShownIndex = -1;
    bool m_added[AddedCount] = {};
    bool m_bModeControlsShown = false;
    CColorPicker *m_pColorPicker = nullptr;
    CColorPicker *m_pMasterColorPicker = nullptr;
    CPanTiltWnd *m_pPanTilt = nullptr;
    CPanTiltWnd *m_pMasterPanTilt = nullptr;
    CDimmerPresetWnd *m_pDimmer = nullptr;
    CDimmerPresetWnd *m_pMasterDimmer = nullptr;
    // The summary the controls were built for.
    CSelectionKinds m_kinds;
};

// The presets panel: the body in a horizontal scroll area. Rebuilds the
// body's controls only when the kind of selection changes.
class CPresetsWnd : public QWidget, public IPresetsWnd
{
    Q_OBJECT

public:
    explicit CPresetsWnd(QWidget *pParent = nullptr);

    // Whether a new selection summary needs other controls than the cached
    // one: a kind flag differs, or the profile is not the same profile.
    static bool SummaryDiffers(const CSelectionKinds &cached, const CSelectionKinds &current);

    QWidget *Widget() override { return this; }
    void Retranslate() override;
    void ClearPanel() override;
    void UpdateFromSelection() override;
    int ScrollPos() override;
    void SetScrollPos(int nPos) override;
    IDmxPresetsWnd *DmxPresets() override { return m_pBody; }
    CDmxPresetsWnd *Body() const { return m_pBody; }

private:
    CSelectionKinds m_cached;
    CGDScrollArea *m_pScrollArea = nullptr;
    CDmxPresetsWnd *m_pBody = nullptr;
};
