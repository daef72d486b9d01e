/*
 * Checks CLiveButtonsWnd, a board of clickable buttons for live scenes or programs, by comparing
 * its state and its pixels with worked-out values. A test builds its own CLiveRig, adds records,
 * then asks the rig for a board and drives it through mouse events or direct calls. Levels set by
 * a start and marks removed by a queued stop are checked after rig.Tick(), while a start marks its
 * button at once. Results are read from record positions, Active(), the sceneChanged spy, the
 * rig's sound log and grabbed images. A drag runs inside the Shift+click that starts it, so its
 * scripted answer has to be queued before the click.
 */
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "widgets/internalmimedata.h"
#include "liverig.h"

namespace {

using Positions = QList<int>;
using Rects = QList<QRect>;

// The index counts laid-out buttons, not grid cells: a button with index 2 may stand in cell 3.
// The rectangle must exist, as at() asserts on an index out of range, so call this after the board
// has been laid out with room for its buttons.
QPoint Centre(const CLiveButtonsWnd &board, int nButton)
{
    return board.Rects().at(nButton).center();
}

// QCOMPARE needs the same type on both sides, so the spy's recordings are copied into a plain list
// that can be compared with a braced list of Changed() entries, order included.
QList<QVariantList> Signals(const QSignalSpy &spy)
{
    QList<QVariantList> list;
    for (const QList<QVariant> &args : spy)
        list.append(args);
    return list;
}

// Builds the expected arguments of one sceneChanged emission, in the signal's own order. The
// number starts at 1 for the first record in these tests, while Active() and ActivateItem() count
// from 0: index 0 goes with Changed(1, ...).
QVariantList Changed(int nId, bool bState)
{
    return {nId, bState};
}

} // namespace

// Qt Test runs the private slots by itself and pairs a slot with the one of the same name plus
// _data, whose rows it feeds in one by one. A new test has to be declared here as a private slot
// to run at all.
class TestLiveButtons : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void redrawWithoutSizeDropsTheImage();
    void drops_data();
    void drops();
    void foreignDataChangesNothing_data();
    void foreignDataChangesNothing();
    void ignoredDragClearsTheDragView();
    void dragShowsEmptyCellsAndIndicator();
    void sceneClicksPlayAndMark();
    void programClicksQueueStops();
    void activateFirst();
    void sceneJumpAndStopReports();
    void programJumpMovesTheMark();
    void soundOnlyForAnExistingFile();
    void background_data();
    void background();
    void disabledBoardShowsOnlyTheBackground();
};

void TestLiveButtons::layout_data()
{
    // Columns are found at run time by name and type, so each name and type here must match its
    // QFETCH in layout() exactly; a mismatch still compiles and fails when the row runs.
    QTest::addColumn<int>("sizeMode");
    QTest::addColumn<bool>("infosOption");
    QTest::addColumn<QSize>("board");
    QTest::addColumn<Positions>("stored");
    QTest::addColumn<Positions>("positions");
    QTest::addColumn<Rects>("rects");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<bool>("infos");
    QTest::addColumn<int>("minHeight");

    // A width of 520 holds three cells of 168, so position 4 is column 1, row 1, at (168, 88). The
    // two unset records then take the free cells 0 and 1 in record order. The lowest used row is
    // row 1, hence a minimum height of 2 * 88 = 176.
    QTest::newRow("unset positions fill the gaps")
        << 0 << true << QSize(520, 200) << Positions{-1, 4, -1} << Positions{0, 4, 1}
        << Rects{QRect(0, 0, 168, 88), QRect(168, 88, 168, 88), QRect(168, 0, 168, 88)} << QSize(168, 88) << true
        << 176;
    // With no column there are no rectangles and no height, yet the unset record is still expected
    // to hold position 0. The board that is too low, in the next row, leaves its record at -1.
    QTest::newRow("narrower than a cell places nothing") << 0 << true << QSize(160, 200) << Positions{-1, 2}
                                                         << Positions{0, 2} << Rects{} << QSize(168, 88) << true << 0;
    QTest::newRow("lower than a cell places nothing")
        << 0 << true << QSize(520, 80) << Positions{-1} << Positions{-1} << Rects{} << QSize(168, 88) << true << 0;
    // Position 7 in three columns is column 1, row 2, so its top is 2 * 88 = 176. Only two rows
    // fit into 200 pixels; the minimum height grows to 3 * 88 = 264 instead of the button being
    // moved.
    QTest::newRow("past the last row continues downwards")
        << 0 << true << QSize(520, 200) << Positions{7} << Positions{7} << Rects{QRect(168, 176, 168, 88)}
        << QSize(168, 88) << true << 264;
    QTest::newRow("small forces the infos off") << 1 << true << QSize(520, 200) << Positions{-1} << Positions{0}
                                                << Rects{QRect(0, 0, 168, 48)} << QSize(168, 48) << false << 48;
    // Cells 208 wide leave two columns in 520, so position 3 is column 1, row 1, and the minimum
    // height is 2 * 108 = 216.
    QTest::newRow("big") << 2 << true << QSize(520, 240) << Positions{3} << Positions{3}
                         << Rects{QRect(208, 108, 208, 108)} << QSize(208, 108) << true << 216;
    QTest::newRow("infos off by option") << 0 << false << QSize(520, 200) << Positions{-1} << Positions{0}
                                         << Rects{QRect(0, 0, 168, 88)} << QSize(168, 88) << false << 88;
    // Positions come from files: a huge one or one below -1 would ask for a
    // board kilometres high; such a record gets the first free place.
    QTest::newRow("huge position gets the first free one")
        << 0 << true << QSize(520, 200) << Positions{1000000, 0} << Positions{1, 0}
        << Rects{QRect(168, 0, 168, 88), QRect(0, 0, 168, 88)} << QSize(168, 88) << true << 88;
    QTest::newRow("position below -1 gets the first free one")
        << 0 << true << QSize(520, 200) << Positions{-7} << Positions{0} << Rects{QRect(0, 0, 168, 88)}
        << QSize(168, 88) << true << 88;
}

