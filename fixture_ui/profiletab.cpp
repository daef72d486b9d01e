/*
 * Builds the profile editing page and turns its clicks into changes to the profile in
 * g_pEditProfile, which may be null. Picture and shape clicks write into that profile directly;
 * channel commands go through m_pChannels, after which Add and Paste assign beams and renumber the
 * channels. Beam cell positions live in the preview's items until StoreBeamPositions copies them
 * to the profile, so that and UpdateIndexes run before a fork, the beam dialog or a save.
 * NewProfile and LoadProfile refill the widgets, while CreateProfile and ForkProfileIfInUse put
 * another profile in g_pEditProfile.
 */
#include "fixture_ui/profiletab.h"

#include <algorithm>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "widgets/gdlistitemdelegate.h"
#include "widgets/iprompts.h"
#include "widgets/titlewnd.h"
#include "fixture_ui/addfixturesdlg.h"
#include "fixture_ui/channelslist.h"
#include "fixture_ui/editchanneldlg.h"
#include "fixture_ui/patchtab.h"
#include "fixture_ui/profilebeams.h"
#include "fixture_ui/profilechannelctrl.h"
#include "fixture_ui/profilechannelswnd.h"
#include "model/profile/channeltype.h"
#include "model/profile/profile.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "views/2ditem.h"
#include "views/assignbeamdlg.h"
#include "views/fixturesview.h"

namespace {

const QString kFixturePictures = QStringLiteral(":/GDProject/Images/Fixtures/");
const QString kChannelPictures = QStringLiteral(":/GDProject/Images/Channels/");
const QString kIcons = QStringLiteral(":/GDProject/Images/Icons/");

// One kind of fixture: the text number of its tab, and the folder and file stem of its pictures,
// which are numbered from 1 to nCount.
struct SPictureKind
{
    int nText;
    const char *pszFolder;
    const char *pszStem;
    int nCount;
};

// One tab per fixture type, in type order. "Other" keeps the laser's folder.
constexpr SPictureKind kPictureTable[] = {
    {302, "LED", "LED", 7}, {303, "TRAD", "TRAD", 4},   {304, "SCAN", "SCAN", 2},
    {305, "MH", "MH", 5},   {306, "OTHER", "LASER", 1}, {231, "OTHER", "OTHER", 4},
};

const char *const kShapePictures[] = {"Rect", "Circle", "Hexa", "Triangle"};

// The beam box offers 1 up to this number, so its index is always one less than the beam count.
constexpr int kBeamChoices = ProfileBeams::kMaxBeams;
constexpr int kScrollMargin = 50;

QLabel *FieldLabel(int nText, int nWidth)
{
    QLabel *pLabel = new QLabel(QStringLiteral("    ") + GetTradString(nText) + QStringLiteral(" :"));
    // As wide as the language's text needs.
    pLabel->setMinimumWidth(nWidth);
    return pLabel;
}

QListWidget *IconList(int nIconSide)
{
    QListWidget *pList = new QListWidget;
    pList->setViewMode(QListView::IconMode);
    pList->setIconSize(QSize(nIconSide, nIconSide));
    pList->setResizeMode(QListView::Adjust);
    pList->setMovement(QListView::Static);
    // A view does not own its delegate; giving it the list as parent frees both together.
    pList->setItemDelegate(new CGDListItemDelegate(true, pList));
    return pList;
}

} // namespace

// Builds the resource path from the kind's folder and stem plus a number that starts at 1: type 0
// with index 2 gives LED/LED3.png under the fixture pictures, and type 4 with index 0 gives
// OTHER/LASER1.png. A type or index outside the table gives an empty string, so kPictureKinds must
// not exceed the number of table rows.
QString CProfileTab::PicturePath(int nFixtType, int nIndex)
{
    if (nFixtType < 0 || nFixtType >= kPictureKinds || nIndex < 0 || nIndex >= kPictureTable[nFixtType].nCount)
        return QString();
    const SPictureKind &kind = kPictureTable[nFixtType];
    return kFixturePictures + QStringLiteral("%1/%2%3.png")
                                  .arg(QLatin1String(kind.pszFolder), QLatin1String(kind.pszStem))
                                  .arg(nIndex + 1);
}

