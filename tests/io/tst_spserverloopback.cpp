// The server on a real socket: fake clients on their own loopback addresses,
// all bound at one client port, talk to it as remote controls would.
#include "io/net/iowritedatagram.h"
#include "io/remote/spserver.h"
#include "remotefakeclient.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

using Clients = std::vector<std::unique_ptr<CRemoteFakeClient>>;

// Runs the event loop for a while so that anything wrongly sent would have
// arrived; absence is then checked by reading what is there.
void Settle()
{
    // qWait keeps processing events while it waits. A plain sleep would block the sockets of this
    // thread, and a stray datagram would then go unseen.
    QTest::qWait(50);
}

// Compared as a whole, so key order and spacing count as well as values. The one scene matches the
// entry elevenClients puts in m_lstScenes, and the rest is what a server reports before any
// message has changed it. A changed default or a reordered key has to be followed here.
const QByteArray kFullState =
    R"({"typ":7,"content":{"scn":{"typ":8,"content":[{"n":"Opening","id":2,"l":1,"s":false}]},)"
    R"("prg":{"typ":9,"content":[]},)"
    R"("clr":{"typ":10,"content":{"rgbw":false,"s":false,"color":{"r":0,"g":0,"b":0,"w":0}}},)"
    R"("cmd":{"typ":11,"content":{"bo":false,"next":false,"prev":false,"white":false,"hold":false,"dim":50,)"
    R"("speed":50}}}})";

} // namespace

// Each test function builds its own clients and server, so the tests can run in any order. Only
// the loopback setting and the refused count span them all.
class TestSpServerLoopback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void elevenClients();
    void stopAndRestart();
    void startAddressInAddressReply_data();
    void startAddressInAddressReply();
    void emptyDatagramIsDropped();
};

void TestSpServerLoopback::initTestCase()
{
    // Qt Test runs this slot once before the other tests, so the restriction holds before the
    // first datagram is sent.
    IoSetLoopbackOnly(true);
    IoResetRefusedCount();
}

void TestSpServerLoopback::cleanupTestCase()
{
    // The count was reset in initTestCase and is not reset between tests, so this one check covers
    // the sends of them all.
    QCOMPARE(IoRefusedCount(), 0);
}

