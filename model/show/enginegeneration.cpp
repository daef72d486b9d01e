#include "model/show/enginegeneration.h"

#include <atomic>

namespace {

// Starts above 0 so that a cache that was never built (generation 0) never
// looks current. Atomic because profiles and steps may also be made away
// from the GUI thread (a profile library scanned in the background); only
// the GUI thread's tick reads it.
std::atomic<quint64> g_nGeneration{1};

} // namespace

void InvalidateEngineCaches()
{
    g_nGeneration.fetch_add(1, std::memory_order_relaxed);
}

quint64 EngineCacheGeneration()
{
    return g_nGeneration.load(std::memory_order_relaxed);
}
