/*
 * Drives the network side of the device manager over loopback UDP against simulated interfaces
 * that log what they receive. A test builds a CNetRig, opens the socket, has the interfaces found
 * and opened, then scripts their answers and checks the device's flags, the manager's lists and
 * the datagrams that arrived. Waits of 5 or 10 seconds are measured on the rig's clock, so elapsed
 * time is part of what is checked. Datagrams need the event loop to get through, so Pump runs
 * before a test asserts that nothing arrived. Injected send failures and the refused count live
 * outside any rig and are handled around each test.
 */
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include "io/device/device.h"
#include "io/dmxoutput.h"
#include "io/net/iowritedatagram.h"
#include "netrig.h"

namespace {

// Byte i is (i * 7 + ucSeed) mod 256: seed 1 gives 1, 8, 15 and so on, and 260 wraps to 4 at i =
// 37. Two different seeds differ at every position, so frames that are swapped or shifted by one
// byte compare unequal.
QByteArray Levels(unsigned char ucSeed)
{
    QByteArray levels(512, '\0');
    for (int i = 0; i < levels.size(); ++i)
        levels[i] = char((i * 7 + ucSeed) & 0xFF);
    return levels;
}

// The pointer handed on is valid only while levels lives, which the caller's argument does until
// the call returns. The manager reads a whole universe through it, so levels has to hold 512
// bytes, as Levels() makes.
bool SendFrame(CDeviceManager &manager, CDevice *pDevice, int nPort, bool bWantInput, const QByteArray &levels)
{
    return CDmxOutput::SendDmxUniverse(manager, pDevice, nPort, bWantInput,
                                       reinterpret_cast<const unsigned char *>(levels.constData()));
}

// Compares pointer values without reading the device. One hit in any list is enough, so a false
// result proves that the device is gone from all three.
bool Listed(CDeviceManager &manager, CDevice *pDevice)
{
    return manager.Devices().contains(pDevice) || manager.NetworkDevices().contains(pDevice) ||
           manager.UsbDevices().contains(pDevice);
}

QString VersionOf(const CDevice *pDevice)
{
    return CDeviceManager::VersionText(pDevice->aucFirmware);
}

} // namespace

// Opening, talking to and losing network interfaces, all on loopback with
// the test clock.
class TestNetLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void handshakeLimit_data();
    void handshakeLimit();
    void helloFromWrongAddress();
    void lossWithoutUseAfterFree();
    void reentryDuringWait();
    void badDatagrams_data();
    void badDatagrams();
    void lateAnswerDiscarded();
    void commandDuringDiscovery();
    void framesOnBothPorts();
    void inputFrame();
    void failedSendRemoves();
    void commandToUnconnectedDevice();
    void bindOnHeldPort();
    void closeConnectedOnly();
    void closeOneDevice();
    void closeAllWaits();
    void destructionDoesNotWait_data();
    void destructionDoesNotWait();
};

void TestNetLink::initTestCase()
{
    // Qt runs this once before the first test, so the loopback limit and the zero count are in
    // place before any rig opens a socket.
    IoSetLoopbackOnly(true);
    IoResetRefusedCount();
}

void TestNetLink::cleanup()
{
    // Qt calls this after every test and every data row, failed ones included. Disarming comes
    // first, so a test that stopped between arming a failure and sending cannot pass that failure
    // on to the next one.
    IoFailNextSends(0);
    QCOMPARE(IoRefusedCount(), 0);
}

void TestNetLink::handshakeLimit_data()
{
    // The two rows lie 200 ms, one repeat of the hello, on either side of the 10 s limit.
    QTest::addColumn<int>("answerFromMs");
    QTest::addColumn<bool>("connects");
    QTest::newRow("answer from 9.8 s") << 9800 << true;
    QTest::newRow("answer from 10.2 s") << 10200 << false;
}

