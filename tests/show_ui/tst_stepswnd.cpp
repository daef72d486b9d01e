#include <QAction>
#include <QItemSelectionModel>
#include <QSpinBox>
#include <QToolBar>
#include <QtTest>

#include "widgets/gdtimeedit.h"
#include "widgets/panes/standinwnd.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/tradtable.h"
#include "show_ui/stepswnd.h"
#include "show_ui/tabledelegates.h"
#include "show_ui/timestepdlg.h"
#include "showuirig.h"
#include "showtestpeer.h"

namespace {

using Times = StepTimes;

// The hold times identify the steps: stepCommands gives its four steps different ones, so this
// list shows order, copies and removals.
QList<int> WaitsOf(const CScene *pScene)
{
    QList<int> waits;
    for (const CStep *pStep : pScene->Steps())
        waits.append(pStep->Wait());
    return waits;
}

// The steps window of one kind over the rig's show, with stand-ins for the
// other panes so their calls are logged.
struct SSteps
{
    // The window works on the rig's show, so the rig has to be declared before this struct and
    // outlive it.
    explicit SSteps(CShowUiRig &rig, int nKind = 0)
        : ui(rig)
        , wnd(nKind)
    {
        ui.main.CreateStandInPanes(&host);
        ui.main.pStepsWnd[nKind] = &wnd;
        wnd.resize(700, 300);
    }
    CStepsTableWnd *Table() { return wnd.Table(); }
    QStringList ColumnTexts(int nColumn)
    {
        QStringList texts;
        for (int r = 0; r < Table()->rowCount(); ++r)
            texts << (Table()->item(r, nColumn) ? Table()->item(r, nColumn)->text() : QStringLiteral("<none>"));
        return texts;
    }
    QString Enabled()
    {
        // The names follow the order of EAction, since the loop casts the index. The tool bar has
        // another order.
        static const char *const names[] = {"New", "Delete", "Time", "Cut", "Copy", "Paste"};
        QStringList list;
        for (int i = 0; i < CStepsWnd::ActionCount; ++i)
            if (wnd.Action(CStepsWnd::EAction(i))->isEnabled())
                list << QLatin1String(names[i]);
        return list.join(QLatin1Char(','));
    }
    // Rows selected as a user leaves them: the given rows, the focus on one.
    void SelectRows(const QList<int> &rows, int nCurrent)
    {
        // NoUpdate moves the focus without selecting. The rows are then added one at a time in the
        // order given, and the record keeps that order.
        QItemSelectionModel *pModel = Table()->selectionModel();
        pModel->clearSelection();
        pModel->setCurrentIndex(Table()->model()->index(nCurrent, 0), QItemSelectionModel::NoUpdate);
        for (int nRow : rows)
            pModel->select(Table()->model()->index(nRow, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Edits a time cell as a user does: the editor opens, reports each
    // change, then commits its text and closes.
    void EditCell(int nRow, int nColumn, const QTime &time)
    {
        // A reported time goes to the current step, so the row is made current before its editor
        // opens.
        Table()->setCurrentCell(nRow, nColumn);
        const QModelIndex index = Table()->model()->index(nRow, nColumn);
        Table()->edit(index);
        auto *pEditor = qobject_cast<CGDTimeEdit *>(Table()->indexWidget(index));
        // On failure this returns from the helper only; the calling test goes on with the failure
        // recorded.
        QVERIFY(pEditor);
        pEditor->SetTime(time);
        CTimeBoxDelegate *pDelegate = nColumn == 0 ? wnd.FadeDelegate() : wnd.HoldDelegate();
        // Emitted by hand in the order a user causes them: the view writes the editor's text to
        // the cell, then closes the editor. After the second signal the editor must not be used.
        emit pDelegate->commitData(pEditor);
        emit pDelegate->closeEditor(pEditor);
    }

    CShowUiRig &ui;
    QWidget host;
    CStepsWnd wnd;
};

} // namespace

class TestStepsWnd : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void fillsTheCurrentRecord();
    void timeRules_data();
    void timeRules();
    void timeDialogStartsAtTheStep();
    void totals_data();
    void totals();
    void stepCommands_data();
    void stepCommands();
    void selectionOrderMakesTheFocusedRowCurrent();
    void outputsShowTheCurrentStep();
    void deletingTheLastProgramStepClearsItsMask();
    void newProgramStepUpdatesThePanels();
    void listDurationFollows_data();
    void listDurationFollows();
    void nothingWhilePlaying();
    void copyWithoutSceneKeepsTheClipboard();
    void editingOffAndOn();
    void selectCurrentStep();
};

void TestStepsWnd::construction()
{
    CShowUiRig ui;
    SSteps scenes(ui, 0);
    CStepsWnd programs(1);
    QCOMPARE(scenes.Table()->columnCount(), 3);
    QCOMPARE(scenes.Table()->horizontalHeaderItem(0)->text(), GetTradString(kTextFadeTime));
    QCOMPARE(scenes.Table()->horizontalHeaderItem(1)->text(), GetTradString(kTextHoldTime));
    QCOMPARE(scenes.Table()->horizontalHeaderItem(2)->text(), GetTradString(kTextTotal));
    // The kinds differ in the tint of every other row, bluish for scenes and greenish for
    // programs. One is read from the Active group and the other from the Inactive group.
    QCOMPARE(scenes.Table()->palette().color(QPalette::Active, QPalette::AlternateBase), QColor(180, 180, 255));
    QCOMPARE(programs.Table()->palette().color(QPalette::Inactive, QPalette::AlternateBase), QColor(180, 255, 180));
    // No record is current yet, so not even New is enabled.
    QCOMPARE(scenes.Enabled(), QString());
    // Tool bar order and texts with their key hints.
    const QList<QAction *> bar = scenes.wnd.ToolBar()->actions();
    const QList<QAction *> expected{scenes.wnd.Action(CStepsWnd::ActNew),    scenes.wnd.Action(CStepsWnd::ActTime),
                                    scenes.wnd.Action(CStepsWnd::ActDelete), scenes.wnd.Action(CStepsWnd::ActCut),
                                    scenes.wnd.Action(CStepsWnd::ActCopy),   scenes.wnd.Action(CStepsWnd::ActPaste)};
    // Compares the action pointers, so both the order and the absence of extra entries are
    // checked.
    QCOMPARE(bar, expected);
    QCOMPARE(scenes.wnd.Action(CStepsWnd::ActNew)->toolTip(), QStringLiteral("Add (CTRL + 'M')"));
    QCOMPARE(scenes.wnd.Action(CStepsWnd::ActDelete)->toolTip(), QStringLiteral("Remove ('Delete')"));
    QCOMPARE(scenes.wnd.Action(CStepsWnd::ActTime)->toolTip(), QStringLiteral("Time"));
    QCOMPARE(scenes.wnd.Action(CStepsWnd::ActPaste)->toolTip(), QStringLiteral("Paste (CTRL + 'V')"));
    QVERIFY(!scenes.wnd.Action(CStepsWnd::ActNew)->icon().isNull());
    QVERIFY(!scenes.wnd.Action(CStepsWnd::ActTime)->icon().isNull());
}

void TestStepsWnd::fillsTheCurrentRecord()
{
    CShowUiRig ui;
    SSteps s(ui);
    // 65080 ms are 1 minute, 5 seconds and 80 ms, shown as "01m 05s 080".
    CScene *pScene = ui.Scene(QStringLiteral("S"), {{0, 1000}, {500, 65080}});
    s.wnd.FillTable(1);
    QCOMPARE(s.ColumnTexts(0), (QStringList{QStringLiteral("00m 00s 000"), QStringLiteral("00m 00s 500")}));
    QCOMPARE(s.ColumnTexts(1), (QStringList{QStringLiteral("00m 01s 000"), QStringLiteral("01m 05s 080")}));
    QCOMPARE(s.Table()->currentRow(), 1);
    // FillTable(1) makes row 1 current in the table and step 1 current in the record.
    QCOMPARE(pScene->CurrentStep(), pScene->Steps().at(1));
    // Paste is missing because the clipboard is empty.
    QCOMPARE(s.Enabled(), QStringLiteral("New,Delete,Time,Cut,Copy"));
    QVERIFY(!(s.Table()->item(0, 2)->flags() & Qt::ItemIsEditable));

    // Without a record: no rows, nothing to do.
    ui.Show().pCurrentScene = nullptr;
    // Refresh has to follow the change, and must empty the table and switch the actions off.
    s.wnd.Refresh();
    QCOMPARE(s.Table()->rowCount(), 0);
    QCOMPARE(s.Enabled(), QString());
}

void TestStepsWnd::timeRules_data()
{
    QTest::addColumn<QString>("strWhere"); // "fade cell", "hold cell" or "dialog"
    QTest::addColumn<Times>("before");
    QTest::addColumn<QTime>("input"); // the dialog takes it for fade and hold
    QTest::addColumn<Times>("after");
    QTest::addColumn<QStringList>("texts"); // fade and hold cells, row by row

    const QString fade = QStringLiteral("fade cell");
    const QString hold = QStringLiteral("hold cell");
    const QString dialog = QStringLiteral("dialog");
    // A step may not have both times at zero: the hold becomes 40 ms, whichever of the two cells
    // was set to zero.
    QTest::newRow("hold cell to zero with fade zero")
        << hold << Times{{0, 1000}} << QTime(0, 0) << Times{{0, 40}}
        << QStringList{QStringLiteral("00m 00s 000"), QStringLiteral("00m 00s 040")};
    QTest::newRow("fade cell to zero with hold zero")
        << fade << Times{{500, 0}} << QTime(0, 0) << Times{{0, 40}}
        << QStringList{QStringLiteral("00m 00s 000"), QStringLiteral("00m 00s 040")};
    // 1 minute, 5 seconds and 80 ms: 60000 + 5000 + 80 = 65080.
    QTest::newRow("fade cell keeps minute and milliseconds")
        << fade << Times{{0, 1000}} << QTime(0, 1, 5, 80) << Times{{65080, 1000}}
        << QStringList{QStringLiteral("01m 05s 080"), QStringLiteral("00m 01s 000")};
    // The cells stop at 43 minutes, 2580000 ms. The seconds go too: 43m 30s becomes 43m 00s and
    // not 42m 59s.
    QTest::newRow("fade cell of 43m 30s stops at 43m")
        << fade << Times{{0, 1000}} << QTime(0, 43, 30) << Times{{2580000, 1000}}
        << QStringList{QStringLiteral("43m 00s 000"), QStringLiteral("00m 01s 000")};
    QTest::newRow("hold cell of 43m 30s stops at 43m")
        << hold << Times{{0, 1000}} << QTime(0, 43, 30) << Times{{0, 2580000}}
        << QStringList{QStringLiteral("00m 00s 000"), QStringLiteral("43m 00s 000")};
    // The dialog does not apply that limit. It stores 2610000 ms, for fade and hold, on both
    // selected steps.
    QTest::newRow("dialog stores 43m 30s as entered")
        << dialog << Times{{0, 1000}, {0, 2000}} << QTime(0, 43, 30) << Times{{2610000, 2610000}, {2610000, 2610000}}
        << QStringList{QStringLiteral("43m 30s 000"), QStringLiteral("43m 30s 000"), QStringLiteral("43m 30s 000"),
                       QStringLiteral("43m 30s 000")};
    // The rule of 40 ms applies to each selected step, not just to the current one.
    QTest::newRow("dialog with both zero holds 40 ms on every selected step")
        << dialog << Times{{100, 1000}, {200, 2000}} << QTime(0, 0) << Times{{0, 40}, {0, 40}}
        << QStringList{QStringLiteral("00m 00s 000"), QStringLiteral("00m 00s 040"), QStringLiteral("00m 00s 000"),
                       QStringLiteral("00m 00s 040")};
}

void TestStepsWnd::timeRules()
{
    QFETCH(QString, strWhere);
    QFETCH(Times, before);
    QFETCH(QTime, input);
    QFETCH(Times, after);
    QFETCH(QStringList, texts);

    CShowUiRig ui;
    SSteps s(ui);
    // The window must be on screen before a cell editor can be opened as a user would.
    s.wnd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.wnd));
    CScene *pScene = ui.Scene(QStringLiteral("S"), before);
    s.wnd.FillTable(0);
    if (strWhere == QLatin1String("dialog")) {
        // Ctrl+A selects every row, since the dialog writes to the selected steps.
        s.wnd.HandleKey(Qt::Key_A, true);
        // Queued before TimeSteps runs the dialog. The function plays the user: it fills both
        // editors, and its return value is the dialog's result. The cast to a reference throws if
        // some other dialog is opened.
        ui.prompts.AnswerExec(QString(), [&input](QDialog &dialog) {
            auto &timeDialog = dynamic_cast<CTimeStepDlg &>(dialog);
            timeDialog.FadeEdit()->SetTime(input);
            timeDialog.HoldEdit()->SetTime(input);
            return int(QDialog::Accepted);
        });
        s.wnd.TimeSteps();
        QCOMPARE(ui.prompts.Questions().last().strText, QStringLiteral("CTimeStepDlg"));
    } else {
        // Column 0 is the fade, column 1 the hold.
        s.EditCell(0, strWhere == QLatin1String("fade cell") ? 0 : 1, input);
    }
    QCOMPARE(TimesOf(pScene), after);
    QStringList shown;
    for (int r = 0; r < s.Table()->rowCount(); ++r)
        shown << s.Table()->item(r, 0)->text() << s.Table()->item(r, 1)->text();
    // The cells must show the corrected times and not the text that was typed.
    QCOMPARE(shown, texts);
    QVERIFY(ui.main.host.Count(QStringLiteral("SetModified")) > 0);
}

