// Art-Net output cost per show tick: one ArtDmx per node port, from the one
// prepared buffer, to a receiver on loopback that never reads. A tick of
// 150 universes is also timed three ways: one send per datagram, batched
// (BeginArtDmxBatch / FlushArtDmxBatch), and a raw sendto loop over the
// same datagrams; the cost per datagram of each is printed at the end.
#include "io/artnet/artnetmanager.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// An ArtPollReply as a node would send it. The low four bits of the bind index also serve as the
// sub-net, so port k of bind index 5 gets universe 5 x 16 + k. Bind index 17 wraps to sub-net 1
// and shares its universes with bind index 1. Tick150 repeats this numbering for its raw
// datagrams, so the two must change together.
QByteArray Reply(int nBindIndex, int nPorts = 4)
{
    QByteArray reply(239, '\0');
    reply.replace(0, 8, QByteArray("Art-Net\0", 8));
    // The opcode 0x2100 goes low byte first; byte 8 is already zero.
    reply[9] = 0x21;
    reply[19] = char(nBindIndex & 0x0F); // sub-net
    reply[173] = char(nPorts);
    // All four port addresses are filled in even when nPorts is smaller.
    for (int k = 0; k < 4; ++k)
        reply[190 + k] = char(k);
    reply[211] = char(nBindIndex);
    return reply;
}

// The sink takes a free port, and the manager is given that port so its ArtDmx arrives there.
// Nodes are entered by parsing replies directly, without a search on the network.
void ArtDmxTick(benchmark::State &state)
{
    const int nNodes = int(state.range(0));
    QUdpSocket sink;
    if (!sink.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0)) {
        state.SkipWithError("cannot bind the loopback receiver");
        return;
    }
    CArtNetManager manager(nullptr, 0, sink.localPort(), {});
    if (!manager.Open(QStringLiteral("127.0.0.1"), true)) {
        state.SkipWithError("cannot bind the manager on loopback");
        return;
    }
    // Bind indexes count from 1 and keep the nodes apart, as they all share one address.
    for (int n = 0; n < nNodes; ++n)
        manager.ParseArtPollReply(Reply(n + 1), QStringLiteral("127.0.0.2"));

    QByteArray levels(512, '\x80');
    const uchar *pLevels = reinterpret_cast<const uchar *>(levels.constData());
    for (auto _ : state) {
        for (int n = 0; n < manager.GetNodeCount(); ++n)
            for (int p = 0; p < 4; ++p)
                manager.SendArtDmx(n, p, pLevels);
    }
    // Counted from the nodes asked for, so the rate assumes that each reply became a node: 16
    // nodes make 64 datagrams per pass.
    state.SetItemsProcessed(state.iterations() * nNodes * 4);
}
BENCHMARK(ArtDmxTick)->Arg(1)->Arg(4)->Arg(16);

// ---- A tick of 150 universes: 37 nodes of four ports and one of two.

constexpr int kUniverses = 150;
// These ticks run like the others but their times are not kept.
constexpr int kWarmUpTicks = 20;
constexpr int kTimedTicks = 400;

// Selects the loop in Tick150 and is the key under which its result is stored.
enum class Way
{
    OneByOne,
    Batched,
    RawSendto
};

// Filled by Tick150; main prints the comparison only when all three ways are present.
std::map<Way, double> g_nsPerDatagram;

// The constructor runs to its end even when a bind fails, so users must check bReady before they
// call Tick.
struct CTickRig
{
    CTickRig()
    {
        // The nodes on three addresses, as many as an address keeps on each
        // (127.0.0.2 to .4, all listening on the first one's port).
        bReady = sink.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0);
        // The sinks share one port number because the manager is given a single port for all
        // nodes. After a failure the && skips the remaining binds.
        for (int i = 0; i < 2; ++i)
            bReady =
                bReady && moreSinks[i].bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(i + 3)), sink.localPort());
        pManager = std::make_unique<CArtNetManager>(nullptr, 0, sink.localPort(), QList<QHostAddress>{});
        bReady = bReady && pManager->Open(QStringLiteral("127.0.0.1"), true);
        // Each node takes four universes, so n runs from 0 to 37, and the last, starting at 148,
        // gets min(4, 2) = 2 ports. The integer division moves on to the next address when one is
        // full. Only .2 to .4 have a sink, so the nodes must fit on three addresses.
        for (int nPort = 0, n = 0; nPort < kUniverses; nPort += 4, ++n)
            pManager->ParseArtPollReply(Reply(n + 1, std::min(4, kUniverses - nPort)),
                                        QStringLiteral("127.0.0.%1").arg(2 + n / CArtNetManager::kMaxNodesPerAddress));
        // Shifting the ramp by u gives each universe other levels than its neighbour; slot 511 of
        // universe 149 holds 660 & 0xFF = 148.
        for (int u = 0; u < kUniverses; ++u) {
            QByteArray levels(512, '\0');
            for (int i = 0; i < levels.size(); ++i)
                levels[i] = char((i + u) & 0xFF);
            universes.push_back(levels);
        }
    }

    // u runs on across the nodes: nodes 0 to 36 send universes 0 to 147 and node 37 sends 148 and
    // 149, where the limit stops it before its ports 2 and 3.
    void Tick()
    {
        int u = 0;
        for (int n = 0; n < pManager->GetNodeCount(); ++n)
            for (int p = 0; p < 4 && u < kUniverses; ++p, ++u)
                pManager->SendArtDmx(n, p, reinterpret_cast<const uchar *>(universes[size_t(u)].constData()));
    }

    QUdpSocket sink;
    QUdpSocket moreSinks[2];
    // Declared after the sinks, so it is destroyed before them.
    std::unique_ptr<CArtNetManager> pManager;
    bool bReady = false;
    std::vector<QByteArray> universes;
};

