/*
 * Works the scenes and programs lists as a user would and checks that the show, the tables, the
 * tool actions and the settings keep in step. Each test fills a rig with records, calls a pane's
 * method or sets off an action, cell or box, then reads the result from the show and from the
 * table. The recording host counts the notices the main window passes on, the log holds calls to
 * the other panes, and both are emptied before a step whose calls are to be counted. Longer
 * sequences are written as short text commands.
 */
#include <QFontMetrics>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QToolBar>
#include <QtTest>

#include "widgets/gdtimeedit.h"

#include "listsrig.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "showsource.h"
#include "showtestpeer.h"

namespace {

// The panes are of different classes, so both arms are cast to the base that holds what they
// share.
CRecordListWnd *Window(CListsRig &rig, QChar list)
{
    return list == QLatin1Char('p') ? static_cast<CRecordListWnd *>(rig.pPrograms)
                                    : static_cast<CRecordListWnd *>(rig.pScenes);
}

// Runs "s:<command>" on the scenes window, "p:<command>" on the programs
// window: add, remove, play, cut, copy, paste (the tool actions, as a click
// on an enabled button), "select N" (a click on row N); "setprogram N" makes
// program N the show's current record behind the lists' backs. Going over to
// the other window is a tab switch: the main window reselects its row.
void Run(CListsRig &rig, const QString &strCommand, QChar &last)
{
    static const QMap<QString, CRecordListWnd::EToolAction> actions = {
        {"add", CRecordListWnd::ActAdd}, {"remove", CRecordListWnd::ActRemove}, {"play", CRecordListWnd::ActPlay},
        {"cut", CRecordListWnd::ActCut}, {"copy", CRecordListWnd::ActCopy},     {"paste", CRecordListWnd::ActPaste}};
    // The last window is left as it is, so an "s:" command that follows counts as no tab switch
    // and does not reselect the scene. That is how a sequence gets a program current while the
    // scenes list is in use.
    if (strCommand.startsWith(QLatin1String("setprogram "))) {
        rig.show.SetCurrentProgram(strCommand.section(QLatin1Char(' '), 1).toInt());
        return;
    }
    CRecordListWnd *pWnd = Window(rig, strCommand.at(0));
    // A null last means that no window was used before, so nothing is reselected.
    if (!last.isNull() && last != strCommand.at(0)) {
        if (strCommand.at(0) == QLatin1Char('p'))
            rig.pPrograms->OnSelChanged();
        else
            rig.pScenes->OnSelChanged();
    }
    last = strCommand.at(0);
    // The verb starts after the letter and the colon: "s:select 1" gives "select 1", whose second
    // word is the row.
    const QString strVerb = strCommand.mid(2);
    if (strVerb.startsWith(QLatin1String("select "))) {
        pWnd->Table()->setCurrentCell(strVerb.section(QLatin1Char(' '), 1).toInt(), 0);
        return;
    }
    // A failing check returns from this helper only; the caller has to ask whether the test has
    // failed.
    QVERIFY2(actions.contains(strVerb), qPrintable(strCommand));
    pWnd->ToolAction(actions.value(strVerb))->trigger();
}

// Comparing images needs the same size and format on both sides, so each icon is drawn at 32 by 32
// and converted to ARGB32.
QImage IconImage(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage ResourceIcon(const char *pszName)
{
    return IconImage(QIcon(QStringLiteral(":/GDProject/Images/Icons/") + QLatin1String(pszName)));
}

} // namespace

// Slots whose name has a _data() partner run once for each row of it, the others once. Each test
// builds its own CListsRig.
class TestLists : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void sequences_data();
    void sequences();
    void alwaysLoopClearsJump();
    void jumpChoice_data();
    void jumpChoice();
    void fadeDropsHours();
    void renameAndLive();
    void columns_data();
    void columns();
    void columnMenu();
    void fadeHeader_data();
    void fadeHeader();
    void removal_data();
    void removal();
    void play();
    void editingLock();
    void liveBoxAfterRowChange_data();
    void liveBoxAfterRowChange();
    void updateTotalTime();
    void conflictingKeys();
    void selectionDrivesShow();
    void savedProjectReadsBack();
};