void TestStepsWnd::timeDialogStartsAtTheStep()
{
    CShowUiRig ui;
    // Takes fade and hold in milliseconds: 65080 is 0:01:05.080 and 2580000 is exactly 43 minutes.
    CTimeStepDlg dialog(65080, 2580000, nullptr);
    QCOMPARE(dialog.windowTitle(), GetTradString(kTextTime));
    QCOMPARE(dialog.size(), QSize(260, 100));
    QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QCOMPARE(dialog.FadeEdit()->GetTime(), QTime(0, 1, 5, 80));
    QCOMPARE(dialog.HoldEdit()->GetTime(), QTime(0, 43, 0));
    // Short editors: 43 minutes at the most.
    QCOMPARE(dialog.HoldEdit()->MinutesBox()->maximum(), 43);
}

void TestStepsWnd::totals_data()
{
    QTest::addColumn<Times>("times");
    QTest::addColumn<QStringList>("totals");
    // The fade of the first step is left out: 700 and 2000 give 2000.
    QTest::newRow("one step: its hold only") << Times{{700, 2000}} << QStringList{QStringLiteral("00m 02s 000")};
    // Later fades do count: 2000, then 2000 + 300 + 400 = 2700, then 2700 + 0 + 1000 = 3700.
    QTest::newRow("three steps: running sums")
        << Times{{1000, 2000}, {300, 400}, {0, 1000}}
        << QStringList{QStringLiteral("00m 02s 000"), QStringLiteral("00m 02s 700"), QStringLiteral("00m 03s 700")};
    // 2580000 + 40 + 1142964 = 3723004 ms, that is 62m 03s 004. Minutes go past 59 and are not
    // turned into hours.
    QTest::newRow("a 62-minute scene") << Times{{0, 2580000}, {40, 1142964}}
                                       << QStringList{QStringLiteral("43m 00s 000"), QStringLiteral("62m 03s 004")};
}

