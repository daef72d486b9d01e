// The frame store and the eight animations of the matrix effects. Band
// values, distances and angles are 32-bit floats; positions, offsets and
// frame counts are taken in 64 bits so that no product of record fields
// wraps before the frame store's bound refuses the build.

#include "effects/core/matrixframes.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "effects/core/framemath.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Floor and ceiling of a / b for b > 0.
long long FloorDiv(long long a, long long b)
{
    // Integer division truncates towards zero, so a negative a is rounded away from it by hand: -7
    // / 3 gives -(9 / 3) = -3.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

long long CeilDiv(long long a, long long b)
{
    // Rounding the negated value down rounds the value up: 7 / 3 becomes -FloorDiv(-7, 3) = 3.
    return -FloorDiv(-a, b);
}

} // namespace

CMatrixFrames::~CMatrixFrames() = default;

// ---- Frames

void CMatrixFrames::AllocFrames(long long nFrameCount)
{
    // The pixel count must already be set by BeginMatrix. A refused build leaves a frame count of
    // 0, which the builders test before they touch a frame.
    m_frames.Alloc(nFrameCount, m_nPixelCount);
}

void CMatrixFrames::FreeFrames()
{
    m_frames.Free();
}

void CMatrixFrames::FillFrame(int nFrame, const RgbwColor &colour)
{
    m_frames.Fill(nFrame, colour);
}

void CMatrixFrames::MirrorFrames()
{
    // The cursor still holds the length of the first half here; moved to the end first, it would
    // leave the store nothing to mirror. With 10 built frames of 20, frames 10 to 19 read frames 9
    // to 0.
    m_frames.Mirror(m_nCursor);
    m_nCursor = FrameCount();
}

void CMatrixFrames::SamplePixel(RgbwColor *pFrame, int nCell, int x, int y, const QImage &image,
                                const RgbwColor &fillColour)
{
    // A null image has no width or height, so every cell then gets the fill colour.
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) {
        const QRgb rgb = image.pixel(x, y);
        pFrame[nCell] = RgbwColor{static_cast<unsigned char>(qRed(rgb)), static_cast<unsigned char>(qGreen(rgb)),
                                  static_cast<unsigned char>(qBlue(rgb)), 0};
    } else {
        pFrame[nCell] = fillColour;
    }
}

int CMatrixFrames::RandomPosition(int r, int n)
{
    // n + 1 slots folded onto n positions: the last one is drawn more often.
    const int p = static_cast<int>(static_cast<double>(r) / CEffectRandom::kMax * (static_cast<double>(n) + 1.0));
    // For n = 8 the products run from 0 to 9, so 7, 8 and the single 9 at r = kMax all land on
    // position 7. The inner max keeps the bounds in order when n is 0.
    return std::clamp(p, 0, std::max(n - 1, 0));
}

bool CMatrixFrames::BeginMatrix(int nRows, int nColumns)
{
    m_nCursor = 0;
    m_nRows = std::max(nRows, 0);
    m_nColumns = std::max(nColumns, 0);
    // Widened before multiplying, so that a huge matrix is compared with the bound by its true
    // size.
    const long long nPixels = static_cast<long long>(m_nRows) * m_nColumns;
    if (nRows < 1 || nColumns < 1 || nPixels > CFrameStore::kMaxCells) {
        if (nPixels > CFrameStore::kMaxCells)
            qWarning("Effect frames: a matrix of %d x %d pixels passes the frame bound; nothing built", nRows,
                     nColumns);
        m_nPixelCount = 0;
        // Clears the frame count, so a failed start cannot leave the previous build's frames on
        // show. The buffer itself is kept for the next build.
        m_frames.Alloc(0, 0);
        return false;
    }
    m_nPixelCount = static_cast<int>(nPixels);
    return true;
}

