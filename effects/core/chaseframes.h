#pragma once

#include <QList>
#include <vector>

#include "colormath/rgbwcolor.h"
#include "effects/core/effectrandom.h"
#include "effects/core/framestore.h"

// The frames of the sequencer: colour chases along a row of n targets (the
// selected beams, or the pixels of a matrix in row-major order), one
// RgbwColor per target and frame. Every kind replaces the frames of the
// previous call and answers the frame count; 0 means nothing to apply.
//
// Records reach these unchecked: a size, number or step below 1 counts as 1,
// fewer than one target builds nothing, a colour index past the list reads
// as (0, 0, 0, 0), and a build past the frame store's bound builds nothing.
class CChaseFrames
{
public:
    // Bands of nSize targets in colours 0 .. nNumber - 1, moving by nStep
    // per frame over one full period.
    int Rainbow(int n, int nSize, int nNumber, int nStep, bool bDirection, bool bFade, bool bLoop, bool bContinue,
                const QList<RgbwColor> &colours);
    // A band of colour 1 on colour 0 entering at target 0 and leaving past
    // the last one, or wrapping round the row with bContinue.
    int Wave(int n, int nSize, int nStep, bool bDirection, bool bFade, bool bLoop, bool bContinue,
             const QList<RgbwColor> &colours);
    // Light growing from the middle of the row to both ends and back.
    int HalfWave(int n, int nSize, int nNumber, int nStep, bool bDirection, bool bFade, bool bLoop, bool bContinue,
                 const QList<RgbwColor> &colours);
    // 40 frames of nSize targets picked at random, in successive colours.
    int Random(int n, int nSize, int nNumber, bool bDirection, bool bFade, bool bLoop, bool bContinue,
               const QList<RgbwColor> &colours);
    // Wagons of nSize targets sliding inside blocks of nSpacing, every other
    // block mirrored, there and back.
    int Wagons(int n, int nSize, int nSpacing, int nNumber, int nStep, bool bDirection, bool bFade, bool bLoop,
               bool bContinue, const QList<RgbwColor> &colours);

    // t x a + (1 - t) x b per byte (BlendRgbw).
    static RgbwColor Blend(float t, const RgbwColor &a, const RgbwColor &b);
    // (k + 1) mod nNumber, skipping the background colour 0 (and 1 for 0).
    static int NextColourIndex(int k, int nNumber);
    // The target a draw r (0 .. 32767) picks on a row of n, always inside it.
    static int RandomPixel(int r, int n);

    int FrameCount() const { return m_frames.FrameCount(); }
    int PixelCount() const { return m_frames.PixelCount(); }
    // First cell of frame i.
    const RgbwColor *Frame(int i) const { return m_frames.Frame(i); }

private:
    // Stores the arguments (size, number and step at least 1) and a copy of
    // the colours; false when there is no target.
    bool Begin(int n, int nSize, int nNumber, int nStep, const QList<RgbwColor> &colours);
    // frameCount frames of pixelCount cells, not cleared: every kind writes
    // every cell of the frames it builds; false when there are none.
    bool AllocFrames(long long nFrameCount);
    // The frames from the cursor on play the first ones backwards.
    void Mirror();
    RgbwColor Colour(long long k) const;
    void FillFrame(RgbwColor *pFrame, const RgbwColor &colour) const;

    CFrameStore m_frames;
    int m_nCursor = 0;
    int m_nPixelCount = 0;
    int m_nSize = 0;
    int m_nNumber = 0;
    int m_nStep = 0;
    QList<RgbwColor> m_colours;
    CEffectRandom m_random;
    std::vector<char> m_taken; // Random: pixels already picked in this frame
};
