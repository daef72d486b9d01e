/*
 * Shows the steps of the show's current record as table rows and turns toolbar, key and cell edits
 * into changes of that record. A command changes the record first, then rewrites the rows whose
 * running totals moved, makes one row current and refreshes the durations in the matching list.
 * The table's selection flows back through OnSelChanged, which selects the same steps in the
 * record and shows the current one. Two flags keep this from looping: m_bBusy mutes the window's
 * own cell writes, and m_bHoldSelection mutes selection signals while rows and steps are out of
 * line.
 */
#include "show_ui/stepswnd.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QToolBar>
#include <algorithm>

#include "widgets/gdtimeedit.h"
#include "widgets/imainwindow.h"
#include "widgets/panes/iprogramswnd.h"
#include "widgets/panes/isceneswnd.h"
#include "widgets/iprompts.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/tradtable.h"
#include "show_ui/showuicommon.h"
#include "show_ui/steptimes.h"
#include "show_ui/tabledelegates.h"
#include "show_ui/timestepdlg.h"

namespace {

// The header labels in Retranslate are listed in this order, so a new or moved column needs both
// changed.
enum EColumn
{
    ColFade,
    ColHold,
    ColTotal,
    ColumnCount
};

// Leaves out the editable flag, because a total is derived from the fades and holds and has no
// value of its own to edit.
QTableWidgetItem *TotalItem(const QString &strText)
{
    auto *pItem = new QTableWidgetItem(strText);
    pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return pItem;
}

} // namespace

CStepsTableWnd::CStepsTableWnd(CStepsWnd *pOwner, QWidget *pParent)
    : QTableWidget(pParent)
    , m_pOwner(pOwner)
{}

// A held key's repeats skip the short-cuts, so holding Delete or Ctrl+V acts once. Whatever
// HandleKey declines gets the table's normal handling, such as moving with the arrow keys.
void CStepsTableWnd::keyPressEvent(QKeyEvent *pEvent)
{
    if (!pEvent->isAutoRepeat() &&
        m_pOwner->HandleKey(pEvent->key(), pEvent->modifiers().testFlag(Qt::ControlModifier))) {
        pEvent->accept();
        return;
    }
    QTableWidget::keyPressEvent(pEvent);
}

CStepsWnd::CStepsWnd(int nKind, QWidget *pParent)
    : QWidget(pParent)
    , m_bProgram(nKind != 0)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CStepsWndClass"));
    resize(384, 251);
    setBaseSize(400, 300);
    setWindowTitle(tr("CStepsWnd"));
    setMinimumWidth(620);
    setAutoFillBackground(true);

    // Icons, handlers and the texts in Retranslate are all indexed by EAction, so the three lists
    // must keep the enum's order.
    const char *const icons[ActionCount] = {"AddStep.png", "DelStep.png", "Time.png",
                                            "Cut.png",     "Copy.png",    "Paste.png"};
    void (CStepsWnd::*const handlers[ActionCount])() = {&CStepsWnd::NewStep,   &CStepsWnd::DelSteps,
                                                        &CStepsWnd::TimeSteps, &CStepsWnd::CutSteps,
                                                        &CStepsWnd::CopySteps, &CStepsWnd::PasteSteps};
    for (int i = 0; i < ActionCount; ++i) {
        const QIcon icon(QStringLiteral(":/GDProject/Images/Icons/") + QLatin1String(icons[i]));
        m_actions[i] = new QAction(icon, QString(), this);
        m_actions[i]->setEnabled(false);
        connect(m_actions[i], &QAction::triggered, this, handlers[i]);
    }

    m_pToolBar = new QToolBar(this);
    m_pToolBar->setIconSize(QSize(32, 32));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pToolBar->setOrientation(Qt::Vertical);
    // The button order is set here and differs from the enum: Time comes before Delete.
    for (EAction eAction : {ActNew, ActTime, ActDelete, ActCut, ActCopy, ActPaste})
        m_pToolBar->addAction(m_actions[eAction]);

    m_pFadeDelegate = new CTimeBoxDelegate(this);
    m_pHoldDelegate = new CTimeBoxDelegate(this);
    connect(m_pFadeDelegate, &CTimeBoxDelegate::timeChanged, this, &CStepsWnd::OnTimeFadeChanged);
    connect(m_pHoldDelegate, &CTimeBoxDelegate::timeChanged, this, &CStepsWnd::OnTimeWaitChanged);

    m_pTable = new CStepsTableWnd(this, this);
    m_pTable->setColumnCount(ColumnCount);
    m_pTable->setRowCount(0);
    m_pTable->setAlternatingRowColors(true);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->verticalHeader()->setDefaultSectionSize(20);
    m_pTable->verticalHeader()->setMinimumSectionSize(20);
    QHeaderView *pHeader = m_pTable->horizontalHeader();
    pHeader->setHighlightSections(false);
    pHeader->setStretchLastSection(true);
    pHeader->setDefaultSectionSize(210);
    pHeader->setMinimumSectionSize(100);
    QPalette palette = m_pTable->palette();
    // Green stripes mark the programs table and blue ones the scenes table.
    palette.setColor(QPalette::AlternateBase, m_bProgram ? QColor(180, 255, 180) : QColor(180, 180, 255));
    m_pTable->setPalette(palette);
    m_pTable->setItemDelegateForColumn(ColFade, m_pFadeDelegate);
    m_pTable->setItemDelegateForColumn(ColHold, m_pHoldDelegate);
    connect(m_pTable, &QTableWidget::itemSelectionChanged, this, &CStepsWnd::OnSelChanged);
    connect(m_pTable, &QTableWidget::cellChanged, this, &CStepsWnd::OnCelChanged);

    auto *pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pTable);
    pLayout->addWidget(m_pToolBar);

    // Must come last, since it writes to the actions and the table header made above.
    Retranslate();
}

