/*
 * Turns the attached effect into levels per target and step. SetEffect takes over the effect and
 * builds one empty record per target; Generate then picks a routine by type code, which fixes the
 * step count and writes the levels. Colour routines fill source arrays, usually from frames made
 * by the chase or matrix generators, and ApplyIntensity derives the results from them. Curves and
 * pan/tilt instead fill one shared ring of samples, which Spread copies to each target from its
 * own starting point. The target count, fixtures and beams must be in place before SetEffect, and
 * the step count must be set before levels are written, since that sizes the arrays.
 */
#include "effects/core/effectgenerator.h"

#include <QtGlobal>
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "effects/core/coloreffect.h"
#include "effects/core/curveeffect.h"
#include "effects/core/effectcolorfixture.h"
#include "effects/core/effectpantiltfixture.h"
#include "effects/core/gradienteffect.h"
#include "effects/core/matrixanimeffect.h"
#include "effects/core/matrixtexteffect.h"
#include "effects/core/pantilteffect.h"
#include "effects/core/trichroeffect.h"
#include "model/fixture/effectfixture.h"
#include "model/show/composition.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// x mod n, never negative (n > 0).
long long Wrap(long long x, long long n)
{
    // The remainder takes the sign of x in C++, so Wrap(-50, 200) first gives -50 and only the
    // correction makes it 150, a valid index.
    const long long r = x % n;
    return r < 0 ? r + n : r;
}

unsigned char ClampByte(double v)
{
    // Written as a negated comparison so that NaN also ends up as 0; casting NaN to an integer
    // would be undefined. The cast below truncates rather than rounds, so 119.9 becomes 119.
    if (!(v > 0.0))
        return 0;
    return static_cast<unsigned char>(std::min(v, 255.0));
}

} // namespace

CEffectGenerator::~CEffectGenerator()
{
    // Clear empties the list of the current kind after deleting its records, so the deletes below
    // cannot free one of them twice.
    Clear();
    // Records of kinds used before the last attachment.
    qDeleteAll(levelTargets);
    qDeleteAll(colorTargets);
    qDeleteAll(panTiltTargets);
}

CFixture *CEffectGenerator::TargetFixture(int t) const
{
    // The list may hold fewer entries than targetCount; a target past its end gets null here and
    // beam -1 below.
    return t < targetFixtures.size() ? targetFixtures.at(t) : nullptr;
}

int CEffectGenerator::TargetBeam(int t) const
{
    return t < targetBeams.size() ? targetBeams.at(t) : -1;
}

void CEffectGenerator::Clear()
{
    if (effect) {
        // The path and the curve generator point into the effect.
        path.Attach(nullptr);
        curve.table = nullptr;
        delete effect;
        effect = nullptr;
    }
    // targetKind must still be the kind the records were built for, as it alone decides which list
    // and buffers are released. The raw level pointers are reset together with their arrays, so
    // that none outlives its storage.
    switch (targetKind) {
    case kTargetColor:
        qDeleteAll(colorTargets);
        colorTargets.clear();
        break;
    case kTargetPanTilt:
        baPanCoarse.clear();
        baPanFine.clear();
        baTiltCoarse.clear();
        baTiltFine.clear();
        pPanCoarse = pPanFine = pTiltCoarse = pTiltFine = nullptr;
        qDeleteAll(panTiltTargets);
        panTiltTargets.clear();
        break;
    default:
        baCurveCoarse.clear();
        baCurveFine.clear();
        pCurveCoarse = pCurveFine = nullptr;
        qDeleteAll(levelTargets);
        levelTargets.clear();
        break;
    }
}