void TestLists::construction()
{
    CListsRig rig;
    QCOMPARE(rig.pScenes->objectName(), QStringLiteral("CScenesWndClass"));
    QCOMPARE(rig.pPrograms->objectName(), QStringLiteral("CProgramsWndClass"));
    QCOMPARE(rig.pScenes->minimumWidth(), 620);
    QCOMPARE(rig.pScenes->Table()->columnCount(), 7);
    QCOMPARE(rig.pPrograms->Table()->columnCount(), 6);
    // Duration (77) is as wide as its longest text in the table's font.
    const QList<int> sceneWidths{97, 117, 97, 97, -1, 60};
    for (int i = 0; i < sceneWidths.size(); ++i) {
        if (sceneWidths.at(i) >= 0)
            QCOMPARE(rig.pScenes->Table()->columnWidth(i), sceneWidths.at(i));
    }
    const QFontMetrics metrics(rig.pScenes->Table()->font());
    const int nDuration = rig.pScenes->Table()->columnWidth(CScenesWnd::ColDuration);
    QVERIFY(nDuration >= 77);
    // The width is compared with a text measured in the table's own font, so the check holds
    // whatever font the platform supplies.
    QVERIFY(nDuration > metrics.horizontalAdvance(QStringLiteral("00h 00m 08s 250")));
    QCOMPARE(rig.pScenes->Table()->palette().color(QPalette::Inactive, QPalette::AlternateBase), QColor(180, 180, 255));
    QCOMPARE(rig.pPrograms->Table()->palette().color(QPalette::Active, QPalette::AlternateBase), QColor(180, 255, 180));
    // The tool bar: Add, Play, Remove, Cut, Copy, Paste, Merge, only Add at
    // first; the programs have no Merge.
    const QList<QAction *> bar = rig.pScenes->ToolBar()->actions();
    const QList<QAction *> order{
        rig.pScenes->ToolAction(CRecordListWnd::ActAdd),    rig.pScenes->ToolAction(CRecordListWnd::ActPlay),
        rig.pScenes->ToolAction(CRecordListWnd::ActRemove), rig.pScenes->ToolAction(CRecordListWnd::ActCut),
        rig.pScenes->ToolAction(CRecordListWnd::ActCopy),   rig.pScenes->ToolAction(CRecordListWnd::ActPaste),
        rig.pScenes->ToolAction(CRecordListWnd::ActMerge)};
    QCOMPARE(bar, order);
    QCOMPARE(rig.pScenes->ToolBar()->orientation(), Qt::Vertical);
    QCOMPARE(rig.pScenes->ToolBar()->iconSize(), QSize(32, 32));
    QCOMPARE(CListsRig::EnabledActions(rig.pScenes), QStringList{"Add"});
    QCOMPARE(rig.pPrograms->ToolBar()->actions().size(), 6);
    // The action is not merely hidden: asking for it gives null, so code shared by both lists has
    // to allow for that.
    QCOMPARE(rig.pPrograms->ToolAction(CRecordListWnd::ActMerge), nullptr);
    QCOMPARE(rig.pScenes->ToolAction(CRecordListWnd::ActMerge)->toolTip(), QStringLiteral("Merge scenes"));
    // Our pictures are there and drawn.
    for (const char *pszIcon : {"AddScene.png", "DelScene.png", "Play.png", "Stop.png", "Cut.png", "Copy.png",
                                "Paste.png", "MergeScenes.png"}) {
        // An image that cannot be loaded has size 0 by 0, so a missing resource fails here under
        // its own name.
        const QImage image(QStringLiteral(":/GDProject/Images/Icons/") + QLatin1String(pszIcon));
        QVERIFY2(image.size() == QSize(32, 32), pszIcon);
    }
    QCOMPARE(IconImage(rig.pScenes->ToolAction(CRecordListWnd::ActPlay)->icon()), ResourceIcon("Play.png"));
}

