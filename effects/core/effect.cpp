/*
 * Stores the values common to the effect records and answers no to both kind queries unless a
 * subclass overrides them.
 */
#include "effects/core/effect.h"

CEffect::CEffect(int nTargetCount, bool b16Bit, int nTypeCode)
    : targetCount(nTargetCount)
    , is16Bit(b16Bit)
    , typeCode(nTypeCode)
{}

CEffect::~CEffect() = default;

bool CEffect::IsColorEffect() const
{
    return false;
}

bool CEffect::IsMatrixEffect() const
{
    return false;
}