void TestNetLink::handshakeLimit()
{
    QFETCH(int, answerFromMs);
    QFETCH(bool, connects);

    CNetRig rig(1);
    QVERIFY(rig.IsReady());
    QVERIFY(rig.OpenSocket());
    QCOMPARE(rig.Discover(), 1);
    // Drops the discovery traffic, so that index 0 of the log is the first hello. SetHelloFrom
    // takes a time on the rig's clock, not a delay, hence the added ElapsedMs().
    rig.Sim(0).ClearDatagrams();
    rig.Sim(0).SetHelloFrom(rig.Clock().ElapsedMs() + answerFromMs);

    const qint64 nStart = rig.Clock().ElapsedMs();
    CDevice *pDevice = rig.Link().OpenNetworkDevice(0);
    // Holds for both rows: an attempt to open uses up the found address even when it fails, so
    // another try needs a new search.
    QVERIFY(rig.Link().FoundAddresses().isEmpty());
    // The same bytes every 200 ms.
    const QList<QByteArray> &sent = rig.Sim(0).Datagrams();
    // One hello every 200 ms makes about 49 in 9.8 s, and 40 leaves some slack. The check also
    // guards the indexing below, because QVERIFY leaves the test when it fails.
    QVERIFY(sent.size() >= 40);
    QCOMPARE(sent.at(1), sent.at(0));
    QCOMPARE(sent.at(sent.size() / 2), sent.at(0));

    if (connects) {
        QVERIFY(pDevice);
        QVERIFY(pDevice->bConnected);
        QCOMPARE(rig.Manager().NetworkDevices(), QList<CDevice *>{pDevice});
        // The interface answers no hello before 9800 ms, so a shorter time would mean a connection
        // made without an answer.
        QVERIFY(rig.Clock().ElapsedMs() - nStart >= 9800);
    } else {
        QCOMPARE(pDevice, nullptr);
        QVERIFY(rig.Manager().Devices().isEmpty());
        QVERIFY(rig.Manager().NetworkDevices().isEmpty());
        // A device that never connected is not kept as retired, unlike one lost after connecting,
        // as in lossWithoutUseAfterFree.
        QVERIFY(rig.Manager().RetiredDevices().isEmpty());
        QVERIFY(rig.Clock().ElapsedMs() - nStart >= 10000);
        // The upper bound allows about two more repeats after the limit, so the attempt has to end
        // close to 10 s.
        QVERIFY(rig.Clock().ElapsedMs() - nStart < 10500);
    }
}

void TestNetLink::helloFromWrongAddress()
{
    CNetRig rig(2);
    QVERIFY(rig.IsReady());
    // Keeps the second interface out of the search, so the single address found, index 0, belongs
    // to the first.
    rig.Sim(1).SetDiscoveryAnswer(QByteArray(), 0);
    // The first interface's answers come from the second one's address.
    CSimNetInterface &a = rig.Sim(0);
    CSimNetInterface &b = rig.Sim(1);
    // The list a filter returns is what the interface itself then sends. Only the answer to the
    // hello is diverted through b; the others pass unchanged, or the search would find nothing to
    // open.
    a.answerFilter = [&a, &b](const QByteArray &baAnswer) {
        if (a.Engine().Log().last().At(15) == 0x80)
            b.SendRaw(baAnswer, a.LastSource(), a.LastSourcePort());
        else
            return QList<QByteArray>{baAnswer};
        return QList<QByteArray>();
    };
    QVERIFY(rig.OpenSocket());
    QCOMPARE(rig.Discover(), 1);
    QCOMPARE(rig.Link().OpenNetworkDevice(0), nullptr);
    QVERIFY(rig.Manager().NetworkDevices().isEmpty());
    // Shows that the hello did arrive and was processed, so the failed open comes from the
    // sender's address and not from silence.
    QVERIFY(a.CountCommands(0x30, 0x80) > 0);
}

// A lost device leaves the lists at once, but its object stays readable in the retired list until
// PurgeRemovedDevices, because callers may still hold the pointer.
void TestNetLink::lossWithoutUseAfterFree()
{
    CNetRig rig(1);
    QVERIFY(rig.IsReady());
    QVERIFY(rig.OpenSocket());
    const QList<CDevice *> devices = rig.DiscoverAndOpen();
    QCOMPARE(devices.size(), 1);
    CDevice *pDevice = devices.first();

    // Silence starts only after the open, which needs answers to succeed.
    rig.Sim(0).SetSilent(true);
    const qint64 nStart = rig.Clock().ElapsedMs();
    QVERIFY(!rig.Manager().ReadFirmwareVersion(pDevice));
    QVERIFY(rig.Clock().ElapsedMs() - nStart >= 5000);

    // Gone from the three lists, still readable as removed.
    QVERIFY(!Listed(rig.Manager(), pDevice));
    QVERIFY(pDevice->bRemoved);
    QVERIFY(!pDevice->bConnected);
    QVERIFY(!pDevice->IsOpen());
    QCOMPARE(rig.Manager().RetiredDevices(), QList<CDevice *>{pDevice});

    rig.Sim(0).ClearDatagrams();
    // The log was cleared just before, and Pump gives a stray frame time to arrive. An empty log
    // then shows that the frame was refused before sending, not merely reported as failed.
    QVERIFY(!SendFrame(rig.Manager(), pDevice, 0, false, Levels(1)));
    CNetRig::Pump();
    QVERIFY(rig.Sim(0).Datagrams().isEmpty());

    // The retired list is what kept pDevice readable, so nothing is read through the pointer after
    // this call.
    rig.Manager().PurgeRemovedDevices();
    QVERIFY(rig.Manager().RetiredDevices().isEmpty());
}

