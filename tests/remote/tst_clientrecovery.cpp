// Tabrino's network half on loopback after things went wrong: the desktop
// restarted before the client noticed anything or while it counted the
// link as lost, a second copy on the same address tried to start, the desktop
// came up only after the client started looking, another host forged
// answers, and presses were made while the link was in doubt. Each ends
// with a press that reaches the output of the real server (the channel
// levels the desktop's main window applies, kept here in one universe).
#include "clientcalllog.h"
#include "clientfakeclock.h"
#include "recordingclientpages.h"
#include "remotefakeclient.h"
#include "scriptedclientprompt.h"
#include "io/net/iowritedatagram.h"
#include "io/remote/spserver.h"
#include "protocol/spmessage.h"
#include "protocol/spmessagetype.h"
#include "remote/clientcore.h"
#include "remote/clientsettings.h"
#include "remote/clientudptransport.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString kClientIp = QStringLiteral("127.0.0.12");
const QString kDesktopIp = QStringLiteral("127.0.0.1");

quint16 FreePort(const QString &strIp)
{
    QUdpSocket probe;
    return probe.bind(QHostAddress(strIp), 0) ? probe.localPort() : 0;
}

// One Tabrino core with a real socket, a fake clock and recording pages.
// Its fall-back pair is a port pair where nothing listens.
struct CClient
{
    CClientCallLog log;
    CClientSettings settings{QStringLiteral("unused-Tabrino.ini")};
    CRecordingClientPages pages{log};
    CScriptedClientPrompt prompt{&log};
    CClientUdpTransport transport;
    CClientFakeClock clock;
    CClientNetConfig config;
    std::unique_ptr<CClientCore> pCore;

    CClient(quint16 nListenPort, quint16 nDesktopPort)
    {
        config.strTarget = QStringLiteral("127.0.0.255");
        config.nListenPort = nListenPort;
        config.nSendPort = nDesktopPort;
        config.nFallbackListenPort = FreePort(kClientIp);
        config.nFallbackSendPort = FreePort(kDesktopIp);
        config.bindAddress = QHostAddress(kClientIp);
        config.fnInterfaces = [] { return QList<CClientInterface>(); };
        pages.m_strIp = kDesktopIp;
        pCore = std::make_unique<CClientCore>(settings, pages, prompt, transport, clock, config);
    }
    CClientCore &Core() { return *pCore; }
    // Moves the clock in steps of nStepMs, ticking and letting datagrams
    // in after each.
    void Run(qint64 nMs, qint64 nStepMs = 25)
    {
        for (qint64 n = 0; n < nMs; n += nStepMs) {
            clock.Advance(nStepMs);
            pCore->OnTimer();
            QCoreApplication::processEvents();
        }
    }
    bool RunUntil(CClientCore::EState eState, qint64 nMaxMs)
    {
        for (qint64 n = 0; n < nMaxMs; n += 25) {
            if (pCore->State() == eState)
                return true;
            Run(25);
            QTest::qWait(2);
        }
        return pCore->State() == eState;
    }
};

// The real server with the part of the desktop's main window that matters
// here: it answers registrations with the full state and applies channel
// messages to one universe.
struct CDesktop
{
    CSPServer server;
    QByteArray universe = QByteArray(512, '\0');
    QList<int> lstTypes;

    CDesktop(quint16 nClientPort, quint16 nPort)
        : server(nullptr, nClientPort)
    {
        server.m_lstScenes = {{QByteArray("Opening"), 1, 0, true}, {QByteArray("Finale"), 2, 0, false}};
        QObject::connect(&server, &CSPServer::spserverinit, &server,
                         [this](const QString &strIp) { server.SendFullState(strIp); });
        QObject::connect(&server, &CSPServer::spservermessage, &server, [this](int nType) {
            lstTypes.append(nType);
            if (nType == SpChannel && server.m_nChannel >= 0 && server.m_nChannel < 512)
                universe[server.m_nChannel] = char(server.m_bChannelHold ? server.m_nLevel : 0);
        });
        bStarted = server.Start(kDesktopIp, true, nPort);
    }
    bool bStarted = false;
    quint16 Port() const { return server.LocalPort(); }
};

