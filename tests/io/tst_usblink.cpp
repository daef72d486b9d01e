// The USB link against simulated interfaces: opening and identifying,
// write-error counting, the reply wait and its faults, reopening, closing.
#include <QtTest>
#include <QLoggingCategory>

#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/deviceioconfig.h"
#include "io/dmxoutput.h"
#include "io/usb/usblink.h"
#include "simdeviceengine.h"
#include "usbtestrig.h"

namespace {

constexpr int kDmx = 0x9320;
constexpr int kStandAlone = 0x9321;

// Commands the engine decoded, as "class/group/code" with the code taken
// from byte 15 (group 0x30), byte 19 (group 0x40) or the port byte (frames).
QStringList Commands(CSimDeviceEngine &engine)
{
    QStringList commands;
    for (const auto &command : engine.Log()) {
        const int nGroup = command.At(14);
        // The code sits in a different byte for each group. A hello has group 0x30 and 0x80 in
        // byte 15, giving "20/30/80"; a version read has group 0x40 and 0x41 in byte 19, giving
        // "10/40/41"; a frame for port index 1 has group 0x10 and port byte 2, giving "20/10/02".
        const int nCode = nGroup == 0x30 ? command.At(15) : nGroup == 0x40 ? command.At(19) : command.At(12);
        commands << QStringLiteral("%1/%2/%3")
                        .arg(command.At(13), 2, 16, QLatin1Char('0'))
                        .arg(nGroup, 2, 16, QLatin1Char('0'))
                        .arg(nCode, 2, 16, QLatin1Char('0'));
    }
    return commands;
}

// Shared with Capture, because a Qt message handler is a plain function and cannot carry a list of
// its own. Clear it before installing the handler.
QStringList g_messages;

// While installed, this handler swallows whatever it does not keep, so tests hold it only around
// the call they watch.
void Capture(QtMsgType, const QMessageLogContext &, const QString &strMessage)
{
    if (strMessage.contains(QLatin1String("Port = ")))
        g_messages << strMessage;
}

} // namespace

// Most tests build their own rig, open an interface, clear the engine's log and only then set
// faults on the simulated device, so that the opening runs undisturbed. Time comes from the rig's
// clock, which the tests can read and move forward themselves.
class TestUsbLink : public QObject
{
    Q_OBJECT

private slots:
    void openHelloIdentifyAndFrames();
    void openHandleSettings_data();
    void openHandleSettings();
    void writeErrorCounting_data();
    void writeErrorCounting();
    void replyFaults_data();
    void replyFaults();
    void overfullQueueStopsAtBuffer();
    void staleAnswerIsDrained();
    void helloWithoutAnswerLeavesDeviceFlagged_data();
    void helloWithoutAnswerLeavesDeviceFlagged();
    void helloRejectedDropsNewDevice();
    void reopenOfOpenDeviceChangesNothing();
    void unplugReplugReopensBySerial();
    void closeUsbDevice_data();
    void closeUsbDevice();
    void closeUsbDevicesClosesOpenOnesOnly();
    void logUsbDeviceInfo_data();
    void logUsbDeviceInfo();
    void noKeyOpensNothing();
    void linkIsFoundThroughTheManager();
    void managerOperationsReachTheLink();
};

