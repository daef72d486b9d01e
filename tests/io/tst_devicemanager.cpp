// Device records and the manager's lists.
#include <QtTest>

#include "devicefixture.h"
#include "io/device/saconfig.h"

namespace {

// One device for the insertSorted table, reduced to the two values that decide its place in the
// list.
struct CSortEntry
{
    QString strCode;
    int nSerial;
};

} // namespace

// Lets a test table hold this list as a column. The macro specialises a Qt template and so has to
// stand outside the unnamed namespace, before the type is used in addColumn.
Q_DECLARE_METATYPE(QList<CSortEntry>)

using IntList = QList<int>;
using BoolList = QList<bool>;

class TestDeviceManager : public QObject
{
    Q_OBJECT

private slots:
    void initDefaults();
    void isOpen_data();
    void isOpen();
    void insertSorted_data();
    void insertSorted();
    void assignDefaultUniverses_data();
    void assignDefaultUniverses();
    void getSaMaxScenes_data();
    void getSaMaxScenes();
    void startDevice_data();
    void startDevice();
    void resetSaChannelCounts();
    void removeAndRetire();
    void closeAllDevicesClosesThroughTheLinks();
};

// Checks a manager on which nothing has been called yet. The ports are the defaults of the
// configuration, the firmware text shows question marks until a version is known, and the scratch
// header already has its start values.
void TestDeviceManager::initDefaults()
{
    CDeviceFixture fixture;
    CDeviceManager &manager = *fixture.pManager;
    const CSaScratch::CHeader &header = manager.SaScratch().header;
    QCOMPARE(header.nChannels1, 0);
    QCOMPARE(header.nIndex1, 13);
    QCOMPARE(header.nChannels2, 0);
    QCOMPARE(header.nIndex2, 13);
    QCOMPARE(header.nStartScene, 1);
    QCOMPARE(header.nPort2Value, 1);
    QCOMPARE(header.nMasterSlave, 1);
    QCOMPARE(header.nScenes, 0);
    QCOMPARE(manager.FirmwareVersionText(), QStringLiteral("?.?.?.?"));
    QCOMPARE(manager.LocalPort(), quint16(8012));
    QCOMPARE(manager.DevicePort(), quint16(8011));
    QVERIFY(manager.HasDeviceKey());
    QVERIFY(manager.ConfigError().isEmpty());
    QVERIFY(manager.Devices().isEmpty());
}

// A USB device is open when its counter is 0 or more, a network device when it is connected, and
// another kind is not open at all. Each row sets the field that should not matter to the opposite
// value, so reading the wrong one gives the wrong result.
void TestDeviceManager::isOpen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("open");
    QTest::newRow("USB counter 0") << 0 << 0 << false << true;
    QTest::newRow("USB counter 9") << 0 << 9 << false << true;
    QTest::newRow("USB counter -1") << 0 << -1 << true << false;
    QTest::newRow("network connected") << 1 << -1 << true << true;
    QTest::newRow("network not connected") << 1 << 0 << false << false;
    QTest::newRow("link kind 2") << 2 << 0 << true << false;
}

void TestDeviceManager::isOpen()
{
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(bool, connected);
    QFETCH(bool, open);
    CDevice device(kind);
    device.nState = state;
    device.bConnected = connected;
    QCOMPARE(device.IsOpen(), open);
}

// Devices are ordered by product code and then by serial number; full ties stay in order of
// arrival.
void TestDeviceManager::insertSorted_data()
{
    QTest::addColumn<QList<CSortEntry>>("inserted");
    QTest::addColumn<IntList>("order"); // indices into inserted, in list order

    QTest::newRow("equal codes by serial")
        << QList<CSortEntry>{{"GD512", 30}, {"GD512", 10}, {"GD512", 20}} << IntList{1, 2, 0};
    // "GD1024" comes before "GD512" because the character 1 sorts before 5. "AB" goes first in
    // spite of its serial number 99, as the code outranks the serial.
    QTest::newRow("smaller code goes first")
        << QList<CSortEntry>{{"GD512", 1}, {"GD1024", 5}, {"AB", 99}} << IntList{2, 1, 0};
    QTest::newRow("code compared as text, not as number") << QList<CSortEntry>{{"9", 1}, {"10", 1}} << IntList{1, 0};
    QTest::newRow("serial -1 before the others of its code")
        << QList<CSortEntry>{{"X", 4}, {"X", -1}, {"Y", -1}} << IntList{1, 0, 2};
    QTest::newRow("equal code and serial keep their arrival order")
        << QList<CSortEntry>{{"X", 4}, {"X", 4}} << IntList{0, 1};
}

