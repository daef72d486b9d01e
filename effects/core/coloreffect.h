#pragma once

#include "effects/core/effect.h"

// Effects that produce a red, green, blue and optional white level per
// target. Only its kinds are ever made.
class CColorEffect : public CEffect
{
public:
    bool IsColorEffect() const override;

    // The fixtures mix subtractively (cyan, magenta, yellow channels).
    bool cmy = false;
    // The fixtures have a white channel per beam: white levels are made too.
    bool hasWhite = false;
    // No colour channels, only per-beam dimmers: colours become grey levels.
    bool grey = false;
    // Percent applied to the generated levels.
    int intensity = 100;
    // Percent added on top of the intensity for red, green and blue.
    int saturation = 0;

protected:
    CColorEffect(int nTargetCount, bool bCmy, bool bHasWhite, bool bGrey, int nTypeCode);
};
