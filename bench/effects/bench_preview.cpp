// The preview tick as the main window runs it while an effect editor is
// open: CMatrixPreviewWnd::PreviewTick (cross-fade into the picture and the
// work buffers) plus CShow::UpdateOutput, on single-beam RGB matrices of
// 8 x 8, 32 x 32 and 64 x 64 fixtures spread over as many universes as
// they need, and the row preview's tick on 64 targets. Each row reports the
// time per tick and the heap allocations per tick in the steady state
// (counted by a replaced operator new). Then the step building of the
// effects pane (GenerateSteps) for 400 and 750 frames of a recorded video
// on a 32 x 32 matrix: time and step fixtures made.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "allocationcounter.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/matrixmediaeffect.h"
#include "effects/core/trichroeffect.h"
#include "effects/effectswnd.h"
#include "effects/matrixpreviewwnd.h"
#include "effects/trichropreviewwnd.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "profilebuilder.h"

namespace {

// Ticks run before counting starts, so that buffers made on first use don't show up in the
// steady-state figures.
constexpr int kWarmUpTicks = 10;

// The one show of the process, emptied between rows.
CShow &Show()
{
    // Built on first use, which is inside a benchmark and so after main has made the QApplication,
    // and never deleted. The largest matrix, 64 x 64, has 4096 fixtures; at 170 to a universe they
    // fill 25 of the 32 universes.
    static CShow *pShow = [] {
        auto *p = new CShow;
        p->AllocUniverses(32);
        return p;
    }();
    return *pShow;
}

// One profile is built once and shared by all rows; release() gives up the builder's ownership,
// and it stays alive until the process ends.
CProfile *RgbProfile()
{
    static CProfile *pProfile = CProfileBuilder::FromLayout(QStringLiteral("25 26 27")).release();
    return pProfile;
}

// An n x n matrix of single-beam RGB fixtures, 170 to a universe, all
// selected.
CFixtureMatrix *Matrix(int n)
{
    // Clearing the show first means that pointers from an earlier Matrix call must not be used any
    // more. The matrix is added before its fixtures because each fixture is given its nId.
    CShow &show = Show();
    show.Clear();
    CProfile *pProfile = RgbProfile();
    CFixtureMatrix *pMatrix = show.AddMatrix(pProfile, 0, n, n, nullptr);
    const QRect cell = pProfile->GetBeamsRect(CFixtureMatrix::kBeamCell, CFixtureMatrix::kBeamCell);
    for (int i = 0; i < n * n; ++i) {
        // Three channels each: fixture 169 starts at channel 507 and ends at 509, within the 512
        // of a universe, and fixture 170 starts at channel 0 of the next one.
        CFixture *pFixture =
            show.AddFixture((i % 170) * 3, i / 170, i + 1, pMatrix->nId, QString(), pProfile, false, false, nullptr);
        pFixture->beamMask.fill(true);
        pMatrix->fixtures.append(pFixture);
        // Cells are laid out row by row: with n = 8, fixture 10 lands in column 2 of row 1. The
        // entry is appended together with its fixture, so both lists share an index.
        pMatrix->cells.append(QRect((i % n) * cell.width(), (i / n) * cell.height(), cell.width(), cell.height()));
    }
    pMatrix->SortCells();
    pMatrix->UpdateSize();
    show.UpdateActiveUniverses(true);
    show.selectedFixtures = pMatrix->fixtures;
    show.selectedMatrices = {pMatrix};
    return pMatrix;
}

// Builds the target lists by pixel instead of by fixture. Every pixel starts as null with beam -1,
// and those a fixture covers are then overwritten, so uncovered ones stay marked as empty. Call it
// before creating the effect, which is sized from targetCount.
void PixelTargets(CEffectGenerator &generator, const CFixtureMatrix *pMatrix)
{
    const int nPixels = pMatrix->nPixelWidth * pMatrix->nPixelHeight;
    generator.targetFixtures.fill(nullptr, nPixels);
    generator.targetBeams.fill(-1, nPixels);
    for (int i = 0; i < pMatrix->fixtures.size(); ++i) {
        const int nPixel = pMatrix->GetPixelIndex(i, RgbProfile()->beamRed.value(0));
        // GetPixelIndex may give an index outside the picture; such a fixture is left out rather
        // than written past the lists.
        if (nPixel >= 0 && nPixel < nPixels) {
            generator.targetFixtures[nPixel] = pMatrix->fixtures.at(i);
            generator.targetBeams[nPixel] = 0;
        }
    }
    generator.targetCount = nPixels;
    generator.rows = pMatrix->nPixelHeight;
    generator.columns = pMatrix->nPixelWidth;
}

// Shared by the matrix and the row benchmark. Allocations are counted around the tick and the
// output update only, then averaged: 300 over 100 ticks are reported as 3. The generator must
// already have generated its effect.
void RunTicks(benchmark::State &state, CTrichroPreviewWnd &preview)
{
    preview.SetStepDuration(120);
    preview.Resume(true);
    for (int i = 0; i < kWarmUpTicks; ++i) {
        preview.PreviewTick(25);
        Show().UpdateOutput();
    }
    long nAllocations = 0;
    long nTicks = 0;
    for (auto _ : state) {
        StartCountingAllocations();
        preview.PreviewTick(25);
        Show().UpdateOutput();
        nAllocations += StopCountingAllocations();
        ++nTicks;
    }
    state.counters["allocs_per_tick"] = nTicks ? double(nAllocations) / double(nTicks) : 0.0;
}

void BM_MatrixPreviewTick(benchmark::State &state)
{
    const int n = int(state.range(0));
    CFixtureMatrix *pMatrix = Matrix(n);
    CEffectGenerator generator;
    PixelTargets(generator, pMatrix);
    // The order matters: targets first, since the effect takes their count, then the effect, then
    // Generate, and only then the preview that plays the result.
    generator.SetEffect(new CTrichroEffect(generator.targetCount, 120, false, false, false),
                        CEffectGenerator::kTargetColor);
    generator.Generate();
    CMatrixPreviewWnd preview(&generator, false);
    RunTicks(state, preview);
    state.counters["pixels"] = double(generator.targetCount);
}

void BM_RowPreviewTick(benchmark::State &state)
{
    CFixtureMatrix *pMatrix = Matrix(8);
    CEffectGenerator generator;
    // The 8 x 8 matrix is used here as a plain row of 64 targets in fixture order, so no rows or
    // columns are set.
    for (CFixture *pFixture : pMatrix->fixtures) {
        generator.targetFixtures.append(pFixture);
        generator.targetBeams.append(0);
    }
    generator.targetCount = int(generator.targetFixtures.size());
    generator.SetEffect(new CTrichroEffect(generator.targetCount, 120, false, false, false),
                        CEffectGenerator::kTargetColor);
    generator.Generate();
    CTrichroPreviewWnd preview(&generator, false, false);
    RunTicks(state, preview);
    state.counters["targets"] = double(generator.targetCount);
}

void BM_GenerateSteps(benchmark::State &state)
{
    const int nFrames = int(state.range(0));
    CFixtureMatrix *pMatrix = Matrix(32);
    CShow &show = Show();
    // The scene is made after Matrix, which clears the show. The selection Matrix leaves behind is
    // then analysed before the pane builds its targets.
    CScene *pScene = show.NewScene(0, QStringLiteral("Bench"));
    show.AnalyseSelection();
    CEffectsWnd wnd;
    wnd.UpdateEffectsList();
    wnd.BuildTargets(true);
    CEffectGenerator &generator = wnd.Generator();
    long nStepFixtures = 0;
    for (auto _ : state) {
        // Removing the old steps, painting the frames and generating the effect are all untimed;
        // only GenerateSteps is measured. Deleting at the start of a round leaves the last round's
        // steps in place for the counters below.
        state.PauseTiming();
        pScene->DeleteSteps();
        // The effect takes rows before columns, while QImage below takes width before height.
        auto *pMedia = new CMatrixMediaEffect(pMatrix->nPixelHeight, pMatrix->nPixelWidth, 120, false, false, false);
        pMedia->mediaKind = 2;
        QImage frame(pMatrix->nPixelWidth, pMatrix->nPixelHeight, QImage::Format_RGB32);
        for (int i = 0; i < nFrames; ++i) {
            // The hue moves on by one per frame, so neighbouring frames differ; it wraps to stay
            // within 0 to 359, and frame 360 repeats the colour of frame 0.
            frame.fill(QColor::fromHsv(i % 360, 255, 255));
            // The list shares the image's pixels until the next fill, which detaches, so every
            // stored frame keeps its own colour.
            pMedia->recordedFrames.append(frame);
        }
        generator.SetEffect(pMedia, CEffectGenerator::kTargetColor);
        generator.Generate();
        state.ResumeTiming();
        wnd.GenerateSteps();
        state.PauseTiming();
        // Reset in each round, so the counter gives the step fixtures of the last round and not a
        // sum over all of them.
        nStepFixtures = 0;
        for (const CStep *pStep : pScene->Steps())
            nStepFixtures += pStep->StepFixtures().size();
        state.ResumeTiming();
    }
    state.counters["steps"] = double(pScene->Steps().size());
    state.counters["step_fixtures"] = double(nStepFixtures);
}

} // namespace

BENCHMARK(BM_MatrixPreviewTick)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowPreviewTick)->Unit(benchmark::kMicrosecond);
// The count is fixed at three because the costly setup is untimed: left to choose by measured
// time, the library could repeat it far more often.
BENCHMARK(BM_GenerateSteps)->Arg(400)->Arg(750)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Must come before the QApplication, which reads the variable when it is constructed. A
    // platform set by the caller is kept; an unset or empty one becomes offscreen, so no display
    // is needed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