void TestDeviceManager::insertSorted()
{
    QFETCH(QList<CSortEntry>, inserted);
    QFETCH(IntList, order);
    CDeviceFixture fixture;
    QList<CDevice *> devices;
    for (const CSortEntry &entry : inserted) {
        auto *pDevice = new CDevice(CDevice::LinkNone);
        pDevice->strProductCode = entry.strCode;
        pDevice->nSerial = entry.nSerial;
        devices.append(pDevice);
        fixture.pManager->AddDevice(pDevice);
    }
    // The expected list holds the device pointers themselves, which is what makes the order of two
    // records with equal code and serial visible.
    QList<CDevice *> expected;
    for (int n : order)
        expected.append(devices.at(n));
    QCOMPARE(fixture.pManager->Devices(), expected);
}

// Universe numbers are handed out from 0 in list order, port 1 before port 2, and start again at 0
// when the count is reached. A port that already has a number keeps it and uses none up.
void TestDeviceManager::assignDefaultUniverses_data()
{
    QTest::addColumn<BoolList>("port2");
    QTest::addColumn<IntList>("before"); // universe 1, universe 2 per device
    QTest::addColumn<int>("count");
    QTest::addColumn<IntList>("after");

    // Six ports share four universes, so the third device starts again with 0 and 1.
    QTest::newRow("three two-port devices, 4 universes")
        << BoolList{true, true, true} << IntList{-1, -1, -1, -1, -1, -1} << 4 << IntList{0, 1, 2, 3, 0, 1};
    // The 5 stays although it lies outside the count of 4, and the next free port still gets 0.
    QTest::newRow("a port already on 5 keeps it and does not advance")
        << BoolList{true, true, true} << IntList{5, -1, -1, -1, -1, -1} << 4 << IntList{5, 0, 1, 2, 3, 0};
    // With a count of 2 the first device takes 0, the second takes 1 and then 0, and the third
    // takes 1. The missing second ports stay at -1 and do not advance the number.
    QTest::newRow("absent second ports get nothing")
        << BoolList{false, true, false} << IntList{-1, -1, -1, -1, -1, -1} << 2 << IntList{0, -1, 1, 0, 1, -1};
    QTest::newRow("count 0 does nothing")
        << BoolList{true, true} << IntList{-1, -1, -1, -1} << 0 << IntList{-1, -1, -1, -1};
    QTest::newRow("negative count does nothing") << BoolList{true} << IntList{-1, 3} << -2 << IntList{-1, 3};
}

void TestDeviceManager::assignDefaultUniverses()
{
    QFETCH(BoolList, port2);
    QFETCH(IntList, before);
    QFETCH(int, count);
    QFETCH(IntList, after);
    CDeviceFixture fixture;
    QList<CDevice *> devices;
    for (int i = 0; i < port2.size(); ++i) {
        auto *pDevice = new CDevice(CDevice::LinkNone);
        pDevice->strProductCode = QStringLiteral("GD");
        // Equal codes with rising serial numbers keep the manager's sorted list in the order of
        // the table, on which the expected numbers depend.
        pDevice->nSerial = i;
        pDevice->bPort2 = port2.at(i);
        // The table lists two entries per device, so device i finds its ports at 2 * i and 2 * i +
        // 1.
        pDevice->nUniverse1 = before.at(2 * i);
        pDevice->nUniverse2 = before.at(2 * i + 1);
        // Every other device holds a stand-alone configuration, which gets the same numbers.
        fixture.pManager->StartDevice(pDevice, i % 2 == 0);
        fixture.pManager->AddDevice(pDevice);
        devices.append(pDevice);
    }
    fixture.pManager->AssignDefaultUniverses(count);
    IntList result;
    for (CDevice *pDevice : devices) {
        result << pDevice->nUniverse1 << pDevice->nUniverse2;
        // The two numbers just appended are the last in result, so size - 2 and size - 1 are this
        // device's places in before. A port that started with a number is left out, because
        // StartDevice gives the stand-alone configuration -1 and a kept number is not expected to
        // be copied there.
        if (pDevice->pSaConfig) {
            if (before.at(static_cast<int>(result.size()) - 2) < 0)
                QCOMPARE(pDevice->pSaConfig->nUniverse1, pDevice->nUniverse1);
            if (before.at(static_cast<int>(result.size()) - 1) < 0)
                QCOMPARE(pDevice->pSaConfig->nUniverse2, pDevice->nUniverse2);
        }
    }
    QCOMPARE(result, after);
}