void TestUsbLink::openHelloIdentifyAndFrames()
{
    CUsbTestRig rig;
    // Product ids interleaved on the bus: each listing counts only its own.
    rig.bus.AddDevice(kDmx, "GD000012", "GD 512");
    rig.bus.AddDevice(kStandAlone, "SA000021", "GD SA");
    rig.bus.AddDevice(kDmx, "GD000011", "GD 512");
    rig.bus.AddDevice(kStandAlone, "SA000022", "GD SA");
    for (int i = 0; i < rig.bus.DeviceCount(); ++i)
        rig.bus.Device(i).Engine().SetFirmwareVersion(QByteArray("\x02\x00\x01\x05", 4));

    QCOMPARE(rig.Link().SetUsbPid(kDmx), 0);
    // Counting lists the interfaces of the product id set just before; two of the four on the bus
    // belong to it.
    QCOMPARE(rig.Link().CountUsbDevices(), 2);
    int nRows = 0;
    QCOMPARE(rig.bus.CreateDeviceInfoList(&nRows), 0);
    QCOMPARE(nRows, 2);
    for (int i = 0; i < nRows; ++i) {
        SFtdiDeviceInfo info;
        QCOMPARE(rig.bus.GetDeviceInfoDetail(i, &info), 0);
        QVERIFY(QByteArray(info.szSerial).startsWith("GD"));
    }
    // The arguments are the position in the manager's list, the driver's index within the current
    // listing, and the product id.
    QVERIFY(rig.Link().OpenUsbDevice(0, 0, kDmx));
    QVERIFY(rig.Link().OpenUsbDevice(1, 1, kDmx));

    // The product id has to change before the next listing. Driver indices then start at 0 again,
    // while list positions go on at 2.
    QCOMPARE(rig.Link().SetUsbPid(kStandAlone), 0);
    QCOMPARE(rig.Link().CountUsbDevices(), 2);
    // The list already holds two devices: list and driver indices differ.
    QVERIFY(rig.Link().OpenUsbDevice(2, 0, kStandAlone));
    QVERIFY(rig.Link().OpenUsbDevice(3, 1, kStandAlone));

    const QList<CDevice *> usb = rig.Manager().UsbDevices();
    QCOMPARE(usb.size(), 4);
    // In order of opening; the sorted list goes by product code (the
    // description) and serial number, known only once identified.
    const QByteArray aSerials[] = {"GD000012", "GD000011", "SA000021", "SA000022"};
    // The number is taken from the digits of the serial text: "GD000012" gives 12.
    const int anSerials[] = {12, 11, 21, 22};
    // "GD 512" sorts before "GD SA", and within "GD 512" serial 11 comes before 12. The interface
    // opened second therefore leads the sorted list.
    const QList<CDevice *> sorted = {usb.at(1), usb.at(0), usb.at(2), usb.at(3)};
    QCOMPARE(rig.Manager().Devices(), sorted);
    for (int i = 0; i < 4; ++i) {
        CDevice *pDevice = usb.at(i);
        QCOMPARE(pDevice->baSerialText, aSerials[i]);
        QCOMPARE(pDevice->nProductId, i < 2 ? kDmx : kStandAlone);
        QCOMPARE(pDevice->nClass, i < 2 ? 1 : 2);
        QCOMPARE(pDevice->strProductCode, QString::fromLatin1(i < 2 ? "GD 512" : "GD SA"));
        QCOMPARE(pDevice->nSerial, anSerials[i]);
        QCOMPARE(pDevice->nState, 0);
        QVERIFY(pDevice->bFirmwareKnown);

        CSimUsbDevice *pSim = rig.SimOf(pDevice);
        QVERIFY(pSim);
        QCOMPARE(pSim->nReadTimeoutMs, 2000);
        // Hello (write, configuration, 0x80) with no payload, then the
        // version read (read, firmware, 0x41).
        QCOMPARE(Commands(pSim->Engine()), QStringList({"20/30/80", "10/40/41"}));
        QVERIFY(pSim->Engine().Log().at(0).baPayload.isEmpty());
        // The whole hello block after the counter: reserved, port, class,
        // group, code, zeros, then the fixed 02 01.
        QCOMPARE(pSim->Engine().Log().at(0).baBlock.mid(1), QByteArray::fromHex("0000203080"
                                                                                "0000000000000000"
                                                                                "0201"));
        // The block begins at packet byte 10, so 0x41 at block index 9 is byte 19 of the packet,
        // where Commands looks for it. The counter at index 0 is skipped because it is not fixed.
        QCOMPARE(pSim->Engine().Log().at(1).baBlock.mid(1), QByteArray::fromHex("0000104000000000"
                                                                                "41"
                                                                                "00000000"
                                                                                "0201"));

        pSim->Engine().ClearLog();
        QByteArray baUniverse1(512, '\0');
        QByteArray baUniverse2(512, '\0');
        for (int c = 0; c < 512; ++c) {
            // The levels differ from channel to channel, between the two universes and from device
            // to device, so a shifted or swapped frame shows. For device 2 and channel index 40
            // the level is (280 + 2) & 0xFF = 26.
            baUniverse1[c] = char((c * 7 + i) & 0xFF);
            baUniverse2[c] = char((255 - c + i) & 0xFF);
        }
        QVERIFY(CDmxOutput::SendDmxUniverse(rig.Manager(), pDevice, 0, false,
                                            reinterpret_cast<const unsigned char *>(baUniverse1.constData())));
        QVERIFY(CDmxOutput::SendDmxUniverse(rig.Manager(), pDevice, 1, false,
                                            reinterpret_cast<const unsigned char *>(baUniverse2.constData())));
        QCOMPARE(Commands(pSim->Engine()), QStringList({"20/10/01", "20/10/02"}));
        QCOMPARE(pSim->Engine().Log().at(0).baPayload, baUniverse1);
        QCOMPARE(pSim->Engine().Log().at(1).baPayload, baUniverse2);
        // The simulator keeps the last frame of each port separately, so the second frame must not
        // have replaced the first.
        QCOMPARE(pSim->aLastFrame[0], baUniverse1);
        QCOMPARE(pSim->aLastFrame[1], baUniverse2);
        QCOMPARE(pSim->nFrames, 2);
    }
    // Frames ask for nothing and are not followed by a pause.
    rig.clock.ClearSleeps();
    QVERIFY(rig.SendFrame(usb.at(0), 0, false));
    QVERIFY(rig.clock.Sleeps().isEmpty());
}

void TestUsbLink::openHandleSettings_data()
{
    QTest::addColumn<bool>("bPurgeFails");
    QTest::newRow("purge works") << false;
    QTest::newRow("purge fails, opening goes on") << true;
}

