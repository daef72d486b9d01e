// Commands through the link seam: what reaches the interface, the pause
// after a success, one command at a time, removed devices, the firmware
// version and what it decides, the port modes and the identification step.
#include <QtTest>

#include "devicefixture.h"
#include "io/device/saconfig.h"
#include "io/device/usbdescriptor.h"

namespace {

// The commands travel through the data tables as plain int, so the columns need no metatype
// registration for this enum. Run() turns the number back into a call.
enum Command
{
    CmdHello,
    CmdClose,
    CmdVersion
};

// CmdVersion has no case of its own and is served by the default. A new enumerator without a case
// would therefore go out as a version read, and its rows would test the wrong command.
bool Run(CDeviceManager &manager, CDevice *pDevice, int nCommand)
{
    switch (nCommand) {
    case CmdHello:
        return manager.SendHello(pDevice);
    case CmdClose:
        return manager.SendClose(pDevice);
    default:
        return manager.ReadFirmwareVersion(pDevice);
    }
}

// The QByteArray constructor that takes a length makes a deep copy, zero bytes included. The
// result is a snapshot that stays as it was when the manager later changes the buffer, which the
// before and after comparison in sendWhileBusy() depends on. At least nSize bytes must be readable
// at pData.
QByteArray Bytes(const unsigned char *pData, int nSize)
{
    return QByteArray(reinterpret_cast<const char *>(pData), nSize);
}

} // namespace

using IntList = QList<int>;

// Qt Test runs the private slots as tests, and a slot with the suffix _data fills the table for
// the slot of the same name, which then runs once per row. Tests that need a manager build their
// own CDeviceFixture inside the function, so devices, links and recorded sleeps do not carry over
// from one row to the next.
class TestDeviceCommands : public QObject
{
    Q_OBJECT

private slots:
    void commandLog_data();
    void commandLog();
    void pauseOnlyAfterSuccess_data();
    void pauseOnlyAfterSuccess();
    void sendWhileBusy_data();
    void sendWhileBusy();
    void deviceDroppedInsideACommandStaysAlive_data();
    void deviceDroppedInsideACommandStaysAlive();
    void failedNetworkCommandRetiresTheDevice();
    void versionTable_data();
    void versionTable();
    void versionReadNeedsFourBytes_data();
    void versionReadNeedsFourBytes();
    void decisionsUseTheDevicesOwnVersion();
    void linkKindTwoReadTakesNoOtherDevicesBytes();
    void readValueRefusesPositionsOutsideTheBlock();
    void portMode_data();
    void portMode();
    void identify_data();
    void identify();
    void processWideSleepUsesTheInstalledClock();
};

void TestDeviceCommands::commandLog_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("block");

    // Both link kinds expect the same 16 bytes for the same command. Counting from 0, hello and
    // close differ only in byte 5 (0x80 against 0x82), while the version request has 0x40 in byte
    // 4 and 0x41 in byte 9.
    const QByteArray baHello = QByteArray::fromHex("01000020308000000000000000000201");
    const QByteArray baClose = QByteArray::fromHex("01000020308200000000000000000201");
    const QByteArray baVersion = QByteArray::fromHex("01000010400000000041000000000201");
    QTest::newRow("hello, USB") << 0 << int(CmdHello) << baHello;
    QTest::newRow("hello, network") << 1 << int(CmdHello) << baHello;
    QTest::newRow("close, USB") << 0 << int(CmdClose) << baClose;
    QTest::newRow("close, network") << 1 << int(CmdClose) << baClose;
    QTest::newRow("firmware version, USB") << 0 << int(CmdVersion) << baVersion;
    QTest::newRow("firmware version, network") << 1 << int(CmdVersion) << baVersion;
}

// The command is checked at both ends: the link shows that exactly one write left the manager, and
// the engine's log shows how the receiving side took it apart.
void TestDeviceCommands::commandLog()
{
    QFETCH(int, kind);
    QFETCH(int, command);
    QFETCH(QByteArray, block);
    CDeviceFixture fixture;
    CSimDeviceEngine *pEngine = nullptr;
    CDevice *pDevice = fixture.AddOpenDevice(kind, &pEngine);

    QVERIFY(Run(*fixture.pManager, pDevice, command));

    QCOMPARE(fixture.LinkOf(kind)->Written().size(), 1);
    // The 16-byte block is only part of the 29 bytes. identify() finds 0x41 at packet position 19
    // and here it is byte 9 of the block, so the block covers positions 10 to 25.
    QCOMPARE(fixture.LinkOf(kind)->Written().first().size(), 29);
    QCOMPARE(pEngine->Log().size(), 1);
    QCOMPARE(pEngine->Log().first().baBlock.toHex(' '), block.toHex(' '));
    QVERIFY(pEngine->Log().first().baPayload.isEmpty());
}

