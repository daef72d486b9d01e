#pragma once

class CDevice;

// What the show tick needs from the windows around it: whether a tick runs
// and what it advances, and the windows that follow what it computed. Where
// the output goes is the driver's own. The main window answers; the output
// driver's tests pass a recording host, so the whole output path runs
// without a window.
class IOutputHost
{
public:
    // The windows' state as the tick reads it. The driver asks again at each
    // point where the tick looks, so a window that changes a flag in the
    // middle of a tick is seen there.
    struct SState
    {
        // Stand-alone mode or a busy window: the tick does nothing at all.
        bool bStandAlone = false;
        bool bBusy = false;
        // The show neither advances nor copies to the output buffers; the
        // output buffers still go out.
        bool bShowHalted = false;
        bool bDmxLevelsOpen = false;
        // Input polling runs only with the live board open and the
        // interfaces' triggers enabled.
        bool bLiveMode = false;
        bool bSaTriggers = false;
    };

    virtual ~IOutputHost() = default;

    virtual SState OutputState() = 0;
    // Every tick, skipped or not, before anything else: work the window has
    // parked for the tick to notice (a waiting hand-over).
    virtual void OnOutputTickStart() = 0;
    // True when an open effect editor advanced its preview instead of the
    // show.
    virtual bool TickEffectPreview(int nElapsedMs) = 0;
    // The fixtures window follows the levels after the show advanced.
    virtual void TickFixturesWindow(int nElapsedMs) = 0;
    virtual void UpdateLevelsWindow() = 0;
    // The input bytes an interface answered a frame with.
    virtual void OnDeviceTrigger(unsigned char ucButton, unsigned char ucRemote, unsigned char ucContact) = 0;
    // One attempt to open a lost USB interface again (it is in the device
    // manager's USB list).
    virtual void ReopenUsbDevice(CDevice &device) = 0;
};
