// The main window's remote control on a real socket: fake clients on their
// own loopback addresses register with the window's server and send channel,
// universe and live messages; the test reads the show's overrides, its
// output universes and the live board stand-in's call log.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/gdproject.h"
#include "app/getnidlg.h"
#include "io/net/iowritedatagram.h"
#include "io/remote/spserver.h"
#include "mainwindowrig.h"
#include "model/show/scene.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "model/tradtable.h"
#include "protocol/spmessage.h"
#include "remotefakeclient.h"
#include "scriptedprompts.h"
#include "showbuilder.h"

namespace {

using Clients = std::vector<std::unique_ptr<CRemoteFakeClient>>;

// (universe, address, value) of the show's overrides, sorted.
using Overrides = QList<QList<int>>;

// Sorting makes the comparison independent of the order in which the show keeps its overrides: by
// universe, then address, then value.
Overrides ShowOverrides(const CShow &show)
{
    Overrides overrides;
    for (const CChannelOverride &entry : show.ChannelOverrides())
        overrides.append({entry.nUniverse, entry.nAddress, entry.ucValue});
    std::sort(overrides.begin(), overrides.end());
    return overrides;
}

// What a live message could change in the show, as one comparable text.
QString LiveState(const CShow &show)
{
    // arg() fills the lowest marker still open, so the calls must stay in the order of the
    // markers, eleven for eleven. Channel overrides are not part of this text; tests that care
    // about them check them separately.
    const CLiveControl &live = show.liveControl;
    return QStringLiteral("speed %1 level %2 full %3 black %4 override %5 (%6 %7 %8 %9) paused %10 playing %11")
        .arg(live.nSpeedMaster)
        .arg(live.nLevelMaster)
        .arg(live.bFull)
        .arg(live.bBlack)
        .arg(live.bColorOverride)
        .arg(live.ucOverrideR)
        .arg(live.ucOverrideG)
        .arg(live.ucOverrideB)
        .arg(live.ucOverrideW)
        .arg(show.IsPaused())
        .arg(show.IsPlaying());
}

// Text that is not a JSON object gives an empty object, so a bad answer shows up as a failed
// comparison of its fields.
QJsonObject ParseObject(const QByteArray &baText)
{
    return QJsonDocument::fromJson(baText).object();
}

// Counts as written only if every byte was accepted. The file is closed when the function returns,
// so a window started afterwards can read it.
bool WriteFile(const QString &strPath, const QByteArray &bytes)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Takes the fields without their outer braces, which lets a row leave out a field or put it out of
// range.
QByteArray ChannelMessage(const QByteArray &baContent)
{
    return "{\"typ\":12,\"content\":{" + baContent + "}}";
}

} // namespace

class TestRemoteControl : public QObject
{
    Q_OBJECT

private:
    // Owns the window and, through it, the server and the environment. The accessors below
    // dereference it, so they work only between init and cleanup.
    std::unique_ptr<CMainWindowRig> m_pRig;
    Clients m_clients;
    // One port for all fake clients, which differ by address. Start writes it into the
    // configuration as the port the window sends to.
    quint16 m_nClientPort = 0;

    CShow &Show() { return *GetShow(); }
    GDProject &Window() { return *m_pRig->pWindow; }
    CScriptedPrompts &Prompts() { return m_pRig->prompts; }
    CPaneCallLog &Log() { return m_pRig->env.paneFactory.CallLog(); }
    CRemoteFakeClient &Client(int n) { return *m_clients[size_t(n)]; }

    // The window on a DeviceIo.ini that lets the server take any free port
    // and sends to the fake clients' port; baSettings becomes ZIR.ini.
    GDProject &Start(const QByteArray &baSettings = QByteArray(), quint16 nServerPort = 0)
    {
        // Both configurations have to be in place before the window starts, because SPSStart=1
        // already starts the server during that start. With port 0 the real port is not known in
        // advance, so the helpers ask the server for LocalPort().
        m_pRig->env.environment.deviceIoConfig.Parse(
            QStringLiteral("RemoteServerPort=%1\nRemoteClientPort=%2\n").arg(nServerPort).arg(m_nClientPort).toUtf8());
        if (!baSettings.isEmpty())
            WriteFile(m_pRig->env.FilePath(QStringLiteral("ZIR.ini")), baSettings);
        return m_pRig->Start();
    }

    // The server object the window made, running or not.
    CSPServer *ServerObject() { return Window().findChild<CSPServer *>(); }

    // Registers a client; gives the full state it got back.
    QJsonObject Register(int nClient)
    {
        // The server must already exist. Taking the messages empties the client's queue, so later
        // checks do not meet this answer again. No answer, or more than one, gives an empty object
        // and fails the caller's comparison.
        CRemoteFakeClient &client = Client(nClient);
        client.Send("{\"typ\":6}", ServerObject()->LocalPort());
        if (!client.WaitFor(1))
            return QJsonObject();
        const QList<QByteArray> received = client.Take();
        return received.size() == 1 ? ParseObject(received.first()) : QJsonObject();
    }

    // Sends a content message and waits until the server has told the window.
    bool SendContent(int nClient, const QByteArray &baText)
    {
        // The spy is connected before the message leaves, so the signal cannot be missed. The wait
        // runs the event loop for up to five seconds. Messages without effect must raise the
        // signal too, since the tests with refused values also require true here.
        QSignalSpy spy(ServerObject(), &CSPServer::spservermessage);
        Client(nClient).Send(baText, ServerObject()->LocalPort());
        return spy.wait(5000);
    }

