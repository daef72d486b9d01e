#pragma once

// Where one tick's output goes. When both are set the interfaces get the
// frame first, then the Art-Net nodes, in the same tick.
struct COutputTargets
{
    bool bDevices = false;
    bool bArtNet = false;

    bool operator==(const COutputTargets &other) const = default;
};

// The tick's dispatch: nothing while output is disabled; without a detected
// Art-Net node the interfaces whatever the mode; with one, mode 0 the
// interfaces, 1 Art-Net, 2 both and any other value nothing.
COutputTargets OutputTargets(bool bOutputEnabled, bool bArtNetActive, int nOutputMode);
