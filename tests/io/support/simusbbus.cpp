/*
 * Plays the USB driver for the simulated devices it owns. SetVidPid decides which plugged devices
 * are listed, opening one gives a numbered handle, and Live turns that handle back into a device
 * or an error status for the calls that follow. Writes go straight into the device, while reads
 * wait on the test clock. A replug moves a device's handles from m_handles to m_dead, where they
 * are good only for closing.
 */
#include "simusbbus.h"

#include <cstring>

#include "io/ioclock.h"
#include "simusbdevice.h"

QByteArray CSimUsbBus::TestKey()
{
    return QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
}

CSimUsbBus::CSimUsbBus(IIoClock &clock)
    : m_clock(clock)
{}

CSimUsbBus::~CSimUsbBus() = default;

CSimUsbDevice &CSimUsbBus::AddDevice(int nProductId, const QByteArray &baSerial, const QByteArray &baDescription)
{
    // The vector holds pointers, so the returned reference stays valid when devices are added or
    // reordered.
    m_devices.push_back(std::make_unique<CSimUsbDevice>(nProductId, baSerial, baDescription, TestKey(), m_clock));
    CSimUsbDevice &device = *m_devices.back();
    // Taken after the insertion, so the first device gets 0x1001. It belongs to the device and
    // stays the same when Replug moves it.
    device.nLocId = 0x1000u + quint32(m_devices.size());
    return device;
}

CSimUsbDevice *CSimUsbBus::FindBySerial(const QByteArray &baSerial)
{
    // Unplugged devices are found as well, unlike in OpenBySerial.
    for (auto &pDevice : m_devices) {
        if (pDevice->baSerial == baSerial)
            return pDevice.get();
    }
    return nullptr;
}

void CSimUsbBus::Unplug(CSimUsbDevice &device)
{
    // The handles stay in the map, so calls on them report an I/O error until the device is
    // replugged, and a bad handle after that.
    device.bPlugged = false;
    device.Purge();
}

void CSimUsbBus::Replug(CSimUsbDevice &device, int nBusPosition)
{
    for (size_t i = 0; i < m_devices.size(); ++i) {
        if (m_devices[i].get() != &device)
            continue;
        // Ownership is taken out first, since erasing the entry would otherwise destroy the device
        // the caller refers to.
        std::unique_ptr<CSimUsbDevice> pOwned = std::move(m_devices[i]);
        m_devices.erase(m_devices.begin() + long(i));
        // The position counts among the remaining devices: with three on the bus two remain, so
        // position 5 becomes 2, the end of the list.
        const size_t nAt = size_t(qBound(0, nBusPosition, int(m_devices.size())));
        m_devices.insert(m_devices.begin() + long(nAt), std::move(pOwned));
        break;
    }
    device.bPlugged = true;
    // A replugged chip starts with nothing open on it: handles taken before
    // the unplug stay dead (closing them still succeeds).
    for (auto it = m_handles.begin(); it != m_handles.end();) {
        if (it->second == &device) {
            m_dead.insert(it->first);
            it = m_handles.erase(it);
        } else {
            ++it;
        }
    }
    device.bOpen = false;
}

QList<CSimUsbDevice *> CSimUsbBus::Listed() const
{
    QList<CSimUsbDevice *> listed;
    for (const auto &pDevice : m_devices) {
        // The order of this list gives the index for OpenByIndex, so a replug at another position
        // can change which device an index means.
        if (pDevice->bPlugged && m_nVid == 0x0403 && quint32(pDevice->nProductId) == m_nPid)
            listed.append(pDevice.get());
    }
    return listed;
}

CSimUsbDevice *CSimUsbBus::DeviceOf(FtdiHandle hHandle) const
{
    auto it = m_handles.find(hHandle);
    return it == m_handles.end() ? nullptr : it->second;
}

// Calls that need a working device start here. A null result means pnStatus holds the error to
// return; pnStatus itself must not be null.
CSimUsbDevice *CSimUsbBus::Live(FtdiHandle hHandle, int *pnStatus) const
{
    CSimUsbDevice *pDevice = DeviceOf(hHandle);
    if (!pDevice) {
        *pnStatus = kFtdiBadHandle;
        return nullptr;
    }
    if (!pDevice->bPlugged) {
        *pnStatus = kFtdiIoError;
        return nullptr;
    }
    *pnStatus = kFtdiOk;
    return pDevice;
}

