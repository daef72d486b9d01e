// Playback control: the entry points that start, chain and stop runs, and
// what they tell the windows (in the order they happen) through the host.

#include <QtGlobal>
#include <algorithm>

#include "model/show/scene.h"
#include "model/show/sceneplayer.h"
#include "model/show/show.h"
#include "model/show/showedit.h"
#include "model/show/step.h"
#include "model/ishowhost.h"

namespace {

// Enough for the usual number of removals in one tick; more only grows the
// list at a jump, which allocates a player anyway.
constexpr size_t kRetiredReserve = 16;
constexpr qsizetype kStopQueueReserve = 16;

bool SharesChannel(const CScene *pA, const CScene *pB)
{
    const int nUniverses = std::min(pA->nUniverses, pB->nUniverses);
    for (int u = 0; u < nUniverses; ++u) {
        const unsigned char *pUsedA = pA->UsedMask(u);
        const unsigned char *pUsedB = pB->UsedMask(u);
        if (!pUsedA || !pUsedB)
            continue;
        for (int a = 0; a < CScene::kChannels; ++a) {
            if (pUsedA[a] && pUsedB[a])
                return true;
        }
    }
    return false;
}

// Makes pCurrent the record nStep (1 or -1) places from pFrom round the
// list; live, the nearest record that is live and can play in that
// direction, the search reaching pFrom itself last, and pCurrent stays when
// none is. False, nothing changed, when pFrom is not in the list.
bool MoveRound(const QList<CScene *> &records, CScene *pFrom, qsizetype nStep, bool bLive, CScene *&pCurrent)
{
    const qsizetype i = pFrom ? records.indexOf(pFrom) : -1;
    if (i < 0)
        return false;
    const qsizetype n = records.size();
    const auto at = [&](qsizetype k) { return records.at(((i + nStep * k) % n + n) % n); };
    if (!bLive) {
        pCurrent = at(1);
        return true;
    }
    for (qsizetype k = 1; k <= n; ++k) {
        CScene *pCandidate = at(k);
        if (pCandidate && pCandidate->LiveEnabled() && pCandidate->CanPlay()) {
            pCurrent = pCandidate;
            break;
        }
    }
    return true;
}

// A record plays in one player at most: each player advances the record's
// counters, so a second one would run it twice as fast and a scene in a
// program player never ends its loops. A start into the main player is
// refused while a program player plays the record; one into a program
// player is refused for a scene and while the main player plays the record
// (a program player that already plays it starts over instead). The main
// player's own record is replaced there, which is a restart.
bool MayTakePlayer(const CShow &show, const CScene *pRecord, bool bProgramPlayer)
{
    if (!bProgramPlayer)
        return !show.FindProgramPlayer(pRecord);
    return pRecord->IsProgram() && !(show.Player() && show.Player()->pScene == pRecord);
}

} // namespace

CScenePlayer *CShow::FindProgramPlayer(const CScene *pScene) const
{
    for (CScenePlayer *pCandidate : m_programPlayers) {
        if (pCandidate && pCandidate->pScene == pScene)
            return pCandidate;
    }
    return nullptr;
}

CScenePlayer *CShow::NewPreparedPlayer(CScene *pScene, bool bFromFirst, bool bProgramPlayer)
{
    // Runs start outside the steady state: reserve here what a later tick
    // may need, so the tick itself does not allocate.
    if (m_retiredPlayers.capacity() < kRetiredReserve)
        m_retiredPlayers.reserve(kRetiredReserve);
    if (m_stopQueue.capacity() < kStopQueueReserve)
        m_stopQueue.reserve(kStopQueueReserve);
    if (m_fadeUniverses.size() != size_t(std::max(m_nAllocated, 0)))
        m_fadeUniverses.assign(size_t(std::max(m_nAllocated, 0)), 0);
    // A program player holds only the universes its steps write; the
    // reference engine keeps every one, the full form the planned one is
    // checked against.
    auto *pNew = new CScenePlayer(pScene, pScene->nUniverses, bProgramPlayer, bProgramPlayer && !m_bReferenceEngine);
    pScene->Prepare(bFromFirst);
    return pNew;
}