    // A fixture of one channel at address 0 of universe 0 and a scene holding
    // 200 on it, playing: the working level the overrides cover.
    void PlayWorkingLevel()
    {
        // The fixture comes first because the step's levels refer to it, and the scene is created
        // playable because the levels go into its first step. A failed check at the end leaves
        // only this helper, so the calling test goes on.
        CShowBuilder builder(Show());
        CFixture *pFixture = builder.Patch(QStringLiteral("7"), 0, 0);
        builder.Finish();
        CScene *pScene = AddRecord(false, QStringLiteral("Hold"), true, true, 0);
        auto *pLevels = new CStepFixture(pFixture, pScene, false);
        pLevels->SetChannel(0, 200);
        pScene->Steps().first()->AppendStepFixture(pLevels);
        Show().pCurrentScene = pScene;
        QVERIFY(Show().PlayCurrent(false, false));
    }

    // A scene or program at the end of its list; a playable one has one long
    // step.
    CScene *AddRecord(bool bProgram, const QString &strName, bool bLive, bool bPlayable, int nLoops)
    {
        // The list's size is the insert position, so records get the order of the calls, and a
        // client knows them by that position counted from 1.
        CShow &show = Show();
        CScene *pRecord = bProgram ? show.NewProgram(int(show.programs.size()), strName)
                                   : show.NewScene(int(show.scenes.size()), strName);
        pRecord->SetLiveEnabled(bLive);
        pRecord->SetLoops(qint16(nLoops));
        // Without a fade the level is reached at once, and the wait of 60000 keeps the step from
        // ending during a test. A record without a step cannot play, which fullStateLists uses to
        // see it left out.
        if (bPlayable) {
            auto *pStep = new CStep(pRecord, bProgram);
            pStep->SetFade(0);
            pStep->SetWait(60000);
            pRecord->AppendStep(pStep);
        }
        // Comes after the step has been appended, so that the durations include it.
        pRecord->ComputeDurations();
        return pRecord;
    }

    // Indexes the buffer without a range check; callers pass addresses inside the universe.
    unsigned char OutputAt(int nUniverse, int nAddress) { return Show().OutputBuffer(nUniverse)[nAddress]; }

private slots:
    void init()
    {
        // Set before any socket is made, so that no test sends beyond this machine. The refused
        // count starts at zero and must still be zero in cleanup.
        IoSetLoopbackOnly(true);
        IoResetRefusedCount();
        m_pRig = std::make_unique<CMainWindowRig>();
        // Bound before any window starts, because Start needs the port for the configuration. Port
        // 0 means that no common port was found.
        m_nClientPort = CRemoteFakeClient::BindMany(m_clients, 2, 3);
        QVERIFY(m_nClientPort != 0);
    }

    void cleanup()
    {
        // The window and its server go first, while the clients' sockets are still open. The
        // refused count is read last, so it also covers what was sent on the way down.
        m_pRig.reset();
        m_clients.clear();
        QCOMPARE(IoRefusedCount(), 0);
    }

    void startAndStop()
    {
        GDProject &wnd = Start();
        QAction *pAction = wnd.Action(GDProject::ActSmartPhone);
        QCOMPARE(pAction->text(), GetTradString(kTextStartPhoneServer));
        QVERIFY(!ServerObject());
        QCOMPARE(wnd.RemoteServer(), nullptr);

        // The same command starts and stops the server, depending on whether it runs.
        // StartSmartPhoneServer and StopSmartPhoneServer below go in one direction only.
        wnd.OnSmartPhoneServer();
        QVERIFY(wnd.IsServerRunning());
        CSPServer *pServer = ServerObject();
        QVERIFY(pServer && pServer->IsOpen());
        QCOMPARE(wnd.RemoteServer(), pServer);
        QCOMPARE(pServer->Address(), QStringLiteral("127.0.0.1"));
        QCOMPARE(pAction->text(), GetTradString(kTextStopPhoneServer));
        QCOMPARE(pAction->toolTip(), GetTradString(kTextStopPhoneServer));
        QVERIFY(!Register(0).isEmpty());

        // A second start keeps the running server and its clients.
        const quint16 nPort = pServer->LocalPort();
        // Called directly, since the menu command would stop the running server. The same object,
        // port and client list show that nothing was restarted.
        wnd.StartSmartPhoneServer();
        QCOMPARE(ServerObject(), pServer);
        QCOMPARE(pServer->LocalPort(), nPort);
        QCOMPARE(pServer->Clients(), QStringList{Client(0).Ip()});

        wnd.OnSmartPhoneServer();
        QVERIFY(!wnd.IsServerRunning());
        QVERIFY(!ServerObject());
        QCOMPARE(wnd.RemoteServer(), nullptr);
        QCOMPARE(pAction->text(), GetTradString(kTextStartPhoneServer));
        QCOMPARE(pAction->toolTip(), GetTradString(kTextStartPhoneServer));
        // Stopping a server that does not run must do nothing.
        wnd.StopSmartPhoneServer();
        QVERIFY(!ServerObject());

        // The language change reads the flag.
        wnd.OnSmartPhoneServer();
        // A language change sets the menu texts anew, so it has to choose the stop text while the
        // server runs instead of going back to the start text.
        wnd.RetranslateUi();
        QCOMPARE(pAction->text(), GetTradString(kTextStopPhoneServer));
        QVERIFY(Prompts().Questions().isEmpty());
    }