void TestStepsWnd::totals()
{
    QFETCH(Times, times);
    QFETCH(QStringList, totals);
    CShowUiRig ui;
    SSteps s(ui);
    ui.Scene(QStringLiteral("S"), times);
    s.wnd.FillTable(0);
    QCOMPARE(s.ColumnTexts(2), totals);
    // An edit of a later row rewrites the totals from there on.
    if (times.size() > 1) {
        // Text that is no time must not reach the record. The cell goes back to the step's hold
        // and the totals stay the same.
        s.Table()->item(1, 1)->setText(QStringLiteral("garbage"));
        QCOMPARE(s.ColumnTexts(2), totals);
        QCOMPARE(s.Table()->item(1, 1)->text(), CScene::FormatTimeText(times.at(1).second));
    }
}

void TestStepsWnd::stepCommands_data()
{
    // Commands: "row N" selects row N alone; "rows a b @ c" selects rows a
    // and b with the focus on c; "nocur" leaves no current row; "key:X" or
    // "key:Ctrl+X" goes through HandleKey; New, Delete, Time, Cut, Copy,
    // Paste call the slots. The scene starts with waits 1000-4000.
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QList<int>>("waits");
    QTest::addColumn<int>("nCurrentRow");
    QTest::addColumn<QString>("strEnabled");
    QTest::addColumn<int>("nClipboard");

    const QString all = QStringLiteral("New,Delete,Time,Cut,Copy,Paste");
    const QString noPaste = QStringLiteral("New,Delete,Time,Cut,Copy");
    // The copy of step 1 goes to the end and becomes current at row 4. Pasting does not use up the
    // clipboard, so its size stays 1.
    QTest::newRow("Paste with no current row appends") << QStringList{QStringLiteral("row 1"), QStringLiteral("Copy"),
                                                                      QStringLiteral("nocur"), QStringLiteral("Paste")}
                                                       << QList<int>{1000, 2000, 3000, 4000, 2000} << 4 << all << 1;
    // The key still counts as handled although there is nothing to insert.
    QTest::newRow("Ctrl+V with an empty clipboard only refills")
        << QStringList{QStringLiteral("row 2"), QStringLiteral("key:Ctrl+V")} << QList<int>{1000, 2000, 3000, 4000} << 2
        << noPaste << 0;
    // Cut leaves 1000, 3000, 4000 with row 0 current. The first Paste inserts 2000 at row 1 and
    // makes it current, the second inserts another at row 2.
    QTest::newRow("Cut then two Pastes insert twice")
        << QStringList{QStringLiteral("row 1"), QStringLiteral("Cut"), QStringLiteral("Paste"), QStringLiteral("Paste")}
        << QList<int>{1000, 2000, 2000, 3000, 4000} << 2 << all << 1;
    // The clipboard holds copies of its own, so deleting the originals does not harm it. Delete
    // leaves 1000 and 4000 with row 0 current; Paste puts both copies behind it and makes the last
    // one, row 2, current.
    QTest::newRow("Copy then Delete of the originals still pastes")
        << QStringList{QStringLiteral("rows 1 2 @ 2"), QStringLiteral("Copy"), QStringLiteral("Delete"),
                       QStringLiteral("Paste")}
        << QList<int>{1000, 2000, 3000, 4000} << 2 << all << 2;
    // There is no row before row 0, so the new row 0, with the hold of 2000, becomes current
    // although the focus was on row 2.
    QTest::newRow("deleting the first selected step at 0 makes row 0 current")
        << QStringList{QStringLiteral("rows 0 2 @ 2"), QStringLiteral("key:Delete")} << QList<int>{2000, 4000} << 0
        << noPaste << 0;
    // Selected in the order 3, 2. Row 1, the one in front of the gap, becomes current.
    QTest::newRow("deleting later rows makes the row before current")
        << QStringList{QStringLiteral("rows 3 2 @ 3"), QStringLiteral("Delete")} << QList<int>{1000, 2000} << 1
        << noPaste << 0;
    // An empty scene has no current row (-1), and New is the one command left.
    QTest::newRow("Ctrl+A then Delete empties the table")
        << QStringList{QStringLiteral("key:Ctrl+A"), QStringLiteral("key:Delete")} << QList<int>{} << -1
        << QStringLiteral("New") << 0;
    // Paste stays enabled without any step, because it depends on the clipboard.
    QTest::newRow("Ctrl+A then Delete with a filled clipboard")
        << QStringList{QStringLiteral("row 0"), QStringLiteral("key:Ctrl+C"), QStringLiteral("key:Ctrl+A"),
                       QStringLiteral("key:Delete")}
        << QList<int>{} << -1 << QStringLiteral("New,Paste") << 1;
    // New copies the current step's times: a second 2000 appears at row 2 and is current. The
    // clipboard is not involved.
    QTest::newRow("Ctrl+M adds a copy after the current step")
        << QStringList{QStringLiteral("row 1"), QStringLiteral("key:Ctrl+M")}
        << QList<int>{1000, 2000, 2000, 3000, 4000} << 2 << noPaste << 0;
    // The last row is gone, so the row before it becomes current.
    QTest::newRow("Ctrl+X cuts into the clipboard")
        << QStringList{QStringLiteral("row 3"), QStringLiteral("key:Ctrl+X")} << QList<int>{1000, 2000, 3000} << 2
        << all << 1;
    // Without a step to copy from, the new one gets a hold of 1000 ms.
    QTest::newRow("New into an emptied scene captures a step")
        << QStringList{QStringLiteral("key:Ctrl+A"), QStringLiteral("Delete"), QStringLiteral("New")}
        << QList<int>{1000} << 0 << noPaste << 0;
}