// The result, the recorded sleeps and the number of writes are separate columns because they do
// not move together. A silent device has one write but no pause, and a failed write counts as no
// write.
void TestDeviceCommands::pauseOnlyAfterSuccess_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("result");
    QTest::addColumn<IntList>("sleeps");
    QTest::addColumn<int>("written");

    QTest::newRow("answered") << 0 << "" << true << IntList{40} << 1;
    QTest::newRow("answered in 3-byte pieces") << 0 << "chunks" << true << IntList{40} << 1;
    QTest::newRow("answer behind stray bytes") << 0 << "stray" << true << IntList{40} << 1;
    QTest::newRow("network, answered") << 1 << "" << true << IntList{40} << 1;
    QTest::newRow("no answer") << 0 << "silent" << false << IntList{} << 1;
    QTest::newRow("answer with a bad sum") << 0 << "badsum" << false << IntList{} << 1;
    QTest::newRow("answer with a bad preamble") << 0 << "badpreamble" << false << IntList{} << 1;
    QTest::newRow("write fails") << 0 << "failwrite" << false << IntList{} << 0;
    QTest::newRow("closed USB device") << 0 << "closed" << false << IntList{} << 0;
    QTest::newRow("network device not connected") << 1 << "closed" << false << IntList{} << 0;
    // Link kind 2 is the one case where success comes without a pause: the command reports true
    // although nothing is written, so there is no device to give time to.
    QTest::newRow("link kind 2") << 2 << "" << true << IntList{} << 0;
}

void TestDeviceCommands::pauseOnlyAfterSuccess()
{
    QFETCH(int, kind);
    QFETCH(QString, setup);
    QFETCH(bool, result);
    QFETCH(IntList, sleeps);
    QFETCH(int, written);
    CDeviceFixture fixture;
    CSimDeviceEngine *pEngine = nullptr;
    CDevice *pDevice = fixture.AddOpenDevice(kind, &pEngine);
    CScriptedLink *pLink = fixture.LinkOf(kind);
    if (setup == QLatin1String("chunks"))
        pLink->SetChunkSize(3);
    else if (setup == QLatin1String("stray"))
        pEngine->SetSpoil(CSimDeviceEngine::SpoilStrayPrefix);
    else if (setup == QLatin1String("silent"))
        pEngine->SetSilent(true);
    else if (setup == QLatin1String("badsum"))
        pEngine->SetSpoil(CSimDeviceEngine::SpoilBadSum);
    else if (setup == QLatin1String("badpreamble"))
        pEngine->SetSpoil(CSimDeviceEngine::SpoilBadPreamble);
    else if (setup == QLatin1String("failwrite"))
        pLink->SetFailWrites(true);
    else if (setup == QLatin1String("closed")) {
        // Both fields are changed whatever the link kind, so the one setup word serves the USB row
        // and the network row alike.
        pDevice->nState = -1;
        pDevice->bConnected = false;
    }

    QCOMPARE(fixture.pManager->SendClose(pDevice), result);
    QCOMPARE(fixture.clock.Sleeps(), sleeps);
    // The total is compared as well as the list of sleeps. In the failing rows it must be 0, so
    // waiting for an answer that does not come may not advance the fixture's clock either.
    QCOMPARE(fixture.clock.ElapsedMs(), qint64(result && kind != 2 ? 40 : 0));
    QCOMPARE(pLink->Written().size(), written);
    // The engine must have received whole packets only: 29 bytes after one write, 0 when the
    // command was refused or the write failed. The 3-byte pieces of the "chunks" row do not change
    // this count.
    QCOMPARE(int(pEngine->BytesReceived()), written * 29);
}

void TestDeviceCommands::sendWhileBusy_data()
{
    QTest::addColumn<int>("nested");
    QTest::newRow("close to another device") << 0;
    QTest::newRow("version read of another device") << 1;
    QTest::newRow("hello to the device in flight") << 2;
    QTest::newRow("a packet header") << 3;
    QTest::newRow("a read with the header kept") << 4;
}

