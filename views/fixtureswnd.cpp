/*
 * Runs the window around the 2-D fixture plan: it builds the tool bar, the function-key buttons
 * and the context actions, fills the view from the show and carries out the commands. The
 * selection lives in the items. Clicks and commands change them, the view emits selChanged, and
 * UpdateSelection then rebuilds the show's fixture and matrix lists from the items. Deleting,
 * assigning IDs and the draw flags work on those lists, while the placements move the selected
 * items directly. Fixtures and items point at each other, so removing a fixture means taking its
 * item out of the view and clearing the fixture's pointer too.
 */
#include "views/fixtureswnd.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "widgets/imainwindow.h"
#include "widgets/panes/ichannelswnd.h"
#include "widgets/panes/idmxchannelswnd.h"
#include "widgets/panes/ipresetswnd.h"
#include "widgets/iprompts.h"
#include "model/fixture/anytrue.h"
#include "model/fixture/fixturematrix.h"
#include "model/patch/patchrecords.h"
#include "model/profile/profile.h"
#include "model/show/group.h"
#include "model/show/show.h"
#include "model/show/showedit.h"
#include "model/show/viewsettings.h"
#include "model/tradtable.h"
#include "settings/settings.h"
#include "views/assignidsdlg.h"
#include "views/fixtureitem.h"
#include "views/fixturesview.h"
#include "views/groupshortcutdlg.h"
#include "views/matrixdimdlg.h"
#include "views/matrixitem.h"
#include "views/viewoptionsdlg.h"

namespace {

const QString kIcons = QStringLiteral(":/GDProject/Images/Icons/");

// One command of the window. The same row serves CreateActions, RetranslateUi and ShowDrawFlag, so
// text, icon and slot of a command stay together.
struct SActionRow
{
    // Null makes CreateActions take the translated text at once.
    const char *pszText; // the English text before RetranslateUi
    const char *pszIcon;
    int nTrad;
    bool bCheckable;
    // The slots take no argument; connect drops the checked state that QAction::triggered carries.
    void (CFixturesWnd::*slot)();
};

// The rows must stand in the order of EAction: m_actions[i] is made from row i, and ShowDrawFlag
// looks up a row's icon by the enum value. A row inserted in one place only would give every later
// action the wrong slot.
const SActionRow kActionRows[CFixturesWnd::ActionCount] = {
    {"New fixture", "AddFixture", 38, false, &CFixturesWnd::AddFixtures},
    {"Remove fixture", "DelFixture", 42, false, &CFixturesWnd::DelFixtures},
    {"Default levels", "DefaultLevels", 144, false, &CFixturesWnd::DefaultLevels},
    {nullptr, "AssignIDs", 286, false, &CFixturesWnd::AssignIDs},
    {"Zoom In", "ZoomIn", 46, false, &CFixturesWnd::ZoomIn},
    {"Zoom Out", "ZoomOut", 47, false, &CFixturesWnd::ZoomOut},
    {"Draw picture", "DrawPicture", 114, true, &CFixturesWnd::DrawPicture},
    {"Draw colors", "DrawColors", 168, true, &CFixturesWnd::DrawColors},
    {"Draw full colors", "DrawFullColors", 376, true, &CFixturesWnd::DrawFullColors},
    {"Options", "Params", 145, false, &CFixturesWnd::Options},
    {"Lock", "Lock", 107, true, &CFixturesWnd::Lock},
    {"Pos Line", "PosLine", 115, false, &CFixturesWnd::SetPosLine},
    {"Pos Circle", "PosCircle", 116, false, &CFixturesWnd::SetPosCircle},
    {"Pos Matrix", "PosMatrix", 117, false, &CFixturesWnd::SetPosMatrix},
    {"ShortCut", "AddGroup", 312, false, &CFixturesWnd::AddGroup},
    {"Select Activ", "SelectActiv", 311, false, &CFixturesWnd::SelectActiv},
    {"Select All", "SelectAll", 151, false, &CFixturesWnd::SelectAll},
    {"Select 1/2", "Select12", 152, false, &CFixturesWnd::Select12},
    {"Invert Selection", "InvertSelect", 153, false, &CFixturesWnd::InvertSelection},
};

// The checked look is a separate picture: "Lock" gives Lock.png, and LockCheck.png with bCheck.
QIcon IconOf(const char *pszName, bool bCheck = false)
{
    return QIcon(kIcons + QLatin1String(pszName) + (bCheck ? QStringLiteral("Check.png") : QStringLiteral(".png")));
}

// The zoom steps, compared exactly: a factor read from a file that is no
// step jumps to the largest or the smallest.
constexpr float kZoomSteps[] = {0.1f, 0.25f, 0.5f, 1.0f, 2.0f, 3.0f};
constexpr int kZoomStepCount = int(std::size(kZoomSteps));

// Index of the step, or -1 for a factor that is not in the table. The exact comparison works for
// zooms set by ZoomIn and ZoomOut because these copy table entries and do no arithmetic on them.
int ZoomStepOf(float f)
{
    for (int i = 0; i < kZoomStepCount; ++i) {
        if (kZoomSteps[i] == f)
            return i;
    }
    return -1;
}

// From 1.0, step 3, the result is step 4, 2.0. The last step stays at 3.0, and a factor such as
// 0.7 has index -1 and also gives 3.0.
float NextZoomIn(float f)
{
    const int i = ZoomStepOf(f);
    return i >= 0 && i + 1 < kZoomStepCount ? kZoomSteps[i + 1] : kZoomSteps[kZoomStepCount - 1];
}

float NextZoomOut(float f)
{
    const int i = ZoomStepOf(f);
    return i > 0 ? kZoomSteps[i - 1] : kZoomSteps[0];
}

// Some channel of the fixture's current mode has a work level above 0.
// Channels outside the universe or the show's universes are not read.
bool IsActive(CShow &show, const CFixture *pFixture)
{
    if (!pFixture || !pFixture->pProfile || pFixture->nUniverse >= show.nUniverses)
        return false;
    const int nChannels = pFixture->pProfile->GetNbChannel();
    for (int i = 0; i < nChannels; ++i) {
        const unsigned char *pLevel = show.WorkLevel(pFixture, pFixture->pProfile->GetModeChannel(i));
        // The first lit channel settles the answer. A null level pointer counts as dark, and the
        // search goes on with the next channel.
        if (pLevel && *pLevel > 0)
            return true;
    }
    return false;
}

// The name up to its last ".", then "." and the ID.
QString NameWithId(const QString &strName, int nId)
{
    // "Spot.3" with ID 12 becomes "Spot.12", and so does "Spot" without a dot. Only the last part
    // is replaced: "Par.A.3" becomes "Par.A.12". The number is put into its own small string
    // first, so a percent sign in the name is never taken for a placeholder.
    const qsizetype nDot = strName.lastIndexOf(QLatin1Char('.'));
    return (nDot < 0 ? strName : strName.left(nDot)) + QStringLiteral(".%1").arg(nId);
}

} // namespace