void TestStepsWnd::stepCommands()
{
    QFETCH(QStringList, commands);
    QFETCH(QList<int>, waits);
    QFETCH(int, nCurrentRow);
    QFETCH(QString, strEnabled);
    QFETCH(int, nClipboard);

    CShowUiRig ui;
    SSteps s(ui);
    CScene *pScene = ui.Scene(QStringLiteral("S"), {{0, 1000}, {0, 2000}, {0, 3000}, {0, 4000}});
    s.wnd.FillTable(0);
    for (const QString &strCommand : commands) {
        const QStringList words = strCommand.split(QLatin1Char(' '));
        if (words.first() == QLatin1String("row")) {
            s.Table()->setCurrentCell(words.at(1).toInt(), 0);
        } else if (words.first() == QLatin1String("rows")) {
            // "rows 1 2 @ 2" splits into five words; the "@" is word 3, so the focus is word 4.
            s.SelectRows({words.at(1).toInt(), words.at(2).toInt()}, words.at(4).toInt());
        } else if (words.first() == QLatin1String("nocur")) {
            // Takes away the current row but leaves the selection as it is.
            s.Table()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        } else if (strCommand.startsWith(QLatin1String("key:"))) {
            const bool bCtrl = strCommand.contains(QLatin1String("Ctrl+"));
            // Takes the part after the last "+", then the part after the last ":". "key:Ctrl+M"
            // gives "M"; "key:Delete" has no "+" and gives "Delete".
            const QString strKey = strCommand.section(QLatin1Char('+'), -1).section(QLatin1Char(':'), -1);
            // The Qt key code of a capital letter equals its character code, so "M" needs no
            // table.
            const int nKey = strKey == QLatin1String("Delete") ? int(Qt::Key_Delete) : int(strKey.at(0).unicode());
            QVERIFY2(s.wnd.HandleKey(nKey, bCtrl), qPrintable(strCommand));
        } else {
            // The position in this list is used as an EAction, so the order must match the enum,
            // as in Enabled().
            const int n = QStringList{QStringLiteral("New"), QStringLiteral("Delete"), QStringLiteral("Time"),
                                      QStringLiteral("Cut"), QStringLiteral("Copy"),   QStringLiteral("Paste")}
                              .indexOf(strCommand);
            // A misspelt command fails here instead of being ignored.
            QVERIFY2(n >= 0, qPrintable(strCommand));
            s.wnd.Action(CStepsWnd::EAction(n))->trigger();
        }
    }
    QCOMPARE(WaitsOf(pScene), waits);
    // One row per step, showing that step.
    QStringList holds;
    // The expected cells come from the expected holds, so the table must have one row per step in
    // the same order.
    for (int nWait : waits)
        holds << CScene::FormatTimeText(nWait);
    QCOMPARE(s.ColumnTexts(1), holds);
    QCOMPARE(s.Table()->currentRow(), nCurrentRow);
    // Row and step index must agree, also at -1 for an empty scene.
    QCOMPARE(pScene->CurrentStepIndex(), nCurrentRow);
    QCOMPARE(s.Enabled(), strEnabled);
    QCOMPARE(ui.Show().stepClipboard.size(), nClipboard);
    // The time before the step after the last one is the length of the whole scene. An empty scene
    // has to report 0.
    QCOMPARE(pScene->Duration(),
             pScene->Steps().isEmpty() ? 0 : pScene->GetTimeBeforeStep(int(pScene->Steps().size())));
}

