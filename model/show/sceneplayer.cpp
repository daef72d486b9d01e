/*
 * Holds the levels one running record fades from. Rows are made in the constructor or by
 * EnterUniverse, TakeSnapshot fills them from the show's working universes, and the version moves
 * with each snapshot or writable row so that gathered copies can be renewed.
 */
#include "model/show/sceneplayer.h"

#include <algorithm>
#include <cstring>

#include "model/show/show.h"

CScenePlayer::CScenePlayer(CScene *pPlayedScene, int nUniverseCount, bool bProgramPlayer, bool bWrittenOnly)
    : pScene(pPlayedScene)
    , m_bProgramPlayer(bProgramPlayer)
    , m_bWrittenOnly(bWrittenOnly)
    , m_snapshots(nUniverseCount)
{
    if (!m_bWrittenOnly)
        m_snapshots.MakeAll();
    // Sized before PreparePlayer receives this player, because EnterUniverse indexes it.
    m_entered.assign(size_t(m_snapshots.Count()), 0);
    if (CShow *pShow = GetShow())
        pShow->PreparePlayer(*this);
}

unsigned char *CScenePlayer::WritableSnapshot(int nUniverse)
{
    unsigned char *pRow = m_snapshots.Find(nUniverse);
    if (pRow)
        ++m_nSnapshotVersion;
    return pRow;
}

const unsigned char *CScenePlayer::Snapshot(int nUniverse) const
{
    // Row reads as zeros where no row was made, so HasRow is asked first and such a universe gives
    // null.
    return m_snapshots.HasRow(nUniverse) ? m_snapshots.Row(nUniverse) : nullptr;
}

bool CScenePlayer::EnterUniverse(int nUniverse)
{
    if (!m_snapshots.IsInside(nUniverse) || m_entered[size_t(nUniverse)])
        return false;
    m_entered[size_t(nUniverse)] = 1;
    m_snapshots.Make(nUniverse);
    return true;
}

void CScenePlayer::TakeSnapshot()
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    ++m_nSnapshotVersion;
    for (int u : m_snapshots.RowUniverses()) {
        const unsigned char *pWork = pShow->WorkBuffer(u);
        if (pWork)
            std::memcpy(m_snapshots.Find(u), pWork, CShow::kUniverseSize);
    }
}
