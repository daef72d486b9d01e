/*
 * Checks the bars a time line draws for scheduled scenes, from the trigger through the series to
 * the pixel rectangles. Each test turns a SceneSpec into a scene in a CEngineRig, lays a
 * CTimeScale over a day, month or year, and lets CTimeBarBuilder produce CTimeBar records. The
 * results are compared with hand-computed spans, with a slow reference in PlainBars that visits
 * the occurrences one by one, or with pixels of a painted image. A record holds a first rectangle
 * plus parallel lists of further rectangles and colours, and cutting one record at the starts of
 * others is where most of the subtle rules sit. The rig must outlive the records, because they
 * keep pointers to its scenes.
 */
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include "enginerig.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "standalone/satimeline.h"
#include "standalone/timebar.h"
#include "standalone/timebarbuilder.h"
#include "standalone/timelinectrl.h"
#include "standalone/timescale.h"
#include "standalone/timescalectrl.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 60;
// Month view values count seconds from the first of the month, day view values milliseconds from
// midnight, hence a day in seconds beside an hour in milliseconds. Year view values are hours,
// with 744 to a month.
constexpr qint64 kDayS = 86400;
constexpr qint64 kHourMs = 3600000;

// Drawn bars as (start, end) in the view's unit; an end of -1 reaches the
// right edge.
using Spans = QList<QPair<qint64, qint64>>;

// What a scene's stand-alone trigger and play length are made of.
struct SceneSpec
{
    QDate start;
    QTime startTime{0, 0};
    QDate end; // the end is enabled when this is valid
    QTime endTime{0, 0};
    int repeatMinutes = 0; // 0: no repeat
    int weekdays = 0;      // bit 0 Sunday ... bit 6 Saturday
    // 0 loops for ever, so the bar has no end of its own.
    int loops = 1;
    int playMs = 60000; // wait of the one step
    bool memory = true;
    bool steps = true;
};

// Turns a spec into a scene of the rig. An invalid start or end date switches that side of the
// trigger off, so a default SceneSpec without a start is never scheduled. The rig owns the scene.
CScene *AddScene(CEngineRig &rig, const QString &strName, const SceneSpec &spec)
{
    CScene *pScene = rig.Scene(strName);
    if (spec.steps)
        rig.Step(pScene, 0, spec.playMs);
    pScene->SetInMemory(spec.memory);
    pScene->SetLoops(qint16(spec.loops));
    CSceneTrigger &t = pScene->trigger;
    t.bStartEnabled = spec.start.isValid();
    t.startDate = spec.start;
    t.startTime = spec.startTime;
    t.bEndEnabled = spec.end.isValid();
    t.endDate = spec.end;
    t.endTime = spec.endTime;
    t.bRepeat = spec.repeatMinutes > 0;
    // 1439 minutes gives 23:59, the longest interval that fits; 1440 would give hour 24, which
    // QTime treats as invalid.
    t.repeatTime = QTime(spec.repeatMinutes / 60, spec.repeatMinutes % 60);
    CEngineRig::SetWeekdays(pScene, spec.weekdays);
    return pScene;
}

// The ruler at kWidth pixels in a view of a date, box over the whole scale.
CTimeScale View(int nMode, const QDate &date, int nWidth = kWidth)
{
    CTimeScale scale(date);
    scale.Resize(nWidth, CTimeScaleCtrl::kHeight);
    scale.SetMode(nMode);
    return scale;
}

// Runs the builder under test over exactly the dates the scale shows, as PlainBars does, so that
// the two can be compared record for record.
QList<CTimeBar> Build(const CTimeScale &scale, const QList<CScene *> &scenes)
{
    QDate first;
    QDate last;
    scale.ViewDates(first, last);
    return CTimeBarBuilder(scale, first, last, kHeight).Build(scenes);
}

// The drawn bars in paint order.
QList<QRect> Drawn(const QList<CTimeBar> &bars)
{
    QList<QRect> list;
    for (const CTimeBar &bar : bars) {
        // A negative colour marks a first play that has no visible bar. The record still exists
        // because its further bars may be visible, so only the rectangle is passed over here.
        if (bar.nColor >= 0)
            list.append(bar.rect);
        for (qsizetype j = 0; j < bar.rects.size(); ++j) {
            if (bar.colors.at(j) >= 0)
                list.append(bar.rects.at(j));
        }
    }
    return list;
}

// ---- The straightforward way: every occurrence of every series up to the
// view's last date (or the end date), every record cut against every other.

