/*
 * Builds and runs the main window around the show, the settings, the devices and the output
 * driver. The constructor publishes the settings, the clock and the show's host, builds the window
 * and opens the first project. From then on a timer drives the output driver, which is given this
 * window as its host: it can read the current mode through OutputState and reach the panes through
 * the Tick methods. OpenProject replaces the show and names the window, and RefreshAllViews brings
 * the panes in line with the show. On the way out the destructor deletes the panes before it
 * detaches the show.
 */
#include "app/gdproject.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QtDebug>
#include <memory>
#include <utility>

#include "app/appenvironment.h"
#include "filecheck/checkedfile.h"
#include "app/gdsplitbar.h"
#include "app/scenestabwidget.h"
#include "widgets/gdsplashscreen.h"
#include "widgets/panes/panefactory.h"
#include "widgets/iprompts.h"
#include "widgets/tradtexts.h"
#include "widgets/themepalette.h"
#include "widgets/timewidget.h"
#include "widgets/versiontext.h"
#include "widgets/panes/idmxchannelswnd.h"
#include "widgets/panes/istandalonewnd.h"
#include "io/artnet/artnetmanager.h"
#include "io/ioclock.h"
#include "io/net/networklink.h"
#include "io/remote/spserver.h"
#include "io/usb/usblink.h"
#include "model/file/projectopen.h"
#include "model/profile/programfolder.h"
#include "model/show/showedit.h"
#include "model/tradtable.h"

namespace {

// Untitled projects of one run are numbered from 1.
int g_nUntitledCounter = 1;

// Kept as an image until the process ends: a pixmap may not outlive the
// application object.
const QImage &SplashImage()
{
    static const QImage image(QStringLiteral(":/GDProject/Images/OEM/SplashKelvaro.png"));
    return image;
}

constexpr int kManualCount = 10;

// Text numbers of the actions, in EAction order; the Smartphone server
// action reads 334 instead while the server runs.
constexpr int kActionTexts[GDProject::kActionCount] = {5,   6,   7,   8,   265, 267, 268, 377, 9,
                                                       81,  138, 189, 333, 335, 145, 11,  348, 173,
                                                       174, 175, 176, 177, 178, 179, 180, 181, 182};

QSplitter *MakeSplitter(Qt::Orientation eOrientation, QWidget *pParent)
{
    auto *pSplitter = new QSplitter(eOrientation, pParent);
    pSplitter->setHandleWidth(4);
    return pSplitter;
}

// Gives null for a pane that is not there, so callers can delete the result directly or test it
// once instead of asking for the pane first.
template <class T> QWidget *WidgetOf(const CPaneRef<T> &pane)
{
    T *pPane = pane.Get();
    return pPane ? pPane->Widget() : nullptr;
}

} // namespace

GDProject::GDProject(const QString &strPath, CAppEnvironment &environment, QWidget *pParent)
    : QMainWindow(pParent)
    , m_environment(environment)
    , m_settings(CProgramFolder::Path() + QStringLiteral("/ZIR.ini"))
    , m_deviceManager(environment.deviceIoConfig, environment.clock)
    , m_midiManager(this, environment.eMidiApi)
    , m_outputDriver(m_show, m_deviceManager, environment.clock, *this)
{
    // Both links are set up before Initialize, which opens the interfaces through the device
    // manager.
    m_deviceManager.SetLink(std::make_unique<CUsbLink>(m_deviceManager, environment.ftdiApi));
    CNetworkLink *pNetwork = CNetworkLink::Install(m_deviceManager);
    pNetwork->SetHostAddressSource(environment.hostAddresses);
    pNetwork->SetPrivateAddressPattern(environment.strPrivateAddressPattern);

    // An accepted close deletes the window, so it must be created with new, and the destructor
    // runs after closeEvent has already stopped the server and the output.
    setAttribute(Qt::WA_DeleteOnClose);
    setUnifiedTitleAndToolBarOnMac(true);
    setWindowIcon(QIcon(QStringLiteral(":/GDProject/Images/OEM/IconKelvaro.png")));

    // The show registered itself, the window did through IMainWindow; the
    // settings and the clock are the process's while the window lives.
    SetSettingsInstance(&m_settings);
    SetProcessIoClock(&environment.clock);
    m_show.SetHost(this);

    ShowSplashMessage(tr("Loading..."));
    SetupUi();
    m_strCurrentFile = strPath;
    Initialize();
    CloseSplash();
    // The server and the live board come last: by now the panes exist, a project is named and the
    // splash is gone.
    if (m_settings.nSPSStart == 1)
        StartSmartPhoneServer();
    if (m_settings.bLiveAtStart)
        Live();
}

