#pragma once

#include <QtGlobal>

// Milliseconds on a clock that never goes back; the keep-alive, echo and
// state-request clocks are readings of it.
class IClientClock
{
public:
    virtual ~IClientClock() = default;
    virtual qint64 ElapsedMs() const = 0;
};
