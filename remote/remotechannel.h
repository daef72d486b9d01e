#pragma once

// The last channel level message. -1 marks a channel or universe that the
// message did not carry; the grid ignores such a message.
struct CRemoteChannel
{
    int nChannel = -1;   // "chan": 0-based within the universe
    int nUniverse = -1;  // "univ"
    int nLevel = 0;      // "level"
    bool bState = false; // "s": set (true) or released
};
