/*
 * Takes one counted lock on the show and gives it back only while that show is still current.
 */
#include "model/show/fixtureswindowlock.h"

#include "model/show/show.h"

CFixturesWindowLock::CFixturesWindowLock(CShow &show)
    : m_pShow(&show)
{
    m_pShow->LockFixturesWindow();
}

CFixturesWindowLock::~CFixturesWindowLock()
{
    if (GetShow() == m_pShow)
        m_pShow->UnlockFixturesWindow();
}
