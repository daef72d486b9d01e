#include "colormath/colormath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Conversion to int by truncation toward zero, the one rounding rule here.
int Trunc(double d)
{
    return static_cast<int>(d);
}

} // namespace

RgbTriple HsvToRgb(int nHue, int nSaturation, int nValue)
{
    // The product in double: the same value as in int for every byte pair,
    // and no overflow for anything else.
    const double c = static_cast<double>(nValue) * nSaturation / 255;
    const double m = nValue - c;
    const int h = nHue;
    RgbTriple rgb;
    // The sectors are tested in this order, so 60 and 300 fall in the first
    // test that takes them: 60 in red, 300 in blue.
    if (h > 300 || h <= 60) {
        rgb.nRed = nValue;
        if (h <= 60) {
            rgb.nGreen = Trunc(m + c * h / 60);
            rgb.nBlue = Trunc(m);
        } else {
            rgb.nGreen = Trunc(m);
            rgb.nBlue = Trunc(m + c * (360 - h) / 60);
        }
    } else if (h < 120) {
        rgb.nRed = Trunc(m + c * (2 - h / 60.0));
        rgb.nGreen = nValue;
        rgb.nBlue = Trunc(m);
    } else if (h < 180) {
        rgb.nRed = Trunc(m);
        rgb.nGreen = nValue;
        rgb.nBlue = Trunc(m + c * (h / 60.0 - 2));
    } else if (h < 240) {
        rgb.nRed = Trunc(m);
        rgb.nGreen = Trunc(m + c * (4 - h / 60.0));
        rgb.nBlue = nValue;
    } else {
        rgb.nRed = Trunc(m + c * (h / 60.0 - 4));
        rgb.nGreen = Trunc(m);
        rgb.nBlue = nValue;
    }
    return rgb;
}

HsvTriple RgbToHsv(int nRed, int nGreen, int nBlue)
{
    const int nMax = std::max({nRed, nGreen, nBlue});
    const int nMin = std::min({nRed, nGreen, nBlue});
    HsvTriple hsv;
    hsv.nValue = nMax;
    // A grey has no hue; this also keeps the divisions below away from zero
    // (delta is never zero past this point, and max >= delta > 0).
    const double dDelta = static_cast<double>(nMax) - nMin;
    if (dDelta == 0)
        return hsv;
    hsv.nSaturation = Trunc(dDelta / nMax * 255);
    // Red wins ties with green or blue, green wins ties with blue.
    double dRaw;
    if (nRed == nMax)
        dRaw = (static_cast<double>(nGreen) - nBlue) / dDelta;
    else if (nGreen == nMax)
        dRaw = (static_cast<double>(nBlue) - nRed) / dDelta + 2;
    else
        dRaw = (static_cast<double>(nRed) - nGreen) / dDelta + 4;
    double dHue = dRaw * 60;
    if (dHue < 0)
        dHue += 360;
    if (dHue == 360)
        dHue = 0;
    hsv.nHue = Trunc(dHue);
    return hsv;
}

unsigned char WhiteFromRgb(unsigned char ucR, unsigned char ucG, unsigned char ucB, int nCurve)
{
    const HsvTriple hsv = RgbToHsv(ucR, ucG, ucB);
    // Rounded to float on purpose: the white levels of stored colours were
    // computed that way.
    const float x = static_cast<float>(static_cast<double>(255 - hsv.nSaturation) * hsv.nValue / 65025);
    int nWhite;
    if (nCurve == 2)
        nWhite = x < 0.5f ? 0 : Trunc((static_cast<double>(x) - 0.5) * 255 * 2);
    else if (nCurve == 3)
        nWhite = Trunc(255 * std::exp(6 * static_cast<double>(x) - 6));
    else
        nWhite = Trunc(255 * static_cast<double>(x));
    return static_cast<unsigned char>(std::clamp(nWhite, 0, 255));
}

int PointDistance(const QPoint &p, const QPoint &q)
{
    // The differences and squares in wider arithmetic: identical for every
    // distance on a screen, and two far-apart points cannot overflow.
    const double dx = static_cast<double>(static_cast<qint64>(p.x()) - q.x());
    const double dy = static_cast<double>(static_cast<qint64>(p.y()) - q.y());
    return Trunc(std::min(std::sqrt(dx * dx + dy * dy), static_cast<double>(std::numeric_limits<int>::max())));
}

double PointAngle(const QPoint &p, const QPoint &centre)
{
    // atan2(0, 0) is 0, so the centre itself needs no special case.
    return std::atan2(static_cast<double>(centre.y()) - p.y(), static_cast<double>(p.x()) - centre.x());
}

QPoint PolarOffset(double dAngle, double dSaturation, int nRadius, const QPoint &centre)
{
    const double dAlpha = dAngle * 3.141592653589793 / 180;
    const double d = nRadius * dSaturation / 255;
    return QPoint(Trunc(std::cos(dAlpha) * d) + centre.x(), centre.y() - Trunc(std::sin(dAlpha) * d));
}

HsvTriple WheelColorAt(const QPoint &p, const QPoint &centre, int nRadius)
{
    HsvTriple hsv;
    hsv.nHue = Trunc(PointAngle(p, centre) * 180 / 3.141592653589793);
    if (hsv.nHue < 0)
        hsv.nHue += 360;
    const int nDistance = PointDistance(p, centre);
    // A wheel without extent has only its rim.
    if (nRadius <= 0)
        hsv.nSaturation = nDistance > 0 ? 255 : 0;
    else
        hsv.nSaturation = Trunc(std::min(static_cast<double>(nDistance) * 255 / nRadius, 255.0));
    hsv.nValue = 255;
    return hsv;
}

QColor MixColors(const QColor &a, const QColor &b, bool bAdditive)
{
    const int pA[3] = {a.red(), a.green(), a.blue()};
    const int pB[3] = {b.red(), b.green(), b.blue()};
    int pMix[3];
    if (bAdditive) {
        int nLargest = 0;
        for (int i = 0; i < 3; ++i) {
            pMix[i] = Trunc((std::max(pA[i], pB[i]) + (pA[i] + pB[i]) / 2) * 0.75);
            nLargest = std::max(nLargest, pMix[i]);
        }
        // Keep the hue when the sum passes full level: scale all three down.
        if (nLargest > 255)
            for (int &n : pMix)
                n = n * 255 / nLargest;
    } else {
        for (int i = 0; i < 3; ++i)
            pMix[i] = std::max(0, pA[i] + pB[i] - 255);
    }
    return QColor(pMix[0], pMix[1], pMix[2], 255);
}

QColor MixWhite(const QColor &colour, unsigned char ucLevel)
{
    return MixColors(colour, QColor(ucLevel, ucLevel, ucLevel), true);
}
