/*
 * Keeps a table of scenes or programs in step with the show's own list of them, with
 * m_kind.bPrograms choosing between the two. Commands change the show first and the table second;
 * SelectRow then leads to SelChanged, which makes the row current in the show, refills the steps
 * pane and updates the buttons. m_bBusy marks changes made by the code, so that CelChanged does
 * not take them for the user's edits. Drags go through the main window, which holds the source
 * list and row between startDrag and dropEvent. Build must run before the other methods use the
 * table or the actions.
 */
#include "show_ui/recordlistwnd.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolBar>

#include <algorithm>

#include "widgets/internalmimedata.h"
#include "widgets/imainwindow.h"
#include "widgets/panes/ieffectswnd.h"
#include "widgets/panes/iprogramswnd.h"
#include "widgets/panes/isceneswnd.h"
#include "widgets/panes/istepswnd.h"
#include "widgets/iprompts.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "settings/settings.h"
#include "show_ui/scenekeydlg.h"

namespace {

// Name of the property in which a Live check box carries its row. FillRow and RenumberLive write
// it, CheckLive reads it.
const char *const kLiveIndex = "liveindex";

QIcon Icon(const char *pszName)
{
    return QIcon(QStringLiteral(":/GDProject/Images/Icons/") + QLatin1String(pszName));
}

// Cells the user cannot edit.
QTableWidgetItem *ReadOnlyItem(const QString &strText)
{
    auto *pItem = new QTableWidgetItem(strText);
    pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return pItem;
}

void SetModified()
{
    if (IMainWindow *pMain = GetMainWindow())
        pMain->SetModified();
}

} // namespace

// ---------------------------------------------------------------- header

CRecordHeaderView::CRecordHeaderView(QWidget *pParent)
    : QHeaderView(Qt::Horizontal, pParent)
{}

void CRecordHeaderView::contextMenuEvent(QContextMenuEvent *pEvent)
{
    emit menuHeader(logicalIndexAt(pEvent->pos()), pEvent->globalPos());
}

// ---------------------------------------------------------------- table

QString CRecordTableWnd::DragFormat()
{
    // Both lists use this one format, so a row can go from one to the other. Which list it came
    // from is told by the main window's drag source.
    return QStringLiteral("image/gd-listrow");
}

CRecordTableWnd::CRecordTableWnd(CRecordListWnd *pOwner, QWidget *pParent)
    : QTableWidget(pParent)
    , m_pOwner(pOwner)
{}

int CRecordTableWnd::DropTarget(const QPoint &pt) const
{
    // The row under the point, whichever cell (the Live cell holds a widget,
    // not an item).
    const int nRow = rowAt(pt.y());
    // A drop lands behind the row under the pointer: over row 2 the target is 3. Below the last
    // row it is the length of the list, so with five records it is 5 and the row goes to the end.
    if (nRow >= 0)
        return nRow + 1;
    const QList<CScene *> *pList = m_pOwner->List();
    return pList ? int(pList->size()) : rowCount();
}