// Does its own timing: one benchmark iteration runs 420 ticks, each clocked separately, and the
// result is the median tick divided by 150. The rig is rebuilt for each way, so none inherits
// state from another.
void Tick150(benchmark::State &state, Way way)
{
    CTickRig rig;
    if (!rig.bReady) {
        state.SkipWithError("cannot bind on loopback");
        return;
    }
    // The raw loop: its own socket and the very datagrams the manager sends.
    int nRaw = -1;
    // Built before the clock starts, so the raw loop is charged for sendto alone.
    std::vector<QByteArray> datagrams;
    sockaddr_in target{};
    if (way == Way::RawSendto) {
        nRaw = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (nRaw < 0 || ::bind(nRaw, reinterpret_cast<sockaddr *>(&local), sizeof(local)) != 0) {
            state.SkipWithError("cannot bind the raw socket");
            return;
        }
        target.sin_family = AF_INET;
        target.sin_port = htons(rig.sink.localPort());
        target.sin_addr.s_addr = htonl((127u << 24) | 2u);
        // 18 bytes, which makes 530 with the levels. Bytes 14 and 15 are overwritten for each
        // universe below.
        const QByteArray header = QByteArray::fromHex("4172742d4e6574000050000e00000000"
                                                      "0200");
        for (int u = 0; u < kUniverses; ++u) {
            QByteArray datagram = header + rig.universes[size_t(u)];
            // The universe numbers that Reply gives the nodes: u = 5 is port 1 of bind index 2, so
            // 2 x 16 + 1 = 33. At u = 62 the bind index is 16, which wraps to sub-net 0 and gives
            // 2.
            const int nUniverse = (u / 4 + 1) % 16 * 16 + u % 4;
            datagram[14] = char(nUniverse & 0xFF);
            datagram[15] = char(nUniverse >> 8);
            datagrams.push_back(datagram);
        }
    }
    // Sized in advance, so storing a time never allocates between ticks.
    std::vector<double> times(kTimedTicks);
    for (auto _ : state) {
        for (int i = 0; i < kWarmUpTicks + kTimedTicks; ++i) {
            const auto start = std::chrono::steady_clock::now();
            switch (way) {
            case Way::OneByOne:
                rig.Tick();
                break;
            case Way::Batched:
                // Begin and flush are both inside the timed span, so the sending done at the flush
                // is counted.
                rig.pManager->BeginArtDmxBatch();
                rig.Tick();
                rig.pManager->FlushArtDmxBatch();
                break;
            case Way::RawSendto:
                for (const QByteArray &datagram : datagrams)
                    ::sendto(nRaw, datagram.constData(), size_t(datagram.size()), 0,
                             reinterpret_cast<const sockaddr *>(&target), sizeof(target));
                break;
            }
            const auto end = std::chrono::steady_clock::now();
            // Tick 20 goes to times[0] and tick 419 to times[399].
            if (i >= kWarmUpTicks)
                times[size_t(i - kWarmUpTicks)] = std::chrono::duration<double, std::nano>(end - start).count();
        }
    }
    if (nRaw >= 0)
        ::close(nRaw);
    // The median keeps a few ticks disturbed by the scheduler from moving the result. For 400
    // times it is entry 200; a median of 300,000 ns gives 2,000 ns per datagram.
    std::sort(times.begin(), times.end());
    g_nsPerDatagram[way] = times[times.size() / 2] / kUniverses;
    state.counters["ns_per_datagram"] = g_nsPerDatagram[way];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false")); // "node added" lines
    const std::pair<const char *, Way> ways[] = {
        {"ArtDmxTick150/one_by_one", Way::OneByOne},
        {"ArtDmxTick150/batched", Way::Batched},
        {"ArtDmxTick150/raw_sendto", Way::RawSendto},
    };
    for (const auto &[pszName, way] : ways) {
        // A plain copy, because a structured binding cannot be captured before C++20; it is
        // captured by value since the lambda runs after the loop.
        const Way chosen = way;
        benchmark::RegisterBenchmark(pszName, [chosen](benchmark::State &state) { Tick150(state, chosen); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A name filter or a failed bind leaves an entry out. Without this check, operator[] would
    // insert a zero and the ratio would mean nothing.
    if (g_nsPerDatagram.size() == 3) {
        const double dBatched = g_nsPerDatagram[Way::Batched];
        const double dRaw = g_nsPerDatagram[Way::RawSendto];
        std::printf("\nArt-Net tick of %d universes, ns per datagram (median tick / %d):\n", kUniverses, kUniverses);
        std::printf("  one send per datagram %8.0f\n  batched               %8.0f\n  raw sendto loop       %8.0f\n",
                    g_nsPerDatagram[Way::OneByOne], dBatched, dRaw);
        std::printf("  batched / raw sendto %.2f (target at most 1): %s\n", dBatched / dRaw,
                    dBatched <= dRaw ? "met" : "MISSED");
    }
    return 0;
}
