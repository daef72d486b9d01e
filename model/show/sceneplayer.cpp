#include "model/show/sceneplayer.h"

#include <algorithm>
#include <cstring>

#include "model/show/show.h"

CScenePlayer::CScenePlayer(CScene *pPlayedScene, int nUniverseCount)
    : pScene(pPlayedScene), m_nUniverses(std::max(nUniverseCount, 0))
{
    m_snapshots.resize(size_t(m_nUniverses) * CShow::kUniverseSize);
    if (CShow *pShow = GetShow())
        pShow->ReservePlan(*this);
}

unsigned char *CScenePlayer::Snapshot(int nUniverse)
{
    if (nUniverse < 0 || nUniverse >= m_nUniverses)
        return nullptr;
    ++m_nSnapshotVersion;
    return m_snapshots.data() + size_t(nUniverse) * CShow::kUniverseSize;
}

const unsigned char *CScenePlayer::Snapshot(int nUniverse) const
{
    if (nUniverse < 0 || nUniverse >= m_nUniverses)
        return nullptr;
    return m_snapshots.data() + size_t(nUniverse) * CShow::kUniverseSize;
}

void CScenePlayer::TakeSnapshot()
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    ++m_nSnapshotVersion;
    for (int u = 0; u < m_nUniverses; ++u) {
        const unsigned char *pWork = pShow->WorkBuffer(u);
        if (pWork)
            std::memcpy(m_snapshots.data() + size_t(u) * CShow::kUniverseSize, pWork, CShow::kUniverseSize);
    }
}