void TestStepsWnd::selectionOrderMakesTheFocusedRowCurrent()
{
    CShowUiRig ui;
    SSteps s(ui);
    s.wnd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.wnd));
    CScene *pScene = ui.Scene(QStringLiteral("S"), {{0, 1000}, {0, 2000}, {0, 3000}, {0, 4000}});
    s.wnd.FillTable(0);
    // As a Shift-click upwards from row 3 to row 1 leaves it.
    s.SelectRows({3, 1}, 1);
    // The selection keeps the order of selecting, so step 3 comes first. The current step follows
    // the focus and not the first selected row.
    const QList<CStep *> expected{pScene->Steps().at(3), pScene->Steps().at(1)};
    QCOMPARE(pScene->SelectedSteps(), expected);
    QCOMPARE(pScene->CurrentStepIndex(), 1);
    // A fade typed into row 1's cell lands in step 1.
    s.EditCell(1, 0, QTime(0, 0, 2, 400));
    // The other steps stay as they were, also step 3, which is selected too.
    QCOMPARE(TimesOf(pScene), (Times{{0, 1000}, {2400, 2000}, {0, 3000}, {0, 4000}}));
    QCOMPARE(s.Table()->item(1, 0)->text(), QStringLiteral("00m 02s 400"));
}

void TestStepsWnd::outputsShowTheCurrentStep()
{
    CShowUiRig ui;
    SSteps s(ui);
    CFixture *pDimmer = ui.rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 10);
    CScene *pScene = ui.Scene(QStringLiteral("S"));
    // Two steps that set the same dimmer to different values, so the output tells which step is
    // shown.
    ui.rig.Step(pScene, 0, 1000, {{pDimmer, {60}}});
    ui.rig.Step(pScene, 0, 1000, {{pDimmer, {180}}});
    s.wnd.FillTable(0);
    // Filling the table already puts the values of row 0 on the output.
    QCOMPARE(ui.rig.Work(0, 10), 60);
    s.Table()->setCurrentCell(1, 0);
    QCOMPARE(ui.rig.Work(0, 10), 180);
}

