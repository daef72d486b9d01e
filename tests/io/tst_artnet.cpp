#include "io/artnet/artnetmanager.h"
#include "io/artnet/artnetnode.h"
#include "io/artnet/artnetport.h"
#include "io/net/iowritedatagram.h"

#include "artnetnodesim.h"
#include "testclock.h"

#include <QSignalSpy>
#include <QLoggingCategory>
#include <QTest>
#include <QUdpSocket>

namespace {
QStringList g_debugLines;
QtMessageHandler g_previousHandler = nullptr;

void CaptureDebug(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg)
        g_debugLines.append(text);
    else if (g_previousHandler)
        g_previousHandler(type, context, text);
}

QByteArray Reply(quint8 ucSubSwitch, quint8 ucPorts, const QByteArray &swOut,
                 const QString &strName = QStringLiteral("Node"), quint8 ucBind = 1, int nSize = 239)
{
    return CArtNetNodeSim::MakePollReply(ucSubSwitch, ucPorts, swOut, strName, ucBind,
                                         QHostAddress(QStringLiteral("127.0.0.2")), nSize);
}

// "ip subnet 'long name' universe:text ..." for one node.
QString Describe(const CArtNetNode *pNode)
{
    QStringList ports;
    for (int i = 0; i < pNode->GetPortCount(); ++i)
        ports << QStringLiteral("%1:%2").arg(pNode->GetPort(i)->GetUniverse()).arg(pNode->GetPort(i)->GetText());
    return QStringLiteral("%1 %2 '%3' %4")
        .arg(pNode->GetIp(), pNode->GetSubNet(), pNode->GetLongName(), ports.join(QLatin1Char(' ')));
}

const QByteArray kArtPoll = QByteArray::fromHex("4172742d4e6574000020000e0600");
} // namespace

class TestArtNet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void parseReply_data();
    void parseReply();
    void artPollBytesOnTheWire();
    void artDmxBytesOnTheWire();
    void artDmxIndexOutsideListsSendsNothing_data();
    void artDmxIndexOutsideListsSendsNothing();
    void defaultTargets();
    void openFailures_data();
    void openFailures();
    void reopenKeepsReceiving();
    void clearNodesEmptiesTheList();
};

void TestArtNet::initTestCase()
{
    IoSetLoopbackOnly(true);
}

void TestArtNet::init()
{
    IoResetRefusedCount();
    g_debugLines.clear();
    g_previousHandler = qInstallMessageHandler(CaptureDebug);
}

void TestArtNet::cleanup()
{
    qInstallMessageHandler(g_previousHandler);
}

void TestArtNet::cleanupTestCase()
{
    IoSetLoopbackOnly(false);
}