// Each row is a show, the commands run on it, and the names, clipboard and enabled scene actions
// expected at the end. Commands share one rig within a row, so each starts from what the one
// before it left.
void TestLists::sequences_data()
{
    QTest::addColumn<QStringList>("scenes"); // "Name" or "Name[Key]"
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("sceneNames");
    QTest::addColumn<QStringList>("programNames");
    QTest::addColumn<QString>("clipboard");        // empty: none
    QTest::addColumn<QStringList>("sceneActions"); // enabled, as UpdateActions leaves them

    const QStringList all{"Add", "Remove", "Play", "Cut", "Copy", "Paste", "Merge"};
    const QStringList noPaste{"Add", "Remove", "Play", "Cut", "Copy", "Merge"};
    QTest::newRow("empty show") << QStringList{} << QStringList{} << QStringList{} << QStringList{} << QStringList{}
                                << "" << QStringList{"Add"};
    // Cut fills the clipboard before the list runs empty, so Paste stays on where the other row
    // actions go off.
    QTest::newRow("cutting the last scene leaves Paste")
        << QStringList{"Intro"} << QStringList{} << QStringList{"s:select 0", "s:cut"} << QStringList{} << QStringList{}
        << "Intro" << QStringList{"Add", "Paste"};
    // Three adds give Scene 1 to Scene 3. With row 1 removed two rows are left, so the next name
    // is again Scene 3: names made by Add may repeat. Play is off for a scene made this way.
    QTest::newRow("new names count rows")
        << QStringList{} << QStringList{} << QStringList{"s:add", "s:add", "s:add", "s:select 1", "s:remove", "s:add"}
        << QStringList{"Scene 1", "Scene 3", "Scene 3"} << QStringList{} << ""
        << QStringList{"Add", "Remove", "Cut", "Copy", "Merge"};
    // Each paste looks for a free name, so the second copy becomes Intro_copy_2, and the clipboard
    // stays filled for a third.
    QTest::newRow("copy, paste twice") << QStringList{"Intro", "Verse"} << QStringList{}
                                       << QStringList{"s:select 0", "s:copy", "s:paste", "s:paste"}
                                       << QStringList{"Intro", "Verse", "Intro_copy_1", "Intro_copy_2"} << QStringList{}
                                       << "Intro" << all;
    // The cut has freed the name, so the pasted scene is plain Intro. It goes to the end, since
    // the row selected after the cut is Verse.
    QTest::newRow("cut, paste") << QStringList{"Intro", "Verse"} << QStringList{}
                                << QStringList{"s:select 0", "s:cut", "s:paste"} << QStringList{"Verse", "Intro"}
                                << QStringList{} << "Intro" << all;
    // The name is checked against the list pasted into: the scenes still have an Intro, though the
    // programs have lost theirs.
    QTest::newRow("program cut there, pasted here")
        << QStringList{"Intro"} << QStringList{"Intro", "Strobe"} << QStringList{"p:select 0", "p:cut", "s:paste"}
        << QStringList{"Intro", "Intro_copy_1"} << QStringList{"Strobe"} << "Intro" << all;
    // The programs have no Intro, so the name stays. A program is current at the end, which leaves
    // the scenes list only Add and Paste.
    QTest::newRow("scene copied here, pasted there")
        << QStringList{"Intro"} << QStringList{"Strobe"} << QStringList{"s:select 0", "s:copy", "p:paste"}
        << QStringList{"Intro"} << QStringList{"Strobe", "Intro"} << "Intro" << QStringList{"Add", "Paste"};
    QTest::newRow("programs are named by row")
        << QStringList{} << QStringList{} << QStringList{"p:add", "p:add"} << QStringList{}
        << QStringList{"Program 1", "Program 2"} << "" << QStringList{"Add"};
    QTest::newRow("a pasted copy has no key")
        << QStringList{"Intro[K]"} << QStringList{} << QStringList{"s:select 0", "s:copy", "s:paste"}
        << QStringList{"Intro", "Intro_copy_1"} << QStringList{} << "Intro" << all;
    // The current record is a program's: the scene of the selected row is
    // not the one to cut, so nothing changes; Copy then has nothing of its
    // own to copy and empties the clipboard.
    QTest::newRow("cut while a program is current")
        << QStringList{"A", "B"} << QStringList{"P"}
        << QStringList{"s:select 0", "s:copy", "s:select 1", "setprogram 0", "s:cut"} << QStringList{"A", "B"}
        << QStringList{"P"} << "A" << QStringList{"Add", "Paste"};
    QTest::newRow("copy after that cut") << QStringList{"A", "B"} << QStringList{"P"}
                                         << QStringList{"s:select 0",   "s:copy", "s:select 1",
                                                        "setprogram 0", "s:cut",  "s:copy"}
                                         << QStringList{"A", "B"} << QStringList{"P"} << "" << QStringList{"Add"};
    // A is copied first so that the refused cut can be told from one that worked: the clipboard
    // must still hold A, not B.
    QTest::newRow("cut of a playing scene") << QStringList{"A", "B"} << QStringList{}
                                            << QStringList{"s:select 0", "s:copy", "s:select 1", "s:play", "s:cut"}
                                            << QStringList{"A", "B"} << QStringList{} << "A" << all;
    // After the removal no row is left, so the three commands that follow have to pass without
    // harm and leave the clipboard empty.
    QTest::newRow("remove, cut and copy need a row")
        << QStringList{"A"} << QStringList{} << QStringList{"s:select 0", "s:remove", "s:cut", "s:copy", "s:paste"}
        << QStringList{} << QStringList{} << "" << QStringList{"Add"};
    Q_UNUSED(noPaste);
}

void TestLists::sequences()
{
    QFETCH(QStringList, scenes);
    QFETCH(QStringList, programs);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, sceneNames);
    QFETCH(QStringList, programNames);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, sceneActions);

    CListsRig rig;
    for (const QString &strSpec : scenes)
        rig.Scene(strSpec);
    for (const QString &strSpec : programs)
        rig.Program(strSpec);
    rig.Fill();
    // Fill leaves the scenes list's record current, as on the Scenes tab.
    QChar last(u's');
    for (const QString &strCommand : commands) {
        Run(rig, strCommand, last);
        // A failed check inside Run() ends only that call, so the sequence is stopped here before
        // later commands run on a wrong state.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(CListsRig::Names(rig.show.scenes), sceneNames);
    QCOMPARE(CListsRig::Names(rig.show.programs), programNames);
    QCOMPARE(rig.show.pSceneClipboard ? rig.show.pSceneClipboard->strName : QString(), clipboard);
    // The actions are brought up to date by hand, so the comparison tests the rules of
    // UpdateActions() and not which command last called it.
    rig.pScenes->UpdateActions();
    QCOMPARE(CListsRig::EnabledActions(rig.pScenes), sceneActions);
    CListsRig::CheckMirror(rig.pScenes);
    CListsRig::CheckMirror(rig.pPrograms);
    // Copies never carry a key or MIDI trigger; originals keep theirs.
    for (const CScene *p : rig.show.scenes + rig.show.programs) {
        // The specs tell an original with a key: "Intro[K]" is among them and is passed over,
        // while "Intro_copy_1[K]" is not, so that record must have no trigger.
        if (!scenes.contains(p->strName + QStringLiteral("[K]")))
            QCOMPARE(p->GetTriggerText(), QStringLiteral("[...]"));
    }
    // Nothing in a list is also the clipboard's record.
    QVERIFY(!rig.show.scenes.contains(rig.show.pSceneClipboard) || !rig.show.pSceneClipboard);
    QVERIFY(!rig.show.programs.contains(rig.show.pSceneClipboard) || !rig.show.pSceneClipboard);
}