int CSimUsbBus::Open(CSimUsbDevice *pDevice, FtdiHandle *phHandle)
{
    if (!pDevice)
        return kFtdiNotFound;
    // A device can be open only once; a second open fails until Close or Replug clears the flag.
    if (pDevice->bOpen)
        return kFtdiFailed;
    pDevice->bOpen = true;
    // Numbers only count up, so a new handle does not take the number of a dead one.
    const FtdiHandle hHandle = m_hNext++;
    m_handles[hHandle] = pDevice;
    *phHandle = hHandle;
    return kFtdiOk;
}

int CSimUsbBus::SetVidPid(quint32 nVid, quint32 nPid)
{
    m_nVid = nVid;
    m_nPid = nPid;
    return kFtdiOk;
}

int CSimUsbBus::ListDevices(int *pnCount)
{
    if (!pnCount)
        return kFtdiBadArgument;
    if (bFailListing)
        return kFtdiIoError;
    *pnCount = int(Listed().size());
    return kFtdiOk;
}

int CSimUsbBus::OpenByIndex(int nIndex, FtdiHandle *phHandle)
{
    if (!phHandle)
        return kFtdiBadArgument;
    const QList<CSimUsbDevice *> listed = Listed();
    // The index counts the listed devices only, not all devices on the bus.
    if (nIndex < 0 || nIndex >= listed.size())
        return kFtdiNotFound;
    return Open(listed.at(nIndex), phHandle);
}

int CSimUsbBus::OpenBySerial(const QByteArray &sSerial, FtdiHandle *phHandle)
{
    if (!phHandle)
        return kFtdiBadArgument;
    // The first match decides: if it is already open the call fails, even if another device has
    // the same serial number.
    for (CSimUsbDevice *pDevice : Listed()) {
        if (pDevice->baSerial == sSerial)
            return Open(pDevice, phHandle);
    }
    return kFtdiNotFound;
}

int CSimUsbBus::SetTimeouts(FtdiHandle hHandle, int nReadMs, int nWriteMs)
{
    int nStatus = kFtdiOk;
    CSimUsbDevice *pDevice = Live(hHandle, &nStatus);
    if (!pDevice)
        return nStatus;
    pDevice->nReadTimeoutMs = nReadMs;
    pDevice->nWriteTimeoutMs = nWriteMs;
    return kFtdiOk;
}

int CSimUsbBus::SetUsbParameters(FtdiHandle hHandle, int nInSize, int nOutSize)
{
    int nStatus = kFtdiOk;
    CSimUsbDevice *pDevice = Live(hHandle, &nStatus);
    if (!pDevice)
        return nStatus;
    pDevice->nInSize = nInSize;
    pDevice->nOutSize = nOutSize;
    return kFtdiOk;
}

int CSimUsbBus::Purge(FtdiHandle hHandle, int nMask)
{
    int nStatus = kFtdiOk;
    CSimUsbDevice *pDevice = Live(hHandle, &nStatus);
    if (!pDevice)
        return nStatus;
    // Counted before the failure check, so failed attempts show up too.
    ++pDevice->nPurges;
    if (pDevice->bPurgeFails)
        return kFtdiIoError;
    // Only the receive side holds anything to drop; a mask without that bit succeeds and changes
    // nothing.
    if (nMask & kFtdiPurgeRx)
        pDevice->Purge();
    return kFtdiOk;
}

int CSimUsbBus::Write(FtdiHandle hHandle, const quint8 *pData, int nCount, int *pnWritten)
{
    int nStatus = kFtdiOk;
    CSimUsbDevice *pDevice = Live(hHandle, &nStatus);
    if (!pDevice)
        return nStatus;
    if (!pnWritten || nCount < 0 || (!pData && nCount > 0))
        return kFtdiBadArgument;
    // Counts down with each failure: with 2 set, two writes fail and the third goes on. pnWritten
    // is left untouched, and planned failures are used up before short writes.
    if (pDevice->nFailWrites > 0) {
        --pDevice->nFailWrites;
        return kFtdiIoError;
    }
    if (pDevice->nShortWrites > 0 && nCount > 0) {
        // The chip took part of the packet and lost it: nothing reaches the
        // engine, the caller learns of it only from the count.
        --pDevice->nShortWrites;
        *pnWritten = nCount - 1;
        return kFtdiOk;
    }
    pDevice->Receive(pData, nCount);
    *pnWritten = nCount;
    return kFtdiOk;
}