void PlainCutAt(CTimeBar &bar, int x)
{
    // Later bars go only if the series has no end date and its first bar finishes left of x. With
    // a first bar of 10 to 19, a cut at 55 removes later bars and a cut at 15 does not.
    const bool bRemoveLater = !bar.pScene->trigger.bEndEnabled && bar.rect.right() < x;
    bool bCut = false;
    // Runs backwards so that removeAt does not shift entries still to be visited. Rectangles and
    // colours are removed together, since they are matched by index.
    for (qsizetype j = bar.rects.size() - 1; j >= 0; --j) {
        if (bRemoveLater && bar.rects.at(j).left() > x) {
            bar.rects.removeAt(j);
            bar.colors.removeAt(j);
            continue;
        }
        // Both comparisons are strict: a bar that starts or ends exactly at x keeps its size. Only
        // one bar is shortened per cut, the last in the list that spans x; 50 to 59 cut at 55
        // becomes 50 to 54.
        if (!bCut && bar.rects.at(j).left() < x && bar.rects.at(j).right() > x) {
            bar.rects[j].setRight(x - 1);
            bCut = true;
        }
    }
}

// Reference result for the builder. It borrows SceneSeries, IsPastEnd and OccurrenceRect from the
// builder, so it checks which occurrences are visited and how records are cut, not the geometry of
// a single bar.
QList<CTimeBar> PlainBars(const CTimeScale &scale, const QList<CScene *> &scenes)
{
    QDate first;
    QDate last;
    scale.ViewDates(first, last);
    CTimeBarBuilder pieces(scale, first, last, kHeight);
    QList<CTimeBar> bars;
    for (qsizetype i = 0; i < scenes.size(); ++i) {
        CScene *pScene = scenes.at(i);
        if (!pScene->IsScheduled())
            continue;
        for (const CTimeBarBuilder::CSeries &s : pieces.SceneSeries(pScene, int(i))) {
            // A series whose first play already lies past its end gives no record at all, and
            // therefore cuts nothing.
            if (CTimeBarBuilder::IsPastEnd(s, s.date, s.nTimeMs))
                continue;
            QRect rect;
            const bool bDrawn = pieces.OccurrenceRect(s, s.date, s.nTimeMs, rect);
            // An undrawn first play still gets a record, with colour -1. Its rectangle takes part
            // in the cutting below, so dropping the record would change other bars.
            CTimeBar bar(pScene, bDrawn ? int(i) : -1, rect);
            if (s.nRepeatMs > 0) {
                QDate date = s.date;
                qint64 t = s.nTimeMs;
                // Without an end date nothing after the last visible date can matter. With one,
                // the walk goes on to that date and OccurrenceRect decides what is visible.
                const QDate limit = s.bEnd ? s.endDate : last;
                for (;;) {
                    t += s.nRepeatMs;
                    // Taking off a single day is enough only while the repeat interval is at most
                    // a day. 23:00 plus 180 minutes becomes 02:00 on the next date. Weekdays are
                    // not looked at here: a repeat runs on through the following days.
                    if (t >= CTimeBarBuilder::kMsPerDay) {
                        t -= CTimeBarBuilder::kMsPerDay;
                        date = date.addDays(1);
                    }
                    // The end is exclusive: a restart at exactly the end time is not played.
                    if (date > limit || (s.bEnd && date == s.endDate && t >= s.nEndMs))
                        break;
                    if (pieces.OccurrenceRect(s, date, t, rect)) {
                        bar.colors.append(int(i));
                        bar.rects.append(rect);
                    }
                }
            }
            bars.append(bar);
        }
    }
    // Cutting changes only right edges of first bars, and other records are consulted only for
    // their left edge, so the order in which records are handled does not matter.
    for (CTimeBar &bar : bars) {
        // Further bars are cut before the first bar, because PlainCutAt reads the first bar's
        // right edge. Were 10 to 19 already shortened to 14 by a start at 15, the test 14 < 15
        // would wrongly remove all later bars.
        for (const CTimeBar &other : std::as_const(bars)) {
            if (&other != &bar)
                PlainCutAt(bar, other.rect.left());
        }
        // Unlike the further bars, the first bar is also cut when the other one starts on its very
        // last pixel. A start at the same left edge leaves it alone, so it never becomes empty.
        for (const CTimeBar &other : std::as_const(bars)) {
            const int x = other.rect.left();
            if (&other != &bar && bar.rect.left() < x && x <= bar.rect.right())
                bar.rect.setRight(x - 1);
        }
    }
    return bars;
}

QString Describe(const SceneSpec &s)
{
    return QStringLiteral("start %1 %2 end %3 %4 repeat %5 days %6 loops %7 play %8")
        .arg(s.start.toString(Qt::ISODate), s.startTime.toString(), s.end.toString(Qt::ISODate), s.endTime.toString())
        .arg(s.repeatMinutes)
        .arg(s.weekdays)
        .arg(s.loops)
        .arg(s.playMs);
}