void TestUsbLink::openHandleSettings()
{
    QFETCH(bool, bPurgeFails);
    CUsbTestRig rig;
    CSimUsbDevice &sim = rig.bus.AddDevice(kDmx, "GD000001", "GD 512");
    sim.bPurgeFails = bPurgeFails;
    // These bytes are waiting before the open. Where the purge fails, the opening still has to
    // find the real hello answer.
    sim.Inject("junk before the open", 0);

    CDevice *pDevice = rig.Open(0, 0, kDmx);
    QVERIFY(pDevice);
    QCOMPARE(sim.nReadTimeoutMs, 2000);
    QCOMPARE(sim.nWriteTimeoutMs, 2000);
    QCOMPARE(sim.nInSize, 576);
    QCOMPARE(sim.nOutSize, 576);
    // One attempt in both rows: a failed purge is not repeated.
    QCOMPARE(sim.nPurges, 1);
    // The 2 s wait after opening comes before the hello.
    QVERIFY(rig.clock.Sleeps().contains(2000));
    // The check above has made sure the list is not empty, which first() requires. Together they
    // show that no other sleep comes before this wait.
    QCOMPARE(rig.clock.Sleeps().first(), 2000);
}

// Each failed or short write adds 1 to nState, a good one sets it back to 0, and the tenth in a
// row closes the handle and sets -1. nFrames is the sum of both kinds of fault, so the faults are
// used up when the loop ends.
void TestUsbLink::writeErrorCounting_data()
{
    QTest::addColumn<int>("nFailWrites");
    QTest::addColumn<int>("nShortWrites");
    QTest::addColumn<int>("nFrames");
    QTest::addColumn<int>("nStateAfter");
    QTest::addColumn<int>("nStateAfterGoodFrame");

    QTest::newRow("nine failed, then a good one") << 9 << 0 << 9 << 9 << 0;
    QTest::newRow("ten failed close the handle") << 10 << 0 << 10 << -1 << -1;
    QTest::newRow("a short write is a failure") << 0 << 1 << 1 << 1 << 0;
    // Both kinds share one count: 9 + 1 reaches the limit of ten.
    QTest::newRow("nine failed and a short one") << 9 << 1 << 10 << -1 << -1;
}

void TestUsbLink::writeErrorCounting()
{
    QFETCH(int, nFailWrites);
    QFETCH(int, nShortWrites);
    QFETCH(int, nFrames);
    QFETCH(int, nStateAfter);
    QFETCH(int, nStateAfterGoodFrame);

    CUsbTestRig rig;
    CDevice *pDevice = rig.AddAndOpen(kDmx, "GD000001", "GD 512");
    QVERIFY(pDevice);
    CSimUsbDevice *pSim = rig.SimOf(pDevice);
    // The log has to be empty here, since the test later reads an empty log as proof that no close
    // command went out.
    pSim->Engine().ClearLog();
    pSim->nFailWrites = nFailWrites;
    pSim->nShortWrites = nShortWrites;

    for (int i = 0; i < nFrames; ++i)
        QVERIFY(!rig.SendFrame(pDevice, 0, false));
    QCOMPARE(pDevice->nState, nStateAfter);
    const bool bClosed = nStateAfter < 0;
    // Handle and state go together in this case: the handle is 0 exactly when the state is
    // negative.
    QCOMPARE(CUsbLink::HandleOf(pDevice) == 0, bClosed);
    QCOMPARE(rig.bus.OpenHandles(), bClosed ? 0 : 1);
    // Still listed either way; a closed one got no close command.
    QCOMPARE(rig.Manager().UsbDevices().size(), 1);
    QVERIFY(pSim->Engine().Log().isEmpty());
    // This flag is for missing answers; failed writes alone do not set it.
    QVERIFY(!pDevice->bNotResponding);

    // The simulator's faults are spent, so this write would succeed. A closed device must refuse
    // it all the same, since a frame does not reopen it.
    QCOMPARE(rig.SendFrame(pDevice, 0, false), !bClosed);
    QCOMPARE(pDevice->nState, nStateAfterGoodFrame);
}

