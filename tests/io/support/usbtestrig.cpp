#include "usbtestrig.h"

#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/deviceioconfig.h"
#include "io/dmxoutput.h"
#include "io/usb/usblink.h"

namespace {

CDeviceIoConfig TestConfig()
{
    CDeviceIoConfig config;
    config.Parse("DeviceKey=" + CSimUsbBus::TestKey().toHex() + "\n");
    return config;
}

} // namespace

CUsbTestRig::CUsbTestRig()
    : bus(clock)
    , m_pManager(std::make_unique<CDeviceManager>(TestConfig(), clock))
{
    auto pLink = std::make_unique<CUsbLink>(*m_pManager, bus);
    m_pLink = pLink.get();
    m_pManager->SetLink(std::move(pLink));
}

CUsbTestRig::~CUsbTestRig() = default;

CDevice *CUsbTestRig::Open(int nListIndex, int nFtdiIndex, int nProductId)
{
    m_pLink->SetUsbPid(nProductId);
    return m_pLink->OpenUsbDevice(nListIndex, nFtdiIndex, nProductId);
}

CDevice *CUsbTestRig::AddAndOpen(int nProductId, const QByteArray &baSerial, const QByteArray &baDescription)
{
    bus.AddDevice(nProductId, baSerial, baDescription);
    int nOpenOfPid = 0;
    for (const CDevice *pDevice : m_pManager->UsbDevices())
        nOpenOfPid += pDevice->nProductId == nProductId ? 1 : 0;
    return Open(int(m_pManager->UsbDevices().size()), nOpenOfPid, nProductId);
}

CSimUsbDevice *CUsbTestRig::SimOf(const CDevice *pDevice)
{
    return pDevice ? bus.FindBySerial(pDevice->baSerialText) : nullptr;
}

bool CUsbTestRig::SendFrame(CDevice *pDevice, int nPort, bool bWantInput, unsigned char ucLevel)
{
    unsigned char aucLevels[CDmxOutput::kUniverseSize];
    memset(aucLevels, ucLevel, sizeof aucLevels);
    return CDmxOutput::SendDmxUniverse(*m_pManager, pDevice, nPort, bWantInput, aucLevels);
}
