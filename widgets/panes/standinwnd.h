#pragma once

#include <QLabel>
#include <QList>
#include <QString>

#include "widgets/panes/iaddfixturesdlg.h"
#include "widgets/panes/ichannelswnd.h"
#include "widgets/panes/idmxchannelswnd.h"
#include "widgets/panes/idmxlevelsdlg.h"
#include "widgets/panes/idmxpresetswnd.h"
#include "widgets/panes/ieffectswnd.h"
#include "widgets/panes/ieffectwnd.h"
#include "widgets/panes/ifixtureswnd.h"
#include "widgets/panes/ilivebuttonswnd.h"
#include "widgets/panes/ilivewnd.h"
#include "widgets/panes/ipresetswnd.h"
#include "widgets/panes/iprogramswnd.h"
#include "widgets/panes/iscenekeydlg.h"
#include "widgets/panes/isceneswnd.h"
#include "widgets/panes/iscrollsawnd.h"
#include "widgets/panes/istandalonewnd.h"
#include "widgets/panes/istepswnd.h"
#include "model/show/viewsettings.h"

class CPaneCallLog;

// Answers for a window that is not built yet: a label reading
// "<name> stand-in" that takes every pane call and writes it into the call
// log as "<name>::<Method>(<arguments>)" (Widget() and the getters of the
// parts are not written). Queries answer what the setters last received or
// what a test set, else a neutral value (false, 0, -1 for the intensity,
// null). The panes that have parts get child stand-ins of their own names:
// CPresetsWnd its CDmxPresetsWnd, CChannelsWnd its CDmxChannelsWnd, CLiveWnd
// its two button boards "CLiveButtonsWnd(scenes)" and
// "CLiveButtonsWnd(programs)", CScrollSaWnd its CStandAloneWnd.
class CStandInWnd : public QLabel,
                    public IFixturesWnd,
                    public IScenesWnd,
                    public IProgramsWnd,
                    public IStepsWnd,
                    public IEffectsWnd,
                    public IEffectWnd,
                    public IPresetsWnd,
                    public IDmxPresetsWnd,
                    public IChannelsWnd,
                    public IDmxChannelsWnd,
                    public ILiveWnd,
                    public ILiveButtonsWnd,
                    public ISceneKeyDlg,
                    public IDMXLevelsDlg,
                    public IScrollSaWnd,
                    public IStandAloneWnd,
                    public IAddFixturesDlg
{
    Q_OBJECT
public:
    // The log must outlive the stand-in.
    CStandInWnd(const QString &strName, CPaneCallLog &log, QWidget *pParent = nullptr);

    QString Name() const { return m_strName; }

    // What the queries answer.
    void TakeKeys(const QList<int> &keys) { m_keys = keys; }
    void SetViewSettings(const CViewSettings &settings);
    void SetWriting(bool bWriting) { m_bWriting = bWriting; }
    void SetColorEffectIntensity(int nPercent) { m_nIntensity = nPercent; }

    QWidget *Widget() override { return this; }

    // Shared by several panes.
    void Retranslate() override;
    void RetranslateUi() override;
    void FillTable(int nRow) override;
    void OnSelChanged() override;
    void UpdateTotalTime() override;
    void DisableEditing() override;
    void EnableEditing() override;
    void SetTableEnabled(bool bEnabled) override;
    bool RemoveRow(int nRow, bool bDestroy) override;
    void Refresh() override;
    bool HandleKey(int nKey, bool bCtrl) override;
    void SetScrollPos(int nPos) override;
    void UpdateLevels() override;
    void OnMidiInput(int nKind, int nChannel, int nNumber, int nValue) override;

    // Fixtures window
    void OnShowTick(int nElapsedMs) override;
    void UpdateRefreshPeriod() override;
    void RefreshLevels() override;
    void LoadShow() override;
    void UpdateSelection() override;
    void SetEditingEnabled(bool bEnabled) override;
    bool SelectGroupByKey(int nKey, bool bCtrl) override;
    bool GetViewSettings(CViewSettings &settings) override;

    // Scenes, programs and steps
    void SelectCurrentScene() override;
    void SelectCurrentProgram() override;
    void SelectCurrentStep() override;

    // Effects
    void UpdateEffectsList() override;
    int ColorEffectIntensity() override;
    void PreviewTick(int nElapsedMs) override;

    // Presets
    void ClearPanel() override;
    void UpdateFromSelection() override;
    int ScrollPos() override;
    IDmxPresetsWnd *DmxPresets() override { return m_pDmxPresets; }
    void ShowFixtureLevels() override;
    void ShowChannelModes() override;
    void ShowModeControls() override;
    void HideModeControls() override;
    void AddColorPicker() override;
    void RemoveColorPicker() override;
    void HidePanTilt() override;
    void ShowPanTilt() override;
    CColorPicker *ColorPicker() override;

    // Channels
    int GetScrollPos() override;
    IDmxChannelsWnd *DmxChannels() override { return m_pDmxChannels; }
    void UpdateActivModes() override;
    void ShowActivModes() override;
    void HideActivModes() override;
    void UpdateFixtures() override;

    // Live board
    void SetServer(CSPServer *pServer) override;
    void UpdateLayout(bool bEntering) override;
    void ApplyStartOptions() override;
    void CloseBoard(bool bAskPassword) override;
    void OnRemoteMessage(int nType) override;
    void OnDeviceTrigger(uchar ucButton, uchar ucRemote, uchar ucContact) override;
    ILiveButtonsWnd *ScenesBoard() override { return m_pScenesBoard; }
    ILiveButtonsWnd *ProgramsBoard() override { return m_pProgramsBoard; }
    void OnPlaybackJump(CScene *pFrom, CScene *pTo) override;
    void OnPlaybackStop(CScene *pRecord) override;

    // Stand-alone
    IStandAloneWnd *StandAloneWnd() override { return m_pStandAlone; }
    void SyncSaTriggersCheck() override;
    bool IsWriting() override;
    void ReloadShow() override;
    // Add-fixtures dialog: never accepted, nothing to read back.
    void AddPatchedFixture(CFixture *pFixture) override;
    void AddPatchedMatrix(CFixtureMatrix *pMatrix) override;
    bool Run() override;
    QList<CPatchItem *> PatchItems() override { return {}; }
    QList<CPatchMatrix *> PatchMatrices() override { return {}; }
    QList<CFixture *> RemovedFixtures() override { return {}; }
    QList<CFixtureMatrix *> RemovedMatrices() override { return {}; }

private:
    void Log(const char *pszMethod, const QStringList &args = {});
    CStandInWnd *AddPart(const QString &strName);

    QString m_strName;
    CPaneCallLog &m_log;
    QList<int> m_keys;
    bool m_bHasViewSettings = false;
    CViewSettings m_viewSettings;
    bool m_bWriting = false;
    int m_nIntensity = -1;
    int m_nScrollPos = 0;
    CStandInWnd *m_pDmxPresets = nullptr;
    CStandInWnd *m_pDmxChannels = nullptr;
    CStandInWnd *m_pScenesBoard = nullptr;
    CStandInWnd *m_pProgramsBoard = nullptr;
    CStandInWnd *m_pStandAlone = nullptr;
};