void CRecordTableWnd::startDrag(Qt::DropActions)
{
    IMainWindow *pMain = GetMainWindow();
    if (!pMain)
        return;
    // The mime data is built from the format alone, so the source list and the row are left with
    // the main window, where dropEvent and the Drop methods pick them up.
    pMain->SetDragSource(m_pOwner->DragSourceId());
    pMain->SetDragRow(m_pOwner->CurrentIndex());
    auto *pDrag = new QDrag(this);
    pDrag->setMimeData(new CInternalMimeData(DragFormat()));
    const int nRow = currentRow();
    if (nRow >= 0) {
        QRect rect = visualRect(model()->index(nRow, 0));
        rect.setLeft(0);
        rect.setRight(viewport()->width() - 1);
        pDrag->setPixmap(viewport()->grab(rect));
    }
    Prompts()->Drag(*pDrag, Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    // Whatever became of the drag, the next drop must not find this one's row.
    pMain->SetDragSource(0);
    pMain->SetDragRow(-1);
}

bool CRecordTableWnd::IsListDrag(const QMimeData *pData)
{
    if (!CInternalMimeData::Accept(pData, DragFormat()))
        return false;
    IMainWindow *pMain = GetMainWindow();
    const int nSource = pMain ? pMain->DragSource() : 0;
    // The format alone is not enough: the drag must also come from a scene or program list that
    // has announced itself in startDrag.
    return nSource == CRecordListWnd::kSceneSource || nSource == CRecordListWnd::kProgramSource;
}

void CRecordTableWnd::dragEnterEvent(QDragEnterEvent *pEvent)
{
    if (IsListDrag(pEvent->mimeData()))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}

void CRecordTableWnd::dragMoveEvent(QDragMoveEvent *pEvent)
{
    if (IsListDrag(pEvent->mimeData()))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}

void CRecordTableWnd::dropEvent(QDropEvent *pEvent)
{
    if (!IsListDrag(pEvent->mimeData())) {
        pEvent->ignore();
        return;
    }
    IMainWindow *pMain = GetMainWindow();
    const bool bCopy = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    const int nTarget = DropTarget(pEvent->position().toPoint());
    if (!m_pOwner->HandleDrop(pMain->DragSource(), nTarget, bCopy)) {
        pEvent->ignore();
        return;
    }
    pEvent->setDropAction(bCopy ? Qt::CopyAction : Qt::MoveAction);
    pEvent->accept();
    pMain->SetDragSource(0);
    pMain->SetDragRow(-1);
}

// ---------------------------------------------------------------- list window

CRecordListWnd::CRecordListWnd(const SRecordListKind &kind, QWidget *pParent)
    : QWidget(pParent)
    , m_kind(kind)
{}

QString CRecordListWnd::FadeLabel()
{
    return GetTradString(kTextCrossFadeTime);
}

// Gives the show's own list, not a copy, so changes made by the show are seen through it at once.
// Null without a show, which callers also use as their test for one.
QList<CScene *> *CRecordListWnd::List() const
{
    CShow *pShow = GetShow();
    if (!pShow)
        return nullptr;
    return m_kind.bPrograms ? &pShow->programs : &pShow->scenes;
}

int CRecordListWnd::CurrentIndex() const
{
    const CShow *pShow = GetShow();
    if (!pShow)
        return -1;
    return m_kind.bPrograms ? pShow->GetCurrentProgramIndex() : pShow->GetCurrentSceneIndex();
}

// Answers only when the table's current row and the show's current record are the same. Both lists
// compare with the one pCurrentScene, so while it belongs to the other list the commands that ask
// here find nothing. A current row of -1 gives null through value().
CScene *CRecordListWnd::CurrentRowRecord() const
{
    const CShow *pShow = GetShow();
    const QList<CScene *> *pList = List();
    if (!pShow || !pList || !pShow->pCurrentScene)
        return nullptr;
    CScene *pRowRecord = pList->value(m_pTable->currentRow(), nullptr);
    return pRowRecord == pShow->pCurrentScene ? pRowRecord : nullptr;
}

void CRecordListWnd::SetCurrent(int nIndex)
{
    if (CShow *pShow = GetShow()) {
        if (m_kind.bPrograms)
            pShow->SetCurrentProgram(nIndex);
        else
            pShow->SetCurrentScene(nIndex);
    }
}

// Changes only the show's list; InsertRow adds the table row afterwards. Like CopyName and
// ResetPositions it needs a show, which callers have checked, directly or through List().
void CRecordListWnd::InsertIntoShow(int nIndex, CScene *pScene)
{
    CShow *pShow = GetShow();
    if (m_kind.bPrograms)
        pShow->InsertProgram(nIndex, pScene);
    else
        pShow->InsertScene(nIndex, pScene);
}

QString CRecordListWnd::CopyName(const QString &strName) const
{
    const CShow *pShow = GetShow();
    return m_kind.bPrograms ? pShow->MakeProgramCopyName(strName) : pShow->MakeSceneCopyName(strName);
}

void CRecordListWnd::ResetPositions()
{
    CShow *pShow = GetShow();
    if (m_kind.bPrograms)
        pShow->ResetProgramPositions();
    else
        pShow->ResetScenePositions();
}

// The flags lie in the settings, one per column. HideShowColumn writes through this pointer and
// Build reads it to hide the same columns again. Null without settings, and Build then leaves the
// columns visible.
bool *CRecordListWnd::ColumnFlags() const
{
    CSettings *pSettings = GetSettings();
    if (!pSettings)
        return nullptr;
    return m_kind.bPrograms ? pSettings->bPrgColumns : pSettings->bSceColumns;
}

QString CRecordListWnd::HeaderText(int nColumn) const
{
    const int nText = m_kind.headerTexts.value(nColumn);
    if (nText == kFadeHeader)
        return FadeLabel();
    if (nText == kLiveHeader)
        return QStringLiteral("Live");
    return GetTradString(nText);
}

// ---------------------------------------------------------------- construction

void CRecordListWnd::Build(CRecordTableWnd *pTable, CRecordHeaderView *pHeader)
{
    setMinimumWidth(620);
    setAutoFillBackground(true);
    // The actions must exist before the tool bar and SetTexts, which index into them, and the
    // column count must be set before SetTexts puts the labels on the header.
    CreateActions();
    CreateToolBar();

    const int nColumns = int(m_kind.headerTexts.size());
    m_pTable = pTable;
    m_pTable->setRowCount(0);
    m_pTable->setColumnCount(nColumns);
    m_pTable->setHorizontalHeader(pHeader);
    m_pTable->setAlternatingRowColors(true);
    QPalette palette = m_pTable->palette();
    palette.setBrush(QPalette::All, QPalette::AlternateBase, m_kind.alternateBase);
    m_pTable->setPalette(palette);
    m_pTable->setDragDropMode(QAbstractItemView::DragDrop);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->verticalHeader()->hide();
    m_pTable->verticalHeader()->setDefaultSectionSize(20);
    m_pTable->verticalHeader()->setMinimumSectionSize(20);
    pHeader->setHighlightSections(false);
    pHeader->setStretchLastSection(true);
    pHeader->setDefaultSectionSize(97);
    pHeader->setMinimumSectionSize(20);
    SetTexts();

    // Columns 1 and 2 are fixed as fade and loops, so a kind must keep them there. The table does
    // not take ownership of the delegates, which are members of this window.
    m_pTable->setItemDelegateForColumn(1, &m_timeDelegate);
    m_pTable->setItemDelegateForColumn(2, &m_loopDelegate);

    if (const bool *pFlags = ColumnFlags()) {
        for (int i = 0; i < nColumns; ++i) {
            if (!pFlags[i]) {
                m_pTable->hideColumn(i);
                m_columnActions.at(i)->setChecked(false);
            }
        }
    }
    ResizeColumns();

    auto *pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pTable);
    pLayout->addWidget(m_pToolBar);
}

