/*
 * Builds the default palette once, on the first call, and hands every caller a reference to that
 * list.
 */
#include "effects/core/defaultcolours.h"

const QList<RgbwColor> &DefaultEffectColours()
{
    static const QList<RgbwColor> colours = {
        {0, 57, 229, 0},  {0, 229, 229, 0}, {76, 254, 121, 0}, {191, 255, 127, 0}, {255, 197, 25, 0},
        {255, 25, 25, 0}, {255, 0, 255, 0}, {0, 128, 128, 0},  {76, 254, 121, 0},  {76, 121, 254, 0},
    };
    return colours;
}