void TestStepsWnd::deletingTheLastProgramStepClearsItsMask()
{
    CShowUiRig ui;
    SSteps s(ui, 1);
    CFixture *pDimmer = ui.rig.builder.Patch(QStringLiteral("7{4:0-255}"), 1, 20);
    CScene *pProgram = ui.Program(QStringLiteral("P"));
    ui.rig.Step(pProgram, 0, 1000, {{pDimmer, {90}}});
    // The channel has to be in use first, or the check after the deletion would prove nothing.
    QVERIFY(pProgram->IsChannelUsed(1, 20));
    s.wnd.FillTable(0);
    // Filling the table may cause calls of its own, so the counters start again just before the
    // action under test.
    ui.main.host.Reset();
    s.wnd.DelSteps();
    QVERIFY(pProgram->Steps().isEmpty());
    QVERIFY(!pProgram->IsChannelUsed(1, 20));
    // Losing its last step changes which channels the program uses, so the panels are updated
    // exactly once.
    QCOMPARE(ui.main.host.Count(QStringLiteral("UpdateProgramPanels")), 1);
    QVERIFY(ui.main.PaneFactory().CallLog().IndexOf(QStringLiteral("CProgramsWnd::UpdateTotalTime()")) >= 0);
}

void TestStepsWnd::newProgramStepUpdatesThePanels()
{
    CShowUiRig ui;
    SSteps s(ui, 1);
    ui.Program(QStringLiteral("P"));
    s.wnd.FillTable(0);
    ui.main.host.Reset();
    s.wnd.NewStep();
    // The first step of an empty program updates the panels.
    QCOMPARE(ui.main.host.Count(QStringLiteral("UpdateProgramPanels")), 1);
    s.wnd.NewStep();
    // The count has not been reset, so a total of 1 means that the second step caused no further
    // update.
    QCOMPARE(ui.main.host.Count(QStringLiteral("UpdateProgramPanels")), 1);
}

