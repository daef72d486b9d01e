/*
 * Checks what dropping a row of the scenes or programs list on either list does to the show, to
 * both tables and to the drag state in the main window. The source list and row stand in that
 * window, while the receiving list is told only the target and whether to copy, so a test sets the
 * two fields by hand or lets a mouse drag set them. The outcome is read from the show's own lists
 * as well as from the panes.
 */
#include <QMimeData>
#include <QtTest>

#include "listsrig.h"
#include "model/fixture/fixture.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"

namespace {

QStringList Jumps(const QList<CScene *> &list)
{
    QStringList jumps;
    for (const CScene *p : list)
        jumps.append(p->GetJumpText());
    return jumps;
}

// Scenes A (looping twice, jumping to B), B, C and programs P, Q; "K" in a
// name gives that record the short-cut K ("B[K]").
void Build(CListsRig &rig, const QStringList &scenes, const QStringList &programs)
{
    for (const QString &strSpec : scenes)
        rig.Scene(strSpec);
    for (const QString &strSpec : programs)
        rig.Program(strSpec);
    // A jump needs a second scene to aim at; otherListStandIn() builds with one scene, where at(1)
    // would be out of range.
    if (rig.show.scenes.size() >= 2) {
        rig.show.scenes.at(0)->SetLoops(2);
        CScene *pJumper = rig.show.scenes.at(0);
        // SetJump() takes all three parts of a jump, so the two that stay are passed back as they
        // are.
        pJumper->SetJump(pJumper->AutoJump(), rig.show.scenes.at(1), pJumper->JumpIndex());
    }
    // Positions 0, 1, 2 and so on differ from -1, which drops() takes as the sign of a reset.
    for (qsizetype i = 0; i < rig.show.scenes.size(); ++i)
        rig.show.scenes.at(i)->nPosition = int(i);
    // The tables are filled last, so they start out with the keys and the jump set above.
    rig.Fill();
}

// A user's drag of a row: selected, pressed, moved down, released.
void MouseDrag(QTableWidget *pTable, int nRow)
{
    pTable->setCurrentCell(nRow, 0);
    QWidget *pViewport = pTable->viewport();
    // Item rectangles are in viewport coordinates, and the viewport is the widget that gets an
    // item view's mouse events.
    const QPoint ptPress = pTable->visualItemRect(pTable->item(nRow, 0)).center();
    QTest::mousePress(pViewport, Qt::LeftButton, Qt::NoModifier, ptPress);
    // Eight moves of 5 pixels reach 40, well past Qt's usual start distance of 10. The drag runs
    // inside one of them, so its answer must be scripted before this call.
    for (int dy = 5; dy <= 40; dy += 5)
        QTest::mouseMove(pViewport, ptPress + QPoint(0, dy));
    QTest::mouseRelease(pViewport, Qt::LeftButton, Qt::NoModifier, ptPress + QPoint(0, 40));
}

} // namespace

// Qt Test runs the private slots in order, and a slot with a _data() partner once for each row of
// it. Each test builds its own CListsRig.
class TestDrops : public QObject
{
    Q_OBJECT

private slots:
    void drops_data();
    void drops();
    void sceneBecomesProgram();
    void plainMimeDataChangesNothing();
    void dropThroughTheTable();
    void dragResetsSourceAndRow_data();
    void dragResetsSourceAndRow();
    void otherListStandIn();
};

