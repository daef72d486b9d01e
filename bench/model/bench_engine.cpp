// The 25 ms show tick (CShow::Tick + CShow::UpdateOutput as one unit) over
// 4 to 512 fully patched universes in the scenarios that cost the most,
// once through the planned engine and once through the reference engine
// (CShow::SetReferenceEngine), beside a floor: a plain 8-bit crossfade over
// as many bytes. Every tick is timed on its own with a steady clock into a
// preallocated array; each row reports the median and 99th percentile per
// tick and the heap allocations per tick (counted by a replaced operator
// new). The tables at the end print the cost per universe-tick of the
// three, their ratios, and how the median grows with the universe count.
//
// The memory rows play the live scene with one program per universe in a
// child process of their own, so that its peak resident memory (VmHWM)
// speaks of that show size alone, and report it beside the tick's median
// per universe.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

// The 20 unrecorded ticks come first so that anything built lazily is built before timing and
// allocation counting begin. With the 400 timed ones, a run advances the show by 420 x 25 = 10,500
// ms.
constexpr int kWarmUpTicks = 20;
constexpr int kTimedTicks = 400;
// Both steps of a record get this value, and 2 x 1,000,000,000 still fits a 32-bit int (limit
// 2,147,483,647). A larger value or a third step could overflow wherever durations are summed as
// int.
constexpr int kLongTime = 1000000000; // a fade or wait that outlasts the run

struct CChannelSpec
{
    // Copied to the channel and, when there is one, to its fine partner, so both carry the same
    // type.
    int nType;
    // A fine spec takes two channel slots, the coarse channel and its low byte directly after it.
    bool bFine;
    // Only the sign is looked at: any value from 0 up asks for the preset, and the value itself is
    // stored nowhere.
    int nDimmerPreset; // -1 none; else kind 4 over 0-255
    int nDefault;      // -1 none; else a second preset 10-255 marked default
};