void TestLiveButtons::layout()
{
    QFETCH(int, sizeMode);
    QFETCH(bool, infosOption);
    QFETCH(QSize, board);
    QFETCH(Positions, stored);
    QFETCH(Positions, positions);
    QFETCH(Rects, rects);
    QFETCH(QSize, cell);
    QFETCH(bool, infos);
    QFETCH(int, minHeight);

    CLiveRig rig;
    rig.settings.nLiveButtonSize = sizeMode;
    rig.settings.bLiveButtonInfos = infosOption;
    QList<CScene *> scenes;
    for (int i = 0; i < stored.size(); ++i) {
        scenes.append(rig.Scene(QStringLiteral("S%1").arg(i)));
        // The stored position has to be in place before the board is created, because creating it
        // may already assign positions.
        scenes.last()->nPosition = stored.at(i);
    }
    // A scene that cannot play live has no button and keeps its position.
    CScene *pOff = rig.Scene(QStringLiteral("Off"));
    pOff->SetLiveEnabled(false);

    auto pBoard = rig.Board(false, board);
    QCOMPARE(pBoard->CellSize(), cell);
    QCOMPARE(pBoard->ShowsInfos(), infos);
    QCOMPARE(pBoard->minimumWidth(), cell.width() + 8);
    // A parent's layout may still squeeze the board below its minimum.
    pBoard->setMinimumWidth(0);
    // QWidget::resize() never goes below the minimum size, so the minimum width had to be cleared
    // first; otherwise the 160 pixel row would end up at 168 + 8 = 176 and have room for a column.
    pBoard->resize(board);
    pBoard->LayoutButtons();
    QCOMPARE(pBoard->Rects(), rects);
    // Items and rectangles run in parallel, so a board without room for a cell must report no
    // items either. The disabled scene adds to neither list.
    QCOMPARE(pBoard->Items().size(), rects.size());
    for (int i = 0; i < scenes.size(); ++i)
        QCOMPARE(scenes.at(i)->nPosition, positions.at(i));
    QCOMPARE(pOff->nPosition, -1);
    QCOMPARE(pBoard->minimumHeight(), minHeight);
}

void TestLiveButtons::redrawWithoutSizeDropsTheImage()
{
    CLiveRig rig;
    rig.Scene(QStringLiteral("A"));
    auto pBoard = rig.Board(false);
    QVERIFY(pBoard->BoardImage());
    QCOMPARE(pBoard->BoardImage()->size(), pBoard->size());
    // The minimum has to go first, as it would otherwise stop the resize to nothing and the image
    // would rightly stay.
    pBoard->setMinimumSize(0, 0);
    pBoard->resize(0, 0);
    pBoard->RedrawBoard();
    QVERIFY(!pBoard->BoardImage());

    // A board that never had a size has nothing to draw.
    CLiveButtonsWnd fresh(false);
    // One zero side is enough: the height of 100 does not make this board drawable.
    fresh.resize(0, 100);
    fresh.RedrawBoard();
    QVERIFY(!fresh.BoardImage());
}

