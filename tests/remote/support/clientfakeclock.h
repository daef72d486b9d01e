#pragma once

#include "remote/clientclock.h"

// A clock that moves only when the test says so.
class CClientFakeClock : public IClientClock
{
public:
    qint64 ElapsedMs() const override { return m_nNow; }
    void Advance(qint64 nMs) { m_nNow += nMs; }

private:
    qint64 m_nNow = 0;
};