QStringList Sent(const QList<QByteArray> &lstDatagrams)
{
    QStringList lstOut;
    for (const QByteArray &baText : lstDatagrams)
        lstOut.append(QString::fromUtf8(baText));
    return lstOut;
}

} // namespace

class TestClientRecovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void reregistersBeforeContentAfterLost();
    void desktopRestartedWithinOneKeepAlive_data();
    void desktopRestartedWithinOneKeepAlive();
    void pressesDuringALoss_data();
    void pressesDuringALoss();
    void secondCopyOnTheSameAddressLeavesTheFirstWorking();
    void desktopStartedLaterIsFoundOnItsOwnPorts();
    void forgedAnswerFromAnotherAddressIsIgnored();
    void firstAnswerWins_data();
    void firstAnswerWins();
};

void TestClientRecovery::initTestCase()
{
    IoSetLoopbackOnly(true);
    IoResetRefusedCount();
    ClientSetLoopbackOnly(true);
    ClientResetRefusedCount();
}

void TestClientRecovery::cleanupTestCase()
{
    QCOMPARE(IoRefusedCount(), 0);
    QCOMPARE(ClientRefusedCount(), 0);
}

// A scripted desktop: it answers the registration, then goes silent; when
// it echoes again, the registration comes before the press that waited.
void TestClientRecovery::reregistersBeforeContentAfterLost()
{
    CRemoteFakeClient desktop;
    QVERIFY(desktop.Bind(kDesktopIp, 0));
    CClient client(FreePort(kClientIp), desktop.Port());
    client.Core().OnRefresh();
    client.Run(25);
    QVERIFY(desktop.WaitFor(1));
    QCOMPARE(Sent(desktop.Take()), QStringList{QString::fromUtf8(CSpMessage::Register())});
    desktop.Send(
        CSpMessage::FullState({{QByteArray("Opening"), 1, 0, true}}, {}, CSpMessage::Color(), CSpMessage::Commands()),
        client.config.nListenPort, kClientIp);
    QVERIFY(client.RunUntil(CClientCore::Connected, 1000));
    QVERIFY(client.log.Lines().contains(QStringLiteral("items scenes 1/Opening/0/on")));

    // Silent for more than five seconds: lost, and nothing shows as playing.
    client.log.Clear();
    client.Run(5100, 100);
    QCOMPARE(client.Core().State(), CClientCore::Lost);
    QVERIFY(client.log.Lines().contains(QStringLiteral("items scenes 1/Opening/0/off")));
    desktop.Take();

    // A press while lost is not sent, then or after the link is back; the
    // echo brings the registration at once.
    client.pages.m_nPopupChannel = 5;
    client.Core().OnChannelValueChanged(200);
    client.Run(100);
    const QString strPress = QString::fromUtf8(CSpMessage::Channel(4, 0, 200, true));
    QVERIFY(!Sent(desktop.Take()).contains(strPress));
    desktop.Send(CSpMessage::KeepAlive(), client.config.nListenPort, kClientIp);
    QTRY_VERIFY(client.Core().State() != CClientCore::Lost);
    client.Run(50);
    QVERIFY(desktop.WaitFor(1));
    QTest::qWait(20);
    QCOMPARE(Sent(desktop.Take()), QStringList{QString::fromUtf8(CSpMessage::Register())});
    client.Run(3000);
    QVERIFY(!Sent(desktop.Take()).contains(strPress));
}

void TestClientRecovery::desktopRestartedWithinOneKeepAlive_data()
{
    // How long after an echo the desktop goes, and how long it stays away.
    QTest::addColumn<int>("afterEcho");
    QTest::addColumn<int>("away");
    QTest::newRow("GlimDeck killed right after an echo and started again") << 0 << 0;
    QTest::newRow("GlimDeck restarted a second after an echo") << 1000 << 0;
    QTest::newRow("GlimDeck restarted just before the next keep-alive") << 1950 << 100;
    QTest::newRow("remote control stopped and started 2.9 s apart") << 0 << 2900;
    QTest::newRow("GlimDeck restarted after the tablet counted the link as lost") << 0 << 5100;
}