// Takes the window apart in dependency order: first what can still call in (the timer, the server,
// Art-Net), then the settings file, then the panes, and at the end the pointers that the
// constructor published. It cannot count on closeEvent having run, so it stops and saves by
// itself.
GDProject::~GDProject()
{
    if (m_pTimer)
        m_pTimer->stop();
    // Gone before the show: a datagram must find no half-destroyed window.
    if (m_pServer) {
        // Signals are cut before the delete, so nothing the server emits while it goes reaches
        // this window, and the live board lets go of its pointer first.
        disconnect(m_pServer, nullptr, this, nullptr);
        if (ILiveWnd *pLive = LiveWnd())
            pLive->SetServer(nullptr);
        delete m_pServer;
        m_pServer = nullptr;
    }
    // The driver must drop its pointer before the manager is deleted, or it would keep one to
    // freed memory.
    m_outputDriver.SetArtNetManager(nullptr);
    delete m_pArtNet;
    m_pArtNet = nullptr;
    // An untitled name is no file: the next start would fail to open it.
    m_settings.strLastShow = m_bUntitled ? QString() : m_strCurrentFile;
    // A close has said so already when this fails; a loop that ended
    // without a close has no window left to tell.
    if (!m_settings.Save())
        qWarning().noquote() << "The settings could not be written to" << m_settings.strFilePath;

    // Qt would delete the child windows only after the members are gone, and
    // the live board has no parent at all: a pane that touches the show while
    // it goes must find it still there.
    delete WidgetOf(m_liveWnd);
    delete WidgetOf(m_dmxLevelsDlg);
    // In stand-alone mode its window is the central widget.
    QWidget *pStandAlone = WidgetOf(m_standAloneWnd);
    // As the central widget it is deleted two lines further on; deleting it here as well would
    // leave the order to Qt's child bookkeeping.
    if (pStandAlone != centralWidget())
        delete pStandAlone;
    delete centralWidget();
    // The areas are tracked by QPointer, so one that the event loop has already deleted reads as
    // null, and deleting null does nothing.
    for (const QPointer<QWidget> &pArea : std::as_const(m_retiredAreas))
        delete pArea.data();
    delete m_pSplash;
    m_pSplash = nullptr;

    // These are cleared only after the panes are gone, because a pane may still ask for the
    // settings, the clock or the host while it is destroyed.
    m_show.SetHost(nullptr);
    SetSettingsInstance(nullptr);
    SetProcessIoClock(nullptr);
}

void GDProject::SetWindowTitleText()
{
    // The program's own name until a project names the window.
    setWindowTitle(ProductName());
}

void GDProject::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("GDProjectClass"));
    setEnabled(true);
    resize(412, 321);
    setBaseSize(QSize(0, 0));
    // Only a placeholder: CreateCentralWidget swaps it for the real working area, and it then goes
    // the way of a retired area.
    auto *pCentral = new QWidget(this);
    pCentral->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(pCentral);
    SetWindowTitleText();
    QMetaObject::connectSlotsByName(this);
}

// Brings the window from an empty frame to a loaded project. The order matters: the settings are
// loaded before the universes are allocated from them, the panes exist before a project is read,
// and the timer starts after the project is in place.
void GDProject::Initialize()
{
    // Relative paths used from here on resolve against the program folder, whatever folder the
    // process was started in.
    QDir::setCurrent(CProgramFolder::Path());
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    // The key names are the static table of KeyNames; nothing to build.
    m_settings.Load();
    m_qtTranslation.Apply(GetLanguage());
    m_show.AllocUniverses(m_settings.nNbUniverses);
    // Changing a window flag hides a window that is already visible. During start-up it is not
    // shown yet, so no second show() is needed.
    if (m_settings.bStayOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    // The four calls depend on each other: the menus and the toolbar add the actions, and
    // CreateCentralWidget ends in RetranslateUi, which uses the menus and the actions without
    // testing them for null.
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateCentralWidget();

    // The interfaces are opened before the project, because OpenProject ends by restoring the
    // configuration of the devices that the manager then lists.
    OpenInterfaces(0);

    QString strFirst;
    if (!m_strCurrentFile.isEmpty())
        strFirst = m_strCurrentFile;
    else if (m_settings.bLoadLastShow && !m_settings.strLastShow.isEmpty())
        strFirst = m_settings.strLastShow;
    // A project that cannot even be opened (moved, deleted) leaves an
    // untitled one rather than a window without a project.
    bool bReachedShow = false;
    // Three cases. With no path, the window gets an untitled project. A file refused before it was
    // read changed nothing, so one is named here as well. A file that was read but not accepted
    // has already been through SetCurrentFile inside OpenProject, and a second call would use up
    // another untitled number.
    if (strFirst.isEmpty() || (!OpenProject(strFirst, &bReachedShow) && !bReachedShow))
        SetCurrentFile(QString());

    ConnectMidi();

    m_pTimer = new QTimer(this);
    m_pTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pTimer, &QTimer::timeout, this, &GDProject::OnTimer);
    // Without bStartTimer the timer exists but stands still, and OnTimer has to be called by hand.
    if (m_environment.bStartTimer)
        m_pTimer->start(kTickMs);
    m_outputDriver.RestartClock();
}

// ---------------------------------------------------------------- the tick

void GDProject::OnTimer()
{
    m_outputDriver.OnTimer();
}

// ---------------------------------------------------------------- the tick's host

IOutputHost::SState GDProject::OutputState()
{
    SState state;
    state.bStandAlone = m_bStandAloneMode;
    state.bBusy = m_commands.HoldsShow();
    state.bShowHalted = m_bShowHalted;
    state.bDmxLevelsOpen = m_bDmxLevelsOpen;
    state.bLiveMode = m_bLiveMode;
    state.bSaTriggers = m_settings.bSaTriggers;
    return state;
}