// A second command is started from inside the write of the first, while the manager is still busy.
// It must be refused without touching the shared packet buffers, and the outer command must then
// finish as if nothing had happened.
void TestDeviceCommands::sendWhileBusy()
{
    QFETCH(int, nested);
    CDeviceFixture fixture;
    CDeviceManager &manager = *fixture.pManager;
    CSimDeviceEngine *pEngine = nullptr;
    CSimDeviceEngine *pOtherEngine = nullptr;
    CDevice *pDevice = fixture.AddOpenDevice(CDevice::LinkNetwork, &pEngine);
    CDevice *pOther = fixture.AddOpenDevice(CDevice::LinkUsb, &pOtherEngine);

    // Starting with true makes the test fail if the hook does not run. The four byte arrays would
    // then all be empty and compare equal, so they could not reveal it.
    bool bNestedResult = true;
    QByteArray baSendBefore, baSendAfter, baReplyBefore, baReplyAfter;
    // The outer command goes to the network device and the other device sits on the USB link.
    // Whatever a nested command lets slip to the other device therefore shows up on a link that
    // should have no writes at all.
    fixture.pNetworkLink->onWritten = [&]() {
        fixture.pNetworkLink->onWritten = nullptr;
        baSendBefore = Bytes(manager.Packet().SendBuffer(), CDevicePacket::kBufferSize);
        baReplyBefore = Bytes(manager.Packet().ReplyBuffer(), CDevicePacket::kBufferSize);
        switch (nested) {
        case 0:
            bNestedResult = manager.SendClose(pOther);
            break;
        case 1:
            bNestedResult = manager.ReadFirmwareVersion(pOther);
            break;
        case 2:
            bNestedResult = manager.SendHello(pDevice);
            break;
        case 3:
            bNestedResult = manager.BuildPacketHeader();
            break;
        default:
            // The last argument is false here, unlike in the other ReadValue() calls of these
            // tests. The refusal must also hold on this path, where the header already in the send
            // buffer is kept.
            bNestedResult = manager.ReadValue(pOther, 0x51, CDevicePacket::kOffConfigCode, 0x30, false);
            break;
        }
        baSendAfter = Bytes(manager.Packet().SendBuffer(), CDevicePacket::kBufferSize);
        baReplyAfter = Bytes(manager.Packet().ReplyBuffer(), CDevicePacket::kBufferSize);
    };

    QVERIFY(manager.ReadFirmwareVersion(pDevice));

    QVERIFY(!bNestedResult);
    QCOMPARE(baSendAfter, baSendBefore);
    QCOMPARE(baReplyAfter, baReplyBefore);
    QCOMPARE(pOtherEngine->BytesReceived(), qint64(0));
    QCOMPARE(pEngine->Log().size(), 1);
    QCOMPARE(fixture.pUsbLink->Written().size(), 0);
    // One pause of 40 ms belongs to the outer command. A second entry would mean that the refused
    // command had been treated as a success.
    QCOMPARE(fixture.clock.Sleeps(), IntList{40});
    QCOMPARE(manager.Devices().size(), 2);
    QCOMPARE(manager.FirmwareVersionText(), QStringLiteral("2.0.1.5"));
    // The busy state has to end with the outer command, otherwise the close that follows would be
    // refused too.
    QVERIFY(!manager.IsBusy());
    // The next command goes out normally.
    QVERIFY(manager.SendClose(pOther));
    QCOMPARE(pOtherEngine->Log().size(), 1);
}

void TestDeviceCommands::deviceDroppedInsideACommandStaysAlive_data()
{
    QTest::addColumn<int>("drop");
    QTest::newRow("the device in flight is removed") << 0;
    QTest::newRow("all devices are deleted") << 1;
    QTest::newRow("all devices are closed") << 2;
    QTest::newRow("removed devices are purged") << 3;
}