// Draws a spec from the generator. The sequence of draws is part of the test data: adding,
// removing or reordering one changes the specs that follow for a given seed.
SceneSpec RandomSpec(QRandomGenerator &rng, const QDate &around, bool bYear)
{
    static const int kPlays[] = {30000, 300000, 2400000, 7200000, 25200000, 72000000};
    static const int kRepeats[] = {10, 25, 60, 90, 180, 420, 780, 1439};
    static const int kLoops[] = {0, 1, 1, 2, 3};
    SceneSpec s;
    s.start = around.addDays(rng.bounded(bYear ? -400 : -25, bYear ? 300 : 25));
    s.startTime = QTime(rng.bounded(24), rng.bounded(60));
    s.loops = kLoops[rng.bounded(5)];
    s.playMs = kPlays[rng.bounded(6)];
    // A year uses only the last two intervals, 780 and 1439 minutes, which keeps the number of
    // occurrences PlainBars has to walk through small.
    if (rng.bounded(2))
        s.repeatMinutes = kRepeats[rng.bounded(bYear ? 6 : 0, 8)];
    // A year gets a single weekday; otherwise any non-empty mask from 1 to 127 can come up.
    if (rng.bounded(2))
        s.weekdays = bYear ? (1 << rng.bounded(7)) : rng.bounded(1, 128);
    if (rng.bounded(5) < 2) {
        // The end may fall on the start date with an earlier time, which covers series that are
        // over before they begin.
        s.end = s.start.addDays(rng.bounded(0, bYear ? 300 : 40));
        s.endTime = QTime(rng.bounded(24), rng.bounded(60));
    }
    return s;
}

} // namespace

class TestTimeBars : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase first and calls each slot ending in _data to fill the table for
    // the slot of the same name, so the two names must stay in step.
    void initTestCase();
    void bars_data();
    void bars();
    void nothingDrawn_data();
    void nothingDrawn();
    void overlapEndsOnePixelBefore();
    void nameOnlyInWideBars();
    void barColourIsListPosition();
    void builderMatchesPlainBars_data();
    void builderMatchesPlainBars();
    void builderMatchesPlainBarsAtRandom_data();
    void builderMatchesPlainBarsAtRandom();
    void paintAllMatchesPaint();
    void cutAtRemovesLaterBarsWithoutEnd();
    void longAgoRepeatsStayBounded();

private:
    CEngineRig *m_pRig = nullptr;
};

// Lets a SceneSpec travel through the data tables by addColumn and QFETCH. The macro has to stand
// at global scope, after the type and before its first use there; lists of specs are then covered
// by Qt itself.
Q_DECLARE_METATYPE(SceneSpec)

void TestTimeBars::initTestCase()
{
    // Keeps text formatted with the default locale the same on every machine.
    QLocale::setDefault(QLocale::c());
}