void CStepsWnd::Retranslate()
{
    const QString texts[ActionCount] = {GetTradString(kTextAdd) + tr(" (CTRL + 'M')"),
                                        GetTradString(kTextRemove) + tr(" ('Delete')"),
                                        GetTradString(kTextTime),
                                        GetTradString(52) + tr(" (CTRL + 'X')"),
                                        GetTradString(53) + tr(" (CTRL + 'C')"),
                                        GetTradString(54) + tr(" (CTRL + 'V')")};
    for (int i = 0; i < ActionCount; ++i) {
        m_actions[i]->setText(texts[i]);
        m_actions[i]->setToolTip(texts[i]);
    }
    m_pTable->setHorizontalHeaderLabels(
        {GetTradString(kTextFadeTime), GetTradString(kTextHoldTime), GetTradString(kTextTotal)});
}

CScene *CStepsWnd::CurrentScene() const
{
    const CShow *pShow = GetShow();
    return pShow ? pShow->pCurrentScene : nullptr;
}

bool CStepsWnd::CanEdit() const
{
    const CShow *pShow = GetShow();
    return pShow && !pShow->IsPlaying();
}

// Adds the step to nTotal and shows the sum, so rows must be written in ascending order with the
// same nTotal. The first row's fade is not counted: steps of fade 1000 and hold 2000, then fade
// 500 and hold 1500, give totals of 2000 and 4000. Each setItem emits cellChanged, so callers set
// m_bBusy first.
void CStepsWnd::WriteRow(const CStep *pStep, int nRow, qint64 &nTotal)
{
    nTotal += nRow == 0 ? pStep->Wait() : qint64(pStep->Fade()) + pStep->Wait();
    m_pTable->setItem(nRow, ColFade, new QTableWidgetItem(StepTimeText(pStep->Fade())));
    m_pTable->setItem(nRow, ColHold, new QTableWidgetItem(StepTimeText(pStep->Wait())));
    m_pTable->setItem(nRow, ColTotal, TotalItem(StepTimeText(nTotal)));
}

// A change in one step shifts the total of every later row, so rewriting runs from nRow to the
// end. The time before nRow seeds the sum, which spares the rows above. The loop stops at the
// shorter of steps and rows, and a negative nRow counts as 0.
void CStepsWnd::RewriteRowsFrom(CScene *pScene, int nRow)
{
    if (!pScene)
        return;
    nRow = std::max(0, nRow);
    qint64 nTotal = pScene->GetTimeBeforeStep(nRow);
    for (int i = nRow; i < pScene->Steps().size() && i < m_pTable->rowCount(); ++i)
        WriteRow(pScene->Steps().at(i), i, nTotal);
}

void CStepsWnd::Refresh()
{
    FillTable(0);
}

