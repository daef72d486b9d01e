/*
 * Drives a time line panel and its ruler with synthetic mouse events, button clicks and spin box
 * edits, then compares the labels, zoom buttons, spin boxes and scale with expected values.
 * Expected marker positions mostly come from ValueToPixel, so they hold whatever width the ruler
 * ends up with. Scale values are hours in the year view, where a month takes 744 of them, and
 * seconds in the month view. Events are delivered at once, so a check can follow its gesture
 * directly. The tests build their own widgets and share only the default locale, which has to be
 * set before they run.
 */
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include "standalone/satimeline.h"
#include "standalone/timelinectrl.h"
#include "standalone/timescale.h"
#include "standalone/timescalectrl.h"

namespace {

// A fixed date keeps the expected texts right on whatever day the tests run. May has 31 days, so
// its days fill the 744 hours of a year-view month exactly, without stretching.
const QDate kToday(2026, 5, 17);

// Builds one left-button event and hands it to the widget; Press, MoveTo and Release differ only
// in the type they pass.
void Mouse(QWidget *pWidget, QEvent::Type type, const QPoint &pos)
{
    // Qt reports in buttons() what is still held after the event. A release therefore carries no
    // button, while a move keeps the left one and so counts as a drag.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The global position is mapped from the same point, so both positions agree even when the
    // point lies outside the widget.
    QMouseEvent event(type, QPointF(pos), pWidget->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons, Qt::NoModifier);
    // sendEvent bypasses the event queue and returns after delivery, so an event on the stack is
    // enough. It also goes to this widget whatever is under the point, which lets a drag run to x
    // = 5000 or x = -400.
    QApplication::sendEvent(pWidget, &event);
}

void Press(QWidget *pWidget, const QPoint &pos)
{
    Mouse(pWidget, QEvent::MouseButtonPress, pos);
}

// One step of a drag: it needs a Press before it and a Release after it, or the next gesture
// starts with the old one still going.
void MoveTo(QWidget *pWidget, const QPoint &pos)
{
    Mouse(pWidget, QEvent::MouseMove, pos);
}

// The tests release at the point last pressed or moved to, so the release itself adds no movement
// to the gesture.
void Release(QWidget *pWidget, const QPoint &pos)
{
    Mouse(pWidget, QEvent::MouseButtonRelease, pos);
}

// The user clicks the ruler below the box.
void ClickMarker(CTimeScaleCtrl *pRuler, int x)
{
    // The box ends at y = 14 and the ruler is 39 pixels high, so y = 30 hits neither the box nor
    // its handles and the press moves the marker.
    Press(pRuler, QPoint(x, 30));
    Release(pRuler, QPoint(x, 30));
}

// A shown panel of a fixed size.
struct Panel
{
    // The default width of 900 also fixes the last pixel column at 899, which the layout and
    // outline checks count on.
    explicit Panel(const QDate &today = kToday, int nWidth = 900)
        : timeLine(today)
    {
        // The size is set before the window is shown and read, because pixel positions on the
        // scale depend on the ruler's final width.
        timeLine.resize(nWidth, 200);
        timeLine.show();
        // On failure QVERIFY records it and returns without a value, which is why it can stand in
        // a constructor.
        QVERIFY(QTest::qWaitForWindowExposed(&timeLine));
    }
    CTimeScaleCtrl *Ruler() const { return timeLine.Ruler(); }
    // Returned by reference, so a check after a gesture sees the ruler's current scale and not a
    // copy from before it.
    const CTimeScale &Scale() const { return timeLine.Ruler()->Scale(); }
    QString Label() const { return timeLine.DateLabel()->text(); }

    CSaTimeLine timeLine;
};

} // namespace

// Qt Test calls the private slots in their order of declaration and pairs a slot with the _data
// slot of the same name, which must run first to supply its rows. A renamed test needs its _data
// slot renamed too.
class TestSaTimeLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void construction();
    void layout();
    void zoomKeepsDay();
    void zoomKeepsMarkedDay();
    void zoomButtons();
    void stretchedMonths_data();
    void stretchedMonths();
    void dateTextEachView();
    void spinsFollowMarker_data();
    void spinsFollowMarker();
    void dayRangeFollowsMonth();
    void yearEditKeepsMarker();
    void handleGestures();
    void boxGesture();
    void markerGesture();
    void outlines();
};

