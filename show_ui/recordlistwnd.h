#pragma once

#include <QFont>

#include <QColor>
#include <QHeaderView>
#include <QList>
#include <QTableWidget>
#include <QTime>
#include <QWidget>

#include "show_ui/tabledelegates.h"

class QAction;
class QToolBar;
class CScene;
class CShow;
class CRecordListWnd;

// What sets the scenes list and the programs list apart; everything else
// the two windows share through CRecordListWnd.
struct SRecordListKind
{
    bool bPrograms = false;
    // Per column: the numbered header text, or kFadeHeader / kLiveHeader.
    QList<int> headerTexts;
    QList<int> widths;
    int nJumpColumn = -1;
    int nDurationColumn = 0;
    int nKeyColumn = 0;
    int nLiveColumn = 0;
    QColor alternateBase;
    // Text before the number of a new record's name.
    int nNewNameText = 0;
};

// The horizontal header of a list: a right click asks for the column menu.
class CRecordHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit CRecordHeaderView(QWidget *pParent = nullptr);

signals:
    // The logical column under the pointer and the pointer's global position.
    void menuHeader(int nColumn, const QPoint &ptGlobal);

protected:
    void contextMenuEvent(QContextMenuEvent *pEvent) override;
};

// The table of a list. Rows are dragged with the program's own drag data;
// what is dragged travels in the main window's drag source and drag row, and
// the owning window's drop handler does all the work (the table's built-in
// move is never used).
class CRecordTableWnd : public QTableWidget
{
    Q_OBJECT

public:
    // Drag data format of a list row; it carries no ids.
    static QString DragFormat();

    CRecordTableWnd(CRecordListWnd *pOwner, QWidget *pParent);

    // Where a row dropped at pt lands: after the row under it, or at the end
    // of the list when no row is there.
    int DropTarget(const QPoint &pt) const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dragMoveEvent(QDragMoveEvent *pEvent) override;
    void dropEvent(QDropEvent *pEvent) override;

private:
    // True for this program's running list-row drag from one of the lists.
    static bool IsListDrag(const QMimeData *pData);

    CRecordListWnd *m_pOwner;
};

// The list pane the scenes and programs windows are made of: one table row
// per record of the show's list, a vertical tool bar, the column menu, the
// in-place editors, drags within and between the lists, and solo play. The
// selected row is the show's current record. The show's current record is
// one field for both lists, so a list acts on it only while it is the record
// of its own current row (CurrentRowRecord).
class CRecordListWnd : public QWidget
{
    Q_OBJECT

public:
    enum EToolAction
    {
        ActAdd,
        ActRemove,
        ActPlay,
        ActCut,
        ActCopy,
        ActPaste,
        ActMerge,
        kToolActions
    };
    // Header texts that are not plain numbered texts.
    static constexpr int kFadeHeader = -1;
    static constexpr int kLiveHeader = -2;
    // Main-window drag sources.
    static constexpr int kSceneSource = 1;
    static constexpr int kProgramSource = 2;

    const SRecordListKind &Kind() const { return m_kind; }
    QTableWidget *Table() const { return m_pTable; }
    QToolBar *ToolBar() const { return m_pToolBar; }
    // Null for a column or an action the list does not have.
    QAction *ColumnAction(int nColumn) const { return m_columnActions.value(nColumn, nullptr); }
    QAction *ToolAction(EToolAction eAction) const { return m_toolActions.value(eAction, nullptr); }
    CTimeBoxDelegate &TimeDelegate() { return m_timeDelegate; }
    CComboLoopDelegate &LoopDelegate() { return m_loopDelegate; }
    bool IsBusy() const { return m_bBusy; }
    // "Cross fade time" in English, else the language's text 4.
    static QString FadeLabel();

    // This list's records in the show; its index of the show's current record.
    QList<CScene *> *List() const;
    int CurrentIndex() const;
    // The show's current record while it is the record of the table's
    // current row; null otherwise.
    CScene *CurrentRowRecord() const;
    // The drag source this list's rows carry.
    int DragSourceId() const { return m_kind.bPrograms ? kProgramSource : kSceneSource; }

    void FillRow(CScene *pScene, int nRow);
    void FillTable(int nRow);
    void SelectRow(int nRow);
    // pScene is already at nRow of the show's list.
    void InsertRow(int nRow, CScene *pScene);
    // Takes the record out of the show's list and the table; bDestroy
    // deletes it. False, nothing changed, when the show refuses.
    bool RemoveRow(int nRow, bool bDestroy);
    void UpdateActions();
    void UpdateTotalTime();
    void Retranslate();
    void DisableEditing();
    void EnableEditing();
    void ResizeColumns();
    // The Duration column's width in a font: its longest text fits, and it
    // is never narrower than nMinimum.
    static int DurationColumnWidth(const QFont &font, int nMinimum);
    void SetTableEnabled(bool bEnabled);

