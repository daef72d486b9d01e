// One paint of the 2-D fixtures view in levels mode (the colour pass of
// every fixture included) over sample plans of 100, 200, 400 and 800
// four-beam bars plus one 10 x 10 pixel matrix per 100 bars, at zoom 1 into
// an image. Each paint is timed on its own with a steady clock; each row
// reports the median and 99th percentile per paint and the operator new
// calls of one colour pass in the steady state (views/tst_colourpass also
// counts mallocs, under the sanitizer). A last table prints how the median
// grows per doubling of the plan: near 2 means linear.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "allocationcounter.h"
#include "model/show/show.h"
#include "sampleplan.h"
#include "views/fixturesview.h"

namespace {

constexpr int kWarmUpPaints = 5;
constexpr int kTimedPaints = 200;
constexpr int kCountedPasses = 20;
const int kSizes[] = {100, 200, 400, 800};

struct CResult
{
    double dMedianMs = 0;
    double dP99Ms = 0;
    double dAllocsPerPass = 0;
};

std::map<int, CResult> g_results;

void PaintPlan(benchmark::State &state)
{
    const int nBars = int(state.range(0));
    CShow show;
    CFixturesView view(false, 1.0f);
    view.SetLive(true);
    CSamplePlan plan(show, view);
    plan.Fill(nBars, nBars / 100, 10);
    QImage image(view.size(), QImage::Format_RGB32);
    std::vector<double> times(kTimedPaints);
    CResult result;

    for (auto _ : state) {
        for (int i = 0; i < kWarmUpPaints; ++i)
            view.render(&image);
        for (int i = 0; i < kTimedPaints; ++i) {
            // The levels move between refreshes, as they do while a show plays.
            plan.SetLevels(i);
            const auto start = std::chrono::steady_clock::now();
            view.render(&image);
            const auto end = std::chrono::steady_clock::now();
            times[size_t(i)] = std::chrono::duration<double, std::milli>(end - start).count();
        }
        long nAllocations = 0;
        for (int i = 0; i < kCountedPasses; ++i) {
            plan.SetLevels(i);
            StartCountingAllocations();
            plan.ColourPass();
            nAllocations += StopCountingAllocations();
        }
        result.dAllocsPerPass = double(nAllocations) / kCountedPasses;
        benchmark::DoNotOptimize(image.constBits());
    }

    std::sort(times.begin(), times.end());
    result.dMedianMs = times[times.size() / 2];
    result.dP99Ms = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    g_results[nBars] = result;
    state.counters["median_ms"] = result.dMedianMs;
    state.counters["p99_ms"] = result.dP99Ms;
    state.counters["pass_allocs"] = result.dAllocsPerPass;
    state.counters["beams"] = double(nBars * 4 + (nBars / 100) * 100);
    view.DeleteItems();
}

void PrintGrowth()
{
    std::printf("\n%-8s %12s %12s %14s %16s\n", "bars", "median ms", "p99 ms", "pass allocs", "t(n)/t(n/2)");
    double dPrevious = 0;
    for (int nBars : kSizes) {
        const auto it = g_results.find(nBars);
        if (it == g_results.end())
            continue;
        const CResult &r = it->second;
        if (dPrevious > 0)
            std::printf("%-8d %12.3f %12.3f %14.1f %16.2f\n", nBars, r.dMedianMs, r.dP99Ms, r.dAllocsPerPass,
                        r.dMedianMs / dPrevious);
        else
            std::printf("%-8d %12.3f %12.3f %14.1f %16s\n", nBars, r.dMedianMs, r.dP99Ms, r.dAllocsPerPass, "-");
        dPrevious = r.dMedianMs;
    }
    std::printf("target: 400 bars under 10 ms (a quarter of the 40 ms shortest refresh), growth near 2, "
                "no allocation in the colour pass\n");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    auto *pBench = benchmark::RegisterBenchmark("views/paint_levels", PaintPlan);
    for (int nBars : kSizes)
        pBench->Arg(nBars);
    pBench->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintGrowth();
    return 0;
}
