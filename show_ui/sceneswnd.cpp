/*
 * Fits the general record list to the scenes of a show. The constructor gives the base class a
 * description of the columns, then installs the jump editor and connects the toolbar actions to
 * the slots here. Many slots simply forward to a base method; merging, jump targets and trigger
 * conflicts are worked out in this code on the CShow from GetShow(). Where trigger cells are
 * rewritten, m_bBusy is held true and put back afterwards.
 */
#include "show_ui/sceneswnd.h"

#include <QAction>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include "widgets/imainwindow.h"
#include "widgets/iprompts.h"

#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "show_ui/mergescenesdlg.h"

namespace {

SRecordListKind ScenesKind()
{
    SRecordListKind kind;
    kind.bPrograms = false;
    // Both lists follow EColumn, one entry for each of its seven columns, so a new column needs an
    // entry at the same position in each.
    kind.headerTexts = {0, CRecordListWnd::kFadeHeader, 1, 95, 37, 301, CRecordListWnd::kLiveHeader};
    kind.widths = {97, 117, 97, 97, 77, 60, 20};
    kind.nJumpColumn = CScenesWnd::ColJump;
    kind.nDurationColumn = CScenesWnd::ColDuration;
    kind.nKeyColumn = CScenesWnd::ColKey;
    kind.nLiveColumn = CScenesWnd::ColLive;
    kind.alternateBase = QColor(180, 180, 255);
    // MergeScenes passes the same number to GetTradString; change both together, or merged and new
    // scenes get different base names.
    kind.nNewNameText = 27;
    return kind;
}

} // namespace

CScenesTableWnd::CScenesTableWnd(CScenesWnd *pWnd)
    : CRecordTableWnd(pWnd, pWnd)
{}

CScenesHeaderView::CScenesHeaderView(QWidget *pParent)
    : CRecordHeaderView(pParent)
{}

CScenesWnd::CScenesWnd(QWidget *pParent)
    : CRecordListWnd(ScenesKind(), pParent)
{
    SetupUi();
    Build(new CScenesTableWnd(this), new CScenesHeaderView());
    Connect(this);
    connect(&m_jumpDelegate, &CComboBoxDelegate::comboChanged, this, &CScenesWnd::OnComboJumpChanged);
    // The view does not take ownership of a delegate, which is why it can be a plain member.
    m_pTable->setItemDelegateForColumn(ColJump, &m_jumpDelegate);
    // Listed in the order of EToolAction, since the loop pairs them by position: action 0 runs
    // NewScene and action 6 MergeScenes.
    const QList<void (CScenesWnd::*)()> handlers = {
        &CScenesWnd::NewScene,  &CScenesWnd::DelScene,   &CScenesWnd::PlayScene,  &CScenesWnd::CutScene,
        &CScenesWnd::CopyScene, &CScenesWnd::PasteScene, &CScenesWnd::MergeScenes};
    for (int i = 0; i < kToolActions; ++i)
        connect(ToolAction(EToolAction(i)), &QAction::triggered, this, handlers.at(i));
}

void CScenesWnd::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CScenesWndClass"));
    resize(391, 273);
    setBaseSize(400, 300);
    RetranslateUi();
}

void CScenesWnd::RetranslateUi()
{
    setWindowTitle(tr("CScenesWnd"));
}

void CScenesWnd::SelectCurrentScene()
{
    const CShow *pShow = GetShow();
    SelectRow(pShow ? pShow->GetCurrentSceneIndex() : -1);
}

void CScenesWnd::UpdateConflictingKeys(QTableWidget *pTable, CScene *pItem)
{
    CShow *pShow = GetShow();
    if (!pShow || !pItem || !pItem->HasShortcut())
        return;
    QList<int> changed;
    // Changes the show and collects the affected rows, so the conflicts are gone even when no
    // table was passed.
    pShow->ReleaseTriggerConflicts(pItem, changed);
    if (!pTable)
        return;
    // The rollback restores the former value, so a call from OnCelDoubleClicked, which has already
    // set the flag, leaves it set.
    const QScopedValueRollback<bool> busy(m_bBusy, true);
    for (int nRow : std::as_const(changed)) {
        const CScene *pScene = pShow->scenes.value(nRow, nullptr);
        if (!pScene || nRow >= pTable->rowCount())
            continue;
        // setItem deletes the old cell and owns the new one. The flags leave out editing, so the
        // trigger text cannot be typed over.
        auto *pCell = new QTableWidgetItem(pScene->GetTriggerText());
        pCell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        pTable->setItem(nRow, ColKey, pCell);
    }
}