// Each row: a view, one scene and its drawn bars as (start, end) in the
// view's unit; an end of -1 reaches the right edge.
void TestTimeBars::bars_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QDate>("viewDate");
    QTest::addColumn<SceneSpec>("spec");
    QTest::addColumn<Spans>("spans");

    const int nDay = CTimeScale::DayView;
    const int nMonth = CTimeScale::MonthView;
    const int nYear = CTimeScale::YearView;
    const QDate march(2026, 3, 17);
    SceneSpec s;

    s = SceneSpec();
    // 10 March is nine whole days after the start of the month, hence 9 * kDayS.
    s.start = QDate(2026, 3, 10);
    s.loops = 0;
    QTest::newRow("loops for ever, no end") << nMonth << march << s << Spans{{9 * kDayS, -1}};

    s.end = QDate(2026, 3, 20);
    s.endTime = QTime(12, 0);
    QTest::newRow("loops for ever, end") << nMonth << march << s << Spans{{9 * kDayS, 19 * kDayS + 43200}};

    s = SceneSpec();
    s.start = QDate(2026, 3, 10);
    s.startTime = QTime(6, 0);
    s.playMs = 2 * kHourMs;
    QTest::newRow("play length") << nMonth << march << s << Spans{{9 * kDayS + 6 * 3600, 9 * kDayS + 8 * 3600}};

    // 2664 s a pixel in this month view.
    s.repeatMinutes = 30;
    // Restarts 1800 s apart fall closer together than one pixel, so a single bar to the right edge
    // stands for all of them.
    s.playMs = 60000;
    QTest::newRow("repeat under a pixel") << nMonth << march << s << Spans{{9 * kDayS + 6 * 3600, -1}};

    // Each play of 10800 s is still running when the next starts after 7200 s, so there is no gap
    // to draw and the bar again runs to the edge.
    s.repeatMinutes = 120;
    s.playMs = 3 * kHourMs;
    QTest::newRow("repeat under the play length") << nMonth << march << s << Spans{{9 * kDayS + 6 * 3600, -1}};

    s = SceneSpec();
    s.start = QDate(2026, 3, 10);
    s.playMs = 600000;
    s.repeatMinutes = 60;
    Spans hourly;
    for (qint64 h = 0; h < 24; ++h)
        hourly.append({h * kHourMs, h * kHourMs + 600000});
    QTest::newRow("hourly in the day view") << nDay << QDate(2026, 3, 10) << s << hourly;

    // The first play was in February: the March ones are drawn all the same.
    s = SceneSpec();
    s.start = QDate(2026, 2, 20);
    s.startTime = QTime(9, 0);
    s.playMs = int(kHourMs);
    s.repeatMinutes = 12 * 60;
    Spans twiceDaily;
    // From 20 February at 09:00, steps of twelve hours always land on 09:00 and 21:00, giving 62
    // bars in the 31 days of March.
    for (qint64 day = 0; day < 31; ++day) {
        for (qint64 h : {9, 21})
            twiceDaily.append({day * kDayS + h * 3600, day * kDayS + (h + 1) * 3600});
    }
    QTest::newRow("twice a day since February") << nMonth << march << s << twiceDaily;

    s = SceneSpec();
    s.start = QDate(2026, 3, 1); // a Sunday
    s.startTime = QTime(10, 0);
    s.playMs = 2 * kHourMs;
    s.weekdays = 1 | 64;
    Spans weekends;
    // The Sundays and Saturdays of March 2026. The values count from 0 on the first, so day 7
    // starts at 6 * 86400.
    for (int day : {1, 7, 8, 14, 15, 21, 22, 28, 29})
        weekends.append({(day - 1) * kDayS + 36000, (day - 1) * kDayS + 43200});
    QTest::newRow("weekends only") << nMonth << march << s << weekends;

    s = SceneSpec();
    s.start = QDate(2026, 3, 5);
    s.startTime = QTime(20, 0);
    s.loops = 0;
    QTest::newRow("day view, playing since an earlier day") << nDay << QDate(2026, 3, 10) << s << Spans{{0, -1}};
    s.end = QDate(2026, 3, 10);
    s.endTime = QTime(15, 0);
    QTest::newRow("day view, ends on the day") << nDay << QDate(2026, 3, 10) << s << Spans{{0, 15 * kHourMs}};
    // The end at 15:00 on 10 March lies before the first moment of this view, so even a scene that
    // loops for ever leaves no bar.
    QTest::newRow("day view, ended the day before") << nDay << QDate(2026, 3, 11) << s << Spans{};

    s = SceneSpec();
    s.start = QDate(2026, 3, 12);
    s.weekdays = 4; // Tuesdays, from Thursday 12 March
    // 10 March is a Tuesday but comes before the start date; the first Tuesday that counts is the
    // 17th.
    QTest::newRow("day view, weekday before the start date") << nDay << QDate(2026, 3, 10) << s << Spans{};
    QTest::newRow("day view, weekday after the start date") << nDay << QDate(2026, 3, 17) << s << Spans{{0, 60000}};

    // A scene running since December shows over the whole next year.
    s = SceneSpec();
    s.start = QDate(2025, 12, 20);
    s.loops = 0;
    // Hour 0 is 1 January, so December of the year before starts at -744 and 20 December is at
    // -744 + 456 = -288.
    QTest::newRow("year view, since the year before") << nYear << QDate(2026, 6, 1) << s << Spans{{-744 + 19 * 24, -1}};

    s = SceneSpec();
    s.start = QDate(2026, 2, 14);
    s.startTime = QTime(12, 0);
    s.playMs = int(10 * kHourMs);
    // 13 days and 12 hours into February, stretched by 31 / 28.
    QTest::newRow("year view, February") << nYear << QDate(2026, 6, 1) << s
                                         << Spans{{744 + 324 * 31 / 28, 744 + 324 * 31 / 28 + 11}};
}

// Converts the expected spans to pixels with the same scale the builder uses, so the table stays
// independent of the ruler's margins.
void TestTimeBars::bars()
{
    QFETCH(int, mode);
    QFETCH(QDate, viewDate);
    QFETCH(SceneSpec, spec);
    QFETCH(Spans, spans);
    CEngineRig rig;
    AddScene(rig, QStringLiteral("S"), spec);
    const CTimeScale scale = View(mode, viewDate);
    const QList<CTimeBar> bars = Build(scale, rig.show.scenes);

    QList<QRect> expected;
    for (const auto &span : spans) {
        const int nLeft = scale.ValueToPixel(span.first);
        // QRect's right edge is inclusive, so a bar stops one pixel before the pixel of its end
        // time.
        const int nRight = span.second < 0 ? scale.Right() : scale.ValueToPixel(span.second) - 1;
        // A play shorter than a pixel is still drawn one pixel wide; without the maximum its right
        // edge would lie left of its left edge.
        expected.append(QRect(QPoint(nLeft, 0), QPoint(std::max(nLeft, nRight), kHeight - 1)));
    }
    QCOMPARE(Drawn(bars), expected);
    // Checks the edge against the plain width as well, since the expected value above came from
    // the scale itself.
    if (!expected.isEmpty() && spans.last().second < 0)
        QCOMPARE(Drawn(bars).last().right(), kWidth - 1);
}

