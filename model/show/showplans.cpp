// The planned tick: what the reference engine recomputes on every tick is
// computed once per step (targets, forced and used flags, the bytes a held
// step writes) and once per patch (where crossfades, full and inversion
// write), and each tick only walks flat runs over the universe buffers.
//
// Exactness comes from building every plan with the reference routines
// themselves: the step's levels go through CStep::ComputeLevels into the
// fade-target buffer exactly as the reference crossfade computes them, and
// the plan keeps the bytes it reads. Nothing the plan keeps may change
// while it is used: the generation counter (InvalidateEngineCaches) and the
// live settings in the plan's key say when it must be built again.

#include <QtGlobal>
#include <algorithm>
#include <cstring>

#include "model/fixture/fixture.h"
#include "model/show/enginegeneration.h"
#include "model/show/patchplan.h"
#include "model/show/scene.h"
#include "model/show/sceneplayer.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "model/show/stepplan.h"
#include "model/show/universerows.h"

namespace {

constexpr int kSize = CShow::kUniverseSize;

} // namespace

const CPatchPlan &CShow::CurrentPatchPlan()
{
    const quint64 nGeneration = EngineCacheGeneration();
    if (!m_pPatchPlan->IsCurrent(*this, nGeneration, m_nAllocated))
        m_pPatchPlan->Build(*this, nGeneration, m_nAllocated);
    return *m_pPatchPlan;
}

void CShow::ReservePlan(CScenePlayer &player)
{
    const CScene *pScene = player.pScene;
    if (!pScene || m_nAllocated <= 0)
        return;
    // A scene fades every patched channel; a program only its step's.
    size_t nFade = 0;
    size_t nPairs = 0;
    if (!pScene->IsProgram()) {
        for (const CPatchPlan::CChannel &channel : CurrentPatchPlan().SceneChannels()) {
            ++nFade;
            nPairs += channel.nFine >= 0 ? 1 : 0;
        }
    }
    size_t nHold = 0;
    size_t nUniverses = 0;
    for (const CStep *pStep : pScene->Steps()) {
        if (!pStep)
            continue;
        size_t nStepFade = 0;
        size_t nStepPairs = 0;
        size_t nStepHold = 0;
        for (const CStepFixture *pStepFixture : pStep->StepFixtures()) {
            if (!pStepFixture)
                continue;
            const CFixture *pFixture = pStepFixture->pFixture;
            if (pScene->IsProgram()) {
                CPatchPlan::ForEachChannel(pFixture, pFixture && !pFixture->pProfile, m_nAllocated,
                                           [&](int, int nFine) {
                                               ++nStepFade;
                                               nStepPairs += nFine >= 0 ? 1 : 0;
                                           });
            }
            nStepHold += size_t(std::min<qsizetype>(pStepFixture->levels.size(), kSize));
        }
        nFade = std::max(nFade, nStepFade);
        nPairs = std::max(nPairs, nStepPairs);
        nHold = std::max(nHold, nStepHold);
        nUniverses = std::max(nUniverses, std::min(size_t(pStep->StepFixtures().size()), size_t(m_nAllocated)));
    }
    player.Plan().Reserve(nFade, nPairs, nHold, nUniverses);
}

void CShow::PreparePlayer(CScenePlayer &player)
{
    CScene *pScene = player.pScene;
    if (!pScene || m_nAllocated <= 0)
        return;
    for (const CStep *pStep : std::as_const(pScene->Steps())) {
        if (!pStep)
            continue;
        for (const CStepFixture *pStepFixture : pStep->StepFixtures()) {
            const CFixture *pFixture = pStepFixture ? pStepFixture->pFixture : nullptr;
            if (!pFixture || !IsUniverseValid(pFixture->nUniverse))
                continue;
            const int u = pFixture->nUniverse;
            pScene->MakeForcedRow(u); // made here, so black and the override need not make it in the tick
            if (!player.EnterUniverse(u) || !player.IsProgramPlayer())
                continue;
            // A program's snapshot of a universe it never wrote was never
            // read; from now on it is, and the stage as it stands is the
            // fade source (a new player takes its snapshot right after).
            if (unsigned char *pSnapshot = player.WritableSnapshot(u))
                std::memcpy(pSnapshot, WorkBuffer(u), kSize);
        }
    }
    ReservePlan(player);
}

