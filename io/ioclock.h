#pragma once

#include <QDateTime>
#include <QtGlobal>

// The one way the device layer reads the time and waits. Everything in io/
// that sleeps, polls or times out goes through a clock handed to it, so the
// tests drive a five-second reply limit or a ten-second handshake in
// microseconds with a clock that only moves when asked.
class IIoClock
{
public:
    virtual ~IIoClock() = default;

    // Monotonic milliseconds from an arbitrary start; only differences count.
    virtual qint64 ElapsedMs() const = 0;
    // Blocks the calling thread for nMs milliseconds without processing events
    // (the pause after a configuration command).
    virtual void SleepMs(int nMs) = 0;
    // One pass of a busy wait: a USB reply wait calls it between two polls of
    // the driver and never processes events.
    virtual void Spin() = 0;
    // One round of pending events with a short real wait, so that loops which
    // wait for a datagram do not burn a core.
    virtual void ProcessEvents() = 0;
    // The wall-clock date and time, for records stamped with "now".
    virtual QDateTime CurrentDateTime() const = 0;
};

// The process-wide clock behind the free SleepMs(). It is the system clock
// unless a test (or a tool) installs its own; the caller keeps ownership of
// what it installs and puts nullptr back before destroying it.
IIoClock &ProcessIoClock();
void SetProcessIoClock(IIoClock *pClock);

// Blocks the calling thread on the process-wide clock.
void SleepMs(int nMs);
