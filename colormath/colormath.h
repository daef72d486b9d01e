#pragma once

#include <QColor>
#include <QPoint>

// The colour arithmetic both programs share. Every conversion from a real to
// an integer truncates toward zero: the colour wheel's cursor, its spin boxes
// and the colours stored in shows depend on these exact numbers, so keep the
// order of the operations as it is.

// Red, green and blue, each 0-255.
struct RgbTriple
{
    int nRed = 0;
    int nGreen = 0;
    int nBlue = 0;
    friend bool operator==(const RgbTriple &, const RgbTriple &) = default;
};

// Hue in degrees (0-359), saturation and value (0-255).
struct HsvTriple
{
    int nHue = 0;
    int nSaturation = 0;
    int nValue = 0;
    friend bool operator==(const HsvTriple &, const HsvTriple &) = default;
};

RgbTriple HsvToRgb(int nHue, int nSaturation, int nValue);
HsvTriple RgbToHsv(int nRed, int nGreen, int nBlue);

// The white part of a colour: 255 for white, 0 for a fully saturated or black
// colour. nCurve 2 is a threshold at one half, 3 is exponential, anything
// else linear.
unsigned char WhiteFromRgb(unsigned char ucR, unsigned char ucG, unsigned char ucB, int nCurve);

// Truncated Euclidean distance between two pixel positions.
int PointDistance(const QPoint &p, const QPoint &q);
// Angle in radians of p seen from the centre, counter-clockwise on screen
// (y grows downwards), 0 pointing right; 0 for the centre itself.
double PointAngle(const QPoint &p, const QPoint &centre);
// The point at an angle (degrees) and a saturation (0-255, the fraction of
// the radius) from the centre on a wheel of the given radius.
QPoint PolarOffset(double dAngle, double dSaturation, int nRadius, const QPoint &centre);
// The colour a hue/saturation wheel of the given radius holds at a point, at
// full value: the hue is the point's angle in whole degrees (0-359), the
// saturation its distance as a part of the radius (255 on the rim and beyond).
// The wheel's pointer and the pictures of its disc both use it, so a click
// picks exactly the colour drawn under the pointer.
HsvTriple WheelColorAt(const QPoint &p, const QPoint &centre, int nRadius);

// Mixes two colours per red, green and blue component; the result is opaque.
// Additive mixing brightens (and scales down when a component passes 255),
// subtractive mixing keeps what both colours let through.
QColor MixColors(const QColor &a, const QColor &b, bool bAdditive);
// A colour lit with a white level: additive mix with the grey of that level.
QColor MixWhite(const QColor &colour, unsigned char ucLevel);
