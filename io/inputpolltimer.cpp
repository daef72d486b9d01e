/*
 * Turns show ticks into polls: 175 ms still waits, 200 fires.
 */
#include "io/inputpolltimer.h"

bool CInputPollTimer::Step(bool bLiveBoardOpen, bool bSaTriggers)
{
    // Time gathered before a pause is kept.
    if (!bLiveBoardOpen || !bSaTriggers)
        return false;
    m_nAccumulatedMs += kTickMs;
    if (m_nAccumulatedMs < kPeriodMs)
        return false;
    m_nAccumulatedMs = 0;
    return true;
}
