#pragma once

#include <QString>

// One entry of a preset editor palette: the preset's name and its picture
// under "System/Presets/". A "%1" in both stands for a running number.
struct SPresetPaletteEntry
{
    const char *pszName;
    const char *pszIcon;
};

// What a preset kind (CPreset::nType, 0 to 40) means: the palette entries
// that create presets of the kind, the extra attributes a profile file
// stores for it, its type defaults and its default-value and default-flag
// rules. The file format and the preset palettes both read this one table.
class CPresetKind
{
public:
    // Extra attributes stored in a profile file beside the common part.
    enum Group {
        GroupNone = 0,
        GroupA, // colour
        GroupB, // colour, second colour
        GroupC, // target, then the parameter set
        GroupD, // parameter minimum and maximum
        GroupE, // parameter minimum
        GroupF, // the parameter set
        GroupG, // gobo set
        GroupH, // effect type, parameter minimum when the type is above 0
        GroupI, // prism set
        GroupJ, // parameter minimum, colour
    };

    // How CPreset::SetTypeDefaults (m) sets the parameter bounds.
    enum ParamRule {
        ParamRange,    // nParamMin..nParamMax
        ParamMinOnly,  // only the minimum, to nParamMin
        ParamZeroToArg,// 0..m
        ParamHalfArg,  // only the minimum, to m / 2
    };

    // Where the palette of the kind comes from when it has no fixed entries.
    enum Palette {
        PaletteEntries,    // the fixed entries below (possibly none)
        PaletteColors,     // the colour palette (one colour)
        PaletteHalfColors, // the "Half color" and "Half color auto" palettes
        PaletteGobos,      // the gobo pictures
    };

    int nKind;
    Group group;
    bool bShowDimmerOn;     // the type defaults switch the show dimmer on
    ParamRule paramRule;
    int nParamMin;
    int nParamMax;
    bool bAllowsDefault;    // the default-preset flag may be set
    bool bDefaultAtEnd;     // default DMX value = range end (else middle)
    Palette palette;
    const SPresetPaletteEntry *pEntries;
    int nEntryCount;

    static constexpr int kFirstKind = 0;
    static constexpr int kLastKind = 40;

    // The entry of a kind, or nullptr outside 0..40.
    static const CPresetKind *Find(int nKind);
};
