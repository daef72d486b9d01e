// The libftdi1 driver layer without hardware: listing with nothing plugged
// in, refusals of unknown handles and unsafe serial texts. Beside a real
// interface (GLIMDECK_USB_SMOKE=1 and DeviceIo.ini next to this program) it
// opens the first device, says hello, sends one frame and closes it.
#include <QtTest>

#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/deviceioconfig.h"
#include "io/dmxoutput.h"
#include "io/systemioclock.h"
#include "io/usb/ftdilibbackend.h"
#include "io/usb/usblink.h"

// Within a test the clock is declared before the backend and the backend before the manager that
// owns the link. Destruction runs the other way round, so each object goes before the ones it
// uses; keep that order when adding a test.
class TestUsbFtdiLibBackend : public QObject
{
    Q_OBJECT

private slots:
    void listingWithoutDevices();
    void unknownHandleIsRefused();
    void usableSerial_data();
    void usableSerial();
    void hardwareSmoke();
};

void TestUsbFtdiLibBackend::listingWithoutDevices()
{
    CSystemIoClock clock;
    CFtdiLibBackend backend(clock);
    QCOMPARE(backend.SetVidPid(0x0403, 0x9320), int(kFtdiOk));
    // 0x10403 cut down to 16 bits would be 0x0403 and pass, so the range has to be checked on the
    // full number.
    QCOMPARE(backend.SetVidPid(0x10403, 0x9320), int(kFtdiBadArgument));
    QCOMPARE(backend.ListDevices(nullptr), int(kFtdiBadArgument));
    QCOMPARE(backend.CreateDeviceInfoList(nullptr), int(kFtdiBadArgument));
    if (qEnvironmentVariable("GLIMDECK_USB_SMOKE") == QLatin1String("1"))
        QSKIP("a real interface may be plugged in");

    // Build machines have no interface (often no USB at all): the count is
    // 0, either from a successful listing or because listing failed.
    int nCount = -7;
    const int nStatus = backend.ListDevices(&nCount);
    // A failed listing must leave the output as it was. The start value -7 is no possible count,
    // so it tells "not written" from "written as 0".
    QVERIFY(nStatus == kFtdiOk ? nCount == 0 : nCount == -7);

    CDeviceManager manager(CDeviceIoConfig(), clock);
    auto pLink = std::make_unique<CUsbLink>(manager, backend);
    // The manager takes over the link in SetLink, which empties pLink; the plain pointer has to be
    // taken before that.
    CUsbLink *pRaw = pLink.get();
    manager.SetLink(std::move(pLink));
    QCOMPARE(pRaw->SetUsbPid(0x9321), 0);
    // The link reports 0 in both cases, whether the driver listed nothing or could not list at
    // all.
    QCOMPARE(pRaw->CountUsbDevices(), 0);
    QVERIFY(!pRaw->OpenUsbDevice(0, 0, 0x9321));
    FtdiHandle hHandle = 0;
    // Which error comes back depends on the machine, so any failure will do, as long as the handle
    // stays 0.
    QVERIFY(backend.OpenByIndex(0, &hHandle) != kFtdiOk);
    QCOMPARE(hHandle, FtdiHandle(0));
}