void CRecordListWnd::CreateActions()
{
    for (qsizetype i = 0; i < m_kind.headerTexts.size(); ++i) {
        auto *pAction = new QAction(this);
        pAction->setCheckable(true);
        pAction->setChecked(true);
        pAction->setData(int(i));
        m_columnActions.append(pAction);
    }
    static const char *const icons[kToolActions] = {"AddScene.png", "DelScene.png", "Play.png",       "Cut.png",
                                                    "Copy.png",     "Paste.png",    "MergeScenes.png"};
    // The programs list stops before ActMerge, so code that goes through the actions of both kinds
    // tests ToolAction for null.
    const int nActions = m_kind.bPrograms ? ActMerge : kToolActions;
    for (int i = 0; i < nActions; ++i) {
        auto *pAction = new QAction(Icon(icons[i]), QString(), this);
        pAction->setEnabled(i == ActAdd);
        m_toolActions.append(pAction);
    }
}

void CRecordListWnd::CreateToolBar()
{
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setOrientation(Qt::Vertical);
    m_pToolBar->setIconSize(QSize(32, 32));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (EToolAction e : {ActAdd, ActPlay, ActRemove, ActCut, ActCopy, ActPaste, ActMerge}) {
        if (QAction *pAction = ToolAction(e))
            m_pToolBar->addAction(pAction);
    }
}

