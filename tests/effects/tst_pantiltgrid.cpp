/*
 * Sends mouse events to the pan/tilt grid and checks the values, points, handles and pointer moves
 * that follow. The grid has two uses: without a generator it is a single position that is pressed
 * and dragged, with one it edits the points of a figure in move, add, remove and start modes. Each
 * use has its own helper, and both install a fake pointer and scripted prompts, so the tests can
 * read where the grid puts the pointer and answer its messages. A pixel spans 256 units; pan grows
 * to the right and tilt grows upward, so a larger tilt has a smaller y.
 */
#include <QtTest>

#include "effects/core/effectgenerator.h"
#include "effects/core/pantilteffect.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltwnd.h"
#include "effectsrig.h"
#include "pantiltrig.h"
#include "pointerfake.h"
#include "scriptedprompts.h"

namespace {

// A position control (fine sliders, as the presets panel makes it) at the
// settings' default precision 8: speed factor 0.3.
struct SPositionGrid
{
    SPositionGrid()
        : wnd(true, false, nullptr)
    {}
    CPanTiltGrid *Grid() { return wnd.Grid(); }
    QPoint Value() { return QPoint(Grid()->CurrentPan(), Grid()->CurrentTilt()); }

    // The control comes last in this order, so the rig, the fake pointer and the prompts exist
    // before it is built and are still there when it is destroyed.
    CEffectsRig rig;
    CPointerFake pointer;
    CScriptedPrompts prompts;
    CPanTiltWnd wnd;
};

// A figure control on the default four-point Lines figure, whose points sit
// at pixels (213, 128), (127, 42), (42, 128) and (127, 213).
struct SFigureGrid
{
    // The steps are not generated here: these tests look at the effect's points and samples, not
    // at the generator's output.
    SFigureGrid()
    {
        pEffect = AttachPanTilt(generator);
        pWnd = std::make_unique<CPanTiltWnd>(false, false, &generator);
    }
    CPanTiltGrid *Grid() { return pWnd->Grid(); }
    void Press(const QPoint &pt) { SendMouse(Grid(), QEvent::MouseButtonPress, pt); }
    void Move(const QPoint &pt) { SendMouse(Grid(), QEvent::MouseMove, pt); }
    // A move with no button held, which must not be taken for a drag.
    void Hover(const QPoint &pt) { SendMouse(Grid(), QEvent::MouseMove, pt, Qt::NoButton); }
    void Release(const QPoint &pt) { SendMouse(Grid(), QEvent::MouseButtonRelease, pt); }
    // The figure replaced by these points (Lines, two samples a segment).
    void SetPoints(const QList<int> &xs, const QList<int> &ys)
    {
        pEffect->pointsX = xs;
        pEffect->pointsY = ys;
        pEffect->pointCount = int(xs.size());
        generator.path.Resample();
        Grid()->RebuildFromPath();
    }

    CEffectsRig rig;
    CPointerFake pointer;
    CScriptedPrompts prompts;
    CEffectGenerator generator;
    CPanTiltEffect *pEffect = nullptr;
    std::unique_ptr<CPanTiltWnd> pWnd;
};

} // namespace

class TestPanTiltGrid : public QObject
{
    Q_OBJECT

private slots:
    void positionPressAndDrag_data();
    void positionPressAndDrag();
    void dragWrapsPastTheLeftEdge();
    void dragHeldOnTheEdgeAtZero();
    void speedSliderSlowsTheDrag();
    void releaseRestoresThePointer();

    void boundingBoxAndHandles();
    void hoverPicksTheShape_data();
    void hoverPicksTheShape();
    void topEdgeStopsAboveTheBottom();
    void moveStopsAtTheBorder();
    void flatFigureKeepsThatAxis_data();
    void flatFigureKeepsThatAxis();
    void removeKeepsTwoPoints();
    void removingTheLastStartPointResetsTheStart();
    void addInsertsAfterTheNearestPoint();
    void startModeDrawsTheStartCursor();
};

