#pragma once

#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <optional>

#include "app/commandstate.h"
#include "app/gdsplitbar.h"
#include "app/output/ioutputhost.h"
#include "app/output/outputdriver.h"
#include "app/qttranslation.h"
#include "app/scenestabwidget.h"
#include "widgets/imainwindow.h"
#include "widgets/panes/ichannelswnd.h"
#include "widgets/panes/idmxlevelsdlg.h"
#include "widgets/panes/ieffectswnd.h"
#include "widgets/panes/ieffectwnd.h"
#include "widgets/panes/ifixtureswnd.h"
#include "widgets/panes/ilivewnd.h"
#include "widgets/panes/paneref.h"
#include "widgets/panes/ipresetswnd.h"
#include "widgets/panes/iprogramswnd.h"
#include "widgets/panes/iscenekeydlg.h"
#include "widgets/panes/isceneswnd.h"
#include "widgets/panes/iscrollsawnd.h"
#include "widgets/panes/istepswnd.h"
#include "io/device/devicemanager.h"
#include "io/midi/midimanager.h"
#include "model/show/show.h"
#include "settings/settings.h"

class CAppEnvironment;
class CDownloadManager;
class CArtNetManager;
class CDevice;
class CGDSplashScreen;
class CTimeWidget;
class QAction;
class QKeyEvent;
class QMenu;
class QPainter;
struct SPatchPage;
class QPrinter;
class QTabWidget;
class QTimer;
class QToolBar;

// The program's one main window. It owns the show, the settings, the device
// manager and the MIDI manager for the whole run, builds the menus, the
// toolbar and the working area (whose panes come from the environment's pane
// factory), opens the first project and runs the 25 ms show timer, whose
// work the output driver does (the window answers it as its output host).
// Everything it takes from outside comes from one CAppEnvironment, which
// must outlive the window.
class GDProject : public QMainWindow, public IMainWindow, public IOutputHost
{
    Q_OBJECT

public:
    // The actions, in the order they are created and retranslated.
    enum EAction
    {
        ActNew,
        ActOpen,
        ActSave,
        ActSaveAs,
        ActPrint,
        ActPrintPreview,
        ActSavePatch,
        ActUpdate,
        ActClose,
        ActDmxLevels,
        ActLive,
        ActStandAlone,
        ActSmartPhone,
        ActShowIp,
        ActOptions,
        ActAbout,
        ActShortCuts,
        ActManual1,
        ActManual10 = ActManual1 + 9,
        kActionCount
    };
    static constexpr int kTickMs = 25;
    static constexpr int kAddFixturesArgument = 512;
    // How long a message about a project that could not be opened stays.
    static constexpr int kOpenMessageMs = 4000;

    // strPath: the project named on the command line, or empty.
    GDProject(const QString &strPath, CAppEnvironment &environment, QWidget *pParent = nullptr);
    ~GDProject() override;

    // The program's name; replaced by
    // "GlimDeck - <file>" from the first SetCurrentFile on.
    void SetWindowTitleText();

    // ---- actions, menus, toolbar
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    QAction *Action(EAction eAction) const;
    QMenu *FileMenu() const { return m_pFileMenu; }
    QMenu *ToolsMenu() const { return m_pToolsMenu; }
    QMenu *HelpMenu() const { return m_pHelpMenu; }
    QToolBar *ToolBar() const { return m_pToolBar; }
    CTimeWidget *ToolbarClock() const { return m_pToolbarClock; }
    // "name : address" lines of the host's private IPv4 addresses, or
    // "Undefined..." when it has none.
    QString GetLocalIpText() const;

    // ---- working area
    // Builds the eight panes through the pane factory, the tabs, splitters
    // and the split bar, and makes them the central widget (the previous one
    // goes). Opens on the tabs the flags name.
    void CreateCentralWidget();
    CScenesTabWidget *ScenesTabWidget() const { return m_pScenesTab; }
    QTabWidget *RightTabWidget() const { return m_pRightTab; }
    CGDSplitBar *SplitBar() const { return m_pSplitBar; }
    bool IsEffectsShown() const { return m_bEffectsShown; }
    CGDSplashScreen *Splash() const { return m_pSplash; }

