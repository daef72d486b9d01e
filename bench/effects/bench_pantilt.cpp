// The pan/tilt editor's preview tick as the main window runs it:
// CPanTiltWnd::PreviewTick (cross-fade of every head's pan and tilt into
// the work buffers) plus CShow::UpdateOutput, for 64 and 512 16-bit moving
// heads (the control not shown); time and heap allocations per tick in the
// steady state (counted by a replaced operator new). Then one edit of a
// point as a mouse move makes it (CPanTiltGrid::ApplyCurrentPoint: resample
// and rebuild) on a ten-point Curves figure at precision 10.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "allocationcounter.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/pantilteffect.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltwnd.h"
#include "model/fixture/fixture.h"
#include "model/show/show.h"
#include "profilebuilder.h"

namespace {

constexpr int kWarmUpTicks = 10;

// The one show of the process, emptied between rows.
CShow &Show()
{
    static CShow *pShow = [] {
        auto *p = new CShow;
        p->AllocUniverses(8);
        return p;
    }();
    return *pShow;
}

CProfile *HeadProfile()
{
    static CProfile *pProfile = CProfileBuilder::FromLayout(QStringLiteral("1+ 2+ 7")).release();
    return pProfile;
}

// n heads of five channels, 100 to a universe, as the generator's targets.
void Heads(CEffectGenerator &generator, int n)
{
    CShow &show = Show();
    show.Clear();
    for (int i = 0; i < n; ++i) {
        CFixture *pFixture =
            show.AddFixture((i % 100) * 5, i / 100, i + 1, -1, QString(), HeadProfile(), false, false, nullptr);
        pFixture->beamMask.fill(true);
        generator.targetFixtures.append(pFixture);
        generator.targetBeams.append(0);
    }
    show.UpdateActiveUniverses(true);
    generator.targetCount = n;
}

void BM_PanTiltPreviewTick(benchmark::State &state)
{
    CEffectGenerator generator;
    Heads(generator, int(state.range(0)));
    generator.SetEffect(new CPanTiltEffect(generator.targetCount, true), CEffectGenerator::kTargetPanTilt);
    generator.Generate();
    CPanTiltWnd control(true, false, &generator);
    control.stepTime = 1000;
    control.StartPreview(true);
    for (int i = 0; i < kWarmUpTicks; ++i) {
        control.PreviewTick(25);
        Show().UpdateOutput();
    }
    long nAllocations = 0;
    long nTicks = 0;
    for (auto _ : state) {
        StartCountingAllocations();
        control.PreviewTick(25);
        Show().UpdateOutput();
        nAllocations += StopCountingAllocations();
        ++nTicks;
    }
    state.counters["allocs_per_tick"] = nTicks ? double(nAllocations) / double(nTicks) : 0.0;
    state.counters["heads"] = double(generator.targetCount);
}

void BM_PanTiltEdit(benchmark::State &state)
{
    CEffectGenerator generator;
    Heads(generator, 4);
    auto *pEffect = new CPanTiltEffect(generator.targetCount, true);
    pEffect->figure = kFigureCurves;
    pEffect->pointCount = 10;
    pEffect->samplesPerSegment = 10;
    generator.SetEffect(pEffect, CEffectGenerator::kTargetPanTilt);
    CPanTiltWnd control(true, false, &generator);
    CPanTiltGrid *pGrid = control.Grid();
    int i = 0;
    for (auto _ : state) {
        // A point dragged back and forth, as the mouse moves do.
        pEffect->pointsX[0] = 50000 + (i++ % 64) * 16;
        pGrid->ApplyCurrentPoint();
    }
    state.counters["samples"] = double(pEffect->sampleCount);
}

} // namespace

BENCHMARK(BM_PanTiltPreviewTick)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanTiltEdit)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