// An unknown type such as -1 counts as having no pictures, so a loop over the result does nothing.
int CProfileTab::PictureCount(int nFixtType)
{
    return nFixtType >= 0 && nFixtType < kPictureKinds ? kPictureTable[nFixtType].nCount : 0;
}

CProfileTab::CProfileTab(CAddFixturesDlg *pDialog)
    : QWidget(pDialog)
    , m_pDialog(pDialog)
{
    setMinimumSize(840, 500);
    setAutoFillBackground(true);

    m_pPreview = new CFixturesView(true, 1.0f, this);
    m_pPreview->SetHoverTips(false);
    m_pPreview->SetDrawGrid(true);
    m_pPreview->SetMagnet(true);
    QScrollArea *pPreviewArea = new QScrollArea;
    pPreviewArea->setWidgetResizable(true);
    pPreviewArea->setAlignment(Qt::AlignCenter);
    pPreviewArea->setWidget(m_pPreview);
    pPreviewArea->setFixedHeight(146);

    CTitleWnd *pTitle = new CTitleWnd(GetTradString(65));
    QLabel *pNameLabel = FieldLabel(0, 120);
    QLabel *pCountLabel = FieldLabel(98, 90);
    QLabel *pBeamLabel = FieldLabel(84, 120);

    m_pName = new QLineEdit;
    m_pName->setAlignment(Qt::AlignCenter);
    m_pName->setFixedWidth(200);
    m_pCount = new QLineEdit(QStringLiteral("0"));
    m_pCount->setEnabled(false);
    m_pCount->setAlignment(Qt::AlignCenter);
    m_pCount->setFixedWidth(40);

    m_pPictureTabs = new QTabWidget;
    // The lists are made in table order, which keeps three numbers equal: the fixture type, the
    // tab index and the position in m_pictureLists. Other methods use one for another without
    // converting.
    for (const SPictureKind &kind : kPictureTable) {
        QListWidget *pList = IconList(48);
        // itemClicked comes from the user's clicks, not from setCurrentRow, so filling the page
        // from a profile does not write back into that profile.
        connect(pList, &QListWidget::itemClicked, this, &CProfileTab::OnFixtChanged);
        m_pictureLists.append(pList);
        m_pPictureTabs->addTab(pList, GetTradString(kind.nText));
    }
    m_pPictureTabs->setFixedSize(480, 81);

    m_pShapes = IconList(24);
    connect(m_pShapes, &QListWidget::itemClicked, this, &CProfileTab::OnShapeChanged);
    // Four grid steps of 35 take 140 of these 146 pixels.
    m_pShapes->setFixedSize(34, 146);
    // The four shapes one above the other inside the column's height.
    m_pShapes->setGridSize(QSize(30, 35));
    // Four small icons in a narrow column: a scroll bar would cover them.
    m_pShapes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pShapes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_pBeamNumber = new QComboBox;
    for (int i = 1; i <= kBeamChoices; ++i)
        m_pBeamNumber->addItem(QString::number(i));
    m_pBeamNumber->setFixedWidth(200);
    // Connected after the box is filled, because the first addItem makes index 0 current and would
    // already call the slot. Later setCurrentIndex calls do reach it and redraw the preview.
    connect(m_pBeamNumber, &QComboBox::currentIndexChanged, this, &CProfileTab::OnBeamNumberChanged);
    m_pAssign = new QPushButton(GetTradString(kTextAssignation));
    m_pAssign->setEnabled(false);
    m_pAssign->setFixedHeight(26);
    m_pAssign->setFixedWidth(140);
    connect(m_pAssign, &QPushButton::clicked, this, &CProfileTab::OnAssignBeams);

    QGridLayout *pGrid = new QGridLayout;
    pGrid->setContentsMargins(0, 0, 0, 0);
    pGrid->setSpacing(10);
    pGrid->addWidget(pNameLabel, 0, 0);
    pGrid->addWidget(m_pName, 0, 1);
    pGrid->addWidget(pCountLabel, 0, 2);
    pGrid->addWidget(m_pCount, 0, 3);
    pGrid->addWidget(pBeamLabel, 1, 0);
    pGrid->addWidget(m_pBeamNumber, 1, 1);
    pGrid->addWidget(m_pAssign, 1, 2, 1, 2);
    pGrid->addWidget(m_pPictureTabs, 2, 0, 1, 4);
    QHBoxLayout *pTop = new QHBoxLayout;
    pTop->setContentsMargins(0, 0, 0, 0);
    pTop->addLayout(pGrid, 0);
    pTop->addWidget(m_pShapes, 0);
    pTop->addWidget(pPreviewArea, 1);

    // The order matters here: the picture tabs and the shape list must exist before they are
    // filled, and CreateToolBar takes its actions from the array that CreateActions fills.
    FillPictureLists();
    CreateActions();
    CreateToolBar();

    CTitleWnd *pSecondTitle = new CTitleWnd(GetTradString(77));
    m_pChannelCount = new QSpinBox;
    m_pChannelCount->setFixedSize(35, 42);
    m_pChannelCount->setRange(1, 99);
    m_pChannelCount->setSingleStep(1);
    // Stepping up from 99 goes back to 1, and stepping down from 1 goes to 99.
    m_pChannelCount->setWrapping(true);
    m_pPalette = new CChannelsList;
    // One whole row of channel types: the picture, its name below it and
    // the spacing around them.
    m_pPalette->setFixedHeight(std::max(42, 24 + m_pPalette->fontMetrics().height() + 4 * m_pPalette->spacing() +
                                                2 * m_pPalette->frameWidth()));
    connect(m_pPalette, &QListWidget::itemClicked, this, &CProfileTab::OnChannelChanged);
    m_pChannels = new CProfileChannelsWnd(this);
    m_pChannelArea = new QScrollArea;
    m_pChannelArea->setWidgetResizable(true);
    m_pChannelArea->setWidget(m_pChannels);

    QHBoxLayout *pBoxA = new QHBoxLayout;
    pBoxA->setContentsMargins(0, 0, 0, 0);
    pBoxA->setSpacing(0);
    pBoxA->addWidget(m_pChannelCount);
    pBoxA->addWidget(m_pPalette);
    QHBoxLayout *pBoxB = new QHBoxLayout;
    pBoxB->setContentsMargins(0, 0, 0, 0);
    pBoxB->setSpacing(0);
    pBoxB->addWidget(m_pToolBar);
    pBoxB->addWidget(m_pChannelArea);
    QVBoxLayout *pBoxC = new QVBoxLayout;
    pBoxC->setContentsMargins(0, 0, 0, 0);
    pBoxC->setSpacing(0);
    pBoxC->addLayout(pBoxA);
    pBoxC->addLayout(pBoxB);
    QVBoxLayout *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addWidget(pTitle);
    pLayout->addLayout(pTop);
    pLayout->addWidget(pSecondTitle);
    pLayout->addLayout(pBoxC);

    RebuildPreview();
}