// Turns the specs, in order, into the channels of the profile's first mode. The eight wash specs
// give ten channels because two of them are fine: type 7 gets number 0, the four colours 1 to 4,
// type 1 gets 5 and 6, type 2 gets 7 and 8, and type 15 gets 9.
CProfile *MakeProfile(CShow &show, const std::vector<CChannelSpec> &specs)
{
    auto *pProfile = new CProfile;
    // Relies on a newly made profile already holding one mode. It is taken by reference so that
    // the appends below land in the profile itself.
    CChannelList &mode = pProfile->modes.first();
    for (const CChannelSpec &spec : specs) {
        auto *pChannel = new CProfileChannel;
        pChannel->nType = spec.nType;
        // Read before the append, so the number equals the channel's index in the mode. The
        // partner links below are built from these numbers and depend on that.
        pChannel->nNumber = int(mode.size());
        mode.append(pChannel);
        // A spec with neither value gets no presets. A dimmer alone gets one preset of type 4 over
        // 0-255, while a default splits the range into 0-9 and 10-255 without gap or overlap.
        if (spec.nDimmerPreset >= 0 || spec.nDefault >= 0) {
            auto *pLow = new CPreset;
            pLow->nType = spec.nDimmerPreset >= 0 ? 4 : 0;
            pLow->ucDmxStart = 0;
            pLow->ucDmxEnd = spec.nDefault >= 0 ? 9 : 255;
            pChannel->presets.append(pLow);
        }
        // The default value has to lie in 10-255 to fall inside this preset. The wash passes 200.
        if (spec.nDefault >= 0) {
            auto *pOpen = new CPreset;
            pOpen->ucDmxStart = 10;
            pOpen->ucDmxEnd = 255;
            pOpen->ucDmxDefault = static_cast<unsigned char>(spec.nDefault);
            pOpen->bDefaultPreset = true;
            pChannel->presets.append(pOpen);
        }
        // The coarse channel is already in the mode, so the fine one gets the next number, and
        // each then stores the other's. For the type 1 spec of the wash, channel 5 names partner 6
        // and channel 6 names partner 5.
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
    // These run after the loop because partners and presets are complete only then. A channel
    // added later would not be covered by them.
    pProfile->LinkChannels();
    pProfile->UpdateBeamExtent();
    pProfile->Analyse();
    show.loadedProfiles.append(pProfile);
    return pProfile;
}

// Prepare turns each value into three choices: live or edit playback, resting or fading steps, and
// extra state such as overrides or live controls. A new value counts as live and fading unless it
// is added to the conditions there.
enum class Scenario
{
    EditHold,
    EditCrossfade,
    LiveMasterColour,
    LiveBlack,
    LiveFull,
    LivePrograms,
    LiveSceneAndPrograms, // a live scene crossfading everything, one program per universe
    Overrides,
};

// The report functions look up some of these sizes by number: PrintGrowth needs 4, 16 and 64, and
// the target lines need 150. Without them ratios print as 0 or the target lines stay out. The
// printed text "4-512" is fixed too and has to follow the ends of this list.
const int kSizes[] = {4, 16, 64, 150, 512};

// A show of nUniverses universes, every channel patched: per universe 30
// washes of 10 channels (dimmer, RGBW, 16-bit pan and tilt, shutter with a
// default preset; every tenth pan-inverted), 70 three-channel matrix pixels
// and 2 channel fixtures.
struct CBenchShow
{
    // Fills each universe exactly: 30 x 10 + 70 x 3 + 2 = 512 channels. Fixtures are stored
    // universe by universe, so the washes of universe u sit at indices 30u to 30u + 29, which
    // Prepare relies on when it picks targets.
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
        // Ids run on across universes, 100 for each, as the two channel fixtures take none.
        // Universe 0 uses 1-100, with washes on 1-30 and pixels on 31-100.
        int nId = 1;
        for (int u = 0; u < nUniverses; ++u) {
            int nAt = 0;
            for (int i = 0; i < 30; ++i, nAt += 10) {
                // Wash ids in universe u are 100u + 1 to 100u + 30, so exactly three washes per
                // universe are inverted, in universe 0 those with ids 10, 20 and 30.
                const bool bInverted = nId % 10 == 0;
                washes.push_back(
                    show.AddFixture(nAt, u, nId++, -1, QStringLiteral("W"), pWash, bInverted, false, nullptr));
            }
            for (int i = 0; i < 70; ++i, nAt += 3)
                pixels.push_back(show.AddFixture(nAt, u, nId++, u, QStringLiteral("M"), pPixel, false, false, nullptr));
            // The washes end at address 299 and the pixels at 509, which leaves 510 and 511 for
            // these two.
            channels.push_back(show.GetChannelFixture(u, nAt++));
            channels.push_back(show.GetChannelFixture(u, nAt++));
        }
        // Called once everything is patched, so that it sees the final set of fixtures.
        show.UpdateActiveUniverses(true);
    }

    // Two steps over the given fixtures, their levels differing so a
    // crossfade has work to do.
    void AddSteps(CScene *pRecord, const std::vector<CFixture *> &targets, int nFade, int nWait)
    {
        // The level is 37(i + 1) + 101s, cut to a byte. Channel 0 goes from 37 to 138; channel 4
        // goes from 185 to 286, which wraps to 30. The steps always differ by 101 modulo 256, so
        // no channel has equal levels in both and none stands still in a crossfade.
        for (int s = 0; s < 2; ++s) {
            auto *pStep = new CStep(pRecord, false);
            pStep->SetFade(nFade);
            pStep->SetWait(nWait);
            for (CFixture *pFixture : targets) {
                auto *pStepFixture = new CStepFixture(pFixture, pRecord, false);
                for (int i = 0; i < pStepFixture->nChannels; ++i)
                    pStepFixture->SetChannel(i, static_cast<unsigned char>(37 * (i + 1) + 101 * s));
                pStep->AppendStepFixture(pStepFixture);
            }
            pRecord->AppendStep(pStep);
        }
        // Has to follow the loop, since the durations depend on both steps being in the record.
        pRecord->ComputeDurations();
    }

    // Copies the pointers, not the fixtures. There are 102 per universe, so 408 at 4 universes and
    // 52,224 at 512.
    std::vector<CFixture *> Everything() const
    {
        std::vector<CFixture *> all(washes);
        all.insert(all.end(), pixels.begin(), pixels.end());
        all.insert(all.end(), channels.begin(), channels.end());
        return all;
    }

    // The fixtures below are made by this show and the two profiles are listed in it. The struct
    // holds bare pointers to them and deletes none itself.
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

// First key is the scenario name, bare for the planned engine and with "reference/" in front for
// the other; second key is the universe count. The "engine/" prefix of the registered benchmark
// names is not part of the key.
std::map<std::string, std::map<int, CResult>> g_results;

// Builds and starts a scenario: first the records with their steps, then the live controls or
// overrides, and playback last, so the first tick already meets the complete state.
void Prepare(CBenchShow &rig, Scenario scenario, int nPrograms)
{
    CShow &show = rig.show;
    const bool bLive =
        scenario != Scenario::EditHold && scenario != Scenario::EditCrossfade && scenario != Scenario::Overrides;
    // A holding scene gets no fade and an endless wait, all others an endless fade and no wait.
    // The run therefore stays in one phase and every timed tick does the same kind of work.
    const bool bHold = scenario == Scenario::EditHold || scenario == Scenario::Overrides;
    CScene *pScene = show.NewScene(0, QStringLiteral("S"));
    rig.AddSteps(pScene, rig.Everything(), bHold ? 0 : kLongTime, bHold ? kLongTime : 0);
    std::vector<CScene *> programs;
    // Here the program count follows the show size and replaces the argument, which is why callers
    // pass 0 for this scenario.
    const bool bOwnUniverse = scenario == Scenario::LiveSceneAndPrograms;
    if (bOwnUniverse)
        nPrograms = show.nUniverses;
    for (int p = 0; p < nPrograms; ++p) {
        CScene *pProgram = show.NewProgram(p, QStringLiteral("P%1").arg(p));
        pProgram->SetReleasePrograms(false);
        // Eight washes per program: one after the other, or the first eight
        // of the program's own universe.
        std::vector<CFixture *> targets;
        // With own universes, program p starts at wash 30p, the first one of universe p. Otherwise
        // programs take consecutive groups of eight and wrap: at 4 universes there are 120 washes,
        // so program 14 takes 112-119 and program 15 shares 0-7 with program 0. From 16 universes
        // (480 washes) on, 50 programs need 400 and none overlap.
        const size_t nFirst = bOwnUniverse ? size_t(p) * 30 : (size_t(p) * 8) % rig.washes.size();
        // The second modulo keeps the index in range should the wash count ever not be a multiple
        // of eight.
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
    // Overrides every channel of every universe. The value is the address cut to a byte, so 0-255
    // appears twice per universe.
    if (scenario == Scenario::Overrides) {
        for (int u = 0; u < show.nUniverses; ++u) {
            for (int a = 0; a < CShow::kUniverseSize; ++a)
                show.SetChannelOverride(u, a, static_cast<unsigned char>(a), true);
        }
    }

    // PlayCurrent acts on pCurrentScene, so the pointer is set before each call. The scene starts
    // first and the programs join it; afterwards the pointer stays on the last program, if there
    // was one.
    show.pCurrentScene = pScene;
    show.PlayCurrent(false, bLive);
    for (CScene *pProgram : programs) {
        show.pCurrentScene = pProgram;
        show.PlayCurrent(true, true);
    }
}

// Reports through counters, because the library's own time for the single iteration also includes
// the warm-up ticks. With more iterations the array would be overwritten and only the last round
// reported.
void RunTicks(benchmark::State &state, Scenario scenario, const std::string &strName, int nPrograms, bool bReference)
{
    const int nUniverses = int(state.range(0));
    CBenchShow rig(nUniverses);
    // Chosen before Prepare, so that building, starting and ticking all happen with the same
    // engine set.
    rig.show.SetReferenceEngine(bReference);
    Prepare(rig, scenario, nPrograms);
    // Sized before counting starts, so storing a time never allocates and the count belongs to the
    // ticks.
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
    // With 400 sorted times this is index 200, the upper of the two middle values.
    result.dMedianUs = times[times.size() / 2];
    // 400 x 99 / 100 = 396, so three of the 400 ticks rank above the reported value.
    result.dP99Us = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    g_results[(bReference ? "reference/" : "") + strName][nUniverses] = result;
    state.counters["median_us"] = result.dMedianUs;
    state.counters["p99_us"] = result.dP99Us;
    state.counters["allocs_per_tick"] = double(nAllocations) / kTimedTicks;
    // A 0 here means that playback had ended and the times are not those of a running scenario.
    state.counters["playing"] = rig.show.IsPlaying() ? 1 : 0;
}

// Peak resident memory of this process in kB, from /proc (0 when unread).
long PeakResidentKb()
{
    FILE *pStatus = std::fopen("/proc/self/status", "r");
    if (!pStatus)
        return 0;
    char szLine[256];
    long nKb = 0;
    while (std::fgets(szLine, sizeof szLine, pStatus)) {
        // The 6 is the length of "VmHWM:". atol skips the blanks after it and stops at the unit,
        // so only the number remains.
        if (std::strncmp(szLine, "VmHWM:", 6) == 0) {
            nKb = std::atol(szLine + 6);
            break;
        }
    }
    std::fclose(pStatus);
    return nKb;
}

// Travels through the pipe as raw bytes, so it must stay trivially copyable: no strings,
// containers or pointers.
struct CMemoryResult
{
    double dMedianUs = 0;
    long nPeakKb = 0;
};

std::map<int, CMemoryResult> g_memory;

// The live scene with one program per universe, built and ticked in a
// forked child; the parent only reads back the child's figures.
void RunMemory(benchmark::State &state)
{
    // Each size gets a fresh child, so memory held by one show cannot raise the peak of the next.
    // On an error the function returns before g_memory is written, and the size is left out of the
    // table.
    const int nUniverses = int(state.range(0));
    CMemoryResult result;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            state.SkipWithError("fork failed");
            return;
        }
        if (pid == 0) {
            close(fds[0]);
            // The peak starts again from what the child holds now (what it
            // shares with the parent), not from the parent's own peak.
            if (FILE *pClear = std::fopen("/proc/self/clear_refs", "w")) {
                // The text is buffered until fclose, which sends it, so the reset takes effect
                // before the rig is built. If the file cannot be opened, the measurement goes on
                // without it.
                std::fputs("5", pClear);
                std::fclose(pClear);
            }
            CMemoryResult measured;
            {
                CBenchShow rig(nUniverses);
                Prepare(rig, Scenario::LiveSceneAndPrograms, 0);
                std::vector<double> times(kTimedTicks);
                for (int i = 0; i < kWarmUpTicks; ++i) {
                    rig.show.Tick(25);
                    rig.show.UpdateOutput();
                }
                for (int i = 0; i < kTimedTicks; ++i) {
                    const auto start = std::chrono::steady_clock::now();
                    rig.show.Tick(25);
                    rig.show.UpdateOutput();
                    const auto end = std::chrono::steady_clock::now();
                    times[size_t(i)] = std::chrono::duration<double, std::micro>(end - start).count();
                }
                std::sort(times.begin(), times.end());
                measured.dMedianUs = times[times.size() / 2];
                // Read after the ticks, so the peak covers both building the show and playing it.
                measured.nPeakKb = PeakResidentKb();
            }
            const ssize_t nWritten = write(fds[1], &measured, sizeof measured);
            // Unlike exit, _exit neither runs exit handlers nor flushes stdio, so output the
            // parent had buffered at the fork is not printed a second time. The status tells the
            // parent whether the whole struct was written.
            _exit(nWritten == ssize_t(sizeof measured) ? 0 : 1);
        }
        // Must happen before the read. While the parent held a write end itself, a child that died
        // without writing would never produce end of file, and the read would block forever.
        close(fds[1]);
        const ssize_t nRead = read(fds[0], &result, sizeof result);
        close(fds[0]);
        int nStatus = 0;
        // Comes after the read, which already waits for the child's figures; this collects the
        // exit status and leaves no zombie.
        waitpid(pid, &nStatus, 0);
        // Both checks are needed: a child that dies early yields a short read, and one that fails
        // later is caught by its status.
        if (nRead != ssize_t(sizeof result) || !WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0) {
            state.SkipWithError("the measuring child failed");
            return;
        }
    }
    g_memory[nUniverses] = result;
    state.counters["peak_rss_mb"] = double(result.nPeakKb) / 1024.0;
    state.counters["median_us"] = result.dMedianUs;
    // Microseconds times 1000 over the universe count: a median of 300 us at 150 universes is 2000
    // ns each.
    state.counters["ns_per_universe"] = result.dMedianUs * 1000.0 / nUniverses;
}