void CShow::StartProgramPlayer(CScene *pScene)
{
    // A second player of one record would advance its counters twice:
    // the running one starts over instead.
    if (CScenePlayer *pRunning = FindProgramPlayer(pScene)) {
        pScene->Prepare(true);
        pRunning->TakeSnapshot();
        return;
    }
    CScenePlayer *pNew = NewPreparedPlayer(pScene, true, true);
    pNew->TakeSnapshot();
    m_programPlayers.append(pNew);
}

bool CShow::ReleaseSharingPrograms(CScene *pScene)
{
    bool bQueued = false;
    for (const CScenePlayer *pRunning : std::as_const(m_programPlayers)) {
        CScene *pOther = pRunning ? pRunning->pScene : nullptr;
        if (!pOther || pOther == pScene || !SharesChannel(pScene, pOther))
            continue;
        m_stopQueue.append(CStopRequest(pOther, true));
        bQueued = true;
    }
    if (bQueued) {
        m_bStopProgramsToo = true;
        m_bStopPending = true;
    }
    return bQueued;
}

bool CShow::PlayCurrent(bool bProgram, bool bLive)
{
    CScene *pRecord = pCurrentScene;
    if (!pRecord || !pRecord->CanPlay() || !MayTakePlayer(*this, pRecord, bLive && bProgram))
        return false;
    if (!bLive) {
        RetirePlayer(m_pPlayer);
        m_pPlayer = NewPreparedPlayer(pRecord, false);
        // The snapshot then already holds the step for the fixtures it has.
        if (pRecord->CurrentStep())
            pRecord->CurrentStep()->ComputeLevels(m_work.data(), m_nAllocated, liveControl);
        m_pPlayer->TakeSnapshot();
        Host()->EnterPlayMode(bProgram ? 1 : 0, pRecord->nElapsed40);
    } else if (!bProgram) {
        // The snapshot holds what is on stage: the scene fade starts there.
        RetirePlayer(m_pPlayer);
        m_pPlayer = NewPreparedPlayer(pRecord, true);
        m_pPlayer->TakeSnapshot();
    } else {
        if (pRecord->ReleasePrograms())
            ReleaseSharingPrograms(pRecord);
        StartProgramPlayer(pRecord);
    }
    m_bPlaying = true;
    return true;
}

void CShow::StartScene(CScene *pFrom, bool bProgram, bool bLive)
{
    CScene *pRecord = pCurrentScene;
    const bool bCanStart = pRecord && pRecord->CanPlay() && (!bLive || pRecord->LiveEnabled()) &&
                           MayTakePlayer(*this, pRecord, bLive && bProgram);
    if (!bCanStart) {
        pCurrentScene = pFrom;
        QueueStop(bLive ? pFrom : nullptr, bLive);
        return;
    }
    if (!bLive) {
        RetirePlayer(m_pPlayer);
        m_pPlayer = NewPreparedPlayer(pRecord, true);
        m_pPlayer->TakeSnapshot();
        Host()->SelectCurrentInList();
    } else if (bProgram) {
        for (qsizetype i = m_programPlayers.size() - 1; i >= 0; --i) {
            CScenePlayer *pCandidate = m_programPlayers.at(i);
            if (pCandidate && pCandidate->pScene == pFrom) {
                m_programPlayers.removeAt(i);
                RetirePlayer(pCandidate);
            }
        }
        StartProgramPlayer(pRecord);
        Host()->OnPlaybackJump(true, pFrom, pRecord);
    } else {
        RetirePlayer(m_pPlayer);
        m_pPlayer = NewPreparedPlayer(pRecord, true);
        m_pPlayer->TakeSnapshot();
        Host()->OnPlaybackJump(false, pFrom, pRecord);
    }
}

void CShow::PlayNext(CScene *pFrom, bool bProgram, bool bLive)
{
    if (MoveRound(bProgram ? programs : scenes, pFrom, 1, bLive, pCurrentScene))
        StartScene(pFrom, bProgram, bLive);
}

void CShow::PlayPrevious(CScene *pFrom, bool bProgram, bool bLive)
{
    if (MoveRound(bProgram ? programs : scenes, pFrom, -1, bLive, pCurrentScene))
        StartScene(pFrom, bProgram, bLive);
}