void CRecordListWnd::SetTexts()
{
    QStringList headers;
    for (qsizetype i = 0; i < m_kind.headerTexts.size(); ++i) {
        const QString strText = HeaderText(int(i));
        m_columnActions.at(i)->setText(strText);
        headers.append(strText);
    }
    static const int texts[kToolActions] = {38, 42, 50, 52, 53, 54, 371};
    for (qsizetype i = 0; i < m_toolActions.size(); ++i) {
        m_toolActions.at(i)->setText(GetTradString(texts[i]));
        m_toolActions.at(i)->setToolTip(GetTradString(texts[i]));
    }
    if (m_pTable)
        m_pTable->setHorizontalHeaderLabels(headers);
}

int CRecordListWnd::DurationColumnWidth(const QFont &font, int nMinimum)
{
    // The widest duration below a day ("01h 02m 03s 456"); the cell's own
    // margins and the grid line come on top of the text.
    constexpr int kCellPadding = 12;
    const QFontMetrics metrics(font);
    // With a text of 170 pixels and a minimum of 174 the result is 182; with a text of 150 it
    // stays 174.
    return std::max(nMinimum, metrics.horizontalAdvance(QStringLiteral("00h 00m 00s 000")) + kCellPadding);
}

void CRecordListWnd::ResizeColumns()
{
    for (qsizetype i = 0; i < m_kind.widths.size(); ++i) {
        int nWidth = m_kind.widths.at(i);
        // The Duration column holds a text of fixed form: it is as wide as
        // that text in the table's font, never narrower than planned.
        if (int(i) == m_kind.nDurationColumn)
            nWidth = DurationColumnWidth(m_pTable->font(), nWidth);
        m_pTable->setColumnWidth(int(i), nWidth);
    }
}

// ---------------------------------------------------------------- rows

void CRecordListWnd::FillRow(CScene *pScene, int nRow)
{
    if (!pScene)
        return;
    m_pTable->setItem(nRow, 0, new QTableWidgetItem(pScene->GetName()));
    m_pTable->setItem(nRow, 1, new QTableWidgetItem(pScene->GetFadeText()));
    m_pTable->setItem(nRow, 2, new QTableWidgetItem(pScene->GetLoopText()));
    if (m_kind.nJumpColumn >= 0)
        m_pTable->setItem(nRow, m_kind.nJumpColumn, new QTableWidgetItem(pScene->GetJumpText()));
    m_pTable->setItem(nRow, m_kind.nDurationColumn, ReadOnlyItem(pScene->GetDurationText()));
    m_pTable->setItem(nRow, m_kind.nKeyColumn, ReadOnlyItem(pScene->GetTriggerText()));
    // The box is a cell widget without an item, so it carries its row itself for CheckLive. The
    // slot is looked up by name in the object's actual class, which must therefore have
    // OnCheckLive(int).
    auto *pLive = new QCheckBox();
    pLive->setProperty(kLiveIndex, nRow);
    pLive->setChecked(pScene->LiveEnabled());
    // Connected after the state is set: filling a row is not a user's tick.
    connect(pLive, SIGNAL(stateChanged(int)), this, SLOT(OnCheckLive(int)));
    m_pTable->setCellWidget(nRow, m_kind.nLiveColumn, pLive);
}

// After an insert or a removal the rows below have moved, and a box with its old number would
// switch Live on a neighbouring record. Rows from nFrom to the end are numbered again.
void CRecordListWnd::RenumberLive(int nFrom)
{
    for (int nRow = std::max(nFrom, 0); nRow < m_pTable->rowCount(); ++nRow) {
        if (QWidget *pLive = m_pTable->cellWidget(nRow, m_kind.nLiveColumn))
            pLive->setProperty(kLiveIndex, nRow);
    }
}

void CRecordListWnd::FillTable(int nRow)
{
    const QList<CScene *> *pList = List();
    // The rollback puts back the former value rather than false, so a call from a method that is
    // itself busy does not end that state early.
    const QScopedValueRollback<bool> busy(m_bBusy, true);
    {
        // Emptying the table is no selection of the user's.
        const QSignalBlocker blocker(m_pTable);
        m_pTable->clearContents();
        m_pTable->setRowCount(pList ? int(pList->size()) : 0);
        if (pList) {
            for (qsizetype i = 0; i < pList->size(); ++i)
                FillRow(pList->at(i), int(i));
        }
    }
    // Runs after the blocker is gone, so that the table can report the selection. m_bBusy is still
    // set, but SelChanged does not look at it.
    SelectRow(nRow);
}