// The wait inside a read processes events, so other code can call the manager in the middle of a
// command. Such a nested send has to be refused, and the read under way must still end with its
// own answer.
void TestNetLink::reentryDuringWait()
{
    CNetRig rig(2);
    QVERIFY(rig.IsReady());
    // The two versions differ, so an answer credited to the wrong device would show.
    rig.Sim(0).Engine().SetFirmwareVersion(QByteArray::fromHex("01020304"));
    rig.Sim(1).Engine().SetFirmwareVersion(QByteArray::fromHex("05060708"));
    QVERIFY(rig.OpenSocket());
    QCOMPARE(rig.DiscoverAndOpen().size(), 2);
    CDevice *pA = nullptr;
    CDevice *pB = nullptr;
    // Picks the devices by address, since the order of the list is no guarantee of which is which.
    for (CDevice *pDevice : rig.Manager().NetworkDevices())
        (pDevice->strIp == "127.0.0.2" ? pA : pB) = pDevice;
    QVERIFY(pA && pB);
    // Lets late traffic from the opening arrive before the log is cleared; otherwise it would be
    // taken for the nested frame.
    CNetRig::Pump();
    rig.Sim(1).ClearDatagrams();

    bool bRan = false;
    // Starts as true, so the later check for false passes only if the callback ran and its send
    // was refused.
    bool bFrameSent = true;
    // A zero timer fires only when events are processed, and nothing does so between here and the
    // read. bRan therefore proves that the callback ran inside the read's wait.
    QTimer::singleShot(0, this, [&] {
        bRan = true;
        bFrameSent = SendFrame(rig.Manager(), pB, 0, false, Levels(3));
    });
    QVERIFY(rig.Manager().ReadFirmwareVersion(pA));
    QVERIFY(bRan);
    QVERIFY(!bFrameSent);
    QCOMPARE(VersionOf(pA), QString("1.2.3.4"));
    QCOMPARE(rig.Manager().FirmwareVersionText(), QString("1.2.3.4"));
    CNetRig::Pump();
    QVERIFY(rig.Sim(1).Datagrams().isEmpty());
    // A refusal because the manager is busy is not a loss: B stays connected and usable.
    QVERIFY(pB->bConnected && !pB->bRemoved);
}

void TestNetLink::badDatagrams_data()
{
    // Each bad datagram comes from the awaited interface (except the last
    // kind) before its answer, after it, or in its place.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("order");

    // Seven kinds in three orders make 21 rows. badDatagrams matches these texts literally, and a
    // text without a branch there is treated as the packet from another sender, so a new kind
    // needs its own branch.
    const QStringList kinds = {"empty",
                               "over 560 bytes",
                               "bad preamble",
                               "truncated",
                               "bad sum",
                               "L above 531",
                               "valid packet from another sender"};
    for (const QString &kind : kinds) {
        for (const char *pOrder : {"before", "after", "alone"})
            QTest::addRow("%s, %s", qPrintable(kind), pOrder) << kind << QString(pOrder);
    }
}

