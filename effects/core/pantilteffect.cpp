/*
 * Sets up only the base; the figure's starting values are the header's initialisers.
 */
#include "effects/core/pantilteffect.h"

CPanTiltEffect::CPanTiltEffect(int nTargetCount, bool b16Bit)
    : CEffect(nTargetCount, b16Bit, kEffectPanTilt)
{}
