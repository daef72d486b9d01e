#pragma once

#include <QList>

#include "colormath/rgbwcolor.h"
#include "effects/core/matrixcoloreffect.h"

// Procedural animations on a matrix (Circles, Rhombus, Fountain, Headlight,
// Border Lines, Rainbow, Wave, Wave 2).
class CMatrixAnimEffect : public CMatrixColorEffect
{
public:
    CMatrixAnimEffect(int nRows, int nColumns, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey);

    // 0 Circles, 1 Rhombus, 2 Fountain, 3 Headlight, 4 Border Lines,
    // 5 Rainbow, 6 Wave, 7 Wave 2.
    int kind = 0;
    // Colours cycled; also the Fountain drop rate and the Border Lines count.
    int num = 8;
    // Band width in pixels; Fountain tail length, Headlight beam width.
    int size = 2;
    // Set: the pattern moves towards column 0, row 0 or the centre.
    bool direction = false;
    bool fade = true;
    bool comeBack = false;
    // Fountain, Rainbow, Wave and Wave 2 work along rows instead of columns.
    bool vertical = false;
    QList<RgbwColor> colours;
};
