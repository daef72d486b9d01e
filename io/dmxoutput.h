#pragma once

class CDevice;
class CDeviceManager;

// The DMX frame command: one universe to one port of one interface, over
// whichever link the device uses. Frames are not followed by the pause of
// the configuration commands and build in place, without allocating.
class CDmxOutput
{
public:
    static constexpr int kUniverseSize = 512;
    static constexpr unsigned char kGroupFrame = 0x10;
    static constexpr unsigned char kGroupFrameInput = 0x12;

    // nPort 0 for DMX port 1, 1 for DMX port 2; pLevels holds 512 levels,
    // channel n at index n-1. With bWantInput the interface answers with its
    // button, remote and contact bytes, which then become the manager's
    // input bytes. False when the frame did not go out (or was not answered).
    static bool SendDmxUniverse(CDeviceManager &manager, CDevice *pDevice, int nPort, bool bWantInput,
                                const unsigned char *pLevels);
};