// Rebuilds all rows from the current record and then makes nRow current. The selection is held
// until the rows are complete; otherwise clearing the table would clear the record's selected
// steps too.
void CStepsWnd::FillTable(int nRow)
{
    // The rollback restores the earlier value rather than false, so a caller such as PasteSteps
    // stays busy after this returns.
    QScopedValueRollback<bool> busy(m_bBusy, true);
    CScene *pScene = CurrentScene();
    {
        QScopedValueRollback<bool> hold(m_bHoldSelection, true);
        m_pTable->clearContents();
        m_pTable->setRowCount(0);
        if (pScene) {
            m_pTable->setRowCount(int(pScene->Steps().size()));
            RewriteRowsFrom(pScene, 0);
        }
    }
    if (pScene)
        MakeRowCurrent(nRow);
    else
        UpdateActions();
}

// Calls OnSelChanged itself because the signal is muted during the move, and Qt sends none when
// the row was already current. An nRow outside the table leaves the current cell alone but still
// passes on the selection.
void CStepsWnd::MakeRowCurrent(int nRow)
{
    {
        QScopedValueRollback<bool> hold(m_bHoldSelection, true);
        if (nRow >= 0 && nRow < m_pTable->rowCount())
            m_pTable->setCurrentCell(nRow, ColFade);
    }
    OnSelChanged();
}

// Replaces the record's step selection with the table's selected rows. It does nothing during
// playback, so moving the highlight then leaves the record's selection as it is.
void CStepsWnd::OnSelChanged()
{
    if (m_bHoldSelection || !CanEdit())
        return;
    CShow *pShow = GetShow();
    CScene *pScene = pShow->pCurrentScene;
    if (pScene) {
        // The current row goes last, so it becomes the current step: a cell
        // editor always edits the step it shows.
        QList<int> rows;
        for (const QModelIndex &index : m_pTable->selectionModel()->selectedRows(ColFade))
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        // With rows 1, 2 and 4 selected and row 2 current, the steps are selected in the order 1,
        // 4, 2. If the current row is not among the selected ones, the order stays ascending.
        const int nCurrent = m_pTable->currentRow();
        if (rows.removeOne(nCurrent))
            rows.append(nCurrent);
        pScene->ClearStepSelection();
        for (int nRow : rows)
            pScene->SelectStep(nRow);
    }
    pShow->ShowCurrentStep(true);
    UpdateActions();
}

void CStepsWnd::UpdateActions()
{
    const CShow *pShow = GetShow();
    const CScene *pScene = CurrentScene();
    const bool bStep = pScene && pScene->CurrentStep();
    m_actions[ActNew]->setEnabled(pScene != nullptr);
    for (EAction eAction : {ActDelete, ActTime, ActCut, ActCopy})
        m_actions[eAction]->setEnabled(bStep);
    // A non-null pScene implies a show, so pShow is only dereferenced when it exists.
    m_actions[ActPaste]->setEnabled(pScene && !pShow->stepClipboard.isEmpty());
}

void CStepsWnd::OnTimeFadeChanged(QTime time)
{
    OnTimeChanged(time, true);
}

void CStepsWnd::OnTimeWaitChanged(QTime time)
{
    OnTimeChanged(time, false);
}

// Writes the edited time to the record's current step, not to a row number, and so relies on
// OnSelChanged having made the edited row the current step.
void CStepsWnd::OnTimeChanged(const QTime &time, bool bFade)
{
    CScene *pScene = CurrentScene();
    if (!CanEdit() || !pScene || !pScene->CurrentStep())
        return;
    CStep *pStep = pScene->CurrentStep();
    const int nMs = StepMsOf(time);
    int nFade = pStep->Fade();
    int nWait = pStep->Wait();
    // A reference to the edited one of the two, so the cap below lands on the right value while
    // the other time stays as it was.
    int &nTime = bFade ? nFade : nWait;
    nTime = nMs;
    // A step may not last zero time in all. Fade 0 with the hold edited to 0 gets a hold of
    // kMinStepHoldMs, whereas fade 300 with hold 0 is kept.
    if (nFade + nWait == 0) {
        nFade = 0;
        nWait = kMinStepHoldMs;
    } else if (nMs > kMaxStepTimeMs) {
        nTime = kMaxStepTimeMs;
    }
    pScene->SetStepTimes(pStep, nFade, nWait);
    UpdateListTotal();
    SetShowModified();
}

// Runs when something other than the window's own code changes a cell, and redraws that row and
// those below from the record. Without the busy flag each rewritten cell would call this again.
void CStepsWnd::OnCelChanged(int iRow, int iColumn)
{
    (void)iColumn;
    if (m_bBusy)
        return;
    QScopedValueRollback<bool> busy(m_bBusy, true);
    RewriteRowsFrom(CurrentScene(), iRow);
}

