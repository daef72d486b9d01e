#include "io/artnet/artnetmanager.h"
#include "io/artnet/artnetnode.h"
#include "io/artnet/artnetport.h"
#include "io/net/iowritedatagram.h"

#include "artnetnodesim.h"
#include "testclock.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <memory>
#include <vector>

// The manager on 127.0.0.1 searches simulated nodes on 127.0.0.2 to .4 and
// sends them ArtDmx, all through real sockets on loopback. It takes a node
// only as an answer to its own search.
class TestArtNetLoopback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { IoSetLoopbackOnly(true); }
    void cleanupTestCase() { IoSetLoopbackOnly(false); }
    void searchAndSend();
    void forgedRepliesAddNoNode_data();
    void forgedRepliesAddNoNode();
    void silentNodeStopsReceivingDmx();
    void forgedBindIndexesKeepTrafficBounded_data();
    void forgedBindIndexesKeepTrafficBounded();
    void routedPollTargetIsHeard();
    void timelyAnswerReadLateIsTaken();

private:
    static std::vector<std::unique_ptr<CArtNetNodeSim>> MakeSims(int nCount);
    static std::vector<std::unique_ptr<CArtNetNodeSim>> MakeSims(const QStringList &addresses);
};

std::vector<std::unique_ptr<CArtNetNodeSim>> TestArtNetLoopback::MakeSims(int nCount)
{
    QStringList addresses;
    for (int i = 0; i < nCount; ++i)
        addresses.append(QStringLiteral("127.0.0.%1").arg(i + 2));
    return MakeSims(addresses);
}

std::vector<std::unique_ptr<CArtNetNodeSim>> TestArtNetLoopback::MakeSims(const QStringList &addresses)
{
    // The first simulator picks a free port on the first address; the others
    // take the same port on theirs. A clash with another test starts over.
    for (int nTry = 0; nTry < 20; ++nTry) {
        std::vector<std::unique_ptr<CArtNetNodeSim>> sims;
        quint16 nPort = 0;
        for (const QString &strAddress : addresses) {
            auto pSim = std::make_unique<CArtNetNodeSim>();
            if (!pSim->Bind(QHostAddress(strAddress), nPort))
                break;
            nPort = pSim->GetPort();
            sims.push_back(std::move(pSim));
        }
        if (sims.size() == size_t(addresses.size()))
            return sims;
    }
    return {};
}

