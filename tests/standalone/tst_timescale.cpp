/*
 * Checks the arithmetic between pixels and time on a ruler that carries a draggable box and a
 * marker. The box chooses the stretch of time on view, the stretch chooses the tick unit, and unit
 * and tick spacing together drive the conversions between pixel and value. Cases build a scale
 * through Ruler(), move the box by its handles or as a whole, then read back span, ticks, marker,
 * labels or dates. They work on the scale object directly, apart from one that also paints the
 * widget.
 */
#include <QtTest>

#include "standalone/timescale.h"
#include "standalone/timescalectrl.h"

namespace {

// A fixed date rather than the system's, because the marker test expects values worked out from 17
// May.
const QDate kToday(2026, 5, 17);

// A ruler of the given width in a view, laid out as the widget lays it out
// on its first resize (box over the whole scale).
CTimeScale Ruler(int nWidth, int nMode, const QDate &date = kToday)
{
    CTimeScale scale(date);
    // Size comes before mode, so SetMode already has a real width to lay the box out on.
    scale.Resize(nWidth, CTimeScaleCtrl::kHeight);
    scale.SetMode(nMode);
    return scale;
}

// Narrows the box to its minimum at its left end.
void MinimumBox(CTimeScale &scale)
{
    // Asks the right handle to land on the left edge; the handle stops 60 pixels short of it. On a
    // 1000-pixel ruler the box then runs from -1 to 59.
    scale.DragRightHandle(scale.Box().left());
}

} // namespace

// QtTest runs the private slots in order of declaration, initTestCase once before the rest. A slot
// ending in _data fills the table for the slot of the same name without the suffix, which then
// runs once per row, so the two names must stay in step.
class TestTimeScale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tickUnit_data();
    void tickUnit();
    void minimumBoxSpan_data();
    void minimumBoxSpan();
    void handlesKeepMinimumBox_data();
    void handlesKeepMinimumBox();
    void boxMoveKeepsWidth();
    void dayViewSnapsMarker();
    void ticksRoundTrip_data();
    void ticksRoundTrip();
    void narrowRuler_data();
    void narrowRuler();
    void fullDayViewNoOverflow();
    void boxOverWholeScale();
    void tickLabel_data();
    void tickLabel();
    void monthTicksPastMonthEnd();
    void yearTicks();
    void markerKeepsValueWhileBoxMoves();
    void resizeKeepsRelativeBox();
    void viewDates();
};

void TestTimeScale::initTestCase()
{
    // The label tests compare English names such as "Mon" and "May", which would otherwise follow
    // the language of the machine.
    QLocale::setDefault(QLocale::c());
}

void TestTimeScale::tickUnit_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("subdivisions");
    // Spans and units are counted in milliseconds in the day view, in seconds in the month view
    // (86400 is a day) and in hours in the year view (744 is 31 days). The day rows come in pairs
    // on either side of a limit, and a span equal to the limit already takes the larger unit:
    // 19999 gives 1000, 20000 gives 5000.
    const int d = CTimeScale::DayView;
    QTest::newRow("19 999") << d << 19999 << 1000 << 5;
    QTest::newRow("20 000") << d << 20000 << 5000 << 5;
    QTest::newRow("119 999") << d << 119999 << 5000 << 5;
    QTest::newRow("120 000") << d << 120000 << 15000 << 5;
    QTest::newRow("359 999") << d << 359999 << 15000 << 5;
    QTest::newRow("360 000") << d << 360000 << 60000 << 6;
    QTest::newRow("1 199 999") << d << 1199999 << 60000 << 6;
    QTest::newRow("1 200 000") << d << 1200000 << 300000 << 5;
    QTest::newRow("7 199 999") << d << 7199999 << 300000 << 5;
    QTest::newRow("7 200 000") << d << 7200000 << 900000 << 5;
    QTest::newRow("21 599 999") << d << 21599999 << 900000 << 5;
    QTest::newRow("21 600 000") << d << 21600000 << 3600000 << 6;
    QTest::newRow("whole day") << d << 82800000 << 3600000 << 6;
    // The month and year views have a single unit, so a tiny span and the whole span must give the
    // same answer.
    QTest::newRow("month, short") << int(CTimeScale::MonthView) << 10 << 86400 << 2;
    QTest::newRow("month, whole") << int(CTimeScale::MonthView) << 2678400 << 86400 << 2;
    QTest::newRow("year, short") << int(CTimeScale::YearView) << 10 << 744 << 2;
    QTest::newRow("year, whole") << int(CTimeScale::YearView) << 8928 << 744 << 2;
}

