// The show timer's output without a main window: a two-universe show, a
// simulated two-port USB unit and a loopback Art-Net node, driven by the
// output driver and a recording host.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTest>
#include <QThread>
#include <memory>
#include <optional>
#include <utility>

#include "app/output/outputdriver.h"
#include "artnetnodesim.h"
#include "enginerig.h"
#include "heapcount.h"
#include "io/artnet/artnetmanager.h"
#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/net/iowritedatagram.h"
#include "io/usb/usblink.h"
#include "recordingoutputhost.h"
#include "simdeviceengine.h"
#include "usbtestrig.h"

namespace {

constexpr int kStandAlone = CDeviceManager::kUsbProductStandAlone;
constexpr int kTickMs = 25;
// A lost unit is tried again on its 199th tick after it closed.
constexpr int kTicksToReopen = 199;

// Real event rounds until the node holds nCount ArtDmx datagrams, or about
// nMs have passed: loopback datagrams arrive at once, this lets them be read.
void PumpFor(const CArtNetNodeSim &node, int nCount, int nMs = 500)
{
    const QDeadlineTimer deadline(nMs);
    while (!deadline.hasExpired() && node.m_dmx.size() < nCount) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
}

// The show, the interfaces and the driver between them. The show plays one
// held step: fixture A on universe 0 at 10, fixture B on universe 1 at 300.
// The unit sends universe 0 on port 1 and universe 1 on port 2; the node
// listens to universes 1, 0 and 2 (not one of the show's) on its ports.
struct SDriverRig
{
    CEngineRig engine{2};
    CUsbTestRig usb;
    CRecordingOutputHost host;
    COutputDriver driver{engine.show, usb.Manager(), usb.clock, host};
    CArtNetNodeSim node;
    std::unique_ptr<CArtNetManager> pArtNet;
    CDevice *pUnit = nullptr;
    CScene *pScene = nullptr;

    // Without bNodeFound no node has answered yet: the output runs to the
    // interfaces only, whatever the mode.
    bool Build(bool bNodeFound = true)
    {
        CProfile *pProfile = engine.builder.Profile(QStringLiteral("7 25 26 27"));
        CFixture *pA = engine.builder.Patch(pProfile, 0, 10);
        CFixture *pB = engine.builder.Patch(pProfile, 1, 300);
        engine.builder.Finish();
        pScene = engine.Scene(QStringLiteral("Held"));
        engine.Step(pScene, 0, 60000, {{pA, {200, 10, 20, 30}}, {pB, {255, 1, 2, 3}}});
        engine.show.pCurrentScene = pScene;
        if (!engine.show.PlayCurrent(false, false))
            return false;

        pUnit = usb.AddAndOpen(kStandAlone, "B1", "GD USB B1");
        if (!pUnit)
            return false;
        pUnit->nDirection1 = CDevice::DirectionOutput;
        pUnit->nUniverse1 = 0;
        pUnit->nDirection2 = CDevice::DirectionOutput;
        pUnit->nUniverse2 = 1;

        node.m_ucNumPorts = 3;
        node.m_swOut = QByteArray("\x01\x00\x02\x00", 4);
        if (!node.Bind(QHostAddress(QStringLiteral("127.0.0.12")), 0))
            return false;
        pArtNet = std::make_unique<CArtNetManager>(nullptr, 0, node.GetPort(), QList<QHostAddress>{node.GetAddress()});
        if (!pArtNet->Open(QStringLiteral("127.0.0.1"), true))
            return false;
        pArtNet->ParseArtPollReply(node.MakeReply(), node.GetAddress().toString());
        if (pArtNet->GetNodeCount() != 1)
            return false;
        driver.SetArtNetManager(pArtNet.get());

        driver.SetOutputMode(2);
        driver.SetOutputEnabled(true);
        if (bNodeFound)
            driver.OnArtNetNodeFound();
        driver.RestartClock();
        return true;
    }

    CSimUsbDevice &Unit() { return *usb.SimOf(pUnit); }