bool CMatrixFrames::BeginAnimation(int nRows, int nColumns, int nSize, int nNumber, int nStep,
                                   const QList<RgbwColor> &colours)
{
    // At least 1 each, because the builders divide by the size and the step and take remainders by
    // the number. From here on they must use these members and not their raw parameters.
    m_nSize = std::max(nSize, 1);
    m_nNumber = std::max(nNumber, 1);
    m_nStep = std::max(nStep, 1);
    m_colours = colours;
    return BeginMatrix(nRows, nColumns);
}

template <class FrameData>
int CMatrixFrames::BuildFrames(long long f, bool bComeBack, bool bAtCursor, FrameData frameData)
{
    // With a come-back only the first f of the 2 x f frames are computed. A step larger than the
    // whole cycle makes f 0, and the store then refuses the build.
    AllocFrames(bComeBack ? 2 * f : f);
    if (FrameCount() == 0)
        return 0;
    // Each pass hands over one frame's cells and the pattern offset, step x cursor. With bAtCursor
    // the offset grows as the frames play; without it the frames are filled from the last to the
    // first, so the same pictures play backwards: for f = 4, offset 0 goes to frame 3. The loop
    // leaves the cursor at f, where the mirror has to start.
    for (m_nCursor = 0; m_nCursor < f; ++m_nCursor) {
        const int nFrame = bAtCursor ? m_nCursor : static_cast<int>(f - m_nCursor - 1);
        frameData(m_frames.Frame(nFrame), static_cast<long long>(m_nStep) * m_nCursor);
    }
    if (bComeBack)
        MirrorFrames();
    return FrameCount();
}

RgbwColor CMatrixFrames::Colour(long long k) const
{
    // A number larger than the colour list is therefore allowed: the bands without a colour come
    // out as zeros.
    return ColourAt(m_colours, k);
}

RgbwColor CMatrixFrames::BandColour(float v, bool bFade) const
{
    // The whole part of v picks the band and the fraction is the way to the next one. With three
    // colours, v = 4.25 is band 1, mixed from 0.75 of colour 1 and 0.25 of colour 2. The callers
    // pass no negative v, so the cast rounds down.
    const long long k = static_cast<long long>(v);
    const long long i = k % m_nNumber;
    if (!bFade)
        return Colour(i);
    return BlendRgbw(1.0f - (v - static_cast<float>(k)), Colour(i), Colour((i + 1) % m_nNumber));
}

RgbwColor CMatrixFrames::BandColour2(float v, bool bFade) const
{
    // Every second band is colour 0. With three colours the six bands of a cycle are colours 0, 0,
    // 1, 0, 2, 0.
    const long long k = static_cast<long long>(v);
    const long long u = k % (2LL * m_nNumber);
    const float t = 1.0f - (v - static_cast<float>(k));
    if (u % 2 == 0)
        return bFade ? BlendRgbw(t, Colour(u / 2), Colour(0)) : Colour(u / 2);
    // An odd band fades from colour 0 towards the colour of the band after it; the remainder takes
    // the last one back to colour 0.
    return bFade ? BlendRgbw(t, Colour(0), Colour((u / 2 + 1) % m_nNumber)) : Colour(0);
}

// ---- Animations

int CMatrixFrames::GenerateCircles(int nRows, int nColumns, int nSize, int nNumber, int nStep, bool bDirection,
                                   bool bFade, bool bComeBack, bool /*bVertical*/, const QList<RgbwColor> &colours)
{
    if (!BeginAnimation(nRows, nColumns, nSize, nNumber, nStep, colours))
        return 0;
    // The centre lies between pixels for an even size: 1.5 for four columns.
    const float cx = static_cast<float>(m_nColumns - 1) / 2.0f;
    const float cy = static_cast<float>(m_nRows - 1) / 2.0f;
    const float fSize = static_cast<float>(m_nSize);
    // One full cycle of the colours: number 2, size 6 and step 2 give 6 frames with offsets 0 to
    // 10. The loop closes without a jump only when the step divides number x size.
    const long long f = static_cast<long long>(m_nNumber) * m_nSize / m_nStep;
    return BuildFrames(f, bComeBack, bDirection, [&](RgbwColor *pFrame, long long o) {
        for (int r = 0; r < m_nRows; ++r) {
            const float dy = static_cast<float>(r) - cy;
            for (int j = 0; j < m_nColumns; ++j) {
                const float dx = static_cast<float>(j) - cx;
                const float d = std::sqrt(dx * dx + dy * dy);
                // The band depends on distance plus offset, so a growing offset draws the rings in
                // towards the centre.
                pFrame[r * m_nColumns + j] = BandColour((d + static_cast<float>(o)) / fSize, bFade);
            }
        }
    });
}

