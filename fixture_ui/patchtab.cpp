/*
 * Runs the patch page: fixtures are placed on DMX channels as CPatchItem records, grouped into
 * CPatchMatrix entries and shown in one CPatchWnd grid per universe. A placement starts from the
 * working profile, goes through PreparePatch for its name and profile copy, looks for room with
 * IsRangeFree or CountFreePlaces, and ends in m_items. Fixtures of the show are not changed here;
 * removed ones are queued, and HasPendingPatch tells whether the patch differs. The first-channel
 * list and the fixture count would refill each other through their signals, so m_bRefilling guards
 * both.
 */
#include "fixture_ui/patchtab.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryFile>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "filecheck/checkedfile.h"
#include "widgets/dipswitchctrl.h"
#include "widgets/gdtabwidget.h"
#include "widgets/iprompts.h"
#include "fixture_ui/addfixturesdlg.h"
#include "fixture_ui/patchwnd.h"
#include "fixture_ui/profileslist.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/profile/programfolder.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "views/matrixdlg.h"
#include "views/matrixwnd.h"

namespace {

const QString kIcons = QStringLiteral(":/GDProject/Images/Icons/");

// Grows with every profile made from a selection, for the whole run, so
// that two imports never propose the same file.
int g_nImportCounter = 1;

// Size of the profile's current mode, or 0 when there is no profile or nCurrentMode points outside
// the mode list. Callers can compare the result without testing the profile first.
int ChannelCountOf(const CProfile *pProfile)
{
    if (!pProfile || pProfile->nCurrentMode < 0 || pProfile->nCurrentMode >= pProfile->modes.size())
        return 0;
    return int(pProfile->modes[pProfile->nCurrentMode].size());
}

// The library root; file questions start there.
QString LibraryRoot()
{
    return CProgramFolder::Path() + QStringLiteral("/Profiles");
}

// Takes an item name back to its base by cutting at the last dot: "Spot.12" gives "Spot", the part
// that SetItemName numbers anew. A name without a dot comes back whole.
QString StemOf(const QString &strName)
{
    const qsizetype nDot = strName.lastIndexOf(QLatin1Char('.'));
    return nDot >= 0 ? strName.left(nDot) : strName;
}

// The smallest positive number that no element's key holds.
template <typename T, typename Key> int LowestUnused(const QList<T *> &list, Key key)
{
    // After each increment the list is scanned again from its start, since an element passed
    // earlier may hold the new number. With keys 1, 2 and 4 the search goes 1, 2, 3 and returns 3;
    // an empty list gives 1.
    int i = 1;
    for (bool bUsed = true; bUsed;) {
        bUsed = false;
        for (const T *pElement : list)
            if (key(pElement) == i) {
                ++i;
                bUsed = true;
                break;
            }
    }
    return i;
}

QLabel *Caption(int nText, int nWidth)
{
    QLabel *pLabel = new QLabel(GetTradString(nText) + CPatchTab::tr(" :"));
    // As wide as the language's text needs.
    pLabel->setMinimumWidth(nWidth);
    return pLabel;
}

} // namespace

// Takes the dot along with the suffix, and just the last one: "Spot.v2.vxp" becomes "Spot.v2".
QString RemoveFileSuffix(const QString &strName)
{
    return ReplaceFileSuffix(strName, QString());
}

// strText stands in for the dot as well as the suffix, so it must bring its own: "Spot.vxp" with
// "_I1.vxp" gives "Spot_I1.vxp". A path whose file name has no suffix is returned unchanged, and
// strText is not added.
QString ReplaceFileSuffix(const QString &strPath, const QString &strText)
{
    // Only the file's own suffix: a folder named "Acme.vxp" keeps its name.
    const QString strSuffix = QFileInfo(strPath).suffix();
    if (strSuffix.isEmpty())
        return strPath;
    const QString strTail = QLatin1Char('.') + strSuffix;
    if (!strPath.endsWith(strTail))
        return strPath;
    return strPath.left(strPath.size() - strTail.size()) + strText;
}

// Looks at the number without using it up; ImportProfileFromSelection is what advances the
// counter.
int CPatchTab::NextImportNumber()
{
    return g_nImportCounter;
}

// The steps build on one another: the universe count and size must be known before the grids are
// made, and the actions and tool bar must exist before BuildWidgets lays them out. Filling the
// universe combo already fires OnUniverseChanged, which reaches the first-channel combo, the
// actions and the DIP switch.
CPatchTab::CPatchTab(int nUniverseSize, CAddFixturesDlg *pDlg, QWidget *pParent)
    : QWidget(pParent ? pParent : static_cast<QWidget *>(pDlg))
    , m_pDlg(pDlg)
{
    setMinimumSize(840, 500);
    setAutoFillBackground(true);
    // Without a show, or with one that reports no universe, the tab still works on a single
    // universe.
    m_nUniverseCount = GetShow() ? std::max(GetShow()->nUniverses, 1) : 1;
    m_nUniverseSize = nUniverseSize;
    CreateActions();
    CreateToolBar();
    BuildWidgets();
    for (int i = 1; i <= m_nUniverseCount; ++i)
        m_pUniverseCombo->addItem(tr("%1 %2").arg(GetTradString(kTextDmxUniverse)).arg(i));
    // The universe's number must show in every language.
    m_pUniverseCombo->setFixedWidth(std::max(m_pUniverseCombo->width(), m_pUniverseCombo->sizeHint().width()));
    // The three boxes of the left column share one width, the widest their
    // captions and fields need in this language.
    QWidget *pFieldsBox = m_pUniverseCombo->parentWidget();
    const int nBoxWidth = std::max(pFieldsBox->width(), pFieldsBox->sizeHint().width());
    for (QWidget *pBox : {m_pCurrentRadio->parentWidget(), m_pListRadio->parentWidget(), pFieldsBox})
        pBox->setFixedWidth(nBoxWidth);
    // The grids need room for the fixture names: the tab's smallest size
    // grows with them rather than squeezing them.
    setMinimumSize(minimumSize().expandedTo(layout()->totalMinimumSize()));
    m_pUniverseCombo->setCurrentIndex(0);
    // The first call finds m_strFolder empty and lists the library root; the index passed is not
    // used.
    OnManufacturerChanged(-1);
    // setChecked raises no pressed signal, so OnRadioCurrent does not run here.
    m_pCurrentRadio->setChecked(true);
    UpdateActions();
}

CPatchTab::~CPatchTab()
{
    // The grids may still hold a pending drop item that points into the
    // selection: they go first.
    for (CPatchWnd *pGrid : std::as_const(m_grids))
        pGrid->ClearPending();
    // Selection and clipboard hold plain pointers to items in m_items, so both are emptied before
    // the items are deleted. Profile copies given to the show are not deleted here; m_pListProfile
    // is the tab's own.
    m_selection.Clear();
    m_clipboard.clear();
    delete m_pListProfile;
    qDeleteAll(m_items);
    qDeleteAll(m_matrices);
}

void CPatchTab::CreateActions()
{
    // Each action is a child of the tab. Apart from Paste, the same objects serve the tool bar
    // and, through Action(), the grids, so UpdateActions enables or disables a command in both
    // places at once.
    const auto make = [this](const char *pszIcon, int nText, void (CPatchTab::*slot)()) {
        QAction *pAction = new QAction(QIcon(kIcons + QLatin1String(pszIcon)), GetTradString(nText), this);
        connect(pAction, &QAction::triggered, this, slot);
        return pAction;
    };
    m_pCopy = make("Copy.png", 53, &CPatchTab::Copy);
    m_pPaste = make("Paste.png", 54, &CPatchTab::Paste);
    m_pRename = make("Rename.png", 76, &CPatchTab::Rename);
    m_pRemove = make("Remove.png", 42, &CPatchTab::Remove);
    m_pImport = make("Import.png", 135, &CPatchTab::ImportProfileFromSelection);
    m_pUpdate = make("Update.png", 85, &CPatchTab::UpdateSelectionProfiles);
    m_pEdit = make("EditMatrix.png", 66, &CPatchTab::EditMatrix);
}

