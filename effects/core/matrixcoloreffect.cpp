/*
 * Gives a matrix effect its target count, rows times columns, and keeps both sizes as they were
 * passed in.
 */
#include "effects/core/matrixcoloreffect.h"

#include <algorithm>
#include <climits>

namespace {

// The pixel count, saturated rather than wrapped for sizes no matrix has.
int PixelCount(int nRows, int nColumns)
{
    // Multiplied in 64 bits: 100000 x 100000 would overflow an int, but ends here as INT_MAX.
    const long long n = static_cast<long long>(nRows) * nColumns;
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

} // namespace

CMatrixColorEffect::CMatrixColorEffect(int nRows, int nColumns, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey,
                                       int nTypeCode)
    : CColorEffect(PixelCount(nRows, nColumns), bCmy, bHasWhite, bGrey, nTypeCode)
    , rows(nRows)
    , columns(nColumns)
    , period(nPeriod)
{}

bool CMatrixColorEffect::IsMatrixEffect() const
{
    return true;
}
