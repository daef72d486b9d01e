#pragma once

#include <QList>

#include "colormath/rgbwcolor.h"
#include "effects/core/coloreffect.h"

// A colour gradient over the targets, still or passing through its pegs in
// time. The pegs are kept as two parallel lists, positions ascending from
// 0.0 to 1.0.
class CGradientEffect : public CColorEffect
{
public:
    CGradientEffect(int nTargetCount, bool bCmy, bool bHasWhite, bool bGrey, int nDuration);

    // 0 static, 1 dynamic.
    int mode = 0;
    // Milliseconds of one pass in dynamic mode.
    int duration = 0;
    QList<RgbwColor> pegColours;
    QList<double> pegPositions;
    // The fade into each generated frame, in milliseconds; written by the
    // generator.
    QList<int> frameDurations;
};