// Result 0 is an accepted answer and 3 is none that could be used. Only silence past the limit,
// with bLimit set, marks the device with -1 and the flag. A damaged answer gives 3 as well but
// leaves the device open, as does silence without the limit.
void TestUsbLink::replyFaults_data()
{
    QTest::addColumn<QByteArray>("baPrefix");
    QTest::addColumn<int>("nChunks");
    QTest::addColumn<int>("nDelayMs");
    QTest::addColumn<bool>("bNoAnswer");
    QTest::addColumn<bool>("bBadSum");
    QTest::addColumn<bool>("bBadPreamble");
    QTest::addColumn<int>("nLength");
    QTest::addColumn<bool>("bLimit");
    QTest::addColumn<int>("nResult");
    QTest::addColumn<int>("nState");
    QTest::addColumn<bool>("bFlagged");

    const QByteArray none;
    QTest::newRow("three chunks after 12 34")
        << QByteArray("\x12\x34") << 3 << 0 << false << false << false << -1 << true << 0 << 0 << false;
    // Together with the row at 5.2 s this brackets the wait of five seconds: 4900 ms is still in
    // time, 5200 ms is not.
    QTest::newRow("answer at 4.9 s") << none << 1 << 4900 << false << false << false << -1 << true << 0 << 0 << false;
    QTest::newRow("no answer, limit") << none << 1 << 0 << true << false << false << -1 << true << 3 << -1 << true;
    QTest::newRow("answer at 5.2 s, limit")
        << none << 1 << 5200 << false << false << false << -1 << true << 3 << -1 << true;
    // Without the limit the wait ends with the same result, but the device keeps state 0 and can
    // be used further.
    QTest::newRow("no answer, no limit") << none << 1 << 0 << true << false << false << -1 << false << 3 << 0 << false;
    QTest::newRow("bad sum") << none << 1 << 0 << false << true << false << -1 << true << 3 << 0 << false;
    QTest::newRow("bad preamble") << none << 1 << 0 << false << false << true << -1 << true << 3 << 0 << false;
    QTest::newRow("length 600 in the header")
        << none << 1 << 0 << false << false << false << 600 << true << 3 << 0 << false;
}

void TestUsbLink::replyFaults()
{
    QFETCH(QByteArray, baPrefix);
    QFETCH(int, nChunks);
    QFETCH(int, nDelayMs);
    QFETCH(bool, bNoAnswer);
    QFETCH(bool, bBadSum);
    QFETCH(bool, bBadPreamble);
    QFETCH(int, nLength);
    QFETCH(bool, bLimit);
    QFETCH(int, nResult);
    QFETCH(int, nState);
    QFETCH(bool, bFlagged);

    CUsbTestRig rig;
    CDevice *pDevice = rig.AddAndOpen(kDmx, "GD000001", "GD 512");
    QVERIFY(pDevice);
    CSimUsbDevice *pSim = rig.SimOf(pDevice);
    // The identity is changed after the opening, so these six bytes can only have come with the
    // answer to the hello sent below.
    pSim->Engine().SetIdentity(QByteArray("\x20\x01\x00\x00\x00\x07", 6));
    pSim->baStrayPrefix = baPrefix;
    pSim->nAnswerChunks = nChunks;
    pSim->nAnswerDelayMs = nDelayMs;
    pSim->bNoAnswer = bNoAnswer;
    pSim->bBadSum = bBadSum;
    pSim->bBadPreamble = bBadPreamble;
    pSim->nLengthOverride = nLength;
    // Kept for comparison: a row ending in state -1 must still have this handle, unlike a device
    // lost to write errors.
    const FtdiHandle hHandle = CUsbLink::HandleOf(pDevice);

    // The hello is put together in the manager's own packet. SendPacket sends that packet and,
    // with its second argument true, waits for the answer, which is then read through the same
    // Packet().
    QVERIFY(rig.Manager().BuildHello());
    const qint64 nStart = rig.clock.ElapsedMs();
    QCOMPARE(rig.Manager().SendPacket(pDevice, true, bLimit), nResult);
    QCOMPARE(pDevice->nState, nState);
    QCOMPARE(pDevice->bNotResponding, bFlagged);
    // The driver handle is never closed by a reply wait.
    QCOMPARE(CUsbLink::HandleOf(pDevice), hHandle);
    QCOMPARE(rig.bus.OpenHandles(), 1);
    // However the answer goes wrong, the wait ends by the five seconds.
    QVERIFY(rig.clock.ElapsedMs() - nStart <= 5001);
    if (nResult == 0) {
        // The length comes first because the next check reads six bytes from the payload.
        QCOMPARE(rig.Manager().Packet().ReplyPayloadLength(), 6);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(rig.Manager().Packet().ReplyPayload()), 6),
                 QByteArray("\x20\x01\x00\x00\x00\x07", 6));
    }
}