// The order matters. The view must exist before CreateActions hands it the context actions, the
// key list and the buttons before UpdateGroupButtons compares them, and the actions before
// anything enables or renames them.
CFixturesWnd::CFixturesWnd(QWidget *pParent)
    : QWidget(pParent)
{
    setObjectName(QStringLiteral("CFixturesWndClass"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("CFixturesWnd"));
    UpdateRefreshPeriod();

    m_pToolBar = new QToolBar(this);
    m_pToolBar->setIconSize(QSize(32, 32));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pGroupBar = new QToolBar(this);
    m_pGroupBar->setOrientation(Qt::Vertical);
    m_pGroupBar->setIconSize(QSize(32, 32));
    m_pGroupBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setAlignment(Qt::AlignCenter);

    // Qt numbers the function keys consecutively, so index 0 holds F1, index 1 F2 and so on. The
    // buttons use the same index.
    for (int i = 0; i < kFunctionKeys; ++i)
        m_functionKeys.append(Qt::Key_F1 + i);

    const CShow *pShow = GetShow();
    m_pView = new CFixturesView(false, pShow ? pShow->fViewScale : 1.0f, this);
    connect(m_pView, &CFixturesView::selChanged, this, &CFixturesWnd::OnSelChanged);
    m_pScrollArea->setWidget(m_pView);

    auto *pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pToolBar, 0, 0, 1, 2);
    pLayout->addWidget(m_pGroupBar, 1, 0);
    pLayout->addWidget(m_pScrollArea, 1, 1);

    CreateActions();
    UpdateGroupButtons();
    DisableSelectionActions();
    RetranslateUi();
}

// This body runs before QWidget's destructor deletes the child widgets, so the view and its items
// still exist while the pointers to them are cleared. Without a show there is nothing to clear.
CFixturesWnd::~CFixturesWnd()
{
    // The items point to fixtures the show may already have let go; the
    // fixtures must not keep pointers to items that are about to go.
    if (CShow *pShow = GetShow()) {
        for (CFixture *pFixture : std::as_const(pShow->fixtures)) {
            if (pFixture)
                pFixture->SetItem(nullptr);
        }
        for (CFixtureMatrix *pMatrix : std::as_const(pShow->matrices)) {
            if (pMatrix)
                pMatrix->SetItem(nullptr);
        }
    }
}

// Needs the view and both tool bars. The actions are children of this window, which deletes them;
// the bars and the context menu only refer to them.
void CFixturesWnd::CreateActions()
{
    for (int i = 0; i < ActionCount; ++i) {
        const SActionRow &row = kActionRows[i];
        const QString strText = row.pszText ? QString::fromLatin1(row.pszText) : GetTradString(row.nTrad);
        auto *pAction = new QAction(IconOf(row.pszIcon), strText, this);
        pAction->setCheckable(row.bCheckable);
        connect(pAction, &QAction::triggered, this, row.slot);
        m_actions[i] = pAction;
    }
    // This tick comes from the settings, not from the selection, so it is set here once and
    // afterwards by DrawColors.
    const bool bDrawColors = DrawColorsSetting();
    m_actions[ActDrawColors]->setIcon(IconOf("DrawColors", bDrawColors));
    m_actions[ActDrawColors]->setChecked(bDrawColors);

    // ActionCount is no action and serves as the mark for a separator. ActDrawFullColors is not in
    // this list; it is reached through the context menu.
    const EAction toolBar[] = {
        ActAdd,         ActRemove,     ActDefaultLevels, ActAssignIds,   ActionCount,  ActZoomIn,   ActZoomOut,
        ActDrawPicture, ActDrawColors, ActOptions,       ActionCount,    ActLock,      ActPosLine,  ActPosCircle,
        ActPosMatrix,   ActionCount,   ActShortCut,      ActSelectActiv, ActSelectAll, ActSelect12, ActInvertSelection};
    for (EAction e : toolBar) {
        if (e == ActionCount)
            m_pToolBar->addSeparator();
        else
            m_pToolBar->addAction(m_actions[e]);
    }
    // The view places its separators by position, after the second and the fourth entry, so a new
    // entry shifts them. These are the same QAction objects as on the tool bar, so enabled state
    // and ticks agree in both places.
    m_pView->SetContextActions({m_actions[ActRemove], m_actions[ActAssignIds], m_actions[ActDrawPicture],
                                m_actions[ActDrawFullColors], m_actions[ActPosLine], m_actions[ActPosCircle],
                                m_actions[ActPosMatrix]});

    for (int i = 1; i <= kFunctionKeys; ++i) {
        auto *pButton = new QAction(QIcon(QStringLiteral(":/GDProject/Images/Fx/F%1.png").arg(i)),
                                    QStringLiteral("F%1").arg(i), this);
        // The data is the zero-based index, 0 for F1, with which OnFx looks up the key. It equals
        // the button's place in m_groupButtons.
        pButton->setData(i - 1);
        connect(pButton, &QAction::triggered, this, &CFixturesWnd::OnFx);
        m_pGroupBar->addAction(pButton);
        m_groupButtons.append(pButton);
    }
}

