#include "io/artnet/artnetmanager.h"
#include "io/artnet/artnetnode.h"
#include "io/artnet/artnetport.h"
#include "io/net/iowritedatagram.h"

#include "artnetnodesim.h"
#include "testclock.h"

#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

// Art-Net beside another Art-Net program on one computer, all on loopback
// (127.0.0.0/8 is local as a whole, and its broadcast 127.255.255.255
// reaches every socket listening there). The neighbour listens on every
// address with the port shared, as such programs do, and answers ArtPoll by
// broadcast.
class TestArtNetNeighbour : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { IoSetLoopbackOnly(true); }
    void cleanupTestCase() { IoSetLoopbackOnly(false); }
    void init() { IoResetRefusedCount(); }
    void cleanup() { QCOMPARE(IoRefusedCount(), 0); }

    void ownAddressBesideNeighbour();
    void everyAddressNeverShares();
};

namespace {

const QHostAddress kBroadcast(QStringLiteral("127.255.255.255"));
const QHostAddress kNeighbourHost(QStringLiteral("127.0.0.1"));

// The interface list the manager looks its netmask up in: our own address
// on a /8 network, as a second address on one interface would be.
QList<CHostAddress> OwnInterface(const QString &strAddress)
{
    CHostAddress host;
    host.sName = QStringLiteral("test0");
    host.sAddress = strAddress;
    host.sNetmask = QStringLiteral("255.0.0.0");
    return {host};
}

bool BindNeighbour(CArtNetNodeSim &neighbour)
{
    return neighbour.Bind(QHostAddress(QHostAddress::AnyIPv4), 0,
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
}

} // namespace

void TestArtNetNeighbour::ownAddressBesideNeighbour()
{
    CArtNetNodeSim neighbour;
    neighbour.m_replyTarget = kBroadcast;
    neighbour.m_ucSubSwitch = 0x01;
    neighbour.m_ucNumPorts = 2;
    neighbour.m_swOut = QByteArray::fromHex("02030000");
    neighbour.m_strLongName = QStringLiteral("Neighbour");
    QVERIFY(BindNeighbour(neighbour));
    const quint16 nPort = neighbour.GetPort();

    // Configured targets stay; the directed broadcast of our network joins
    // them. Both reach the neighbour, which listens on every address.
    const QHostAddress configured(QStringLiteral("127.0.0.9"));
    CArtNetManager manager(nullptr, nPort, nPort, {configured});
    manager.SetHostAddressSource([] { return OwnInterface(QStringLiteral("127.0.0.2")); });
    CTestClock clock;
    manager.SetClock(&clock);
    QSignalSpy spy(&manager, &CArtNetManager::nodeDetected);
    QVERIFY(manager.Open(QStringLiteral("127.0.0.2"), true));
    QVERIFY(manager.IsBoundOnAddress());
    QCOMPARE(manager.GetLocalPort(), nPort);
    QCOMPARE(manager.GetDirectedBroadcast(), kBroadcast);
    QCOMPARE(manager.GetPollTargets(), (QList<QHostAddress>{configured, kBroadcast}));

    // The neighbour hears the broadcast poll and answers by broadcast: the
    // manager finds it although its own socket is bound to one address.
    manager.SendArtPoll();
    QTRY_COMPARE(neighbour.m_nPolls, 2);
    QTRY_COMPARE(manager.GetNodeCount(), 1);
    QCOMPARE(spy.count(), 1);
    const CArtNetNode *pNode = manager.GetNode(0);
    QCOMPARE(pNode->GetIp(), kNeighbourHost.toString());
    QCOMPARE(pNode->GetLongName(), QStringLiteral("Neighbour"));
    QCOMPARE(pNode->GetPortCount(), 2);
    QCOMPARE(pNode->GetPort(1)->GetUniverse(), 19);

    // Unicast ArtDmx to the node's address reaches the neighbour, every one
    // of them, although the manager shares the same port.
    constexpr int kRounds = 20;
    for (int nRound = 0; nRound < kRounds; ++nRound) {
        for (int p = 0; p < 2; ++p) {
            QByteArray levels(512, char(0x40 + p));
            levels[0] = char(nRound);
            manager.SendArtDmx(0, p, reinterpret_cast<const uchar *>(levels.constData()));
        }
    }
    QTRY_COMPARE(neighbour.m_dmx.size(), 2 * kRounds);
    for (int i = 0; i < neighbour.m_dmx.size(); ++i) {
        const CArtNetNodeSim::SDmx &dmx = neighbour.m_dmx.at(i);
        QCOMPARE(dmx.nSize, CArtNetManager::kArtDmxSize);
        QCOMPARE(dmx.nUniverse, 18 + i % 2);
        QCOMPARE(quint8(dmx.data.at(0)), quint8(i / 2));
        QCOMPARE(dmx.data.at(1), char(0x40 + i % 2));
    }

    // A second search: a unicast answer to our own address comes in beside
    // the broadcast one, and the neighbour is found once, not twice.
    CArtNetNodeSim other;
    other.m_ucNumPorts = 1;
    other.m_swOut = QByteArray::fromHex("07");
    QVERIFY(other.Bind(QHostAddress(QStringLiteral("127.0.0.3")), 0));
    manager.SendArtPoll();
    other.SendReplyTo(QHostAddress(QStringLiteral("127.0.0.2")), nPort);
    QTRY_COMPARE(neighbour.m_nPolls, 4);
    QTRY_COMPARE(manager.GetNodeCount(), 2);
    QStringList ips{manager.GetNode(0)->GetIp(), manager.GetNode(1)->GetIp()};
    ips.sort();
    QCOMPARE(ips, (QStringList{kNeighbourHost.toString(), QStringLiteral("127.0.0.3")}));
    QTest::qWait(20);
    QCOMPARE(manager.GetNodeCount(), 2);
}

void TestArtNetNeighbour::everyAddressNeverShares()
{
    CArtNetNodeSim neighbour;
    QVERIFY(BindNeighbour(neighbour));
    const quint16 nPort = neighbour.GetPort();

    CArtNetManager manager(nullptr, nPort, nPort, {});
    QVERIFY(!manager.Open(QString(), false));
    QVERIFY(!manager.IsOpen());
    QCOMPARE(manager.GetLocalPort(), quint16(0));
    const CArtNetManager::SOpenFailure &failure = manager.LastOpenFailure();
    QVERIFY(failure.bPortHeld);
    QCOMPARE(failure.nPort, nPort);
    QCOMPARE(failure.strAddress, QStringLiteral("0.0.0.0"));
    QVERIFY(!failure.strReason.isEmpty());

    // Nothing took the neighbour's datagrams: what is sent to it arrives.
    QUdpSocket sender;
    QVERIFY(sender.bind(QHostAddress(QStringLiteral("127.0.0.4")), 0));
    for (int i = 0; i < 5; ++i)
        sender.writeDatagram(QByteArray("probe"), kNeighbourHost, nPort);
    QTRY_COMPARE(neighbour.m_received.size(), 5);

    // The other way round: on every address the manager holds the port
    // alone, so a program that shares cannot slip in beside it and take its
    // answers.
    CArtNetManager alone(nullptr, 0, 6454, {});
    QVERIFY(alone.Open(QString(), false));
    CArtNetNodeSim late;
    QVERIFY(!late.Bind(QHostAddress(QHostAddress::AnyIPv4), alone.GetLocalPort(),
                       QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
}

QTEST_GUILESS_MAIN(TestArtNetNeighbour)
#include "tst_artnet_neighbour.moc"
