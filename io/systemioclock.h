#pragma once

#include <QElapsedTimer>

#include "io/ioclock.h"

// The real clock: a monotonic timer, thread sleeps and the Qt event loop of
// the calling thread.
class CSystemIoClock : public IIoClock
{
public:
    CSystemIoClock();

    qint64 ElapsedMs() const override;
    void SleepMs(int nMs) override;
    void Spin() override;
    void ProcessEvents() override;
    QDateTime CurrentDateTime() const override;

private:
    QElapsedTimer m_timer;
};
