#pragma once

#include <QList>

#include "colormath/rgbwcolor.h"

// The ten colours a new sequencer or matrix animation starts with. The third
// and the ninth are the same colour.
const QList<RgbwColor> &DefaultEffectColours();