// Goes through the actions only; the function-key buttons keep their F1, F2 labels. It can be
// called again whenever the language changes, since it reads each text anew.
void CFixturesWnd::RetranslateUi()
{
    for (int i = 0; i < ActionCount; ++i) {
        const QString strText = GetTradString(kActionRows[i].nTrad);
        m_actions[i]->setText(strText);
        m_actions[i]->setToolTip(strText);
    }
}

bool CFixturesWnd::DrawColorsSetting() const
{
    const CSettings *pSettings = GetSettings();
    return pSettings && pSettings->bDrawColors2D;
}

void CFixturesWnd::SetModified()
{
    if (IMainWindow *pMain = GetMainWindow())
        pMain->SetModified();
}

// ---------------------------------------------------------------- states

void CFixturesWnd::SetSelectionActionsEnabled(bool bEnabled)
{
    // Remove also serves as the marker for the whole set: UpdateSelection looks at its state to
    // learn whether the selection actions are on.
    m_actions[ActRemove]->setEnabled(bEnabled);
    m_actions[ActDefaultLevels]->setEnabled(bEnabled);
    m_actions[ActAssignIds]->setEnabled(bEnabled);
    // Draw picture stays off while the draw-colours setting is on, whatever the selection.
    m_actions[ActDrawPicture]->setEnabled(bEnabled && !DrawColorsSetting());
    // The placements move items, so a locked plan keeps them off even with a selection.
    const bool bPlace = bEnabled && !m_pView->IsLocked();
    m_actions[ActPosLine]->setEnabled(bPlace);
    m_actions[ActPosCircle]->setEnabled(bPlace);
    m_actions[ActPosMatrix]->setEnabled(bPlace);
}

// Switches off regardless of lock and settings. ActDrawFullColors is in neither this set nor the
// one above; its slot returns by itself when no fixture is selected.
void CFixturesWnd::DisableSelectionActions()
{
    for (EAction e :
         {ActRemove, ActDefaultLevels, ActAssignIds, ActDrawPicture, ActPosLine, ActPosCircle, ActPosMatrix})
        m_actions[e]->setEnabled(false);
}

// Brings the Lock tick and the placements in line with the view's lock. It looks at the lock alone
// and not at the selection.
void CFixturesWnd::UpdateLockActions()
{
    const bool bLocked = m_pView->IsLocked();
    m_actions[ActLock]->setChecked(bLocked);
    for (EAction e : {ActPosLine, ActPosCircle, ActPosMatrix})
        m_actions[e]->setEnabled(!bLocked);
}

// Sets tick and icon together, as the icon has its own checked picture. setChecked does not emit
// triggered, so the command's slot does not run again.
void CFixturesWnd::ShowDrawFlag(EAction eAction, bool bOn)
{
    m_actions[eAction]->setChecked(bOn);
    m_actions[eAction]->setIcon(IconOf(kActionRows[eAction].pszIcon, bOn));
}

// Switches the commands and the view's input without touching the live flag, unlike DisableEditing
// and EnableEditing.
void CFixturesWnd::SetEditingEnabled(bool bEnabled)
{
    SetSelectionActionsEnabled(bEnabled);
    m_actions[ActAdd]->setEnabled(bEnabled);
    m_pView->setEnabled(bEnabled);
}

// Besides blocking input this turns the live flag on, which makes the items show levels and lets
// OnShowTick repaint them.
void CFixturesWnd::DisableEditing()
{
    DisableSelectionActions();
    m_actions[ActAdd]->setEnabled(false);
    m_pView->setEnabled(false);
    m_pView->SetLive(true);
}

// Takes back DisableEditing. Turning live off also ends the repaints from OnShowTick. The lock
// still holds back the placements, and the draw-colours setting still holds back Draw picture.
void CFixturesWnd::EnableEditing()
{
    m_pView->SetLive(false);
    m_actions[ActRemove]->setEnabled(true);
    m_actions[ActDefaultLevels]->setEnabled(true);
    m_actions[ActAssignIds]->setEnabled(true);
    m_actions[ActDrawPicture]->setEnabled(!DrawColorsSetting());
    const bool bPlace = !m_pView->IsLocked();
    for (EAction e : {ActPosLine, ActPosCircle, ActPosMatrix})
        m_actions[e]->setEnabled(bPlace);
    m_actions[ActAdd]->setEnabled(true);
    m_pView->setEnabled(true);
}

