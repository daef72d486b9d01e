// Firmware renewal against simulated interfaces with a boot loader: the
// exact frames and texts of an upload, every failure path, the start checks,
// the file chosen for each kind and what becomes of a device that no longer
// answered.
#include <QtTest>
#include <functional>

#include "firmwareprogressrecorder.h"
#include "firmwarerig.h"
#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/dmxoutput.h"
#include "io/firmware/firmwareuploader.h"
#include "io/usb/usblink.h"
#include "simdeviceengine.h"

namespace {

using Fault = std::function<void(CSimBootLoader &, CSimUsbDevice &)>;

// The progress recorder keeps the opening and closing of the window in the same list as the texts,
// so one list comparison also checks that the window opens before the first text and closes after
// the last.
const QString kShow = QStringLiteral("<show>");
const QString kClose = QStringLiteral("<close>");
const QString kInit = QStringLiteral("Initializing Interface");
const QString kErase = QStringLiteral("Erasing Flash...");
const QString kErased = QStringLiteral("...Succeeded");
// Shown once for each wait that ends without an acknowledgement. A command that is never
// acknowledged gives four of these in a row before the upload is given up.
const QString kTimeout = QStringLiteral("Timeout Error - Retrying");
const QString kFlush = QStringLiteral("Failed to Flush Buffers");
const QString kSuccess = QStringLiteral("Successfully downloaded to device");
const QString kFailure = QStringLiteral("Failed to download device");

// The count shown before a data frame includes that frame's bytes: 40 bytes in frames of 16 give
// 40, 24 and 8, and a final 0 once nothing is left.
QString Remaining(int nBytes)
{
    return QStringLiteral("Uploading... (Remaining Bytes: %1)").arg(nBytes);
}

// Bytes whose sums overflow a byte, so a sum kept wider than 8 bits shows.
QByteArray Image(int nSize)
{
    QByteArray baImage;
    // Gives 200, 237, 18, 55 and so on; the first two already add up to 437. The pattern depends
    // only on the index, so images of different sizes share their beginning and differ in length
    // alone.
    for (int i = 0; i < nSize; ++i)
        baImage.append(char((200 + 37 * i) & 0xFF));
    return baImage;
}

// Takes ints because a constant such as 0xCC does not fit a signed char and would be rejected as
// narrowing inside braces; the cast to char happens here instead.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray ba;
    for (int n : values)
        ba.append(char(n));
    return ba;
}

// Collects what the boot loader received in reply to its status frames, one byte for each: 0xCC
// accepts the frame, 0x33 rejects it. A status frame that got no reply adds nothing, so the length
// matters as much as the values.
QByteArray Answers(const CSimBootLoader &bootLoader)
{
    QByteArray ba;
    for (unsigned char uc : bootLoader.StatusAnswers())
        ba.append(char(uc));
    return ba;
}

// The frames the boot loader took, as "command:data bytes".
QStringList FrameShapes(const CSimBootLoader &bootLoader)
{
    QStringList shapes;
    // The first byte is the command and is left out of the size: a nine-byte frame starting with
    // 0x21 becomes "21:8". The cast to quint8 keeps a command above 0x7F from turning negative
    // where char is signed. A frame must hold at least its command byte, as at(0) needs one.
    for (const QByteArray &baFrame : bootLoader.Frames())
        shapes << QStringLiteral("%1:%2").arg(quint8(baFrame.at(0)), 2, 16, QLatin1Char('0')).arg(baFrame.size() - 1);
    return shapes;
}

// How startChecks spoils the device before it asks for an upload.
enum EStartSetup
{
    // Leaves the device usable, for the rows where the missing file or the missing entry code is
    // the only obstacle.
    OpenDevice,
    ClosedNotMarked,
    ClassZero,
    NetworkDevice,
    // The device asks for the stand-alone file while the folder holds only the plain class 1 file.
    StandAloneWithoutItsFile
};

} // namespace