    // ---- theme
    // Rebuilds the theme palette from the settings' theme colour and gives
    // it to the window and to the panes that exist.
    void ApplyThemeColor();

    // ---- project
    // Loads the project; true only when it was opened. A file refused
    // before reading (missing, no regular file, too large, unreadable)
    // changes nothing and says why; a file read but not usable says why
    // and leaves an untitled project. pReachedShow, when given, tells
    // whether the file got as far as the show (and so the current file
    // was set).
    bool OpenProject(const QString &strPath, bool *pReachedShow = nullptr);
    // A canonical path, or an untitled "project<n>.vx2" for an empty one;
    // clears the modified flag and sets the title.
    void SetCurrentFile(const QString &strPath);
    static QString CurrentFileName(const QString &strPath);
    const QString &CurrentFile() const { return m_strCurrentFile; }
    bool IsUntitled() const { return m_bUntitled; }
    // Asks about unsaved changes. False when the user cancels, or chose Save
    // and the save did not happen (Save As cancelled, write failed).
    bool MaybeSave();
    // Writes the show to strPath (never half: the old file stays when the
    // write fails, with a warning). True when it was written.
    bool SaveProject(const QString &strPath);
    // The first main window whose current file is strPath; null when none.
    static GDProject *FindMainWindow(const QString &strPath);
    // False while a window holds pointers into the show or the show is in
    // use: Live mode, playback, an effect editor, a halted show, busy, the
    // scene key dialog, a stand-alone write, a modal dialog or popup, a
    // hand-over running. New, Open and a hand-over wait for it.
    bool CanReplaceShow() const;
    // False while the stand-alone window writes a unit's memory.
    bool CanLeaveStandAlone() const;
    // The path of a hand-over that could not run yet; empty when none.
    const QString &PendingHandOver() const { return m_strPendingHandOver; }
    // Untitled names count from 1 again (each test starts a fresh run).
    static void ResetUntitledCounter();

    // ---- state a mode command owns; the tick reads it
    // A command holds the show (an open, a save, a hand-over): the tick
    // leaves it alone and no other command starts.
    bool IsBusy() const { return m_commands.HoldsShow(); }
    // Holds the show as such a command would, from outside the commands.
    void SetBusy(bool bBusy);
    const CCommandState &Commands() const { return m_commands; }
    // Only the flag: StandAlone() also swaps the working area.
    void SetStandAloneFlag(bool bOn) { m_bStandAloneMode = bOn; }
    CMidiManager &MidiManager() { return m_midiManager; }
    bool IsOutputEnabled() const { return m_outputDriver.IsOutputEnabled(); }
    void SetOutputEnabled(bool bEnabled) { m_outputDriver.SetOutputEnabled(bEnabled); }
    // Only the flag: DmxLevels() also opens or closes the window.
    void SetDmxLevelsOpenFlag(bool bOpen) { m_bDmxLevelsOpen = bOpen; }

    // ---- modes
    void EnterStandAlone();
    void LeaveStandAlone();
    // The scroll positions kept while stand-alone mode replaces the panes.
    int SavedPresetsScroll() const { return m_nSavedPresetsScroll; }
    int SavedChannelsScroll() const { return m_nSavedChannelsScroll; }

    // ---- IShowHost
    void EnterPlayMode(int nKind, int nStartMs) override;
    void LeavePlayMode() override;
    void SelectPlayingStep() override;
    void SelectCurrentInList() override;
    void OnPlaybackJump(bool bProgramsPanel, CScene *pFrom, CScene *pTo) override;
    void OnPlaybackStop(bool bProgramsPanel, CScene *pRecord) override;
    void UpdateSelectionPanels() override;
    void UpdateProgramPanels() override;
    void UpdateEffectAndPresetPanels() override;
    void SetToolbarClock(int nMs) override;
    bool IsProgramsTabCurrent() override { return m_bProgramsTab; }
    void SetModified() override { m_bModified = true; }
    void RefreshFixtureLevels() override;
    void DisableFixturesEditing() override;
    void EnableFixturesEditing() override;
    void RefreshAllViews() override;
    void ShowSplashMessage(const QString &strText) override;
    void Pause(int nMs) override;
    bool AskAdjustUniverseCount(int nNeeded) override;
    bool IsStandAloneMode() override { return m_bStandAloneMode; }
    bool GetViewSettings(CViewSettings &settings) override;
    void StoreDeviceConfigs() override;

