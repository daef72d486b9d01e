/*
 * Fills the record of a text effect: the short constructor delegates to the long one with the
 * starting values, and the long one stores its arguments unchecked.
 */
#include "effects/core/matrixtexteffect.h"

#include "model/tradtable.h"

// These are the defaults that count: the long constructor sets every field of the class, so the
// header's initialisers never take effect.
CMatrixTextEffect::CMatrixTextEffect(int nRows, int nColumns, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey)
    : CMatrixTextEffect(nRows, nColumns, nPeriod, bCmy, bHasWhite, bGrey, GetTradString(kTextEnterYourText),
                        QFont(QStringLiteral("Arial"), 8), 0, 0, 0, RgbwColor{255, 255, 255, 0}, RgbwColor{0, 0, 0, 0})
{}

CMatrixTextEffect::CMatrixTextEffect(int nRows, int nColumns, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey,
                                     const QString &strText, const QFont &textFont, int nHorizontalOffset,
                                     int nVerticalOffset, int nDirection, RgbwColor textColor, RgbwColor fillColor)
    : CMatrixColorEffect(nRows, nColumns, nPeriod, bCmy, bHasWhite, bGrey, kEffectMatrixText)
    , text(strText)
    , font(textFont)
    , horizontalOffset(nHorizontalOffset)
    , verticalOffset(nVerticalOffset)
    , direction(nDirection)
    , textColour(textColor)
    , fillColour(fillColor)
{}
