#pragma once

#include <functional>

// The pseudo-random draws of the effects (Random chase, Fountain, Random
// pan/tilt figure): a small generator of our own, so nothing else in the
// program moves its sequence. Seed() takes the millisecond of the time of
// day, as the figures always have; tests replace that seed source with a
// fixed value so the pictures are reproducible.
class CEffectRandom
{
public:
    static constexpr int kMax = 32767;

    // Seeds from the seed source.
    void Seed();
    void Seed(unsigned int nSeed);
    // The next draw, 0 .. kMax.
    int Next();

    // Replaces where Seed() takes its value; an empty function restores the
    // millisecond of the time of day.
    static void SetSeedSource(std::function<unsigned int()> source);

private:
    unsigned int m_nState = 1;
};