void CPatchTab::CreateToolBar()
{
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setIconSize(QSize(24, 24));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pToolBar->addAction(m_pCopy);
    m_pToolBar->addAction(m_pPaste);
    m_pToolBar->addAction(m_pRename);
    m_pToolBar->addAction(m_pRemove);
    m_pToolBar->addSeparator();
    m_pToolBar->addAction(m_pImport);
    m_pToolBar->addAction(m_pUpdate);
    m_pToolBar->addSeparator();
    m_pToolBar->addAction(m_pEdit);
    // The expanding spacer takes up the free width and so pushes the DIP switch to the far end of
    // the bar.
    QWidget *pSpacer = new QWidget(m_pToolBar);
    pSpacer->setFixedHeight(24);
    pSpacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pToolBar->addWidget(pSpacer);
    m_pDipSwitch = new CDipSwitchCtrl(m_pToolBar);
    m_pToolBar->addWidget(m_pDipSwitch);
}

void CPatchTab::BuildWidgets()
{
    // Makes an empty group box with its grid layout, which the box owns. The 270 pixels are a
    // starting width that the constructor may widen later.
    const auto box = [] {
        QGroupBox *pBox = new QGroupBox;
        pBox->setFixedWidth(270);
        QGridLayout *pGrid = new QGridLayout(pBox);
        pGrid->setContentsMargins(10, 10, 10, 10);
        pGrid->setSpacing(10);
        return std::make_pair(pBox, pGrid);
    };

    auto [pBox1, pGrid1] = box();
    m_pCurrentRadio = new QRadioButton(GetTradString(102));
    pGrid1->addWidget(m_pCurrentRadio, 0, 0, 1, 2);
    pGrid1->addWidget(Caption(0, 60), 1, 0);
    m_pNameEdit = new QLineEdit;
    m_pNameEdit->setAlignment(Qt::AlignCenter);
    m_pNameEdit->setFixedWidth(180);
    pGrid1->addWidget(m_pNameEdit, 1, 1);

    auto [pBox2, pGrid2] = box();
    QHBoxLayout *pListRow = new QHBoxLayout;
    pListRow->setContentsMargins(0, 0, 0, 0);
    m_pListRadio = new QRadioButton(GetTradString(103));
    pListRow->addWidget(m_pListRadio);
    pListRow->addStretch();
    QPushButton *pImportFile = new QPushButton(tr("..."));
    pImportFile->setObjectName(QStringLiteral("importFileButton"));
    pImportFile->setFixedWidth(30);
    pListRow->addWidget(pImportFile);
    pGrid2->addLayout(pListRow, 0, 0, 1, 2);
    m_pFolderLabel = new QLabel;
    m_pFolderLabel->setFixedWidth(90);
    pGrid2->addWidget(m_pFolderLabel, 1, 0);
    m_pFolderCombo = new QComboBox;
    m_pFolderCombo->setFixedWidth(150);
    pGrid2->addWidget(m_pFolderCombo, 1, 1);
    m_pProfileList = new CProfilesList;
    pGrid2->addWidget(m_pProfileList, 2, 0, 1, 2);

    auto [pBox3, pGrid3] = box();
    m_pUniverseCombo = new QComboBox;
    m_pFirstChannelCombo = new QComboBox;
    m_pCountBox = new QSpinBox;
    const int texts[] = {68, 72, 73};
    QWidget *const fields[] = {m_pUniverseCombo, m_pFirstChannelCombo, m_pCountBox};
    for (int i = 0; i < 3; ++i) {
        pGrid3->addWidget(Caption(texts[i], 120), i, 0);
        fields[i]->setFixedWidth(120);
        pGrid3->addWidget(fields[i], i, 1);
    }
    m_pMatrixButton = new QPushButton(GetTradString(kTextMatrix));
    m_pPatchButton = new QPushButton(GetTradString(kTextPatch));
    for (QPushButton *pButton : {m_pMatrixButton, m_pPatchButton}) {
        pButton->setFixedSize(120, 30);
        pButton->setEnabled(false);
    }
    // Return in a field goes to the dialog's invisible default button, never
    // to one of these, whichever had the focus before.
    for (QPushButton *pButton : {pImportFile, m_pMatrixButton, m_pPatchButton})
        pButton->setAutoDefault(false);
    pGrid3->addWidget(m_pMatrixButton, 3, 0);
    pGrid3->addWidget(m_pPatchButton, 3, 1);

    QVBoxLayout *pLeft = new QVBoxLayout;
    pLeft->setContentsMargins(0, 0, 0, 0);
    pLeft->addWidget(pBox1);
    pLeft->addWidget(pBox2);
    pLeft->addWidget(pBox3);

    static const QIcon s_xlr(kIcons + QStringLiteral("XLR.png"));
    m_pTabs = new CGDTabWidget;
    m_pTabs->setTabPosition(QTabWidget::South);
    m_pTabs->setUsesScrollButtons(true);
    // A grid's position in m_grids, its tab index and its universe number are the same value;
    // MoveSelectionToUniverse and TabAt depend on that. The tab label counts from 1.
    for (int i = 0; i < m_nUniverseCount; ++i) {
        CPatchWnd *pGrid = new CPatchWnd(i, m_nUniverseSize, this);
        m_grids.append(pGrid);
        m_pTabs->addTab(pGrid, s_xlr, tr("#%1").arg(i + 1));
    }
    QVBoxLayout *pRight = new QVBoxLayout;
    pRight->setContentsMargins(0, 0, 0, 0);
    pRight->setSpacing(0);
    pRight->addWidget(m_pToolBar);
    pRight->addWidget(m_pTabs);

    QHBoxLayout *pMain = new QHBoxLayout(this);
    pMain->setContentsMargins(4, 4, 4, 4);
    pMain->addLayout(pLeft);
    pMain->addLayout(pRight);

    QButtonGroup *pGroup = new QButtonGroup(this);
    pGroup->addButton(m_pCurrentRadio);
    pGroup->addButton(m_pListRadio);
    // The radios report pressed, which setChecked does not raise, so code can switch them without
    // running these slots. The name field's textEdited is likewise silent on setText and clear,
    // which is why NewProfile and SetCurrentProfile call Refresh themselves.
    connect(m_pCurrentRadio, &QRadioButton::pressed, this, &CPatchTab::OnRadioCurrent);
    connect(m_pListRadio, &QRadioButton::pressed, this, &CPatchTab::OnRadioList);
    connect(pImportFile, &QPushButton::pressed, this, &CPatchTab::OnImportProfile);
    connect(m_pNameEdit, &QLineEdit::textEdited, this, &CPatchTab::OnNameEdited);
    // The combo boxes and the count box also report changes made by code. What ends the resulting
    // rounds is m_bRefilling, or the fact that setting an unchanged index raises no signal.
    connect(m_pUniverseCombo, &QComboBox::currentIndexChanged, this, &CPatchTab::OnUniverseChanged);
    connect(m_pFirstChannelCombo, &QComboBox::currentIndexChanged, this, &CPatchTab::On1stChanChanged);
    connect(m_pCountBox, &QSpinBox::valueChanged, this, &CPatchTab::OnNbFixtChanged);
    connect(m_pFolderCombo, &QComboBox::currentIndexChanged, this, &CPatchTab::OnManufacturerChanged);
    connect(m_pProfileList, &QListWidget::currentItemChanged, this, &CPatchTab::OnSelProfileChanged);
    connect(m_pProfileList, &QListWidget::itemDoubleClicked, this, &CPatchTab::OnSelProfileDblClicked);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CPatchTab::OnTabChanged);
    connect(m_pMatrixButton, &QPushButton::pressed, this, &CPatchTab::OnMatrix);
    connect(m_pPatchButton, &QPushButton::pressed, this, &CPatchTab::OnPatch);
}