void CStepsWnd::NewStep()
{
    CScene *pScene = CurrentScene();
    if (!CanEdit() || !pScene)
        return;
    QScopedValueRollback<bool> busy(m_bBusy, true);
    // The new step goes below the current row: current row 2 gives position 3. Without a current
    // row, currentRow() is -1 and the position is 0.
    const int nPos = std::max(0, m_pTable->currentRow() + 1);
    pScene->InsertStep(nPos, pScene->CurrentStep());
    {
        QScopedValueRollback<bool> hold(m_bHoldSelection, true);
        m_pTable->insertRow(nPos);
        RewriteRowsFrom(pScene, nPos);
        // Drops the old selection so that only the new row is selected when MakeRowCurrent passes
        // it on.
        m_pTable->clearSelection();
    }
    MakeRowCurrent(nPos);
    UpdateListTotal();
    // Only the first step of a program changes the panels, as the program goes from empty to not
    // empty.
    if (m_bProgram && pScene->Steps().size() == 1)
        UpdateProgramPanels();
    SetShowModified();
}

// Removes the record's selected steps; bDestroy is false when the clipboard has taken them over.
// Callers check CanEdit first, as this method does not.
void CStepsWnd::RemoveSteps(bool bDestroy)
{
    CScene *pScene = CurrentScene();
    if (!pScene)
        return;
    QScopedValueRollback<bool> busy(m_bBusy, true);
    QList<int> removed;
    pScene->RemoveSelectedSteps(removed, bDestroy);
    {
        // Every remaining row is rewritten, so the table only needs one row
        // per remaining step.
        QScopedValueRollback<bool> hold(m_bHoldSelection, true);
        m_pTable->clearSelection();
        m_pTable->setRowCount(int(pScene->Steps().size()));
        RewriteRowsFrom(pScene, 0);
    }
    // Moves to the row above the topmost removed one: removing rows 3 and 5 selects row 2, and
    // removing row 0 stays at 0.
    const int nNext = removed.isEmpty() ? 0 : std::max(0, *std::min_element(removed.begin(), removed.end()) - 1);
    MakeRowCurrent(nNext);
    // A program left without steps also gives up its used channels, and the panels are updated to
    // match.
    if (m_bProgram && pScene->IsProgram() && pScene->Steps().isEmpty()) {
        pScene->ClearUsedMask();
        UpdateProgramPanels();
    }
    UpdateListTotal();
    SetShowModified();
}

void CStepsWnd::DelSteps()
{
    if (!CanEdit())
        return;
    RemoveSteps(true);
}

// The clipboard gets new step objects, so the record keeps its own and both can be dropped
// independently.
void CStepsWnd::CopySteps()
{
    CShow *pShow = GetShow();
    CScene *pScene = CurrentScene();
    // Without a record the clipboard keeps what it holds.
    if (!CanEdit() || !pScene)
        return;
    pShow->ClearStepClipboard();
    QScopedValueRollback<bool> busy(m_bBusy, true);
    for (const CStep *pStep : std::as_const(pScene->SelectedSteps()))
        pShow->stepClipboard.append(new CStep(pScene, *pStep));
    UpdateActions();
}

void CStepsWnd::CutSteps()
{
    if (!CanEdit())
        return;
    CShow *pShow = GetShow();
    // The clipboard is emptied even when there is no record, unlike in CopySteps.
    pShow->ClearStepClipboard();
    CScene *pScene = CurrentScene();
    if (!pScene) {
        UpdateActions();
        return;
    }
    // The clipboard takes the steps themselves; the scene lets them go.
    for (CStep *pStep : std::as_const(pScene->SelectedSteps()))
        if (pScene->Steps().contains(pStep))
            pShow->stepClipboard.append(pStep);
    // Has to follow the loop, since it replaces the selection the loop reads. Its OnSelChanged
    // call also enables Paste.
    RemoveSteps(false);
}

