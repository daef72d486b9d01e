// Frame builds as the editors trigger them after every parameter change,
// with the editors' defaults (Num 8, Size 2, fade and come-back on): every
// matrix animation and horizontal text at 8 x 8, 32 x 32 and 64 x 64, every
// chase on 64, 1,024 and 4,096 targets. Each row reports the time per build,
// the time per (pixel x frame) and the heap allocations per build (counted
// by a replaced operator new). A last table prints how the time per cell
// grows from the smallest to the largest size (near 1 means linear) and
// the build times at the middle size (32 x 32, 1,024 targets) against half
// a 25 ms tick.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QSet>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "allocationcounter.h"
#include "collectingreporter.h"
#include "effects/core/chaseframes.h"
#include "effects/core/defaultcolours.h"
#include "effects/core/matrixframes.h"
#include "model/tradtable.h"

namespace {

constexpr int kNum = 8;
constexpr int kSize = 2;
constexpr double kHalfTickMs = 12.5;

const char *const kMatrixKinds[] = {"circles", "rhombus", "fountain", "headlight", "border_lines",
                                    "rainbow", "wave",    "wave2",    "text_left"};
const char *const kChaseKinds[] = {"rainbow", "wave", "half_wave", "random", "wagons"};

// One build with the effect generator's arguments for this matrix kind.
int BuildMatrix(CMatrixFrames &frames, int nKind, int nSide, const QString &strText, const QFont &font)
{
    const QList<RgbwColor> &colours = DefaultEffectColours();
    const int n = nSide * nSide;
    const int k = std::max(1, n * 20 / kSize);
    const int m = k < n ? n / k : 1;
    switch (nKind) {
    case 0:
        return frames.GenerateCircles(nSide, nSide, kSize, kNum, m, false, true, true, false, colours);
    case 1:
        return frames.GenerateRhombus(nSide, nSide, kSize, kNum, m, false, true, true, false, colours);
    case 2:
        return frames.GenerateFountain(nSide, nSide, kSize, std::max(nSide * kNum / 20, 1), m, false, true, true, false,
                                       colours);
    case 3:
        return frames.GenerateHeadlight(nSide, nSide, float(kSize * M_PI) / (2 * nSide), false, true, true, false,
                                        colours);
    case 4:
        return frames.GenerateBorderLines(nSide, nSide, kSize, kNum, false, true, true, false, colours);
    case 5:
        return frames.GenerateRainbow(nSide, nSide, kSize, kNum, m, false, true, true, false, colours);
    case 6:
        return frames.GenerateWave(nSide, nSide, kSize, kNum, m, false, true, true, false, colours);
    case 7:
        return frames.GenerateWave2(nSide, nSide, kSize, kNum, m, false, true, true, false, colours);
    default:
        return frames.GenerateText(nSide, nSide, strText, font, 0, 0, CMatrixFrames::kDirectionLeft,
                                   RgbwColor{255, 255, 255, 0}, RgbwColor{0, 0, 0, 0});
    }
}

int BuildChase(CChaseFrames &chase, int nKind, int n)
{
    const QList<RgbwColor> &colours = DefaultEffectColours();
    const int k = std::max(1, n * 10 / kSize);
    const int m = k < n ? n / k : 1;
    switch (nKind) {
    case 0:
        return chase.Rainbow(n, kSize, kNum, m, false, true, true, false, colours);
    case 1:
        return chase.Wave(n, kSize, m, false, true, true, false, colours);
    case 2:
        return chase.HalfWave(n, std::max(1, kSize / 2), kNum, m, false, true, true, false, colours);
    case 3:
        return chase.Random(n, kSize, kNum, false, true, true, false, colours);
    default:
        return chase.Wagons(n, kSize, std::max(1, n / (2 * kNum)), kNum, m, false, true, true, false, colours);
    }
}

// Times builds until the benchmark is satisfied; the first build (which
// sizes the buffers) is a warm-up and not counted.
void RunBuilds(benchmark::State &state, int nPixels, const std::function<int()> &build)
{
    int nFrames = build();
    long nBuilds = 0;
    StartCountingAllocations();
    for (auto _ : state) {
        nFrames = build();
        benchmark::DoNotOptimize(nFrames);
        ++nBuilds;
    }
    const long nAllocations = StopCountingAllocations();
    SetCallCounters(state, nPixels, nFrames);
    state.counters["allocs_per_build"] = double(nAllocations) / double(std::max(nBuilds, 1L));
}

// Per kind: frames and time per cell at the smallest and the largest size
// that built (a size the frame bound refuses is named), and the build time
// at the middle size (32 x 32, 1,024 targets).
void PrintSummary(const CCollectingReporter &reporter)
{
    using R = CCollectingReporter;
    std::printf("\n%-20s %6s %8s %13s %13s %11s %12s\n", "kind", "large", "frames", "ns/cell small", "ns/cell large",
                "large/small", "ms mid size");
    for (const auto &[strName, sizes] : reporter.results) {
        const double dSmall = R::Value(sizes.begin()->second, "s_per_cell") * 1e9;
        auto large = sizes.rbegin();
        std::string strRefused;
        for (; large != sizes.rend() && R::Value(large->second, "frames") == 0; ++large)
            strRefused += " (" + std::to_string(large->first) + ": past the frame bound)";
        if (large == sizes.rend())
            continue;
        const double dLarge = R::Value(large->second, "s_per_cell") * 1e9;
        const auto middle = sizes.count(32) ? sizes.find(32) : sizes.count(1024) ? sizes.find(1024) : sizes.begin();
        const double dMidMs = R::Value(middle->second, "s_per_call") * 1e3;
        std::printf("%-20s %6d %8d %13.3f %13.3f %11.2f %12.3f%s%s\n", strName.c_str(), large->first,
                    int(R::Value(large->second, "frames")), dSmall, dLarge,
                    std::isfinite(dSmall) && dSmall > 0 ? dLarge / dSmall : 0.0, dMidMs,
                    dMidMs < kHalfTickMs ? "" : " (over half a tick)", strRefused.c_str());
    }
}

// The frame bound's warning once per text, not once per timed build.
void OnMessage(QtMsgType, const QMessageLogContext &, const QString &strMessage)
{
    static QSet<QString> seen;
    if (!seen.contains(strMessage)) {
        seen.insert(strMessage);
        std::fprintf(stderr, "%s\n", qPrintable(strMessage));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(OnMessage);
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
    static const QString strText = GetTradString(kTextEnterYourText);
    static const QFont font(QStringLiteral("Arial"), 8);

    for (int nKind = 0; nKind < 9; ++nKind) {
        benchmark::RegisterBenchmark((std::string("matrix/") + kMatrixKinds[nKind]).c_str(),
                                     [nKind](benchmark::State &state) {
                                         const int nSide = int(state.range(0));
                                         CMatrixFrames frames;
                                         RunBuilds(state, nSide * nSide,
                                                   [&] { return BuildMatrix(frames, nKind, nSide, strText, font); });
                                     })
            ->Arg(8)
            ->Arg(32)
            ->Arg(64)
            ->Unit(benchmark::kMillisecond);
    }
    for (int nKind = 0; nKind < 5; ++nKind) {
        auto *pBench = benchmark::RegisterBenchmark(
            (std::string("chase/") + kChaseKinds[nKind]).c_str(), [nKind](benchmark::State &state) {
                const int n = int(state.range(0));
                CChaseFrames chase;
                RunBuilds(state, n, [&] { return BuildChase(chase, nKind, n); });
            });
        pBench->Arg(64)->Arg(1024);
        // A wave with come-back takes about 2 n^2 cells: 33.6 M at 4,096
        // targets, past the frame bound; 2,048 still builds.
        if (nKind == 1)
            pBench->Arg(2048);
        pBench->Arg(4096)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    CCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter);
    return 0;
}