bool CEffectGenerator::SetEffect(CEffect *pEffect, int nTargetKind)
{
    // The checks come before anything is released, so a refusal changes nothing and the caller
    // keeps ownership of pEffect.
    if (!pEffect || pEffect->targetCount != targetCount)
        return false;
    // Has to run before targetKind is overwritten: Clear releases by the old kind.
    Clear();
    targetKind = nTargetKind;
    effect = pEffect;
    hasWhite = false;
    // The new records have no arrays yet. Without this reset, an effect with as many steps as the
    // last one, say 200 after 200, would look unchanged to SetStepCount and the records would stay
    // unsized.
    stepCount = 0;
    // A matrix effect brings its own size, which the store routines need to map pixels to targets.
    // For other effects rows and columns keep the values they had.
    if (effect->IsMatrixEffect()) {
        const auto *pMatrix = static_cast<const CMatrixColorEffect *>(effect);
        rows = pMatrix->rows;
        columns = pMatrix->columns;
    }
    // Target vectors shorter than the count give targets without fixture.
    switch (targetKind) {
    case kTargetColor:
        if (effect->IsColorEffect())
            hasWhite = static_cast<const CColorEffect *>(effect)->hasWhite;
        for (int t = 0; t < targetCount; ++t)
            colorTargets.append(new CEffectColorFixture(TargetFixture(t), TargetBeam(t)));
        break;
    case kTargetPanTilt:
        // The cast is valid for this type code alone, so an effect of another type leaves the path
        // detached.
        if (effect->typeCode == kEffectPanTilt)
            path.Attach(static_cast<CPanTiltEffect *>(effect));
        for (int t = 0; t < targetCount; ++t)
            panTiltTargets.append(new CEffectPanTiltFixture(TargetFixture(t), TargetBeam(t)));
        break;
    default:
        for (int t = 0; t < targetCount; ++t)
            levelTargets.append(new CEffectFixture(TargetFixture(t), TargetBeam(t)));
        break;
    }
    return true;
}

void CEffectGenerator::AllocSteps()
{
    switch (targetKind) {
    case kTargetColor:
        for (CEffectColorFixture *pTarget : std::as_const(colorTargets))
            pTarget->Resize(stepCount);
        break;
    case kTargetPanTilt:
        // The shared ring and the records get the same length, because Spread uses one range of
        // indices for both.
        pPanCoarse = CEffectFixture::ResizeLevels(baPanCoarse, stepCount);
        pPanFine = CEffectFixture::ResizeLevels(baPanFine, stepCount);
        pTiltCoarse = CEffectFixture::ResizeLevels(baTiltCoarse, stepCount);
        pTiltFine = CEffectFixture::ResizeLevels(baTiltFine, stepCount);
        for (CEffectPanTiltFixture *pTarget : std::as_const(panTiltTargets))
            pTarget->Resize(stepCount);
        break;
    default:
        pCurveCoarse = CEffectFixture::ResizeLevels(baCurveCoarse, stepCount);
        pCurveFine = CEffectFixture::ResizeLevels(baCurveFine, stepCount);
        for (CEffectFixture *pTarget : std::as_const(levelTargets))
            pTarget->Resize(stepCount);
        break;
    }
}

void CEffectGenerator::SetStepCount(int nSteps)
{
    // An unchanged count keeps the buffers, so regenerating after a small edit does not allocate
    // again. A count of 0 or less is ignored and the previous size stays.
    if (nSteps > 0 && nSteps != stepCount) {
        stepCount = nSteps;
        AllocSteps();
    }
}

void CEffectGenerator::Generate()
{
    if (!effect || busy)
        return;
    busy = true;
    // Counted after the guard and before the dispatch: a call from inside a generation does not
    // count, while a type code without a routine does.
    ++m_nGenerations;
    switch (effect->typeCode) {
    case kEffectGradient:
        GenerateGradient();
        break;
    case kEffectTrichro:
        GenerateSequencer();
        break;
    case kEffectCurve:
        GenerateCurve();
        break;
    case kEffectPanTilt:
        GeneratePanTilt();
        break;
    case kEffectMatrixAnim:
        GenerateMatrixAnimation();
        break;
    case kEffectMatrixGif:
    case kEffectMatrixMedia:
        GenerateMedia();
        break;
    case kEffectMatrixText:
        GenerateText();
        break;
    default:
        break; // no effect
    }
    busy = false;
}

// ---- Colour effects

void CEffectGenerator::SetSource(int t, int nStep, unsigned char ucR, unsigned char ucG, unsigned char ucB,
                                 unsigned char ucW)
{
    // No bounds are checked: t must be a valid target and nStep below the current step count.
    // Without white levels the given white is dropped.
    CEffectColorFixture *pTarget = colorTargets.at(t);
    pTarget->pSourceRed[nStep] = ucR;
    pTarget->pSourceGreen[nStep] = ucG;
    pTarget->pSourceBlue[nStep] = ucB;
    if (hasWhite)
        pTarget->pSourceWhite[nStep] = ucW;
}