void TestLiveButtons::drops_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<Positions>("positions");
    QTest::addColumn<bool>("program");
    // A at 0, B at 1, C at 3 on a 3 x 2 grid; A is dragged.
    QTest::newRow("occupied cell swaps") << QPoint(200, 40) << Positions{1, 0, 3} << false;
    // (350, 130) is column 2, row 1, so cell 2 + 1 * 3 = 5, which is free.
    QTest::newRow("empty cell moves alone") << QPoint(350, 130) << Positions{5, 1, 3} << false;
    QTest::newRow("own cell changes nothing") << QPoint(20, 20) << Positions{0, 1, 3} << false;
    // (20, 130) is column 0, row 1, cell 3, where C stands; A and C change places.
    QTest::newRow("program board swaps") << QPoint(20, 130) << Positions{3, 1, 0} << true;
}

void TestLiveButtons::drops()
{
    QFETCH(QPoint, target);
    QFETCH(Positions, positions);
    QFETCH(bool, program);
    CLiveRig rig;
    QList<CScene *> records;
    const Positions start{0, 1, 3};
    for (int i = 0; i < 3; ++i) {
        const QString strName = QStringLiteral("R%1").arg(i);
        records.append(program ? rig.Program(strName) : rig.Scene(strName));
        records.last()->nPosition = start.at(i);
    }
    auto pBoard = rig.Board(program);
    // Clears the calls logged while the rig and the board were set up, so that the SetModified
    // count below belongs to the drop alone.
    rig.main.host.Reset();
    // The drag's event loop runs within the mouse click, so the answer must be waiting before the
    // click. It names the format it expects, which differs between the scene board and the program
    // board.
    rig.prompts.AnswerDrop(CLiveButtonsWnd::DragFormat(program), pBoard.get(), target);
    QTest::mouseClick(pBoard.get(), Qt::LeftButton, Qt::ShiftModifier, Centre(*pBoard, 0));

    // An answer left over would mean that no drag was started, and the "own cell" row could then
    // seem right without a drop.
    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(records.at(i)->nPosition, positions.at(i));
    // One report is expected in every row, including the drop on the button's own cell, where no
    // position changes.
    QCOMPARE(rig.main.host.Count(QStringLiteral("SetModified")), 1);
    // The board is laid out again, nothing started, the drag view is gone.
    QCOMPARE(pBoard->Rects().at(0).topLeft(), pBoard->CellRectAt(target).topLeft());
    QVERIFY(pBoard->Active().isEmpty());
    QVERIFY(!rig.show.Player());
    QVERIFY(!pBoard->IsDragging());
    QVERIFY(!pBoard->DropIndicator().isValid());
}

void TestLiveButtons::foreignDataChangesNothing_data()
{
    QTest::addColumn<bool>("internal");
    QTest::addColumn<QString>("format");
    // The board under test shows scenes, so the first row brings the program format and the second
    // the right format in an ordinary QMimeData. The third has both format and class right, but no
    // drag was started from this board.
    QTest::newRow("other board's format") << true << CLiveButtonsWnd::DragFormat(true);
    QTest::newRow("plain data of the board's format") << false << CLiveButtonsWnd::DragFormat(false);
    QTest::newRow("stale internal data") << true << CLiveButtonsWnd::DragFormat(false);
}

void TestLiveButtons::foreignDataChangesNothing()
{
    QFETCH(bool, internal);
    QFETCH(QString, format);
    CLiveRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"));
    CScene *pB = rig.Scene(QStringLiteral("B"));
    auto pBoard = rig.Board(false);
    rig.main.host.Reset();
    std::unique_ptr<QMimeData> pData;
    if (internal) {
        pData = std::make_unique<CInternalMimeData>(format);
    } else {
        pData = std::make_unique<QMimeData>();
        pData->setData(format, QByteArray());
    }
    // The drop is delivered straight to the board, without a Shift+click before it. Its point is
    // the free cell 3, so an accepted drop would show as a changed position.
    const Qt::DropAction eAction =
        CScriptedPrompts::DeliverDrop(pBoard.get(), QPoint(20, 130), pData.get(), Qt::MoveAction, Qt::MoveAction);
    QCOMPARE(eAction, Qt::IgnoreAction);
    QCOMPARE(pA->nPosition, 0);
    QCOMPARE(pB->nPosition, 1);
    QCOMPARE(rig.main.host.Count(QStringLiteral("SetModified")), 0);
    QVERIFY(!pBoard->IsDragging());
}