    void bindFailureWarns()
    {
        // Held without sharing, so the server's bind must fail.
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0, QAbstractSocket::DontShareAddress));
        // The system picked the holder's port, and the window is told to use that same one, so the
        // two are certain to collide.
        GDProject &wnd = Start(QByteArray(), holder.localPort());
        Prompts().AnswerMessage(GetTradString(kTextError), QMessageBox::Ok);

        wnd.OnSmartPhoneServer();
        QVERIFY(!wnd.IsServerRunning());
        QCOMPARE(Prompts().Questions().size(), 1);
        QCOMPARE(Prompts().Questions().first().strTitle, GetTradString(kTextError));
        QCOMPARE(Prompts().Questions().first().strText, GetTradString(kTextCannotConnectInterface));
        QCOMPARE(wnd.Action(GDProject::ActSmartPhone)->text(), GetTradString(kTextStartPhoneServer));
        QCOMPARE(wnd.RemoteServer(), nullptr);
        // The object stays after a failed bind, but closed, and RemoteServer() does not give it
        // out. Whether the server runs therefore cannot be told from the object's existence.
        CSPServer *pServer = ServerObject();
        QVERIFY(pServer && !pServer->IsOpen());

        holder.close();
        // With the port free again the second try reuses the same object. Finding exactly one
        // child shows that no second server was made beside it, and the question count shows no
        // further warning.
        wnd.OnSmartPhoneServer();
        QVERIFY(wnd.IsServerRunning());
        QCOMPARE(wnd.findChildren<CSPServer *>(), QList<CSPServer *>{pServer});
        QVERIFY(pServer->IsOpen());
        QCOMPARE(Prompts().Questions().size(), 1);
    }

    void chosenInterfaceMissingStartsNothing()
    {
        // No interface chosen: no server, no message beyond the choice.
        GDProject &wnd = Start("SelectNI=0|1\n");
        Prompts().AnswerCancel(EPromptKind::Exec, QStringLiteral("Network Interface"));
        wnd.OnSmartPhoneServer();
        QVERIFY(!wnd.IsServerRunning());
        // Either outcome is accepted, no object or a closed one, as long as nothing listens.
        QVERIFY(!ServerObject() || !ServerObject()->IsOpen());
        QCOMPARE(Prompts().Questions().size(), 1);
        QCOMPARE(Prompts().Questions().first().eKind, EPromptKind::Exec);
    }

    void chosenInterfaceBindsTheServer()
    {
        // Two addresses offered, the second chosen: the server listens there
        // and nowhere else.
        GDProject &wnd = Start("SelectNI=0|1\n");
        // Given after the window has started, so the addresses must be read when the server starts
        // and not earlier.
        m_pRig->env.hostAddresses = {{QStringLiteral("a"), QStringLiteral("127.0.0.1")},
                                     {QStringLiteral("b"), QStringLiteral("127.0.0.2")}};
        // The function stands in for the user while the dialog would run. The cast relies on this
        // title belonging to CGetNiDlg; index 1 picks the second address, so a server that simply
        // took the first would fail.
        Prompts().AnswerExec(QStringLiteral("Network Interface"), [](QDialog &dialog) {
            static_cast<CGetNiDlg &>(dialog).Combo()->setCurrentIndex(1);
            return int(QDialog::Accepted);
        });
        wnd.OnSmartPhoneServer();
        QVERIFY(wnd.IsServerRunning());
        QVERIFY(ServerObject() && ServerObject()->IsOpen());
        QCOMPARE(ServerObject()->Address(), QStringLiteral("127.0.0.2"));
        QCOMPARE(Prompts().Questions().size(), 1);
    }

    void startMode_data()
    {
        // The two flags give the server's state after the window's start and after the live board
        // has opened. A server started at opening has to keep running in Live mode, so its row is
        // true twice.
        QTest::addColumn<QByteArray>("baSettings");
        QTest::addColumn<bool>("bAtLaunch");
        QTest::addColumn<bool>("bInLive");
        QTest::newRow("by hand") << QByteArray("SPSStart=0\n") << false << false;
        QTest::newRow("at opening") << QByteArray("SPSStart=1\n") << true << true;
        QTest::newRow("at live board opening") << QByteArray("SPSStart=2\n") << false << true;
    }

    void startMode()
    {
        QFETCH(QByteArray, baSettings);
        QFETCH(bool, bAtLaunch);
        QFETCH(bool, bInLive);
        GDProject &wnd = Start(baSettings);
        QCOMPARE(wnd.IsServerRunning(), bAtLaunch);
        // Text 334 is expected while the server runs and 333 while it does not.
        QCOMPARE(wnd.Action(GDProject::ActSmartPhone)->text(), GetTradString(bAtLaunch ? 334 : 333));

        // In the third row this call starts the server, and the board must still be given it: the
        // log has to name a server and not null.
        wnd.Live();
        QCOMPARE(wnd.IsServerRunning(), bInLive);
        QCOMPARE(wnd.RemoteServer() != nullptr, bInLive);
        QVERIFY(Log().Entries().contains(bInLive ? QStringLiteral("CLiveWnd::SetServer(server)")
                                                 : QStringLiteral("CLiveWnd::SetServer(null)")));
        if (bInLive)
            QVERIFY(!Register(0).isEmpty());
    }

    void fullStateLists()
    {
        // A number in the list is the record's place among all records of its kind, counted from
        // 1, and leaving a record out does not renumber the others. Hidden is not enabled for live
        // and Empty has no step, so the scenes come as #1 and #3.
        GDProject &wnd = Start();
        CScene *pIntro = AddRecord(false, QStringLiteral("Intro"), true, true, 2);
        AddRecord(false, QStringLiteral("Hidden"), false, true, 0);
        CScene *pBallad = AddRecord(false, QStringLiteral("Ballade d\u00e9but"), true, true, 0);
        AddRecord(false, QStringLiteral("Empty"), true, false, 0);
        CScene *pStrobe = AddRecord(true, QStringLiteral("Strobe"), true, true, 3);
        AddRecord(true, QStringLiteral("Chase"), true, true, 1);
        AddRecord(true, QStringLiteral("Off stage"), false, true, 0);
        Show().pCurrentScene = pBallad;
        QVERIFY(Show().PlayCurrent(false, true));
        // A scene and a program can play side by side: the scene started above is still playing in
        // the state that the client gets.
        Show().pCurrentScene = pStrobe;
        QVERIFY(Show().PlayCurrent(true, true));

        wnd.OnSmartPhoneServer();
        const QJsonObject state = Register(0);
        // Type 7 is the full state that answers a registration of type 6.
        QCOMPARE(state.value("typ").toInt(), 7);
        // Turns each entry into one line with name, number, loops and state, so a wrong entry can
        // be read directly from the failed comparison.
        auto entries = [](const QJsonObject &state, const char *pszKey) {
            QStringList lines;
            const QJsonObject content = state.value("content").toObject();
            for (const QJsonValue &entry : content.value(pszKey).toObject().value("content").toArray()) {
                const QJsonObject o = entry.toObject();
                lines << QStringLiteral("%1 #%2 x%3 %4")
                             .arg(o.value("n").toString())
                             .arg(o.value("id").toInt())
                             .arg(o.value("l").toInt())
                             .arg(o.value("s").toBool() ? "playing" : "stopped");
            }
            return lines;
        };
        QCOMPARE(entries(state, "scn"), (QStringList{"Intro #1 x2 stopped", "Ballade d\u00e9but #3 x0 playing"}));
        QCOMPARE(entries(state, "prg"), (QStringList{"Strobe #1 x3 playing", "Chase #2 x1 stopped"}));

        // A second registration sees the show as it is then.
        Show().pCurrentScene = pIntro;
        // Starting another scene ends the one that played, so the next state shows both changes:
        // Intro plays and the ballad has stopped.
        QVERIFY(Show().PlayCurrent(false, true));
        QCOMPARE(entries(Register(0), "scn"), (QStringList{"Intro #1 x2 playing", "Ballade d\u00e9but #3 x0 stopped"}));
    }

    // The rows keep the settings independent of each other. In the last one the override is off
    // but its colour must still be sent, and the masters stand at both ends of their range.
    void fullStateLive_data()
    {
        QTest::addColumn<bool>("bWhiteFixture");
        QTest::addColumn<bool>("bOverride");
        QTest::addColumn<QList<int>>("rgbw");
        QTest::addColumn<bool>("bBlack");
        QTest::addColumn<bool>("bFull");
        QTest::addColumn<bool>("bPaused");
        QTest::addColumn<int>("nLevelMaster");
        QTest::addColumn<int>("nSpeedMaster");
        QTest::newRow("neutral") << false << false << QList<int>{0, 0, 0, 0} << false << false << false << 50 << 50;
        QTest::newRow("override, full, paused")
            << true << true << QList<int>{10, 20, 30, 40} << false << true << true << 80 << 20;
        QTest::newRow("black, masters at the ends")
            << true << false << QList<int>{255, 0, 128, 1} << true << false << false << 0 << 100;
    }

    void fullStateLive()
    {
        QFETCH(bool, bWhiteFixture);
        QFETCH(bool, bOverride);
        QFETCH(QList<int>, rgbw);
        QFETCH(bool, bBlack);
        QFETCH(bool, bFull);
        QFETCH(bool, bPaused);
        QFETCH(int, nLevelMaster);
        QFETCH(int, nSpeedMaster);

        GDProject &wnd = Start();
        CShowBuilder builder(Show());
        builder.Patch(QStringLiteral("25 26 27"), 0, 0);
        // The second fixture adds channel 31 to the three colours of the first, and with it the
        // state must announce white. With the first fixture alone the rgbw flag has to be false.
        if (bWhiteFixture)
            builder.Patch(QStringLiteral("25 26 27 31"), 0, 10);
        builder.Finish();
        CLiveControl &live = Show().liveControl;
        live.bColorOverride = bOverride;
        live.ucOverrideR = uchar(rgbw[0]);
        live.ucOverrideG = uchar(rgbw[1]);
        live.ucOverrideB = uchar(rgbw[2]);
        live.ucOverrideW = uchar(rgbw[3]);
        live.bBlack = bBlack;
        live.bFull = bFull;
        live.nLevelMaster = nLevelMaster;
        live.nSpeedMaster = nSpeedMaster;
        // All values are set before the server starts, so the state sent on registration has to be
        // read from the show and not from earlier messages.
        Show().SetPaused(bPaused);

        wnd.OnSmartPhoneServer();
        const QJsonObject content = Register(0).value("content").toObject();
        const QJsonObject colour = content.value("clr").toObject().value("content").toObject();
        QCOMPARE(colour.value("rgbw").toBool(), bWhiteFixture);
        QCOMPARE(colour.value("s").toBool(), bOverride);
        // A missing colour part reads as -1 instead of 0, so the neutral row with its four zeros
        // cannot pass on absent fields. The two masters are read in the same way.
        const QJsonObject parts = colour.value("color").toObject();
        QCOMPARE((QList<int>{parts.value("r").toInt(-1), parts.value("g").toInt(-1), parts.value("b").toInt(-1),
                             parts.value("w").toInt(-1)}),
                 rgbw);
        const QJsonObject commands = content.value("cmd").toObject().value("content").toObject();
        QCOMPARE(commands.value("bo").toBool(), bBlack);
        QCOMPARE(commands.value("white").toBool(), bFull);
        QCOMPARE(commands.value("hold").toBool(), bPaused);
        QCOMPARE(commands.value("dim").toInt(-1), nLevelMaster);
        QCOMPARE(commands.value("speed").toInt(-1), nSpeedMaster);
    }

    void channelMessageSetsOutput()
    {
        GDProject &wnd = Start();
        // Gives channel 0 a working level of 200, so an override and its release can be told
        // apart: 77 covers it, then 90, and after the release 200 is back.
        PlayWorkingLevel();
        wnd.OnSmartPhoneServer();
        Register(0);
        Register(1);

        QVERIFY(SendContent(0, ChannelMessage("\"chan\":0,\"univ\":0,\"level\":77,\"s\":true")));
        QVERIFY(SendContent(1, ChannelMessage("\"chan\":9,\"univ\":2,\"level\":5,\"s\":true")));
        // The tick is called by hand, because a message only records an override and the output is
        // computed on the tick. Universe 2 has no fixture and must still carry the level.
        wnd.OnTimer();
        QCOMPARE(OutputAt(0, 0), uchar(77));
        QCOMPARE(OutputAt(2, 9), uchar(5));

        // A second client takes the same channel over; a release gives the
        // working level back on the next tick.
        QVERIFY(SendContent(1, ChannelMessage("\"chan\":0,\"univ\":0,\"level\":90,\"s\":true")));
        wnd.OnTimer();
        QCOMPARE(OutputAt(0, 0), uchar(90));
        // The channel was last taken by the other client, so an override belongs to the show and
        // not to its sender. The level 0 in a release is not applied.
        QVERIFY(SendContent(0, ChannelMessage("\"chan\":0,\"univ\":0,\"level\":0,\"s\":false")));
        wnd.OnTimer();
        QCOMPARE(OutputAt(0, 0), uchar(200));
        // The release removes its own entry only; the other client's channel in universe 2 stays.
        QCOMPARE(ShowOverrides(Show()), (Overrides{{2, 9, 5}}));
    }

    void channelMessageBounds_data()
    {
        // A message without a universe or channel, or with one out of range, is dropped whole. The
        // valid ranges are 0 to 3 and 0 to 511. A level is limited instead: 300 becomes 255 and
        // not the 44 that would remain of it in one byte, 256 does not wrap to 0, and -5 becomes
        // 0.
        QTest::addColumn<QByteArray>("baContent");
        QTest::addColumn<Overrides>("expected");
        QTest::newRow("plain") << QByteArray("\"chan\":5,\"univ\":1,\"level\":99,\"s\":true") << Overrides{{1, 5, 99}};
        QTest::newRow("last universe, last channel")
            << QByteArray("\"chan\":511,\"univ\":3,\"level\":99,\"s\":true") << Overrides{{3, 511, 99}};
        QTest::newRow("no univ") << QByteArray("\"chan\":5,\"level\":99,\"s\":true") << Overrides{};
        QTest::newRow("no chan") << QByteArray("\"univ\":1,\"level\":99,\"s\":true") << Overrides{};
        QTest::newRow("universe -1") << QByteArray("\"chan\":5,\"univ\":-1,\"level\":99,\"s\":true") << Overrides{};
        QTest::newRow("universe = count") << QByteArray("\"chan\":5,\"univ\":4,\"level\":99,\"s\":true") << Overrides{};
        QTest::newRow("channel 512") << QByteArray("\"chan\":512,\"univ\":1,\"level\":99,\"s\":true") << Overrides{};
        QTest::newRow("channel -1") << QByteArray("\"chan\":-1,\"univ\":1,\"level\":99,\"s\":true") << Overrides{};
        QTest::newRow("level 300") << QByteArray("\"chan\":5,\"univ\":1,\"level\":300,\"s\":true")
                                   << Overrides{{1, 5, 255}};
        QTest::newRow("level 256") << QByteArray("\"chan\":5,\"univ\":1,\"level\":256,\"s\":true")
                                   << Overrides{{1, 5, 255}};
        QTest::newRow("level -5") << QByteArray("\"chan\":5,\"univ\":1,\"level\":-5,\"s\":true")
                                  << Overrides{{1, 5, 0}};
    }

    void channelMessageBounds()
    {
        QFETCH(QByteArray, baContent);
        QFETCH(Overrides, expected);
        GDProject &wnd = Start();
        wnd.OnSmartPhoneServer();
        Register(0);
        // The signal is required in the dropped rows as well, so an empty list of overrides means
        // that the message arrived and was ignored.
        QVERIFY(SendContent(0, ChannelMessage(baContent)));
        QCOMPARE(ShowOverrides(Show()), expected);
        wnd.OnTimer();
        for (const QList<int> &entry : expected)
            QCOMPARE(int(OutputAt(entry[0], entry[1])), entry[2]);
    }

    void universeMessage_data()
    {
        QTest::addColumn<QByteArray>("baContent");
        QTest::addColumn<Overrides>("expected");
        // Before each message: (1, 3) held at 99, and the server's row 1
        // holds an unmarked level 40 at channel 8 whose override is gone.
        QTest::newRow("marked channels")
            << QByteArray(R"("universe":1,"channels":[{"c":4,"l":40,"s":true},{"c":7,"l":50,"s":true}])")
            << Overrides{{1, 3, 99}, {1, 4, 40}, {1, 7, 50}};
        QTest::newRow("no marks") << QByteArray(R"("universe":1,"channels":[])") << Overrides{{1, 3, 99}};
        QTest::newRow("release") << QByteArray(R"("universe":1,"channels":[{"c":3,"l":0,"s":false}])") << Overrides{};
        // Two limits apply. The server itself refuses universe 40, while 4 is just past the last
        // universe of the show. Neither may change what is already held.
        QTest::newRow("universe refused by the server")
            << QByteArray(R"("universe":40,"channels":[{"c":4,"l":40,"s":true}])") << Overrides{{1, 3, 99}};
        QTest::newRow("universe beyond the show")
            << QByteArray(R"("universe":4,"channels":[{"c":4,"l":40,"s":true}])") << Overrides{{1, 3, 99}};
        QTest::newRow("no universe") << QByteArray(R"("channels":[{"c":4,"l":40,"s":true}])") << Overrides{{1, 3, 99}};
    }

    void universeMessage()
    {
        QFETCH(QByteArray, baContent);
        QFETCH(Overrides, expected);
        GDProject &wnd = Start();
        wnd.OnSmartPhoneServer();
        Register(0);
        // Leaves level 40 in the server's row for channel 8. The next line removes the override
        // from the show alone, so row and show now disagree on purpose. If a later message applied
        // the whole row instead of its marked channels, channel 8 would come back at 40.
        QVERIFY(SendContent(0, R"({"typ":13,"content":{"universe":1,"channels":[{"c":8,"l":40,"s":true}]}})"));
        QVERIFY(Show().SetChannelOverride(1, 8, 0, false));
        QVERIFY(Show().SetChannelOverride(1, 3, 99, true));
        QCOMPARE(ShowOverrides(Show()), (Overrides{{1, 3, 99}}));

        QVERIFY(SendContent(0, "{\"typ\":13,\"content\":{" + baContent + "}}"));
        QCOMPARE(ShowOverrides(Show()), expected);
        // Every mark of the row was taken.
        const SpChannelRow &row = ServerObject()->m_lstRows.at(1);
        QVERIFY(std::none_of(row.aSet.cbegin(), row.aSet.cend(), [](std::uint8_t ucMark) { return ucMark != 0; }));
        wnd.OnTimer();
        for (const QList<int> &entry : expected)
            QCOMPARE(int(OutputAt(entry[0], entry[1])), entry[2]);
    }

    void liveMessagesOutsideLive()
    {
        GDProject &wnd = Start();
        wnd.OnSmartPhoneServer();
        Register(0);
        // Taken after registration, so the comparison covers only what the four messages do.
        const QString strBefore = LiveState(Show());
        for (const QByteArray &baText :
             {QByteArray(R"({"typ":8,"content":{"id":1,"s":true}})"),
              QByteArray(R"({"typ":9,"content":{"id":1,"s":true}})"),
              QByteArray(R"({"typ":10,"content":{"rgbw":false,"s":true,"color":{"r":1,"g":2,"b":3,"w":4}}})"),
              QByteArray(R"({"typ":11,"content":{"bo":true,"dim":10,"speed":90}})")})
            QVERIFY(SendContent(0, baText));
        QVERIFY(!wnd.LiveWnd());
        // The log has been running since the start, so this also proves that no board was made or
        // told anything in between.
        for (const QString &strEntry : Log().Entries())
            QVERIFY2(!strEntry.startsWith(QLatin1String("CLiveWnd")), qPrintable(strEntry));
        QCOMPARE(LiveState(Show()), strBefore);
        QVERIFY(Show().ChannelOverrides().isEmpty());
    }

    // Outside Live mode a press does nothing, and every client (the press
    // was forwarded to the others) is told what really plays, so no mark
    // stays on for something that does not play, or off for something that
    // does.
    void pressOutsideLiveIsAnsweredWithTheRealState_data()
    {
        QTest::addColumn<QByteArray>("press");
        QTest::addColumn<QByteArray>("answer");
        // Qt Test calls this before init, so the answers are built without a window. The values
        // must match those that the test puts into liveControl, since the messages are compared
        // byte for byte.
        CSpMessage::Color color;
        color.nRed = 200;
        color.nGreen = 10;
        color.nBlue = 20;
        color.nWhite = 0;
        color.bOverride = true;
        CSpMessage::Commands commands;
        commands.bBlackout = true;
        commands.nDim = 30;
        commands.nSpeed = 70;
        QTest::newRow("scene that does not play, on")
            << QByteArray(R"({"typ":8,"content":{"id":1,"s":true}})") << CSpMessage::Scene(1, false);
        QTest::newRow("scene that plays, off")
            << QByteArray(R"({"typ":8,"content":{"id":2,"s":false}})") << CSpMessage::Scene(2, true);
        // A number without a scene is answered as well, with that same number and stopped, so the
        // mark goes off on the clients.
        QTest::newRow("scene beyond the list")
            << QByteArray(R"({"typ":8,"content":{"id":9,"s":true}})") << CSpMessage::Scene(9, false);
        QTest::newRow("program") << QByteArray(R"({"typ":9,"content":{"id":1,"s":true}})")
                                 << CSpMessage::Program(1, false);
        QTest::newRow("colour") << QByteArray(
                                       R"({"typ":10,"content":{"rgbw":false,"s":false,"color":{"r":1,"g":2,"b":3}}})")
                                << CSpMessage::ColorMessage(color);
        QTest::newRow("commands") << QByteArray(R"({"typ":11,"content":{"bo":false,"dim":90,"speed":10}})")
                                  << CSpMessage::CommandsMessage(commands);
    }

    void pressOutsideLiveIsAnsweredWithTheRealState()
    {
        QFETCH(QByteArray, press);
        QFETCH(QByteArray, answer);
        GDProject &wnd = Start();
        // The order gives the numbers that the rows use: Idle is scene 1, Playing is scene 2 and
        // Chase is program 1.
        AddRecord(false, QStringLiteral("Idle"), true, true, 0);
        CScene *pPlaying = AddRecord(false, QStringLiteral("Playing"), true, true, 0);
        AddRecord(true, QStringLiteral("Chase"), true, true, 0);
        Show().pCurrentScene = pPlaying;
        QVERIFY(Show().PlayCurrent(false, false));
        CLiveControl &live = Show().liveControl;
        live.bColorOverride = true;
        live.ucOverrideR = 200;
        live.ucOverrideG = 10;
        live.ucOverrideB = 20;
        live.ucOverrideW = 0;
        live.bBlack = true;
        live.nLevelMaster = 30;
        live.nSpeedMaster = 70;
        wnd.OnSmartPhoneServer();
        Register(0);
        Register(1);
        const QString strBefore = LiveState(Show());

        QVERIFY(SendContent(0, press));
        for (int n : {0, 1}) {
            QList<QByteArray> received;
            // QTRY_VERIFY evaluates its expression again until it holds, so messages are gathered
            // over several rounds. The answer may come behind others, such as the forwarded press.
            // The extra brackets keep the comma from being read as a macro separator.
            QTRY_VERIFY((received += Client(n).Take(), received.contains(answer)));
        }
        QVERIFY(!wnd.IsLiveMode());
        QCOMPARE(LiveState(Show()), strBefore);
    }

    // Leaving the live board stops what played, and every client hears it.
    void leavingLiveStopsEveryClientsMarks()
    {
        GDProject &wnd = Start();
        AddRecord(false, QStringLiteral("Idle"), true, true, 0);
        CScene *pPlaying = AddRecord(false, QStringLiteral("Playing"), true, true, 0);
        wnd.OnSmartPhoneServer();
        Register(0);
        Register(1);
        wnd.Live();
        Show().pCurrentScene = pPlaying;
        QVERIFY(Show().PlayCurrent(false, false));
        // Opening the board sends the full state to the registered clients. It is taken out here,
        // or it would be counted with the message expected after EndLive.
        for (int n : {0, 1}) {
            Client(n).WaitFor(1);
            Client(n).Take();
        }

        wnd.EndLive();
        for (int n : {0, 1}) {
            QVERIFY(Client(n).WaitFor(1));
            // Exactly one message: scene 2 has stopped. Idle did not play and must not be
            // reported.
            QCOMPARE(Client(n).Take(), QList<QByteArray>{CSpMessage::Scene(2, false)});
        }
    }

    void liveMessagesInLive()
    {
        GDProject &wnd = Start();
        wnd.OnSmartPhoneServer();
        Register(0);
        wnd.Live();
        QVERIFY(wnd.IsLiveMode());
        QVERIFY(Log().Entries().contains(QStringLiteral("CLiveWnd::SetServer(server)")));
        // Removes the entries of the board's opening, so the later comparison can demand the exact
        // list.
        Log().Clear();
        QVERIFY(SendContent(0, R"({"typ":8,"content":{"id":1,"s":true}})"));
        QVERIFY(SendContent(0, R"({"typ":9,"content":{"id":2,"s":false}})"));
        QVERIFY(SendContent(0, R"({"typ":10,"content":{"rgbw":false,"s":true,"color":{"r":1,"g":2,"b":3}}})"));
        QVERIFY(SendContent(0, R"({"typ":11,"content":{"bo":true}})"));
        // Channel levels are no live board matter.
        QVERIFY(SendContent(0, ChannelMessage("\"chan\":2,\"univ\":0,\"level\":77,\"s\":true")));
        QCOMPARE(Log().Entries(), (QStringList{"CLiveWnd::OnRemoteMessage(8)", "CLiveWnd::OnRemoteMessage(9)",
                                               "CLiveWnd::OnRemoteMessage(10)", "CLiveWnd::OnRemoteMessage(11)"}));
        QCOMPARE(ShowOverrides(Show()), (Overrides{{0, 2, 77}}));

        // After Live mode the same kind of message must no longer reach the board.
        wnd.EndLive();
        Log().Clear();
        QVERIFY(SendContent(0, R"({"typ":10,"content":{"rgbw":false,"s":false}})"));
        QVERIFY(Log().Entries().isEmpty());
    }

    void liveSendsFullStateToEveryClient()
    {
        GDProject &wnd = Start("SPSStart=2\n");
        AddRecord(false, QStringLiteral("Opening"), true, true, 1);
        // The server already runs when Live opens, although the setting asks for a start at that
        // moment. The clients must stay registered, or they would not get the new state.
        wnd.OnSmartPhoneServer();
        Register(0);
        Register(1);
        // Changed after both registrations, so the 30 found below can only come from a state sent
        // when Live opened.
        Show().liveControl.nLevelMaster = 30;

        wnd.Live();
        for (int n : {0, 1}) {
            QVERIFY(Client(n).WaitFor(1));
            const QList<QByteArray> received = Client(n).Take();
            QCOMPARE(received.size(), 1);
            const QJsonObject content = ParseObject(received.first()).value("content").toObject();
            QCOMPARE(content.value("cmd").toObject().value("content").toObject().value("dim").toInt(), 30);
            QCOMPARE(content.value("scn").toObject().value("content").toArray().size(), 1);
        }
        // Not registered: nothing.
        QVERIFY(Client(2).Take().isEmpty());
    }

    void stoppingInLiveTakesTheServerFromTheBoard()
    {
        GDProject &wnd = Start();
        wnd.OnSmartPhoneServer();
        wnd.Live();
        Log().Clear();
        // Closes the whole window while the board is still open, which makes both the server and
        // the board end in one call.
        QVERIFY(wnd.close());
        // The board closes after the server went, and must not reach it.
        const int nCleared = Log().IndexOf(QStringLiteral("CLiveWnd::SetServer(null)"));
        QVERIFY(nCleared >= 0);
        // IndexOf gives -1 for an entry that is absent, so this also fails if the board was never
        // closed.
        QVERIFY(nCleared < Log().IndexOf(QStringLiteral("CLiveWnd::CloseBoard(false)")));
        QVERIFY(!ServerObject());
    }

    void closingClearsOverrides()
    {
        GDProject &wnd = Start();
        PlayWorkingLevel();
        wnd.OnSmartPhoneServer();
        Register(0);
        QVERIFY(SendContent(0, ChannelMessage("\"chan\":0,\"univ\":0,\"level\":77,\"s\":true")));
        // Universe 1 has no fixture: no tick writes it again.
        QVERIFY(SendContent(0, R"({"typ":13,"content":{"universe":1,"channels":[{"c":5,"l":66,"s":true}]}})"));
        wnd.OnTimer();
        QCOMPARE(OutputAt(0, 0), uchar(77));
        QCOMPARE(OutputAt(1, 5), uchar(66));

        // Stopping drops the overrides. In universe 0 the next tick brings the working level back,
        // but no tick writes universe 1 again, so its 66 must be cleared by the stop itself.
        wnd.OnSmartPhoneServer();
        QVERIFY(Show().ChannelOverrides().isEmpty());
        wnd.OnTimer();
        QCOMPARE(OutputAt(0, 0), uchar(200));
        QCOMPARE(OutputAt(1, 5), uchar(0));

        // A fresh run starts without the old clients' levels.
        wnd.OnSmartPhoneServer();
        QVERIFY(ServerObject()->Clients().isEmpty());
        QVERIFY(ServerObject()->m_lstRows.isEmpty());
        // The same client registers again but sends no level. Had the old levels been kept
        // anywhere, they would show up after the tick.
        Register(0);
        wnd.OnTimer();
        QVERIFY(Show().ChannelOverrides().isEmpty());
        QCOMPARE(OutputAt(0, 0), uchar(200));
    }

    void closingTheWindowStopsTheServer()
    {
        GDProject &wnd = Start();
        wnd.OnSmartPhoneServer();
        Register(0);
        QVERIFY(SendContent(0, ChannelMessage("\"chan\":2,\"univ\":0,\"level\":77,\"s\":true")));
        QVERIFY(!Show().ChannelOverrides().isEmpty());
        // Goes through the window's close instead of the menu command, and has to drop the server
        // and its overrides just the same.
        QVERIFY(wnd.close());
        QVERIFY(!wnd.IsServerRunning());
        QVERIFY(!ServerObject());
        QVERIFY(Show().ChannelOverrides().isEmpty());
    }

    void showIp_data()
    {
        // The text is the interface's name and its address. Loopback counts as private here; when
        // no private address is found, a fixed word is shown.
        QTest::addColumn<bool>("bPrivateAddress");
        QTest::addColumn<QString>("strText");
        QTest::newRow("loopback") << true << QStringLiteral("lo : 127.0.0.1");
        QTest::newRow("no private address") << false << QStringLiteral("Undefined...");
    }

    void showIp()
    {
        QFETCH(bool, bPrivateAddress);
        QFETCH(QString, strText);
        // Replaces the rig's own list with a single address outside the private ranges, so the
        // lookup finds nothing to show.
        if (!bPrivateAddress)
            m_pRig->env.hostAddresses = {{QStringLiteral("eth9"), QStringLiteral("203.0.113.9")}};
        GDProject &wnd = Start();
        Prompts().AnswerMessage(QStringLiteral("IP"), QMessageBox::Ok);
        wnd.Action(GDProject::ActShowIp)->trigger();
        QCOMPARE(Prompts().Questions().size(), 1);
        QCOMPARE(Prompts().Questions().first().strTitle, QStringLiteral("IP"));
        QCOMPARE(Prompts().Questions().first().strText, strText);
        QCOMPARE(Prompts().UnusedAnswers(), 0);
    }
};

QTEST_MAIN(TestRemoteControl)
#include "tst_remotecontrol.moc"