// One long scenario in which each step relies on the clients and messages left by the one before,
// so steps can't be moved or removed on their own.
void TestSpServerLoopback::elevenClients()
{
    Clients vClients;
    // All eleven clients share this one port, so only their addresses tell them apart. Zero means
    // that the binding failed.
    const quint16 nClientPort = CRemoteFakeClient::BindMany(vClients, 2, 11);
    QVERIFY(nClientPort != 0);

    CSPServer server(nullptr, nClientPort);
    server.m_lstScenes = {{QByteArray("Opening"), 2, 1, false}};
    QVERIFY(server.Start(QStringLiteral("127.0.0.1"), true, 0));
    const quint16 nServerPort = server.LocalPort();
    // A spy records only from its construction on, so both are set up before the first client
    // registers.
    QSignalSpy initSpy(&server, &CSPServer::spserverinit);
    QSignalSpy messageSpy(&server, &CSPServer::spservermessage);
    // The main window answers every registration with the full state.
    connect(&server, &CSPServer::spserverinit, &server,
            [&server](const QString &strIp) { server.SendFullState(strIp); });

    for (int i = 0; i < 10; ++i) {
        CRemoteFakeClient &client = *vClients[i];
        client.Send("{\"typ\":6}", nServerPort);
        QVERIFY(client.WaitFor(1));
        QCOMPARE(client.Take(), QList<QByteArray>{kFullState});
        QCOMPARE(initSpy.count(), i + 1);
        QCOMPARE(initSpy.last().at(0).toString(), client.Ip());
        // Those registered earlier have already taken their own full state, so anything found here
        // would be a reply sent to the wrong client.
        for (int j = 0; j < i; ++j)
            QVERIFY(vClients[j]->Take().isEmpty());
    }

    CRemoteFakeClient &eleventh = *vClients[10];
    eleventh.Send("{\"typ\":6}", nServerPort);
    QVERIFY(eleventh.WaitFor(1));
    // WaitFor returns once one datagram is there. Settling before Take lets a second, unwanted one
    // arrive and fail the comparison.
    Settle();
    QCOMPARE(eleventh.Take(), QList<QByteArray>{"{\"typ\":2}"});
    QCOMPARE(initSpy.count(), 10);
    QCOMPARE(server.Clients().size(), 10);
    QVERIFY(!server.Clients().contains(eleventh.Ip()));

    // Registering again brings the full state again and no new entry.
    vClients[0]->Send("{\"typ\":6}", nServerPort);
    QVERIFY(vClients[0]->WaitFor(1));
    QCOMPARE(vClients[0]->Take(), QList<QByteArray>{kFullState});
    // Ten first registrations plus this repeat make 11 signals, while the client list stays at
    // ten.
    QCOMPARE(initSpy.count(), 11);
    QCOMPARE(server.Clients().size(), 10);

    // A channel message reaches the nine others byte for byte.
    const QByteArray baChannel = R"({"typ":12,"content":{"chan":4,"univ":0,"level":200,"s":true}})";
    vClients[3]->Send(baChannel, nServerPort);
    for (int i = 0; i < 10; ++i) {
        if (i != 3)
            QVERIFY(vClients[i]->WaitFor(1));
    }
    Settle();
    // The condition groups as (i == 3 || i == 10), so the sender and the refused client expect an
    // empty list and the other nine expect one copy.
    for (int i = 0; i < 11; ++i)
        QCOMPARE(vClients[i]->Take(), i == 3 || i == 10 ? QList<QByteArray>() : QList<QByteArray>{baChannel});
    // This spy has been running since before the registrations, so a count of one also shows that
    // they did not raise the signal.
    QCOMPARE(messageSpy.count(), 1);
    QCOMPARE(messageSpy.last().at(0).toInt(), 12);
    QCOMPARE(server.m_nChannel, 4);
    QCOMPARE(server.m_nLevel, 200);

    // Keep-alive comes back unchanged to a client; the refused stranger
    // gets nothing back.
    const QByteArray baKeepAlive = R"({"typ":1, "n":"\u00e9"})";
    eleventh.Send(baKeepAlive, nServerPort);
    vClients[0]->Send(baKeepAlive, nServerPort);
    QVERIFY(vClients[0]->WaitFor(1));
    Settle();
    QCOMPARE(vClients[0]->Take(), QList<QByteArray>{baKeepAlive});
    QCOMPARE(eleventh.Take(), QList<QByteArray>());

    // The address reply carries the start address.
    vClients[1]->Send("{\"typ\":4}", nServerPort);
    QVERIFY(vClients[1]->WaitFor(1));
    QCOMPARE(vClients[1]->Take(), QList<QByteArray>{R"({"typ":5,"content":{"ip":"127.0.0.1"}})"});

    // A client that left gets no relays.
    vClients[5]->Send("{\"typ\":3}", nServerPort);
    // The test expects no reply to wait for here, so it polls the server's list until ten has
    // become nine. Sending the scene earlier could still find client 5 registered.
    QTRY_COMPARE(server.Clients().size(), 9);
    const QByteArray baScene = R"({"typ":8,"content":{"id":2,"s":true}})";
    vClients[3]->Send(baScene, nServerPort);
    for (int i = 0; i < 10; ++i) {
        if (i != 3 && i != 5)
            QVERIFY(vClients[i]->WaitFor(1));
    }
    Settle();
    QVERIFY(vClients[5]->Take().isEmpty());
    QCOMPARE(vClients[0]->Take(), QList<QByteArray>{baScene});
    QCOMPARE(server.m_nSceneId, 2);

    // The desktop's own scene change reaches the nine.
    server.SendScene(4, false);
    for (int i = 0; i < 10; ++i) {
        if (i != 5 && i != 3)
            QVERIFY(vClients[i]->WaitFor(1));
    }
    // Client 3 sent the previous scene and was not relayed it, so what it waits for here is the
    // desktop's change.
    QVERIFY(vClients[3]->WaitFor(1));
    Settle();
    QVERIFY(vClients[5]->Take().isEmpty());
    QVERIFY(eleventh.Take().isEmpty());
}