void TestTimeScale::tickUnit()
{
    QFETCH(int, mode);
    QFETCH(int, span);
    CTimeScale scale(kToday);
    scale.SetMode(mode);
    // The span is passed in directly, so no ruler width is needed to reach a limit exactly.
    scale.ChooseTickUnit(span);
    QTEST(scale.Unit(), "unit");
    QTEST(scale.Subdivisions(), "subdivisions");
}

void TestTimeScale::minimumBoxSpan_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("width");
    QTest::newRow("day, 1000") << int(CTimeScale::DayView) << 1000;
    QTest::newRow("day, 1200") << int(CTimeScale::DayView) << 1200;
    QTest::newRow("month, 1000") << int(CTimeScale::MonthView) << 1000;
    QTest::newRow("month, 333") << int(CTimeScale::MonthView) << 333;
    QTest::newRow("year, 1000") << int(CTimeScale::YearView) << 1000;
    QTest::newRow("year, 777") << int(CTimeScale::YearView) << 777;
}

void TestTimeScale::minimumBoxSpan()
{
    QFETCH(int, mode);
    QFETCH(int, width);
    CTimeScale scale = Ruler(width, mode);
    MinimumBox(scale);
    // QRect counts both end pixels, so handles 60 pixels apart make a width of 61.
    QCOMPARE(scale.Box().width(), 61);
    // The divisor is the width less 60. At 1000 pixels it is 940, the same divisor
    // boxOverWholeScale uses. The narrowest box thus shows one part in 940 of the total, not an
    // empty span.
    const int d = width - 1 - 59;
    QCOMPARE(scale.Span(), CTimeScale::TotalSpan(mode) / d);
    // ... wherever the box sits.
    scale.DragBoxBy(scale.Box(), width / 3);
    QCOMPARE(scale.Span(), CTimeScale::TotalSpan(mode) / d);
}

void TestTimeScale::handlesKeepMinimumBox_data()
{
    QTest::addColumn<bool>("leftHandle");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("x2");
    // The box starts at 200 to 500 on a 1000-pixel ruler.
    QTest::newRow("left, inside") << true << 300 << 300 << 500;
    QTest::newRow("left, to the limit") << true << 440 << 440 << 500;
    QTest::newRow("left, one past") << true << 441 << 440 << 500;
    QTest::newRow("left, beyond the right") << true << 900 << 440 << 500;
    QTest::newRow("left, out of the ruler") << true << -50 << 0 << 500;
    QTest::newRow("right, inside") << false << 400 << 200 << 400;
    QTest::newRow("right, to the limit") << false << 260 << 200 << 260;
    QTest::newRow("right, one past") << false << 259 << 200 << 260;
    QTest::newRow("right, beyond the left") << false << 10 << 200 << 260;
    QTest::newRow("right, out of the ruler") << false << 5000 << 200 << 999;
}

