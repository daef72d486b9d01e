#pragma once

// The live masters. Only the main window's live switch writes bLiveMode; the
// live board writes the masters and the three flags, which act only while
// bLiveMode is set.
struct CLiveControl
{
    int nSpeedMaster = 50; // 0-100, 50 = normal speed
    int nLevelMaster = 50; // 0-100, 50 = levels unchanged
    bool bLiveMode = false;
    bool bFull = false;
    bool bBlack = false;
    bool bColorOverride = false;
    unsigned char ucOverrideR = 0;
    unsigned char ucOverrideG = 0;
    unsigned char ucOverrideB = 0;
    unsigned char ucOverrideW = 0;
};
