#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class QUdpSocket;

// A pretend Art-Net node on a loopback address: answers a valid ArtPoll with an
// ArtPollReply made of the fields a test sets, and records every datagram and
// every ArtDmx it receives.
class CArtNetNodeSim : public QObject
{
    Q_OBJECT

public:
    enum EReplyMode
    {
        ReplyOnce,  // one 239-byte ArtPollReply per ArtPoll
        ReplyTwice, // the same reply sent twice per ArtPoll
        ReplyShort, // only the first 20 bytes of the reply
        ReplyNever, // records, never answers
    };

    struct SDmx
    {
        int nUniverse = -1; // SubUni + 256 × Net
        int nLength = -1;   // Length field, high byte first
        QByteArray data;    // the bytes after the 18-byte header
        int nSize = 0;      // size of the whole datagram
    };

    struct SDatagram
    {
        QHostAddress from;
        quint16 nFromPort = 0;
        QByteArray bytes;
    };

    explicit CArtNetNodeSim(QObject *pParent = nullptr);
    ~CArtNetNodeSim() override;

    // nPort 0 picks a free port. eMode ShareAddress | ReuseAddressHint binds
    // as Art-Net programs that listen on every address do.
    bool Bind(const QHostAddress &address, quint16 nPort,
              QAbstractSocket::BindMode eMode = QAbstractSocket::DefaultForPlatform);
    QHostAddress GetAddress() const;
    quint16 GetPort() const;

    // What the reply announces.
    EReplyMode m_eMode = ReplyOnce;
    quint8 m_ucSubSwitch = 0;
    quint8 m_ucNumPorts = 1;
    QByteArray m_swOut = QByteArray(4, '\0');
    QString m_strLongName = QStringLiteral("Loopback node");
    quint8 m_ucBindIndex = 1;
    // Not null: replies to an ArtPoll go to this address (a broadcast, as
    // some nodes answer), at the port the poll came from.
    QHostAddress m_replyTarget;

    // Sends the reply without being asked, as a node does on a change.
    void SendReplyTo(const QHostAddress &address, quint16 nPort);
    QByteArray MakeReply() const;

    // A 239-byte ArtPollReply; only the first nSize bytes are returned.
    static QByteArray MakePollReply(quint8 ucSubSwitch, quint8 ucNumPorts, const QByteArray &swOut,
                                    const QString &strLongName, quint8 ucBindIndex,
                                    const QHostAddress &ip = QHostAddress(QHostAddress::LocalHost), int nSize = 239);

    QList<SDatagram> m_received;
    QList<SDmx> m_dmx;
    int m_nPolls = 0;

private slots:
    void OnReadyRead();

private:
    QUdpSocket *m_pSocket;
};
