#include "model/show/stepplan.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "model/show/composition.h"
#include "model/show/universerows.h"

namespace {

// What a position of the scratch marks holds while the address-ordered form
// is made.
enum : unsigned char
{
    kFree = 0,
    kMixed,
    kCopied,
    kCoarse,
    kFine
};

// What the step's levels depend on; the speed master and full do not
// change a target.
bool SameTargets(const CLiveControl &a, const CLiveControl &b)
{
    return a.bLiveMode == b.bLiveMode && a.nLevelMaster == b.nLevelMaster && a.bBlack == b.bBlack &&
           a.bColorOverride == b.bColorOverride && a.ucOverrideR == b.ucOverrideR && a.ucOverrideG == b.ucOverrideG &&
           a.ucOverrideB == b.ucOverrideB && a.ucOverrideW == b.ucOverrideW;
}

// A plain loop over three distinct buffers, which the compiler can
// vectorise; the arithmetic is MixLevelAt's, byte for byte.
void MixRun(unsigned char *pOut, const unsigned char *pFrom, const unsigned char *pTo, int nLength, double dx)
{
    for (int i = 0; i < nLength; ++i)
        pOut[i] = MixLevelAt(pFrom[i], pTo[i], dx);
}

// Both halves of a 16-bit mix (never negative, so / and % are shifts).
void PutMix16(unsigned char *pWork, int nCoarse, int nFine, int nSource, int nTarget, double dx)
{
    const unsigned v = unsigned(MixLevel16At(nSource, nTarget, dx));
    // Coarse first: a pair whose partner is itself keeps the fine byte.
    pWork[nCoarse] = static_cast<unsigned char>(v >> 8);
    pWork[nFine] = static_cast<unsigned char>(v & 0xFF);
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
    m_bAddressOrdered = false;
    m_nSourceVersion = 0;
    m_fadeRuns.clear();
    m_fadeLevels.clear();
    m_pairs.clear();
    m_farPairs.clear();
    m_copyRuns.clear();
    m_holdRuns.clear();
    m_holdLevels.clear();
    m_universes.clear();
}

void CStepPlan::Reserve(size_t nFadeChannels, size_t nFadePairs, size_t nHoldLevels, size_t nUniverses)
{
    m_fadeRuns.reserve(nFadeChannels);
    m_fadeLevels.reserve(2 * nFadeChannels);
    m_fadeSources.reserve(2 * nFadeChannels);
    m_pairs.reserve(nFadePairs);
    m_farPairs.reserve(nFadePairs); // every pair passes through it while the plan is laid out
    m_holdRuns.reserve(nHoldLevels);
    m_holdLevels.reserve(nHoldLevels);
    m_universes.reserve(nUniverses);
}

void CStepPlan::AppendRun(std::vector<CRun> &runs, Op eOp, int nOffset, int nLevel)
{
    // A byte right after the last run of the same kind, with the next level,
    // extends it: the writes stay in their order, only the loop gets longer.
    if (!runs.empty()) {
        CRun &last = runs.back();
        if (last.eOp == eOp && last.nOffset + last.nLength == nOffset && last.nLevel + last.nLength == nLevel &&
            last.nLength < kMaxRunLength) {
            ++last.nLength;
            return;
        }
    }
    CRun run;
    run.nOffset = nOffset;
    run.nLevel = nLevel;
    run.eOp = eOp;
    runs.push_back(run);
}

void CStepPlan::Append(std::vector<CRun> &runs, std::vector<unsigned char> &levels, Op eOp, int nOffset,
                       unsigned char ucLevel)
{
    AppendRun(runs, eOp, nOffset, int(levels.size()));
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

void CStepPlan::AddMix16(int nCoarse, int nFine, unsigned char ucTargetCoarse, unsigned char ucTargetFine)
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

void CStepPlan::FinishFade(unsigned char *pMarks, const unsigned char *pTargets)
{
    m_bAddressOrdered = OrderByAddress(pMarks, pTargets);
    m_bFadeReady = true;
}

bool CStepPlan::OrderByAddress(unsigned char *pMarks, const unsigned char *pTargets)
{
    // Every byte the recorded runs write, marked with how it is written; a
    // byte met twice keeps the recorded order.
    bool bOnce = true;
    int nFirst = INT_MAX;
    int nLast = -1;
    auto mark = [&](int nOffset, unsigned char ucHow) {
        if (pMarks[nOffset] != kFree)
            bOnce = false;
        else
            pMarks[nOffset] = ucHow;
        nFirst = std::min(nFirst, nOffset);
        nLast = std::max(nLast, nOffset);
    };
    for (const CRun &run : std::as_const(m_fadeRuns)) {
        if (run.eOp == Op::Mix16) {
            mark(run.nOffset, kCoarse);
            mark(run.nFine, kFine);
            continue;
        }
        for (int i = 0; i < run.nLength; ++i)
            mark(run.nOffset + i, run.eOp == Op::Mix ? kMixed : kCopied);
    }
    if (!bOnce || nLast < 0) {
        for (int nOffset = nFirst; nOffset <= nLast; ++nOffset)
            pMarks[nOffset] = kFree;
        return false;
    }

    // The pairs, coarse and fine offsets for now; their levels once the
    // mixed bytes are laid out.
    for (const CRun &run : std::as_const(m_fadeRuns)) {
        if (run.eOp == Op::Mix16)
            m_farPairs.push_back({run.nOffset, run.nFine, 0, 0});
    }
    // One mix over every written byte, pairs and forced bytes included: they
    // are written again, with their own values, after it.
    m_fadeRuns.clear();
    m_fadeLevels.clear();
    for (int nOffset = nFirst; nOffset <= nLast; ++nOffset) {
        const unsigned char ucHow = pMarks[nOffset];
        if (ucHow == kFree)
            continue;
        pMarks[nOffset] = kFree;
        if (ucHow == kCopied)
            AppendRun(m_copyRuns, Op::Copy, nOffset, int(m_fadeLevels.size()));
        Append(m_fadeRuns, m_fadeLevels, Op::Mix, nOffset, pTargets[nOffset]);
    }
    // Every written byte now has a level: found through the mix runs, which
    // run by address.
    auto levelOf = [this](int nOffset) {
        const auto it = std::upper_bound(m_fadeRuns.cbegin(), m_fadeRuns.cend(), nOffset,
                                         [](int n, const CRun &run) { return n < run.nOffset; });
        const CRun &run = *(it - 1);
        return run.nLevel + (nOffset - run.nOffset);
    };
    for (CFarPair &pair : m_farPairs) {
        pair.nLevel = levelOf(pair.nOffset);
        pair.nFineLevel = levelOf(pair.nFine);
        if (pair.nFine == pair.nOffset + 1)
            m_pairs.push_back({pair.nOffset, pair.nLevel});
    }
    m_farPairs.erase(std::remove_if(m_farPairs.begin(), m_farPairs.end(),
                                    [](const CFarPair &pair) { return pair.nFine == pair.nOffset + 1; }),
                     m_farPairs.end());
    std::sort(m_pairs.begin(), m_pairs.end(), [](const CPair &a, const CPair &b) { return a.nOffset < b.nOffset; });
    return true;
}

void CStepPlan::AddHold(int nOffset, unsigned char ucLevel)
{
    Append(m_holdRuns, m_holdLevels, Op::Copy, nOffset, ucLevel);
}

void CStepPlan::GatherSources(const CUniverseRows &snapshots, quint64 nSnapshotVersion)
{
    constexpr int kRow = CUniverseRows::kRowSize;
    m_fadeSources.resize(m_fadeLevels.size());
    unsigned char *pSources = m_fadeSources.data();
    // The plan writes only universes the snapshots hold, so a row is there.
    auto byteAt = [&](int nOffset) { return snapshots.Row(nOffset / kRow)[nOffset % kRow]; };
    for (const CRun &run : m_fadeRuns) {
        switch (run.eOp) {
        case Op::Mix: {
            // Universe by universe: a run may cross from one into the next.
            int nOffset = run.nOffset;
            int nDone = 0;
            while (nDone < run.nLength) {
                const int nAt = nOffset % kRow;
                const int nChunk = std::min(int(run.nLength) - nDone, kRow - nAt);
                std::memcpy(pSources + run.nLevel + nDone, snapshots.Row(nOffset / kRow) + nAt, size_t(nChunk));
                nDone += nChunk;
                nOffset += nChunk;
            }
            break;
        }
        case Op::Mix16:
            pSources[run.nLevel] = byteAt(run.nOffset);
            pSources[run.nLevel + 1] = byteAt(run.nFine);
            break;
        case Op::Copy:
            break; // a forced channel does not fade
        }
    }
    m_nSourceVersion = nSnapshotVersion;
}

void CStepPlan::Crossfade(unsigned char *pWork, float x) const
{
    const double dx = double(ClampFadePosition(x));
    const unsigned char *pLevels = m_fadeLevels.data();
    const unsigned char *pSources = m_fadeSources.data();
    auto value16 = [](const unsigned char *pBytes, int nCoarse, int nFine) {
        return pBytes[nCoarse] * 256 + pBytes[nFine];
    };
    // In the address-ordered form a pair or forced run is written right
    // after the mix run that holds its last byte, while that run's bytes
    // are still in the cache; no later run touches them.
    const CPair *pPair = m_pairs.data();
    const CPair *pPairsEnd = pPair + m_pairs.size();
    const CRun *pCopy = m_copyRuns.data();
    const CRun *pCopiesEnd = pCopy + m_copyRuns.size();
    for (const CRun &run : m_fadeRuns) {
        const unsigned char *pTo = pLevels + run.nLevel;
        const unsigned char *pFrom = pSources + run.nLevel;
        switch (run.eOp) {
        case Op::Mix:
            MixRun(pWork + run.nOffset, pFrom, pTo, run.nLength, dx);
            break;
        case Op::Copy:
            std::memcpy(pWork + run.nOffset, pTo, run.nLength);
            break;
        case Op::Mix16:
            PutMix16(pWork, run.nOffset, run.nFine, value16(pFrom, 0, 1), value16(pTo, 0, 1), dx);
            break;
        }
        const int nEnd = run.nOffset + run.nLength;
        for (; pPair != pPairsEnd && pPair->nOffset + 1 < nEnd; ++pPair)
            PutMix16(pWork, pPair->nOffset, pPair->nOffset + 1, value16(pSources, pPair->nLevel, pPair->nLevel + 1),
                     value16(pLevels, pPair->nLevel, pPair->nLevel + 1), dx);
        for (; pCopy != pCopiesEnd && pCopy->nOffset + pCopy->nLength <= nEnd; ++pCopy)
            std::memcpy(pWork + pCopy->nOffset, pLevels + pCopy->nLevel, pCopy->nLength);
    }
    for (const CFarPair &pair : m_farPairs)
        PutMix16(pWork, pair.nOffset, pair.nFine, value16(pSources, pair.nLevel, pair.nFineLevel),
                 value16(pLevels, pair.nLevel, pair.nFineLevel), dx);
}

void CStepPlan::Hold(unsigned char *pWork) const
{
    const unsigned char *pLevels = m_holdLevels.data();
    for (const CRun &run : m_holdRuns)
        std::memcpy(pWork + run.nOffset, pLevels + run.nLevel, run.nLength);
}