// Lets a test table carry a Fault in a column and QFETCH read it back. The macro specializes a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Fault)

class TestFirmwareUpload : public QObject
{
    Q_OBJECT

private slots:
    void fortyByteImage();
    void emptyImage();
    void oversizedFileIsNotSent();
    // Qt Test pairs the two slots by name: the one ending in _data fills the table first, then the
    // test runs once for each row. Renaming one without the other breaks the pair.
    void failurePaths_data();
    void failurePaths();
    void startChecks_data();
    void startChecks();
    void fileByKind_data();
    void fileByKind();
    void setUsbKind_data();
    void setUsbKind();
    void markedDeviceEndsClosed_data();
    void markedDeviceEndsClosed();
};

// The reference run without faults. Forty bytes split into 16, 16 and 8, so full frames and a
// short last one are both covered.
void TestFirmwareUpload::fortyByteImage()
{
    CFirmwareRig rig;
    CDevice *pDevice = rig.AddDevice(false);
    QVERIFY(pDevice && pDevice->IsOpen());
    const QByteArray baImage = Image(40);
    QVERIFY(rig.WriteFile(QStringLiteral("VX01.aeb"), baImage));
    CSimBootLoader &bootLoader = rig.BootLoader(pDevice);
    CSimDeviceEngine &engine = rig.Sim(pDevice).Engine();
    // Opening the device has already talked to the engine. The log and the recorded sleeps are
    // emptied here so that the exact counts below cover the upload alone.
    engine.ClearLog();
    rig.clock.ClearSleeps();

    // While the upload runs, the window's event processing may run the show
    // tick: no DMX frame may get between the boot frames.
    CFirmwareProgressRecorder progress;
    QList<bool> framesSent;
    bool bBusySeen = false;
    // Runs inside UpdateFirmware, at each text. Remaining(24) comes after the first data frame and
    // before the second, which puts the DMX attempt in the middle of the transfer.
    progress.onText = [&](const QString &strText) {
        if (strText == Remaining(24)) {
            framesSent << rig.Manager().IsBusy();
            unsigned char aucLevels[CDmxOutput::kUniverseSize] = {};
            framesSent << CDmxOutput::SendDmxUniverse(rig.Manager(), pDevice, 1, false, aucLevels);
        }
        // The busy state must already be over when the success text appears, although the window
        // is still open and UpdateFirmware has not returned.
        if (strText == kSuccess)
            bBusySeen = rig.Manager().IsBusy();
    };

    // Starts with a leftover text to show that a successful upload empties the string rather than
    // leaving it alone.
    QString strError = QStringLiteral("stale");
    const int nResult = rig.Manager().UpdateFirmware(pDevice, strError, &progress, rig.folder.path());

    QCOMPARE(nResult, int(CDeviceManager::FirmwareSucceeded));
    QVERIFY(strError.isEmpty());
    QCOMPARE(progress.events, QStringList({kShow, kInit, kErase, kErased, Remaining(40), Remaining(24), Remaining(8),
                                           Remaining(0), kSuccess, kClose}));
    // The first value is IsBusy during the transfer, the second the result of SendDmxUniverse: the
    // manager is busy and the frame is turned down.
    QCOMPARE(framesSent, QList<bool>({true, false}));
    QVERIFY(!bBusySeen);

    // The entry packet: one packet the interface could decipher and sum,
    // with our code as payload.
    QCOMPARE(engine.Log().size(), 1);
    const CSimDeviceEngine::CCommand &entry = engine.Log().at(0);
    QCOMPARE(int(entry.At(13)), 0x20);
    QCOMPARE(int(entry.At(14)), 0x40);
    QCOMPARE(int(entry.At(19)), 0x10);
    QCOMPARE(entry.baPayload, CFirmwareRig::EntryCode());
    QCOMPARE(engine.BadPackets(), 0);

    // The download command 0x21 and each data frame 0x24 are followed by a status request 0x23,
    // which makes four requests for this image. The reset 0x25 comes last, and no status is asked
    // for after it.
    QCOMPARE(FrameShapes(bootLoader),
             QStringList({"21:8", "23:0", "24:16", "23:0", "24:16", "23:0", "24:8", "23:0", "25:0"}));
    // After the command come two four-byte numbers, high byte first: the address 0x00002800, then
    // the size 0x00000028, which is 40. The two 0x28 bytes are unrelated; one belongs to the
    // address, the other is the size.
    QCOMPARE(bootLoader.Frames().at(0), Bytes({0x21, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 40}));
    QCOMPARE(bootLoader.BadFrames(), 0);
    // One acceptance for each of the four status requests.
    QCOMPARE(Answers(bootLoader), QByteArray(4, char(0xCC)));
    QCOMPARE(bootLoader.Resets(), 1);
    QCOMPARE(bootLoader.ImageAddress(), quint32(0x2800));
    QCOMPARE(bootLoader.Image(), baImage);
    QVERIFY(!bootLoader.IsActive());

    // After the entry packet, after the download command, before the reset
    // and before the window closes.
    QCOMPARE(rig.clock.Sleeps(), QList<int>({2000, 2000, 2000, 2000}));
    // An open device stays open: the user restarts it.
    QVERIFY(pDevice->IsOpen());
}

