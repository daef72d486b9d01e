// What DMX output over USB costs us: building one frame packet, and one show
// tick of 64 universes to 32 two-port interfaces. The interfaces are a
// counting stand-in for the driver (it only counts the bytes written), so the
// figure is our own code. A counting operator new checks that the tick
// allocates nothing once it runs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/deviceioconfig.h"
#include "io/dmxframeplan.h"
#include "io/dmxoutput.h"
#include "io/ioclock.h"
#include "io/usb/ftdiapi.h"
#include "io/usb/usblink.h"
#include "countingftdiapi.h"

namespace {
std::atomic<long long> g_nAllocations{0};
}

void *operator new(std::size_t nSize)
{
    ++g_nAllocations;
    if (void *p = std::malloc(nSize ? nSize : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr int kInterfaces = 32;
constexpr int kUniverses = 64;
constexpr double kTickPeriodS = 0.025;

CDeviceIoConfig BenchConfig()
{
    CDeviceIoConfig config;
    // Any key will do for timing; this is the well-known example key.
    config.Parse("DeviceKey=000102030405060708090a0b0c0d0e0f\n");
    return config;
}

struct SRig
{
    CStillClock clock;
    CCountingUsb usb;
    CDeviceManager manager{BenchConfig(), clock};
    unsigned char aaucUniverses[kUniverses][CDmxOutput::kUniverseSize];

    SRig()
    {
        manager.SetLink(std::make_unique<CUsbLink>(manager, usb));
        for (int u = 0; u < kUniverses; ++u)
            for (int c = 0; c < CDmxOutput::kUniverseSize; ++c)
                aaucUniverses[u][c] = static_cast<unsigned char>(u * 3 + c);
        AddOpenUsbRecords(manager, kInterfaces);
    }

    // The main window's tick: every open device, its planned frames.
    bool Tick()
    {
        bool bAll = true;
        for (CDevice *pDevice : manager.Devices()) {
            if (!pDevice->IsOpen())
                continue;
            const CDmxFramePlan plan = CDmxFramePlan::Plan(*pDevice, kUniverses, false);
            for (int f = 0; f < plan.Count(); ++f) {
                const CDmxFramePlan::SFrame &frame = plan.Frame(f);
                bAll &= CDmxOutput::SendDmxUniverse(manager, pDevice, frame.nPort, frame.bWantInput,
                                                    aaucUniverses[frame.nUniverse]);
            }
        }
        return bAll;
    }
};

void BM_BuildFramePacket(benchmark::State &state)
{
    CStillClock clock;
    CDeviceManager manager(BenchConfig(), clock);
    unsigned char aucLevels[CDmxOutput::kUniverseSize];
    std::memset(aucLevels, 0x7F, sizeof aucLevels);
    for (auto _ : state) {
        manager.BuildPacketHeader();
        manager.SetPayloadLength(CDmxOutput::kUniverseSize);
        unsigned char *pBuffer = manager.SendBuffer();
        pBuffer[12] = 1;
        pBuffer[13] = 0x20;
        pBuffer[14] = CDmxOutput::kGroupFrame;
        std::memcpy(pBuffer + 26, aucLevels, sizeof aucLevels);
        manager.EncryptPacket();
        manager.AddChecksum();
        benchmark::DoNotOptimize(pBuffer[26 + 512 + 2]);
    }
}
BENCHMARK(BM_BuildFramePacket);

void BM_Tick64Universes(benchmark::State &state)
{
    SRig rig;
    rig.Tick(); // warm up: anything lazily made is made now
    const long long nBefore = g_nAllocations.load();
    const auto start = std::chrono::steady_clock::now();
    long long nTicks = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rig.Tick());
        ++nTicks;
    }
    const long long nAllocations = g_nAllocations.load() - nBefore;
    state.counters["allocs_per_tick"] = nTicks ? double(nAllocations) / double(nTicks) : 0.0;
    state.counters["bytes_per_tick"] = nTicks ? double(rig.usb.nBytes) / double(nTicks + 1) : 0.0;
    // Share of the 25 ms tick period one tick takes, in per mille (the
    // target is below 50, that is 1/20 of the period).
    const double nSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["tick_permille_of_25ms"] = nTicks ? 1000.0 * nSeconds / double(nTicks) / kTickPeriodS : 0.0;
}
BENCHMARK(BM_Tick64Universes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