void TestNetLink::badDatagrams()
{
    QFETCH(QString, kind);
    QFETCH(QString, order);
    const bool bAnswered = order != "alone";

    CNetRig rig(2);
    QVERIFY(rig.IsReady());
    rig.Sim(1).SetDiscoveryAnswer(QByteArray(), 0);
    rig.Sim(0).Engine().SetFirmwareVersion(QByteArray::fromHex("01020304"));
    QVERIFY(rig.OpenSocket());
    const QList<CDevice *> devices = rig.DiscoverAndOpen();
    QCOMPARE(devices.size(), 1);
    CDevice *pDevice = devices.first();

    CSimNetInterface &sim = rig.Sim(0);
    CSimNetInterface &other = rig.Sim(1);
    // Installed only after the device is open, so the search and the handshake run undisturbed and
    // the firmware read alone meets the bad datagrams.
    sim.answerFilter = [&](const QByteArray &baAnswer) {
        QByteArray bad = baAnswer;
        if (kind == "empty") {
            bad.clear();
        } else if (kind == "over 560 bytes") {
            // Pads the real answer to exactly 600 bytes; its beginning is still a valid packet.
            bad += QByteArray(600 - bad.size(), 'j');
        } else if (kind == "bad preamble") {
            bad[2] = char(0x56);
        } else if (kind == "truncated") {
            // Dropping the last three bytes leaves the stored length larger than what arrived.
            bad.chop(3);
        } else if (kind == "bad sum") {
            // Flipping the lowest bit of the last byte always changes it, so the sum cannot match
            // by chance.
            bad[bad.size() - 1] = char(bad.at(bad.size() - 1) ^ 0x01);
        } else if (kind == "L above 531") {
            // The length is stored low byte first: 532 becomes 0x14, 0x02. The padding stops at
            // 560, a size still allowed, so the length field has to be what gets the datagram
            // refused. A frame carries 29 bytes beyond its levels, and 531 + 29 is 560.
            bad[8] = char(532 & 0xFF);
            bad[9] = char(532 >> 8);
            bad += QByteArray(560 - bad.size(), 'j');
        } else {
            // Well formed, from 127.0.0.3, with another version.
            const QByteArray foreign =
                other.Engine().MakePacket(sim.Engine().Log().last().baBlock, QByteArray::fromHex("09090909"));
            if (order == "after") {
                // Sent from the filter, so it has to follow the answer here.
                sim.SendRaw(baAnswer, sim.LastSource(), sim.LastSourcePort());
                other.SendRaw(foreign, sim.LastSource(), sim.LastSourcePort());
                return QList<QByteArray>();
            }
            // The foreign packet leaves now and the returned answer only after the filter ends,
            // which gives the order "before". For "alone" nothing is returned. Had the foreign
            // packet been accepted, the version would read 9.9.9.9.
            other.SendRaw(foreign, sim.LastSource(), sim.LastSourcePort());
            return bAnswered ? QList<QByteArray>{baAnswer} : QList<QByteArray>();
        }
        if (order == "before")
            return QList<QByteArray>{bad, baAnswer};
        if (order == "after")
            return QList<QByteArray>{baAnswer, bad};
        return QList<QByteArray>{bad};
    };

    const qint64 nStart = rig.Clock().ElapsedMs();
    const bool bRead = rig.Manager().ReadFirmwareVersion(pDevice);
    QCOMPARE(bRead, bAnswered);
    if (bAnswered) {
        QCOMPARE(VersionOf(pDevice), QString("1.2.3.4"));
        QVERIFY(Listed(rig.Manager(), pDevice));
        // A bad datagram is skipped and the wait goes on, so the good answer ends it long before
        // the 5 s limit.
        QVERIFY(rig.Clock().ElapsedMs() - nStart < 1000);
    } else {
        QCOMPARE(rig.Manager().FirmwareVersionText(), QString("?.?.?.?"));
        QVERIFY(pDevice->bRemoved);
        QVERIFY(!Listed(rig.Manager(), pDevice));
        // A bad datagram neither counts as an answer nor ends the wait early: the full time passes
        // and the device is removed as lost.
        QVERIFY(rig.Clock().ElapsedMs() - nStart >= 5000);
    }
}

void TestNetLink::lateAnswerDiscarded()
{
    CNetRig rig(1);
    QVERIFY(rig.IsReady());
    rig.Sim(0).Engine().SetFirmwareVersion(QByteArray::fromHex("01020304"));
    QVERIFY(rig.OpenSocket());
    const QList<CDevice *> devices = rig.DiscoverAndOpen();
    QCOMPARE(devices.size(), 1);
    CNetRig::Pump();

    // An answer to some earlier read, already waiting when the read starts.
    CSimNetInterface &sim = rig.Sim(0);
    // A well-formed packet from the right address, so taking it for the answer would show as
    // version 7.7.7.7. No Pump follows the send, which leaves it waiting in the program's socket
    // when the read begins.
    const QByteArray stale =
        sim.Engine().MakePacket(sim.Engine().Log().last().baBlock, QByteArray::fromHex("07070707"));
    QVERIFY(sim.SendRaw(stale, sim.LastSource(), sim.LastSourcePort()));
    QVERIFY(rig.Manager().ReadFirmwareVersion(devices.first()));
    QCOMPARE(VersionOf(devices.first()), QString("1.2.3.4"));
}