void CRecordListWnd::SelectRow(int nRow)
{
    if (nRow >= 0 && nRow < m_pTable->rowCount()) {
        // The counter shows whether the table's signal has already run SelChanged. If it went from
        // 7 to 8 during setCurrentCell, the work is done; if it is still 7, SelChanged is called
        // here.
        const int nRuns = m_nSelectionRuns;
        m_pTable->setCurrentCell(nRow, 0);
        // The row may have been selected already, and then the table says
        // nothing.
        if (m_nSelectionRuns == nRuns)
            SelChanged();
        return;
    }
    // A row out of range leaves the table alone, yet the show and the buttons are updated from the
    // table's present current row, which is -1 in an empty table.
    SelChanged();
}

// The record must already stand at nRow in the show's list, because SelectRow makes that index
// current in the show. This marks the show as modified itself, whereas RemoveRow leaves that to
// the caller.
void CRecordListWnd::InsertRow(int nRow, CScene *pScene)
{
    {
        const QScopedValueRollback<bool> busy(m_bBusy, true);
        m_pTable->insertRow(nRow);
        FillRow(pScene, nRow);
        RenumberLive(nRow + 1);
        SelectRow(nRow);
    }
    if (IMainWindow *pMain = GetMainWindow()) {
        if (IEffectsWnd *pEffects = pMain->EffectsWnd())
            pEffects->UpdateEffectsList();
    }
    SetModified();
}

// The show decides first; if it refuses, the table is not touched and the result is false. With
// bDestroy false the record stays alive and is the caller's to place, as CutRecord and DropOwnRow
// do.
bool CRecordListWnd::RemoveRow(int nRow, bool bDestroy)
{
    CShow *pShow = GetShow();
    if (!pShow)
        return false;
    bool bJumpsChanged = false;
    const bool bRemoved =
        m_kind.bPrograms ? pShow->RemoveProgram(nRow, bDestroy) : pShow->RemoveScene(nRow, bJumpsChanged, bDestroy);
    if (!bRemoved)
        return false;
    const QScopedValueRollback<bool> busy(m_bBusy, true);
    // The row above becomes current: removing row 3 selects 2, and removing row 0 selects 0 again.
    const int nNext = std::max(nRow - 1, 0);
    if (bJumpsChanged) {
        // Other rows' Jump cells changed too.
        FillTable(nNext);
        return true;
    }
    {
        // removeRow can move the current row by itself. With signals blocked that does not run
        // SelChanged while the Live numbers are still old.
        const QSignalBlocker blocker(m_pTable);
        m_pTable->removeRow(nRow);
    }
    RenumberLive(nRow);
    SelectRow(nNext);
    if (bDestroy && nRow < m_pTable->rowCount() - 1)
        ResetPositions();
    return true;
}

void CRecordListWnd::UpdateActions()
{
    const CShow *pShow = GetShow();
    // During play the button states set by DisableEditing must last, with Play serving as Stop, so
    // nothing is changed.
    if (!pShow || pShow->IsPlaying())
        return;
    const CScene *pRecord = CurrentRowRecord();
    for (EToolAction e : {ActRemove, ActCut, ActCopy, ActMerge}) {
        if (QAction *pAction = ToolAction(e))
            pAction->setEnabled(pRecord != nullptr);
    }
    ToolAction(ActPlay)->setEnabled(pRecord && pRecord->CanPlay() && !pShow->IsEffectEditorOpen());
    // Paste depends on the clipboard alone, which both lists share, so it works without a current
    // record.
    ToolAction(ActPaste)->setEnabled(pShow->pSceneClipboard != nullptr);
}

void CRecordListWnd::UpdateTotalTime()
{
    CScene *pRecord = CurrentRowRecord();
    if (!pRecord)
        return;
    pRecord->ComputeDurations();
    {
        // setItem makes the table report a changed cell, and the busy flag keeps CelChanged from
        // treating it as an edit.
        const QScopedValueRollback<bool> busy(m_bBusy, true);
        m_pTable->setItem(m_pTable->currentRow(), m_kind.nDurationColumn, ReadOnlyItem(pRecord->GetDurationText()));
    }
    UpdateActions();
}