void GDProject::OnOutputTickStart()
{
    // A waiting hand-over goes first: no window says when it is done with
    // the show, the tick notices.
    if (!m_strPendingHandOver.isEmpty() && CanReplaceShow()) {
        // The path is taken out before the call is queued, so the next tick finds it empty and
        // does not queue the same hand-over twice. The zero timer runs handleMessage from the
        // event loop, after this tick has returned, and with the window as context it is dropped
        // if the window goes first.
        const QString strPath = std::exchange(m_strPendingHandOver, QString());
        QTimer::singleShot(0, this, [this, strPath]() { handleMessage(strPath); });
    }
}

// The result tells the caller whether an effect editor took the time step; without an open editor
// nothing happens and it is false.
bool GDProject::TickEffectPreview(int nElapsedMs)
{
    IEffectWnd *pEditor = EffectEditor();
    if (!pEditor)
        return false;
    pEditor->PreviewTick(nElapsedMs);
    return true;
}

void GDProject::TickFixturesWindow(int nElapsedMs)
{
    if (IFixturesWnd *pFixtures = FixturesWnd())
        pFixtures->OnShowTick(nElapsedMs);
}

void GDProject::UpdateLevelsWindow()
{
    if (IDMXLevelsDlg *pLevels = DmxLevelsDlg())
        pLevels->UpdateLevels();
}

void GDProject::OnDeviceTrigger(unsigned char ucButton, unsigned char ucRemote, unsigned char ucContact)
{
    if (ILiveWnd *pLive = LiveWnd())
        pLive->OnDeviceTrigger(ucButton, ucRemote, ucContact);
}

void GDProject::closeEvent(QCloseEvent *pEvent)
{
    // The stand-alone window would go in the middle of writing a unit: no
    // question, the close simply does not happen.
    if (!CanLeaveStandAlone() || !MaybeSave()) {
        pEvent->ignore();
        return;
    }
    // From here the close is certain. Remote control and output stop first, so neither works on a
    // show that is being stopped. The live board is closed in live mode; otherwise a show that is
    // playing is stopped.
    StopSmartPhoneServer();
    m_outputDriver.SetOutputEnabled(false);
    if (m_bLiveMode) {
        if (ILiveWnd *pLive = LiveWnd())
            pLive->CloseBoard(false);
    } else if (m_show.IsPlaying()) {
        m_show.QueueStop(nullptr, false);
    }
    // An untitled name is no file: the next start would fail to open it.
    m_settings.strLastShow = m_bUntitled ? QString() : m_strCurrentFile;
    // The result is not used: a failed save is reported to the user, but the window closes all the
    // same.
    SaveSettings();
    pEvent->accept();
}

// Returns false after telling the user why the file could not be written. The destructor calls
// m_settings.Save directly instead, because no message box may open there.
bool GDProject::SaveSettings()
{
    QString strError;
    if (m_settings.Save(&strError))
        return true;
    Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextError),
                       tr("The settings could not be saved to %1:\n%2")
                           .arg(QDir::toNativeSeparators(m_settings.strFilePath), strError),
                       QMessageBox::Ok, QMessageBox::NoButton);
    return false;
}

// ---------------------------------------------------------------- actions

void GDProject::CreateActions()
{
    // The slot is a generic parameter because the members passed in differ in type: QWidget::close
    // returns bool and belongs to another class than the slots of this window. A null icon path
    // gives an action with text only. The English texts last until RetranslateUi replaces them.
    auto make = [this](const char *pszIcon, const QString &strText, auto slot) {
        auto *pAction =
            pszIcon ? new QAction(QIcon(QString::fromLatin1(pszIcon)), strText, this) : new QAction(strText, this);
        connect(pAction, &QAction::triggered, this, slot);
        return pAction;
    };
    m_pNewAct = make(":/GDProject/Images/Icons/New.png", tr("&New"), &GDProject::New);
    // setShortcuts with a standard key takes every binding the platform has for it, where
    // setShortcut would take a single one.
    m_pNewAct->setShortcuts(QKeySequence::New);
    m_pOpenAct = make(":/GDProject/Images/Icons/Open.png", tr("&Open..."), &GDProject::Open);
    m_pOpenAct->setShortcuts(QKeySequence::Open);
    m_pSaveAct = make(":/GDProject/Images/Icons/Save.png", tr("&Save"), &GDProject::Save);
    m_pSaveAct->setShortcuts(QKeySequence::Save);
    m_pSaveAsAct = make(nullptr, tr("Save &As..."), &GDProject::SaveAs);
    m_pSaveAsAct->setShortcuts(QKeySequence::SaveAs);
    m_pPrintAct = make(nullptr, tr("Print..."), &GDProject::Print);
    m_pPrintAct->setShortcuts(QKeySequence::Print);
    m_pPrintPreviewAct = make(nullptr, tr("Print Preview"), &GDProject::PrintPreview);
    m_pSavePatchAct = make(nullptr, tr("Save Patch"), &GDProject::SavePatch);
    m_pUpdateAct = make(":/GDProject/Images/Icons/Update.png", tr("&Update"), &GDProject::UpdateSoftware);
    m_pCloseAct = make(":/GDProject/Images/Icons/Exit.png", tr("&Close"), &QWidget::close);
    m_pCloseAct->setShortcut(QKeySequence(tr("Ctrl+W")));
    m_pDmxLevelsAct = make(":/GDProject/Images/Icons/Levels.png", tr("DMX Levels"), &GDProject::DmxLevels);
    m_pDmxLevelsAct->setCheckable(true);
    m_pLiveAct = make(":/GDProject/Images/Icons/Live.png", tr("Live"), &GDProject::Live);
    m_pStandAloneAct = make(":/GDProject/Images/Icons/StandAlone.png", tr("Stand alone"), &GDProject::StandAlone);
    m_pStandAloneAct->setCheckable(true);
    m_pSmartPhoneAct =
        make(":/GDProject/Images/Icons/SmartPhone.png", tr("Start SmartPhone Server"), &GDProject::OnSmartPhoneServer);
    m_pShowIpAct = make(":/GDProject/Images/Icons/ip.png", tr("Show IP"), &GDProject::ShowIP);
    m_pOptionsAct = make(":/GDProject/Images/Icons/Options.png", tr("Options"), &GDProject::OnOptions);
    // Without NoRole, Qt on macOS may move an action into the application menu because of its
    // text, for example one that begins with "Options" or "About".
    m_pOptionsAct->setMenuRole(QAction::NoRole);
    m_pAboutAct = make(":/GDProject/Images/Icons/About.png", tr("&About"), &GDProject::About);
    m_pAboutAct->setMenuRole(QAction::NoRole);
    m_pShortCutsAct = make(":/GDProject/Images/Icons/ShortCut.png", tr("Shortcuts"), &GDProject::OnShortCuts);

    // One icon object for the ten manuals.
    const QIcon manualIcon(QStringLiteral(":/GDProject/Images/Icons/Manual.png"));
    // The manual's index selects its slot, its entry in m_apManualActs and its EAction value, so
    // the three must stay in the same order.
    static constexpr void (GDProject::*kManualSlots[kManualCount])() = {
        &GDProject::OnManual1, &GDProject::OnManual2, &GDProject::OnManual3, &GDProject::OnManual4,
        &GDProject::OnManual5, &GDProject::OnManual6, &GDProject::OnManual7, &GDProject::OnManual8,
        &GDProject::OnManual9, &GDProject::OnManual10};
    for (int i = 0; i < kManualCount; ++i) {
        m_apManualActs[i] = new QAction(manualIcon, tr("Manual %1").arg(i + 1), this);
        connect(m_apManualActs[i], &QAction::triggered, this, kManualSlots[i]);
    }
}