void PrintMemory()
{
    if (g_memory.empty())
        return;
    std::printf("\n%-28s %5s %14s %20s\n", "scene + a program per universe", "U", "peak RSS MB",
                "ns per universe-tick");
    for (const auto &[nUniverses, result] : g_memory)
        std::printf("%-28s %5d %14.1f %20.1f\n", "", nUniverses, double(result.nPeakKb) / 1024.0,
                    result.dMedianUs * 1000.0 / nUniverses);
}

struct CScenarioRow
{
    // Serves as benchmark name and as key into g_results. The report functions repeat
    // "live_scene_programs" and the three "live_programs_" names as literals, so a renamed row has
    // to be changed there as well.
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
    {"live_scene_programs", Scenario::LiveSceneAndPrograms, 0},
    {"overrides_512xU", Scenario::Overrides, 0},
};

// The floor: an 8-bit crossfade of as many bytes as the universes hold,
// from one buffer to another into a third, the position moving every tick.
std::map<int, double> g_floorMedianUs;

void RunFloor(benchmark::State &state)
{
    const int nUniverses = int(state.range(0));
    const size_t nBytes = size_t(nUniverses) * CShow::kUniverseSize;
    std::vector<unsigned char> source(nBytes), target(nBytes), out(nBytes);
    for (size_t i = 0; i < nBytes; ++i) {
        source[i] = static_cast<unsigned char>(i * 7);
        target[i] = static_cast<unsigned char>(255 - i * 13);
    }
    std::vector<double> times(kTimedTicks);
    for (auto _ : state) {
        for (int i = 0; i < kWarmUpTicks + kTimedTicks; ++i) {
            // Runs 0 to 255 and then starts over, so pass 256 uses 0 again. It never reaches 256,
            // the weight at which the output would equal the target.
            const unsigned k = unsigned(i % 256);
            const auto start = std::chrono::steady_clock::now();
            // Universe by universe: a fixed length the compiler vectorises.
            for (size_t nBase = 0; nBase < nBytes; nBase += CShow::kUniverseSize) {
                const unsigned char *pFrom = source.data() + nBase;
                const unsigned char *pTo = target.data() + nBase;
                unsigned char *pOut = out.data() + nBase;
                // The weights add up to 256, so the shift by 8 divides them out. From 100 to 200
                // at k = 64: (100 x 192 + 200 x 64) >> 8 = 32000 >> 8 = 125. The largest sum, 255
                // x 256 = 65280, is far from overflowing.
                for (int b = 0; b < CShow::kUniverseSize; ++b)
                    pOut[b] = static_cast<unsigned char>((pFrom[b] * (256u - k) + pTo[b] * k) >> 8);
            }
            // Keeps the compiler from dropping the stores of a pass as dead because the next pass
            // overwrites them.
            benchmark::ClobberMemory();
            const auto end = std::chrono::steady_clock::now();
            if (i >= kWarmUpTicks)
                times[size_t(i - kWarmUpTicks)] = std::chrono::duration<double, std::micro>(end - start).count();
        }
        benchmark::DoNotOptimize(out.data());
    }
    std::sort(times.begin(), times.end());
    g_floorMedianUs[nUniverses] = times[times.size() / 2];
    state.counters["median_us"] = g_floorMedianUs[nUniverses];
}

