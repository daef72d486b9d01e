#pragma once

#include "remote/clienttransport.h"

class QUdpSocket;

// The program's transport: one QUdpSocket, made on the first bind and kept
// for the program's life. Writes leave only while it is bound, so a closed
// client never opens a socket just to send.
class CClientUdpTransport : public IClientTransport
{
public:
    CClientUdpTransport();
    ~CClientUdpTransport() override;

    void SetReadyRead(std::function<void()> fnReadyRead) override;
    bool Bind(const QHostAddress &address, quint16 nPort) override;
    bool Write(const QByteArray &baData, const QString &strTarget, quint16 nPort) override;
    void Abort() override;
    bool ReadDatagram(QByteArray &baData, QString &strSender) override;

    quint16 LocalPort() const;

private:
    QUdpSocket *m_pSocket = nullptr;
    std::function<void()> m_fnReadyRead;
};

// Test fixtures switch the client's sends into loopback-only mode: any
// destination outside 127.0.0.0/8 is then refused (nothing leaves) and
// counted, so a suite can prove that it never talked to the outside world.
void ClientSetLoopbackOnly(bool bOn);
bool ClientIsLoopbackOnly();
// Destinations refused since the last reset.
int ClientRefusedCount();
void ClientResetRefusedCount();
