#include "effects/core/trichroeffect.h"

#include "effects/core/defaultcolours.h"

CTrichroEffect::CTrichroEffect(int nTargetCount, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey)
    : CColorEffect(nTargetCount, bCmy, bHasWhite, bGrey, kEffectTrichro),
      period(nPeriod),
      colours(DefaultEffectColours())
{
}