void TestLists::alwaysLoopClearsJump()
{
    CListsRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"));
    CScene *pB = rig.Scene(QStringLiteral("B"));
    pA->SetLoops(2);
    pA->SetJump(pA->AutoJump(), pB, pA->JumpIndex());
    rig.Fill();
    QCOMPARE(CListsRig::Column(rig.pScenes, CScenesWnd::ColJump), (QStringList{"B", ""}));
    // Item 0 of the loop box is loop count 0, with which neither a jump target nor an automatic
    // jump may remain. The call works on the current row, which Fill() has left at A.
    rig.pScenes->OnComboLoopChanged(0);
    QCOMPARE(pA->Loops(), qint16(0));
    QCOMPARE(pA->JumpTarget(), nullptr);
    QVERIFY(!pA->AutoJump());
    QCOMPARE(CListsRig::Column(rig.pScenes, CScenesWnd::ColJump), (QStringList{"", ""}));
    QVERIFY(rig.main.host.Count(QStringLiteral("SetModified")) > 0);
}

// Item 0 clears the jump, item 1 is Next, and from item 2 on come the other scenes in list order.
// Item 3 is therefore the second scene that is not B, which is C.
void TestLists::jumpChoice_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("autoJump");
    QTest::addColumn<QString>("target");
    QTest::newRow("none") << 0 << false << "";
    QTest::newRow("Next") << 1 << true << "";
    // B is the current row: the others are A and C.
    QTest::newRow("first other") << 2 << false << "A";
    QTest::newRow("second other skips the scene itself") << 3 << false << "C";
}

void TestLists::jumpChoice()
{
    QFETCH(int, item);
    QFETCH(bool, autoJump);
    QFETCH(QString, target);
    CListsRig rig;
    rig.Scene(QStringLiteral("A"));
    CScene *pB = rig.Scene(QStringLiteral("B"));
    rig.Scene(QStringLiteral("C"));
    pB->SetLoops(1);
    // B starts with the automatic jump on, so the rows that expect it off show that the choice has
    // cleared it.
    pB->SetJump(true, pB->JumpTarget(), pB->JumpIndex());
    rig.Fill();
    rig.pScenes->Table()->setCurrentCell(1, 0);
    rig.pScenes->OnComboJumpChanged(item);
    QCOMPARE(pB->AutoJump(), autoJump);
    QCOMPARE(pB->JumpTarget() ? pB->JumpTarget()->strName : QString(), target);
}

void TestLists::fadeDropsHours()
{
    CListsRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"));
    rig.Fill();
    rig.pScenes->OnTimeFadeChanged(QTime(1, 2, 3, 40));
    // The hour is thrown away: 1:02:03.040 becomes 2 * 60000 + 3 * 1000 + 40 = 123040 ms.
    QCOMPARE(pA->SceneFade(), 2 * 60000 + 3 * 1000 + 40);
    // Through the cell's editor: each change the user makes arrives at once.
    QTableWidget *pTable = rig.pScenes->Table();
    // An editor exists only while its cell is being edited, so it is opened first and then found
    // among the table's children.
    pTable->edit(pTable->model()->index(0, CScenesWnd::ColFade));
    auto *pEdit = pTable->findChild<CGDTimeEdit *>();
    QVERIFY(pEdit);
    // The cell still reads what the table was filled with.
    QCOMPARE(pEdit->GetTime(), QTime(0, 0));
    pEdit->SecondsBox()->setValue(7);
    // The editor sends its whole time, not the change: with the seconds at 7 the earlier 123040 is
    // replaced by 7000, and one minute more makes 67000.
    QCOMPARE(pA->SceneFade(), 7000);
    pEdit->MinutesBox()->setValue(1);
    QCOMPARE(pA->SceneFade(), 67000);
}

void TestLists::renameAndLive()
{
    CListsRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"));
    CScene *pB = rig.Scene(QStringLiteral("B"));
    rig.Fill();
    rig.main.host.calls.clear();
    // A committed name renames the current row's scene; empty is allowed.
    rig.pScenes->Table()->item(0, 0)->setText(QString());
    QCOMPARE(pA->strName, QString());
    QCOMPARE(rig.main.host.Count(QStringLiteral("SetModified")), 1);
    // The Live box of another row changes that row's scene.
    CListsRig::LiveBox(rig.pScenes, 1)->setChecked(false);
    QVERIFY(!pB->LiveEnabled());
    QVERIFY(pA->LiveEnabled());
    // The count goes on from the rename above: one notice for each edit, two in all.
    QCOMPARE(rig.main.host.Count(QStringLiteral("SetModified")), 2);
    // Filling the table is not an edit.
    rig.main.host.calls.clear();
    // Fill() writes the same cells and boxes a user would, so it must keep its own changes from
    // being reported as edits.
    rig.Fill();
    QCOMPARE(rig.main.host.Count(QStringLiteral("SetModified")), 0);
    CListsRig::CheckMirror(rig.pScenes);
}

