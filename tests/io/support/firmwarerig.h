#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <list>
#include <memory>

#include "simbootloader.h"
#include "simusbbus.h"
#include "simusbdevice.h"
#include "testclock.h"

class CDevice;
class CDeviceManager;
class CUsbLink;

// The fixture of the firmware tests: a manager with the test key (and, unless
// told otherwise, a made-up boot-loader entry code) whose USB link runs on a
// simulated bus and the test clock, a scratch folder for firmware files, and
// boot loaders put into the simulated interfaces.
class CFirmwareRig
{
public:
    // A made-up entry code that only these tests and their simulator know.
    static QByteArray EntryCode();

    explicit CFirmwareRig(bool bWithEntryCode = true);
    ~CFirmwareRig();

    CTestClock clock;
    CSimUsbBus bus;
    QTemporaryDir folder;

    CDeviceManager &Manager() { return *m_pManager; }
    CUsbLink &Link() { return *m_pLink; }

    // Puts a firmware file into the scratch folder.
    bool WriteFile(const QString &strName, const QByteArray &baBytes);
    // A new interface on the bus, opened; with bSilent it never answers the
    // hello and ends listed, closed and marked not responding, its handle
    // kept. Either way it carries a boot loader that knows baEntryCode.
    CDevice *AddDevice(bool bSilent, const QByteArray &baEntryCode = EntryCode(), int nProductId = 0x9320);
    CSimUsbDevice &Sim(const CDevice *pDevice);
    CSimBootLoader &BootLoader(const CDevice *pDevice);

private:
    std::list<CSimBootLoader> m_bootLoaders;
    std::unique_ptr<CDeviceManager> m_pManager;
    CUsbLink *m_pLink = nullptr;
    int m_nSerial = 0;
};