// Class 2 gives 255 scenes whatever the flag says, class 1 gives 64 but needs the flag, and class
// 0, a device not yet identified, gives none even with it.
void TestDeviceManager::getSaMaxScenes_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("standAlone");
    QTest::addColumn<int>("scenes");
    QTest::newRow("class 2") << 2 << true << 255;
    QTest::newRow("class 2 without the flag") << 2 << false << 255;
    QTest::newRow("class 1 stand-alone") << 1 << true << 64;
    QTest::newRow("class 1 without stand-alone") << 1 << false << 0;
    QTest::newRow("not identified") << 0 << true << 0;
}

void TestDeviceManager::getSaMaxScenes()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, standAlone);
    QFETCH(int, scenes);
    CDevice device(CDevice::LinkNone);
    device.nClass = deviceClass;
    device.bStandAlone = standAlone;
    QCOMPARE(device.GetSaMaxScenes(), scenes);
}

void TestDeviceManager::startDevice_data()
{
    QTest::addColumn<bool>("standAlone");
    QTest::addColumn<bool>("port2");
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<QByteArray>("version"); // empty: unknown
    QTest::addColumn<bool>("inputReply");

    // The explicit length of 4 keeps the zero byte at the end of the version, which would
    // otherwise be lost.
    QTest::newRow("without stand-alone support nothing happens")
        << false << true << 2 << QByteArray("\x01\x01\x02\x00", 4) << false;
    QTest::newRow("two ports, answering firmware") << true << true << 2 << QByteArray("\x01\x01\x02\x00", 4) << true;
    QTest::newRow("one port, older firmware") << true << false << 2 << QByteArray("\x01\x01\x01\x09", 4) << false;
    QTest::newRow("version unknown") << true << true << 1 << QByteArray() << false;
}

void TestDeviceManager::startDevice()
{
    QFETCH(bool, standAlone);
    QFETCH(bool, port2);
    QFETCH(int, deviceClass);
    QFETCH(QByteArray, version);
    QFETCH(bool, inputReply);
    CDeviceFixture fixture;
    // Moves the test clock on by 90 minutes, given in milliseconds. The date and time checked at
    // the end are fixed values, so they must come from this clock and not from the system.
    fixture.clock.Advance(90 * 60 * 1000);
    CDevice device(CDevice::LinkNone);
    device.bPort2 = port2;
    device.nClass = deviceClass;
    device.bFirmwareKnown = !version.isEmpty();
    for (int i = 0; i < version.size(); ++i)
        device.aucFirmware[i] = static_cast<unsigned char>(version.at(i));

    fixture.pManager->StartDevice(&device, standAlone);

    QCOMPARE(device.bStandAlone, standAlone);
    QCOMPARE(device.bInputReply, inputReply);
    QCOMPARE(device.pSaConfig != nullptr, standAlone);
    // Without stand-alone support there is no configuration to look at, so this row ends here.
    if (!device.pSaConfig)
        return;
    const CSaConfig &sa = *device.pSaConfig;
    // The port value follows bPort2, while the universes start at -1, the mark for "not assigned"
    // that AssignDefaultUniverses looks for.
    QCOMPARE(sa.nPort2Value, port2 ? 1 : 0);
    QCOMPARE(sa.nMode, 0);
    QCOMPARE(sa.nUniverse1, -1);
    QCOMPARE(sa.nUniverse2, -1);
    QCOMPARE(sa.nChannels1, 0);
    QVERIFY(sa.b16BitPairs);
    QVERIFY(!sa.bSummerTime);
    QCOMPARE(sa.date, QDate(2024, 5, 17));
    QCOMPARE(sa.time, QTime(14, 0));
}