void CScenesWnd::ReleaseKeys(CScene *pArrival)
{
    UpdateConflictingKeys(m_pTable, pArrival);
}

bool CScenesWnd::DropSceneRow(int nTarget, bool bCopy)
{
    return DropOwnRow(nTarget, bCopy);
}

bool CScenesWnd::DropProgramRow(int nTarget, bool bCopy)
{
    return DropOtherRow(nTarget, bCopy, true);
}

bool CScenesWnd::HandleDrop(int nSource, int nTarget, bool bCopy)
{
    if (nSource == kSceneSource)
        return DropSceneRow(nTarget, bCopy);
    if (nSource == kProgramSource)
        return DropProgramRow(nTarget, bCopy);
    return false;
}

// ---------------------------------------------------------------- slots

void CScenesWnd::OnMenuTable(int, const QPoint &ptGlobal)
{
    MenuTable(ptGlobal);
}

void CScenesWnd::OnHideShowColumn()
{
    // sender() is null unless a signal invoked this slot, so it must be read here and not after a
    // plain call.
    HideShowColumn(sender());
}

void CScenesWnd::NewScene()
{
    NewRecord();
}

void CScenesWnd::DelScene()
{
    DelRecord();
}

void CScenesWnd::PlayScene()
{
    PlayRecord();
}

void CScenesWnd::CutScene()
{
    CutRecord();
}

void CScenesWnd::CopyScene()
{
    CopyRecord();
}

void CScenesWnd::PasteScene()
{
    PasteRecord();
}

void CScenesWnd::MergeScenes()
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    CMergeScenesDlg dialog(this);
    if (Prompts()->Exec(dialog) != QDialog::Accepted || dialog.Ticked().isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on each way out, including the return when no merged scene was built.
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // Taken before the insertion, it gives both position and name: with 4 rows the scene goes to
    // index 4 and is numbered 5.
    const int n = m_pTable->rowCount();
    // Named like a new scene, so the name may repeat one already listed.
    CScene *pResult = BuildMergedScene(dialog.Ticked(), GetTradString(27) + tr(" %1").arg(n + 1));
    if (!pResult)
        return;
    pShow->InsertScene(n, pResult);
    InsertRow(n, pResult);
}

void CScenesWnd::OnTimeFadeChanged(QTime time)
{
    TimeFadeChanged(time);
}

void CScenesWnd::OnComboLoopChanged(int nIndex)
{
    ComboLoopChanged(nIndex);
}

void CScenesWnd::OnComboJumpChanged(int nIndex)
{
    CShow *pShow = GetShow();
    CScene *pScene = CurrentRowRecord();
    if (!pShow || !pScene)
        return;
    CScene *pTarget = nullptr;
    int nTargetIndex = -1;
    if (nIndex >= 2) {
        // The editor lists every other scene in list order after "" and Next.
        QList<CScene *> others = pShow->scenes;
        // Same order as the editor's entries. With scenes A, B, C, D and B being edited, index 3
        // reads entry 1 of A, C, D, which is C; its index stored below is 2, from the full list.
        others.removeAll(pScene);
        pTarget = others.value(nIndex - 2, nullptr);
        if (pTarget)
            nTargetIndex = int(pShow->scenes.indexOf(pTarget));
    }
    // Index 0, or one past the last scene, arrives as no Next, a null target and -1.
    pScene->SetJump(nIndex == 1, pTarget, nTargetIndex);
    if (IMainWindow *pMain = GetMainWindow())
        pMain->SetModified();
}

void CScenesWnd::OnSelChanged()
{
    SelChanged();
}

void CScenesWnd::OnCelChanged(int nRow, int nColumn)
{
    CelChanged(nRow, nColumn);
}

void CScenesWnd::OnCelDoubleClicked(int nRow, int nColumn)
{
    if (!RunKeyDialog(nRow, nColumn))
        return;
    const QScopedValueRollback<bool> busy(m_bBusy, true);
    UpdateConflictingKeys(m_pTable, CurrentRowRecord());
    if (IMainWindow *pMain = GetMainWindow())
        pMain->SetModified();
}

void CScenesWnd::OnCheckLive(int nState)
{
    CheckLive(sender(), nState);
}