void TestPanTiltGrid::positionPressAndDrag_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<QPoint>("expected");
    // Marks a row without a drag; the test sends a move only when x is above -1000.
    const QPoint noMove(-1000, -1000);
    // A left press jumps to the pixel: pan is 128 * 256 - 1 = 32767 and tilt is (256 - 128) * 256
    // = 32768.
    QTest::newRow("left press") << QPoint(0, 0) << int(Qt::LeftButton) << QPoint(128, 128) << noMove
                                << QPoint(32767, 32768);
    // A drag is relative and scaled: 10 pixels * 256 * 0.3 = 768, and 32767 + 768 = 33535.
    QTest::newRow("10 pixels right at 0.3")
        << QPoint(0, 0) << int(Qt::LeftButton) << QPoint(128, 128) << QPoint(138, 128) << QPoint(33535, 32768);
    // A right press does not jump. Pressed at (40, 60), pan stays at 32767 and tilt ends at 32512,
    // less than one pixel's 256 units from where it was.
    QTest::newRow("right press keeps the marker")
        << QPoint(32767, 32767) << int(Qt::RightButton) << QPoint(40, 60) << noMove << QPoint(32767, 32512);
}

void TestPanTiltGrid::positionPressAndDrag()
{
    QFETCH(QPoint, start);
    QFETCH(int, button);
    QFETCH(QPoint, press);
    QFETCH(QPoint, move);
    QFETCH(QPoint, expected);
    SPositionGrid g;
    QCOMPARE(g.Grid()->SpeedFactor(), 0.3f);
    // Splits the 16-bit start into coarse and fine bytes, 32767 into 127 and 255, and sets them
    // silently.
    g.wnd.SetPosition(static_cast<unsigned char>(start.x() >> 8), static_cast<unsigned char>(start.y() >> 8),
                      static_cast<unsigned char>(start.x() & 0xFF), static_cast<unsigned char>(start.y() & 0xFF), true);
    QCOMPARE(g.Value(), start);
    QSignalSpy spy(&g.wnd, &CPanTiltWnd::posChanged);
    const auto eButton = Qt::MouseButton(button);
    SendMouse(g.Grid(), QEvent::MouseButtonPress, press, eButton);
    if (move.x() > -1000)
        SendMouse(g.Grid(), QEvent::MouseMove, move, eButton);
    QCOMPARE(g.Value(), expected);
    // The real pointer is hidden as long as the button is down; the marker takes its place.
    QVERIFY(g.pointer.blank);
    // The parent heard the four bytes.
    QVERIFY(!spy.isEmpty());
    const QList<QVariant> last = spy.last();
    QCOMPARE(last.at(0).value<unsigned char>(), static_cast<unsigned char>(expected.x() >> 8));
    QCOMPARE(last.at(1).value<unsigned char>(), static_cast<unsigned char>(expected.y() >> 8));
    QCOMPARE(last.at(2).value<unsigned char>(), static_cast<unsigned char>(expected.x() & 0xFF));
    QCOMPARE(last.at(3).value<unsigned char>(), static_cast<unsigned char>(expected.y() & 0xFF));
    QCOMPARE(g.Grid()->PointPixels().value(0), g.Grid()->PixelOf(expected.x(), expected.y()));
}

void TestPanTiltGrid::dragWrapsPastTheLeftEdge()
{
    SPositionGrid g;
    SendMouse(g.Grid(), QEvent::MouseButtonPress, QPoint(10, 128));
    const int nPressed = g.Grid()->CurrentPan();
    // 10 * 256 - 1.
    QCOMPARE(nPressed, 2559);
    // Ten pixels at factor 0.3 are worth 768 units, so pan is still well above 0 when the pointer
    // reaches the edge. That is the case in which the grid lets the drag go on by wrapping the
    // pointer.
    SendMouse(g.Grid(), QEvent::MouseMove, QPoint(0, 128));
    // The pointer reappears at the right edge and the value keeps falling.
    QCOMPARE(g.pointer.moves.size(), 1);
    QCOMPARE(g.pointer.moves.last(), g.Grid()->mapToGlobal(QPoint(256, 128)));
    const int nAfterWrap = g.Grid()->CurrentPan();
    QVERIFY(nAfterWrap < nPressed);
    QVERIFY(nAfterWrap > 0);
    // The echo of moving the pointer is ignored.
    SendMouse(g.Grid(), QEvent::MouseMove, QPoint(256, 128));
    QCOMPARE(g.Grid()->CurrentPan(), nAfterWrap);
    // Measured from the wrapped place at 256, this is six pixels further left, so pan falls again.
    // Measured from the old place at 0 it would have jumped up.
    SendMouse(g.Grid(), QEvent::MouseMove, QPoint(250, 128));
    QVERIFY(g.Grid()->CurrentPan() < nAfterWrap);
}

