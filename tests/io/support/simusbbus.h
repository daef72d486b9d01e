#pragma once

#include <QByteArray>
#include <QList>
#include <map>
#include <set>
#include <vector>
#include <memory>

#include "io/usb/ftdiapi.h"

class CSimUsbDevice;
class IIoClock;

// A USB bus of simulated interfaces behind our driver layer, for tests.
// Listing, opening by index and the device-info list count only the devices
// of the product id chosen with SetVidPid, in bus order, skipping unplugged
// ones. Time (answer delays, the read time-out) is the test clock's.
class CSimUsbBus : public IFtdiApi
{
public:
    // The FIPS-197 example key, which the tests give the manager too.
    static QByteArray TestKey();

    explicit CSimUsbBus(IIoClock &clock);
    ~CSimUsbBus() override;

    // Adds a device at the end of the bus; the bus owns it.
    CSimUsbDevice &AddDevice(int nProductId, const QByteArray &baSerial, const QByteArray &baDescription);
    CSimUsbDevice &Device(int nBusIndex) { return *m_devices.at(nBusIndex); }
    int DeviceCount() const { return int(m_devices.size()); }
    CSimUsbDevice *FindBySerial(const QByteArray &baSerial);

    // Unplugged: not listed, cannot be opened; its open handles give errors
    // for write, status and read (closing them still works).
    void Unplug(CSimUsbDevice &device);
    // Plugged in again at this bus position (clamped), e.g. ahead of the
    // others so that its index changes.
    void Replug(CSimUsbDevice &device, int nBusPosition);

    // The device behind a handle, or null.
    CSimUsbDevice *DeviceOf(FtdiHandle hHandle) const;
    int OpenHandles() const { return int(m_handles.size() + m_dead.size()); }
    bool bFailListing = false;
    bool bFailInfoList = false;

    // ---- IFtdiApi ----
    int SetVidPid(quint32 nVid, quint32 nPid) override;
    int ListDevices(int *pnCount) override;
    int OpenByIndex(int nIndex, FtdiHandle *phHandle) override;
    int OpenBySerial(const QByteArray &sSerial, FtdiHandle *phHandle) override;
    int SetTimeouts(FtdiHandle hHandle, int nReadMs, int nWriteMs) override;
    int SetUsbParameters(FtdiHandle hHandle, int nInSize, int nOutSize) override;
    int Purge(FtdiHandle hHandle, int nMask) override;
    int Write(FtdiHandle hHandle, const quint8 *pData, int nCount, int *pnWritten) override;
    int GetQueueStatus(FtdiHandle hHandle, int *pnCount) override;
    int Read(FtdiHandle hHandle, quint8 *pData, int nCount, int *pnRead) override;
    int CreateDeviceInfoList(int *pnCount) override;
    int GetDeviceInfoDetail(int nIndex, SFtdiDeviceInfo *pInfo) override;
    int Close(FtdiHandle hHandle) override;

private:
    QList<CSimUsbDevice *> Listed() const;
    int Open(CSimUsbDevice *pDevice, FtdiHandle *phHandle);
    CSimUsbDevice *Live(FtdiHandle hHandle, int *pnStatus) const;

    IIoClock &m_clock;
    quint32 m_nVid = 0;
    quint32 m_nPid = 0;
    std::vector<std::unique_ptr<CSimUsbDevice>> m_devices;
    std::map<FtdiHandle, CSimUsbDevice *> m_handles;
    std::set<FtdiHandle> m_dead;
    FtdiHandle m_hNext = 0x100;
    QList<SFtdiDeviceInfo> m_infoList;
};