// The desktop restarts (GlimDeck, or Tools > Stop/Start Smartphones server,
// which makes a new server), mostly before the client could count the link
// as lost: the new server knows no client and echoes nothing to it. Within two keep-alive periods of
// the new start the client has registered again and shows the new
// desktop's true state, and its presses reach the output again.
void TestClientRecovery::desktopRestartedWithinOneKeepAlive()
{
    QFETCH(int, afterEcho);
    QFETCH(int, away);

    const quint16 nClientPort = FreePort(kClientIp);
    auto pDesktop = std::make_unique<CDesktop>(nClientPort, 0);
    QVERIFY(pDesktop->bStarted);
    const quint16 nDesktopPort = pDesktop->Port();
    CClient client(nClientPort, nDesktopPort);
    client.Core().OnRefresh();
    QVERIFY(client.RunUntil(CClientCore::Connected, 2000));
    QVERIFY(client.log.Lines().contains(QStringLiteral("items scenes 1/Opening/0/on 2/Finale/0/off")));

    const qint64 nEcho = client.Core().EchoTimeMs();
    for (qint64 n = 0; n < 3000 && client.Core().EchoTimeMs() == nEcho; n += 25) {
        client.Run(25);
        QTest::qWait(1);
    }
    QVERIFY(client.Core().EchoTimeMs() != nEcho);
    client.Run(afterEcho);
    pDesktop.reset();
    client.Run(away);
    QCOMPARE(client.Core().State(), away > CClientCore::kEchoLostMs ? CClientCore::Lost : CClientCore::Connected);

    pDesktop = std::make_unique<CDesktop>(nClientPort, nDesktopPort);
    QVERIFY(pDesktop->bStarted);
    // Meanwhile the show moved on: the finale plays now.
    pDesktop->server.m_lstScenes = {{QByteArray("Opening"), 1, 0, false}, {QByteArray("Finale"), 2, 0, true}};
    client.log.Clear();
    const QString strTrueState = QStringLiteral("items scenes 1/Opening/0/off 2/Finale/0/on");
    qint64 nWaited = 0;
    for (; nWaited <= 2 * CClientCore::kKeepAliveMs && !client.log.Lines().contains(strTrueState); nWaited += 25) {
        client.Run(25);
        QTest::qWait(1);
    }
    QVERIFY2(client.log.Lines().contains(strTrueState), qPrintable(client.log.Lines().join(QLatin1Char('\n'))));
    QCOMPARE(client.Core().State(), CClientCore::Connected);
    QCOMPARE(pDesktop->server.Clients(), QStringList{kClientIp});

    client.pages.m_nPopupChannel = 10;
    client.Core().OnChannelValueChanged(77);
    client.Run(50);
    QTRY_COMPARE(pDesktop->universe.at(9), char(77));
}

void TestClientRecovery::pressesDuringALoss_data()
{
    // The press, when it is made ("up": the link answers; "late": a
    // keep-alive went unanswered for over a second; "lost": five seconds
    // without an echo), the message it would be and whether it reaches the
    // desktop. A press that does not is never sent later, and a colour-page
    // button shows again what the desktop last reported.
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("when");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("sent");
    const auto Commands = [](bool bBlackout, bool bWhite, bool bHold) {
        CSpMessage::Commands commands;
        commands.bBlackout = bBlackout;
        commands.bWhite = bWhite;
        commands.bHold = bHold;
        return CSpMessage::CommandsMessage(commands);
    };
    CSpMessage::Color off;
    off.bOverride = false;
    QTest::newRow("white while the link answers") << "white"
                                                  << "up" << Commands(false, true, false) << true;
    QTest::newRow("white while an echo is late") << "white"
                                                 << "late" << Commands(false, true, false) << false;
    QTest::newRow("pause while an echo is late") << "pause"
                                                 << "late" << Commands(false, false, true) << false;
    QTest::newRow("blackout while lost") << "black"
                                         << "lost" << Commands(true, false, false) << false;
    QTest::newRow("colour switched off while lost") << "colour off"
                                                    << "lost" << CSpMessage::ColorMessage(off) << false;
    QTest::newRow("scene while lost") << "scene"
                                      << "lost" << CSpMessage::Scene(2, true) << false;
    QTest::newRow("channel while lost") << "channel"
                                        << "lost" << CSpMessage::Channel(4, 0, 200, true) << false;
}

