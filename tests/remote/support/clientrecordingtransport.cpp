/*
 * Plays the socket in memory: binds, writes and aborts become log lines, and delivered datagrams
 * queue until they are read, oldest first. The bound flag governs the traffic: without a
 * successful Bind(), writes fail, reads find nothing and deliveries are dropped.
 */
#include "clientrecordingtransport.h"

#include "clientcalllog.h"

bool CClientRecordingTransport::Bind(const QHostAddress &address, quint16 nPort)
{
    // After FailNextBinds(2) two calls fail and the third succeeds.
    if (m_nFailBinds > 0) {
        --m_nFailBinds;
        m_log.Add(QStringLiteral("bindfail %1:%2").arg(address.toString()).arg(nPort));
        return false;
    }
    m_bBound = true;
    m_log.Add(QStringLiteral("bind %1:%2").arg(address.toString()).arg(nPort));
    return true;
}

bool CClientRecordingTransport::Write(const QByteArray &baData, const QString &strTarget, quint16 nPort)
{
    QHostAddress address;
    const bool bSent = m_bBound && address.setAddress(strTarget);
    m_log.Add(QStringLiteral("%1 %2:%3 %4")
                  .arg(bSent ? QStringLiteral("send") : QStringLiteral("unsent"), strTarget)
                  .arg(nPort)
                  .arg(QString::fromUtf8(baData)));
    return bSent;
}

void CClientRecordingTransport::Abort()
{
    m_bBound = false;
    m_lstInbox.clear();
    m_log.Add(QStringLiteral("abort"));
}

bool CClientRecordingTransport::ReadDatagram(QByteArray &baData, QString &strSender)
{
    if (!m_bBound || m_lstInbox.isEmpty())
        return false;
    const QPair<QByteArray, QString> datagram = m_lstInbox.takeFirst();
    baData = datagram.first;
    strSender = datagram.second;
    return true;
}

void CClientRecordingTransport::Deliver(const QByteArray &baData, const QString &strSender)
{
    if (!m_bBound)
        return;
    m_lstInbox.append({baData, strSender});
    // Called after the datagram is queued, so the client can read it from within the callback.
    if (m_fnReadyRead)
        m_fnReadyRead();
}
