#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include "io/logthrottle.h"
#include "io/net/readbatch.h"

class CArtNetNode;
class CDatagramBatch;
class QUdpSocket;

// Finds Art-Net nodes with ArtPoll, keeps them with their output ports and
// sends ArtDmx datagrams to them. GUI thread only.
//
// The endpoints are parameters so that tests run on loopback; the defaults are
// the ones a real show uses: bind port 6454, nodes on port 6454, ArtPoll to
// 2.255.255.255.
class CArtNetManager : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kDefaultPort = 6454;
    static constexpr int kArtPollSize = 14;
    static constexpr int kArtDmxSize = 530;
    static constexpr int kDmxLevels = 512;
    // Nodes kept at most. A real network holds a few dozen; anyone on it can
    // send replies with made-up addresses and bind indexes, and every reply
    // must still be looked up at once and the list stay small enough for the
    // options page. Replies of new nodes beyond it are ignored and counted;
    // a known node is never pushed out.
    static constexpr int kMaxNodes = 1024;

    static QList<QHostAddress> DefaultPollTargets();

    explicit CArtNetManager(QObject *pParent = nullptr,
                            quint16 nLocalPort = kDefaultPort,
                            quint16 nNodePort = kDefaultPort,
                            const QList<QHostAddress> &pollTargets = DefaultPollTargets());
    ~CArtNetManager() override;

    // Binds the local port on strAddress when bOnAddress is set, else on every
    // IPv4 address. An open manager drops its binding and binds again.
    bool Open(const QString &strAddress, bool bOnAddress);
    bool IsOpen() const { return m_bOpen; }
    QString GetAddress() const { return m_strAddress; }
    bool IsBoundOnAddress() const { return m_bOnAddress; }
    // The port actually bound (useful when the local port parameter is 0).
    quint16 GetLocalPort() const;
    quint16 GetNodePort() const { return m_nNodePort; }
    QList<QHostAddress> GetPollTargets() const { return m_pollTargets; }

    // Sends the ArtPoll to every poll target, when open.
    void SendArtPoll();

    int GetNodeCount() const { return m_nodes.size(); }
    // nullptr when nIndex is outside the node list.
    CArtNetNode *GetNode(int nIndex) const;

    // Sends the levels of port nPort of node nNode as one ArtDmx. pLevels holds
    // nSize levels (at most 512 are used; missing ones go out as 0). Indexes
    // outside the lists send nothing.
    void SendArtDmx(int nNode, int nPort, const uchar *pLevels, int nSize = kDmxLevels);

    // A show tick's output in one go: between the two calls SendArtDmx
    // queues its datagram instead of sending it, and the flush sends the
    // queue, same bytes in the same order, with one system call where the
    // system has one (else one send per datagram). Each datagram still
    // passes the send guard on its own. Without an open batch SendArtDmx
    // sends at once; an empty flush sends nothing.
    void BeginArtDmxBatch();
    void FlushArtDmxBatch();

    // Destroys every node; the options page calls it before a new search.
    void ClearNodes();
    // Replies of new nodes ignored because the list was full, since the
    // last ClearNodes.
    qint64 GetIgnoredNodeCount() const { return m_nIgnoredNodes; }

    // Handles one datagram received from strAddress (plain IPv4 text). An
    // ArtPollReply adds a node, or updates the node already known under the
    // same address and BindIndex.
    void ParseArtPollReply(const QByteArray &datagram, const QString &strAddress);

public slots:
    // At most kReadBatchDatagrams datagrams; the rest on the next turn of
    // the event loop.
    void ReadNodeData();

signals:
    void nodeDetected();

private:
    using NodeKey = QPair<QString, int>; // address text and BindIndex

    QUdpSocket *m_pSocket = nullptr;
    QList<CArtNetNode *> m_nodes;      // in the order they were found
    QHash<NodeKey, CArtNetNode *> m_nodeIndex;
    qint64 m_nIgnoredNodes = 0;
    CLogThrottle m_badPacketLog;
    CLogThrottle m_nodeLog;
    QByteArray m_artPoll;
    QByteArray m_artDmx;
    bool m_bOpen = false;
    bool m_bOnAddress = false;
    QString m_strAddress;

    quint16 m_nLocalPort;
    quint16 m_nNodePort;
    QList<QHostAddress> m_pollTargets;
    QByteArray m_readBuffer;

    // The ArtDmx datagrams of an open batch, room made at BeginArtDmxBatch.
    QScopedPointer<CDatagramBatch> m_pDmxBatch;
    bool m_bBatchOpen = false;
};
