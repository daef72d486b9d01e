#pragma once

#include <QPalette>
#include <QRect>
#include <QVariantList>

#include <memory>

#include "widgets/imainwindow.h"
#include "widgets/panes/panefactory.h"
#include "widgets/panes/paneref.h"
#include "io/deviceioconfig.h"
#include "recordinghost.h"
#include "testclock.h"

class CShow;

// The main window of pane and editor tests. Its IShowHost calls go to the
// embedded recording host, and every call of its own is appended to the same
// host.calls with its arguments (pointers as CRecordingHost::Ptr), so one
// ordered list tells what the show and the panes asked. Answers come from
// the public fields below; pane pointers are null until a test fills them,
// usually with stand-ins from PaneFactory() (CreateStandInPanes).
// Registrations (effect editor, scene key dialog) are kept as the real
// window keeps them: a registrant destroyed without clearing reads as none.
class CRecordingMainWindow : public IMainWindow
{
public:
    // Without a manager of the test's, it uses one of its own over clock.
    explicit CRecordingMainWindow(CDeviceManager *pManager = nullptr);
    ~CRecordingMainWindow() override;

    // Makes this window the show's host.
    void AttachTo(CShow &show);
    // Fills the working-area pane fields (fixtures, scenes, programs, both
    // steps, effects, presets, channels) from PaneFactory(), under pParent.
    void CreateStandInPanes(QWidget *pParent);

    CRecordingHost host;

    // ---- answers
    QWidget *pWindow = nullptr;
    QRect rcDialogArea = QRect(0, 0, 1280, 1024);
    QPalette palette;
    bool bModified = false;
    bool bLiveMode = false;
    bool bShowHalted = false;
    bool bDmxLevelsOpen = false;
    int nDragSource = 0;
    int nDragRow = -1;
    int nAddFixturesArgument = 512;
    IFixturesWnd *pFixturesWnd = nullptr;
    IScenesWnd *pScenesWnd = nullptr;
    IProgramsWnd *pProgramsWnd = nullptr;
    IStepsWnd *pStepsWnd[2] = {nullptr, nullptr};
    IEffectsWnd *pEffectsWnd = nullptr;
    IPresetsWnd *pPresetsWnd = nullptr;
    IChannelsWnd *pChannelsWnd = nullptr;
    ILiveWnd *pLiveWnd = nullptr;
    IDMXLevelsDlg *pDmxLevelsDlg = nullptr;
    IScrollSaWnd *pStandAloneWnd = nullptr;
    CSPServer *pRemoteServer = nullptr;
    // "Now" for everything that asks the device manager's clock.
    CTestClock clock{QDateTime(QDate(2026, 3, 14), QTime(20, 30))};

    // ---- IShowHost, into host
    void EnterPlayMode(int nKind, int nStartMs) override { host.EnterPlayMode(nKind, nStartMs); }
    void LeavePlayMode() override { host.LeavePlayMode(); }
    void SelectPlayingStep() override { host.SelectPlayingStep(); }
    void SetToolbarClock(int nMs) override { host.SetToolbarClock(nMs); }
    void SelectCurrentInList() override { host.SelectCurrentInList(); }
    void OnPlaybackJump(bool bProgramsPanel, CScene *pFrom, CScene *pTo) override
    {
        host.OnPlaybackJump(bProgramsPanel, pFrom, pTo);
    }
    void OnPlaybackStop(bool bProgramsPanel, CScene *pRecord) override { host.OnPlaybackStop(bProgramsPanel, pRecord); }
    void UpdateSelectionPanels() override { host.UpdateSelectionPanels(); }
    void UpdateProgramPanels() override { host.UpdateProgramPanels(); }
    void UpdateEffectAndPresetPanels() override { host.UpdateEffectAndPresetPanels(); }
    bool IsProgramsTabCurrent() override { return host.IsProgramsTabCurrent(); }
    void SetModified() override { host.SetModified(); }
    void RefreshFixtureLevels() override { host.RefreshFixtureLevels(); }
    void DisableFixturesEditing() override { host.DisableFixturesEditing(); }
    void EnableFixturesEditing() override { host.EnableFixturesEditing(); }
    void RefreshAllViews() override { host.RefreshAllViews(); }
    void ShowSplashMessage(const QString &strText) override { host.ShowSplashMessage(strText); }
    void Pause(int nMs) override { host.Pause(nMs); }
    bool AskAdjustUniverseCount(int nNeeded) override { return host.AskAdjustUniverseCount(nNeeded); }
    void StoreDeviceConfigs() override { host.StoreDeviceConfigs(); }
    bool IsStandAloneMode() override { return host.IsStandAloneMode(); }
    bool GetViewSettings(CViewSettings &settings) override { return host.GetViewSettings(settings); }

    // ---- IMainWindow
    QWidget *Window() override;
    QRect DialogArea() override;
    QPalette ThemePalette() override;
    bool IsModified() override;
    bool IsLiveMode() override;
    bool IsShowHalted() override;
    void SetShowHalted(bool bHalted) override;
    bool IsDmxLevelsOpen() override;
    int DragSource() override;
    void SetDragSource(int nSource) override;
    int DragRow() override;
    void SetDragRow(int nRow) override;
    int AddFixturesArgument() override;
    void SetEffectEditor(IEffectWnd *pEditor) override;
    IEffectWnd *EffectEditor() override;
    void SetSceneKeyDialog(ISceneKeyDlg *pDialog) override;
    ISceneKeyDlg *SceneKeyDialog() override;
    IFixturesWnd *FixturesWnd() override;
    IScenesWnd *ScenesWnd() override;
    IProgramsWnd *ProgramsWnd() override;
    IStepsWnd *StepsWnd(int nKind) override;
    IEffectsWnd *EffectsWnd() override;
    IPresetsWnd *PresetsWnd() override;
    IChannelsWnd *ChannelsWnd() override;
    ILiveWnd *LiveWnd() override;
    IDMXLevelsDlg *DmxLevelsDlg() override;
    IScrollSaWnd *StandAloneWnd() override;
    CPaneFactory &PaneFactory() override;
    CDeviceManager &DeviceManager() override;
    CSPServer *RemoteServer() override;
    void EnableEditActions(bool bEnable) override;
    void ReselectCurrentRecord() override;
    void EndLive() override;
    void OnDmxLevelsClosed() override;
    void ReopenDmxLevels(QWidget *pParent) override;
    void StandAlone() override;
    void RetranslateUi() override;
    void CloseSplash() override;

private:
    void Record(const char *pszName, QVariantList args = {});

    CDeviceIoConfig m_config;
    std::unique_ptr<CDeviceManager> m_pOwnManager;
    CDeviceManager *m_pManager = nullptr;
    CPaneFactory m_factory;
    CPaneRef<IEffectWnd> m_effectEditor;
    CPaneRef<ISceneKeyDlg> m_sceneKeyDlg;
};