// The device is dropped while its own command is still running, so the code further up the call
// stack goes on using the pointer. The object must move to the retired list and stay allocated
// until a purge made after the command has returned.
void TestDeviceCommands::deviceDroppedInsideACommandStaysAlive()
{
    QFETCH(int, drop);
    CDeviceFixture fixture;
    CDeviceManager &manager = *fixture.pManager;
    CDevice *pDevice = fixture.AddOpenDevice(CDevice::LinkUsb);
    CDevice *pOther = fixture.AddOpenDevice(CDevice::LinkUsb);
    fixture.pUsbLink->onWritten = [&]() {
        fixture.pUsbLink->onWritten = nullptr;
        switch (drop) {
        case 0:
            manager.RemoveUsbDevice(pDevice);
            break;
        case 1:
            manager.DeleteAllDevices();
            break;
        case 2:
            manager.CloseAllDevices();
            break;
        default:
            // This purge runs in the middle of the command and must leave the device in flight
            // alone. The check of RetiredDevices() below would fail if it were freed here.
            manager.RetireDevice(pDevice);
            manager.PurgeRemovedDevices();
            break;
        }
    };

    // Under ASan any early free shows up here, where the caller still holds both.
    manager.SendClose(pDevice);
    QVERIFY(pDevice->bRemoved);
    QVERIFY(!manager.Devices().contains(pDevice));
    QVERIFY(manager.RetiredDevices().contains(pDevice));
    QVERIFY(!manager.SendClose(pDevice));
    // Only the rows that drop the whole list (1 and 2) may mark the second device. Reading its
    // fields here also requires that it is still allocated, even after DeleteAllDevices().
    QCOMPARE(pOther->bRemoved, drop == 1 || drop == 2);
    QCOMPARE(pOther->nLinkKind, int(CDevice::LinkUsb));

    // Now that no command is running, the purge must empty the list. Neither device pointer may be
    // used after this point in the rows where the device was retired.
    manager.PurgeRemovedDevices();
    QVERIFY(manager.RetiredDevices().isEmpty());
}

void TestDeviceCommands::failedNetworkCommandRetiresTheDevice()
{
    CDeviceFixture fixture;
    CDeviceManager &manager = *fixture.pManager;
    CSimDeviceEngine *pEngine = nullptr;
    CDevice *pDevice = fixture.AddOpenDevice(CDevice::LinkNetwork, &pEngine);
    // With this setting a failed exchange also drops the connection, and the silent engine
    // provides the failure. Together they lead to the device leaving both device lists.
    fixture.pNetworkLink->SetDropOnFailure(true);
    pEngine->SetSilent(true);

    QVERIFY(!manager.SendHello(pDevice));
    QVERIFY(pDevice->bRemoved);
    QVERIFY(manager.NetworkDevices().isEmpty());
    QVERIFY(manager.Devices().isEmpty());

    // Whoever still holds it gets "not sent" and nothing leaves.
    pEngine->SetSilent(false);
    // The connection flag is set again and the engine answers again, so the only thing left to
    // stop the two commands is that the device has been removed.
    pDevice->bConnected = true;
    QVERIFY(!manager.SendClose(pDevice));
    QVERIFY(!manager.ReadFirmwareVersion(pDevice));
    // The single write is the first hello. No sleep is recorded either, because that hello failed
    // and the later commands were refused.
    QCOMPARE(fixture.pNetworkLink->Written().size(), 1);
    QVERIFY(fixture.clock.Sleeps().isEmpty());
    manager.PurgeRemovedDevices();
}

void TestDeviceCommands::versionTable_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("dmxReply");
    QTest::addColumn<bool>("outdated");

    // The explicit length 4 is needed because the versions contain zero bytes; without it the
    // array would end at the first of them.
    QTest::newRow("class 1, 2.0.1.0") << 1 << QByteArray("\x02\x00\x01\x00", 4) << false << true;
    QTest::newRow("class 1, 2.0.1.1") << 1 << QByteArray("\x02\x00\x01\x01", 4) << true << true;
    QTest::newRow("class 1, 2.0.1.5") << 1 << QByteArray("\x02\x00\x01\x05", 4) << true << false;
    QTest::newRow("class 1, 3.0.0.0") << 1 << QByteArray("\x03\x00\x00\x00", 4) << true << false;
    QTest::newRow("class 1, 1.0.0.5") << 1 << QByteArray("\x01\x00\x00\x05", 4) << false << true;
    QTest::newRow("class 1, 1.0.0.6") << 1 << QByteArray("\x01\x00\x00\x06", 4) << false << false;
    QTest::newRow("class 1, 1.9.9.9") << 1 << QByteArray("\x01\x09\x09\x09", 4) << false << false;
    QTest::newRow("class 2, 1.1.1.9") << 2 << QByteArray("\x01\x01\x01\x09", 4) << false << true;
    QTest::newRow("class 2, 1.1.2.0") << 2 << QByteArray("\x01\x01\x02\x00", 4) << true << true;
    QTest::newRow("class 2, 1.1.2.8") << 2 << QByteArray("\x01\x01\x02\x08", 4) << true << false;
    QTest::newRow("class 2, 1.2.0.0") << 2 << QByteArray("\x01\x02\x00\x00", 4) << true << false;
    QTest::newRow("class 0, 9.9.9.9") << 0 << QByteArray("\x09\x09\x09\x09", 4) << false << false;
}