namespace {

// Tile of the transposing copy from frames (cell-major) into the records
// (step-major): kTileTargets targets x kTileFrames frames. A block of
// targets is walked through all frames, so each record receives its steps
// front to back while the tile's cells sit in the first-level cache.
constexpr int kTileTargets = 64;
constexpr int kTileFrames = 64;
constexpr int kCacheLine = 64;

// Asks for the cells of the next tile while the current one is copied: its
// rows lie a frame apart, a stride no hardware prefetcher follows, so
// without this every row of every tile waits for memory.
inline void PrefetchCells(const RgbwColor *pCells, int nCount)
{
#if defined(__GNUC__) || defined(__clang__)
    const char *p = reinterpret_cast<const char *>(pCells);
    const char *pEnd = reinterpret_cast<const char *>(pCells + nCount);
    for (; p < pEnd; p += kCacheLine)
        __builtin_prefetch(p, 0, 3);
    // The cells need not begin on a line boundary, so steps of 64 bytes can miss the last line.
    // Ten bytes starting at offset 60 of a line reach into the next one, which the loop, stepping
    // from 60 past the end, never asks for. nCount must be at least 1.
    __builtin_prefetch(pEnd - 1, 0, 3);
#else
    (void)pCells;
    (void)nCount;
#endif
}

// Steps of one target from the tile's frames, cell k of each, into the
// source arrays. Eight steps of a colour go out as one word: byte stores
// would queue eight times as many writes, and at sizes past the caches
// every write waits for its line.
template <bool bWhite>
void CopyTargetSteps(const RgbwColor *const *ppRows, int k, int nTile, unsigned char *const *ppSource)
{
    // The channel count is a compile-time constant, so the loops over the channels carry no test
    // for white at run time.
    constexpr int kChannels = bWhite ? 4 : 3;
    int i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= nTile; i += 8) {
            std::uint64_t words[4] = {0, 0, 0, 0};
            for (int j = 0; j < 8; ++j) {
                const RgbwColor &cell = ppRows[i + j][k];
                // Step j goes into byte j of the word. On a little-endian machine that byte is
                // stored at address i + j, so step 2 sits in bits 16 to 23 and lands two bytes
                // after the start. Other byte orders skip this block and copy everything in the
                // loop below.
                const int nShift = 8 * j;
                words[0] |= static_cast<std::uint64_t>(cell.ucR) << nShift;
                words[1] |= static_cast<std::uint64_t>(cell.ucG) << nShift;
                words[2] |= static_cast<std::uint64_t>(cell.ucB) << nShift;
                if constexpr (bWhite)
                    words[3] |= static_cast<std::uint64_t>(cell.ucW) << nShift;
            }
            for (int c = 0; c < kChannels; ++c)
                std::memcpy(ppSource[c] + i, &words[c], sizeof(words[c]));
        }
    }
    // Takes the steps that do not fill a word: for a tile of 20 frames, steps 0 to 15 went out as
    // two words and 16 to 19 are copied here.
    for (; i < nTile; ++i) {
        const RgbwColor &cell = ppRows[i][k];
        const unsigned char levels[4] = {cell.ucR, cell.ucG, cell.ucB, cell.ucW};
        for (int c = 0; c < kChannels; ++c)
            ppSource[c][i] = levels[c];
    }
}

} // namespace

template <class FrameAt>
void CEffectGenerator::StoreFramesAt(int nFirstStep, int nFrames, FrameAt frameAt, int nRows, int nColumns,
                                     int nRowStride)
{
    const long long nTargets = colorTargets.size();
    // Hides the member rows inside this function, whereas columns below is still the member, the
    // width of the matrix.
    const RgbwColor *rows[kTileFrames];
    for (int r = 0; r < nRows; ++r) {
        // Cells are addressed by the width of the frame, targets by the width of the matrix, and
        // the two may differ. With frames 10 wide on a matrix 8 wide, row 2 column 3 is read from
        // cell 23 and goes to target 19.
        const long long nRowOffset = static_cast<long long>(r) * nRowStride;
        for (int c0 = 0; c0 < nColumns; c0 += kTileTargets) {
            // A single row of cells (a chase) is the row of targets itself.
            const long long nFirstTarget = nRows == 1 ? c0 : static_cast<long long>(r) * columns + c0;
            // Ends this row only. Later rows start at still higher targets and stop here at once.
            if (nFirstTarget >= nTargets)
                break;
            // Limits the block to the tile width, the cells left in the row and the targets left.
            // In a single row of 100 cells with 90 targets, the block at c0 = 64 has min(64, 36,
            // 26) = 26 cells.
            const int nCount =
                static_cast<int>(std::min<long long>(std::min(kTileTargets, nColumns - c0), nTargets - nFirstTarget));
            // The first tile has no predecessor that could ask for its cells, so it is requested
            // before the loop.
            for (int i = 0; i < std::min(kTileFrames, nFrames); ++i)
                PrefetchCells(frameAt(i) + nRowOffset + c0, nCount);
            for (int i0 = 0; i0 < nFrames; i0 += kTileFrames) {
                const int nTile = std::min(kTileFrames, nFrames - i0);
                for (int i = 0; i < nTile; ++i)
                    rows[i] = frameAt(i0 + i) + nRowOffset + c0;
                // Frames of the following tile, cut off at the end: with 150 frames and i0 = 64
                // they are 128 to 149. For the last tile the range is empty.
                const int nNextEnd = std::min(nFrames, i0 + 2 * kTileFrames);
                for (int i = i0 + kTileFrames; i < nNextEnd; ++i)
                    PrefetchCells(frameAt(i) + nRowOffset + c0, nCount);
                const long long nStep = static_cast<long long>(nFirstStep) + i0;
                for (int k = 0; k < nCount; ++k) {
                    CEffectColorFixture *p = colorTargets.at(nFirstTarget + k);
                    unsigned char *const source[4] = {p->pSourceRed + nStep, p->pSourceGreen + nStep,
                                                      p->pSourceBlue + nStep, p->pSourceWhite + nStep};
                    if (hasWhite)
                        CopyTargetSteps<true>(rows, k, nTile, source);
                    else
                        CopyTargetSteps<false>(rows, k, nTile, source);
                }
            }
        }
    }
}