CProfileTab::~CProfileTab()
{
    // Paste inserts copies of the clipboard channel, so the tab still owns this one.
    delete m_pClipboard;
}

void CProfileTab::FillPictureLists()
{
    for (int nType = 0; nType < kPictureKinds; ++nType) {
        for (int i = 0; i < kPictureTable[nType].nCount; ++i) {
            const QString strPath = PicturePath(nType, i);
            QListWidgetItem *pItem = new QListWidgetItem(QIcon(strPath), QString());
            // The path is kept with the icon so that a click can store it in the profile without
            // working it out again.
            pItem->setData(Qt::UserRole, strPath);
            m_pictureLists[nType]->addItem(pItem);
        }
    }
    for (const char *pszShape : kShapePictures) {
        QListWidgetItem *pItem = new QListWidgetItem(
            QIcon(kFixturePictures + QStringLiteral("2D/%1.png").arg(QLatin1String(pszShape))), QString());
        pItem->setTextAlignment(Qt::AlignCenter);
        pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_pShapes->addItem(pItem);
    }
    // Gives a new page a valid picture and shape, so that CreateProfile reads row 0 rather than
    // -1.
    m_pPictureTabs->setCurrentIndex(0);
    m_pictureLists[0]->setCurrentRow(0);
    m_pShapes->setCurrentRow(0);
}

