/*
 * Picks the clock anew on each call: the installed one, or else a system clock built on first use.
 */
#include "io/ioclock.h"

#include "io/systemioclock.h"

namespace {

IIoClock *g_pInstalledClock = nullptr;

IIoClock &SystemClock()
{
    static CSystemIoClock clock;
    return clock;
}

} // namespace

IIoClock &ProcessIoClock()
{
    return g_pInstalledClock ? *g_pInstalledClock : SystemClock();
}

void SetProcessIoClock(IIoClock *pClock)
{
    g_pInstalledClock = pClock;
}

void SleepMs(int nMs)
{
    ProcessIoClock().SleepMs(nMs);
}
