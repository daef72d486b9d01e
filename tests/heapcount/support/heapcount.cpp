/*
 * Sends the global operator new and delete to malloc and free, and tallies calls in process-wide
 * atomics while a flag is set. StartHeapCount installs the sanitizer hooks, zeroes the tallies and
 * sets the flag last; StopHeapCount clears the flag before reading them. Allocations of other
 * threads in between count too.
 */
#include "heapcount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_bCounting{false};
std::atomic<long> g_nNew{0};
std::atomic<long> g_nMalloc{0};

void *CountedNew(std::size_t nSize)
{
    if (g_bCounting.load(std::memory_order_relaxed))
        g_nNew.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so zero bytes become one.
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
void *operator new(std::size_t nSize, const std::nothrow_t &) noexcept
{
    // An exception leaving a noexcept function would end the program, so failure becomes null
    // here.
    try {
        return CountedNew(nSize);
    } catch (...) {
        return nullptr;
    }
}
void *operator new[](std::size_t nSize, const std::nothrow_t &tag) noexcept
{
    return operator new(nSize, tag);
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

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, size_t),
                                                         void (*free_hook)(const volatile void *));

namespace {

void OnMalloc(const volatile void *, size_t)
{
    if (g_bCounting.load(std::memory_order_relaxed))
        g_nMalloc.fetch_add(1, std::memory_order_relaxed);
}

void OnFree(const volatile void *) {}

bool InstallHooks()
{
    // The static local installs the hooks once, however often this is called.
    static const bool bInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) > 0;
    return bInstalled;
}

} // namespace

bool HeapCountSeesMallocs()
{
    return InstallHooks();
}
#else
bool HeapCountSeesMallocs()
{
    return false;
}
#endif

void StartHeapCount()
{
    HeapCountSeesMallocs();
    g_nNew = 0;
    g_nMalloc = 0;
    g_bCounting = true;
}

SHeapCount StopHeapCount()
{
    g_bCounting = false;
    return {g_nNew.load(), g_nMalloc.load()};
}