void CProfileTab::CreateActions()
{
    const struct
    {
        EAction eAction;
        const char *pszIcon;
        int nText;
        void (CProfileTab::*slot)();
    } commands[] = {
        {kAdd, "Add.png", 38, &CProfileTab::Add},          {kRemove, "Remove.png", 42, &CProfileTab::Remove},
        {kUpdate, "Update.png", 85, &CProfileTab::Update}, {kCopy, "Copy.png", 53, &CProfileTab::Copy},
        {kPaste, "Paste.png", 54, &CProfileTab::Paste},
    };
    for (const auto &command : commands) {
        QAction *pAction =
            new QAction(QIcon(kIcons + QLatin1String(command.pszIcon)), GetTradString(command.nText), this);
        connect(pAction, &QAction::triggered, this, command.slot);
        // The enum value is the array index, so the order of the table rows does not matter.
        m_actions[command.eAction] = pAction;
    }
    const std::pair<EAction, int> types[] = {
        {kTypeUndef, ChannelTypeUndef}, {kTypeMacro, ChannelTypeMacro}, {kTypeControl, ChannelTypeControl}};
    for (const auto &[eAction, nType] : types) {
        QAction *pAction =
            new QAction(QIcon(GetChannelTypeIcon(nType, kChannelPictures)), GetChannelTypeName(nType), this);
        // UpdateIcon serves all three type actions and reads the channel type back from here.
        pAction->setData(nType);
        connect(pAction, &QAction::triggered, this, &CProfileTab::UpdateIcon);
        m_actions[eAction] = pAction;
    }
}

void CProfileTab::CreateToolBar()
{
    m_pToolBar = new QToolBar;
    m_pToolBar->setIconSize(QSize(24, 24));
    m_pToolBar->setOrientation(Qt::Vertical);
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The type actions are left off the bar; Action() gives access to them. The buttons start
    // disabled because nothing is selected yet, and UpdateActions enables them as that changes.
    for (EAction eAction : {kAdd, kRemove, kUpdate, kCopy, kPaste}) {
        m_pToolBar->addAction(m_actions[eAction]);
        m_actions[eAction]->setEnabled(false);
    }
}

// Null when there is no dialog; callers then carry on as if no patch used the profile.
CPatchTab *CProfileTab::PatchTab() const
{
    return m_pDialog ? m_pDialog->PatchTab() : nullptr;
}

CProfile *CProfileTab::EditedProfile()
{
    return g_pEditProfile;
}

QAction *CProfileTab::Action(EAction eAction)
{
    return m_actions[eAction];
}

// Shows the dialog for a channel it may not modify, and takes the edited channel out before the
// dialog goes out of scope. Null means the user did not accept, so there is nothing to replace.
CProfileChannel *CProfileTab::EditChannel(const CProfileChannel &channel)
{
    CEditChannelDlg dialog(&channel, this);
    if (Prompts()->Exec(dialog) != QDialog::Accepted)
        return nullptr;
    return dialog.TakeChannel();
}

void CProfileTab::OnFixtChanged(QListWidgetItem *pItem)
{
    if (!pItem)
        return;
    // A click can only land in the list on show, so the current tab is also the fixture type.
    const int nType = m_pPictureTabs->currentIndex();
    if (g_pEditProfile && nType >= 0) {
        g_pEditProfile->nFixtType = nType;
        g_pEditProfile->nPictureIndex = m_pictureLists[nType]->currentRow();
        g_pEditProfile->strPicture = pItem->data(Qt::UserRole).toString();
    }
    // Each tab has its own selection, so the others are cleared to leave a single picture marked
    // across all of them.
    for (int i = 0; i < kPictureKinds; ++i) {
        if (i != nType)
            m_pictureLists[i]->clearSelection();
    }
}

void CProfileTab::OnShapeChanged(QListWidgetItem *pItem)
{
    if (!pItem)
        return;
    if (g_pEditProfile)
        g_pEditProfile->nShapeType = m_pShapes->row(pItem);
    // The cells are made with their shape, so a new shape means new cells. They are placed by the
    // default layout for the current beam count.
    OnBeamNumberChanged(m_pBeamNumber->currentIndex());
}

