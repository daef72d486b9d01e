/*
 * Drives the tablet-shaped main window, where one page at a time sits in a layout inside the
 * picture's frame. What the user does on a page arrives here as a signal: operating commands are
 * forwarded to the network core, while names, icons, item colours, menu visibility and the lock
 * state go into the settings. The core reports back through the IClientPages methods, which hand
 * the data to the pages. The tab and the menu take turns: showing one hides the other. The
 * constructor has to load the settings first, then create the pages, tab, menu and page area, and
 * only then place the tablet and ask for a refresh.
 */
#include "remote/tabrino.h"

#include "remote/channelsgrid.h"
#include "remote/channelslider.h"
#include "remote/clientcore.h"
#include "remote/clientelapsedclock.h"
#include "remote/clientqtprompt.h"
#include "remote/clientudptransport.h"
#include "remote/tabrinocolorcircle.h"
#include "remote/tabrinocolorpicker.h"
#include "remote/commandwnd.h"
#include "remote/paramsctrl.h"
#include "remote/popupmenu.h"
#include "remote/popuptab.h"
#include "remote/scenelist.h"
#include "remote/scenelistwnd.h"
#include "remote/tabrinosliderctrl.h"
#include "remote/tabrinolook.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QtDebug>

// The core is given the settings, this window, the prompt, the transport and the clock, so it is
// declared after the members it is given and is destroyed before them. When a prompt or clock is
// passed in, the matching own pointer stays null and the reference binds to the caller's object.
Tabrino::Tabrino(const CClientNetConfig &config, const QString &strSettingsPath, IClientPrompt *pPrompt,
                 IClientClock *pClock, QWidget *pParent, Qt::WindowFlags flags)
    : QWidget(pParent, flags)
    , m_settings(strSettingsPath)
    , m_pOwnPrompt(pPrompt ? nullptr : std::make_unique<CClientQtPrompt>(this))
    , m_pOwnClock(pClock ? nullptr : std::make_unique<CClientElapsedClock>())
    , m_prompt(pPrompt ? *pPrompt : *m_pOwnPrompt)
    , m_clock(pClock ? *pClock : *m_pOwnClock)
    , m_pTransport(std::make_unique<CClientUdpTransport>())
    , m_pCore(std::make_unique<CClientCore>(m_settings, *this, m_prompt, *m_pTransport, m_clock, config))
{
    setWindowTitle(QStringLiteral("Tabrino"));
    // Loaded before anything below reads the stored address and the menu flags.
    m_settings.Load();

    // The window is the tablet: its size, and its shape through the
    // picture's transparent pixels.
    m_tablet = CTabrinoLook::Picture(QStringLiteral("Tablet"));
    setFixedSize(m_tablet.size());

    // The desktop connected to last time is asked first; the broadcast
    // target is asked in any case.
    CreatePages(m_settings.m_strServerAddress.isEmpty() ? m_pCore->Target() : m_settings.m_strServerAddress);

    m_pTab = new CPopupTab(this);
    m_pTab->hide();
    connect(m_pTab, &CPopupTab::tabPressed, this, &Tabrino::OnTabPressed);
    m_pMenu = new CPopupMenu(this);
    // One index serves both the stored flag and the menu item, so the two numberings have to stay
    // the same.
    for (int i = 0; i < CClientSettings::kMenuCount; ++i)
        m_pMenu->SetItemVisible(i, m_settings.m_bMenuVisible[i]);
    m_pMenu->hide();
    connect(m_pMenu, &CPopupMenu::menuChanged, this, &Tabrino::OnMenuChanged);
    // Refresh is done with the release: the menu closes like after a page.
    connect(m_pMenu, &CPopupMenu::refreshReleased, this, &Tabrino::ShowMenuTab);

    // Connected before the first page switch and the first refresh, and after the pages exist,
    // because the sub-controls are fetched from them.
    ConnectPages();

    // The page sits inside the 58-pixel frame of the design, whatever size
    // a window manager gives the window: a window forced to the whole
    // screen must not stretch the page over the tablet's frame.
    m_pPageArea = new QWidget(this);
    m_pLayout = new QHBoxLayout(m_pPageArea);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    // Adding a page to the layout also makes it a child of the page area; until its first showing
    // a page is a direct child of this window.
    m_pLayout->addWidget(m_pCurrentPage);

    // The colour page is already the current one, so a switch is needed only when the menu hides
    // it. With scenes hidden and programs visible the loop stops at the programs; with all three
    // hidden the settings page opens, so there is always a page to show.
    if (!m_settings.m_bMenuVisible[CClientSettings::MenuColor]) {
        int iStart = CPopupMenu::ItemSettings;
        for (int i : {CPopupMenu::ItemScenes, CPopupMenu::ItemPrograms, CPopupMenu::ItemChannels}) {
            if (m_settings.m_bMenuVisible[i]) {
                iStart = i;
                break;
            }
        }
        SwitchTo(iStart);
    }

    // Needs the page area, the tab and the menu, and sets m_origin, on which the later placing of
    // tab and menu depends.
    PlaceTablet();
    // Without a window manager nobody else places the window: it starts in
    // the middle of the screen.
    if (const QScreen *pScreen = screen()) {
        // A window wider than the screen would get a negative offset: 800 available and 1000
        // needed gives -100. The lower bound of 0 keeps the top left corner on the screen instead.
        const QRect available = pScreen->availableGeometry();
        move(available.topLeft() +
             QPoint(qMax(0, (available.width() - width()) / 2), qMax(0, (available.height() - height()) / 2)));
    }
    ShowMenuTab();
    // Asked last, because answers come back through methods that use the pages without checking
    // them for null.
    OnRefresh();
}

