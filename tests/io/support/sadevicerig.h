#pragma once

#include <QList>
#include <memory>

#include "simdeviceengine.h"
#include "simdevicestate.h"

class CDevice;
class CNetRig;
class CDeviceManager;
class CTestClock;
class CUsbTestRig;

// One open interface with its simulated state, for the configuration, clock
// and stand-alone memory tests: a USB device opened through the USB link on
// the simulated bus (product 0x9321 for class 2, 0x9320 for class 1), or a
// network interface on loopback opened through the network link (its class
// set by hand, as a DeviceIo.ini override would). After construction the
// engine's log and the clock's sleeps are empty, so a test sees only its own
// commands.
class CSaDeviceRig
{
public:
    CSaDeviceRig(int nLinkKind, int nClass);
    // False when the interface could not be opened.
    bool IsReady() const { return m_pDevice != nullptr; }
    ~CSaDeviceRig();

    CDeviceManager &Manager();
    CDevice *Device() const { return m_pDevice; }
    CSimDeviceEngine &Engine() { return *m_pEngine; }
    CSimDeviceState &State() { return *m_pState; }
    CTestClock &Clock();
    const QList<CSimDeviceEngine::CCommand> &Log() const { return m_pEngine->Log(); }
    // Log and sleeps emptied.
    void Clear();

private:
    std::unique_ptr<CUsbTestRig> m_pUsb;
    std::unique_ptr<CNetRig> m_pNetwork;
    CDevice *m_pDevice = nullptr;
    CSimDeviceEngine *m_pEngine = nullptr;
    std::unique_ptr<CSimDeviceState> m_pState;
};