void CFixturesWnd::RefreshLevels()
{
    // Without the setting a repaint is needed only in live mode, and there OnShowTick paces it.
    if (DrawColorsSetting())
        m_pView->update();
}

// The period is a copy, so a changed factor in the settings counts only after the next call.
// Without settings the factor is 2.
void CFixturesWnd::UpdateRefreshPeriod()
{
    const CSettings *pSettings = GetSettings();
    m_nRefreshPeriod = kRefreshStepMs * (pSettings ? pSettings->n2DRefreshFactor : 2);
}

// Adds up tick times until the period is reached. The counter restarts at 0 and drops the excess:
// with a period of 100 ms and ticks of 40 ms the repaint comes at 120 ms, and the next one 120 ms
// later.
void CFixturesWnd::OnShowTick(int nElapsedMs)
{
    if (!m_pView->IsLive())
        return;
    m_nElapsed += nElapsedMs;
    if (m_nElapsed >= m_nRefreshPeriod) {
        m_pView->update();
        m_nElapsed = 0;
    }
}

// False means that settings was left untouched.
bool CFixturesWnd::GetViewSettings(CViewSettings &settings)
{
    if (!m_pView)
        return false;
    m_pView->GetViewSettings(settings);
    return true;
}

// ---------------------------------------------------------------- show

void CFixturesWnd::LoadShow()
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    // These setters only store values. Picture, picture mode and zoom must all be in place before
    // SetArea below, since that sizes the widget and rebuilds the background from them.
    m_pView->SetLocked(pShow->bViewLocked);
    m_pView->SetDrawGrid(pShow->bGridShown);
    m_pView->SetMagnet(pShow->bSnapToGrid);
    m_pView->SetDrawPicture(pShow->bBackgroundImageShown);
    m_pView->SetBackgroundColor(pShow->backgroundColor);
    m_pView->SetPicturePath(pShow->strBackgroundImage);
    m_pView->SetPictureMode(pShow->nImageMode);
    m_pView->LoadPicture();
    // The zoom travels with the project too; a factor that cannot size the
    // plan falls back to 1.
    const float fZoom = pShow->fViewScale;
    // The finite test also turns down NaN. A value between the steps, such as 0.7, is kept as it
    // is, while 4.0 or 0 becomes 1.
    m_pView->SetZoom(std::isfinite(fZoom) && fZoom > 0.0f && fZoom <= 3.0f ? fZoom : 1.0f);
    m_actions[ActZoomIn]->setEnabled(m_pView->Zoom() < 3.0f);
    m_actions[ActZoomOut]->setEnabled(m_pView->Zoom() > 0.1f);

    const QRect &stored = pShow->viewRect;
    // QRect's right and bottom are inclusive, hence the + 1: a stored (0, 0)-(599, 399) is an area
    // of 600 x 400.
    const int nWidth = stored.right() - stored.left() + 1;
    const int nHeight = stored.bottom() - stored.top() + 1;
    // An empty rectangle has its right edge left of its left one: (0, 0)-(-1, -1) gives -1, and
    // the plan takes the default size. A difference of 0 is a valid width or height of one unit.
    if (stored.right() - stored.left() < 0 || stored.bottom() - stored.top() < 0)
        m_pView->SetArea(600, 400);
    else
        m_pView->SetArea(nWidth, nHeight);
    // The old items must go before the new ones are added, or a reload would show everything
    // twice.
    m_pView->DeleteItems();

    for (CFixture *pFixture : std::as_const(pShow->fixtures)) {
        // An ID of 0 or more means that the fixture belongs to a matrix; it is shown by the
        // matrix's item below and gets none of its own.
        if (!pFixture || pFixture->nMatrixId >= 0)
            continue;
        auto *pItem = new CFixtureItem(pFixture, false);
        pItem->rect.moveTopLeft(QPoint(pFixture->nPosX, pFixture->nPosY));
        // The link goes both ways: the item was built with its fixture, and the fixture learns its
        // item here. The view owns the item from AddItem on.
        pFixture->SetItem(pItem);
        m_pView->AddItem(pItem);
    }
    for (CFixtureMatrix *pMatrix : std::as_const(pShow->matrices)) {
        if (!pMatrix)
            continue;
        auto *pItem = new CMatrixItem(pMatrix);
        pItem->rect.moveTopLeft(QPoint(pMatrix->nPosX, pMatrix->nPosY));
        pItem->SetMatrix(pMatrix);
        pMatrix->SetItem(pItem);
        // All members share the matrix's one item, so no member may be treated as the owner of the
        // item it points to.
        for (CFixture *pMember : std::as_const(pMatrix->fixtures)) {
            if (pMember)
                pMember->SetItem(pItem);
        }
        m_pView->AddMatrixItem(pItem);
    }
    // DisableSelectionActions has to come after UpdateLockActions, which enables the placements on
    // an unlocked plan even though nothing is selected yet.
    UpdateLockActions();
    UpdateGroupButtons();
    DisableSelectionActions();
    m_pView->update();
}

void CFixturesWnd::OnSelChanged()
{
    UpdateSelection();
}

