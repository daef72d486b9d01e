#pragma once

// The desktop program's live commands, with dimmer and speed in percent.
struct CRemoteCommands
{
    bool bBlackout = false; // "bo"
    bool bNext = false;     // "next"
    bool bPrev = false;     // "prev"
    bool bWhite = false;    // "white"
    bool bPause = false;    // "hold"
    int nDimmer = 50;       // "dim"
    int nSpeed = 50;        // "speed"
};
