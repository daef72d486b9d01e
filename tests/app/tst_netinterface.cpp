/*
 * Drives the main window's network side against simulated interfaces: which host addresses are
 * offered, how an interface is opened, and what the WiFi commands leave behind. Each test gets a
 * fresh rig that holds the window, the host address list, the clock, the scripted prompts and the
 * simulated interfaces. A test sets up the environment and the prompt answers first, then calls a
 * window slot by name, and finally checks the questions asked, the datagrams sent, the simulated
 * device's state and the window's output flags. The answers have to be in place before the slot
 * runs, because the prompt is raised and answered inside that call.
 */
#include <QComboBox>
#include <QTest>
#include <memory>

#include "app/appenvironment.h"
#include "app/gdproject.h"
#include "app/getnidlg.h"
#include "io/device/device.h"
#include "io/net/iowritedatagram.h"
#include "io/net/networklink.h"
#include "io/net/privateaddressfilter.h"
#include "interfacerig.h"
#include "model/tradtable.h"
#include "settings/settings.h"
#include "simdevicestate.h"

// Qt Test runs the private slots as tests, except init, cleanup and the ones ending in _data,
// which supply the rows for the test of the same name. The helpers stay outside that section so
// that they are not run as tests.
class TestNetInterface : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CInterfaceRig> m_pRig;
    // Built on the engine of the rig's first interface, so it must go before the rig does. It
    // stays null unless StartWithWifi could add an interface.
    std::unique_ptr<CSimDeviceState> m_pState;

    CInterfaceRig &Rig() { return *m_pRig; }
    CDeviceManager &Manager() { return Rig().Window().DeviceManager(); }

    void UseDefaultPatterns()
    {
        Rig().env.environment.strPrivateAddressPattern = CPrivateAddressFilter::kDefaultPattern;
    }

    // A window with one network interface at 127.0.0.2 opened through the
    // unconnected slot, as something invoking it by name would.
    GDProject &StartWithWifi(const QString &strExtra = QString())
    {
        // Without an interface there is no engine to attach a state to, so the window starts alone
        // and m_pState stays null. Callers therefore check WifiOpen() before they touch m_pState.
        if (!Rig().AddNetworkInterfaces(1))
            return Rig().Start(true, QString(), strExtra);
        // The state is attached before the window starts and opens the interface, so that it is
        // there for the first command of the opening.
        m_pState = std::make_unique<CSimDeviceState>(Rig().nets.at(0)->Engine());
        GDProject &window = Rig().Start(true, QString(), strExtra);
        QMetaObject::invokeMethod(&window, "OnOpenWifiDevices");
        return window;
    }

    bool WifiOpen() const
    {
        // Goes through m_pRig because Rig() is not const. The empty check has to come first, as
        // first() may not be called on an empty list.
        const QList<CDevice *> &network = m_pRig->Window().DeviceManager().NetworkDevices();
        return !network.isEmpty() && network.first()->IsOpen();
    }