void TestSaTimeLine::initTestCase()
{
    // The date texts spell out month names. Under the C locale they are English on every machine,
    // so "17 May 2026" can be compared literally.
    QLocale::setDefault(QLocale::c());
}

// Checks the state right after building, before any input. The marker value is worked out by hand:
// four full months of 744 hours plus 16 days of 24 hours make 3360, the start of 17 May.
void TestSaTimeLine::construction()
{
    // The label has its text from construction on; it does not wait for the panel to be shown.
    CSaTimeLine unshown(kToday);
    QCOMPARE(unshown.DateLabel()->text(), QStringLiteral("17 May 2026"));

    Panel panel;
    CSaTimeLine &t = panel.timeLine;
    QCOMPARE(panel.Ruler()->GetMode(), int(CTimeScale::YearView));
    QVERIFY(t.ZoomInButton()->isEnabled());
    QVERIFY(!t.ZoomOutButton()->isEnabled());
    // A spin box is on only if its unit is needed to choose the visible range: the year here, the
    // month too in the month view, and the day in the day view. Those that are off still show the
    // date.
    QVERIFY(!t.DaySpin()->isEnabled());
    QVERIFY(!t.MonthSpin()->isEnabled());
    QVERIFY(t.YearSpin()->isEnabled());
    QCOMPARE(t.DaySpin()->value(), 17);
    QCOMPARE(t.MonthSpin()->value(), 5);
    QCOMPARE(t.YearSpin()->value(), 2026);
    QCOMPARE(t.YearSpin()->minimum(), 2010);
    QCOMPARE(t.YearSpin()->maximum(), 3000);
    QCOMPARE(panel.Label(), QStringLiteral("17 May 2026"));
    QCOMPARE(t.Ruler()->DateText(), QStringLiteral("17 May 2026"));
    // The marker sits on the date, the box over the whole scale.
    QCOMPARE(panel.Scale().Marker(), panel.Scale().ValueToPixel(4 * 744 + 16 * 24));
    QCOMPARE(panel.Scale().Box().right(), panel.Scale().Right());
}

// Pins down sizes and gaps in pixels, so a change to margins or fixed sizes in the panel shows up
// here.
void TestSaTimeLine::layout()
{
    Panel panel;
    CSaTimeLine &t = panel.timeLine;
    QCOMPARE(t.maximumHeight(), 200);
    QCOMPARE(t.ZoomInButton()->size(), QSize(77, 34));
    QCOMPARE(t.ZoomInButton()->iconSize(), QSize(24, 24));
    QVERIFY(t.ZoomInButton()->text().isEmpty());
    // Zoom-out first.
    QVERIFY(t.ZoomOutButton()->x() < t.ZoomInButton()->x());
    // The left button's x plus its width of 77 is its right edge, so the difference is the bare
    // gap of 6 pixels between the two.
    QCOMPARE(t.ZoomInButton()->x() - (t.ZoomOutButton()->x() + 77), 6);
    // The box is reached through the day spin box's parent, so the spin box has to stay a direct
    // child of the 160 pixel wide widget.
    auto *pBox = qobject_cast<QWidget *>(t.DaySpin()->parent());
    QCOMPARE(pBox->width(), 160);
    QCOMPARE(t.Ruler()->height(), 39);
    // The ruler sits right above the bar area, with the same width.
    QCOMPARE(t.Bars()->x(), t.Ruler()->x());
    QCOMPARE(t.Bars()->y(), t.Ruler()->y() + 39);
    QCOMPARE(t.Bars()->width(), t.Ruler()->width());
    // The ruler stops one pixel short of the panel's width, which leaves column 899 free for the
    // grey outline.
    QCOMPARE(t.Ruler()->x() + t.Ruler()->width(), 900 - 1);
}