void TestTimeScale::handlesKeepMinimumBox()
{
    QFETCH(bool, leftHandle);
    QFETCH(int, x);
    CTimeScale scale = Ruler(1000, CTimeScale::MonthView);
    // Both handles move inside their limits here, so the box is exactly 200 to 500 before the
    // handle under test is dragged.
    scale.DragLeftHandle(200);
    scale.DragRightHandle(500);
    QCOMPARE(scale.Box().left(), 200);
    QCOMPARE(scale.Box().right(), 500);
    if (leftHandle)
        scale.DragLeftHandle(x);
    else
        scale.DragRightHandle(x);
    QTEST(scale.Box().left(), "x1");
    QTEST(scale.Box().right(), "x2");
    // Whatever the pointer does, the handles stay 60 pixels apart: with the right one at 500 the
    // left stops at 440, and with the left one at 200 the right stops at 260.
    QVERIFY(scale.Box().width() >= 61);
}

void TestTimeScale::boxMoveKeepsWidth()
{
    CTimeScale scale = Ruler(800, CTimeScale::DayView);
    scale.DragLeftHandle(100);
    scale.DragRightHandle(300);
    // The offsets below count from this box as it was at the press, not from where the last call
    // left it. That is why 10000 and then -10000 reach the two ends instead of cancelling out.
    const QRect press = scale.Box();
    scale.DragBoxBy(press, 250);
    QCOMPARE(scale.Box(), press.translated(250, 0));
    const int nStart = scale.Start();
    QVERIFY(nStart > 0);
    scale.DragBoxBy(press, 10000);
    // At an end the whole box stops. Cutting off only the edge that ran over would change the
    // width and with it the span.
    QCOMPARE(scale.Box().right(), 799);
    QCOMPARE(scale.Box().width(), press.width());
    scale.DragBoxBy(press, -10000);
    QCOMPARE(scale.Box().left(), 0);
    QCOMPARE(scale.Box().width(), press.width());
    QCOMPARE(scale.Start(), 0);
}

void TestTimeScale::dayViewSnapsMarker()
{
    // 62.5 ms per pixel at the minimum box of a 1200-pixel day view.
    CTimeScale scale = Ruler(1200, CTimeScale::DayView);
    MinimumBox(scale);
    QCOMPARE(scale.Unit(), 5000);
    // 5000 ms over 80 pixels gives the 62.5 ms per pixel.
    QCOMPARE(scale.TickSpacing(), 80);
    scale.MoveMarker(3); // 187 ms
    // Pixel 3 is 187.5 ms, cut to 187, then taken down to the 40 ms grid: 160. Back in pixels that
    // is 160 / 62.5 = 2.56, cut to 2, so the marker ends left of the pointer.
    QCOMPARE(scale.MarkerValue(), 160);
    QCOMPARE(scale.Marker(), 2);
    for (int x = 0; x < 1200; x += 37) {
        scale.MoveMarker(x);
        QCOMPARE(scale.MarkerValue() % 40, 0);
        // Snapping goes downwards, so the marker may fall behind the pointer but not run ahead of
        // it.
        QVERIFY(scale.Marker() <= x);
        QCOMPARE(scale.Marker(), scale.ValueToPixel(scale.MarkerValue()));
    }
    // The other views keep the pixel.
    CTimeScale month = Ruler(1200, CTimeScale::MonthView);
    MinimumBox(month);
    month.MoveMarker(3);
    QCOMPARE(month.Marker(), 3);
}

void TestTimeScale::ticksRoundTrip_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("x2");
    QTest::newRow("day, whole") << int(CTimeScale::DayView) << 1200 << 0 << 1199;
    // A box of 377 to 441 is only 4 pixels above the smallest distance between the handles, which
    // makes the ticks fine and the start uneven.
    QTest::newRow("day, narrow box") << int(CTimeScale::DayView) << 1200 << 377 << 441;
    QTest::newRow("day, middle box") << int(CTimeScale::DayView) << 900 << 120 << 610;
    QTest::newRow("month, whole") << int(CTimeScale::MonthView) << 1000 << 0 << 999;
    QTest::newRow("month, narrow box") << int(CTimeScale::MonthView) << 1000 << 513 << 600;
    QTest::newRow("year, whole") << int(CTimeScale::YearView) << 640 << 0 << 639;
    QTest::newRow("year, narrow box") << int(CTimeScale::YearView) << 640 << 300 << 370;
}

