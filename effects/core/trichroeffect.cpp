/*
 * Hands the colour setup to CColorEffect and keeps the frame period.
 */
#include "effects/core/trichroeffect.h"

CTrichroEffect::CTrichroEffect(int nTargetCount, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey)
    : CColorEffect(nTargetCount, bCmy, bHasWhite, bGrey, kEffectTrichro)
    , period(nPeriod)
{}
