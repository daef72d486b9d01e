#include "io/systemioclock.h"

#include <QCoreApplication>
#include <QThread>

CSystemIoClock::CSystemIoClock()
{
    m_timer.start();
}

qint64 CSystemIoClock::ElapsedMs() const
{
    return m_timer.elapsed();
}

void CSystemIoClock::SleepMs(int nMs)
{
    if (nMs > 0)
        QThread::msleep(static_cast<unsigned long>(nMs));
}

void CSystemIoClock::Spin()
{
    // A reply wait polls the driver in a loop; yielding keeps the other
    // threads of the machine (and the driver's own) running.
    QThread::yieldCurrentThread();
}

void CSystemIoClock::ProcessEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A datagram rarely arrives within the round that was just processed;
    // one millisecond of real sleep keeps a waiting loop off the CPU.
    QThread::msleep(1);
}

QDateTime CSystemIoClock::CurrentDateTime() const
{
    return QDateTime::currentDateTime();
}