    // ---- IMainWindow
    QWidget *Window() override { return this; }
    QRect DialogArea() override;
    QPalette ThemePalette() override { return m_palette; }
    bool IsModified() override { return m_bModified; }
    bool IsLiveMode() override { return m_bLiveMode; }
    bool IsShowHalted() override { return m_bShowHalted; }
    void SetShowHalted(bool bHalted) override { m_bShowHalted = bHalted; }
    bool IsDmxLevelsOpen() override { return m_bDmxLevelsOpen; }
    int DragSource() override { return m_nDragSource; }
    void SetDragSource(int nSource) override { m_nDragSource = nSource; }
    int DragRow() override { return m_nDragRow; }
    void SetDragRow(int nRow) override { m_nDragRow = nRow; }
    int AddFixturesArgument() override { return kAddFixturesArgument; }
    void SetEffectEditor(IEffectWnd *pEditor) override { m_effectEditor.Set(pEditor); }
    IEffectWnd *EffectEditor() override { return m_effectEditor.Get(); }
    void SetSceneKeyDialog(ISceneKeyDlg *pDialog) override { m_sceneKeyDlg.Set(pDialog); }
    ISceneKeyDlg *SceneKeyDialog() override { return m_sceneKeyDlg.Get(); }
    IFixturesWnd *FixturesWnd() override { return m_fixturesWnd.Get(); }
    IScenesWnd *ScenesWnd() override { return m_scenesWnd.Get(); }
    IProgramsWnd *ProgramsWnd() override { return m_programsWnd.Get(); }
    IStepsWnd *StepsWnd(int nKind) override;
    IEffectsWnd *EffectsWnd() override { return m_effectsWnd.Get(); }
    IPresetsWnd *PresetsWnd() override { return m_presetsWnd.Get(); }
    IChannelsWnd *ChannelsWnd() override { return m_channelsWnd.Get(); }
    ILiveWnd *LiveWnd() override { return m_liveWnd.Get(); }
    IDMXLevelsDlg *DmxLevelsDlg() override { return m_dmxLevelsDlg.Get(); }
    IScrollSaWnd *StandAloneWnd() override { return m_standAloneWnd.Get(); }
    CPaneFactory &PaneFactory() override;
    CDeviceManager &DeviceManager() override { return m_deviceManager; }
    // The remote-control server while it runs, else null.
    CSPServer *RemoteServer() override;
    void EnableEditActions(bool bEnable) override;
    void ReselectCurrentRecord() override;
    void EndLive() override;
    void OnDmxLevelsClosed() override;
    void ReopenDmxLevels(QWidget *pParent) override;
    void RetranslateUi() override;
    void CloseSplash() override;

    // ---- IOutputHost
    SState OutputState() override;
    void OnOutputTickStart() override;
    bool TickEffectPreview(int nElapsedMs) override;
    void TickFixturesWindow(int nElapsedMs) override;
    void UpdateLevelsWindow() override;
    void OnDeviceTrigger(unsigned char ucButton, unsigned char ucRemote, unsigned char ucContact) override;
    void ReopenUsbDevice(CDevice &device) override;

    // ---- patch printing, manuals and the software update
    // One page of the printed patch laid out for a device of nDpi dots per
    // inch: its title band, header row and fixture rows.
    void PaintPatchPage(QPainter &painter, const SPatchPage &page, int nDpi);
    // The header row and one fixture row of the printed patch, in r.
    void PrintPatchHeader(QPainter &painter, const QRect &r);
    void PrintPatchRow(QPainter &painter, const QRect &r, const CFixture &fixture, int nDpi);
    // Manual n (0-9) in the current language, or in English when that is
    // missing; says so when neither exists.
    void OpenManual(int n);
    // The manual's file name in the current language (no folder).
    QString ManualFileName(int n) const;
    // Made on first use; lives as long as the window.
    CDownloadManager &DownloadManager();

