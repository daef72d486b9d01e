/*
 * Runs the main window against simulated USB units and network interfaces, and checks how it opens
 * them, configures their ports, sends frames on each tick and shows the DMX levels window. A test
 * plugs in units, starts the window with Rig().Start(), then compares the manager's device list
 * with what the simulated units received and what the splash said. Units plugged in before the
 * start are opened by it; later ones need OnOpenInterfaces. The manager sorts its devices while
 * m_states keeps the order of the AddUsb() calls, so the same unit can have a different index in
 * each. cleanup() closes the window while the simulated units still exist.
 */
#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QFile>
#include <QTest>
#include <memory>
#include <vector>

#include "app/gdproject.h"
#include "widgets/panes/standinwnd.h"
#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/device/saconfig.h"
#include "io/net/iowritedatagram.h"
#include "io/usb/usblink.h"
#include "settings/settings.h"
#include "interfacerig.h"
#include "showsource.h"
#include "simdevicestate.h"
#include "simusbbus.h"

namespace {

constexpr int kDmx = CDeviceManager::kUsbProductDmx;
constexpr int kStandAlone = CDeviceManager::kUsbProductStandAlone;
// The group value by which the tests recognise a frame that also asks the unit for its inputs.
constexpr unsigned char kGroupFrameInput = 0x12;

// The log runs from the unit's first command, so a caller interested in one tick has to compare
// the counts before and after it.
int CountGroup(const CSimDeviceEngine &engine, unsigned char ucGroup)
{
    int nCount = 0;
    for (const CSimDeviceEngine::CCommand &command : engine.Log()) {
        if (command.At(14) == ucGroup)
            ++nCount;
    }
    return nCount;
}

} // namespace

class TestInterfaces : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CInterfaceRig> m_pRig;
    // One entry per AddUsb() call, in call order. Each is built on an engine that belongs to the
    // rig, so cleanup() drops them before the rig.
    std::vector<std::unique_ptr<CSimDeviceState>> m_states;

    CInterfaceRig &Rig() { return *m_pRig; }
    CDeviceManager &Manager() { return Rig().Window().DeviceManager(); }
    CShow &Show() { return *GetShow(); }

    // A USB interface whose configuration commands are kept.
    CSimUsbDevice &AddUsb(int nProductId, const QByteArray &baSerial, int nMode = -1, bool bPort2 = false)
    {
        CSimUsbDevice &device = Rig().AddUsb(nProductId, baSerial, nMode, bPort2);
        // Attached as soon as the unit is plugged in, so the commands sent during Start() are kept
        // too.
        m_states.push_back(std::make_unique<CSimDeviceState>(device.Engine()));
        return device;
    }
    // Takes the position on the bus, not in the manager's list: in openAtStart(), StateOf(0) is
    // B1, which the manager lists last. at() throws for a unit that was not added with AddUsb().
    CSimDeviceState &StateOf(int nBusIndex) { return *m_states.at(size_t(nBusIndex)); }

    // Finds a device wherever sorting has put it; null when no listed device has that serial.
    CDevice *BySerial(const QByteArray &baSerial)
    {
        for (CDevice *pDevice : Manager().Devices()) {
            if (pDevice->baSerialText == baSerial)
                return pDevice;
        }
        return nullptr;
    }

