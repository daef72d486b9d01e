/*
 * Hands all sizes to the matrix base class under the animation type code.
 */
#include "effects/core/matrixanimeffect.h"

CMatrixAnimEffect::CMatrixAnimEffect(int nRows, int nColumns, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey)
    : CMatrixColorEffect(nRows, nColumns, nPeriod, bCmy, bHasWhite, bGrey, kEffectMatrixAnim)
{}