void TestTimeBars::nothingDrawn_data()
{
    QTest::addColumn<SceneSpec>("spec");
    SceneSpec s;
    // Each row spoils one condition and restores the one before, so that only a single reason can
    // keep the scene from being drawn.
    s.start = QDate(2026, 3, 10);
    s.memory = false;
    QTest::newRow("no memory flag") << s;
    s.memory = true;
    s.steps = false;
    QTest::newRow("no steps") << s;
    s.steps = true;
    s.start = QDate();
    QTest::newRow("no start") << s;
    s.start = QDate(2026, 3, 10);
    s.startTime = QTime(12, 0);
    s.end = s.start;
    s.endTime = QTime(11, 0);
    QTest::newRow("end before the start") << s;
    s = SceneSpec();
    // 10 May is later than both the day and the month of 10 March that the test looks at.
    s.start = QDate(2026, 5, 10);
    QTest::newRow("after the view") << s;
}

void TestTimeBars::nothingDrawn()
{
    QFETCH(SceneSpec, spec);
    CEngineRig rig;
    AddScene(rig, QStringLiteral("S"), spec);
    for (int mode = 0; mode < 2; ++mode)
        QVERIFY(Drawn(Build(View(mode, QDate(2026, 3, 10)), rig.show.scenes)).isEmpty());
}

// A loops for ever from 10 March and B starts at noon on the 15th, so A has to give way on the
// pixel before B while keeping its own start.
void TestTimeBars::overlapEndsOnePixelBefore()
{
    CEngineRig rig;
    SceneSpec a;
    a.start = QDate(2026, 3, 10);
    a.loops = 0;
    SceneSpec b;
    b.start = QDate(2026, 3, 15);
    b.startTime = QTime(12, 0);
    b.playMs = int(5 * kHourMs);
    AddScene(rig, QStringLiteral("A"), a);
    AddScene(rig, QStringLiteral("B"), b);
    const CTimeScale scale = View(CTimeScale::MonthView, QDate(2026, 3, 1));
    const QList<CTimeBar> bars = Build(scale, rig.show.scenes);
    QCOMPARE(bars.size(), 2);
    QCOMPARE(bars.at(1).rect.left(), scale.ValueToPixel(14 * kDayS + 43200));
    QCOMPARE(bars.at(0).rect.right(), bars.at(1).rect.left() - 1);
    QCOMPARE(bars.at(0).rect.left(), scale.ValueToPixel(9 * kDayS));
}

// Draws the real widget and looks for dark text pixels in two bars, one at 30 pixels, which must
// stay plain, and one at 31, which must carry the name.
void TestTimeBars::nameOnlyInWideBars()
{
    CEngineRig rig;
    CSaTimeLine timeLine(QDate(2026, 3, 17));
    timeLine.resize(900, 200);
    timeLine.show();
    QVERIFY(QTest::qWaitForWindowExposed(&timeLine));
    // Two clicks take the new time line to the day view; the values below are in milliseconds and
    // depend on it.
    timeLine.ZoomInButton()->click();
    timeLine.ZoomInButton()->click();
    const CTimeScale &scale = timeLine.Ruler()->Scale();
    QCOMPARE(scale.GetMode(), int(CTimeScale::DayView));

    // Play lengths that give bars of exactly 30 and 31 pixels.
    auto playFor = [&scale](qint64 nFrom, int nPixels) {
        for (int nMinutes = 1; nMinutes < 600; ++nMinutes) {
            if (scale.ValueToPixel(nFrom + nMinutes * 60000) - scale.ValueToPixel(nFrom) == nPixels)
                return nMinutes * 60000;
        }
        return 0;
    };
    SceneSpec narrow;
    narrow.start = QDate(2026, 3, 17);
    narrow.startTime = QTime(2, 0);
    narrow.playMs = playFor(2 * kHourMs, 30);
    SceneSpec wide = narrow;
    wide.startTime = QTime(12, 0);
    wide.playMs = playFor(12 * kHourMs, 31);
    QVERIFY(narrow.playMs > 0);
    QVERIFY(wide.playMs > 0);
    AddScene(rig, QStringLiteral("WWWW"), narrow);
    AddScene(rig, QStringLiteral("WWWW"), wide);
    timeLine.Bars()->update();

    const QImage image = timeLine.Bars()->grab().toImage();
    auto darkPixels = [&image](int x1, int x2) {
        int nDark = 0;
        for (int x = x1; x <= x2; ++x) {
            for (int y = 0; y < image.height(); ++y) {
                // The threshold counts letters but not bars, which relies on the first two palette
                // colours being lighter than 100 in grey.
                if (qGray(image.pixel(x, y)) < 100)
                    ++nDark;
            }
        }
        return nDark;
    };
    const int x1 = scale.ValueToPixel(2 * kHourMs);
    const int x2 = scale.ValueToPixel(12 * kHourMs);
    QCOMPARE(QColor(image.pixel(x1 + 15, image.height() / 2)), CShow::GetPaletteColor(0));
    QCOMPARE(darkPixels(x1, x1 + 29), 0);
    QVERIFY(darkPixels(x2, x2 + 30) > 0);
    // The 31st pixel of the wide bar, near the top, still has the bar's colour, which shows that
    // the bar really is that wide.
    QCOMPARE(QColor(image.pixel(x2 + 30, 1)), CShow::GetPaletteColor(1));
}