void TestUsbLink::overfullQueueStopsAtBuffer()
{
    CUsbTestRig rig;
    CDevice *pDevice = rig.AddAndOpen(kDmx, "GD000001", "GD 512");
    QVERIFY(pDevice);
    CSimUsbDevice *pSim = rig.SimOf(pDevice);
    // A 29-byte answer with 571 bytes behind it: 600 waiting at once, 1 ms
    // after the write (so the drain before the write does not see them).
    const QByteArray baAnswer = pSim->Engine().MakePacket(QByteArray(16, '\0'), QByteArray());
    // This is the size of a packet without payload; a frame with 512 levels makes 541 bytes of it.
    QCOMPARE(baAnswer.size(), 29);
    // The engine's own answer is held back, so the injected bytes are all that arrives.
    pSim->bNoAnswer = true;
    pSim->Inject(baAnswer + QByteArray(571, '\x77'), rig.clock.ElapsedMs() + 1);

    QVERIFY(rig.Manager().BuildHello());
    // The answer at the front is complete and accepted, whatever follows it in the buffer.
    QCOMPARE(rig.Manager().SendPacket(pDevice, true, true), 0);
    // Reading stops when the buffer holds 560 bytes, so 600 - 560 = 40 stay with the driver.
    QCOMPARE(rig.Manager().Packet().Received(), 560);
    QCOMPARE(pSim->Queued(), 40);
    QCOMPARE(pDevice->nState, 0);

    // The 40 left over are not taken for the next answer.
    pSim->bNoAnswer = false;
    pSim->Engine().SetFirmwareVersion(QByteArray("\x01\x02\x03\x04", 4));
    // The queue is emptied before the next command is written, so the 40 old bytes cannot be read
    // as the start of the version answer.
    QVERIFY(rig.Manager().ReadFirmwareVersion(pDevice));
    QCOMPARE(rig.Manager().FirmwareVersionText(), QStringLiteral("1.2.3.4"));
}

void TestUsbLink::staleAnswerIsDrained()
{
    CUsbTestRig rig;
    CDevice *pDevice = rig.AddAndOpen(kDmx, "GD000001", "GD 512");
    QVERIFY(pDevice);
    CSimUsbDevice *pSim = rig.SimOf(pDevice);
    // A hello answer of six bytes would pass for a version if it were taken.
    pSim->Engine().SetIdentity(QByteArray("\x20\x01\x09\x09\x09\x09", 6));
    pSim->Engine().SetFirmwareVersion(QByteArray("\x02\x00\x01\x07", 4));
    // The answer comes 200 ms after the wait of five seconds has ended, so it belongs to a command
    // already given up.
    pSim->nAnswerDelayMs = 5200;
    QVERIFY(rig.Manager().BuildHello());
    // Sent without the limit, so the missed answer leaves the device open for the version read.
    QCOMPARE(rig.Manager().SendPacket(pDevice, true, false), 3);
    QCOMPARE(pDevice->nState, 0);

    // About 5.0 s have passed in the wait; 300 ms more take the clock beyond 5.2 s, and the late
    // answer is now in the queue.
    rig.clock.Advance(300);
    QVERIFY(pSim->Queued() > 0);
    // The version read must be answered at once. Only the old hello answer may be late.
    pSim->nAnswerDelayMs = 0;
    QVERIFY(rig.Manager().ReadFirmwareVersion(pDevice));
    QCOMPARE(rig.Manager().FirmwareVersionText(), QStringLiteral("2.0.1.7"));
    // Both answers are gone, the stale one thrown away and the new one read in full.
    QCOMPARE(pSim->Queued(), 0);
}

void TestUsbLink::helloWithoutAnswerLeavesDeviceFlagged_data()
{
    QTest::addColumn<int>("nAnswers");
    QTest::newRow("no answer to hello") << 0;
    QTest::newRow("hello answered, version read not") << 1;
}

void TestUsbLink::helloWithoutAnswerLeavesDeviceFlagged()
{
    QFETCH(int, nAnswers);
    CUsbTestRig rig;
    CSimUsbDevice &sim = rig.bus.AddDevice(kDmx, "GD000001", "GD 512");
    // A budget of 0 keeps the interface silent from the start. With 1 it answers the hello and
    // goes silent at the version read; both have to end the same way.
    sim.nAnswerBudget = nAnswers;
    // The open call returns null although the device stays listed, so it has to be fetched from
    // the manager.
    QVERIFY(!rig.Open(0, 0, kDmx));
    QCOMPARE(rig.Manager().Devices().size(), 1);
    QCOMPARE(rig.Manager().UsbDevices().size(), 1);
    CDevice *pDevice = rig.Manager().UsbDevices().first();
    QCOMPARE(pDevice->nState, -1);
    QVERIFY(pDevice->bNotResponding);
    // IsOpen goes by the state and not by the handle, which is still there at this point.
    QVERIFY(!pDevice->IsOpen());
    // The handle stays for a later firmware renewal, until the interfaces
    // are closed: no close command to it, but the handle goes.
    QVERIFY(CUsbLink::HandleOf(pDevice) != 0);
    sim.Engine().ClearLog();
    // Closing has to release such a handle too, although the device does not count as open.
    rig.Manager().CloseAllDevices();
    QVERIFY(sim.Engine().Log().isEmpty());
    QCOMPARE(rig.bus.OpenHandles(), 0);
}

void TestUsbLink::helloRejectedDropsNewDevice()
{
    CUsbTestRig rig;
    CSimUsbDevice &sim = rig.bus.AddDevice(kDmx, "GD000001", "GD 512");
    // The interface does answer, but with a wrong sum. Unlike silence, which leaves a flagged
    // device in the list, this removes the new device altogether.
    sim.bBadSum = true;
    QVERIFY(!rig.Open(0, 0, kDmx));
    QVERIFY(rig.Manager().UsbDevices().isEmpty());
    QVERIFY(rig.Manager().Devices().isEmpty());
    // Its handle went with it, so a later attempt can open the chip again.
    QCOMPARE(rig.bus.OpenHandles(), 0);
    sim.bBadSum = false;
    QVERIFY(rig.Open(0, 0, kDmx));
}

