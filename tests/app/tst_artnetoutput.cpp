/*
 * Runs the main window's Art-Net output against simulated nodes on loopback addresses and checks
 * what arrives at them. A test adds nodes and USB devices to the rig, starts the window, starts
 * Art-Net and pumps events until the nodes' answers are in; then it fills the output levels,
 * ticks, and compares the datagrams each node recorded. The later tests hold the UDP port with
 * other sockets, to check the message shown and that the project's mode is kept, or save a project
 * and open it again. Waiting is done in bounded rounds of Pump, so a missing datagram ends in a
 * failed comparison and not in a hang.
 */
#include <QFile>
#include <algorithm>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>
#include <memory>

#include "app/gdproject.h"
#include "io/artnet/artnetmanager.h"
#include "io/artnet/artnetnode.h"
#include "io/device/device.h"
#include "io/net/iowritedatagram.h"
#include "interfacerig.h"
#include "model/tradtable.h"
#include "showsource.h"

namespace {

constexpr int kDmx = CDeviceManager::kUsbProductDmx;

} // namespace

// Each test gets its own rig, so nodes, devices, settings and queued answers do not carry over
// from one to the next.
class TestArtNetOutput : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CInterfaceRig> m_pRig;

    CInterfaceRig &Rig() { return *m_pRig; }
    CShow &Show() { return *GetShow(); }

    // Art-Net started on every address and both nodes found.
    bool StartAndFind(GDProject &window)
    {
        window.StartArtNet(QString(), false);
        // The manager may not exist yet, so it is tested before the node count is read. The loop
        // gives up after 50 rounds.
        for (int i = 0; i < 50 && (!window.ArtNetManager() || window.ArtNetManager()->GetNodeCount() < 2); ++i)
            CInterfaceRig::Pump(10);
        // Exactly two: the loop also ends with more, and a node counted twice has to fail here.
        return window.ArtNetManager() && window.ArtNetManager()->GetNodeCount() == 2;
    }

    // Waits until every node has received nCount ArtDmx datagrams.
    void WaitForDmx(int nCount)
    {
        // Gives up silently after 50 rounds; the caller has to compare the counts itself.
        for (int i = 0; i < 50; ++i) {
            bool bAll = true;
            for (const auto &pNode : Rig().nodes)
                bAll = bAll && pNode->m_dmx.size() >= nCount;
            if (bAll)
                return;
            CInterfaceRig::Pump(10);
        }
    }