// Zooming changes the unit of the scale, so the marker value has to be computed anew from the
// date. In the month view 17 May starts at 16 * 86400 = 1382400 seconds.
void TestSaTimeLine::zoomKeepsDay()
{
    Panel panel;
    panel.timeLine.ZoomInButton()->click();
    QCOMPARE(panel.Ruler()->GetMode(), int(CTimeScale::MonthView));
    QCOMPARE(panel.Scale().Marker(), panel.Scale().ValueToPixel(16 * 86400));
    QCOMPARE(panel.Label(), QStringLiteral("17 May 2026"));
    panel.timeLine.ZoomOutButton()->click();
    QCOMPARE(panel.Ruler()->GetMode(), int(CTimeScale::YearView));
    QCOMPARE(panel.Label(), QStringLiteral("17 May 2026"));
    panel.timeLine.ZoomInButton()->click();
    panel.timeLine.ZoomInButton()->click();
    QCOMPARE(panel.Ruler()->GetMode(), int(CTimeScale::DayView));
    // At a limit the button is off; the slot itself holds the view too.
    QVERIFY(!panel.timeLine.ZoomInButton()->isEnabled());
    // click() does nothing on a disabled button, so the slot is called directly to reach its own
    // limit check.
    panel.timeLine.OnZoomIn(); // the day view stays
    QCOMPARE(panel.Ruler()->GetMode(), int(CTimeScale::DayView));
    panel.timeLine.ZoomOutButton()->click();
    panel.timeLine.ZoomOutButton()->click();
    QVERIFY(!panel.timeLine.ZoomOutButton()->isEnabled());
    panel.timeLine.OnZoomOut(); // the year view stays
    QCOMPARE(panel.Ruler()->GetMode(), int(CTimeScale::YearView));
    QCOMPARE(panel.Label(), QStringLiteral("17 May 2026"));
}

// A day picked with the marker must become the panel's date, or the next zoom would fall back to
// the starting day.
void TestSaTimeLine::zoomKeepsMarkedDay()
{
    Panel panel;
    panel.timeLine.ZoomInButton()->click();
    // 22 full days and 40000 seconds lie inside the 23rd. After zooming out and in again the
    // marker stands at 22 * 86400, the start of that day, as the time within it is not kept.
    ClickMarker(panel.Ruler(), panel.Scale().ValueToPixel(22 * 86400 + 40000));
    QCOMPARE(panel.Label(), QStringLiteral("23 May 2026"));
    panel.timeLine.ZoomOutButton()->click();
    QCOMPARE(panel.Label(), QStringLiteral("23 May 2026"));
    panel.timeLine.ZoomInButton()->click();
    QCOMPARE(panel.Label(), QStringLiteral("23 May 2026"));
    QCOMPARE(panel.Scale().Marker(), panel.Scale().ValueToPixel(22 * 86400));
}

// Sends a press and a release instead of calling click(), so the buttons' own mouse handling is
// covered as well.
void TestSaTimeLine::zoomButtons()
{
    Panel panel;
    CSaTimeLine &t = panel.timeLine;
    QTest::mousePress(t.ZoomInButton(), Qt::LeftButton);
    QTest::mouseRelease(t.ZoomInButton(), Qt::LeftButton);
    QCOMPARE(panel.Ruler()->GetMode(), int(CTimeScale::MonthView));
    QVERIFY(t.ZoomInButton()->isEnabled());
    QVERIFY(t.ZoomOutButton()->isEnabled());
    QVERIFY(!t.DaySpin()->isEnabled());
    // The day range follows the month even while the spin box is off, so it is already right when
    // the day view turns it on.
    QCOMPARE(t.DaySpin()->maximum(), 31);
    QVERIFY(t.MonthSpin()->isEnabled());
    QTest::mousePress(t.ZoomInButton(), Qt::LeftButton);
    QTest::mouseRelease(t.ZoomInButton(), Qt::LeftButton);
    QCOMPARE(panel.Ruler()->GetMode(), int(CTimeScale::DayView));
    QVERIFY(!t.ZoomInButton()->isEnabled());
    QVERIFY(t.ZoomOutButton()->isEnabled());
    QVERIFY(t.DaySpin()->isEnabled());
    QVERIFY(t.MonthSpin()->isEnabled());
    QCOMPARE(t.DaySpin()->maximum(), 31);
    QTest::mousePress(t.ZoomOutButton(), Qt::LeftButton);
    QTest::mouseRelease(t.ZoomOutButton(), Qt::LeftButton);
    QCOMPARE(panel.Ruler()->GetMode(), int(CTimeScale::MonthView));
}

