/*
 * Carries the client's datagrams over one Qt UDP socket that is created on the first Bind and
 * reused by later ones. Sending and reading work only in the bound state, so Abort stops both
 * until the next Bind. Waiting data is announced through the stored callback, which should call
 * ReadDatagram until it returns false, because Qt does not signal readyRead again while a datagram
 * is left unread. The loopback switch and the refusal counter are process-wide atomics, shared by
 * all transport objects.
 */
#include "remote/clientudptransport.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <atomic>

namespace {

std::atomic<bool> g_bLoopbackOnly{false};
std::atomic<int> g_nRefused{0};

bool IsLoopback(const QHostAddress &address)
{
    bool bOk = false;
    const quint32 nIp = address.toIPv4Address(&bOk);
    return bOk && (nIp >> 24) == 127;
}

} // namespace

void ClientSetLoopbackOnly(bool bOn)
{
    g_bLoopbackOnly.store(bOn);
}
bool ClientIsLoopbackOnly()
{
    return g_bLoopbackOnly.load();
}
int ClientRefusedCount()
{
    return g_nRefused.load();
}
void ClientResetRefusedCount()
{
    g_nRefused.store(0);
}

CClientUdpTransport::CClientUdpTransport() = default;

CClientUdpTransport::~CClientUdpTransport()
{
    delete m_pSocket;
}

void CClientUdpTransport::SetReadyRead(std::function<void()> fnReadyRead)
{
    m_fnReadyRead = std::move(fnReadyRead);
}

bool CClientUdpTransport::Bind(const QHostAddress &address, quint16 nPort)
{
    if (!m_pSocket) {
        m_pSocket = new QUdpSocket();
        // The callback is looked up when the signal fires, so SetReadyRead may come before or
        // after Bind.
        QObject::connect(m_pSocket, &QUdpSocket::readyRead, m_pSocket, [this] {
            if (m_fnReadyRead)
                m_fnReadyRead();
        });
    }
    if (m_pSocket->state() != QAbstractSocket::UnconnectedState)
        m_pSocket->abort();
    // Qt allows broadcasts on every UDP socket it opens, which the first
    // targets (broadcast addresses) need. The port is ours alone: with a
    // shared port, two copies would take each other's answers.
    return m_pSocket->bind(address, nPort, QAbstractSocket::DontShareAddress);
}

bool CClientUdpTransport::Write(const QByteArray &baData, const QString &strTarget, quint16 nPort)
{
    if (!m_pSocket || m_pSocket->state() != QAbstractSocket::BoundState)
        return false;
    QHostAddress address;
    // Numeric addresses only: setAddress does no lookup, so a host name ends here.
    if (!address.setAddress(strTarget))
        return false;
    if (g_bLoopbackOnly.load() && !IsLoopback(address)) {
        g_nRefused.fetch_add(1);
        qWarning("Tabrino: refused a datagram to %s:%u in loopback-only mode", qPrintable(address.toString()),
                 unsigned(nPort));
        return false;
    }
    // A failed send returns -1, which never equals a size.
    return m_pSocket->writeDatagram(baData, address, nPort) == baData.size();
}

void CClientUdpTransport::Abort()
{
    if (m_pSocket)
        m_pSocket->abort();
}

bool CClientUdpTransport::ReadDatagram(QByteArray &baData, QString &strSender)
{
    if (!m_pSocket || m_pSocket->state() != QAbstractSocket::BoundState || !m_pSocket->hasPendingDatagrams())
        return false;
    const QNetworkDatagram datagram = m_pSocket->receiveDatagram();
    // Both outputs are still untouched on this path.
    if (!datagram.isValid())
        return false;
    baData = datagram.data();
    // Plain dotted text, never "::ffff:a.b.c.d": the target is compared and
    // shown as such.
    bool bIPv4 = false;
    const quint32 nIp = datagram.senderAddress().toIPv4Address(&bIPv4);
    strSender = bIPv4 ? QHostAddress(nIp).toString() : datagram.senderAddress().toString();
    return true;
}

quint16 CClientUdpTransport::LocalPort() const
{
    return m_pSocket ? m_pSocket->localPort() : 0;
}
