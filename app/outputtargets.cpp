/*
 * Turns two flags and a mode into a dispatch by early returns, so the mode counts only when both
 * flags are true.
 */
#include "app/outputtargets.h"

COutputTargets OutputTargets(bool bOutputEnabled, bool bArtNetActive, int nOutputMode)
{
    COutputTargets targets;
    if (!bOutputEnabled)
        return targets;
    if (!bArtNetActive) {
        targets.bDevices = true;
        return targets;
    }
    targets.bDevices = nOutputMode == 0 || nOutputMode == 2;
    targets.bArtNet = nOutputMode == 1 || nOutputMode == 2;
    return targets;
}
