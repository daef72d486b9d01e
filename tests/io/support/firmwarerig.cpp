/*
 * Runs a device manager and its USB link over a simulated bus, with a simulated boot loader made
 * for each added device. AddDevice puts the device on the bus before the link opens it, then finds
 * the manager's entry by serial text. Sim and BootLoader go back from that entry to the bus by the
 * same text.
 */
#include "firmwarerig.h"

#include <QFile>

#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/deviceioconfig.h"
#include "io/usb/usblink.h"
#include "simdeviceengine.h"

namespace {

CDeviceIoConfig RigConfig(bool bWithEntryCode)
{
    // The key comes from the bus, so both sides agree on it. Without the entry code its line is
    // left out altogether.
    QByteArray baIni = "DeviceKey=" + CSimUsbBus::TestKey().toHex() + "\n";
    if (bWithEntryCode)
        baIni += "BootLoaderCode=" + CFirmwareRig::EntryCode().toHex() + "\n";
    CDeviceIoConfig config;
    config.Parse(baIni);
    return config;
}

} // namespace

QByteArray CFirmwareRig::EntryCode()
{
    return QByteArray::fromHex("b0075eed1337c0de0123456789abcdef");
}

CFirmwareRig::CFirmwareRig(bool bWithEntryCode)
    : bus(clock)
    , m_pManager(std::make_unique<CDeviceManager>(RigConfig(bWithEntryCode), clock))
{
    auto pLink = std::make_unique<CUsbLink>(*m_pManager, bus);
    m_pLink = pLink.get();
    m_pManager->SetLink(std::move(pLink));
}

CFirmwareRig::~CFirmwareRig()
{
    // The manager still says goodbye to the interfaces, which the boot
    // loaders watch: it goes first.
    m_pManager.reset();
}

bool CFirmwareRig::WriteFile(const QString &strName, const QByteArray &baBytes)
{
    QFile file(folder.filePath(strName));
    return file.open(QIODevice::WriteOnly) && file.write(baBytes) == baBytes.size();
}

CDevice *CFirmwareRig::AddDevice(bool bSilent, const QByteArray &baEntryCode, int nProductId)
{
    // A count of 3 gives FW000003. The lookups by serial rely on each device having its own.
    const QByteArray baSerial = "FW" + QByteArray::number(++m_nSerial).rightJustified(6, '0');
    CSimUsbDevice &sim = bus.AddDevice(nProductId, baSerial, "GD 512");
    sim.Engine().SetSilent(bSilent);
    m_bootLoaders.emplace_back(sim, clock, baEntryCode);

    // Counted before the open, so the new device is not included: with two of this product listed,
    // 2 is passed.
    int nOfPid = 0;
    for (const CDevice *pDevice : m_pManager->UsbDevices())
        nOfPid += pDevice->nProductId == nProductId ? 1 : 0;
    m_pLink->SetUsbPid(nProductId);
    m_pLink->OpenUsbDevice(int(m_pManager->UsbDevices().size()), nOfPid, nProductId);
    // A silent one is listed all the same (marked), so look it up there.
    for (CDevice *pDevice : m_pManager->UsbDevices()) {
        if (pDevice->baSerialText == baSerial)
            return pDevice;
    }
    // Reached when the open left no entry with this serial in the list.
    return nullptr;
}

CSimUsbDevice &CFirmwareRig::Sim(const CDevice *pDevice)
{
    // The device must be one that is on this bus, since the found pointer is dereferenced
    // directly.
    return *bus.FindBySerial(pDevice->baSerialText);
}

CSimBootLoader &CFirmwareRig::BootLoader(const CDevice *pDevice)
{
    return *Sim(pDevice).pBootLoader;
}