void TestArtNet::parseReply_data()
{
    QTest::addColumn<QList<QByteArray>>("datagrams");
    QTest::addColumn<QStringList>("senders");
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<int>("detections");
    QTest::addColumn<QStringList>("debugLines");

    const QString strTwo = QStringLiteral("127.0.0.2");
    const QString strAdded2 = QStringLiteral("Art-Net Node added : [IP : 127.0.0.2] [Nb Ports : %1]");

    QTest::newRow("sub-net 3, ports 1 and 2")
        << QList<QByteArray>{Reply(0x03, 2, QByteArray::fromHex("0102"), QStringLiteral("Stage left"))}
        << QStringList{strTwo} << QStringList{"127.0.0.2 0x03 'Stage left' 49:0x01 50:0x02"} << 1
        << QStringList{strAdded2.arg(2)};
    QTest::newRow("sub-net 0x0C reads as a hex digit")
        << QList<QByteArray>{Reply(0x0C, 1, QByteArray::fromHex("0A"))} << QStringList{strTwo}
        << QStringList{"127.0.0.2 0x0C 'Node' 202:0x0A"} << 1 << QStringList{strAdded2.arg(1)};
    QTest::newRow("high nibbles ignored")
        << QList<QByteArray>{Reply(0xF3, 1, QByteArray::fromHex("E1"))} << QStringList{strTwo}
        << QStringList{"127.0.0.2 0x03 'Node' 49:0x01"} << 1 << QStringList{strAdded2.arg(1)};
    QTest::newRow("no ports adds nothing") << QList<QByteArray>{Reply(0x03, 0, QByteArray::fromHex("0102"))}
                                           << QStringList{strTwo} << QStringList{} << 0 << QStringList{};
    QTest::newRow("six ports keep four") << QList<QByteArray>{Reply(0x01, 6, QByteArray::fromHex("00010203"))}
                                         << QStringList{strTwo}
                                         << QStringList{"127.0.0.2 0x01 'Node' 16:0x00 17:0x01 18:0x02 19:0x03"} << 1
                                         << QStringList{strAdded2.arg(6)};
    QTest::newRow("20 bytes adds nothing")
        << QList<QByteArray>{Reply(0x03, 2, QByteArray::fromHex("0102"), QStringLiteral("Node"), 1, 20)}
        << QStringList{strTwo} << QStringList{} << 0 << QStringList{};
    QTest::newRow("193 bytes adds nothing")
        << QList<QByteArray>{Reply(0x03, 2, QByteArray::fromHex("0102"), QStringLiteral("Node"), 1, 193)}
        << QStringList{strTwo} << QStringList{} << 0 << QStringList{};
    QTest::newRow("194 bytes is enough") << QList<QByteArray>{Reply(0x03, 1, QByteArray::fromHex("05"),
                                                                    QStringLiteral("Old"), 1, 194)}
                                         << QStringList{strTwo} << QStringList{"127.0.0.2 0x03 'Old' 53:0x05"} << 1
                                         << QStringList{strAdded2.arg(1)};

    QByteArray fullName = Reply(0x00, 1, QByteArray(1, '\0'), QString(64, QLatin1Char('L')));
    fullName.replace(108, 8, "REPORT!!"); // NodeReport right after a name without zero
    QTest::newRow("long name stays within its 64 bytes")
        << QList<QByteArray>{fullName} << QStringList{strTwo}
        << QStringList{QStringLiteral("127.0.0.2 0x00 '%1' 0:0x00").arg(QString(64, QLatin1Char('L')))} << 1
        << QStringList{strAdded2.arg(1)};

    QTest::newRow("bad ID is logged in hex")
        << QList<QByteArray>{QByteArray::fromHex("4172742d4e6174000021")} << QStringList{strTwo} << QStringList{} << 0
        << QStringList{"Bad packet : 4172742d4e6174000021"};
    QTest::newRow("shorter than a header is logged")
        << QList<QByteArray>{QByteArrayLiteral("Art")} << QStringList{strTwo} << QStringList{} << 0
        << QStringList{"Bad packet : 417274"};
    QTest::newRow("our own ArtPoll is quiet") << QList<QByteArray>{kArtPoll} << QStringList{QStringLiteral("127.0.0.1")}
                                              << QStringList{} << 0 << QStringList{};
    QByteArray otherDmx = QByteArray::fromHex("4172742d4e6574000050000e0000310002") + QByteArray(513, '\x7f');
    QTest::newRow("another controller's ArtDmx is quiet")
        << QList<QByteArray>{otherDmx} << QStringList{QStringLiteral("127.0.0.9")} << QStringList{} << 0
        << QStringList{};

    QTest::newRow("same node twice is listed once")
        << QList<QByteArray>{Reply(0x03, 1, QByteArray::fromHex("01")), Reply(0x03, 1, QByteArray::fromHex("01"))}
        << QStringList{strTwo, strTwo} << QStringList{"127.0.0.2 0x03 'Node' 49:0x01"} << 1
        << QStringList{strAdded2.arg(1)};
    QTest::newRow("known node is updated in place")
        << QList<QByteArray>{Reply(0x03, 2, QByteArray::fromHex("0102"), QStringLiteral("Before")),
                             Reply(0x04, 1, QByteArray::fromHex("07"), QStringLiteral("After"))}
        << QStringList{strTwo, strTwo} << QStringList{"127.0.0.2 0x04 'After' 71:0x07"} << 1
        << QStringList{strAdded2.arg(2)};
    QTest::newRow("same IP, other BindIndex is another node")
        << QList<QByteArray>{Reply(0x03, 1, QByteArray::fromHex("01"), QStringLiteral("A"), 1),
                             Reply(0x03, 1, QByteArray::fromHex("02"), QStringLiteral("B"), 2)}
        << QStringList{strTwo, strTwo} << QStringList{"127.0.0.2 0x03 'A' 49:0x01", "127.0.0.2 0x03 'B' 50:0x02"} << 2
        << QStringList{strAdded2.arg(1), strAdded2.arg(1)};
    QTest::newRow("same reply from two addresses")
        << QList<QByteArray>{Reply(0x03, 1, QByteArray::fromHex("01")), Reply(0x03, 1, QByteArray::fromHex("01"))}
        << QStringList{strTwo, QStringLiteral("127.0.0.3")}
        << QStringList{"127.0.0.2 0x03 'Node' 49:0x01", "127.0.0.3 0x03 'Node' 49:0x01"} << 2
        << QStringList{strAdded2.arg(1), QStringLiteral("Art-Net Node added : [IP : 127.0.0.3] [Nb Ports : 1]")};
}

