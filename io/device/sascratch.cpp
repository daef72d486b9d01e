/*
 * Returns the scratch records to their starting state by assigning freshly built structs, so the
 * header's non-zero defaults come from its own member initialisers.
 */
#include "io/device/sascratch.h"

#include <algorithm>

void CSaScratch::Reset()
{
    header = CHeader();
    std::fill(std::begin(aucBitmap), std::end(aucBitmap), 0);
    std::fill(std::begin(aucClassMap), std::end(aucClassMap), 0);
    std::fill(std::begin(anPairs), std::end(anPairs), 0);
    scene = CScene();
    step = CStep();
    clock = CClock();
    nMemorySize = 0;
    std::fill(std::begin(aSummerStart), std::end(aSummerStart), QDate());
    std::fill(std::begin(aSummerEnd), std::end(aSummerEnd), QDate());
}