void TestPanTiltGrid::dragHeldOnTheEdgeAtZero()
{
    SPositionGrid g;
    SendMouse(g.Grid(), QEvent::MouseButtonPress, QPoint(2, 128));
    // The press sets 2 * 256 - 1 = 511, and 22 pixels to the left are worth about 1690 units, so
    // pan stops at 0 and does not go negative.
    SendMouse(g.Grid(), QEvent::MouseMove, QPoint(-20, 128));
    QCOMPARE(g.Grid()->CurrentPan(), 0);
    // The wrap added the width of 256 to the pointer's x: -20 + 256 = 236.
    SendMouse(g.Grid(), QEvent::MouseMove, QPoint(236, 128)); // the echo
    // Forgets the first wrap, so that the list holds just the answer to the next move.
    g.pointer.moves.clear();
    SendMouse(g.Grid(), QEvent::MouseMove, QPoint(-5, 128));
    // With pan already at 0 there is nothing left to drag, so the pointer is held at x = 0 and not
    // sent round to the right edge.
    QCOMPARE(g.pointer.moves, QList<QPoint>{g.Grid()->mapToGlobal(QPoint(0, 128))});
    QCOMPARE(g.Grid()->CurrentPan(), 0);
}

void TestPanTiltGrid::speedSliderSlowsTheDrag()
{
    SPositionGrid g;
    // Gives the pan change of the same 100-pixel drag at a given precision. The press sets an
    // absolute value, so both runs start alike, and the release ends the drag before the next run.
    auto distance = [&](int nPrecision) {
        g.wnd.OnPrecValueChanged(nPrecision);
        SendMouse(g.Grid(), QEvent::MouseButtonPress, QPoint(100, 128));
        const int nFrom = g.Grid()->CurrentPan();
        SendMouse(g.Grid(), QEvent::MouseMove, QPoint(200, 128));
        const int nTo = g.Grid()->CurrentPan();
        SendMouse(g.Grid(), QEvent::MouseButtonRelease, QPoint(200, 128));
        return nTo - nFrom;
    };
    const int nSlow = distance(10);
    // The precision is written through to the settings as well as kept by the control.
    QCOMPARE(GetSettings()->nPTPrecision, 10);
    QCOMPARE(g.wnd.GetPrecision(), 10);
    const int nFast = distance(1);
    QCOMPARE(g.wnd.GetPrecision(), 1);
    // 100 pixels * 256 = 25600, so precision 1 means factor 1.0. Precision 10 gives a tenth of
    // that, 2560, and the default 8 gives 0.3, all in line with (11 - precision) / 10.
    QCOMPARE(nFast, 25600);
    QCOMPARE(nSlow * 10, nFast);
}

void TestPanTiltGrid::releaseRestoresThePointer()
{
    SPositionGrid g;
    SendMouse(g.Grid(), QEvent::MouseButtonPress, QPoint(60, 70));
    QVERIFY(g.pointer.blank);
    SendMouse(g.Grid(), QEvent::MouseMove, QPoint(90, 70));
    SendMouse(g.Grid(), QEvent::MouseButtonRelease, QPoint(90, 70));
    QVERIFY(!g.pointer.blank);
    QVERIFY(!g.Grid()->Pressed());
    // The pointer lands on the marker, not where the hidden pointer was.
    QCOMPARE(g.pointer.moves.last(), g.Grid()->mapToGlobal(g.Grid()->PointPixels().value(0)));
}