// In the year view a shorter month is stretched over 31 slots, so slots and days do not match one
// to one. The 12 added hours aim at the middle of a slot, away from rounding at its edges.
void TestSaTimeLine::stretchedMonths_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    const int nYear = CTimeScale::YearView;
    // February 2027 takes the 744 hours from 744 on, stretched over 31 days.
    QTest::newRow("year, February's first slot") << nYear << qint64(744 + 12) << "1 February 2027";
    // Slot index 15 of 31 scaled to 28 days gives 15 * 28 / 31 = 13.5, in line with day index 13,
    // the 14th.
    QTest::newRow("year, February's 16th slot") << nYear << qint64(744 + 15 * 24 + 12) << "14 February 2027";
    QTest::newRow("year, February's last slot") << nYear << qint64(744 + 30 * 24 + 12) << "28 February 2027";
    QTest::newRow("year, March's last slot") << nYear << qint64(2 * 744 + 30 * 24 + 12) << "31 March 2027";
    const int nMonth = CTimeScale::MonthView;
    QTest::newRow("month, 28th") << nMonth << qint64(27 * 86400 + 3600) << "28 February 2027";
    // The month view is not stretched: day index 29 would be 30 February, and with 28 days in the
    // month that runs on to 2 March.
    QTest::newRow("month, past the end") << nMonth << qint64(29 * 86400 + 3600) << "2 March 2027";
}

void TestSaTimeLine::stretchedMonths()
{
    QFETCH(int, mode);
    QFETCH(qint64, value);
    CTimeScaleCtrl ruler(QDate(2027, 2, 10));
    // At 2400 pixels a day of the year view is several pixels wide, so a value turned into a pixel
    // and back still lands in its slot.
    ruler.resize(2400, CTimeScaleCtrl::kHeight);
    ruler.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ruler));
    ruler.SetMode(mode);
    // The spy is made after SetMode so that only the click is counted. One signal is expected for
    // press and release together.
    QSignalSpy spy(&ruler, &CTimeScaleCtrl::dateChanged);
    ClickMarker(&ruler, ruler.Scale().ValueToPixel(value));
    QCOMPARE(spy.count(), 1);
    QTEST(ruler.DateText(), "text");
}

// Goes through the three views with one panel, so each view starts from the date the one before it
// left.
void TestSaTimeLine::dateTextEachView()
{
    Panel panel;
    // Year view: the marker picks the day.
    ClickMarker(panel.Ruler(), panel.Scale().ValueToPixel(7 * 744 + 3 * 24 + 12));
    QCOMPARE(panel.Ruler()->DateText(), QStringLiteral("4 August 2026"));
    panel.timeLine.ZoomInButton()->click();
    ClickMarker(panel.Ruler(), panel.Scale().ValueToPixel(10 * 86400 + 5));
    QCOMPARE(panel.Ruler()->DateText(), QStringLiteral("11 August 2026"));
    panel.timeLine.ZoomInButton()->click();
    // Day view: the marker is a time of day, the date stays.
    ClickMarker(panel.Ruler(), 300);
    QCOMPARE(panel.Ruler()->DateText(), QStringLiteral("11 August 2026"));
    QCOMPARE(panel.Label(), QStringLiteral("11 August 2026"));
}

void TestSaTimeLine::spinsFollowMarker_data()
{
    QTest::addColumn<int>("zooms");
    QTest::addColumn<bool>("follows");
    QTest::newRow("year view") << 0 << true;
    QTest::newRow("month view") << 1 << true;
    QTest::newRow("day view") << 2 << false;
}

// The number of zoom-in clicks picks the view. In the day view the marker is a time of day, so
// moving it must leave the date fields alone.
void TestSaTimeLine::spinsFollowMarker()
{
    QFETCH(int, zooms);
    QFETCH(bool, follows);
    Panel panel;
    for (int i = 0; i < zooms; ++i)
        panel.timeLine.ZoomInButton()->click();
    const QString before = panel.Label();
    // One pixel in from the left end is the first day of the view: 1 January in the year view, 1
    // May in the month view.
    ClickMarker(panel.Ruler(), panel.Scale().Left() + 1);
    CSaTimeLine &t = panel.timeLine;
    if (follows) {
        // The first days of the view.
        QCOMPARE(t.DaySpin()->value(), 1);
        QCOMPARE(t.MonthSpin()->value(), zooms == 0 ? 1 : 5);
        QCOMPARE(panel.Label(), zooms == 0 ? QStringLiteral("1 January 2026") : QStringLiteral("1 May 2026"));
    } else {
        QCOMPARE(t.DaySpin()->value(), 17);
        QCOMPARE(t.MonthSpin()->value(), 5);
        QCOMPARE(panel.Label(), before);
    }
    QCOMPARE(t.YearSpin()->value(), 2026);
}

