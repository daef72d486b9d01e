/*
 * Fills the engine's flat tables from the show's fixture lists and notes the generation, universe
 * count and list sizes they were built from. IsCurrent compares those notes with the present
 * values, so a plan that fails the test needs Build before its tables are read.
 */
#include "model/show/patchplan.h"

#include "model/show/show.h"

namespace {

constexpr int kSize = CShow::kUniverseSize;

} // namespace

bool CPatchPlan::IsCurrent(const CShow &show, quint64 nGeneration, int nAllocated) const
{
    return m_nGeneration == nGeneration && m_nAllocated == nAllocated && m_nFixtures == show.fixtures.size() &&
           m_nChannelFixtures == show.channelFixtures.size() && m_nInverted == show.InvertedFixtures().size();
}

void CPatchPlan::Build(const CShow &show, quint64 nGeneration, int nAllocated)
{
    m_nGeneration = nGeneration;
    m_nAllocated = nAllocated;
    m_nFixtures = show.fixtures.size();
    m_nChannelFixtures = show.channelFixtures.size();
    m_nInverted = show.InvertedFixtures().size();
    m_sceneChannels.clear();
    m_fullWrites.clear();
    m_invertedOffsets.clear();

    auto addChannel = [this](int nOffset, int nFine) { m_sceneChannels.push_back({nOffset, nFine}); };
    for (const CFixture *pFixture : show.channelFixtures)
        ForEachChannel(pFixture, true, nAllocated, addChannel);
    for (const CFixture *pFixture : show.fixtures)
        ForEachChannel(pFixture, false, nAllocated, addChannel);

    for (const CFixture *pFixture : show.fixtures) {
        // The two walkers below use the profile without testing it, so fixtures without one, null
        // entries and invalid universes are dropped before the call.
        if (!pFixture || !pFixture->pProfile || !show.IsUniverseValid(pFixture->nUniverse))
            continue;
        // Universe 2, address 10 becomes offset 2 x 512 + 10 = 1034.
        const int nBase = pFixture->nUniverse * kSize;
        ForEachFullLevel(pFixture, [&](int p, unsigned char ucLevel) { m_fullWrites.push_back({nBase + p, ucLevel}); });
    }
    for (const CFixture *pFixture : show.InvertedFixtures()) {
        if (!pFixture || !pFixture->pProfile || !show.IsUniverseValid(pFixture->nUniverse))
            continue;
        const int nBase = pFixture->nUniverse * kSize;
        ForEachInvertedChannel(pFixture, [&](int p) { m_invertedOffsets.push_back(nBase + p); });
    }
}
