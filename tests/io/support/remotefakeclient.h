#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUdpSocket>

#include <memory>
#include <vector>

// A remote-control client stand-in: a UDP socket on its own loopback address
// at the client port, sending literal texts to the server.
class CRemoteFakeClient
{
public:
    bool Bind(const QString &strIp, quint16 nPort);
    QString Ip() const { return m_strIp; }
    quint16 Port() const { return m_socket.localPort(); }

    void Send(const QByteArray &baText, quint16 nServerPort, const QString &strServerIp = QStringLiteral("127.0.0.1"));
    // Every datagram received so far, oldest first, taken off the client.
    QList<QByteArray> Take();
    // Polls (running the event loop) until nCount datagrams are waiting.
    bool WaitFor(int nCount, int nTimeoutMs = 5000);

    // Binds nCount clients on 127.0.0.<nFirstHost> and up, all at one port
    // that the kernel picked free for the first, retrying when another
    // test holds it on a later address. Gives the port, 0 on failure.
    static quint16 BindMany(std::vector<std::unique_ptr<CRemoteFakeClient>> &vClients, int nFirstHost, int nCount);

private:
    void Drain();

    QUdpSocket m_socket;
    QString m_strIp;
    QList<QByteArray> m_lstReceived;
};
