#pragma once

#include "model/profile/channeltype.h"

// Channel types by what black and full do to them (type codes of the
// profile channels).

inline bool IsIntensityType(int nType)
{
    return nType == ChannelTypeDimmer || nType == ChannelTypeIris || nType == ChannelTypeZoom ||
           nType == ChannelTypeShutter || nType == ChannelTypeLamp;
}

inline bool IsAdditiveColorType(int nType)
{
    return nType == ChannelTypeRed || nType == ChannelTypeGreen || nType == ChannelTypeBlue ||
           nType == ChannelTypeWhiteAmber || nType == ChannelTypeColorDimmer;
}

inline bool IsSubtractiveColorType(int nType)
{
    return nType >= ChannelTypeCyan && nType <= ChannelTypeYellow;
}
