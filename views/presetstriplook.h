#pragma once

#include <QColor>

class CPreset;
class CProfileChannel;

// What the preset strip above a channel slider shows: a fill colour (colour
// components and colour dimmers), or the picture of the preset the level
// falls in, or nothing.
struct SPresetStripLook
{
    QColor fill;                      // invalid: no fill
    const CPreset *pPreset = nullptr; // its picture, when there is no fill
};

// The colour-group levels a strip mixes from: 0-based addresses in the
// universe, -1 for none (the white -1 when the group has no white).
struct SPresetStripIndexes
{
    int nRed = -1;
    int nGreen = -1;
    int nBlue = -1;
    int nWhite = -1;
    bool bInvert = false; // CMY: a component shows as 255 - level
};

// The look of a strip of channel pChannel at level ucLevel, reading the
// colour levels from pWork (a universe's 512 work bytes; null reads zeros,
// as does an index outside the universe). Pan and tilt show nothing; colour
// components (types 25-31) the group's colour, inverted for CMY and lit with
// the white level when there is one; a colour dimmer (32) the blend of its
// two colours by the level at the red index; any other channel the preset
// that holds ucLevel.
SPresetStripLook PresetStripLook(const CProfileChannel *pChannel, const unsigned char *pWork, unsigned char ucLevel,
                                 const SPresetStripIndexes &indexes);