void CEffectGenerator::StoreCells(int nFirstStep, int nFrames, const RgbwColor *pCells, long long nFrameStride,
                                  int nRows, int nColumns, int nRowStride)
{
    StoreFramesAt(
        nFirstStep, nFrames, [pCells, nFrameStride](int i) { return pCells + i * nFrameStride; }, nRows, nColumns,
        nRowStride);
}

void CEffectGenerator::StoreFrames(int nFrames, const CChaseFrames &frames)
{
    // If the generator holds fewer frames than announced, nothing is stored and the earlier steps
    // stay. The target kind is checked because only colour records have the source arrays written
    // here.
    if (nFrames < 1 || targetKind != kTargetColor || frames.FrameCount() < nFrames)
        return;
    SetStepCount(nFrames);
    // A come-back's frames repeat earlier ones in place: read each where it is.
    StoreFramesAt(
        0, std::min(nFrames, stepCount), [&frames](int i) { return frames.Frame(i); }, 1, frames.PixelCount(), 0);
}

void CEffectGenerator::StoreMatrixFrames(int nFrames, const CMatrixFrames &frames)
{
    if (nFrames < 1 || targetKind != kTargetColor || frames.FrameCount() < nFrames)
        return;
    SetStepCount(nFrames);
    // Only the area shared by matrix and frame is copied, so neither is overrun. Targets outside
    // it keep the levels they had.
    StoreFramesAt(
        0, std::min(nFrames, stepCount), [&frames](int i) { return frames.Frame(i); }, std::min(rows, frames.Rows()),
        std::min(columns, frames.Columns()), frames.Columns());
}

