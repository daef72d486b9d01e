#pragma once

#include "io/remote/sptransport.h"

class QUdpSocket;

// Sends through the server's own socket, and only while it is bound, so that
// a stopped server never opens a new socket just to send.
class CSpUdpTransport : public CSpTransport
{
public:
    explicit CSpUdpTransport(QUdpSocket *pSocket = nullptr)
        : m_pSocket(pSocket)
    {}
    void SetSocket(QUdpSocket *pSocket) { m_pSocket = pSocket; }
    bool SendDatagram(const QByteArray &baData, const QString &strIp, quint16 nPort) override;

private:
    QUdpSocket *m_pSocket;
};
