#pragma once

#include <QList>

#include "colormath/rgbwcolor.h"
#include "effects/core/coloreffect.h"

// The sequencer: a colour chase along the targets. Colour 0 is the
// background of the Wave, Half wave, Random and Wagons chases.
class CTrichroEffect : public CColorEffect
{
public:
    CTrichroEffect(int nTargetCount, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey);

    // 0 Rainbow, 1 Wave, 2 Half wave, 3 Random, 4 Wagons.
    int mode = 0;
    // Colours used (2-10).
    int num = 8;
    // Band or wagon length in targets.
    int size = 2;
    // Milliseconds per frame.
    int period = 0;
    // Set: the chase travels towards lower target indices.
    bool direction = false;
    bool fade = true;
    // Come-back: the frames play forwards, then backwards.
    bool loop = false;
    // The wave wraps around the row instead of entering and leaving it.
    bool continueMode = false;
    QList<RgbwColor> colours;
};