// Rebuilds the show's two selection lists from the items' flags and beam masks, then sets the
// actions and ticks to match. The lists are filled from nothing each time, so calling it twice
// does no harm.
void CFixturesWnd::UpdateSelection()
{
    CShow *pShow = GetShow();
    // A call that arrives while the lists are being rebuilt is dropped. Otherwise it would clear
    // them halfway through the loops below.
    if (m_bUpdatingSelection || !pShow)
        return;
    m_bUpdatingSelection = true;
    pShow->selectedFixtures.clear();
    pShow->selectedMatrices.clear();
    for (const CFixtureItem *pItem : m_pView->Items()) {
        CFixture *pFixture = pItem->pFixture;
        if (!pItem->bSelected || !pFixture)
            continue;
        QList<CFixture *> &selected = pShow->selectedFixtures;
        // Inserts before the first larger ID, which keeps the single fixtures in ascending order:
        // 3 goes between 2 and 5. Fixtures with equal IDs stay in the order of their items.
        const auto at = std::find_if(selected.begin(), selected.end(),
                                     [pFixture](const CFixture *p) { return p->nId > pFixture->nId; });
        selected.insert(at, pFixture);
    }
    for (const CMatrixItem *pItem : m_pView->MatrixItems()) {
        if (!pItem->bSelected || !pItem->pMatrix)
            continue;
        // Only members with at least one selected beam count. They follow the single fixtures in
        // the matrix's own order and are not sorted in by ID.
        for (CFixture *pMember : std::as_const(pItem->pMatrix->fixtures)) {
            if (pMember && AnyTrue(pMember->beamMask))
                pShow->selectedFixtures.append(pMember);
        }
        pShow->selectedMatrices.append(pItem->pMatrix);
    }

    // The enabled states change only when the selection turns from empty to filled or back, with
    // Remove's state telling which it was. The ticks are set each time, since the leading fixture
    // may have changed.
    if (pShow->selectedFixtures.isEmpty()) {
        if (m_actions[ActRemove]->isEnabled())
            DisableSelectionActions();
        ShowDrawFlag(ActDrawPicture, false);
        ShowDrawFlag(ActDrawFullColors, false);
    } else {
        if (!m_actions[ActRemove]->isEnabled())
            SetSelectionActionsEnabled(true);
        // The first fixture stands for all: the one with the lowest ID among the single fixtures,
        // or else the first selected member of a matrix.
        const CFixture *pFirst = pShow->selectedFixtures.first();
        ShowDrawFlag(ActDrawPicture, pFirst->bDrawPicture);
        ShowDrawFlag(ActDrawFullColors, pFirst->bDrawFull);
    }
    // Runs once both lists are complete, and before the guard is lifted.
    pShow->AnalyseSelection();
    m_bUpdatingSelection = false;
}

// Empties the show's lists and the items' selection together. If the items kept theirs, the next
// UpdateSelection would bring the old selection back.
void CFixturesWnd::ClearSelection()
{
    if (CShow *pShow = GetShow()) {
        pShow->selectedFixtures.clear();
        pShow->selectedMatrices.clear();
    }
    DisableSelectionActions();
    m_pView->DeselectAll(true);
    if (CShow *pShow = GetShow())
        pShow->AnalyseSelection();
}

// ---------------------------------------------------------------- groups

void CFixturesWnd::UpdateGroupButtons()
{
    // A button is visible only while some group uses its key, and the whole bar disappears when no
    // key is used. Without a show all are hidden.
    const CShow *pShow = GetShow();
    bool bAny = false;
    for (int i = 0; i < kFunctionKeys; ++i) {
        bool bUsed = false;
        if (pShow) {
            bUsed = std::any_of(pShow->groups.cbegin(), pShow->groups.cend(),
                                [&](const CGroup *pGroup) { return pGroup && pGroup->nKey == m_functionKeys[i]; });
        }
        m_groupButtons[i]->setVisible(bUsed);
        bAny = bAny || bUsed;
    }
    m_pGroupBar->setVisible(bAny);
}

// Toggles the group on this key and returns true when one was found, so false tells the caller
// that the key did nothing here. Playback and an open effect editor block it.
bool CFixturesWnd::SelectGroupByKey(int nKey, bool bCtrl)
{
    (void)bCtrl;
    CShow *pShow = GetShow();
    IMainWindow *pMain = GetMainWindow();
    if (!pShow || pShow->IsPlaying() || (pMain && pMain->EffectEditor()))
        return false;
    for (const CGroup *pGroup : std::as_const(pShow->groups)) {
        if (!pGroup || pGroup->nKey != nKey)
            continue;
        // The first group with the key wins; later ones with the same key are not reached. Both
        // view calls emit selChanged, and that brings the show's lists up to date through
        // OnSelChanged.
        if (pShow->IsGroupSelected(pGroup->fixtures, pGroup->beamMasks))
            m_pView->DeselectGroup(pGroup->fixtures, pGroup->beamMasks);
        else
            m_pView->SelectGroup(pGroup->fixtures, pGroup->beamMasks);
        return true;
    }
    return false;
}

void CFixturesWnd::OnFx()
{
    // sender() is the button only when a signal started the call; a direct call finds none and
    // does nothing.
    const auto *pButton = qobject_cast<QAction *>(sender());
    if (!pButton)
        return;
    const int nIndex = pButton->data().toInt();
    if (nIndex < 0 || nIndex >= kFunctionKeys)
        return;
    SelectGroupByKey(m_functionKeys[nIndex], false);
}

