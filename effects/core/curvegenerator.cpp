// The curve waveforms. Quantities the waveforms keep as 32-bit floats
// (amplitudes, angles, steps, the ratio) are rounded to float where they are
// made; products with them are taken in double and truncated. Raw samples
// are clamped into the int range before anything else, so a record with an
// absurd amplitude or ratio still gives levels, never an undefined
// conversion.

#include "effects/core/curvegenerator.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// A sinus ratio stops rising here even when the last sample still differs:
// from 256 on, adding 0.00001 no longer changes a float and the loop would
// never end.
constexpr int kMaxSineRaises = 2000000;

// trunc(v) as an int; NaN gives 0 and values past the int range stop at its
// ends.
int Trunc(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

// Samples per half period of Square and Triangle; a ratio below 1 counts
// as 1 and the result is at least 1.
int HalfPeriod(float fRatio)
{
    const float fQuarter = static_cast<float>(std::max(fRatio, 1.0f) * 0.25);
    return std::max(1, Trunc(200.0 / fQuarter));
}

} // namespace

int CCurveGenerator::Clamp(int nRaw) const
{
    if (nRaw <= 0)
        return minimum;
    if (nRaw >= 65535)
        return maximum;
    return Trunc(double(gain) * nRaw) + minimum;
}

int CCurveGenerator::CentreLevel(int nOffset) const
{
    const int nO = Trunc(double(static_cast<float>(nOffset) * offsetScale));
    const float fLevelStep = static_cast<float>(2.0 * centre / 100.0);
    return Trunc(double(centre) + double(nO - 50) * fLevelStep);
}

void CCurveGenerator::Generate(int nKind, int nAmplitude, int nPhase, int nOffset, float &fRatio)
{
    if (!table)
        return;
    if (nKind != lastKind) {
        lastKind = nKind;
        lastRatio = 0.0f;
    }
    // An unordered comparison (a NaN) counts as a change.
    const bool bClose = !(fRatio == lastRatio);
    switch (nKind) {
    case kCurveSinus:
        GenerateSine(nAmplitude, nPhase, nOffset, fRatio, bClose);
        break;
    case kCurveSquare:
        GenerateSquare(nAmplitude, nPhase, nOffset, fRatio, bClose);
        break;
    case kCurveTriangle:
        GenerateTriangle(nAmplitude, nPhase, nOffset, fRatio, bClose);
        break;
    case kCurvePulse:
        GeneratePulse(nAmplitude / 2, nPhase, nOffset, 100, fRatio);
        break;
    default:
        std::fill(table, table + kSamples, 0);
        break;
    }
    lastRatio = fRatio;
}

void CCurveGenerator::GenerateSine(int nAmplitude, int nPhase, int nOffset, float &fRatio, bool bClose)
{
    if (!table)
        return;
    const int nA = Trunc(double(static_cast<float>(nAmplitude) * amplitudeScale));
    const float fAmp = static_cast<float>(nA * 0.02 * centre);
    const float fStart = static_cast<float>(nPhase * 0.2);
    const int nCentre = CentreLevel(nOffset);
    auto stepOf = [](float fR) { return static_cast<float>(fR * 0.2 * kTwoPi / 200.0); };
    auto raw = [&](int i, float fStep) {
        const float fAngle = static_cast<float>(i * double(fStep) + fStart);
        const float fSin = static_cast<float>(std::sin(double(fAngle)));
        return Trunc(double(fSin) * fAmp + nCentre);
    };
    float fStep = stepOf(fRatio);
    if (bClose) {
        // Raise the ratio until sample 199 comes back to sample 0, so the
        // loop of the curve has no jump.
        const int nFirst = raw(0, fStep);
        for (int nRaises = 0; raw(kSamples - 1, fStep) != nFirst && nRaises < kMaxSineRaises; ++nRaises) {
            fRatio = static_cast<float>(fRatio + 0.00001);
            fStep = stepOf(fRatio);
        }
    }
    for (int i = 0; i < kSamples; ++i)
        table[i] = Clamp(raw(i, fStep));
}