void TestArtNetLoopback::searchAndSend()
{
    IoResetRefusedCount();
    auto sims = MakeSims(3);
    QCOMPARE(int(sims.size()), 3);
    CArtNetNodeSim &twice = *sims[0];
    CArtNetNodeSim &once = *sims[1];
    CArtNetNodeSim &shortReply = *sims[2];
    twice.m_eMode = CArtNetNodeSim::ReplyTwice;
    twice.m_ucSubSwitch = 0x03;
    twice.m_ucNumPorts = 2;
    twice.m_swOut = QByteArray::fromHex("01020000");
    twice.m_strLongName = QStringLiteral("Twice");
    once.m_ucSubSwitch = 0x00;
    once.m_ucNumPorts = 1;
    once.m_swOut = QByteArray::fromHex("05000000");
    once.m_strLongName = QStringLiteral("Once");
    shortReply.m_eMode = CArtNetNodeSim::ReplyShort;
    shortReply.m_ucNumPorts = 1;
    const quint16 nNodePort = twice.GetPort();

    CArtNetManager manager(nullptr, 0, nNodePort, {twice.GetAddress(), once.GetAddress(), shortReply.GetAddress()});
    CTestClock clock;
    manager.SetClock(&clock);
    QSignalSpy spy(&manager, &CArtNetManager::nodeDetected);
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));

    // Two searches; the first node answers each one twice.
    manager.SendArtPoll();
    manager.SendArtPoll();
    QTRY_COMPARE(twice.m_nPolls, 2);
    QTRY_COMPARE(once.m_nPolls, 2);
    QTRY_COMPARE(shortReply.m_nPolls, 2);
    // Every answer is already queued at the manager; a last reply from the
    // second node, on a change of its own while the search runs, marks the
    // end of them.
    once.m_swOut = QByteArray::fromHex("06000000");
    once.SendReplyTo(QHostAddress(QStringLiteral("127.0.0.1")), manager.GetLocalPort());
    QTRY_VERIFY(manager.GetNodeCount() == 2 && manager.GetNode(1)->GetPort(0)->GetUniverse() == 6);

    QCOMPARE(spy.count(), 2);
    const CArtNetNode *pTwice = manager.GetNode(0);
    const CArtNetNode *pOnce = manager.GetNode(1);
    QCOMPARE(pTwice->GetIp(), QStringLiteral("127.0.0.2"));
    QCOMPARE(pTwice->GetLongName(), QStringLiteral("Twice"));
    QCOMPARE(pTwice->GetSubNet(), QStringLiteral("0x03"));
    QCOMPARE(pTwice->GetPortCount(), 2);
    QCOMPARE(pTwice->GetPort(0)->GetUniverse(), 49);
    QCOMPARE(pTwice->GetPort(1)->GetUniverse(), 50);
    QCOMPARE(pOnce->GetIp(), QStringLiteral("127.0.0.3"));
    QCOMPARE(pOnce->GetPortCount(), 1);

    // Two rounds of output as the show tick sends them: one ArtDmx per port.
    for (int nRound = 0; nRound < 2; ++nRound) {
        for (int n = 0; n < manager.GetNodeCount(); ++n) {
            for (int p = 0; p < manager.GetNode(n)->GetPortCount(); ++p) {
                QByteArray levels(512, char(0x10 * (n + 1) + p));
                levels[0] = char(nRound);
                manager.SendArtDmx(n, p, reinterpret_cast<const uchar *>(levels.constData()));
            }
        }
    }
    QTRY_COMPARE(twice.m_dmx.size(), 4);
    QTRY_COMPARE(once.m_dmx.size(), 2);
    QTest::qWait(20);
    QCOMPARE(twice.m_dmx.size(), 4);
    QCOMPARE(once.m_dmx.size(), 2);

    const QList<int> twiceUniverses{49, 50, 49, 50};
    for (int i = 0; i < twice.m_dmx.size(); ++i) {
        const CArtNetNodeSim::SDmx &dmx = twice.m_dmx.at(i);
        QCOMPARE(dmx.nSize, 530);
        QCOMPARE(dmx.nLength, 512);
        QCOMPARE(dmx.nUniverse, twiceUniverses.at(i));
        QByteArray expected(512, char(0x10 + i % 2));
        expected[0] = char(i / 2);
        QCOMPARE(dmx.data, expected);
    }
    for (int i = 0; i < once.m_dmx.size(); ++i) {
        QCOMPARE(once.m_dmx.at(i).nSize, 530);
        QCOMPARE(once.m_dmx.at(i).nUniverse, 6);
        QByteArray expected(512, char(0x20));
        expected[0] = char(i);
        QCOMPARE(once.m_dmx.at(i).data, expected);
    }
    QVERIFY(shortReply.m_dmx.isEmpty());

    // Once the search is over, a node that announces itself is not taken.
    clock.Advance(CArtNetManager::kAnswerWindowMs + 1);
    CArtNetNodeSim stranger;
    stranger.m_ucNumPorts = 1;
    stranger.m_swOut = QByteArray::fromHex("09000000");
    QVERIFY(stranger.Bind(QHostAddress(QStringLiteral("127.0.0.5")), 0));
    const qint64 nRefused = manager.GetRefusedDatagramCount();
    stranger.SendReplyTo(QHostAddress(QStringLiteral("127.0.0.1")), manager.GetLocalPort());
    QTRY_COMPARE(manager.GetRefusedDatagramCount(), nRefused + 1);
    QCOMPARE(manager.GetNodeCount(), 2);
    QCOMPARE(spy.count(), 2);

    QCOMPARE(IoRefusedCount(), 0);
}

namespace {

enum EWhen
{
    BeforeAnySearch, // read while no search ran
    WaitingAtSearch, // still unread when the search starts
    LongAfterSearch, // the answer window is over
    AtEndOfWindow,   // the last moment of the window
    DuringSearch,    // while the search runs
};

// The manager's network, as the interface list tells it: 127.0.0.1/29 holds
// 127.0.0.0 to .7, so a loopback sender on .20 is outside it.
QList<CHostAddress> SmallNetwork()
{
    return {CHostAddress(QStringLiteral("test0"), QStringLiteral("127.0.0.1"), QStringLiteral("255.255.255.248"))};
}

QStringList NodeIps(const CArtNetManager &manager)
{
    QStringList ips;
    for (int n = 0; n < manager.GetNodeCount(); ++n)
        ips.append(manager.GetNode(n)->GetIp());
    ips.sort();
    return ips;
}

} // namespace

