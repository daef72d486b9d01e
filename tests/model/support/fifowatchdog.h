#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO that nobody writes, with a watchdog: should a reader block in
// open() or read(), the watchdog opens the write end after nLimitMs and
// closes it again, which lets the reader go on with an end of file. The
// test then fails on Fired() instead of hanging.
class CFifoWatchdog
{
public:
    CFifoWatchdog(const QString &strPath, int nLimitMs = 5000)
        : m_strPath(strPath)
    {
        m_bMade = ::mkfifo(QFile::encodeName(strPath).constData(), 0600) == 0;
        m_pThread.reset(QThread::create([this, nLimitMs] {
            for (int nWaited = 0; nWaited < nLimitMs && !m_bDone; nWaited += 10)
                QThread::msleep(10);
            // The blocked reader keeps retrying until the writer shows up.
            while (!m_bDone) {
                const int fd = ::open(QFile::encodeName(m_strPath).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_bFired = true;
                    ::close(fd);
                }
                QThread::msleep(10);
            }
        }));
        m_pThread->start();
    }
    ~CFifoWatchdog()
    {
        m_bDone = true;
        m_pThread->wait();
        QFile::remove(m_strPath);
    }
    bool Made() const { return m_bMade; }
    bool Fired() const { return m_bFired; }

private:
    QString m_strPath;
    bool m_bMade = false;
    std::atomic<bool> m_bDone{false};
    std::atomic<bool> m_bFired{false};
    std::unique_ptr<QThread> m_pThread;
};