void TestNetLink::commandDuringDiscovery()
{
    CNetRig rig(1);
    QVERIFY(rig.IsReady());
    rig.Sim(0).Engine().SetFirmwareVersion(QByteArray::fromHex("01020304"));
    QVERIFY(rig.OpenSocket());
    const QList<CDevice *> devices = rig.DiscoverAndOpen();
    QCOMPARE(devices.size(), 1);
    CNetRig::Pump();

    // A new search while the device is in use: its discovery answer comes
    // in during the read, just before the read's own answer.
    rig.Link().SearchNetworkDevices();
    // A second interface answers the search only after the device's answer.
    CSimNetInterface &sim = rig.Sim(0);
    // On the read command the interface sends its real answer first and then a discovery answer
    // for 127.0.0.9. No simulated interface has that address, so the search has to take it from
    // the payload and not from the sender.
    sim.answerFilter = [&](const QByteArray &baAnswer) {
        if (sim.Engine().Log().last().At(14) == 0x40) {
            const QByteArray late =
                sim.Engine().MakePacket(QByteArray(16, '\0'), CSimNetInterface::AddressPayload("127.0.0.9"));
            return QList<QByteArray>{baAnswer, late};
        }
        return QList<QByteArray>{baAnswer};
    };
    QVERIFY(rig.Manager().ReadFirmwareVersion(devices.first()));
    QCOMPARE(VersionOf(devices.first()), QString("1.2.3.4"));
    CNetRig::Pump();
    // Both discovery answers count, the one that came in during the read and the one after it, and
    // the addresses are listed in order of arrival.
    QCOMPARE(rig.Link().StopNetworkSearch(), 2);
    QCOMPARE(rig.Link().FoundAddresses(), (QStringList{"127.0.0.2", "127.0.0.9"}));
    QVERIFY(devices.first()->bConnected);
}

void TestNetLink::framesOnBothPorts()
{
    CNetRig rig(1);
    QVERIFY(rig.IsReady());
    // The identity is set before the opening, after which bPort2 is expected to be true; the frame
    // for port index 1 depends on it.
    rig.Sim(0).Engine().SetIdentity(QByteArray::fromHex("2001"));
    QVERIFY(rig.OpenSocket());
    const QList<CDevice *> devices = rig.DiscoverAndOpen();
    QCOMPARE(devices.size(), 1);
    CDevice *pDevice = devices.first();
    QVERIFY(pDevice->bPort2);
    CNetRig::Pump();
    rig.Sim(0).ClearDatagrams();
    rig.Sim(0).Engine().ClearLog();

    const qint64 nStart = rig.Clock().ElapsedMs();
    QVERIFY(SendFrame(rig.Manager(), pDevice, 0, false, Levels(1)));
    QVERIFY(SendFrame(rig.Manager(), pDevice, 1, false, Levels(2)));
    // No wait and no pause after a frame.
    QCOMPARE(rig.Clock().ElapsedMs(), nStart);
    // Sending does not wait, so the frames may still be under way; the macro runs the event loop
    // until both are logged or its timeout expires.
    QTRY_COMPARE(rig.Sim(0).Engine().Log().size(), 2);

    QCOMPARE(rig.Sim(0).Datagrams().size(), 2);
    QCOMPARE(rig.Sim(0).Datagrams().at(0).size(), 512 + 29);
    const QList<CSimDeviceEngine::CCommand> &log = rig.Sim(0).Engine().Log();
    for (int nPort = 0; nPort < 2; ++nPort) {
        const CSimDeviceEngine::CCommand &frame = log.at(nPort);
        // Port index 0 goes out as 1 and index 1 as 2. The seeds follow the same count, so levels
        // sent to the wrong port would not match.
        QCOMPARE(frame.At(12), nPort + 1);
        QCOMPARE(frame.At(13), 0x20);
        QCOMPARE(frame.At(14), 0x10);
        QCOMPARE(frame.baPayload, Levels(static_cast<unsigned char>(nPort + 1)));
    }
    QVERIFY(pDevice->bConnected);
}