// A file that exists but holds nothing counts as a valid image: size 0 is announced, its status is
// checked and the reset follows with no data frame between. A missing file, by contrast, stops the
// upload before it starts.
void TestFirmwareUpload::emptyImage()
{
    CFirmwareRig rig;
    CDevice *pDevice = rig.AddDevice(false);
    QVERIFY(pDevice);
    QVERIFY(rig.WriteFile(QStringLiteral("VX01.aeb"), QByteArray()));
    CFirmwareProgressRecorder progress;
    QString strError;

    const int nResult = rig.Manager().UpdateFirmware(pDevice, strError, &progress, rig.folder.path());

    QCOMPARE(nResult, int(CDeviceManager::FirmwareSucceeded));
    QCOMPARE(progress.events, QStringList({kShow, kInit, kErase, kErased, Remaining(0), kSuccess, kClose}));
    const CSimBootLoader &bootLoader = rig.BootLoader(pDevice);
    QCOMPARE(FrameShapes(bootLoader), QStringList({"21:8", "23:0", "25:0"}));
    // Same address as for any image, with all four size bytes zero.
    QCOMPARE(bootLoader.Frames().at(0), Bytes({0x21, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00}));
    QCOMPARE(bootLoader.Resets(), 1);
    QVERIFY(bootLoader.Image().isEmpty());
}

