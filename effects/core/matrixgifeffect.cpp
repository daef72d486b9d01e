/*
 * Hands the matrix settings to the base with kEffectMatrixGif; filePath starts empty.
 */
#include "effects/core/matrixgifeffect.h"

CMatrixGifEffect::CMatrixGifEffect(int nRows, int nColumns, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey)
    : CMatrixColorEffect(nRows, nColumns, nPeriod, bCmy, bHasWhite, bGrey, kEffectMatrixGif)
{}