// A toggle is a column number whose menu action is triggered once. A width of -1 is not checked,
// either because the column is hidden or because its width depends on the font.
void TestLists::columns_data()
{
    QTest::addColumn<bool>("programs");
    QTest::addColumn<QList<int>>("toggles"); // column actions triggered in turn
    QTest::addColumn<QList<bool>>("flags");  // the settings afterwards
    QTest::addColumn<QList<int>>("widths");  // of the visible columns but the last
    QTest::newRow("scenes: hide Jump and Key")
        << false << QList<int>{3, 5} << QList<bool>{true, true, true, false, true, false, true}
        << QList<int>{97, 117, 97, -1, -1, -1};
    // A column shown again gets its first width back, 117 for the fade, not one of 0 from the time
    // it was hidden.
    QTest::newRow("scenes: hide and show Fade")
        << false << QList<int>{1, 1} << QList<bool>{true, true, true, true, true, true, true}
        << QList<int>{97, 117, 97, 97, -1, 60};
    // Duration is column 3 for the programs, which have no Jump column. Once hidden and shown it
    // has the fixed width of 174.
    QTest::newRow("programs: Duration comes back at 174")
        << true << QList<int>{3, 3} << QList<bool>{true, true, true, true, true, true}
        << QList<int>{97, 117, 97, 174, 60};
    // The first five toggles hide columns 0 to 4; the sixth is refused, or no header would be left
    // to open the menu on.
    QTest::newRow("programs: the last visible column stays")
        << true << QList<int>{0, 1, 2, 3, 4, 5} << QList<bool>{false, false, false, false, false, true}
        << QList<int>{-1, -1, -1, -1, -1};
}

void TestLists::columns()
{
    QFETCH(bool, programs);
    QFETCH(QList<int>, toggles);
    QFETCH(QList<bool>, flags);
    QFETCH(QList<int>, widths);
    CListsRig rig;
    CRecordListWnd *pWnd =
        programs ? static_cast<CRecordListWnd *>(rig.pPrograms) : static_cast<CRecordListWnd *>(rig.pScenes);
    for (int nColumn : toggles)
        pWnd->ColumnAction(nColumn)->trigger();
    // The flags are read from the settings themselves, which have one array for each kind of list.
    const bool *pFlags = programs ? rig.settings.bPrgColumns : rig.settings.bSceColumns;
    for (int i = 0; i < flags.size(); ++i) {
        QCOMPARE(pFlags[i], flags.at(i));
        QCOMPARE(pWnd->Table()->isColumnHidden(i), !flags.at(i));
        QCOMPARE(pWnd->ColumnAction(i)->isChecked(), flags.at(i));
    }
    for (int i = 0; i < widths.size(); ++i) {
        if (widths.at(i) >= 0)
            QCOMPARE(pWnd->Table()->columnWidth(i), widths.at(i));
    }
    // A new window starts from the settings.
    CScenesWnd scenes;
    CProgramsWnd programsWnd;
    CRecordListWnd *pNew =
        programs ? static_cast<CRecordListWnd *>(&programsWnd) : static_cast<CRecordListWnd *>(&scenes);
    for (int i = 0; i < flags.size(); ++i)
        QCOMPARE(pNew->Table()->isColumnHidden(i), !flags.at(i));
}

void TestLists::columnMenu()
{
    CListsRig rig;
    rig.prompts.AnswerMenuText(QString(), QStringLiteral("Key"));
    // Column 2 is only where the menu opens. The column that changes is the one chosen in the
    // menu, Key.
    rig.pScenes->OnMenuTable(2, QPoint(10, 10));
    QCOMPARE(rig.prompts.Questions().size(), 1);
    QCOMPARE(rig.prompts.Questions().at(0).strText,
             QStringLiteral("Name\nCross fade time\nLoops\nJump\nDuration\nKey\nLive"));
    QVERIFY(rig.pScenes->Table()->isColumnHidden(CScenesWnd::ColKey));
    QVERIFY(!rig.settings.bSceColumns[CScenesWnd::ColKey]);
}

void TestLists::fadeHeader_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("strExpected");
    QTest::newRow("English") << 0 << "Cross fade time";
    QTest::newRow("French") << 1 << "Temps de fondu enchaîné";
    QTest::newRow("German") << 2 << "Überblendzeit";
}

void TestLists::fadeHeader()
{
    QFETCH(int, language);
    QFETCH(QString, strExpected);
    CListsRig rig;
    rig.Scene(QStringLiteral("A"));
    rig.Fill();
    // The language is switched before the panes are told, as they fetch their texts anew in
    // Retranslate().
    SetLanguage(language);
    rig.pScenes->Retranslate();
    rig.pPrograms->Retranslate();
    // The scene's cross fade is not named like a step's fade.
    QVERIFY(strExpected != GetTradString(kTextFadeTime));
    for (const CRecordListWnd *pWnd :
         {static_cast<CRecordListWnd *>(rig.pScenes), static_cast<CRecordListWnd *>(rig.pPrograms)}) {
        QCOMPARE(pWnd->Table()->horizontalHeaderItem(1)->text(), strExpected);
        QCOMPARE(pWnd->ColumnAction(1)->text(), strExpected);
        // The Live column has another number in each list, so it is taken from the pane's own
        // description.
        QCOMPARE(pWnd->Table()->horizontalHeaderItem(pWnd->Kind().nLiveColumn)->text(), QStringLiteral("Live"));
    }
    CListsRig::CheckMirror(rig.pScenes);
    // The language outlives this rig, so it is set back to English for the tests that follow.
    SetLanguage(0);
}