void GDProject::CreateMenus()
{
    // The menus share the action objects with the toolbar, so a text, a check mark or an enabled
    // state set on an action shows in both places.
    m_pFileMenu = menuBar()->addMenu(tr("&File"));
    m_pFileMenu->addAction(m_pNewAct);
    m_pFileMenu->addAction(m_pOpenAct);
    m_pFileMenu->addAction(m_pSaveAct);
    m_pFileMenu->addAction(m_pSaveAsAct);
    m_pFileMenu->addSeparator();
    m_pFileMenu->addAction(m_pPrintAct);
    m_pFileMenu->addAction(m_pPrintPreviewAct);
    m_pFileMenu->addAction(m_pSavePatchAct);
    m_pFileMenu->addSeparator();
    m_pFileMenu->addAction(m_pUpdateAct);
    m_pFileMenu->addAction(m_pCloseAct);

    m_pToolsMenu = menuBar()->addMenu(tr("&Tools"));
    m_pToolsMenu->addAction(m_pDmxLevelsAct);
    m_pToolsMenu->addAction(m_pLiveAct);
    m_pToolsMenu->addAction(m_pStandAloneAct);
    m_pToolsMenu->addSeparator();
    m_pToolsMenu->addAction(m_pOptionsAct);
    // Two separators in a row show as one.
    m_pToolsMenu->addSeparator();
    m_pToolsMenu->addSeparator();
    m_pToolsMenu->addAction(m_pSmartPhoneAct);
    m_pToolsMenu->addAction(m_pShowIpAct);

    m_pHelpMenu = menuBar()->addMenu(tr("&Help"));
    m_pHelpMenu->addAction(m_pAboutAct);
    m_pHelpMenu->addAction(m_pShortCutsAct);
    m_pHelpMenu->addSeparator();
    for (QAction *pAction : m_apManualActs)
        m_pHelpMenu->addAction(pAction);
}

void GDProject::CreateToolBar()
{
    m_pToolBar = addToolBar(tr("Toolbar"));
    m_pToolBar->setFloatable(false);
    m_pToolBar->setMovable(false);
    m_pToolBar->setIconSize(QSize(32, 32));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pToolBar->addAction(m_pNewAct);
    m_pToolBar->addAction(m_pOpenAct);
    m_pToolBar->addAction(m_pSaveAct);
    m_pToolBar->addSeparator();
    m_pToolBar->addAction(m_pDmxLevelsAct);
    m_pToolBar->addAction(m_pLiveAct);
    m_pToolBar->addAction(m_pStandAloneAct);
    m_pToolBar->addSeparator();
    m_pToolbarClock = new CTimeWidget(this);
    m_pToolbarClock->setMinimumSize(160, 40);
    m_pToolBar->addWidget(m_pToolbarClock);
}