    // ---- interfaces
    // nKind 0 opens the USB interfaces (both product ids), 1 the network
    // interfaces; anything else does nothing. Shows its progress and result
    // on the splash and waits there 4 s (something opened) or 2 s.
    void OpenInterfaces(int nKind);
    // The new interfaces of one product id, in driver order; true when one
    // opened in this call. strText gathers the progress.
    bool OpenUsbDevices(int nProductId, QString &strText);
    // One USB interface, re-opened (nListIndex a position in UsbDevices())
    // or new (driver index nFtdiIndex); true when it opened or is listed as
    // not responding. A negative list index is never a listed device.
    bool OpenUsbDeviceAt(int nListIndex, int nFtdiIndex, int nProductId, QString &strText);
    // The stored port configuration of the device's position, its own port
    // limits, and the resulting configuration byte written to it.
    void ApplyDeviceConfig(CDevice *pDevice);
    // Copies the show's row for the device's position into it (nothing is
    // written to the device).
    void RestoreDeviceConfig(CDevice *pDevice);
    // The output driver's: one tick's frames to the interfaces (and the
    // re-opening of a lost USB interface about every 5 s), one tick's ArtDmx
    // datagrams.
    void SendDeviceOutputs();
    void SendArtNetOutputs();
    // The output policy; a suspension is one of its scoped objects.
    COutputDriver &OutputDriver() { return m_outputDriver; }
    bool IsOutputSuspended() const { return m_outputDriver.IsSuspended(); }
    // 0 the interfaces, 1 Art-Net, 2 both (see OutputTargets).
    int OutputMode() const { return m_outputDriver.OutputMode(); }
    void SetOutputMode(int nMode) { m_outputDriver.SetOutputMode(nMode); }
    bool IsArtNetActive() const { return m_outputDriver.IsArtNetActive(); }
    // The period the WiFi DMX command offers and keeps (ms).
    int WifiDmxPeriod() const { return m_nWifiDmxPeriod; }

    // ---- Art-Net
    void CreateArtNetManager();
    // Null until first needed.
    CArtNetManager *ArtNetManager() const { return m_pArtNet; }
    // Opens the manager when it is not open yet (strAddress empty: on every
    // address; bAsk: the user picks the address) and polls for nodes. When
    // another program holds the port on every address, the project's
    // remembered Art-Net address is used, or the user is told to choose one.
    void StartArtNet(const QString &strAddress, bool bAsk);
    // "Cannot connect to the Network Interface" and, on the next line, the
    // address, port and reason of the manager's last failed Open.
    QString ArtNetOpenFailureText() const;
    // The user's choices on the Art-Net page: the output mode for this run
    // and this project, and the project's own Art-Net address once Art-Net
    // is open there (false, nothing kept, when it is not).
    void ChooseOutputMode(int nMode);
    bool ChooseArtNetAddress(const QString &strAddress);
    // The address Art-Net is bound to in this run; empty when it is closed or
    // listens on every address.
    QString ArtNetBoundAddress();

    // ---- network interface choice
    // The local address the user picks among the matching ones (bArtNet:
    // the Art-Net addresses), or empty (none offered or cancelled).
    QString NetworkInterfaceChoice(bool bArtNet = false);
    // Where the window's host addresses come from and which of them count.
    const CAppEnvironment &Environment() const { return m_environment; }

    // ---- members whose owners come later
    void ConnectMidi();
    void StartSmartPhoneServer();