void CEffectGenerator::GenerateGradient()
{
    auto *pGradient = static_cast<CGradientEffect *>(effect);
    const QList<RgbwColor> &colours = pGradient->pegColours;
    const QList<double> &positions = pGradient->pegPositions;
    // Colours and positions are separate lists; a peg counts only if it has both.
    const int nPegs = static_cast<int>(std::min(colours.size(), positions.size()));
    if (nPegs < 1 || targetKind != kTargetColor || colorTargets.isEmpty())
        return;
    // Mode 0 lays the pegs out across the targets as a single step. Any other mode makes one step
    // per peg, with the same colour on all targets.
    if (pGradient->mode == 0) {
        SetStepCount(1);
        int j = 0;
        for (int i = 0; i < colorTargets.size(); ++i) {
            if (nPegs < 2) {
                const RgbwColor &c = colours.at(0);
                SetSource(i, 0, c.ucR, c.ucG, c.ucB, c.ucW);
                continue;
            }
            // x rises with i, so j only moves forward and need not restart for each target. With
            // pegs at 0, 0.5 and 1 and four targets, target 2 has x = 0.5 and stays in the first
            // segment at t = 1, the colour of the middle peg. Target 3 has x = 0.75, moves on and
            // gets t = 0.5, halfway between the last two.
            const float x = static_cast<float>(i) / static_cast<float>(targetCount);
            // As many segments on as the position needs: with more pegs than
            // targets one step would leave the segment behind.
            while (j < nPegs - 2 && x > positions.at(j + 1))
                ++j;
            const float fWidth = static_cast<float>(positions.at(j + 1) - positions.at(j));
            // Two pegs at one place: the later one's colour.
            const float t = fWidth == 0.0f ? 1.0f : static_cast<float>((x - positions.at(j)) / fWidth);
            const RgbwColor &a = colours.at(j);
            const RgbwColor &b = colours.at(j + 1);
            SetSource(i, 0, MixLevel(a.ucR, b.ucR, t), MixLevel(a.ucG, b.ucG, t), MixLevel(a.ucB, b.ucB, t),
                      MixLevel(a.ucW, b.ucW, t));
        }
    } else {
        SetStepCount(nPegs);
        // Frame 0 fades in from the last peg in 40 ms; frame i takes its
        // share of the duration, rounded down to 40 ms, and the last frame
        // what is left over.
        QList<int> &durations = pGradient->frameDurations;
        // Appending is right only because the calls come with i rising from 0, so a missing entry
        // is always the next one. The list belongs to the effect, and entries beyond the last peg
        // are left alone.
        auto setDuration = [&durations](int i, int nMs) {
            if (i < durations.size())
                durations[i] = nMs;
            else
                durations.append(nMs);
        };
        setDuration(0, 40);
        long long nSum = 0;
        for (int i = 1; i < nPegs; ++i) {
            const double dMs = (positions.at(i) - positions.at(i - 1)) * pGradient->duration;
            // The cast is undefined for NaN, infinity and values out of range, hence the test and
            // the clamp. The limit of 1e9 also keeps the result within int.
            const long long d = std::isfinite(dMs) ? static_cast<long long>(std::clamp(dMs, -1e9, 1e9)) : 0;
            const int nMs = static_cast<int>(d / 40 * 40);
            setDuration(i, nMs);
            nSum += nMs;
        }
        // With a duration of 1000 and pegs at 0, 0.33 and 1, the shares 330 and 670 are cut to 320
        // and 640. The missing 40 go to the last frame, making it 680, so the frames after frame 0
        // add up to 1000 again.
        if (nPegs > 1 && nSum < pGradient->duration)
            durations[nPegs - 1] += static_cast<int>(pGradient->duration - nSum);
        for (int i = 0; i < stepCount; ++i) {
            const RgbwColor &c = colours.at(i);
            for (int t = 0; t < colorTargets.size(); ++t)
                SetSource(t, i, c.ucR, c.ucG, c.ucB, c.ucW);
        }
    }
    ApplyIntensity();
}

void CEffectGenerator::GenerateSequencer()
{
    const auto *pChase = static_cast<const CTrichroEffect *>(effect);
    const int n = targetCount;
    const int s = std::max(pChase->size, 1);
    const int nNum = pChase->num;
    // The step grows once the band is longer than ten times the row.
    const long long k = std::max<long long>(1, static_cast<long long>(n) * 10 / s);
    // m is about a tenth of s, held between 1 and n. For 100 targets, s = 10 gives k = 100 and m =
    // 1, s = 20 gives k = 50 and m = 2, and beyond s = 500 k is 1 and m stays at 100.
    const int m = k < n ? static_cast<int>(n / k) : 1;
    const bool d = pChase->direction;
    const bool f = pChase->fade;
    const bool l = pChase->comeBack;
    const bool c = pChase->continueMode;
    const QList<RgbwColor> &colours = pChase->colours;
    int nFrames = 0;
    switch (pChase->mode) {
    case 0:
        nFrames = chase.Rainbow(n, s, nNum, m, d, f, l, c, colours);
        break;
    case 1:
        nFrames = chase.Wave(n, s, m, d, f, l, c, colours);
        break;
    case 2:
        nFrames = chase.HalfWave(n, std::max(1, s / 2), nNum, m, d, f, l, c, colours);
        break;
    case 3:
        nFrames = chase.Random(n, s, nNum, d, f, l, c, colours);
        break;
    case 4:
        // The inner floor prevents a division by zero when nNum is 0, the outer one a width of 0
        // when there are few targets. With n = 24 and nNum = 3 the value is 4.
        nFrames = chase.Wagons(n, s, std::max(1, n / std::max(1, 2 * nNum)), nNum, m, d, f, l, c, colours);
        break;
    default:
        // An unknown mode leaves the steps and results of the previous generation in place, as
        // does a generator that returns no frames.
        return;
    }
    if (nFrames >= 1) {
        StoreFrames(nFrames, chase);
        ApplyIntensity();
    }
}