void CShow::PreparePlayersAfterEdits()
{
    const quint64 nGeneration = EngineCacheGeneration();
    if (nGeneration == m_nPreparedGeneration)
        return;
    m_nPreparedGeneration = nGeneration;
    if (m_pPlayer)
        PreparePlayer(*m_pPlayer);
    for (CScenePlayer *pProgramPlayer : std::as_const(m_programPlayers)) {
        if (pProgramPlayer)
            PreparePlayer(*pProgramPlayer);
    }
}

CStepPlan &CShow::PlanFor(CScenePlayer &player, CStep *pStep)
{
    CStepPlan &plan = player.Plan();
    const quint64 nGeneration = EngineCacheGeneration();
    if (plan.IsFor(pStep, nGeneration, liveControl))
        return plan;
    plan.Restart(pStep, nGeneration, liveControl);
    // The universes the step writes: those of its fixtures, each once. A
    // fresh mark per step spares clearing a flag for every universe.
    if (++m_nUniverseMark == 0) {
        std::fill(m_universeMarks.begin(), m_universeMarks.end(), 0);
        m_nUniverseMark = 1;
    }
    std::vector<int> &universes = plan.Universes();
    for (const CStepFixture *pStepFixture : std::as_const(pStep->StepFixtures())) {
        const CFixture *pFixture = pStepFixture ? pStepFixture->pFixture : nullptr;
        if (!pFixture || !IsUniverseValid(pFixture->nUniverse))
            continue;
        quint32 &nMark = m_universeMarks[size_t(pFixture->nUniverse)];
        if (nMark != m_nUniverseMark) {
            nMark = m_nUniverseMark;
            universes.push_back(pFixture->nUniverse);
        }
    }
    std::sort(universes.begin(), universes.end());
    return plan;
}

void CShow::FadeStep(CScenePlayer *pFading, CStep *pStep, float x)
{
    if (m_bReferenceEngine) {
        Crossfade(pFading, pStep, x);
        return;
    }
    if (!pFading || !pFading->pScene || !pStep || m_nAllocated <= 0)
        return;
    CStepPlan &plan = PlanFor(*pFading, pStep);
    if (!plan.HasFade())
        BuildFadePlan(*pFading, pStep);
    if (!plan.HasSources(pFading->SnapshotVersion()))
        plan.GatherSources(pFading->Snapshots(), pFading->SnapshotVersion());
    plan.Crossfade(m_work.data(), x);
}

void CShow::HoldStep(CScenePlayer *pHolding, CStep *pStep)
{
    if (m_bReferenceEngine) {
        pStep->ComputeLevels(m_work.data(), m_nAllocated, liveControl);
        return;
    }
    if (!pHolding || m_nAllocated <= 0)
        return;
    CStepPlan &plan = PlanFor(*pHolding, pStep);
    if (!plan.HasHold())
        BuildHoldPlan(*pHolding, pStep);
    plan.Hold(m_work.data());
}