void TestLiveButtons::ignoredDragClearsTheDragView()
{
    CLiveRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"));
    auto pBoard = rig.Board(false);
    // The flag carries the result out of the callback: QVERIFY leaves its function without a
    // value, which a lambda that returns a drop action does not allow.
    bool bSeenDragging = false;
    rig.prompts.AnswerDrag(CLiveButtonsWnd::DragFormat(false), [&](QDrag &drag, Qt::DropActions, Qt::DropAction) {
        // The enter event comes before the move, as in a real drag, and both carry the drag's own
        // data so that the board takes it for its own. The point (200, 130) is column 1, row 1,
        // whose cell is QRect(168, 88, 168, 88).
        QDragEnterEvent enter(QPoint(200, 130), Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pBoard.get(), &enter);
        QDragMoveEvent move(QPoint(200, 130), Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pBoard.get(), &move);
        bSeenDragging = pBoard->IsDragging() && pBoard->DropIndicator() == QRect(168, 88, 168, 88);
        // The pointer leaves for another program, which refuses the drop.
        return Qt::IgnoreAction;
    });
    QTest::mouseClick(pBoard.get(), Qt::LeftButton, Qt::ShiftModifier, Centre(*pBoard, 0));
    QVERIFY(bSeenDragging);
    QVERIFY(!pBoard->IsDragging());
    QVERIFY(!pBoard->DropIndicator().isValid());
    QCOMPARE(pA->nPosition, 0);
    // No empty-cell picture is left where no button stands.
    const QImage shot = pBoard->grab().toImage();
    QCOMPARE(shot.pixelColor(200, 130), QColor(220, 220, 220));
}

void TestLiveButtons::dragShowsEmptyCellsAndIndicator()
{
    CLiveRig rig;
    rig.Scene(QStringLiteral("A"));
    auto pBoard = rig.Board(false);
    const QImage off =
        QImage(QStringLiteral(":/GDProject/Images/Live/ButtonOff.png")).convertToFormat(QImage::Format_RGB32);
    const QImage on =
        QImage(QStringLiteral(":/GDProject/Images/Live/ButtonOn.png")).convertToFormat(QImage::Format_RGB32);
    // This also catches pictures that did not load, as a null image has the size 0 x 0. The 160 x
    // 80 size leaves a border of 4 pixels in a 168 x 88 cell, which the corner computed below
    // relies on.
    QCOMPARE(off.size(), QSize(160, 80));
    QImage shot;
    rig.prompts.AnswerDrag(CLiveButtonsWnd::DragFormat(false), [&](QDrag &drag, Qt::DropActions, Qt::DropAction) {
        QDragEnterEvent enter(QPoint(200, 130), Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pBoard.get(), &enter);
        QDragMoveEvent move(QPoint(200, 130), Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pBoard.get(), &move);
        // The picture has to be taken inside the callback, while the drag is on; the empty cells
        // are gone once the callback's result ends the drag. The checks wait until after the
        // click.
        shot = pBoard->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return Qt::IgnoreAction;
    });
    QTest::mouseClick(pBoard.get(), Qt::LeftButton, Qt::ShiftModifier, Centre(*pBoard, 0));
    QVERIFY(!shot.isNull());
    // Every cell of the 3 x 2 grid but the button's and the indicator's is
    // empty; the indicator cell (column 1, row 1) shows the "on" picture.
    const QList<QPoint> inside{{20, 20}, {80, 40}, {140, 60}};
    for (int nRow = 0; nRow < 2; ++nRow) {
        for (int nColumn = 0; nColumn < 3; ++nColumn) {
            if (nRow == 0 && nColumn == 0)
                continue;
            // For column 1, row 1 the corner is (172, 92), so the sample (20, 20) of the picture
            // is found at (192, 112) on the board.
            const QPoint corner(nColumn * 168 + 4, nRow * 88 + 4);
            const QImage &expected = (nRow == 1 && nColumn == 1) ? on : off;
            for (const QPoint &pt : inside)
                QCOMPARE(shot.pixelColor(corner + pt), expected.pixelColor(pt));
        }
    }
}