int CMatrixFrames::GenerateRhombus(int nRows, int nColumns, int nSize, int nNumber, int nStep, bool bDirection,
                                   bool bFade, bool bComeBack, bool /*bVertical*/, const QList<RgbwColor> &colours)
{
    if (!BeginAnimation(nRows, nColumns, nSize, nNumber, nStep, colours))
        return 0;
    // Only the top left quarter is computed, with r + j as the distance from its corner; the other
    // three are reflections of it, which turns the diagonal bands into a rhombus.
    const int nRows2 = m_nRows / 2;
    const int nColumns2 = m_nColumns / 2;
    // A single row or column still gets one quarter to compute, so a line of
    // pixels shows bands growing from both ends to the middle.
    const int nQuarterRows = std::max(1, nRows2);
    const int nQuarterColumns = std::max(1, nColumns2);
    const int w = m_nColumns;
    const float fSize = static_cast<float>(m_nSize);
    const long long f = static_cast<long long>(m_nNumber) * m_nSize / m_nStep;
    // The direction is inverted because r + j grows towards the centre, whereas the distance in
    // Circles grows away from it. The same flag thus moves both patterns the same way.
    return BuildFrames(f, bComeBack, !bDirection, [&](RgbwColor *p, long long o) {
        for (int r = 0; r < nQuarterRows; ++r) {
            for (int j = 0; j < nQuarterColumns; ++j)
                p[r * w + j] = BandColour(static_cast<float>(o + r + j) / fSize, bFade);
            for (int j = nColumns2; j < m_nColumns; ++j)
                p[r * w + j] = p[r * w + (m_nColumns - 1 - j)];
        }
        for (int r = nRows2; r < m_nRows; ++r) {
            // The middle row of an odd height would be copied onto itself, which std::copy does
            // not permit.
            if (r == m_nRows - 1 - r)
                continue;
            std::copy(p + (m_nRows - 1 - r) * w, p + (m_nRows - r) * w, p + r * w);
        }
        // The middle column and row of an odd size copy their neighbour.
        if (m_nColumns % 2 != 0 && nColumns2 >= 1) {
            // The quarter stops short of this column: of five columns it computes 0 and 1, and
            // column 2 takes column 1.
            for (int r = 0; r < m_nRows; ++r)
                p[r * w + nColumns2] = p[r * w + nColumns2 - 1];
        }
        if (m_nRows % 2 != 0 && nRows2 >= 1)
            std::copy(p + (nRows2 - 1) * w, p + nRows2 * w, p + nRows2 * w);
    });
}

