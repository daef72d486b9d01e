// Tabrino's network half against the real desktop server, on loopback
// addresses with every port chosen by the test: registration, the full state,
// keep-alive echoes, the refusal of an eleventh client and the goodbye; and,
// without sockets, one desktop that the client reaches on three networks.
#include "clientcalllog.h"
#include "clientfakeclock.h"
#include "recordingclientpages.h"
#include "remotefakeclient.h"
#include "scriptedclientprompt.h"
#include "io/net/iowritedatagram.h"
#include "io/remote/spserver.h"
#include "io/remote/sptransport.h"
#include "protocol/spmessagetype.h"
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
struct CTabrino
{
    CClientCallLog log;
    CClientSettings settings{QStringLiteral("unused-Tabrino.ini")};
    CRecordingClientPages pages{log};
    CScriptedClientPrompt prompt{&log};
    CClientUdpTransport transport;
    CClientFakeClock clock;
    std::unique_ptr<CClientCore> pCore;

    CTabrino(const QString &strIp, quint16 nClientPort, quint16 nServerPort)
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

// Three networks in one process, 127.N.0.0/24 for N = 1, 2, 3: the client
// has the address 127.N.0.5 on each and the desktop 127.N.0.1. A datagram
// to an address or the broadcast of network N leaves from the client's
// address there, and the desktop's answer from its own, as a machine on
// several networks sends them. Nothing goes through a socket.
class CThreeNetworks : public IClientTransport, public CSpTransport
{
public:
    explicit CThreeNetworks(CSPServer &server)
        : m_server(server)
    {
        m_server.SetTransport(this);
    }
    ~CThreeNetworks() override { m_server.SetTransport(nullptr); }

    void SetReadyRead(std::function<void()> fnReadyRead) override { m_fnReadyRead = std::move(fnReadyRead); }
    bool Bind(const QHostAddress &, quint16) override
    {
        m_bBound = true;
        return true;
    }
    bool Write(const QByteArray &baData, const QString &strTarget, quint16) override
    {
        const int nNetwork = Network(strTarget);
        if (!m_bBound || nNetwork == 0)
            return false;
        m_lstToDesktop.append({baData, QStringLiteral("127.%1.0.5").arg(nNetwork)});
        return true;
    }
    void Abort() override
    {
        m_bBound = false;
        m_lstToClient.clear();
    }
    bool ReadDatagram(QByteArray &baData, QString &strSender) override
    {
        if (!m_bBound || m_lstToClient.isEmpty())
            return false;
        const QPair<QByteArray, QString> datagram = m_lstToClient.takeFirst();
        baData = datagram.first;
        strSender = datagram.second;
        return true;
    }
    bool SendDatagram(const QByteArray &baData, const QString &strIp, quint16) override
    {
        const int nNetwork = Network(strIp);
        if (nNetwork == 0)
            return false;
        m_lstToClient.append({baData, QStringLiteral("127.%1.0.1").arg(nNetwork)});
        return true;
    }

    // Delivers both ways until nothing is under way; false when the two
    // sides keep answering each other without end.
    bool Deliver()
    {
        for (int nRound = 0; !m_lstToDesktop.isEmpty() || (m_bBound && !m_lstToClient.isEmpty()); ++nRound) {
            if (nRound == 100)
                return false;
            while (!m_lstToDesktop.isEmpty()) {
                const QPair<QByteArray, QString> datagram = m_lstToDesktop.takeFirst();
                m_server.DispatchMessage(datagram.first, datagram.second);
            }
            if (m_bBound && !m_lstToClient.isEmpty() && m_fnReadyRead)
                m_fnReadyRead();
        }
        return true;
    }

private:
    // 1 to 3 for an address of one of the three networks, else 0.
    static int Network(const QString &strAddress)
    {
        const QStringList lstParts = strAddress.split(QLatin1Char('.'));
        const int nNetwork = lstParts.value(1).toInt();
        return lstParts.size() == 4 && lstParts[0] == QLatin1String("127") && lstParts[2] == QLatin1String("0") &&
                       nNetwork >= 1 && nNetwork <= 3
                   ? nNetwork
                   : 0;
    }