void CPatchTab::RepaintGrids()
{
    for (CPatchWnd *pGrid : std::as_const(m_grids))
        pGrid->update();
}

void CPatchTab::Refresh()
{
    // The order matters: the count is worked out from the start channel that FillFirstChannels
    // leaves selected.
    FillFirstChannels(false);
    UpdateNbFixtures();
    UpdateActions();
}

// ---------------------------------------------------------------- hand-over

void CPatchTab::AddPatchedFixture(CFixture *pFixture)
{
    if (!pFixture)
        return;
    // A matrix index of -1 marks a single fixture; selection, Paste and Remove treat values from 0
    // up as matrix members.
    CPatchItem *pItem = new CPatchItem(pFixture->pProfile, pFixture->nUniverse, pFixture->nAddress, -1);
    pItem->SetFromFixture(pFixture);
    m_items.append(pItem);
}

void CPatchTab::AddPatchedMatrix(CFixtureMatrix *pMatrix)
{
    if (!pMatrix)
        return;
    CPatchMatrix *pEntry = new CPatchMatrix(pMatrix);
    // Items and cells are parallel lists: a null fixture is left out together with its cell, so an
    // index in one keeps matching the other. When the source has fewer cells than fixtures,
    // value(i) supplies a default cell instead of reading past the end.
    for (int i = 0; i < pMatrix->fixtures.size(); ++i) {
        CFixture *pFixture = pMatrix->fixtures.at(i);
        if (!pFixture)
            continue;
        CPatchItem *pItem =
            new CPatchItem(pFixture->pProfile, pFixture->nUniverse, pFixture->nAddress, pFixture->nMatrixId);
        pItem->SetFromFixture(pFixture);
        m_items.append(pItem);
        pEntry->items.append(pItem);
        pEntry->cells.append(pMatrix->cells.value(i));
    }
    m_matrices.append(pEntry);
}