// Maps an EAction to its object. RetranslateUi uses the result without a null test for every value
// below kActionCount, so a new value needs a case here and an entry in kActionTexts.
QAction *GDProject::Action(EAction eAction) const
{
    switch (eAction) {
    case ActNew:
        return m_pNewAct;
    case ActOpen:
        return m_pOpenAct;
    case ActSave:
        return m_pSaveAct;
    case ActSaveAs:
        return m_pSaveAsAct;
    case ActPrint:
        return m_pPrintAct;
    case ActPrintPreview:
        return m_pPrintPreviewAct;
    case ActSavePatch:
        return m_pSavePatchAct;
    case ActUpdate:
        return m_pUpdateAct;
    case ActClose:
        return m_pCloseAct;
    case ActDmxLevels:
        return m_pDmxLevelsAct;
    case ActLive:
        return m_pLiveAct;
    case ActStandAlone:
        return m_pStandAloneAct;
    case ActSmartPhone:
        return m_pSmartPhoneAct;
    case ActShowIp:
        return m_pShowIpAct;
    case ActOptions:
        return m_pOptionsAct;
    case ActAbout:
        return m_pAboutAct;
    case ActShortCuts:
        return m_pShortCutsAct;
    case kActionCount:
        return nullptr;
    default:
        break;
    }
    // The manuals are consecutive values: ActManual3 minus ActManual1 is 2, the index of the third
    // manual.
    if (eAction >= ActManual1 && eAction <= ActManual10)
        return m_apManualActs[eAction - ActManual1];
    return nullptr;
}

// Puts the texts of the current language on everything that is on screen. It also runs at the end
// of CreateCentralWidget, and it can be called again at any time after the menus exist, since it
// sets texts and creates nothing.
void GDProject::RetranslateUi()
{
    m_qtTranslation.Apply(GetLanguage());
    m_pFileMenu->setTitle(GetTradString(kTextFile));
    m_pToolsMenu->setTitle(GetTradString(kTextTools));
    m_pHelpMenu->setTitle(GetTradString(kTextHelp));

    for (int i = 0; i < kActionCount; ++i) {
        int nText = kActionTexts[i];
        // The same action starts and stops the server, so its text follows m_bServerRunning and
        // has to be chosen on each pass.
        if (i == ActSmartPhone && m_bServerRunning)
            nText = kTextStopPhoneServer;
        QAction *pAction = Action(EAction(i));
        pAction->setText(GetTradString(nText));
        pAction->setToolTip(GetTradString(nText));
    }

    // In stand-alone mode the stand-alone window takes the place of the working area, so the panes
    // are left alone and only that window is updated.
    if (m_bStandAloneMode) {
        if (IScrollSaWnd *pScroll = StandAloneWnd()) {
            if (IStandAloneWnd *pStandAlone = pScroll->StandAloneWnd())
                pStandAlone->Retranslate();
        }
    } else {
        if (IFixturesWnd *p = FixturesWnd())
            p->RetranslateUi();
        if (IScenesWnd *p = ScenesWnd())
            p->Retranslate();
        if (IStepsWnd *p = StepsWnd(0))
            p->Retranslate();
        if (IProgramsWnd *p = ProgramsWnd())
            p->Retranslate();
        if (IStepsWnd *p = StepsWnd(1))
            p->Retranslate();
        if (IEffectsWnd *p = EffectsWnd())
            p->Retranslate();
        if (IPresetsWnd *p = PresetsWnd())
            p->Retranslate();
        if (IChannelsWnd *p = ChannelsWnd())
            p->Retranslate();
        if (m_pScenesTab) {
            m_pScenesTab->setTabText(0, GetTradString(kTextScenes));
            m_pScenesTab->setTabText(1, GetTradString(kTextPrograms));
        }
        if (m_pRightTab) {
            m_pRightTab->setTabText(0, GetTradString(kTextPresets));
            m_pRightTab->setTabText(1, GetTradString(kTextChannels));
        }
    }
    if (ILiveWnd *pLive = LiveWnd())
        pLive->Retranslate();
    // The texts that windows keep through CTradTexts (effect editors, the
    // DMX levels window, ...).
    CTradTexts::RetranslateAll();
}

QString GDProject::GetLocalIpText() const
{
    const QString strText = m_deviceManager.GetLocalIp(true);
    return strText.isEmpty() ? tr("Undefined...") : strText;
}

// ---------------------------------------------------------------- working area

