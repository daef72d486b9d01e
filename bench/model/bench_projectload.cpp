// Opening and saving whole projects across patch sizes: N fixtures of eight
// channels (several profiles and modes, some in matrices, 16 universes) and
// 500 scenes of 20 steps, each step holding N / 20 fixtures with a layout
// change every five steps. The time per step-fixture entry must stay flat
// as N grows.
//
// Beside them, hostile files that must be refused at once: steps whose
// level texts inflate far past what their fixtures can hold.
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
#include "model/xml/xmlfile.h"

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
            CFixture *pFixture =
                show.AddFixture(a, u, nId, m, QStringLiteral("M%1").arg(nId), profiles[0], false, false, nullptr);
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
                pStep->AppendStepFixture(pStepFixture);
            }
            pScene->AppendStep(pStep);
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
    // The document as the reader parses it, for the size caps of the reader.
    state.counters["inflated"] = double(InflateQtCompressed(bytes, CXmlFile::kMaxDocumentBytes).size());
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

// A saved project of two eight-channel fixtures and nSteps steps, each
// naming both (16 bytes of levels), with every level text replaced by one
// of nInflated bytes. With nSharedEntries the first step's layout gets that
// many entries of an unknown fixture ID and 512 levels, which the later
// steps reuse: each text then stays within its step's cap, and only the
// document's budget stops the load.
QByteArray AmplifiedProject(int nSteps, qsizetype nInflated, int nSharedEntries)
{
    CShow &show = Show();
    show.Clear();
    std::unique_ptr<CProfile> pProfile = MakeProfile(0, 0);
    CFixture *pA = show.AddFixture(0, 0, 1, -1, QStringLiteral("A"), pProfile.get(), false, false, nullptr);
    CFixture *pB = show.AddFixture(8, 0, 2, -1, QStringLiteral("B"), pProfile.get(), false, false, nullptr);
    show.loadedProfiles.append(pProfile.release());
    auto *pScene = new CScene(QStringLiteral("Amplified"), false);
    show.scenes.append(pScene);
    for (int k = 0; k < nSteps; ++k) {
        auto *pStep = new CStep(pScene, false);
        for (CFixture *pFixture : {pA, pB})
            pStep->AppendStepFixture(new CStepFixture(pFixture, pScene, false));
        pScene->AppendStep(pStep);
    }
    QByteArray saved;
    {
        QBuffer buffer(&saved);
        buffer.open(QIODevice::WriteOnly);
        show.Save(buffer);
    }
    show.Clear();

    CXmlFile file(QStringLiteral("1.0"));
    QString strError;
    if (!file.ReadBytes(saved, CXmlFile::ModeCompressed, strError))
        return QByteArray();
    const QString strBomb = CompressToText(QByteArray(nInflated, '\0'));
    QString strSharedIds = QStringLiteral("1|8|2|8");
    for (int i = 0; i < nSharedEntries; ++i)
        strSharedIds += QStringLiteral("|99|512");
    bool bFirst = true;
    for (CXmlNode *pSection : file.root->Children()) {
        for (CXmlNode *pRecord : pSection->Children()) {
            for (CXmlNode *pSteps : pRecord->Children()) {
                for (CXmlNode *pStep : pSteps->Children()) {
                    for (CXmlNode *pData : pStep->Children()) {
                        if (pData->Name() != QLatin1String("SData"))
                            continue;
                        pData->SetAttribute(QStringLiteral("SLvl"), strBomb);
                        if (bFirst && nSharedEntries > 0)
                            pData->SetAttribute(QStringLiteral("SIds"), strSharedIds);
                        bFirst = false;
                    }
                }
            }
        }
    }
    return file.WriteBytes(CXmlFile::ModeCompressed);
}

// Opens the bytes and reports their size and whether every open refused
// them ("refused" 1); a reader that takes such a file shows 0 beside the
// time it took to load it.
void OpenRefused(benchmark::State &state, QByteArray bytes)
{
    CShow &show = Show();
    bool bAllRefused = true;
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QString strPath = QStringLiteral("Amplified.vx2");
        show.Open(buffer, strPath);
        bAllRefused = bAllRefused && strPath.isEmpty() && show.scenes.isEmpty();
        state.PauseTiming();
        show.Clear();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes.size());
    state.counters["refused"] = bAllRefused ? 1 : 0;
}

// 1000 steps of sixteen placed bytes, each text inflating to the
// 16 MiB a text may hold at most: refused at the first step.
void BM_ProjectOpenAmplified(benchmark::State &state)
{
    static const QByteArray bytes = AmplifiedProject(1000, CXmlFile::kMaxTextBytes, 0);
    OpenRefused(state, bytes);
}

// 1000 steps reusing a layout of 4096 unknown 512-byte entries, each text
// inflating to its 2 MiB cap: refused once the document's budget is spent.
void BM_ProjectOpenAmplifiedShared(benchmark::State &state)
{
    static const QByteArray bytes = AmplifiedProject(1000, 4096 * 512, 4096);
    OpenRefused(state, bytes);
}

// A document of a root and 250 MiB of spaces, about 250 KB compressed:
// refused once the reader's document cap is reached.
void BM_ProjectOpenDocumentBomb(benchmark::State &state)
{
    static const QByteArray bytes = [] {
        QByteArray document("\xFF\xFE<\0G\0D\0F\0i\0l\0e\0>\0", 18);
        QByteArray spaces(qsizetype(250) * 1024 * 1024, '\0');
        for (qsizetype i = 0; i < spaces.size(); i += 2)
            spaces[i] = ' ';
        return qCompress(document + spaces);
    }();
    OpenRefused(state, bytes);
}

} // namespace

BENCHMARK(BM_ProjectOpenDocumentBomb)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProjectOpenAmplified)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ProjectOpenAmplifiedShared)->Unit(benchmark::kMillisecond)->Iterations(3);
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