int CMatrixFrames::GenerateFountain(int nRows, int nColumns, int nSize, int nDrops, int nStep, bool /*bDirection*/,
                                    bool /*bFade*/, bool /*bComeBack*/, bool bVertical, const QList<RgbwColor> &colours)
{
    // The drops per frame take the place of the number.
    if (!BeginAnimation(nRows, nColumns, nSize, nDrops, nStep, colours))
        return 0;
    const long long nTravel = bVertical ? m_nRows : m_nColumns;
    // Ten columns, size 5 and step 1 give 65 frames. The step only shortens the run here; drops
    // move one pixel per frame whatever its value.
    const long long f = (m_nSize + 6 * nTravel) / m_nStep;
    // Allocated directly, not through BuildFrames, since each frame is derived from the one before
    // and must be built in playing order.
    AllocFrames(f);
    if (FrameCount() == 0)
        return 0;

    const RgbwColor c0 = Colour(0);
    const RgbwColor c1 = Colour(1);
    // Entry 0 is C1; the entries fade towards C0 without reaching it.
    m_tail.resize(static_cast<size_t>(m_nSize));
    float t = 1.0f;
    for (RgbwColor &entry : m_tail) {
        // For size 4 the weights of C1 are 1, 0.75, 0.5 and 0.25.
        entry = BlendRgbw(t, c1, c0);
        t -= 1.0f / static_cast<float>(m_nSize);
    }
    m_random.Seed();

    // The source line: the top row when vertical, else the left column.
    const int nLine = bVertical ? m_nColumns : m_nRows;
    const int nLineStride = bVertical ? 1 : m_nColumns;
    const int w = m_nColumns;
    // Draws may hit the same cell, so a frame can show fewer new drops than the number asks for.
    auto dropInto = [&](RgbwColor *pFrame) {
        for (int d = 0; d < m_nNumber; ++d)
            pFrame[RandomPosition(m_random.Next(), nLine) * nLineStride] = c1;
    };

    RgbwColor *pFirst = m_frames.Frame(0);
    std::fill(pFirst, pFirst + m_nPixelCount, c0);
    dropInto(pFirst);

    // New drops stop early enough for the last ones to run out (the limit
    // counts rows whichever way the drops fall).
    const long long nDropLimit = f - m_nRows - m_nSize;
    // For the 65 frames of a 10 x 10 matrix with size 5 the limit is 50, so the last new drops
    // fall in frame 49.
    for (m_nCursor = 1; m_nCursor < f; ++m_nCursor) {
        RgbwColor *pFrame = m_frames.Frame(m_nCursor);
        const RgbwColor *pPrev = m_frames.Frame(m_nCursor - 1);
        if (m_nCursor < nDropLimit)
            dropInto(pFrame);
        // The source line has no pixel before it to copy, so its tail is made here. The cell's
        // previous colour is the only record of how far a drop has run: it is looked up in the
        // tail and replaced by the next entry. A new drop takes precedence, and a colour that is
        // last in the tail or not in it gives C0.
        for (int s = 0; s < nLine; ++s) {
            const int nCell = s * nLineStride;
            if (pFrame[nCell] == c1)
                continue;
            RgbwColor next = c0;
            for (int k = 0; k + 1 < m_nSize; ++k) {
                if (pPrev[nCell] == m_tail[static_cast<size_t>(k)]) {
                    next = m_tail[static_cast<size_t>(k) + 1];
                    break;
                }
            }
            pFrame[nCell] = next;
        }
        // Everything else moves one pixel away from the source line.
        if (bVertical) {
            std::copy(pPrev, pPrev + (m_nRows - 1) * w, pFrame + w);
        } else {
            // One cell less than the row is copied, so the last pixel falls off the edge and does
            // not run into the next row.
            for (int r = 0; r < m_nRows; ++r)
                std::copy(pPrev + r * w, pPrev + r * w + w - 1, pFrame + r * w + 1);
        }
    }
    return FrameCount();
}