void TestClientRecovery::pressesDuringALoss()
{
    QFETCH(QString, press);
    QFETCH(QString, when);
    QFETCH(QByteArray, message);
    QFETCH(bool, sent);

    CRemoteFakeClient desktop;
    QVERIFY(desktop.Bind(kDesktopIp, 0));
    CClient client(FreePort(kClientIp), desktop.Port());
    client.Core().OnRefresh();
    client.Run(25);
    QVERIFY(desktop.WaitFor(1));
    CSpMessage::Color color;
    color.bOverride = true;
    const QByteArray baState = CSpMessage::FullState(
        {{QByteArray("Opening"), 1, 0, true}, {QByteArray("Finale"), 2, 0, false}}, {}, color, CSpMessage::Commands());
    desktop.Send(baState, client.config.nListenPort, kClientIp);
    QVERIFY(client.RunUntil(CClientCore::Connected, 1000));

    if (when == QLatin1String("late")) {
        // The keep-alive leaves after two seconds; no echo comes.
        client.Run(CClientCore::kKeepAliveMs + CClientCore::kEchoWaitMs + 100);
        QCOMPARE(client.Core().State(), CClientCore::Connected);
    } else if (when == QLatin1String("lost")) {
        client.Run(CClientCore::kEchoLostMs + 100, 100);
        QCOMPARE(client.Core().State(), CClientCore::Lost);
    }
    QCOMPARE(client.Core().IsLinkUp(), sent);
    QTest::qWait(20);
    desktop.Take();
    client.log.Clear();

    CClientCore &core = client.Core();
    client.pages.m_nPopupChannel = 5;
    const QHash<QString, std::function<void()>> presses{
        {QStringLiteral("white"), [&core] { core.OnWhiteChanged(true); }},
        {QStringLiteral("pause"), [&core] { core.OnPauseChanged(true); }},
        {QStringLiteral("black"), [&core] { core.OnBlackChanged(true); }},
        {QStringLiteral("colour off"), [&core] { core.OnColorStateChanged(false); }},
        {QStringLiteral("scene"), [&core] { core.OnSceneStateChanged(2, true); }},
        {QStringLiteral("channel"), [&core] { core.OnChannelValueChanged(200); }}};
    presses.value(press)();
    // Not sent: the colour page shows the desktop's last state again (the
    // colour on, nothing else), and no list entry lights.
    const bool bColourPage = press != QLatin1String("scene") && press != QLatin1String("channel");
    const QStringList lstShown =
        client.log.Filtered({QStringLiteral("show"), QStringLiteral("item"), QStringLiteral("items")});
    if (sent || !bColourPage)
        QCOMPARE(lstShown, QStringList());
    else
        QCOMPARE(lstShown, QStringList{QStringLiteral("show rgbw=0 s=1 c=255,255,255,255 bo=0 next=0 prev=0 white=0 "
                                                      "hold=0 dim=50 speed=50")});

    client.Run(50);
    if (sent) {
        QVERIFY(desktop.WaitFor(1));
        QTest::qWait(20);
        QVERIFY(desktop.Take().contains(message));
        return;
    }
    // The link comes back with an echo and the state; the press stays
    // unsent.
    desktop.Send(CSpMessage::KeepAlive(), client.config.nListenPort, kClientIp);
    desktop.Send(baState, client.config.nListenPort, kClientIp);
    QTRY_VERIFY(client.Core().IsLinkUp());
    client.Run(CClientCore::kStalePressMs + 500);
    QTest::qWait(20);
    QVERIFY(!desktop.Take().contains(message));
}

