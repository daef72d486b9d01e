#pragma once

#include <QString>
#include <QtGlobal>

// Lets a message that outside traffic can repeat without end (one per bad
// datagram) reach the log a few times a second at most; the first line let
// through after some were held back says how many. The time is read from
// ProcessIoClock(), so tests move a test clock instead of waiting.
class CLogThrottle
{
public:
    static constexpr int kLinesPerSecond = 3;

    // True when this occurrence may be logged; nSuppressed then holds how
    // many were held back since the last line let through.
    bool Admit(qint64 &nSuppressed);

    // " (N similar messages suppressed)", or nothing for 0.
    static QString SuppressedText(qint64 nSuppressed);

private:
    bool m_bStarted = false;
    qint64 m_nSecondStart = 0;
    int m_nLinesThisSecond = 0;
    qint64 m_nSuppressed = 0;
};