void TestDeviceCommands::versionTable()
{
    QFETCH(int, deviceClass);
    QFETCH(QByteArray, version);
    QFETCH(bool, dmxReply);
    QFETCH(bool, outdated);
    CDeviceFixture fixture;
    CDeviceManager &manager = *fixture.pManager;
    CSimDeviceEngine *pEngine = nullptr;
    CDevice *pDevice = fixture.AddOpenDevice(CDevice::LinkUsb, &pEngine);
    pDevice->nClass = deviceClass;
    pEngine->SetFirmwareVersion(version);

    // This call has to come first. Nothing else here reads the version, and HasDmxReply() answers
    // false for a device whose version is not yet known.
    QCOMPARE(manager.IsFirmwareOutdated(pDevice), outdated);
    QCOMPARE(manager.HasDmxReply(pDevice), dmxReply);
    const auto v = [&version](int i) { return int(static_cast<unsigned char>(version.at(i))); };
    QCOMPARE(manager.FirmwareVersionText(), QStringLiteral("%1.%2.%3.%4").arg(v(0)).arg(v(1)).arg(v(2)).arg(v(3)));
    QVERIFY(manager.IsFirmwareAtLeast(v(0), v(1), v(2), v(3)));
    QVERIFY(!manager.IsFirmwareAtLeast(v(0), v(1), v(2), v(3) + 1));
    QVERIFY(manager.IsFirmwareAtLeast(v(0), v(1), v(2) - 1, 255));
}

void TestDeviceCommands::versionReadNeedsFourBytes_data()
{
    QTest::addColumn<int>("answerLength");
    QTest::addColumn<bool>("spoilSum");
    QTest::addColumn<bool>("read");
    QTest::newRow("L = 0") << 0 << false << false;
    QTest::newRow("L = 3") << 3 << false << false;
    QTest::newRow("L = 4") << 4 << false << true;
    QTest::newRow("L = 6") << 6 << false << true;
    QTest::newRow("bad sum") << 4 << true << false;
}

// A good read comes first so that there is something old to fall back on. When the second read
// fails, the version must become unknown instead of staying at 2.0.1.5.
void TestDeviceCommands::versionReadNeedsFourBytes()
{
    QFETCH(int, answerLength);
    QFETCH(bool, spoilSum);
    QFETCH(bool, read);
    CDeviceFixture fixture;
    CDeviceManager &manager = *fixture.pManager;
    CSimDeviceEngine *pEngine = nullptr;
    CDevice *pDevice = fixture.AddOpenDevice(CDevice::LinkUsb, &pEngine);
    pDevice->nClass = 1;
    // A first read leaves 2.0.1.5 in the reply buffer and in the device.
    QVERIFY(manager.ReadFirmwareVersion(pDevice));
    QVERIFY(manager.HasDmxReply(pDevice));

    pEngine->SetFirmwareVersion(QByteArray("\x02\x00\x02\x00\x07\x07", 6));
    if (spoilSum)
        pEngine->SetSpoil(CSimDeviceEngine::SpoilBadSum);
    else
        pEngine->SetSpoil(CSimDeviceEngine::SpoilShortLength, answerLength);

    QCOMPARE(manager.ReadFirmwareVersion(pDevice), read);
    QCOMPARE(pDevice->bFirmwareKnown, read);
    QCOMPARE(manager.FirmwareVersionText(), read ? QStringLiteral("2.0.2.0") : QStringLiteral("?.?.?.?"));
    QCOMPARE(manager.HasDmxReply(pDevice), read);
}

void TestDeviceCommands::decisionsUseTheDevicesOwnVersion()
{
    CDeviceFixture fixture;
    CDeviceManager &manager = *fixture.pManager;
    CSimDeviceEngine *pNewEngine = nullptr;
    CSimDeviceEngine *pOldEngine = nullptr;
    CDevice *pNew = fixture.AddOpenDevice(CDevice::LinkUsb, &pNewEngine);
    CDevice *pOld = fixture.AddOpenDevice(CDevice::LinkUsb, &pOldEngine);
    pNew->nClass = 1;
    pOld->nClass = 1;
    pNewEngine->SetFirmwareVersion(QByteArray("\x02\x00\x01\x01", 4));
    pOldEngine->SetFirmwareVersion(QByteArray("\x02\x00\x01\x00", 4));

    QVERIFY(manager.ReadFirmwareVersion(pNew));
    // IsFirmwareAtLeast() takes no device and goes by the last read, which sets it apart from
    // HasDmxReply(). At this moment the two disagree for the old device.
    QVERIFY(manager.IsFirmwareAtLeast(2, 0, 1, 1));
    QVERIFY(!manager.HasDmxReply(pOld)); // not read yet: unknown
    QVERIFY(manager.ReadFirmwareVersion(pOld));
    QVERIFY(!manager.HasDmxReply(pOld));
    QVERIFY(manager.HasDmxReply(pNew)); // the last read was the other device's
}

