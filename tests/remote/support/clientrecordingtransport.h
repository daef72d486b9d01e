#pragma once

#include "remote/clienttransport.h"

#include <QList>
#include <QPair>

class CClientCallLog;

// A transport without a socket. It logs "bind address:port", "abort" and
// "send target:port text" (a target that is no address logs "unsent ..."),
// and hands out the datagrams a test delivers.
class CClientRecordingTransport : public IClientTransport
{
public:
    explicit CClientRecordingTransport(CClientCallLog &log)
        : m_log(log)
    {}

    void SetReadyRead(std::function<void()> fnReadyRead) override { m_fnReadyRead = std::move(fnReadyRead); }
    bool Bind(const QHostAddress &address, quint16 nPort) override;
    bool Write(const QByteArray &baData, const QString &strTarget, quint16 nPort) override;
    void Abort() override;
    bool ReadDatagram(QByteArray &baData, QString &strSender) override;

    // Queues a datagram and, while bound, tells the client at once.
    void Deliver(const QByteArray &baData, const QString &strSender = QStringLiteral("127.0.0.1"));
    // The next nCount binds fail.
    void FailNextBinds(int nCount) { m_nFailBinds = nCount; }
    bool IsBound() const { return m_bBound; }

private:
    CClientCallLog &m_log;
    std::function<void()> m_fnReadyRead;
    QList<QPair<QByteArray, QString>> m_lstInbox;
    int m_nFailBinds = 0;
    bool m_bBound = false;
};