int CSimUsbBus::GetQueueStatus(FtdiHandle hHandle, int *pnCount)
{
    int nStatus = kFtdiOk;
    CSimUsbDevice *pDevice = Live(hHandle, &nStatus);
    if (!pDevice)
        return nStatus;
    if (!pnCount)
        return kFtdiBadArgument;
    *pnCount = pDevice->Visible(true);
    return kFtdiOk;
}

int CSimUsbBus::Read(FtdiHandle hHandle, quint8 *pData, int nCount, int *pnRead)
{
    int nStatus = kFtdiOk;
    CSimUsbDevice *pDevice = Live(hHandle, &nStatus);
    if (!pDevice)
        return nStatus;
    if (!pnRead || nCount < 0 || (!pData && nCount > 0))
        return kFtdiBadArgument;
    // Like the driver: wait (on the test clock) up to the read time-out for
    // the bytes asked for, then give what is there.
    const qint64 nDeadline = m_clock.ElapsedMs() + pDevice->nReadTimeoutMs;
    // Example: a read at 100 ms with a time-out of 50 has its deadline at 150. If the next bytes
    // are due at 120 it sleeps 20 ms and looks again; if they are due at 170 it sleeps to 150 and
    // takes what is there.
    while (pDevice->Visible(false) < nCount) {
        const qint64 nNext = pDevice->NextVisibleAt();
        // A negative time means that nothing more is on its way.
        if (nNext < 0 || nNext > nDeadline) {
            const qint64 nLeft = nDeadline - m_clock.ElapsedMs();
            if (nLeft > 0)
                m_clock.SleepMs(int(nLeft));
            break;
        }
        m_clock.SleepMs(int(nNext - m_clock.ElapsedMs()));
    }
    *pnRead = pDevice->Take(pData, nCount);
    // Running into the time-out is no error; the caller sees it only from a count below the one
    // asked for.
    return kFtdiOk;
}

int CSimUsbBus::CreateDeviceInfoList(int *pnCount)
{
    if (!pnCount)
        return kFtdiBadArgument;
    if (bFailInfoList)
        return kFtdiIoError;
    // The list is a snapshot: GetDeviceInfoDetail reads from it, so later opens, closes or unplugs
    // do not show until it is created again.
    m_infoList.clear();
    for (CSimUsbDevice *pDevice : Listed()) {
        SFtdiDeviceInfo info;
        info.nType = pDevice->nType;
        info.nId = pDevice->nId;
        info.nLocId = pDevice->nLocId;
        // Copies at most one byte less than the field holds, so a longer text is cut and the last
        // byte is not overwritten.
        std::strncpy(info.szSerial, pDevice->baSerial.constData(), sizeof info.szSerial - 1);
        std::strncpy(info.szDescription, pDevice->baDescription.constData(), sizeof info.szDescription - 1);
        // An open device gets flag bit 0 and its handle, found by searching the handle map.
        for (const auto &entry : m_handles) {
            if (entry.second == pDevice && pDevice->bOpen) {
                info.nFlags |= 1;
                info.hHandle = entry.first;
            }
        }
        m_infoList.append(info);
    }
    *pnCount = int(m_infoList.size());
    return kFtdiOk;
}

int CSimUsbBus::GetDeviceInfoDetail(int nIndex, SFtdiDeviceInfo *pInfo)
{
    // Before the first CreateDeviceInfoList the list is empty, so every index is refused.
    if (!pInfo || nIndex < 0 || nIndex >= m_infoList.size())
        return kFtdiBadArgument;
    *pInfo = m_infoList.at(nIndex);
    return kFtdiOk;
}

int CSimUsbBus::Close(FtdiHandle hHandle)
{
    // A handle made dead by a replug can be closed once; closing it again gives a bad handle. The
    // device is not touched, so one reopened in the meantime stays open.
    if (m_dead.erase(hHandle) > 0)
        return kFtdiOk;
    auto it = m_handles.find(hHandle);
    if (it == m_handles.end())
        return kFtdiBadHandle;
    // Live is not used here, so a handle can also be closed while its device is unplugged.
    CSimUsbDevice *pDevice = it->second;
    m_handles.erase(it);
    bool bOther = false;
    for (const auto &entry : m_handles)
        bOther = bOther || entry.second == pDevice;
    // The device can be opened again only when no other handle refers to it.
    if (!bOther)
        pDevice->bOpen = false;
    return kFtdiOk;
}