void CShow::BuildFadePlan(CScenePlayer &player, CStep *pStep)
{
    CScene *pScene = player.pScene;
    CStepPlan &plan = player.Plan();
    const bool bProgram = pScene->IsProgram();

    // The targets and forced bits as the reference crossfade makes them: a
    // scene clears every universe, a program only those its step writes.
    if (bProgram) {
        for (int u : std::as_const(plan.Universes())) {
            std::memset(FadeTargetBuffer(u), 0, kSize);
            if (unsigned char *pForced = pScene->FindForcedMask(u))
                std::memset(pForced, 0, kSize);
        }
    } else {
        std::fill(m_fadeTarget.begin(), m_fadeTarget.end(), 0);
        for (int u = 0; u < pScene->nUniverses; ++u) {
            if (unsigned char *pForced = pScene->FindForcedMask(u))
                std::memset(pForced, 0, kSize);
        }
    }
    pStep->ComputeLevels(m_fadeTarget.data(), m_nAllocated, liveControl);

    // One run entry per channel the reference crossfade writes, in its
    // order, with the target it reads and the flags it tests.
    const unsigned char *pTarget = m_fadeTarget.data();
    const CUniverseRows &snapshots = player.Snapshots();
    const CScene *pConstScene = pScene;
    auto add = [&](int nOffset, int nFine, bool bUsedOnly) {
        const int u = nOffset / kSize;
        const int p = nOffset % kSize;
        if (!snapshots.HasRow(u))
            return; // no fade source there (a player holds every universe its steps write)
        const unsigned char *pForced = pConstScene->ForcedMask(u);
        const bool bForced = pForced && pForced[p];
        if (!bForced && bUsedOnly) {
            const unsigned char *pUsed = pConstScene->UsedMask(u);
            if (!pUsed || !pUsed[p])
                return;
        }
        if (nFine < 0) {
            if (bForced)
                plan.AddCopy(nOffset, pTarget[nOffset]);
            else
                plan.AddMix(nOffset, pTarget[nOffset]);
        } else if (bForced) {
            plan.AddCopy(nOffset, pTarget[nOffset]);
            plan.AddCopy(nFine, pTarget[nFine]);
        } else {
            plan.AddMix16(nOffset, nFine, pTarget[nOffset], pTarget[nFine]);
        }
    };
    if (bProgram) {
        for (const CStepFixture *pStepFixture : std::as_const(pStep->StepFixtures())) {
            const CFixture *pFixture = pStepFixture ? pStepFixture->pFixture : nullptr;
            CPatchPlan::ForEachChannel(pFixture, pFixture && !pFixture->pProfile, m_nAllocated,
                                       [&](int nOffset, int nFine) { add(nOffset, nFine, true); });
        }
    } else {
        for (const CPatchPlan::CChannel &channel : CurrentPatchPlan().SceneChannels())
            add(channel.nOffset, channel.nFine, false);
    }
    plan.FinishFade(m_planMarks.data(), pTarget);
}

void CShow::BuildHoldPlan(CScenePlayer &player, CStep *pStep)
{
    CStepPlan &plan = player.Plan();
    // The step computed twice, over 0 and over 255: a byte that still reads
    // 0 and 255 was not written, every other byte was, with the same level
    // both times (a step's levels never depend on what the buffer held).
    const std::vector<int> &universes = plan.Universes();
    for (int u : universes) {
        std::memset(FadeTargetBuffer(u), 0, kSize);
        std::memset(m_holdProbe.data() + size_t(u) * kSize, 0xFF, kSize);
    }
    pStep->ComputeLevels(m_fadeTarget.data(), m_nAllocated, liveControl);
    pStep->ComputeLevels(m_holdProbe.data(), m_nAllocated, liveControl);
    for (int u : universes) {
        const int nBase = u * kSize;
        const unsigned char *pLow = m_fadeTarget.data() + nBase;
        const unsigned char *pHigh = m_holdProbe.data() + nBase;
        for (int p = 0; p < kSize; ++p) {
            if (pLow[p] != 0 || pHigh[p] != 0xFF)
                plan.AddHold(nBase + p, pLow[p]);
        }
    }
    plan.FinishHold();
}

void CShow::ApplyPlannedFull()
{
    unsigned char *pWork = m_work.data();
    for (const CPatchPlan::CWrite &write : CurrentPatchPlan().FullWrites())
        pWork[write.nOffset] = write.ucLevel;
}

void CShow::InvertOutput()
{
    const unsigned char *pWork = m_work.data();
    unsigned char *pOut = m_output.data();
    for (int nOffset : CurrentPatchPlan().InvertedOffsets())
        pOut[nOffset] = static_cast<unsigned char>(255 - pWork[nOffset]);
}