    // A second unit that sends universe 1 on its one port; the first one
    // sends on port 1 only, so each unit takes one frame a tick.
    CSimUsbDevice *AddSecondUnit()
    {
        CSimUsbDevice &second = usb.bus.AddDevice(kStandAlone, "B2", "GD USB B2");
        CDevice *pSecond = usb.Open(1, 1, kStandAlone);
        if (!pSecond)
            return nullptr;
        pSecond->nDirection1 = CDevice::DirectionOutput;
        pSecond->nUniverse1 = 1;
        pUnit->nDirection2 = CDevice::DirectionOff;
        return &second;
    }

    // The window's reopen: the same open the interface search makes.
    void ReopenLikeTheWindow(CDevice &device)
    {
        usb.Open(int(usb.Manager().UsbDevices().indexOf(&device)), device.nFtdiIndex, device.nProductId);
    }

    // The first unit unplugged and closed by its write errors.
    bool LoseFirstUnit()
    {
        usb.bus.Unplug(Unit());
        Tick(CUsbLink::kMaxWriteErrors);
        return !pUnit->IsOpen();
    }

    QStringList Reopens() const { return host.calls.filter(QStringLiteral("Reopen")); }

    void Tick(int nCount = 1)
    {
        for (int i = 0; i < nCount; ++i) {
            usb.clock.Advance(kTickMs);
            driver.OnTimer();
        }
    }

    QByteArray Output(int nUniverse)
    {
        return QByteArray(reinterpret_cast<const char *>(engine.show.OutputBuffer(nUniverse)), CShow::kUniverseSize);
    }
};

// 512 zero levels with these levels from nAddress on.
QByteArray Universe(int nAddress, const QByteArray &levels)
{
    QByteArray universe(CShow::kUniverseSize, '\0');
    universe.replace(nAddress, levels.size(), levels);
    return universe;
}

} // namespace

class TestOutputDriver : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SDriverRig> m_pRig;

    SDriverRig &Rig() { return *m_pRig; }

