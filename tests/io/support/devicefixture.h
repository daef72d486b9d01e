#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/deviceioconfig.h"
#include "scriptedlink.h"
#include "simdeviceengine.h"
#include "testclock.h"

// A manager on a test clock with a scripted USB link and a scripted network
// link, and simulated interfaces that live longer than the manager (its
// destructor still sends them the close command).
class CDeviceFixture
{
public:
    // The FIPS-197 example key 00 01 .. 0f, as 16 bytes and as ini text.
    static QByteArray TestKey();
    static QByteArray TestIni();

    explicit CDeviceFixture(const QByteArray &baIni = TestIni());
    ~CDeviceFixture();

    // An open device of that link kind, listed, joined to a new engine.
    CDevice *AddOpenDevice(int nLinkKind, CSimDeviceEngine **ppEngine = nullptr);
    CSimDeviceEngine *NewEngine();
    CScriptedLink *LinkOf(int nLinkKind) const { return nLinkKind == CDevice::LinkNetwork ? pNetworkLink : pUsbLink; }

    CTestClock clock;
    std::vector<std::unique_ptr<CSimDeviceEngine>> engines;
    CDeviceIoConfig config;
    std::unique_ptr<CDeviceManager> pManager;
    CScriptedLink *pUsbLink = nullptr;
    CScriptedLink *pNetworkLink = nullptr;
};
