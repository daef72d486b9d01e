/*
 * Shrinks video pictures to a size that StartRecording fixes from the view and AddFrame then
 * applies to each one it appends, so a new recording begins with StartRecording.
 */
#include "effects/core/matrixmediaeffect.h"

#include <algorithm>

namespace {

constexpr int kLongSide = 100;

// The short side for a long side of 100, never below one pixel.
int ShortSide(int nShort, int nLong)
{
    // Multiplied in 64 bits before the truncating division: 1080 of 1920 gives 56, while 5 of 1000
    // gives 0 and is raised to 1.
    const long long n = static_cast<long long>(nShort) * kLongSide / nLong;
    return static_cast<int>(std::max<long long>(n, 1));
}

} // namespace

CMatrixMediaEffect::CMatrixMediaEffect(int nRows, int nColumns, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey)
    : CMatrixColorEffect(nRows, nColumns, nPeriod, bCmy, bHasWhite, bGrey, kEffectMatrixMedia)
{}

void CMatrixMediaEffect::StartRecording(int nVideoWidth, int nVideoHeight)
{
    recordedFrames.clear();
    // Also keeps ShortSide from dividing by zero.
    if (nVideoWidth <= 0 || nVideoHeight <= 0) {
        frameWidth = kLongSide;
        frameHeight = kLongSide;
        return;
    }
    if (nVideoHeight < nVideoWidth) {
        frameWidth = kLongSide;
        frameHeight = ShortSide(nVideoHeight, nVideoWidth);
    } else {
        frameHeight = kLongSide;
        frameWidth = ShortSide(nVideoWidth, nVideoHeight);
    }
}

void CMatrixMediaEffect::AddFrame(const QImage &image)
{
    if (image.isNull())
        return;
    recordedFrames.append(image.scaled(frameWidth, frameHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}
