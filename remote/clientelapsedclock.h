#pragma once

#include "remote/clientclock.h"

#include <QElapsedTimer>

// The program's clock: milliseconds since it was made.
class CClientElapsedClock : public IClientClock
{
public:
    CClientElapsedClock() { m_timer.start(); }
    qint64 ElapsedMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};
