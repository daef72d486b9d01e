#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "simdeviceengine.h"

class IIoClock;
class QUdpSocket;

// A network interface on loopback: a real UDP socket bound to its own address
// (127.0.0.2, 127.0.0.3, ...; Linux routes all of 127/8 to lo) with the
// interface's half of the protocol behind it. One packet per datagram; the
// answer goes to the datagram's source address and port.
//
// Besides the engine's answers it speaks discovery (its address text and a
// zero byte by default, or any payload, any number of times) and can delay
// its hello answer to a time of the test clock, stop answering, and pass its
// answers through a filter that replaces them with bad or extra datagrams.
class CSimNetInterface : public QObject
{
    Q_OBJECT

public:
    // The payload of the discovery answer: the address text ends with a zero.
    static QByteArray AddressPayload(const QString &strAddress);

    CSimNetInterface(const QString &strAddress, const QByteArray &baKey, const IIoClock *pClock = nullptr,
                     QObject *pParent = nullptr);
    ~CSimNetInterface() override;

    // Binds the socket on the interface's address and nPort (0: any free).
    bool Bind(quint16 nPort);
    // Binds every interface on one common port; tries again with another
    // port when one of them is taken. Gives the port, 0 on failure.
    static quint16 BindAll(const QList<CSimNetInterface *> &interfaces);
    quint16 Port() const;
    const QString &Address() const { return m_strAddress; }

    CSimDeviceEngine &Engine() { return m_engine; }
    // Every datagram received, as received.
    const QList<QByteArray> &Datagrams() const { return m_datagrams; }
    void ClearDatagrams() { m_datagrams.clear(); }
    // Commands of the given group (and, for group 0x30, code) in the log.
    int CountCommands(unsigned char ucGroup, int nCode = -1) const;

    // Discovery answer: the payload, the bytes sent after the packet (an L
    // shorter than the text leaves the rest of the text there) and how many
    // times it goes out (0: no answer).
    void SetDiscoveryAnswer(const QByteArray &baPayload, int nTimes = 1, const QByteArray &baTrailing = QByteArray());
    // Hellos received before this time of the clock are not answered.
    void SetHelloFrom(qint64 nMs) { m_nHelloFrom = nMs; }
    // Nothing is answered at all (datagrams are still logged).
    void SetSilent(bool bSilent) { m_bSilent = bSilent; }
    // Gets each answer (after the rules above) and gives the datagrams to
    // send in its place; none = the answer as it is.
    std::function<QList<QByteArray>(const QByteArray &baAnswer)> answerFilter;

    // Sends bytes from this interface's socket.
    bool SendRaw(const QByteArray &baDatagram, const QHostAddress &to, quint16 nPort);
    // The source of the last datagram received.
    const QHostAddress &LastSource() const { return m_lastSource; }
    quint16 LastSourcePort() const { return m_nLastSourcePort; }

private slots:
    void OnReadyRead();

private:
    QString m_strAddress;
    CSimDeviceEngine m_engine;
    const IIoClock *m_pClock;
    QUdpSocket *m_pSocket;
    QList<QByteArray> m_datagrams;
    QByteArray m_baDiscoveryPayload;
    QByteArray m_baDiscoveryTrailing;
    int m_nDiscoveryTimes = 1;
    qint64 m_nHelloFrom = 0;
    bool m_bSilent = false;
    QHostAddress m_lastSource;
    quint16 m_nLastSourcePort = 0;
};