void Tabrino::PlaceTablet()
{
    // A window 1000 wide around a tablet 800 wide gives an offset of 100. A window smaller than
    // the tablet gives 0, so the tablet's top left corner stays visible.
    m_origin = QPoint(qMax(0, (width() - m_tablet.width()) / 2), qMax(0, (height() - m_tablet.height()) / 2));
    // The picture's transparent pixels give the window its shape; a window
    // made larger keeps its whole area and is black around the tablet.
    if (size() == m_tablet.size())
        setMask(m_tablet.mask());
    else
        clearMask();
    // These rectangles are built from two corners, and QRect counts both corners as inside. The
    // close picture therefore covers w - 55 to w - 24, which is 32 columns. Its rows end at 51,
    // and with the 6 pixels of CloseHitRect at 57, just above the page that starts at row 58.
    const int w = m_tablet.width();
    m_closeRect = QRect(QPoint(w - 55, 20), QPoint(w - 24, 51)).translated(m_origin);
    // 50 by 50 pixels around the middle of the top frame; for a tablet 800 wide, columns 375 to
    // 424.
    m_connectionLostRect = QRect(QPoint(w / 2 - 25, 4), QPoint(w / 2 + 24, 53)).translated(m_origin);
    m_pPageArea->setGeometry(TabletRect().adjusted(kFrame, kFrame, -kFrame, -kFrame));
    // The tab and the menu follow on their next showing; the one shown now
    // moves at once.
    if (!m_pMenu->isHidden()) {
        // OnTabPressed leaves a menu that is already shown where it is, so the menu must be hidden
        // first to get its new position.
        m_pMenu->hide();
        OnTabPressed();
    } else {
        // Hidden first for the same reason: ShowMenuTab returns early while the tab is shown.
        m_pTab->hide();
        ShowMenuTab();
    }
}

void Tabrino::resizeEvent(QResizeEvent *pEvent)
{
    // A resize that arrives before the page area exists is not acted on; the constructor places
    // the tablet itself once everything is there.
    QWidget::resizeEvent(pEvent);
    if (m_pPageArea)
        PlaceTablet();
}

// The pages are child widgets and are deleted by the base class after this body, so the settings
// page can still be read here. The typed lock text and the last desktop have to be in the settings
// before they are saved.
Tabrino::~Tabrino()
{
    if (!m_pParams->IsLocked())
        StoreTypedLockText();
    RememberDesktop();
    // No window is left to show a failure in; the old file stays as it was.
    if (!m_settings.Save())
        qWarning("Tabrino: the settings could not be written to %s; the changes of this run are lost",
                 qPrintable(m_settings.Path()));
    m_pCore->CloseSocket();
}

void Tabrino::RememberDesktop()
{
    // Only a desktop this run was connected to is worth asking first next
    // time; a typed address that never answered leaves the stored one as it
    // was. The core keeps it after its socket closed, so every way out
    // (Escape, the close picture, the window's own close) stores it.
    const QString &strAddress = m_pCore->LastDesktop();
    if (CClientSettings::IsIpv4(strAddress))
        m_settings.m_strServerAddress = strAddress;
}

