// The playback engine: one tick advances the running scene and programs and
// composes the working universes. Windows hear of it only through the host.

#include <QtGlobal>
#include <algorithm>
#include <climits>

#include "model/show/composition.h"
#include "model/show/scene.h"
#include "model/show/sceneplayer.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/ishowhost.h"

namespace {

int AddTime(int a, qint64 b)
{
    return int(std::clamp<qint64>(qint64(a) + b, INT_MIN, INT_MAX));
}

// A fade position n / d as a 32-bit float, capped at 1.
float FadePosition(qint64 n, qint64 d)
{
    if (d <= 0)
        return 1.0f;
    const float x = float(double(n) / double(d));
    return std::clamp(x, 0.0f, 1.0f);
}

} // namespace

int CShow::ApplySpeedMaster(int nMs) const
{
    const int s = std::clamp(liveControl.nSpeedMaster, 0, 100);
    qint64 t = nMs;
    if (s < 50)
        t = t * ((s * 95) / 50 + 5) / 100;
    else if (s > 50)
        t += ((s - 50) * 360) / 50; // added, not multiplied
    return int(std::clamp<qint64>(t, INT_MIN, INT_MAX));
}

void CShow::Tick(int nMs)
{
    nMs = std::max(nMs, 0);
    if (m_bStopPending)
        ProcessStopRequests();
    if (!m_bPlaying || m_bPaused)
        return; // the working universes keep their last levels

    // Before anything is computed, while the working levels still show the
    // last tick: what an edit added to a playing record gets its rows now.
    PreparePlayersAfterEdits();
    m_bInTick = true;
    ClearWorkBuffers();
    if (!liveControl.bLiveMode) {
        TickEdit(m_pPlayer, nMs);
    } else {
        TickLive(m_pPlayer, nMs, false);
        // The end of a run may start or remove players from inside this
        // loop: walk a shallow copy (no allocation unless the list changes)
        // and skip the players removed meanwhile.
        const QList<CScenePlayer *> ticked = m_programPlayers;
        for (CScenePlayer *pProgramPlayer : ticked) {
            if (!IsRetired(pProgramPlayer))
                TickLive(pProgramPlayer, nMs, true);
        }
        if (liveControl.bFull) {
            if (m_bReferenceEngine)
                ApplyFull();
            else
                ApplyPlannedFull();
        }
    }
    m_bInTick = false;
    FreeRetiredPlayers();
}

void CShow::TickEdit(CScenePlayer *pTicked, int nMs)
{
    TickPlayer(pTicked, nMs, false, false);
}

void CShow::TickLive(CScenePlayer *pTicked, int nMs, bool bProgram)
{
    TickPlayer(pTicked, nMs, true, bProgram);
}

void CShow::TickPlayer(CScenePlayer *pTicked, int nMs, bool bLive, bool bProgram)
{
    CScene *pScene = pTicked ? pTicked->pScene : nullptr;
    if (!pScene || !pScene->CurrentStep())
        return;
    const int nAdvance = bLive ? ApplySpeedMaster(nMs) : nMs;

    // Scene fade: from the snapshot into the first shown step.
    if (pScene->SceneFade() > 0 && pScene->nSceneFadeElapsed < pScene->SceneFade()) {
        const int nAhead = bLive ? ApplySpeedMaster(40) : 40;
        FadeStep(pTicked, pScene->CurrentStep(),
                 FadePosition(qint64(pScene->nSceneFadeElapsed) + nAhead, pScene->SceneFade()));
        pScene->nSceneFadeElapsed = AddTime(pScene->nSceneFadeElapsed, nAdvance);
        if (pScene->nSceneFadeElapsed >= pScene->SceneFade())
            pTicked->TakeSnapshot();
        if (!bLive)
            Host()->SetToolbarClock(pScene->nSceneFadeElapsed - pScene->nSceneFadeElapsed % 40);
        return;
    }

    TickStep(pTicked, pScene->CurrentStep());

    pScene->nElapsed = AddTime(pScene->nElapsed, nAdvance);
    pScene->UpdateTimes();

    bool bRunEnded = false;
    if (pScene->nElapsed40 >= pScene->PassLength()) {
        pTicked->TakeSnapshot();
        bool bNextPass = true;
        if (pScene->Loops() > 0) {
            ++pScene->nLoopsDone;
            pScene->nElapsed = 0;
            pScene->nElapsed40 = 0;
            bNextPass = pScene->nLoopsDone < pScene->Loops() && pScene->PassLength() != 0;
        }
        if (bNextPass) {
            pScene->Restart();
            if (!bLive)
                Host()->SelectPlayingStep();
        } else {
            bRunEnded = true;
        }
    } else if (const CStep *pStep = pScene->CurrentStep();
               pScene->nTimeInStep >= qint64(pStep->Fade()) + pStep->Wait()) {
        pTicked->TakeSnapshot();
        pScene->NextStep();
        if (!bLive)
            Host()->SelectPlayingStep();
    }

    if (bRunEnded) {
        // These may replace or remove the player being ticked; it stays
        // allocated until the tick ends (RetirePlayer).
        const bool bKind = bLive ? bProgram : pScene->IsProgram();
        if (pScene->AutoJump())
            PlayNext(pScene, bKind, bLive);
        else if (pScene->JumpTarget())
            PlayJump(pScene, bKind, bLive);
        else
            QueueStop(bLive ? pScene : nullptr, false);
    }

    if (!bLive)
        Host()->SetToolbarClock(pScene->nElapsed40);
}

void CShow::TickStep(CScenePlayer *pTicked, CStep *pStep)
{
    if (!pTicked || !pTicked->pScene || !pStep)
        return;
    const int t = pTicked->pScene->nTimeInStep;
    if (t < pStep->Fade())
        FadeStep(pTicked, pStep, FadePosition(qint64(t) + ApplySpeedMaster(40), pStep->Fade()));
    else
        HoldStep(pTicked, pStep);
}

void CShow::ReapplyMasters()
{
    auto reapply = [this](CScenePlayer *pReapplied) {
        CScene *pScene = pReapplied ? pReapplied->pScene : nullptr;
        if (!pScene || !pScene->CurrentStep())
            return;
        if (pScene->nTimeInStep >= pScene->CurrentStep()->Fade())
            return; // no step fade runs: the next tick applies the masters
        if (const CStep *pPrevious = pScene->GetPreviousStep())
            pPrevious->ComputeLevels(m_work.data(), m_nAllocated, liveControl);
        pReapplied->TakeSnapshot();
    };
    reapply(m_pPlayer);
    for (CScenePlayer *pProgramPlayer : std::as_const(m_programPlayers))
        reapply(pProgramPlayer);
}

// Players removed during a tick

void CShow::RetirePlayer(CScenePlayer *pRetired)
{
    if (!pRetired)
        return;
    if (m_bInTick)
        m_retiredPlayers.push_back(pRetired);
    else
        delete pRetired;
}

bool CShow::IsRetired(const CScenePlayer *pCandidate) const
{
    return std::find(m_retiredPlayers.cbegin(), m_retiredPlayers.cend(), pCandidate) != m_retiredPlayers.cend();
}

void CShow::FreeRetiredPlayers()
{
    for (CScenePlayer *pRetired : m_retiredPlayers)
        delete pRetired;
    m_retiredPlayers.clear();
}
