// Opening and saving whole projects across patch sizes: N fixtures of eight
// channels (several profiles and modes, some in matrices, 16 universes) and
// 500 scenes of 20 steps, each step holding N / 20 fixtures with a layout
// change every five steps. The time per step-fixture entry must stay flat
// as N grows.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <map>
#include <memory>

#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"

namespace {

constexpr int kScenes = 500;
constexpr int kSteps = 20;
constexpr int kUniverses = 16;
constexpr int kChannels = 8;

CShow &Show()
{
    static CShow show;
    static bool bReady = false;
    if (!bReady) {
        show.AllocUniverses(kUniverses);
        bReady = true;
    }
    return show;
}

// One profile file with two modes of eight channels.
std::unique_ptr<CProfile> MakeProfile(int nFile, int nMode)
{
    static const int kTypes[2][kChannels] = {{1, 2, 7, 25, 26, 27, 15, 14}, {7, 25, 26, 27, 31, 15, 18, 33}};
    auto p = std::make_unique<CProfile>();
    p->strFilePath = QStringLiteral("Bench/P%1.vxp").arg(nFile);
    p->modes.clear();
    for (int m = 0; m < 2; ++m) {
        CChannelList mode;
        for (int i = 0; i < kChannels; ++i) {
            auto *c = new CProfileChannel;
            c->nType = kTypes[m][i];
            c->nNumber = i;
            c->strName = QStringLiteral("C%1").arg(i + 1);
            mode.append(c);
        }
        p->modes.append(mode);
    }
    p->modes.append(CChannelList());
    p->nCurrentMode = nMode;
    p->Refresh();
    return p;
}

void BuildShow(CShow &show, int nFixtures)
{
    show.Clear();
    QList<CProfile *> profiles;
    for (int f = 0; f < 4; ++f) {
        for (int m = 0; m < 2; ++m) {
            profiles.append(MakeProfile(f, m).release());
            show.loadedProfiles.append(profiles.last());
        }
    }
    // A quarter of the fixtures in 5 x 2 matrices, the rest plain.
    int nId = 1;
    int nAt = 0;
    auto place = [&](int &nUniverse, int &nAddress) {
        nUniverse = nAt / 64;
        nAddress = (nAt % 64) * kChannels;
        ++nAt;
    };
    const int nMatrices = nFixtures / 40;
    for (int m = 0; m < nMatrices; ++m) {
        CFixtureMatrix *pMatrix = show.AddMatrix(profiles[0], m, 5, 2, nullptr);
        for (int cell = 0; cell < 10; ++cell) {
            int u = 0, a = 0;
            place(u, a);
            CFixture *pFixture = show.AddFixture(a, u, nId, m, QStringLiteral("M%1").arg(nId), profiles[0], false,
                                                 false, nullptr);
            ++nId;
            pFixture->nPosX = (cell % 5) * 20;
            pFixture->nPosY = (cell / 5) * 20;
            pMatrix->fixtures.append(pFixture);
            pMatrix->cells.append(QRect(pFixture->nPosX, pFixture->nPosY, 20, 20));
        }
        pMatrix->SortCells();
    }
    while (nId <= nFixtures) {
        int u = 0, a = 0;
        place(u, a);
        show.AddFixture(a, u, nId, -1, QStringLiteral("F%1").arg(nId), profiles[nId % profiles.size()], nId % 7 == 0,
                        false, nullptr);
        ++nId;
    }
    show.UpdateActiveUniverses(true);

    const int nPerStep = std::max(1, nFixtures / kSteps);
    const int nSpan = std::max(1, int(show.fixtures.size()) - nPerStep);
    for (int s = 0; s < kScenes; ++s) {
        auto *pScene = new CScene(QStringLiteral("Scene %1").arg(s), false);
        show.scenes.append(pScene);
        for (int k = 0; k < kSteps; ++k) {
            auto *pStep = new CStep(pScene, false);
            const int nFirst = (s * 7 + (k / 5) * nPerStep) % nSpan;
            for (int i = 0; i < nPerStep; ++i) {
                auto *pStepFixture = new CStepFixture(show.fixtures[nFirst + i], pScene, false);
                for (qsizetype c = 0; c < pStepFixture->levels.size(); ++c)
                    pStepFixture->levels[c] = char((s + k * 3 + i * 5 + int(c)) & 0xFF);
                pStep->stepFixtures.append(pStepFixture);
            }
            pScene->steps.append(pStep);
        }
        pScene->ComputeDurations();
    }
}

const QByteArray &ProjectBytes(int nFixtures)
{
    static std::map<int, QByteArray> cache;
    QByteArray &bytes = cache[nFixtures];
    if (bytes.isEmpty()) {
        CShow &show = Show();
        BuildShow(show, nFixtures);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        show.Save(buffer);
        show.Clear();
    }
    return bytes;
}

void SetEntryCounters(benchmark::State &state, int nFixtures)
{
    const double nEntries = double(kScenes) * kSteps * std::max(1, nFixtures / kSteps);
    state.counters["entries"] = nEntries;
    state.counters["s_per_entry"] =
        benchmark::Counter(nEntries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ProjectOpen(benchmark::State &state)
{
    const int nFixtures = int(state.range(0));
    QByteArray bytes = ProjectBytes(nFixtures);
    CShow &show = Show();
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QString strPath = QStringLiteral("Bench.vx2");
        show.Open(buffer, strPath);
        benchmark::DoNotOptimize(show.scenes.size());
        state.PauseTiming();
        if (strPath.isEmpty() || show.fixtures.size() != nFixtures)
            state.SkipWithError("the project did not load");
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes.size());
    SetEntryCounters(state, nFixtures);
    show.Clear();
}

void BM_ProjectSave(benchmark::State &state)
{
    const int nFixtures = int(state.range(0));
    QByteArray bytes = ProjectBytes(nFixtures);
    CShow &show = Show();
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QString strPath = QStringLiteral("Bench.vx2");
        show.Open(buffer, strPath);
    }
    for (auto _ : state) {
        QByteArray saved;
        QBuffer buffer(&saved);
        buffer.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(show.Save(buffer));
    }
    SetEntryCounters(state, nFixtures);
    show.Clear();
}

} // namespace

BENCHMARK(BM_ProjectOpen)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProjectSave)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