// Does the same storing as the destructor, but before the base handler, while the window is still
// there for a message. A failed save does not stop the window from closing.
void Tabrino::closeEvent(QCloseEvent *pEvent)
{
    if (!m_pParams->IsLocked())
        StoreTypedLockText();
    RememberDesktop();
    // The destructor writes them again; this is the last moment the user
    // can still be told that the changes of this run would be lost.
    if (!m_settings.Save())
        m_prompt.Warning(QStringLiteral("Error"),
                         QStringLiteral("The settings could not be saved to %1; the changes of this run are lost.")
                             .arg(QDir::toNativeSeparators(m_settings.Path())));
    QWidget::closeEvent(pEvent);
}

// All pages are created up front and live as long as the window, so switching only moves and hides
// them. An explicitly hidden child stays hidden when its parent is shown; the colour page is left
// out because it is the starting page.
void Tabrino::CreatePages(const QString &strIp)
{
    m_pScenes = new CSceneListWnd(true, m_prompt, this);
    m_pScenes->hide();
    m_pPrograms = new CSceneListWnd(false, m_prompt, this);
    m_pPrograms->hide();
    m_pColor = new tabrino::CColorPicker(this);
    m_pChannels = new ChannelsGrid(this);
    m_pChannels->hide();
    m_pParams = new CParamsCtrl(m_settings, strIp, this);
    m_pParams->hide();
    m_pCurrentPage = m_pColor;
}

void Tabrino::ConnectPages()
{
    // Scenes and programs use the same list class, whose signals carry an id but not the list it
    // belongs to. Separate slots keep the two apart.
    CSceneList *pScenes = m_pScenes->List();
    connect(pScenes, &CSceneList::stateChanged, this, &Tabrino::OnSceneStateChanged);
    connect(pScenes, &CSceneList::nameChanged, this, &Tabrino::OnSceneNameChanged);
    connect(pScenes, &CSceneList::iconChanged, this, &Tabrino::OnSceneIconChanged);
    connect(pScenes, &CSceneList::colorChanged, this, &Tabrino::OnSceneColorChanged);
    CSceneList *pPrograms = m_pPrograms->List();
    connect(pPrograms, &CSceneList::stateChanged, this, &Tabrino::OnProgramStateChanged);
    connect(pPrograms, &CSceneList::nameChanged, this, &Tabrino::OnProgramNameChanged);
    connect(pPrograms, &CSceneList::iconChanged, this, &Tabrino::OnProgramIconChanged);
    connect(pPrograms, &CSceneList::colorChanged, this, &Tabrino::OnProgramColorChanged);

    connect(m_pColor, &tabrino::CColorPicker::colorChanged, this, &Tabrino::OnColorChanged);
    connect(m_pColor->Wheel(), &tabrino::CColorCircle::colorStateChanged, this, &Tabrino::OnColorStateChanged);
    connect(m_pColor->DimmerControl(), &tabrino::CSliderCtrl::valueChanged, this, &Tabrino::OnDimmerValueChanged);
    connect(m_pColor->SpeedControl(), &tabrino::CSliderCtrl::valueChanged, this, &Tabrino::OnSpeedValueChanged);
    CCommandWnd *pCommands = m_pColor->CommandButtons();
    connect(pCommands, &CCommandWnd::whiteChanged, this, &Tabrino::OnWhiteChanged);
    connect(pCommands, &CCommandWnd::blackChanged, this, &Tabrino::OnBlackChanged);
    connect(pCommands, &CCommandWnd::nextChanged, this, &Tabrino::OnNextChanged);
    connect(pCommands, &CCommandWnd::pauseChanged, this, &Tabrino::OnPauseChanged);

    // Moving the slider and confirming with ok both end in the same slot. The slot receives only
    // the value; the channel and the universe are available through PopupChannel and GridUniverse.
    CChannelSlider *pPopup = m_pChannels->Popup();
    connect(pPopup, &CChannelSlider::off, this, &Tabrino::OnChannelOff);
    connect(pPopup, &CChannelSlider::ok, this, &Tabrino::OnChannelValueChanged);
    connect(pPopup->SliderControl(), &tabrino::CSliderCtrl::valueChanged, this, &Tabrino::OnChannelValueChanged);

    connect(m_pParams, &CParamsCtrl::refresh, this, &Tabrino::OnRefresh);
    connect(m_pParams, &CParamsCtrl::showMenu, this, &Tabrino::OnShowMenu);
    connect(m_pParams, &CParamsCtrl::enableParam, this, &Tabrino::OnEnableParam);
    connect(m_pParams, &CParamsCtrl::pwdStateChanged, this, &Tabrino::OnPwdStateChanged);

    // A press that a page handles itself does not reach this window's mousePressEvent, so the
    // pages report it by signal and an open menu still closes.
    connect(pScenes, &CSceneList::mousePressed, this, &Tabrino::OnHideMenu);
    connect(pPrograms, &CSceneList::mousePressed, this, &Tabrino::OnHideMenu);
    connect(m_pColor->Wheel(), &tabrino::CColorCircle::mousePressed, this, &Tabrino::OnHideMenu);
    connect(pCommands, &CCommandWnd::mousePressed, this, &Tabrino::OnHideMenu);
    connect(m_pChannels, &ChannelsGrid::mousePressed, this, &Tabrino::OnHideMenu);
    connect(m_pParams, &CParamsCtrl::mousePressed, this, &Tabrino::OnHideMenu);
    // The colour page's own background closes the menu too.
    connect(m_pColor, &tabrino::CColorPicker::mousePressed, this, &Tabrino::OnHideMenu);
}