void CProfileTab::OnChannelChanged(QListWidgetItem *pItem)
{
    if (!pItem)
        return;
    // The count goes back to 1 with each choice of type, so a number left from the last Add is not
    // applied to the new one.
    m_pChannelCount->setValue(1);
    m_nSelectedPalette = m_pPalette->row(pItem);
    UpdateActions();
}

void CProfileTab::Add()
{
    QPixmap pixmap;
    int nType = 0;
    if (!m_pPalette->GetCurrentChannel(pixmap, nType))
        return;
    // New channels go right after the selected one: with channel 2 selected they are inserted at
    // 3. With no selection, -1 is passed on, which ScrollToChannel takes as the end of the row.
    const int nIndex = m_nSelectedChannel >= 0 ? m_nSelectedChannel + 1 : -1;
    for (int i = 0; i < m_pChannelCount->value(); ++i)
        m_pChannels->AddChannel(nIndex, nType, pixmap);
    ScrollToChannel(nIndex);
    // The beams are assigned once, after the whole batch is in, so the assignment sees all the new
    // channels together.
    AutoAssignBeams();
    RefreshChannelCount();
}

void CProfileTab::Remove()
{
    if (m_nSelectedChannel < 0 || m_nSelectedChannel >= m_pChannels->Cards().size())
        return;
    m_pChannels->RemoveChannel(m_pChannels->Cards()[m_nSelectedChannel]);
    // The index would otherwise name the card that moved into the gap: after removing card 2, the
    // former card 3 is at 2.
    m_nSelectedChannel = -1;
    m_actions[kRemove]->setEnabled(false);
    m_actions[kUpdate]->setEnabled(false);
}

void CProfileTab::Update()
{
    QPixmap pixmap;
    int nType = 0;
    if (m_pPalette->GetCurrentChannel(pixmap, nType))
        m_pChannels->SetChannelType(m_nSelectedChannel, nType, pixmap);
}

void CProfileTab::UpdateIcon()
{
    // The type comes from the action that sent the signal, so a direct call has no sender and does
    // nothing.
    const QAction *pAction = qobject_cast<QAction *>(sender());
    if (!pAction)
        return;
    const int nType = pAction->data().toInt();
    m_pChannels->SetChannelType(m_nSelectedChannel, nType, QPixmap(GetChannelTypeIcon(nType, kChannelPictures)));
}

void CProfileTab::Copy()
{
    if (!g_pEditProfile || m_nSelectedChannel < 0)
        return;
    const CProfileChannel *pChannel = g_pEditProfile->GetModeChannel(m_nSelectedChannel);
    if (!pChannel)
        return;
    delete m_pClipboard;
    // The clipboard is a separate object, so later edits to the channel do not change what is
    // pasted.
    m_pClipboard = new CProfileChannel(*pChannel);
    m_actions[kPaste]->setEnabled(true);
}

void CProfileTab::Paste()
{
    if (!g_pEditProfile || !m_pClipboard)
        return;
    // A new channel changes the addresses of every later one: fixtures
    // already placed with this profile keep their own copy.
    if (ForkProfileIfInUse())
        m_pChannels->LoadChannels();
    // Copying the clipboard again lets the same channel be pasted several times, each time as a
    // new object.
    CProfileChannel *pCopy = new CProfileChannel(*m_pClipboard);
    // The copy is a channel of its own: the copied one's fine half stays
    // with the original, and a preset source survives only when it is a
    // channel of the mode the copy joins.
    pCopy->bMsb = false;
    pCopy->bLsb = false;
    pCopy->pPartner = nullptr;
    pCopy->nPartner = -1;
    const CChannelList &mode = g_pEditProfile->modes[g_pEditProfile->nCurrentMode];
    // The search compares addresses only and does not read through the source pointer. The flag,
    // pointer and index are reset together so that they agree.
    if (!pCopy->pPresetSource || !mode.contains(pCopy->pPresetSource)) {
        pCopy->bUsesOtherPresets = false;
        pCopy->pPresetSource = nullptr;
        pCopy->nPresetSource = -1;
    }
    CProfileChannelCtrl *pCard =
        new CProfileChannelCtrl(pCopy, QPixmap(GetChannelTypeIcon(pCopy->nType, kChannelPictures)), m_pChannels);
    m_pChannels->InsertChannel(m_nSelectedChannel >= 0 ? m_nSelectedChannel + 1 : -1, pCopy, pCard);
    AutoAssignBeams();
    RefreshChannelCount();
}