// The reset applies to open devices; a closed one keeps its counts of 24 and 132. StartDevice is
// called first because it creates the configuration that holds them.
void TestDeviceManager::resetSaChannelCounts()
{
    CDeviceFixture fixture;
    CDevice *pOpen = fixture.AddOpenDevice(CDevice::LinkUsb);
    CDevice *pClosed = fixture.AddOpenDevice(CDevice::LinkUsb);
    // A negative counter makes a USB device count as closed, although it stays in the manager's
    // lists.
    pClosed->nState = -1;
    for (CDevice *pDevice : {pOpen, pClosed}) {
        fixture.pManager->StartDevice(pDevice, true);
        pDevice->pSaConfig->nChannels1 = 24;
        pDevice->pSaConfig->nChannels2 = 132;
    }
    fixture.pManager->ResetSaChannelCounts();
    QCOMPARE(pOpen->pSaConfig->nChannels1, 0);
    QCOMPARE(pOpen->pSaConfig->nChannels2, 0);
    QCOMPARE(pClosed->pSaConfig->nChannels1, 24);
    QCOMPARE(pClosed->pSaConfig->nChannels2, 132);
}

// Contrasts two ways out of the lists. RemoveUsbDevice takes the record out at once, and the test
// does not use pUsb again. RetireDevice takes it out too, but keeps it in a separate list with
// bRemoved set until PurgeRemovedDevices runs.
void TestDeviceManager::removeAndRetire()
{
    CDeviceFixture fixture;
    CDeviceManager &manager = *fixture.pManager;
    CDevice *pUsb = fixture.AddOpenDevice(CDevice::LinkUsb);
    CDevice *pNet = fixture.AddOpenDevice(CDevice::LinkNetwork);
    CDevice *pKept = fixture.AddOpenDevice(CDevice::LinkUsb);

    // Not in that list: nothing happens.
    manager.RemoveNetworkDevice(pUsb);
    QCOMPARE(manager.Devices().size(), 3);

    manager.RemoveUsbDevice(pUsb);
    QCOMPARE(manager.UsbDevices(), QList<CDevice *>{pKept});
    QCOMPARE(manager.Devices().size(), 2);

    manager.RetireDevice(pNet);
    QVERIFY(pNet->bRemoved); // still alive for whoever holds it
    QVERIFY(manager.NetworkDevices().isEmpty());
    QCOMPARE(manager.Devices(), QList<CDevice *>{pKept});
    QCOMPARE(manager.RetiredDevices(), QList<CDevice *>{pNet});
    // A retired device is refused before anything is written to its link, so code that still holds
    // the pointer cannot send through it.
    QVERIFY(!manager.SendHello(pNet));
    QVERIFY(fixture.pNetworkLink->Written().isEmpty());

    // Ends the retired record's stay, so pNet must not be used beyond this point; the remaining
    // device is unaffected.
    manager.PurgeRemovedDevices();
    QVERIFY(manager.RetiredDevices().isEmpty());
    QCOMPARE(manager.Devices(), QList<CDevice *>{pKept});
}

// Sets up four cases: an open USB device, an open network device, a closed USB device and a
// retired one. The two open ones must each receive a single close command, and the lists must all
// be empty afterwards.
void TestDeviceManager::closeAllDevicesClosesThroughTheLinks()
{
    CDeviceFixture fixture;
    CSimDeviceEngine *pUsbEngine = nullptr;
    CSimDeviceEngine *pNetEngine = nullptr;
    CSimDeviceEngine *pClosedEngine = nullptr;
    fixture.AddOpenDevice(CDevice::LinkUsb, &pUsbEngine);
    fixture.AddOpenDevice(CDevice::LinkNetwork, &pNetEngine);
    fixture.AddOpenDevice(CDevice::LinkUsb, &pClosedEngine)->nState = -1;
    // Retired before the call, so that the check of RetiredDevices shows CloseAllDevices clearing
    // that list as well.
    fixture.pManager->RetireDevice(fixture.AddOpenDevice(CDevice::LinkUsb));

    fixture.pManager->CloseAllDevices();

    QVERIFY(fixture.pManager->Devices().isEmpty());
    QVERIFY(fixture.pManager->UsbDevices().isEmpty());
    QVERIFY(fixture.pManager->NetworkDevices().isEmpty());
    QVERIFY(fixture.pManager->RetiredDevices().isEmpty());
    for (CSimDeviceEngine *pEngine : {pUsbEngine, pNetEngine}) {
        QCOMPARE(pEngine->Log().size(), 1);
        // Offset 15 holds the command code, and 0x82 is the one for closing.
        QCOMPARE(int(pEngine->Log().first().At(15)), 0x82);
    }
    // A device that is already closed is dropped from the lists without being sent anything.
    QVERIFY(pClosedEngine->Log().isEmpty());
}

QTEST_GUILESS_MAIN(TestDeviceManager)
#include "tst_devicemanager.moc"
