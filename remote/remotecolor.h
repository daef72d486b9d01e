#pragma once

// The desktop program's remote colour: whether the show has a white
// component, whether the override is on, and the four levels (0-255).
struct CRemoteColor
{
    bool bRgbw = false; // "rgbw"
    bool bOn = false;   // "s"
    int nRed = 0;
    int nGreen = 0;
    int nBlue = 0;
    int nWhite = 0;
};
