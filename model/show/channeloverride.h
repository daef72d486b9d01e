#pragma once

// A live override of one output channel, laid over the output universes
// every tick. At most one per (universe, address).
struct CChannelOverride
{
    short nUniverse = 0; // 0-based
    short nAddress = 0;  // 0-511
    unsigned char ucValue = 0;
};