void GDProject::CreateCentralWidget()
{
    CPaneFactory &factory = PaneFactory();
    m_fixturesWnd.Set(factory.CreateFixturesWnd(this));
    m_scenesWnd.Set(factory.CreateScenesWnd(this));
    m_sceneStepsWnd.Set(factory.CreateStepsWnd(0, this));
    m_programsWnd.Set(factory.CreateProgramsWnd(this));
    m_programStepsWnd.Set(factory.CreateStepsWnd(1, this));
    m_effectsWnd.Set(factory.CreateEffectsWnd(this));
    m_presetsWnd.Set(factory.CreatePresetsWnd(this));
    m_channelsWnd.Set(factory.CreateChannelsWnd(this));

    QSplitter *pScenesSplitter = MakeSplitter(Qt::Vertical, this);
    pScenesSplitter->addWidget(WidgetOf(m_scenesWnd));
    pScenesSplitter->addWidget(WidgetOf(m_sceneStepsWnd));

    QSplitter *pProgramsSplitter = MakeSplitter(Qt::Vertical, this);
    pProgramsSplitter->addWidget(WidgetOf(m_programsWnd));
    pProgramsSplitter->addWidget(WidgetOf(m_programStepsWnd));

    // Created without a parent: adding it to the splitter below gives it one, and with that an
    // owner.
    m_pScenesTab = new CScenesTabWidget();
    m_pScenesTab->addTab(pScenesSplitter, QIcon(QStringLiteral(":/GDProject/Images/Icons/Blue.png")),
                         GetTradString(kTextScenes));
    m_pScenesTab->addTab(pProgramsSplitter, QIcon(QStringLiteral(":/GDProject/Images/Icons/Green.png")),
                         GetTradString(kTextPrograms));
    // Connected after the tabs were added, because QTabWidget also emits currentChanged when its
    // first tab arrives, and the slot is not meant to run for that.
    connect(m_pScenesTab, &QTabWidget::currentChanged, this, &GDProject::OnTabSceneChanged);

    QSplitter *pTopSplitter = MakeSplitter(Qt::Horizontal, this);
    pTopSplitter->addWidget(m_pScenesTab);
    pTopSplitter->addWidget(WidgetOf(m_fixturesWnd));

    m_pRightTab = new QTabWidget();
    m_pRightTab->addTab(WidgetOf(m_presetsWnd), GetTradString(kTextPresets));
    m_pRightTab->addTab(WidgetOf(m_channelsWnd), GetTradString(kTextChannels));
    connect(m_pRightTab, &QTabWidget::currentChanged, this, &GDProject::OnTabPresetChanged);

    m_pSplitBar = new CGDSplitBar(this);
    connect(m_pSplitBar, &CGDSplitBar::gdSplitPressed, this, &GDProject::OnGdSplitPressed);
    // A fresh effects window shows, and the fresh bar says so.
    m_bEffectsShown = true;

    auto *pBottom = new QWidget(this);
    auto *pBottomLayout = new QHBoxLayout(pBottom);
    pBottomLayout->setContentsMargins(0, 0, 0, 0);
    pBottomLayout->setSpacing(0);
    pBottomLayout->addWidget(WidgetOf(m_effectsWnd));
    pBottomLayout->addWidget(m_pSplitBar);
    pBottomLayout->addWidget(m_pRightTab);

    QSplitter *pMainSplitter = MakeSplitter(Qt::Vertical, this);
    pMainSplitter->addWidget(pTopSplitter);
    pMainSplitter->addWidget(pBottom);
    ReplaceCentralWidget(pMainSplitter);

    // Index 0 is already current in a new tab widget, so only the second tab has to be selected.
    // This comes after the connect, so the slot runs as it would for a click.
    if (m_bProgramsTab)
        m_pScenesTab->setCurrentIndex(1);
    if (!m_bPresetsTab)
        m_pRightTab->setCurrentIndex(1);

    // Texts and colours come last, since both go through the panes and the tabs created above.
    RetranslateUi();
    ApplyThemeColor();
}

void GDProject::ReplaceCentralWidget(QWidget *pWidget)
{
    // Qt would only schedule the old area's deletion, and the window's
    // destructor must not leave that to after the show is gone: the old area
    // is kept in view until it goes.
    QWidget *pOld = takeCentralWidget();
    setCentralWidget(pWidget);
    if (pOld) {
        pOld->hide();
        pOld->deleteLater();
        // Drops the entries Qt has deleted meanwhile, so the list does not grow with each change
        // of area.
        m_retiredAreas.removeIf([](const QPointer<QWidget> &pArea) { return pArea.isNull(); });
        m_retiredAreas.append(pOld);
    }
}

void GDProject::OnGdSplitPressed()
{
    m_bEffectsShown = !m_bEffectsShown;
    if (QWidget *pEffects = WidgetOf(m_effectsWnd))
        pEffects->setVisible(m_bEffectsShown);
}

// The kinds are the numbers given to CreateStepsWnd: 0 for the steps of scenes, 1 for those of
// programs. Another number gives null, as a pane that is gone does.
IStepsWnd *GDProject::StepsWnd(int nKind)
{
    if (nKind == 0)
        return m_sceneStepsWnd.Get();
    if (nKind == 1)
        return m_programStepsWnd.Get();
    return nullptr;
}

CPaneFactory &GDProject::PaneFactory()
{
    return m_environment.paneFactory;
}

void GDProject::showEvent(QShowEvent *pEvent)
{
    // A window manager that honours the maximise request sizes the window
    // itself; a simple one (or none) would leave it at the form's 412 x 321.
    // Taking the available area first makes both starts look the same.
    if (!m_bShownOnce && !pEvent->spontaneous() && windowState().testFlag(Qt::WindowMaximized)) {
        const QRect area = DialogArea();
        if (area.isValid()) {
            // Setting a geometry ends the maximised state: ask for it again,
            // so a window manager still maximises (and restores) the window.
            const Qt::WindowStates states = windowState();
            setGeometry(area);
            setWindowState(states);
        }
    }
    // Set on the first show of any sort, so the size is never forced again on a window the user
    // has since resized or restored.
    m_bShownOnce = true;
    QMainWindow::showEvent(pEvent);
}

// The screen space without task bars and docks. An invalid rectangle means there is no screen, and
// callers test for it.
QRect GDProject::DialogArea()
{
    const QScreen *pScreen = screen();
    if (!pScreen)
        pScreen = QGuiApplication::primaryScreen();
    return pScreen ? pScreen->availableGeometry() : QRect();
}

// ---------------------------------------------------------------- splash