void TestSaTimeLine::dayRangeFollowsMonth()
{
    // The 31st is the day that no shorter month can hold, so changing the month must pull the day
    // back.
    Panel panel(QDate(2026, 5, 31));
    CSaTimeLine &t = panel.timeLine;
    t.ZoomInButton()->click();
    t.ZoomInButton()->click();
    QCOMPARE(t.DaySpin()->maximum(), 31);
    // Both the range and the value have to drop to 28 before the date is passed on, since 31
    // February is no valid date.
    t.MonthSpin()->setValue(2);
    QCOMPARE(t.DaySpin()->maximum(), 28);
    QCOMPARE(t.DaySpin()->value(), 28);
    QCOMPARE(panel.Ruler()->Day(), 28);
    QCOMPARE(panel.Ruler()->Month(), 2);
    QCOMPARE(panel.Label(), QStringLiteral("28 February 2026"));
    // A leap year raises the maximum to 29 but leaves the value at 28; only going back to 2027
    // from the 29th lowers the value again.
    t.YearSpin()->setValue(2028);
    QCOMPARE(t.DaySpin()->maximum(), 29);
    QCOMPARE(panel.Label(), QStringLiteral("28 February 2028"));
    t.DaySpin()->setValue(29);
    QCOMPARE(panel.Label(), QStringLiteral("29 February 2028"));
    t.YearSpin()->setValue(2027);
    QCOMPARE(t.DaySpin()->maximum(), 28);
    QCOMPARE(panel.Label(), QStringLiteral("28 February 2027"));
    QCOMPARE(panel.Ruler()->Year(), 2027);
}

void TestSaTimeLine::yearEditKeepsMarker()
{
    // In the year and month views the marker shows the day within the
    // year or month, so a new year keeps it where it is.
    Panel panel;
    const int nMarker = panel.Scale().Marker();
    panel.timeLine.YearSpin()->setValue(2030);
    QCOMPARE(panel.Scale().Marker(), nMarker);
    QCOMPARE(panel.Label(), QStringLiteral("17 May 2030"));
    QCOMPARE(panel.Ruler()->Year(), 2030);
}

// The dragged edge jumps to the pointer and keeps no grab offset: pressed 5 pixels inside the left
// edge and moved to x1 + 205, the edge lands on x1 + 205, not x1 + 200.
void TestSaTimeLine::handleGestures()
{
    Panel panel;
    CTimeScaleCtrl *pRuler = panel.Ruler();
    QSignalSpy spy(pRuler, &CTimeScaleCtrl::timeChanged);
    const int nSpan = panel.Scale().Span();
    const int x1 = panel.Scale().Box().left();
    Press(pRuler, QPoint(x1 + 5, 7));
    QCOMPARE(pRuler->cursor().shape(), Qt::SplitHCursor);
    MoveTo(pRuler, QPoint(x1 + 205, 7));
    QCOMPARE(panel.Scale().Box().left(), x1 + 205);
    QVERIFY(panel.Scale().Span() < nSpan);
    // The press alone emits nothing; the one timeChanged comes from the move.
    QCOMPARE(spy.count(), 1);
    // Past the other handle: the box stays 61 pixels wide.
    MoveTo(pRuler, QPoint(5000, 7));
    QCOMPARE(panel.Scale().Box().width(), 61);
    Release(pRuler, QPoint(5000, 7));
    QCOMPARE(pRuler->cursor().shape(), Qt::ArrowCursor);

    const int nRight = panel.Scale().Right();
    QCOMPARE(panel.Scale().Box().right(), nRight);
    // A box of 61 pixels ending at nRight starts at nRight - 60, because QRect counts its right
    // column as part of the width. Five pixels further in is still on the left handle.
    Press(pRuler, QPoint(nRight - 60 + 5, 7));
    MoveTo(pRuler, QPoint(100, 7));
    Release(pRuler, QPoint(100, 7));
    QCOMPARE(panel.Scale().Box().left(), 100);
    Press(pRuler, QPoint(nRight - 3, 7));
    QCOMPARE(pRuler->cursor().shape(), Qt::SplitHCursor);
    MoveTo(pRuler, QPoint(400, 7));
    QCOMPARE(panel.Scale().Box().right(), 400);
    MoveTo(pRuler, QPoint(-400, 7));
    // QRect built from two points includes both corners, so 100 to 160 is the minimum width of 61,
    // now kept while the right handle is dragged past the left one.
    QCOMPARE(panel.Scale().Box(), QRect(QPoint(100, 0), QPoint(160, 14)));
    Release(pRuler, QPoint(-400, 7));
    QCOMPARE(panel.Scale().Span(), CTimeScale::TotalSpan(CTimeScale::YearView) / (nRight - 59));
}

