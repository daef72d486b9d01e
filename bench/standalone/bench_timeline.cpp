// One paint of the time line's bar area, 1200 pixels wide, in each view,
// for a show of 50 scheduled scenes: weekday series with repeats, scenes
// that play for ever, repeats that began the year before, one-shots and
// weekday series with an end. Among them the heavy case: scenes that play
// for ever on every weekday and restart every few hours, which make one
// series per day of the view, each repeating to the view's end.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "enginerig.h"
#include "standalone/timelinectrl.h"
#include "standalone/timescale.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 160;
const QDate kToday(2026, 3, 17);

struct Trigger
{
    QDate start;
    QTime startTime;
    int weekdays = 0; // bit 0 Sunday
    int repeatMinutes = 0;
    QDate end;
    QTime endTime;
};

void Schedule(CEngineRig &rig, int nLoops, int nPlayMs, const Trigger &t)
{
    CScene *pScene = rig.Scene(QStringLiteral("Scene %1").arg(rig.show.scenes.size() + 1));
    rig.Step(pScene, 0, nPlayMs);
    pScene->SetInMemory(true);
    pScene->SetLoops(qint16(nLoops));
    CSceneTrigger &s = pScene->trigger;
    s.bStartEnabled = true;
    s.startDate = t.start;
    s.startTime = t.startTime;
    s.bRepeat = t.repeatMinutes > 0;
    s.repeatTime = QTime(t.repeatMinutes / 60, t.repeatMinutes % 60);
    s.bEndEnabled = t.end.isValid();
    s.endDate = t.end;
    s.endTime = t.endTime;
    CEngineRig::SetWeekdays(pScene, t.weekdays);
}

CEngineRig &Show()
{
    static CEngineRig *pRig = nullptr;
    if (pRig)
        return *pRig;
    pRig = new CEngineRig;
    CEngineRig &rig = *pRig;
    const int kMasks[] = {62, 65, 20, 127, 42, 8, 96, 31, 127, 3};
    // Weekday series with repeats, a play of minutes to hours.
    for (int i = 0; i < 10; ++i)
        Schedule(rig, 1 + i % 3, (20 + 17 * i) * 60000,
                 {QDate(2026, 1 + i % 3, 1 + i), QTime(6 + i, 15), kMasks[i], 120 + 47 * i, {}, {}});
    // Playing for ever on every weekday, restarting every few hours.
    for (int nRepeat : {45, 480})
        Schedule(rig, 0, 60000, {QDate(2026, 1, 5), QTime(7, 0), 127, nRepeat, {}, {}});
    // Playing for ever on some weekdays, restarting now and then.
    for (int i = 0; i < 3; ++i)
        Schedule(rig, 0, 60000, {QDate(2026, 1, 5 + i), QTime(19, 0), kMasks[i + 4], 90 + 400 * i, {}, {}});
    // Playing for ever from a date, some until an end.
    for (int i = 0; i < 10; ++i) {
        const QDate start(2026, 1 + i, 3 + i);
        Schedule(rig, 0, 60000, {start, QTime(9 + i, 0), 0, 0, i % 2 ? start.addDays(40) : QDate(), QTime(18, 0)});
    }
    // Repeats that began the year before.
    for (int i = 0; i < 10; ++i)
        Schedule(rig, 1, (10 + 9 * i) * 60000, {QDate(2025, 3 + i, 10), QTime(i, 30), 0, 180 + 131 * i, {}, {}});
    // One-shots in March.
    for (int i = 0; i < 10; ++i)
        Schedule(rig, 2, (30 + 40 * i) * 60000, {QDate(2026, 3, 2 + 3 * i), QTime(8 + i, 0), 0, 0, {}, {}});
    // Weekday series with repeats and an end.
    for (int i = 0; i < 5; ++i)
        Schedule(rig, i % 2, 25 * 60000,
                 {QDate(2026, 2, 1 + i), QTime(10, 0), kMasks[i], 90 + 200 * i, QDate(2026, 11, 20), QTime(22, 0)});
    return rig;
}

void PaintView(benchmark::State &state, int nMode)
{
    CEngineRig &rig = Show();
    CTimeScale scale(kToday);
    scale.Resize(kWidth, 39);
    scale.SetMode(nMode);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        CTimeLineCtrl::PaintArea(painter, scale, rig.show.scenes, image.size());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PaintDayView(benchmark::State &state)
{
    PaintView(state, CTimeScale::DayView);
}

void BM_PaintMonthView(benchmark::State &state)
{
    PaintView(state, CTimeScale::MonthView);
}

void BM_PaintYearView(benchmark::State &state)
{
    PaintView(state, CTimeScale::YearView);
}

} // namespace

BENCHMARK(BM_PaintDayView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintMonthView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintYearView)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