void CFixturesWnd::AddGroup()
{
    CGroupShortCutDlg dialog(this);
    dialog.activateWindow();
    if (Prompts()->Exec(dialog) == QDialog::Accepted)
        UpdateGroupButtons();
}

// ---------------------------------------------------------------- edits

void CFixturesWnd::DelFixtures()
{
    // Playback blocks deletion before anything is touched. From the wait cursor on there is no
    // early return, so the cursor is restored on the way out.
    CShow *pShow = GetShow();
    if (!pShow || pShow->IsPlaying())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The patch change and the panels' rebuild are one edit: nothing
        // writes levels until both are done.
        const CShowEdit edit(*pShow);
        // Collects single fixtures and matrix members, so that the show deletes them in one call
        // after their items are gone.
        QList<CFixture *> deleted;
        for (CFixture *pFixture : std::as_const(pShow->selectedFixtures)) {
            // A matrix member cannot be deleted alone. It goes only with its whole matrix, in the
            // loop further down.
            if (!pFixture || pFixture->nMatrixId >= 0)
                continue;
            for (CFixtureItem *pItem : m_pView->Items()) {
                if (pItem->pFixture == pFixture) {
                    // RemoveItem changes the list this loop walks, so the break must follow at
                    // once. It also hands over ownership, hence the delete.
                    m_pView->RemoveItem(pItem);
                    delete pItem;
                    break;
                }
            }
            pFixture->SetItem(nullptr);
            deleted.append(pFixture);
        }
        // A copy, because selectedMatrices loses entries inside the loop.
        const QList<CFixtureMatrix *> matrices = pShow->selectedMatrices;
        for (qsizetype i = matrices.size() - 1; i >= 0; --i) {
            CFixtureMatrix *pMatrix = matrices[i];
            if (!pMatrix)
                continue;
            for (CFixture *pMember : std::as_const(pMatrix->fixtures)) {
                // Keeps a fixture from being listed, and so deleted, twice.
                if (pMember && !deleted.contains(pMember)) {
                    pMember->SetItem(nullptr);
                    deleted.append(pMember);
                }
            }
            for (CMatrixItem *pItem : m_pView->MatrixItems()) {
                if (pItem->pMatrix == pMatrix) {
                    m_pView->RemoveMatrixItem(pItem);
                    delete pItem;
                    break;
                }
            }
            pShow->selectedMatrices.removeAll(pMatrix);
            // Comes last for this matrix: the members and the item were found through pMatrix,
            // which must not be used after this.
            pShow->DeleteMatrix(pMatrix);
        }
        pShow->DeleteFixtures(deleted, false);
        // Empties the selection lists, which could still name deleted fixtures, before the
        // universes and the panels are brought up to date.
        ClearSelection();
        pShow->UpdateActiveUniverses(false);
        m_pView->update();

        if (IMainWindow *pMain = GetMainWindow())
            pMain->RebuildLevelPanels(edit);
    }
    // The edit ended with the block above, so levels may be written again by now.
    QApplication::restoreOverrideCursor();
    SetModified();
}

void CFixturesWnd::AssignIDs()
{
    CShow *pShow = GetShow();
    if (!pShow || pShow->selectedFixtures.isEmpty())
        return;
    // The records belong to this method. The inner block destroys the dialog before qDeleteAll
    // frees the records it was given.
    QList<CPatchItem *> records;
    for (CFixture *pFixture : std::as_const(pShow->selectedFixtures)) {
        if (!pFixture)
            continue;
        auto *pRecord =
            new CPatchItem(pFixture->pProfile, pFixture->nUniverse, pFixture->nAddress, pFixture->nMatrixId);
        pRecord->SetFromFixture(pFixture);
        records.append(pRecord);
    }
    IMainWindow *pMain = GetMainWindow();
    int nResult = QDialog::Rejected;
    {
        CAssignIdsDlg dialog(records, this);
        // The show is halted only while the dialog is open and resumes on Cancel as well as on OK.
        // Both calls must stay in pairs.
        if (pMain)
            pMain->SetShowHalted(true);
        nResult = Prompts()->Exec(dialog);
        if (pMain)
            pMain->SetShowHalted(false);
        if (nResult == QDialog::Accepted) {
            for (int j = 0; j < dialog.Count(); ++j) {
                CFixture *pFixture = dialog.GetFixture(j);
                const int nId = dialog.GetId(j);
                // An unchanged ID is skipped, which also leaves that fixture's name as it was.
                if (!pFixture || pFixture->nId == nId)
                    continue;
                pShow->SetFixtureId(pFixture, nId);
                pFixture->strName = NameWithId(pFixture->strName, nId);
            }
        }
    }
    qDeleteAll(records);
    if (nResult != QDialog::Accepted)
        return;
    m_pView->update();
    // The selection list is ordered by ID, so new IDs call for a rebuild.
    UpdateSelection();
    SetModified();
}

void CFixturesWnd::DefaultLevels()
{
    if (CShow *pShow = GetShow())
        pShow->ApplyDefaultLevels(true, true, false);
}

