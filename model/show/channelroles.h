#pragma once

// Channel types by what black and full do to them (type codes of the
// profile channels).

inline bool IsIntensityType(int nType)
{
    return nType == 7 || nType == 13 || nType == 14 || nType == 15 || nType == 22;
}

inline bool IsAdditiveColorType(int nType)
{
    return nType == 25 || nType == 26 || nType == 27 || nType == 31 || nType == 32;
}

inline bool IsSubtractiveColorType(int nType)
{
    return nType >= 28 && nType <= 30;
}
