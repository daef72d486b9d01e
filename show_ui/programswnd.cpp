/*
 * Turns the shared record list into the list of the show's programs. ProgramsKind describes the
 * columns and texts, the constructor hands that to CRecordListWnd and then connects the tool
 * buttons, and the slots pass their calls on to the base, which works on the show. Decided here
 * are the routing of a drop by its source list and the modified mark after an accepted key dialog.
 */
#include "show_ui/programswnd.h"

#include <QAction>

#include "widgets/imainwindow.h"
#include "model/show/show.h"

namespace {

// Entry i of headerTexts and widths belongs to column i of EColumn, so the three must change
// together. The jump column of -1 makes the base skip the jump cell when it fills a row.
SRecordListKind ProgramsKind()
{
    SRecordListKind kind;
    kind.bPrograms = true;
    kind.headerTexts = {0, CRecordListWnd::kFadeHeader, 1, 37, 301, CRecordListWnd::kLiveHeader};
    kind.widths = {97, 117, 97, 174, 60, 20};
    kind.nJumpColumn = -1;
    kind.nDurationColumn = CProgramsWnd::ColDuration;
    kind.nKeyColumn = CProgramsWnd::ColKey;
    kind.nLiveColumn = CProgramsWnd::ColLive;
    kind.alternateBase = QColor(180, 255, 180);
    kind.nNewNameText = 278;
    return kind;
}

} // namespace

CProgramsTableWnd::CProgramsTableWnd(CProgramsWnd *pWnd)
    : CRecordTableWnd(pWnd, pWnd)
{}

CProgramsHeaderView::CProgramsHeaderView(QWidget *pParent)
    : CRecordHeaderView(pParent)
{}

CProgramsWnd::CProgramsWnd(QWidget *pParent)
    : CRecordListWnd(ProgramsKind(), pParent)
{
    SetupUi();
    // Build creates the actions and the table, so it must run before the connects below. The
    // header needs no parent here, as the table takes it over in setHorizontalHeader.
    Build(new CProgramsTableWnd(this), new CProgramsHeaderView());
    Connect(this);
    const QList<void (CProgramsWnd::*)()> handlers = {&CProgramsWnd::NewProgram,  &CProgramsWnd::DelProgram,
                                                      &CProgramsWnd::PlayProgram, &CProgramsWnd::CutProgram,
                                                      &CProgramsWnd::CopyProgram, &CProgramsWnd::PasteProgram};
    // Action i gets handler i, so the handlers must stand in the order of EToolAction. The loop
    // ends before ActMerge, which this list does not have.
    for (int i = 0; i < ActMerge; ++i)
        connect(ToolAction(EToolAction(i)), &QAction::triggered, this, handlers.at(i));
}

void CProgramsWnd::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CProgramsWndClass"));
    resize(400, 300);
    RetranslateUi();
}

void CProgramsWnd::RetranslateUi()
{
    setWindowTitle(tr("CProgramsWnd"));
}

void CProgramsWnd::SelectCurrentProgram()
{
    const CShow *pShow = GetShow();
    // Without a show the row is -1, which moves nothing in the table but still runs SelChanged.
    SelectRow(pShow ? pShow->GetCurrentProgramIndex() : -1);
}

bool CProgramsWnd::DropProgramRow(int nTarget, bool bCopy)
{
    return DropOwnRow(nTarget, bCopy);
}

bool CProgramsWnd::DropSceneRow(int nTarget, bool bCopy)
{
    // Programs may share keys and MIDI triggers with scenes and each other.
    return DropOtherRow(nTarget, bCopy, false);
}

bool CProgramsWnd::HandleDrop(int nSource, int nTarget, bool bCopy)
{
    if (nSource == kProgramSource)
        return DropProgramRow(nTarget, bCopy);
    if (nSource == kSceneSource)
        return DropSceneRow(nTarget, bCopy);
    return false;
}

// ---------------------------------------------------------------- slots

void CProgramsWnd::OnMenuTable(int, const QPoint &ptGlobal)
{
    MenuTable(ptGlobal);
}

void CProgramsWnd::OnHideShowColumn()
{
    HideShowColumn(sender());
}

void CProgramsWnd::NewProgram()
{
    NewRecord();
}

void CProgramsWnd::DelProgram()
{
    DelRecord();
}

void CProgramsWnd::PlayProgram()
{
    PlayRecord();
}

void CProgramsWnd::CutProgram()
{
    CutRecord();
}

void CProgramsWnd::CopyProgram()
{
    CopyRecord();
}

void CProgramsWnd::PasteProgram()
{
    PasteRecord();
}

void CProgramsWnd::OnTimeFadeChanged(QTime time)
{
    TimeFadeChanged(time);
}

void CProgramsWnd::OnComboLoopChanged(int nIndex)
{
    ComboLoopChanged(nIndex);
}

void CProgramsWnd::OnSelChanged()
{
    SelChanged();
}

void CProgramsWnd::OnCelChanged(int nRow, int nColumn)
{
    CelChanged(nRow, nColumn);
}

void CProgramsWnd::OnCelDoubleClicked(int nRow, int nColumn)
{
    // Programs keep keys equal to other records' keys.
    if (!RunKeyDialog(nRow, nColumn))
        return;
    if (IMainWindow *pMain = GetMainWindow())
        pMain->SetModified();
}

void CProgramsWnd::OnCheckLive(int nState)
{
    CheckLive(sender(), nState);
}