void CEffectGenerator::GenerateMatrixAnimation()
{
    const auto *pAnim = static_cast<const CMatrixAnimEffect *>(effect);
    const int n = targetCount;
    const int s = std::max(pAnim->size, 1);
    const int nNum = pAnim->num;
    const long long k = std::max<long long>(1, static_cast<long long>(n) * 20 / s);
    // As for the chases but with a factor of 20, so m grows half as fast: 400 pixels with s = 40
    // give k = 200 and m = 2.
    const int m = k < n ? static_cast<int>(n / k) : 1;
    const int r = rows;
    const int c = columns;
    const bool d = pAnim->direction;
    const bool f = pAnim->fade;
    const bool l = pAnim->comeBack;
    const bool v = pAnim->vertical;
    const QList<RgbwColor> &colours = pAnim->colours;
    int nFrames = 0;
    switch (pAnim->kind) {
    case 0:
        nFrames = matrixFrames.GenerateCircles(r, c, s, nNum, m, d, f, l, v, colours);
        break;
    case 1:
        nFrames = matrixFrames.GenerateRhombus(r, c, s, nNum, m, d, f, l, v, colours);
        break;
    case 2: {
        // Drops per frame from the length of the source line.
        const long long nDrops = static_cast<long long>(v ? c : r) * nNum / 20;
        // A source line of 16 with nNum = 10 gives 8 drops; a line of 8 with nNum = 1 would round
        // down to 0 and is raised to 1. The upper bound keeps the cast to int within range.
        nFrames = matrixFrames.GenerateFountain(r, c, s, static_cast<int>(std::clamp<long long>(nDrops, 1, 1 << 20)), m,
                                                d, f, l, v, colours);
        break;
    }
    case 3: {
        // An angle in radians that grows with s relative to the longer side: s = 8 on a 16 x 16
        // matrix gives 8 pi / 32, or 45 degrees. The 1 in the maximum prevents a division by zero
        // on an empty matrix.
        const float fHalfAngle = static_cast<float>(s * kPi) / static_cast<float>(2 * std::max({r, c, 1}));
        nFrames = matrixFrames.GenerateHeadlight(r, c, fHalfAngle, d, f, l, v, colours);
        break;
    }
    case 4:
        nFrames = matrixFrames.GenerateBorderLines(r, c, s, nNum, d, f, l, v, colours);
        break;
    case 5:
        nFrames = matrixFrames.GenerateRainbow(r, c, s, nNum, m, d, f, l, v, colours);
        break;
    case 6:
        nFrames = matrixFrames.GenerateWave(r, c, s, nNum, m, d, f, l, v, colours);
        break;
    case 7:
        nFrames = matrixFrames.GenerateWave2(r, c, s, nNum, m, d, f, l, v, colours);
        break;
    default:
        return;
    }
    if (nFrames >= 1) {
        StoreMatrixFrames(nFrames, matrixFrames);
        ApplyIntensity();
    }
}

void CEffectGenerator::GenerateText()
{
    const auto *pText = static_cast<const CMatrixTextEffect *>(effect);
    // The renderer decides the number of frames, and StoreMatrixFrames then resizes the steps to
    // match.
    const int nFrames =
        matrixFrames.GenerateText(rows, columns, pText->text, pText->font, pText->horizontalOffset,
                                  pText->verticalOffset, pText->direction, pText->textColour, pText->fillColour);
    if (nFrames >= 1) {
        StoreMatrixFrames(nFrames, matrixFrames);
        ApplyIntensity();
    }
}