    CSPServer &m_server;
    std::function<void()> m_fnReadyRead;
    QList<QPair<QByteArray, QString>> m_lstToDesktop;
    QList<QPair<QByteArray, QString>> m_lstToClient;
    bool m_bBound = false;
};

// Stand-ins hold the port on every address a Tabrino will use; one is let go
// just before that Tabrino binds there.
void Release(Clients &vClients, int nIndex)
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
    void oneDesktopOnThreeNetworksTakesOnePlace();

private:
    static void StartServer(CSPServer &server);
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

void TestClientServer::StartServer(CSPServer &server)
{
    QVERIFY(server.Start(QStringLiteral("127.0.0.1"), true, 0));
    // The desktop's main window answers every registration with the state.
    connect(&server, &CSPServer::spserverinit, &server,
            [&server](const QString &strIp) { server.SendFullState(strIp); });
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
    CClientCore &core = *tabrino.pCore;
    core.OnRefresh();
    QTRY_COMPARE(core.State(), CClientCore::Connected);
    QCOMPARE(server.Clients(), QStringList{QStringLiteral("127.0.0.12")});
    const QStringList lstItems = tabrino.log.Filtered({QStringLiteral("items"), QStringLiteral("firstpage")});
    QCOMPARE(lstItems,
             (QStringList{"items scenes 2/Opening/1/off 7/Finale/0/on", "items programs 5/Chase/0/on", "firstpage"}));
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

void TestClientServer::oneDesktopOnThreeNetworksTakesOnePlace()
{
    CSPServer server;
    server.m_lstScenes = {{QByteArray("Opening"), 2, 0, false}, {QByteArray("Finale"), 7, 0, true}};
    connect(&server, &CSPServer::spserverinit, &server,
            [&server](const QString &strIp) { server.SendFullState(strIp); });
    CThreeNetworks networks(server);

    // The address field names the desktop on the first network; every
    // network's broadcast is asked too, so the request reaches the desktop
    // three times, from three of the client's addresses.
    CClientCallLog log;
    CClientSettings settings{QStringLiteral("unused-Tabrino.ini")};
    CRecordingClientPages pages{log};
    CScriptedClientPrompt prompt{&log};
    CClientFakeClock clock;
    CClientNetConfig config;
    config.strTarget = QStringLiteral("127.9.0.255");
    config.fnInterfaces = [] {
        QList<CClientInterface> lstInterfaces;
        for (int nNetwork = 1; nNetwork <= 3; ++nNetwork) {
            CClientInterface item;
            item.ip = QHostAddress(QStringLiteral("127.%1.0.5").arg(nNetwork));
            item.nPrefix = 24;
            lstInterfaces.append(item);
        }
        return lstInterfaces;
    };
    pages.m_strIp = QStringLiteral("127.1.0.1");
    CClientCore core(settings, pages, prompt, networks, clock, config);
    core.OnRefresh();
    core.OnTimer();
    QVERIFY(networks.Deliver());

    // All three addresses answered; the first is kept, the other two places
    // are given back at once.
    QCOMPARE(core.State(), CClientCore::Connected);
    QCOMPARE(core.Desktop(), QStringLiteral("127.1.0.1"));
    QCOMPARE(server.Clients(), QStringList{QStringLiteral("127.1.0.5")});
    QCOMPARE(log.Filtered({QStringLiteral("items")}).value(0),
             QStringLiteral("items scenes 2/Opening/0/off 7/Finale/0/on"));
    QCOMPARE(prompt.Asked(), QStringList());

    // What the client sends reaches the desktop once, from its kept address.
    int nScenes = 0;
    connect(&server, &CSPServer::spservermessage, &server, [&nScenes](int nType) { nScenes += nType == SpScene; });
    core.OnSceneStateChanged(2, true);
    core.OnTimer();
    QVERIFY(networks.Deliver());
    QCOMPARE(nScenes, 1);
    QCOMPARE(server.m_nSceneId, 2);
}

QTEST_MAIN(TestClientServer)
#include "tst_clientserver.moc"