void GDProject::ShowSplashMessage(const QString &strText)
{
    // The splash is created on first use, so a caller can tell from m_pSplash whether one was
    // already up.
    if (!m_pSplash) {
        // A QRect made from two points includes both corners, so this one is 280 wide and 62 high.
        m_pSplash = new CGDSplashScreen(QPixmap::fromImage(SplashImage()), Qt::AlignRight, QColor(0, 0, 0), QRect(),
                                        QRect(QPoint(0, 243), QPoint(279, 304)));
        m_pSplash->show();
    }
    m_pSplash->SetMessage(strText);
}

void GDProject::CloseSplash()
{
    if (!m_pSplash)
        return;
    // finish() waits until the window is on screen; during start-up it is
    // not shown yet, and that wait would only hold the start back.
    if (isVisible())
        m_pSplash->finish(this);
    else
        m_pSplash->close();
    delete m_pSplash;
    m_pSplash = nullptr;
}

// ---------------------------------------------------------------- theme

void GDProject::ApplyThemeColor()
{
    m_palette = MakeThemePalette(m_settings.clrTheme);
    setPalette(m_palette);
    if (m_bStandAloneMode) {
        if (QWidget *pStandAlone = WidgetOf(m_standAloneWnd))
            pStandAlone->setPalette(m_palette);
    } else {
        for (QWidget *pPane :
             {WidgetOf(m_fixturesWnd), WidgetOf(m_scenesWnd), WidgetOf(m_sceneStepsWnd), WidgetOf(m_programsWnd),
              WidgetOf(m_programStepsWnd), WidgetOf(m_effectsWnd), WidgetOf(m_presetsWnd), WidgetOf(m_channelsWnd)}) {
            if (pPane)
                pPane->setPalette(m_palette);
        }
    }
    if (QWidget *pLevels = WidgetOf(m_dmxLevelsDlg))
        pLevels->setPalette(m_palette);
    if (QWidget *pLive = WidgetOf(m_liveWnd))
        pLive->setPalette(m_palette);
}

// Changes the colour in the settings in memory and shows it at once; it reaches the file with the
// next save of the settings.
void GDProject::SetThemeColor(const QColor &color)
{
    m_settings.clrTheme = color;
    ApplyThemeColor();
}

void GDProject::DefaultThemeColor()
{
    SetThemeColor(QColor(240, 240, 255));
}
void GDProject::BlueThemeColor()
{
    SetThemeColor(QColor(178, 208, 255));
}
void GDProject::PurpleThemeColor()
{
    SetThemeColor(QColor(246, 226, 255));
}
void GDProject::RedThemeColor()
{
    SetThemeColor(QColor(255, 208, 209));
}
void GDProject::MagentaThemeColor()
{
    SetThemeColor(QColor(255, 231, 252));
}
void GDProject::CyanThemeColor()
{
    SetThemeColor(QColor(204, 231, 240));
}
void GDProject::GreenThemeColor()
{
    SetThemeColor(QColor(235, 255, 209));
}
void GDProject::OrangeThemeColor()
{
    SetThemeColor(QColor(250, 232, 151));
}
void GDProject::YellowThemeColor()
{
    SetThemeColor(QColor(255, 255, 177));
}

void GDProject::CustomThemeColor()
{
    const QColor color = Prompts()->Color(this, m_settings.clrTheme, QString());
    // An invalid colour, which Qt's colour dialog gives on Cancel, keeps the current theme.
    if (color.isValid())
        SetThemeColor(color);
}

// ---------------------------------------------------------------- project

void GDProject::ResetUntitledCounter()
{
    g_nUntitledCounter = 1;
}

QString GDProject::CurrentFileName(const QString &strPath)
{
    return QFileInfo(strPath).fileName();
}

// Names the project and marks it unmodified. An empty path means untitled and uses up a number:
// the first call gives project1.vx2, the next project2.vx2. A name made this way is not a file on
// disk, which m_bUntitled records for the code that stores the last show.
void GDProject::SetCurrentFile(const QString &strPath)
{
    m_bUntitled = strPath.isEmpty();
    if (m_bUntitled) {
        m_strCurrentFile = tr("project%1.vx2").arg(g_nUntitledCounter++);
    } else {
        const QFileInfo info(strPath);
        // The canonical path resolves links, but it is empty for a file that does not exist; the
        // absolute path then stands in.
        const QString strCanonical = info.canonicalFilePath();
        m_strCurrentFile = strCanonical.isEmpty() ? info.absoluteFilePath() : strCanonical;
    }
    m_bModified = false;
    setWindowTitle(tr("%1 - %2").arg(ProductName(), CurrentFileName(m_strCurrentFile)));
}

