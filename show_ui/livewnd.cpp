// The live board: its window, layout, opening and closing, and what it
// reports to the remote-control clients. The trigger inputs are in
// livewndtriggers.cpp.

#include "show_ui/livewnd.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWindow>

#include "widgets/colorpicker.h"
#include "widgets/imainwindow.h"
#include "widgets/iprompts.h"
#include "io/remote/spserver.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "settings/settings.h"
#include "show_ui/livebuttonswnd.h"
#include "show_ui/livecontrols.h"

namespace {

QIcon WindowIcon(const char *pszName)
{
    return QIcon(QStringLiteral(":/GDProject/Images/Icons/%1.png").arg(QLatin1String(pszName)));
}

QScrollArea *BoardArea(CLiveButtonsWnd *pBoard)
{
    QScrollArea *pArea = new QScrollArea;
    pArea->setWidget(pBoard);
    pArea->setWidgetResizable(true);
    pArea->setAlignment(Qt::AlignCenter);
    return pArea;
}

QPushButton *IconButton(const char *pszIcon)
{
    QPushButton *pButton = new QPushButton;
    pButton->setIcon(WindowIcon(pszIcon));
    return pButton;
}

} // namespace

CLiveWnd::CLiveWnd(QWidget *pParent)
    : QDialog(pParent)
{
    m_pScenesBoard = new CLiveButtonsWnd(false, this);
    m_pScenesArea = BoardArea(m_pScenesBoard);
    m_pProgramsBoard = new CLiveButtonsWnd(true, this);
    m_pProgramsArea = BoardArea(m_pProgramsBoard);

    m_pColor = new CColorWnd;
    m_pToolBar = new CLiveToolBarWnd;
    m_pDimmer = new CDimmerWnd;
    m_pSpeed = new CSpeedWnd;

    connect(m_pColor, &CColorWnd::colorChanged, this, &CLiveWnd::OnColorChanged);
    connect(m_pToolBar, &CLiveToolBarWnd::boChanged, this, &CLiveWnd::OnBoChanged);
    connect(m_pToolBar, &CLiveToolBarWnd::whiteChanged, this, &CLiveWnd::OnWhiteChanged);
    connect(m_pToolBar, &CLiveToolBarWnd::nextChanged, this, &CLiveWnd::OnNextChanged);
    connect(m_pToolBar, &CLiveToolBarWnd::pauseChanged, this, &CLiveWnd::OnPauseChanged);
    connect(m_pDimmer, &CDimmerWnd::dimmerChanged, this, &CLiveWnd::OnDimmerChanged);
    connect(m_pSpeed, &CSpeedWnd::speedChanged, this, &CLiveWnd::OnSpeedChanged);
    connect(m_pScenesBoard, &CLiveButtonsWnd::sceneChanged, this, &CLiveWnd::OnSceneChanged);
    connect(m_pProgramsBoard, &CLiveButtonsWnd::sceneChanged, this, &CLiveWnd::OnProgramChanged);

    m_pMinimize = IconButton("Minimize");
    m_pMaximize = IconButton("Restore");
    UpdateWindowButtonTips();
    m_pExit = new QPushButton(GetTradString(kTextExitLiveBoard));
    m_pClose = new QPushButton(GetTradString(kTextClose));
    connect(m_pMinimize, &QPushButton::pressed, this, &CLiveWnd::OnMinimize);
    connect(m_pMaximize, &QPushButton::pressed, this, &CLiveWnd::OnMaximize);
    connect(m_pExit, &QPushButton::pressed, this, &CLiveWnd::OnQuit);
    connect(m_pClose, &QPushButton::pressed, this, &CLiveWnd::OnClose);

    BuildLayout();
    setAcceptDrops(true);
}

CLiveWnd::~CLiveWnd() = default;

