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
// ArtDmx datagrams to the Art-Net nodes. It owns no window: what needs one
// goes through the host. The steady tick allocates nothing.
class COutputDriver
{
public:
    // The referenced objects must outlive the driver.
    COutputDriver(CShow &show, CDeviceManager &deviceManager, IIoClock &clock, IOutputHost &host);

    COutputDriver(const COutputDriver &) = delete;
    COutputDriver &operator=(const COutputDriver &) = delete;

    // Null until the nodes are searched for the first time; the manager
    // must outlive the driver or be taken back with null.
    void SetArtNetManager(CArtNetManager *pArtNet) { m_pArtNet = pArtNet; }

    // The next tick measures its interval from now.
    void RestartClock();
    // One show tick: the interval since the previous one (skipped ticks
    // count too), nothing more in stand-alone mode or while busy, the show
    // or the editor's preview and the output buffers unless halted, the
    // levels window, and the output by the host's targets.
    void OnTimer();
    // One tick's frames to the open interfaces, and the re-opening of a lost
    // USB interface about every 5 s.
    void SendDeviceOutputs();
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
    // Clock reading at the previous tick.
    qint64 m_nLastTickMs = 0;
};
