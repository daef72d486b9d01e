#include "effects/core/effectcolorfixture.h"

#include <algorithm>

#include "model/fixture/effectfixture.h"

void CEffectColorFixture::Resize(int nSteps)
{
    nSteps = std::max(nSteps, 0);
    pSourceRed = CEffectFixture::ResizeLevels(baSourceRed, nSteps);
    pSourceGreen = CEffectFixture::ResizeLevels(baSourceGreen, nSteps);
    pSourceBlue = CEffectFixture::ResizeLevels(baSourceBlue, nSteps);
    pSourceWhite = CEffectFixture::ResizeLevels(baSourceWhite, nSteps);
    pResultRed = CEffectFixture::ResizeLevels(baResultRed, nSteps);
    pResultGreen = CEffectFixture::ResizeLevels(baResultGreen, nSteps);
    pResultBlue = CEffectFixture::ResizeLevels(baResultBlue, nSteps);
    pResultWhite = CEffectFixture::ResizeLevels(baResultWhite, nSteps);
}
