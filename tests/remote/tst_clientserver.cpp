// Tabrino's network half against the real desktop server, on loopback
// addresses with every port chosen by the test: registration, the full state,
// keep-alive echoes, the refusal of an eleventh client and the goodbye.
#include "clientcalllog.h"
#include "clientfakeclock.h"
#include "recordingclientpages.h"
#include "remotefakeclient.h"
#include "scriptedclientprompt.h"
#include "io/net/iowritedatagram.h"
#include "io/remote/spserver.h"
#include "remote/clientcore.h"
#include "remote/clientsettings.h"
#include "remote/clientudptransport.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

using Clients = std::vector<std::unique_ptr<CRemoteFakeClient>>;

// One Tabrino: its own socket on strIp at the clients' port, sending to the
// server at 127.0.0.1. The fall-back pair is never reached: the fake clock
// only moves when a test moves it.
struct CTabrino {
    CClientCallLog log;
    CClientSettings settings{QStringLiteral("unused-Tabrino.ini")};
    CRecordingClientPages pages{log};
    CScriptedClientPrompt prompt{&log};
    CClientUdpTransport transport;
    CClientFakeClock clock;
    std::unique_ptr<CClientCore> pCore;

    CTabrino(const QString& strIp, quint16 nClientPort, quint16 nServerPort)
    {
        CClientNetConfig config;
        config.strTarget = QStringLiteral("127.0.0.1");
        config.nListenPort = nClientPort;
        config.nSendPort = nServerPort;
        config.nFallbackListenPort = 0;
        config.nFallbackSendPort = 0;
        config.bindAddress = QHostAddress(strIp);
        config.fnInterfaces = [] { return QList<CClientInterface>(); };
        pages.m_strIp = QStringLiteral("127.0.0.1");
        pCore = std::make_unique<CClientCore>(settings, pages, prompt, transport, clock, config);
    }
};

// Stand-ins hold the port on every address a Tabrino will use; one is let go
// just before that Tabrino binds there.
void Release(Clients& vClients, int nIndex)
{
    vClients[static_cast<size_t>(nIndex)].reset();
}

} // namespace

class TestClientServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void registerAndKeepAlive();
    void refusedWhenFull();
    void elevenRegisterAndQuitCycles();

private:
    static void StartServer(CSPServer& server);
};

void TestClientServer::initTestCase()
{
    IoSetLoopbackOnly(true);
    IoResetRefusedCount();
    ClientSetLoopbackOnly(true);
    ClientResetRefusedCount();
}

void TestClientServer::cleanupTestCase()
{
    QCOMPARE(IoRefusedCount(), 0);
    QCOMPARE(ClientRefusedCount(), 0);
}

void TestClientServer::StartServer(CSPServer& server)
{
    QVERIFY(server.Start(QStringLiteral("127.0.0.1"), true, 0));
    // The desktop's main window answers every registration with the state.
    connect(&server, &CSPServer::spserverinit, &server,
            [&server](const QString& strIp) { server.SendFullState(strIp); });
}

