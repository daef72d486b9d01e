#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "widgets/panes/istandalonewnd.h"

class CDevice;
class CDeviceManager;
class CGDHourEdit;
class CSaButtons;
class CSaDeviceList;
class CSaMemSceneColorDelegate;
class CSaMemScenePropertiesDelegate;
class CSaNoMemSceneColorDelegate;
class CSaNoMemScenePropertiesDelegate;
class CSaTableWnd;
class CSaTimeLine;
class CScene;
struct CSceneTrigger;
class CShow;
class CTitleWnd;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolBar;
class QAction;

// The stand-alone window: the open devices with the configuration read back
// from them, the clock and trigger controls, the two scene tables, the
// default start scene, "Save in Memory" with its memory gauge, and the time
// line. It reaches the devices only through the device manager's stand-alone
// commands and the main window only through GetMainWindow().
//
// Two flags keep the data still: the busy flag, set while the window fills
// its own controls and during a write, makes every editing slot return; the
// writing flag, set for the whole of a write (the event loop runs inside it),
// also tells the main window not to replace the show or leave the mode.
class CStandAloneWnd : public QWidget, public IStandAloneWnd
{
    Q_OBJECT

public:
    static constexpr int kPaneWidth = 480;
    static constexpr int kClass1MaxScenes = 64;
    static constexpr int kClass2MaxScenes = 255;
    static constexpr int kClass1MaxSteps = 256;
    static constexpr int kClass2MaxSteps = 4096;
    static constexpr int kMaxTime40 = 64500; // fades and waits, in 40 ms units

    CStandAloneWnd(CDeviceManager &manager, QWidget *pParent = nullptr);
    ~CStandAloneWnd() override;

    // ---- the pane
    QWidget *Widget() override { return this; }
    void Retranslate() override;
    void SyncSaTriggersCheck() override;
    bool IsWriting() override { return m_bWriting; }
    // Forgets the current scene and refills the tables, the start list and
    // the time line from the show; asked during a write, it runs once the
    // write ends.
    void ReloadShow() override;

    // ---- devices
    // Entry nIndex (0-15) of a class's channel-count table (class 2 or not).
    static int ChannelCountEntry(bool bClass2, int nIndex);
    // Open, with the stand-alone flag and a configuration (and class 2).
    static bool IsSaDevice(const CDevice *pDevice);
    static bool IsClass2SaDevice(const CDevice *pDevice);
    // The smallest table entry holding the channels patched in the universe
    // (the table's last entry when none does); 0 for no universe.
    int DefaultChannelCount(int nUniverse, bool bClass2) const;
    void FillDeviceList();
    void LoadDeviceConfig();
    void UpdateMemoryGauge(CDevice *pDevice);
    void EnsureOneMaster();

    // ---- the memory writer
    bool CheckDeviceMemory();
    void ComputeMemoryNeeded(CDevice *pDevice);
    bool WriteDeviceHeader(CDevice *pDevice);
    bool WriteChannelBitmap(CDevice *pDevice);
    bool WriteChannelClassMap(CDevice *pDevice);
    bool WriteFineChannelPairs(CDevice *pDevice);
    // The unit's clock from the date and time shown for it, in standard
    // time; false when nothing could be sent.
    bool WriteDeviceClock(CDevice *pDevice);
    bool WriteSceneToDevice(CDevice *pDevice, CScene *pScene, int nScene);
    void AbortDeviceWrite(CDevice *pDevice);
    // The show universe that port 1 (port 2) plays, -1 when it has none the
    // show can give (unset, or past the show's universe count).
    int Port1Universe(const CDevice *pDevice) const;
    int Port2Universe(const CDevice *pDevice) const;

    // ---- scene tables and start scene
    void FillMemoryTables(bool bFocusMemory, bool bWarn, bool bInitial);
    void FillSceneRow(int nRow, CScene *pScene, CSaTableWnd *pTable);
    void UpdateActions();
    void FillStartSceneCombo();
    void EnsureStartScene();
    CScene *CurrentScene() const { return m_pCurrentScene; }
    // Also the show's stand-alone scene.
    void SetCurrentScene(CScene *pScene);