void TestPanTiltGrid::boundingBoxAndHandles()
{
    SFigureGrid g;
    QCOMPARE(g.Grid()->PointPixels(),
             (QVector<QPoint>{QPoint(213, 128), QPoint(127, 42), QPoint(42, 128), QPoint(127, 213)}));
    g.Grid()->SetMode(kGridMove);
    QVERIFY(g.Grid()->hasMouseTracking());
    // The box is 171 wide from 42, and as QRect counts its last pixel in, its right and bottom
    // edges are 212, one less than the outermost points at 213.
    QCOMPARE(g.Grid()->BoundingBox(), QRect(42, 42, 171, 171));
    // Built from two corners, both included, so 40 to 43 is four pixels thick.
    auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr, b)); };
    QCOMPARE(g.Grid()->HandleRect(kHandleTop), r(42, 40, 212, 43));
    QCOMPARE(g.Grid()->HandleRect(kHandleBottom), r(42, 210, 212, 213));
    QCOMPARE(g.Grid()->HandleRect(kHandleLeft), r(40, 42, 43, 212));
    QCOMPARE(g.Grid()->HandleRect(kHandleRight), r(210, 42, 213, 212));
    QCOMPARE(g.Grid()->HandleRect(kHandleTopLeft), r(40, 40, 43, 43));
    QCOMPARE(g.Grid()->HandleRect(kHandleTopRight), r(210, 40, 213, 43));
    QCOMPARE(g.Grid()->HandleRect(kHandleBottomLeft), r(40, 210, 43, 213));
    QCOMPARE(g.Grid()->HandleRect(kHandleBottomRight), r(210, 210, 213, 213));
    g.Grid()->SetMode(kGridDefault);
    // The hover shapes need moves without a button, so tracking is on in move mode and off again
    // in the default mode.
    QVERIFY(!g.Grid()->hasMouseTracking());
}

void TestPanTiltGrid::hoverPicksTheShape_data()
{
    QTest::addColumn<QPoint>("pt");
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("shape");
    QTest::newRow("top-left") << QPoint(41, 41) << int(kHandleTopLeft) << int(Qt::SizeFDiagCursor);
    // This pixel lies in the top edge's strip too, which runs from 42 to 212. The corner has to
    // win over the edge, as it does at the two lower corners.
    QTest::newRow("top-right") << QPoint(212, 41) << int(kHandleTopRight) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-left") << QPoint(41, 212) << int(kHandleBottomLeft) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-right") << QPoint(212, 212) << int(kHandleBottomRight) << int(Qt::SizeFDiagCursor);
    QTest::newRow("left") << QPoint(41, 100) << int(kHandleLeft) << int(Qt::SizeHorCursor);
    QTest::newRow("right") << QPoint(211, 100) << int(kHandleRight) << int(Qt::SizeHorCursor);
    QTest::newRow("top") << QPoint(100, 41) << int(kHandleTop) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << QPoint(100, 211) << int(kHandleBottom) << int(Qt::SizeVerCursor);
    QTest::newRow("inside") << QPoint(100, 100) << int(kHandleInside) << int(Qt::SizeAllCursor);
}

void TestPanTiltGrid::hoverPicksTheShape()
{
    QFETCH(QPoint, pt);
    QFETCH(int, handle);
    QFETCH(int, shape);
    SFigureGrid g;
    g.Grid()->SetMode(kGridMove);
    // Starts outside the box, so that the shape checked afterwards comes from the second hover.
    g.Hover(QPoint(10, 10));
    QCOMPARE(g.Grid()->Handle(), int(kHandleNone));
    QCOMPARE(g.Grid()->cursor().shape(), Qt::ArrowCursor);
    g.Hover(pt);
    QCOMPARE(g.Grid()->Handle(), handle);
    QCOMPARE(int(g.Grid()->cursor().shape()), shape);
}