private slots:
    void init()
    {
        IoSetLoopbackOnly(true);
        IoResetRefusedCount();
        m_pRig = std::make_unique<SDriverRig>();
        QVERIFY(Rig().Build());
    }

    void cleanup()
    {
        m_pRig.reset();
        QCOMPARE(IoRefusedCount(), 0);
    }

    void oneTickSendsBothUniversesEverywhere()
    {
        const QByteArray universe0 = Universe(10, QByteArray("\xc8\x0a\x14\x1e", 4));
        const QByteArray universe1 = Universe(300, QByteArray("\xff\x01\x02\x03", 4));

        Rig().Tick();
        QCOMPARE(Rig().pScene->nElapsed, kTickMs);
        QCOMPARE(Rig().Output(0), universe0);
        QCOMPARE(Rig().Output(1), universe1);

        // The unit: one frame per port, each its own universe.
        QCOMPARE(Rig().Unit().nFrames, 2);
        QCOMPARE(Rig().Unit().aLastFrame[0], universe0);
        QCOMPARE(Rig().Unit().aLastFrame[1], universe1);

        // The node: one whole ArtDmx per port on a show universe, in port
        // order; universe 2 is not the show's and gets nothing.
        PumpFor(Rig().node, 2);
        QCoreApplication::processEvents();
        const QList<CArtNetNodeSim::SDmx> &dmx = Rig().node.m_dmx;
        QCOMPARE(dmx.size(), 2);
        QCOMPARE(dmx.at(0).nUniverse, 1);
        QCOMPARE(dmx.at(0).data, universe1);
        QCOMPARE(dmx.at(1).nUniverse, 0);
        QCOMPARE(dmx.at(1).data, universe0);
        for (const CArtNetNodeSim::SDmx &datagram : dmx) {
            QCOMPARE(datagram.nSize, CArtNetManager::kArtDmxSize);
            QCOMPARE(datagram.nLength, CArtNetManager::kDmxLevels);
        }

        QCOMPARE(Rig().host.calls,
                 (QStringList{QStringLiteral("OnOutputTickStart()"), QStringLiteral("TickFixturesWindow(25)")}));
    }

    void tick_data()
    {
        QTest::addColumn<QString>("strFlags");
        QTest::addColumn<int>("nMode");
        QTest::addColumn<bool>("bNodeFound");
        QTest::addColumn<bool>("bAdvanced");
        QTest::addColumn<bool>("bRefreshed");
        QTest::addColumn<bool>("bUsb");
        QTest::addColumn<bool>("bArtNet");
        QTest::addColumn<QStringList>("calls");

        const QString strStart = QStringLiteral("OnOutputTickStart()");
        const QString strFixtures = QStringLiteral("TickFixturesWindow(25)");
        const QString strLevels = QStringLiteral("UpdateLevelsWindow()");
        const QString strPreview = QStringLiteral("TickEffectPreview(25)");

        QTest::newRow("plays, both targets")
            << "" << 2 << true << true << true << true << true << QStringList{strStart, strFixtures};
        QTest::newRow("stand-alone") << "stand-alone" << 2 << true << false << false << false << false
                                     << QStringList{strStart};
        QTest::newRow("busy") << "busy" << 2 << true << false << false << false << false << QStringList{strStart};
        // A halted show sends what its output buffers hold.
        QTest::newRow("halted") << "halted" << 2 << true << false << false << true << true << QStringList{strStart};
        QTest::newRow("halted, levels window")
            << "halted levels" << 2 << true << false << false << true << true << QStringList{strStart, strLevels};
        // The editor's preview replaces the show's step, and still reaches
        // the output in the same tick.
        QTest::newRow("effect editor") << "editor" << 2 << true << false << true << true << true
                                       << QStringList{strStart, strPreview, strFixtures};
        QTest::newRow("levels window") << "levels" << 2 << true << true << true << true << true
                                       << QStringList{strStart, strFixtures, strLevels};
        QTest::newRow("output off") << "off" << 2 << true << true << true << false << false
                                    << QStringList{strStart, strFixtures};
        QTest::newRow("interfaces") << "" << 0 << true << true << true << true << false
                                    << QStringList{strStart, strFixtures};
        QTest::newRow("Art-Net") << "" << 1 << true << true << true << false << true
                                 << QStringList{strStart, strFixtures};
        QTest::newRow("Art-Net, no node found yet")
            << "" << 1 << false << true << true << true << false << QStringList{strStart, strFixtures};
    }

    void tick()
    {
        QFETCH(QString, strFlags);
        QFETCH(int, nMode);
        QFETCH(bool, bNodeFound);
        QFETCH(bool, bAdvanced);
        QFETCH(bool, bRefreshed);
        QFETCH(bool, bUsb);
        QFETCH(bool, bArtNet);
        QFETCH(QStringList, calls);

        if (!bNodeFound) {
            // One show at a time: the rig init built goes first.
            m_pRig.reset();
            m_pRig = std::make_unique<SDriverRig>();
            QVERIFY(Rig().Build(false));
        }
        IOutputHost::SState &state = Rig().host.state;
        state.bStandAlone = strFlags.contains(QLatin1String("stand-alone"));
        state.bBusy = strFlags.contains(QLatin1String("busy"));
        state.bShowHalted = strFlags.contains(QLatin1String("halted"));
        state.bDmxLevelsOpen = strFlags.contains(QLatin1String("levels"));
        Rig().driver.SetOutputEnabled(!strFlags.contains(QLatin1String("off")));
        Rig().driver.SetOutputMode(nMode);
        Rig().host.bEffectEditor = strFlags.contains(QLatin1String("editor"));

        // The step's levels in the work and output buffers, then a mark in
        // the output that only a copy from the work buffers overwrites.
        Rig().engine.Tick(0);
        QCOMPARE(Rig().engine.Out(0, 10), 200);
        Rig().engine.show.OutputBuffer(0)[10] = 9;
        const int nElapsed = Rig().pScene->nElapsed;

        Rig().Tick();
        QCOMPARE(Rig().pScene->nElapsed, nElapsed + (bAdvanced ? kTickMs : 0));
        QCOMPARE(Rig().engine.Out(0, 10), bRefreshed ? 200 : 9);
        QCOMPARE(Rig().host.calls, calls);

        QCOMPARE(Rig().Unit().nFrames, bUsb ? 2 : 0);
        if (bUsb) {
            QCOMPARE(Rig().Unit().aLastFrame[0], Rig().Output(0));
            QCOMPARE(Rig().Unit().aLastFrame[1], Rig().Output(1));
        }
        PumpFor(Rig().node, 2, bArtNet ? 500 : 30);
        QCOMPARE(Rig().node.m_dmx.size(), bArtNet ? 2 : 0);
        if (bArtNet) {
            QCOMPARE(Rig().node.m_dmx.at(0).data, Rig().Output(1));
            QCOMPARE(Rig().node.m_dmx.at(1).data, Rig().Output(0));
        }
    }

    void skippedTicksRestartTheInterval()
    {
        Rig().host.state.bBusy = true;
        Rig().Tick();
        Rig().usb.clock.Advance(10000);
        Rig().driver.OnTimer();
        QCOMPARE(Rig().pScene->nElapsed, 0);
        Rig().host.state.bBusy = false;
        Rig().Tick();
        QCOMPARE(Rig().pScene->nElapsed, kTickMs);
    }

    void liveTriggersReachTheHost()
    {
        Rig().Unit().Engine().SetInputBytes(QByteArray("\x05\x06\x07", 3));
        QVERIFY(Rig().pUnit->bInputReply);
        Rig().host.state.bLiveMode = true;
        Rig().host.state.bSaTriggers = true;
        // A tick that starts while a frame awaits its answer (the event loop
        // runs during a network wait) sends nothing to the interfaces.
        int nNestedFrames = -1;
        Rig().host.onTrigger = [&]() {
            const int nBefore = Rig().Unit().nFrames;
            Rig().Tick();
            nNestedFrames = Rig().Unit().nFrames - nBefore;
        };

        Rig().Tick(7);
        QVERIFY(Rig().host.calls.filter(QStringLiteral("OnDeviceTrigger")).isEmpty());
        Rig().Tick();
        QCOMPARE(Rig().host.calls.filter(QStringLiteral("OnDeviceTrigger")),
                 QStringList{QStringLiteral("OnDeviceTrigger(5, 6, 7)")});
        QCOMPARE(nNestedFrames, 0);
        // Eight ticks and the nested one, two ports each; the nested tick's
        // show step still ran.
        QCOMPARE(Rig().Unit().nFrames, 16);
        QCOMPARE(Rig().pScene->nElapsed, 9 * kTickMs);
    }

    void lostUnitIsReopenedThroughTheHost()
    {
        CSimUsbDevice *pSecond = Rig().AddSecondUnit();
        QVERIFY(pSecond);
        Rig().host.reopen = [this](CDevice &device) { Rig().ReopenLikeTheWindow(device); };
        Rig().driver.SetOutputMode(0);

        QVERIFY(Rig().LoseFirstUnit());
        Rig().Tick(kTicksToReopen - 1);
        QVERIFY(Rig().Reopens().isEmpty());

        // The 199th closed tick tries once, after the unit behind it had its
        // frame.
        const int nFrames = pSecond->nFrames;
        Rig().Tick();
        QCOMPARE(Rig().Reopens(), QStringList{QStringLiteral("ReopenUsbDevice(B1)")});
        QCOMPARE(pSecond->nFrames, nFrames + 1);
        Rig().Tick();
        QCOMPARE(pSecond->nFrames, nFrames + 2);
        QCOMPARE(Rig().Reopens().size(), 1);
    }

    // However the attempt ends, the unit behind the lost one gets its frame
    // on every tick, and the next attempt waits its full time.
    void lostUnitNeverHoldsUpTheNext_data()
    {
        QTest::addColumn<bool>("bTries");
        // As the link does without its key or while a firmware upload runs.
        QTest::newRow("gives up before trying") << false;
        QTest::newRow("fails to open") << true;
    }

    void lostUnitNeverHoldsUpTheNext()
    {
        QFETCH(bool, bTries);
        CSimUsbDevice *pSecond = Rig().AddSecondUnit();
        QVERIFY(pSecond);
        Rig().host.reopen = [this, bTries](CDevice &device) {
            if (bTries)
                Rig().ReopenLikeTheWindow(device);
        };
        Rig().driver.SetOutputMode(0);
        QVERIFY(Rig().LoseFirstUnit());

        const int nFrames = pSecond->nFrames;
        Rig().Tick(2 * kTicksToReopen);
        QCOMPARE(pSecond->nFrames, nFrames + 2 * kTicksToReopen);
        QCOMPARE(Rig().Reopens(),
                 (QStringList{QStringLiteral("ReopenUsbDevice(B1)"), QStringLiteral("ReopenUsbDevice(B1)")}));
        QVERIFY(!Rig().pUnit->IsOpen());
    }

    void retiredUnitIsFreedWhateverTheTargets_data()
    {
        QTest::addColumn<bool>("bEnabled");
        QTest::addColumn<int>("nMode");

        QTest::newRow("interfaces") << true << 0;
        QTest::newRow("Art-Net") << true << 1;
        QTest::newRow("both") << true << 2;
        QTest::newRow("output off") << false << 2;
    }

    void retiredUnitIsFreedWhateverTheTargets()
    {
        QFETCH(bool, bEnabled);
        QFETCH(int, nMode);
        Rig().driver.SetOutputEnabled(bEnabled);
        Rig().driver.SetOutputMode(nMode);
        CDeviceManager &manager = Rig().usb.Manager();
        manager.RetireDevice(Rig().pUnit);
        QCOMPARE(manager.RetiredDevices().size(), 1);
        Rig().Tick();
        QVERIFY(manager.RetiredDevices().isEmpty());
        QVERIFY(manager.Devices().isEmpty());
    }

    // No frame and no datagram while any suspension lives; the output runs
    // again as it was once the last one ends.
    void suspensionsNest()
    {
        std::optional<COutputDriver::CSuspension> outer(std::in_place, Rig().driver);
        std::optional<COutputDriver::CSuspension> inner(std::in_place, Rig().driver);
        QVERIFY(!Rig().driver.IsOutputEnabled());
        inner.reset();
        QVERIFY(Rig().driver.IsSuspended());
        Rig().Tick();
        QCOMPARE(Rig().Unit().nFrames, 0);
        PumpFor(Rig().node, 1, 30);
        QVERIFY(Rig().node.m_dmx.isEmpty());

        outer.reset();
        QVERIFY(Rig().driver.IsOutputEnabled());
        Rig().Tick();
        QCOMPARE(Rig().Unit().nFrames, 2);
        PumpFor(Rig().node, 2);
        QCOMPARE(Rig().node.m_dmx.size(), 2);
    }

    // Switched off while suspended, the output stays off when it ends; a
    // suspension moved elsewhere ends once.
    void suspensionEndsIntoTheCurrentSwitch()
    {
        {
            COutputDriver::CSuspension first(Rig().driver);
            const COutputDriver::CSuspension moved(std::move(first));
            Rig().driver.SetOutputEnabled(false);
        }
        QVERIFY(!Rig().driver.IsSuspended());
        QVERIFY(!Rig().driver.IsOutputEnabled());
        Rig().driver.SetOutputEnabled(true);
        QVERIFY(Rig().driver.IsOutputEnabled());
    }

    void steadyTickAllocatesNothing()
    {
        QVERIFY(HeapCountSeesMallocs());
        // Both recording hosts allocate for their records: the show's goes,
        // the output host keeps quiet.
        Rig().engine.show.SetHost(nullptr);
        Rig().host.bRecord = false;
        Rig().host.state.bDmxLevelsOpen = true;
        // A lost unit counting down to its next attempt keeps the walk over
        // the interfaces busy without a simulator that records frames.
        Rig().usb.bus.Unplug(Rig().Unit());
        Rig().Tick(CUsbLink::kMaxWriteErrors + 5);
        QVERIFY(!Rig().pUnit->IsOpen());

        PumpFor(Rig().node, 2 * (CUsbLink::kMaxWriteErrors + 5));
        Rig().node.m_dmx.clear();

        // Rounds of ten ticks, the datagrams read in between (outside the
        // count) so that none is dropped on the way.
        SHeapCount total;
        for (int nRound = 1; nRound <= 10; ++nRound) {
            StartHeapCount();
            Rig().Tick(10);
            const SHeapCount counted = StopHeapCount();
            total.nNew += counted.nNew;
            total.nMalloc += counted.nMalloc;
            PumpFor(Rig().node, 20 * nRound);
        }
        QCOMPARE(total.nNew, 0L);
        QCOMPARE(total.nMalloc, 0L);
        QVERIFY(Rig().host.calls.isEmpty());
        QCOMPARE(Rig().node.m_dmx.size(), 200);
    }
};

QTEST_MAIN(TestOutputDriver)
#include "tst_outputdriver.moc"