void CProfileTab::RefreshChannelCount()
{
    if (!g_pEditProfile) {
        m_pCount->setText(QStringLiteral("0"));
        m_pAssign->setEnabled(false);
        return;
    }
    const int nCount = g_pEditProfile->GetNbChannel();
    m_pCount->setText(QStringLiteral("%1").arg(nCount));
    m_pAssign->setEnabled(nCount > 0);
    if (nCount > 0) {
        const CChannelList &mode = g_pEditProfile->modes[g_pEditProfile->nCurrentMode];
        // A channel's number is its position in the mode, and an insertion shifts the ones behind
        // it: after a paste at 2, the former channel 2 becomes 3. All of them are therefore
        // numbered again.
        for (qsizetype i = 0; i < mode.size(); ++i)
            mode[i]->nNumber = int(i);
    }
}

// Takes the same index that was given to the insertion, where a negative value means the end.
// Otherwise it brings the card's right edge into view: for index 2 that is three card widths from
// the left.
void CProfileTab::ScrollToChannel(int nIndex)
{
    if (nIndex < 0) {
        m_pChannelArea->horizontalScrollBar()->setValue(m_pChannelArea->horizontalScrollBar()->maximum());
        return;
    }
    m_pChannelArea->ensureVisible(nIndex * kChannelWidth + kChannelWidth, 0, kScrollMargin, kScrollMargin);
}

// Derives the buttons' state from the two selections and the clipboard, so call it after changing
// any of these. Update needs both a palette type and a channel, since it gives the one to the
// other.
void CProfileTab::UpdateActions()
{
    m_actions[kAdd]->setEnabled(m_nSelectedPalette >= 0);
    m_actions[kRemove]->setEnabled(m_nSelectedChannel >= 0);
    m_actions[kUpdate]->setEnabled(m_nSelectedPalette >= 0 && m_nSelectedChannel >= 0);
    m_actions[kCopy]->setEnabled(m_nSelectedChannel >= 0);
    m_actions[kPaste]->setEnabled(m_pClipboard != nullptr);
}

QString CProfileTab::GetPicturePath() const
{
    const int nType = g_pEditProfile ? g_pEditProfile->nFixtType : m_pPictureTabs->currentIndex();
    // value() returns null for an index outside the list, so an unknown fixture type ends in an
    // empty path.
    const QListWidget *pList = m_pictureLists.value(nType);
    const QListWidgetItem *pItem = pList ? pList->currentItem() : nullptr;
    return pItem ? pItem->data(Qt::UserRole).toString() : QString();
}

void CProfileTab::ForgetPatchedProfile()
{
    if (CPatchTab *pPatch = PatchTab()) {
        pPatch->SetEditedProfileUsed(false);
        pPatch->LeaveListMode();
    }
}

void CProfileTab::CreateProfile()
{
    CProfile *pProfile = new CProfile;
    pProfile->nFixtType = m_pPictureTabs->currentIndex();
    pProfile->nShapeType = m_pShapes->currentRow();
    pProfile->nPictureIndex = m_pictureLists[pProfile->nFixtType]->currentRow();
    // Set before the next line, because GetPicturePath takes the fixture type from g_pEditProfile
    // and would otherwise read it from the former profile.
    g_pEditProfile = pProfile;
    pProfile->strPicture = GetPicturePath();
    CShow *pShow = GetShow();
    if (pShow) {
        pProfile->strFilePath = pShow->NewProfileFileName();
        pShow->loadedProfiles.append(pProfile);
        pShow->pendingFixtures.append(pProfile);
    }
    ForgetPatchedProfile();
}