void CLiveWnd::BuildLayout()
{
    m_pSplitter = new QSplitter(Qt::Vertical);
    m_pSplitter->addWidget(m_pScenesArea);
    m_pSplitter->addWidget(m_pProgramsArea);

    m_pMasters = new QHBoxLayout;
    m_pMasters->addWidget(m_pDimmer);
    m_pMasters->addWidget(m_pSpeed);
    m_pSide = new QGridLayout;
    m_pSide->addWidget(m_pColor, 0, 0);
    m_pSide->addWidget(m_pToolBar, 1, 0);
    ArrangeMasters();
    QHBoxLayout *pBody = new QHBoxLayout;
    pBody->addWidget(m_pSplitter, 1);
    pBody->addLayout(m_pSide, 0);

    QHBoxLayout *pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    for (QPushButton *pButton : {m_pMinimize, m_pMaximize, m_pExit, m_pClose})
        pButtons->addWidget(pButton);

    QVBoxLayout *pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pBody);
    pLayout->addLayout(pButtons);
}

void CLiveWnd::ArrangeMasters()
{
    // On the screen the masters stand below the colour part and the tool
    // bar. In the window (half the screen) that would leave the sliders a
    // bare handle: there they stand beside them, at the body's full height.
    // A layout taken out keeps its parent, and a second parent is refused.
    m_pSide->removeItem(m_pMasters);
    m_pMasters->setParent(nullptr);
    if (m_bMaximised) {
        m_pSide->addLayout(m_pMasters, 2, 0);
        m_pSide->setRowStretch(2, 1);
    } else {
        m_pSide->addLayout(m_pMasters, 0, 1, 3, 1);
        m_pSide->setRowStretch(2, 1);
    }
}

QRect CLiveWnd::HalfDesktopRect(const QRect &area)
{
    const int nWidth = area.width();
    const int nHeight = area.height();
    return QRect(nWidth / 4, nHeight / 6, nWidth / 2, nHeight / 2);
}

ILiveButtonsWnd *CLiveWnd::ScenesBoard()
{
    return m_pScenesBoard;
}

ILiveButtonsWnd *CLiveWnd::ProgramsBoard()
{
    return m_pProgramsBoard;
}

// ---------------------------------------------------------------- layout

void CLiveWnd::UpdateLayout(bool bFull)
{
    if (bFull) {
        const CShow *pShow = GetShow();
        const CSettings *pSettings = GetSettings();
        m_bScenesShown = pShow->CountLiveScenes() > 0;
        m_bProgramsShown = pShow->CountLivePrograms() > 0;
        if (!m_bScenesShown && !m_bProgramsShown)
            m_bScenesShown = true;
        m_pScenesArea->setVisible(m_bScenesShown);
        m_pProgramsArea->setVisible(m_bProgramsShown);

        if (pSettings->bLiveColor) {
            m_pColor->bWChan = pShow->HasWhiteFixture();
            m_pColor->Picker()->ShowWhite(m_pColor->bWChan);
            m_pColor->show();
        } else {
            m_pColor->hide();
        }
        m_pToolBar->setVisible(pSettings->bLiveBar);
        m_pDimmer->setVisible(pSettings->bLiveDimmer);
        m_pSpeed->setVisible(pSettings->bLiveSpeed);
        m_pClose->setVisible(pSettings->bLiveLock);
    }
    ApplyWindowFlags();
    ArrangeMasters();
    PlaceWindow();
}

void CLiveWnd::ApplyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Dialog;
    if (m_bMaximised)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint;
    if (GetSettings()->bLiveOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    // Setting flags re-creates the native window: only when they change.
    if (windowFlags() != flags)
        setWindowFlags(flags);
}

void CLiveWnd::PlaceWindow()
{
    if (m_bMaximised) {
        m_pMinimize->show();
        // The board asks to be maximised, but a simple window manager (or
        // none) leaves a frameless dialog at its minimum size: it takes the
        // screen itself first, so the request only confirms it.
        FillArea(MainScreenArea());
        showMaximized();
        WatchScreen();
        return;
    }
    m_pMinimize->hide();
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    setGeometry(HalfDesktopRect(MainScreenArea()));
    show();
    WatchScreen();
}