    // ---- scene editing and triggers
    void CreateActions();
    void CreateToolBar();
    void UpdateTriggerControls();
    void RefreshPropertiesCell(CScene *pScene);
    void NotifyTimeLine();
    void PutCurrentSceneInMemory();
    void MoveCurrentScene(bool bIntoMemory);
    void PatchAll(bool bButtons, bool bRemotes, bool bContacts);
    // True when it warned.
    bool CheckStepLimit(const CScene *pScene);
    void CheckStartEnd(bool bCheckUnique);
    bool IsStartTimeUnique() const;
    void ClearSceneTriggers(CScene *pScene);
    void ReleaseButton(int nButton);
    void ReleaseRemote(int nRemote);
    void ReleaseContact(int nContact);
    void ReleaseDmxIn(int nChannel, int nLevel);
    // From the button grid: a scene dropped on button nButton (0-9), and
    // Remove on a button.
    void AssignButton(int nButton);
    void ClearSceneButton(CScene *pScene);
    // Where a running drag of a scene table started: 0 none, 1 the
    // available table, 2 the memory table.
    int DragSource() const { return m_nDragSource; }
    void SetDragSource(int nSource) { m_nDragSource = nSource; }
    QAction *Action(int nIndex) const { return m_actions[nIndex]; }
    enum ActionIndex
    {
        ActClearMemory,
        ActSceneUp,
        ActSceneDown,
        ActAllDown,
        ActButtons,
        ActRemotes,
        ActContacts,
        ActCount
    };

    // ---- state, for the panes and tests
    CDeviceManager &Manager() const { return m_manager; }
    CDevice *SelectedDevice() const { return m_pSelectedDevice; }
    bool IsBusy() const { return m_bBusy; }
    bool NoOpenDevice() const { return m_bNoOpenDevice; }
    bool SaDeviceListed() const { return m_bSaDeviceListed; }
    bool Class2Listed() const { return m_bClass2Listed; }
    bool Class1Listed() const { return m_bClass1Listed; }
    bool DmxInputAvailable() const { return m_bDmxInputAvailable; }
    // The device a list row stands for, while the manager still lists it.
    CDevice *DeviceOfItem(const QListWidgetItem *pItem) const;

