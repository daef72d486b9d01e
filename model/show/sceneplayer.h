#pragma once

#include <vector>

class CScene;

// The playback state of one running scene or program: the record it plays
// and the fade source, one 512-byte snapshot per universe of the record.
// The playback counters live in the record itself.
class CScenePlayer
{
public:
    // nUniverseCount is the record's universe count (the show's count when
    // the record was made). Snapshot contents are undefined until taken.
    CScenePlayer(CScene *pPlayedScene, int nUniverseCount);
    CScenePlayer(const CScenePlayer &) = delete;
    CScenePlayer &operator=(const CScenePlayer &) = delete;

    // Copies the show's working universes into the snapshots.
    void TakeSnapshot();
    int UniverseCount() const { return m_nUniverses; }
    // Snapshot of universe u; null outside the record's universes.
    unsigned char *Snapshot(int nUniverse);
    const unsigned char *Snapshot(int nUniverse) const;

    CScene *pScene = nullptr; // not owned

private:
    int m_nUniverses = 0;
    std::vector<unsigned char> m_snapshots; // universe u at u * 512
};
