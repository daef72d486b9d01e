#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include "io/artnet/artnetaddresses.h"
#include "io/logthrottle.h"
#include "io/net/hostaddress.h"
#include "io/net/readbatch.h"

class CArtNetNode;
class CDatagramBatch;
class IIoClock;
class QUdpSocket;

// Finds Art-Net nodes with ArtPoll, keeps them with their output ports and
// sends ArtDmx datagrams to them. GUI thread only.
//
// A node is only ever taken as an answer to a search of ours: anyone on a
// network can send ArtPollReplies, and every node kept is sent ArtDmx every
// show tick. So a datagram counts only when it is read within
// kAnswerWindowMs of the answer window's start and comes from a network the
// search went to (AnswerNetworks); every other one is dropped unread. The
// window starts when the answers can first be read, not when the ArtPoll
// leaves: a search sent while the program is still starting (before its
// event loop runs) would otherwise lose every answer that came in time.
// Each search starts a new node list: a node that stops answering stops
// getting ArtDmx.
//
// However many replies come, the traffic stays that of the real
// destinations: an address keeps at most kMaxNodesPerAddress nodes (bind
// indexes), and a universe goes to an address once per tick whatever number
// of its nodes' ports announce it.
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
    // Nodes kept at most for one address. A device announces its ports in
    // groups of four, one bind index each; the largest use a handful.
    // Replies of further bind indexes from that address are ignored and
    // counted like those beyond kMaxNodes.
    static constexpr int kMaxNodesPerAddress = 16;
    // How long after the answer window's start answers are taken. Nodes
    // answer within a few hundred milliseconds; this leaves room for slow
    // ones.
    static constexpr qint64 kAnswerWindowMs = 3000;
    // Datagrams thrown away at most when a search starts (more than a
    // socket's receive buffer holds).
    static constexpr int kMaxDrainDatagrams = 4096;

    static QList<QHostAddress> DefaultPollTargets();

    // Why the last Open failed: the address and port it could not bind and
    // the system's reason (the socket's error text).
    struct SOpenFailure
    {
        QString strAddress;
        quint16 nPort = 0;
        QString strReason;
        // The port is taken by another socket (another program's, mostly).
        bool bPortHeld = false;
    };

    explicit CArtNetManager(QObject *pParent = nullptr, quint16 nLocalPort = kDefaultPort,
                            quint16 nNodePort = kDefaultPort,
                            const QList<QHostAddress> &pollTargets = DefaultPollTargets());
    ~CArtNetManager() override;

    // Where the manager finds the netmask of the address it opens on (the
    // machine's own interfaces unless a test hands a list).
    void SetHostAddressSource(HostAddressSource source);
    // The clock the answer window is read from; nullptr is the process
    // clock. The caller keeps ownership.
    void SetClock(IIoClock *pClock) { m_pClock = pClock; }

    // Binds the local port on strAddress when bOnAddress is set, else on every
    // IPv4 address. An open manager drops its binding and binds again.
    //
    // Other Art-Net programs on this computer listen on the same port. Linux
    // hands a unicast datagram for a port that several sockets share on every
    // address to one of them only, so the every-address bind never shares:
    // it fails while another program holds the port (LastOpenFailure says so)
    // rather than take that program's datagrams. On its own address the
    // manager shares the port, which leaves other programs' unicast alone,
    // and, because a socket bound to one address receives no broadcasts, a
    // second shared socket bound to the directed broadcast of that address's
    // network hears the nodes that answer by broadcast. Both feed
    // ReadNodeData.
    bool Open(const QString &strAddress, bool bOnAddress);
    bool IsOpen() const { return m_bOpen; }
    const SOpenFailure &LastOpenFailure() const { return m_openFailure; }
    // The directed broadcast listened on and polled; null when bound on
    // every address or when the address's network has none.
    QHostAddress GetDirectedBroadcast() const { return m_directedBroadcast; }
    QString GetAddress() const { return m_strAddress; }
    bool IsBoundOnAddress() const { return m_bOnAddress; }
    // The port actually bound (useful when the local port parameter is 0).
    quint16 GetLocalPort() const;
    quint16 GetNodePort() const { return m_nNodePort; }
    // Where SendArtPoll sends: the configured targets and, when open on an
    // address, the directed broadcast of its network.
    QList<QHostAddress> GetPollTargets() const { return m_pollTargets; }
    // Where answers may come from while open (see CArtNetAddresses::
    // AnswerNetworks): on an address, its network; on every address, the
    // networks of the poll targets.
    QList<CArtNetAddresses::SNetwork> GetAnswerNetworks() const { return m_answerNetworks; }

    // Starts a search: destroys every node, throws away what is waiting on
    // the sockets (it came before the question) and, when open, sends the
    // ArtPoll to every poll target. The answer window opens at the next
    // turn of the event loop or the first read, whichever comes first.
    void SendArtPoll();
    // The last search's answers are still taken.
    bool IsSearching() const;

    int GetNodeCount() const { return m_nodes.size(); }
    // nullptr when nIndex is outside the node list.
    CArtNetNode *GetNode(int nIndex) const;

    // Sends the levels of port nPort of node nNode as one ArtDmx. pLevels holds
    // nSize levels (at most 512 are used; missing ones go out as 0). Indexes
    // outside the lists send nothing, and so does a port whose universe an
    // earlier port sends to the same address (CArtNetPort::IsRepeat).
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
    // Datagrams dropped unread because they answered no search of ours
    // (outside the answer window or from outside the networks searched, or
    // waiting when a search started), since the manager was made.
    qint64 GetRefusedDatagramCount() const { return m_nRefused; }

    // Handles one datagram received from strAddress (plain IPv4 text) that
    // was taken as an answer to our search. An ArtPollReply adds a node, or
    // updates the node already known under the same address and BindIndex.
    void ParseArtPollReply(const QByteArray &datagram, const QString &strAddress);

