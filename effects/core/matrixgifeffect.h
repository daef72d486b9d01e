#pragma once

#include <QString>

#include "effects/core/matrixcoloreffect.h"

// An animated GIF file played on a matrix.
class CMatrixGifEffect : public CMatrixColorEffect
{
public:
    CMatrixGifEffect(int nRows, int nColumns, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey);

    QString filePath;
};