void CShow::PlayJump(CScene *pFrom, bool bProgram, bool bLive)
{
    if (!pFrom || !pFrom->JumpTarget())
        return;
    pCurrentScene = pFrom->JumpTarget();
    StartScene(pFrom, bProgram, bLive);
}

void CShow::QueueStop(CScene *pRecord, bool bLive)
{
    m_stopQueue.append(CStopRequest(pRecord, bLive));
    m_bStopProgramsToo = bLive;
    m_bStopPending = true;
}

void CShow::QueueStopAll()
{
    QueueStop(nullptr, true);
    m_bPlaying = false;
}

void CShow::ProcessStopRequests()
{
    // By index: a host call may queue another request meanwhile.
    for (qsizetype i = 0; i < m_stopQueue.size(); ++i) {
        const CStopRequest request = m_stopQueue.at(i);
        if (StopPlayer(request.pScene, request.bStopProgramsToo))
            break; // nothing plays any more
    }
    m_stopQueue.clear(); // keeps its capacity
    m_bStopPending = false;
    m_bStopProgramsToo = false;
}

bool CShow::StopPlayer(CScene *pRecord)
{
    return StopPlayer(pRecord, m_bStopProgramsToo);
}

bool CShow::StopPlayer(CScene *pRecord, bool bProgramsToo)
{
    if (!pRecord) {
        m_bPlaying = false;
        RetirePlayer(m_pPlayer);
        m_pPlayer = nullptr;
        if (bProgramsToo) {
            for (CScenePlayer *pProgramPlayer : std::as_const(m_programPlayers))
                RetirePlayer(pProgramPlayer);
            m_programPlayers.clear();
        } else {
            Host()->LeavePlayMode();
        }
        return true;
    }

    if (m_pPlayer && m_pPlayer->pScene == pRecord) {
        RetirePlayer(m_pPlayer);
        m_pPlayer = nullptr;
        Host()->OnPlaybackStop(false, pRecord);
    } else {
        const auto it = std::find_if(m_programPlayers.cbegin(), m_programPlayers.cend(),
                                     [&](const CScenePlayer *p) { return p && p->pScene == pRecord; });
        if (it == m_programPlayers.cend())
            return false; // no player plays it: ignored
        CScenePlayer *pStopped = *it;
        m_programPlayers.removeAt(it - m_programPlayers.cbegin());
        RetirePlayer(pStopped);
        Host()->OnPlaybackStop(true, pRecord);
    }
    if (m_pPlayer || !m_programPlayers.isEmpty())
        return false;
    m_bPlaying = false;
    ClearWorkBuffers(); // the stage goes dark when the last run ends
    return true;
}

void CShow::ShowCurrentStep(bool bRecompute)
{
    if (IsBusy())
        return;
    const CShowEdit edit(*this, CShowEdit::Caches::Keep);
    if (bRecompute && !m_bEffectEditorOpen) {
        ClearWorkBuffers();
        if (pCurrentScene && pCurrentScene->CurrentStep())
            pCurrentScene->CurrentStep()->ComputeLevels(m_work.data(), m_nAllocated, liveControl);
    }
    Host()->UpdateSelectionPanels();
}

// Live settings

void CShow::SetLiveMode(bool bOn)
{
    liveControl.bLiveMode = bOn;
}

void CShow::SetLevelMaster(int nLevel)
{
    liveControl.nLevelMaster = nLevel;
}

void CShow::SetSpeedMaster(int nSpeed)
{
    liveControl.nSpeedMaster = nSpeed;
}

void CShow::SetBlackOut(bool bOn)
{
    liveControl.bBlack = bOn;
}

void CShow::SetFullOn(bool bOn)
{
    liveControl.bFull = bOn;
}

void CShow::SetColorOverride(bool bOn)
{
    liveControl.bColorOverride = bOn;
}

void CShow::SetPaused(bool bOn)
{
    m_bPaused = bOn;
}

void CShow::SetOverrideColor(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW)
{
    liveControl.ucOverrideR = ucR;
    liveControl.ucOverrideG = ucG;
    liveControl.ucOverrideB = ucB;
    liveControl.ucOverrideW = ucW;
}
