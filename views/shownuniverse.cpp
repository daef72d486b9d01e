/*
 * Looks up the show afresh on each call and checks the universe number before asking for a buffer;
 * the null test comes first, so nUniverses is not read without a show.
 */
#include "views/shownuniverse.h"

#include "model/show/show.h"

namespace {

bool IsShown(const CShow *pShow, int nUniverse)
{
    return pShow && nUniverse >= 0 && nUniverse < pShow->nUniverses;
}

} // namespace

unsigned char *ShownWorkBuffer(int nUniverse)
{
    CShow *pShow = GetShow();
    return IsShown(pShow, nUniverse) ? pShow->WorkBuffer(nUniverse) : nullptr;
}

unsigned char *ShownOutputBuffer(int nUniverse)
{
    CShow *pShow = GetShow();
    return IsShown(pShow, nUniverse) ? pShow->OutputBuffer(nUniverse) : nullptr;
}

int ShownUniverseCount()
{
    const CShow *pShow = GetShow();
    return pShow ? pShow->nUniverses : 0;
}
