#pragma once

#include <QtGlobal>
#include <vector>

#include "model/show/livecontrol.h"

class CStep;
class CUniverseRows;

// What one player computed for its current step, kept while nothing that
// shapes it changes: the step's target levels, the crossfade as flat runs
// over the universe buffers (forced and used flags already applied), the
// levels a held step writes, and the universes the step writes. The engine
// builds the two parts on the first tick that needs them after a step
// change, a master change or an edit, into storage reserved when the player
// was made; every other tick only walks the runs. The fade sources are
// gathered from the player's snapshot beside the targets, once per
// snapshot, so a tick reads two short arrays instead of whole snapshots.
//
// The crossfade is first recorded in the order the reference engine writes
// it. When no byte is written twice (any sane patch), the order cannot
// matter, and FinishFade lays the plan out by address instead: one long mix
// run per stretch of written bytes, each followed by the 16-bit pairs and
// forced bytes that end in it, written over the mix. Long runs are what the
// compiler vectorises; a patch whose fixtures overlap keeps the recorded
// order.
//
// Offsets index universe buffers laid out as universe x 512 + address, the
// layout of the show's working universes; a player's snapshots are read
// universe by universe at the same offsets.
class CStepPlan
{
public:
    enum class Op : unsigned char
    {
        Mix,   // nLength 8-bit channels mixed from their sources to their targets
        Mix16, // one 16-bit pair, coarse at nOffset and fine at nFine
        Copy,  // nLength channels set to their targets (forced, or held)
    };
    static constexpr int kMaxRunLength = 0xFFFF;
    struct CRun
    {
        int nOffset = 0;
        int nFine = -1;
        int nLevel = 0; // first target (and source) level of the run
        quint16 nLength = 1;
        Op eOp = Op::Mix;
    };
    // A 16-bit pair of the address-ordered form, its halves found among
    // the mixed bytes' levels. Fine right after coarse (the usual layout):
    // nFine and nFineLevel are one more than nOffset and nLevel.
    struct CPair
    {
        int nOffset = 0;
        int nLevel = 0;
    };
    struct CFarPair
    {
        int nOffset = 0;
        int nFine = 0;
        int nLevel = 0;
        int nFineLevel = 0;
    };

    // True while the plan was made for this step under this model state and
    // these live settings.
    bool IsFor(const CStep *pStep, quint64 nGeneration, const CLiveControl &live) const;
    // Forgets both parts and keys the plan to the step; storage stays.
    void Restart(const CStep *pStep, quint64 nGeneration, const CLiveControl &live);
    void Reserve(size_t nFadeChannels, size_t nFadePairs, size_t nHoldLevels, size_t nUniverses);

    // The universes the step writes, ascending (filled by the engine after
    // a restart).
    std::vector<int> &Universes() { return m_universes; }

    // Crossfade part, recorded in writing order.
    bool HasFade() const { return m_bFadeReady; }
    void AddMix(int nOffset, unsigned char ucTarget);
    void AddMix16(int nCoarse, int nFine, unsigned char ucTargetCoarse, unsigned char ucTargetFine);
    void AddCopy(int nOffset, unsigned char ucTarget);
    // Ends the recording. pMarks is a zeroed scratch byte per universe byte
    // (left zeroed), pTargets the targets laid out like the universes.
    void FinishFade(unsigned char *pMarks, const unsigned char *pTargets);
    bool IsAddressOrdered() const { return m_bAddressOrdered; }
    // The fade sources of every run from a player's snapshots (a run may
    // reach from one universe into the next), marked with their version.
    bool HasSources(quint64 nSnapshotVersion) const { return m_nSourceVersion == nSnapshotVersion; }
    void GatherSources(const CUniverseRows &snapshots, quint64 nSnapshotVersion);
    // work = source x (1 - x) + x x target on every channel, 16-bit pairs as
    // one value, forced channels set to their targets.
    void Crossfade(unsigned char *pWork, float x) const;

    // Hold part: every byte the held step writes, with its level.
    bool HasHold() const { return m_bHoldReady; }
    void AddHold(int nOffset, unsigned char ucLevel);
    void FinishHold() { m_bHoldReady = true; }
    void Hold(unsigned char *pWork) const;

private:
    static void Append(std::vector<CRun> &runs, std::vector<unsigned char> &levels, Op eOp, int nOffset,
                       unsigned char ucLevel);
    static void AppendRun(std::vector<CRun> &runs, Op eOp, int nOffset, int nLevel);
    // The address-ordered form, when no byte is written twice; false, the
    // recorded runs left as they are, otherwise.
    bool OrderByAddress(unsigned char *pMarks, const unsigned char *pTargets);

    const CStep *m_pStep = nullptr;
    quint64 m_nGeneration = 0;
    CLiveControl m_live;
    bool m_bFadeReady = false;
    bool m_bHoldReady = false;
    bool m_bAddressOrdered = false;
    quint64 m_nSourceVersion = 0;
    std::vector<CRun> m_fadeRuns;
    std::vector<unsigned char> m_fadeLevels;
    std::vector<unsigned char> m_fadeSources; // indexed like m_fadeLevels
    // The address-ordered form's pairs (by address), pairs with a distant
    // fine half, and forced bytes (by address).
    std::vector<CPair> m_pairs;
    std::vector<CFarPair> m_farPairs;
    std::vector<CRun> m_copyRuns;
    std::vector<CRun> m_holdRuns;
    std::vector<unsigned char> m_holdLevels;
    std::vector<int> m_universes;
};