void CFixturesWnd::Options()
{
    CViewOptionsDlg dialog(m_pView, this);
    if (Prompts()->Exec(dialog) != QDialog::Accepted)
        return;
    m_pView->SetDrawGrid(dialog.GridBox()->isChecked());
    m_pView->SetMagnet(dialog.MagnetBox()->isChecked());
    m_pView->SetBackgroundColor(dialog.Color());
    m_pView->SetDrawPicture(dialog.ImageBox()->isChecked());
    m_pView->SetPicturePath(dialog.PathEdit()->text());
    m_pView->SetPictureMode(dialog.ModeCombo()->currentIndex());
    // The picture must be loaded before SetArea, which builds the background from it.
    if (m_pView->DrawPicture())
        m_pView->LoadPicture();
    m_pView->SetArea(dialog.WidthBox()->value(), dialog.HeightBox()->value());
    SetModified();
}

// ---------------------------------------------------------------- zoom and flags

void CFixturesWnd::ZoomIn()
{
    // Does nothing at the largest step. The factor is stored first and then takes effect through
    // ResizeToArea.
    const float fZoom = m_pView->Zoom();
    if (fZoom >= 3.0f)
        return;
    const float fNext = NextZoomIn(fZoom);
    // The exact comparison holds because NextZoomIn returns a table entry: from 2.0 it gives 3.0
    // and the button goes off. Leaving the smallest step makes Zoom Out available again.
    if (fNext == 3.0f)
        m_actions[ActZoomIn]->setEnabled(false);
    if (!m_actions[ActZoomOut]->isEnabled())
        m_actions[ActZoomOut]->setEnabled(true);
    m_pView->SetZoom(fNext);
    m_pView->ResizeToArea();
}

void CFixturesWnd::ZoomOut()
{
    const float fZoom = m_pView->Zoom();
    if (fZoom <= 0.1f)
        return;
    const float fNext = NextZoomOut(fZoom);
    // From 0.25 the next step is 0.1, the smallest, so the button goes off.
    if (fNext == 0.1f)
        m_actions[ActZoomOut]->setEnabled(false);
    if (!m_actions[ActZoomIn]->isEnabled())
        m_actions[ActZoomIn]->setEnabled(true);
    m_pView->SetZoom(fNext);
    m_pView->ResizeToArea();
}

// Flips a program setting rather than a property of the show, so SetModified is not called.
void CFixturesWnd::DrawColors()
{
    CSettings *pSettings = GetSettings();
    // Without settings the result stays off, and setChecked below takes back the tick Qt has just
    // set by itself.
    const bool bOn = pSettings ? !pSettings->bDrawColors2D : false;
    if (pSettings)
        pSettings->bDrawColors2D = bOn;
    m_actions[ActDrawColors]->setChecked(bOn);
    m_actions[ActDrawColors]->setIcon(IconOf("DrawColors", bOn));
    m_actions[ActDrawPicture]->setEnabled(!bOn);
    m_pView->update();
}

void CFixturesWnd::DrawPicture()
{
    ToggleDrawFlag(&CFixture::bDrawPicture, &CFixtureMatrix::bDrawPicture, ActDrawPicture);
}

void CFixturesWnd::DrawFullColors()
{
    ToggleDrawFlag(&CFixture::bDrawFull, &CFixtureMatrix::bDrawFull, ActDrawFullColors);
}

// Shared by both draw flags; the member pointers say which flag of fixtures and matrices is meant.
// All selected ones get the same new value, the opposite of the leader's: with the leader off and
// others on, everything ends up on.
void CFixturesWnd::ToggleDrawFlag(bool CFixture::*pFixtureFlag, bool CFixtureMatrix::*pMatrixFlag, EAction eAction)
{
    CShow *pShow = GetShow();
    // The test also protects the call of first() below, which needs a non-empty list.
    if (!pShow || pShow->selectedFixtures.isEmpty())
        return;
    // The first selected matrix leads, else the first selected fixture.
    const bool bOn = !(pShow->selectedMatrices.isEmpty() ? pShow->selectedFixtures.first()->*pFixtureFlag
                                                         : pShow->selectedMatrices.first()->*pMatrixFlag);
    for (CFixture *pFixture : std::as_const(pShow->selectedFixtures))
        pFixture->*pFixtureFlag = bOn;
    for (CFixtureMatrix *pMatrix : std::as_const(pShow->selectedMatrices))
        pMatrix->*pMatrixFlag = bOn;
    ShowDrawFlag(eAction, bOn);
    m_pView->update();
    SetModified();
}

void CFixturesWnd::Lock()
{
    // The state is taken from the view and not from the action's tick; UpdateLockActions then sets
    // the tick to match.
    m_pView->SetLocked(!m_pView->IsLocked());
    UpdateLockActions();
    SetModified();
}

// ---------------------------------------------------------------- placements

QList<CFixtureItem *> CFixturesWnd::SelectedItems() const
{
    // Gives the items in the view's order, not by ID, and that is the order in which the
    // placements lay them out. Matrix items are not included, so the placements leave matrices
    // where they are.
    QList<CFixtureItem *> selected;
    for (CFixtureItem *pItem : m_pView->Items()) {
        if (pItem->bSelected)
            selected.append(pItem);
    }
    return selected;
}

void CFixturesWnd::EndPlacement()
{
    m_pView->update();
    SetModified();
}

void CFixturesWnd::SetPosLine()
{
    const QList<CFixtureItem *> selected = SelectedItems();
    if (m_pView->IsLocked() || selected.isEmpty())
        return;
    // Read once before the first move, since moving items changes the answer.
    const QPoint topLeft = m_pView->GetSelectedTopLeft();
    int x = topLeft.x();
    for (CFixtureItem *pItem : selected) {
        pItem->rect.moveTopLeft(QPoint(x, topLeft.y()));
        m_pView->ClampToArea(pItem);
        // Each item starts where the one before ends: from 10, widths of 40 and 30 give the places
        // 10, 50 and 80. x goes on growing when ClampToArea holds an item back, so items beyond
        // the right edge pile up there.
        x += pItem->rect.width();
    }
    EndPlacement();
}