// The show has four scenes, A to D. Whether the positions are reset depends on the row removed: 3
// and 2 leave them, while 1, with two scenes behind it, sets all that remain to -1.
void TestLists::removal_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("jumpToIt"); // scene 0 jumps to the removed one
    QTest::addColumn<bool>("reset");
    QTest::newRow("last row keeps positions") << 3 << false << false;
    QTest::newRow("last but one keeps positions") << 2 << false << false;
    QTest::newRow("an earlier row resets them") << 1 << false << true;
    QTest::newRow("cleared jumps rewrite the table, positions kept") << 2 << true << false;
}

void TestLists::removal()
{
    QFETCH(int, row);
    QFETCH(bool, jumpToIt);
    QFETCH(bool, reset);
    CListsRig rig;
    for (const char *pszName : {"A", "B", "C", "D"})
        rig.Scene(QString::fromLatin1(pszName));
    // 10 to 13 are neither row numbers nor -1, so positions that were merely renumbered would not
    // pass for kept ones.
    for (int i = 0; i < 4; ++i)
        rig.show.scenes.at(i)->nPosition = 10 + i;
    if (jumpToIt) {
        rig.show.scenes.at(0)->SetLoops(1);
        CScene *pJumper = rig.show.scenes.at(0);
        pJumper->SetJump(pJumper->AutoJump(), rig.show.scenes.at(row), pJumper->JumpIndex());
    }
    rig.Fill();
    rig.pScenes->Table()->setCurrentCell(row, 0);
    rig.main.host.calls.clear();
    rig.pScenes->DelScene();
    QCOMPARE(rig.show.scenes.size(), 3);
    // One removal is one change, even when it also clears another scene's jump.
    QCOMPARE(rig.main.host.Count(QStringLiteral("SetModified")), 1);
    for (const CScene *p : std::as_const(rig.show.scenes))
        QCOMPARE(p->nPosition == -1, reset);
    // The selection goes to the row above, and the show's current record with it; the rows tested
    // start at 1, so there is always one.
    QCOMPARE(rig.pScenes->Table()->currentRow(), row - 1);
    QCOMPARE(rig.show.pCurrentScene, rig.show.scenes.at(row - 1));
    CListsRig::CheckMirror(rig.pScenes);
    // Scene 0 either never had a jump or has lost its target, so its cell is empty in each case.
    QCOMPARE(CListsRig::Column(rig.pScenes, CScenesWnd::ColJump).value(0), QString());
}

void TestLists::play()
{
    CListsRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"));
    rig.Fill();
    QAction *pPlay = rig.pScenes->ToolAction(CRecordListWnd::ActPlay);
    QVERIFY(pPlay->isEnabled());

    CShowTestPeer::SetEffectEditorOpen(rig.show, true);
    rig.pScenes->UpdateActions();
    QVERIFY(!pPlay->isEnabled());
    // The method is called directly, past the disabled button, so it has to refuse by itself while
    // the effect editor is open.
    rig.pScenes->PlayScene();
    QVERIFY(!rig.show.IsPlaying());
    QCOMPARE(rig.main.host.Count(QStringLiteral("EnterPlayMode")), 0);

    CShowTestPeer::SetEffectEditorOpen(rig.show, false);
    rig.pScenes->PlayScene();
    QVERIFY(rig.show.IsPlaying());
    QCOMPARE(rig.main.host.Count(QStringLiteral("EnterPlayMode")), 1);
    // The host is told which kind is playing: 0 for a scene here, 1 for the program further down.
    QCOMPARE(rig.main.host.Last(QStringLiteral("EnterPlayMode")).args.value(0).toInt(), 0);
    QVERIFY(rig.show.IsRecordPlaying(pA));

    // Pressed again it is Stop: everything stops at the next tick.
    rig.pScenes->PlayScene();
    QCOMPARE(rig.show.StopQueue().size(), 1);
    // A null scene in the stop queue means everything. The request only waits there; the next tick
    // of the engine carries it out.
    QCOMPARE(rig.show.StopQueue().at(0).pScene, nullptr);
    rig.engine.Tick();
    QVERIFY(!rig.show.IsPlaying());

    // A program plays as a program.
    rig.Program(QStringLiteral("P"));
    // The program was added after Fill(), so its table must be filled before there is a row to
    // play.
    rig.pPrograms->FillTable(0);
    rig.pPrograms->PlayProgram();
    QCOMPARE(rig.main.host.Count(QStringLiteral("EnterPlayMode")), 2);
    QCOMPARE(rig.main.host.Last(QStringLiteral("EnterPlayMode")).args.value(0).toInt(), 1);
}