    // ---- controls
    CSaDeviceList *DeviceList() const { return m_pDeviceList; }
    CSaTableWnd *SceneTable() const { return m_pSceneTable; }
    CSaTableWnd *MemoryTable() const { return m_pMemoryTable; }
    QToolBar *MemoryToolBar() const { return m_pToolBar; }
    CTitleWnd *DevicesTitle() const { return m_pDevicesTitle; }
    CTitleWnd *ScenesTitle() const { return m_pScenesTitle; }
    CTitleWnd *MemoryTitle() const { return m_pMemoryTitle; }
    QGroupBox *DeviceGroup() const { return m_pDeviceGroup; }
    QGroupBox *ClockGroup() const { return m_pClockGroup; }
    QGroupBox *TriggersGroup() const { return m_pTriggersGroup; }
    QComboBox *ModeCombo() const { return m_pMode; }
    QComboBox *IOConfigCombo() const { return m_pIOConfig; }
    QComboBox *StartSceneCombo() const { return m_pStartScene; }
    QComboBox *Universe1Combo() const { return m_pUniverse1; }
    QComboBox *Universe2Combo() const { return m_pUniverse2; }
    QComboBox *Channels1Combo() const { return m_pChannels1; }
    QComboBox *Channels2Combo() const { return m_pChannels2; }
    QCheckBox *Check16Bits() const { return m_pCheck16Bits; }
    QCheckBox *CheckSummerTime() const { return m_pCheckSummer; }
    QCheckBox *CheckSaTriggers() const { return m_pCheckSaTriggers; }
    CGDHourEdit *ClockTimeEdit() const { return m_pClockTime; }
    QCalendarWidget *ClockCalendar() const { return m_pClockDate; }
    QPushButton *UpdateClockButton() const { return m_pUpdateClock; }
    QPushButton *CurrentClockButton() const { return m_pCurrentClock; }
    CSaButtons *Buttons() const { return m_pButtons; }
    QComboBox *RemoteCombo() const { return m_pRemote; }
    QComboBox *ContactsCombo() const { return m_pContacts; }
    QComboBox *DmxInChannelCombo() const { return m_pDmxInChannel; }
    QComboBox *DmxInLevelCombo() const { return m_pDmxInLevel; }
    QCheckBox *CheckRepeat() const { return m_pCheckRepeat; }
    CGDHourEdit *RepeatEdit() const { return m_pRepeatTime; }
    QCheckBox *CheckStart() const { return m_pCheckStart; }
    CGDHourEdit *StartEdit() const { return m_pStartTime; }
    QCheckBox *CheckEnd() const { return m_pCheckEnd; }
    CGDHourEdit *EndEdit() const { return m_pEndTime; }
    QCalendarWidget *StartCalendar() const { return m_pStartDate; }
    QCalendarWidget *EndCalendar() const { return m_pEndDate; }
    // Sunday first.
    QCheckBox *WeekdayCheck(int nDay) const { return m_pWeekdays[nDay]; }
    QPushButton *SaveButton() const { return m_pSave; }
    QProgressBar *MemoryGauge() const { return m_pGauge; }
    // What keeps "Save in Memory" from writing (no DeviceKey, no
    // stand-alone interface) and what to do; hidden when a stand-alone
    // interface is listed.
    QLabel *MissingNotice() const { return m_pMissingNotice; }
    CSaTimeLine *TimeLine() const { return m_pTimeLine; }

public slots:
    void OnDeviceChanged(QListWidgetItem *pItem);
    void OnSelSceneChanged();
    void OnSelMemoryChanged();
    void OnModeChanged(int nIndex);
    void OnIOConfigChanged(int nIndex);
    void OnDefaultSceneChanged(int nIndex);
    void OnUniverse1Changed(int nIndex);
    void OnUniverse2Changed(int nIndex);
    void OnNbChanU1Changed(int nIndex);
    void OnNbChanU2Changed(int nIndex);
    void OnCheck16Bits(int nState);
    void OnCheckSummerTime(int nState);
    void OnCheckSaTriggers(int nState);
    void OnTimeDeviceChanged(QTime time);
    void OnDateDeviceChanged();
    void OnPageDeviceChanged(int nYear, int nMonth);
    void OnRemoteChanged(int nIndex);
    void OnContactsChanged(int nIndex);
    void OnDmxInChanChanged(int nIndex);
    void OnDmxInLevelChanged(int nIndex);
    void OnCheckRepeat(int nState);
    void OnTimeRepeatChanged(QTime time);
    void OnCheckStartTime(int nState);
    void OnTimeStartChanged(QTime time);
    void OnDateStartChanged();
    void OnPageStartChanged(int nYear, int nMonth);
    void OnCheckEndTime(int nState);
    void OnTimeEndChanged(QTime time);
    void OnDateEndChanged();
    void OnPageEndChanged(int nYear, int nMonth);
    void OnClearMemory();
    void OnSceneUp();
    void OnSceneDown();
    void OnAllScenesDown();
    void OnPatchAllButtons();
    void OnPatchAllRemotes();
    void OnPatchAllContacts();
    void ApplyDateTime();
    void ApplyCurrentDateTime();
    void ApplyScenes();

private:
    void CreateLayout();
    void ConnectTriggerSignals();
    void ConnectClockSignals();
    // The class-2 stand-alone devices of the list, in list order.
    QList<CDevice *> ListedClockDevices() const;
    // The trigger slots' common start: the scene they may edit, or none
    // while busy, writing or without a current scene.
    CScene *EditedScene() const;
    // After a trigger went from none to a value: into memory, or a repaint
    // of the scene's cell when it is there already.
    void IntoMemoryStep(bool bWasNone);
    void RepaintTimeLine();
    void OnCheckWeekday(int nDay, int nState);
    // A trigger box's edit of the edited scene: apply gets its trigger and
    // the box's state while the controls it sets report nothing. Returns
    // the scene, or null when there is none to edit.
    CScene *EditChecked(int nState, const std::function<void(CSceneTrigger &, bool)> &apply);
    // A trigger source picked in its list (remote, contact, DMX-in channel)
    // for the edited scene: had tells whether its trigger has one, apply
    // stores the pick (a value is first taken from any other scene).
    // Cleared, the scene's cell is repainted if it had one; set, the scene
    // steps into memory if it had none. The show is modified either way.
    void SetTriggerSource(bool bNone, bool (*had)(const CSceneTrigger &),
                          const std::function<void(CSceneTrigger &)> &apply);
    // A row picked in one scene table: the other table's selection goes,
    // the row's scene (read by get) becomes the current one.
    void SelectSceneRow(QTableWidget *pFrom, QTableWidget *pOther, CScene *(CShow::*get)(int) const);
    // The start and end fields of the trigger, each edited by one control:
    // the edit stores the value (times to the minute), keeps the end after
    // the start (a start also warns of a minute already taken) and redraws
    // the time line.
    enum class ETriggerField
    {
        kStartTime,
        kStartDate,
        kEndTime,
        kEndDate
    };
    void EditTriggerField(ETriggerField eField, QTime time);
    // The scene's weekday flag, Sunday first.
    static bool &WeekdayFlag(CScene *pScene, int nDay);
    QWidget *CreateDeviceGroup();
    QWidget *CreateClockGroup();
    QWidget *CreateTriggersGroup();
    void ConnectSignals();
    // The device controls when no stand-alone device is selected.
    void ShowNoDevice();
    // The contacts list for a device (31 contacts for the trigger model).
    void FillContactsCombo(const CDevice *pDevice);
    void FillChannelCounts(bool bClass2);
    // Selects the entry with exactly this text ("%1"), none when absent.
    void SelectCount(QComboBox *pCombo, int nCount);
    // A port's (1 or 2) universe with its default count, or its count.
    void SetPortUniverse(int nPort, int nIndex);
    void SetPortCount(int nPort, int nIndex);
    // The selected device when it may be edited: a stand-alone device
    // (class 2 with bClass2), and no write running.
    CDevice *EditableDevice(bool bClass2) const;
    void SetModified();
    // Ends a write: button back, flags down, a reload noted meanwhile runs.
    void EndWrite();
    void RepaintSaveButton(bool bEnabled);

