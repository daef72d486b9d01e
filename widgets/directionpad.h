#pragma once

#include <QImage>
#include <QPoint>

// What the five-way and the nine-way direction pads share.

// The pad pictures, loaded once for the program. A direction outside the
// pad's range gives its centre picture, so no value ever reads outside the
// table.
const QImage &DirectionPicture(int nDirection);
const QImage &FullDirectionPicture(int nDirection);

// The direction a click at pt selects on a pad showing nCurrent, or -1 when
// the click changes nothing (outside every area, or on the current one).
int ClickedDirection(const QPoint &pt, bool bFull, int nCurrent);