void TestLists::editingLock()
{
    CListsRig rig;
    rig.Scene(QStringLiteral("A"));
    rig.Fill();
    rig.pScenes->DisableEditing();
    // Play alone stays on, because it is also the way to stop.
    QCOMPARE(CListsRig::EnabledActions(rig.pScenes), QStringList{"Play"});
    QVERIFY(!rig.pScenes->Table()->isEnabled());
    QAction *pPlay = rig.pScenes->ToolAction(CRecordListWnd::ActPlay);
    QCOMPARE(IconImage(pPlay->icon()), ResourceIcon("Stop.png"));
    rig.pScenes->EnableEditing();
    QCOMPARE(CListsRig::EnabledActions(rig.pScenes),
             (QStringList{"Add", "Remove", "Play", "Cut", "Copy", "Paste", "Merge"}));
    QVERIFY(rig.pScenes->Table()->isEnabled());
    QCOMPARE(IconImage(pPlay->icon()), ResourceIcon("Play.png"));
    // While the show plays the actions keep what play mode gave them.
    rig.pScenes->DisableEditing();
    // The play state is set through the peer without starting anything. With scene A selected,
    // UpdateActions() would otherwise turn the editing actions on again in the middle of a show.
    CShowTestPeer::SetPlaying(rig.show, true);
    rig.pScenes->UpdateActions();
    QCOMPARE(CListsRig::EnabledActions(rig.pScenes), QStringList{"Play"});
    // The state is put back by hand, as nothing was really started that could be stopped.
    CShowTestPeer::SetPlaying(rig.show, false);
    // The effects window's lock reaches the table only.
    rig.pPrograms->SetTableEnabled(false);
    QVERIFY(!rig.pPrograms->Table()->isEnabled());
    QVERIFY(rig.pPrograms->ToolAction(CRecordListWnd::ActAdd)->isEnabled());
}

// A Live box is made for a row, but rows move. After each change the box must act on the scene now
// in its row, not on the one it was made for.
void TestLists::liveBoxAfterRowChange_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("row");         // the box ticked afterwards
    QTest::addColumn<QString>("changed"); // the scene whose flag follows
    QTest::newRow("row 0 deleted") << QStringList{"s:select 0", "s:remove"} << 0 << "B";
    QTest::newRow("row 1 cut") << QStringList{"s:select 1", "s:cut"} << 1 << "C";
    // The list becomes A, the copy, B, C, so row 2 now holds B, which was in row 1.
    QTest::newRow("row inserted above by a copy drop") << QStringList{"copy A after A"} << 2 << "B";
}

void TestLists::liveBoxAfterRowChange()
{
    QFETCH(QStringList, commands);
    QFETCH(int, row);
    QFETCH(QString, changed);
    CListsRig rig;
    for (const char *pszName : {"A", "B", "C"})
        rig.Scene(QString::fromLatin1(pszName));
    rig.Fill();
    for (const QString &strCommand : commands) {
        if (strCommand == QLatin1String("copy A after A")) {
            rig.main.nDragSource = 1;
            rig.main.nDragRow = 0;
            QVERIFY(rig.pScenes->DropSceneRow(1, true));
        } else {
            // A fresh null last for each command keeps Run() from reselecting.
            QChar last;
            Run(rig, strCommand, last);
        }
    }
    QCheckBox *pBox = CListsRig::LiveBox(rig.pScenes, row);
    QVERIFY(pBox);
    pBox->setChecked(false);
    // Exactly one scene may have lost its flag; this also catches a box that still changes the
    // scene it had before.
    for (const CScene *p : std::as_const(rig.show.scenes))
        QCOMPARE(p->LiveEnabled(), p->strName != changed);
}

void TestLists::updateTotalTime()
{
    CListsRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"));
    rig.Scene(QStringLiteral("B"));
    rig.Fill();
    rig.engine.Step(pA, 0, 5000);
    pA->SetLoops(3);
    rig.pScenes->UpdateTotalTime();
    QCOMPARE(CListsRig::Column(rig.pScenes, CScenesWnd::ColDuration).value(0), pA->GetDurationText());
    // A has its first step of 1000 and one of 5000, together 6000 ms, and three loops make that
    // 18000 ms or 18 seconds.
    QCOMPARE(pA->GetDurationText(), QStringLiteral("00m 18s 000"));
    // A current record of the other list is not this table's to show.
    rig.Program(QStringLiteral("P"));
    rig.show.SetCurrentProgram(0);
    // A would now last 7000 * 3 = 21 seconds, but with a program current the scenes table must
    // leave the cell at 18.
    rig.engine.Step(pA, 0, 1000);
    rig.pScenes->UpdateTotalTime();
    QCOMPARE(CListsRig::Column(rig.pScenes, CScenesWnd::ColDuration).value(0), QStringLiteral("00m 18s 000"));
}