// Square and Triangle start 2 x phase samples into the wave; each sample is
// computed from its index alone, so a large phase costs nothing. A phase
// below 0 starts at the wave's beginning.
CCurveGenerator::CSquareShape CCurveGenerator::SquareSetUp(int nAmplitude, int nPhase, int nOffset, float &fRatio,
                                                           bool bClose) const
{
    CSquareShape shape;
    const int nA = Trunc(double(static_cast<float>(nAmplitude) * amplitudeScale));
    shape.nHeight = Trunc(nA / 100.0 * 131070.0);
    if (!(fRatio >= 1.0f))
        fRatio = 1.0f;
    shape.nHalf = HalfPeriod(fRatio);
    if (bClose) {
        // A whole number of periods in the 200 samples. A half period of 1
        // always divides, so the loop ends.
        while (kSamples % (2 * shape.nHalf) != 0) {
            fRatio = static_cast<float>(fRatio + 1.0);
            shape.nHalf = HalfPeriod(fRatio);
        }
    }
    const float fLevelStep = static_cast<float>(2.0 * centre / 100.0);
    const int nO = Trunc(double(static_cast<float>(nOffset) * offsetScale));
    shape.nBase = Trunc(double(nO - 50) * fLevelStep);
    shape.nSkip = 2LL * std::max(nPhase, 0);
    return shape;
}

void CCurveGenerator::GenerateSquare(int nAmplitude, int nPhase, int nOffset, float &fRatio, bool bClose)
{
    if (!table)
        return;
    const CSquareShape w = SquareSetUp(nAmplitude, nPhase, nOffset, fRatio, bClose);
    for (int j = 0; j < kSamples; ++j) {
        // The first half period is low; the level toggles at N, 2N, ...
        const bool bHigh = ((w.nSkip + j) / w.nHalf) % 2 != 0;
        table[j] = Clamp(Trunc(double(w.nBase) + (bHigh ? w.nHeight : 0)));
    }
}

void CCurveGenerator::GenerateTriangle(int nAmplitude, int nPhase, int nOffset, float &fRatio, bool bClose)
{
    if (!table)
        return;
    const CSquareShape w = SquareSetUp(nAmplitude, nPhase, nOffset, fRatio, bClose);
    // Height and half period are whole numbers: the slope is their integer
    // quotient. The wave rises over the first half period; every corner
    // repeats the sample before it, so a falling half starts where the
    // rising one ended, (N - 1) slopes up, and a rising one at the base.
    const double dSlope = static_cast<float>(w.nHeight / w.nHalf);
    const double dTop = double(w.nBase) + (w.nHalf - 1) * dSlope;
    for (int j = 0; j < kSamples; ++j) {
        const long long i = w.nSkip + j;
        const long long nSegment = i / w.nHalf;
        const double dInto = double(i - nSegment * w.nHalf);
        const double dRaw = nSegment % 2 == 0 ? dInto * dSlope + w.nBase : dInto * -dSlope + Trunc(dTop);
        table[j] = Clamp(Trunc(dRaw));
    }
}

void CCurveGenerator::GeneratePulse(int nAmplitude, int nPhase, int nOffset, int nCount, float fRatio)
{
    if (!table)
        return;
    const int nA = Trunc(double(static_cast<float>(nAmplitude) * amplitudeScale));
    const float fAmp = static_cast<float>(nA * 0.001 * centre);
    const float fStart = static_cast<float>(nPhase * 0.2);
    const float fStep = static_cast<float>(fRatio * 0.4 * kTwoPi / 200.0);
    const int nCentre = CentreLevel(nOffset);
    const int nTurn = std::max(nCount, 1);
    float fEnvelope = 0.0f;
    float fIncrement = 0.5f;
    for (int i = 0; i < kSamples; ++i) {
        const float fAngle = static_cast<float>(i * double(fStep) + fStart);
        const float fSin = static_cast<float>(std::sin(double(fAngle)));
        table[i] = Clamp(Trunc(double(fSin) * fEnvelope * fAmp + nCentre));
        fEnvelope += fIncrement;
        if ((i + 1) % nTurn == 0)
            fIncrement = -fIncrement;
    }
}
