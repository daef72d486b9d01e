/*
 * Starts every gradient with two pegs, black at 0.0 and full RGB without white at 1.0.
 */
#include "effects/core/gradienteffect.h"

CGradientEffect::CGradientEffect(int nTargetCount, bool bCmy, bool bHasWhite, bool bGrey, int nDuration)
    : CColorEffect(nTargetCount, bCmy, bHasWhite, bGrey, kEffectGradient)
    , duration(nDuration)
    , pegColours{RgbwColor{0, 0, 0, 0}, RgbwColor{255, 255, 255, 0}}
    , pegPositions{0.0, 1.0}
{}
