/*
 * Two colours are equal when all four bytes match, white included.
 */
#include "colormath/rgbwcolor.h"

bool operator==(const RgbwColor &a, const RgbwColor &b)
{
    return a.ucR == b.ucR && a.ucG == b.ucG && a.ucB == b.ucB && a.ucW == b.ucW;
}
