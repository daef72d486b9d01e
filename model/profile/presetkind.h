#pragma once

#include <QString>

// The preset kinds (CPreset::nType) as profile files store them, named
// after the palette entries that create them; kinds no palette creates
// exist only in files and keep their number in the name. A plain enum so
// that the int field compares with it directly.
enum EPresetKind
{
    PresetKindPlain = 0,
    PresetKindColor = 1,
    PresetKindHalfColor = 2,
    PresetKindColorWheelRotation = 3,
    PresetKindDimmer = 4,
    PresetKindFileOnly5 = 5,
    PresetKindDimmerPulse = 6,
    PresetKindGobo = 7,
    PresetKindGoboRotation = 8,
    PresetKindGoboIndex = 9,
    PresetKindGoboShake = 10,
    PresetKindGoboWheelRotation = 11,
    PresetKindIris = 12,
    PresetKindFileOnly13 = 13,
    PresetKindIrisPulse = 14,
    PresetKindZoom = 15,
    PresetKindFileOnly16 = 16,
    PresetKindLampOn = 17,
    PresetKindLampOff = 18,
    PresetKindShutterOpen = 19,
    PresetKindShutterClosed = 20,
    PresetKindStrob = 21,
    PresetKindFlash = 22,
    PresetKindBlackoutMoving = 23,
    PresetKindFocus = 24,
    PresetKindFileOnly25 = 25,
    PresetKindFrost = 26,
    PresetKindFileOnly27 = 27,
    PresetKindSpeed = 28,
    PresetKindFileOnly29 = 29,
    PresetKindFileOnly30 = 30,
    PresetKindPrism = 31,
    PresetKindPrismRotation = 32,
    PresetKindPrismIndex = 33,
    PresetKindFilter = 34,
    PresetKindFileOnly35 = 35,
    PresetKindRollerRotation = 36,
    PresetKindSmoke = 37,
    PresetKindFileOnly38 = 38,
    PresetKindFrostPulse = 39,
    PresetKindZoomPulse = 40,
};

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
    enum Group
    {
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
    enum ParamRule
    {
        ParamRange,     // nParamMin..nParamMax
        ParamMinOnly,   // only the minimum, to nParamMin
        ParamZeroToArg, // 0..m
        ParamHalfArg,   // only the minimum, to m / 2
    };

    // Where the palette of the kind comes from when it has no fixed entries.
    enum Palette
    {
        PaletteEntries,    // the fixed entries below (possibly none)
        PaletteColors,     // the colour palette (one colour)
        PaletteHalfColors, // the "Half color" and "Half color auto" palettes
        PaletteGobos,      // the gobo pictures
    };

    int nKind;
    Group group;
    bool bShowDimmerOn; // the type defaults switch the show dimmer on
    ParamRule paramRule;
    int nParamMin;
    int nParamMax;
    bool bAllowsDefault; // the default-preset flag may be set
    bool bDefaultAtEnd;  // default DMX value = range end (else middle)
    Palette palette;
    const SPresetPaletteEntry *pEntries;
    int nEntryCount;

    static constexpr int kFirstKind = PresetKindPlain;
    static constexpr int kLastKind = PresetKindZoomPulse;

    // The entry of a kind, or nullptr outside 0..40.
    static const CPresetKind *Find(int nKind);
};
