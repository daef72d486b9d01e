#include "testclock.h"

#include <QCoreApplication>

CTestClock::CTestClock(const QDateTime &start)
    : m_start(start)
{}

CTestClock::~CTestClock()
{
    if (m_bInstalled)
        SetProcessIoClock(nullptr);
}

void CTestClock::SleepMs(int nMs)
{
    m_sleeps.append(nMs);
    if (nMs > 0)
        m_nNow += nMs;
}

void CTestClock::Spin()
{
    ++m_nNow;
}

void CTestClock::ProcessEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ++m_nNow;
}

void CTestClock::InstallAsProcessClock()
{
    SetProcessIoClock(this);
    m_bInstalled = true;
}
