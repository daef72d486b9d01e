// What one show tick of the main window costs at 64 universes: the engine
// holding a step, the output stage and the frames to 32 two-port USB
// interfaces (a counting stand-in for the driver, so the figure is our own
// code); in output mode 2 also the ArtDmx datagrams to 16 node ports on
// 127.0.0.1. It prints the cost as a share of the 25 ms period and the heap
// allocations per tick.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <memory>

#include "allocationcounter.h"
#include "app/appenvironment.h"
#include "app/desktopservices.h"
#include "app/gdproject.h"
#include "widgets/panes/panefactory.h"
#include "artnetnodesim.h"
#include "countingftdiapi.h"
#include "io/artnet/artnetmanager.h"
#include "io/device/device.h"
#include "io/net/iowritedatagram.h"
#include "model/profile/programfolder.h"
#include "model/show/scene.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "showbuilder.h"

namespace {

constexpr int kInterfaces = 32;
constexpr int kUniverses = 64;
constexpr int kFixturesPerUniverse = 8;
constexpr int kNodes = 4;
constexpr int kPortsPerNode = 4;
constexpr double kTickPeriodS = 0.025;

class CNoDesktop : public IDesktopServices
{
public:
    bool OpenUrl(const QUrl &) override { return false; }
    bool StartDetached(const QString &, const QStringList &, const QString &) override { return false; }
    bool CanShow(const QString &) override { return false; }
};

// A main window on a temporary program folder, its interfaces and its nodes.
struct SRig
{
    QTemporaryDir folder;
    CStillClock clock;
    CCountingUsb usb;
    CNoDesktop desktop;
    CPaneFactory factory;
    CAppEnvironment environment{clock, usb, desktop, factory};
    // The nodes' port: bound and never read, so nothing answers "unreachable".
    QUdpSocket sink;
    std::unique_ptr<GDProject> pWindow;

    SRig()
    {
        IoSetLoopbackOnly(true);
        CProgramFolder::Set(folder.path());
        QFile settings(QDir(folder.path()).filePath(QStringLiteral("ZIR.ini")));
        if (settings.open(QIODevice::WriteOnly))
            settings.write(QByteArray("NbUniverses=") + QByteArray::number(kUniverses) + '\n');
        settings.close();
        sink.bind(QHostAddress::LocalHost, 0);
        environment.deviceIoConfig.Parse("DeviceKey=000102030405060708090a0b0c0d0e0f\nArtNetPort=0\n"
                                         "ArtNetPollTargets=127.0.0.1\nDiscoveryTargets=127.0.0.1\n");
        environment.nArtNetNodePort = sink.localPort();
        environment.hostAddresses = [] {
            return QList<CHostAddress>{{QStringLiteral("lo"), QStringLiteral("127.0.0.1")}};
        };
        environment.bOpenMidiInput = false;
        environment.bStartTimer = false;
        pWindow = std::make_unique<GDProject>(QString(), environment);
        AddOpenUsbRecords(pWindow->DeviceManager(), kInterfaces);
        PlayHoldingStep();
        AddNodes();
    }

    ~SRig()
    {
        pWindow.reset();
        CProgramFolder::Set(QString());
    }

    // One long step with levels on every universe, playing.
    void PlayHoldingStep()
    {
        CShow &show = *GetShow();
        CShowBuilder builder(show, kUniverses);
        QList<CFixture *> fixtures;
        for (int u = 0; u < kUniverses; ++u) {
            for (int f = 0; f < kFixturesPerUniverse; ++f)
                fixtures.append(builder.Patch(QStringLiteral("7"), u, f * 8));
        }
        builder.Finish();
        CScene *pScene = show.NewScene(0, QStringLiteral("Hold"));
        auto *pStep = new CStep(pScene, false);
        pStep->SetFade(0);
        pStep->SetWait(3600000);
        for (CFixture *pFixture : std::as_const(fixtures)) {
            auto *pLevels = new CStepFixture(pFixture, pScene, false);
            pLevels->SetChannel(0, 200);
            pStep->AppendStepFixture(pLevels);
        }
        pScene->AppendStep(pStep);
        pScene->ComputeDurations();
        show.pCurrentScene = pScene;
        show.PlayCurrent(false, false);
    }

    // Four nodes of four ports each, as their ArtPollReplies announce them.
    void AddNodes()
    {
        pWindow->CreateArtNetManager();
        CArtNetManager *pArtNet = pWindow->ArtNetManager();
        pArtNet->Open(QStringLiteral("127.0.0.1"), true);
        for (int n = 0; n < kNodes; ++n) {
            QByteArray swOut(kPortsPerNode, '\0');
            for (int p = 0; p < kPortsPerNode; ++p)
                swOut[p] = char(p);
            const QByteArray reply = CArtNetNodeSim::MakePollReply(quint8(n), kPortsPerNode, swOut,
                                                                   QStringLiteral("Bench node"), quint8(n + 1));
            pArtNet->ParseArtPollReply(reply, QStringLiteral("127.0.0.1"));
        }
    }

    void Tick(bool bArtNet)
    {
        CShow &show = *GetShow();
        show.Tick(25);
        show.UpdateOutput();
        pWindow->SendDeviceOutputs();
        if (bArtNet)
            pWindow->SendArtNetOutputs();
    }
};

SRig *g_pRig = nullptr;

// The last run of each mode, for the summary.
struct SFigures
{
    double dPermille = 0;
    double dAllocations = 0;
};
SFigures g_figures[2];

void RunTick(benchmark::State &state, bool bArtNet)
{
    SRig &rig = *g_pRig;
    // Warm up: anything made on first use is made now.
    for (int i = 0; i < 4; ++i)
        rig.Tick(bArtNet);
    long long nTicks = 0;
    StartCountingAllocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rig.Tick(bArtNet);
        ++nTicks;
    }
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long nAllocations = StopCountingAllocations();
    state.counters["allocs_per_tick"] = nTicks ? double(nAllocations) / double(nTicks) : 0.0;
    // Share of the 25 ms period one tick takes, per mille (target: below
    // 100, a tenth of the period, in mode 0).
    state.counters["tick_permille_of_25ms"] = nTicks ? 1000.0 * dSeconds / double(nTicks) / kTickPeriodS : 0.0;
    state.counters["usb_bytes"] = double(rig.usb.nBytes);
    SFigures &figures = g_figures[bArtNet ? 1 : 0];
    figures.dPermille = state.counters["tick_permille_of_25ms"];
    figures.dAllocations = state.counters["allocs_per_tick"];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SRig rig;
    g_pRig = &rig;
    benchmark::RegisterBenchmark("tick/mode0_64u_32if", [](benchmark::State &state) {
        RunTick(state, false);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("tick/mode2_64u_32if_16ports", [](benchmark::State &state) {
        RunTick(state, true);
    })->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("tick, 64 universes, 32 two-port interfaces: mode 0 %.2f per mille of the 25 ms period "
                "(target below 100), %.2f allocations per tick; mode 2 with 16 Art-Net ports %.2f per mille, "
                "%.2f allocations per tick\n",
                g_figures[0].dPermille, g_figures[0].dAllocations, g_figures[1].dPermille, g_figures[1].dAllocations);
    g_pRig = nullptr;
    return 0;
}