void TestLiveButtons::sceneClicksPlayAndMark()
{
    CLiveRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"), 200);
    CScene *pB = rig.Scene(QStringLiteral("B"), 100);
    for (CScene *pScene : {pA, pB}) {
        // Both scenes need the option and an existing file, or the sound log would stay empty and
        // the order of stop and play could not be checked.
        pScene->bPlaySound = true;
        pScene->strSound = rig.SoundFile(pScene->strName + QStringLiteral(".wav"));
    }
    auto pBoard = rig.Board(false);
    QSignalSpy spy(pBoard.get(), &CLiveButtonsWnd::sceneChanged);

    QTest::mouseClick(pBoard.get(), Qt::LeftButton, Qt::NoModifier, Centre(*pBoard, 0));
    rig.Tick();
    QCOMPARE(rig.Level(pA), 200);
    QCOMPARE(pBoard->Active(), QList<int>{0});
    QCOMPARE(Signals(spy), QList<QVariantList>{Changed(1, true)});
    QCOMPARE(rig.soundLog, QStringList{"Play A.wav"});

    QTest::mouseClick(pBoard.get(), Qt::LeftButton, Qt::NoModifier, Centre(*pBoard, 1));
    rig.Tick();
    QCOMPARE(rig.Level(pB), 100);
    QCOMPARE(pBoard->Active(), QList<int>{1});
    // Switching by click reports the new scene only, with no Changed(1, false) for A; a jump made
    // by the engine reports both. The extra parentheses keep the commas within the braces from
    // splitting the macro's arguments.
    QCOMPARE(Signals(spy), (QList<QVariantList>{Changed(1, true), Changed(2, true)}));
    // A's sound is stopped before B's is started, so two scene sounds never overlap here.
    QCOMPARE(rig.soundLog, (QStringList{"Play A.wav", "Stop", "Play B.wav"}));

    // A click on the active scene queues its stop; the mark goes with the
    // engine's report.
    QTest::mouseClick(pBoard.get(), Qt::LeftButton, Qt::NoModifier, Centre(*pBoard, 1));
    QCOMPARE(pBoard->Active(), QList<int>{1});
    // The sound stops with the click itself, while the mark stays until the next tick.
    QCOMPARE(rig.soundLog.last(), QStringLiteral("Stop"));
    rig.Tick();
    QVERIFY(pBoard->Active().isEmpty());
    QCOMPARE(Signals(spy).last(), Changed(2, false));
    // A click beside every button does nothing.
    spy.clear();
    QTest::mouseClick(pBoard.get(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 150));
    QVERIFY(spy.isEmpty());
    QVERIFY(!rig.show.Player());
}

void TestLiveButtons::programClicksQueueStops()
{
    CLiveRig rig;
    CScene *pP = rig.Program(QStringLiteral("P"), 120);
    CScene *pQ = rig.Program(QStringLiteral("Q"), 60);
    auto pBoard = rig.Board(true);
    QSignalSpy spy(pBoard.get(), &CLiveButtonsWnd::sceneChanged);

    QTest::mouseClick(pBoard.get(), Qt::LeftButton, Qt::NoModifier, Centre(*pBoard, 0));
    QTest::mouseClick(pBoard.get(), Qt::LeftButton, Qt::NoModifier, Centre(*pBoard, 1));
    rig.Tick();
    QCOMPARE(rig.Level(pP), 120);
    QCOMPARE(rig.Level(pQ), 60);
    // Unlike scenes, programs run side by side: the second click adds a mark and leaves the first
    // one and its level alone.
    QCOMPARE(pBoard->Active(), (QList<int>{0, 1}));

    QTest::mouseClick(pBoard.get(), Qt::LeftButton, Qt::NoModifier, Centre(*pBoard, 0));
    // The stop is merely queued, so P is still marked until the tick. Q must keep both its mark
    // and its level of 60 afterwards.
    QCOMPARE(pBoard->Active(), (QList<int>{0, 1}));
    rig.Tick();
    QCOMPARE(pBoard->Active(), QList<int>{1});
    QCOMPARE(Signals(spy), (QList<QVariantList>{Changed(1, true), Changed(2, true), Changed(1, false)}));
    QCOMPARE(rig.Level(pQ), 60);
    QVERIFY(rig.soundLog.isEmpty());
}

