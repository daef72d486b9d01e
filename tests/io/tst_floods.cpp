// Floods on loopback: a port the program listens on is read in batches, a
// zero-time single-shot queued during a flood runs before the next batch,
// the Art-Net node list stays bounded, and a stream of bad datagrams costs a
// few log lines a second. No figure here is a time: the tests count what a
// turn of the event loop did.
#include "io/artnet/artnetmanager.h"
#include "io/artnet/artnetnode.h"
#include "io/net/iowritedatagram.h"
#include "io/net/readbatch.h"
#include "io/remote/spserver.h"

#include "artnetnodesim.h"
#include "remotefakeclient.h"
#include "testclock.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kBatch = kReadBatchDatagrams;

// Runs the event loop until bDone says so; false after ten seconds, which
// only a lost datagram or a stuck reader takes.
bool SpinUntil(const std::function<bool()> &bDone)
{
    QElapsedTimer timer;
    timer.start();
    while (!bDone()) {
        if (timer.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

QByteArray Reply(int nBindIndex, const QString &strName = QStringLiteral("Flood"))
{
    return CArtNetNodeSim::MakePollReply(0, 1, QByteArray::fromHex("01000000"), strName, quint8(nBindIndex));
}

// A sender on its own loopback address.
std::unique_ptr<QUdpSocket> Sender(int nHost)
{
    auto pSocket = std::make_unique<QUdpSocket>();
    if (!pSocket->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(nHost)), 0))
        return nullptr;
    return pSocket;
}

// Every "Bad packet" line logged while it lives.
class CBadPacketLines
{
public:
    // The lines are diagnostics for developers, off unless asked for.
    CBadPacketLines()
    {
        s_pLines = &m_lines;
        m_previous = qInstallMessageHandler(&CBadPacketLines::Handle);
        QLoggingCategory::setFilterRules(QStringLiteral("glimdeck.artnet.debug=true"));
    }
    ~CBadPacketLines()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
        s_pLines = nullptr;
    }
    const QStringList &Lines() const { return m_lines; }

private:
    static void Handle(QtMsgType, const QMessageLogContext &, const QString &strText)
    {
        if (s_pLines && strText.startsWith(QStringLiteral("Bad packet : ")))
            s_pLines->append(strText);
    }

    static QStringList *s_pLines;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

QStringList *CBadPacketLines::s_pLines = nullptr;

} // namespace

class TestFloods : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void nodeTableIsBounded();
    void artNetReadsOneBatchPerTurn();
    void badDatagramsAreLoggedSparingly();
    void remoteRelaysReadInBatches();
};

void TestFloods::initTestCase()
{
    IoSetLoopbackOnly(true);
    IoResetRefusedCount();
}

void TestFloods::cleanupTestCase()
{
    QCOMPARE(IoRefusedCount(), 0);
    IoSetLoopbackOnly(false);
}

void TestFloods::nodeTableIsBounded()
{
    // The clock stands still: the whole flood answers one search.
    CTestClock clock;
    CArtNetManager manager(nullptr, 0, 0, {});
    manager.SetClock(&clock);
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));
    manager.SendArtPoll();
    const quint16 nPort = manager.GetLocalPort();

    // 20,000 replies with distinct keys: 256 bind indexes on each of 79
    // loopback addresses, sent a batch at a time so no socket buffer
    // overflows.
    std::vector<std::unique_ptr<QUdpSocket>> senders;
    int nSent = 0;
    for (int nHost = 2; nSent < 20000; ++nHost) {
        senders.push_back(Sender(nHost));
        QVERIFY(senders.back());
        for (int nIndex = 0; nIndex < 256 && nSent < 20000; nIndex += kBatch) {
            for (int k = nIndex; k < nIndex + kBatch && nSent < 20000; ++k, ++nSent)
                QCOMPARE(senders.back()->writeDatagram(Reply(k), QHostAddress::LocalHost, nPort), qint64(239));
            QVERIFY(SpinUntil([&] { return manager.GetNodeCount() + manager.GetIgnoredNodeCount() == nSent; }));
        }
    }
    QCOMPARE(manager.GetNodeCount(), CArtNetManager::kMaxNodes);
    QCOMPARE(manager.GetIgnoredNodeCount(), qint64(20000 - CArtNetManager::kMaxNodes));
    // The first ones are kept, in the order they came, and still answer.
    QCOMPARE(manager.GetNode(0)->GetIp(), QStringLiteral("127.0.0.2"));
    QCOMPARE(manager.GetNode(0)->GetBindIndex(), 0);
    // Each address keeps its first bind indexes only, so the list fills up
    // from 64 addresses.
    constexpr int kLastHost = 2 + CArtNetManager::kMaxNodes / CArtNetManager::kMaxNodesPerAddress - 1;
    QCOMPARE(manager.GetNode(CArtNetManager::kMaxNodes - 1)->GetIp(), QStringLiteral("127.0.0.%1").arg(kLastHost));
    QCOMPARE(manager.GetNode(CArtNetManager::kMaxNodes - 1)->GetBindIndex(), CArtNetManager::kMaxNodesPerAddress - 1);
    senders.front()->writeDatagram(Reply(0, QStringLiteral("Renamed")), QHostAddress::LocalHost, nPort);
    QVERIFY(SpinUntil([&] { return manager.GetNode(0)->GetLongName() == QStringLiteral("Renamed"); }));
    QCOMPARE(manager.GetNodeCount(), CArtNetManager::kMaxNodes);

    // A new search starts from an empty list.
    manager.SendArtPoll();
    QCOMPARE(manager.GetNodeCount(), 0);
    QCOMPARE(manager.GetIgnoredNodeCount(), qint64(0));
    senders.back()->writeDatagram(Reply(7), QHostAddress::LocalHost, nPort);
    QVERIFY(SpinUntil([&] { return manager.GetNodeCount() == 1; }));
}