void TestFirmwareUpload::oversizedFileIsNotSent()
{
    // Far larger than any interface flash: the wrong file. It is neither
    // read into memory nor announced to the boot loader.
    CFirmwareRig rig;
    CDevice *pDevice = rig.AddDevice(false);
    QVERIFY(pDevice);
    QFile file(rig.folder.filePath(QStringLiteral("VX01.aeb")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Sets the length without writing any content. One byte over the limit is the smallest size
    // that has to be refused.
    QVERIFY(file.resize(CFirmwareUploader::kMaxImageSize + 1));
    file.close();
    CSimUsbDevice &sim = rig.Sim(pDevice);
    // Opening the device may already have written to it, so the counter is compared with its value
    // before the upload, not with zero.
    const int nWrites = sim.nWrites;
    CFirmwareProgressRecorder progress;
    QString strError;

    const int nResult = rig.Manager().UpdateFirmware(pDevice, strError, &progress, rig.folder.path());

    // The size is checked after the start checks: the result is a failed upload, with the window
    // shown and closed, and not FirmwareNotStarted. The initializing text is absent because the
    // interface has not been addressed yet.
    QCOMPARE(nResult, int(CDeviceManager::FirmwareFailed));
    QCOMPARE(strError, kFailure);
    QCOMPARE(progress.events, QStringList({kShow, kFailure, kClose}));
    QCOMPARE(sim.nWrites, nWrites);
    QCOMPARE(rig.BootLoader(pDevice).EntryPackets(), 0);
}

// Each row spoils one thing and lists the texts, the replies to status frames, whether a reset
// went out and the result. The image is always 40 bytes, so the texts show how far the upload
// came.
void TestFirmwareUpload::failurePaths_data()
{
    // Called with the boot loader and the USB device just before the upload. An empty Fault
    // changes nothing.
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("wrongEntryCode");
    QTest::addColumn<QStringList>("texts"); // between "<show>" and "<close>"
    QTest::addColumn<QByteArray>("statusAnswers");
    QTest::addColumn<bool>("resetSent");
    QTest::addColumn<int>("result");

    const int nFailed = CDeviceManager::FirmwareFailed;
    const int nSucceeded = CDeviceManager::FirmwareSucceeded;
    const QByteArray baAck(1, char(0xCC));
    const QByteArray baNak(1, char(0x33));
    const QStringList allData = {Remaining(40), Remaining(24), Remaining(8), Remaining(0)};

    // A fault names a command and which occurrence of it is hit, here the second 0x24. The two
    // acceptances belong to the download command and the first data frame. A refusal ends the
    // upload at once, whereas silence leads to a resend.
    QTest::newRow("second data frame refused")
        << Fault([](CSimBootLoader &b, CSimUsbDevice &) {
               b.refuse << CSimBootLoader::SFault{0x24, 2};
           })
        << false
        << QStringList({kInit, kErase, kErased, Remaining(40), Remaining(24), "Failed to Send Packet data", kFailure})
        << baAck + baAck << false << nFailed;
    // Silence from the first download command onwards: the erase is announced but never confirmed,
    // and no status frame exists to reply to.
    QTest::newRow("never acknowledged") << Fault([](CSimBootLoader &b, CSimUsbDevice &) {
        b.silentFrom << CSimBootLoader::SFault{0x21, 1};
    }) << false << QStringList({kInit, kErase, kTimeout, kTimeout, kTimeout, kTimeout, kFailure})
                                        << QByteArray() << false << nFailed;
    // The resend does not count down again: the timeout text stands between 40 and 24, and the
    // boot loader still ends up with four accepted status frames and the full image.
    QTest::newRow("data frame lost once, sent again")
        << Fault([](CSimBootLoader &b, CSimUsbDevice &) {
               b.silentOnce << CSimBootLoader::SFault{0x24, 1};
           })
        << false
        << QStringList(
               {kInit, kErase, kErased, Remaining(40), kTimeout, Remaining(24), Remaining(8), Remaining(0), kSuccess})
        << baAck.repeated(4) << true << nSucceeded;
    QTest::newRow("get status refused") << Fault([](CSimBootLoader &b, CSimUsbDevice &) {
        b.refuse << CSimBootLoader::SFault{0x23, 1};
    }) << false << QStringList({kInit, kErase, "Failed to Get Status", kFailure})
                                        << QByteArray() << false << nFailed;
    // The frame itself is well formed, so it is accepted with 0xCC; only the code in it ends the
    // upload. The text shows that code in decimal: 0x41 is 65.
    QTest::newRow("status 0x41") << Fault([](CSimBootLoader &b, CSimUsbDevice &) {
        b.nForcedStatus = 0x41;
    }) << false << QStringList({kInit, kErase, "Failed to get download command Return Code: 65", kFailure})
                                 << baAck << false << nFailed;
    QTest::newRow("status frame with a wrong sum")
        << Fault([](CSimBootLoader &b, CSimUsbDevice &) { b.bBadStatusSum = true; }) << false
        << QStringList({kInit, kErase, "Failed to Get Packet", kFailure}) << baNak << false << nFailed;
    // Size bytes 1 and 2 are rejected with 0x33, just like a frame whose sum is wrong.
    QTest::newRow("status size byte 1") << Fault([](CSimBootLoader &b, CSimUsbDevice &) { b.nStatusSizeByte = 1; })
                                        << false << QStringList({kInit, kErase, "Failed to Get Packet", kFailure})
                                        << baNak << false << nFailed;
    QTest::newRow("status size byte 2") << Fault([](CSimBootLoader &b, CSimUsbDevice &) { b.nStatusSizeByte = 2; })
                                        << false << QStringList({kInit, kErase, "Failed to Get Packet", kFailure})
                                        << baNak << false << nFailed;
    // The size byte promises far more bytes than arrive. Reading gives up and, unlike with a bad
    // sum or a size that is too small, sends no reply.
    QTest::newRow("status size byte 255, nothing behind")
        << Fault([](CSimBootLoader &b, CSimUsbDevice &) { b.nStatusSizeByte = 255; }) << false
        << QStringList({kInit, kErase, "Failed to Get Packet", kFailure}) << QByteArray() << false << nFailed;
    // Zero bytes ahead of an acknowledgement or a status frame are skipped, so the run must look
    // exactly like one without a fault.
    QTest::newRow("zeros before acknowledgements and status frames") << Fault([](CSimBootLoader &b, CSimUsbDevice &) {
        b.nZeroPairsBeforeAck = 3;
        b.nZerosBeforeStatus = 5;
    }) << false << QStringList{kInit, kErase, kErased} + allData + QStringList{kSuccess}
                                                                     << baAck.repeated(4) << true << nSucceeded;
    // An interface that cannot recognize the entry packet never starts its boot loader. From the
    // outside that looks the same as one that never acknowledges, hence the same texts.
    QTest::newRow("wrong entry code") << Fault() << true
                                      << QStringList({kInit, kErase, kTimeout, kTimeout, kTimeout, kTimeout, kFailure})
                                      << QByteArray() << false << nFailed;
    // A failed purge right after the entry packet is reported, but the upload goes on to success.
    QTest::newRow("purge after entry fails")
        << Fault([](CSimBootLoader &, CSimUsbDevice &d) { d.bPurgeFails = true; }) << false
        << QStringList{kInit, kFlush, kErase, kErased} + allData + QStringList{kSuccess} << baAck.repeated(4) << true
        << nSucceeded;
    // The purge fails twice here. The first failure, after entry, is only reported; the second,
    // ahead of the resend, ends the upload, so there is a single timeout text instead of four.
    QTest::newRow("purge before a resend fails") << Fault([](CSimBootLoader &b, CSimUsbDevice &d) {
        d.bPurgeFails = true;
        b.silentFrom << CSimBootLoader::SFault{0x21, 1};
    }) << false << QStringList({kInit, kFlush, kErase, kTimeout, kFlush, kFailure})
                                                 << QByteArray() << false << nFailed;
    // The entry packet is the first write of the upload, so failing one write hits exactly that
    // one, and the erase is never announced.
    QTest::newRow("entry packet not written")
        << Fault([](CSimBootLoader &, CSimUsbDevice &d) { d.nFailWrites = 1; }) << false
        << QStringList({kInit, kFailure}) << QByteArray() << false << nFailed;
    QTest::newRow("unplugged during the upload")
        << Fault([](CSimBootLoader &b, CSimUsbDevice &) {
               b.unplugAt << CSimBootLoader::SFault{0x24, 2};
           })
        << false
        << QStringList({kInit, kErase, kErased, Remaining(40), Remaining(24), "Failed to Send Packet data", kFailure})
        << baAck + baAck << false << nFailed;
}

void TestFirmwareUpload::failurePaths()
{
    QFETCH(Fault, fault);
    QFETCH(bool, wrongEntryCode);
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, statusAnswers);
    QFETCH(bool, resetSent);
    QFETCH(int, result);

    CFirmwareRig rig;
    // The wrong code is given to the simulated interface, while the program keeps its usual one.
    // The mismatch therefore shows up in the interface, as a wrong entry packet.
    const QByteArray baKnownCode = wrongEntryCode ? QByteArray(16, '\x5A') : CFirmwareRig::EntryCode();
    CDevice *pDevice = rig.AddDevice(false, baKnownCode);
    QVERIFY(pDevice);
    const QByteArray baImage = Image(40);
    QVERIFY(rig.WriteFile(QStringLiteral("VX01.aeb"), baImage));
    CSimBootLoader &bootLoader = rig.BootLoader(pDevice);
    // Calling an empty std::function throws, and the row with the wrong entry code has none.
    if (fault)
        fault(bootLoader, rig.Sim(pDevice));

    CFirmwareProgressRecorder progress;
    QString strError;
    const int nResult = rig.Manager().UpdateFirmware(pDevice, strError, &progress, rig.folder.path());

    QCOMPARE(progress.events, QStringList{kShow} + texts + QStringList{kClose});
    QCOMPARE(nResult, result);
    // The caller gets only the general failure text; the precise reason appears in the progress
    // texts alone.
    QCOMPARE(strError, result == CDeviceManager::FirmwareSucceeded ? QString() : kFailure);
    QCOMPARE(Answers(bootLoader), statusAnswers);
    QCOMPARE(bootLoader.Resets(), resetSent ? 1 : 0);
    // Whatever goes wrong on the interface's side, the frames sent to it must stay well formed,
    // resends included.
    QCOMPARE(bootLoader.BadFrames(), 0);
    // In this table a reset goes out only after the last data frame, so only then is the complete
    // image there to compare.
    if (resetSent)
        QCOMPARE(bootLoader.Image(), baImage);
    if (wrongEntryCode)
        QCOMPARE(bootLoader.WrongEntryPackets(), 1);
    // Failed uploads must end the busy state too; otherwise the manager would still count as busy
    // after the upload is over.
    QVERIFY(!rig.Manager().IsBusy());
}

// Conditions that stop an upload before the window opens or a byte is sent. An empty file name
// means that no file is written to the folder.
void TestFirmwareUpload::startChecks_data()
{
    QTest::addColumn<bool>("withEntryCode");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("error");

    QTest::newRow("closed, not marked") << true << "VX01.aeb" << int(ClosedNotMarked) << "Device is not responding";
    QTest::newRow("class 0") << true << "VX01.aeb" << int(ClassZero) << "Unknown type of device";
    QTest::newRow("network device") << true << "VX01.aeb" << int(NetworkDevice) << "Unknown type of device";
    QTest::newRow("no file") << true << "" << int(OpenDevice) << "Failed to open binary file";
    QTest::newRow("only the other class 1 file")
        << true << "VX01.aeb" << int(StandAloneWithoutItsFile) << "Failed to open binary file";
    QTest::newRow("no entry code") << false << "VX01.aeb" << int(OpenDevice)
                                   << "DeviceIo.ini has no valid BootLoaderCode (32 hexadecimal digits): "
                                      "the firmware cannot be updated.";
}

void TestFirmwareUpload::startChecks()
{
    QFETCH(bool, withEntryCode);
    QFETCH(QString, fileName);
    QFETCH(int, setup);
    QFETCH(QString, error);

    CFirmwareRig rig(withEntryCode);
    if (!fileName.isEmpty())
        QVERIFY(rig.WriteFile(fileName, Image(20)));
    CDevice *pUsb = rig.AddDevice(false);
    QVERIFY(pUsb && pUsb->IsOpen());
    // A local object that the manager does not own. It has a valid class and counts as connected,
    // so its link type is the only thing left to refuse.
    CDevice network(CDevice::LinkNetwork);
    network.nClass = 1;
    network.bConnected = true;

    CDevice *pDevice = pUsb;
    switch (setup) {
    case ClosedNotMarked:
        // Closes the device in name only. It was added as an answering one, so it lacks the
        // not-responding mark that would allow an upload to a closed device.
        pUsb->nState = -1;
        break;
    case ClassZero:
        pUsb->nClass = 0;
        break;
    case NetworkDevice:
        pDevice = &network;
        break;
    case StandAloneWithoutItsFile:
        pUsb->bStandAlone = true;
        break;
    default:
        break;
    }
    // The counters belong to the USB device even when the network device is passed in, so a packet
    // sent to the wrong device would be noticed as well.
    CSimUsbDevice &sim = rig.Sim(pUsb);
    const int nWrites = sim.nWrites;
    const int nPurges = sim.nPurges;
    rig.clock.ClearSleeps();

    CFirmwareProgressRecorder progress;
    QString strError;
    const int nResult = rig.Manager().UpdateFirmware(pDevice, strError, &progress, rig.folder.path());

    QCOMPARE(nResult, int(CDeviceManager::FirmwareNotStarted));
    QCOMPARE(strError, error);
    // The window was never shown, so the return value and strError are the caller's only sources
    // for the reason.
    QVERIFY(progress.events.isEmpty());
    QCOMPARE(sim.nWrites, nWrites);
    QCOMPARE(sim.nPurges, nPurges);
    QVERIFY(rig.clock.Sleeps().isEmpty());
    QCOMPARE(rig.BootLoader(pUsb).EntryPackets(), 0);
}

void TestFirmwareUpload::fileByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("class 1") << 1 << "VX01.aeb";
    QTest::newRow("class 1 with stand-alone") << 2 << "VX01-SA.aeb";
    QTest::newRow("class 2") << 3 << "VX02.aeb";
}