// Gives the editor its own copy of the profile once the patch uses the current one, so that
// further edits leave the placed fixtures alone. True means g_pEditProfile has changed and the
// caller must reload whatever shows its channels. The used flag is cleared on the way, so a second
// call returns false until the profile is patched again.
bool CProfileTab::ForkProfileIfInUse()
{
    CPatchTab *pPatch = PatchTab();
    if (!g_pEditProfile || !pPatch || !pPatch->IsEditedProfileUsed())
        return false;
    // Both calls come before the copy, so that it starts with the current indexes and with the
    // cell positions shown in the preview.
    UpdateIndexes();
    StoreBeamPositions();
    CProfile *pCopy = new CProfile(*g_pEditProfile);
    if (CShow *pShow = GetShow()) {
        pCopy->strFilePath = pShow->NewProfileFileName();
        pShow->loadedProfiles.append(pCopy);
        pShow->pendingFixtures.append(pCopy);
    }
    g_pEditProfile = pCopy;
    ForgetPatchedProfile();
    return true;
}

// Puts the widgets back to their starting state and does not create a profile; that is done by
// CreateProfile. The preview is still drawn from g_pEditProfile if there is one.
void CProfileTab::NewProfile()
{
    m_pName->clear();
    m_pCount->setText(QStringLiteral("0"));
    m_pAssign->setEnabled(false);
    m_pBeamNumber->setCurrentIndex(0);
    m_pPictureTabs->setCurrentIndex(0);
    m_pictureLists[0]->setCurrentRow(0);
    m_pShapes->setCurrentRow(0);
    RebuildPreview();
    m_nSelectedChannel = -1;
    UpdateActions();
    m_pChannels->Clear();
}

void CProfileTab::LoadProfile(const QString &strName)
{
    m_pName->setText(strName);
    CProfile *pProfile = g_pEditProfile;
    const int nCount = pProfile ? pProfile->GetNbChannel() : 0;
    m_pCount->setText(QStringLiteral("%1").arg(nCount));
    m_pAssign->setEnabled(nCount > 0);
    if (pProfile) {
        // Profiles with no beams show as 1 and those above the limit as the limit: 0 beams gives
        // index 0, 3 beams gives index 2.
        m_pBeamNumber->setCurrentIndex(std::clamp(int(pProfile->beams.size()), 1, kBeamChoices) - 1);
        // An unknown type only changes which tab is shown; the profile keeps its own value.
        const int nType = std::clamp(pProfile->nFixtType, 0, kPictureKinds - 1);
        m_pPictureTabs->setCurrentIndex(nType);
        for (QListWidget *pList : m_pictureLists)
            pList->clearSelection();
        m_pictureLists[nType]->setCurrentRow(pProfile->nPictureIndex);
        m_pShapes->setCurrentRow(pProfile->nShapeType);
    }
    // Has to follow the change of the beam box, whose signal has just filled the preview with
    // default cells. This replaces them with the profile's own layout.
    RebuildPreview();
    // The old selection belonged to the former channels, so it is dropped before the new ones are
    // loaded.
    m_nSelectedChannel = -1;
    UpdateActions();
    m_pChannels->LoadChannels();
}

// ---- beams

void CProfileTab::ClearPreview()
{
    // Both are emptied together, because StoreBeamPositions reads through m_cells and would take
    // leftover entries for beams.
    m_pPreview->Clear();
    m_cells.clear();
}

void CProfileTab::AddCell(int nShape, int nLabel, const QPoint &topLeft)
{
    C2DItem *pCell = new C2DItem(nShape, nLabel);
    // Moves the cell without changing its size. Cells are appended in label order, so the entry at
    // position i is beam i + 1, and the positions are stored in that order.
    pCell->rect.moveTopLeft(topLeft);
    m_cells.append(pCell);
    m_pPreview->AddItem(pCell);
}

