// The curve and gradient editors' preview ticks as the main window runs
// them (the editor's PreviewTick plus CShow::UpdateOutput), time and heap
// allocations per tick in the steady state (counted by a replaced operator
// new): a curve editor with six checked rows (red, green, blue at 8 bits,
// pan, tilt and zoom at 16 bits) on 512 moving heads, and a dynamic
// gradient on 64 x 64 cell fixtures. Then one RegenerateAll of those six
// rows, which must fit in one 25 ms tick.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <memory>

#include "allocationcounter.h"
#include "effects/core/effectgenerator.h"
#include "effects/curveeffectwnd.h"
#include "effects/gradienteffectwnd.h"
#include "model/fixture/fixture.h"
#include "model/show/show.h"
#include "profilebuilder.h"

namespace {

constexpr int kWarmUpTicks = 10;
constexpr int kHeads = 512;
constexpr int kCells = 64 * 64;

// The one show of the process, emptied between rows.
CShow &Show()
{
    static CShow *pShow = [] {
        auto *p = new CShow;
        p->AllocUniverses(32);
        return p;
    }();
    return *pShow;
}

CProfile *Profile(const char *pLayout)
{
    return CProfileBuilder::FromLayout(QString::fromLatin1(pLayout)).release();
}

// n fixtures of nChannels, as many to a universe as fit, selected and made
// the generator's targets.
void Patch(CEffectGenerator &generator, CProfile *pProfile, int nChannels, int n)
{
    CShow &show = Show();
    show.Clear();
    const int nPerUniverse = CShow::kUniverseSize / nChannels;
    QList<CFixture *> fixtures;
    for (int i = 0; i < n; ++i) {
        CFixture *pFixture = show.AddFixture((i % nPerUniverse) * nChannels, i / nPerUniverse, i + 1, -1, QString(),
                                             pProfile, false, false, nullptr);
        pFixture->beamMask.fill(true);
        fixtures.append(pFixture);
        generator.targetFixtures.append(pFixture);
        generator.targetBeams.append(0);
    }
    show.UpdateActiveUniverses(true);
    show.selectedFixtures = fixtures;
    show.AnalyseSelection();
    generator.targetCount = n;
}

CProfile *HeadProfile()
{
    static CProfile *pProfile = Profile("25 26 27 1+ 2+ 14+");
    return pProfile;
}

std::unique_ptr<CCurveEffectWnd> CurveEditor(CEffectGenerator &generator)
{
    Patch(generator, HeadProfile(), 9, kHeads);
    auto pWnd = std::make_unique<CCurveEffectWnd>(&generator, nullptr);
    for (int r = 0; r < pWnd->RowCount(); ++r)
        pWnd->RowCheck(r)->setChecked(true);
    return pWnd;
}

template <class Editor> void MeasureTicks(benchmark::State &state, Editor &editor)
{
    for (int i = 0; i < kWarmUpTicks; ++i) {
        editor.PreviewTick(25);
        Show().UpdateOutput();
    }
    long nAllocations = 0;
    long nTicks = 0;
    for (auto _ : state) {
        StartCountingAllocations();
        editor.PreviewTick(25);
        Show().UpdateOutput();
        nAllocations += StopCountingAllocations();
        ++nTicks;
    }
    state.counters["allocs_per_tick"] = nTicks ? double(nAllocations) / double(nTicks) : 0.0;
}

void BM_CurvePreviewTick(benchmark::State &state)
{
    CEffectGenerator generator;
    auto pWnd = CurveEditor(generator);
    MeasureTicks(state, *pWnd);
    state.counters["rows"] = double(pWnd->RowCount());
    state.counters["heads"] = double(generator.targetCount);
}

void BM_CurveRegenerateAll(benchmark::State &state)
{
    CEffectGenerator generator;
    auto pWnd = CurveEditor(generator);
    for (auto _ : state)
        pWnd->RegenerateAll(false);
    state.counters["rows"] = double(pWnd->RowCount());
}

void BM_GradientDynamicTick(benchmark::State &state)
{
    static CProfile *pCell = Profile("25 26 27");
    CEffectGenerator generator;
    Patch(generator, pCell, 3, kCells);
    CGradientEffectWnd editor(&generator, nullptr, false);
    editor.OnClickedDynamic();
    MeasureTicks(state, editor);
    state.counters["cells"] = double(generator.targetCount);
}

} // namespace

BENCHMARK(BM_CurvePreviewTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurveRegenerateAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GradientDynamicTick)->Unit(benchmark::kMicrosecond);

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