void TestFloods::artNetReadsOneBatchPerTurn()
{
    CTestClock clock;
    CArtNetManager manager(nullptr, 0, 0, {});
    manager.SetClock(&clock);
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));
    manager.SendArtPoll();
    std::unique_ptr<QUdpSocket> pSender = Sender(2);
    QVERIFY(pSender);
    // Two batches and a bit, all waiting before anything reads them.
    const int nCount = 2 * kBatch + 2;
    for (int k = 0; k < nCount; ++k)
        QCOMPARE(pSender->writeDatagram(Reply(k), QHostAddress::LocalHost, manager.GetLocalPort()), qint64(239));

    // Every reply has a bind index of its own: a node, or one ignored once
    // the address has its share.
    const auto read = [&manager] { return manager.GetNodeCount() + manager.GetIgnoredNodeCount(); };
    // The show's timer stands for every other handler: queued now, it must
    // run before the second batch is read.
    qint64 nSeenByTimer = -1;
    QTimer::singleShot(0, &manager, [&] { nSeenByTimer = read(); });
    manager.ReadNodeData();
    QCOMPARE(read(), qint64(kBatch));
    QVERIFY(SpinUntil([&] { return read() == nCount; }));
    QCOMPARE(nSeenByTimer, qint64(kBatch));
}

void TestFloods::badDatagramsAreLoggedSparingly()
{
    CTestClock clock;
    clock.InstallAsProcessClock();
    CBadPacketLines log;
    CArtNetManager manager(nullptr, 0, 0, {});
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));
    manager.SendArtPoll();
    std::unique_ptr<QUdpSocket> pSender = Sender(2);
    std::unique_ptr<QUdpSocket> pMarker = Sender(3);
    QVERIFY(pSender && pMarker);

    // Each round: bad datagrams, then one good reply with a new bind index
    // (a node or, past the address's share, one ignored) that says the
    // round has been read.
    const QByteArray bad = QByteArray::fromHex("00112233445566778899aabbccddeeff").repeated(8);
    int nBad = 0;
    for (int nRound = 0; nBad < 20000; ++nRound) {
        for (int k = 0; k < kBatch - 1; ++k, ++nBad)
            pSender->writeDatagram(bad, QHostAddress::LocalHost, manager.GetLocalPort());
        QUdpSocket &marker = nRound < 256 ? *pSender : *pMarker;
        marker.writeDatagram(Reply(nRound % 256), QHostAddress::LocalHost, manager.GetLocalPort());
        QVERIFY(SpinUntil([&] { return manager.GetNodeCount() + manager.GetIgnoredNodeCount() == nRound + 1; }));
    }
    // The clock stood still: one second's worth of lines.
    QCOMPARE(log.Lines().size(), CLogThrottle::kLinesPerSecond);
    QVERIFY(log.Lines().first().startsWith(QStringLiteral("Bad packet : 00112233")));
    QVERIFY(!log.Lines().last().contains(QStringLiteral("suppressed")));

    // A second later the next one is logged with the count of the rest.
    clock.Advance(1000);
    pSender->writeDatagram(bad, QHostAddress::LocalHost, manager.GetLocalPort());
    QVERIFY(SpinUntil([&] { return log.Lines().size() == CLogThrottle::kLinesPerSecond + 1; }));
    QVERIFY2(log.Lines().last().endsWith(
                 QStringLiteral(" (%1 similar messages suppressed)").arg(nBad - CLogThrottle::kLinesPerSecond)),
             qPrintable(log.Lines().last()));
}

void TestFloods::remoteRelaysReadInBatches()
{
    std::vector<std::unique_ptr<CRemoteFakeClient>> clients;
    const quint16 nClientPort = CRemoteFakeClient::BindMany(clients, 2, 2);
    QVERIFY(nClientPort != 0);
    CSPServer server(nullptr, nClientPort);
    QVERIFY(server.Start(QStringLiteral("127.0.0.1"), true, 0));
    const quint16 nServerPort = server.LocalPort();
    QSignalSpy messages(&server, &CSPServer::spservermessage);
    CRemoteFakeClient &sender = *clients[0];
    CRemoteFakeClient &other = *clients[1];
    sender.Send("{\"typ\":6}", nServerPort);
    other.Send("{\"typ\":6}", nServerPort);
    QVERIFY(SpinUntil([&] { return server.Clients().size() == 2; }));

    // Relays from a registered client, all waiting before anything reads.
    const int nCount = 2 * kBatch + 2;
    for (int k = 0; k < nCount; ++k)
        sender.Send(QStringLiteral(R"({"typ":8,"content":{"id":%1,"s":true}})").arg(k).toUtf8(), nServerPort);

    int nSeenByTimer = -1;
    QTimer::singleShot(0, &server, [&] { nSeenByTimer = int(messages.count()); });
    server.ReadPacket();
    QCOMPARE(int(messages.count()), kBatch);
    QVERIFY(SpinUntil([&] { return messages.count() == nCount; }));
    QCOMPARE(nSeenByTimer, kBatch);
    QCOMPARE(server.m_nSceneId, nCount - 1);
    QVERIFY(other.WaitFor(nCount));

    // The server still answers at once.
    sender.Take();
    sender.Send("{\"typ\":1}", nServerPort);
    QVERIFY(sender.WaitFor(1));
    QCOMPARE(sender.Take(), QList<QByteArray>{"{\"typ\":1}"});
}

QTEST_GUILESS_MAIN(TestFloods)
#include "tst_floods.moc"