void TestUsbLink::reopenOfOpenDeviceChangesNothing()
{
    CUsbTestRig rig;
    CDevice *pDevice = rig.AddAndOpen(kDmx, "GD000001", "GD 512");
    QVERIFY(pDevice);
    CSimUsbDevice *pSim = rig.SimOf(pDevice);
    const FtdiHandle hHandle = CUsbLink::HandleOf(pDevice);
    const int nLogged = int(pSim->Engine().Log().size());
    const qint64 nNow = rig.clock.ElapsedMs();

    // Null here means "nothing opened by this call"; the device that is already open goes on
    // working.
    QVERIFY(!rig.Open(0, 0, kDmx));
    QCOMPARE(pDevice->nState, 0);
    QCOMPARE(CUsbLink::HandleOf(pDevice), hHandle);
    QCOMPARE(int(pSim->Engine().Log().size()), nLogged);
    // No time has passed, so the call returned before the 2 s wait that belongs to an opening.
    QCOMPARE(rig.clock.ElapsedMs(), nNow);
    QCOMPARE(rig.Manager().UsbDevices().size(), 1);
}

void TestUsbLink::unplugReplugReopensBySerial()
{
    CUsbTestRig rig;
    CDevice *pDevice = rig.AddAndOpen(kDmx, "GD000007", "GD 512");
    QVERIFY(pDevice);
    CSimUsbDevice *pSim = rig.SimOf(pDevice);
    // Never opened by this test. Once the first interface is unplugged this one is alone on the
    // bus, and a reopen that went by driver index 0 instead of the serial number would wrongly
    // take it.
    rig.bus.AddDevice(kDmx, "GD000008", "GD 512");

    rig.bus.Unplug(*pSim);
    // An unplugged interface is noticed only by its failing writes. Nine of them leave the device
    // open; the tenth, after the loop, closes it.
    for (int i = 0; i < 9; ++i) {
        QVERIFY(!rig.SendFrame(pDevice, 0, false));
        QVERIFY(pDevice->IsOpen());
    }
    QVERIFY(!rig.SendFrame(pDevice, 0, false));
    QCOMPARE(pDevice->nState, -1);
    QCOMPARE(CUsbLink::HandleOf(pDevice), FtdiHandle(0));
    // Closed and unplugged: reopening fails and leaves it closed.
    QVERIFY(!rig.Open(0, 0, kDmx));
    QCOMPARE(pDevice->nState, -1);

    // Back, now behind the other chip: index 1 instead of 0.
    rig.bus.Replug(*pSim, 1);
    pSim->Engine().ClearLog();
    // An identity different from the one at the first opening shows whether the device is really
    // asked again.
    pSim->Engine().SetIdentity(QByteArray("\x20\x01", 2));
    // The call still names driver index 0. The serial text kept in the device leads to the right
    // chip at index 1.
    CDevice *pReopened = rig.Open(0, 0, kDmx);
    // The same object is used again, so pointers to the device stay valid through an unplug and a
    // reopen.
    QCOMPARE(pReopened, pDevice);
    QCOMPARE(pDevice->nState, 0);
    QCOMPARE(pDevice->baSerialText, QByteArray("GD000007"));
    // The stored index follows the chip to its new place.
    QCOMPARE(pDevice->nFtdiIndex, 1);
    QCOMPARE(rig.bus.DeviceOf(CUsbLink::HandleOf(pDevice)), pSim);
    // Identified again: hello, version, and the new identity taken.
    QCOMPARE(Commands(pSim->Engine()), QStringList({"20/30/80", "10/40/41"}));
    // The first byte of the new identity, 0x20, is now the mode.
    QCOMPARE(pDevice->ucMode, 0x20);
    QVERIFY(pDevice->bPort2);
    QCOMPARE(rig.Manager().UsbDevices().size(), 1);
    QVERIFY(rig.SendFrame(pDevice, 0, false));
    QCOMPARE(pSim->nFrames, 1);
}

void TestUsbLink::closeUsbDevice_data()
{
    QTest::addColumn<bool>("bCloseAnswered");
    QTest::newRow("close answered: device removed") << true;
    QTest::newRow("close failed: listed, closed") << false;
}

