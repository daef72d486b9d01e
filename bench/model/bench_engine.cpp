// The 25 ms show tick (CShow::Tick + CShow::UpdateOutput as one unit) over
// 4, 16 and 64 fully patched universes in the scenarios that cost the most.
// Every tick is timed on its own with a steady clock into a preallocated
// array; each row reports the median and 99th percentile per tick and the
// heap allocations per tick (counted by a replaced operator new). A last
// table prints how the median grows from 4 to 16 and from 16 to 64
// universes: near 4 means linear.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "allocationcounter.h"
#include "model/fixture/fixture.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/livecontrol.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"

namespace {

constexpr int kWarmUpTicks = 20;
constexpr int kTimedTicks = 400;
constexpr int kLongTime = 1000000000; // a fade or wait that outlasts the run

struct CChannelSpec
{
    int nType;
    bool bFine;
    int nDimmerPreset; // -1 none; else kind 4 over 0-255
    int nDefault;      // -1 none; else a second preset 10-255 marked default
};

CProfile *MakeProfile(CShow &show, const std::vector<CChannelSpec> &specs)
{
    auto *pProfile = new CProfile;
    CChannelList &mode = pProfile->modes.first();
    for (const CChannelSpec &spec : specs) {
        auto *pChannel = new CProfileChannel;
        pChannel->nType = spec.nType;
        pChannel->nNumber = int(mode.size());
        mode.append(pChannel);
        if (spec.nDimmerPreset >= 0 || spec.nDefault >= 0) {
            auto *pLow = new CPreset;
            pLow->nType = spec.nDimmerPreset >= 0 ? 4 : 0;
            pLow->ucDmxStart = 0;
            pLow->ucDmxEnd = spec.nDefault >= 0 ? 9 : 255;
            pChannel->presets.append(pLow);
        }
        if (spec.nDefault >= 0) {
            auto *pOpen = new CPreset;
            pOpen->ucDmxStart = 10;
            pOpen->ucDmxEnd = 255;
            pOpen->ucDmxDefault = static_cast<unsigned char>(spec.nDefault);
            pOpen->bDefaultPreset = true;
            pChannel->presets.append(pOpen);
        }
        if (spec.bFine) {
            auto *pFine = new CProfileChannel;
            pFine->nType = spec.nType;
            pFine->nNumber = int(mode.size());
            pFine->bLsb = true;
            pFine->nPartner = pChannel->nNumber;
            pChannel->bMsb = true;
            pChannel->nPartner = pFine->nNumber;
            mode.append(pFine);
        }
    }
    pProfile->LinkChannels();
    pProfile->UpdateBeamExtent();
    pProfile->Analyse();
    show.loadedProfiles.append(pProfile);
    return pProfile;
}

enum class Scenario {
    EditHold,
    EditCrossfade,
    LiveMasterColour,
    LiveBlack,
    LiveFull,
    LivePrograms,
    Overrides,
};

// A show of nUniverses universes, every channel patched: per universe 30
// washes of 10 channels (dimmer, RGBW, 16-bit pan and tilt, shutter with a
// default preset; every tenth pan-inverted), 70 three-channel matrix pixels
// and 2 channel fixtures.
struct CBenchShow
{
    explicit CBenchShow(int nUniverses)
    {
        show.AllocUniverses(nUniverses);
        pWash = MakeProfile(show, {{7, false, 0, -1},
                                   {25, false, -1, -1},
                                   {26, false, -1, -1},
                                   {27, false, -1, -1},
                                   {31, false, -1, -1},
                                   {1, true, -1, -1},
                                   {2, true, -1, -1},
                                   {15, false, -1, 200}});
        pPixel = MakeProfile(show, {{25, false, -1, -1}, {26, false, -1, -1}, {27, false, -1, -1}});
        int nId = 1;
        for (int u = 0; u < nUniverses; ++u) {
            int nAt = 0;
            for (int i = 0; i < 30; ++i, nAt += 10) {
                const bool bInverted = nId % 10 == 0;
                washes.push_back(show.AddFixture(nAt, u, nId++, -1, QStringLiteral("W"), pWash,
                                                 bInverted, false, nullptr));
            }
            for (int i = 0; i < 70; ++i, nAt += 3)
                pixels.push_back(show.AddFixture(nAt, u, nId++, u, QStringLiteral("M"), pPixel,
                                                 false, false, nullptr));
            channels.push_back(show.GetChannelFixture(u, nAt++));
            channels.push_back(show.GetChannelFixture(u, nAt++));
        }
        show.UpdateActiveUniverses(true);
    }

