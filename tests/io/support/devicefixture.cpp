/*
 * Joins a device manager to two scripted links and hands out simulated engines that all use one
 * test key. The manager takes over the links, so the plain link pointers are good only while it
 * lives.
 */
#include "devicefixture.h"

QByteArray CDeviceFixture::TestKey()
{
    QByteArray baKey;
    for (int i = 0; i < 16; ++i)
        baKey.append(static_cast<char>(i));
    return baKey;
}

QByteArray CDeviceFixture::TestIni()
{
    // The bytes of TestKey in hex; change both together.
    return QByteArray("DeviceKey=000102030405060708090a0b0c0d0e0f\n");
}

CDeviceFixture::CDeviceFixture(const QByteArray &baIni)
{
    config.Parse(baIni);
    pManager = std::make_unique<CDeviceManager>(config, clock);
    auto pUsb = std::make_unique<CScriptedLink>(*pManager, CDevice::LinkUsb);
    auto pNetwork = std::make_unique<CScriptedLink>(*pManager, CDevice::LinkNetwork);
    // Taken before the move, which empties the unique_ptr.
    pUsbLink = pUsb.get();
    pNetworkLink = pNetwork.get();
    pManager->SetLink(std::move(pUsb));
    pManager->SetLink(std::move(pNetwork));
}

CDeviceFixture::~CDeviceFixture()
{
    pManager.reset();
}

CSimDeviceEngine *CDeviceFixture::NewEngine()
{
    engines.push_back(std::make_unique<CSimDeviceEngine>(TestKey()));
    return engines.back().get();
}

CDevice *CDeviceFixture::AddOpenDevice(int nLinkKind, CSimDeviceEngine **ppEngine)
{
    auto *pDevice = new CDevice(nLinkKind);
    pDevice->nState = 0;
    pDevice->bConnected = true;
    pManager->AddDevice(pDevice);
    CSimDeviceEngine *pEngine = NewEngine();
    // Other link kinds still get an engine but no link, since LinkOf would hand them the USB one.
    if (nLinkKind == CDevice::LinkUsb || nLinkKind == CDevice::LinkNetwork)
        LinkOf(nLinkKind)->Attach(pDevice, pEngine);
    if (ppEngine)
        *ppEngine = pEngine;
    return pDevice;
}
