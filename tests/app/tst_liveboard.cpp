// The real live board inside the real main window: Live makes a CLiveWnd
// (the show_ui panes are registered on the test environment's factory), and
// a MIDI note from another JACK client or a remote-control client's scene
// message starts a scene on it; the clients hear the board's feedback.
#include <QSignalSpy>
#include <QTest>

#include <RtMidi.h>

#include <memory>
#include <vector>

#include "app/gdproject.h"
#include "io/net/iowritedatagram.h"
#include "io/remote/spserver.h"
#include "jackserver.h"
#include "mainwindowrig.h"
#include "model/show/scene.h"
#include "model/show/sceneplayer.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "remotefakeclient.h"
#include "showbuilder.h"
#include "show_ui/livebuttonswnd.h"
#include "show_ui/livewnd.h"
#include "show_ui/showuipanes.h"

// Each test runs on a fresh rig that init() creates but does not start, so a test can still change
// the environment's device configuration or MIDI API before it calls Start(). After that it builds
// scenes with AddScene(), toggles live mode with Live(), and reads the result from the board's
// buttons, the show's output buffer or a client's received messages.
class TestLiveBoard : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;
    // Kept as a member so that the clients outlive the test body and cleanup() can drop them after
    // the rig.
    std::vector<std::unique_ptr<CRemoteFakeClient>> m_clients;

    CShow &Show() { return *GetShow(); }

    // A live scene at the end of the list holding nLevel on a fixture of its
    // own (patched at nAddress of universe 0) for a minute.
    CScene *AddScene(const QString &strName, int nAddress, int nLevel)
    {
        CShowBuilder builder(Show());
        CFixture *pFixture = builder.Patch(QStringLiteral("7"), 0, nAddress);
        builder.Finish();
        // The current list size is the new scene's index, so the first call gives 0 and the second
        // 1; the tests compare these indexes with the board's buttons.
        CScene *pScene = Show().NewScene(int(Show().scenes.size()), strName);
        pScene->SetLiveEnabled(true);
        auto *pStep = new CStep(pScene, false);
        // Without a fade the scene reaches its level at once, so a single OnTimer() is enough to
        // compare exact output values.
        pStep->SetFade(0);
        pStep->SetWait(60000);
        auto *pLevels = new CStepFixture(pFixture, pScene, false);
        pLevels->SetChannel(0, nLevel);
        pStep->AppendStepFixture(pLevels);
        pScene->AppendStep(pStep);
        // Computed last, once the step with its wait is in the scene.
        pScene->ComputeDurations();
        return pScene;
    }

    // Gives null when the window has no live pane or one of another type, so tests check the
    // pointer before using it.
    CLiveWnd *Board(GDProject &wnd) { return dynamic_cast<CLiveWnd *>(wnd.LiveWnd()); }