    // ---- remote control (gdprojectremote.cpp)
    void StopSmartPhoneServer();
    bool IsServerRunning() const { return m_bServerRunning; }

signals:
    void artNodeDetected();

public slots:
    void handleMessage(const QString &message);
    void New();
    void Open();
    bool Save();
    bool SaveAs();
    void OnOpenWifiDevices();
    void GetWifiSAScenes();
    void SetWifiNetwork();
    void SetWifiDmxFreq();
    void UpdateSoftware();
    void InstallDownloaded();
    void Print();
    void PrintPreview();
    void PrintPatch(QPrinter *printer);
    void SavePatch();
    void DmxLevels();
    void Live();
    void StandAlone() override;
    void DefaultThemeColor();
    void BlueThemeColor();
    void PurpleThemeColor();
    void RedThemeColor();
    void MagentaThemeColor();
    void CyanThemeColor();
    void GreenThemeColor();
    void OrangeThemeColor();
    void YellowThemeColor();
    void CustomThemeColor();
    void OnOptions();
    void OnOpenInterfaces();
    void OnCloseInterfaces();
    void About();
    void OnShortCuts();
    void OnManual1();
    void OnManual2();
    void OnManual3();
    void OnManual4();
    void OnManual5();
    void OnManual6();
    void OnManual7();
    void OnManual8();
    void OnManual9();
    void OnManual10();
    void OnTabSceneChanged(int nIndex);
    void OnTabPresetChanged(int nIndex);
    void OnGdSplitPressed();
    void OnTimer();
    void ShowIP();
    void OnSmartPhoneServer();
    void OnSmartPhoneMessageInit(QString strIp);
    void OnSmartPhoneMessageReceived(int type);
    void OnSmartPhoneConnexionClose();
    void OnNoteOn(uchar channel, uchar note, uchar vel);
    void OnNoteOff(uchar channel, uchar note, uchar vel);
    void OnPolyKeyPress(uchar channel, uchar note, uchar val);
    void OnControlChange(uchar channel, uchar ctl, uchar val);
    void OnProgramChange(uchar channel, uchar val);
    void OnChannelKeyPress(uchar channel, uchar val);
    void OnPitchWheel(uchar channel, short val);
    void OnArtNodeDetected();

protected:
    void closeEvent(QCloseEvent *pEvent) override;
    // A first show asked to be maximised takes the screen's available area
    // itself, for window managers that ignore the request.
    void showEvent(QShowEvent *pEvent) override;
    // Writes ZIR.ini; a failure is shown in a message box, since the
    // user's option changes would otherwise be lost without a word.
    bool SaveSettings();
    void keyPressEvent(QKeyEvent *pEvent) override;

private:
    void SetupUi();
    void Initialize();
    void SetThemeColor(const QColor &color);
    // Makes pWidget the central widget; the old one is deleted later, or by
    // the destructor at the latest.
    void ReplaceCentralWidget(QWidget *pWidget);
    // "\nDevice #<position> : <name>" for an interface that just opened.
    void AddOpenedDevice(QString &strText, CDevice *pDevice) const;
    // The first network interface when it is open, else null.
    CDevice *OpenWifiDevice() const;
    // True while some network interface is open; it gets kNetworkSettleMs
    // to finish the output it was sent before the output stops.
    bool IsNetworkDeviceOpen() const;
    static constexpr int kNetworkSettleMs = 100;
    // A suspension of the output, after a wait of 500 ms for the interface
    // to settle; empty (nothing done) without an open first network
    // interface, before the wait or after it.
    std::optional<COutputDriver::CSuspension> BeginWifiCommand();
    // The nine file and mode actions, together.
    void EnableFileAndModeActions(bool bEnable);
    // Play mode's lock of the lists: the played kind's list and steps stop
    // editing, the other kind's two windows are disabled.
    void LockPlayedLists(int nKind, bool bLock);
    // Hands a MIDI message to the live board in Live mode, else to the scene
    // key dialog when one is open.
    void RouteMidi(int nKind, int nChannel, int nNumber, int nValue);
    // Opens a handed-over project; in stand-alone mode that window reloads.
    void RunHandOver(const QString &strPath);
    // Remote channel levels as channel overrides, applied as they come.
    void ApplyRemoteChannel(int nUniverse, int nChannel, int nLevel, bool bHold);
    void ApplyRemoteUniverse(int nUniverse);
    // Outside Live mode a client's scene, program, colour or command
    // message does nothing: the clients are told the real state instead.
    void AnswerIgnoredLiveMessage(int nType);
    // Tells the clients that every scene and program playing stops with the
    // live board.
    void TellClientsLiveEnds();
    void SetServerActionText(int nText);

    CAppEnvironment &m_environment;