void TestStepsWnd::listDurationFollows_data()
{
    QTest::addColumn<int>("nKind");
    QTest::addColumn<QString>("strCall");
    // Each kind must notify its own list: scenes the scenes pane, programs the programs pane.
    QTest::newRow("scenes") << 0 << QStringLiteral("CScenesWnd::UpdateTotalTime()");
    QTest::newRow("programs") << 1 << QStringLiteral("CProgramsWnd::UpdateTotalTime()");
}

void TestStepsWnd::listDurationFollows()
{
    QFETCH(int, nKind);
    QFETCH(QString, strCall);
    CShowUiRig ui;
    SSteps s(ui, nKind);
    CScene *pScene = nKind == 0 ? ui.Scene(QStringLiteral("S"), {{0, 1000}, {0, 1000}})
                                : ui.Program(QStringLiteral("P"), {{0, 1000}, {0, 1000}});
    s.wnd.FillTable(1);
    CPaneCallLog &log = ui.main.PaneFactory().CallLog();
    log.Clear();
    // Sets the hold of the current step, row 1, to 3 seconds: 1000 + 3000 = 4000 ms in all.
    s.wnd.OnTimeWaitChanged(QTime(0, 0, 3));
    // Exactly one call, so a single edit does not update the list twice.
    QCOMPARE(log.Entries().count(strCall), 1);
    QCOMPARE(pScene->Duration(), 4000);
}