int CMatrixFrames::GenerateHeadlight(int nRows, int nColumns, float fHalfAngle, bool bDirection, bool bFade,
                                     bool bComeBack, bool /*bVertical*/, const QList<RgbwColor> &colours)
{
    // Twenty steps of pi / 20 make half a turn. That closes the loop, because the beam shines both
    // ways from the centre.
    constexpr int kFrames = 20;
    // Size, number and step of 1 make the offset equal to the frame cursor.
    if (!BeginAnimation(nRows, nColumns, 1, 1, 1, colours))
        return 0;
    const float cx = static_cast<float>(m_nColumns - 1) / 2.0f;
    const float cy = static_cast<float>(m_nRows - 1) / 2.0f;
    const RgbwColor c0 = Colour(0);
    const RgbwColor c1 = Colour(1);
    // C1 on the beam axis fading to C0 at its edge.
    auto beam = [&](float a) { return bFade ? BlendRgbw(fHalfAngle > 0.0f ? a / fHalfAngle : 0.0f, c0, c1) : c1; };
    return BuildFrames(kFrames, bComeBack, !bDirection, [&](RgbwColor *pFrame, long long o) {
        float vx = 0.0f;
        float vy = 1.0f;
        // Turns the upward axis clockwise, 9 degrees per unit of offset. The inverted flag above
        // makes a false bDirection play it clockwise.
        if (o > 0)
            RotatePoint(static_cast<float>(o) * kPi / 20.0f, vx, vy);
        for (int r = 0; r < m_nRows; ++r) {
            for (int j = 0; j < m_nColumns; ++j) {
                RgbwColor &cell = pFrame[r * m_nColumns + j];
                // Only a matrix odd both ways has a centre pixel.
                if (static_cast<float>(r) == cy && static_cast<float>(j) == cx) {
                    // The centre has distance 0 and so no angle to the beam; it is set here,
                    // before the division by d.
                    cell = bFade ? BlendRgbw(0.5f, c0, c1) : c1;
                    continue;
                }
                const float dx = static_cast<float>(j) - cx;
                const float dy = static_cast<float>(m_nRows - r) - cy - 1.0f; // y grows upwards
                const float d = std::sqrt(dx * dx + dy * dy);
                // Rounding can push the cosine just past 1 on the axis.
                const float fCos = std::clamp((dx / d) * vx + (dy / d) * vy, -1.0f, 1.0f);
                const float a = std::acos(fCos);
                // The angle to the opposite end of the axis, for the second half of the beam.
                const float a2 = std::acos(-fCos);
                if (a <= fHalfAngle)
                    cell = beam(a);
                else if (a2 <= fHalfAngle)
                    cell = beam(a2);
                else
                    cell = c0;
            }
        }
    });
}

int CMatrixFrames::GenerateBorderLines(int nRows, int nColumns, int nSize, int nNumber, bool bDirection, bool /*bFade*/,
                                       bool bComeBack, bool /*bVertical*/, const QList<RgbwColor> &colours)
{
    if (!BeginAnimation(nRows, nColumns, nSize, nNumber, 1, colours))
        return 0;
    const float cx = static_cast<float>(m_nColumns - 1) / 2.0f;
    const float cy = static_cast<float>(m_nRows - 1) / 2.0f;
    const long long s = m_nSize;
    const long long n = m_nNumber;
    const long long m = std::max(m_nRows, m_nColumns);
    const long long f = n * s + m / 2 + (m % 2 != 0 ? 1 : 0);
    const long long nMaxPos = static_cast<long long>(std::max(cx, cy));
    const RgbwColor c0 = Colour(0);
    const RgbwColor c1 = Colour(1);
    const RgbwColor c2 = Colour(2);
    const int w = m_nColumns;
    return BuildFrames(f, bComeBack, bDirection, [&](RgbwColor *pFrame, long long c) {
        std::fill(pFrame, pFrame + m_nPixelCount, c0);
        // Line k sits at p = s x k - s x n + c; only the lines between the
        // border and the centre are drawn, in order of k.
        const long long kFirst = std::max(0LL, CeilDiv(s * n - c, s));
        const long long kLast = std::min(n - 1, FloorDiv(nMaxPos + s * n - c, s));
        for (long long k = kFirst; k <= kLast; ++k) {
            const long long p = s * k - s * n + c;
            // Columns are checked against cx and rows against cy, so on an oblong matrix the lines
            // of the shorter side vanish first.
            if (p >= 0 && static_cast<float>(p) <= cx) {
                for (int r = 0; r < m_nRows; ++r) {
                    pFrame[r * w + p] = c1;
                    pFrame[r * w + (w - 1 - p)] = c1;
                }
            }
            if (p >= 0 && static_cast<float>(p) <= cy) {
                // Drawn after the columns, so C2 wins where the lines of one k cross.
                std::fill(pFrame + p * w, pFrame + (p + 1) * w, c2);
                std::fill(pFrame + (m_nRows - 1 - p) * w, pFrame + (m_nRows - p) * w, c2);
            }
        }
    });
}

