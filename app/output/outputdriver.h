#pragma once

#include <QtGlobal>
#include <vector>

#include "io/inputpolltimer.h"

class CArtNetManager;
class CDevice;
class CDeviceManager;
class CShow;
class IIoClock;
class IOutputHost;

// The show timer's work after the timer fired: advancing the show (or the
// effect editor's preview), copying it to the output buffers, the windows
// that follow the levels, and one tick's frames to the DMX interfaces and
// ArtDmx datagrams to the Art-Net nodes. It owns the output policy (whether
// output runs, where it goes, its suspensions) and no window: what needs one
// goes through the host. The steady tick allocates nothing.
class COutputDriver
{
public:
    // No output goes out while one lives; the output is then what it would
    // have been without it: an interface closed or an Art-Net node found
    // meanwhile counts when the last suspension ends. Suspensions nest.
    class [[nodiscard]] CSuspension
    {
    public:
        explicit CSuspension(COutputDriver &driver);
        CSuspension(CSuspension &&other) noexcept;
        ~CSuspension();

        CSuspension(const CSuspension &) = delete;
        CSuspension &operator=(const CSuspension &) = delete;
        CSuspension &operator=(CSuspension &&) = delete;

    private:
        // Null once moved from.
        COutputDriver *m_pDriver;
    };

    // The referenced objects must outlive the driver.
    COutputDriver(CShow &show, CDeviceManager &deviceManager, IIoClock &clock, IOutputHost &host);

    COutputDriver(const COutputDriver &) = delete;
    COutputDriver &operator=(const COutputDriver &) = delete;

    // Null until the nodes are searched for the first time; the manager
    // must outlive the driver or be taken back with null.
    void SetArtNetManager(CArtNetManager *pArtNet) { m_pArtNet = pArtNet; }

    // ---- where the output goes
    // Output runs: switched on and no suspension living.
    bool IsOutputEnabled() const { return m_bOutputEnabled && m_nSuspensions == 0; }
    // Switched on or off; a living suspension still holds it back.
    void SetOutputEnabled(bool bEnabled) { m_bOutputEnabled = bEnabled; }
    bool IsSuspended() const { return m_nSuspensions > 0; }
    // 0 the interfaces, 1 Art-Net, 2 both (see OutputTargets).
    int OutputMode() const { return m_nOutputMode; }
    void SetOutputMode(int nMode) { m_nOutputMode = nMode; }
    // An Art-Net node answered: the output runs, and goes where the mode
    // says from now on.
    bool IsArtNetActive() const { return m_bArtNetActive; }
    void OnArtNetNodeFound();

    // ---- the tick
    // The next tick measures its interval from now.
    void RestartClock();
    // One show tick: the interval since the previous tick, which a skipped
    // tick ends too (its time never reaches the show); nothing more in
    // stand-alone mode or while busy; the show or the editor's preview and
    // the output buffers unless halted; the levels window; the output to
    // its targets; and the retired interfaces freed.
    void OnTimer();
    // One tick's frames to the open interfaces, then one attempt to open a
    // lost USB interface again when its wait of about 5 s is over.
    void SendDeviceOutputs();
    // A tick is inside its frames to the interfaces, which may wait for a
    // network answer with the event loop running.
    bool IsSendingDevices() const { return m_bSendingDevices; }
    // One tick's ArtDmx datagrams, one per node port on a show universe,
    // handed to the system together.
    void SendArtNetOutputs();

private:
    CShow &m_show;
    CDeviceManager &m_deviceManager;
    IIoClock &m_clock;
    IOutputHost &m_host;
    CArtNetManager *m_pArtNet = nullptr;
    CInputPollTimer m_inputPoll;
    // The walk over the interfaces: a copy of the sorted list, whose room
    // only grows, so a device retired during a network wait does not shift
    // the walk and the steady tick allocates nothing.
    std::vector<CDevice *> m_deviceWalk;
    bool m_bSendingDevices = false;
    bool m_bOutputEnabled = false;
    bool m_bArtNetActive = false;
    int m_nOutputMode = 0;
    int m_nSuspensions = 0;
    // Clock reading at the previous tick.
    qint64 m_nLastTickMs = 0;
};
