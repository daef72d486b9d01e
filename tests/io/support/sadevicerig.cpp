/*
 * Gives tests one interface to work on, whether it sits behind the USB rig or the network rig. The
 * constructor builds just one of the two, and the accessors pick whichever exists. The simulated
 * state is tied to that rig's engine, so it must be released before the rig.
 */
#include "sadevicerig.h"

#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/net/iowritedatagram.h"
#include "netrig.h"
#include "usbtestrig.h"

CSaDeviceRig::CSaDeviceRig(int nLinkKind, int nClass)
{
    if (nLinkKind == CDevice::LinkUsb) {
        m_pUsb = std::make_unique<CUsbTestRig>();
        const int nProduct = nClass == 2 ? CDeviceManager::kUsbProductStandAlone : CDeviceManager::kUsbProductDmx;
        m_pDevice = m_pUsb->AddAndOpen(nProduct, "GD000123", "GD DMX Unit");
        m_pEngine = &m_pUsb->SimOf(m_pDevice)->Engine();
    } else {
        IoSetLoopbackOnly(true);
        m_pNetwork = std::make_unique<CNetRig>(1);
        m_pEngine = &m_pNetwork->Sim(0).Engine();
        if (m_pNetwork->IsReady() && m_pNetwork->OpenSocket()) {
            const QList<CDevice *> devices = m_pNetwork->DiscoverAndOpen();
            // Gives null when nothing was opened, which IsReady then reports.
            m_pDevice = devices.value(0);
            CNetRig::Pump();
        }
        if (m_pDevice) {
            m_pDevice->nClass = nClass;
            // Both flags follow the class: 2 sets them, any other value clears them.
            m_pDevice->bPort2 = nClass == 2;
            m_pDevice->bStandAlone = nClass == 2;
        }
    }
    m_pState = std::make_unique<CSimDeviceState>(*m_pEngine);
    // Opening has already sent commands and perhaps slept, so both records are emptied last.
    Clear();
}

CSaDeviceRig::~CSaDeviceRig()
{
    // The state leaves the engine before the engine goes.
    m_pState.reset();
}

CDeviceManager &CSaDeviceRig::Manager()
{
    return m_pUsb ? m_pUsb->Manager() : m_pNetwork->Manager();
}

CTestClock &CSaDeviceRig::Clock()
{
    return m_pUsb ? m_pUsb->clock : m_pNetwork->Clock();
}

void CSaDeviceRig::Clear()
{
    m_pEngine->ClearLog();
    Clock().ClearSleeps();
}