private slots:
    void init() { m_pRig = std::make_unique<CInterfaceRig>(); }

    void cleanup()
    {
        // Read before the rig is destroyed and compared after it, so a failure still leaves no rig
        // behind for the next test.
        const int nRefused = IoRefusedCount();
        m_pRig.reset();
        QCOMPARE(nRefused, 0);
    }

    // The port lists are byte arrays with an explicit length, because universe 0 is a zero byte
    // and would otherwise end the string: "\x00" without its length is an empty array.
    void startFindsBothNodes()
    {
        // Universes 1 and 3 on the first node, 0 on the second.
        QVERIFY(Rig().AddArtNetNodes({QByteArray("\x01\x03", 2), QByteArray("\x00", 1)}));
        GDProject &window = Rig().Start();
        // Set up before Art-Net starts, or the first detections would be missed.
        QSignalSpy detected(&window, &GDProject::artNodeDetected);
        QVERIFY(!window.IsOutputEnabled());
        QVERIFY(StartAndFind(window));
        // At least one signal for each node; a node may be reported more than once.
        QVERIFY(detected.count() >= 2);
        QVERIFY(window.IsArtNetActive());
        // Found without any interface: output starts, by Art-Net alone.
        QVERIFY(window.IsOutputEnabled());
        QCOMPARE(window.OutputMode(), 1);
        // One start sends one poll, although two nodes answer it.
        for (const auto &pNode : Rig().nodes)
            QCOMPARE(pNode->m_nPolls, 1);
        // Bound on every address: no address goes into the project.
        QCOMPARE(window.ArtNetBoundAddress(), QString());
    }

    void firstDetectionPicksTheMode_data()
    {
        // Modes are 0 for the interfaces, 1 for Art-Net and 2 for both, in the window and in the
        // project alike.
        QTest::addColumn<int>("nModeBefore");
        QTest::addColumn<int>("nStored");
        QTest::addColumn<int>("nModeAfter");
        // The project's mode afterwards; a change must ask to be saved.
        QTest::addColumn<int>("nStoredAfter");

        QTest::newRow("stored both") << 0 << 2 << 2 << 2;
        QTest::newRow("stored Art-Net") << 0 << 1 << 1 << 1;
        // With 0 in both places detection has to choose: the window goes to 1 and the project is
        // changed to 1, which leaves it modified.
        QTest::newRow("nothing stored: switched and kept") << 0 << 0 << 1 << 1;
        // A window that already sends Art-Net keeps its mode. The project's 2 is neither taken
        // over nor overwritten.
        QTest::newRow("Art-Net kept") << 1 << 2 << 1 << 2;
        QTest::newRow("both kept") << 2 << 0 << 2 << 0;
    }

    void firstDetectionPicksTheMode()
    {
        QFETCH(int, nModeBefore);
        QFETCH(int, nStored);
        QFETCH(int, nModeAfter);
        QFETCH(int, nStoredAfter);

        QVERIFY(Rig().AddArtNetNodes({QByteArray("\x00", 1), QByteArray("\x01", 1)}));
        GDProject &window = Rig().Start();
        // The window's mode and the project's stored mode are set separately, as the table needs
        // them to disagree. All of it happens before detection, so that the modified flag checked
        // below speaks for detection alone.
        window.SetOutputMode(nModeBefore);
        QVERIFY(Show().SetArtNetMode(nStored));
        window.SetCurrentFile(QString());
        QVERIFY(StartAndFind(window));
        QCOMPARE(window.OutputMode(), nModeAfter);
        QCOMPARE(Show().ArtNetMode(), nStoredAfter);
        QCOMPARE(window.IsModified(), nStoredAfter != nStored);
        // Later answers never change it again.
        window.SetOutputMode(0);
        // Makes both nodes answer again. The window is back at 0, the mode that a first detection
        // replaces in the first three rows, so a repeated choice would show here.
        window.ArtNetManager()->SendArtPoll();
        CInterfaceRig::Pump(50);
        QCOMPARE(window.OutputMode(), 0);
    }

    // Found under two nested suspensions: the output starts when the outer
    // one ends, not before.
    void suspendedOutputStartsWhenResumed()
    {
        QVERIFY(Rig().AddArtNetNodes({QByteArray("\x00", 1), QByteArray("\x01", 1)}));
        GDProject &window = Rig().Start();
        {
            // Suspension lasts as long as the object lives. The inner one ends first, at its
            // closing brace, and the outer one must still hold the output back.
            const COutputDriver::CSuspension outer(window.OutputDriver());
            {
                const COutputDriver::CSuspension inner(window.OutputDriver());
                QVERIFY(StartAndFind(window));
                // Only the sending is held back: the nodes are found and Art-Net counts as active
                // while the output is still off.
                QVERIFY(window.IsArtNetActive());
                QVERIFY(!window.IsOutputEnabled());
            }
            QVERIFY(!window.IsOutputEnabled());
            QVERIFY(window.IsOutputSuspended());
        }
        QVERIFY(window.IsOutputEnabled());
        QVERIFY(!window.IsOutputSuspended());
    }

    void outputByMode_data()
    {
        QTest::addColumn<int>("nMode");
        QTest::addColumn<bool>("bUsb");
        QTest::addColumn<bool>("bArtNet");

        QTest::newRow("interfaces") << 0 << true << false;
        QTest::newRow("Art-Net") << 1 << false << true;
        QTest::newRow("both") << 2 << true << true;
    }

    // One tick in each mode, with a USB device and two nodes present, shows which side receives
    // levels and that the other side receives none.
    void outputByMode()
    {
        QFETCH(int, nMode);
        QFETCH(bool, bUsb);
        QFETCH(bool, bArtNet);

        // The first node's second port is on universe 4: not one of the four.
        QVERIFY(Rig().AddArtNetNodes({QByteArray("\x02\x04", 2), QByteArray("\x03", 1)}));
        CSimUsbDevice &usb = Rig().AddUsb(kDmx, "A1");
        GDProject &window = Rig().Start();
        QVERIFY(StartAndFind(window));
        window.SetOutputMode(nMode);
        CInterfaceRig::FillOutputs(0);
        // The device may have had frames during start, so the tick is counted from here.
        const int nFrames = usb.nFrames;
        Rig().Tick();
        // Gives datagrams time to arrive, also in mode 0, where none may come.
        CInterfaceRig::Pump(30);

        QCOMPARE(usb.nFrames - nFrames, bUsb ? 1 : 0);
        if (bUsb)
            QCOMPARE(usb.aLastFrame[0], CInterfaceRig::OutputLevels(0));
        CArtNetNodeSim &first = *Rig().nodes.at(0);
        CArtNetNodeSim &second = *Rig().nodes.at(1);
        // The first node has two ports but gets one datagram: universe 2 is sent, while universe 4
        // lies outside the range 0 to 3.
        QCOMPARE(first.m_dmx.size(), bArtNet ? 1 : 0);
        QCOMPARE(second.m_dmx.size(), bArtNet ? 1 : 0);
        if (bArtNet) {
            QCOMPARE(first.m_dmx.at(0).nUniverse, 2);
            QCOMPARE(first.m_dmx.at(0).data, CInterfaceRig::OutputLevels(2));
            QCOMPARE(second.m_dmx.at(0).nUniverse, 3);
            QCOMPARE(second.m_dmx.at(0).data, CInterfaceRig::OutputLevels(3));
        }
    }

    // Two ticks run with no event processing between them, so the second is sent before the nodes
    // have read the first. Nothing may be lost, merged, reordered or filled with the later levels.
    void batchedTicksArriveWholeAndInOrder()
    {
        QVERIFY(Rig().AddArtNetNodes({QByteArray("\x03\x01\x02", 3), QByteArray("\x00\x02", 2)}));
        GDProject &window = Rig().Start();
        QVERIFY(StartAndFind(window));
        QCOMPARE(window.OutputMode(), 1);
        CInterfaceRig::FillOutputs(0);
        // Copied now, because the second FillOutputs overwrites the levels that the first tick
        // sends.
        const QList<QByteArray> first{CInterfaceRig::OutputLevels(0), CInterfaceRig::OutputLevels(1),
                                      CInterfaceRig::OutputLevels(2), CInterfaceRig::OutputLevels(3)};
        Rig().Tick();
        CInterfaceRig::FillOutputs(100);
        Rig().Tick();
        WaitForDmx(5);

        // Each node: its ports in order, one tick after the other.
        const QList<QList<int>> universes{{3, 1, 2, 3, 1, 2}, {0, 2, 0, 2}};
        // The first node has three ports and so expects six datagrams, universes 3, 1, 2 and then
        // again 3, 1, 2. The second has two ports and expects four.
        for (size_t n = 0; n < Rig().nodes.size(); ++n) {
            const CArtNetNodeSim &node = *Rig().nodes.at(n);
            const QList<int> &expected = universes.at(int(n));
            QCOMPARE(node.m_dmx.size(), expected.size());
            for (int i = 0; i < expected.size(); ++i) {
                const CArtNetNodeSim::SDmx &dmx = node.m_dmx.at(i);
                QCOMPARE(dmx.nSize, CArtNetManager::kArtDmxSize);
                QCOMPARE(dmx.nLength, 512);
                QCOMPARE(dmx.nUniverse, expected.at(i));
                // The first half belongs to the first tick: indexes 0 to 2 of six, or 0 and 1 of
                // four.
                const bool bFirstTick = i < expected.size() / 2;
                const QByteArray levels =
                    bFirstTick ? first.at(expected.at(i)) : CInterfaceRig::OutputLevels(expected.at(i));
                QCOMPARE(dmx.data, levels);
            }
        }
    }

    void bindFailureNamesAddressPortAndReason()
    {
        // Another program holds the port on our address without sharing it.
        QUdpSocket holder;
        // Port 0 lets the system pick a free port, so the test does not depend on what else runs
        // on the computer.
        QVERIFY(holder.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0, QAbstractSocket::DontShareAddress));
        const quint16 nPort = holder.localPort();
        QUdpSocket probe;
        // Provokes the same failure with a plain socket to get the system's own wording, which the
        // message has to quote.
        QVERIFY(!probe.bind(QHostAddress(QStringLiteral("127.0.0.1")), nPort, QAbstractSocket::ShareAddress));
        const QString strReason = probe.errorString();

        GDProject &window = Rig().Start(true, QString(), QStringLiteral("ArtNetPort=%1\n").arg(nPort));
        // Set to a value other than 0 so that a reset by the failed start would be seen.
        QVERIFY(Show().SetArtNetMode(2));
        // Queued first, because the message box appears while StartArtNet is still running.
        Rig().prompts.AnswerMessage(QStringLiteral("Error"), QMessageBox::Ok);
        window.StartArtNet(QStringLiteral("127.0.0.1"), false);
        QCOMPARE(Rig().prompts.Questions().size(), 1);
        QCOMPARE(Rig().prompts.Questions().at(0).strText,
                 QStringLiteral("Cannot connect to the Network Interface\nArt-Net could not open UDP port %1 on "
                                "127.0.0.1: %2")
                     .arg(nPort)
                     .arg(strReason));
        // Shown, and nothing the project keeps is changed.
        QCOMPARE(Show().ArtNetMode(), 2);
        // The manager exists after a failed start, but it is not open.
        QVERIFY(!window.ArtNetManager()->IsOpen());
    }

    void bindOnForeignAddressFails()
    {
        GDProject &window = Rig().Start();
        QVERIFY(Show().SetArtNetMode(2));
        Rig().prompts.AnswerMessage(QStringLiteral("Error"), QMessageBox::Ok);
        // A documentation address: never one of this machine's.
        window.StartArtNet(QStringLiteral("192.0.2.1"), false);
        QCOMPARE(Rig().prompts.Questions().size(), 1);
        // Only the beginning is compared, as the rest is the system's reason. The port reads 0
        // because no ArtNetPort line is given in this test.
        QVERIFY(Rig().prompts.Questions().at(0).strText.startsWith(QStringLiteral(
            "Cannot connect to the Network Interface\nArt-Net could not open UDP port 0 on 192.0.2.1: ")));
        QCOMPARE(Show().ArtNetMode(), 2);
        QVERIFY(!window.ArtNetManager()->IsOpen());
    }

    // Another program holds the port on every address without sharing it:
    // Linux then refuses that port on any single address too, so the advice
    // to choose an address of our own would only fail again.
    void exclusiveHolderOnEveryAddress_data()
    {
        QTest::addColumn<QString>("address");
        // True when the message begins with the line about the network interface. That line is
        // expected only when a certain address was asked for.
        QTest::addColumn<bool>("bFirstLine");
        QTest::newRow("every address") << QString() << false;
        QTest::newRow("an address of our own") << QStringLiteral("127.0.0.2") << true;
    }

    void exclusiveHolderOnEveryAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, bFirstLine);
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress(QHostAddress::AnyIPv4), 0, QAbstractSocket::DontShareAddress));
        const quint16 nPort = holder.localPort();

        GDProject &window = Rig().Start(true, QString(), QStringLiteral("ArtNetPort=%1\n").arg(nPort));
        QVERIFY(Show().SetArtNetMode(1));
        Rig().prompts.AnswerMessage(QStringLiteral("Error"), QMessageBox::Ok);
        window.StartArtNet(address, false);

        QCOMPARE(Rig().prompts.Questions().size(), 1);
        const QString strRule =
            QStringLiteral("Another program holds UDP port %1 on every address of this computer without sharing it, so "
                           "Art-Net cannot open on any address, not even one of GlimDeck's own. That program must "
                           "share the port (SO_REUSEADDR) or use an address of its own.")
                .arg(nPort);
        // The same explanation in both rows; for a chosen address the connection line stands above
        // it.
        QCOMPARE(Rig().prompts.Questions().at(0).strText,
                 bFirstLine ? QStringLiteral("Cannot connect to the Network Interface\n") + strRule : strRule);
        QVERIFY(!window.ArtNetManager()->IsOpen());
        QCOMPARE(Show().ArtNetMode(), 1);
    }

    // Another Art-Net program listens on every address with the port shared.
    // GlimDeck does not share every address with it: it runs on the address
    // the project remembers, or asks the user to choose one.
    void everyAddressBesideAHeldPort_data()
    {
        QTest::addColumn<QString>("remembered");
        // False: the computer has no address but its loopback, so there is
        // nothing of our own to choose and the advice must not send the
        // user to the choice.
        QTest::addColumn<bool>("bOwnAddress");
        QTest::newRow("no address chosen before") << QString() << true;
        QTest::newRow("the remembered address") << QStringLiteral("127.0.0.2") << true;
        QTest::newRow("loopback only") << QString() << false;
    }

    // Starts Art-Net on every address while a neighbour shares the port. With a remembered address
    // the window has to run there without asking; without one it has to stay closed and show
    // advice that fits the addresses the computer has.
    void everyAddressBesideAHeldPort()
    {
        QFETCH(QString, remembered);
        QFETCH(bool, bOwnAddress);
        // It answers ArtPoll by broadcast, as such programs' nodes do.
        CArtNetNodeSim neighbour;
        neighbour.m_replyTarget = QHostAddress(QStringLiteral("127.255.255.255"));
        neighbour.m_swOut = QByteArray::fromHex("01000000");
        // The port has to be bound as shared, or the window could not open it on its own address
        // next to the neighbour.
        QVERIFY(neighbour.Bind(QHostAddress(QHostAddress::AnyIPv4), 0,
                               QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
        const quint16 nPort = neighbour.GetPort();

        GDProject &window = Rig().Start(true, QString(), QStringLiteral("ArtNetPort=%1\n").arg(nPort));
        // Our address is a second one on the neighbour's /8 network.
        Rig().env.hostAddresses = {
            CHostAddress(QStringLiteral("test0"), QStringLiteral("127.0.0.2"), QStringLiteral("255.0.0.0"))};
        // Replaces the list set just above, so loopback is the only address left.
        if (!bOwnAddress) {
            Rig().env.hostAddresses = {CHostAddress(QStringLiteral("lo"), QStringLiteral("127.0.0.1"),
                                                    QStringLiteral("255.0.0.0"), true, true)};
        }
        // The neighbour's port was picked by the system, so the rig's node port has to be set to
        // the same number.
        Rig().env.environment.nArtNetNodePort = nPort;
        QVERIFY(Show().SetArtNetMode(1));
        QVERIFY(Show().SetArtNetAddress(remembered));
        // No answer is queued for the remembered address, where a question would be an error.
        if (remembered.isEmpty())
            Rig().prompts.AnswerMessage(QStringLiteral("Error"), QMessageBox::Ok);
        // The empty address asks for every address, also in the row where the project remembers
        // one.
        window.StartArtNet(QString(), false);
        const CArtNetManager *pManager = window.ArtNetManager();
        QVERIFY(pManager);

        if (remembered.isEmpty()) {
            QCOMPARE(Rig().prompts.Questions().size(), 1);
            QCOMPARE(Rig().prompts.Questions().at(0).strText,
                     bOwnAddress ? QStringLiteral(
                                       "Another Art-Net program uses UDP port %1 on this computer. Choose GlimDeck's "
                                       "own Art-Net address (Tools > Options > Art-Net) so that both can run.")
                                       .arg(nPort)
                                 : GetTradString(kTextArtNetPortHeldNoAddress).arg(nPort));
            QVERIFY(!pManager->IsOpen());
            QCOMPARE(Show().ArtNetMode(), 1);
        } else {
            QVERIFY(Rig().prompts.Questions().isEmpty());
            QVERIFY(pManager->IsOpen());
            QVERIFY(pManager->IsBoundOnAddress());
            QCOMPARE(pManager->GetAddress(), remembered);
            QCOMPARE(pManager->GetLocalPort(), nPort);
            // The window reports the remembered address as bound, although every address was asked
            // for.
            QCOMPARE(window.ArtNetBoundAddress(), remembered);
            // The neighbour's node is found from its broadcast answer and
            // gets the show's levels.
            for (int i = 0; i < 50 && pManager->GetNodeCount() < 1; ++i)
                CInterfaceRig::Pump(10);
            QCOMPARE(pManager->GetNodeCount(), 1);
            // The neighbour is bound on every address, so its node is known by the address its
            // answer came from.
            QCOMPARE(pManager->GetNode(0)->GetIp(), QStringLiteral("127.0.0.1"));
            QVERIFY(window.IsOutputEnabled());
            QCOMPARE(window.OutputMode(), 1);
            CInterfaceRig::FillOutputs(5);
            Rig().Tick();
            for (int i = 0; i < 50 && neighbour.m_dmx.isEmpty(); ++i)
                CInterfaceRig::Pump(10);
            // One tick and one universe give one datagram. It carries universe 1, the first byte
            // of m_swOut above.
            QCOMPARE(neighbour.m_dmx.size(), 1);
            QCOMPARE(neighbour.m_dmx.at(0).nUniverse, 1);
            QCOMPARE(neighbour.m_dmx.at(0).data, CInterfaceRig::OutputLevels(1));
        }
        // Either way the neighbour keeps what is sent to it.
        QUdpSocket sender;
        // Sent from an address that neither the window nor the neighbour uses here.
        QVERIFY(sender.bind(QHostAddress(QStringLiteral("127.0.0.4")), 0));
        for (int i = 0; i < 3; ++i)
            sender.writeDatagram(QByteArray("probe"), QHostAddress(QStringLiteral("127.0.0.1")), nPort);
        // Counted by content, since the neighbour also records the other datagrams it receives.
        const auto probes = [&neighbour] {
            return std::count_if(neighbour.m_received.cbegin(), neighbour.m_received.cend(),
                                 [](const CArtNetNodeSim::SDatagram &d) { return d.bytes == "probe"; });
        };
        for (int i = 0; i < 50 && probes() < 3; ++i)
            CInterfaceRig::Pump(10);
        // All three have to reach the neighbour. A window listening on every address of the shared
        // port could have taken some of them.
        QCOMPARE(probes(), 3);
    }

    // Follows the user's choices into the saved file and back: address and mode are chosen, the
    // project is saved, the window closed, and a new window opened on the file has to start
    // Art-Net by itself.
    void savedProjectRestartsArtNet()
    {
        QVERIFY(Rig().AddArtNetNodes({QByteArray("\x00", 1), QByteArray("\x01", 1)}));
        GDProject &window = Rig().Start();
        // The user's choices: the address, then both outputs.
        QVERIFY(window.ChooseArtNetAddress(QStringLiteral("127.0.0.1")));
        window.StartArtNet(QString(), false);
        for (int i = 0; i < 50 && window.ArtNetManager()->GetNodeCount() < 2; ++i)
            CInterfaceRig::Pump(10);
        QCOMPARE(window.ArtNetManager()->GetNodeCount(), 2);
        window.ChooseOutputMode(2);
        QCOMPARE(window.ArtNetBoundAddress(), QStringLiteral("127.0.0.1"));

        const QByteArray bytes = SaveBytes(Show());
        const QString strText = SavedText(bytes);
        // The saved text is checked before it is read back, so a fault in saving is told apart
        // from one in loading.
        QVERIFY(strText.contains(QStringLiteral("GDArtNetMode=\"2\"")));
        QVERIFY(strText.contains(QStringLiteral("GDArtNetIp=\"127.0.0.1\"")));
        const QString strPath = Rig().env.FilePath(QStringLiteral("artnet.vx2"));
        {
            // The file lives in a block of its own so that it is closed, and its content written
            // out, before the next window reads it.
            QFile file(strPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        }

        // A new run opens the project and polls again from that address.
        Rig().rig.Close();
        // The nodes outlive the first window. Their counts are cleared so that the 1 expected
        // below belongs to the second run alone.
        for (const auto &pNode : Rig().nodes)
            pNode->m_nPolls = 0;
        GDProject &next = Rig().Start(true, strPath);
        // Nothing here calls StartArtNet in the second run; opening the project has to create the
        // manager.
        QVERIFY(next.ArtNetManager());
        QCOMPARE(next.ArtNetBoundAddress(), QStringLiteral("127.0.0.1"));
        for (int i = 0; i < 50 && next.ArtNetManager()->GetNodeCount() < 2; ++i)
            CInterfaceRig::Pump(10);
        QCOMPARE(next.ArtNetManager()->GetNodeCount(), 2);
        QCOMPARE(next.OutputMode(), 2);
        for (const auto &pNode : Rig().nodes) {
            QCOMPARE(pNode->m_nPolls, 1);
            // The sender's address shows that the socket really uses the saved address and does
            // not merely report it.
            QCOMPARE(pNode->m_received.last().from, QHostAddress(QStringLiteral("127.0.0.1")));
        }
    }

    // Mode 0 is written to the file, the address is left out, and no manager is created until
    // Art-Net is wanted.
    void projectWithoutArtNetLeavesItAlone()
    {
        GDProject &window = Rig().Start();
        const QString strText = SavedText(SaveBytes(Show()));
        QVERIFY(strText.contains(QStringLiteral("GDArtNetMode=\"0\"")));
        QVERIFY(!strText.contains(QStringLiteral("GDArtNetIp")));
        QCOMPARE(window.ArtNetManager(), nullptr);
    }
};

QTEST_MAIN(TestArtNetOutput)
#include "tst_artnetoutput.moc"
