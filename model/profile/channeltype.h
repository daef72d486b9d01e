#pragma once

#include <QString>

// The channel-type codes as profile files store them; each is named after
// the name GetChannelTypeName gives it. A plain enum so that the int field
// CProfileChannel::nType compares with it directly.
enum EChannelType
{
    ChannelTypeUndef = 0,
    ChannelTypePan = 1,
    ChannelTypeTilt = 2,
    ChannelTypeRollerX = 3,
    ChannelTypeRollerY = 4,
    ChannelTypeColorWheel = 5,
    ChannelTypeColorWheelRot = 6,
    ChannelTypeDimmer = 7,
    ChannelTypeGoboWheel = 8,
    ChannelTypeGoboRot = 9,
    ChannelTypeGoboIndex = 10,
    ChannelTypeGoboShake = 11,
    ChannelTypeGoboWheelRot = 12,
    ChannelTypeIris = 13,
    ChannelTypeZoom = 14,
    ChannelTypeShutter = 15,
    ChannelTypeFocus = 16,
    ChannelTypeFrost = 17,
    ChannelTypeSpeed = 18,
    ChannelTypePrism = 19,
    ChannelTypePrismRot = 20,
    ChannelTypePrismIndex = 21,
    ChannelTypeLamp = 22,
    ChannelTypeFilter = 23,
    ChannelTypeSmoke = 24,
    ChannelTypeRed = 25,
    ChannelTypeGreen = 26,
    ChannelTypeBlue = 27,
    ChannelTypeCyan = 28,
    ChannelTypeMagenta = 29,
    ChannelTypeYellow = 30,
    ChannelTypeWhiteAmber = 31,
    ChannelTypeColorDimmer = 32,
    ChannelTypeMacro = 33,
    ChannelTypeControl = 34,
    ChannelTypeLast = ChannelTypeControl,
};

// The fixed channel-type vocabulary of profile channels (codes 1 to 34; any
// other code is "Undef"). Names are English and never translated.
QString GetChannelTypeName(int nType);
// strFolder followed by the type's icon file name; no separator is added.
QString GetChannelTypeIcon(int nType, const QString &strFolder);