// Returns null for a number that has no page, the refresh item among them; callers must check for
// it.
QWidget *Tabrino::Page(int iMenu) const
{
    switch (iMenu) {
    case CPopupMenu::ItemScenes:
        return m_pScenes;
    case CPopupMenu::ItemPrograms:
        return m_pPrograms;
    case CPopupMenu::ItemColor:
        return m_pColor;
    case CPopupMenu::ItemChannels:
        return m_pChannels;
    case CPopupMenu::ItemSettings:
        return m_pParams;
    default:
        return nullptr;
    }
}

// Returns the index of a flag as a menu item number, so it relies on both sharing one numbering.
// The lowest visible index wins.
int Tabrino::FirstVisiblePage() const
{
    for (int i = 0; i < CClientSettings::kMenuCount; ++i) {
        if (m_settings.m_bMenuVisible[i])
            return i;
    }
    return CPopupMenu::ItemSettings;
}

// OnMenuChanged normally answers a choice made in the menu and does not mark the item itself. A
// switch started by the program has to set the menu's current item as well.
void Tabrino::SwitchTo(int iMenu)
{
    OnMenuChanged(iMenu);
    m_pMenu->SetCurrentItem(iMenu);
}

// Goes through the normal switch, so leaving an unlocked settings page stores its typed lock text
// and may lock it.
void Tabrino::ShowFirstPage()
{
    SwitchTo(FirstVisiblePage());
}

// Callers check first that the settings page is unlocked. SetLockText has to run before the digest
// is handed to the page, since m_strPwdValue is read back from the settings afterwards.
void Tabrino::StoreTypedLockText()
{
    const QString strText = m_pParams->GetPassword();
    if (strText.isEmpty())
        return;
    m_settings.SetLockText(strText);
    m_pParams->SetLockDigest(m_settings.m_strPwdValue);
}

void Tabrino::OnMenuChanged(int iMenu)
{
    // Refresh is an action and not a page: the current page stays, and the menu closes later on
    // its refreshReleased signal.
    if (iMenu == CPopupMenu::ItemRefresh) {
        OnRefresh();
        return;
    }
    // The old page is taken out of the layout and hidden before the new one goes in, otherwise
    // both would share the page area.
    if (m_pCurrentPage) {
        m_pLayout->removeWidget(m_pCurrentPage);
        m_pCurrentPage->hide();
    }
    m_pCurrentPage = Page(iMenu);
    // An unknown number leaves no current page; the null check above allows for that on the next
    // switch.
    if (!m_pCurrentPage)
        return;
    // The typed text is stored before Lock, as it is taken only from an unlocked page. With the
    // lock switched off the text is still stored, but the page stays open.
    if (m_pCurrentPage != m_pParams && !m_pParams->IsLocked()) {
        StoreTypedLockText();
        if (m_settings.m_bPwdState)
            m_pParams->Lock();
    }
    m_pLayout->addWidget(m_pCurrentPage);
    m_pCurrentPage->show();
    ShowMenuTab();
}