void TestNetLink::inputFrame()
{
    CNetRig rig(1);
    QVERIFY(rig.IsReady());
    QVERIFY(rig.OpenSocket());
    const QList<CDevice *> devices = rig.DiscoverAndOpen();
    QCOMPARE(devices.size(), 1);
    rig.Sim(0).Engine().SetInputBytes(QByteArray::fromHex("050607"));
    rig.Sim(0).Engine().ClearLog();

    // With input wanted, byte 14 is 0x12 instead of 0x10 and the call waits for the reply: the
    // input bytes are read right after it, without a Pump.
    QVERIFY(SendFrame(rig.Manager(), devices.first(), 0, true, Levels(9)));
    const unsigned char *pInput = rig.Manager().InputBytes();
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(pInput), 3), QByteArray::fromHex("050607"));
    QCOMPARE(rig.Sim(0).Engine().Log().size(), 1);
    QCOMPARE(rig.Sim(0).Engine().Log().first().At(14), 0x12);
    QCOMPARE(rig.Sim(0).Engine().Log().first().baPayload, Levels(9));
}

void TestNetLink::failedSendRemoves()
{
    CNetRig rig(1);
    QVERIFY(rig.IsReady());
    QVERIFY(rig.OpenSocket());
    const QList<CDevice *> devices = rig.DiscoverAndOpen();
    QCOMPARE(devices.size(), 1);
    CDevice *pDevice = devices.first();
    CNetRig::Pump();
    rig.Sim(0).ClearDatagrams();

    // Exactly one failure is armed, so the frame has to be the very next send. A second try would
    // succeed and reach the interface, so the empty log below also proves that there is none.
    IoFailNextSends(1);
    QVERIFY(!SendFrame(rig.Manager(), pDevice, 0, false, Levels(4)));
    QVERIFY(pDevice->bRemoved);
    QVERIFY(!pDevice->bConnected);
    QVERIFY(!Listed(rig.Manager(), pDevice));
    CNetRig::Pump();
    QVERIFY(rig.Sim(0).Datagrams().isEmpty());
}

void TestNetLink::commandToUnconnectedDevice()
{
    CNetRig rig(1);
    QVERIFY(rig.IsReady());
    QVERIFY(rig.OpenSocket());
    // This device lives on the stack and was never opened by the manager, so it must not end up in
    // a list that outlives the test.
    CDevice device(CDevice::LinkNetwork);
    device.strIp = rig.Sim(0).Address();
    // Prepares a complete command first, so that SendCommand refuses because of the device and not
    // for want of something to send.
    QVERIFY(rig.Manager().BuildHello());
    QVERIFY(!rig.Manager().SendCommand(&device, true));
    QVERIFY(!SendFrame(rig.Manager(), &device, 0, false, Levels(5)));
    CNetRig::Pump();
    QVERIFY(rig.Sim(0).Datagrams().isEmpty());
    // Not connected is "not sent", not a loss.
    QVERIFY(!device.bRemoved);
    QVERIFY(rig.Manager().RetiredDevices().isEmpty());
}

void TestNetLink::bindOnHeldPort()
{
    CNetRig rig(0);
    QVERIFY(rig.IsReady());
    QUdpSocket holder;
    // Port 0 lets the system choose a free port, and DontShareAddress keeps others from binding it
    // while holder exists.
    QVERIFY(holder.bind(QHostAddress(CNetRig::kProgramAddress), 0, QAbstractSocket::DontShareAddress));

    // Open on a free port first, then again on the held one.
    QVERIFY(rig.OpenSocket());
    QVERIFY(rig.Link().IsSocketOpen());
    rig.Link().SetLocalPort(holder.localPort());
    // A failed reopen leaves the link closed: the socket opened before does not survive, and the
    // bound port reads 0.
    QVERIFY(!rig.Link().OpenNetworkSocket(CNetRig::kProgramAddress, true));
    QVERIFY(!rig.Link().IsSocketOpen());
    QCOMPARE(rig.Link().BoundPort(), quint16(0));
    QVERIFY(!rig.Link().OpenNetworkSocket(QString(), false));
    QVERIFY(!rig.Link().IsSocketOpen());
}

