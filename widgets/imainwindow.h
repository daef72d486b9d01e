#pragma once

#include <QPalette>
#include <QRect>

#include "model/ishowhost.h"

class QWidget;
class CDeviceManager;
class CPaneFactory;
class CShowEdit;
class CSPServer;
class IChannelsWnd;
class IDMXLevelsDlg;
class IEffectWnd;
class IEffectsWnd;
class IFixturesWnd;
class ILiveWnd;
class IPresetsWnd;
class IProgramsWnd;
class ISceneKeyDlg;
class IScenesWnd;
class IScrollSaWnd;
class IStepsWnd;

// The main window as every other window sees it. What the show model asks
// of it stays in IShowHost; this adds what the panes, dialogs and editors
// need. One exists at a time (GetMainWindow()): it registers itself when
// built and leaves when destroyed. Everything runs on the GUI thread.
//
// Pane getters answer null whenever that pane does not exist: the working
// area's panes only while it is built (not during stand-alone mode), the
// live board and the DMX levels window until first made, the stand-alone
// window outside stand-alone mode. Callers test for null every time.
class IMainWindow : public IShowHost
{
public:
    IMainWindow();
    ~IMainWindow() override;
    IMainWindow(const IMainWindow &) = delete;
    IMainWindow &operator=(const IMainWindow &) = delete;

    // ---- window
    // Parent of the dialogs the panes open.
    virtual QWidget *Window() = 0;
    // Available geometry of the screen that holds the window.
    virtual QRect DialogArea() = 0;
    virtual QPalette ThemePalette() = 0;

    // ---- state
    virtual bool IsModified() = 0;
    virtual bool IsLiveMode() = 0;
    // Set by the fixtures window around its add-fixtures and ID dialogs: the
    // tick then leaves the show alone but keeps sending the last output.
    virtual bool IsShowHalted() = 0;
    virtual void SetShowHalted(bool bHalted) = 0;
    virtual bool IsDmxLevelsOpen() = 0;
    // What is dragged between the scenes and programs lists: 0 nothing,
    // 1 a scene, 2 a program; the row dragged, -1 none.
    virtual int DragSource() = 0;
    virtual void SetDragSource(int nSource) = 0;
    virtual int DragRow() = 0;
    virtual void SetDragRow(int nRow) = 0;
    // Channels per universe handed to the add-fixtures dialog (512).
    virtual int AddFixturesArgument() = 0;

    // ---- registrations, made and cleared by their owners; a registrant
    // destroyed without clearing reads as none.
    virtual void SetEffectEditor(IEffectWnd *pEditor) = 0;
    virtual IEffectWnd *EffectEditor() = 0;
    virtual void SetSceneKeyDialog(ISceneKeyDlg *pDialog) = 0;
    virtual ISceneKeyDlg *SceneKeyDialog() = 0;

    // ---- panes (null while they do not exist, see above)
    virtual IFixturesWnd *FixturesWnd() = 0;
    virtual IScenesWnd *ScenesWnd() = 0;
    virtual IProgramsWnd *ProgramsWnd() = 0;
    // nKind 0: the scene steps, 1: the program steps.
    virtual IStepsWnd *StepsWnd(int nKind) = 0;
    virtual IEffectsWnd *EffectsWnd() = 0;
    virtual IPresetsWnd *PresetsWnd() = 0;
    virtual IChannelsWnd *ChannelsWnd() = 0;
    virtual ILiveWnd *LiveWnd() = 0;
    virtual IDMXLevelsDlg *DmxLevelsDlg() = 0;
    virtual IScrollSaWnd *StandAloneWnd() = 0;
    // Lets a pane make another pane (the fixtures window its add-fixtures
    // dialog, the live board the DMX levels window).
    virtual CPaneFactory &PaneFactory() = 0;

    // ---- services
    virtual CDeviceManager &DeviceManager() = 0;
    // Null while the remote-control server is stopped.
    virtual CSPServer *RemoteServer() = 0;

    // ---- commands
    // File and mode actions, the fixtures window and the list panes.
    virtual void EnableEditActions(bool bEnable) = 0;
    // OnSelChanged of the programs window on the Programs tab, else of the
    // scenes window.
    virtual void ReselectCurrentRecord() = 0;
    // After a patch change: the presets panel empties and the DMX sliders
    // take the new fixtures. Called inside the edit that changed the patch,
    // so the panels write no levels while they rebuild and the engine learns
    // of the change when that edit ends.
    void RebuildLevelPanels(const CShowEdit &edit);
    virtual void EndLive() = 0;
    virtual void OnDmxLevelsClosed() = 0;
    // When the DMX levels window is open: remade through the factory under
    // pParent at the same geometry, shown and marked open.
    virtual void ReopenDmxLevels(QWidget *pParent) = 0;
    virtual void StandAlone() = 0;
    virtual void RetranslateUi() = 0;
    virtual void CloseSplash() = 0;
};

// The main window of the process, null while none exists.
IMainWindow *GetMainWindow();