void TestTimeScale::ticksRoundTrip()
{
    QFETCH(int, mode);
    QFETCH(int, width);
    QFETCH(int, x1);
    QFETCH(int, x2);
    CTimeScale scale = Ruler(width, mode);
    scale.DragLeftHandle(x1);
    scale.DragRightHandle(x2);
    // The 64-bit unit makes k * U a 64-bit product and gives both sides of the second comparison
    // below the same type, as QCOMPARE requires.
    const qint64 U = scale.Unit();
    int x = scale.Left() + scale.FirstTickOffset();
    // Ticks are the places where both conversions must be exact. Between them a pixel stands for a
    // truncated value, so a round trip there may lose a little.
    for (int k = scale.FirstTick(); x <= scale.Right(); ++k, x += scale.TickSpacing()) {
        QCOMPARE(scale.ValueToPixel(k * U), x);
        QCOMPARE(qint64(scale.PixelToValue(x)), k * U);
    }
    // The value at the left edge is the start (up to a pixel's worth).
    QVERIFY(scale.PixelToValue(scale.Left()) >= scale.Start());
    // The left edge may lie past the start by one pixel's worth plus 40. With an hour of ticks on
    // 48 pixels that is 75000 + 40 ms.
    QVERIFY(scale.PixelToValue(scale.Left()) - scale.Start() < U / scale.TickSpacing() + 40);
}

void TestTimeScale::narrowRuler_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("width");
    for (int mode = 0; mode <= 2; ++mode) {
        // The widths crowd round the places where the span formulas reach zero: width - 60 is zero
        // at 60, and width - 5 - 60 is zero at 65. Smaller widths turn them negative.
        for (int width : {1, 30, 60, 61, 62, 64, 65, 100, 119}) {
            QTest::addRow("view %d, %d px", mode, width) << mode << width;
        }
    }
}

void TestTimeScale::narrowRuler()
{
    QFETCH(int, mode);
    QFETCH(int, width);
    CTimeScale scale = Ruler(width, mode);
    // A tick narrower than its subdivisions would leave less than one pixel for each of them.
    QVERIFY(scale.TickSpacing() >= scale.Subdivisions());
    QVERIFY(scale.Subdivisions() >= 2);
    QVERIFY(scale.Span() > 0);
    QCOMPARE(scale.Start(), 0);
    // Every conversion and the narrowest box stay defined.
    MinimumBox(scale);
    QVERIFY(scale.TickSpacing() >= scale.Subdivisions());
    // The result is dropped on purpose: what counts is that no conversion divides by zero, for
    // pixels left of the ruler and beyond its right end as well.
    for (int x = -5; x < 70; ++x)
        scale.ValueToPixel(scale.PixelToValue(x));
    QVERIFY(scale.SecondsPerPixel() > 0);

    // And the widget paints it.
    CTimeScaleCtrl ruler(kToday);
    ruler.resize(width, CTimeScaleCtrl::kHeight);
    ruler.SetMode(mode);
    // grab() renders into a pixmap without the window being shown, so the paint code runs at these
    // widths too.
    const QPixmap pixmap = ruler.grab();
    QCOMPARE(pixmap.height(), CTimeScaleCtrl::kHeight);
    QVERIFY(ruler.Scale().TickSpacing() >= ruler.Scale().Subdivisions());
}