// A second copy on the same machine cannot have the port; it says no
// goodbye that would make the desktop forget the first one.
void TestClientRecovery::secondCopyOnTheSameAddressLeavesTheFirstWorking()
{
    const quint16 nClientPort = FreePort(kClientIp);
    CDesktop desktop(nClientPort, 0);
    QVERIFY(desktop.bStarted);
    CClient first(nClientPort, desktop.Port());
    first.Core().OnRefresh();
    QVERIFY(first.RunUntil(CClientCore::Connected, 2000));

    CClient second(nClientPort, desktop.Port());
    second.prompt.AnswerWarning();
    second.Core().OnRefresh();
    QCOMPARE(second.Core().State(), CClientCore::Closed);
    QCOMPARE(second.log.Filtered({QStringLiteral("warning")}),
             QStringList{QStringLiteral("warning Error: Cannot connect to the Network Interface")});
    second.Core().Quit();
    second.pCore.reset();
    QTest::qWait(50);
    QCOMPARE(desktop.server.Clients(), QStringList{kClientIp});

    first.pages.m_nPopupChannel = 3;
    first.Core().OnChannelValueChanged(123);
    first.Run(50);
    QTRY_COMPARE(desktop.universe.at(2), char(123));
}

// Nothing answers at first; the desktop starts three seconds later and is
// found on its own ports without a second refresh.
void TestClientRecovery::desktopStartedLaterIsFoundOnItsOwnPorts()
{
    const quint16 nClientPort = FreePort(kClientIp);
    const quint16 nDesktopPort = FreePort(kDesktopIp);
    CClient client(nClientPort, nDesktopPort);
    client.Core().OnRefresh();
    client.Run(3000);
    QVERIFY(client.Core().State() != CClientCore::Connected);

    CDesktop desktop(nClientPort, nDesktopPort);
    QVERIFY(desktop.bStarted);
    // Two attempts at most: one on the fall-back pair, one on the desktop's.
    QVERIFY(client.RunUntil(CClientCore::Connected, 2500));
    QCOMPARE(client.Core().ListenPort(), nClientPort);
    QCOMPARE(client.Core().SendPort(), nDesktopPort);
    client.pages.m_nPopupChannel = 1;
    client.Core().OnChannelValueChanged(9);
    client.Run(50);
    QTRY_COMPARE(desktop.universe.at(0), char(9));
}

// Once the desktop answered, a full state or a refusal from 127.0.0.2
// changes nothing: not the target, not the lists, and no box opens.
void TestClientRecovery::forgedAnswerFromAnotherAddressIsIgnored()
{
    const quint16 nClientPort = FreePort(kClientIp);
    CDesktop desktop(nClientPort, 0);
    QVERIFY(desktop.bStarted);
    CClient client(nClientPort, desktop.Port());
    client.Core().OnRefresh();
    QVERIFY(client.RunUntil(CClientCore::Connected, 2000));
    client.Run(3100, 100);

    CRemoteFakeClient forger;
    QVERIFY(forger.Bind(QStringLiteral("127.0.0.2"), 0));
    client.log.Clear();
    forger.Send(
        CSpMessage::FullState({{QByteArray("Forged"), 9, 0, true}}, {}, CSpMessage::Color(), CSpMessage::Commands()),
        nClientPort, kClientIp);
    forger.Send(QByteArray(R"({"typ":2})"), nClientPort, kClientIp);
    forger.Send(QByteArray(R"({"typ":5,"content":{"ip":"127.0.0.2"}})"), nClientPort, kClientIp);
    QTest::qWait(200);
    client.Run(50);
    QCOMPARE(client.Core().Target(), kDesktopIp);
    QCOMPARE(client.Core().Desktop(), kDesktopIp);
    QCOMPARE(client.Core().Scenes().size(), 2);
    QCOMPARE(client.log.Filtered({QStringLiteral("items"), QStringLiteral("ip"), QStringLiteral("warning")}),
             QStringList());

    client.pages.m_nPopupChannel = 2;
    client.Core().OnChannelValueChanged(66);
    client.Run(50);
    QTRY_COMPARE(desktop.universe.at(1), char(66));
}

