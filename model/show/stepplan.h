#pragma once

#include <QtGlobal>
#include <vector>

#include "model/show/livecontrol.h"

class CStep;

// What one player computed for its current step, kept while nothing that
// shapes it changes: the step's target levels in the order its crossfade
// reads them, the crossfade itself as flat runs over the universe buffers
// (forced and used flags already applied), the levels a held step writes,
// and the universes the step writes. The engine builds the two parts on
// the first tick that needs them after a step change, a master change or
// an edit, into storage reserved when the player was made; every other
// tick only walks the runs.
//
// Offsets index universe buffers laid out as universe x 512 + address, the
// layout of the show's working universes and of a player's snapshots.
class CStepPlan
{
public:
    enum class Op : unsigned char {
        Mix,   // nLength 8-bit channels mixed from the snapshot to their targets
        Mix16, // one 16-bit pair, coarse at nOffset and fine at nFine
        Copy,  // nLength channels set to their targets (forced, or held)
    };
    struct CRun
    {
        int nOffset = 0;
        int nFine = -1;
        int nLevel = 0; // first target level of the run
        int nLength = 1;
        Op eOp = Op::Mix;
    };

    // True while the plan was made for this step under this model state and
    // these live settings.
    bool IsFor(const CStep *pStep, quint64 nGeneration, const CLiveControl &live) const;
    // Forgets both parts and keys the plan to the step; storage stays.
    void Restart(const CStep *pStep, quint64 nGeneration, const CLiveControl &live);
    void Reserve(size_t nFadeChannels, size_t nHoldLevels, size_t nUniverses);

    // The universes the step writes, ascending (filled by the engine after
    // a restart).
    std::vector<int> &Universes() { return m_universes; }

    // Crossfade part, appended in writing order.
    bool HasFade() const { return m_bFadeReady; }
    void AddMix(int nOffset, unsigned char ucTarget);
    void AddMix16(int nCoarse, int nFine, unsigned char ucTargetCoarse, unsigned char ucTargetFine);
    void AddCopy(int nOffset, unsigned char ucTarget);
    void FinishFade() { m_bFadeReady = true; }
    // work = snapshot x (1 - x) + x x target on every run, forced channels
    // set to their targets, in the order they were added.
    void Crossfade(unsigned char *pWork, const unsigned char *pSnapshot, float x) const;

    // Hold part: every byte the held step writes, with its level.
    bool HasHold() const { return m_bHoldReady; }
    void AddHold(int nOffset, unsigned char ucLevel);
    void FinishHold() { m_bHoldReady = true; }
    void Hold(unsigned char *pWork) const;

    // Sizes, for tests of the run merging.
    size_t FadeRunCount() const { return m_fadeRuns.size(); }
    size_t HoldRunCount() const { return m_holdRuns.size(); }

private:
    static void Append(std::vector<CRun> &runs, std::vector<unsigned char> &levels, Op eOp,
                       int nOffset, unsigned char ucLevel);

    const CStep *m_pStep = nullptr;
    quint64 m_nGeneration = 0;
    CLiveControl m_live;
    bool m_bFadeReady = false;
    bool m_bHoldReady = false;
    std::vector<CRun> m_fadeRuns;
    std::vector<unsigned char> m_fadeLevels;
    std::vector<CRun> m_holdRuns;
    std::vector<unsigned char> m_holdLevels;
    std::vector<int> m_universes;
};