// Each row gives the lists before, the drop, and the state expected after it. Build() makes scene
// 0 jump to scene 1, so an empty text at that scene's place afterwards means that the drop cost it
// its jump.
void TestDrops::drops_data()
{
    QTest::addColumn<QStringList>("scenes");
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QChar>("from"); // 's' scenes, 'p' programs
    QTest::addColumn<QChar>("into");
    QTest::addColumn<int>("dragRow");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QStringList>("sceneNames");
    QTest::addColumn<QStringList>("programNames");
    QTest::addColumn<QStringList>("jumps");     // of the scenes afterwards
    QTest::addColumn<QStringList>("sceneKeys"); // the scenes' Key cells
    QTest::addColumn<bool>("scenePositionsReset");

    const QStringList abc{"A", "B", "C"};
    const QStringList pq{"P", "Q"};
    const QStringList noKeys{"[...]", "[...]", "[...]"};
    // Target = the row dropped on + 1 (row 0 is the one above row 1).
    QTest::newRow("onto the row above") << abc << pq << QChar('s') << QChar('s') << 1 << 1 << false << false << abc
                                        << pq << QStringList{"B", "", ""} << noKeys << false;
    // Target 1 is the gap under row 0, where row 1 already stands; a copy is refused there too.
    QTest::newRow("onto the row above, copy") << abc << pq << QChar('s') << QChar('s') << 1 << 1 << true << false << abc
                                              << pq << QStringList{"B", "", ""} << noKeys << false;
    // B is taken out and put back at its own place, which costs A the jump to it and resets the
    // positions though the order stays the same.
    QTest::newRow("onto itself puts it back") << abc << pq << QChar('s') << QChar('s') << 1 << 2 << false << true << abc
                                              << pq << QStringList{"", "", ""} << noKeys << true;
    // The original never leaves its row here, so A still jumps to it; the copy goes in after it
    // under a new name.
    QTest::newRow("onto itself with copy")
        << abc << pq << QChar('s') << QChar('s') << 1 << 2 << true << true << QStringList{"A", "B", "B_copy_1", "C"}
        << pq << QStringList{"B", "", "", ""} << QStringList{"[...]", "[...]", "[...]", "[...]"} << true;
    // With A out of row 0 the others move up, so target 3 becomes index 2, and A takes its jump
    // along.
    QTest::newRow("below the last row goes to the end")
        << abc << pq << QChar('s') << QChar('s') << 0 << 3 << false << true << QStringList{"B", "C", "A"} << pq
        << QStringList{"", "", "B"} << noKeys << true;
    // Targets count the rows with A still among them: 2 is the gap after B, which is index 1 once
    // A is out.
    QTest::newRow("down onto a later row lands after it")
        << abc << pq << QChar('s') << QChar('s') << 0 << 2 << false << true << QStringList{"B", "A", "C"} << pq
        << QStringList{"", "B", ""} << noKeys << true;
    QTest::newRow("up onto the first row lands after it, never at the top")
        << abc << pq << QChar('s') << QChar('s') << 2 << 1 << false << true << QStringList{"A", "C", "B"} << pq
        << QStringList{"B", "", ""} << noKeys << true;
    QTest::newRow("no drag row") << abc << pq << QChar('s') << QChar('s') << -1 << 2 << false << false << abc << pq
                                 << QStringList{"B", "", ""} << noKeys << false;
    // P arrives with K, so B has to give the key up: two scenes may not share one.
    QTest::newRow("a program with B's key takes it over")
        << QStringList{"A", "B[K]", "C"} << QStringList{"P[K]", "Q"} << QChar('p') << QChar('s') << 0 << 1 << false
        << true << QStringList{"A", "P", "B", "C"} << QStringList{"Q"} << QStringList{"B", "", "", ""}
        << QStringList{"[...]", "[K]", "[...]", "[...]"} << true;
    // Without a key the copy has no quarrel with B, which keeps K. The scenes have no P yet, so
    // the name needs no ending.
    QTest::newRow("a program copy carries no key")
        << QStringList{"A", "B[K]", "C"} << QStringList{"P[K]", "Q"} << QChar('p') << QChar('s') << 0 << 3 << true
        << true << QStringList{"A", "B", "C", "P"} << QStringList{"P", "Q"} << QStringList{"B", "", "", ""}
        << QStringList{"[...]", "[K]", "[...]", "[...]"} << true;
    QTest::newRow("a program copy is named among the scenes")
        << QStringList{"A", "P", "C"} << pq << QChar('p') << QChar('s') << 0 << 3 << true << true
        << QStringList{"A", "P", "C", "P_copy_1"} << pq << QStringList{"P", "", "", ""}
        << QStringList{"[...]", "[...]", "[...]", "[...]"} << true;
    // A loses its jump because B is no longer a scene, yet the two scenes left keep their
    // positions.
    QTest::newRow("a scene leaves for the programs")
        << abc << pq << QChar('s') << QChar('p') << 1 << 1 << false << true << QStringList{"A", "C"}
        << QStringList{"P", "B", "Q"} << QStringList{"", ""} << QStringList{"[...]", "[...]"} << false;
    // A name has to be unique only within its list; the programs have an A already, so the copy
    // becomes A_copy_1 there.
    QTest::newRow("a scene copied to the programs stays")
        << abc << QStringList{"A"} << QChar('s') << QChar('p') << 0 << 1 << true << true << abc
        << QStringList{"A", "A_copy_1"} << QStringList{"B", "", ""} << noKeys << false;
    QTest::newRow("a program within its list")
        << abc << pq << QChar('p') << QChar('p') << 0 << 2 << false << true << abc << QStringList{"Q", "P"}
        << QStringList{"B", "", ""} << noKeys << false;
}