private slots:
    void init()
    {
        IoSetLoopbackOnly(true);
        // The count starts from zero here, so the check in cleanup() covers this test alone.
        IoResetRefusedCount();
        m_pRig = std::make_unique<CMainWindowRig>();
        RegisterShowUiPanes(m_pRig->env.paneFactory);
    }

    void cleanup()
    {
        // The window goes first, while the clients still exist, and the refused count is read last
        // so that it includes traffic sent during teardown.
        m_pRig.reset();
        m_clients.clear();
        QCOMPARE(IoRefusedCount(), 0);
    }

    void liveOpensAndClosesTheBoard()
    {
        GDProject &wnd = m_pRig->Start();
        AddScene(QStringLiteral("Opening"), 0, 180);
        wnd.show();
        wnd.Live();
        CLiveWnd *pBoard = Board(wnd);
        QVERIFY(pBoard);
        QVERIFY(wnd.IsLiveMode());
        QVERIFY(Show().liveControl.bLiveMode);
        QVERIFY(pBoard->isVisible());
        QVERIFY(!wnd.isVisible());
        QCOMPARE(pBoard->SceneButtons()->Items(), QList<int>{0});

        // Live again closes the board without a question and hands back the
        // main window; the same board comes back next time.
        wnd.Live();
        QVERIFY(!wnd.IsLiveMode());
        QVERIFY(!Show().liveControl.bLiveMode);
        QVERIFY(!pBoard->isVisible());
        QVERIFY(wnd.isVisible());
        QVERIFY(m_pRig->prompts.Questions().isEmpty());
        wnd.Live();
        QCOMPARE(Board(wnd), pBoard);
        QVERIFY(pBoard->isVisible());
        wnd.Live();
    }

    void remoteStartsAScene()
    {
        const quint16 nClientPort = CRemoteFakeClient::BindMany(m_clients, 2, 1);
        QVERIFY(nClientPort != 0);
        // The server port is 0, so the tests ask LocalPort() for the real one instead of assuming
        // a number.
        m_pRig->env.environment.deviceIoConfig.Parse(
            QStringLiteral("RemoteServerPort=0\nRemoteClientPort=%1\n").arg(nClientPort).toUtf8());
        GDProject &wnd = m_pRig->Start();
        AddScene(QStringLiteral("One"), 0, 100);
        CScene *pTwo = AddScene(QStringLiteral("Two"), 1, 200);

        wnd.OnSmartPhoneServer();
        CSPServer *pServer = wnd.RemoteServer();
        QVERIFY(pServer && pServer->IsOpen());
        QCOMPARE(pServer->Address(), QStringLiteral("127.0.0.1"));
        CRemoteFakeClient &client = *m_clients.front();
        QCOMPARE(client.Ip(), QStringLiteral("127.0.0.2"));
        client.Send("{\"typ\":6}", pServer->LocalPort());
        QVERIFY(client.WaitFor(1));
        // Emptying the client's inbox after each expected message lets the next WaitFor(1) react
        // to new traffic only.
        client.Take();

        wnd.Live();
        CLiveWnd *pBoard = Board(wnd);
        QVERIFY(pBoard);
        QCOMPARE(pBoard->Server(), pServer);
        // Live sends the full state first.
        QVERIFY(client.WaitFor(1));
        client.Take();

        QSignalSpy messages(pServer, &CSPServer::spservermessage);
        // Ids in messages count from one while the board's indexes count from zero: id 2 is index
        // 1, the scene "Two".
        client.Send(R"({"typ":8,"content":{"id":2,"s":true}})", pServer->LocalPort());
        QTRY_VERIFY(pBoard->SceneButtons()->Active() == QList<int>{1});
        QCOMPARE(messages.count(), 1);
        QCOMPARE(Show().Player() ? Show().Player()->pScene : nullptr, pTwo);
        // Output is computed by calling the timer handler directly. "Two" is patched at address 1,
        // so its 200 appears in slot 1 of universe 0.
        wnd.OnTimer();
        QCOMPARE(int(Show().OutputBuffer(0)[1]), 200);

        QVERIFY(client.WaitFor(1));
        const QList<QByteArray> received = client.Take();
        QCOMPARE(received, QList<QByteArray>{R"({"typ":8,"content":{"id":2,"s":true}})"});
        wnd.Live();
    }

    void midiStartsAScene()
    {
        if (!JackServerRunning())
            QSKIP(kNoJackServerText);
        // The process id keeps the client name distinct when several test runs share one JACK
        // server.
        const std::string strClient =
            QStringLiteral("gd_live_%1").arg(QCoreApplication::applicationPid()).toStdString();
        std::unique_ptr<RtMidiOut> pOut;
        try {
            pOut = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, strClient);
            pOut->openVirtualPort("source");
        } catch (const RtMidiError &error) {
            QFAIL(error.getMessage().c_str());
        }

        m_pRig->env.environment.eMidiApi = CMidiManager::MidiApiJack;
        GDProject &wnd = m_pRig->Start();
        AddScene(QStringLiteral("Quiet"), 0, 50);
        CScene *pNote = AddScene(QStringLiteral("On note 60"), 1, 220);
        // This is a copy, so the changes take effect only through SetMidiTrigger() below.
        CMidiTrigger midi = pNote->MidiTrigger();
        midi.nType = CMidiTrigger::Note;
        midi.ucChannel = 0;
        midi.ucNumber = 60;
        // Auto release: a note on only ever switches on, so sending it again
        // while JACK connects the ports cannot switch the scene off.
        midi.ucMin = 1;
        pNote->SetMidiTrigger(midi);

        CMidiManager &manager = wnd.MidiManager();
        QVERIFY(manager.Init());
        int nPort = -1;
        for (int i = 0; i < manager.GetPortCount(); ++i) {
            // JACK names ports "client:port". Including the colon stops a process id of 12 from
            // also matching a client that ends in 123.
            if (manager.GetPortName(i).startsWith(QString::fromStdString(strClient) + QLatin1Char(':')))
                nPort = i;
        }
        QVERIFY(nPort >= 0);
        manager.OpenPort(nPort);

        wnd.Live();
        CLiveWnd *pBoard = Board(wnd);
        QVERIFY(pBoard);
        // A note-on message: status 0x90 carries channel 0 in its low four bits, followed by note
        // 60 and velocity 100, matching the trigger's channel and number.
        const std::vector<unsigned char> noteOn{0x90, 60, 100};
        bool bStarted = false;
        // The note is repeated about every 250 ms (25 waits of 10 ms) for at most 40 tries,
        // roughly ten seconds, because notes sent before the ports are connected are lost. qWait()
        // keeps the event loop running meanwhile.
        for (int nTry = 0; nTry < 40 && !bStarted; ++nTry) {
            pOut->sendMessage(&noteOn);
            for (int i = 0; i < 25 && !bStarted; ++i) {
                QTest::qWait(10);
                bStarted = pBoard->SceneButtons()->Active() == QList<int>{1};
            }
        }
        QVERIFY(bStarted);
        wnd.OnTimer();
        QCOMPARE(int(Show().OutputBuffer(0)[1]), 220);
        wnd.Live();
        manager.ClosePort();
    }
};

QTEST_MAIN(TestLiveBoard)
#include "tst_liveboard.moc"
