// The stand-alone window: its layout, texts, the pane side and the scene
// tables with the default start scene.
#include "standalone/standalonewnd.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/gdhouredit.h"
#include "widgets/imainwindow.h"
#include "widgets/iprompts.h"
#include "widgets/titlewnd.h"
#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/ioclock.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "settings/settings.h"
#include "show_ui/sascenedelegates.h"
#include "standalone/sabuttons.h"
#include "standalone/sadevicelist.h"
#include "standalone/satablewnd.h"
#include "standalone/satimeline.h"
#include "standalone/timelinectrl.h"

namespace {

// Widths, heights and the spacing are in pixels. Several of them are lower bounds that the code
// raises when a font or a translation needs more room.
constexpr int kComboWidth = 138;
constexpr int kCheckWidth = 291;
constexpr int kGroupHeight = 220;
constexpr int kTriggersHeight = 260;
constexpr int kCalendarWidth = 240;
constexpr int kCalendarHeight = 156;
constexpr int kClockButtonWidth = 240;
constexpr int kSaveWidth = 312;
constexpr int kGaugeWidth = 522;
constexpr int kNoticeWidth = 640;
constexpr int kPictureSize = 96;
constexpr int kButtonsWidth = 305;
constexpr int kButtonsHeight = 120;
// Upper bound for the scene entries in the start scene combo; the empty entry, where there is one,
// comes on top of it.
constexpr int kMaxStartEntries = 255;
constexpr int kRowSpacing = 2;

// The fixed width keeps a combo from growing with its entries. A caller whose texts need more room
// sets a new width afterwards, as CreateDeviceGroup does for two of them.
QComboBox *Combo(QWidget *pParent, int nWidth = kComboWidth)
{
    auto *pCombo = new QComboBox(pParent);
    pCombo->setFixedWidth(nWidth);
    return pCombo;
}

QCalendarWidget *Calendar(QWidget *pParent)
{
    auto *pCalendar = new QCalendarWidget(pParent);
    pCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Every week row below the weekday names, whatever the font needs.
    const QSize hint = pCalendar->minimumSizeHint();
    // The constants are the smallest size used. With a hint of 260 x 150 the calendar becomes 260
    // x 156, so a large font widens it without losing the set height.
    pCalendar->setFixedSize(std::max(kCalendarWidth, hint.width()), std::max(kCalendarHeight, hint.height()));
    return pCalendar;
}

// A list entry number with a leading zero below 10.
QString TwoDigits(int n)
{
    // Width 2, base 10, filled with zeros: 7 becomes "07" and 12 stays "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Takes the number of a text in the translation table, so the label follows the language current
// at the time of the call. Labels keep the old text until Retranslate runs again.
QString Colon(int nText)
{
    return GetTradString(nText) + QStringLiteral(" :");
}

} // namespace

CStandAloneWnd::CStandAloneWnd(CDeviceManager &manager, QWidget *pParent)
    : QWidget(pParent)
    , m_manager(manager)
{
    // Marks the window as busy until the end of the constructor. FillMemoryTables saves and
    // restores the flag instead of clearing it, so it stays set through the calls below.
    m_bBusy = true;
    // The delegates must exist before CreateLayout, which installs them on the table columns. Qt's
    // item views do not take ownership of a delegate, so the window is passed as the parent.
    m_pMemColorDelegate = new CSaMemSceneColorDelegate(this);
    m_pMemPropertiesDelegate = new CSaMemScenePropertiesDelegate(this);
    m_pNoMemColorDelegate = new CSaNoMemSceneColorDelegate(this);
    m_pNoMemPropertiesDelegate = new CSaNoMemScenePropertiesDelegate(this);
    CreateLayout();
    CreateActions();
    CreateToolBar();
    // Needs the widgets from CreateLayout, since it sets their texts and then measures the groups
    // with those texts in place.
    Retranslate();
    SyncSaTriggersCheck();

    FillDeviceList();
    UpdateMissingNotice();
    FillMemoryTables(false, false, true);
    // Settles the show's default start scene before the combo is filled, because the combo derives
    // its selected entry from it.
    EnsureStartScene();
    FillStartSceneCombo();
    LoadDeviceConfig();
    UpdateTriggerControls();
    // Connecting comes after the filling above, so entries added to the combos during construction
    // do not run the slots.
    ConnectSignals();
    ConnectTriggerSignals();
    ConnectClockSignals();
    m_bBusy = false;
}

CStandAloneWnd::~CStandAloneWnd()
{
    // The show outlives this window and must not keep its scene selection. The pointer is cleared
    // only if it still equals this window's current scene, so a different scene set in the
    // meantime is left alone.
    if (CShow *pShow = GetShow()) {
        if (pShow->pStandAloneScene == m_pCurrentScene)
            pShow->pStandAloneScene = nullptr;
    }
}

// ---------------------------------------------------------------- layout

void CStandAloneWnd::CreateLayout()
{
    auto *pMain = new QVBoxLayout(this);
    pMain->setContentsMargins(4, kRowSpacing, 4, kRowSpacing);
    pMain->setSpacing(kRowSpacing);
    auto *pTop = new QHBoxLayout;
    pTop->setContentsMargins(0, 0, 0, 0);
    pMain->addLayout(pTop, 1);

    auto *pSplitter = new QSplitter(Qt::Vertical, this);
    pSplitter->setHandleWidth(4);
    pSplitter->setChildrenCollapsible(false);
    // Builds one pane of the splitter: head on top, body below taking the remaining height.
    // Reparenting hands both widgets to the pane, which matters for the titles and the device
    // list, as they are created without a parent.
    const auto pane = [pSplitter](QWidget *pHead, QWidget *pBody) {
        auto *pPane = new QWidget(pSplitter);
        // As wide as its table's columns need on a small screen, up to the
        // pane width where there is room.
        pPane->setMaximumWidth(kPaneWidth);
        pPane->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *pLayout = new QVBoxLayout(pPane);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->setSpacing(0);
        pHead->setParent(pPane);
        pBody->setParent(pPane);
        pLayout->addWidget(pHead);
        pLayout->addWidget(pBody, 1);
        pSplitter->addWidget(pPane);
    };
    m_pDevicesTitle = new CTitleWnd(QString());
    m_pDeviceList = new CSaDeviceList;
    pane(m_pDevicesTitle, m_pDeviceList);
    m_pScenesTitle = new CTitleWnd(QString());
    m_pSceneTable = new CSaTableWnd(CSaTableWnd::Available, this);
    // Columns 0 and 1 hold name and duration and share one delegate, column 2 holds the
    // properties, in the order FillSceneRow writes them. Each table has its own delegate objects,
    // since Qt advises against sharing one between views.
    m_pSceneTable->setItemDelegateForColumn(0, m_pNoMemColorDelegate);
    m_pSceneTable->setItemDelegateForColumn(1, m_pNoMemColorDelegate);
    m_pSceneTable->setItemDelegateForColumn(2, m_pNoMemPropertiesDelegate);
    pane(m_pScenesTitle, m_pSceneTable);

    // The memory pane's head: the scene tool bar, then its title.
    auto *pMemoryHead = new QWidget;
    auto *pHeadLayout = new QHBoxLayout(pMemoryHead);
    pHeadLayout->setContentsMargins(0, 0, 0, 0);
    pHeadLayout->setSpacing(0);
    m_pToolBar = new QToolBar(pMemoryHead);
    m_pToolBar->setIconSize(QSize(16, 16));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pMemoryTitle = new CTitleWnd(QString(), pMemoryHead);
    pHeadLayout->addWidget(m_pToolBar);
    pHeadLayout->addWidget(m_pMemoryTitle, 1);
    m_pMemoryTable = new CSaTableWnd(CSaTableWnd::Memory, this);
    m_pMemoryTable->setItemDelegateForColumn(0, m_pMemColorDelegate);
    m_pMemoryTable->setItemDelegateForColumn(1, m_pMemColorDelegate);
    m_pMemoryTable->setItemDelegateForColumn(2, m_pMemPropertiesDelegate);
    pane(pMemoryHead, m_pMemoryTable);
    // The panes take the room the controls leave them, up to their width.
    pTop->addWidget(pSplitter, 1);

    // Grid rows: device and clock groups side by side, the triggers group across both columns, the
    // save row, then the notice. Row 4 and column 2 stay empty and take the spare room, which
    // keeps the controls at the top left.
    auto *pGrid = new QGridLayout;
    pGrid->setSpacing(8);
    // Groups close above each other: the window must fit a small screen's
    // height in every language's font.
    pGrid->setVerticalSpacing(kRowSpacing * 2);
    pGrid->setContentsMargins(0, 0, 0, 0);
    pGrid->addWidget(CreateDeviceGroup(), 0, 0, Qt::AlignTop);
    pGrid->addWidget(CreateClockGroup(), 0, 1, Qt::AlignTop);
    pGrid->addWidget(CreateTriggersGroup(), 1, 0, 1, 2, Qt::AlignTop);
    auto *pSaveRow = new QHBoxLayout;
    pSaveRow->setContentsMargins(0, 0, 0, 0);
    m_pSave = new QPushButton(this);
    m_pSave->setFixedWidth(kSaveWidth);
    // Disabled until FillMemoryTables finds a listed device and at least one memory scene.
    m_pSave->setEnabled(false);
    m_pGauge = new QProgressBar(this);
    m_pGauge->setFixedWidth(kGaugeWidth);
    m_pGauge->setRange(0, 100);
    m_pGauge->setValue(0);
    pSaveRow->addWidget(m_pSave);
    pSaveRow->addWidget(m_pGauge);
    pSaveRow->addStretch(1);
    pGrid->addLayout(pSaveRow, 2, 0, 1, 2, Qt::AlignLeft);
    m_pMissingNotice = new QLabel(this);
    m_pMissingNotice->setWordWrap(true);
    m_pMissingNotice->setFrameShape(QFrame::StyledPanel);
    m_pMissingNotice->setContentsMargins(6, 4, 6, 4);
    // A fixed width and the height its text needs there: the grid would
    // otherwise squeeze the wrapped lines.
    m_pMissingNotice->setFixedWidth(kNoticeWidth);
    pGrid->addWidget(m_pMissingNotice, 3, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    pGrid->setRowStretch(4, 1);
    pGrid->setColumnStretch(2, 1);
    pTop->addLayout(pGrid);

    // The start date comes from the device manager's clock, not straight from the system, so the
    // time line agrees with the clock the rest of the io code is given.
    m_pTimeLine = new CSaTimeLine(m_manager.Clock().CurrentDateTime().date(), this);
    pMain->addWidget(m_pTimeLine);
}

QWidget *CStandAloneWnd::CreateDeviceGroup()
{
    m_pDeviceGroup = new QGroupBox(this);
    auto *pGrid = new QGridLayout(m_pDeviceGroup);
    // Rows close together: the window must fit a small screen's height.
    pGrid->setVerticalSpacing(kRowSpacing);
    m_pModeLabel = new QLabel(m_pDeviceGroup);
    m_pIOConfigLabel = new QLabel(m_pDeviceGroup);
    m_pStartSceneLabel = new QLabel(m_pDeviceGroup);
    m_pUniverse1Label = new QLabel(m_pDeviceGroup);
    m_pUniverse2Label = new QLabel(m_pDeviceGroup);
    m_pChannels1Label = new QLabel(m_pDeviceGroup);
    m_pChannels2Label = new QLabel(m_pDeviceGroup);
    m_pMode = Combo(m_pDeviceGroup);
    m_pMode->addItems({tr("Master"), tr("Slave")});
    m_pIOConfig = Combo(m_pDeviceGroup);
    m_pIOConfig->addItems({tr("DMX 1 Out"), tr("DMX 1 Out / DMX 2 Out"), tr("DMX 1 Out / DMX 2 In")});
    // Measured after the entries were added, so the longest one fits. Retranslate does not change
    // these entries, so the width needs no second pass.
    for (QComboBox *pCombo : {m_pMode, m_pIOConfig})
        pCombo->setFixedWidth(std::max(kComboWidth, pCombo->sizeHint().width()));
    m_pStartScene = Combo(m_pDeviceGroup);
    m_pUniverse1 = new QComboBox(m_pDeviceGroup);
    m_pUniverse2 = new QComboBox(m_pDeviceGroup);
    // One entry per universe of the show, where index 0 stands for U1. Without a show both combos
    // stay empty.
    const int nUniverses = GetShow() ? GetShow()->nUniverses : 0;
    for (int i = 1; i <= nUniverses; ++i) {
        m_pUniverse1->addItem(QStringLiteral("U%1").arg(i));
        m_pUniverse2->addItem(QStringLiteral("U%1").arg(i));
    }
    m_pChannels1 = new QComboBox(m_pDeviceGroup);
    m_pChannels2 = new QComboBox(m_pDeviceGroup);
    m_pCheck16Bits = new QCheckBox(m_pDeviceGroup);
    m_pCheckSummer = new QCheckBox(m_pDeviceGroup);
    m_pCheckSaTriggers = new QCheckBox(m_pDeviceGroup);
    // At least the column's width, and as wide as a language's text needs.
    for (QCheckBox *pCheck : {m_pCheck16Bits, m_pCheckSummer, m_pCheckSaTriggers})
        pCheck->setMinimumWidth(kCheckWidth);

    // The grid has four columns because rows 3 and 4 hold two label and combo pairs each. The rows
    // above therefore span two columns per widget and the check boxes span all four.
    pGrid->addWidget(m_pModeLabel, 0, 0, 1, 2);
    pGrid->addWidget(m_pMode, 0, 2, 1, 2);
    pGrid->addWidget(m_pIOConfigLabel, 1, 0, 1, 2);
    pGrid->addWidget(m_pIOConfig, 1, 2, 1, 2);
    pGrid->addWidget(m_pStartSceneLabel, 2, 0, 1, 2);
    pGrid->addWidget(m_pStartScene, 2, 2, 1, 2);
    pGrid->addWidget(m_pUniverse1Label, 3, 0);
    pGrid->addWidget(m_pUniverse1, 3, 1);
    pGrid->addWidget(m_pChannels1Label, 3, 2);
    pGrid->addWidget(m_pChannels1, 3, 3);
    pGrid->addWidget(m_pUniverse2Label, 4, 0);
    pGrid->addWidget(m_pUniverse2, 4, 1);
    pGrid->addWidget(m_pChannels2Label, 4, 2);
    pGrid->addWidget(m_pChannels2, 4, 3);
    pGrid->addWidget(m_pCheck16Bits, 5, 0, 1, 4);
    pGrid->addWidget(m_pCheckSummer, 6, 0, 1, 4);
    pGrid->addWidget(m_pCheckSaTriggers, 7, 0, 1, 4);
    return m_pDeviceGroup;
}

QWidget *CStandAloneWnd::CreateClockGroup()
{
    m_pClockGroup = new QGroupBox(this);
    auto *pBox = new QHBoxLayout(m_pClockGroup);
    m_pClockTimeLabel = new QLabel(m_pClockGroup);
    m_pClockTime = new CGDHourEdit(m_pClockGroup);
    m_pClockDate = Calendar(m_pClockGroup);
    m_pClockPicture = new QLabel(m_pClockGroup);
    m_pClockPicture->setPixmap(QPixmap(QStringLiteral(":/GDProject/Images/StandAlone/Trigger.png")));
    m_pClockPicture->setFixedSize(kPictureSize, kPictureSize);
    m_pClockPicture->setAlignment(Qt::AlignCenter);
    m_pUpdateClock = new QPushButton(m_pClockGroup);
    m_pCurrentClock = new QPushButton(m_pClockGroup);
    // The buttons sit below the calendar, as wide as it is or as their
    // text needs: beside it they would make the window wider than a small
    // screen.
    m_pUpdateClock->setMinimumWidth(kClockButtonWidth);
    m_pCurrentClock->setMinimumWidth(kClockButtonWidth);

    auto *pTimeRow = new QHBoxLayout;
    pTimeRow->addWidget(m_pClockTimeLabel);
    pTimeRow->addWidget(m_pClockTime);
    pTimeRow->addStretch(1);
    auto *pDateColumn = new QVBoxLayout;
    pDateColumn->setSpacing(kRowSpacing);
    pDateColumn->addWidget(m_pClockDate);
    pDateColumn->addWidget(m_pUpdateClock);
    pDateColumn->addWidget(m_pCurrentClock);
    // The stretch takes up spare height, so the buttons stay right under the calendar when the
    // group is made taller.
    pDateColumn->addStretch(1);
    auto *pTimeColumn = new QVBoxLayout;
    pTimeColumn->addLayout(pTimeRow);
    pTimeColumn->addWidget(m_pClockPicture, 0, Qt::AlignCenter);
    pTimeColumn->addStretch(1);
    pBox->addLayout(pDateColumn);
    pBox->addLayout(pTimeColumn);
    return m_pClockGroup;
}

QWidget *CStandAloneWnd::CreateTriggersGroup()
{
    m_pTriggersGroup = new QGroupBox(this);
    auto *pGrid = new QGridLayout(m_pTriggersGroup);
    pGrid->setVerticalSpacing(kRowSpacing);
    m_pButtons = new CSaButtons(this);
    // Created with the window as its argument, then moved into the group so that the grid
    // positions it there.
    m_pButtons->setParent(m_pTriggersGroup);
    m_pButtons->setFixedSize(kButtonsWidth, kButtonsHeight);
    // The scene buttons cover rows 0 to 4 of columns 0 to 2, and the input rows start at 5 below
    // them. Columns 3 to 6 hold the start and end times, the calendars and the weekdays; new rows
    // must keep clear of both blocks.
    pGrid->addWidget(m_pButtons, 0, 0, 5, 3);

    m_pRemoteLabel = new QLabel(m_pTriggersGroup);
    m_pContactsLabel = new QLabel(m_pTriggersGroup);
    m_pDmxInLabel = new QLabel(m_pTriggersGroup);
    // The DMX input's long name breaks onto a second line within the scene
    // buttons' width (its height is set with its text).
    m_pDmxInLabel->setWordWrap(true);
    m_pRemote = new QComboBox(m_pTriggersGroup);
    // The empty first entry means no button and makes the index equal to the number: index 3 shows
    // "03".
    m_pRemote->addItem(QString());
    for (int i = 1; i <= 10; ++i)
        m_pRemote->addItem(TwoDigits(i));
    pGrid->addWidget(m_pRemoteLabel, 5, 0);
    pGrid->addWidget(m_pRemote, 5, 1);

    m_pContacts = new QComboBox(m_pTriggersGroup);
    // No device is known yet, so the combo starts with the shorter list of 15 contacts.
    FillContactsCombo(nullptr);
    pGrid->addWidget(m_pContactsLabel, 6, 0);
    pGrid->addWidget(m_pContacts, 6, 1);

    m_pDmxInChannel = new QComboBox(m_pTriggersGroup);
    m_pDmxInLevel = new QComboBox(m_pTriggersGroup);
    // The channel combo gets an empty entry and the level combo does not, so their indexes differ:
    // channel 10 is at index 10, but level 10 is at index 9. Code that converts between index and
    // value must treat the two differently.
    m_pDmxInChannel->addItem(QString());
    for (int i = 1; i <= 255; ++i) {
        m_pDmxInChannel->addItem(QString::number(i));
        m_pDmxInLevel->addItem(QString::number(i));
    }
    pGrid->addWidget(m_pDmxInLabel, 7, 0);
    pGrid->addWidget(m_pDmxInChannel, 7, 1);
    pGrid->addWidget(m_pDmxInLevel, 7, 2);

    m_pCheckRepeat = new QCheckBox(m_pTriggersGroup);
    m_pRepeatTime = new CGDHourEdit(m_pTriggersGroup);
    pGrid->addWidget(m_pCheckRepeat, 8, 0);
    pGrid->addWidget(m_pRepeatTime, 8, 1);

    m_pCheckStart = new QCheckBox(m_pTriggersGroup);
    m_pStartTime = new CGDHourEdit(m_pTriggersGroup);
    m_pCheckEnd = new QCheckBox(m_pTriggersGroup);
    m_pEndTime = new CGDHourEdit(m_pTriggersGroup);
    pGrid->addWidget(m_pCheckStart, 0, 3);
    pGrid->addWidget(m_pStartTime, 0, 4);
    pGrid->addWidget(m_pCheckEnd, 0, 5);
    pGrid->addWidget(m_pEndTime, 0, 6);
    m_pStartDate = Calendar(m_pTriggersGroup);
    m_pEndDate = Calendar(m_pTriggersGroup);
    pGrid->addWidget(m_pStartDate, 1, 3, 6, 2);
    pGrid->addWidget(m_pEndDate, 1, 5, 6, 2);
    auto *pDays = new QHBoxLayout;
    pDays->setSpacing(2);
    // The loop variable is a reference to the array element, so the new check box is stored in
    // m_pWeekdays. Without the reference the array would stay unset and Retranslate would use bad
    // pointers.
    for (QCheckBox *&pDay : m_pWeekdays) {
        pDay = new QCheckBox(m_pTriggersGroup);
        pDays->addWidget(pDay);
    }
    pGrid->addLayout(pDays, 7, 3, 1, 4);

    return m_pTriggersGroup;
}

void CStandAloneWnd::FillContactsCombo(const CDevice *pDevice)
{
    // A null device counts as one without the trigger model and gets 15 contacts; the trigger
    // model gets 31.
    const bool bTrigger = pDevice && pDevice->strModel == QLatin1String(CDeviceManager::kTriggerModel);
    // Clearing the combo and adding the first entry both change its current index, which would
    // otherwise be signalled as a user's choice. Afterwards the empty entry is current, so a
    // caller has to select the contact again.
    const QSignalBlocker blocker(m_pContacts);
    m_pContacts->clear();
    m_pContacts->addItem(QString());
    const int nLast = bTrigger ? 31 : 15;
    for (int i = 1; i <= nLast; ++i)
        m_pContacts->addItem(TwoDigits(i));
}

void CStandAloneWnd::ConnectSignals()
{
    connect(m_pDeviceList, &QListWidget::itemClicked, this, &CStandAloneWnd::OnDeviceChanged);
    // Unlike itemClicked above, currentIndexChanged is also sent when code changes the index. Code
    // that refills or sets these combos must block their signals if the slot should not run.
    connect(m_pMode, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnModeChanged);
    connect(m_pIOConfig, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnIOConfigChanged);
    connect(m_pStartScene, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnDefaultSceneChanged);
    connect(m_pUniverse1, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnUniverse1Changed);
    connect(m_pUniverse2, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnUniverse2Changed);
    connect(m_pChannels1, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnNbChanU1Changed);
    connect(m_pChannels2, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnNbChanU2Changed);
    connect(m_pCheck16Bits, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheck16Bits);
    connect(m_pCheckSummer, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheckSummerTime);
    connect(m_pCheckSaTriggers, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheckSaTriggers);
    // Connected to pressed, so writing starts when the mouse button goes down, not when it is
    // released.
    connect(m_pSave, &QPushButton::pressed, this, &CStandAloneWnd::ApplyScenes);
}

void CStandAloneWnd::Retranslate()
{
    m_pModeLabel->setText(Colon(190));
    m_pIOConfigLabel->setText(Colon(260));
    m_pUniverse1Label->setText(GetTradString(kTextDmxUniverse) + QStringLiteral(" 1 :"));
    m_pUniverse2Label->setText(GetTradString(kTextDmxUniverse) + QStringLiteral(" 2 :"));
    m_pChannels1Label->setText(Colon(33));
    m_pChannels2Label->setText(Colon(33));
    m_pStartSceneLabel->setText(Colon(261));
    m_pClockTimeLabel->setText(Colon(137));
    m_pCheck16Bits->setText(GetTradString(191));
    m_pCheckSummer->setText(GetTradString(kTextSummerWinterTime));
    m_pCheckSaTriggers->setText(GetTradString(kTextApplySaTriggers));
    m_pUpdateClock->setText(GetTradString(256));
    m_pCurrentClock->setText(GetTradString(280));
    m_pDeviceGroup->setTitle(GetTradString(kTextDevice));
    m_pClockGroup->setTitle(GetTradString(288));
    m_pTriggersGroup->setTitle(GetTradString(208));
    m_pContactsLabel->setText(Colon(194));
    // Set before the minimum height below, which is measured from this text. The height is twice
    // that of one line plus 2: a line of 15 pixels gives 32.
    m_pDmxInLabel->setText(Colon(295));
    // Room for both lines of the name in whatever font its script needs.
    m_pDmxInLabel->setMinimumHeight(2 * m_pDmxInLabel->fontMetrics().boundingRect(m_pDmxInLabel->text()).height() + 2);
    m_pRemoteLabel->setText(Colon(294));
    m_pCheckRepeat->setText(Colon(196));
    m_pCheckStart->setText(Colon(204));
    m_pCheckEnd->setText(Colon(205));
    // The day names are seven consecutive texts, 197 for the first check box to 203 for the last.
    for (int i = 0; i < 7; ++i)
        m_pWeekdays[i]->setText(GetTradString(197 + i));
    m_pSave->setText(GetTradString(257));
    m_pDevicesTitle->SetTitle(GetTradString(307));
    m_pScenesTitle->SetTitle(GetTradString(308));
    m_pMemoryTitle->SetTitle(GetTradString(309));
    m_pSceneTable->Retranslate();
    m_pMemoryTable->Retranslate();
    // The notice is composed of translated texts and its height depends on them, so it is rebuilt
    // too.
    UpdateMissingNotice();
    // Each group at least its form's height and as tall as its controls in
    // this language need: a fixed height alone would let the window squeeze
    // them over each other.
    const std::pair<QGroupBox *, int> groups[] = {
        {m_pDeviceGroup, kGroupHeight}, {m_pClockGroup, kGroupHeight}, {m_pTriggersGroup, kTriggersHeight}};
    // Must follow the setting of the texts, because the hint depends on them. The device group
    // gets 220 for a hint of 200 and 250 for a hint of 250. The minimum is worked out afresh on
    // each call, so it can shrink again after a change to a language with shorter texts.
    for (const auto &[pGroup, nHeight] : groups) {
        pGroup->setMinimumHeight(0);
        pGroup->setMinimumHeight(std::max(nHeight, pGroup->minimumSizeHint().height()));
    }
}

void CStandAloneWnd::UpdateMissingNotice()
{
    // A listed stand-alone device makes the notice needless, whatever the other flags say.
    if (m_bSaDeviceListed) {
        m_pMissingNotice->clear();
        m_pMissingNotice->hide();
        return;
    }
    // Without a key no interface opens at all, so that comes first.
    QString strMissing;
    if (!m_manager.HasDeviceKey())
        strMissing = GetTradString(kTextSaNoDeviceKey);
    else if (m_bNoOpenDevice)
        strMissing = GetTradString(kTextSaNoInterface);
    else
        strMissing = GetTradString(kTextSaNoMemoryInterface);
    // The text must be set before the height, since heightForWidth wraps the text the label holds
    // at that moment.
    m_pMissingNotice->setText(strMissing + QStringLiteral("\n") + GetTradString(kTextSaPreparedKept));
    m_pMissingNotice->setFixedHeight(m_pMissingNotice->heightForWidth(kNoticeWidth));
    m_pMissingNotice->show();
}

void CStandAloneWnd::SyncSaTriggersCheck()
{
    const CSettings *pSettings = GetSettings();
    // Without the blocker, showing the setting would run OnCheckSaTriggers and write the value
    // back. Missing settings show as unchecked.
    const QSignalBlocker blocker(m_pCheckSaTriggers);
    m_pCheckSaTriggers->setChecked(pSettings && pSettings->bSaTriggers);
}

// The choice goes into the application settings and not into the show, so the show is not marked
// as modified.
void CStandAloneWnd::OnCheckSaTriggers(int nState)
{
    if (CSettings *pSettings = GetSettings())
        pSettings->bSaTriggers = nState == Qt::Checked;
}

void CStandAloneWnd::SetModified()
{
    if (IMainWindow *pMain = GetMainWindow())
        pMain->SetModified();
}

// ---------------------------------------------------------------- the pane

void CStandAloneWnd::ReloadShow()
{
    // While scenes are being written the show and the tables stay as they are. The request is only
    // noted in m_bReloadPending, and several requests merge into one.
    if (m_bWriting) {
        m_bReloadPending = true;
        return;
    }
    m_bReloadPending = false;
    // The former value is restored at the end, so a call from code that is already busy does not
    // end that state early.
    const bool bWasBusy = m_bBusy;
    m_bBusy = true;
    // The old pointer may belong to a scene that is gone after a reload. Dropping it first lets
    // FillMemoryTables pick the first listed scene, and the trigger controls are updated after
    // that choice.
    SetCurrentScene(nullptr);
    EnsureStartScene();
    FillMemoryTables(false, false, true);
    FillStartSceneCombo();
    UpdateMemoryGauge(m_pSelectedDevice);
    m_pButtons->LoadButtons(true);
    UpdateTriggerControls();
    m_pTimeLine->Bars()->update();
    m_bBusy = bWasBusy;
}

// Keeps the window's current scene and the show's pStandAloneScene equal; the destructor relies on
// this match. Set the current scene through here, with null for no scene.
void CStandAloneWnd::SetCurrentScene(CScene *pScene)
{
    m_pCurrentScene = pScene;
    if (CShow *pShow = GetShow())
        pShow->pStandAloneScene = pScene;
}

// ---------------------------------------------------------------- scene tables

void CStandAloneWnd::FillSceneRow(int nRow, CScene *pScene, CSaTableWnd *pTable)
{
    // The row must already exist, so callers set the row count first. Rows outside the table are
    // ignored, as are a null scene or table.
    if (!pScene || !pTable || nRow < 0 || nRow >= pTable->rowCount())
        return;
    // ItemIsEditable is left out, so cells can be selected and dragged but not edited in place.
    const Qt::ItemFlags flags =
        Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    auto *pName = new QTableWidgetItem(pScene->GetName());
    auto *pDuration = new QTableWidgetItem(pScene->GetDurationText());
    auto *pProperties = new QTableWidgetItem;
    for (QTableWidgetItem *pItem : {pName, pDuration, pProperties})
        pItem->setFlags(flags);
    // The table takes ownership of the items and deletes those they replace.
    pTable->setItem(nRow, 0, pName);
    pTable->setItem(nRow, 1, pDuration);
    pTable->setItem(nRow, 2, pProperties);
}

// Rebuilds both tables from the show's scenes, then selects a row in one of them. bFocusMemory
// names that table, bInitial overrides this with its own choice, and bWarn adds the check against
// the devices' capacity.
void CStandAloneWnd::FillMemoryTables(bool bFocusMemory, bool bWarn, bool bInitial)
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    const bool bWasBusy = m_bBusy;
    m_bBusy = true;

    QList<CScene *> memory;
    QList<CScene *> available;
    for (CScene *pScene : pShow->scenes) {
        // Scenes without steps appear in neither table. If the current scene is one, its index
        // below is -1 and no row is selected.
        if (!pScene || pScene->Steps().isEmpty())
            continue;
        (pScene->InMemory() ? memory : available).append(pScene);
    }
    // The current scene's row in its own table.
    int nRow = 0;
    // The row is counted in the table that holds the current scene, so bFocusMemory has to name
    // the same table for the selection to land on that scene. Without a current scene row 0 is
    // used.
    if (!bInitial && m_pCurrentScene) {
        const QList<CScene *> &own = m_pCurrentScene->InMemory() ? memory : available;
        nRow = int(own.indexOf(m_pCurrentScene));
    }

    // Keeps the tables from sending their own change signals while rows are replaced and selected.
    const QSignalBlocker blockScenes(m_pSceneTable);
    const QSignalBlocker blockMemory(m_pMemoryTable);
    m_pMemoryTable->clearContents();
    m_pSceneTable->clearContents();
    // FillSceneRow ignores rows beyond the count, so the counts are set before the rows are
    // filled.
    m_pMemoryTable->setRowCount(int(memory.size()));
    m_pSceneTable->setRowCount(int(available.size()));
    for (int i = 0; i < memory.size(); ++i)
        FillSceneRow(i, memory.at(i), m_pMemoryTable);
    for (int i = 0; i < available.size(); ++i)
        FillSceneRow(i, available.at(i), m_pSceneTable);

    bool bChooseMemory = bFocusMemory;
    // On an initial fill the available scenes come first: with 2 available and 3 in memory the
    // available table is chosen, with 0 and 3 the memory table.
    if (bInitial)
        bChooseMemory = available.isEmpty() && !memory.isEmpty();
    CSaTableWnd *pChosen = bChooseMemory ? m_pMemoryTable : m_pSceneTable;
    CSaTableWnd *pOther = bChooseMemory ? m_pSceneTable : m_pMemoryTable;
    const QList<CScene *> &chosen = bChooseMemory ? memory : available;
    // Leaves a selection in one table at most, so it is clear which scene is current.
    pOther->clearSelection();
    // Rejects -1 for an unlisted scene as well as row 0 of an empty table. An existing current
    // scene is kept; the scene in the row becomes current only when there was none.
    if (nRow >= 0 && nRow < chosen.size()) {
        if (!m_pCurrentScene)
            SetCurrentScene(chosen.at(nRow));
        pChosen->selectRow(nRow);
    }

    UpdateActions();
    // Saving needs a listed device, at least one memory scene and no write in progress. The row
    // count read here is already the new one.
    m_pSave->setEnabled(m_bSaDeviceListed && m_pMemoryTable->rowCount() > 0 && !m_bWriting);

    // Compares the number of memory scenes with the capacity of each stand-alone device: 16 scenes
    // on a device for 15 give a warning, 15 do not. The loop stops at the first device that is too
    // small, so one message appears at most.
    if (bWarn) {
        for (CDevice *pDevice : m_manager.Devices()) {
            if (!IsSaDevice(pDevice))
                continue;
            const int nCapacity = pDevice->GetSaMaxScenes();
            if (nCapacity < memory.size()) {
                if (IPrompts *pPrompts = Prompts()) {
                    pPrompts->Message(this, QMessageBox::Warning, GetTradString(kTextWarning),
                                      GetTradString(331).replace(QStringLiteral("XXX"), QString::number(nCapacity)),
                                      QMessageBox::Ok, QMessageBox::Ok);
                }
                break;
            }
        }
    }
    m_bBusy = bWasBusy;
}

void CStandAloneWnd::EnsureStartScene()
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    // A reference into the scratch header, so assignments below change the header itself. The
    // number counts from 1, and 0 means no start scene.
    int &nStart = m_manager.SaScratch().header.nStartScene;
    // A start scene set in the show takes precedence, and the header number is derived from it.
    // Only without one does the header decide which scene the show gets.
    if (pShow->pDefaultStartScene) {
        nStart = pShow->GetMemorySceneIndex(pShow->pDefaultStartScene);
        return;
    }
    if (m_bClass1Listed && nStart == 0)
        nStart = 1;
    // The header counts from 1 and GetMemoryScene from 0: number 3 fetches the scene at index 2.
    pShow->pDefaultStartScene = nStart > 0 ? pShow->GetMemoryScene(nStart - 1) : nullptr;
}