void TestArtNet::parseReply()
{
    QFETCH(QList<QByteArray>, datagrams);
    QFETCH(QStringList, senders);
    QFETCH(QStringList, nodes);
    QFETCH(int, detections);
    QFETCH(QStringList, debugLines);

    CArtNetManager manager;
    QSignalSpy spy(&manager, &CArtNetManager::nodeDetected);
    for (int i = 0; i < datagrams.size(); ++i)
        manager.ParseArtPollReply(datagrams.at(i), senders.at(i));

    QStringList described;
    for (int i = 0; i < manager.GetNodeCount(); ++i)
        described << Describe(manager.GetNode(i));
    QCOMPARE(described, nodes);
    QCOMPARE(spy.count(), detections);
    // A start without logging rules prints nothing of the search.
    QCOMPARE(g_debugLines, QStringList());
    QVERIFY(!manager.GetNode(manager.GetNodeCount()));
    QVERIFY(!manager.GetNode(-1));

    // Asked for, the lines are there.
    QLoggingCategory::setFilterRules(QStringLiteral("glimdeck.artnet.debug=true"));
    CArtNetManager logged;
    for (int i = 0; i < datagrams.size(); ++i)
        logged.ParseArtPollReply(datagrams.at(i), senders.at(i));
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(g_debugLines, debugLines);
}

void TestArtNet::artPollBytesOnTheWire()
{
    CArtNetNodeSim sim;
    sim.m_eMode = CArtNetNodeSim::ReplyNever;
    QVERIFY(sim.Bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));

    CArtNetManager manager(nullptr, 0, sim.GetPort(), {QHostAddress(QStringLiteral("127.0.0.2"))});
    manager.SendArtPoll(); // not open yet: nothing goes out
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));
    manager.SendArtPoll();

    QTRY_COMPARE(sim.m_received.size(), 1);
    QCOMPARE(sim.m_received.at(0).bytes, kArtPoll);
    QCOMPARE(sim.m_received.at(0).from.toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(sim.m_received.at(0).nFromPort, manager.GetLocalPort());
    QCOMPARE(IoRefusedCount(), 0);
}

