#pragma once

#include "effects/core/colorchase.h"
#include "effects/core/coloreffect.h"

// The sequencer: a colour chase along the targets (size: the band or wagon
// length). Colour 0 is the background of the Wave, Half wave, Random and
// Wagons chases.
class CTrichroEffect : public CColorEffect, public SColorChase
{
public:
    CTrichroEffect(int nTargetCount, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey);

    // 0 Rainbow, 1 Wave, 2 Half wave, 3 Random, 4 Wagons.
    int mode = 0;
    // Milliseconds per frame.
    int period = 0;
    // The wave wraps around the row instead of entering and leaving it.
    bool continueMode = false;
};