void TestClientRecovery::firstAnswerWins_data()
{
    // In order: "refresh" (the user presses it), "request" (a tick: the
    // request leaves and reaches the desktop), "desktop" and "forger" (each
    // sends its full state), "read" (the client reads what came), "wait N"
    // (the clock moves on, ticking). Then who holds the client, and how
    // many goodbyes each received.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("desktopWins");
    QTest::addColumn<int>("desktopGoodbyes");
    QTest::addColumn<int>("forgerGoodbyes");
    QTest::newRow("forged before the request: no answer")
        << QStringList{"refresh", "forger", "read", "request", "desktop", "read"} << true << 0 << 0;
    QTest::newRow("forged at the moment of the real answer")
        << QStringList{"refresh", "request", "desktop", "forger", "read"} << true << 0 << 1;
    QTest::newRow("forged after the real answer")
        << QStringList{"refresh", "request", "desktop", "read", "wait 1000", "forger", "read", "forger", "read"} << true
        << 0 << 1;
    QTest::newRow("forged after a refresh that the desktop answered")
        << QStringList{"refresh", "request", "desktop", "read",   "wait 500", "refresh",
                       "request", "desktop", "read",    "forger", "read"}
        << true << 0 << 1;
    QTest::newRow("whoever answers a request first is kept; the other place is given back")
        << QStringList{"refresh", "request", "forger", "desktop", "read", "desktop", "read"} << false << 1 << 0;
}

void TestClientRecovery::firstAnswerWins()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, desktopWins);
    QFETCH(int, desktopGoodbyes);
    QFETCH(int, forgerGoodbyes);

    CRemoteFakeClient desktop;
    QVERIFY(desktop.Bind(kDesktopIp, 0));
    // On the desktop's port of another address: whatever the client sends
    // there reaches it.
    CRemoteFakeClient forger;
    QVERIFY(forger.Bind(QStringLiteral("127.0.0.2"), desktop.Port()));
    CClient client(FreePort(kClientIp), desktop.Port());
    const quint16 nClientPort = client.config.nListenPort;
    const QByteArray baReal =
        CSpMessage::FullState({{QByteArray("Opening"), 1, 0, true}}, {}, CSpMessage::Color(), CSpMessage::Commands());
    const QByteArray baForged =
        CSpMessage::FullState({{QByteArray("Forged"), 9, 0, true}}, {}, CSpMessage::Color(), CSpMessage::Commands());
    QList<QByteArray> lstToDesktop;
    QList<QByteArray> lstToForger;
    for (const QString &strStep : steps) {
        if (strStep == QLatin1String("refresh")) {
            client.Core().OnRefresh();
        } else if (strStep == QLatin1String("request")) {
            client.Run(25);
            QVERIFY(desktop.WaitFor(1));
            lstToDesktop += desktop.Take();
        } else if (strStep == QLatin1String("desktop")) {
            desktop.Send(baReal, nClientPort, kClientIp);
        } else if (strStep == QLatin1String("forger")) {
            forger.Send(baForged, nClientPort, kClientIp);
        } else if (strStep == QLatin1String("read")) {
            QTest::qWait(50);
        } else if (strStep.startsWith(QLatin1String("wait "))) {
            client.Run(strStep.mid(5).toInt());
        } else {
            QFAIL(qPrintable(strStep));
        }
    }
    const QString strWinner = desktopWins ? kDesktopIp : QStringLiteral("127.0.0.2");
    QCOMPARE(client.Core().State(), CClientCore::Connected);
    QCOMPARE(client.Core().Desktop(), strWinner);
    QCOMPARE(client.Core().Target(), strWinner);
    QCOMPARE(client.pages.m_strIp, strWinner);
    QCOMPARE(client.Core().Scenes().value(0).baName, desktopWins ? QByteArray("Opening") : QByteArray("Forged"));

    // A press reaches the one that holds the client, and nobody else.
    client.Core().OnSceneStateChanged(1, true);
    client.Run(25);
    CRemoteFakeClient &winner = desktopWins ? desktop : forger;
    QVERIFY(winner.WaitFor(1));
    QTest::qWait(50);
    lstToDesktop += desktop.Take();
    lstToForger += forger.Take();
    const QList<QByteArray> &lstToWinner = desktopWins ? lstToDesktop : lstToForger;
    const QList<QByteArray> &lstToLoser = desktopWins ? lstToForger : lstToDesktop;
    QCOMPARE(lstToWinner.count(CSpMessage::Scene(1, true)), 1);
    QCOMPARE(lstToLoser.count(CSpMessage::Scene(1, true)), 0);
    QCOMPARE(lstToDesktop.count(CSpMessage::Leave()), desktopGoodbyes);
    QCOMPARE(lstToForger.count(CSpMessage::Leave()), forgerGoodbyes);
}

QTEST_MAIN(TestClientRecovery)
#include "tst_clientrecovery.moc"