int CMatrixFrames::GenerateRainbow(int nRows, int nColumns, int nSize, int nNumber, int nStep, bool bDirection,
                                   bool bFade, bool bComeBack, bool bVertical, const QList<RgbwColor> &colours)
{
    if (!BeginAnimation(nRows, nColumns, nSize, nNumber, nStep, colours))
        return 0;
    const float fSize = static_cast<float>(m_nSize);
    // At least two frames, even when the step exceeds the whole cycle.
    const long long f = std::max(2LL, static_cast<long long>(m_nNumber) * m_nSize / m_nStep);
    return BuildFrames(f, bComeBack, bDirection, [&](RgbwColor *pFrame, long long o) {
        for (int q = 0; q < m_nPixelCount; ++q) {
            // The bands run on from the end of one line into the next. When vertical, q counts
            // down the columns: with 3 rows and 4 columns, q = 4 is row 1, column 1, cell 5.
            const int nCell = bVertical ? (q % m_nRows) * m_nColumns + q / m_nRows : q;
            pFrame[nCell] = BandColour(static_cast<float>(q + o) / fSize, bFade);
        }
    });
}

template <class BandOf>
void CMatrixFrames::StripeFrame(RgbwColor *pFrame, long long o, bool bVertical, BandOf bandOf) const
{
    // The band function is called once per stripe and its colour copied, since all pixels of a
    // stripe share one position.
    const float fSize = static_cast<float>(m_nSize);
    const int w = m_nColumns;
    if (bVertical) {
        // Horizontal stripes: one colour per row.
        for (int r = 0; r < m_nRows; ++r)
            std::fill(pFrame + r * w, pFrame + (r + 1) * w, bandOf(static_cast<float>(r + o) / fSize));
    } else {
        // Vertical stripes: the first row, copied down.
        for (int j = 0; j < w; ++j)
            pFrame[j] = bandOf(static_cast<float>(j + o) / fSize);
        for (int r = 1; r < m_nRows; ++r)
            std::copy(pFrame, pFrame + w, pFrame + r * w);
    }
}

int CMatrixFrames::GenerateWave(int nRows, int nColumns, int nSize, int nNumber, int nStep, bool bDirection, bool bFade,
                                bool bComeBack, bool bVertical, const QList<RgbwColor> &colours)
{
    if (!BeginAnimation(nRows, nColumns, nSize, nNumber, nStep, colours))
        return 0;
    // One cycle of the colours, after which the stripes repeat.
    const long long f = static_cast<long long>(m_nNumber) * m_nSize / m_nStep;
    return BuildFrames(f, bComeBack, bDirection, [&](RgbwColor *pFrame, long long o) {
        StripeFrame(pFrame, o, bVertical, [&](float v) { return BandColour(v, bFade); });
    });
}

int CMatrixFrames::GenerateWave2(int nRows, int nColumns, int nSize, int nNumber, int nStep, bool bDirection,
                                 bool bFade, bool bComeBack, bool bVertical, const QList<RgbwColor> &colours)
{
    if (!BeginAnimation(nRows, nColumns, nSize, nNumber, nStep, colours))
        return 0;
    // Twice the length of Wave, because the colour 0 bands in between double the cycle: number 3,
    // size 4 and step 2 give 12 frames.
    const long long f = 2LL * m_nNumber * m_nSize / m_nStep;
    return BuildFrames(f, bComeBack, bDirection, [&](RgbwColor *pFrame, long long o) {
        StripeFrame(pFrame, o, bVertical, [&](float v) { return BandColour2(v, bFade); });
    });
}