void TestFirmwareUpload::fileByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, fileName);

    CFirmwareRig rig;
    const QStringList names = {"VX01.aeb", "VX01-SA.aeb", "VX02.aeb"};
    // The files get 17, 18 and 19 bytes. Their contents begin alike, so the length of the image
    // that arrives tells which file was sent.
    for (int i = 0; i < names.size(); ++i)
        QVERIFY(rig.WriteFile(names.at(i), Image(17 + i)));
    // Added as a silent interface: it is marked as not responding, which SetUsbKind requires
    // before it takes a kind from the user.
    CDevice *pDevice = rig.AddDevice(true);
    QVERIFY(pDevice && pDevice->bNotResponding);
    QVERIFY(rig.Manager().SetUsbKind(pDevice, kind));
    QCOMPARE(CDeviceManager::FirmwareFileName(pDevice), fileName);

    QString strError;
    // The progress window is optional; with a null pointer the upload runs to the same result.
    QCOMPARE(rig.Manager().UpdateFirmware(pDevice, strError, nullptr, rig.folder.path()),
             int(CDeviceManager::FirmwareSucceeded));
    QCOMPARE(rig.BootLoader(pDevice).Image(), Image(17 + int(names.indexOf(fileName))));
}

void TestFirmwareUpload::setUsbKind_data()
{
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("standAlone");
    QTest::addColumn<int>("productId");

    // Untouched rows keep what the silent device had: class 0, no
    // stand-alone, the product id it was opened with.
    QTest::newRow("kind 1") << true << 1 << true << 1 << false << 0x9320;
    QTest::newRow("kind 2") << true << 2 << true << 1 << true << 0x9320;
    QTest::newRow("kind 3") << true << 3 << true << 2 << true << 0x9321;
    // Kinds 0 and 4 lie just outside the range 1 to 3 on either side. A refused kind must leave
    // class, stand-alone flag and product id as they were.
    QTest::newRow("kind 0") << true << 0 << false << 0 << false << 0x9321;
    QTest::newRow("kind 4") << true << 4 << false << 0 << false << 0x9321;
    QTest::newRow("not marked, kind 1") << false << 1 << false << 0 << false << 0x9321;
    QTest::newRow("not marked, kind 3") << false << 3 << false << 0 << false << 0x9321;
}

