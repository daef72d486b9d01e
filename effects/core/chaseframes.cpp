#include "effects/core/chaseframes.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdlib>

#include "effects/core/framemath.h"

// Positions and frame counts are taken in 64 bits: the arguments are plain
// record fields, and a product of two of them must not wrap before the frame
// store's bound refuses the build.

bool CChaseFrames::Begin(int n, int nSize, int nNumber, int nStep, const QList<RgbwColor> &colours)
{
    m_nCursor = 0;
    m_nPixelCount = n;
    m_nSize = std::max(nSize, 1);
    m_nNumber = std::max(nNumber, 1);
    m_nStep = std::max(nStep, 1);
    m_colours = colours;
    if (n < 1) {
        m_frames.Alloc(0, 0);
        return false;
    }
    return true;
}

bool CChaseFrames::AllocFrames(long long nFrameCount)
{
    // Every chase fills each frame it builds and mirrors the rest: no cell
    // is left as allocated.
    return m_frames.Alloc(nFrameCount, m_nPixelCount, false);
}

void CChaseFrames::Mirror()
{
    m_frames.Mirror(m_nCursor);
    m_nCursor = FrameCount();
}

RgbwColor CChaseFrames::Colour(long long k) const
{
    return ColourAt(m_colours, k);
}

void CChaseFrames::FillFrame(RgbwColor *pFrame, const RgbwColor &colour) const
{
    std::fill(pFrame, pFrame + m_nPixelCount, colour);
}

RgbwColor CChaseFrames::Blend(float t, const RgbwColor &a, const RgbwColor &b)
{
    return BlendRgbw(t, a, b);
}

int CChaseFrames::NextColourIndex(int k, int nNumber)
{
    const int nNext = (k + 1) % std::max(nNumber, 1);
    return nNext <= 1 ? 1 : nNext;
}

int CChaseFrames::RandomPixel(int r, int n)
{
    const int j = static_cast<int>(static_cast<double>(r) / CEffectRandom::kMax * n);
    return std::clamp(j, 0, std::max(n - 1, 0));
}

int CChaseFrames::Rainbow(int n, int nSize, int nNumber, int nStep, bool bDirection, bool bFade, bool bLoop,
                          bool /*bContinue*/, const QList<RgbwColor> &colours)
{
    if (!Begin(n, nSize, nNumber, nStep, colours))
        return 0;
    const long long f = std::max<long long>(2, static_cast<long long>(m_nSize) * m_nNumber / m_nStep);
    if (!AllocFrames(bLoop ? 2 * f : f))
        return 0;
    const float fSize = static_cast<float>(m_nSize);
    for (m_nCursor = 0; m_nCursor < f; ++m_nCursor) {
        RgbwColor *pFrame = m_frames.Frame(bDirection ? m_nCursor : static_cast<int>(f - 1 - m_nCursor));
        const long long nOffset = static_cast<long long>(m_nStep) * m_nCursor;
        for (int i = 0; i < n; ++i) {
            const float x = static_cast<float>(nOffset + i) / fSize;
            const long long b = static_cast<long long>(x);
            const long long k = b % m_nNumber;
            pFrame[i] =
                bFade ? Blend(1.0f - (x - static_cast<float>(b)), Colour(k), Colour((k + 1) % m_nNumber)) : Colour(k);
        }
    }
    if (bLoop)
        Mirror();
    return FrameCount();
}

int CChaseFrames::Wave(int n, int nSize, int nStep, bool bDirection, bool bFade, bool bLoop, bool bContinue,
                       const QList<RgbwColor> &colours)
{
    if (!Begin(n, nSize, 1, nStep, colours))
        return 0;
    // A faded band needs a centre and an edge.
    const long long s = bFade ? std::max(m_nSize, 2) : m_nSize;
    const long long f = std::max<long long>(2, (bContinue ? n : s + n) / m_nStep);
    if (!AllocFrames(bLoop ? 2 * f : f))
        return 0;
    const RgbwColor c0 = Colour(0);
    const RgbwColor c1 = Colour(1);
    const float fHalf = static_cast<float>(s / 2);
    for (m_nCursor = 0; m_nCursor < f; ++m_nCursor) {
        RgbwColor *pFrame = m_frames.Frame(bDirection ? static_cast<int>(f - 1 - m_nCursor) : m_nCursor);
        FillFrame(pFrame, c0);
        const long long p = static_cast<long long>(m_nStep) * m_nCursor;
        if (!bContinue) {
            // The band enters at target 0 and leaves past the last one.
            const long long c = (p - s + p) / 2;
            for (long long i = std::max(p - s, 0LL); i < std::min<long long>(n, p); ++i)
                pFrame[i] = bFade ? Blend(static_cast<float>(std::llabs(i - c)) / fHalf, c0, c1) : c1;
        } else {
            // The band wraps round the row; where it overlaps itself the
            // later positions win, so only the last n of them count.
            const long long c = (p + s + p) / 2;
            for (long long i = std::max(p, p + s - n); i < p + s; ++i)
                pFrame[i % n] = bFade ? Blend(static_cast<float>(std::llabs(i - c)) / fHalf, c0, c1) : c1;
        }
    }
    if (bLoop)
        Mirror();
    return FrameCount();
}

