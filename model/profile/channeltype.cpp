/*
 * Turns a channel-type code into its English name or the path of its icon. Both functions go
 * through Entry, which indexes one constant table and sends unknown codes to entry 0, so callers
 * need no range check of their own.
 */
#include "model/profile/channeltype.h"

namespace {
struct SChannelType
{
    const char *pszName;
    const char *pszIcon;
};

// Index = type code; entry 0 stands for every code outside 1..34.
const SChannelType s_types[] = {
    {"Undef", "Undef.png"},
    {"Pan", "Pan.png"},
    {"Tilt", "Tilt.png"},
    {"Roller X", "RollerX.png"},
    {"Roller Y", "RollerY.png"},
    {"Color wheel", "ColorWheel.png"},
    {"Color Wheel Rot", "ColorWheelRot.png"},
    {"Dimmer", "Dimmer.png"},
    {"Gobo wheel", "GoboWheel.png"},
    {"Gobo Rot", "GoboRot.png"},
    {"Gobo Index", "GoboIndex.png"},
    {"Gobo Shake", "GoboShake.png"},
    {"Gobo Wheel Rot", "GoboWheelRot.png"},
    {"Iris", "Iris.png"},
    {"Zoom", "Zoom.png"},
    {"Shutter", "Shutter.png"},
    {"Focus", "Focus.png"},
    {"Frost", "Frost.png"},
    {"Speed", "Speed.png"},
    {"Prism", "Prism.png"},
    {"Prism Rot", "PrismRot.png"},
    {"Prism Index", "PrismIndex.png"},
    {"Lamp", "Lamp.png"},
    {"Filter", "Filter.png"},
    {"Smoke", "Smoke.png"},
    {"Red", "Red.png"},
    {"Green", "Green.png"},
    {"Blue", "Blue.png"},
    {"Cyan", "Cyan.png"},
    {"Magenta", "Magenta.png"},
    {"Yellow", "Yellow.png"},
    {"White / Amber", "White.png"},
    {"Color Dimmer", "ColorDimmer.png"},
    {"Macro", "Macro.png"},
    {"Control", "Control.png"},
};
constexpr int kTypeCount = int(sizeof(s_types) / sizeof(s_types[0]));
// Catches a missing or extra entry, but not two swapped ones: the order has to follow EChannelType
// by hand.
static_assert(kTypeCount == ChannelTypeLast + 1, "one table entry per channel-type code");

const SChannelType &Entry(int nType)
{
    // Codes 0, -3 and 35 all give "Undef"; 34 is the last code with an entry of its own.
    return (nType > 0 && nType < kTypeCount) ? s_types[nType] : s_types[0];
}
} // namespace

QString GetChannelTypeName(int nType)
{
    return QString::fromLatin1(Entry(nType).pszName);
}

QString GetChannelTypeIcon(int nType, const QString &strFolder)
{
    // The icon name is stored because it does not always follow from the display name: "White /
    // Amber" uses White.png.
    return strFolder + QString::fromLatin1(Entry(nType).pszIcon);
}