void TestPanTiltGrid::topEdgeStopsAboveTheBottom()
{
    SFigureGrid g;
    g.Grid()->SetMode(kGridMove);
    // The top strip covers y 40 to 43, so this press takes hold of the top edge.
    g.Press(QPoint(100, 42));
    QCOMPARE(g.Grid()->Handle(), int(kHandleTop));
    g.Move(QPoint(100, 250));
    // The pointer goes far below the box, but the top edge stops 10 pixels short of the bottom
    // edge at 212, that is at 202.
    QCOMPARE(g.Grid()->BoundingBox().top(), 212 - 10);
    for (const QPoint &pt : g.Grid()->PointPixels()) {
        QVERIFY2(pt.y() >= 202 && pt.y() <= 213, qPrintable(QString::number(pt.y())));
    }
    // Never turned over: the lowest point is still the lowest.
    QCOMPARE(g.pEffect->pointsY.at(3), 10922);
    QVERIFY(g.pEffect->pointsY.at(1) > g.pEffect->pointsY.at(0));
    g.Release(QPoint(100, 250));
}

void TestPanTiltGrid::moveStopsAtTheBorder()
{
    SFigureGrid g;
    g.Grid()->SetMode(kGridMove);
    g.Press(QPoint(100, 100));
    QCOMPARE(g.Grid()->Handle(), int(kHandleInside));
    // Asks for 100 pixels to the left where just 42 are free. The box stops at 0 and keeps its
    // width of 171; it is moved, not squeezed.
    g.Move(QPoint(0, 100));
    QCOMPARE(g.Grid()->BoundingBox().left(), 0);
    QCOMPARE(g.Grid()->BoundingBox().width(), 171);
    // Point 2 is the leftmost one, so it is the first to reach the border.
    const int nLeftmost = g.pEffect->pointsX.at(2);
    QCOMPARE(g.Grid()->PointPixels().at(2).x(), 0);
    // Pushing on: the box stays, the point on the border stays.
    g.Move(QPoint(0, 100));
    QCOMPARE(g.Grid()->BoundingBox().left(), 0);
    QCOMPARE(g.pEffect->pointsX.at(2), nLeftmost);
    for (int x : std::as_const(g.pEffect->pointsX))
        QVERIFY(x >= 0);
}

void TestPanTiltGrid::flatFigureKeepsThatAxis_data()
{
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<QList<int>>("ys");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("panFlat");
    // A vertical line on the left border, its left edge dragged right, and
    // a horizontal line on the top border, its top edge dragged down.
    QTest::newRow("pan") << QList<int>{0, 0, 0} << QList<int>{10000, 30000, 50000} << QPoint(0, 128) << QPoint(50, 128)
                         << true;
    // Tilt 65535 is the top of the grid, at y = 0.
    QTest::newRow("tilt") << QList<int>{10000, 30000, 50000} << QList<int>{65535, 65535, 65535} << QPoint(128, 0)
                          << QPoint(128, 60) << false;
}

// A line has no extent across its own direction, so there is nothing to stretch on that axis. The
// edge can still be gripped, but the drag must leave the points exactly as they were.
void TestPanTiltGrid::flatFigureKeepsThatAxis()
{
    QFETCH(QList<int>, xs);
    QFETCH(QList<int>, ys);
    QFETCH(QPoint, press);
    QFETCH(QPoint, move);
    QFETCH(bool, panFlat);
    SFigureGrid g;
    // Replaces the default figure before move mode is entered, so that the box and its handles
    // belong to the line.
    g.SetPoints(xs, ys);
    g.Grid()->SetMode(kGridMove);
    g.Press(press);
    QCOMPARE(g.Grid()->Handle(), int(panFlat ? kHandleLeft : kHandleTop));
    g.Move(move);
    QCOMPARE(g.pEffect->pointsX, xs);
    QCOMPARE(g.pEffect->pointsY, ys);
}

void TestPanTiltGrid::removeKeepsTwoPoints()
{
    SFigureGrid g;
    g.SetPoints({54612, 10922}, {32767, 32767});
    g.Grid()->SetMode(kGridRemove);
    // The answer is queued first, because the press brings up the message.
    g.prompts.AnswerMessage(QStringLiteral("Pan Tilt"), QMessageBox::Ok);
    // Hits point 0 squarely, so it is the minimum of two points that prevents the removal and not
    // a missed click.
    g.Press(QPoint(213, 128));
    QCOMPARE(g.prompts.Questions().size(), 1);
    QCOMPARE(g.prompts.Questions().at(0).strText, QStringLiteral("You must keep 2 points at least..."));
    QCOMPARE(g.pEffect->pointCount, 2);
    QCOMPARE(g.pEffect->pointsX, (QList<int>{54612, 10922}));
}

