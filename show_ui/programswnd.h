/*
 * Declares the programs list as a thin layer over CRecordListWnd that also answers to
 * IProgramsWnd. Calls through the interface are mostly forwarded to the base's methods of the same
 * name. Drops come in at HandleDrop, which picks the method for the list the row came from.
 */
#pragma once

#include <QTime>

#include "widgets/panes/iprogramswnd.h"
#include "show_ui/recordlistwnd.h"
#include "show_ui/tabledelegates.h"

class CProgramsWnd;

class CProgramsTableWnd : public CRecordTableWnd
{
    Q_OBJECT

public:
    explicit CProgramsTableWnd(CProgramsWnd *pWnd);
};

class CProgramsHeaderView : public CRecordHeaderView
{
    Q_OBJECT

public:
    explicit CProgramsHeaderView(QWidget *pParent = nullptr);
};

// The list pane of the Programs tab, the scenes list's twin without jumps
// and merge.
class CProgramsWnd : public CRecordListWnd, public IProgramsWnd
{
    Q_OBJECT

public:
    // The order must match headerTexts and widths in ProgramsKind. Name, fade and loops must stay
    // 0, 1 and 2, because the base fills those columns by number.
    enum EColumn
    {
        ColName,
        ColFade,
        ColLoops,
        ColDuration,
        ColKey,
        ColLive,
        kColumns
    };

    explicit CProgramsWnd(QWidget *pParent = nullptr);

    // IProgramsWnd
    QWidget *Widget() override { return this; }
    // The base and the interface both have this method, so the forward names the base; an
    // unqualified call would call itself without end.
    void Retranslate() override { CRecordListWnd::Retranslate(); }
    void FillTable(int nRow) override { CRecordListWnd::FillTable(nRow); }
    void SelectCurrentProgram() override;
    void UpdateTotalTime() override { CRecordListWnd::UpdateTotalTime(); }
    void DisableEditing() override { CRecordListWnd::DisableEditing(); }
    void EnableEditing() override { CRecordListWnd::EnableEditing(); }
    void SetTableEnabled(bool bEnabled) override { CRecordListWnd::SetTableEnabled(bEnabled); }
    bool RemoveRow(int nRow, bool bDestroy) override { return CRecordListWnd::RemoveRow(nRow, bDestroy); }

    // Drops at a target position of this list: a program row of this list, a
    // scene row of the scenes list. True when taken.
    bool DropProgramRow(int nTarget, bool bCopy);
    bool DropSceneRow(int nTarget, bool bCopy);
    // False for a source that is neither list, and dropEvent then ignores the event.
    bool HandleDrop(int nSource, int nTarget, bool bCopy) override;

public slots:
    void OnMenuTable(int nColumn, const QPoint &ptGlobal);
    void OnHideShowColumn();
    void NewProgram();
    void DelProgram();
    void PlayProgram();
    void CutProgram();
    void CopyProgram();
    void PasteProgram();
    void OnTimeFadeChanged(QTime time);
    void OnComboLoopChanged(int nIndex);
    void OnSelChanged() override;
    void OnCelChanged(int nRow, int nColumn);
    void OnCelDoubleClicked(int nRow, int nColumn);
    void OnCheckLive(int nState);

private:
    void SetupUi();
    void RetranslateUi();
};