    CDeviceManager &m_manager;
    CDevice *m_pSelectedDevice = nullptr;
    int m_nSelectedRow = -1;

    bool m_bNoOpenDevice = true;
    bool m_bSaDeviceListed = false;
    bool m_bClass2Listed = false;
    bool m_bClass1Listed = false;
    bool m_bDmxInputAvailable = false;

    CScene *m_pCurrentScene = nullptr;
    bool m_bBusy = true;
    bool m_bWriting = false;
    bool m_bReloadPending = false;
    int m_nSlave = 1;
    int m_nDragSource = 0;
    QAction *m_actions[ActCount] = {};
    // One block of (universe count) x 512 levels per write.
    std::vector<unsigned char> m_levels;

    CSaMemSceneColorDelegate *m_pMemColorDelegate = nullptr;
    CSaMemScenePropertiesDelegate *m_pMemPropertiesDelegate = nullptr;
    CSaNoMemSceneColorDelegate *m_pNoMemColorDelegate = nullptr;
    CSaNoMemScenePropertiesDelegate *m_pNoMemPropertiesDelegate = nullptr;

    CTitleWnd *m_pDevicesTitle = nullptr;
    CTitleWnd *m_pScenesTitle = nullptr;
    CTitleWnd *m_pMemoryTitle = nullptr;
    CSaDeviceList *m_pDeviceList = nullptr;
    CSaTableWnd *m_pSceneTable = nullptr;
    CSaTableWnd *m_pMemoryTable = nullptr;
    QToolBar *m_pToolBar = nullptr;

    QGroupBox *m_pDeviceGroup = nullptr;
    QLabel *m_pModeLabel = nullptr;
    QLabel *m_pIOConfigLabel = nullptr;
    QLabel *m_pStartSceneLabel = nullptr;
    QLabel *m_pUniverse1Label = nullptr;
    QLabel *m_pUniverse2Label = nullptr;
    QLabel *m_pChannels1Label = nullptr;
    QLabel *m_pChannels2Label = nullptr;
    QComboBox *m_pMode = nullptr;
    QComboBox *m_pIOConfig = nullptr;
    QComboBox *m_pStartScene = nullptr;
    QComboBox *m_pUniverse1 = nullptr;
    QComboBox *m_pUniverse2 = nullptr;
    QComboBox *m_pChannels1 = nullptr;
    QComboBox *m_pChannels2 = nullptr;
    QCheckBox *m_pCheck16Bits = nullptr;
    QCheckBox *m_pCheckSummer = nullptr;
    QCheckBox *m_pCheckSaTriggers = nullptr;

    QGroupBox *m_pClockGroup = nullptr;
    QLabel *m_pClockTimeLabel = nullptr;
    CGDHourEdit *m_pClockTime = nullptr;
    QCalendarWidget *m_pClockDate = nullptr;
    QLabel *m_pClockPicture = nullptr;
    QPushButton *m_pUpdateClock = nullptr;
    QPushButton *m_pCurrentClock = nullptr;

    QGroupBox *m_pTriggersGroup = nullptr;
    CSaButtons *m_pButtons = nullptr;
    QLabel *m_pRemoteLabel = nullptr;
    QLabel *m_pContactsLabel = nullptr;
    QLabel *m_pDmxInLabel = nullptr;
    QComboBox *m_pRemote = nullptr;
    QComboBox *m_pContacts = nullptr;
    QComboBox *m_pDmxInChannel = nullptr;
    QComboBox *m_pDmxInLevel = nullptr;
    QCheckBox *m_pCheckRepeat = nullptr;
    CGDHourEdit *m_pRepeatTime = nullptr;
    QCheckBox *m_pCheckStart = nullptr;
    CGDHourEdit *m_pStartTime = nullptr;
    QCheckBox *m_pCheckEnd = nullptr;
    CGDHourEdit *m_pEndTime = nullptr;
    QCalendarWidget *m_pStartDate = nullptr;
    QCalendarWidget *m_pEndDate = nullptr;
    QCheckBox *m_pWeekdays[7] = {};

    QPushButton *m_pSave = nullptr;
    QProgressBar *m_pGauge = nullptr;
    QLabel *m_pMissingNotice = nullptr;
    CSaTimeLine *m_pTimeLine = nullptr;

    void UpdateMissingNotice();
};
