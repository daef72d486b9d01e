// Building and reading device packets: the 25 ms tick builds one DMX frame per
// output port, so the packet code must not allocate. Every benchmark counts
// the allocations made inside its timed loop and fails when there is one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "io/device/devicecipher.h"
#include "io/device/devicepacket.h"

namespace {

// Raised by the operator new below for the whole program, so only differences between two readings
// mean anything. It is constant-initialised and therefore ready for allocations made while other
// statics are set up.
std::atomic<long> g_nAllocations{0};

const unsigned char kKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// nBefore must be read right before the timed loop, so that set-up is not counted. The difference
// is taken first, because adding a counter may itself allocate.
void CheckNoAllocation(benchmark::State &state, long nBefore)
{
    const long nMade = g_nAllocations.load() - nBefore;
    state.counters["allocations"] = static_cast<double>(nMade);
    if (nMade != 0)
        state.SkipWithError("the packet code allocated memory");
}

// The order matters: the length is set before the payload is filled and enciphered, and the
// checksum comes last, over the enciphered bytes. The reading side goes the other way, accepting
// the reply before it deciphers.
void BuildDmxFrame(CDevicePacket &packet, const unsigned char *pUniverse)
{
    packet.BuildPacketHeader();
    unsigned char *pBuffer = packet.SendBuffer();
    pBuffer[CDevicePacket::kOffPort] = 1;
    pBuffer[CDevicePacket::kOffClass] = 0x20;
    pBuffer[CDevicePacket::kOffGroup] = 0x10;
    packet.SetPayloadLength(512);
    std::memcpy(packet.SendPayload(), pUniverse, 512);
    packet.EncryptPacket();
    packet.AddChecksum();
}

void BM_BuildDmxFrame(benchmark::State &state)
{
    CDeviceCipher cipher;
    cipher.SetKey(kKey);
    CDevicePacket packet(cipher);
    unsigned char aucUniverse[512];
    // The cast wraps at 256, so slot 100 holds 300 - 256 = 44.
    for (int i = 0; i < 512; ++i)
        aucUniverse[i] = static_cast<unsigned char>(i * 3);

    const long nBefore = g_nAllocations.load();
    for (auto _ : state) {
        BuildDmxFrame(packet, aucUniverse);
        benchmark::DoNotOptimize(packet.SendBuffer()[packet.SendSize() - 1]);
    }
    CheckNoAllocation(state, nBefore);
    // A literal rather than SendSize(), so it has to follow a change of the frame's length.
    state.SetBytesProcessed(state.iterations() * 541);
}
BENCHMARK(BM_BuildDmxFrame);

// An answer of the largest size in use, handed over in driver-sized chunks,
// resynchronised, checked and deciphered.
void BM_ReadReply(benchmark::State &state)
{
    CDeviceCipher cipher;
    cipher.SetKey(kKey);
    CDevicePacket sender(cipher);
    unsigned char aucUniverse[512] = {};
    BuildDmxFrame(sender, aucUniverse);
    // Two stray bytes precede the frame, so the reader must find the start by itself.
    unsigned char aucWire[CDevicePacket::kBufferSize + 2] = {0x12, 0x34};
    const int nWire = sender.SendSize() + 2;
    std::memcpy(aucWire + 2, sender.SendBuffer(), static_cast<size_t>(sender.SendSize()));

    CDevicePacket packet(cipher);
    const int nChunk = static_cast<int>(state.range(0));
    const long nBefore = g_nAllocations.load();
    for (auto _ : state) {
        packet.ResetReply();
        CDevicePacket::ReplyProgress eProgress = CDevicePacket::ReplyGoOn;
        // The last chunk is cut to what is left: 543 bytes in chunks of 64 take nine calls, the
        // last with 31 bytes.
        for (int nAt = 0; nAt < nWire && eProgress == CDevicePacket::ReplyGoOn; nAt += nChunk)
            eProgress = packet.FeedReply(aucWire + nAt, std::min(nChunk, nWire - nAt));
        // Also catches a reply still incomplete after the last byte. SkipWithError does not leave
        // the loop, hence the break.
        if (eProgress != CDevicePacket::ReplyAccepted) {
            state.SkipWithError("the reply was not accepted");
            break;
        }
        packet.DecryptReply();
        benchmark::DoNotOptimize(packet.ReplyPayload()[0]);
    }
    CheckNoAllocation(state, nBefore);
}
BENCHMARK(BM_ReadReply)->Arg(64)->Arg(576);

} // namespace

// Replaces the global operator, so allocations by the libraries' C++ code count too. A size of 0
// asks malloc for 1 byte, because malloc(0) may return null, which would be taken for a failure.
void *operator new(std::size_t nSize)
{
    ++g_nAllocations;
    if (void *p = std::malloc(nSize ? nSize : 1))
        return p;
    throw std::bad_alloc();
}

// Both forms of delete must use free, to match the malloc above.
void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

BENCHMARK_MAIN();