void TestPanTiltGrid::removingTheLastStartPointResetsTheStart()
{
    SFigureGrid g;
    g.Grid()->SetMode(kGridStart);
    g.Press(QPoint(127, 213));
    // The last of the four points, index 3, becomes the start.
    QCOMPARE(g.Grid()->StartPoint(), 3);
    g.Grid()->SetMode(kGridRemove);
    g.Press(QPoint(127, 213));
    QCOMPARE(g.pEffect->pointCount, 3);
    QCOMPARE(g.pEffect->sampleCount, 6);
    // The remaining points have the indexes 0 to 2, so a start of 3 would point past the end; it
    // falls back to 0. The samples shrink along, to 3 * 2 = 6.
    QCOMPARE(g.Grid()->StartPoint(), 0);
    QCOMPARE(g.Grid()->CurrentPoint(), 0);
    QCOMPARE(g.Grid()->PointPixels().size(), 3);
    QCOMPARE(g.Grid()->SamplePixels().size(), 6);
}

void TestPanTiltGrid::addInsertsAfterTheNearestPoint()
{
    SFigureGrid g;
    g.Grid()->SetMode(kGridAdd);
    // About 31 pixels from point 0 at (213, 128) and over 90 from point 1, so the new point goes
    // in at index 1, between the two.
    g.Press(QPoint(200, 100));
    QCOMPARE(g.pEffect->pointCount, 5);
    // The pixel becomes 200 * 256 - 1 = 51199 for pan and (256 - 100) * 256 = 39936 for tilt; the
    // four old points keep their values and their order.
    QCOMPARE(g.pEffect->pointsX, (QList<int>{54612, 51199, 32767, 10922, 32767}));
    QCOMPARE(g.pEffect->pointsY, (QList<int>{32767, 39936, 54612, 32767, 10922}));
    QCOMPARE(g.Grid()->CurrentPoint(), 1);
    // Resampled: the new point is sample 2 of ten.
    QCOMPARE(g.pEffect->samplesX.size(), 10);
    QCOMPARE(g.pEffect->samplesX.at(2), 51199);
    QCOMPARE(g.pEffect->samplesY.at(2), 39936);
    QCOMPARE(g.Grid()->SamplePixels().size(), 10);
}

void TestPanTiltGrid::startModeDrawsTheStartCursor()
{
    SFigureGrid g;
    const QImage cursor = QPixmap(QStringLiteral(":/GDProject/Images/Icons/StartCursor.png")).toImage();
    QCOMPARE(cursor.size(), QSize(17, 17));
    g.Grid()->SetMode(kGridStart);
    g.Press(QPoint(42, 128));
    QCOMPARE(g.Grid()->StartPoint(), 2);
    QCOMPARE(g.Grid()->CurrentPoint(), 2);
    const QImage shot = g.Grid()->grab().toImage();
    // The picture is 17 pixels wide, so drawing it 8 pixels up and left puts its middle pixel on
    // the point.
    const QPoint corner = QPoint(42, 128) - QPoint(8, 8);
    int nOpaque = 0;
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 17; ++x) {
            const QColor c = cursor.pixelColor(x, y);
            // Partly transparent pixels mix with the grid below them and cannot be compared, so
            // only the fully opaque ones count.
            if (c.alpha() != 255)
                continue;
            ++nOpaque;
            QCOMPARE(shot.pixelColor(corner + QPoint(x, y)).rgb(), c.rgb());
        }
    }
    // Without this a picture with no opaque pixels would pass with nothing compared.
    QVERIFY(nOpaque > 10);
}

QTEST_MAIN(TestPanTiltGrid)
#include "tst_pantiltgrid.moc"