    // A drop of a row from source (kSceneSource or kProgramSource) at the
    // target position; true when it was taken.
    virtual bool HandleDrop(int nSource, int nTarget, bool bCopy) = 0;

protected:
    CRecordListWnd(const SRecordListKind &kind, QWidget *pParent);

    // Builds the actions, tool bar, table and layout around the table and
    // header the subclass made; the subclass connects its slots afterwards.
    void Build(CRecordTableWnd *pTable, CRecordHeaderView *pHeader);
    // Wires the delegates, the header, the table and the actions to the
    // subclass's slots (pointers to its members).
    template <class W> void Connect(W *pWnd);

    // Every key goes on to the main window, which handles the program's keys.
    void keyPressEvent(QKeyEvent *pEvent) override;

    // The slot bodies both windows share.
    void NewRecord();
    void DelRecord();
    void PlayRecord();
    void CutRecord();
    void CopyRecord();
    void PasteRecord();
    void TimeFadeChanged(const QTime &time);
    void ComboLoopChanged(int nIndex);
    void SelChanged();
    void CelChanged(int nRow, int nColumn);
    void CheckLive(QObject *pSender, int nState);
    // A double click on the Key cell of the current row runs the scene key
    // dialog on its record, registered with the main window meanwhile, so
    // MIDI reaches its learning. True when it was accepted and the Key cell
    // rewritten.
    bool RunKeyDialog(int nRow, int nColumn);
    void MenuTable(const QPoint &ptGlobal);
    void HideShowColumn(QObject *pSender);

    // A row of this list moved or copied within it.
    bool DropOwnRow(int nTarget, bool bCopy);
    // A row of the other list moved or copied here; bReleaseKeys clears the
    // arrival's key and MIDI trigger from this list's other records.
    bool DropOtherRow(int nTarget, bool bCopy, bool bReleaseKeys);
    // Other records lose the arrival's triggers (the scenes list only).
    virtual void ReleaseKeys(CScene *pArrival) { (void)pArrival; }

    // Raised (by a QScopedValueRollback, so it nests) while the window writes
    // its own table: the change slots leave those writes alone.
    bool m_bBusy = false;
    CRecordTableWnd *m_pTable = nullptr;
    QToolBar *m_pToolBar = nullptr;

private:
    void CreateActions();
    void CreateToolBar();
    void SetTexts();
    QString HeaderText(int nColumn) const;
    bool *ColumnFlags() const;
    // After an insert or a removal every Live box below knows its row again.
    void RenumberLive(int nFrom);
    void SetCurrent(int nIndex);
    void InsertIntoShow(int nIndex, CScene *pScene);
    QString CopyName(const QString &strName) const;
    void ResetPositions();

    SRecordListKind m_kind;
    QList<QAction *> m_columnActions;
    QList<QAction *> m_toolActions;
    CTimeBoxDelegate m_timeDelegate;
    CComboLoopDelegate m_loopDelegate;
    // Counts the selection handler's runs, so SelectRow knows whether the
    // table's signal already ran it.
    int m_nSelectionRuns = 0;
};

template <class W> void CRecordListWnd::Connect(W *pWnd)
{
    connect(&m_timeDelegate, &CTimeBoxDelegate::timeChanged, pWnd, &W::OnTimeFadeChanged);
    connect(&m_loopDelegate, &CComboBoxDelegate::comboChanged, pWnd, &W::OnComboLoopChanged);
    auto *pHeader = static_cast<CRecordHeaderView *>(m_pTable->horizontalHeader());
    connect(pHeader, &CRecordHeaderView::menuHeader, pWnd, &W::OnMenuTable);
    connect(m_pTable, &QTableWidget::itemSelectionChanged, pWnd, &W::OnSelChanged);
    connect(m_pTable, &QTableWidget::cellChanged, pWnd, &W::OnCelChanged);
    connect(m_pTable, &QTableWidget::cellDoubleClicked, pWnd, &W::OnCelDoubleClicked);
    for (QAction *pAction : std::as_const(m_columnActions))
        connect(pAction, &QAction::triggered, pWnd, &W::OnHideShowColumn);
}