// Link kind 2 reports success without an exchange, so the reply buffer could still hold the four
// version bytes of the USB device. The payload length must be 0 after such a read, and the version
// read must then fail because four bytes are needed.
void TestDeviceCommands::linkKindTwoReadTakesNoOtherDevicesBytes()
{
    CDeviceFixture fixture;
    CDeviceManager &manager = *fixture.pManager;
    CDevice *pUsb = fixture.AddOpenDevice(CDevice::LinkUsb);
    CDevice *pNone = fixture.AddOpenDevice(CDevice::LinkNone);
    pUsb->nClass = 1;
    // Class 1 matters here: with class 0 HasDmxReply() would be false for any version and the
    // check below would prove nothing.
    pNone->nClass = 1;
    QVERIFY(manager.ReadFirmwareVersion(pUsb));
    // The USB read recorded its own 40 ms. Clearing it lets the last check speak for the link kind
    // 2 commands alone.
    fixture.clock.ClearSleeps();

    QVERIFY(manager.ReadValue(pNone, 0x51, CDevicePacket::kOffConfigCode, 0x30, true));
    QCOMPARE(manager.Packet().ReplyPayloadLength(), 0);
    QVERIFY(!manager.ReadFirmwareVersion(pNone));
    QVERIFY(!pNone->bFirmwareKnown);
    QVERIFY(!manager.HasDmxReply(pNone));
    QVERIFY(fixture.clock.Sleeps().isEmpty());
}

// The block ends at packet position 25, so 26 is the first position behind it and 600 lies far
// beyond the 29-byte packet. The log must hold only the one accepted read, which means the refused
// ones were not sent.
void TestDeviceCommands::readValueRefusesPositionsOutsideTheBlock()
{
    CDeviceFixture fixture;
    CSimDeviceEngine *pEngine = nullptr;
    CDevice *pDevice = fixture.AddOpenDevice(CDevice::LinkUsb, &pEngine);
    QVERIFY(!fixture.pManager->ReadValue(pDevice, 1, CDevicePacket::kOffCounter, 0x30, true));
    QVERIFY(!fixture.pManager->ReadValue(pDevice, 1, 26, 0x30, true));
    QVERIFY(!fixture.pManager->ReadValue(pDevice, 1, 600, 0x30, true));
    QVERIFY(fixture.pManager->ReadValue(pDevice, 0xB0, CDevicePacket::kOffSaCode, 0x50, true));
    QCOMPARE(pEngine->Log().size(), 1);
    // In the accepted read the last code, 0x50, lands in byte 4 of the block and the value 0xB0 in
    // byte 10, counted from 0.
    QCOMPARE(pEngine->Log().first().baBlock.toHex(), QByteArray("01000010500000000000b0000000"
                                                                "0201"));
}

// Direction 1 is input, 2 is output and 0 means the port has none. Modes 0x11 and 0x21 do not fix
// port 1: it stays at input here, while the identify rows with these modes end at output. An
// unknown mode leaves both ports as they were.
void TestDeviceCommands::portMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("port1");
    QTest::addColumn<int>("port2");
    // The user's choice before: port 1 input, port 2 output.
    QTest::newRow("0x00") << 0x00 << 0 << 0;
    QTest::newRow("0x10") << 0x10 << 2 << 0;
    QTest::newRow("0x11") << 0x11 << 1 << 0;
    QTest::newRow("0x20") << 0x20 << 2 << 2;
    QTest::newRow("0x21") << 0x21 << 1 << 2;
    QTest::newRow("0x22") << 0x22 << 1 << 2;
    QTest::newRow("0x23") << 0x23 << 2 << 1;
    QTest::newRow("0x24") << 0x24 << 1 << 1;
    QTest::newRow("0x12 unknown") << 0x12 << 1 << 2;
    QTest::newRow("0xFF unknown") << 0xFF << 1 << 2;
}