// Safe to call repeatedly: it hides a shown menu and returns early when the tab is already there.
// The tests use isHidden and not isVisible, because isVisible is false for every child until the
// window itself is shown, as in the constructor.
void Tabrino::ShowMenuTab()
{
    if (!m_pMenu->isHidden())
        m_pMenu->hide();
    if (!m_pTab->isHidden())
        return;
    // The tab is 50 rows high and ends 10 rows above the page's lower edge. For a height of 600 it
    // covers rows 482 to 531, while the page ends at row 541. Its last column is 57, directly
    // beside the page.
    const int h = m_tablet.height();
    // The tab lies on the frame, its picture against the page's edge: on the
    // page it would cover the first cell of the lowest rows.
    m_pTab->setGeometry(
        QRect(QPoint(kFrame - CPopupTab::kHitWidth, h - 118), QPoint(kFrame - 1, h - 69)).translated(m_origin));
    m_pTab->show();
    m_pTab->raise();
}

void Tabrino::OnHideMenu()
{
    ShowMenuTab();
}

// The counterpart of ShowMenuTab: the tab goes away and the menu takes its turn. PlaceTablet also
// uses it to put an open menu in its new place.
void Tabrino::OnTabPressed()
{
    if (!m_pTab->isHidden())
        m_pTab->hide();
    if (!m_pMenu->isHidden())
        return;
    // The menu covers the left part of the page area over its full height, from row 58 to row h -
    // 59.
    m_pMenu->setGeometry(QRect(QPoint(kFrame, kFrame), QPoint(kFrame + CPopupMenu::kWidth - 1, m_tablet.height() - 59))
                             .translated(m_origin));
    m_pMenu->show();
    // The page area was created after the menu and would lie over it without the raise.
    m_pMenu->raise();
}

void Tabrino::OnShowMenu(int iMenu, bool bShow)
{
    // The number indexes the array of stored flags, so anything outside it is dropped.
    if (iMenu < 0 || iMenu >= CClientSettings::kMenuCount)
        return;
    m_settings.m_bMenuVisible[iMenu] = bShow;
    m_pMenu->SetItemVisible(iMenu, bShow);
}

void Tabrino::OnPwdStateChanged(bool bState)
{
    m_settings.m_bPwdState = bState;
}

// The six slots for names, icons and colours each fill in one field and pass a null string or an
// invalid colour for the others. They write to the settings and call nothing in the core.
void Tabrino::OnSceneNameChanged(int nId, QString sName)
{
    m_settings.SetSceneParams(nId, sName, QString(), QColor());
}

void Tabrino::OnSceneIconChanged(int nId, QString sIcon)
{
    m_settings.SetSceneParams(nId, QString(), sIcon, QColor());
}

void Tabrino::OnSceneColorChanged(int nId, QColor color)
{
    m_settings.SetSceneParams(nId, QString(), QString(), color);
}

void Tabrino::OnProgramNameChanged(int nId, QString sName)
{
    m_settings.SetProgramParams(nId, sName, QString(), QColor());
}

void Tabrino::OnProgramIconChanged(int nId, QString sIcon)
{
    m_settings.SetProgramParams(nId, QString(), sIcon, QColor());
}

void Tabrino::OnProgramColorChanged(int nId, QColor color)
{
    m_settings.SetProgramParams(nId, QString(), QString(), color);
}

// The network half does the sending.
void Tabrino::OnTimer()
{
    m_pCore->OnTimer();
}
void Tabrino::ReadPacket()
{
    m_pCore->ReadPacket();
}
// Reached from the constructor, from the menu's refresh item and from the settings page.
void Tabrino::OnRefresh()
{
    m_pCore->OnRefresh();
}
void Tabrino::OnEnableParam(int iParam, bool bEnable)
{
    m_pCore->OnEnableParam(iParam, bEnable);
}
void Tabrino::OnSceneStateChanged(int nId, bool bState)
{
    m_pCore->OnSceneStateChanged(nId, bState);
}
void Tabrino::OnProgramStateChanged(int nId, bool bState)
{
    m_pCore->OnProgramStateChanged(nId, bState);
}
void Tabrino::OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW)
{
    m_pCore->OnColorChanged(ucR, ucG, ucB, ucW);
}
// The wheel's switch uses this slot for going off only. Going on arrives in OnColorChanged as a
// colour.
void Tabrino::OnColorStateChanged(bool bState)
{
    m_pCore->OnColorStateChanged(bState);
}
void Tabrino::OnDimmerValueChanged(int value)
{
    m_pCore->OnDimmerValueChanged(value);
}
void Tabrino::OnSpeedValueChanged(int value)
{
    m_pCore->OnSpeedValueChanged(value);
}
void Tabrino::OnWhiteChanged(bool bWhite)
{
    m_pCore->OnWhiteChanged(bWhite);
}
void Tabrino::OnBlackChanged(bool bBlack)
{
    m_pCore->OnBlackChanged(bBlack);
}
void Tabrino::OnNextChanged(bool bNext)
{
    m_pCore->OnNextChanged(bNext);
}
void Tabrino::OnPauseChanged(bool bPause)
{
    m_pCore->OnPauseChanged(bPause);
}
void Tabrino::OnChannelOff()
{
    m_pCore->OnChannelOff();
}
void Tabrino::OnChannelValueChanged(int value)
{
    m_pCore->OnChannelValueChanged(value);
}

