/*
 * Turns the address text into a QHostAddress and writes one datagram through the bound socket,
 * counting a short write as a failure.
 */
#include "io/remote/spudptransport.h"

#include "io/net/iowritedatagram.h"

#include <QHostAddress>
#include <QUdpSocket>

bool CSpUdpTransport::SendDatagram(const QByteArray &baData, const QString &strIp, quint16 nPort)
{
    if (!m_pSocket || m_pSocket->state() != QAbstractSocket::BoundState)
        return false;
    QHostAddress address;
    if (!address.setAddress(strIp))
        return false;
    return IoWriteDatagram(m_pSocket, baData, address, nPort) == baData.size();
}
