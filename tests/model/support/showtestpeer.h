#pragma once

#include <QList>

#include "model/show/show.h"

// What a test sets on the show that only the playback control, the edit
// scopes and the remote setters set in the program: a player without a
// run, a playing flag without a record, an editor's locks without an
// effects window. Tests only.
class CShowTestPeer
{
public:
    static void SetPlaying(CShow &show, bool bOn) { show.m_bPlaying = bOn; }
    // An edit held open across calls, as a window's CShowEdit would be.
    static void SetEditing(CShow &show, bool bOn) { show.m_nEditDepth = bOn ? 1 : 0; }
    static void SetEffectEditorOpen(CShow &show, bool bOn) { show.m_bEffectEditorOpen = bOn; }
    static void SetEffectLocks(CShow &show, bool bColor, bool bDimmer, bool bPanTilt)
    {
        show.m_bColorEffectLock = bColor;
        show.m_bDimmerEffectLock = bDimmer;
        show.m_bPanTiltEffectLock = bPanTilt;
    }
    static void SetFixturesWindowLocked(CShow &show, bool bOn) { show.m_nFixturesWindowLocks = bOn ? 1 : 0; }
    static CScenePlayer *&Player(CShow &show) { return show.m_pPlayer; }
    static QList<CScenePlayer *> &ProgramPlayers(CShow &show) { return show.m_programPlayers; }
    static QList<CStopRequest> &StopQueue(CShow &show) { return show.m_stopQueue; }
    static void SetStopPending(CShow &show, bool bPending, bool bProgramsToo)
    {
        show.m_bStopPending = bPending;
        show.m_bStopProgramsToo = bProgramsToo;
    }
    static QList<CChannelOverride> &ChannelOverrides(CShow &show) { return show.m_channelOverrides; }
};
