#pragma once

#include <QByteArray>
#include <memory>

#include "simusbbus.h"
#include "simusbdevice.h"
#include "testclock.h"

class CDevice;
class CDeviceManager;
class CUsbLink;

// A device manager with its USB link on a simulated bus and the test clock:
// the usual fixture of the USB tests. The manager has the test key.
class CUsbTestRig
{
public:
    CUsbTestRig();
    ~CUsbTestRig();

    CTestClock clock;
    CSimUsbBus bus;

    CDeviceManager &Manager() { return *m_pManager; }
    CUsbLink &Link() { return *m_pLink; }

    // Selects the product id and opens (list index, driver index).
    CDevice *Open(int nListIndex, int nFtdiIndex, int nProductId);
    // A device added to the bus and opened as the next new device of its
    // product id.
    CDevice *AddAndOpen(int nProductId, const QByteArray &baSerial, const QByteArray &baDescription);
    CSimUsbDevice *SimOf(const CDevice *pDevice);
    // Sends the 512 levels (all ucLevel) to a port.
    bool SendFrame(CDevice *pDevice, int nPort, bool bWantInput, unsigned char ucLevel = 0x11);

private:
    std::unique_ptr<CDeviceManager> m_pManager;
    CUsbLink *m_pLink = nullptr;
};