int CChaseFrames::HalfWave(int n, int nSize, int nNumber, int nStep, bool /*bDirection*/, bool /*bFade*/,
                           bool /*bLoop*/, bool /*bContinue*/, const QList<RgbwColor> &colours)
{
    if (!Begin(n, nSize, nNumber, nStep, colours))
        return 0;
    if (!AllocFrames(std::max(2, std::max(1, n - 1) / m_nStep)))
        return 0;
    const bool bOdd = n % 2 != 0;
    const long long h = n / 2 + (bOdd ? 1 : 0); // half the row, rounded up
    const int c = n / 2;                        // the centre target
    const RgbwColor c0 = Colour(0);
    const float fSize = static_cast<float>(m_nSize);
    for (m_nCursor = 0; static_cast<long long>(m_nStep) * m_nCursor < h; ++m_nCursor) {
        // The growing half never takes more frames than there are.
        Q_ASSERT(m_nCursor < FrameCount());
        if (m_nCursor >= FrameCount())
            break;
        RgbwColor *pFrame = m_frames.Frame(m_nCursor);
        FillFrame(pFrame, c0);
        const long long nRadius =
            static_cast<long long>(m_nCursor + 1) * m_nStep >= h ? h - 1 : static_cast<long long>(m_nStep) * m_nCursor;
        int k1 = 1;
        int k2 = m_nNumber > 2 ? 2 : 1;
        int j = 0;
        for (long long q = c; q <= c + nRadius; ++q) {
            const RgbwColor colour = Blend(1.0f - static_cast<float>(j) / fSize, Colour(k1), Colour(k2));
            const long long nMirror = bOdd ? 2 * c - q : 2 * c - 1 - q;
            Q_ASSERT(q < n && nMirror >= 0);
            pFrame[q] = colour;
            pFrame[nMirror] = colour;
            if (++j == m_nSize) {
                j = 0;
                k1 = NextColourIndex(k1, m_nNumber);
                k2 = NextColourIndex(k1, m_nNumber);
            }
        }
    }
    // The light shrinks back to the centre.
    Mirror();
    return FrameCount();
}

int CChaseFrames::Random(int n, int nSize, int nNumber, bool /*bDirection*/, bool /*bFade*/, bool /*bLoop*/,
                         bool /*bContinue*/, const QList<RgbwColor> &colours)
{
    constexpr int kFrames = 40;
    if (!Begin(n, nSize, nNumber, 1, colours))
        return 0;
    if (!AllocFrames(kFrames))
        return 0;
    m_random.Seed();
    m_taken.resize(static_cast<size_t>(n));
    const RgbwColor c0 = Colour(0);
    int k = 1;
    for (m_nCursor = 0; m_nCursor < kFrames; ++m_nCursor) {
        RgbwColor *pFrame = m_frames.Frame(m_nCursor);
        FillFrame(pFrame, c0);
        std::fill(m_taken.begin(), m_taken.end(), 0);
        for (int nPick = 0; nPick < m_nSize; ++nPick) {
            int j = RandomPixel(m_random.Next(), n);
            // With every target taken the search ends where it began, and
            // the pick recolours that target.
            for (int nMoves = 0; m_taken[j] && nMoves < n; ++nMoves)
                j = (j + 1) % n;
            pFrame[j] = Colour(k);
            m_taken[j] = 1;
            k = NextColourIndex(k, m_nNumber);
        }
    }
    return FrameCount();
}

int CChaseFrames::Wagons(int n, int nSize, int nSpacing, int nNumber, int nStep, bool /*bDirection*/, bool /*bFade*/,
                         bool /*bLoop*/, bool /*bContinue*/, const QList<RgbwColor> &colours)
{
    if (!Begin(n, nSize, nNumber, nStep, colours))
        return 0;
    const long long w = std::max(nSpacing, 1);
    const long long f = std::max<long long>(2, w / m_nStep);
    if (!AllocFrames(2 * f))
        return 0;
    const RgbwColor c0 = Colour(0);
    for (m_nCursor = 0; m_nCursor < f; ++m_nCursor) {
        RgbwColor *pFrame = m_frames.Frame(m_nCursor);
        FillFrame(pFrame, c0);
        const long long nShift = static_cast<long long>(m_nStep) * m_nCursor % w;
        int k = 1;
        long long b = 0;
        for (long long g = nShift; g < n; g = nShift + b) {
            // A wagon in the even block...
            const long long nCells = std::min({static_cast<long long>(m_nSize), n - g, w});
            std::fill(pFrame + g, pFrame + g + nCells, Colour(k));
            b += w;
            if (b >= n)
                break;
            // ...and its mirror image in the odd block after it.
            for (long long t = 0; t < w && b + t < n; ++t)
                pFrame[b + t] = pFrame[b - 1 - t];
            b += w;
            k = NextColourIndex(k, m_nNumber);
        }
    }
    Mirror();
    return FrameCount();
}
