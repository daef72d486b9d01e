/*
 * Sizes a target's four level arrays together, so every step has all four bytes, and refreshes the
 * raw pointers a resize invalidates.
 */
#include "effects/core/effectpantiltfixture.h"

#include <algorithm>

#include "model/fixture/effectfixture.h"

void CEffectPanTiltFixture::Resize(int nSteps)
{
    nSteps = std::max(nSteps, 0);
    pPanCoarse = CEffectFixture::ResizeLevels(baPanCoarse, nSteps);
    pPanFine = CEffectFixture::ResizeLevels(baPanFine, nSteps);
    pTiltCoarse = CEffectFixture::ResizeLevels(baTiltCoarse, nSteps);
    pTiltFine = CEffectFixture::ResizeLevels(baTiltFine, nSteps);
}
