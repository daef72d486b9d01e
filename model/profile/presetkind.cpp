/*
 * Holds the fixed rules and palette entries of the preset kinds 0 to 40. Each small array lists
 * the presets a palette offers for one kind, and the row of that kind in s_kinds points to it
 * beside the rules for file attributes, parameter bounds and default value. Find uses the kind
 * number directly as the row index, so the order of the rows is part of the data. Everything is
 * constant and shared; callers only read it.
 */
#include "model/profile/presetkind.h"

namespace {
using E = SPresetPaletteEntry;

// These entries share kind 0, so the kind number does not tell a "Reset" from a "Sound"; only name
// and picture do. The running number goes into both strings: 3 turns "Auto #%1" into "Auto #3"
// with the picture Auto/Auto3.png.
const E s_kind0[] = {
    {"Strob Off", "Shutter/ShutterStrobOff.png"},
    {"Clockwise Rotation", "Rotation/RotRight.png"},
    {"Counter clockwise Rotation", "Rotation/RotLeft.png"},
    {"Double Rotation", "Rotation/Rotation.png"},
    {"Rotation Index", "Rotation/RotIndex.png"},
    {"Rotation Off", "Rotation/RotOff.png"},
    {"Undef Color #%1", "Colors/Color%1.png"},
    {"Reset", "Lamp/Reset.png"},
    {"Smoke Off", "Smoke/SmokeOff.png"},
    {"Sound", "Sound.png"},
    {"Color", "Color.png"},
    {"Movement", "Movement.png"},
    {"Fan 10", "Fan10.png"},
    {"Fan 100", "Fan100.png"},
    {"Fan Off", "FanOff.png"},
    {"Auto #%1", "Auto/Auto%1.png"},
    {"Undef", "Undef.png"},
};
// All three entries create kind 3, so the direction is not part of the kind. Unlike the plain
// rotations of kind 0, these store a target and the parameter set.
const E s_kind3[] = {
    {"Clockwise Color wheel Rotation", "Rotation/ColorRotRight.png"},
    {"Counter clockwise Color wheel Rotation", "Rotation/ColorRotLeft.png"},
    {"Double Color wheel Rotation", "Rotation/ColorRot.png"},
};
// The default value is the range end, as for iris and zoom: a range of 0 to 255 gives 255, not
// 127.
const E s_kind4[] = {{"Dimmer", "Dimmer/Dimmer.png"}};
const E s_kind6[] = {
    {"Dimmer pulse open", "Dimmer/DimOpen.png"},
    {"Dimmer pulse close", "Dimmer/DimClose.png"},
    {"Double Dimmer pulse", "Dimmer/DimDouble.png"},
};
// The only pulse kind with palette entries that may carry the default flag; the iris, frost and
// zoom pulses may not.
const E s_kind8[] = {
    {"Clockwise Gobo Rotation", "Rotation/GoboRotRight.png"},
    {"Counter clockwise Gobo Rotation", "Rotation/GoboRotLeft.png"},
    {"Double Gobo Rotation", "Rotation/GoboRot.png"},
};
// The maximum is 720 here and for the prism index, against 100 for the rotation kinds.
const E s_kind9[] = {{"Gobo Index", "Rotation/GoboIndex.png"}};
const E s_kind10[] = {{"Gobo Shake", "Rotation/GoboShake.png"}};
const E s_kind11[] = {
    {"Clockwise Gobo wheel Rotation", "Rotation/GoboWheelRotRight.png"},
    {"Counter clockwise Gobo wheel Rotation", "Rotation/GoboWheelRotLeft.png"},
    {"Double Gobo wheel Rotation", "Rotation/GoboWheelRot.png"},
};
const E s_kind12[] = {{"Iris", "Iris/Iris.png"}};
const E s_kind14[] = {
    {"Iris pulse open", "Iris/IrisPulsOp.png"},
    {"Iris pulse close", "Iris/IrisPulsCl.png"},
    {"Double Iris pulse", "Iris/IrisPulsDouble.png"},
};
// The bounds in this row are unused zeros: SetTypeDefaults takes 0 to its argument, so 16 gives 0
// to 16.
const E s_kind15[] = {{"Zoom", "Zoom/Zoom.png"}};
// Lamp on and lamp off have 10 as both minimum and maximum, and neither may carry the default
// flag.
const E s_kind17[] = {{"Lamp On", "Lamp/LampOn.png"}};
const E s_kind18[] = {{"Lamp Off", "Lamp/LampOff.png"}};
// Allows the default flag and gets it on being added, while "Shutter closed" allows it but gets it
// only by hand. The default value is the middle: 0 to 9 gives 4.
const E s_kind19[] = {{"Shutter open", "Shutter/ShutterOpen.png"}};
const E s_kind20[] = {{"Shutter closed", "Shutter/ShutterClose.png"}};
// Strob and Flash run up to 250 instead of 100. "Strob Off" is an entry of kind 0 and so has no
// parameter set.
const E s_kind21[] = {{"Strob", "Shutter/ShutterStrob.png"}};
const E s_kind22[] = {{"Flash", "Shutter/ShutterStrobFlash.png"}};
const E s_kind23[] = {{"Blackout while moving", "Shutter/BlackOutMoving.png"}};
// Switches the show dimmer on although its group stores no extra attributes.
const E s_kind24[] = {{"Focus", "Focus/Focus.png"}};
// Stores the same pair of bounds as the dimmer, but its default value is the middle of the range.
const E s_kind26[] = {{"Frost", "Frost/Frost.png"}};
const E s_kind28[] = {{"Speed", "Speed/Speed.png"}};
const E s_kind31[] = {
    {"Prism 2F", "Prism/Prism2F.png"},     {"Prism 3F", "Prism/Prism3F.png"},   {"Prism 4F", "Prism/Prism4F.png"},
    {"Prism 5F", "Prism/Prism5F.png"},     {"Prism 5FC", "Prism/Prism5FC.png"}, {"Prism 3FC", "Prism/Prism3FC.png"},
    {"Prism 3FL", "Prism/Prism3FL.png"},   {"Prism 4FC", "Prism/Prism4FC.png"}, {"Prism 4FL", "Prism/Prism4FL.png"},
    {"Prism 5FCL", "Prism/Prism5FCL.png"}, {"Prism 5FL", "Prism/Prism5FL.png"},
};
const E s_kind32[] = {
    {"Clockwise Prism Rotation", "Rotation/PrismRotRight.png"},
    {"Counter clockwise Prism Rotation", "Rotation/PrismRotLeft.png"},
    {"Double Prism Rotation", "Rotation/PrismRot.png"},
};
const E s_kind33[] = {{"Prism Index", "Rotation/PrismIndex.png"}};
// The one kind whose type defaults run from 1 to 22, so its minimum is not 0.
const E s_kind34[] = {{"Filter", "Filter/Filter.png"}};
// The roller index shares kind 36 with the rotations, and with it the bounds 0 to 100; gobo and
// prism have separate index kinds.
const E s_kind36[] = {
    {"Clockwise Roller Rotation", "Rotation/RollerRight.png"},
    {"Counter clockwise Roller Rotation", "Rotation/RollerLeft.png"},
    {"Double Roller Rotation", "Rotation/Roller.png"},
    {"Roller Index", "Rotation/RollerIndex.png"},
};
const E s_kind37[] = {{"Smoke", "Smoke/Smoke.png"}};
const E s_kind39[] = {
    {"Frost pulse open", "Frost/FrostPulsOp.png"},
    {"Frost pulse close", "Frost/FrostPulsCl.png"},
    {"Double Frost pulse", "Frost/FrostPulsDouble.png"},
};
// Differs from the other pulses: its row has no extra attributes and leaves the show dimmer alone,
// so a row copied from them would change what is stored.
const E s_kind40[] = {
    {"Zoom pulse open", "Zoom/ZoomPulsOp.png"},
    {"Zoom pulse close", "Zoom/ZoomPulsCl.png"},
    {"Double Zoom pulse", "Zoom/ZoomPulsDouble.png"},
};

// Fills the last two fields of a row, the array and its length; s_kind31 gives 11. It needs the
// array itself, since sizeof on a pointer would give a wrong count.
#define GD_ENTRIES(a) a, int(sizeof(a) / sizeof(a[0]))
// For kinds whose palette comes from colours or gobo pictures, and for those that no palette
// creates.
#define GD_NO_ENTRIES nullptr, 0

using K = CPresetKind;
// On and Kept are for the show-dimmer column: Kept means that the type defaults leave the setting
// as it is, not that they switch it off.
constexpr bool On = true;
constexpr bool Kept = false;
// Yes and No are for the two default columns. The rows are filled by position, so a new field in
// CPresetKind has to be placed in the same order in each row.
constexpr bool Yes = true;
constexpr bool No = false;

// kind, group, show dimmer, parameter rule, min, max, default flag,
// default at end, palette, entries
const CPresetKind s_kinds[] = {
    {0, K::GroupNone, Kept, K::ParamRange, 0, 100, Yes, No, K::PaletteEntries, GD_ENTRIES(s_kind0)},
    {1, K::GroupA, Kept, K::ParamRange, 0, 100, No, No, K::PaletteColors, GD_NO_ENTRIES},
    {2, K::GroupB, Kept, K::ParamRange, 0, 100, No, No, K::PaletteHalfColors, GD_NO_ENTRIES},
    {3, K::GroupC, On, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind3)},
    {4, K::GroupD, On, K::ParamRange, 0, 100, Yes, Yes, K::PaletteEntries, GD_ENTRIES(s_kind4)},
    {5, K::GroupE, Kept, K::ParamMinOnly, 50, 0, Yes, No, K::PaletteEntries, GD_NO_ENTRIES},
    {6, K::GroupF, On, K::ParamRange, 0, 100, Yes, No, K::PaletteEntries, GD_ENTRIES(s_kind6)},
    {7, K::GroupG, Kept, K::ParamRange, 0, 100, No, No, K::PaletteGobos, GD_NO_ENTRIES},
    {8, K::GroupC, On, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind8)},
    {9, K::GroupC, On, K::ParamRange, 0, 720, No, No, K::PaletteEntries, GD_ENTRIES(s_kind9)},
    {10, K::GroupC, On, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind10)},
    {11, K::GroupC, On, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind11)},
    {12, K::GroupD, On, K::ParamRange, 0, 100, Yes, Yes, K::PaletteEntries, GD_ENTRIES(s_kind12)},
    {13, K::GroupE, Kept, K::ParamMinOnly, 50, 0, Yes, No, K::PaletteEntries, GD_NO_ENTRIES},
    {14, K::GroupF, On, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind14)},
    {15, K::GroupD, On, K::ParamZeroToArg, 0, 0, Yes, Yes, K::PaletteEntries, GD_ENTRIES(s_kind15)},
    {16, K::GroupE, Kept, K::ParamHalfArg, 0, 0, Yes, No, K::PaletteEntries, GD_NO_ENTRIES},
    {17, K::GroupH, Kept, K::ParamRange, 10, 10, No, No, K::PaletteEntries, GD_ENTRIES(s_kind17)},
    {18, K::GroupH, Kept, K::ParamRange, 10, 10, No, No, K::PaletteEntries, GD_ENTRIES(s_kind18)},
    {19, K::GroupNone, Kept, K::ParamRange, 0, 100, Yes, No, K::PaletteEntries, GD_ENTRIES(s_kind19)},
    {20, K::GroupNone, Kept, K::ParamRange, 0, 100, Yes, No, K::PaletteEntries, GD_ENTRIES(s_kind20)},
    {21, K::GroupF, On, K::ParamRange, 0, 250, No, No, K::PaletteEntries, GD_ENTRIES(s_kind21)},
    {22, K::GroupF, On, K::ParamRange, 0, 250, No, No, K::PaletteEntries, GD_ENTRIES(s_kind22)},
    {23, K::GroupNone, Kept, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind23)},
    {24, K::GroupNone, On, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind24)},
    {25, K::GroupNone, Kept, K::ParamMinOnly, 50, 0, No, No, K::PaletteEntries, GD_NO_ENTRIES},
    {26, K::GroupD, On, K::ParamRange, 0, 100, Yes, No, K::PaletteEntries, GD_ENTRIES(s_kind26)},
    {27, K::GroupE, Kept, K::ParamMinOnly, 50, 0, Yes, No, K::PaletteEntries, GD_NO_ENTRIES},
    {28, K::GroupC, On, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind28)},
    {29, K::GroupC, On, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_NO_ENTRIES},
    {30, K::GroupC, Kept, K::ParamMinOnly, 50, 0, No, No, K::PaletteEntries, GD_NO_ENTRIES},
    {31, K::GroupI, Kept, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind31)},
    {32, K::GroupC, On, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind32)},
    {33, K::GroupC, On, K::ParamRange, 0, 720, No, No, K::PaletteEntries, GD_ENTRIES(s_kind33)},
    {34, K::GroupD, On, K::ParamRange, 1, 22, No, No, K::PaletteEntries, GD_ENTRIES(s_kind34)},
    {35, K::GroupJ, Kept, K::ParamMinOnly, 7, 0, No, No, K::PaletteEntries, GD_NO_ENTRIES},
    {36, K::GroupF, On, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind36)},
    {37, K::GroupD, On, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind37)},
    {38, K::GroupE, Kept, K::ParamMinOnly, 50, 0, No, No, K::PaletteEntries, GD_NO_ENTRIES},
    {39, K::GroupF, On, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind39)},
    {40, K::GroupNone, Kept, K::ParamRange, 0, 100, No, No, K::PaletteEntries, GD_ENTRIES(s_kind40)},
};
// Checks the number of rows only. Row n must also hold kind n, which nothing verifies: two swapped
// rows would compile and give each kind the other's rules.
static_assert(sizeof(s_kinds) / sizeof(s_kinds[0]) == CPresetKind::kLastKind + 1);
} // namespace

const CPresetKind *CPresetKind::Find(int nKind)
{
    // The kind can come from a file, so an unknown number such as 41 gives nullptr, which callers
    // have to test before reading a rule.
    if (nKind < kFirstKind || nKind > kLastKind)
        return nullptr;
    // Points into the constant table, so the result stays valid while the program runs and is not
    // to be deleted.
    return &s_kinds[nKind];
}