void TestSpServerLoopback::stopAndRestart()
{
    Clients vClients;
    const quint16 nClientPort = CRemoteFakeClient::BindMany(vClients, 2, 2);
    QVERIFY(nClientPort != 0);

    CSPServer server(nullptr, nClientPort);
    QSignalSpy closeSpy(&server, &CSPServer::spserverclose);
    QSignalSpy initSpy(&server, &CSPServer::spserverinit);
    QVERIFY(server.Start(QStringLiteral("127.0.0.1"), true, 0));
    for (auto &pClient : vClients)
        pClient->Send("{\"typ\":6}", server.LocalPort());
    // Nothing is connected to answer spserverinit in this test, so registering leaves the clients'
    // queues empty, which the check after Stop relies on.
    QTRY_COMPARE(initSpy.count(), 2);

    // Stopped: nothing goes out, whatever is asked.
    server.Stop();
    QCOMPARE(closeSpy.count(), 1);
    QVERIFY(!server.IsOpen());
    server.SendColor(1, 2, 3, 4, false, true);
    server.SendScene(1, true);
    server.SendProgram(1, true);
    server.SendFullState(QString());
    server.SendFullState(vClients[0]->Ip());
    server.OnTimer();
    server.Stop();
    // The second Stop found the server already closed and must not signal again.
    QCOMPARE(closeSpy.count(), 1);
    Settle();
    for (auto &pClient : vClients)
        QVERIFY(pClient->Take().isEmpty());

    // Starting again serves on the new address, with the clients kept.
    QVERIFY(server.Start(QStringLiteral("127.0.0.20"), true, 0));
    QCOMPARE(closeSpy.count(), 1);
    // The client list outlives Stop, so neither client has to register again after the restart.
    QCOMPARE(server.Clients().size(), 2);
    vClients[0]->Send("{\"typ\":4}", server.LocalPort(), QStringLiteral("127.0.0.20"));
    QVERIFY(vClients[0]->WaitFor(1));
    QCOMPARE(vClients[0]->Take(), QList<QByteArray>{R"({"typ":5,"content":{"ip":"127.0.0.20"}})"});

    // Starting an open server closes it first, then serves on the new one.
    const quint16 nOldPort = server.LocalPort();
    // The old port had to be read before this call, because LocalPort then reports the new socket.
    QVERIFY(server.Start(QStringLiteral("127.0.0.21"), true, 0));
    QCOMPARE(closeSpy.count(), 2);
    QVERIFY(server.IsOpen());
    vClients[1]->Send("{\"typ\":4}", nOldPort, QStringLiteral("127.0.0.20"));
    vClients[1]->Send("{\"typ\":4}", server.LocalPort(), QStringLiteral("127.0.0.21"));
    QVERIFY(vClients[1]->WaitFor(1));
    Settle();
    // Exactly one reply, carrying the new address, shows that the request to the old address and
    // port went unanswered.
    QCOMPARE(vClients[1]->Take(), QList<QByteArray>{R"({"typ":5,"content":{"ip":"127.0.0.21"}})"});

    server.SendScene(3, true);
    for (auto &pClient : vClients) {
        QVERIFY(pClient->WaitFor(1));
        QCOMPARE(pClient->Take(), QList<QByteArray>{R"({"typ":8,"content":{"id":3,"s":true}})"});
    }

    // A failed start leaves the server closed.
    QVERIFY(!server.Start(QStringLiteral("not an address"), true, 0));
    // The count goes from 2 to 3 because the open server is closed even though the new start
    // fails.
    QCOMPARE(closeSpy.count(), 3);
    QVERIFY(!server.IsOpen());
}

void TestSpServerLoopback::startAddressInAddressReply_data()
{
    // The column names and types must match the QFETCH calls in startAddressInAddressReply, which
    // runs once for each row.
    QTest::addColumn<QString>("startIp");
    QTest::addColumn<QByteArray>("reply");

    // Not bound to the address: it is only the text the window gave.
    QTest::newRow("address given, every address bound")
        << QStringLiteral("192.168.1.5") << QByteArray(R"({"typ":5,"content":{"ip":"192.168.1.5"}})");
    // A null string must come out as an empty JSON string, not as null or a missing key.
    QTest::newRow("no address") << QString() << QByteArray(R"({"typ":5,"content":{"ip":""}})");
}

void TestSpServerLoopback::startAddressInAddressReply()
{
    QFETCH(QString, startIp);
    QFETCH(QByteArray, reply);

    Clients vClients;
    const quint16 nClientPort = CRemoteFakeClient::BindMany(vClients, 2, 1);
    QVERIFY(nClientPort != 0);
    CSPServer server(nullptr, nClientPort);
    // With false the start address is not bound, so the client still reaches the server on
    // loopback in both rows.
    QVERIFY(server.Start(startIp, false, 0));
    vClients[0]->Send("{\"typ\":4}", server.LocalPort());
    QVERIFY(vClients[0]->WaitFor(1));
    QCOMPARE(vClients[0]->Take(), QList<QByteArray>{reply});
}

// The keep-alive is sent after the empty datagram, so its reply shows that the server went on
// reading. It also has to follow the registration, as strangers get no keep-alive back.
void TestSpServerLoopback::emptyDatagramIsDropped()
{
    Clients vClients;
    const quint16 nClientPort = CRemoteFakeClient::BindMany(vClients, 2, 1);
    QVERIFY(nClientPort != 0);
    CSPServer server(nullptr, nClientPort);
    QVERIFY(server.Start(QStringLiteral("127.0.0.1"), true, 0));
    vClients[0]->Send("{\"typ\":6}", server.LocalPort());
    vClients[0]->Send(QByteArray(), server.LocalPort());
    vClients[0]->Send("{\"typ\":1}", server.LocalPort());
    QTRY_COMPARE(server.Clients().size(), 1);
    QVERIFY(vClients[0]->WaitFor(1));
    Settle();
    // One entry only: the registration brings no reply without a handler for spserverinit, and the
    // empty datagram must bring none either.
    QCOMPARE(vClients[0]->Take(), QList<QByteArray>{"{\"typ\":1}"});
}

// Runs on a QCoreApplication, which gives the sockets an event loop without needing a display.
QTEST_GUILESS_MAIN(TestSpServerLoopback)
#include "tst_spserverloopback.moc"