void TestDeviceCommands::portMode()
{
    QFETCH(int, mode);
    QFETCH(int, port1);
    QFETCH(int, port2);
    CDeviceFixture fixture;
    CDevice device(CDevice::LinkNone);
    device.ucMode = static_cast<unsigned char>(mode);
    device.nDirection1 = CDevice::DirectionInput;
    device.nDirection2 = CDevice::DirectionOutput;
    fixture.pManager->ApplyPortMode(&device);
    QCOMPARE(device.nDirection1, port1);
    QCOMPARE(device.nDirection2, port2);
}

void TestDeviceCommands::identify_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("productId");
    QTest::addColumn<QString>("serialText"); // "-" for no descriptor
    QTest::addColumn<QString>("description");
    QTest::addColumn<QByteArray>("hello");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("version");
    // Expected
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("port2");
    QTest::addColumn<bool>("standAlone");
    QTest::addColumn<int>("serial");
    QTest::addColumn<QString>("productCode");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inputReply");
    QTest::addColumn<int>("port1Direction");
    QTest::addColumn<int>("port2Direction");

    const QByteArray v2011("\x02\x00\x01\x01", 4);
    const QByteArray v1120("\x01\x01\x02\x00", 4);
    const QByteArray v1119("\x01\x01\x01\x09", 4);
    const QByteArray key = CDeviceFixture::TestIni();

    QTest::newRow("class 1 defaults") << 0 << 0x9320 << "-"
                                      << "" << QByteArray() << key << v2011 << 1 << 0x11 << false << false << -1 << ""
                                      << ""
                                      << "" << false << 2 << 0;
    QTest::newRow("class 2 defaults") << 0 << 0x9321 << "-"
                                      << "" << QByteArray() << key << v1120 << 2 << 0x21 << true << true << -1 << ""
                                      << ""
                                      << "" << true << 2 << 2;
    QTest::newRow("class 2, firmware without input reply")
        << 0 << 0x9321 << "-"
        << "" << QByteArray() << key << v1119 << 2 << 0x21 << true << true << -1 << ""
        << ""
        << "" << false << 2 << 2;
    // The serial number comes from the digits at the end of the text: FT4A0012 gives 12, and the 4
    // further left does not count. Without digits at the end, as in the next row, it stays at -1.
    QTest::newRow("descriptor") << 0 << 0x9320 << "FT4A0012"
                                << "GD 512" << QByteArray() << key << v2011 << 1 << 0x11 << false << false << 12
                                << "GD 512"
                                << "GD 512"
                                << "GD 512" << false << 2 << 0;
    QTest::newRow("descriptor, serial text without digits")
        << 0 << 0x9320 << "ABCD"
        << "GD 512" << QByteArray() << key << v2011 << 1 << 0x11 << false << false << -1 << "GD 512"
        << "GD 512"
        << "GD 512" << false << 2 << 0;
    QTest::newRow("identity block of 1 byte")
        << 0 << 0x9320 << "FT7"
        << "GD" << QByteArray("\x10", 1) << key << v2011 << 1 << 0x10 << false << false << 7 << "GD"
        << "GD"
        << "GD" << false << 2 << 0;
    // The first byte is the mode. In the second, bit 0 stands for port 2 and bit 1 for
    // stand-alone, so 0x03 turns on both, 0x01 only port 2 and 0x02 only stand-alone. The 1-byte
    // row above has no flags and keeps the class defaults.
    QTest::newRow("identity block of 2 bytes")
        << 0 << 0x9320 << "FT7"
        << "GD" << QByteArray("\x22\x03", 2) << key << v2011 << 1 << 0x22 << true << true << 7 << "GD"
        << "GD"
        << "GD" << true << 1 << 2;
    QTest::newRow("identity block of 5 bytes: no serial yet")
        << 0 << 0x9320 << "FT7"
        << "GD" << QByteArray("\x23\x01\x00\x00\x30", 5) << key << v2011 << 1 << 0x23 << true << false << 7 << "GD"
        << "GD"
        << "GD" << false << 2 << 1;
    // Bytes 2 to 5 hold the serial number with the highest byte first: 00 00 30 39 is 0x3039, or
    // 12345, and replaces the 7 from the text. With only five bytes, or with four times 0xFF, the
    // 7 remains.
    QTest::newRow("identity block of 6 bytes") << 0 << 0x9320 << "FT7"
                                               << "GD" << QByteArray("\x20\x01\x00\x00\x30\x39", 6) << key << v2011 << 1
                                               << 0x20 << true << false << 12345 << "GD"
                                               << "GD"
                                               << "GD" << false << 2 << 2;
    QTest::newRow("identity block without serial")
        << 0 << 0x9321 << "FT7"
        << "GD" << QByteArray("\x24\x02\xFF\xFF\xFF\xFF", 6) << key << v1120 << 2 << 0x24 << false << true << 7 << "GD"
        << "GD"
        << "GD" << true << 1 << 1;
    // A network device is looked up in the settings by its address, and the address is added to
    // the name in brackets.
    QTest::newRow("network device") << 1 << 0 << "-"
                                    << "" << QByteArray("\x21\x03\x00\x00\x00\x05", 6)
                                    << key + "Device.127.0.0.5.Model=GD NET\n"
                                    << v2011 << 1 << 0x21 << true << true << 5 << ""
                                    << "GD NET"
                                    << "GD NET (127.0.0.5)" << true << 2 << 2;
    QTest::newRow("overrides") << 0 << 0x9320 << "FT4A0012"
                               << "GD 512" << QByteArray("\x11\x00", 2)
                               << key + "Device.FT4A0012.Class=2\nDevice.FT4A0012.Mode=0x23\nDevice.FT4A0012.Port2=1\n"
                                        "Device.FT4A0012.StandAlone=1\nDevice.FT4A0012.Model=Bar\n"
                                        "Device.FT4A0012.ProductCode=P9\nDevice.OTHER.Mode=0x24\n"
                               << v1120 << 2 << 0x23 << true << true << 12 << "P9"
                               << "Bar"
                               << "Bar" << true << 2 << 1;
}