// Seven scenes that draw nothing come before the visible one. It must take colour 7 for its place
// in the list, not colour 0 for being the first bar drawn.
void TestTimeBars::barColourIsListPosition()
{
    CEngineRig rig;
    SceneSpec off;
    off.start = QDate(2026, 3, 2);
    off.memory = false;
    SceneSpec on;
    on.start = QDate(2026, 3, 9);
    on.playMs = int(20 * kHourMs);
    for (int i = 0; i < 8; ++i)
        AddScene(rig, QStringLiteral("S%1").arg(i), i == 7 ? on : off);
    const CTimeScale scale = View(CTimeScale::MonthView, QDate(2026, 3, 1));
    // QImage leaves its memory uninitialised, so the white pixel checked below has to come from
    // PaintArea.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    CTimeLineCtrl::PaintArea(painter, scale, rig.show.scenes, image.size());
    painter.end();
    // Three pixels in is well inside a bar of 72000 s, which is about 27 pixels wide at this
    // scale.
    const int x = scale.ValueToPixel(8 * kDayS) + 3;
    QCOMPARE(QColor(image.pixel(x, 2)), CShow::GetPaletteColor(7));
    QCOMPARE(QColor(image.pixel(x, 2)), rig.show.GetSceneColor(rig.show.scenes.at(7)));
    QCOMPARE(QColor(image.pixel(scale.ValueToPixel(2 * kDayS), 2)), QColor(Qt::white));
    // The marker's red line.
    QCOMPARE(QColor(image.pixel(scale.Marker(), kHeight / 2)), QColor(255, 0, 0));
}

// A handful of scenes that cut each other, in a day and a month.
void TestTimeBars::builderMatchesPlainBars_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QDate>("viewDate");
    QTest::addColumn<QList<SceneSpec>>("specs");

    SceneSpec weekdays;
    weekdays.start = QDate(2026, 3, 2);
    weekdays.startTime = QTime(8, 30);
    // Monday, Wednesday and Friday. The mix of weekday, endless, ending, single and earlier series
    // lets every kind cut the others.
    weekdays.weekdays = 2 | 8 | 32;
    weekdays.playMs = 1200000;
    weekdays.repeatMinutes = 100;
    SceneSpec endless;
    endless.start = QDate(2026, 3, 4);
    endless.startTime = QTime(22, 0);
    endless.loops = 0;
    endless.repeatMinutes = 180;
    SceneSpec ending = weekdays;
    ending.weekdays = 127;
    ending.startTime = QTime(7, 10);
    ending.end = QDate(2026, 3, 25);
    ending.endTime = QTime(18, 0);
    ending.repeatMinutes = 420;
    SceneSpec once;
    once.start = QDate(2026, 3, 18);
    once.startTime = QTime(13, 0);
    once.playMs = int(9 * kHourMs);
    SceneSpec earlier;
    earlier.start = QDate(2026, 2, 11);
    earlier.startTime = QTime(19, 45);
    earlier.playMs = 2400000;
    earlier.repeatMinutes = 390;
    const QList<SceneSpec> all{weekdays, endless, ending, once, earlier};
    QTest::newRow("month") << int(CTimeScale::MonthView) << QDate(2026, 3, 18) << all;
    QTest::newRow("day, a Wednesday") << int(CTimeScale::DayView) << QDate(2026, 3, 18) << all;
    QTest::newRow("day, a Sunday") << int(CTimeScale::DayView) << QDate(2026, 3, 22) << all;
    QTest::newRow("month, weekdays and endless")
        << int(CTimeScale::MonthView) << QDate(2026, 3, 18) << QList<SceneSpec>{endless, weekdays};

    // Series the cutting cannot shorten (playing for ever, or with an end
    // date) keep every restart; starting at the same time, they cut each
    // other again and again at the same pixels.
    QList<SceneSpec> restarts;
    // The intervals share a multiple of 720 minutes, so all five series restart together at 07:00
    // and 19:00 for as long as they run. The last two, 90 and 240, get an end date.
    for (int nRepeat : {60, 120, 180, 90, 240}) {
        SceneSpec r;
        r.start = QDate(2026, 2, 25);
        r.startTime = QTime(7, 0);
        r.weekdays = 127;
        r.repeatMinutes = nRepeat;
        r.loops = nRepeat < 200 ? 0 : 1;
        r.playMs = 1800000;
        if (restarts.size() >= 3) {
            r.end = QDate(2026, 3, 27);
            r.endTime = QTime(20, 0);
        }
        restarts.append(r);
    }
    QTest::newRow("month, restarts at the same times") << int(CTimeScale::MonthView) << QDate(2026, 3, 18) << restarts;
    QList<SceneSpec> weekly;
    // Starts on Tuesday 6 January. The 600-minute series belongs to Tuesdays and the other two to
    // Wednesdays, so two series meet on the same day while the third is a day ahead.
    for (int nRepeat : {480, 600, 720}) {
        SceneSpec r;
        r.start = QDate(2026, 1, 6);
        r.startTime = QTime(7, 0);
        r.weekdays = nRepeat == 600 ? 4 : 8;
        r.repeatMinutes = nRepeat;
        r.loops = 0;
        if (nRepeat == 720) {
            r.end = QDate(2026, 11, 3);
            r.endTime = QTime(9, 0);
        }
        weekly.append(r);
    }
    QTest::newRow("year, weekly restarts") << int(CTimeScale::YearView) << QDate(2026, 3, 18) << weekly;
}