void TestSaTimeLine::boxGesture()
{
    Panel panel;
    CTimeScaleCtrl *pRuler = panel.Ruler();
    panel.timeLine.ZoomInButton()->click();
    pRuler->MoveMarker(0);
    // A box over the whole scale has no room to move, so its right edge is pulled in to 300 first.
    Press(pRuler, QPoint(panel.Scale().Box().right() - 3, 7));
    MoveTo(pRuler, QPoint(300, 7));
    Release(pRuler, QPoint(300, 7));
    const QRect box = panel.Scale().Box();
    QCOMPARE(box.right(), 300);
    QSignalSpy spy(pRuler, &CTimeScaleCtrl::timeChanged);
    // The middle is clear of both handles, so the press takes hold of the box as a whole.
    const int nMid = (box.left() + box.right()) / 2;
    Press(pRuler, QPoint(nMid, 7));
    QCOMPARE(pRuler->cursor().shape(), Qt::SizeHorCursor);
    MoveTo(pRuler, QPoint(nMid + 150, 7));
    QCOMPARE(panel.Scale().Box(), box.translated(150, 0));
    QVERIFY(panel.Scale().Start() > 0);
    QVERIFY(spy.count() >= 1);
    // The view moved under the marker: its value stays, its pixel moves.
    QCOMPARE(panel.Scale().Marker(), panel.Scale().ValueToPixel(panel.Scale().MarkerValue()));
    // A move far past the end is clamped: the box stops with its right edge on the end of the
    // scale.
    MoveTo(pRuler, QPoint(nMid + 5000, 7));
    QCOMPARE(panel.Scale().Box().right(), panel.Scale().Right());
    Release(pRuler, QPoint(nMid + 5000, 7));
    // Outside the box nothing is dragged.
    Press(pRuler, QPoint(2, 7));
    QCOMPARE(pRuler->cursor().shape(), Qt::ArrowCursor);
    const QRect before = panel.Scale().Box();
    MoveTo(pRuler, QPoint(100, 7));
    QCOMPARE(panel.Scale().Box(), before);
    Release(pRuler, QPoint(100, 7));
}

void TestSaTimeLine::markerGesture()
{
    Panel panel;
    CTimeScaleCtrl *pRuler = panel.Ruler();
    panel.timeLine.ZoomInButton()->click();
    QSignalSpy spy(pRuler, &CTimeScaleCtrl::dateChanged);
    Press(pRuler, QPoint(200, 25));
    QCOMPARE(panel.Scale().Marker(), 200);
    MoveTo(pRuler, QPoint(260, 3)); // dragging keeps moving the marker, even over the box rows
    QCOMPARE(panel.Scale().Marker(), 260);
    // A pointer left of the ruler is held at pixel 0, the first day of the month. With the press
    // and the two moves that makes three date changes; the release adds none.
    MoveTo(pRuler, QPoint(-40, 25));
    QCOMPARE(panel.Scale().Marker(), 0);
    Release(pRuler, QPoint(-40, 25));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(panel.Label(), QStringLiteral("1 May 2026"));
    // The bar area draws the red line at the marker.
    const QImage image = panel.timeLine.Bars()->grab().toImage();
    QCOMPARE(QColor(image.pixel(0, image.height() / 2)), QColor(255, 0, 0));
}

// Looks for the outline colour at single points of a grabbed image: left edge, right edge, bottom
// edge and the line beside the ruler. The fixed coordinates rely on the 900 by 200 panel.
void TestSaTimeLine::outlines()
{
    Panel panel;
    const QImage image = panel.timeLine.grab().toImage();
    const QColor grey(160, 160, 160);
    QCOMPARE(QColor(image.pixel(0, 100)), grey);
    QCOMPARE(QColor(image.pixel(899, 100)), grey);
    QCOMPARE(QColor(image.pixel(450, 199)), grey);
    QCOMPARE(QColor(image.pixel(panel.Ruler()->x() - 2, 120)), grey);
}

// QTEST_MAIN supplies a main() with a QApplication, which widgets need. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSaTimeLine)
#include "tst_satimeline.moc"
