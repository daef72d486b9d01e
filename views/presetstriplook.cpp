/*
 * Picks what one channel strip shows by testing the channel type in a fixed order, with the preset
 * lookup as the last resort. Each test that matches returns at once, so fill and pPreset are not
 * both set. Levels are read through LevelAt, which spares the mixing code its own null and range
 * checks.
 */
#include "views/presetstriplook.h"

#include "colormath/colormath.h"
#include "model/profile/profilechannel.h"
#include "model/show/composition.h"
#include "model/show/show.h"
#include "model/profile/channeltype.h"

namespace {

int LevelAt(const unsigned char *pWork, int nIndex)
{
    return pWork && CShow::IsAddressValid(nIndex) ? pWork[nIndex] : 0;
}

} // namespace

SPresetStripLook PresetStripLook(const CProfileChannel *pChannel, const unsigned char *pWork, unsigned char ucLevel,
                                 const SPresetStripIndexes &indexes)
{
    SPresetStripLook look;
    if (!pChannel)
        return look;
    const int nType = pChannel->nType;
    if (nType == ChannelTypePan || nType == ChannelTypeTilt)
        return look;
    if (CProfileChannel::IsColorComponent(nType)) {
        int r = LevelAt(pWork, indexes.nRed);
        int g = LevelAt(pWork, indexes.nGreen);
        int b = LevelAt(pWork, indexes.nBlue);
        // Inversion comes after the read, so under CMY a component at index -1 reads 0 and counts
        // as 255.
        if (indexes.bInvert) {
            r = 255 - r;
            g = 255 - g;
            b = 255 - b;
        }
        const QColor colour(r, g, b);
        look.fill = indexes.nWhite == -1 ? colour
                                         : MixWhite(colour, static_cast<unsigned char>(LevelAt(pWork, indexes.nWhite)));
        return look;
    }
    if (nType == ChannelTypeColorDimmer) {
        // Maps the level to 0..1: 51 gives t = 0.2, nearer colorMin than colorMax.
        const float t = float(LevelAt(pWork, indexes.nRed)) / 255.0f;
        const QColor &first = pChannel->colorMin;
        const QColor &second = pChannel->colorMax;
        look.fill = QColor(MixLevel(uchar(first.red()), uchar(second.red()), t),
                           MixLevel(uchar(first.green()), uchar(second.green()), t),
                           MixLevel(uchar(first.blue()), uchar(second.blue()), t));
        return look;
    }
    look.pPreset = pChannel->GetPresetAt(ucLevel);
    return look;
}