void TestTimeScale::fullDayViewNoOverflow()
{
    // An hour of ticks times a thousand pixels does not fit 32 bits.
    CTimeScale scale = Ruler(1200, CTimeScale::DayView);
    QCOMPARE(scale.Unit(), 3600000);
    QCOMPARE(scale.TickSpacing(), 48);
    QCOMPARE(scale.Start(), 0);
    const int nRight = scale.PixelToValue(scale.Right());
    // An hour on 48 pixels is 75000 ms per pixel. The last pixel is 1199, which is 1151 past the
    // one-hour tick at 48, so the value is 89925000 ms. The product 3600000 * 1151 on the way
    // there is about 4.1 billion, beyond a signed 32-bit integer.
    QCOMPARE(nRight, 3600000 + 1151 * 75000);
    // 48 pixels an hour: the ruler shows just under 25 hours.
    QVERIFY(nRight > 0);
    QVERIFY(nRight < 25 * 3600000);
    QCOMPARE(scale.ValueToPixel(nRight), scale.Right());
}

void TestTimeScale::boxOverWholeScale()
{
    for (int mode = 0; mode <= 2; ++mode) {
        CTimeScale scale = Ruler(1000, mode);
        // The box reaches from one left of the scale to its right end.
        QCOMPARE(scale.Box().right(), 999);
        QCOMPARE(scale.Box().left(), -1);
        // The box begins one pixel outside, yet the start must not turn negative.
        QCOMPARE(scale.Start(), 0);
        // (1000 - 5 - 60) / (1000 - 60) of the total.
        QCOMPARE(scale.Span(), int(qint64(CTimeScale::TotalSpan(mode)) * 935 / 940));
    }
}

void TestTimeScale::tickLabel_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("label");
    // Parts that are zero are left out, except that zero itself reads "0s". 24 hours is the last
    // labelled value; a second later the label is empty, since the ruler can run on past the end
    // of the day.
    QTest::newRow("0 s") << 0 << "0s";
    QTest::newRow("5 s") << 5 << "5s";
    QTest::newRow("2 m") << 120 << "2m";
    QTest::newRow("2 m 5 s") << 125 << "2m 5s";
    QTest::newRow("3 h") << 10800 << "3h";
    QTest::newRow("3 h 5 s") << 10805 << "3h 5s";
    QTest::newRow("3 h 2 m") << 10920 << "3h 2m";
    QTest::newRow("3 h 2 m 5 s") << 10925 << "3h 2m 5s";
    QTest::newRow("24 h") << 86400 << "24h";
    QTest::newRow("24 h 1 m") << 86460 << "";
    QTest::newRow("24 h 1 s") << 86401 << "";
    QTest::newRow("25 h") << 90000 << "";
}

void TestTimeScale::tickLabel()
{
    QFETCH(int, seconds);
    // A second per tick: a day view on a very wide ruler at its minimum box.
    CTimeScale scale = Ruler(5000, CTimeScale::DayView);
    MinimumBox(scale);
    // With a unit of 1000 ms the tick index equals the number of seconds, so the table can pass
    // seconds straight to TickLabel.
    QCOMPARE(scale.Unit(), 1000);
    QTEST(scale.TickLabel(seconds), "label");
}

void TestTimeScale::monthTicksPastMonthEnd()
{
    // February 2027 has 28 days: the layout's last three days are in March.
    CTimeScale scale = Ruler(1000, CTimeScale::MonthView, QDate(2027, 2, 10));
    // The index counts from zero at the first of the month, whatever day the scale was built with.
    QCOMPARE(scale.TickLabel(0), QStringLiteral("Mon 1"));
    QCOMPARE(scale.TickLabel(27), QStringLiteral("Sun 28"));
    QCOMPARE(scale.TickLabel(28), QStringLiteral("Mon 1"));
    QCOMPARE(scale.TickLabel(29), QStringLiteral("Tue 2"));
    QCOMPARE(scale.TickLabel(30), QStringLiteral("Wed 3"));
    CTimeScale march = Ruler(1000, CTimeScale::MonthView, QDate(2026, 3, 17));
    QCOMPARE(march.TickLabel(9), QStringLiteral("Tue 10"));
}