void TestClientServer::registerAndKeepAlive()
{
    Clients vClients;
    const quint16 nClientPort = CRemoteFakeClient::BindMany(vClients, 12, 1);
    QVERIFY(nClientPort != 0);
    CSPServer server(nullptr, nClientPort);
    server.m_lstScenes = {{QByteArray("Opening"), 2, 1, false}, {QByteArray("Finale"), 7, 0, true}};
    server.m_lstPrograms = {{QByteArray("Chase"), 5, 0, true}};
    server.m_bRgbw = true;
    server.m_nRed = 200;
    server.m_nDim = 80;
    StartServer(server);

    Release(vClients, 0);
    CTabrino tabrino(QStringLiteral("127.0.0.12"), nClientPort, server.LocalPort());
    CClientCore& core = *tabrino.pCore;
    core.OnRefresh();
    QTRY_COMPARE(core.State(), CClientCore::Connected);
    QCOMPARE(server.Clients(), QStringList{QStringLiteral("127.0.0.12")});
    const QStringList lstItems = tabrino.log.Filtered({QStringLiteral("items"), QStringLiteral("firstpage")});
    QCOMPARE(lstItems, (QStringList{"items scenes 2/Opening/1/off 7/Finale/0/on", "items programs 5/Chase/0/on",
                                    "firstpage"}));
    QCOMPARE(core.Color().nRed, 200);
    QVERIFY(core.Color().bRgbw);
    QCOMPARE(core.Commands().nDimmer, 80);
    QCOMPARE(core.Target(), QStringLiteral("127.0.0.1"));

    // Every keep-alive comes back, so the connection holds however long.
    for (int i = 0; i < 4; ++i) {
        tabrino.clock.Advance(2001);
        QTRY_COMPARE(core.EchoTimeMs(), tabrino.clock.ElapsedMs());
    }
    QCOMPARE(core.State(), CClientCore::Connected);

    // A scene switched on the client reaches the desktop.
    core.OnSceneStateChanged(2, true);
    QTRY_COMPARE(server.m_nSceneId, 2);
    QVERIFY(server.m_bSceneState);

    // Without the desktop no echo comes, and the client says so.
    server.Stop();
    tabrino.clock.Advance(5001);
    QTRY_COMPARE(core.State(), CClientCore::Lost);
    QCOMPARE(tabrino.prompt.Asked(), QStringList());
}

void TestClientServer::refusedWhenFull()
{
    Clients vClients;
    const quint16 nClientPort = CRemoteFakeClient::BindMany(vClients, 2, 11);
    QVERIFY(nClientPort != 0);
    CSPServer server(nullptr, nClientPort);
    StartServer(server);
    const quint16 nServerPort = server.LocalPort();
    for (int i = 0; i < CSPServer::kMaxClients; ++i) {
        vClients[static_cast<size_t>(i)]->Send("{\"typ\":6}", nServerPort);
        QVERIFY(vClients[static_cast<size_t>(i)]->WaitFor(1));
    }
    QCOMPARE(server.Clients().size(), CSPServer::kMaxClients);

    Release(vClients, 10);
    CTabrino tabrino(QStringLiteral("127.0.0.12"), nClientPort, nServerPort);
    tabrino.prompt.AnswerWarning();
    tabrino.pCore->OnRefresh();
    QTRY_COMPARE(tabrino.prompt.Asked().size(), 1);
    QTest::qWait(100);
    QCOMPARE(tabrino.prompt.Asked(), QStringList{QStringLiteral("warning Error: Number of users max exceeded")});
    QCOMPARE(tabrino.pCore->State(), CClientCore::Waiting);
    QVERIFY(!server.Clients().contains(QStringLiteral("127.0.0.12")));
}

void TestClientServer::elevenRegisterAndQuitCycles()
{
    // Eleven runs of the program from eleven addresses: each goodbye frees
    // its place, so the desktop never runs full.
    Clients vClients;
    const quint16 nClientPort = CRemoteFakeClient::BindMany(vClients, 12, 11);
    QVERIFY(nClientPort != 0);
    CSPServer server(nullptr, nClientPort);
    StartServer(server);

    for (int i = 0; i < 11; ++i) {
        Release(vClients, i);
        const QString strIp = QStringLiteral("127.0.0.%1").arg(12 + i);
        CTabrino tabrino(strIp, nClientPort, server.LocalPort());
        tabrino.pCore->OnRefresh();
        QTRY_COMPARE(tabrino.pCore->State(), CClientCore::Connected);
        QCOMPARE(server.Clients(), QStringList{strIp});
        tabrino.pCore->Quit();
        QTRY_VERIFY(server.Clients().isEmpty());
        QCOMPARE(tabrino.prompt.Asked(), QStringList());
    }
}

QTEST_MAIN(TestClientServer)
#include "tst_clientserver.moc"