void TestUsbLink::closeUsbDevice()
{
    QFETCH(bool, bCloseAnswered);
    CUsbTestRig rig;
    CDevice *pDevice = rig.AddAndOpen(kDmx, "GD000001", "GD 512");
    QVERIFY(pDevice);
    CSimUsbDevice *pSim = rig.SimOf(pDevice);
    pSim->Engine().ClearLog();
    // Only the answer is spoiled. The command itself arrives, which is why the log is the same in
    // both rows.
    pSim->bBadSum = !bCloseAnswered;

    QCOMPARE(rig.Link().CloseUsbDevice(pDevice), bCloseAnswered);
    QCOMPARE(Commands(pSim->Engine()), QStringList({"20/30/82"}));
    // The handle is released whether or not the close was answered.
    QCOMPARE(rig.bus.OpenHandles(), 0);
    if (bCloseAnswered) {
        QVERIFY(rig.Manager().UsbDevices().isEmpty());
    } else {
        QCOMPARE(rig.Manager().UsbDevices().size(), 1);
        // pDevice may be looked at only in this branch; after an answered close the device has
        // been removed.
        QCOMPARE(pDevice->nState, -1);
        QCOMPARE(CUsbLink::HandleOf(pDevice), FtdiHandle(0));
    }
}

void TestUsbLink::closeUsbDevicesClosesOpenOnesOnly()
{
    CUsbTestRig rig;
    CDevice *pOpen = rig.AddAndOpen(kDmx, "GD000001", "GD 512");
    CDevice *pLost = rig.AddAndOpen(kDmx, "GD000002", "GD 512");
    QVERIFY(pOpen && pLost);
    // Ten failed frames close this device but leave it listed, so the list now holds one open and
    // one closed.
    rig.SimOf(pLost)->nFailWrites = 10;
    for (int i = 0; i < 10; ++i)
        rig.SendFrame(pLost, 0, false);
    QCOMPARE(pLost->nState, -1);
    rig.SimOf(pOpen)->Engine().ClearLog();
    rig.SimOf(pLost)->Engine().ClearLog();

    rig.Link().CloseUsbDevices();
    QCOMPARE(Commands(rig.SimOf(pOpen)->Engine()), QStringList({"20/30/82"}));
    // A device that is already closed gets no close command.
    QVERIFY(rig.SimOf(pLost)->Engine().Log().isEmpty());
    // Unlike CloseUsbDevice with its answer received, closing them all leaves every device in the
    // list.
    QCOMPARE(rig.Manager().UsbDevices().size(), 2);
    QCOMPARE(rig.bus.OpenHandles(), 0);

    // Through the manager: the same, then the list is emptied.
    rig.Manager().CloseAllDevices();
    QVERIFY(rig.Manager().UsbDevices().isEmpty());
}

void TestUsbLink::logUsbDeviceInfo_data()
{
    QTest::addColumn<QByteArray>("baSerial");
    QTest::addColumn<QByteArray>("baDescription");
    QTest::newRow("plain texts") << QByteArray("GD000042") << QByteArray("GD 512 TRIG");
    // The driver's texts come from the device: they are printed as they are.
    QTest::newRow("texts with percent signs") << QByteArray("GD%1%000042") << QByteArray("GD %8 %9 TRIG");
}

void TestUsbLink::logUsbDeviceInfo()
{
    QFETCH(QByteArray, baSerial);
    QFETCH(QByteArray, baDescription);
    CUsbTestRig rig;
    rig.bus.AddDevice(kDmx, baSerial, baDescription);
    g_messages.clear();
    QtMessageHandler previous = qInstallMessageHandler(Capture);
    // The line is for developers: printed only when the logging rules ask.
    QLoggingCategory::setFilterRules(QStringLiteral("glimdeck.usb.debug=true"));
    CDevice *pDevice = rig.Open(0, 0, kDmx);
    // The logging rules and the handler are put back before the first check. QVERIFY leaves the
    // function when it fails, and the tests after this one would otherwise run with both still
    // changed.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    QVERIFY(pDevice);

    QCOMPARE(g_messages.size(), 1);
    const QString strLine = g_messages.first();
    const QStringList labels = {" Port = ",         " Flags = ",       " Type = ",   " ID = ",        " LocId = ",
                                " SerialNumber = ", " Description = ", " Handle = ", " Dev Handle = "};
    int nAt = -1;
    for (const QString &strLabel : labels) {
        // Each search starts behind the label found before, so the labels must be present and in
        // this order. A missing one gives -1, which is not greater than nAt.
        const int nNext = strLine.indexOf(strLabel, nAt + 1);
        QVERIFY2(nNext > nAt, qPrintable(strLabel));
        nAt = nNext;
    }
    QVERIFY(strLine.startsWith(" Port = 0 "));
    // A text inserted by one arg() call is searched again by the next, so "%8" within a
    // description could be replaced. The comparison with the full texts shows that they come
    // through unchanged.
    QVERIFY(strLine.contains(" SerialNumber = " + QString::fromLatin1(baSerial) +
                             " Description = " + QString::fromLatin1(baDescription) + " Handle = "));
    QVERIFY(strLine.endsWith(QStringLiteral(" Dev Handle = %1").arg(quint64(CUsbLink::HandleOf(pDevice)))));
    // The upper 16 bits are the vendor id 0x0403, the lower 16 the product id 0x9320.
    QCOMPARE(pDevice->nFtdiId, quint32(0x04039320));
    QCOMPARE(pDevice->baDescription, baDescription);
    QCOMPARE(pDevice->strModel, QString::fromLatin1(baDescription));

    // Without an info list: no line, nothing filled in.
    rig.bus.bFailInfoList = true;
    // A marker in place of the description read before, so that a call which overwrites or empties
    // the field is noticed.
    pDevice->baDescription = "kept";
    g_messages.clear();
    previous = qInstallMessageHandler(Capture);
    rig.Link().LogUsbDeviceInfo(pDevice);
    qInstallMessageHandler(previous);
    QVERIFY(g_messages.isEmpty());
    QCOMPARE(pDevice->baDescription, QByteArray("kept"));
}