    // Two steps over the given fixtures, their levels differing so a
    // crossfade has work to do.
    void AddSteps(CScene *pRecord, const std::vector<CFixture *> &targets, int nFade, int nWait)
    {
        for (int s = 0; s < 2; ++s) {
            auto *pStep = new CStep(pRecord, false);
            pStep->nFade = nFade;
            pStep->nWait = nWait;
            for (CFixture *pFixture : targets) {
                auto *pStepFixture = new CStepFixture(pFixture, pRecord, false);
                for (int i = 0; i < pStepFixture->nChannels; ++i)
                    pStepFixture->SetChannel(i, static_cast<unsigned char>(37 * (i + 1) + 101 * s));
                pStep->stepFixtures.append(pStepFixture);
            }
            pRecord->steps.append(pStep);
        }
        pRecord->ComputeDurations();
    }

    std::vector<CFixture *> Everything() const
    {
        std::vector<CFixture *> all(washes);
        all.insert(all.end(), pixels.begin(), pixels.end());
        all.insert(all.end(), channels.begin(), channels.end());
        return all;
    }

    CShow show;
    CProfile *pWash = nullptr;
    CProfile *pPixel = nullptr;
    std::vector<CFixture *> washes, pixels, channels;
};

struct CResult
{
    double dMedianUs = 0;
    double dP99Us = 0;
};

std::map<std::string, std::map<int, CResult>> g_results;

void Prepare(CBenchShow &rig, Scenario scenario, int nPrograms)
{
    CShow &show = rig.show;
    const bool bLive = scenario != Scenario::EditHold && scenario != Scenario::EditCrossfade
                       && scenario != Scenario::Overrides;
    const bool bHold = scenario == Scenario::EditHold || scenario == Scenario::Overrides;
    CScene *pScene = show.NewScene(0, QStringLiteral("S"));
    rig.AddSteps(pScene, rig.Everything(), bHold ? 0 : kLongTime, bHold ? kLongTime : 0);
    std::vector<CScene *> programs;
    for (int p = 0; p < nPrograms; ++p) {
        CScene *pProgram = show.NewProgram(p, QStringLiteral("P%1").arg(p));
        pProgram->bReleasePrograms = false;
        // Eight washes of one universe per program.
        std::vector<CFixture *> targets;
        const size_t nFirst = (size_t(p) * 8) % rig.washes.size();
        for (size_t i = 0; i < 8; ++i)
            targets.push_back(rig.washes[(nFirst + i) % rig.washes.size()]);
        rig.AddSteps(pProgram, targets, kLongTime, 0);
        programs.push_back(pProgram);
    }

    CLiveControl &live = show.liveControl;
    live.bLiveMode = bLive;
    if (scenario == Scenario::LiveMasterColour) {
        live.nLevelMaster = 75;
        live.bColorOverride = true;
        live.ucOverrideR = 200;
        live.ucOverrideW = 30;
    }
    live.bBlack = scenario == Scenario::LiveBlack;
    live.bFull = scenario == Scenario::LiveFull;
    if (scenario == Scenario::Overrides) {
        for (int u = 0; u < show.nUniverses; ++u) {
            for (int a = 0; a < CShow::kUniverseSize; ++a)
                show.SetChannelOverride(u, a, static_cast<unsigned char>(a), true);
        }
    }

    show.pCurrentScene = pScene;
    show.PlayCurrent(false, bLive);
    for (CScene *pProgram : programs) {
        show.pCurrentScene = pProgram;
        show.PlayCurrent(true, true);
    }
}

void RunTicks(benchmark::State &state, Scenario scenario, const std::string &strName, int nPrograms)
{
    const int nUniverses = int(state.range(0));
    CBenchShow rig(nUniverses);
    Prepare(rig, scenario, nPrograms);
    std::vector<double> times(kTimedTicks);
    long nAllocations = 0;

    for (auto _ : state) {
        for (int i = 0; i < kWarmUpTicks; ++i) {
            rig.show.Tick(25);
            rig.show.UpdateOutput();
        }
        StartCountingAllocations();
        for (int i = 0; i < kTimedTicks; ++i) {
            const auto start = std::chrono::steady_clock::now();
            rig.show.Tick(25);
            rig.show.UpdateOutput();
            const auto end = std::chrono::steady_clock::now();
            times[size_t(i)] = std::chrono::duration<double, std::micro>(end - start).count();
        }
        nAllocations = StopCountingAllocations();
        benchmark::DoNotOptimize(rig.show.OutputBuffer(0)[0]);
    }

    std::sort(times.begin(), times.end());
    CResult result;
    result.dMedianUs = times[times.size() / 2];
    result.dP99Us = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    g_results[strName][nUniverses] = result;
    state.counters["median_us"] = result.dMedianUs;
    state.counters["p99_us"] = result.dP99Us;
    state.counters["allocs_per_tick"] = double(nAllocations) / kTimedTicks;
    state.counters["playing"] = rig.show.bPlaying ? 1 : 0;
}

struct CScenarioRow
{
    const char *pszName;
    Scenario scenario;
    int nPrograms;
};

const CScenarioRow kScenarios[] = {
    {"edit_hold", Scenario::EditHold, 0},
    {"edit_crossfade", Scenario::EditCrossfade, 0},
    {"live_master75_colour", Scenario::LiveMasterColour, 0},
    {"live_black", Scenario::LiveBlack, 0},
    {"live_full", Scenario::LiveFull, 0},
    {"live_programs_1", Scenario::LivePrograms, 1},
    {"live_programs_10", Scenario::LivePrograms, 10},
    {"live_programs_50", Scenario::LivePrograms, 50},
    {"overrides_512xU", Scenario::Overrides, 0},
};

void PrintGrowth()
{
    std::printf("\n%-24s %12s %12s %14s\n", "scenario", "t(16)/t(4)", "t(64)/t(16)",
                "median@64 us");
    for (const CScenarioRow &row : kScenarios) {
        const auto it = g_results.find(row.pszName);
        if (it == g_results.end())
            continue;
        const auto &bySize = it->second;
        auto median = [&](int n) {
            const auto found = bySize.find(n);
            return found == bySize.end() ? 0.0 : found->second.dMedianUs;
        };
        auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        std::printf("%-24s %12.2f %12.2f %14.1f\n", row.pszName, ratio(median(16), median(4)),
                    ratio(median(64), median(16)), median(64));
    }
    // Programs grow linearly too: 10 and 50 programs against 1 at 64 universes.
    auto at64 = [](const char *pszName) {
        const auto it = g_results.find(pszName);
        if (it == g_results.end())
            return 0.0;
        const auto found = it->second.find(64);
        return found == it->second.end() ? 0.0 : found->second.dMedianUs;
    };
    const double d1 = at64("live_programs_1");
    const double d10 = at64("live_programs_10");
    const double d50 = at64("live_programs_50");
    if (d1 > 0 && d10 > 0)
        std::printf("programs at 64 universes: t(10)/t(1) %.2f, t(50)/t(10) %.2f\n", d10 / d1,
                    d50 / d10);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (const CScenarioRow &row : kScenarios) {
        const std::string strName = row.pszName;
        const Scenario scenario = row.scenario;
        const int nPrograms = row.nPrograms;
        benchmark::RegisterBenchmark(("engine/" + strName).c_str(),
                                     [=](benchmark::State &state) {
                                         RunTicks(state, scenario, strName, nPrograms);
                                     })
            ->Arg(4)
            ->Arg(16)
            ->Arg(64)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintGrowth();
    return 0;
}
