#pragma once

#include <QTableWidget>
#include <QTime>
#include <QWidget>

#include "widgets/panes/istepswnd.h"

class CScene;
class CStep;
class CStepsWnd;
class CTimeBoxDelegate;
class QAction;
class QToolBar;

// The steps table. A key it is given goes to its window's short-cuts first,
// so Delete and Ctrl+A/C/M/V/X act on steps while the table has the focus.
class CStepsTableWnd : public QTableWidget
{
    Q_OBJECT

public:
    CStepsTableWnd(CStepsWnd *pOwner, QWidget *pParent);

protected:
    void keyPressEvent(QKeyEvent *pEvent) override;

private:
    CStepsWnd *m_pOwner;
};

// The steps of the show's current record, one row each with fade, hold and
// running total: kind 0 under the Scenes tab, kind 1 under the Programs tab.
// The selected rows are the record's selected steps and the current one is
// what the outputs show while nothing plays. While a record plays, every
// command and key does nothing.
class CStepsWnd : public QWidget, public IStepsWnd
{
    Q_OBJECT

public:
    enum EAction
    {
        ActNew,
        ActDelete,
        ActTime,
        ActCut,
        ActCopy,
        ActPaste,
        ActionCount
    };

    CStepsWnd(int nKind, QWidget *pParent = nullptr);

    QWidget *Widget() override { return this; }
    void Retranslate() override;
    void Refresh() override;
    void FillTable(int nRow) override;
    void SelectCurrentStep() override;
    void DisableEditing() override;
    void EnableEditing() override;
    bool HandleKey(int nKey, bool bCtrl) override;

    bool IsProgramKind() const { return m_bProgram; }
    CStepsTableWnd *Table() const { return m_pTable; }
    QToolBar *ToolBar() const { return m_pToolBar; }
    QAction *Action(EAction eAction) const { return m_actions[eAction]; }
    CTimeBoxDelegate *FadeDelegate() const { return m_pFadeDelegate; }
    CTimeBoxDelegate *HoldDelegate() const { return m_pHoldDelegate; }

public slots:
    void NewStep();
    void DelSteps();
    void TimeSteps();
    void CutSteps();
    void CopySteps();
    void PasteSteps();
    void OnTimeFadeChanged(QTime time);
    void OnTimeWaitChanged(QTime time);
    void OnSelChanged() override;
    void OnCelChanged(int iRow, int iColumn);

private:
    CScene *CurrentScene() const;
    // False while a record plays (or without a show).
    bool CanEdit() const;
    void WriteRow(const CStep *pStep, int nRow, qint64 &nTotal);
    void RewriteRowsFrom(CScene *pScene, int nRow);
    void UpdateActions();
    void RemoveSteps(bool bDestroy);
    // Makes nRow (when valid) the current, selected row, then hands the
    // selection to the record once.
    void MakeRowCurrent(int nRow);
    void OnTimeChanged(const QTime &time, bool bFade);
    // The record's durations and the Duration cell of its list.
    void UpdateListTotal();
    void UpdateProgramPanels();

    CStepsTableWnd *m_pTable = nullptr;
    QToolBar *m_pToolBar = nullptr;
    QAction *m_actions[ActionCount] = {};
    CTimeBoxDelegate *m_pFadeDelegate = nullptr;
    CTimeBoxDelegate *m_pHoldDelegate = nullptr;
    // Set while the window writes its own cells or changes its rows.
    bool m_bBusy = false;
    // Set while rows change, so the selection reaches the record only once
    // the table matches the steps again.
    bool m_bHoldSelection = false;
    bool m_bProgram = false;
};