void TestDrops::drops()
{
    QFETCH(QStringList, scenes);
    QFETCH(QStringList, programs);
    QFETCH(QChar, from);
    QFETCH(QChar, into);
    QFETCH(int, dragRow);
    QFETCH(int, target);
    QFETCH(bool, copy);
    QFETCH(bool, taken);
    QFETCH(QStringList, sceneNames);
    QFETCH(QStringList, programNames);
    QFETCH(QStringList, jumps);
    QFETCH(QStringList, sceneKeys);
    QFETCH(bool, scenePositionsReset);

    CListsRig rig;
    Build(rig, scenes, programs);
    const bool bFromScenes = from == QLatin1Char('s');
    // The drop methods are not told the source, so the drag state is set as a drag in progress
    // would have it.
    rig.main.nDragSource = bFromScenes ? CRecordListWnd::kSceneSource : CRecordListWnd::kProgramSource;
    rig.main.nDragRow = dragRow;
    bool bTaken = false;
    // The list dropped on is the one called, and the method says where the row comes from: 's'
    // into 'p' is pPrograms->DropSceneRow().
    if (into == QLatin1Char('s'))
        bTaken = bFromScenes ? rig.pScenes->DropSceneRow(target, copy) : rig.pScenes->DropProgramRow(target, copy);
    else
        bTaken = bFromScenes ? rig.pPrograms->DropSceneRow(target, copy) : rig.pPrograms->DropProgramRow(target, copy);
    QCOMPARE(bTaken, taken);
    QCOMPARE(CListsRig::Names(rig.show.scenes), sceneNames);
    QCOMPARE(CListsRig::Names(rig.show.programs), programNames);
    QCOMPARE(Jumps(rig.show.scenes), jumps);
    QCOMPARE(CListsRig::Column(rig.pScenes, CScenesWnd::ColKey), sceneKeys);
    for (const CScene *p : std::as_const(rig.show.scenes))
        QCOMPARE(p->nPosition == -1, scenePositionsReset);
    CListsRig::CheckMirror(rig.pScenes);
    CListsRig::CheckMirror(rig.pPrograms);
    QCOMPARE(CListsRig::Column(rig.pScenes, CScenesWnd::ColJump), jumps);
    // The dropped record is the current one, in the row selected.
    if (taken) {
        // The panes are of different classes, so both arms are cast to their common base.
        CRecordListWnd *pInto = into == QLatin1Char('s') ? static_cast<CRecordListWnd *>(rig.pScenes)
                                                         : static_cast<CRecordListWnd *>(rig.pPrograms);
        QVERIFY(pInto->CurrentRowRecord());
    }
}

void TestDrops::sceneBecomesProgram()
{
    CListsRig rig;
    CFixture *pFixture = rig.engine.builder.Patch(QStringLiteral("7 25 26 27"), 0, 0);
    rig.engine.builder.Finish();
    CScene *pA = rig.engine.Scene(QStringLiteral("A"));
    CScene *pB = rig.engine.Scene(QStringLiteral("B"));
    // Over the two steps the four channels peak at 255, 0, 40 and 9, so only the second stays at 0
    // throughout.
    rig.engine.Step(pA, 0, 1000, {{pFixture, {255, 0, 40, 0}}});
    rig.engine.Step(pA, 0, 1000, {{pFixture, {0, 0, 0, 9}}});
    pA->SetLoops(1);
    pA->SetJump(pA->AutoJump(), pB, pA->JumpIndex());
    rig.Fill();
    rig.main.nDragSource = CRecordListWnd::kSceneSource;
    rig.main.nDragRow = 0;
    QVERIFY(rig.pPrograms->DropSceneRow(0, false));
    // A move hands over the same object, so pointers to the scene stay good.
    QCOMPARE(rig.show.programs, QList<CScene *>{pA});
    QVERIFY(pA->IsProgram());
    QCOMPARE(pA->JumpTarget(), nullptr);
    // Channels above 0 in some step are used, the others not.
    const int nBase = pFixture->nAddress;
    QVERIFY(pA->IsChannelUsed(0, nBase + 0));
    QVERIFY(!pA->IsChannelUsed(0, nBase + 1));
    QVERIFY(pA->IsChannelUsed(0, nBase + 2));
    QVERIFY(pA->IsChannelUsed(0, nBase + 3));
    QCOMPARE(CListsRig::Names(rig.show.scenes), QStringList{"B"});
}

