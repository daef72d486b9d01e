/*
 * Starts a colour effect record with 16-bit levels off and answers yes to the colour query.
 */
#include "effects/core/coloreffect.h"

CColorEffect::CColorEffect(int nTargetCount, bool bCmy, bool bHasWhite, bool bGrey, int nTypeCode)
    : CEffect(nTargetCount, false, nTypeCode)
    , cmy(bCmy)
    , hasWhite(bHasWhite)
    , grey(bGrey)
{}

bool CColorEffect::IsColorEffect() const
{
    return true;
}
