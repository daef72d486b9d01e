/*
 * Computes swatch positions only; a count of zero or less gives an empty list.
 */
#include "widgets/swatchrow.h"

QList<QRect> SwatchRowRects(int nWidth, int nHeight, int nSwatchWidth, int nCount)
{
    QList<QRect> rects;
    if (nCount <= 0)
        return rects;
    // Width 203 with four swatches of 30 gives 83 / 5 = 16; the 3 pixels left over stay at the
    // right.
    const int nGap = (nWidth - nSwatchWidth * nCount) / (nCount + 1);
    const int y = (nHeight - 1 - 20) / 2;
    for (int i = 0; i < nCount; ++i) {
        const int x = nGap + i * (nGap + nSwatchWidth);
        rects.append(QRect(QPoint(x, y), QPoint(x + nSwatchWidth - 1, y + 20)));
    }
    return rects;
}