void TestFirmwareUpload::setUsbKind()
{
    QFETCH(bool, marked);
    QFETCH(int, kind);
    QFETCH(bool, taken);
    QFETCH(int, deviceClass);
    QFETCH(bool, standAlone);
    QFETCH(int, productId);

    CFirmwareRig rig;
    // Opened as 0x9321 so that kinds 1 and 2 visibly change the product id to 0x9320, while a
    // refused kind leaves 0x9321 in place.
    CDevice *pDevice = rig.AddDevice(true, CFirmwareRig::EntryCode(), 0x9321);
    QVERIFY(pDevice && pDevice->bNotResponding);
    pDevice->nClass = 0;
    pDevice->bStandAlone = false;
    // Set after opening, so the rows without the mark differ from the others in this flag alone.
    pDevice->bNotResponding = marked;

    QCOMPARE(rig.Manager().SetUsbKind(pDevice, kind), taken);
    QCOMPARE(pDevice->nClass, deviceClass);
    QCOMPARE(pDevice->bStandAlone, standAlone);
    QCOMPARE(pDevice->nProductId, productId);
}

void TestFirmwareUpload::markedDeviceEndsClosed_data()
{
    QTest::addColumn<bool>("uploadFails");
    QTest::newRow("after a success") << false;
    QTest::newRow("after a failure") << true;
}

