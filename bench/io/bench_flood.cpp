// Floods on loopback while a 25 ms timer stands for the show tick: a sender
// thread writes to a port the program listens on as fast as the kernel
// takes it, for three seconds, and the figures say how often the timer
// still ran, the longest it waited, and what the flood cost besides (nodes
// listed, log bytes written, messages handled). The floods:
// - poll_replies: ArtPollReply datagrams with random bind indexes from 200
//   loopback addresses, to the Art-Net port, starting with a search (only
//   while its answer window lasts can they add nodes);
// - bad_bytes: random bytes of random length to the Art-Net port;
// - remote_relays: scene messages from the ten registered clients of the
//   remote-control server, which it relays to the nine others.
#include "io/artnet/artnetmanager.h"
#include "io/remote/spserver.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QString>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kFloodMs = 3000;
constexpr int kTickMs = 25;

// Each log line written while a flood runs, counted instead of printed.
std::atomic<qint64> g_nLogBytes{0};

void CountLog(QtMsgType, const QMessageLogContext &, const QString &strText)
{
    g_nLogBytes += strText.toUtf8().size() + 1;
}

// UDP sockets bound on 127.0.0.2, 127.0.0.3, ... (all on nPort, or each on
// a port of its own for 0); closed with the set.
class CSenders
{
public:
    CSenders(int nCount, quint16 nPort)
    {
        for (int i = 0; i < nCount; ++i) {
            const int nSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in local{};
            local.sin_family = AF_INET;
            local.sin_port = htons(nPort);
            local.sin_addr.s_addr = htonl((127u << 24) | quint32(2 + i));
            if (nSocket < 0 || ::bind(nSocket, reinterpret_cast<sockaddr *>(&local), sizeof(local)) != 0) {
                if (nSocket >= 0)
                    ::close(nSocket);
                return;
            }
            m_sockets.push_back(nSocket);
        }
    }
    ~CSenders()
    {
        for (int nSocket : m_sockets)
            ::close(nSocket);
    }
    CSenders(const CSenders &) = delete;
    CSenders &operator=(const CSenders &) = delete;

    bool Ready(int nCount) const { return int(m_sockets.size()) == nCount; }
    int Count() const { return int(m_sockets.size()); }

    void Send(int nIndex, const QByteArray &datagram, quint16 nPort) const
    {
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(nPort);
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::sendto(m_sockets[size_t(nIndex)], datagram.constData(), size_t(datagram.size()), 0,
                 reinterpret_cast<const sockaddr *>(&target), sizeof(target));
    }

private:
    std::vector<int> m_sockets;
};

// A UDP port free on 127.0.0.2 and the addresses after it, as far as a
// probe on an address no sender uses can tell; 0 when none was found.
quint16 FreeLoopbackPort()
{
    const int nProbe = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (nProbe < 0)
        return 0;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl((127u << 24) | 250u);
    socklen_t nLength = sizeof(local);
    quint16 nPort = 0;
    if (::bind(nProbe, reinterpret_cast<sockaddr *>(&local), sizeof(local)) == 0 &&
        ::getsockname(nProbe, reinterpret_cast<sockaddr *>(&local), &nLength) == 0)
        nPort = ntohs(local.sin_port);
    ::close(nProbe);
    return nPort;
}

struct CFloodFigures
{
    int nTicks = 0;
    qint64 nLongestGapMs = 0;
    qint64 nSent = 0;
};