// Compares the working patch with the fixtures it was loaded from. Removals are looked at first,
// then new or changed matrices, then the items one by one. An item moved away and back again no
// longer counts as a difference.
bool CPatchTab::HasPendingPatch() const
{
    if (!m_removedFixtures.isEmpty() || !m_removedMatrices.isEmpty())
        return true;
    for (const CPatchMatrix *pEntry : m_matrices) {
        if (pEntry->bNew || pEntry->bSecond)
            return true;
    }
    for (const CPatchItem *pItem : m_items) {
        const CFixture *pSource = pItem->pSourceFixture;
        // The test for a missing source must come before the comparisons, which read through
        // pSource.
        if (pItem->bNew || !pSource)
            return true;
        if (pItem->nUniverse != pSource->nUniverse || pItem->nFirstChannel != pSource->nAddress ||
            pItem->pProfile != pSource->pProfile || pItem->bInvPan != pSource->bInvPan ||
            pItem->bInvTilt != pSource->bInvTilt)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- the working profile

void CPatchTab::LeaveListMode()
{
    if (m_nListMode == 0)
        return;
    // Mode and radios change here but the working profile does not; the callers set it before they
    // call Refresh.
    m_nListMode = 0;
    m_pCurrentRadio->setChecked(true);
    m_pListRadio->setChecked(false);
}

void CPatchTab::OnRadioCurrent()
{
    m_nListMode = 0;
    // The edited profile may be null; Refresh then empties the start list and disables both
    // placing buttons.
    m_pWorkingProfile = g_pEditProfile;
    Refresh();
}

void CPatchTab::OnRadioList()
{
    // Without a profile chosen from the library there is nothing to switch to, so the radios go
    // back to the current profile.
    if (!m_pListProfile) {
        Prompts()->Message(this, QMessageBox::Information, GetTradString(kTextWarning), GetTradString(169),
                           QMessageBox::Ok, QMessageBox::Ok);
        m_pCurrentRadio->setChecked(true);
        m_pListRadio->setChecked(false);
        m_nListMode = 0;
        return;
    }
    m_nListMode = 1;
    m_pWorkingProfile = m_pListProfile;
    // The working profile is again the tab's own list profile, not the copy an earlier placement
    // made, so the next PreparePatch must make a new copy before an item may point to it.
    m_bCopyNeeded = true;
    Refresh();
}

void CPatchTab::OnSelProfileChanged(QListWidgetItem *pCurrent, QListWidgetItem *)
{
    m_bCopyNeeded = true;
    // The grids drop their pending items before the list profile is deleted below.
    for (CPatchWnd *pGrid : std::as_const(m_grids))
        pGrid->ClearPending();
    if (m_nListMode != 1) {
        m_nListMode = 1;
        m_pListRadio->setChecked(true);
        m_pCurrentRadio->setChecked(false);
    }
    if (pCurrent) {
        // No item ever points to the list profile (its uses go through a
        // show-owned copy), so it can go.
        delete m_pListProfile;
        m_pListProfile = new CProfile(pCurrent->data(Qt::UserRole + 1).toString());
        m_pWorkingProfile = m_pListProfile;
    } else {
        // The list has no current row, for instance because it was cleared for another folder.
        // m_pListProfile stays, so OnRadioList can bring it back.
        m_pWorkingProfile = nullptr;
    }
    Refresh();
}

void CPatchTab::OnSelProfileDblClicked(QListWidgetItem *)
{
    // The first click of the pair has already made the row current, so its profile is loaded by
    // now. OnPatch checks for room itself and does not rely on the button's state.
    OnPatch();
}

void CPatchTab::CopyProfileToShow()
{
    if (!m_pListProfile)
        return;
    // Items will point to this copy. The same object goes into both lists of the show, and
    // m_pWorkingProfile switches to it so that later placements share it.
    CProfile *pCopy = new CProfile(*m_pListProfile);
    pCopy->Analyse();
    m_pWorkingProfile = pCopy;
    if (CShow *pShow = GetShow()) {
        pShow->loadedProfiles.append(pCopy);
        pShow->pendingFixtures.append(pCopy);
    }
}

void CPatchTab::NewProfile()
{
    m_pWorkingProfile = nullptr;
    m_pNameEdit->clear();
    LeaveListMode();
    Refresh();
}

void CPatchTab::SetCurrentProfile(const QString &strName)
{
    m_pWorkingProfile = g_pEditProfile;
    // Name and mode are set before Refresh because FillFirstChannels reads both: with an empty
    // name in current-profile mode the placing buttons stay disabled.
    m_pNameEdit->setText(strName);
    LeaveListMode();
    Refresh();
}

// ---------------------------------------------------------------- placing

bool CPatchTab::PreparePatch(QString &strName)
{
    // The selection is emptied even when the method then returns false, so a caller that needs the
    // selected items must collect them beforehand, as UpdateSelectionProfiles does.
    m_selection.Clear();
    if (!m_pWorkingProfile || m_pWorkingProfile->GetNbChannel() < 1)
        return false;
    strName.clear();
    if (m_nListMode == 1) {
        // The base is the file name without its last suffix: "Spot.v2.vxp" gives "Spot.v2".
        strName = QFileInfo(m_pWorkingProfile->strFilePath).completeBaseName();
        // Copying replaces m_pWorkingProfile, so callers must read the profile and its channel
        // count after this method. The flag lets several placements from one choice share a single
        // copy.
        if (m_bCopyNeeded) {
            m_bCopyNeeded = false;
            CopyProfileToShow();
        }
        return true;
    }
    strName = m_pNameEdit->text();
    if (strName.isEmpty())
        return false;
    if (m_pDlg)
        m_pDlg->PrepareProfileForSave();
    // An empty path is filled from the typed name, "Spot" giving "Spot.vxp"; an existing path is
    // left alone.
    if (m_pWorkingProfile->strFilePath.isEmpty())
        m_pWorkingProfile->strFilePath = strName + tr(".vxp");
    m_bEditedProfileUsed = true;
    return true;
}

// Appends to the list without emptying it, so a caller that moves on to another universe clears
// the list first.
void CPatchTab::GetUniverseItems(int nUniverse, QList<CPatchItem *> &items) const
{
    for (CPatchItem *pItem : m_items)
        if (pItem->nUniverse == nUniverse)
            items.append(pItem);
}

// Both ranges include their last channel, so they overlap when each starts no later than the other
// ends. Against an item on channels 10 to 19, five channels from 5 end at 9 and fit, while six end
// at 10 and do not. Universe and bounds are not looked at: the caller filters the items and checks
// the size.
bool CPatchTab::IsRangeFree(const QList<CPatchItem *> &items, int nFirst, int nCount)
{
    if (nCount <= 0)
        return true;
    const int nLast = nFirst + nCount - 1;
    for (const CPatchItem *pItem : items)
        if (nFirst <= pItem->nLastChannel && pItem->nFirstChannel <= nLast)
            return false;
    return true;
}

// Lists the starts at which one fixture of the working profile fits into the chosen universe. With
// bFirst the first entry is selected; otherwise the earlier choice is kept if it is still on
// offer.
void CPatchTab::FillFirstChannels(bool bFirst)
{
    if (m_bRefilling)
        return;
    // Clearing and filling the combo fires On1stChanChanged; the flag makes UpdateNbFixtures
    // return at once, so no count is taken from a half-filled list. The early return below has to
    // reset it too.
    m_bRefilling = true;
    const QString strRemembered = m_pFirstChannelCombo->currentText();
    m_pFirstChannelCombo->clear();
    if (!m_pWorkingProfile) {
        m_pMatrixButton->setEnabled(false);
        m_pPatchButton->setEnabled(false);
        m_bRefilling = false;
        return;
    }
    const int c = m_pWorkingProfile->GetNbChannel();
    const int u = m_pUniverseCombo->currentIndex();
    bool bFound = false;
    if (c >= 1) {
        QList<CPatchItem *> items;
        GetUniverseItems(u, items);
        QStringList entries;
        // Starts run from 0 while the entries count from 1: a 10-channel profile in 512 channels
        // has 502 as its last start, shown as 503. A profile wider than the universe gives no
        // entry.
        for (int s = 0; s <= m_nUniverseSize - c; ++s)
            if (IsRangeFree(items, s, c)) {
                entries.append(tr("%1").arg(s + 1));
                bFound = true;
            }
        m_pFirstChannelCombo->addItems(entries);
    }
    // In current-profile mode items are named after this field, so without a name the buttons stay
    // off even when there is room.
    if (m_nListMode == 0 && m_pNameEdit->text().isEmpty())
        bFound = false;
    int nIndex = 0;
    if (!bFirst) {
        const int nAt = m_pFirstChannelCombo->findText(strRemembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
        nIndex = nAt > 0 ? nAt : 0;
    }
    m_pFirstChannelCombo->setCurrentIndex(m_pFirstChannelCombo->count() ? nIndex : -1);
    m_pMatrixButton->setEnabled(bFound);
    m_pPatchButton->setEnabled(bFound);
    m_bRefilling = false;
}

// Counts how many fixtures of nCount channels fit one behind the other from nFirst, going on into
// later universes. It steps through single start channels until one is blocked, then turns the
// number of free starts into fixtures.
int CPatchTab::CountFreePlaces(int nFirst, int nCount, int nUniverse) const
{
    if (nCount <= 0 || nUniverse >= m_nUniverseCount || nUniverse < 0)
        return 0;
    int n = 0;
    int p = std::max(nFirst, 0);
    int u = nUniverse;
    QList<CPatchItem *> items;
    GetUniverseItems(u, items);
    for (;;) {
        // A fixture that would pass the last channel (or a start already
        // past it) goes on at channel 0 of the next universe, if any.
        if (p + nCount - 1 >= m_nUniverseSize) {
            if (u + 1 >= m_nUniverseCount)
                break;
            ++u;
            p = 0;
            items.clear();
            GetUniverseItems(u, items);
            continue;
        }
        if (!IsRangeFree(items, p, nCount))
            break;
        ++n;
        ++p;
    }
    // With 4-channel fixtures from 0 and an item at 10, starts 0 to 6 are free: n is 7 and (7 + 3)
    // / 4 gives 2, the fixtures at 0 and 4. A third at 8 would reach channel 11. When the very
    // first start is blocked, the result is 0.
    return (n + nCount - 1) / nCount;
}

// Turns the shown number into a 0-based channel: "1" gives 0. Text that is no number, such as that
// of an empty list, gives -1, which UpdateNbFixtures and OnMatrix treat as no start.
int CPatchTab::FirstChannelFromCombo() const
{
    bool bOk = false;
    const int nValue = m_pFirstChannelCombo->currentText().toInt(&bOk, 10);
    return (bOk ? nValue : 0) - 1;
}

void CPatchTab::UpdateNbFixtures()
{
    if (m_bRefilling || !m_pWorkingProfile)
        return;
    // A new range can change the value, which fires OnNbFixtChanged; the flag keeps that from
    // refilling the channel list. With no room the range is 0 to 0, so the box shows 0.
    m_bRefilling = true;
    // An empty list reads as start -1; no place is counted then.
    const int nFirst = FirstChannelFromCombo();
    const int b =
        nFirst < 0 ? 0 : CountFreePlaces(nFirst, m_pWorkingProfile->GetNbChannel(), m_pUniverseCombo->currentIndex());
    if (b > 0)
        m_pCountBox->setRange(1, b);
    else
        m_pCountBox->setRange(0, 0);
    m_bRefilling = false;
}

void CPatchTab::ShowNoSpace()
{
    Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextError), GetTradString(kTextNoSpaceForFixtures),
                       QMessageBox::Ok, QMessageBox::Ok);
}

void CPatchTab::OnPatch()
{
    QString strName;
    if (!PreparePatch(strName) || m_pFirstChannelCombo->count() == 0)
        return;
    // These values are read before a tab change, because switching tabs runs OnTabChanged and
    // OnUniverseChanged, which refill the channel list and the count. All of them come after
    // PreparePatch, which may have swapped the profile.
    int u = m_pUniverseCombo->currentIndex();
    int a = FirstChannelFromCombo();
    const int n = m_pCountBox->value();
    const int c = m_pWorkingProfile->GetNbChannel();
    m_pTabs->setCurrentIndex(u);
    QList<CPatchItem *> items;
    GetUniverseItems(u, items);
    for (int k = 0; k < n; ++k) {
        // A fixture does not span two universes. One with 100 channels at 450 would end past 512,
        // so it goes to channel 0 of the next universe. Fixtures already placed stay when the loop
        // stops for lack of room.
        if (a + c > m_nUniverseSize) {
            if (u + 1 >= m_nUniverseCount) {
                ShowNoSpace();
                break;
            }
            ++u;
            m_pTabs->setCurrentIndex(u);
            items.clear();
            GetUniverseItems(u, items);
            a = 0;
        }
        if (!IsRangeFree(items, a, c)) {
            ShowNoSpace();
            break;
        }
        CPatchItem *pItem = new CPatchItem(m_pWorkingProfile, u, a, -1);
        // Each item is named and appended before the next one is named, so that the search for a
        // free ID sees the IDs just given.
        SetItemName(pItem, strName);
        m_items.append(pItem);
        // The local list need not learn about the new item, since the next start lies behind it.
        a += c;
    }
    FillFirstChannels(false);
    m_pCountBox->setValue(m_pCountBox->minimum());
    RepaintGrids();
}

void CPatchTab::AssignFreeId(CPatchItem *pItem)
{
    pItem->nId = LowestUnused(m_items, [](const CPatchItem *pOther) { return pOther->nId; });
}

// An ID already given is kept, which lets Rename change the base alone and lets the matrix code
// set its own number first. "Wash" with ID 3 becomes "Wash.3".
void CPatchTab::SetItemName(CPatchItem *pItem, const QString &strBase)
{
    if (pItem->nId == -1)
        AssignFreeId(pItem);
    pItem->strName = strBase + QStringLiteral(".%1").arg(pItem->nId);
}

// Runs while the user types, so it switches the buttons without rebuilding the channel list. The
// two buttons are switched together, which is why testing one is enough, and the search ends at
// the first start with room.
void CPatchTab::OnNameEdited(const QString &strText)
{
    const int c = m_pWorkingProfile ? m_pWorkingProfile->GetNbChannel() : 0;
    if (m_pWorkingProfile && !strText.isEmpty() && c > 0) {
        if (m_pPatchButton->isEnabled())
            return;
        QList<CPatchItem *> items;
        GetUniverseItems(m_pUniverseCombo->currentIndex(), items);
        for (int s = 0; s <= m_nUniverseSize - c; ++s)
            if (IsRangeFree(items, s, c)) {
                m_pMatrixButton->setEnabled(true);
                m_pPatchButton->setEnabled(true);
                return;
            }
    } else if (m_pPatchButton->isEnabled()) {
        m_pMatrixButton->setEnabled(false);
        m_pPatchButton->setEnabled(false);
    }
}

void CPatchTab::OnUniverseChanged(int nIndex)
{
    // Combo and tabs follow each other: this sets the tab, OnTabChanged sets the combo, and the
    // round ends because an index that is already current raises no signal. Another universe has
    // its own free starts, so the first of them is selected, not the remembered one.
    m_pTabs->setCurrentIndex(nIndex);
    FillFirstChannels(true);
    UpdateNbFixtures();
    UpdateActions();
}

void CPatchTab::On1stChanChanged(int)
{
    UpdateNbFixtures();
}

void CPatchTab::OnNbFixtChanged(int)
{
    FillFirstChannels(false);
}

// ---------------------------------------------------------------- selection and moves

CPatchItem *CPatchTab::GetItemAt(int nUniverse, int nChannel)
{
    for (CPatchItem *pItem : std::as_const(m_items))
        if (pItem->nUniverse == nUniverse && pItem->nFirstChannel <= nChannel && nChannel <= pItem->nLastChannel)
            return pItem;
    return nullptr;
}

void CPatchTab::SelectItem(CPatchItem *pItem, bool bToggle, bool bWhole, bool bReplace)
{
    if (!pItem) {
        m_selection.Clear();
        return;
    }
    // The state is taken before the selection may be emptied. A plain click on a selected item
    // thus changes nothing, so a group stays together to be dragged; with Ctrl the same click
    // takes a single item out.
    const bool bSelected = m_selection.IsSelected(pItem);
    if (!bSelected && !bToggle && bReplace)
        m_selection.Clear();
    if (pItem->nMatrixIndex < 0 || !bWhole) {
        if (bToggle && bSelected)
            Deselect(pItem);
        else if (!bSelected)
            m_selection.Select(pItem);
        return;
    }
    // A matrix may reach into several universes; the members in the clicked item's universe are
    // taken, and those selected before are not added twice. On this path Ctrl adds and does not
    // remove.
    for (CPatchItem *pOther : std::as_const(m_items))
        if (pOther->nMatrixIndex == pItem->nMatrixIndex && pOther->nUniverse == pItem->nUniverse &&
            !m_selection.IsSelected(pOther))
            m_selection.Select(pOther);
}

// Expects a selected item; both callers test IsSelected first.
void CPatchTab::Deselect(CPatchItem *pItem)
{
    m_selection.RemoveAt(m_selection.IndexOf(pItem));
}

bool CPatchTab::IsPlaceFree(int nUniverse, const CPatchItem *pItem) const
{
    // Selected items are passed over because they move together with pItem. The caller names the
    // universe to test; pItem's own nUniverse is not used.
    for (const CPatchItem *pOther : m_items) {
        if (pOther == pItem || pOther->nUniverse != nUniverse || m_selection.IsSelected(pOther))
            continue;
        if (pItem->nFirstChannel <= pOther->nLastChannel && pOther->nFirstChannel <= pItem->nLastChannel)
            return false;
    }
    return true;
}

void CPatchTab::MoveSelection(int nUniverse, int nDelta)
{
    if (m_selection.IsEmpty())
        return;
    // One delta serves the whole selection, so this loop narrows it until all items fit, which
    // keeps the spacing between them. An item saved at 500 with 10 channels turns a delta of 20
    // into 2 and ends on 502 to 511; one saved at 3 turns -8 into -3.
    for (int i = 0; i < m_selection.Count(); ++i) {
        const int nSaved = m_selection.firstChannels.at(i);
        const int c = m_selection.items.at(i)->ChannelCount();
        if (nDelta < 0 && nSaved + nDelta < 0)
            nDelta = -nSaved;
        if (nDelta >= 0 && nSaved + c + nDelta >= CPatchItem::kUniverseChannels)
            nDelta = CPatchItem::kUniverseChannels - nSaved - c;
    }
    for (int i = 0; i < m_selection.Count(); ++i) {
        CPatchItem *pItem = m_selection.items.at(i);
        // Places are worked out from the saved channels, not the present ones, so repeated calls
        // during a drag do not add up.
        pItem->SetAddress(m_selection.firstChannels.at(i) + nDelta);
        pItem->bConflict = !IsPlaceFree(nUniverse, pItem);
    }
}

void CPatchTab::MoveSelectionToUniverse(int nUniverse)
{
    const int nCurrent = m_pTabs->currentIndex();
    if (nUniverse == nCurrent || nUniverse < 0 || nUniverse >= m_grids.size())
        return;
    // Keeps OnTabChanged from emptying the selection that is being moved.
    m_bDragSwitch = true;
    m_pTabs->setCurrentIndex(nUniverse);
    if (CPatchWnd *pOld = m_grids.value(nCurrent))
        pOld->HandOverMoveTo(m_grids.at(nUniverse));
    // The saved universes in m_selection stay as they were, which is what lets CancelMove bring
    // the items home.
    for (CPatchItem *pItem : std::as_const(m_selection.items)) {
        pItem->nUniverse = nUniverse;
        pItem->bConflict = !IsPlaceFree(nUniverse, pItem);
    }
    m_bDragSwitch = false;
}

void CPatchTab::CancelMove(int nUniverse)
{
    // Runs backwards because removing an entry shifts those behind it. Items that return to a
    // universe other than nUniverse leave the selection.
    for (int i = m_selection.Count() - 1; i >= 0; --i) {
        CPatchItem *pItem = m_selection.items.at(i);
        pItem->bConflict = false;
        pItem->nUniverse = m_selection.universes.at(i);
        pItem->SetAddress(m_selection.firstChannels.at(i));
        if (pItem->nUniverse != nUniverse)
            m_selection.RemoveAt(i);
    }
    RepaintGrids();
}

void CPatchTab::CommitMove()
{
    // The present places become the saved ones, the starting point for the next move and for
    // CancelMove. Conflicts are not tested here, just unmarked, so the caller decides beforehand
    // whether the move may stand.
    for (int i = 0; i < m_selection.Count(); ++i) {
        CPatchItem *pItem = m_selection.items.at(i);
        pItem->bConflict = false;
        m_selection.firstChannels[i] = pItem->nFirstChannel;
        m_selection.universes[i] = pItem->nUniverse;
    }
    Refresh();
}

int CPatchTab::TabAt(const QPoint &pt)
{
    // The grids hand over points in their own coordinates; the tab widget
    // holds them, so the point is moved into the tab widget's.
    const int nCurrent = m_pTabs->currentIndex();
    const CPatchWnd *pGrid = m_grids.value(nCurrent);
    const QPoint ptTabs = pGrid ? pGrid->mapTo(m_pTabs, pt) : pt;
    return PatchTabAt(m_pTabs, ptTabs);
}

QAction *CPatchTab::Action(EAction eAction)
{
    switch (eAction) {
    case kCopy:
        return m_pCopy;
    case kRename:
        return m_pRename;
    case kRemove:
        return m_pRemove;
    case kImport:
        return m_pImport;
    case kUpdate:
        return m_pUpdate;
    case kEdit:
        return m_pEdit;
    }
    return nullptr;
}

void CPatchTab::UpdateActions()
{
    const bool bSelection = !m_selection.IsEmpty();
    m_pCopy->setEnabled(bSelection);
    m_pRename->setEnabled(bSelection);
    m_pRemove->setEnabled(bSelection);
    m_pImport->setEnabled(bSelection);
    m_pPaste->setEnabled(!m_clipboard.isEmpty());
    m_pUpdate->setEnabled(bSelection && m_pWorkingProfile);
    if (!bSelection) {
        m_pEdit->setEnabled(false);
        m_pDipSwitch->SetAddress(0);
        return;
    }
    // The item selected last speaks for the whole selection: it decides whether a matrix can be
    // edited and which address the DIP switch shows. The address counts from 1, so channel 0 shows
    // as 1, and 0 stands for no selection.
    const CPatchItem *pLast = m_selection.items.last();
    m_pEdit->setEnabled(pLast->nMatrixIndex >= 0);
    m_pDipSwitch->SetAddress(quint16(pLast->nFirstChannel + 1));
}

void CPatchTab::Copy()
{
    // The clipboard holds the live items, not copies of them. Code that deletes items has to empty
    // it, as Remove and EditMatrix do, and a rename before Paste shows in the pasted names.
    m_clipboard = m_selection.items;
    UpdateActions();
}

void CPatchTab::Paste()
{
    // Pasting starts behind the last used channel of the shown universe and leaves gaps before it
    // alone. If that channel is 99, two 10-channel items go to 100 and 110.
    const int u = m_pTabs->currentIndex();
    int nStart = 0;
    for (const CPatchItem *pItem : std::as_const(m_items))
        if (pItem->nUniverse == u)
            nStart = std::max(nStart, pItem->nLastChannel + 1);
    const QList<CPatchItem *> clipboard = m_clipboard;
    for (const CPatchItem *pSource : clipboard) {
        // Pasting makes no CPatchMatrix entry, so matrix members are left out.
        if (pSource->nMatrixIndex >= 0)
            continue;
        const int w = pSource->ChannelCount();
        // An item too wide for the rest is passed over while the loop goes on, so a narrower one
        // after it may still fit.
        if (nStart + w > m_nUniverseSize)
            continue;
        CPatchItem *pItem = new CPatchItem(*pSource, u, nStart);
        SetItemName(pItem, StemOf(pSource->strName));
        m_items.append(pItem);
        nStart += w;
    }
    RepaintGrids();
}

void CPatchTab::Rename()
{
    if (m_selection.IsEmpty())
        return;
    // The question starts with the first selected item's base name. The answer becomes the base
    // for the whole selection while the IDs stay, so "Spot.3" and "Spot.4" turn into "Wash.3" and
    // "Wash.4".
    QString strText = StemOf(m_selection.items.first()->strName);
    if (!Prompts()->Text(this, GetTradString(kTextRename), GetTradString(kTextName), strText, QLineEdit::Normal,
                         QString()) ||
        strText.isEmpty())
        return;
    for (CPatchItem *pItem : std::as_const(m_selection.items))
        SetItemName(pItem, strText);
    RepaintGrids();
}

void CPatchTab::Remove()
{
    // Runs backwards, since removeAt moves the later items down. An item leaves its matrix, the
    // selection and m_items before it is deleted; the clipboard, which may still point to it, is
    // emptied after the loop.
    for (int i = m_items.size() - 1; i >= 0; --i) {
        CPatchItem *pItem = m_items.at(i);
        if (!m_selection.IsSelected(pItem))
            continue;
        if (pItem->nMatrixIndex >= 0) {
            for (int m = 0; m < m_matrices.size(); ++m) {
                CPatchMatrix *pEntry = m_matrices.at(m);
                if (pEntry->nIndex != pItem->nMatrixIndex)
                    continue;
                const int p = pEntry->IndexOf(pItem);
                if (p >= 0) {
                    // The item and its cell leave at the same index, so the two lists stay in
                    // step.
                    pEntry->items.removeAt(p);
                    if (p < pEntry->cells.size())
                        pEntry->cells.removeAt(p);
                }
                // A matrix entry goes with its last member. One that came from the show leaves its
                // source in m_removedMatrices, while a new one has nothing to report.
                if (pEntry->items.isEmpty()) {
                    if (!pEntry->bNew && pEntry->pSourceMatrix)
                        m_removedMatrices.append(pEntry->pSourceMatrix);
                    m_matrices.removeAt(m);
                    delete pEntry;
                }
                break;
            }
        }
        // A new item has no fixture in the show to remove. HasPendingPatch reports a change as
        // soon as either removal list holds something.
        if (!pItem->bNew && pItem->pSourceFixture)
            m_removedFixtures.append(pItem->pSourceFixture);
        Deselect(pItem);
        m_items.removeAt(i);
        delete pItem;
    }
    m_selection.Clear();
    m_clipboard.clear();
    RepaintGrids();
    Refresh();
}

void CPatchTab::OnTabChanged(int nIndex)
{
    // Another tab empties the selection unless a move caused the switch. This comes before the
    // combo is set, because the combo's slot calls UpdateActions, which reads the selection.
    if (!m_bDragSwitch)
        m_selection.Clear();
    m_pUniverseCombo->setCurrentIndex(nIndex);
}

// ---------------------------------------------------------------- matrices

void CPatchTab::AssignFreeMatrixIndex(CPatchMatrix *pEntry)
{
    // Yields 1 or more, so it cannot be taken for the -1 of a single fixture.
    pEntry->nIndex = LowestUnused(m_matrices, [](const CPatchMatrix *pOther) { return pOther->nIndex; });
}

// Finds the first of n consecutive IDs that no item outside this matrix holds, n being the entry's
// width times its height. Members are told apart by nIndex, so that must be set beforehand. With n
// = 4 and IDs 2 and 3 taken by others, starts 1, 2 and 3 fail and the block is 4 to 7.
int CPatchTab::FindFreeIdBlock(const CPatchMatrix *pEntry) const
{
    const int n = pEntry->nWidth * pEntry->nHeight;
    int i = 1;
    for (bool bUsed = true; bUsed;) {
        bUsed = false;
        for (const CPatchItem *pItem : m_items)
            if (pItem->nMatrixIndex != pEntry->nIndex && pItem->nId >= i && pItem->nId <= i + n - 1) {
                ++i;
                bUsed = true;
                break;
            }
    }
    return i;
}

// Tests the dialog's layout against the patch without changing anything, so a refusal leaves the
// patch as it was. pEntry is the matrix being edited, or null for a new one, which takes its
// channel count from the working profile.
bool CPatchTab::ArePlacedSlotsFree(const CMatrixDlg &dialog, const CPatchMatrix *pEntry)
{
    const CMatrixWnd *pGrid = dialog.Grid();
    const int c = ChannelCountOf(pEntry ? pEntry->pProfile : m_pWorkingProfile);
    for (int i = 0; i < pGrid->SlotCount(); ++i) {
        if (!dialog.IsCellPlaced(i))
            continue;
        const int u = dialog.GetCellUniverse(i);
        const int a = dialog.GetCellChannel(i);
        if (u < 0 || u >= m_nUniverseCount || a < 0 || a + c > m_nUniverseSize)
            return false;
        QList<CPatchItem *> others;
        // The edited matrix's own members do not block, as they are about to be placed anew.
        for (CPatchItem *pItem : std::as_const(m_items))
            if (pItem->nUniverse == u && !(pEntry && pEntry->items.contains(pItem)))
                others.append(pItem);
        if (!IsRangeFree(others, a, c))
            return false;
    }
    return true;
}

void CPatchTab::OnMatrix()
{
    QString strName;
    if (!PreparePatch(strName))
        return;
    // Start and free places are read before the tab is switched, since a switch refills the
    // channel list.
    const int u = m_pUniverseCombo->currentIndex();
    const int a = FirstChannelFromCombo();
    const int c = m_pWorkingProfile->GetNbChannel();
    const int n = a < 0 ? 0 : CountFreePlaces(a, c, u);
    if (n == 0)
        return;
    m_pTabs->setCurrentIndex(u);
    // Proposes a square grid, at most 10 wide, that stays within the free places: 50 places give 7
    // by 7, and 128 give 11, cut to 10 by 10.
    const int s = int(std::sqrt(double(n)));
    const int w = std::min(10, s);
    CMatrixDlg dialog(m_pWorkingProfile, u, a, w, w, n, this);
    if (Prompts()->Exec(dialog) != QDialog::Accepted)
        return;
    if (!ArePlacedSlotsFree(dialog, nullptr)) {
        ShowNoSpace();
        return;
    }
    const CMatrixWnd *pGrid = dialog.Grid();
    // The entry is made after the dialog is accepted and its places are tested, so the returns
    // above have nothing to delete. Its index must come before the search for the ID block, which
    // uses it, and before the items, which carry it.
    CPatchMatrix *pEntry = new CPatchMatrix(m_pWorkingProfile, pGrid->GridWidth(), pGrid->GridHeight());
    AssignFreeMatrixIndex(pEntry);
    const int nBase = FindFreeIdBlock(pEntry) - 1;
    for (int i = 0; i < pGrid->SlotCount(); ++i) {
        if (!dialog.IsCellPlaced(i))
            continue;
        CPatchItem *pItem =
            new CPatchItem(m_pWorkingProfile, dialog.GetCellUniverse(i), dialog.GetCellChannel(i), pEntry->nIndex);
        // nBase is one below the block, so grid number 1 gets the block's first ID. Setting the ID
        // before SetItemName keeps that method from choosing one itself.
        pItem->nId = nBase + pGrid->Number(i);
        SetItemName(pItem, strName);
        m_items.append(pItem);
        pEntry->items.append(pItem);
        pEntry->cells.append(pGrid->GetCellRect(i));
    }
    m_matrices.append(pEntry);
    FillFirstChannels(false);
    m_pCountBox->setValue(m_pCountBox->minimum());
    RepaintGrids();
}

void CPatchTab::EditMatrix()
{
    if (m_selection.IsEmpty())
        return;
    const CPatchItem *pLast = m_selection.items.last();
    if (pLast->nMatrixIndex < 0)
        return;
    CPatchMatrix *pEntry = nullptr;
    for (CPatchMatrix *pOther : std::as_const(m_matrices))
        if (pOther->nIndex == pLast->nMatrixIndex) {
            pEntry = pOther;
            break;
        }
    if (!pEntry)
        return;
    const int c = ChannelCountOf(pEntry->pProfile);
    int u0 = 0, c0 = 0, u1 = 0, c1 = 0;
    pEntry->FirstPosition(c0, u0);
    pEntry->LastPosition(c1, u1);
    // Adds the places behind the last member to those the matrix already fills: 6 free ones and 4
    // members allow 10.
    const int nLimit = CountFreePlaces(c1 + c, c, u1) + int(pEntry->items.size());
    CMatrixDlg dialog(pEntry->pProfile, u0, c0, pEntry->nWidth, pEntry->nHeight, nLimit, this);
    dialog.Grid()->LoadMatrix(*pEntry);
    if (Prompts()->Exec(dialog) != QDialog::Accepted)
        return;
    if (!ArePlacedSlotsFree(dialog, pEntry)) {
        ShowNoSpace();
        return;
    }
    // Emptied before RemoveItemsNotIn takes away members that the selection may point to.
    m_selection.Clear();
    UpdateActions();
    const int nBase = FindFreeIdBlock(pEntry) - 1;
    const CMatrixWnd *pGrid = dialog.Grid();
    // Marks the matrix as changed for HasPendingPatch, even if no address differs afterwards.
    pEntry->bSecond = true;
    pEntry->nWidth = pGrid->GridWidth();
    pEntry->nHeight = pGrid->GridHeight();
    const QString strName = QFileInfo(pEntry->pProfile ? pEntry->pProfile->strFilePath : QString()).completeBaseName();
    // Members the editor could not place (a damaged stored layout) are
    // kept as they are rather than deleted behind the user's back.
    QList<CPatchItem *> keep = pGrid->UnplacedItems();
    for (int i = 0; i < pGrid->SlotCount(); ++i) {
        if (!dialog.IsCellPlaced(i))
            continue;
        const QRect r = pGrid->GetCellRect(i);
        CPatchItem *pItem = pGrid->SourceItem(i);
        // A slot that held a member keeps that item and gives it new values, so it is not treated
        // as removed and added again; another slot gets a new item. p is also the index of the
        // member's cell.
        const int p = pItem ? pEntry->IndexOf(pItem) : -1;
        if (p >= 0) {
            pItem->nUniverse = dialog.GetCellUniverse(i);
            pItem->SetAddress(dialog.GetCellChannel(i));
            pItem->nId = nBase + pGrid->Number(i);
            pEntry->cells[p] = r;
        } else {
            pItem =
                new CPatchItem(pEntry->pProfile, dialog.GetCellUniverse(i), dialog.GetCellChannel(i), pEntry->nIndex);
            pItem->nId = nBase + pGrid->Number(i);
            m_items.append(pItem);
            pEntry->items.append(pItem);
            pEntry->cells.append(r);
        }
        SetItemName(pItem, strName);
        keep.append(pItem);
    }
    // Members that ended up in no slot are missing from keep and are taken out here. The clipboard
    // is emptied next, since it may point to one of them.
    pEntry->RemoveItemsNotIn(keep, m_items, m_removedFixtures);
    m_clipboard.clear();
    UpdateActions();
    RepaintGrids();
    FillFirstChannels(false);
    UpdateNbFixtures();
}

// ---------------------------------------------------------------- the profile library

void CPatchTab::OnManufacturerChanged(int)
{
    // Filling the folder combo changes its index and fires this slot again; without the guard that
    // would lead straight into a subfolder.
    if (m_bRefilling)
        return;
    m_bRefilling = true;
    const QString strRoot = LibraryRoot();
    if (!m_strFolder.isEmpty()) {
        // ".." goes up one level by cutting at the last slash, but not above the root. Another
        // entry goes down into that folder, and an empty text lists the same folder again.
        const QString t = m_pFolderCombo->currentText();
        if (t == QStringLiteral("..")) {
            if (m_strFolder != strRoot)
                m_strFolder = m_strFolder.left(m_strFolder.lastIndexOf(QLatin1Char('/')));
        } else if (!t.isEmpty()) {
            m_strFolder += QLatin1Char('/') + t;
        }
    }
    if (m_strFolder.isEmpty())
        m_strFolder = strRoot;
    const QDir dir(m_strFolder);
    m_pProfileList->clear();
    for (const QString &f : dir.entryList(QDir::Files))
        m_pProfileList->AddProfile(RemoveFileSuffix(f), m_strFolder + QLatin1Char('/') + f);
    m_pFolderCombo->clear();
    const bool bRoot = m_strFolder == strRoot;
    for (const QString &d : dir.entryList(QDir::Dirs)) {
        if (d == QStringLiteral(".") || (bRoot && d == QStringLiteral("..")))
            continue;
        m_pFolderCombo->addItem(d);
    }
    // No entry is left selected, so that choosing one, even the first, counts as a change and
    // fires the slot.
    m_pFolderCombo->setCurrentIndex(-1);
    if (bRoot)
        m_pFolderLabel->setText(GetTradString(kTextManufacturer) + tr(" :"));
    else
        m_pFolderLabel->setText(m_strFolder.mid(m_strFolder.lastIndexOf(QLatin1Char('/')) + 1) + tr(" :"));
    m_bRefilling = false;
}

void CPatchTab::OnImportProfile()
{
    const QString strChosen =
        Prompts()->OpenFileName(this, tr("Import profile"), LibraryRoot(), tr("Profiles (*.vxp *.zir)"));
    if (strChosen.isEmpty())
        return;
    const QString strFileName = QFileInfo(strChosen).fileName();
    const QString strTarget = m_strFolder + QLatin1Char('/') + strFileName;
    const QString strText = RemoveFileSuffix(strFileName);
    const QString strChosenCanonical = QFileInfo(strChosen).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so an empty result must not count
    // as a match. A file chosen from the shown folder itself is selected without being copied.
    const bool bSame = !strChosenCanonical.isEmpty() && strChosenCanonical == QFileInfo(strTarget).canonicalFilePath();
    if (!bSame) {
        if (QFileInfo::exists(strTarget)) {
            if (Prompts()->Message(this, QMessageBox::Question, tr("Import profile"),
                                   tr("%1 already exists, do you want to overwrite it?").arg(strTarget),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
                return;
        }
        // Copied beside the target first and renamed over it, so that a
        // failure leaves the old file as it was.
        bool bCopied = false;
        {
            // Lies in the target's own folder, so the rename does not have to cross file systems.
            // The file is deleted with this object unless setAutoRemove(false) is reached.
            QTemporaryFile temp(m_strFolder + QStringLiteral("/.import-XXXXXX"));
            // The chosen path may name a FIFO or a device: only a regular
            // file of bounded size is copied, and a refused one fails as an
            // unreadable one does.
            QByteArray baProfile;
            if (CCheckedFile::Read(strChosen, CCheckedFile::kDocumentBytes, baProfile) && temp.open()) {
                // A short write or a failed flush counts as a failure before the old file is
                // touched.
                bCopied = temp.write(baProfile) == baProfile.size() && temp.flush();
                if (bCopied) {
                    temp.close();
                    // The rename does not replace an existing file, so the old one is removed
                    // first. Something at that path that is not a file is left there, and the
                    // import fails.
                    if (QFileInfo(strTarget).isFile())
                        QFile::remove(strTarget);
                    bCopied = !QFileInfo::exists(strTarget) && temp.rename(strTarget);
                    if (bCopied)
                        temp.setAutoRemove(false);
                }
            }
        }
        if (!bCopied) {
            Prompts()->Message(this, QMessageBox::Warning, tr("Import profile"),
                               tr("%1 could not be copied.").arg(strChosen), QMessageBox::Ok, QMessageBox::Ok);
            return;
        }
        m_pProfileList->AddProfile(strText, strTarget);
    }
    const QList<QListWidgetItem *> found =
        m_pProfileList->findItems(strText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Making another row current runs OnSelProfileChanged, which loads the profile and switches to
    // list mode.
    if (!found.isEmpty())
        m_pProfileList->setCurrentItem(found.first());
}

void CPatchTab::ImportProfileFromSelection()
{
    if (m_selection.IsEmpty())
        return;
    const CProfile *pFirst = m_selection.items.first()->pProfile;
    bool bSame = pFirst != nullptr;
    // Items may hold different profile objects made from one file, so path and current mode are
    // compared instead of pointers. A missing profile counts as a difference.
    for (int i = 1; bSame && i < m_selection.Count(); ++i) {
        const CProfile *pOther = m_selection.items.at(i)->pProfile;
        bSame = pOther && pOther->strFilePath == pFirst->strFilePath && pOther->nCurrentMode == pFirst->nCurrentMode;
    }
    if (!bSame) {
        Prompts()->Message(this, QMessageBox::Information, tr("Import profile"),
                           tr("There are different types of selected profiles"), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    CProfile *pCopy = new CProfile(*pFirst);
    pCopy->Analyse();
    // With the counter at 1, "Spot.vxp" becomes "Spot_I1.vxp", and the next import gets "_I2".
    pCopy->strFilePath = ReplaceFileSuffix(pFirst->strFilePath, QStringLiteral("_I%1.vxp").arg(g_nImportCounter));
    ++g_nImportCounter;
    if (m_pDlg) {
        m_pDlg->SetEditedProfile(pCopy);
        m_pDlg->Tabs()->setCurrentIndex(1);
    } else if (CShow *pShow = GetShow()) {
        // No dialog to hand it to: the show still takes it, so nothing leaks.
        pShow->loadedProfiles.append(pCopy);
        pShow->pendingFixtures.append(pCopy);
    } else {
        delete pCopy;
    }
}

void CPatchTab::ReplaceEntryProfile(CPatchMatrix *pEntry, CProfile *pProfile)
{
    const QRect oldBox = pEntry->pProfile ? pEntry->pProfile->GetBeamsRect(20, 20) : QRect();
    const QRect newBox = pProfile->GetBeamsRect(20, 20);
    pEntry->pProfile = pProfile;
    // Equal boxes leave the cells valid, and without an old box they cannot be measured. The entry
    // then gets the profile alone and is not marked as changed.
    if (!oldBox.isValid() || oldBox.size() == newBox.size())
        return;
    // The cells were measured in the old beam box: each keeps its column
    // and row in the new one, and the show's matrix is rebuilt from them.
    for (QRect &cell : pEntry->cells) {
        if (!cell.isValid())
            continue;
        // From a 20 by 20 box to a 40 by 20 one, the cell at (40, 20) is column 2, row 1 and moves
        // to (80, 20).
        const int nColumn = cell.left() / oldBox.width();
        const int nRow = cell.top() / oldBox.height();
        cell = QRect(nColumn * newBox.width(), nRow * newBox.height(), newBox.width(), newBox.height());
    }
    pEntry->bSecond = true;
}

void CPatchTab::UpdateSelectionProfiles()
{
    if (!m_pWorkingProfile)
        return;
    // Addresses stay as they are, so the new profile must have as many channels as the old ones; a
    // single mismatch stops the update before anything changes.
    const int nWorking = ChannelCountOf(m_pWorkingProfile);
    for (const CPatchItem *pItem : std::as_const(m_selection.items))
        if (ChannelCountOf(pItem->pProfile) != nWorking) {
            Prompts()->Message(this, QMessageBox::Information, tr("Update profile(s)"),
                               tr("The number of channels doesn't match with the selected profiles"), QMessageBox::Ok,
                               QMessageBox::Ok);
            return;
        }
    // Collected before PreparePatch empties the selection. One selected member brings in its whole
    // matrix, including members in other universes, since the entry holds one profile;
    // seenMatrices keeps a matrix from being gathered twice.
    QList<CPatchItem *> items;
    QList<CPatchMatrix *> entries;
    QList<int> seenMatrices;
    for (CPatchItem *pItem : std::as_const(m_selection.items)) {
        if (pItem->nMatrixIndex < 0) {
            if (!items.contains(pItem))
                items.append(pItem);
            continue;
        }
        if (seenMatrices.contains(pItem->nMatrixIndex))
            continue;
        seenMatrices.append(pItem->nMatrixIndex);
        for (CPatchMatrix *pEntry : std::as_const(m_matrices))
            if (pEntry->nIndex == pItem->nMatrixIndex) {
                entries.append(pEntry);
                for (CPatchItem *pMember : std::as_const(pEntry->items))
                    if (!items.contains(pMember))
                        items.append(pMember);
                break;
            }
    }
    QString strName;
    if (!PreparePatch(strName))
        return;
    // m_pWorkingProfile is read after PreparePatch, so in list mode the items get the show's copy
    // and not the list profile.
    for (CPatchItem *pItem : std::as_const(items))
        pItem->pProfile = m_pWorkingProfile;
    for (CPatchMatrix *pEntry : std::as_const(entries))
        ReplaceEntryProfile(pEntry, m_pWorkingProfile);
    RepaintGrids();
    UpdateActions();
}