// A marked device is held open only for the upload. Whether that succeeds or fails, it must end as
// an ordinary closed device: state -1, no mark and no USB handle.
void TestFirmwareUpload::markedDeviceEndsClosed()
{
    QFETCH(bool, uploadFails);

    CFirmwareRig rig;
    QVERIFY(rig.WriteFile(QStringLiteral("VX01.aeb"), Image(33)));
    CDevice *pDevice = rig.AddDevice(true);
    QVERIFY(pDevice && pDevice->bNotResponding && pDevice->pUsbHandle);
    QCOMPARE(rig.bus.OpenHandles(), 1);
    QVERIFY(rig.Manager().SetUsbKind(pDevice, 1));
    // Refuses the first data frame, so the failure comes after the erase has been confirmed.
    if (uploadFails)
        rig.BootLoader(pDevice).refuse << CSimBootLoader::SFault{0x24, 1};

    QString strError;
    const int nResult = rig.Manager().UpdateFirmware(pDevice, strError, nullptr, rig.folder.path());

    QCOMPARE(nResult, int(uploadFails ? CDeviceManager::FirmwareFailed : CDeviceManager::FirmwareSucceeded));
    QCOMPARE(pDevice->nState, -1);
    QVERIFY(!pDevice->bNotResponding);
    QVERIFY(!pDevice->pUsbHandle);
    QCOMPARE(rig.bus.OpenHandles(), 0);
    // The device object outlives its handle and stays in the list, which is what lets a later open
    // find it again.
    QVERIFY(rig.Manager().UsbDevices().contains(pDevice));
    if (uploadFails)
        return;

    // The renewed interface answers again and is reopened like any closed one.
    rig.Sim(pDevice).Engine().SetSilent(false);
    // Returns the same object rather than a new one, so pointers held elsewhere remain valid
    // across the renewal. This works only because the simulated engine has been told to answer
    // again.
    QCOMPARE(rig.Link().OpenUsbDevice(0, 0, 0x9320), pDevice);
    QVERIFY(pDevice->IsOpen());
}

// Runs the tests on a QCoreApplication, without a GUI. The moc output is included below because
// the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestFirmwareUpload)
#include "tst_firmwareupload.moc"