// Any list value other than ScenesList goes to the programs page.
void Tabrino::SetItems(EList eList, const QList<CRemoteItem> &lstItems, const CClientSettings &settings)
{
    (eList == ScenesList ? m_pScenes : m_pPrograms)->List()->SetItems(lstItems, settings);
}

void Tabrino::SetItemState(EList eList, const CRemoteItem &item)
{
    (eList == ScenesList ? m_pScenes : m_pPrograms)->List()->SetItemState(item);
}

void Tabrino::SetState(const CRemoteColor &color, const CRemoteCommands &commands)
{
    m_pColor->SetState(color, commands);
}

void Tabrino::SetChannel(const CRemoteChannel &channel)
{
    m_pChannels->SetChannel(channel);
}

void Tabrino::SetIp(const QString &strIp)
{
    m_pParams->SetIp(strIp);
}

QString Tabrino::GetIp() const
{
    return m_pParams->GetIp();
}

// Only schedules a repaint. The connection state is read from the core when paintEvent runs, so it
// needs no copy here.
void Tabrino::RepaintConnection()
{
    update();
}

int Tabrino::PopupChannel() const
{
    return m_pChannels->Popup()->Channel();
}

int Tabrino::GridUniverse() const
{
    return m_pChannels->Universe();
}

// The black goes down first, because in a window larger than the tablet it also shows through the
// picture's transparent pixels.
void Tabrino::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (size() != m_tablet.size())
        painter.fillRect(rect(), Qt::black);
    painter.drawPixmap(m_origin, m_tablet);
    painter.drawPixmap(m_closeRect.topLeft(), CTabrinoLook::Picture(QStringLiteral("Close")));
    if (m_pCore->IsConnectionLost())
        painter.drawPixmap(m_connectionLostRect.topLeft(), CTabrinoLook::Picture(QStringLiteral("ConnectionLost")));
}

void Tabrino::keyPressEvent(QKeyEvent *pEvent)
{
    // A held Escape key sends repeats, and only the first press may quit. Other keys and the
    // repeats are ignored, which lets Qt offer them to a parent widget.
    if (pEvent->key() == Qt::Key_Escape && !pEvent->isAutoRepeat()) {
        Quit();
        return;
    }
    pEvent->ignore();
}

// The close area is tested first, so pressing it never starts a drag. Any other press that arrives
// here closes the menu, and a press outside the page rectangle starts moving the window.
void Tabrino::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pos = pEvent->position().toPoint();
    if (CloseHitRect().contains(pos)) {
        Quit();
        return;
    }
    ShowMenuTab();
    if (TabletRect().adjusted(kFrame, kFrame, -kFrame, -kFrame).contains(pos))
        return;
    m_windowAtPress = this->pos();
    m_globalAtPress = pEvent->globalPosition().toPoint();
    m_bDragging = true;
}

// Works in global coordinates, since local ones shift along with the moving window. A window at
// 100,100 pressed at global 300,120 and dragged to 330,110 moves to 130,90.
void Tabrino::mouseMoveEvent(QMouseEvent *pEvent)
{
    if (m_bDragging)
        move(m_windowAtPress + pEvent->globalPosition().toPoint() - m_globalAtPress);
}

void Tabrino::mouseReleaseEvent(QMouseEvent *)
{
    m_bDragging = false;
}

void Tabrino::mouseDoubleClickEvent(QMouseEvent *)
{
    // A double click has no meaning here; the default would re-send a press.
}

// The core is told first; close then leads to closeEvent, which saves the settings.
void Tabrino::Quit()
{
    m_pCore->Quit();
    close();
}
