#pragma once

#include <QtGlobal>
#include <vector>

#include "model/show/stepplan.h"

class CScene;

// The playback state of one running scene or program: the record it plays
// and the fade source, one 512-byte snapshot per universe of the record,
// plus what the engine computed for its current step (CStepPlan). The
// playback counters live in the record itself.
class CScenePlayer
{
public:
    // nUniverseCount is the record's universe count (the show's count when
    // the record was made). Snapshot contents are undefined until taken.
    // The step plan's storage is reserved here for every step of the
    // record, so that a step change inside a tick allocates nothing.
    CScenePlayer(CScene *pPlayedScene, int nUniverseCount);
    CScenePlayer(const CScenePlayer &) = delete;
    CScenePlayer &operator=(const CScenePlayer &) = delete;

    // Copies the show's working universes into the snapshots.
    void TakeSnapshot();
    // Moves with every snapshot taken and every writable snapshot handed
    // out: the step plan gathers its fade sources again when it changed.
    quint64 SnapshotVersion() const { return m_nSnapshotVersion; }
    int UniverseCount() const { return m_nUniverses; }
    // Snapshot of universe u; null outside the record's universes.
    unsigned char *Snapshot(int nUniverse);
    const unsigned char *Snapshot(int nUniverse) const;
    // Every snapshot, universe u at u x 512; null without universes.
    const unsigned char *SnapshotData() const { return m_nUniverses > 0 ? m_snapshots.data() : nullptr; }

    CStepPlan &Plan() { return m_plan; }

    CScene *pScene = nullptr; // not owned

private:
    int m_nUniverses = 0;
    quint64 m_nSnapshotVersion = 1;
    std::vector<unsigned char> m_snapshots; // universe u at u * 512
    CStepPlan m_plan;
};
