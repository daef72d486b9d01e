#pragma once

#include <QFont>
#include <QString>

#include "colormath/rgbwcolor.h"
#include "effects/core/matrixcoloreffect.h"

// A text shown still or scrolled on a matrix. The defaults are what the text
// editor starts with.
class CMatrixTextEffect : public CMatrixColorEffect
{
public:
    CMatrixTextEffect(int nRows, int nColumns, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey);
    CMatrixTextEffect(int nRows, int nColumns, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey,
                      const QString &strText, const QFont &textFont, int nHorizontalOffset, int nVerticalOffset,
                      int nDirection, RgbwColor textColor, RgbwColor fillColor);

    QString text;
    QFont font;
    // Pixels; positive moves the text right.
    int horizontalOffset = 0;
    // Pixels; positive moves the text up.
    int verticalOffset = 0;
    // 0 centre (still), 1 left, 2 right, 3 up, 4 down.
    int direction = 0;
    RgbwColor textColour{255, 255, 255, 0};
    RgbwColor fillColour{0, 0, 0, 0};
};
