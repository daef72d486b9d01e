#pragma once

// The number in the "typ" member of every remote-control datagram.
enum SpMessageType
{
    SpKeepAlive = 1,
    SpRefused = 2,
    SpLeave = 3,
    SpAskAddress = 4,
    SpAddress = 5,
    SpRegister = 6,
    SpFullState = 7,
    SpScene = 8,
    SpProgram = 9,
    SpColor = 10,
    SpCommands = 11,
    SpChannel = 12,
    SpUniverse = 13
};
