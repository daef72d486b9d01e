// Art-Net output cost per show tick: one ArtDmx per node port, from the one
// prepared buffer, to a receiver on loopback that never reads.
#include "io/artnet/artnetmanager.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

namespace {
QByteArray Reply(int nBindIndex)
{
    QByteArray reply(239, '\0');
    reply.replace(0, 8, QByteArray("Art-Net\0", 8));
    reply[9] = 0x21;
    reply[19] = char(nBindIndex & 0x0F); // sub-net
    reply[173] = 4;
    for (int k = 0; k < 4; ++k)
        reply[190 + k] = char(k);
    reply[211] = char(nBindIndex);
    return reply;
}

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
    for (int n = 0; n < nNodes; ++n)
        manager.ParseArtPollReply(Reply(n + 1), QStringLiteral("127.0.0.2"));

    QByteArray levels(512, '\x80');
    const uchar *pLevels = reinterpret_cast<const uchar *>(levels.constData());
    for (auto _ : state) {
        for (int n = 0; n < manager.GetNodeCount(); ++n)
            for (int p = 0; p < 4; ++p)
                manager.SendArtDmx(n, p, pLevels);
    }
    state.SetItemsProcessed(state.iterations() * nNodes * 4);
}
BENCHMARK(ArtDmxTick)->Arg(1)->Arg(4)->Arg(16);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false")); // "node added" lines
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