void TestArtNetLoopback::forgedRepliesAddNoNode_data()
{
    QTest::addColumn<bool>("onAddress");
    QTest::addColumn<int>("when");
    QTest::addColumn<QString>("forger");
    QTest::addColumn<bool>("added");

    const QString strInside = QStringLiteral("127.0.0.4");
    const QString strOutside = QStringLiteral("127.0.0.20");
    QTest::newRow("before any search") << true << int(BeforeAnySearch) << strInside << false;
    QTest::newRow("waiting when the search starts") << true << int(WaitingAtSearch) << strInside << false;
    QTest::newRow("long after the search") << true << int(LongAfterSearch) << strInside << false;
    QTest::newRow("at the end of the answer window") << true << int(AtEndOfWindow) << strInside << true;
    QTest::newRow("during the search, outside the address's network")
        << true << int(DuringSearch) << strOutside << false;
    QTest::newRow("every address: during the search, outside the poll targets' network")
        << false << int(DuringSearch) << strOutside << false;
    QTest::newRow("every address: before any search") << false << int(BeforeAnySearch) << strInside << false;
    QTest::newRow("every address: during the search, on the poll targets' network")
        << false << int(DuringSearch) << strInside << true;
}

// Anyone on loopback can send ArtPollReplies to the manager's port. Only the
// nodes that answer its search while it runs, from its network, are kept.
void TestArtNetLoopback::forgedRepliesAddNoNode()
{
    QFETCH(bool, onAddress);
    QFETCH(int, when);
    QFETCH(QString, forger);
    QFETCH(bool, added);

    IoResetRefusedCount();
    // The forger listens on the nodes' port, so that it would get ArtDmx
    // if it were taken for a node.
    auto sims = MakeSims({QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3"), forger});
    QCOMPARE(int(sims.size()), 3);
    CTestClock clock;
    CArtNetManager manager(nullptr, 0, sims[0]->GetPort(), {sims[0]->GetAddress(), sims[1]->GetAddress()});
    manager.SetHostAddressSource(&SmallNetwork);
    manager.SetClock(&clock);
    QVERIFY(manager.Open(onAddress ? QStringLiteral("127.0.0.1") : QString(), onAddress));
    const QHostAddress managerAddress(QStringLiteral("127.0.0.1"));

    CArtNetNodeSim &forged = *sims[2];
    forged.m_eMode = CArtNetNodeSim::ReplyNever;
    forged.m_ucNumPorts = 4;
    forged.m_strLongName = QStringLiteral("Forged");
    auto search = [&] {
        manager.SendArtPoll();
        QTRY_COMPARE(manager.GetNodeCount(), 2);
    };

    switch (EWhen(when)) {
    case BeforeAnySearch:
        forged.SendReplyTo(managerAddress, manager.GetLocalPort());
        QTRY_COMPARE(manager.GetRefusedDatagramCount(), qint64(1));
        search();
        break;
    case WaitingAtSearch: {
        forged.SendReplyTo(managerAddress, manager.GetLocalPort());
        // A datagram the forger sends next, to a socket of ours, arrives
        // after the first one: once it is there, the reply waits at the
        // manager, unread, since no event has run.
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        forged.SendReplyTo(probe.localAddress(), probe.localPort());
        QVERIFY(probe.waitForReadyRead(5000));
        manager.SendArtPoll();
        QCOMPARE(manager.GetRefusedDatagramCount(), qint64(1));
        QTRY_COMPARE(manager.GetNodeCount(), 2);
        break;
    }
    case LongAfterSearch:
    case AtEndOfWindow:
        search();
        clock.Advance(CArtNetManager::kAnswerWindowMs + (when == LongAfterSearch ? 1 : 0));
        forged.SendReplyTo(managerAddress, manager.GetLocalPort());
        break;
    case DuringSearch:
        manager.SendArtPoll();
        forged.SendReplyTo(managerAddress, manager.GetLocalPort());
        break;
    }

    QStringList expected{QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3")};
    if (added) {
        expected.append(forger);
        expected.sort();
        QTRY_COMPARE(NodeIps(manager), expected);
        QCOMPARE(manager.GetRefusedDatagramCount(), qint64(0));
    } else {
        QTRY_COMPARE(manager.GetRefusedDatagramCount(), qint64(1));
        QTRY_COMPARE(NodeIps(manager), expected);
    }

    // The nodes kept are all that the show's output reaches.
    const QByteArray levels(512, '\x55');
    for (int n = 0; n < manager.GetNodeCount(); ++n)
        manager.SendArtDmx(n, 0, reinterpret_cast<const uchar *>(levels.constData()));
    QTRY_VERIFY(!sims[0]->m_dmx.isEmpty() && !sims[1]->m_dmx.isEmpty());
    if (added)
        QTRY_COMPARE(forged.m_dmx.size(), 1);
    QTest::qWait(20);
    QCOMPARE(forged.m_dmx.size(), added ? 1 : 0);
    QCOMPARE(IoRefusedCount(), 0);
}

// A new search keeps only the nodes that answer it: one that has gone
// quiet gets no more ArtDmx.
void TestArtNetLoopback::silentNodeStopsReceivingDmx()
{
    auto sims = MakeSims(2);
    QCOMPARE(int(sims.size()), 2);
    CArtNetNodeSim &staying = *sims[0];
    CArtNetNodeSim &leaving = *sims[1];
    CTestClock clock;
    CArtNetManager manager(nullptr, 0, staying.GetPort(), {staying.GetAddress(), leaving.GetAddress()});
    manager.SetClock(&clock);
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));
    const QByteArray levels(512, '\x33');
    auto sendToAll = [&] {
        for (int n = 0; n < manager.GetNodeCount(); ++n)
            manager.SendArtDmx(n, 0, reinterpret_cast<const uchar *>(levels.constData()));
    };

    manager.SendArtPoll();
    QTRY_COMPARE(manager.GetNodeCount(), 2);
    sendToAll();
    QTRY_COMPARE(staying.m_dmx.size(), 1);
    QTRY_COMPARE(leaving.m_dmx.size(), 1);

    // Later the second node is still there but no longer answers.
    clock.Advance(60000);
    leaving.m_eMode = CArtNetNodeSim::ReplyNever;
    manager.SendArtPoll();
    QCOMPARE(manager.GetNodeCount(), 0);
    QTRY_COMPARE(leaving.m_nPolls, 2);
    QTRY_COMPARE(manager.GetNodeCount(), 1);
    QCOMPARE(manager.GetNode(0)->GetIp(), staying.GetAddress().toString());

    sendToAll();
    sendToAll();
    QTRY_COMPARE(staying.m_dmx.size(), 3);
    QTest::qWait(20);
    QCOMPARE(leaving.m_dmx.size(), 1);
}

void TestArtNetLoopback::forgedBindIndexesKeepTrafficBounded_data()
{
    QTest::addColumn<bool>("bUniversePerBind");
    QTest::addColumn<int>("nPerTick");
    // Every reply announces universes 0 to 3: each address gets them once
    // a tick, not once per bind index.
    QTest::newRow("the same four universes on every bind index") << false << 4;
    // A group of four universes per bind index: only the bind indexes kept
    // for the address are sent.
    QTest::newRow("four universes of their own on every bind index") << true << CArtNetManager::kMaxNodesPerAddress * 4;
}

// Four addresses of the searched network answer the search with every bind
// index 0-255, four ports each. The manager keeps a bounded number of nodes
// per address, and a tick sends each address each of its universes once.
void TestArtNetLoopback::forgedBindIndexesKeepTrafficBounded()
{
    QFETCH(bool, bUniversePerBind);
    QFETCH(int, nPerTick);
    IoResetRefusedCount();
    auto sims = MakeSims(4);
    QCOMPARE(int(sims.size()), 4);
    QList<QHostAddress> targets;
    for (const auto &pSim : sims) {
        pSim->m_eMode = CArtNetNodeSim::ReplyNever;
        pSim->m_ucNumPorts = 4;
        targets.append(pSim->GetAddress());
    }
    CTestClock clock;
    CArtNetManager manager(nullptr, 0, sims[0]->GetPort(), targets);
    manager.SetHostAddressSource(&SmallNetwork);
    manager.SetClock(&clock);
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));
    manager.SendArtPoll();

    const QHostAddress managerAddress(QStringLiteral("127.0.0.1"));
    qint64 nSent = 0;
    for (int nBind = 0; nBind < 256; ++nBind) {
        for (const auto &pSim : sims) {
            pSim->m_ucBindIndex = quint8(nBind);
            pSim->m_ucSubSwitch = bUniversePerBind ? quint8(nBind % 16) : 0;
            pSim->m_swOut = QByteArray::fromHex("00010203");
            pSim->SendReplyTo(managerAddress, manager.GetLocalPort());
            ++nSent;
        }
        // A few at a time, so that none is lost to the receive buffer.
        if (nBind % 16 == 15)
            QTRY_COMPARE(manager.GetNodeCount() + manager.GetIgnoredNodeCount(), nSent);
    }
    QCOMPARE(manager.GetNodeCount(), 4 * CArtNetManager::kMaxNodesPerAddress);
    QCOMPARE(manager.GetIgnoredNodeCount(), qint64(4 * (256 - CArtNetManager::kMaxNodesPerAddress)));
    QCOMPARE(manager.GetRefusedDatagramCount(), qint64(0));

    // Two ticks as the show sends them: every port of every node.
    const QByteArray levels(512, '\x42');
    for (int nTick = 0; nTick < 2; ++nTick) {
        manager.BeginArtDmxBatch();
        for (int n = 0; n < manager.GetNodeCount(); ++n) {
            for (int p = 0; p < manager.GetNode(n)->GetPortCount(); ++p)
                manager.SendArtDmx(n, p, reinterpret_cast<const uchar *>(levels.constData()));
        }
        manager.FlushArtDmxBatch();
    }
    for (const auto &pSim : sims) {
        QTRY_COMPARE(pSim->m_dmx.size(), 2 * nPerTick);
        QSet<int> universes;
        for (const CArtNetNodeSim::SDmx &dmx : std::as_const(pSim->m_dmx))
            universes.insert(dmx.nUniverse);
        QCOMPARE(int(universes.size()), nPerTick);
    }
    QTest::qWait(20);
    for (const auto &pSim : sims)
        QCOMPARE(pSim->m_dmx.size(), 2 * nPerTick);
    QCOMPARE(IoRefusedCount(), 0);
}