private slots:
    // Runs before every test and every data row, so the list of questions starts empty and the
    // tests can compare its size with an absolute count.
    void init() { m_pRig = std::make_unique<CInterfaceRig>(); }

    void cleanup()
    {
        // The count is read before the teardown and compared after it. A failing QCOMPARE returns
        // at once, so comparing earlier would skip the release of the state and the rig.
        const int nRefused = IoRefusedCount();
        m_pRig->rig.Close();
        m_pState.reset();
        m_pRig.reset();
        QCOMPARE(nRefused, 0);
    }

    // ---------------------------------------------------------------- the dialog

    void offeredAddresses_data()
    {
        QTest::addColumn<QString>("strAddress");
        QTest::addColumn<bool>("bArtNet");
        QTest::addColumn<bool>("bOffered");

        // Art-Net takes any IPv4 address of an interface that is up; the
        // network interfaces only the private ones.
        const struct
        {
            const char *pszAddress;
            bool bArtNet;
            bool bNetwork;
        } kRows[] = {
            {"2.0.0.1", true, false},    {"192.168.1.5", true, true},     {"172.40.0.1", true, true},
            {"10.0.0.1", true, true},    {"1.2.3.4", true, false},        {"fe80::1", false, false},
            {"2.300.0.1", false, false}, {"192.168.1.5.7", false, false},
        };
        for (const auto &row : kRows) {
            QTest::addRow("%s, Art-Net", row.pszAddress) << QString::fromLatin1(row.pszAddress) << true << row.bArtNet;
            QTest::addRow("%s, network", row.pszAddress)
                << QString::fromLatin1(row.pszAddress) << false << row.bNetwork;
        }
    }

    void offeredAddresses()
    {
        QFETCH(QString, strAddress);
        QFETCH(bool, bArtNet);
        QFETCH(bool, bOffered);

        Rig().Start();
        UseDefaultPatterns();
        Rig().env.hostAddresses = {{QStringLiteral("eth0"), strAddress}};
        CGetNiDlg dialog(bArtNet, nullptr);
        // An address that is not offered must leave no trace: an empty list, an empty combo box
        // and an empty selection.
        QCOMPARE(dialog.Addresses(), bOffered ? QStringList{strAddress} : QStringList());
        QCOMPARE(dialog.Combo()->count(), bOffered ? 1 : 0);
        if (bOffered)
            QCOMPARE(dialog.Combo()->currentText(), QStringLiteral("eth0 : ") + strAddress);
        QCOMPARE(dialog.SelectedAddress(), bOffered ? strAddress : QString());
    }

    void dialogKeepsTheHostOrder()
    {
        GDProject &window = Rig().Start();
        Rig().env.hostAddresses = {{QStringLiteral("wlan"), QStringLiteral("127.0.0.7")},
                                   {QStringLiteral("eth"), QStringLiteral("2.0.0.9")},
                                   {QStringLiteral("lo"), QStringLiteral("127.0.0.1")}};
        CGetNiDlg dialog(false, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Network Interface"));
        QCOMPARE(dialog.size(), QSize(200, 80));
        QCOMPARE(dialog.palette().color(QPalette::Window), window.ThemePalette().color(QPalette::Window));
        QCOMPARE(dialog.Addresses(), QStringList({QStringLiteral("127.0.0.7"), QStringLiteral("127.0.0.1")}));
        QCOMPARE(dialog.Combo()->currentIndex(), 0);
        QCOMPARE(dialog.Combo()->itemText(1), QStringLiteral("lo : 127.0.0.1"));
    }

    void artNetChoiceOrder()
    {
        GDProject &window = Rig().Start();
        Rig().env.hostAddresses = {
            CHostAddress(QStringLiteral("lo"), QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0"), true, true),
            CHostAddress(QStringLiteral("wlan0"), QStringLiteral("192.168.1.5"), QStringLiteral("255.255.255.0")),
            CHostAddress(QStringLiteral("eth0"), QStringLiteral("10.0.0.7"), QStringLiteral("255.0.0.0")),
            CHostAddress(QStringLiteral("eth0"), QStringLiteral("fe80::1")),
            CHostAddress(QStringLiteral("eth1"), QStringLiteral("2.0.0.9"), QStringLiteral("255.0.0.0"))};
        CGetNiDlg dialog(true, nullptr);
        QCOMPARE(dialog.Addresses(),
                 (QStringList{QStringLiteral("2.0.0.9"), QStringLiteral("10.0.0.7"), QStringLiteral("192.168.1.5")}));
        QCOMPARE(dialog.Combo()->itemText(0), QStringLiteral("eth1 : 2.0.0.9"));
        QCOMPARE(dialog.Combo()->itemText(2), QStringLiteral("wlan0 : 192.168.1.5"));
        QCOMPARE(dialog.SelectedAddress(), QStringLiteral("2.0.0.9"));
        // A 192.168.x network alone is offered without any setting.
        Rig().env.hostAddresses = {
            CHostAddress(QStringLiteral("eth0"), QStringLiteral("192.168.1.5"), QStringLiteral("255.255.255.0"))};
        Rig().prompts.AnswerExec(QStringLiteral("Network Interface"), int(QDialog::Accepted));
        QCOMPARE(window.NetworkInterfaceChoice(true), QStringLiteral("192.168.1.5"));
        // The one question is the selection dialog itself, so no warning was shown along with it.
        QVERIFY(Rig().prompts.Questions().size() == 1);
    }

    void onlyLoopbackWarns_data()
    {
        QTest::addColumn<bool>("bArtNet");
        QTest::newRow("network") << false;
        QTest::newRow("Art-Net") << true;
    }

    void onlyLoopbackWarns()
    {
        QFETCH(bool, bArtNet);
        GDProject &window = Rig().Start();
        // Needed for the network row: the rig's own pattern lets 127.x addresses through, as
        // dialogKeepsTheHostOrder shows.
        UseDefaultPatterns();
        // Only the loopback, and an interface that is down.
        Rig().env.hostAddresses = {
            CHostAddress(QStringLiteral("lo"), QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0"), true, true),
            CHostAddress(QStringLiteral("lo"), QStringLiteral("::1"), QString(), true, true),
            CHostAddress(QStringLiteral("eth0"), QStringLiteral("198.51.100.4"), QStringLiteral("255.255.255.0"),
                         false)};
        Rig().prompts.AnswerMessage(QStringLiteral("Error"), QMessageBox::Ok);
        // With nothing to offer, the choice returns an empty string, the same result as a
        // cancelled dialog. Only the message tells the two apart, and its text depends on the
        // mode.
        QCOMPARE(window.NetworkInterfaceChoice(bArtNet), QString());
        QCOMPARE(Rig().prompts.Questions().size(), 1);
        const SPromptQuestion &question = Rig().prompts.Questions().at(0);
        QCOMPARE(question.eKind, EPromptKind::Message);
        QCOMPARE(question.strTitle, QStringLiteral("Error"));
        QCOMPARE(question.strText,
                 bArtNet ? GetTradString(kTextArtNetNoAddress) : QStringLiteral("No Network Interface detected.\n"));
    }

    void choiceAnswers()
    {
        GDProject &window = Rig().Start();
        Rig().env.hostAddresses = {{QStringLiteral("a"), QStringLiteral("127.0.0.1")},
                                   {QStringLiteral("b"), QStringLiteral("127.0.0.2")}};
        Rig().prompts.AnswerCancel(EPromptKind::Exec, QString());
        QCOMPARE(window.NetworkInterfaceChoice(false), QString());

        Rig().prompts.AnswerExec(QString(), [](QDialog &dialog) {
            static_cast<CGetNiDlg &>(dialog).Combo()->setCurrentIndex(1);
            return int(QDialog::Accepted);
        });
        QCOMPARE(window.NetworkInterfaceChoice(true), QStringLiteral("127.0.0.2"));
    }

    void openNetworkAsksFirst_data()
    {
        QTest::addColumn<bool>("bAccept");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    void openNetworkAsksFirst()
    {
        QFETCH(bool, bAccept);
        QVERIFY(Rig().AddNetworkInterfaces(1));
        GDProject &window = Rig().Start();
        // Makes the opening slot ask for the address first, so it has to be set before the slot is
        // invoked.
        GetSettings()->bSelectNIDevices = true;
        Rig().env.hostAddresses = {{QStringLiteral("lo"), QStringLiteral("127.0.0.1")}};
        if (bAccept)
            Rig().prompts.AnswerExec(QStringLiteral("Network Interface"), int(QDialog::Accepted));
        else
            Rig().prompts.AnswerCancel(EPromptKind::Exec, QStringLiteral("Network Interface"));
        // Window and test share a thread, so the slot runs directly and has finished when the call
        // returns. The checks can follow without pumping events.
        QMetaObject::invokeMethod(&window, "OnOpenWifiDevices");

        const CNetworkLink *pLink = CNetworkLink::Of(Manager());
        QCOMPARE(pLink->IsSocketOpen(), bAccept);
        QCOMPARE(Rig().prompts.Questions().size(), 1);
        if (bAccept) {
            // The chosen address must reach both ends: the link reports it as its own, and the
            // simulated interface sees datagrams coming from it.
            QCOMPARE(pLink->OwnIp(), QStringLiteral("127.0.0.1"));
            QCOMPARE(Manager().NetworkDevices().size(), 1);
            QVERIFY(WifiOpen());
            QVERIFY(window.IsOutputEnabled());
            QCOMPARE(Rig().nets.at(0)->LastSource(), QHostAddress(QStringLiteral("127.0.0.1")));
        } else {
            // Cancelling must stop the opening before anything happens: no device is listed,
            // nothing is sent and the output stays off.
            QVERIFY(Manager().Devices().isEmpty());
            QVERIFY(Rig().nets.at(0)->Datagrams().isEmpty());
            QVERIFY(!window.IsOutputEnabled());
        }
    }

    void openNetworkShowsTheDevice()
    {
        GDProject &window = StartWithWifi();
        QVERIFY(WifiOpen());
        CDevice *pDevice = Manager().NetworkDevices().first();
        QCOMPARE(pDevice->strIp, QStringLiteral("127.0.0.2"));
        // Both directions and the universes as the opening left them.
        QCOMPARE(pDevice->nUniverse1, 0);
        QCOMPARE(m_pState->nPortConfig, 0x30);
        QVERIFY(window.IsOutputEnabled());
        // The tick serves it like any interface.
        Rig().Tick();
        CInterfaceRig::Pump(30);
        QVERIFY(Rig().nets.at(0)->Engine().Log().size() >= 1);
    }

    // ---------------------------------------------------------------- WiFi commands

    void readStoredScene()
    {
        GDProject &window = StartWithWifi();
        QVERIFY(WifiOpen());
        // Scene 1 as the unit would hold it.
        CSaScratch &scratch = Manager().SaScratch();
        // The record is built with the manager's own encoder, so the simulated unit holds it in
        // the layout the read expects.
        scratch.scene.nScene = 1;
        scratch.scene.nSteps = 3;
        scratch.scene.nFade = 10;
        scratch.scene.nLoops = 2;
        scratch.scene.strName = QStringLiteral("Intro");
        unsigned char aucRecord[CDeviceManager::kSaSceneSizeNetwork] = {};
        QCOMPARE(Manager().EncodeSaSceneRecord(true, aucRecord), int(sizeof(aucRecord)));
        m_pState->sceneHeaders[1] = QByteArray(reinterpret_cast<const char *>(aucRecord), sizeof(aucRecord));
        // The scratch is cleared and given another scene number, so that "Scene 1" and its values
        // in the message can only come from the record that was read, not from what this test left
        // behind.
        Manager().ClearSaSceneRecord();
        scratch.scene.nScene = 7;

        Rig().prompts.AnswerMessage(QStringLiteral("SA Scene"), QMessageBox::Ok);
        const qint64 nStart = Rig().env.clock.ElapsedMs();
        QVERIFY(QMetaObject::invokeMethod(&window, "GetWifiSAScenes"));
        // The read has to let at least 500 ms pass on the rig's clock, which is the clock to
        // measure with here.
        QVERIFY(Rig().env.clock.ElapsedMs() - nStart >= 500);
        QCOMPARE(Rig().prompts.Questions().size(), 1);
        QCOMPARE(Rig().prompts.Questions().at(0).strText,
                 QStringLiteral("Scene 1 : 3 step(s), fade 10, loop 2, name 'Intro'"));
        // A command may hold the output back while it runs, but must hand it back enabled and no
        // longer suspended.
        QVERIFY(window.IsOutputEnabled());
        QVERIFY(!window.IsOutputSuspended());
    }

    void writeNetworkConfigFails()
    {
        GDProject &window = StartWithWifi();
        QVERIFY(WifiOpen());
        // Refuses only commands with 0x30 at byte 14 and 0xA0 at byte 15. Everything else still
        // succeeds, so the failure comes from that one step of the command.
        m_pState->refuse = [](const CSimDeviceEngine::CCommand &command) {
            return command.At(14) == 0x30 && command.At(15) == 0xA0;
        };
        Rig().prompts.AnswerMessage(QStringLiteral("Network Config"), QMessageBox::Ok);
        QVERIFY(QMetaObject::invokeMethod(&window, "SetWifiNetwork"));
        QCOMPARE(Rig().prompts.Questions().size(), 1);
        // Compared character by character, so the spelling here must stay equal to the
        // application's text.
        QCOMPARE(Rig().prompts.Questions().at(0).strText, QStringLiteral("Writting Network Config Failed"));
        QVERIFY(window.IsOutputEnabled());
        QVERIFY(!window.IsOutputSuspended());
        // The flag must stay unwritten once the configuration was refused. After a failure the
        // interface also keeps its output, unlike the successful case in writeNetworkConfigCloses.
        QVERIFY(m_pState->baNetworkFlag.isEmpty());
    }

    void writeNetworkConfigCloses()
    {
        // The extra settings lines give the window the name and key that SetWifiNetwork writes;
        // the expected bytes below are encoded from the same two values.
        GDProject &window = StartWithWifi(QStringLiteral("WifiName=stage\nWifiKey=0123456789\n"));
        QVERIFY(WifiOpen());
        unsigned char aucExpected[CDeviceManager::kNetworkConfigSize];
        Manager().EncodeNetworkConfig(QStringLiteral("stage"), QStringLiteral("0123456789"), aucExpected);

        QVERIFY(QMetaObject::invokeMethod(&window, "SetWifiNetwork"));
        QVERIFY(Rig().prompts.Questions().isEmpty());
        QCOMPARE(m_pState->baNetworkConfig,
                 QByteArray(reinterpret_cast<const char *>(aucExpected), sizeof(aucExpected)));
        // The flag is the character '0', one byte of value 0x30, not a zero byte.
        QCOMPARE(m_pState->baNetworkFlag, QByteArray("0"));
        // A successful write ends with the interface closed: no devices, no socket and no output.
        // The suspension must be lifted all the same, or it would outlast the command.
        QVERIFY(Manager().Devices().isEmpty());
        QVERIFY(!CNetworkLink::Of(Manager())->IsSocketOpen());
        QVERIFY(!window.IsOutputEnabled());
        QVERIFY(!window.IsOutputSuspended());
    }

    void dmxPeriod()
    {
        GDProject &window = StartWithWifi();
        QVERIFY(WifiOpen());
        QCOMPARE(window.WifiDmxPeriod(), 50);
        Rig().prompts.AnswerInt(QStringLiteral("DMX"), 200);
        QVERIFY(QMetaObject::invokeMethod(&window, "SetWifiDmxFreq"));
        QCOMPARE(window.WifiDmxPeriod(), 200);
        const SPromptQuestion &question = Rig().prompts.Questions().at(0);
        QCOMPARE(question.strText, QStringLiteral("Period :"));
        // The prompt's limits, so 200 is a valid answer.
        QCOMPARE(question.strDetail, QStringLiteral("25..5000"));

        Rig().prompts.AnswerCancel(EPromptKind::Int, QStringLiteral("DMX"));
        QVERIFY(QMetaObject::invokeMethod(&window, "SetWifiDmxFreq"));
        // Cancelling keeps the last accepted period of 200 and does not fall back to the initial
        // 50.
        QCOMPARE(window.WifiDmxPeriod(), 200);
        QVERIFY(window.IsOutputEnabled());
    }

    void wifiCommandsNeedAnOpenInterface()
    {
        QVERIFY(Rig().AddNetworkInterfaces(1));
        GDProject &window = Rig().Start();
        // The window is started but nothing is opened, so both commands must return without a
        // message or a datagram. The true result of invokeMethod only shows that the slot was
        // found and called. SetWifiDmxFreq is left out because it works without an interface, as
        // the next test shows.
        for (const char *pszSlot : {"GetWifiSAScenes", "SetWifiNetwork"})
            QVERIFY(QMetaObject::invokeMethod(&window, pszSlot));
        QVERIFY(Rig().prompts.Questions().isEmpty());
        QVERIFY(Rig().nets.at(0)->Datagrams().isEmpty());
    }

    // The period is kept without an interface too; nothing is sent and the
    // output is left as it was.
    void dmxPeriodWithoutInterface()
    {
        QVERIFY(Rig().AddNetworkInterfaces(1));
        GDProject &window = Rig().Start();
        // Taken before the command, since the test is about the output not changing, whichever
        // state it starts in.
        const bool bOutput = window.IsOutputEnabled();
        Rig().prompts.AnswerInt(QStringLiteral("DMX"), 400);
        QVERIFY(QMetaObject::invokeMethod(&window, "SetWifiDmxFreq"));
        QCOMPARE(window.WifiDmxPeriod(), 400);
        QCOMPARE(Rig().prompts.Questions().size(), 1);
        QCOMPARE(Rig().prompts.Questions().at(0).strText, QStringLiteral("Period :"));
        QVERIFY(Rig().nets.at(0)->Datagrams().isEmpty());
        QCOMPARE(window.IsOutputEnabled(), bOutput);
        QVERIFY(!window.IsOutputSuspended());

        Rig().prompts.AnswerCancel(EPromptKind::Int, QStringLiteral("DMX"));
        QVERIFY(QMetaObject::invokeMethod(&window, "SetWifiDmxFreq"));
        QCOMPARE(window.WifiDmxPeriod(), 400);
    }

    void commandsWaitForEachOther()
    {
        GDProject &window = StartWithWifi();
        QVERIFY(WifiOpen());
        // A full-size record of zeros is enough, because only the fact that the read completes
        // matters here, not the scene in it.
        m_pState->sceneHeaders[1] = QByteArray(CDeviceManager::kSaSceneSizeNetwork, '\0');
        Rig().prompts.AnswerMessage(QStringLiteral("SA Scene"), QMessageBox::Ok);
        // Queued, so it arrives while the read waits in the event loop.
        QMetaObject::invokeMethod(&window, "SetWifiDmxFreq", Qt::QueuedConnection);
        QMetaObject::invokeMethod(&window, "OnCloseInterfaces", Qt::QueuedConnection);
        // Runs directly and blocks until the read is done, so the two queued calls must be posted
        // before it. Both must be dropped when they arrive: a period command let through would add
        // a second question, and a close let through would make WifiOpen() false.
        QVERIFY(QMetaObject::invokeMethod(&window, "GetWifiSAScenes"));
        QCOMPARE(Rig().prompts.Questions().size(), 1);
        QCOMPARE(Rig().prompts.Questions().at(0).strTitle, QStringLiteral("SA Scene"));
        QVERIFY(WifiOpen());
    }
};

// Supplies main() with an application object, which the dialogs and the event loop need. The moc
// output is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestNetInterface)
#include "tst_netinterface.moc"