void CEffectGenerator::ApplyIntensity()
{
    // Can be called without a new generation when only intensity or saturation has changed. It
    // always starts from the sources, so repeated changes do not build up rounding or clipping
    // losses.
    if (!effect || !effect->IsColorEffect())
        return;
    const auto *pColour = static_cast<const CColorEffect *>(effect);
    const int nSteps = stepCount;
    if (pColour->intensity == 100 && pColour->saturation == 0) {
        // The results are the sources: shared, not copied, so the levels
        // of a large generation are written once.
        for (CEffectColorFixture *p : std::as_const(colorTargets)) {
            // Before the first generation the records have no arrays, and there is nothing to
            // share.
            if (nSteps > 0 && p->pSourceRed)
                p->ShareResults(hasWhite);
        }
        return;
    }
    // Saturation lifts red, green and blue on top of the intensity; white
    // takes the intensity alone. Factors are floats, products in double.
    const float f = static_cast<float>(pColour->intensity / 100.0);
    const float g = static_cast<float>((pColour->saturation + 100) / 100.0);
    const float k = f * g;
    for (CEffectColorFixture *p : std::as_const(colorTargets)) {
        if (nSteps <= 0 || !p->pSourceRed)
            continue;
        // An earlier pass at full intensity may have left the results sharing the source arrays.
        // Writing before they are separated would overwrite the sources, and the next pass would
        // scale levels already scaled.
        p->OwnResults();
        for (int i = 0; i < nSteps; ++i) {
            // With intensity 50 and saturation 20, k is 0.6 and f is 0.5, so red 200 becomes 120
            // and white 200 becomes 100. At intensity 100 and saturation 100 red would reach 400
            // and is clamped to 255.
            p->pResultRed[i] = ClampByte(double(p->pSourceRed[i]) * k);
            p->pResultGreen[i] = ClampByte(double(p->pSourceGreen[i]) * k);
            p->pResultBlue[i] = ClampByte(double(p->pSourceBlue[i]) * k);
            if (hasWhite)
                p->pResultWhite[i] = ClampByte(double(p->pSourceWhite[i]) * f);
        }
    }
}

// ---- Curves and pan/tilt

template <class StartOf> void CEffectGenerator::Spread(bool bFine, StartOf startOf)
{
    const long long n = stepCount;
    if (n < 1)
        return;
    if (targetKind == kTargetPanTilt) {
        for (int t = 0; t < panTiltTargets.size(); ++t) {
            CEffectPanTiltFixture *p = panTiltTargets.at(t);
            // One start serves both pan and tilt, so each pair read is a point that really lies on
            // the path.
            const long long nStart = startOf(t);
            for (long long i = 0; i < n; ++i) {
                const long long s = Wrap(i + nStart, n);
                p->pPanCoarse[i] = pPanCoarse[s];
                p->pTiltCoarse[i] = pTiltCoarse[s];
                if (bFine) {
                    p->pPanFine[i] = pPanFine[s];
                    p->pTiltFine[i] = pTiltFine[s];
                }
            }
        }
    } else if (targetKind == kTargetCurve) {
        for (int t = 0; t < levelTargets.size(); ++t) {
            CEffectFixture *p = levelTargets.at(t);
            const long long nStart = startOf(t);
            for (long long i = 0; i < n; ++i) {
                // Starts may be negative or several rings long; Wrap brings each index back into
                // the ring. Without bFine the fine levels of the record are not touched.
                const long long s = Wrap(i + nStart, n);
                p->pCoarse[i] = pCurveCoarse[s];
                if (bFine)
                    p->pFine[i] = pCurveFine[s];
            }
        }
    }
}

void CEffectGenerator::CopyAll(bool bFine)
{
    Spread(bFine, [](int) { return 0LL; });
}

void CEffectGenerator::LoadCurveSamples(bool bFine)
{
    // The samples (0-65535) as coarse and fine levels.
    SetStepCount(CCurveGenerator::kSamples);
    // The clamp keeps the high byte within 0 to 255. A sample of 300 is split into coarse 1 and
    // fine 44, as 1 x 256 + 44 = 300.
    for (int i = 0; i < CCurveGenerator::kSamples; ++i) {
        const int nSample = std::clamp(curve.table[i], 0, 65535);
        pCurveCoarse[i] = static_cast<unsigned char>(nSample >> 8);
        if (bFine)
            pCurveFine[i] = static_cast<unsigned char>(nSample & 0xFF);
    }
}

void CEffectGenerator::Phase(int a, bool bFine)
{
    // Target t runs t x shift samples behind target 0; a phasing of 100
    // shifts by a whole ring, so every target runs in step.
    const long long nShift = static_cast<long long>(a) * stepCount / 100;
    // With 200 steps and a = 25 the shift is 50 samples: target 1 starts at Wrap(-50, 200) = 150,
    // and target 4, a full ring behind, matches target 0 again.
    Spread(bFine, [nShift](int t) { return -(t * nShift); });
}