void CRecordListWnd::Retranslate()
{
    SetTexts();
    FillTable(m_pTable->currentRow());
}

void CRecordListWnd::DisableEditing()
{
    m_pTable->setEnabled(false);
    for (QAction *pAction : std::as_const(m_toolActions))
        pAction->setEnabled(pAction == ToolAction(ActPlay));
    ToolAction(ActPlay)->setIcon(Icon("Stop.png"));
}

void CRecordListWnd::EnableEditing()
{
    m_pTable->setEnabled(true);
    for (QAction *pAction : std::as_const(m_toolActions))
        pAction->setEnabled(true);
    ToolAction(ActPlay)->setIcon(Icon("Play.png"));
}

void CRecordListWnd::keyPressEvent(QKeyEvent *pEvent)
{
    pEvent->ignore();
}

void CRecordListWnd::SetTableEnabled(bool bEnabled)
{
    m_pTable->setEnabled(bEnabled);
}

// ---------------------------------------------------------------- commands

void CRecordListWnd::NewRecord()
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    // The row count is both the index of the new record and the base of its number. With records
    // 1, 2 and 3, deleting 1 and adding one gives a second 3.
    const int n = m_pTable->rowCount();
    // Names count rows, so a name may repeat one already in the list.
    const QString strName = GetTradString(m_kind.nNewNameText) + tr(" %1").arg(n + 1);
    CScene *pRecord = m_kind.bPrograms ? pShow->NewProgram(n, strName) : pShow->NewScene(n, strName);
    InsertRow(n, pRecord);
}

void CRecordListWnd::DelRecord()
{
    const int nRow = m_pTable->currentRow();
    if (nRow >= 0 && RemoveRow(nRow, true))
        SetModified();
}

void CRecordListWnd::PlayRecord()
{
    CShow *pShow = GetShow();
    // The effect editor is checked before the stop, so the button does nothing at all while that
    // editor is open.
    if (!pShow || pShow->IsEffectEditorOpen())
        return;
    if (pShow->IsPlaying()) {
        // The button is Stop while something plays.
        pShow->QueueStop(nullptr, false);
        return;
    }
    if (CurrentRowRecord())
        pShow->PlayCurrent(m_kind.bPrograms, false);
}

void CRecordListWnd::CutRecord()
{
    CShow *pShow = GetShow();
    CScene *pRecord = CurrentRowRecord();
    // The clipboard may take the record only once it has left the list: a
    // record both listed and in the clipboard would be deleted by the next
    // Cut or Copy while the list still holds it.
    if (!pShow || !pRecord || !RemoveRow(m_pTable->currentRow(), false))
        return;
    pShow->SetSceneClipboard(pRecord);
    SetModified();
    UpdateActions();
}

void CRecordListWnd::CopyRecord()
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    // The clipboard is emptied first, so copying without a current record leaves it empty. What
    // goes in is a new record under the same name, and the listed one stays with the show.
    pShow->SetSceneClipboard(nullptr);
    {
        const QScopedValueRollback<bool> busy(m_bBusy, true);
        if (const CScene *pRecord = CurrentRowRecord())
            pShow->SetSceneClipboard(new CScene(*pRecord, pRecord->strName));
        UpdateActions();
    }
}

void CRecordListWnd::PasteRecord()
{
    CShow *pShow = GetShow();
    if (!pShow || !pShow->pSceneClipboard)
        return;
    {
        const QScopedValueRollback<bool> busy(m_bBusy, true);
        const int n = m_pTable->rowCount();
        const CScene *pClip = pShow->pSceneClipboard;
        // A copy is pasted and the clipboard stays filled, so the same record can be pasted again.
        // It goes to the end of the list, wherever the current row is.
        auto *pCopy = new CScene(*pClip, CopyName(pClip->strName));
        // Converts what the other list cut or copied to this list's kind.
        InsertIntoShow(n, pCopy);
        InsertRow(n, pCopy);
        m_pTable->clearSelection();
        SelectRow(n);
    }
    SetModified();
}

// A time of 0:01:02.345 is stored as 60000 + 2000 + 345 = 62345 milliseconds, and 1:00:05.000 as
// 5000.
void CRecordListWnd::TimeFadeChanged(const QTime &time)
{
    CScene *pRecord = CurrentRowRecord();
    if (!pRecord)
        return;
    // An hour part is not a fade the editor can show; it is dropped.
    pRecord->SetSceneFade(time.minute() * 60000 + time.second() * 1000 + time.msec());
    SetModified();
}

