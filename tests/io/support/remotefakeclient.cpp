/*
 * Plays remote clients over real UDP sockets. Datagrams wait in the socket until Drain moves them
 * to a list, which WaitFor measures and Take empties. BindMany sets up several clients that share
 * one port on neighbouring addresses.
 */
#include "remotefakeclient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QThread>

bool CRemoteFakeClient::Bind(const QString &strIp, quint16 nPort)
{
    m_strIp = strIp;
    return m_socket.bind(QHostAddress(strIp), nPort);
}

void CRemoteFakeClient::Send(const QByteArray &baText, quint16 nServerPort, const QString &strServerIp)
{
    m_socket.writeDatagram(baText, QHostAddress(strServerIp), nServerPort);
}

void CRemoteFakeClient::Drain()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        if (!datagram.isValid())
            break;
        m_lstReceived.append(datagram.data());
    }
}

QList<QByteArray> CRemoteFakeClient::Take()
{
    Drain();
    QList<QByteArray> lstReceived;
    // The swap empties the member, so the next call gives only what came later.
    lstReceived.swap(m_lstReceived);
    return lstReceived;
}

bool CRemoteFakeClient::WaitFor(int nCount, int nTimeoutMs)
{
    QDeadlineTimer deadline(nTimeoutMs);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        Drain();
        // Tested before the deadline, so datagrams already there count even with a timeout of 0.
        if (m_lstReceived.size() >= nCount)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
}

quint16 CRemoteFakeClient::BindMany(std::vector<std::unique_ptr<CRemoteFakeClient>> &vClients, int nFirstHost,
                                    int nCount)
{
    for (int nAttempt = 0; nAttempt < 20; ++nAttempt) {
        // Dropping the clients of a failed round closes their sockets before a new port is tried.
        vClients.clear();
        auto pFirst = std::make_unique<CRemoteFakeClient>();
        if (!pFirst->Bind(QStringLiteral("127.0.0.%1").arg(nFirstHost), 0))
            continue;
        const quint16 nPort = pFirst->Port();
        vClients.push_back(std::move(pFirst));
        bool bAll = true;
        for (int i = 1; i < nCount && bAll; ++i) {
            auto pClient = std::make_unique<CRemoteFakeClient>();
            bAll = pClient->Bind(QStringLiteral("127.0.0.%1").arg(nFirstHost + i), nPort);
            vClients.push_back(std::move(pClient));
        }
        if (bAll)
            return nPort;
    }
    vClients.clear();
    return 0;
}
