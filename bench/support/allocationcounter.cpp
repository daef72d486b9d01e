/*
 * Replaces the plain global operator new and delete with malloc and free, and counts the news made
 * on any thread between a start and a stop call.
 */
#include "allocationcounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_bCounting{false};
std::atomic<long> g_nAllocations{0};

void *CountedNew(std::size_t nSize)
{
    if (g_bCounting.load(std::memory_order_relaxed))
        g_nAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failed allocation, so zero asks for one
    // byte.
    if (void *p = std::malloc(nSize ? nSize : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void *operator new(std::size_t nSize)
{
    return CountedNew(nSize);
}
void *operator new[](std::size_t nSize)
{
    return CountedNew(nSize);
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

void StartCountingAllocations()
{
    // Zeroed before the flag goes up, so no counted allocation is wiped.
    g_nAllocations = 0;
    g_bCounting = true;
}

long StopCountingAllocations()
{
    g_bCounting = false;
    return g_nAllocations.load();
}