// Runs the event loop while the sender thread floods nPort for kFloodMs
// with what makeDatagram gives (the sender index and the datagram), then
// until the sender has stopped and the loop had a turn of its own. Ticks
// are counted over the flood only.
CFloodFigures Flood(const CSenders &senders, quint16 nPort,
                    const std::function<void(std::mt19937 &, int &, QByteArray &)> &makeDatagram)
{
    CFloodFigures figures;
    std::vector<qint64> ticks;
    QElapsedTimer clock;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(kTickMs);
    QObject::connect(&timer, &QTimer::timeout, [&] { ticks.push_back(clock.elapsed()); });

    std::atomic<bool> bDone{false};
    std::atomic<qint64> nSent{0};
    clock.start();
    timer.start();
    std::thread sender([&] {
        std::mt19937 random(18);
        QByteArray datagram;
        int nSender = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFloodMs);
        qint64 n = 0;
        while (std::chrono::steady_clock::now() < end) {
            for (int k = 0; k < 64; ++k, ++n) {
                makeDatagram(random, nSender, datagram);
                senders.Send(nSender, datagram, nPort);
            }
        }
        nSent = n;
        bDone = true;
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (bDone)
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    sender.join();
    timer.stop();

    qint64 nLast = 0;
    for (qint64 nAt : ticks) {
        if (nAt > kFloodMs)
            break;
        ++figures.nTicks;
        figures.nLongestGapMs = std::max(figures.nLongestGapMs, nAt - nLast);
        nLast = nAt;
    }
    figures.nLongestGapMs = std::max<qint64>(figures.nLongestGapMs, kFloodMs - nLast);
    figures.nSent = nSent;
    return figures;
}

void Report(benchmark::State &state, const CFloodFigures &figures)
{
    state.counters["ticks"] = figures.nTicks;
    state.counters["ticks_due"] = kFloodMs / kTickMs;
    state.counters["longest_gap_ms"] = double(figures.nLongestGapMs);
    state.counters["sent"] = double(figures.nSent);
}

QByteArray PollReply(int nBindIndex)
{
    QByteArray reply(239, '\0');
    reply.replace(0, 8, QByteArray("Art-Net\0", 8));
    reply[9] = 0x21;
    reply[173] = 1;
    reply[211] = char(nBindIndex);
    return reply;
}

void BM_FloodPollReplies(benchmark::State &state)
{
    CArtNetManager manager(nullptr, 0, 0, {});
    CSenders senders(200, 0);
    if (!manager.Open(QStringLiteral("127.0.0.1"), true) || !senders.Ready(200)) {
        state.SkipWithError("cannot bind on loopback");
        return;
    }
    std::vector<QByteArray> replies;
    for (int n = 0; n < 256; ++n)
        replies.push_back(PollReply(n));
    for (auto _ : state) {
        manager.SendArtPoll();
        const CFloodFigures figures =
            Flood(senders, manager.GetLocalPort(), [&](std::mt19937 &random, int &nSender, QByteArray &datagram) {
                nSender = int(random() % 200);
                datagram = replies[random() % 256];
            });
        Report(state, figures);
    }
    state.counters["nodes"] = manager.GetNodeCount();
    state.counters["refused"] = double(manager.GetRefusedDatagramCount());
}

void BM_FloodBadBytes(benchmark::State &state)
{
    CArtNetManager manager(nullptr, 0, 0, {});
    CSenders senders(1, 0);
    if (!manager.Open(QStringLiteral("127.0.0.1"), true) || !senders.Ready(1)) {
        state.SkipWithError("cannot bind on loopback");
        return;
    }
    const QtMessageHandler previous = qInstallMessageHandler(CountLog);
    for (auto _ : state) {
        g_nLogBytes = 0;
        const CFloodFigures figures =
            Flood(senders, manager.GetLocalPort(), [](std::mt19937 &random, int &nSender, QByteArray &datagram) {
                nSender = 0;
                datagram.resize(qsizetype(1 + random() % 600));
                for (char &c : datagram)
                    c = char(random());
            });
        Report(state, figures);
        state.counters["log_bytes"] = double(g_nLogBytes.load());
    }
    qInstallMessageHandler(previous);
}

void BM_FloodRemoteRelays(benchmark::State &state)
{
    constexpr int kClients = CSPServer::kMaxClients;
    // The clients share one port, on addresses of their own.
    const quint16 nClientPort = FreeLoopbackPort();
    CSenders clients(kClients, nClientPort);
    CSPServer server(nullptr, nClientPort);
    if (nClientPort == 0 || !clients.Ready(kClients) || !server.Start(QStringLiteral("127.0.0.1"), true, 0)) {
        state.SkipWithError("cannot bind on loopback");
        return;
    }
    for (int i = 0; i < kClients; ++i)
        clients.Send(i, QByteArray("{\"typ\":6}"), server.LocalPort());
    QElapsedTimer wait;
    wait.start();
    while (server.Clients().size() < kClients && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (server.Clients().size() < kClients) {
        state.SkipWithError("the clients did not register");
        return;
    }
    qint64 nHandled = 0;
    QObject::connect(&server, &CSPServer::spservermessage, [&nHandled] { ++nHandled; });
    for (auto _ : state) {
        nHandled = 0;
        const CFloodFigures figures =
            Flood(clients, server.LocalPort(), [](std::mt19937 &random, int &nSender, QByteArray &datagram) {
                nSender = int(random() % kClients);
                datagram = QByteArray("{\"typ\":8,\"content\":{\"id\":") + QByteArray::number(int(random() % 100)) +
                           QByteArray(",\"s\":true}}");
            });
        Report(state, figures);
        state.counters["handled"] = double(nHandled);
    }
}

} // namespace

BENCHMARK(BM_FloodPollReplies)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodBadBytes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodRemoteRelays)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
