#pragma once

#include <QList>
#include <QRect>

// The swatches of a row spread evenly over its width, each 21 pixels high
// and centred vertically: the gap before, between and after the swatches is
// the same whole number of pixels.
QList<QRect> SwatchRowRects(int nWidth, int nHeight, int nSwatchWidth, int nCount);
