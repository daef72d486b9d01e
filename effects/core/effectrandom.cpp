/*
 * Steps a 32-bit state once per draw and hands out 15 bits of it, so one seed gives one fixed
 * sequence.
 */
#include "effects/core/effectrandom.h"

#include <QTime>
#include <utility>

namespace {

std::function<unsigned int()> &SeedSource()
{
    // Built on first use, so a source can be set even during static initialisation.
    static std::function<unsigned int()> source;
    return source;
}

} // namespace

void CEffectRandom::Seed()
{
    const auto &source = SeedSource();
    Seed(source ? source() : static_cast<unsigned int>(QTime::currentTime().msec()));
}

void CEffectRandom::Seed(unsigned int nSeed)
{
    m_nState = nSeed;
}

int CEffectRandom::Next()
{
    // A linear congruential step; the high bits are the better ones.
    m_nState = m_nState * 1103515245u + 12345u;
    return static_cast<int>((m_nState >> 16) & 0x7FFFu);
}

void CEffectRandom::SetSeedSource(std::function<unsigned int()> source)
{
    SeedSource() = std::move(source);
}