private slots:
    // The window is not started here, since most tests first have to plug in units or prepare the
    // network.
    void init() { m_pRig = std::make_unique<CInterfaceRig>(); }

    void cleanup()
    {
        // Read before the window closes, so it covers the test itself, and compared last, because
        // a failing QCOMPARE returns at once and would skip the teardown.
        const int nRefused = IoRefusedCount();
        // The window says goodbye to the interfaces while they still keep
        // what they are told.
        m_pRig->rig.Close();
        m_states.clear();
        m_pRig.reset();
        QCOMPARE(nRefused, 0);
    }

    // ---------------------------------------------------------------- opening

    void openAtStart()
    {
        // The stand-alone unit comes first on the bus, yet opens last.
        AddUsb(kStandAlone, "B1");
        AddUsb(kDmx, "A1");
        AddUsb(kDmx, "A2", 0x22, true);
        // Created before Start() so that it sees the splash texts of the start.
        CSplashWatch watch(Rig().env.clock);
        GDProject &window = Rig().Start();

        QCOMPARE(Manager().UsbDevices().size(), 3);
        QCOMPARE(Manager().UsbDevices().at(0)->baSerialText, QByteArray("A1"));
        QCOMPARE(Manager().UsbDevices().at(1)->baSerialText, QByteArray("A2"));
        QCOMPARE(Manager().UsbDevices().at(2)->baSerialText, QByteArray("B1"));
        for (CDevice *pDevice : Manager().Devices())
            QVERIFY(pDevice->IsOpen());

        // Port 1 out alone, port 1 in with port 2 out, both out.
        QCOMPARE(StateOf(1).nPortConfig, 0x30);
        // A2 has port 1 in and port 2 out, which gives the same 0x42 as the "in, out" row of
        // configurationByte_data().
        QCOMPARE(StateOf(2).nPortConfig, 0x42);
        QCOMPARE(StateOf(0).nPortConfig, 0x40);

        // Running numbers over the free ports in sorted order.
        QCOMPARE(BySerial("A1")->nUniverse1, 0);
        // The ports are numbered in list order: A1 takes 0, A2 takes 1 and 2, and B1 takes 3. That
        // uses up the four universes, so B1's second port gets 0.
        QCOMPARE(BySerial("A2")->nUniverse1, 1);
        QCOMPARE(BySerial("A2")->nUniverse2, 2);
        QCOMPARE(BySerial("B1")->nUniverse1, 3);
        QCOMPARE(BySerial("B1")->nUniverse2, 0);
        QVERIFY(window.IsOutputEnabled());

        const QString strDone = QStringLiteral(
            "Device(s) open :\nDevice #1 : GlimDeck USB A1\nDevice #2 : GlimDeck USB A2\nDevice #3 : GlimDeck USB B1");
        QCOMPARE(watch.Texts().last(), strDone);
        QCOMPARE(watch.ShownFor(strDone), qint64(4000));
        QCOMPARE(window.Splash(), nullptr);
    }

    void openLaterClosesItsSplash()
    {
        // Started with an empty bus, so the output is still off and has to be switched on by the
        // later open.
        GDProject &window = Rig().Start();
        QVERIFY(!window.IsOutputEnabled());
        AddUsb(kDmx, "A1");
        CSplashWatch watch(Rig().env.clock);
        const qint64 nStart = Rig().env.clock.ElapsedMs();
        // Calls the slot by name through the meta-object. The window lives in this thread, so the
        // slot has finished when invokeMethod() returns.
        QMetaObject::invokeMethod(&window, "OnOpenInterfaces");

        QCOMPARE(Manager().Devices().size(), 1);
        QVERIFY(window.IsOutputEnabled());
        QCOMPARE(watch.Texts().last(), QStringLiteral("Device(s) open :\nDevice #1 : GlimDeck USB A1"));
        // The open wait of the interface, then the four seconds of the result.
        QVERIFY(Rig().env.clock.ElapsedMs() - nStart >= 4000);
        QCOMPARE(watch.ShownFor(watch.Texts().last()), qint64(4000));
        QCOMPARE(window.Splash(), nullptr);
    }

    void noDevice()
    {
        CSplashWatch watch(Rig().env.clock);
        GDProject &window = Rig().Start();
        QCOMPARE(watch.Texts().last(), QStringLiteral("No connected Device."));
        // Half the time that a list of opened devices stays up.
        QCOMPARE(watch.ShownFor(QStringLiteral("No connected Device.")), qint64(2000));
        QVERIFY(!window.IsOutputEnabled());
    }

    void noNewDeviceLeavesOutputAsItWas()
    {
        CSimUsbDevice &sim = AddUsb(kDmx, "A1");
        GDProject &window = Rig().Start();
        QVERIFY(window.IsOutputEnabled());
        // The output is already on here, unlike in noDevice(). A search that finds nothing must
        // not switch it off.
        Rig().env.bus.Unplug(sim);
        CSplashWatch watch(Rig().env.clock);
        QMetaObject::invokeMethod(&window, "OnOpenInterfaces");
        QCOMPARE(watch.Texts().last(), QStringLiteral("No connected Device."));
        QVERIFY(window.IsOutputEnabled());
        QCOMPARE(window.Splash(), nullptr);
    }

    void notRespondingGoesOn()
    {
        CSimUsbDevice &silent = AddUsb(kDmx, "A1");
        // The silent unit stays in the list and keeps its number, so A2 is reported as device 2.
        // One unit that answers is enough to enable the output.
        silent.bNoAnswer = true;
        AddUsb(kDmx, "A2");
        CSplashWatch watch(Rig().env.clock);
        GDProject &window = Rig().Start();

        QCOMPARE(Manager().UsbDevices().size(), 2);
        QVERIFY(Manager().UsbDevices().at(0)->bNotResponding);
        QVERIFY(Manager().UsbDevices().at(1)->IsOpen());
        QVERIFY(window.IsOutputEnabled());
        QCOMPARE(watch.Texts().last(), QStringLiteral("Device #1 : Not responding.\nDevice #2 : GlimDeck USB A2"));
    }

    void openAtMissingListIndex()
    {
        CSimUsbDevice &silent = AddUsb(kDmx, "A1");
        silent.bNoAnswer = true;
        GDProject &window = Rig().Start();
        QVERIFY(Manager().UsbDevices().at(0)->bNotResponding);
        // "Not in the list" must not be read as the listed device before it.
        QString strText = QStringLiteral("kept");
        // With one listed device, 0 is the sole valid index: -1 lies below the list and 1 just
        // past its end. Both calls must return false and leave the text alone.
        QVERIFY(!window.OpenUsbDeviceAt(-1, 5, kDmx, strText));
        QCOMPARE(strText, QStringLiteral("kept"));
        QVERIFY(!window.OpenUsbDeviceAt(1, 5, kDmx, strText));
        // True here means that the index was found and the text written, not that the device is
        // open: this one still does not respond.
        QVERIFY(window.OpenUsbDeviceAt(0, 0, kDmx, strText));
        QCOMPARE(strText, QStringLiteral("Device #1 : Not responding."));
    }

    // The key message is for someone with a unit that needs the key; a user
    // of Art-Net alone starts as anyone without interfaces does.
    void withoutKeyTheMessageNeedsAUnit_data()
    {
        QTest::addColumn<int>("nProductId");
        QTest::addColumn<bool>("bKeyMessage");
        // Product 0 means that no unit is plugged in.
        QTest::newRow("no unit") << 0 << false;
        QTest::newRow("DMX interface") << kDmx << true;
        QTest::newRow("stand-alone unit") << kStandAlone << true;
    }

    void withoutKeyTheMessageNeedsAUnit()
    {
        QFETCH(int, nProductId);
        QFETCH(bool, bKeyMessage);
        if (nProductId)
            AddUsb(nProductId, "A1");
        CSplashWatch watch(Rig().env.clock);
        // The argument false starts the window without the key.
        Rig().Start(false);
        // Must not be empty, or looking for it among the splash texts would prove nothing.
        const QString strError = Manager().ConfigError();
        QVERIFY(!strError.isEmpty());
        QCOMPARE(watch.Texts().contains(strError), bKeyMessage);
        if (!bKeyMessage)
            QVERIFY(watch.Texts().contains(QStringLiteral("No connected Device.")));
        // Holds for all rows: without the key, even a plugged-in unit does not get into the list.
        QVERIFY(Manager().Devices().isEmpty());
    }

    void withoutKeyNothingIsSent()
    {
        CSimUsbDevice &sim = AddUsb(kDmx, "A1");
        // A network interface is there next to the USB unit, so that anything sent on either path
        // would be noticed.
        QVERIFY(Rig().AddNetworkInterfaces(1));
        CSplashWatch watch(Rig().env.clock);
        GDProject &window = Rig().Start(false);
        const QString strError = Manager().ConfigError();
        QVERIFY(!strError.isEmpty());
        QCOMPARE(watch.Texts().last(), strError);
        QCOMPARE(watch.ShownFor(strError), qint64(2000));

        QMetaObject::invokeMethod(&window, "OnOpenWifiDevices");
        CInterfaceRig::Pump();
        // Gives the timer several chances to send a frame before the counters are read.
        Rig().Tick(8);
        // The number of calls is checked as well as the bytes, so even an empty write would fail.
        QCOMPARE(sim.nWrites, 0);
        QCOMPARE(sim.nBytesWritten, qint64(0));
        QVERIFY(Rig().nets.at(0)->Datagrams().isEmpty());
        QVERIFY(Manager().Devices().isEmpty());
        QVERIFY(!window.IsOutputEnabled());
    }

    // ---------------------------------------------------------------- configuration

    void configurationByte_data()
    {
        QTest::addColumn<int>("nDirection1");
        QTest::addColumn<int>("nDirection2");
        QTest::addColumn<int>("nByte");

        // With port 2 in use the byte starts at 0x40, plus 2 if port 1 is an input and 1 if port 2
        // is: "in, out" gives 0x40 + 2 = 0x42. With port 2 off it starts at 0x30, plus 1 if port 1
        // is an input. A port 1 that is off counts like an output.
        QTest::newRow("in, in") << 1 << 1 << 0x43;
        QTest::newRow("in, out") << 1 << 2 << 0x42;
        QTest::newRow("in, off") << 1 << 0 << 0x31;
        QTest::newRow("out, in") << 2 << 1 << 0x41;
        QTest::newRow("off, out") << 0 << 2 << 0x40;
        QTest::newRow("out, off") << 2 << 0 << 0x30;
    }

    void configurationByte()
    {
        QFETCH(int, nDirection1);
        QFETCH(int, nDirection2);
        QFETCH(int, nByte);

        // Mode 0x21 leaves both directions to the user.
        AddUsb(kStandAlone, "B1", 0x21, true);
        GDProject &window = Rig().Start();
        CDevice *pDevice = BySerial("B1");
        QVERIFY(pDevice);
        // Without stored rows, the show has no directions of its own to set against the ones
        // chosen next.
        Show().deviceConfigRows.clear();
        pDevice->nDirection1 = nDirection1;
        pDevice->nDirection2 = nDirection2;
        window.ApplyDeviceConfig(pDevice);
        QCOMPARE(StateOf(0).nPortConfig, nByte);
    }

    void restoreRules_data()
    {
        QTest::addColumn<bool>("bPort2");
        QTest::addColumn<bool>("bStandAlone");
        // Both lists have the same order: direction of port 1 and port 2, universe of port 1 and
        // port 2, then the two stand-alone universes.
        QTest::addColumn<QList<int>>("row");
        // Directions, universes and the two stand-alone universes after.
        QTest::addColumn<QList<int>>("expected");

        // Before: directions 2, 2; universes 5, 6; stand-alone 7, 8.
        QTest::newRow("all copied") << true << true << QList<int>{1, 1, 0, 3, 2, 1} << QList<int>{1, 1, 0, 3, 2, 1};
        // A direction of 0 and a universe of -1 mean that the device keeps its value. Universe 0
        // is a real value, as the row above shows, where it replaces 5.
        QTest::newRow("zeros and negatives kept")
            << true << true << QList<int>{0, 0, -1, -1, -1, -1} << QList<int>{2, 2, 5, 6, 7, 8};
        // The values for the second port stay at 2, 6 and 8, while direction 1, universe 2 and
        // stand-alone universe 0 are taken from the row.
        QTest::newRow("no second port") << false << true << QList<int>{1, 1, 2, 3, 0, 1}
                                        << QList<int>{1, 2, 2, 6, 0, 8};
        // Both ports are restored, but the last two values of the row are ignored and 7 and 8
        // remain.
        QTest::newRow("not stand-alone") << true << false << QList<int>{1, 1, 2, 3, 0, 1}
                                         << QList<int>{1, 1, 2, 3, 7, 8};
    }

    void restoreRules()
    {
        QFETCH(bool, bPort2);
        QFETCH(bool, bStandAlone);
        QFETCH(QList<int>, row);
        QFETCH(QList<int>, expected);

        GDProject &window = Rig().Start();
        // A device without a link is enough, since restoring changes the fields checked here and
        // needs no unit on the bus.
        auto *pDevice = new CDevice(CDevice::LinkNone);
        pDevice->bPort2 = bPort2;
        pDevice->bStandAlone = bStandAlone;
        pDevice->nDirection1 = pDevice->nDirection2 = CDevice::DirectionOutput;
        pDevice->nUniverse1 = 5;
        pDevice->nUniverse2 = 6;
        // Created for every row, also when the device is not stand-alone, so that the test can see
        // that 7 and 8 were left alone.
        pDevice->pSaConfig = new CSaConfig(bPort2, QTime(12, 0), QDate(2026, 3, 14));
        pDevice->pSaConfig->nUniverse1 = 7;
        pDevice->pSaConfig->nUniverse2 = 8;
        // Rows belong to devices by position in the manager's list. As the sole device, this one
        // has index 0 and gets the first row.
        Manager().AddDevice(pDevice);
        Show().deviceConfigRows = {CDeviceConfigRow{row[0], row[1], row[2], row[3], row[4], row[5]}};

        window.RestoreDeviceConfig(pDevice);
        const QList<int> after{pDevice->nDirection1, pDevice->nDirection2,           pDevice->nUniverse1,
                               pDevice->nUniverse2,  pDevice->pSaConfig->nUniverse1, pDevice->pSaConfig->nUniverse2};
        QCOMPARE(after, expected);
    }

    void restoreWithoutRowChangesNothing()
    {
        GDProject &window = Rig().Start();
        auto *pDevice = new CDevice(CDevice::LinkNone);
        pDevice->nUniverse1 = 5;
        Manager().AddDevice(pDevice);
        Show().deviceConfigRows.clear();
        window.RestoreDeviceConfig(pDevice);
        QCOMPARE(pDevice->nUniverse1, 5);
        // A device the manager does not list has no row either.
        CDevice stranger(CDevice::LinkNone);
        stranger.nUniverse1 = 4;
        // This row would set universe 0. The stranger must keep its 4, although a first row
        // exists.
        Show().deviceConfigRows = {CDeviceConfigRow{1, 1, 0, 0, -1, -1}};
        window.RestoreDeviceConfig(&stranger);
        QCOMPARE(stranger.nUniverse1, 4);
    }

    void storeThenRestore()
    {
        AddUsb(kDmx, "A1");
        AddUsb(kStandAlone, "B1");
        GDProject &window = Rig().Start();
        CDevice *pA = BySerial("A1");
        CDevice *pB = BySerial("B1");
        pA->nUniverse1 = 3;
        pB->nDirection1 = CDevice::DirectionInput;
        pB->nUniverse2 = 2;
        pB->pSaConfig->nUniverse1 = 1;
        pB->pSaConfig->nUniverse2 = 0;
        const CDeviceConfigRow extra{1, 2, 3, 1, 0, 1};
        // Two blank rows for the two units to fill, and a third that belongs to no connected
        // device and must survive the storing.
        Show().deviceConfigRows = {CDeviceConfigRow{}, CDeviceConfigRow{}, extra};

        window.StoreDeviceConfigs();
        const QList<CDeviceConfigRow> &rows = Show().deviceConfigRows;
        QCOMPARE(rows.size(), 3);
        // A1 has no second port and no stand-alone part, so its row gets direction 0 and -1 for
        // both stand-alone universes.
        QCOMPARE(QList<int>({rows[0].nPort1Direction, rows[0].nPort2Direction, rows[0].nPort1Universe,
                             rows[0].nStandAloneA, rows[0].nStandAloneB}),
                 QList<int>({2, 0, 3, -1, -1}));
        // B1 fills every field. Its first universe is read from the device, as the test left it as
        // assigned at the start.
        QCOMPARE(QList<int>({rows[1].nPort1Direction, rows[1].nPort2Direction, rows[1].nPort1Universe,
                             rows[1].nPort2Universe, rows[1].nStandAloneA, rows[1].nStandAloneB}),
                 QList<int>({1, 2, pB->nUniverse1, 2, 1, 0}));
        QCOMPARE(rows[2].nPort1Universe, extra.nPort1Universe);
        QCOMPARE(rows[2].nStandAloneB, extra.nStandAloneB);

        // Moves the devices away from the stored values, so that the restore has something to
        // bring back.
        pA->nUniverse1 = 0;
        pB->nDirection1 = CDevice::DirectionOutput;
        pB->nUniverse2 = 3;
        pB->pSaConfig->nUniverse1 = 3;
        for (CDevice *pDevice : Manager().Devices())
            window.RestoreDeviceConfig(pDevice);
        QCOMPARE(pA->nUniverse1, 3);
        QCOMPARE(pB->nDirection1, int(CDevice::DirectionInput));
        QCOMPARE(pB->nUniverse2, 2);
        QCOMPARE(pB->pSaConfig->nUniverse1, 1);
    }

    void savedProjectRestoresRows()
    {
        AddUsb(kStandAlone, "B1");
        GDProject &window = Rig().Start();
        CDevice *pB = BySerial("B1");
        // None of these three values is what the unit has after a start, so finding them again
        // later cannot be chance.
        pB->nDirection2 = CDevice::DirectionInput;
        pB->nUniverse1 = 2;
        pB->nUniverse2 = 1;
        const QString strPath = Rig().env.FilePath(QStringLiteral("rows.vx2"));
        {
            // The file lives in its own block so that it is closed, and its content written out,
            // before OpenProject() reads it.
            QFile file(strPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // StoreDeviceConfigs() is not called here, so the test relies on saving to collect the
            // current device values itself.
            QVERIFY(Show().Save(file));
        }
        // With the devices changed and the rows cleared, the saved file is the one place the old
        // values can come from.
        pB->nDirection2 = CDevice::DirectionOutput;
        pB->nUniverse1 = 0;
        pB->nUniverse2 = 0;
        Show().deviceConfigRows.clear();

        QVERIFY(window.OpenProject(strPath));
        QCOMPARE(pB->nDirection2, int(CDevice::DirectionInput));
        QCOMPARE(pB->nUniverse1, 2);
        QCOMPARE(pB->nUniverse2, 1);
    }

    // ---------------------------------------------------------------- the tick

    void tickSendsEachPortItsUniverse()
    {
        CSimUsbDevice &a = AddUsb(kDmx, "A1");
        CSimUsbDevice &b = AddUsb(kStandAlone, "B1");
        Rig().Start();
        CDevice *pA = BySerial("A1");
        CDevice *pB = BySerial("B1");
        // Three different universes, so swapped ports or a universe sent twice would show in the
        // levels.
        pA->nUniverse1 = 2;
        pB->nUniverse1 = 3;
        pB->nUniverse2 = 1;
        CInterfaceRig::FillOutputs();
        Rig().Tick();

        // One frame per port and tick: A1 has one port and gets one frame, B1 has two and gets
        // two.
        QCOMPARE(a.nFrames, 1);
        QCOMPARE(a.aLastFrame[0], CInterfaceRig::OutputLevels(2));
        QCOMPARE(b.nFrames, 2);
        QCOMPARE(b.aLastFrame[0], CInterfaceRig::OutputLevels(3));
        QCOMPARE(b.aLastFrame[1], CInterfaceRig::OutputLevels(1));
    }

    void portOutsideTheUniversesGetsNothing_data()
    {
        QTest::addColumn<int>("nUniverse");
        QTest::newRow("none") << -1;
        // Four universes are numbered 0 to 3, so 4 is the first number past the end.
        QTest::newRow("the universe count") << 4;
        QTest::newRow("far beyond") << 1000;
    }

    void portOutsideTheUniversesGetsNothing()
    {
        QFETCH(int, nUniverse);
        CSimUsbDevice &b = AddUsb(kStandAlone, "B1");
        Rig().Start();
        QCOMPARE(Show().nUniverses, 4);
        CDevice *pB = BySerial("B1");
        pB->nUniverse1 = nUniverse;
        pB->nUniverse2 = 0;
        CInterfaceRig::FillOutputs();
        // Three ticks with one port served make 3 frames; with both ports served there would be 6.
        Rig().Tick(3);
        // Only port 2 is served.
        QCOMPARE(b.nFrames, 3);
        // Empty means that port 1 got no frame at all, not even one with all levels at zero.
        QVERIFY(b.aLastFrame[0].isEmpty());
        QCOMPARE(b.aLastFrame[1], CInterfaceRig::OutputLevels(0));
    }

    void noInputAskedOutsideLive_data()
    {
        QTest::addColumn<bool>("bSaTriggers");
        QTest::newRow("triggers off") << false;
        QTest::newRow("triggers on, not live") << true;
    }

    void noInputAskedOutsideLive()
    {
        QFETCH(bool, bSaTriggers);
        CSimUsbDevice &a = AddUsb(kDmx, "A1");
        GDProject &window = Rig().Start();
        GetSettings()->bSaTriggers = bSaTriggers;
        QVERIFY(!window.IsLiveMode());
        // Three full rounds of eight ticks, so polling at the Live mode rate would have shown
        // three times.
        Rig().Tick(24);
        QCOMPARE(a.nFrames, 24);
        QCOMPARE(CountGroup(a.Engine(), kGroupFrameInput), 0);
    }

    void liveBoardPollsEveryEighthTick()
    {
        CSimUsbDevice &answering = AddUsb(kStandAlone, "B1");
        // These three bytes come back as the arguments of OnDeviceTrigger(5, 6, 7) in the log
        // below.
        answering.Engine().SetInputBytes(QByteArray("\x05\x06\x07", 3));
        // Too old a firmware to answer frames with its inputs.
        CSimUsbDevice &old = AddUsb(kStandAlone, "B2");
        old.Engine().SetFirmwareVersion(QByteArray("\x01\x01\x01\x00", 4));
        GDProject &window = Rig().Start();
        QVERIFY(BySerial("B1")->bInputReply);
        QVERIFY(!BySerial("B2")->bInputReply);
        GetSettings()->bSaTriggers = true;
        window.Live();
        QVERIFY(window.IsLiveMode());
        CPaneCallLog &log = Rig().env.paneFactory.CallLog();
        // Cleared after Live(), so that the entries counted below come from the ticks alone.
        log.Clear();

        QList<int> polledTicks;
        for (int nTick = 1; nTick <= 24; ++nTick) {
            // A poll is found by the count rising within one tick, which shows in which ticks it
            // happens and not just how often.
            const int nBefore = CountGroup(answering.Engine(), kGroupFrameInput);
            Rig().Tick();
            if (CountGroup(answering.Engine(), kGroupFrameInput) > nBefore)
                polledTicks.append(nTick);
        }
        QCOMPARE(polledTicks, QList<int>({8, 16, 24}));
        // Port 2 never asks.
        QCOMPARE(answering.nFrames, 48);
        QCOMPARE(old.nFrames, 48);
        QCOMPARE(CountGroup(old.Engine(), kGroupFrameInput), 0);
        QCOMPARE(log.Entries().count(QStringLiteral("CLiveWnd::OnDeviceTrigger(5, 6, 7)")), 3);
        // Counts triggers with any arguments. Since the total is also 3, neither the old unit nor
        // another value has caused one.
        QCOMPARE(log.Entries().filter(QStringLiteral("OnDeviceTrigger")).size(), 3);
    }

    void liveBoardWithoutTriggersNeverPolls()
    {
        CSimUsbDevice &answering = AddUsb(kDmx, "A1");
        GDProject &window = Rig().Start();
        // Live mode alone does not start the polling; the trigger setting has to be on as well.
        GetSettings()->bSaTriggers = false;
        window.Live();
        Rig().Tick(24);
        QCOMPARE(answering.nFrames, 24);
        QCOMPARE(CountGroup(answering.Engine(), kGroupFrameInput), 0);
    }

    void lostDeviceIsReopened()
    {
        CSimUsbDevice &a = AddUsb(kDmx, "A1");
        CSimUsbDevice &b = AddUsb(kDmx, "A2");
        Rig().Start();
        CDevice *pA = BySerial("A1");
        CDevice *pB = BySerial("A2");
        // A1 comes before A2 in the list, yet its attempts to reopen must not cost A2 a frame.
        QCOMPARE(Manager().Devices().indexOf(pA), 0);

        Rig().env.bus.Unplug(a);
        // Ten failed writes close it.
        int nTicks = 0;
        // The limit of 20 ends the loop even if the device does not close, and the comparison
        // below then fails.
        while (pA->IsOpen() && nTicks < 20) {
            Rig().Tick();
            ++nTicks;
        }
        QCOMPARE(nTicks, CUsbLink::kMaxWriteErrors);
        QCOMPARE(pA->nState, -1);
        const int nWrites = a.nWrites;

        // 198 ticks count down; the A2 frames keep going.
        int nFramesB = b.nFrames;
        Rig().Tick(198);
        // The state falls by one on each tick after the close: -1 - 198 = -199.
        QCOMPARE(pA->nState, -199);
        QCOMPARE(b.nFrames, nFramesB + 198);
        // A closed unit is not written to while it waits.
        QCOMPARE(a.nWrites, nWrites);

        // The 199th tries to reopen it once A2 had its frame.
        nFramesB = b.nFrames;
        Rig().Tick();
        // The attempt fails because the unit is still unplugged, so the count starts again at -1.
        QCOMPARE(pA->nState, -1);
        QCOMPARE(b.nFrames, nFramesB + 1);
        Rig().Tick();
        QCOMPARE(b.nFrames, nFramesB + 2);
        QCOMPARE(pA->nState, -2);

        // Plugged in again, the next attempt brings it back.
        Rig().env.bus.Replug(a, 0);
        // One tick of the new round has passed, so 197 more take the state from -2 to -199 and the
        // device is still closed. The next tick makes the attempt.
        Rig().Tick(197);
        QVERIFY(!pA->IsOpen());
        Rig().Tick();
        QVERIFY(pA->IsOpen());
        // Taken after the tick that reopened the unit, so the one frame counted next belongs to
        // the following tick.
        const int nFramesA = a.nFrames;
        Rig().Tick();
        QCOMPARE(a.nFrames, nFramesA + 1);
        // The device was reopened in its old entry, not added a second time.
        QCOMPARE(Manager().Devices().size(), 2);
    }

    void closeInterfaces()
    {
        AddUsb(kDmx, "A1");
        GDProject &window = Rig().Start();
        QVERIFY(window.IsOutputEnabled());
        QMetaObject::invokeMethod(&window, "OnCloseInterfaces");
        QVERIFY(Manager().Devices().isEmpty());
        QVERIFY(!window.IsOutputEnabled());
    }

    void closeWithoutDevicesKeepsOutput()
    {
        AddUsb(kDmx, "A1");
        GDProject &window = Rig().Start();
        // Closing through the manager empties the list but leaves the output switched on. With no
        // device left to close, OnCloseInterfaces must then leave the output alone, unlike in
        // closeInterfaces().
        Manager().CloseAllDevices();
        QVERIFY(window.IsOutputEnabled());
        QMetaObject::invokeMethod(&window, "OnCloseInterfaces");
        QVERIFY(window.IsOutputEnabled());
    }

    // ---------------------------------------------------------------- DMX levels window

    void dmxLevelsToggles()
    {
        GDProject &window = Rig().Start();
        QAction *pAction = window.Action(GDProject::ActDmxLevels);
        window.DmxLevels();
        IDMXLevelsDlg *pLevels = window.DmxLevelsDlg();
        QVERIFY(pLevels);
        // The cast relies on the rig's factory making the levels window as a CStandInWnd.
        QCOMPARE(static_cast<CStandInWnd *>(pLevels)->Name(), QStringLiteral("CDMXLevelsDlg"));
        QVERIFY(!pLevels->Widget()->isHidden());
        QVERIFY(window.IsDmxLevelsOpen());
        QVERIFY(pAction->isChecked());
        Rig().Tick();
        QVERIFY(Rig().env.paneFactory.CallLog().Entries().contains(QStringLiteral("CDMXLevelsDlg::UpdateLevels()")));

        // The same call opens and closes, and the checked state of the action has to follow both
        // ways.
        window.DmxLevels();
        QVERIFY(!window.IsDmxLevelsOpen());
        QVERIFY(!pAction->isChecked());
        QVERIFY(pLevels->Widget()->isHidden());
        // Outside Live mode the window is kept for the next time.
        QCOMPARE(window.DmxLevelsDlg(), pLevels);
        window.DmxLevels();
        // The same pointer as before: reopening shows the kept window again and makes no new one.
        QCOMPARE(window.DmxLevelsDlg(), pLevels);
        QVERIFY(!pLevels->Widget()->isHidden());
    }

    void liveModeMakesANewLevelsWindow()
    {
        GDProject &window = Rig().Start();
        window.Live();
        QWidget *pBoard = window.LiveWnd()->Widget();
        window.DmxLevels();
        QVERIFY(window.IsDmxLevelsOpen());
        // A QPointer turns null when its widget is deleted, which makes the deletion visible to
        // the test.
        QPointer<QWidget> pFirst = window.DmxLevelsDlg()->Widget();

        // Closed in Live mode, the window is forgotten and goes.
        window.OnDmxLevelsClosed();
        QVERIFY(!window.IsDmxLevelsOpen());
        QVERIFY(!window.Action(GDProject::ActDmxLevels)->isChecked());
        QCOMPARE(window.DmxLevelsDlg(), nullptr);
        // A widget deleted with deleteLater() goes when its deferred delete event is delivered.
        // The test does not return to the event loop, so it delivers these events itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(pFirst.isNull());

        window.DmxLevels();
        QVERIFY(window.DmxLevelsDlg());
        QVERIFY(window.IsDmxLevelsOpen());
        // The live board moves it under itself, where it stays.
        window.ReopenDmxLevels(pBoard);
        QCOMPARE(window.DmxLevelsDlg()->Widget()->parentWidget(), pBoard);
    }

    void reopenKeepsGeometry()
    {
        GDProject &window = Rig().Start();
        // Closed, nothing is remade.
        QWidget board;
        // The board is a local widget and is destroyed when this function ends, with any levels
        // window still under it, before cleanup() closes the main window.
        window.ReopenDmxLevels(&board);
        QCOMPARE(window.DmxLevelsDlg(), nullptr);

        window.DmxLevels();
        QWidget *pOld = window.DmxLevelsDlg()->Widget();
        pOld->setGeometry(30, 40, 150, 120);
        // Read back instead of reusing the four numbers, as a widget may adjust the size it is
        // given.
        const QRect geometry = pOld->geometry();
        QPointer<QWidget> pGuard(pOld);
        window.ReopenDmxLevels(&board);
        // The old window is gone as soon as the call returns; no deferred delete has to be
        // delivered here.
        QVERIFY(pGuard.isNull());
        QWidget *pNew = window.DmxLevelsDlg()->Widget();
        QCOMPARE(pNew->parentWidget(), &board);
        QCOMPARE(pNew->geometry(), geometry);
        QVERIFY(window.IsDmxLevelsOpen());
        // The window under the board goes with it.
        window.DmxLevels();
        QVERIFY(!window.IsDmxLevelsOpen());
    }
};

// Supplies main() with a QApplication, which the window and the panes need as widgets.
QTEST_MAIN(TestInterfaces)
#include "tst_interfaces.moc"
