#pragma once

#include "effects/core/coloreffect.h"

// Colour effects whose targets are the pixels of one matrix, row-major:
// pixel (row r, column c) is target r x columns + c. Only its kinds are ever
// made.
class CMatrixColorEffect : public CColorEffect
{
public:
    bool IsMatrixEffect() const override;

    int rows = 0;
    int columns = 0;
    // Milliseconds per frame.
    int period = 0;

protected:
    CMatrixColorEffect(int nRows, int nColumns, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey, int nTypeCode);
};
