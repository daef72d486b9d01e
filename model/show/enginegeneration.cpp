#include "model/show/enginegeneration.h"

namespace {

// Starts above 0 so that a cache that was never built (generation 0) never
// looks current.
quint64 g_nGeneration = 1;

} // namespace

void InvalidateEngineCaches()
{
    ++g_nGeneration;
}

quint64 EngineCacheGeneration()
{
    return g_nGeneration;
}
