#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <functional>

// Tabrino's one UDP endpoint: a socket in the program, a recorder in tests.
// Every datagram the client sends leaves from the bound port.
class IClientTransport
{
public:
    virtual ~IClientTransport() = default;

    // Called whenever datagrams are waiting to be read.
    virtual void SetReadyRead(std::function<void()> fnReadyRead) = 0;
    // Binds to address:nPort exclusively (broadcasts allowed).
    virtual bool Bind(const QHostAddress &address, quint16 nPort) = 0;
    // Sends one datagram to strTarget:nPort; false when it was not sent
    // (not bound, not an address, refused).
    virtual bool Write(const QByteArray &baData, const QString &strTarget, quint16 nPort) = 0;
    // Releases the port; anything still waiting is dropped.
    virtual void Abort() = 0;
    // Takes the next waiting datagram with its sender as plain IPv4 text;
    // false when none is waiting.
    virtual bool ReadDatagram(QByteArray &baData, QString &strSender) = 0;
};
