/*
 * Decides which ports of a device get a frame: Plan tests port 1, then port 2, and Add appends
 * each one that passes.
 */
#include "io/dmxframeplan.h"

#include "io/device/device.h"

namespace {

bool IsShowUniverse(int nUniverse, int nCount)
{
    // An out-of-range universe is skipped, never clamped onto another one.
    return nUniverse >= 0 && nUniverse < nCount;
}

} // namespace

// Writes without a bounds check, so Plan may call this at most twice per plan, the size of
// m_aFrames.
void CDmxFramePlan::Add(int nPort, int nUniverse, bool bWantInput)
{
    SFrame &frame = m_aFrames[m_nCount++];
    frame.nPort = nPort;
    frame.nUniverse = nUniverse;
    frame.bWantInput = bWantInput;
}

CDmxFramePlan CDmxFramePlan::Plan(const CDevice &device, int nUniverseCount, bool bPoll)
{
    CDmxFramePlan plan;
    if (device.nDirection1 == CDevice::DirectionOutput && IsShowUniverse(device.nUniverse1, nUniverseCount))
        plan.Add(0, device.nUniverse1, bPoll && device.bInputReply);
    if (device.nDirection2 == CDevice::DirectionOutput && IsShowUniverse(device.nUniverse2, nUniverseCount))
        plan.Add(1, device.nUniverse2, false);
    return plan;
}
