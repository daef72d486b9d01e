#include "io/artnet/artnetmanager.h"
#include "io/artnet/artnetnode.h"
#include "io/artnet/artnetport.h"
#include "io/net/iowritedatagram.h"

#include "artnetnodesim.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

// The manager on 127.0.0.1 searches simulated nodes on 127.0.0.2 to .4 and
// sends them ArtDmx, all through real sockets on loopback.
class TestArtNetLoopback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { IoSetLoopbackOnly(true); }
    void cleanupTestCase() { IoSetLoopbackOnly(false); }
    void searchAndSend();

private:
    static std::vector<std::unique_ptr<CArtNetNodeSim>> MakeSims(int nCount);
};

std::vector<std::unique_ptr<CArtNetNodeSim>> TestArtNetLoopback::MakeSims(int nCount)
{
    // The first simulator picks a free port on 127.0.0.2; the others take the
    // same port on .3, .4, ... A clash with another test starts over.
    for (int nTry = 0; nTry < 20; ++nTry) {
        std::vector<std::unique_ptr<CArtNetNodeSim>> sims;
        quint16 nPort = 0;
        for (int i = 0; i < nCount; ++i) {
            auto pSim = std::make_unique<CArtNetNodeSim>();
            if (!pSim->Bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(i + 2)), nPort))
                break;
            nPort = pSim->GetPort();
            sims.push_back(std::move(pSim));
        }
        if (int(sims.size()) == nCount)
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

    CArtNetManager manager(nullptr, 0, nNodePort,
                           {twice.GetAddress(), once.GetAddress(), shortReply.GetAddress()});
    QSignalSpy spy(&manager, &CArtNetManager::nodeDetected);
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));

    // Two searches; the first node answers each one twice.
    manager.SendArtPoll();
    manager.SendArtPoll();
    QTRY_COMPARE(twice.m_nPolls, 2);
    QTRY_COMPARE(once.m_nPolls, 2);
    QTRY_COMPARE(shortReply.m_nPolls, 2);
    // Every answer is already queued at the manager; a last, unsolicited reply
    // from the second node marks the end of them.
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

    // A node that was never asked announces itself: it is added.
    CArtNetNodeSim stranger;
    stranger.m_ucNumPorts = 1;
    stranger.m_swOut = QByteArray::fromHex("09000000");
    QVERIFY(stranger.Bind(QHostAddress(QStringLiteral("127.0.0.5")), 0));
    stranger.SendReplyTo(QHostAddress(QStringLiteral("127.0.0.1")), manager.GetLocalPort());
    QTRY_COMPARE(manager.GetNodeCount(), 3);
    QCOMPARE(manager.GetNode(2)->GetIp(), QStringLiteral("127.0.0.5"));
    QCOMPARE(spy.count(), 3);

    QCOMPARE(IoRefusedCount(), 0);
}

QTEST_GUILESS_MAIN(TestArtNetLoopback)
#include "tst_artnet_loopback.moc"