void TestArtNet::artDmxBytesOnTheWire()
{
    CArtNetNodeSim sim;
    sim.m_eMode = CArtNetNodeSim::ReplyNever;
    QVERIFY(sim.Bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    CArtNetManager manager(nullptr, 0, sim.GetPort(), {QHostAddress(QStringLiteral("127.0.0.2"))});
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));
    manager.ParseArtPollReply(Reply(0x03, 2, QByteArray::fromHex("0102")), QStringLiteral("127.0.0.2"));
    QCOMPARE(manager.GetNodeCount(), 1);

    QByteArray levels(512, '\0');
    for (int i = 0; i < levels.size(); ++i)
        levels[i] = char(255 - (i % 256));
    const uchar *pLevels = reinterpret_cast<const uchar *>(levels.constData());
    manager.SendArtDmx(0, 0, pLevels);
    manager.SendArtDmx(0, 1, pLevels);
    // A short buffer must not let the previous frame's levels through.
    manager.SendArtDmx(0, 0, reinterpret_cast<const uchar *>("\x01\x02\x03"), 3);

    QTRY_COMPARE(sim.m_received.size(), 3);
    const QByteArray header49 = QByteArray::fromHex("4172742d4e6574000050000e000031000200");
    const QByteArray header50 = QByteArray::fromHex("4172742d4e6574000050000e000032000200");
    QCOMPARE(sim.m_received.at(0).bytes, header49 + levels);
    QCOMPARE(sim.m_received.at(1).bytes, header50 + levels);
    QCOMPARE(sim.m_received.at(2).bytes, header49 + QByteArray("\x01\x02\x03", 3) + QByteArray(509, '\0'));
    QCOMPARE(IoRefusedCount(), 0);
}

void TestArtNet::artDmxIndexOutsideListsSendsNothing_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("port");
    QTest::newRow("node -1") << -1 << 0;
    QTest::newRow("node past the list") << 1 << 0;
    QTest::newRow("port -1") << 0 << -1;
    QTest::newRow("port past the node's ports") << 0 << 2;
    QTest::newRow("port 4 of a six-port reply") << 0 << 4;
}

void TestArtNet::artDmxIndexOutsideListsSendsNothing()
{
    QFETCH(int, node);
    QFETCH(int, port);

    CArtNetNodeSim sim;
    sim.m_eMode = CArtNetNodeSim::ReplyNever;
    QVERIFY(sim.Bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    CArtNetManager manager(nullptr, 0, sim.GetPort(), {});
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));
    const QByteArray swOut = port == 4 ? QByteArray::fromHex("00010203") : QByteArray::fromHex("0001");
    manager.ParseArtPollReply(Reply(0x00, port == 4 ? 6 : 2, swOut), QStringLiteral("127.0.0.2"));

    const QByteArray levels(512, '\x11');
    const uchar *pLevels = reinterpret_cast<const uchar *>(levels.constData());
    manager.SendArtDmx(node, port, pLevels);
    manager.SendArtDmx(0, 0, nullptr);
    // A valid send afterwards marks the end: only it may arrive.
    manager.SendArtDmx(0, 1, pLevels);

    QTRY_COMPARE(sim.m_dmx.size(), 1);
    QTest::qWait(20);
    QCOMPARE(sim.m_dmx.size(), 1);
    QCOMPARE(sim.m_dmx.at(0).nUniverse, 1);
}

void TestArtNet::defaultTargets()
{
    // The defaults are only read here, never sent to: every test that sends
    // passes loopback targets of its own.
    CArtNetManager manager(nullptr, 0);
    QCOMPARE(manager.GetPollTargets(), QList<QHostAddress>{QHostAddress(QStringLiteral("2.255.255.255"))});
    QCOMPARE(manager.GetNodePort(), quint16(6454));
}

void TestArtNet::openFailures_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("portTaken");
    QTest::addColumn<bool>("openFirst");
    QTest::newRow("port already bound") << QStringLiteral("127.0.0.1") << true << false;
    QTest::newRow("address text is not an address") << QStringLiteral("not-an-address") << false << false;
    QTest::newRow("empty address text") << QString() << false << false;
    QTest::newRow("failed rebind leaves it closed") << QStringLiteral("not-an-address") << false << true;
}