// Uses find rather than operator[], so asking for a row that did not run, for instance because of
// a benchmark filter, adds no empty entry. The 0 it returns means "not measured" to the callers.
double MedianUs(const std::string &strName, int nUniverses)
{
    const auto it = g_results.find(strName);
    if (it == g_results.end())
        return 0.0;
    const auto found = it->second.find(nUniverses);
    return found == it->second.end() ? 0.0 : found->second.dMedianUs;
}

// ns per universe-tick of the planned engine, the reference engine and the
// floor, with reference / engine and engine / floor, for every scenario.
void PrintPerUniverse()
{
    std::printf("\n%-24s %5s %12s %12s %10s %12s %14s\n", "ns per universe-tick", "U", "engine", "reference", "floor",
                "ref/engine", "engine/floor");
    for (const CScenarioRow &row : kScenarios) {
        for (int nUniverses : kSizes) {
            const double dEngine = MedianUs(row.pszName, nUniverses) * 1000.0 / nUniverses;
            const double dReference =
                MedianUs(std::string("reference/") + row.pszName, nUniverses) * 1000.0 / nUniverses;
            const double dFloor = g_floorMedianUs[nUniverses] * 1000.0 / nUniverses;
            // Skips sizes the planned engine did not run. A missing reference or floor still
            // leaves the row in, with 0 in its columns.
            if (dEngine <= 0)
                continue;
            std::printf("%-24s %5d %12.1f %12.1f %10.1f %12.2f %14.1f\n", row.pszName, nUniverses, dEngine, dReference,
                        dFloor, dEngine > 0 ? dReference / dEngine : 0.0, dFloor > 0 ? dEngine / dFloor : 0.0);
        }
    }

    // The targets, on the live scene with one program per universe.
    const char *pszMain = "live_scene_programs";
    auto perUniverse = [&](const std::string &strName, int n) { return MedianUs(strName, n) * 1000.0 / n; };
    const double dEngine150 = perUniverse(pszMain, 150);
    const double dReference150 = perUniverse(std::string("reference/") + pszMain, 150);
    double dWorstFloorRatio = 0;
    double dLowest = 0;
    double dHighest = 0;
    // Collects the worst floor ratio and the spread of the cost per universe over the sizes that
    // ran. A dLowest of 0 means that no size has been seen yet, so the first one sets it directly.
    for (int nUniverses : kSizes) {
        const double dEngine = perUniverse(pszMain, nUniverses);
        const double dFloor = g_floorMedianUs[nUniverses] * 1000.0 / nUniverses;
        if (dEngine <= 0)
            continue;
        if (dFloor > 0)
            dWorstFloorRatio = std::max(dWorstFloorRatio, dEngine / dFloor);
        dLowest = dLowest > 0 ? std::min(dLowest, dEngine) : dEngine;
        dHighest = std::max(dHighest, dEngine);
    }
    // All three target lines depend on both engines having run at 150 universes.
    if (dEngine150 > 0 && dReference150 > 0) {
        // The verdict multiplies instead of comparing with the rounded 0.333: 100 ns against 300
        // ns is exactly one third and counts as met.
        std::printf("\n%s at 150 universes: engine / reference %.3f (target at most 0.333): %s\n", pszMain,
                    dEngine150 / dReference150, dEngine150 * 3 <= dReference150 ? "met" : "MISSED");
        std::printf("%s, worst engine / floor over 4-512 universes %.1f (target at most 30): %s\n", pszMain,
                    dWorstFloorRatio, dWorstFloorRatio <= 30 ? "met" : "MISSED");
        std::printf("%s, engine per universe highest / lowest over 4-512 universes %.3f (target at most 1.2): %s\n",
                    pszMain, dHighest / dLowest, dHighest <= 1.2 * dLowest ? "met" : "MISSED");
    }
}