void TestLiveButtons::activateFirst()
{
    CLiveRig rig;
    CScene *pOff = rig.Scene(QStringLiteral("Off"));
    pOff->SetLiveEnabled(false);
    CScene *pA = rig.Scene(QStringLiteral("A"));
    auto pBoard = rig.Board(false);
    // An index of -1 picks the first record that can play. The disabled scene is passed over but
    // still counts, so A is active as index 1 and not 0.
    pBoard->ActivateItem(-1);
    QVERIFY(rig.show.Player());
    QCOMPARE(rig.show.Player()->pScene, pA);
    QCOMPARE(pBoard->Active(), QList<int>{1});

    // Trigger paths: an index without a button does nothing.
    pBoard->TriggerItem(0, true, true);
    QCOMPARE(pBoard->Active(), QList<int>{1});
    QCOMPARE(rig.show.Player()->pScene, pA);
}

void TestLiveButtons::sceneJumpAndStopReports()
{
    CLiveRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"));
    CScene *pB = rig.Scene(QStringLiteral("B"), 90);
    pB->bPlaySound = true;
    pB->strSound = rig.SoundFile(QStringLiteral("b.wav"));
    auto pBoard = rig.Board(false);
    pBoard->ActivateItem(0);
    // The spy is created after the start of A, so its list begins with the jump.
    QSignalSpy spy(pBoard.get(), &CLiveButtonsWnd::sceneChanged);

    // The engine moves on from A by itself and the board follows its reports: A is unmarked first,
    // then B is marked and its sound started, all before a tick. B's level of 90 needs the tick.
    rig.show.PlayNext(pA, false, true);
    QCOMPARE(Signals(spy), (QList<QVariantList>{Changed(1, false), Changed(2, true)}));
    QCOMPARE(pBoard->Active(), QList<int>{1});
    QCOMPARE(rig.soundLog, QStringList{"Play b.wav"});
    rig.Tick();
    QCOMPARE(rig.Level(pB), 90);

    spy.clear();
    rig.show.QueueStop(pB, true);
    rig.Tick();
    QCOMPARE(Signals(spy), QList<QVariantList>{Changed(2, false)});
    QVERIFY(pBoard->Active().isEmpty());
    QCOMPARE(rig.soundLog, (QStringList{"Play b.wav", "Stop"}));

    // The board's end stops a sound that still plays.
    pBoard->ActivateItem(1);
    // Destroying the board early, while the rig and its log still live, makes the final "Stop"
    // visible.
    pBoard.reset();
    QCOMPARE(rig.soundLog, (QStringList{"Play b.wav", "Stop", "Play b.wav", "Stop"}));
}

void TestLiveButtons::programJumpMovesTheMark()
{
    CLiveRig rig;
    CScene *pP = rig.Program(QStringLiteral("P"));
    rig.Program(QStringLiteral("Q"));
    auto pBoard = rig.Board(true);
    pBoard->ActivateItem(0);
    QSignalSpy spy(pBoard.get(), &CLiveButtonsWnd::sceneChanged);
    // The second argument is true for programs and false for scenes, as in the scene test. The
    // mark moves from P to Q at once, with the "off" report ahead of the "on" report.
    rig.show.PlayNext(pP, true, true);
    QCOMPARE(pBoard->Active(), QList<int>{1});
    QCOMPARE(Signals(spy), (QList<QVariantList>{Changed(1, false), Changed(2, true)}));
    // A stop report of no program clears the whole board.
    pBoard->OnPlaybackStop(nullptr);
    QVERIFY(pBoard->Active().isEmpty());
    QCOMPARE(Signals(spy).last(), Changed(2, false));
}

void TestLiveButtons::soundOnlyForAnExistingFile()
{
    CLiveRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"));
    CScene *pB = rig.Scene(QStringLiteral("B"));
    pA->bPlaySound = true;
    // Two different reasons for silence: A wants a sound, but filePath() merely composes a name
    // and creates no file; B names a sound file but has the option off. Neither may keep the scene
    // from starting.
    pA->strSound = rig.dir.filePath(QStringLiteral("missing.wav"));
    pB->bPlaySound = false;
    pB->strSound = rig.SoundFile(QStringLiteral("b.wav"));
    auto pBoard = rig.Board(false);
    pBoard->ActivateItem(0);
    pBoard->ActivateItem(1);
    QVERIFY(rig.soundLog.isEmpty());
    QCOMPARE(pBoard->Active(), QList<int>{1});
}

