#include "model/show/stepplan.h"

#include <cstring>

#include "model/show/composition.h"

namespace {

// What the step's levels depend on; the speed master and full do not
// change a target.
bool SameTargets(const CLiveControl &a, const CLiveControl &b)
{
    return a.bLiveMode == b.bLiveMode && a.nLevelMaster == b.nLevelMaster && a.bBlack == b.bBlack
           && a.bColorOverride == b.bColorOverride && a.ucOverrideR == b.ucOverrideR
           && a.ucOverrideG == b.ucOverrideG && a.ucOverrideB == b.ucOverrideB
           && a.ucOverrideW == b.ucOverrideW;
}

// A plain loop over three distinct buffers, which the compiler can
// vectorise; the arithmetic is MixLevelAt's, byte for byte.
void MixRun(unsigned char *pOut, const unsigned char *pFrom, const unsigned char *pTo, int nLength,
            double dx)
{
    for (int i = 0; i < nLength; ++i)
        pOut[i] = MixLevelAt(pFrom[i], pTo[i], dx);
}

} // namespace

bool CStepPlan::IsFor(const CStep *pStep, quint64 nGeneration, const CLiveControl &live) const
{
    return m_pStep == pStep && m_nGeneration == nGeneration && SameTargets(m_live, live);
}

void CStepPlan::Restart(const CStep *pStep, quint64 nGeneration, const CLiveControl &live)
{
    m_pStep = pStep;
    m_nGeneration = nGeneration;
    m_live = live;
    m_bFadeReady = false;
    m_bHoldReady = false;
    m_fadeRuns.clear();
    m_fadeLevels.clear();
    m_holdRuns.clear();
    m_holdLevels.clear();
    m_universes.clear();
}

void CStepPlan::Reserve(size_t nFadeChannels, size_t nHoldLevels, size_t nUniverses)
{
    m_fadeRuns.reserve(nFadeChannels);
    m_fadeLevels.reserve(2 * nFadeChannels);
    m_holdRuns.reserve(nHoldLevels);
    m_holdLevels.reserve(nHoldLevels);
    m_universes.reserve(nUniverses);
}

void CStepPlan::Append(std::vector<CRun> &runs, std::vector<unsigned char> &levels, Op eOp,
                       int nOffset, unsigned char ucLevel)
{
    // A channel right after the last run of the same kind extends it: the
    // writes stay in their order, only the loop gets longer.
    if (!runs.empty()) {
        CRun &last = runs.back();
        if (last.eOp == eOp && last.nOffset + last.nLength == nOffset
            && last.nLevel + last.nLength == int(levels.size())) {
            ++last.nLength;
            levels.push_back(ucLevel);
            return;
        }
    }
    CRun run;
    run.nOffset = nOffset;
    run.nLevel = int(levels.size());
    run.eOp = eOp;
    runs.push_back(run);
    levels.push_back(ucLevel);
}

void CStepPlan::AddMix(int nOffset, unsigned char ucTarget)
{
    Append(m_fadeRuns, m_fadeLevels, Op::Mix, nOffset, ucTarget);
}

void CStepPlan::AddCopy(int nOffset, unsigned char ucTarget)
{
    Append(m_fadeRuns, m_fadeLevels, Op::Copy, nOffset, ucTarget);
}

void CStepPlan::AddMix16(int nCoarse, int nFine, unsigned char ucTargetCoarse,
                         unsigned char ucTargetFine)
{
    CRun run;
    run.nOffset = nCoarse;
    run.nFine = nFine;
    run.nLevel = int(m_fadeLevels.size());
    run.eOp = Op::Mix16;
    m_fadeRuns.push_back(run);
    m_fadeLevels.push_back(ucTargetCoarse);
    m_fadeLevels.push_back(ucTargetFine);
}

void CStepPlan::AddHold(int nOffset, unsigned char ucLevel)
{
    Append(m_holdRuns, m_holdLevels, Op::Copy, nOffset, ucLevel);
}

void CStepPlan::Crossfade(unsigned char *pWork, const unsigned char *pSnapshot, float x) const
{
    const double dx = double(ClampFadePosition(x));
    const unsigned char *pLevels = m_fadeLevels.data();
    for (const CRun &run : m_fadeRuns) {
        const unsigned char *pTo = pLevels + run.nLevel;
        switch (run.eOp) {
        case Op::Mix:
            MixRun(pWork + run.nOffset, pSnapshot + run.nOffset, pTo, run.nLength, dx);
            break;
        case Op::Copy:
            std::memcpy(pWork + run.nOffset, pTo, size_t(run.nLength));
            break;
        case Op::Mix16: {
            const int v = MixLevel16At(pSnapshot[run.nOffset] * 256 + pSnapshot[run.nFine],
                                       pTo[0] * 256 + pTo[1], dx);
            // Coarse first: a pair whose partner is itself keeps the fine byte.
            pWork[run.nOffset] = static_cast<unsigned char>(v / 256);
            pWork[run.nFine] = static_cast<unsigned char>(v % 256);
            break;
        }
        }
    }
}

void CStepPlan::Hold(unsigned char *pWork) const
{
    const unsigned char *pLevels = m_holdLevels.data();
    for (const CRun &run : m_holdRuns)
        std::memcpy(pWork + run.nOffset, pLevels + run.nLevel, size_t(run.nLength));
}
