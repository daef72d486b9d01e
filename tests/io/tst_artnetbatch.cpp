#include "io/artnet/artnetmanager.h"
#include "io/net/datagrambatch.h"
#include "io/net/iowritedatagram.h"

#include "artnetnodesim.h"

#include <QTest>
#include <QUdpSocket>

#include <cstring>
#include <memory>

// A show tick's ArtDmx datagrams queued between BeginArtDmxBatch and
// FlushArtDmxBatch, on real sockets on loopback: what arrives, in which
// order, and what the send guard does to each datagram of a batch.

namespace {

const QString kNode = QStringLiteral("127.0.0.2");

// Levels that differ for every universe and every channel.
QByteArray Levels(int nUniverse)
{
    QByteArray levels(CArtNetManager::kDmxLevels, '\0');
    for (int i = 0; i < levels.size(); ++i)
        levels[i] = char((i * 7 + nUniverse * 31) & 0xFF);
    return levels;
}

QList<QByteArray> Bytes(const QList<CArtNetNodeSim::SDatagram> &received)
{
    QList<QByteArray> bytes;
    for (const CArtNetNodeSim::SDatagram &datagram : received)
        bytes.append(datagram.bytes);
    return bytes;
}

QList<int> Universes(const QList<CArtNetNodeSim::SDmx> &received)
{
    QList<int> universes;
    for (const CArtNetNodeSim::SDmx &dmx : received)
        universes.append(dmx.nUniverse);
    return universes;
}

// A simulated node on 127.0.0.2 that only records, and a manager on
// 127.0.0.1 sending to its port.
struct CBatchRig
{
    bool Open()
    {
        sim.m_eMode = CArtNetNodeSim::ReplyNever;
        if (!sim.Bind(QHostAddress(kNode), 0))
            return false;
        pManager = std::make_unique<CArtNetManager>(nullptr, 0, sim.GetPort(), QList<QHostAddress>{});
        return pManager->Open(QStringLiteral("127.0.0.1"), true);
    }

    // Nodes at the address (told apart by their bind index), four ports
    // each; node n has sub-net n, so its ports carry universes 16 n to 16 n + 3.
    void AddNodes(int nNodes, const QString &strAddress = kNode)
    {
        const int nFirst = pManager->GetNodeCount();
        for (int n = nFirst; n < nFirst + nNodes; ++n)
            pManager->ParseArtPollReply(CArtNetNodeSim::MakePollReply(quint8(n), 4, QByteArray::fromHex("00010203"),
                                                                      QStringLiteral("Node"), quint8(n + 1)),
                                        strAddress);
    }

    // One tick: every port of every node, node by node.
    void SendTick()
    {
        for (int n = 0; n < pManager->GetNodeCount(); ++n) {
            for (int p = 0; p < 4; ++p) {
                const QByteArray levels = Levels(n * 4 + p);
                pManager->SendArtDmx(n, p, reinterpret_cast<const uchar *>(levels.constData()));
            }
        }
    }

    void SendBatchedTick()
    {
        pManager->BeginArtDmxBatch();
        SendTick();
        pManager->FlushArtDmxBatch();
    }

    CArtNetNodeSim sim;
    std::unique_ptr<CArtNetManager> pManager;
};

// Both ways a batch can leave: one system call, or one send per datagram
// (systems without the call, or when it fails).
void AddBatchCallRows()
{
    QTest::addColumn<bool>("batchCall");
    QTest::newRow("one system call") << true;
    QTest::newRow("one send per datagram") << false;
}

} // namespace

class TestArtNetBatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { IoSetLoopbackOnly(true); }
    void init() { IoResetRefusedCount(); }
    void cleanup()
    {
        CDatagramBatch::SetBatchCallEnabled(true);
        IoFailNextSends(0);
    }
    void cleanupTestCase() { IoSetLoopbackOnly(false); }

    void batchArrivesLikeSingleSends_data() { AddBatchCallRows(); }
    void batchArrivesLikeSingleSends();
    void guardAppliesToEveryDatagram_data() { AddBatchCallRows(); }
    void guardAppliesToEveryDatagram();
    void sendsOutsideABatchLeaveAtOnce();
    void emptyFlushSendsNothing();
    void moreSendsThanRoomKeepTheirOrder();
    void batchLeavesInOneSystemCall_data();
    void batchLeavesInOneSystemCall();
};

void TestArtNetBatch::batchArrivesLikeSingleSends()
{
    QFETCH(bool, batchCall);
    CDatagramBatch::SetBatchCallEnabled(batchCall);
    CBatchRig rig;
    QVERIFY(rig.Open());
    rig.AddNodes(4);

    rig.SendTick();
    QTRY_COMPARE(rig.sim.m_received.size(), 16);
    const QList<QByteArray> single = Bytes(rig.sim.m_received);
    rig.sim.m_received.clear();

    rig.SendBatchedTick();
    QTRY_COMPARE(rig.sim.m_received.size(), 16);
    QCOMPARE(Bytes(rig.sim.m_received), single);
    QCOMPARE(rig.sim.m_received.first().from.toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(rig.sim.m_received.first().nFromPort, rig.pManager->GetLocalPort());
    // Ports 0 to 3 of nodes 0 to 3, in the order sent.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(uchar(single.at(i).at(14)), uchar(i / 4 * 16 + i % 4));
    QCOMPARE(IoRefusedCount(), 0);
}

void TestArtNetBatch::guardAppliesToEveryDatagram()
{
    QFETCH(bool, batchCall);
    CDatagramBatch::SetBatchCallEnabled(batchCall);
    CBatchRig rig;
    QVERIFY(rig.Open());
    rig.AddNodes(1);
    // A node off loopback between two on it (a documentation address: the
    // loopback-only mode refuses it before anything leaves the socket).
    rig.AddNodes(1, QStringLiteral("192.0.2.7"));
    rig.AddNodes(1);

    rig.SendBatchedTick();
    QTRY_COMPARE(rig.sim.m_received.size(), 8);
    QCOMPARE(IoRefusedCount(), 4);
    QCOMPARE(Universes(rig.sim.m_dmx), (QList<int>{0, 1, 2, 3, 32, 33, 34, 35}));

    // A requested failure takes the next datagrams of a batch, one each;
    // refused ones do not use one up.
    rig.sim.m_dmx.clear();
    IoResetRefusedCount();
    IoFailNextSends(3);
    rig.SendBatchedTick();
    QTRY_COMPARE(rig.sim.m_dmx.size(), 5);
    QTest::qWait(20);
    QCOMPARE(Universes(rig.sim.m_dmx), (QList<int>{3, 32, 33, 34, 35}));
    QCOMPARE(IoRefusedCount(), 4);
}

void TestArtNetBatch::sendsOutsideABatchLeaveAtOnce()
{
    CBatchRig rig;
    QVERIFY(rig.Open());
    rig.AddNodes(1);
    const QByteArray levels = Levels(0);
    const uchar *pLevels = reinterpret_cast<const uchar *>(levels.constData());

    // Queued: nothing leaves before the flush.
    rig.pManager->BeginArtDmxBatch();
    rig.pManager->SendArtDmx(0, 1, pLevels);
    QTest::qWait(30);
    QCOMPARE(rig.sim.m_received.size(), 0);
    rig.pManager->FlushArtDmxBatch();
    QTRY_COMPARE(rig.sim.m_dmx.size(), 1);

    // After the flush the batch is closed: a send leaves at once.
    rig.pManager->SendArtDmx(0, 2, pLevels);
    QTRY_COMPARE(rig.sim.m_dmx.size(), 2);
    QCOMPARE(rig.sim.m_dmx.at(1).nUniverse, 2);
    QCOMPARE(rig.sim.m_dmx.at(1).data, levels);
}

void TestArtNetBatch::emptyFlushSendsNothing()
{
    CBatchRig rig;
    QVERIFY(rig.Open());
    rig.AddNodes(1);

    rig.pManager->BeginArtDmxBatch();
    rig.pManager->FlushArtDmxBatch();
    rig.pManager->FlushArtDmxBatch(); // without a batch: nothing either
    // Sends refused for their indexes or levels queue nothing.
    const QByteArray levels = Levels(0);
    rig.pManager->BeginArtDmxBatch();
    rig.pManager->SendArtDmx(5, 0, reinterpret_cast<const uchar *>(levels.constData()));
    rig.pManager->SendArtDmx(0, 0, nullptr);
    rig.pManager->FlushArtDmxBatch();
    QTest::qWait(30);
    QCOMPARE(rig.sim.m_received.size(), 0);
    QCOMPARE(IoRefusedCount(), 0);
}

void TestArtNetBatch::moreSendsThanRoomKeepTheirOrder()
{
    // Room is made for one datagram per port; a tick that sends every port
    // three times still arrives whole and in order.
    CBatchRig rig;
    QVERIFY(rig.Open());
    rig.AddNodes(2);

    rig.pManager->BeginArtDmxBatch();
    for (int nRound = 0; nRound < 3; ++nRound)
        rig.SendTick();
    rig.pManager->FlushArtDmxBatch();
    QTRY_COMPARE(rig.sim.m_dmx.size(), 24);
    for (int i = 0; i < 24; ++i) {
        QCOMPARE(rig.sim.m_dmx.at(i).nUniverse, (i % 8) / 4 * 16 + i % 4);
        QCOMPARE(rig.sim.m_dmx.at(i).data, Levels(i % 8));
    }
}

void TestArtNetBatch::batchLeavesInOneSystemCall_data()
{
    QTest::addColumn<bool>("batchCall");
    QTest::addColumn<int>("calls");
#if defined(Q_OS_LINUX)
    QTest::newRow("one system call") << true << 1;
#else
    QTest::newRow("no batch call here") << true << 16;
#endif
    QTest::newRow("one send per datagram") << false << 16;
}

void TestArtNetBatch::batchLeavesInOneSystemCall()
{
    QFETCH(bool, batchCall);
    QFETCH(int, calls);
    CDatagramBatch::SetBatchCallEnabled(batchCall);
    CArtNetNodeSim sim;
    sim.m_eMode = CArtNetNodeSim::ReplyNever;
    QVERIFY(sim.Bind(QHostAddress(kNode), 0));
    QUdpSocket sender;
    QVERIFY(sender.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));

    CDatagramBatch batch(32);
    batch.Reserve(16);
    QCOMPARE(batch.Capacity(), 16);
    QList<QByteArray> sent;
    for (int i = 0; i < 16; ++i) {
        char *pSlot = batch.Append(QHostAddress(kNode), sim.GetPort());
        QVERIFY(pSlot);
        const QByteArray bytes(32, char('a' + i));
        std::memcpy(pSlot, bytes.constData(), 32);
        sent.append(bytes);
    }
    QVERIFY(batch.IsFull());
    QCOMPARE(batch.Append(QHostAddress(kNode), sim.GetPort()), nullptr);

    QCOMPARE(batch.Send(&sender), 16);
    QCOMPARE(batch.LastSystemCalls(), calls);
    QCOMPARE(batch.Count(), 0);
    QTRY_COMPARE(sim.m_received.size(), 16);
    QCOMPARE(Bytes(sim.m_received), sent);
    // Emptied: a second send has nothing to send.
    QCOMPARE(batch.Send(&sender), 0);
    QCOMPARE(batch.LastSystemCalls(), 0);
}

QTEST_GUILESS_MAIN(TestArtNetBatch)
#include "tst_artnetbatch.moc"