void TestLiveButtons::background_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<QPoint>>("red");
    QTest::addColumn<QList<QPoint>>("grey");
    // A 100 x 50 red picture on a 520 x 200 board.
    QTest::newRow("stretch") << true << "red.png" << 0 << QList<QPoint>{{2, 2}, {517, 197}} << QList<QPoint>{};
    // The scale is the smaller of 520 / 100 = 5.2 and 200 / 50 = 4, so the picture becomes 400 x
    // 200 and covers x from 60 to 459. The samples lie just inside that span and well outside it.
    QTest::newRow("fit") << true << "red.png" << 1 << QList<QPoint>{{62, 100}, {457, 100}}
                         << QList<QPoint>{{30, 100}, {490, 100}};
    // Unscaled, the picture starts at ((520 - 100) / 2, (200 - 50) / 2) = (210, 75) and ends at
    // (309, 124). The grey samples are left of it and above it.
    QTest::newRow("centre") << true << "red.png" << 2 << QList<QPoint>{{212, 77}, {307, 122}}
                            << QList<QPoint>{{100, 100}, {260, 60}};
    QTest::newRow("option off") << false << "red.png" << 0 << QList<QPoint>{} << QList<QPoint>{{2, 2}, {260, 100}};
    QTest::newRow("not a picture") << true << "notes.png" << 0 << QList<QPoint>{} << QList<QPoint>{{2, 2}};
    QTest::newRow("missing file") << true << "missing.png" << 0 << QList<QPoint>{} << QList<QPoint>{{2, 2}};
}

void TestLiveButtons::background()
{
    QFETCH(bool, shown);
    QFETCH(QString, file);
    QFETCH(int, mode);
    QFETCH(QList<QPoint>, red);
    QFETCH(QList<QPoint>, grey);
    // No record is added, so no button can cover the sampled points.
    CLiveRig rig;
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(rig.dir.filePath(QStringLiteral("red.png"))));
    QFile notes(rig.dir.filePath(QStringLiteral("notes.png")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    // Closing writes the buffered text out before a board tries to load the file; the .png name
    // with text inside is what the "not a picture" row needs.
    notes.close();
    rig.settings.bSceneButtonPicture = shown;
    rig.settings.strSceneButtonPicture = rig.dir.filePath(file);
    rig.settings.nSceneButtonPictureMode = mode;
    // The program board reads its own fields: it stays grey.
    auto pPrograms = rig.Board(true);
    auto pBoard = rig.Board(false);
    const QImage shot = pBoard->grab().toImage();
    for (const QPoint &pt : red)
        QCOMPARE(shot.pixelColor(pt), QColor(Qt::red));
    for (const QPoint &pt : grey)
        QCOMPARE(shot.pixelColor(pt), QColor(220, 220, 220));
    QCOMPARE(pPrograms->grab().toImage().pixelColor(260, 100), QColor(220, 220, 220));
}

void TestLiveButtons::disabledBoardShowsOnlyTheBackground()
{
    CLiveRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"));
    pA->bPlaySound = true;
    pA->strSound = rig.SoundFile(QStringLiteral("a.wav"));
    auto pBoard = rig.Board(false);
    const QPoint centre = Centre(*pBoard, 0);
    // Shows that the button really covers this point. Without it, the grey expected after
    // Disable() could just as well come from a board that never drew a button.
    QVERIFY(pBoard->grab().toImage().pixelColor(centre) != QColor(220, 220, 220));
    pBoard->ActivateItem(0);
    pBoard->Disable();
    QCOMPARE(rig.soundLog, (QStringList{"Play a.wav", "Stop"}));
    QCOMPARE(pBoard->grab().toImage().pixelColor(centre), QColor(220, 220, 220));
    // The next opening shows the buttons again, none marked.
    pBoard->ApplyButtonOptions();
    QVERIFY(pBoard->Active().isEmpty());
    QVERIFY(pBoard->grab().toImage().pixelColor(centre) != QColor(220, 220, 220));
}

// Creates the QApplication that widgets need before running the tests. The class is declared in a
// .cpp file, so the moc output has to be included below it to supply the code behind Q_OBJECT.
QTEST_MAIN(TestLiveButtons)
#include "tst_livebuttons.moc"