void TestTimeScale::yearTicks()
{
    CTimeScale scale = Ruler(1000, CTimeScale::YearView);
    QCOMPARE(scale.TickLabel(0), QStringLiteral("Jan"));
    QCOMPARE(scale.TickLabel(4), QStringLiteral("May"));
    QCOMPARE(scale.TickLabel(11), QStringLiteral("Dec"));
    // Index 12 lies past December, which a ruler slightly longer than a year can show, so the name
    // wraps round.
    QCOMPARE(scale.TickLabel(12), QStringLiteral("Jan"));
}

void TestTimeScale::markerKeepsValueWhileBoxMoves()
{
    // Read back from its truncated pixel at every step, the marker would
    // walk left while the box is dragged about.
    CTimeScale scale = Ruler(1000, CTimeScale::YearView);
    const int nValue = scale.MarkerValue();
    // 17 May is four whole months of 744 hours and 16 whole days: 2976 + 384 = 3360.
    QCOMPARE(nValue, 4 * 744 + 16 * 24);
    const QRect press = scale.Box();
    scale.DragRightHandle(600);
    const QRect narrow = scale.Box();
    // Dragging in many small steps gives rounding errors the chance to add up; a single long drag
    // would hide them.
    for (int dx = 0; dx < 300; dx += 7)
        scale.DragBoxBy(narrow, dx);
    scale.DragBoxBy(narrow, 0);
    scale.DragRightHandle(press.right());
    scale.DragLeftHandle(press.left());
    QCOMPARE(scale.MarkerValue(), nValue);
    // The pixel is compared with one worked out afresh from the value, because the value is what
    // the scale keeps and the pixel follows from it.
    QCOMPARE(scale.Marker(), scale.ValueToPixel(nValue));
    QCOMPARE(scale.DateText(), QStringLiteral("17 May 2026"));
}

void TestTimeScale::resizeKeepsRelativeBox()
{
    CTimeScale scale = Ruler(1000, CTimeScale::MonthView);
    scale.DragLeftHandle(400);
    scale.DragRightHandle(600);
    const int nSpan = scale.Span();
    scale.Resize(2000, CTimeScaleCtrl::kHeight);
    // Centre 500 -> 1000, extent beyond 60 pixels 140 -> 280.
    QCOMPARE(scale.Box().left(), 830);
    QCOMPARE(scale.Box().right(), 1170);
    // The 60 pixels do not grow with the ruler, so the span cannot stay exactly equal; a twentieth
    // is allowed.
    QVERIFY(qAbs(scale.Span() - nSpan) < nSpan / 20);
    scale.Resize(100, CTimeScaleCtrl::kHeight);
    QVERIFY(scale.Box().left() >= 0);
    QVERIFY(scale.Box().right() <= 99);
    QVERIFY(scale.Box().width() >= 61);
}

void TestTimeScale::viewDates()
{
    QDate first;
    QDate last;
    CTimeScale day = Ruler(1000, CTimeScale::DayView, QDate(2026, 3, 31));
    day.ViewDates(first, last);
    QCOMPARE(first, QDate(2026, 3, 31));
    QCOMPARE(last, QDate(2026, 4, 1));

    CTimeScale month = Ruler(1000, CTimeScale::MonthView, QDate(2026, 2, 5));
    month.ViewDates(first, last);
    QCOMPARE(first, QDate(2026, 2, 1));
    QCOMPARE(last, QDate(2026, 3, 4)); // 32 pixels a day: a little over 31 days
    month.DragLeftHandle(500);
    month.ViewDates(first, last);
    // With the box on the right half, the first date follows the start of the view and is no
    // longer the first of the month.
    QVERIFY(first > QDate(2026, 2, 10));

    CTimeScale year = Ruler(1000, CTimeScale::YearView, QDate(2027, 6, 1));
    year.ViewDates(first, last);
    QCOMPARE(first, QDate(2027, 1, 1));
    // 82 pixels a month: the ruler shows a little more than the year.
    QCOMPARE(last, QDate(2028, 1, 6));
}

// The generated main creates the application object that the widget and its pixmap need. The moc
// file is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTimeScale)
#include "tst_timescale.moc"