QRect CLiveWnd::MainScreenArea() const
{
    // The screen the main window is on: the board opens where the user works.
    if (IMainWindow *pMain = GetMainWindow())
        return pMain->DialogArea();
    if (const QScreen *pScreen = QGuiApplication::primaryScreen())
        return pScreen->availableGeometry();
    return QRect();
}

void CLiveWnd::FillArea(const QRect &area)
{
    if (!area.isValid() || geometry() == area)
        return;
    // Setting a geometry ends the maximised state: it is asked for again,
    // so a window manager keeps treating the board as maximised.
    const Qt::WindowStates states = windowState();
    setGeometry(area);
    if (windowState() != states)
        setWindowState(states);
}

void CLiveWnd::WatchScreen()
{
    QWindow *pWindow = windowHandle();
    if (!pWindow)
        return;
    if (pWindow != m_pWatchedWindow) {
        m_pWatchedWindow = pWindow;
        connect(pWindow, &QWindow::screenChanged, this, &CLiveWnd::OnScreenChanged, Qt::UniqueConnection);
    }
    WatchScreenArea(pWindow->screen());
}

void CLiveWnd::WatchScreenArea(QScreen *pScreen)
{
    if (pScreen == m_pWatchedScreen)
        return;
    if (m_pWatchedScreen)
        disconnect(m_pWatchedScreen, nullptr, this, nullptr);
    m_pWatchedScreen = pScreen;
    if (pScreen)
        connect(pScreen, &QScreen::availableGeometryChanged, this, &CLiveWnd::OnScreenAreaChanged);
}

void CLiveWnd::OnScreenChanged(QScreen *pScreen)
{
    WatchScreenArea(pScreen);
    if (pScreen)
        OnScreenAreaChanged(pScreen->availableGeometry());
}

void CLiveWnd::OnScreenAreaChanged(const QRect &area)
{
    // A board moved to another screen, or a screen whose panels changed,
    // is filled again; the windowed board keeps the place the user gave it.
    if (m_bMaximised && isVisible() && !isMinimized())
        FillArea(area);
}

void CLiveWnd::UpdateWindowButtonTips()
{
    m_pMinimize->setToolTip(GetTradString(kTextMinimize));
    m_pMaximize->setToolTip(GetTradString(m_bMaximised ? kTextRestoreDown : kTextMaximize));
}

void CLiveWnd::OnMinimize()
{
    showMinimized();
}

void CLiveWnd::OnMaximize()
{
    m_bMaximised = !m_bMaximised;
    m_pMaximize->setIcon(WindowIcon(m_bMaximised ? "Restore" : "Maximize"));
    UpdateWindowButtonTips();
    UpdateLayout(false);
}

// ---------------------------------------------------------------- opening

void CLiveWnd::ApplyStartOptions()
{
    ReparentDmxLevels();
    if (m_bScenesShown)
        m_pScenesBoard->ApplyButtonOptions();
    if (m_bProgramsShown)
        m_pProgramsBoard->ApplyButtonOptions();
    if (!m_bScenesShown)
        return;
    const CSettings *pSettings = GetSettings();
    if (pSettings->nLiveStartMode == 1) {
        m_pScenesBoard->ActivateItem(-1);
    } else if (pSettings->nLiveStartMode == 2 && pSettings->nLiveLastScene >= 0) {
        // A kept index that names no live button any more starts nothing.
        if (m_pScenesBoard->Items().contains(pSettings->nLiveLastScene))
            m_pScenesBoard->ActivateItem(pSettings->nLiveLastScene);
    }
}

void CLiveWnd::ReparentDmxLevels()
{
    IMainWindow *pMain = GetMainWindow();
    if (pMain && pMain->IsDmxLevelsOpen())
        pMain->ReopenDmxLevels(this);
}

// ---------------------------------------------------------------- closing