public slots:
    // At most kReadBatchDatagrams datagrams; the rest on the next turn of
    // the event loop.
    void ReadNodeData();

signals:
    void nodeDetected();

private:
    using NodeKey = QPair<QString, int>; // address text and BindIndex

    void ReadSocket(QUdpSocket *pSocket);
    // Opens the answer window of the running search if it is not open yet.
    void StartAnswerWindow();
    // Marks the ports that repeat an earlier port's address and universe,
    // once after the node list changed.
    void MarkRepeatedPorts();
    // Reads and drops what waits on pSocket.
    void Drain(QUdpSocket *pSocket);
    bool IsAnswer(quint32 nSenderIpv4) const;
    IIoClock &Clock() const;
    bool Fail(const QHostAddress &address, const QString &strAddress, quint16 nPort, const QUdpSocket *pSocket);

    QUdpSocket *m_pSocket = nullptr;
    // Bound to the directed broadcast while open on an address that has one.
    QUdpSocket *m_pBroadcastSocket = nullptr;
    QList<CArtNetNode *> m_nodes; // in the order they were found
    QHash<NodeKey, CArtNetNode *> m_nodeIndex;
    QHash<QString, int> m_nodesPerAddress;
    bool m_bPortsChanged = false;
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
    QList<QHostAddress> m_configuredTargets;
    QList<QHostAddress> m_pollTargets;
    QHostAddress m_directedBroadcast;
    HostAddressSource m_hostSource;
    SOpenFailure m_openFailure;
    QByteArray m_readBuffer;
    QList<CArtNetAddresses::SNetwork> m_answerNetworks;
    IIoClock *m_pClock = nullptr;
    bool m_bSearched = false;
    bool m_bWindowOpen = false;
    qint64 m_nWindowStartMs = 0;
    // Counts the searches, so that a late window start of an earlier one
    // does nothing.
    quint64 m_nSearch = 0;
    qint64 m_nRefused = 0;

    // The ArtDmx datagrams of an open batch, room made at BeginArtDmxBatch.
    QScopedPointer<CDatagramBatch> m_pDmxBatch;
    bool m_bBatchOpen = false;
};