// Each step compares four times as many universes, so a ratio near 4 means linear growth. The bare
// row names select the planned engine's results only.
void PrintGrowth()
{
    std::printf("\n%-24s %12s %12s %14s\n", "engine scenario", "t(16)/t(4)", "t(64)/t(16)", "median@64 us");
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
    // Only d1 and d10 are divisors, so only they are checked. All three runs also play the scene
    // over every fixture, and that shared cost pulls the ratios below the plain 10 and 5.
    if (d1 > 0 && d10 > 0)
        std::printf("programs at 64 universes: t(10)/t(1) %.2f, t(50)/t(10) %.2f\n", d10 / d1, d50 / d10);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // First, while the process is still small: the children share its pages.
    auto *pMemory = benchmark::RegisterBenchmark("memory/live_scene_programs", RunMemory);
    for (int nUniverses : {4, 150, 512})
        pMemory->Arg(nUniverses);
    pMemory->Iterations(1)->Unit(benchmark::kMillisecond);
    for (const CScenarioRow &row : kScenarios) {
        const std::string strName = row.pszName;
        // Copied into locals because the lambda below captures by value and runs only after this
        // loop has ended.
        const Scenario scenario = row.scenario;
        const int nPrograms = row.nPrograms;
        for (bool bReference : {false, true}) {
            auto *pBench = benchmark::RegisterBenchmark(
                ((bReference ? "reference/" : "engine/") + strName).c_str(),
                [=](benchmark::State &state) { RunTicks(state, scenario, strName, nPrograms, bReference); });
            for (int nUniverses : kSizes)
                pBench->Arg(nUniverses);
            // One iteration is enough, as RunTicks loops over its 420 ticks itself; more would
            // only repeat the run. Ten scenarios, two engines and five sizes make 100 such rows.
            pBench->Iterations(1)->Unit(benchmark::kMillisecond);
        }
    }
    auto *pFloor = benchmark::RegisterBenchmark("floor/crossfade_8bit", RunFloor);
    for (int nUniverses : kSizes)
        pFloor->Arg(nUniverses);
    pFloor->Iterations(1)->Unit(benchmark::kMillisecond);
    // Follows the registrations and takes the library's own flags out of argc and argv, among them
    // the filter that decides which rows run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The tables read the maps that the benchmarks fill, so they can only be printed after the
    // run.
    PrintGrowth();
    PrintPerUniverse();
    PrintMemory();
    return 0;
}