void TestUsbFtdiLibBackend::unknownHandleIsRefused()
{
    CSystemIoClock clock;
    CFtdiLibBackend backend(clock);
    // This backend has opened nothing, so no number can be a handle of its own.
    const FtdiHandle hBogus = 4711;
    quint8 aucData[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    int nOut = -3;
    QCOMPARE(backend.SetTimeouts(hBogus, 2000, 2000), int(kFtdiBadHandle));
    QCOMPARE(backend.SetUsbParameters(hBogus, 576, 576), int(kFtdiBadHandle));
    QCOMPARE(backend.Purge(hBogus, kFtdiPurgeRx | kFtdiPurgeTx), int(kFtdiBadHandle));
    QCOMPARE(backend.Write(hBogus, aucData, 8, &nOut), int(kFtdiBadHandle));
    QCOMPARE(backend.GetQueueStatus(hBogus, &nOut), int(kFtdiBadHandle));
    QCOMPARE(backend.Read(hBogus, aucData, 8, &nOut), int(kFtdiBadHandle));
    QCOMPARE(backend.Close(hBogus), int(kFtdiBadHandle));
    // Zero stands for "no handle" and is refused like an unknown one.
    QCOMPARE(backend.Close(0), int(kFtdiBadHandle));
    // The refused write, queue query and read were all given nOut and must have left it alone.
    QCOMPARE(nOut, -3);
    SFtdiDeviceInfo info;
    // No list has been made, so even index 0 lies outside it.
    QCOMPARE(backend.GetDeviceInfoDetail(0, &info), int(kFtdiBadArgument));
    QCOMPARE(backend.GetDeviceInfoDetail(-1, &info), int(kFtdiBadArgument));
}

// Usable is 1 to 16 bytes of printable ASCII without blank or colon. The rows with sixteen and
// seventeen bytes sit on either side of the length limit.
void TestUsbFtdiLibBackend::usableSerial_data()
{
    QTest::addColumn<QByteArray>("baSerial");
    QTest::addColumn<bool>("bUsable");
    QTest::newRow("plain") << QByteArray("GD000123") << true;
    QTest::newRow("sixteen bytes") << QByteArray("ABCDEFGHIJKLMNOP") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("seventeen bytes") << QByteArray("ABCDEFGHIJKLMNOPQ") << false;
    QTest::newRow("colon would start another field") << QByteArray("GD:0x0404") << false;
    QTest::newRow("blank") << QByteArray("GD 01") << false;
    QTest::newRow("control byte") << QByteArray("GD\x01") << false;
    QTest::newRow("high byte") << QByteArray("GD\xE9") << false;
}

void TestUsbFtdiLibBackend::usableSerial()
{
    QFETCH(QByteArray, baSerial);
    QFETCH(bool, bUsable);
    QCOMPARE(CFtdiLibBackend::IsUsableSerial(baSerial), bUsable);
    if (!bUsable) {
        // Refused before libftdi ever sees it.
        CSystemIoClock clock;
        CFtdiLibBackend backend(clock);
        FtdiHandle hHandle = 0;
        // OpenBySerial has to apply the check itself and not rely on its caller. Usable texts are
        // not tried here, since opening them would reach for real hardware.
        QCOMPARE(backend.OpenBySerial(baSerial, &hHandle), int(kFtdiBadArgument));
        QCOMPARE(hHandle, FtdiHandle(0));
    }
}

void TestUsbFtdiLibBackend::hardwareSmoke()
{
    if (qEnvironmentVariable("GLIMDECK_USB_SMOKE") != QLatin1String("1"))
        QSKIP("set GLIMDECK_USB_SMOKE=1 beside a real interface to run this");
    CDeviceIoConfig config;
    // Both are needed: without a device key the link opens nothing.
    if (!config.Load(CDeviceIoConfig::DefaultPath()) || !config.HasDeviceKey())
        QSKIP("no DeviceIo.ini with a DeviceKey next to the test program");

    CSystemIoClock clock;
    CFtdiLibBackend backend(clock);
    CDeviceManager manager(config, clock);
    auto pLink = std::make_unique<CUsbLink>(manager, backend);
    CUsbLink *pLinkRaw = pLink.get();
    manager.SetLink(std::move(pLink));

    int nProductId = 0;
    // The loop stops at the first product id with an interface, which leaves the link set to the
    // same id that the open call is given.
    for (int nPid : {0x9320, 0x9321}) {
        pLinkRaw->SetUsbPid(nPid);
        if (pLinkRaw->CountUsbDevices() > 0) {
            nProductId = nPid;
            break;
        }
    }
    if (!nProductId)
        QSKIP("no interface is listed");

    // Opening includes the hello, so a null result can also mean that the interface was found but
    // did not answer.
    CDevice *pDevice = pLinkRaw->OpenUsbDevice(0, 0, nProductId);
    QVERIFY2(pDevice, "the interface did not answer its hello");
    // The first channel is at full level and the other 511 are at zero.
    unsigned char aucLevels[CDmxOutput::kUniverseSize] = {};
    aucLevels[0] = 255;
    QVERIFY(CDmxOutput::SendDmxUniverse(manager, pDevice, 0, false, aucLevels));
    // A true result means the close command was answered and the device has left the manager's
    // list, so pDevice is not used after this.
    QVERIFY(pLinkRaw->CloseUsbDevice(pDevice));
    QVERIFY(manager.UsbDevices().isEmpty());
}

QTEST_GUILESS_MAIN(TestUsbFtdiLibBackend)
#include "tst_usbftdilibbackend.moc"
