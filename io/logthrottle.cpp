/*
 * Admits three lines per window and counts the rest. A window opens with the first call after the
 * last one ran out, not on whole clock seconds.
 */
#include "io/logthrottle.h"

#include "io/ioclock.h"

bool CLogThrottle::Admit(qint64 &nSuppressed)
{
    nSuppressed = 0;
    const qint64 nNow = ProcessIoClock().ElapsedMs();
    // A clock that went back (another one installed) starts a new second too.
    if (!m_bStarted || nNow - m_nSecondStart >= 1000 || nNow < m_nSecondStart) {
        m_bStarted = true;
        m_nSecondStart = nNow;
        m_nLinesThisSecond = 0;
    }
    if (m_nLinesThisSecond >= kLinesPerSecond) {
        // This count outlives the window: of five calls in one second two are held back, and the
        // next line admitted reports 2.
        ++m_nSuppressed;
        return false;
    }
    ++m_nLinesThisSecond;
    nSuppressed = m_nSuppressed;
    m_nSuppressed = 0;
    return true;
}

QString CLogThrottle::SuppressedText(qint64 nSuppressed)
{
    if (nSuppressed <= 0)
        return QString();
    return QStringLiteral(" (%1 similar messages suppressed)").arg(nSuppressed);
}