void CStepsWnd::PasteSteps()
{
    CShow *pShow = GetShow();
    CScene *pScene = CurrentScene();
    if (!CanEdit() || !pScene)
        return;
    QScopedValueRollback<bool> busy(m_bBusy, true);
    // Without a current row the steps go after the last one; in an empty table nAfter is -1, so
    // the first lands at position 0.
    int nAfter = m_pTable->currentRow();
    if (nAfter < 0)
        nAfter = m_pTable->rowCount() - 1;
    const QList<CStep *> &clipboard = pShow->stepClipboard;
    if (clipboard.isEmpty()) {
        FillTable(nAfter);
        return;
    }
    // Adding i keeps the clipboard's order. Three steps pasted after row 1 land at 2, 3 and 4, and
    // FillTable then makes row 4, the last pasted one, current.
    for (int i = 0; i < clipboard.size(); ++i)
        pScene->InsertStep(nAfter + 1 + i, clipboard.at(i));
    FillTable(nAfter + int(clipboard.size()));
    UpdateListTotal();
    if (pScene->IsProgram())
        UpdateProgramPanels();
    SetShowModified();
}

// Starts the dialog with the current step's times, then gives every selected step the same fade
// and hold. Selected rows can lie anywhere, so the whole table is rewritten.
void CStepsWnd::TimeSteps()
{
    CScene *pScene = CurrentScene();
    if (!CanEdit() || !pScene || !pScene->CurrentStep())
        return;
    CTimeStepDlg dialog(pScene->CurrentStep()->Fade(), pScene->CurrentStep()->Wait(), this);
    if (Prompts()->Exec(dialog) != QDialog::Accepted)
        return;
    // The record may have changed while the dialog was open.
    pScene = CurrentScene();
    if (!pScene || !CanEdit())
        return;
    QScopedValueRollback<bool> busy(m_bBusy, true);
    const int nFade = StepMsOf(dialog.FadeEdit()->GetTime());
    int nHold = StepMsOf(dialog.HoldEdit()->GetTime());
    if (nFade == 0 && nHold == 0)
        nHold = kMinStepHoldMs;
    for (CStep *pStep : std::as_const(pScene->SelectedSteps()))
        pScene->SetStepTimes(pStep, nFade, nHold);
    RewriteRowsFrom(pScene, 0);
    UpdateListTotal();
    SetShowModified();
}

// Returns true when the key was used up. During playback it returns false, so the key goes on to
// the table itself. Delete works with or without Ctrl; the other keys need it.
bool CStepsWnd::HandleKey(int nKey, bool bCtrl)
{
    if (!CanEdit())
        return false;
    if (nKey == Qt::Key_Delete) {
        RemoveSteps(true);
        return true;
    }
    if (!bCtrl)
        return false;
    switch (nKey) {
    case Qt::Key_A:
        m_pTable->selectAll();
        return true;
    case Qt::Key_C:
        CopySteps();
        return true;
    case Qt::Key_M:
        NewStep();
        return true;
    case Qt::Key_V:
        PasteSteps();
        return true;
    case Qt::Key_X:
        CutSteps();
        return true;
    default:
        return false;
    }
}

// Follows the record's current step in the table. A row change reaches OnSelChanged through the
// table's signal; with no matching row it is called directly, so the outputs and buttons are still
// refreshed.
void CStepsWnd::SelectCurrentStep()
{
    const CScene *pScene = CurrentScene();
    if (!pScene)
        return;
    const int nRow = pScene->CurrentStepIndex();
    if (nRow >= 0 && nRow < m_pTable->rowCount())
        m_pTable->setCurrentCell(nRow, ColFade);
    else
        OnSelChanged();
}

void CStepsWnd::DisableEditing()
{
    m_pTable->setEnabled(false);
    for (QAction *pAction : m_actions)
        pAction->setEnabled(false);
}

void CStepsWnd::EnableEditing()
{
    m_pTable->setEnabled(true);
    MakeRowCurrent(m_pTable->rowCount() > 0 ? 0 : -1);
    // Needed as well, because OnSelChanged returns before updating the actions when the record
    // cannot be edited.
    UpdateActions();
}

// The durations are recomputed before the list is told to update, and also when there is no main
// window.
void CStepsWnd::UpdateListTotal()
{
    if (CScene *pScene = CurrentScene())
        pScene->ComputeDurations();
    IMainWindow *pMain = GetMainWindow();
    if (!pMain)
        return;
    if (m_bProgram) {
        if (IProgramsWnd *pList = pMain->ProgramsWnd())
            pList->UpdateTotalTime();
    } else if (IScenesWnd *pList = pMain->ScenesWnd()) {
        pList->UpdateTotalTime();
    }
}

void CStepsWnd::UpdateProgramPanels()
{
    if (IMainWindow *pMain = GetMainWindow())
        pMain->UpdateProgramPanels();
}