void CLiveWnd::CloseBoard(bool bAsk)
{
    CSettings *pSettings = GetSettings();
    if (bAsk && pSettings->bLiveLock && pSettings->HasLivePassword() &&
        !QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier)) {
        // The entry starts empty: the word only shows as a placeholder, so a
        // bare Enter is not a password. The settings keep a salted digest.
        QString strText;
        if (!Prompts()->Text(this, tr("Live Board"), tr("Password:"), strText, QLineEdit::Password, tr("password")))
            return;
        if (!pSettings->CheckLivePassword(strText))
            return;
    }

    m_pScenesBoard->StopSound();

    CShow *pShow = GetShow();
    if (pShow->IsPlaying()) {
        const QList<int> &active = m_pScenesBoard->Active();
        pSettings->nLiveLastScene = active.isEmpty() ? -1 : active.first();
        pShow->QueueStopAll();
    }

    // Each switch reaches the clients through the tool bar's signal.
    if (pShow->IsPaused())
        m_pToolBar->OnPause();
    if (pShow->liveControl.bFull)
        m_pToolBar->OnBeamOn();
    if (pShow->liveControl.bBlack)
        m_pToolBar->OnBlackOut();
    if (pShow->liveControl.bColorOverride)
        SwitchOverrideOff();

    IMainWindow *pMain = GetMainWindow();
    if (pMain && pMain->IsDmxLevelsOpen())
        pMain->ReopenDmxLevels(pMain->Window());

    m_pScenesBoard->Disable();
    m_pProgramsBoard->Disable();
    if (pMain)
        pMain->EndLive();
    hide();
}

void CLiveWnd::SwitchOverrideOff()
{
    QCheckBox *pCheck = m_pColor->CheckBox();
    if (pCheck->isChecked())
        pCheck->setChecked(false); // runs OnCheckColor, which reports the "off" colour
    else
        m_pColor->OnCheckColor(Qt::Unchecked);
}

void CLiveWnd::closeEvent(QCloseEvent *pEvent)
{
    if (!isVisible()) {
        pEvent->accept();
        return;
    }
    // The board hides itself when it really closes.
    pEvent->ignore();
    CloseBoard(true);
}

void CLiveWnd::OnQuit()
{
    CloseBoard(true);
}

void CLiveWnd::OnClose()
{
    CloseBoard(false);
    // The main window asks about unsaved changes before the program ends.
    if (IMainWindow *pMain = GetMainWindow()) {
        if (QWidget *pWindow = pMain->Window())
            pWindow->close();
    }
}

void CLiveWnd::Retranslate()
{
    m_pColor->Retranslate();
    m_pDimmer->Retranslate();
    m_pSpeed->Retranslate();
    m_pExit->setText(GetTradString(kTextExitLiveBoard));
    m_pClose->setText(GetTradString(kTextClose));
    UpdateWindowButtonTips();
}

// ---------------------------------------------------------------- feedback to the clients

void CLiveWnd::OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW, bool bWChan,
                              bool bState)
{
    if (m_pServer)
        m_pServer->SendColor(ucR, ucG, ucB, ucW, bWChan, bState);
}

void CLiveWnd::SendCommands()
{
    if (!m_pServer)
        return;
    const CShow *pShow = GetShow();
    const CLiveControl &live = pShow->liveControl;
    m_pServer->SendCommands(live.bBlack, live.bFull, false, pShow->IsPaused(), live.nLevelMaster, live.nSpeedMaster);
}

void CLiveWnd::OnBoChanged(bool)
{
    SendCommands();
}

void CLiveWnd::OnWhiteChanged(bool)
{
    SendCommands();
}

void CLiveWnd::OnNextChanged(bool)
{
    // "Next" is a one-shot command: the clients are never told about it.
}

void CLiveWnd::OnPauseChanged(bool)
{
    SendCommands();
}

void CLiveWnd::OnDimmerChanged(int)
{
    SendCommands();
}

void CLiveWnd::OnSpeedChanged(int)
{
    SendCommands();
}

void CLiveWnd::OnSceneChanged(int nId, bool bState)
{
    if (m_pServer)
        m_pServer->SendScene(nId, bState);
}

void CLiveWnd::OnProgramChanged(int nId, bool bState)
{
    if (m_pServer)
        m_pServer->SendProgram(nId, bState);
}