void TestStepsWnd::nothingWhilePlaying()
{
    CShowUiRig ui;
    SSteps s(ui);
    CScene *pScene = ui.Scene(QStringLiteral("S"), {{0, 1000}, {0, 2000}});
    s.wnd.FillTable(0);
    // Filled by hand, so that Paste would have something to insert if it ran.
    ui.Show().stepClipboard.append(new CStep(pScene, *pScene->Steps().at(1)));
    // Pointers are kept and compared later, so a step replaced by an equal copy would be noticed
    // too.
    const QList<CStep *> steps = pScene->Steps();
    const QList<CStep *> selected = pScene->SelectedSteps();
    CShowTestPeer::SetPlaying(ui.Show(), true);
    for (int nKey :
         {int(Qt::Key_Delete), int(Qt::Key_A), int(Qt::Key_C), int(Qt::Key_M), int(Qt::Key_V), int(Qt::Key_X)}) {
        // false tells the caller that the key was not used; this must hold with and without Ctrl.
        QVERIFY(!s.wnd.HandleKey(nKey, true));
        QVERIFY(!s.wnd.HandleKey(nKey, false));
    }
    s.wnd.NewStep();
    s.wnd.DelSteps();
    s.wnd.CutSteps();
    s.wnd.CopySteps();
    s.wnd.PasteSteps();
    s.wnd.TimeSteps(); // no Exec is answered: asking would fail the test
    s.wnd.OnTimeFadeChanged(QTime(0, 0, 5));
    // A zero hold on a step with a zero fade would become 40 ms if the edit went through.
    s.wnd.OnTimeWaitChanged(QTime(0, 0, 0));
    // Moving to another row must not change the record's selection either.
    s.Table()->setCurrentCell(1, 0);
    CShowTestPeer::SetPlaying(ui.Show(), false);
    QCOMPARE(pScene->Steps(), steps);
    QCOMPARE(TimesOf(pScene), (Times{{0, 1000}, {0, 2000}}));
    QCOMPARE(pScene->SelectedSteps(), selected);
    QCOMPARE(ui.Show().stepClipboard.size(), 1);
    QVERIFY(ui.prompts.Questions().isEmpty());
}

void TestStepsWnd::copyWithoutSceneKeepsTheClipboard()
{
    CShowUiRig ui;
    SSteps s(ui);
    CScene *pScene = ui.Scene(QStringLiteral("S"), {{0, 1000}});
    s.wnd.FillTable(0);
    s.wnd.CopySteps();
    QCOMPARE(ui.Show().stepClipboard.size(), 1);
    // Kept to prove that the clipboard still holds the same object and was not emptied and filled
    // again.
    CStep *pHeld = ui.Show().stepClipboard.first();
    ui.Show().pCurrentScene = nullptr;
    s.wnd.CopySteps();
    QCOMPARE(ui.Show().stepClipboard, QList<CStep *>{pHeld});
    // Cut empties the clipboard first, then finds nothing to cut.
    s.wnd.CutSteps();
    QVERIFY(ui.Show().stepClipboard.isEmpty());
    // The scene is no longer current, so Cut must not take its step.
    QCOMPARE(pScene->Steps().size(), 1);
}

void TestStepsWnd::editingOffAndOn()
{
    CShowUiRig ui;
    SSteps s(ui);
    CScene *pScene = ui.Scene(QStringLiteral("S"), {{0, 1000}, {0, 2000}});
    s.wnd.FillTable(1);
    // Disabling switches off the table and all the actions.
    s.wnd.DisableEditing();
    QVERIFY(!s.Table()->isEnabled());
    QCOMPARE(s.Enabled(), QString());
    s.wnd.EnableEditing();
    QVERIFY(s.Table()->isEnabled());
    // Enabling does not go back to row 1, which was current before; it starts at row 0, in the
    // table and in the record.
    QCOMPARE(s.Table()->currentRow(), 0);
    QCOMPARE(pScene->CurrentStepIndex(), 0);
    QCOMPARE(s.Enabled(), QStringLiteral("New,Delete,Time,Cut,Copy"));
}

void TestStepsWnd::selectCurrentStep()
{
    CShowUiRig ui;
    SSteps s(ui);
    CScene *pScene = ui.Scene(QStringLiteral("S"), {{0, 1000}, {0, 2000}, {0, 3000}});
    s.wnd.FillTable(0);
    // The playing record moved on to step 2.
    CShowTestPeer::SetPlaying(ui.Show(), true);
    // Set on the record directly, as playback would do, so the table still stands on row 0 until
    // SelectCurrentStep runs.
    pScene->SetCurrentStep(pScene->Steps().at(2));
    s.wnd.SelectCurrentStep();
    QCOMPARE(s.Table()->currentRow(), 2);
    // The record's selection is not touched while it plays.
    QCOMPARE(pScene->SelectedSteps(), QList<CStep *>{pScene->Steps().at(0)});
    // Playing ends before the window and the rig are destroyed.
    CShowTestPeer::SetPlaying(ui.Show(), false);
}

QTEST_MAIN(TestStepsWnd)
#include "tst_stepswnd.moc"
