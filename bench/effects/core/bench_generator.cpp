// CEffectGenerator as the editors drive it, with the editors' defaults (Num
// 8, Size 2, fade and come-back on): Generate for every chase on 64, 1,024
// and 4,096 targets and for every matrix animation and horizontal text at
// 8 x 8, 32 x 32 and 64 x 64 (time per pixel x frame as a counter);
// ApplyIntensity (50 %, saturation 30) over 400 steps; LoadGif of a
// 100-frame GIF and LoadVideoFrames of 750 recorded frames of 100 x 74 at
// the three matrix sizes; and the Sinus closing loop at its worst (ratio 1,
// amplitude 510). A last table sets the times against the 25 ms tick.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "collectingreporter.h"
#include "effects/core/curvegenerator.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/matrixanimeffect.h"
#include "effects/core/matrixmediaeffect.h"
#include "effects/core/matrixtexteffect.h"
#include "effects/core/trichroeffect.h"
#include "effects/core/gifwriter.h"
#include "model/tradtable.h"

namespace {

// The 25 ms budget the summary judges by; PrintSummary also allows four ticks, 100 ms, for loads
// and for the largest size of a generation.
constexpr double kTickMs = 25.0;

// The index goes straight into the effect's mode, so the order must follow the mode numbers and
// the count must match main's loop to 5.
const char *const kChaseKinds[] = {"rainbow", "wave", "half_wave", "random", "wagons"};
// Indexes 0 to 7 become the animation's kind; index 8 is no kind, and MatrixEffect turns it into a
// text effect.
const char *const kMatrixKinds[] = {"circles", "rhombus", "fountain", "headlight", "border_lines",
                                    "rainbow", "wave",    "wave2",    "text_left"};

// Written by main before the benchmarks run, then put into each media effect by Media.
QString g_strGifPath;
// The 750 frames main draws. VideoLoad hands over the whole list, Intensity the first 400.
QList<QImage> g_videoFrames;

// The Generate ahead of the loop is not timed, so the cost of a first generation stays out of the
// figures. The frame count is read from the generator after the last build and goes with the
// target count into the counters.
void ChaseGenerate(benchmark::State &state, int nKind)
{
    const int n = int(state.range(0));
    CEffectGenerator generator;
    generator.targetCount = n;
    auto *pChase = new CTrichroEffect(n, 120, false, true, false);
    pChase->mode = nKind;
    pChase->comeBack = true;
    generator.SetEffect(pChase, CEffectGenerator::kTargetColor);
    generator.Generate();
    for (auto _ : state)
        generator.Generate();
    SetCallCounters(state, n, generator.chase.FrameCount());
}

// Returns a new effect that the caller hands to SetEffect. Text gets a direction but no come-back;
// the animations get their kind and come-back.
CMatrixColorEffect *MatrixEffect(int nKind, int nSide)
{
    if (nKind == 8) {
        auto *pText = new CMatrixTextEffect(nSide, nSide, 120, false, true, false);
        pText->direction = 1;
        return pText;
    }
    auto *pAnim = new CMatrixAnimEffect(nSide, nSide, 120, false, true, false);
    pAnim->kind = nKind;
    pAnim->comeBack = true;
    return pAnim;
}

// Same scheme as ChaseGenerate, with the side as the benchmark argument: a side of 32 gives 1,024
// targets, and the frames are counted in matrixFrames instead of chase.
void MatrixGenerate(benchmark::State &state, int nKind)
{
    const int nSide = int(state.range(0));
    CEffectGenerator generator;
    generator.targetCount = nSide * nSide;
    generator.SetEffect(MatrixEffect(nKind, nSide), CEffectGenerator::kTargetColor);
    generator.Generate();
    for (auto _ : state)
        generator.Generate();
    SetCallCounters(state, nSide * nSide, generator.matrixFrames.FrameCount());
}

// A media effect on the matrix holding the recorded frames.
CMatrixMediaEffect *Media(CEffectGenerator &generator, int nSide, int nKind)
{
    // Callers go on writing frames, intensity and saturation through the returned pointer after
    // SetEffect, so this works only while the generator uses this very object. The path is set for
    // each kind, though the callers with kind 2 supply recordedFrames instead.
    generator.targetCount = nSide * nSide;
    auto *pMedia = new CMatrixMediaEffect(nSide, nSide, 40, false, true, false);
    pMedia->mediaKind = nKind;
    pMedia->mediaPath = g_strGifPath;
    generator.SetEffect(pMedia, CEffectGenerator::kTargetColor);
    return pMedia;
}

// Times ApplyIntensity alone. The steps must exist first, so Generate runs once outside the loop,
// and only then are intensity and saturation changed from the effect's initial values.
void Intensity(benchmark::State &state)
{
    const int nSide = int(state.range(0));
    CEffectGenerator generator;
    CMatrixMediaEffect *pMedia = Media(generator, nSide, 2);
    pMedia->recordedFrames = g_videoFrames.mid(0, 400);
    generator.Generate();
    pMedia->intensity = 50;
    pMedia->saturation = 30;
    for (auto _ : state)
        generator.ApplyIntensity();
    SetCallCounters(state, nSide * nSide, generator.stepCount);
}

// Kind 1 takes its picture from the GIF path, so this needs the file main saved beforehand. One
// load runs untimed before the loop.
void GifLoad(benchmark::State &state)
{
    const int nSide = int(state.range(0));
    CEffectGenerator generator;
    Media(generator, nSide, 1);
    generator.Generate();
    for (auto _ : state)
        generator.Generate();
    SetCallCounters(state, nSide * nSide, generator.stepCount);
}

// Unlike GifLoad, the input has to be put back before each pass, because a generation uses up
// recordedFrames.
void VideoLoad(benchmark::State &state)
{
    const int nSide = int(state.range(0));
    CEffectGenerator generator;
    CMatrixMediaEffect *pMedia = Media(generator, nSide, 2);
    // The records are sized by the first recording, as in the editor.
    pMedia->recordedFrames = g_videoFrames;
    generator.Generate();
    for (auto _ : state) {
        // Sharing the list costs nothing; the generation consumes it.
        pMedia->recordedFrames = g_videoFrames;
        generator.Generate();
    }
    SetCallCounters(state, nSide * nSide, generator.stepCount);
}

// The curve writes into a table this function owns, so the vector must live as long as the curve
// is used. Both ratios are reset in each pass; otherwise a pass would start from what the previous
// one left and not do the same work.
void SinusClosing(benchmark::State &state)
{
    CCurveGenerator curve;
    std::vector<int> table(CCurveGenerator::kSamples);
    curve.table = table.data();
    float fRatio = 1.0f;
    for (auto _ : state) {
        curve.lastRatio = 0.0f;
        fRatio = 1.0f;
        curve.Generate(kCurveSinus, 510, 0, 127, fRatio);
    }
    // There are no pixels or frames here. PrintSummary still prints the row, because it lets a
    // zero frame count through for size 0.
    SetCallCounters(state, 0, 0);
    state.counters["closed_ratio"] = fRatio;
}

// Per row: time per cell from the smallest to the largest size that made
// steps, and the times against the ticks they must fit in.
void PrintSummary(const CCollectingReporter &reporter)
{
    using R = CCollectingReporter;
    std::printf("\n%-28s %11s %8s %10s %10s %10s  %s\n", "call", "large/small", "steps", "ms small", "ms mid",
                "ms large", "budget");
    for (const auto &[strName, sizes] : reporter.results) {
        // Walks down from the largest size to the first that made frames. If 4,096 targets report
        // 0 frames, the large columns show 1,024 instead. Size 0 marks a benchmark without an
        // argument and is kept whatever its count.
        auto large = sizes.rbegin();
        while (large != sizes.rend() && R::Value(large->second, "frames") == 0 && large->first != 0)
            ++large;
        // No size made frames, so the row is left out.
        if (large == sizes.rend())
            continue;
        // The map is ordered by size, so its first entry is the smallest. With three sizes the
        // second is the middle one; a benchmark with a single size shows the same time in all
        // three columns.
        const R::Counters &small = sizes.begin()->second;
        const R::Counters &mid = sizes.size() > 2 ? std::next(sizes.begin())->second : small;
        const double dSmallCell = R::Value(small, "s_per_cell");
        const double dLargeCell = R::Value(large->second, "s_per_cell");
        const double dSmallMs = R::Value(small, "s_per_call") * 1e3;
        const double dMidMs = R::Value(mid, "s_per_call") * 1e3;
        const double dLargeMs = R::Value(large->second, "s_per_call") * 1e3;
        std::string strBudget;
        // rfind with position 0 tests for a prefix, so the budget hangs on the registered names.
        // At 60 ms for the largest size, an intensity row is over one tick while a load row is
        // within four. Other rows are judged twice, the middle size against 25 ms and the largest
        // against 100 ms.
        if (strName.rfind("intensity", 0) == 0 || strName.rfind("sinus", 0) == 0)
            strBudget = dLargeMs <= kTickMs ? "within one tick" : "OVER one tick";
        else if (strName.rfind("load", 0) == 0)
            strBudget = dLargeMs <= 4 * kTickMs ? "within four ticks" : "OVER four ticks";
        else
            strBudget = std::string(dMidMs <= kTickMs ? "mid within one tick" : "mid OVER one tick") + ", " +
                        (dLargeMs <= 4 * kTickMs ? "large within four" : "large OVER four");
        // Names the sizes the walk above passed over, largest first.
        for (auto it = sizes.rbegin(); it != large; ++it)
            strBudget += " (" + std::to_string(it->first) + ": past the frame bound)";
        // The growth prints as 0.00 when the small time per cell is zero or not finite, which
        // avoids a meaningless quotient.
        std::printf("%-28s %11.2f %8d %10.3f %10.3f %10.3f  %s\n", strName.c_str(),
                    std::isfinite(dSmallCell) && dSmallCell > 0 ? dLargeCell / dSmallCell : 0.0,
                    int(R::Value(large->second, "frames")), dSmallMs, dMidMs, dLargeMs, strBudget.c_str());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Qt needs the application object before fonts and text can be used, and the text effect is
    // among the benchmarks.
    QGuiApplication app(argc, argv);
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
    // Drops Qt's messages, so that warnings repeated by each timed build neither clutter the table
    // nor add printing time.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    // The media: a 100-frame GIF (160 colours, within one palette) and 750
    // recorded frames of 100 x 74.
    QTemporaryDir dir;
    // The directory is deleted with dir at the end of main, so the file outlasts all the benchmark
    // runs.
    g_strGifPath = dir.filePath(QStringLiteral("bench.gif"));
    CGifWriter writer(100, 74, true);
    for (int i = 0; i < 750; ++i) {
        QImage frame(100, 74, QImage::Format_RGB32);
        for (int y = 0; y < 74; ++y) {
            // Red shifts by 1 and blue by 5 from frame to frame, so neighbouring frames differ.
            // The last pixel of frame 749 has red (198 + 749) % 256 = 179.
            for (int x = 0; x < 100; ++x)
                frame.setPixel(x, y, qRgb((x * 2 + i) % 256, (y * 3) % 256, (i * 5) % 256));
        }
        g_videoFrames.append(frame);
        if (i < 100) {
            // The copy shares its pixels until the first setPixel detaches it, so the frame
            // already in the list stays as it is. It supplies only size and format, since each
            // pixel is overwritten.
            QImage few = frame;
            for (int y = 0; y < 74; ++y) {
                // Ten columns of blocks, eight rows and two blues that alternate by frame give 10
                // x 8 x 2 = 160 colours, 80 in one frame.
                for (int x = 0; x < 100; ++x)
                    few.setPixel(x, y, qRgb(((x / 10) * 25) % 256, ((y / 10) * 30) % 256, (i % 2) * 120));
            }
            writer.AddFrame(few, 4);
        }
    }
    // Must come before the benchmarks run, as GifLoad reads this path.
    writer.Save(g_strGifPath);

    for (int nKind = 0; nKind < 5; ++nKind) {
        // The lambda runs long after this loop has ended, so nKind is captured by value.
        benchmark::RegisterBenchmark((std::string("chase/") + kChaseKinds[nKind]).c_str(),
                                     [nKind](benchmark::State &state) { ChaseGenerate(state, nKind); })
            ->Arg(64)
            ->Arg(1024)
            ->Arg(4096)
            ->Unit(benchmark::kMillisecond);
    }
    for (int nKind = 0; nKind < 9; ++nKind) {
        benchmark::RegisterBenchmark((std::string("matrix/") + kMatrixKinds[nKind]).c_str(),
                                     [nKind](benchmark::State &state) { MatrixGenerate(state, nKind); })
            ->Arg(8)
            ->Arg(32)
            ->Arg(64)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("intensity/400_steps", Intensity)
        ->Arg(8)
        ->Arg(32)
        ->Arg(64)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load/gif_100_frames", GifLoad)
        ->Arg(8)
        ->Arg(32)
        ->Arg(64)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load/video_750_frames", VideoLoad)
        ->Arg(8)
        ->Arg(32)
        ->Arg(64)
        ->Unit(benchmark::kMillisecond);
    // Registered without an argument, so SinusClosing must not read state.range.
    benchmark::RegisterBenchmark("sinus/closing_worst", SinusClosing)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    // Keeps the results by name and size while the benchmarks run; PrintSummary reads them
    // afterwards.
    CCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter);
    return 0;
}