void CFixturesWnd::SetPosCircle()
{
    const QList<CFixtureItem *> selected = SelectedItems();
    if (m_pView->IsLocked() || selected.isEmpty())
        return;
    const int n = int(selected.size());
    int nWidest = 0;
    int nTallest = 0;
    for (const CFixtureItem *pItem : selected) {
        nWidest = std::max(nWidest, pItem->rect.width());
        nTallest = std::max(nTallest, pItem->rect.height());
    }
    // The radius grows with the number of items: six items of 32 x 32 give 32 * 6 / 3 = 64. Each
    // then has an arc of about 2.1 times its size. The division drops the remainder, so one such
    // item gets 10.
    const int r = std::min(nWidest, nTallest) * n / 3;
    // This is the middle of the top-left corners, and the loop places top-left corners too, so the
    // circle is centred on it. It must be read before the first item moves.
    const QPoint centre = m_pView->GetSelectedCenter();
    for (int k = 0; k < n; ++k) {
        // Item 0 lies to the right of the centre. As y grows downwards, the others follow
        // clockwise: with four items the second is below the centre.
        const float a = float(k) * 2.0f * std::numbers::pi_v<float> / float(n);
        const float fCos = std::cos(a);
        const float fSin = std::sin(a);
        const int nLeft = int(std::trunc(float(centre.x()) + float(r) * fCos));
        const int nTop = int(std::trunc(float(centre.y()) + float(r) * fSin));
        selected[k]->rect.moveTopLeft(QPoint(nLeft, nTop));
        m_pView->ClampToArea(selected[k]);
    }
    EndPlacement();
}

void CFixturesWnd::SetPosMatrix()
{
    const QList<CFixtureItem *> selected = SelectedItems();
    if (m_pView->IsLocked() || selected.isEmpty())
        return;
    CMatrixDimDlg dialog(int(selected.size()), m_pView);
    // Cancel leaves all items where they are.
    if (Prompts()->Exec(dialog) != QDialog::Accepted)
        return;
    const int nColumns = dialog.Columns();
    const QPoint origin = m_pView->GetSelectedTopLeft();
    int x = origin.x();
    int y = origin.y();
    int nRowHeight = 0;
    int k = 0;
    for (CFixtureItem *pItem : selected) {
        pItem->rect.moveTopLeft(QPoint(x, y));
        m_pView->ClampToArea(pItem);
        nRowHeight = std::max(nRowHeight, pItem->rect.height());
        // A full row moves y down by its tallest item and goes back to the first column. With 3
        // columns, 7 items make rows of 3, 3 and 1.
        if (++k == nColumns) {
            y += nRowHeight;
            x = origin.x();
            nRowHeight = 0;
            k = 0;
        } else {
            x += pItem->rect.width();
        }
    }
    EndPlacement();
}

// ---------------------------------------------------------------- selection

void CFixturesWnd::SelectAll()
{
    for (CFixtureItem *pItem : m_pView->Items())
        pItem->SelectAll();
    for (CMatrixItem *pItem : m_pView->MatrixItems())
        pItem->SelectAll();
    m_pView->update();
    // Sent once after all items have changed; it reaches UpdateSelection through OnSelChanged.
    // Without it the show's lists would not follow the items.
    emit m_pView->selChanged();
}

void CFixturesWnd::InvertSelection()
{
    for (CFixtureItem *pItem : m_pView->Items())
        pItem->InvertSelection();
    for (CMatrixItem *pItem : m_pView->MatrixItems())
        pItem->InvertSelection();
    m_pView->update();
    emit m_pView->selChanged();
}

void CFixturesWnd::Select12()
{
    // Each item hands on the value the next one starts with, so the alternation runs unbroken
    // through the fixture items and on into the matrices.
    bool bNext = true;
    for (CFixtureItem *pItem : m_pView->Items())
        bNext = pItem->SelectAlternate(bNext);
    for (CMatrixItem *pItem : m_pView->MatrixItems())
        bNext = pItem->SelectAlternate(bNext);
    m_pView->update();
    emit m_pView->selChanged();
}

void CFixturesWnd::SelectActiv()
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    // No repaint here, as one follows at the end when the new selection is complete.
    m_pView->DeselectAll(false);
    for (CFixtureItem *pItem : m_pView->Items()) {
        if (IsActive(*pShow, pItem->pFixture))
            pItem->SelectAll();
    }
    for (CMatrixItem *pItem : m_pView->MatrixItems()) {
        if (!pItem->pMatrix)
            continue;
        bool bAnyActive = false;
        for (CFixture *pMember : std::as_const(pItem->pMatrix->fixtures)) {
            if (!IsActive(*pShow, pMember))
                continue;
            // Selects all beams of the lit members only. UpdateSelection lists a member by its
            // beam mask, so lit members are picked out of a matrix without taking all of it.
            std::fill(pMember->beamMask.begin(), pMember->beamMask.end(), true);
            bAnyActive = true;
        }
        // A matrix without an active member stays unselected: selected, it
        // would be listed without any fixture.
        if (bAnyActive)
            pItem->bSelected = true;
    }
    m_pView->update();
    emit m_pView->selChanged();
}