// Reads the file into memory first and touches the show only if that worked. The return value says
// whether the project was opened; pReachedShow says whether the show was touched at all. A refused
// file gives false and false, a file that was read but not usable gives false and true.
bool GDProject::OpenProject(const QString &strPath, bool *pReachedShow)
{
    // Held until the function returns, including the pause below, during which events and so timer
    // ticks are still processed. OutputState reads the same command state for its busy flag.
    const CCommandState::CScope command(m_commands, CCommandState::EKind::Show);
    // The path may come from the command line, the settings or a dialog and
    // name a FIFO or a device: it is read only as a regular file of bounded
    // size. A refused one changes nothing; the user is told why while the
    // current show still stands.
    QByteArray baProject;
    CCheckedFile::ERefusal eWhy = CCheckedFile::ERefusal::None;
    const bool bRead = CCheckedFile::Read(strPath, CCheckedFile::kDocumentBytes, baProject, &eWhy);
    bool bOpened = false;
    // During start-up the constructor's splash is already up and stays for the rest of the
    // loading; only a splash that this call opened is closed again here.
    const bool bHadSplash = m_pSplash != nullptr;
    if (bRead) {
        QBuffer file(&baProject);
        file.open(QIODevice::ReadOnly);
        ShowSplashMessage(tr("Opening project '%1'...").arg(CurrentFileName(strPath)));
        // Open empties the path when the file could not be used, so a later
        // save never overwrites it.
        QString strOpened = strPath;
        // The output follows the project read: its Art-Net mode takes over
        // when its nodes answer, the last project's never carries over.
        SetOutputMode(0);
        m_bArtNetFailed = false;
        bOpened = OpenProjectFile(m_show, file, strOpened) == EProjectOpen::Opened;
        file.close();
        // With an emptied path this names a new untitled project, so the window no longer refers
        // to the file that failed.
        SetCurrentFile(strOpened);
    } else {
        ShowSplashMessage(ProjectRefusalText(strPath, eWhy));
        Pause(kOpenMessageMs);
    }
    if (!bHadSplash)
        CloseSplash();
    // The interfaces take the ports the project gave them, opened or not;
    // nothing is written to them here.
    for (CDevice *pDevice : m_deviceManager.Devices())
        RestoreDeviceConfig(pDevice);
    if (pReachedShow)
        *pReachedShow = bRead;
    return bOpened;
}

// Refills the panes from the show. It does nothing in live or stand-alone mode, and there it does
// not start Art-Net either.
void GDProject::RefreshAllViews()
{
    if (m_bLiveMode || m_bStandAloneMode)
        return;
    if (IFixturesWnd *p = FixturesWnd())
        p->LoadShow();
    if (IScenesWnd *p = ScenesWnd())
        p->FillTable(0);
    if (IStepsWnd *p = StepsWnd(0))
        p->Refresh();
    if (IProgramsWnd *p = ProgramsWnd())
        p->FillTable(0);
    if (IStepsWnd *p = StepsWnd(1))
        p->Refresh();
    if (IEffectsWnd *p = EffectsWnd())
        p->Refresh();
    {
        // The edit lives only in this block, so it has ended before the selection is set again and
        // the panes react to it.
        const CShowEdit edit(m_show);
        RebuildLevelPanels(edit);
    }
    // The tables were refilled, so the panes that depend on the selected scene or program are
    // brought up to date through the table of the visible tab.
    ReselectCurrentRecord();
    // OpenProject clears m_bArtNetFailed, so a new project gets its own attempt, while a failure
    // recorded since then is not repeated on every refresh.
    if (m_show.ArtNetMode() != 0 && !m_bArtNetFailed)
        StartArtNet(m_show.ArtNetAddress(), false);
}

void GDProject::ReselectCurrentRecord()
{
    if (m_bProgramsTab) {
        if (IProgramsWnd *p = ProgramsWnd())
            p->OnSelChanged();
    } else if (IScenesWnd *p = ScenesWnd()) {
        p->OnSelChanged();
    }
}

// ---------------------------------------------------------------- host

void GDProject::SetToolbarClock(int nMs)
{
    if (m_pToolbarClock)
        m_pToolbarClock->SetTime(nMs);
}

void GDProject::RefreshFixtureLevels()
{
    if (IFixturesWnd *p = FixturesWnd())
        p->RefreshLevels();
}

void GDProject::DisableFixturesEditing()
{
    if (IFixturesWnd *p = FixturesWnd())
        p->DisableEditing();
}

void GDProject::EnableFixturesEditing()
{
    if (IFixturesWnd *p = FixturesWnd())
        p->EnableEditing();
}

bool GDProject::GetViewSettings(CViewSettings &settings)
{
    IFixturesWnd *p = FixturesWnd();
    return p && p->GetViewSettings(settings);
}

// Works as a switch and not as a counter: after two calls with true, one call with false releases
// the hold. A repeated true keeps the existing hold, and a false without a hold does nothing.
void GDProject::SetBusy(bool bBusy)
{
    if (!bBusy)
        m_heldBusy.reset();
    else if (!m_heldBusy)
        m_heldBusy.emplace(m_commands, CCommandState::EKind::Show);
}

// Processes events until nMs have passed on the clock. Slots and timers can run inside the call,
// so the caller must hold what they may not change. Zero or less returns at once.
void GDProject::Pause(int nMs)
{
    // Never the blocking sleep: the splash and the windows keep painting.
    IIoClock &clock = m_environment.clock;
    const qint64 nStart = clock.ElapsedMs();
    while (clock.ElapsedMs() - nStart < nMs)
        clock.ProcessEvents();
}

// Asks whether the universe count may be raised to nNeeded. On Yes only the setting changes:
// Initialize allocates the universes from it, so the show in memory keeps its count until the next
// start. Any other answer leaves the setting as it is and returns false.
bool GDProject::AskAdjustUniverseCount(int nNeeded)
{
    // The splash goes first, so that it cannot cover the question.
    CloseSplash();
    const QMessageBox::StandardButton eAnswer = Prompts()->Message(
        this, QMessageBox::Question, GetTradString(kTextWarning),
        GetTradString(kTextTooManyUniverses) + QLatin1Char('\n') + GetTradString(kTextRestartToApply),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (eAnswer != QMessageBox::Yes)
        return false;
    m_settings.nNbUniverses = nNeeded;
    return true;
}