void CRecordListWnd::ComboLoopChanged(int nIndex)
{
    CScene *pRecord = CurrentRowRecord();
    // The index is itself the number of loops, so entry 3 means three. A negative index is a combo
    // box without a choice.
    if (!pRecord || nIndex < 0)
        return;
    pRecord->SetLoops(nIndex);
    if (nIndex == 0 && (pRecord->AutoJump() || pRecord->JumpTarget())) {
        // A scene that loops for ever never reaches its jump.
        pRecord->SetJump(false, nullptr, -1);
        if (m_kind.nJumpColumn >= 0) {
            const QScopedValueRollback<bool> busy(m_bBusy, true);
            m_pTable->setItem(m_pTable->currentRow(), m_kind.nJumpColumn, new QTableWidgetItem(QString()));
        }
    }
    UpdateTotalTime();
    SetModified();
}

void CRecordListWnd::SelChanged()
{
    ++m_nSelectionRuns;
    // The show must be told first: UpdateActions compares the row with the show's current record,
    // and with the former one it would find no match and disable the buttons.
    SetCurrent(m_pTable->currentRow());
    if (IMainWindow *pMain = GetMainWindow()) {
        if (IStepsWnd *pSteps = pMain->StepsWnd(m_kind.bPrograms ? 1 : 0))
            pSteps->FillTable(0);
        if (m_kind.bPrograms)
            pMain->UpdateProgramPanels();
    }
    UpdateActions();
}

bool CRecordListWnd::RunKeyDialog(int nRow, int nColumn)
{
    CScene *pRecord = CurrentRowRecord();
    if (m_bBusy || nColumn != m_kind.nKeyColumn || !pRecord || !m_pTable->item(nRow, nColumn))
        return false;
    // Busy while the dialog is open, so a second double click cannot start another one, and still
    // busy when setItem changes the cell below.
    const QScopedValueRollback<bool> busy(m_bBusy, true);
    CSceneKeyDlg dialog(pRecord, this);
    IMainWindow *pMain = GetMainWindow();
    if (pMain)
        pMain->SetSceneKeyDialog(&dialog);
    dialog.activateWindow();
    const bool bAccepted = Prompts()->Exec(dialog) == QDialog::Accepted;
    // The dialog lives on the stack, so the main window must drop its pointer before this method
    // returns, after a cancel too.
    if (pMain)
        pMain->SetSceneKeyDialog(nullptr);
    if (!bAccepted)
        return false;
    auto *pCell = new QTableWidgetItem(pRecord->GetTriggerText());
    pCell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    m_pTable->setItem(m_pTable->currentRow(), nColumn, pCell);
    return true;
}

void CRecordListWnd::CelChanged(int nRow, int nColumn)
{
    if (m_bBusy)
        return;
    CScene *pRecord = CurrentRowRecord();
    QTableWidgetItem *pItem = m_pTable->item(nRow, nColumn);
    // Only a change in the current row counts, since pRecord is that row's record. Without the
    // test, a change elsewhere would put its text into the wrong record.
    if (!pRecord || !pItem || nRow != m_pTable->currentRow())
        return;
    const QScopedValueRollback<bool> busy(m_bBusy, true);
    // Empty and repeated names are allowed.
    if (nColumn == 0)
        pRecord->strName = pItem->text();
    SetModified();
}

void CRecordListWnd::CheckLive(QObject *pSender, int nState)
{
    const QList<CScene *> *pList = List();
    if (!pSender || !pList)
        return;
    // The row stored on the box is used, not the current row, since ticking a box need not select
    // its row.
    const QVariant index = pSender->property(kLiveIndex);
    CScene *pRecord = index.isValid() ? pList->value(index.toInt(), nullptr) : nullptr;
    if (!pRecord)
        return;
    pRecord->SetLiveEnabled(nState == Qt::Checked);
    SetModified();
}

void CRecordListWnd::MenuTable(const QPoint &ptGlobal)
{
    QMenu menu(this);
    for (QAction *pAction : std::as_const(m_columnActions))
        menu.addAction(pAction);
    Prompts()->PopupMenu(menu, ptGlobal);
}