void TestDrops::plainMimeDataChangesNothing()
{
    CListsRig rig;
    Build(rig, {"A", "B", "C"}, {"P"});
    // A valid source and row are set, so the refusal cannot come from missing drag state.
    rig.main.nDragSource = CRecordListWnd::kSceneSource;
    rig.main.nDragRow = 0;
    // This is a bare QMimeData that carries the tables' own format; a matching format alone must
    // not make a drop acceptable.
    QMimeData plain;
    plain.setData(CRecordTableWnd::DragFormat(), QByteArray());
    QWidget *pViewport = rig.pScenes->Table()->viewport();
    const QPoint pt(20, pViewport->height() - 5);
    QCOMPARE(CScriptedPrompts::DeliverDrop(pViewport, pt, &plain, Qt::MoveAction | Qt::CopyAction, Qt::MoveAction),
             Qt::IgnoreAction);
    QCOMPARE(CListsRig::Names(rig.show.scenes), (QStringList{"A", "B", "C"}));
    QCOMPARE(rig.main.nDragSource, CRecordListWnd::kSceneSource);
    QCOMPARE(rig.main.nDragRow, 0);
    CListsRig::CheckMirror(rig.pScenes);
}

void TestDrops::dropThroughTheTable()
{
    // A real drag from the scenes table run by the prompt service, dropped
    // below the last row of the programs table.
    CListsRig rig;
    Build(rig, {"A", "B", "C"}, {"P"});
    // The panes get their sizes and the window is shown before any mouse event, as the points used
    // below depend on the layout.
    rig.pWindow->resize(800, 600);
    rig.pScenes->setGeometry(0, 0, 800, 300);
    rig.pPrograms->setGeometry(0, 300, 800, 300);
    rig.pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.pWindow.get()));
    QWidget *pTarget = rig.pPrograms->Table()->viewport();
    rig.prompts.AnswerDrop(CRecordTableWnd::DragFormat(), pTarget, QPoint(30, pTarget->height() - 5));
    MouseDrag(rig.pScenes->Table(), 1);
    // No answer left over proves that the mouse moves did start a drag.
    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
    QCOMPARE(CListsRig::Names(rig.show.scenes), (QStringList{"A", "C"}));
    QCOMPARE(CListsRig::Names(rig.show.programs), (QStringList{"P", "B"}));
    // 0 and -1 are the idle state, restored once the drag is over.
    QCOMPARE(rig.main.nDragSource, 0);
    QCOMPARE(rig.main.nDragRow, -1);
    CListsRig::CheckMirror(rig.pScenes);
    CListsRig::CheckMirror(rig.pPrograms);
}

void TestDrops::dragResetsSourceAndRow_data()
{
    QTest::addColumn<int>("result");
    QTest::newRow("ignored") << int(Qt::IgnoreAction);
    QTest::newRow("taken elsewhere") << int(Qt::CopyAction);
}

void TestDrops::dragResetsSourceAndRow()
{
    QFETCH(int, result);
    CListsRig rig;
    Build(rig, {"A", "B", "C"}, {});
    rig.pWindow->resize(800, 400);
    rig.pScenes->setGeometry(0, 0, 800, 400);
    rig.pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.pWindow.get()));
    // Both start at the idle values, so the checks below fail if the drag never asks for its
    // answer.
    int nSourceDuringDrag = 0;
    int nRowDuringDrag = -1;
    rig.prompts.AnswerDrag(CRecordTableWnd::DragFormat(), [&](QDrag &, Qt::DropActions, Qt::DropAction) {
        nSourceDuringDrag = rig.main.nDragSource;
        nRowDuringDrag = rig.main.nDragRow;
        return Qt::DropAction(result);
    });
    MouseDrag(rig.pScenes->Table(), 2);
    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
    QCOMPARE(nSourceDuringDrag, CRecordListWnd::kSceneSource);
    QCOMPARE(nRowDuringDrag, 2);
    QCOMPARE(rig.main.nDragSource, 0);
    QCOMPARE(rig.main.nDragRow, -1);
    // The list removes nothing on the strength of the drag's result, not even when the row was
    // taken elsewhere.
    QCOMPARE(CListsRig::Names(rig.show.scenes), (QStringList{"A", "B", "C"}));
}

void TestDrops::otherListStandIn()
{
    // Without the real programs list, a program cannot leave it: nothing moves.
    CListsRig rig;
    Build(rig, {"A"}, {"P"});
    rig.main.pProgramsWnd = rig.main.PaneFactory().CreateProgramsWnd(rig.pStandIns.get());
    rig.main.nDragSource = CRecordListWnd::kProgramSource;
    rig.main.nDragRow = 0;
    QVERIFY(!rig.pScenes->DropProgramRow(1, false));
    QCOMPARE(rig.Log().Entries().last(), QStringLiteral("CProgramsWnd::RemoveRow(0, false)"));
    QCOMPARE(CListsRig::Names(rig.show.scenes), QStringList{"A"});
    QCOMPARE(CListsRig::Names(rig.show.programs), QStringList{"P"});
}

// The Q_OBJECT class is declared in this source file, so moc's output must be included below it or
// its meta object is missing at link time.
QTEST_MAIN(TestDrops)
#include "tst_drops.moc"