// Rebuilds the preview for the chosen count at default positions: index 3 gives four cells
// labelled 1 to 4. Positions moved by hand are not kept, so code that wants a profile's own layout
// calls RebuildPreview.
void CProfileTab::OnBeamNumberChanged(int nIndex)
{
    ClearPreview();
    // currentRow is -1 when no shape is chosen; the first shape then stands in.
    const int nShape = std::max(m_pShapes->currentRow(), 0);
    const QList<QPoint> layout = ProfileBeams::DefaultCellLayout(nIndex + 1);
    for (qsizetype i = 0; i < layout.size(); ++i)
        AddCell(nShape, int(i) + 1, layout[i]);
    m_pPreview->FitSceneToItems();
}

// Draws the stored layout and shape of the edited profile, or a single default cell of shape 0
// when there is none.
void CProfileTab::RebuildPreview()
{
    ClearPreview();
    const int nShape = g_pEditProfile ? g_pEditProfile->nShapeType : 0;
    const QList<QPoint> layout =
        g_pEditProfile ? ProfileBeams::CellLayoutOf(*g_pEditProfile) : ProfileBeams::DefaultCellLayout(1);
    for (qsizetype i = 0; i < layout.size(); ++i)
        AddCell(nShape, int(i) + 1, layout[i]);
    m_pPreview->FitSceneToItems();
}

void CProfileTab::StoreBeamPositions()
{
    if (!g_pEditProfile)
        return;
    QList<QPoint> cells;
    for (const C2DItem *pCell : m_cells)
        cells.append(pCell->rect.topLeft());
    ProfileBeams::StoreCellLayout(*g_pEditProfile, cells);
}

// Lets ProfileBeams spread the current mode's channels over beams, then adjusts the beam box to
// the number it reports.
void CProfileTab::AutoAssignBeams()
{
    if (!g_pEditProfile || g_pEditProfile->nCurrentMode < 0 ||
        g_pEditProfile->nCurrentMode >= g_pEditProfile->modes.size())
        return;
    const int nBeams = ProfileBeams::AutoAssign(g_pEditProfile->modes[g_pEditProfile->nCurrentMode]);
    // An unchanged index leaves the preview and its cell positions alone. A new one reaches
    // OnBeamNumberChanged through the box's signal and lays out fresh cells.
    const int nIndex = ProfileBeams::RaisedBeamIndex(m_pBeamNumber->currentIndex(), nBeams);
    if (nIndex != m_pBeamNumber->currentIndex())
        m_pBeamNumber->setCurrentIndex(nIndex);
}

void CProfileTab::UpdateIndexes()
{
    if (g_pEditProfile)
        ProfileBeams::UpdateIndexes(*g_pEditProfile);
}

void CProfileTab::OnAssignBeams()
{
    if (!g_pEditProfile || g_pEditProfile->nCurrentMode < 0 ||
        g_pEditProfile->nCurrentMode >= g_pEditProfile->modes.size())
        return;
    // The grid's beams are the preview's cells.
    UpdateIndexes();
    StoreBeamPositions();
    // The list is copied but its entries are the same channel objects, so restoring through it
    // reaches the profile's own channels.
    const CChannelList channels = g_pEditProfile->modes[g_pEditProfile->nCurrentMode];
    const QList<QByteArray> backup = ProfileBeams::SaveBeams(channels);
    int nResult = QDialog::Rejected;
    {
        // The dialog works on the profile itself, which is why the beams are saved first. The
        // inner block ends its life before they are restored or analysed.
        CAssignBeamDlg dialog(g_pEditProfile, this);
        nResult = Prompts()->Exec(dialog);
    }
    if (nResult != QDialog::Accepted) {
        ProfileBeams::RestoreBeams(channels, backup);
    } else {
        // The colour, pan/tilt and dimmer groups are made per beam: the
        // analysis (and the engine after it) follows the new lists.
        g_pEditProfile->Analyse();
    }
    // Repainted after either outcome, so the cards show the lists as they now stand.
    for (CProfileChannelBeamCtrl *pBeams : m_pChannels->findChildren<CProfileChannelBeamCtrl *>())
        pBeams->update();
}

// Call this before writing the profile. Cells moved in the preview are not in the profile until
// then, and a save without it would keep the positions stored last.
void CProfileTab::PrepareForSave()
{
    if (!g_pEditProfile)
        return;
    UpdateIndexes();
    StoreBeamPositions();
}
