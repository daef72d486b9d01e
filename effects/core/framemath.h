#pragma once

#include <QList>

#include "colormath/rgbwcolor.h"

// t x a + (1 - t) x b on each of the four bytes, truncated, by the level rule
// of the engine (t a 32-bit float clamped to [0, 1], the products in double).
RgbwColor BlendRgbw(float t, const RgbwColor &a, const RgbwColor &b);

// Turns the vector (x, y) by fAngle radians in place:
// x' = x cos + y sin, y' = y cos - x sin.
void RotatePoint(float fAngle, float &x, float &y);

// Colour k of a list; (0, 0, 0, 0) at or past its end or below 0, since the
// records reach the builders unchecked.
RgbwColor ColourAt(const QList<RgbwColor> &colours, long long k);
