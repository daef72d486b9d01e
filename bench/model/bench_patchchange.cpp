// Deleting and re-patching fixtures: every step of every scene turns the
// deleted fixtures' levels into channel levels and folds them back. The
// fixtures window does this on every re-patch, so the cost must grow with
// steps x fixtures, not with their square.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"

namespace {

CProfile *MakeRgbw(CShow &show)
{
    auto *p = new CProfile;
    CChannelList &mode = p->modes.first();
    for (int type : {25, 26, 27, 31}) {
        auto *c = new CProfileChannel;
        c->nType = type;
        c->nNumber = int(mode.size());
        mode.append(c);
    }
    p->modes.append(CChannelList());
    p->LinkChannels();
    p->Analyse();
    show.loadedProfiles.append(p);
    return p;
}

// nFixtures RGBW fixtures over the universes, 8 scenes of 10 steps that
// hold every fixture.
void Build(CShow &show, CProfile *pProfile, int nFixtures)
{
    for (int i = 0; i < nFixtures; ++i)
        show.AddFixture((i % 128) * 4, i / 128, i + 1, -1, QString(), pProfile, false, false, nullptr);
    for (int s = 0; s < 8; ++s) {
        CScene *pScene = show.NewScene(s, QStringLiteral("S%1").arg(s));
        for (int n = 0; n < 10; ++n) {
            auto *pStep = new CStep(pScene, false);
            for (CFixture *pFixture : std::as_const(show.fixtures)) {
                auto *pStepFixture = new CStepFixture(pFixture, pScene, false);
                pStepFixture->levels.fill(char(n + 1));
                pStep->AppendStepFixture(pStepFixture);
            }
            pScene->AppendStep(pStep);
        }
    }
}

void BM_DeleteAndRepatchHalf(benchmark::State &state)
{
    const int nFixtures = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto pShow = std::make_unique<CShow>();
        pShow->AllocUniverses(16);
        CProfile *pProfile = MakeRgbw(*pShow);
        Build(*pShow, pProfile, nFixtures);
        QList<CFixture *> gone;
        QList<QPair<int, int>> places;
        for (int i = 0; i < nFixtures; i += 2) {
            gone.append(pShow->fixtures.at(i));
            places.append({pShow->fixtures.at(i)->nUniverse, pShow->fixtures.at(i)->nAddress});
        }
        state.ResumeTiming();

        pShow->DeleteFixtures(gone, false);
        QList<CFixture *> added;
        for (const auto &[nUniverse, nAddress] : places)
            added.append(pShow->AddFixture(nAddress, nUniverse, 0, -1, QString(), pProfile, false, false, nullptr));
        pShow->AddFixturesToScenes(added);
        benchmark::DoNotOptimize(pShow->scenes.first()->Steps().first()->StepFixtures().size());

        state.PauseTiming();
        pShow.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(nFixtures);
}

} // namespace

BENCHMARK(BM_DeleteAndRepatchHalf)->RangeMultiplier(2)->Range(32, 1024)->Complexity();
BENCHMARK_MAIN();
