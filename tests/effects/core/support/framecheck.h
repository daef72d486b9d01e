#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include "colormath/rgbwcolor.h"

Q_DECLARE_METATYPE(RgbwColor)

// Readable failures: QCOMPARE prints colours as (r, g, b, w).
char *toString(const RgbwColor &colour);

// The cells of one frame as a list, for whole-frame comparisons.
QList<RgbwColor> FrameCells(const RgbwColor *pFrame, int nPixels);

// The colours used by the frame tests: Ck is (10 k + 10, 20 k + 1, 250 - 5 k,
// k), all different, so every cell tells which colour (or blend) it holds.
QList<RgbwColor> TestColours(int nCount);

// Compares a frame with a written-out expectation: one token per cell,
// separated by spaces: "k" is colour k of the list, "r.g.b.w" a literal
// colour, "*" any colour. Answers an empty text when they match, else says
// where they differ.
QString FrameMismatch(const RgbwColor *pFrame, int nPixels, const QString &strExpected,
                      const QList<RgbwColor> &colours);