void TestTimeBars::builderMatchesPlainBars()
{
    QFETCH(int, mode);
    QFETCH(QDate, viewDate);
    QFETCH(QList<SceneSpec>, specs);
    CEngineRig rig;
    for (const SceneSpec &spec : specs)
        AddScene(rig, QStringLiteral("S"), spec);
    const CTimeScale scale = View(mode, viewDate);
    const QList<CTimeBar> plain = PlainBars(scale, rig.show.scenes);
    // Makes sure the comparison is not between two nearly empty lists.
    QVERIFY(Drawn(plain).size() > specs.size());
    // Compares whole records, including first plays without a visible bar, and not merely what
    // Drawn would return.
    QCOMPARE(Build(scale, rig.show.scenes), plain);
}

void TestTimeBars::builderMatchesPlainBarsAtRandom_data()
{
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 12; ++seed)
        QTest::addRow("seed %d", seed) << seed;
}

void TestTimeBars::builderMatchesPlainBarsAtRandom()
{
    QFETCH(int, seed);
    // A fixed seed per row makes a failing trial repeatable. Each row runs 25 trials on one
    // sequence, so a trial depends on the draws of those before it.
    QRandomGenerator rng(quint32(seed * 7919));
    for (int trial = 0; trial < 25; ++trial) {
        const int nMode = rng.bounded(10) == 0 ? int(CTimeScale::YearView) : rng.bounded(2);
        const bool bYear = nMode == CTimeScale::YearView;
        const QDate viewDate = QDate(2026, 1, 1).addDays(rng.bounded(365));
        static const int kWidths[] = {300, 640, 1000};
        CTimeScale scale = View(nMode, viewDate, kWidths[rng.bounded(3)]);
        if (rng.bounded(2)) {
            const int w = scale.ScaleWidth();
            // The left handle moves first because the right one is placed relative to the box's
            // new left edge, at least 60 pixels further on.
            scale.DragLeftHandle(rng.bounded(w));
            scale.DragRightHandle(scale.Box().left() + 60 + rng.bounded(w));
        }
        CEngineRig rig;
        QStringList specs;
        // The upper bound is exclusive: two or three scenes in a year, two to six otherwise.
        const int nScenes = rng.bounded(2, bYear ? 4 : 7);
        for (int i = 0; i < nScenes; ++i) {
            const SceneSpec spec = RandomSpec(rng, viewDate, bYear);
            AddScene(rig, QStringLiteral("S%1").arg(i), spec);
            specs.append(Describe(spec));
        }
        const QList<CTimeBar> plain = PlainBars(scale, rig.show.scenes);
        const QList<CTimeBar> built = Build(scale, rig.show.scenes);
        // On a mismatch the view and the specs are printed, enough to rebuild the case by hand,
        // followed by the differing records with at most six of their further bars.
        if (built != plain) {
            qWarning() << "view" << nMode << viewDate << "box" << scale.Box() << "width" << scale.ScaleWidth();
            for (const QString &s : specs)
                qWarning().noquote() << s;
            for (qsizetype r = 0; r < std::max(plain.size(), built.size()); ++r) {
                if (r < plain.size() && r < built.size() && plain.at(r) == built.at(r))
                    continue;
                qWarning() << "record" << r;
                if (r < plain.size())
                    qWarning() << " plain" << plain.at(r).nColor << plain.at(r).rect << plain.at(r).rects.size()
                               << plain.at(r).rects.mid(0, 6);
                if (r < built.size())
                    qWarning() << " built" << built.at(r).nColor << built.at(r).rect << built.at(r).rects.size()
                               << built.at(r).rects.mid(0, 6);
            }
            QFAIL("the builder's records differ");
        }
    }
}

