#pragma once

#include <QByteArray>
#include <QString>

// Where the remote-control server's datagrams go: the UDP socket in the
// program, a recorder in tests and the fuzz target.
class CSpTransport
{
public:
    virtual ~CSpTransport() = default;
    // Sends one datagram to strIp:nPort; false when it could not be sent.
    virtual bool SendDatagram(const QByteArray &baData, const QString &strIp, quint16 nPort) = 0;
};