void CEffectGenerator::GenerateCurve()
{
    auto *pCurve = static_cast<CCurveEffect *>(effect);
    const int r = pCurve->currentRow;
    if (targetKind != kTargetCurve || r < 0 || r >= pCurve->rowParams.size() || r >= pCurve->sampleTables.size() ||
        pCurve->sampleTables.at(r).size() < CCurveGenerator::kSamples)
        return;
    CCurveParams &params = pCurve->rowParams[r];
    // Must be set before Generate, because LoadCurveSamples reads the samples through this same
    // pointer. It is renewed on every run, since the current row may have changed; the size check
    // above guarantees kSamples entries.
    curve.table = pCurve->sampleTables[r].data();
    curve.Generate(params.kind, params.amplitude, params.phase, params.offset, params.ratio);

    LoadCurveSamples(params.is16Bit);
    const bool bFine = params.is16Bit;

    const int p = params.phasing;
    if (!pCurve->matrixMode) {
        if (p != 0)
            Phase(p, bFine);
        else
            CopyAll(bFine);
        return;
    }
    // On a matrix the cells are phased along the row's direction.
    const long long a = static_cast<long long>(p) * std::max(rows, columns) / 100;
    // Targets are numbered row by row, so with 16 columns target 19 is row 1, column 3. The floor
    // of 1 keeps the division and remainder below defined when columns is 0.
    const int w = std::max(columns, 1);
    // Returns how many samples ahead a cell starts, whereas Phase makes targets lag. On 8 rows by
    // 16 columns a phasing of 50 gives a = 8, so the cell in row 1, column 3 starts at 24 for
    // direction 1 and at 32 for direction 2. Directions 4 and 8 can go negative, which Spread
    // wraps.
    auto cellStart = [&](int t) -> long long {
        const long long j = t / w; // row
        const long long k = t % w; // column
        switch (params.direction) {
        case 1:
            return k * a;
        case 2:
            return (j + k) * a;
        case 3:
            return j * a;
        case 4:
            return (j - k) * a;
        case 5:
            // Directions 5 to 7 count from the opposite edge or corner, mirroring 1 to 3: column 3
            // of 16 now starts at 12 x 8 = 96 instead of 24.
            return (columns - 1 - k) * a;
        case 6:
            return (columns + rows - 2 - j - k) * a;
        case 7:
            return (rows - 1 - j) * a;
        case 8:
            return (k - j) * a;
        default:
            return 0;
        }
    };
    // Outside directions 1 to 8 the cells are phased by target number alone. There a serves as the
    // percentage Phase expects, so a = 8 on 200 steps shifts each target by 16 samples.
    if (params.direction >= 1 && params.direction <= 8)
        Spread(bFine, cellStart);
    else if (a != 0)
        Phase(static_cast<int>(std::clamp<long long>(a, INT_MIN, INT_MAX)), bFine);
    else
        CopyAll(bFine);
}

void CEffectGenerator::GeneratePanTilt()
{
    auto *pPanTilt = static_cast<CPanTiltEffect *>(effect);
    if (targetKind != kTargetPanTilt)
        return;
    // The counts as far as the lists reach.
    const int nSamples = static_cast<int>(std::max<qsizetype>(
        0, std::min({qsizetype(pPanTilt->sampleCount), pPanTilt->samplesX.size(), pPanTilt->samplesY.size()})));
    // Without a sample there is no ring to wrap around, and Wrap needs n above 0. The earlier
    // levels stay.
    if (nSamples < 1)
        return;
    SetStepCount(nSamples);
    const long long n = stepCount;
    // The stored start may lie past a ring that has since shrunk.
    const long long s = Wrap(pPanTilt->startSample, n);
    const bool bFine = pPanTilt->is16Bit;
    for (long long i = 0; i < n; ++i) {
        // Both ways begin at s and go once round the ring. With n = 10 and s = 3, forward reads 3,
        // 4, 5 and so on, while reverse reads 3, 2, 1, 0, 9: at i = 4 the inner Wrap(10, 10) is 0,
        // which gives index 9.
        const long long nIndex = pPanTilt->reverse ? n - Wrap(n - s - 1 + i, n) - 1 : Wrap(s + i, n);
        const int x = std::clamp(pPanTilt->samplesX.at(nIndex), 0, 65535);
        const int y = std::clamp(pPanTilt->samplesY.at(nIndex), 0, 65535);
        pPanCoarse[i] = static_cast<unsigned char>(x >> 8);
        pTiltCoarse[i] = static_cast<unsigned char>(y >> 8);
        if (bFine) {
            pPanFine[i] = static_cast<unsigned char>(x & 0xFF);
            pTiltFine[i] = static_cast<unsigned char>(y & 0xFF);
        }
    }
    // Runs last because Phase and CopyAll read the shared levels filled by the loop above.
    if (pPanTilt->phasing != 0)
        Phase(pPanTilt->phasing, bFine);
    else
        CopyAll(bFine);
}
