#pragma once

#include <QImage>
#include <QList>

class CPreset;
class CProfileChannel;

// The 24 x 24 preset pictures of one channel, drawn when the profile is
// analysed: colour presets as swatches, the others from their icon file.
class CPresetIcons
{
public:
    explicit CPresetIcons(CProfileChannel *pChannel);
    CPresetIcons(const CPresetIcons &) = delete;
    CPresetIcons &operator=(const CPresetIcons &) = delete;

    // The picture of that preset (found by identity in the channel's list),
    // or the "Undef" picture.
    QImage GetIcon(const CPreset *pPreset) const;

    // "System/Presets/Undef.png" under the program folder, loaded once per
    // folder; a blank 24 x 24 picture when the file is missing.
    static QImage UndefImage();
    // The picture of one preset as the cache draws it.
    static QImage DrawPreset(const CPreset *pPreset);

    static constexpr int kSize = 24;

    int count = 0;
    CProfileChannel *pChannel = nullptr;
    QList<QImage> icons;
};