void TestArtNet::openFailures()
{
    QFETCH(QString, address);
    QFETCH(bool, portTaken);
    QFETCH(bool, openFirst);

    // The holder binds without sharing, as a program that wants the port to
    // itself does: our shared bind on its address is refused.
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0, QAbstractSocket::DontShareAddress));
    const quint16 nPort = portTaken ? holder.localPort() : 0;
    CArtNetManager manager(nullptr, nPort, 6454, {});
    if (openFirst)
        QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));

    QVERIFY(!manager.Open(address, true));
    QVERIFY(!manager.IsOpen());
    QCOMPARE(manager.GetLocalPort(), quint16(0));

    // What the window tells the user: address, port and the system's reason.
    const CArtNetManager::SOpenFailure &failure = manager.LastOpenFailure();
    QCOMPARE(failure.strAddress, address);
    QCOMPARE(failure.nPort, nPort);
    QCOMPARE(failure.bPortHeld, portTaken);
    if (portTaken) {
        QUdpSocket second;
        QVERIFY(!second.bind(QHostAddress(QStringLiteral("127.0.0.1")), nPort, QAbstractSocket::ShareAddress));
        QCOMPARE(failure.strReason, second.errorString());
    } else {
        QCOMPARE(failure.strReason, QStringLiteral("The address is not available"));
    }
}

void TestArtNet::reopenKeepsReceiving()
{
    CArtNetManager manager(nullptr, 0, 6454, {});
    QSignalSpy spy(&manager, &CArtNetManager::nodeDetected);
    CTestClock clock;
    manager.SetClock(&clock);
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));
    QCOMPARE(manager.GetAddress(), QStringLiteral("127.0.0.1"));
    manager.SendArtPoll();

    CArtNetNodeSim sim;
    sim.m_ucSubSwitch = 0x02;
    sim.m_ucNumPorts = 1;
    sim.m_swOut = QByteArray::fromHex("03");
    QVERIFY(sim.Bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    sim.SendReplyTo(QHostAddress(QStringLiteral("127.0.0.1")), manager.GetLocalPort());

    QTRY_COMPARE(manager.GetNodeCount(), 1);
    QCOMPARE(Describe(manager.GetNode(0)), QStringLiteral("127.0.0.2 0x02 'Loopback node' 35:0x03"));
    QCOMPARE(spy.count(), 1);
    // An empty datagram is read and dropped, and does not stop what follows.
    QUdpSocket empty;
    QVERIFY(empty.bind(QHostAddress(QStringLiteral("127.0.0.3")), 0));
    empty.writeDatagram(QByteArray(), QHostAddress(QStringLiteral("127.0.0.1")), manager.GetLocalPort());
    empty.writeDatagram(Reply(0x00, 1, QByteArray(1, '\0')), QHostAddress(QStringLiteral("127.0.0.1")),
                        manager.GetLocalPort());
    QTRY_COMPARE(manager.GetNodeCount(), 2);
    QCOMPARE(manager.GetNode(1)->GetIp(), QStringLiteral("127.0.0.3"));
    QCOMPARE(g_debugLines.filter(QStringLiteral("Bad packet")), QStringList{});
}

void TestArtNet::clearNodesEmptiesTheList()
{
    CArtNetManager manager;
    QSignalSpy spy(&manager, &CArtNetManager::nodeDetected);
    const QByteArray reply = Reply(0x03, 2, QByteArray::fromHex("0102"));
    manager.ParseArtPollReply(reply, QStringLiteral("127.0.0.2"));
    manager.ClearNodes();
    QCOMPARE(manager.GetNodeCount(), 0);
    // After a clear the same node is new again, as a fresh search expects.
    manager.ParseArtPollReply(reply, QStringLiteral("127.0.0.2"));
    QCOMPARE(manager.GetNodeCount(), 1);
    QCOMPARE(spy.count(), 2);
}

QTEST_GUILESS_MAIN(TestArtNet)
#include "tst_artnet.moc"