void CRecordListWnd::HideShowColumn(QObject *pSender)
{
    auto *pAction = qobject_cast<QAction *>(pSender);
    const int nColumn = int(m_columnActions.indexOf(pAction));
    if (nColumn < 0)
        return;
    bool *pFlags = ColumnFlags();
    // The table decides, not the action's tick, which Qt has already flipped when a click triggers
    // the action. That is why each way out below sets the tick to match the table, even where no
    // column changes.
    if (m_pTable->isColumnHidden(nColumn)) {
        m_pTable->showColumn(nColumn);
        ResizeColumns();
        pAction->setChecked(true);
        if (pFlags)
            pFlags[nColumn] = true;
        return;
    }
    int nVisible = 0;
    for (int i = 0; i < m_pTable->columnCount(); ++i)
        nVisible += m_pTable->isColumnHidden(i) ? 0 : 1;
    if (nVisible <= 1) {
        // The last visible column stays.
        pAction->setChecked(true);
        return;
    }
    m_pTable->hideColumn(nColumn);
    ResizeColumns();
    pAction->setChecked(false);
    if (pFlags)
        pFlags[nColumn] = false;
}

// ---------------------------------------------------------------- drops

bool CRecordListWnd::DropOwnRow(int nTarget, bool bCopy)
{
    IMainWindow *pMain = GetMainWindow();
    QList<CScene *> *pList = List();
    const int nDrag = pMain ? pMain->DragRow() : -1;
    // Dropping row 2 on row 1 gives the target 2, the place it already has, so nothing is moved.
    if (!pList || nDrag < 0 || nTarget == nDrag)
        return false;
    CScene *pItem = pList->value(nDrag, nullptr);
    if (!pItem)
        return false;
    if (bCopy) {
        pItem = new CScene(*pItem, CopyName(pItem->strName));
    } else {
        // A record the show refuses to let go (it plays) stays where it is.
        if (!RemoveRow(nDrag, false))
            return false;
        // Rows below the removed one have moved up by one. Row 1 dropped on row 3 has the target
        // 4, which becomes 3, right behind the row it was dropped on.
        if (nDrag < nTarget)
            --nTarget;
    }
    nTarget = std::clamp(nTarget, 0, int(pList->size()));
    InsertIntoShow(nTarget, pItem);
    InsertRow(nTarget, pItem);
    ResetPositions();
    return true;
}

bool CRecordListWnd::DropOtherRow(int nTarget, bool bCopy, bool bReleaseKeys)
{
    IMainWindow *pMain = GetMainWindow();
    CShow *pShow = GetShow();
    QList<CScene *> *pList = List();
    const int nDrag = pMain ? pMain->DragRow() : -1;
    if (!pShow || !pList || nDrag < 0)
        return false;
    // nDrag counts in the other list, so taking the record out there does not shift nTarget in
    // this one.
    QList<CScene *> &other = m_kind.bPrograms ? pShow->scenes : pShow->programs;
    CScene *pItem = other.value(nDrag, nullptr);
    if (!pItem)
        return false;
    if (bCopy) {
        pItem = new CScene(*pItem, CopyName(pItem->strName));
    } else {
        // The record is taken out through the other list's window and not straight from the show,
        // so that the table there can lose its row too.
        if (m_kind.bPrograms) {
            if (IScenesWnd *pScenes = pMain->ScenesWnd())
                pScenes->RemoveRow(nDrag, false);
        } else if (IProgramsWnd *pPrograms = pMain->ProgramsWnd()) {
            pPrograms->RemoveRow(nDrag, false);
        }
        // Still listed there (refused, or no list to take it out): one record
        // in two lists would be deleted twice.
        if (other.contains(pItem))
            return false;
    }
    // Done only once the record is sure to be taken, so a refused move keeps its keys. The
    // programs list passes false.
    if (bReleaseKeys)
        ReleaseKeys(pItem);
    nTarget = std::clamp(nTarget, 0, int(pList->size()));
    InsertIntoShow(nTarget, pItem);
    InsertRow(nTarget, pItem);
    ResetPositions();
    return true;
}
