/*
 * Shared arithmetic for the frame builders: mixing colours, turning vectors and bounded colour
 * lookup.
 */
#include "effects/core/framemath.h"

#include <cmath>

#include "model/show/composition.h"

RgbwColor BlendRgbw(float t, const RgbwColor &a, const RgbwColor &b)
{
    // The weighted level goes second, so t = 1 gives a.
    return RgbwColor{MixLevel(b.ucR, a.ucR, t), MixLevel(b.ucG, a.ucG, t), MixLevel(b.ucB, a.ucB, t),
                     MixLevel(b.ucW, a.ucW, t)};
}

void RotatePoint(float fAngle, float &x, float &y)
{
    const float c = std::cos(fAngle);
    const float s = std::sin(fAngle);
    const float fX = x * c + y * s;
    const float fY = y * c - x * s;
    // Both results are computed first, since y' still needs the old x.
    x = fX;
    y = fY;
}

RgbwColor ColourAt(const QList<RgbwColor> &colours, long long k)
{
    return k >= 0 && k < colours.size() ? colours.at(static_cast<qsizetype>(k)) : RgbwColor{};
}