    // ---- the window's state, as the modes, the tick and the panes read it
    int m_nDragRow = -1;
    // The first show took the screen (showEvent); later ones keep the size.
    bool m_bShownOnce = false;
    bool m_bProgramsTab = false;
    bool m_bPresetsTab = true;
    bool m_bDmxLevelsOpen = false;
    bool m_bShowHalted = false;
    bool m_bLiveMode = false;
    bool m_bStandAloneMode = false;
    // Whether a command runs; SetBusy's own hold.
    CCommandState m_commands;
    std::optional<CCommandState::CScope> m_heldBusy;
    // The kind play mode was entered for (0 scene, 1 program), -1 outside.
    int m_nPlayKind = -1;
    // The latest hand-over that had to wait for CanReplaceShow().
    QString m_strPendingHandOver;
    bool m_bServerRunning = false;
    // Made on the first start, deleted by the stop; a start whose bind
    // failed leaves it without a socket for the next start.
    CSPServer *m_pServer = nullptr;
    int m_nDragSource = 0;
    QString m_strCurrentFile;
    QPalette m_palette;

    // ---- what the window owns for the whole run
    CShow m_show;
    CSettings m_settings;
    // Qt's own texts follow the table language (installed at start-up and
    // by every retranslation).
    CQtTranslation m_qtTranslation;
    CDeviceManager m_deviceManager;
    CMidiManager m_midiManager;

    // ---- splash, working area and the windows around it
    CGDSplashScreen *m_pSplash = nullptr;
    QPointer<CScenesTabWidget> m_pScenesTab;
    QPointer<QTabWidget> m_pRightTab;
    CPaneRef<IFixturesWnd> m_fixturesWnd;
    CPaneRef<IScenesWnd> m_scenesWnd;
    CPaneRef<IStepsWnd> m_sceneStepsWnd;
    CPaneRef<IProgramsWnd> m_programsWnd;
    CPaneRef<IStepsWnd> m_programStepsWnd;
    CPaneRef<IEffectsWnd> m_effectsWnd;
    CPaneRef<IPresetsWnd> m_presetsWnd;
    CPaneRef<IChannelsWnd> m_channelsWnd;
    QPointer<CGDSplitBar> m_pSplitBar;
    CPaneRef<IScrollSaWnd> m_standAloneWnd;
    QList<QPointer<QWidget>> m_retiredAreas;
    CTimeWidget *m_pToolbarClock = nullptr;
    CPaneRef<IEffectWnd> m_effectEditor;
    CPaneRef<IDMXLevelsDlg> m_dmxLevelsDlg;
    CPaneRef<ILiveWnd> m_liveWnd;
    CPaneRef<ISceneKeyDlg> m_sceneKeyDlg;
    int m_nSavedPresetsScroll = 0;
    int m_nSavedChannelsScroll = 0;
    int m_nWifiDmxPeriod = 50;
    bool m_bUntitled = true;
    bool m_bModified = false;
    bool m_bEffectsShown = true;
    bool m_bFirstDetection = false;
    // Art-Net could not open for the project read: the views' refreshes do
    // not try (and tell) again until another project is read.
    bool m_bArtNetFailed = false;
    CArtNetManager *m_pArtNet = nullptr;
    // The show timer's work; its clock starts at the end of Initialize.
    COutputDriver m_outputDriver;
    QTimer *m_pTimer = nullptr;
    CDownloadManager *m_pDownloadManager = nullptr;

    // ---- actions, menus and toolbar
    QToolBar *m_pToolBar = nullptr;
    QMenu *m_pFileMenu = nullptr;
    QMenu *m_pToolsMenu = nullptr;
    QMenu *m_pHelpMenu = nullptr;
    QAction *m_pNewAct = nullptr;
    QAction *m_pOpenAct = nullptr;
    QAction *m_pSaveAct = nullptr;
    QAction *m_pSaveAsAct = nullptr;
    QAction *m_pPrintAct = nullptr;
    QAction *m_pPrintPreviewAct = nullptr;
    QAction *m_pSavePatchAct = nullptr;
    QAction *m_pUpdateAct = nullptr;
    QAction *m_pCloseAct = nullptr;
    QAction *m_pOptionsAct = nullptr;
    QAction *m_pDmxLevelsAct = nullptr;
    QAction *m_pLiveAct = nullptr;
    QAction *m_pStandAloneAct = nullptr;
    QAction *m_pSmartPhoneAct = nullptr;
    QAction *m_pShowIpAct = nullptr;
    QAction *m_pAboutAct = nullptr;
    QAction *m_pShortCutsAct = nullptr;
    QAction *m_apManualActs[10] = {};
};
