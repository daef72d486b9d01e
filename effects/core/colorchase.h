#pragma once

#include <QList>

#include "colormath/rgbwcolor.h"
#include "effects/core/defaultcolours.h"

// What the sequencer and the matrix animations share: the colours a chase
// cycles and how it moves. Their editors edit it through one base.
struct SColorChase
{
    // Colours used (2-10).
    int num = 8;
    // Band width, in targets or pixels.
    int size = 2;
    // Set: the chase travels towards the lower targets (column 0, row 0 or
    // the centre on a matrix).
    bool direction = false;
    bool fade = true;
    // Come-back: the frames play forwards, then backwards.
    bool comeBack = false;
    QList<RgbwColor> colours = DefaultEffectColours();
};
