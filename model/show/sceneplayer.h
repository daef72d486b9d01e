#pragma once

#include <QtGlobal>
#include <vector>

#include "model/show/stepplan.h"
#include "model/show/universerows.h"

class CScene;

// The playback state of one running scene or program: the record it plays
// and the fade source, one 512-byte snapshot per universe it holds, plus
// what the engine computed for its current step (CStepPlan). The playback
// counters live in the record itself.
//
// The main player holds every universe of its record. A program player may
// hold only the universes its record's steps write (the only ones its
// crossfade reads): the engine tells it which (EnterUniverse) when the
// player is made and again after an edit, before the tick, so its memory
// follows what it plays rather than the size of the show.
class CScenePlayer
{
public:
    // nUniverseCount is the record's universe count (the show's count when
    // the record was made). Snapshot contents are undefined until taken.
    // A program player plays beside the main one in live mode. With
    // bWrittenOnly the player starts without snapshot rows and holds the
    // universes it is given; otherwise it holds every one. The show
    // prepares the player here (CShow::PreparePlayer): rows, forced rows
    // and the step plan's storage for every step of the record, so that a
    // step change inside a tick allocates nothing.
    CScenePlayer(CScene *pPlayedScene, int nUniverseCount, bool bProgramPlayer = false, bool bWrittenOnly = false);
    CScenePlayer(const CScenePlayer &) = delete;
    CScenePlayer &operator=(const CScenePlayer &) = delete;

    // Copies the show's working universes into the snapshots it holds.
    void TakeSnapshot();
    // Moves with every snapshot taken and every writable snapshot handed
    // out: the step plan gathers its fade sources again when it changed.
    quint64 SnapshotVersion() const { return m_nSnapshotVersion; }
    int UniverseCount() const { return m_snapshots.Count(); }
    bool IsProgramPlayer() const { return m_bProgramPlayer; }
    bool HoldsEveryUniverse() const { return !m_bWrittenOnly; }
    // Snapshot of universe u; null outside the record's universes and in
    // a universe the player does not hold.
    const unsigned char *Snapshot(int nUniverse) const;
    // The same row to write into: the version moves, so the step plan
    // gathers its fade sources again.
    unsigned char *WritableSnapshot(int nUniverse);
    const CUniverseRows &Snapshots() const { return m_snapshots; }

    // Universe u is one the record's steps write. True the first time it
    // is told (the row is made then, for a player that holds only these):
    // the caller gives that universe its fade source. Allocates; never
    // called inside the tick's steady state.
    bool EnterUniverse(int nUniverse);

    CStepPlan &Plan() { return m_plan; }

    CScene *pScene = nullptr; // not owned

private:
    bool m_bProgramPlayer = false;
    bool m_bWrittenOnly = false;
    quint64 m_nSnapshotVersion = 1;
    CUniverseRows m_snapshots;
    // Per universe, set once the record's steps were found writing it.
    std::vector<unsigned char> m_entered;
    CStepPlan m_plan;
};
