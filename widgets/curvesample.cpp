#include "widgets/curvesample.h"

#include <cstdint>

int SampleToY(const int *pSamples, int nCount, int nIndex, int nMinimum, float fScale, int nTop, int nBottom)
{
    if (!pSamples || nIndex < 0 || nIndex >= nCount)
        return nBottom;
    const std::uint32_t d = static_cast<std::uint32_t>(pSamples[nIndex]) - static_cast<std::uint32_t>(nMinimum);
    // Single precision, as the curve editor has always drawn; the bounds are
    // checked before the conversion, so no row is ever out of int range.
    const float fY = static_cast<float>(nBottom) - static_cast<float>(d) * fScale;
    if (fY <= static_cast<float>(nTop))
        return nTop;
    if (fY >= static_cast<float>(nBottom))
        return nBottom;
    return static_cast<int>(fY);
}
