/*
 * Keeps the level arrays of one colour target and the raw pointers into them in step. Resize gives
 * all the arrays one length; ShareResults then lets the results use the source bytes, and
 * OwnResults parts them again before results are written separately.
 */
#include "effects/core/effectcolorfixture.h"

#include <algorithm>

#include "model/fixture/effectfixture.h"

void CEffectColorFixture::Resize(int nSteps)
{
    // A negative step count gives empty arrays.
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

namespace {

void Share(const QByteArray &source, unsigned char *pSource, QByteArray &result, unsigned char *&pResult)
{
    // Assigning an array already shared would still take and drop a
    // reference: two atomic operations per level array and generation.
    if (!result.isSharedWith(source))
        result = source;
    // Taken from the source: asking the result for a writable pointer would detach it and copy the
    // bytes.
    pResult = pSource;
}

void Own(const QByteArray &source, QByteArray &result, unsigned char *&pResult)
{
    // A result that already has bytes of its own keeps them and its pointer.
    if (result.isSharedWith(source))
        pResult = CEffectFixture::ResizeLevels(result, int(result.size()));
}

} // namespace

void CEffectColorFixture::ShareResults(bool bWhite)
{
    Share(baSourceRed, pSourceRed, baResultRed, pResultRed);
    Share(baSourceGreen, pSourceGreen, baResultGreen, pResultGreen);
    Share(baSourceBlue, pSourceBlue, baResultBlue, pResultBlue);
    if (bWhite)
        Share(baSourceWhite, pSourceWhite, baResultWhite, pResultWhite);
}

void CEffectColorFixture::OwnResults()
{
    Own(baSourceRed, baResultRed, pResultRed);
    Own(baSourceGreen, baResultGreen, pResultGreen);
    Own(baSourceBlue, baResultBlue, pResultBlue);
    // White is checked as well, since an earlier ShareResults may have shared it.
    Own(baSourceWhite, baResultWhite, pResultWhite);
}
