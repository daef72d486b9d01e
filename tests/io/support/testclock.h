#pragma once

#include <QDateTime>
#include <QList>

#include "io/ioclock.h"

// A clock that moves only when asked: SleepMs(n) adds n, Spin() adds 1 ms,
// ProcessEvents() runs one real round of events and adds 1 ms. It records
// every sleep so a test can tell a 40 ms pause from a 40 ms wait.
class CTestClock : public IIoClock
{
public:
    explicit CTestClock(const QDateTime &start = QDateTime(QDate(2024, 5, 17), QTime(12, 30)));
    ~CTestClock() override;

    qint64 ElapsedMs() const override { return m_nNow; }
    void SleepMs(int nMs) override;
    void Spin() override;
    void ProcessEvents() override;
    QDateTime CurrentDateTime() const override { return m_start.addMSecs(m_nNow); }

    void Advance(qint64 nMs) { m_nNow += nMs; }
    // CurrentDateTime() goes on from now; ElapsedMs() is not touched.
    void SetCurrentDateTime(const QDateTime &now) { m_start = now.addMSecs(-m_nNow); }
    const QList<int> &Sleeps() const { return m_sleeps; }
    void ClearSleeps() { m_sleeps.clear(); }

    // Makes this the clock of the free SleepMs() until destroyed.
    void InstallAsProcessClock();

private:
    QDateTime m_start;
    qint64 m_nNow = 0;
    QList<int> m_sleeps;
    bool m_bInstalled = false;
};