void TestDeviceCommands::identify()
{
    QFETCH(int, kind);
    QFETCH(int, productId);
    QFETCH(QString, serialText);
    QFETCH(QString, description);
    QFETCH(QByteArray, hello);
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, version);

    CDeviceFixture fixture(ini);
    CSimDeviceEngine *pEngine = nullptr;
    CDevice *pDevice = fixture.AddOpenDevice(kind, &pEngine);
    pDevice->nProductId = productId;
    // The address is set for USB devices too, yet their expected names do not contain it.
    pDevice->strIp = QStringLiteral("127.0.0.5");
    pEngine->SetFirmwareVersion(version);
    CUsbDescriptor descriptor{serialText, description};

    // A "-" passes no descriptor at all, which is a different case from a descriptor with empty
    // texts.
    fixture.pManager->IdentifyDevice(pDevice, hello, serialText == QLatin1String("-") ? nullptr : &descriptor);

    // QTEST compares with the named column of the current row, so the expected values need no
    // QFETCH.
    QTEST(pDevice->nClass, "deviceClass");
    QTEST(int(pDevice->ucMode), "mode");
    QTEST(pDevice->bPort2, "port2");
    QTEST(pDevice->bStandAlone, "standAlone");
    QTEST(pDevice->nSerial, "serial");
    QTEST(pDevice->strProductCode, "productCode");
    QTEST(pDevice->strModel, "model");
    QTEST(pDevice->strName, "name");
    QTEST(pDevice->bInputReply, "inputReply");
    QTEST(pDevice->nDirection1, "port1Direction");
    QTEST(pDevice->nDirection2, "port2Direction");
    // The stand-alone settings object must exist exactly when the device is stand-alone, also
    // where the flag came from the settings or the identity block. Its port 2 value has to follow
    // the final bPort2.
    QCOMPARE(pDevice->pSaConfig != nullptr, pDevice->bStandAlone);
    if (pDevice->pSaConfig)
        QCOMPARE(pDevice->pSaConfig->nPort2Value, pDevice->bPort2 ? 1 : 0);
    // The version was read from this very device.
    QVERIFY(pDevice->bFirmwareKnown);
    // The hello answer is handed in as data, so the version read is the only command
    // identification sends. Packet position 19 carries its 0x41.
    QCOMPARE(pEngine->Log().size(), 1);
    QCOMPARE(int(pEngine->Log().first().At(19)), 0x41);
}

void TestDeviceCommands::processWideSleepUsesTheInstalledClock()
{
    {
        CTestClock clock;
        clock.InstallAsProcessClock();
        SleepMs(25);
        QCOMPARE(clock.ElapsedMs(), qint64(25));
        QCOMPARE(&ProcessIoClock(), static_cast<IIoClock *>(&clock));
    }
    // A merely constructed clock must not become the process clock. This object may also reuse the
    // stack space of the first one, so a leftover pointer to that clock could show up as equal
    // here.
    CTestClock other;
    QVERIFY(&ProcessIoClock() != static_cast<IIoClock *>(&other));
}

QTEST_GUILESS_MAIN(TestDeviceCommands)
#include "tst_devicecommands.moc"