void TestUsbLink::noKeyOpensNothing()
{
    CTestClock clock;
    CSimUsbBus bus(clock);
    CSimUsbDevice &sim = bus.AddDevice(kDmx, "GD000001", "GD 512");
    // An empty configuration has no device key. The manager and link are put together by hand
    // because the rig's own manager is able to open interfaces.
    CDeviceManager manager(CDeviceIoConfig(), clock);
    auto pLink = std::make_unique<CUsbLink>(manager, bus);
    CUsbLink *pRaw = pLink.get();
    manager.SetLink(std::move(pLink));
    pRaw->SetUsbPid(kDmx);
    QVERIFY(!pRaw->OpenUsbDevice(0, 0, kDmx));
    // The interface is on the bus and would answer, yet not one byte goes to it without a key.
    QCOMPARE(sim.nWrites, 0);
    QCOMPARE(bus.OpenHandles(), 0);
}

void TestUsbLink::linkIsFoundThroughTheManager()
{
    CUsbTestRig rig;
    QCOMPARE(CUsbLink::Of(rig.Manager()), &rig.Link());
    CTestClock clock;
    CDeviceManager bare(CDeviceIoConfig(), clock);
    // A manager without a USB link gives null, so a caller of Of has to check the result.
    QCOMPARE(CUsbLink::Of(bare), static_cast<CUsbLink *>(nullptr));
}

void TestUsbLink::managerOperationsReachTheLink()
{
    CUsbTestRig rig;
    // From here the calls go to the manager and not to the link, and must have the same effect.
    CDeviceManager &manager = rig.Manager();
    rig.bus.AddDevice(kDmx, "GD000001", "GD 512");
    rig.bus.AddDevice(kDmx, "GD000002", "GD 512");
    rig.bus.AddDevice(kStandAlone, "SA000001", "GD SA");

    QCOMPARE(manager.SetUsbPid(kStandAlone), 0);
    QCOMPARE(manager.CountUsbDevices(), 1);
    QCOMPARE(manager.SetUsbPid(kDmx), 0);
    QCOMPARE(manager.CountUsbDevices(), 2);
    // List position 0 but driver index 1: the serial text checked below shows that the driver
    // index chooses the interface.
    CDevice *pDevice = manager.OpenUsbDevice(0, 1, kDmx);
    QVERIFY(pDevice);
    QCOMPARE(pDevice->baSerialText, QByteArray("GD000002"));
    CSimUsbDevice *pSim = rig.SimOf(pDevice);
    pSim->Engine().ClearLog();

    QByteArray baLevels(512, '\0');
    for (int c = 0; c < 512; ++c)
        baLevels[c] = char(c & 0xFF);
    QVERIFY(manager.SendDmxUniverse(pDevice, 0, false, reinterpret_cast<const unsigned char *>(baLevels.constData())));
    manager.CloseUsbDevices();
    // One frame and one close command, in that order, although the frame asked for no answer.
    QCOMPARE(Commands(pSim->Engine()), QStringList({"20/10/01", "20/30/82"}));
    QCOMPARE(pSim->Engine().Log().at(0).baPayload, baLevels);
    // Closed, still listed: the caller deletes.
    QCOMPARE(manager.UsbDevices(), QList<CDevice *>{pDevice});
    QVERIFY(!pDevice->IsOpen());

    // A manager without links does nothing and says so.
    CTestClock clock;
    CDeviceIoConfig config;
    // This manager does have a key, so the refusals below come from the missing links alone.
    config.Parse("DeviceKey=" + CSimUsbBus::TestKey().toHex() + "\n");
    CDeviceManager bare(config, clock);
    // Setting the product id reports 0 on success, so failure is any other value.
    QVERIFY(bare.SetUsbPid(kDmx) != 0);
    QCOMPARE(bare.CountUsbDevices(), 0);
    QVERIFY(!bare.OpenUsbDevice(0, 0, kDmx));
    QVERIFY(!bare.OpenNetworkSocket(QStringLiteral("127.0.0.1"), true));
    QCOMPARE(bare.StopNetworkSearch(), 0);
    QVERIFY(!bare.OpenNetworkDevice(0));
    QVERIFY(bare.Devices().isEmpty());
}

QTEST_GUILESS_MAIN(TestUsbLink)
#include "tst_usblink.moc"