void TestLists::conflictingKeys()
{
    CListsRig rig;
    rig.Scene(QStringLiteral("A[K]"));
    rig.Scene(QStringLiteral("B[L]"));
    CScene *pC = rig.Scene(QStringLiteral("C"));
    rig.Fill();
    // The key is set on the record alone, so for a moment A and C both have K, as they would just
    // after a choice in the key dialog.
    pC->SetShortCut(QStringLiteral("K"));
    rig.pScenes->UpdateConflictingKeys(rig.pScenes->Table(), pC);
    // A loses the key and its cell is rewritten; B has a different one, L, and is left alone.
    QCOMPARE(rig.show.scenes.at(0)->GetTriggerText(), QStringLiteral("[...]"));
    QCOMPARE(CListsRig::Column(rig.pScenes, CScenesWnd::ColKey),
             (QStringList{"[...]", "[L]", "[...]"})); // C's own cell is the caller's
}

void TestLists::selectionDrivesShow()
{
    CListsRig rig;
    rig.Scene(QStringLiteral("A"));
    CScene *pB = rig.Scene(QStringLiteral("B"));
    CScene *pP = rig.Program(QStringLiteral("P"));
    rig.Fill();
    rig.Log().Clear();
    rig.main.host.calls.clear();
    rig.pScenes->Table()->setCurrentCell(1, 0);
    QCOMPARE(rig.show.pCurrentScene, pB);
    // The whole log is compared, so a second refill of the steps pane would fail as well as a
    // missing one. The 0 in brackets is the scenes' pane, the 1 below the programs'.
    QCOMPARE(rig.Log().Entries(), QStringList{"CStepsWnd(0)::FillTable(0)"});
    rig.Log().Clear();
    rig.pPrograms->OnSelChanged();
    QCOMPARE(rig.show.pCurrentScene, pP);
    QCOMPARE(rig.Log().Entries(), QStringList{"CStepsWnd(1)::FillTable(0)"});
    QCOMPARE(rig.main.host.Count(QStringLiteral("UpdateProgramPanels")), 1);
    // The engine moved on: the list follows.
    rig.show.pCurrentScene = rig.show.scenes.at(0);
    rig.pScenes->SelectCurrentScene();
    QCOMPARE(rig.pScenes->Table()->currentRow(), 0);
    // A new scene is added at the end, selected, and the effects hear of it.
    rig.Log().Clear();
    rig.pScenes->NewScene();
    QCOMPARE(rig.pScenes->Table()->currentRow(), 2);
    // Other panes may be called too, so only the presence of this entry is checked, not its place.
    QVERIFY(rig.Log().IndexOf(QStringLiteral("CEffectsWnd::UpdateEffectsList()")) >= 0);
    QCOMPARE(rig.show.pCurrentScene, rig.show.scenes.at(2));
}

void TestLists::savedProjectReadsBack()
{
    CListsRig rig;
    for (const char *pszName : {"A", "B", "C"})
        rig.Scene(QString::fromLatin1(pszName));
    rig.Program(QStringLiteral("P"));
    rig.Fill();
    // C dropped on A, A cut and pasted at the end, one added, B renamed and
    // its Live box cleared, P copied to the scenes.
    rig.main.nDragSource = CRecordListWnd::kSceneSource;
    rig.main.nDragRow = 2;
    // Target 1 is the gap after row 0, so the order becomes A, C, B.
    QVERIFY(rig.pScenes->DropSceneRow(1, false));
    rig.pScenes->Table()->setCurrentCell(0, 0);
    rig.pScenes->CutScene();
    // Cutting row 0 leaves C, B, and the paste adds A at the end, under its old name since that is
    // free again.
    rig.pScenes->PasteScene();
    // Three scenes are there, so the new one is named Scene 4.
    rig.pScenes->NewScene();
    rig.pScenes->Table()->setCurrentCell(1, 0);
    rig.pScenes->Table()->item(1, 0)->setText(QStringLiteral("Opening"));
    CListsRig::LiveBox(rig.pScenes, 1)->setChecked(false);
    rig.main.nDragSource = CRecordListWnd::kProgramSource;
    rig.main.nDragRow = 0;
    // Target 4 is the end of four scenes. The original P stays among the programs, as the check
    // after reading back confirms.
    QVERIFY(rig.pScenes->DropProgramRow(4, true));
    const QStringList names{"C", "Opening", "A", "Scene 4", "P"};
    QCOMPARE(CListsRig::Names(rig.show.scenes), names);

    const QByteArray bytes = SaveBytes(rig.show);
    QVERIFY(!bytes.isEmpty());
    // A result that is not empty counts as read. The bytes go back into the same show, so records
    // are looked up in its lists from here on and not through older pointers.
    QVERIFY(!OpenBytes(rig.show, bytes, QStringLiteral("readback.vx2")).isEmpty());
    // The tables still hold rows of the show before it was read, so they are filled again before
    // they are compared.
    rig.Fill();
    QCOMPARE(CListsRig::Names(rig.show.scenes), names);
    QCOMPARE(CListsRig::Names(rig.show.programs), QStringList{"P"});
    QList<bool> live;
    for (const CScene *p : std::as_const(rig.show.scenes))
        live.append(p->LiveEnabled());
    // Only the renamed scene has Live off, and the flag must have come through the saved bytes
    // together with the order.
    QCOMPARE(live, (QList<bool>{true, false, true, true, true}));
    CListsRig::CheckMirror(rig.pScenes);
    CListsRig::CheckMirror(rig.pPrograms);
}

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