void TestNetLink::closeConnectedOnly()
{
    CNetRig rig(2);
    QVERIFY(rig.IsReady());
    QVERIFY(rig.OpenSocket());
    QCOMPARE(rig.DiscoverAndOpen().size(), 2);
    CDevice *pB = nullptr;
    for (CDevice *pDevice : rig.Manager().NetworkDevices()) {
        if (pDevice->strIp == "127.0.0.3")
            pB = pDevice;
    }
    QVERIFY(pB);
    // Only the flag is cleared. The interface still runs and would log a close command if one were
    // sent.
    pB->bConnected = false;

    rig.Link().CloseNetworkDevices();
    CNetRig::Pump();
    QCOMPARE(rig.Sim(0).CountCommands(0x30, 0x82), 1);
    QCOMPARE(rig.Sim(1).CountCommands(0x30, 0x82), 0);
    // They stay listed; the caller deletes them.
    QCOMPARE(rig.Manager().NetworkDevices().size(), 2);
}

void TestNetLink::closeOneDevice()
{
    CNetRig rig(1);
    QVERIFY(rig.IsReady());
    QVERIFY(rig.OpenSocket());
    const QList<CDevice *> devices = rig.DiscoverAndOpen();
    QCOMPARE(devices.size(), 1);

    QVERIFY(rig.Link().CloseNetworkDevice(devices.first()));
    // Counted without a Pump: the command had already reached the interface when the call
    // returned.
    QCOMPARE(rig.Sim(0).CountCommands(0x30, 0x82), 1);
    QVERIFY(rig.Manager().Devices().isEmpty());
    QVERIFY(rig.Manager().NetworkDevices().isEmpty());
    // An orderly close leaves nothing behind in the retired list, so the pointer must not be used
    // after it.
    QVERIFY(rig.Manager().RetiredDevices().isEmpty());
}

void TestNetLink::closeAllWaits()
{
    CNetRig rig(2);
    QVERIFY(rig.IsReady());
    QVERIFY(rig.OpenSocket());
    QCOMPARE(rig.DiscoverAndOpen().size(), 2);
    // Drops the pauses made while opening, so that the list compared below holds those of the
    // closing alone.
    rig.Clock().ClearSleeps();

    rig.Manager().CloseAllDevices();
    QCOMPARE(rig.Sim(0).CountCommands(0x30, 0x82), 1);
    QCOMPARE(rig.Sim(1).CountCommands(0x30, 0x82), 1);
    // Both closes were answered: one 40 ms pause after each.
    QCOMPARE(rig.Clock().Sleeps(), (QList<int>{40, 40}));
    QVERIFY(rig.Manager().Devices().isEmpty());
}

void TestNetLink::destructionDoesNotWait_data()
{
    QTest::addColumn<bool>("bOwnerPrepares");
    QTest::newRow("owner prepares the shutdown") << true;
    QTest::newRow("manager destroyed without notice") << false;
}

void TestNetLink::destructionDoesNotWait()
{
    QFETCH(bool, bOwnerPrepares);
    CNetRig rig(2);
    QVERIFY(rig.IsReady());
    QVERIFY(rig.OpenSocket());
    QCOMPARE(rig.DiscoverAndOpen().size(), 2);
    // Silent interfaces would cost 5 s each if anything waited for them.
    rig.Sim(0).SetSilent(true);
    rig.Sim(1).SetSilent(true);
    bool bEventRan = false;
    // Stays pending unless something runs the event loop, so bEventRan shows whether the teardown
    // processed events.
    QTimer::singleShot(0, this, [&bEventRan] { bEventRan = true; });

    const qint64 nStart = rig.Clock().ElapsedMs();
    if (bOwnerPrepares)
        rig.Link().PrepareShutdown();
    rig.DestroyManager();
    QCOMPARE(rig.Clock().ElapsedMs(), nStart);
    QVERIFY(!bEventRan);
    CNetRig::Pump();
    // Each interface is still told once, without a wait for its reply, and preparing the shutdown
    // first does not send the close a second time.
    QCOMPARE(rig.Sim(0).CountCommands(0x30, 0x82), 1);
    QCOMPARE(rig.Sim(1).CountCommands(0x30, 0x82), 1);
}

// Creates a QCoreApplication without a GUI, which the sockets and timers need for their event
// loop.
QTEST_GUILESS_MAIN(TestNetLink)
#include "tst_netlink.moc"