// A poll target routed elsewhere, outside the network of the address the
// manager is open on, is polled and its node is heard.
void TestArtNetLoopback::routedPollTargetIsHeard()
{
    // 127.0.0.20 lies outside 127.0.0.0/29, the manager's network.
    auto sims = MakeSims({QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.20")});
    QCOMPARE(int(sims.size()), 2);
    CTestClock clock;
    CArtNetManager manager(nullptr, 0, sims[0]->GetPort(), {sims[0]->GetAddress(), sims[1]->GetAddress()});
    manager.SetHostAddressSource(&SmallNetwork);
    manager.SetClock(&clock);
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));
    manager.SendArtPoll();
    QTRY_COMPARE(sims[1]->m_nPolls, 1);
    QTRY_COMPARE(NodeIps(manager), (QStringList{QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.20")}));
    QCOMPARE(manager.GetRefusedDatagramCount(), qint64(0));
}

// The search goes out while the program is still busy starting: the answer
// arrives at once but is read only seconds later. It is taken; the window
// runs from then on.
void TestArtNetLoopback::timelyAnswerReadLateIsTaken()
{
    auto sims = MakeSims(2);
    QCOMPARE(int(sims.size()), 2);
    CArtNetNodeSim &timely = *sims[0];
    CArtNetNodeSim &late = *sims[1];
    timely.m_eMode = CArtNetNodeSim::ReplyNever;
    late.m_eMode = CArtNetNodeSim::ReplyNever;
    CTestClock clock;
    CArtNetManager manager(nullptr, 0, timely.GetPort(), {timely.GetAddress(), late.GetAddress()});
    manager.SetHostAddressSource(&SmallNetwork);
    manager.SetClock(&clock);
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));
    const QHostAddress managerAddress(QStringLiteral("127.0.0.1"));

    manager.SendArtPoll();
    timely.SendReplyTo(managerAddress, manager.GetLocalPort());
    // Once a datagram sent next to a socket of ours is there, the answer
    // waits at the manager, unread: no event has run.
    QUdpSocket probe;
    QVERIFY(probe.bind(managerAddress, 0));
    timely.SendReplyTo(probe.localAddress(), probe.localPort());
    QVERIFY(probe.waitForReadyRead(5000));
    // The start goes on for far longer than the answer window.
    clock.Advance(10 * CArtNetManager::kAnswerWindowMs);
    QVERIFY(manager.IsSearching());

    QTRY_COMPARE(NodeIps(manager), QStringList{timely.GetAddress().toString()});
    QCOMPARE(manager.GetRefusedDatagramCount(), qint64(0));
    // The window counts from the first read: once it is over, answers are
    // refused again.
    clock.Advance(CArtNetManager::kAnswerWindowMs + 1);
    QVERIFY(!manager.IsSearching());
    late.SendReplyTo(managerAddress, manager.GetLocalPort());
    QTRY_COMPARE(manager.GetRefusedDatagramCount(), qint64(1));
    QCOMPARE(manager.GetNodeCount(), 1);
}

QTEST_GUILESS_MAIN(TestArtNetLoopback)
#include "tst_artnet_loopback.moc"