void CStandAloneWnd::FillStartSceneCombo()
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    int nTarget = 0;
    {
        // The inner block ends the signal blocking before the slot is called by hand below, so the
        // refill causes one call and not one per change.
        const QSignalBlocker blocker(m_pStartScene);
        m_pStartScene->clear();
        if (m_bClass1Listed) {
            // A class-1 unit always starts some scene: no empty entry.
            if (!pShow->pDefaultStartScene)
                EnsureStartScene();
        } else {
            m_pStartScene->addItem(QString());
        }
        const int nCount = qMin(pShow->CountMemoryScenes(), kMaxStartEntries);
        for (int i = 0; i < nCount; ++i) {
            // A missing scene still gets a blank entry, otherwise the entries after it would move
            // up and stand for the wrong scene numbers.
            const CScene *pScene = pShow->GetMemoryScene(i);
            m_pStartScene->addItem(pScene ? pScene->GetName() : QString());
        }
        // Start scene number 3 is entry 2 for a class-1 unit and entry 3 otherwise, where the
        // empty entry takes index 0. OnDefaultSceneChanged does the reverse, so both must change
        // together.
        const int nIndex = pShow->GetMemorySceneIndex(pShow->pDefaultStartScene);
        if (nIndex > 0)
            nTarget = m_bClass1Listed ? nIndex - 1 : nIndex;
        // A start scene beyond the listed entries, such as number 300, falls back to entry 0. The
        // slot call below then makes that entry the start scene: the first scene for class 1, none
        // otherwise.
        if (nTarget >= m_pStartScene->count())
            nTarget = 0;
        m_pStartScene->setCurrentIndex(m_pStartScene->count() > 0 ? nTarget : -1);
    }
    // The refill goes through the slot once, which leaves the show's start
    // scene as it was whenever it is a listed memory scene.
    if (m_pStartScene->count() > 0)
        OnDefaultSceneChanged(nTarget);
}

void CStandAloneWnd::OnDefaultSceneChanged(int nIndex)
{
    CShow *pShow = GetShow();
    // An index of -1 comes from an empty combo and is no choice. During a write the header is left
    // as it is.
    if (nIndex < 0 || !pShow || m_bWriting)
        return;
    const int nNumber = m_bClass1Listed ? nIndex + 1 : nIndex;
    CScene *pStart = nNumber > 0 ? pShow->GetMemoryScene(nNumber - 1) : nullptr;
    int &nStart = m_manager.SaScratch().header.nStartScene;
    // Compared before the assignments, which would hide the difference. This keeps a mere refill
    // of the combo from marking the show as modified when neither the number nor the scene
    // changes.
    const bool bChanged = nStart != nNumber || pShow->pDefaultStartScene != pStart;
    nStart = nNumber;
    pShow->pDefaultStartScene = pStart;
    if (bChanged)
        SetModified();
}