// PaintAll may paint less than every bar, but the image must equal the one made by painting all
// records in order. Later bars cover earlier ones, so order matters as much as presence.
void TestTimeBars::paintAllMatchesPaint()
{
    CEngineRig rig;
    SceneSpec endless;
    endless.start = QDate(2026, 3, 2);
    endless.startTime = QTime(6, 0);
    endless.loops = 0;
    endless.repeatMinutes = 140;
    endless.weekdays = 1 | 8 | 64;
    SceneSpec daily;
    daily.start = QDate(2026, 2, 20);
    daily.startTime = QTime(20, 0);
    daily.playMs = int(7 * kHourMs);
    daily.repeatMinutes = 1000;
    SceneSpec once;
    once.start = QDate(2026, 3, 12);
    once.playMs = int(30 * kHourMs / 2);
    AddScene(rig, QStringLiteral("Endless"), endless);
    AddScene(rig, QStringLiteral("Daily"), daily);
    AddScene(rig, QStringLiteral("Once"), once);
    const CTimeScale scale = View(CTimeScale::MonthView, QDate(2026, 3, 1));
    const QList<CTimeBar> bars = Build(scale, rig.show.scenes);
    // Guards the setup: with few bars there would be little overlap to put PaintAll to the test.
    QVERIFY(Drawn(bars).size() > 100);

    QImage plain(kWidth, kHeight, QImage::Format_RGB32);
    plain.fill(Qt::white);
    QPainter painter(&plain);
    for (const CTimeBar &bar : bars)
        bar.Paint(painter);
    painter.end();
    QImage culled(kWidth, kHeight, QImage::Format_RGB32);
    // Both images need the same fill, otherwise pixels outside the bars would hold leftover memory
    // and the comparison would mean nothing.
    culled.fill(Qt::white);
    painter.begin(&culled);
    CTimeBar::PaintAll(painter, bars, kWidth);
    painter.end();
    QCOMPARE(culled, plain);
}

void TestTimeBars::cutAtRemovesLaterBarsWithoutEnd()
{
    CEngineRig rig;
    SceneSpec spec;
    spec.start = QDate(2026, 3, 1);
    CScene *pScene = AddScene(rig, QStringLiteral("S"), spec);
    // Builds a fresh record for each case, since CutAt changes it: a first bar of 10 to 19 and
    // further ones of ten pixels starting at 30, 50, 70 and 90.
    auto record = [pScene]() {
        CTimeBar bar(pScene, 0, QRect(QPoint(10, 0), QPoint(19, 9)));
        for (int x : {30, 50, 70, 90})
            bar.AddFurther(0, QRect(QPoint(x, 0), QPoint(x + 9, 9)));
        return bar;
    };
    CTimeBar bar = record();
    bar.CutAt(55); // another series begins inside the second further bar
    QCOMPARE(bar.rects, (QList<QRect>{QRect(QPoint(30, 0), QPoint(39, 9)), QRect(QPoint(50, 0), QPoint(54, 9))}));
    QCOMPARE(bar.colors.size(), 2);
    // With an end date the later ones stay.
    pScene->trigger.bEndEnabled = true;
    // The bar holding the cut is still shortened to 54; the one from 70 to 79 keeps its full
    // width.
    bar = record();
    bar.CutAt(55);
    QCOMPARE(bar.rects.size(), 4);
    QCOMPARE(bar.rects.at(1).right(), 54);
    QCOMPARE(bar.rects.at(2).right(), 79);
    // A start left of the first bar's end removes nothing.
    pScene->trigger.bEndEnabled = false;
    bar = record();
    bar.CutAt(15);
    QCOMPARE(bar.rects.size(), 4);
}

// Some 71,000 restarts precede this day. Those inside it fall every two hours from midnight, which
// makes 24 / 2 = 12 bars.
void TestTimeBars::longAgoRepeatsStayBounded()
{
    // Two-hourly since 2010: the day view still gets a handful of bars.
    CEngineRig rig;
    SceneSpec spec;
    spec.start = QDate(2010, 1, 1);
    spec.playMs = 600000;
    spec.repeatMinutes = 120;
    AddScene(rig, QStringLiteral("Old"), spec);
    const CTimeScale scale = View(CTimeScale::DayView, QDate(2026, 3, 10));
    const QList<QRect> drawn = Drawn(Build(scale, rig.show.scenes));
    QCOMPARE(drawn.size(), 12);
    QCOMPARE(drawn.first().left(), scale.ValueToPixel(0));
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestTimeBars)
#include "tst_timebars.moc"
