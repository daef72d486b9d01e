#pragma once

#include "effects/core/colorchase.h"
#include "effects/core/matrixcoloreffect.h"

// Procedural animations on a matrix (Circles, Rhombus, Fountain, Headlight,
// Border Lines, Rainbow, Wave, Wave 2). The chase's number of colours is also
// the Fountain drop rate and the Border Lines count; its size the Fountain
// tail length and the Headlight beam width.
class CMatrixAnimEffect : public CMatrixColorEffect, public SColorChase
{
public:
    CMatrixAnimEffect(int nRows, int nColumns, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey);

    // 0 Circles, 1 Rhombus, 2 Fountain, 3 Headlight, 4 Border Lines,
    // 5 Rainbow, 6 Wave, 7 Wave 2.
    int kind = 0;
    // Fountain, Rainbow, Wave and Wave 2 work along rows instead of columns.
    bool vertical = false;
};
