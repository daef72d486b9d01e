#pragma once

#include <QByteArray>

#include "io/device/devicelink.h"
#include "io/usb/ftdiapi.h"

class CDeviceManager;
class IIoClock;

// The USB side of the device manager: counting, opening and reopening the
// interfaces of one product id through the driver layer, writing packets,
// waiting for their answers with the five-second limit, counting write errors
// and closing. The manager owns the link (SetLink); the driver layer belongs
// to whoever made the link and must outlive it.
//
// State counter of a USB device: 0 or more = open, counting consecutive
// failed writes; negative = closed (the main window counts it down and
// reopens the device at -200 unless it is marked not responding).
class CUsbLink : public IDeviceLink
{
public:
    static constexpr quint32 kVendorId = 0x0403;
    static constexpr int kOpenWaitMs = 2000;
    static constexpr int kDriverTimeoutMs = 2000;
    static constexpr int kTransferSize = 576;
    static constexpr int kMaxWriteErrors = 10;

    CUsbLink(CDeviceManager &manager, IFtdiApi &api);

    // The USB link registered with the manager, or null.
    static CUsbLink *Of(CDeviceManager &manager);

    // ---- IDeviceLink ----
    int LinkKind() const override;
    int WritePacket(CDevice *pDevice, CDevicePacket &packet, bool bWantReply, bool bWithTimeout) override;
    void CloseDevices() override;

    // ---- USB operations ----
    // Selects vendor 0x0403 with this product id; gives the driver status.
    int SetUsbPid(int nProductId);
    // Devices of the selected product id; 0 when the listing fails.
    int CountUsbDevices();
    // Reopens the listed device nListIndex (by its serial text) or, when that
    // index is not listed, opens driver device nFtdiIndex as a new device.
    // Waits 2 s, says hello with the five-second limit and identifies the
    // device. Null when nothing opened.
    CDevice *OpenUsbDevice(int nListIndex, int nFtdiIndex, int nProductId);
    // By serial text when one is given, else by index; time-outs and
    // transfer sizes must take, a failed purge does not matter. 0 on failure.
    FtdiHandle OpenUsbHandle(int nFtdiIndex, const QByteArray &baSerial);
    // Fills the driver's details into the device and writes one debug line.
    void LogUsbDeviceInfo(CDevice *pDevice);
    // 0 sent (and answered), 2 not sent, 3 no valid answer.
    int WriteUsbPacket(CDevice *pDevice, bool bWantReply, bool bWithTimeout);
    bool ReadUsbReplyStep(FtdiHandle hHandle);
    bool ReadUsbBytes(FtdiHandle hHandle);
    bool CloseUsbDevice(CDevice *pDevice);
    void CloseUsbDevices();

    static FtdiHandle HandleOf(const CDevice *pDevice);
    // The driver layer, for the firmware upload, which speaks the boot
    // loader's own protocol on a device's handle.
    IFtdiApi &Api() const { return m_api; }

private:
    void SetHandle(CDevice *pDevice, FtdiHandle hHandle);
    void ReleaseHandle(CDevice *pDevice);
    void DrainStaleBytes(FtdiHandle hHandle);

    CDeviceManager &m_manager;
    IFtdiApi &m_api;
    // Bytes move from the driver through here into the reply buffer, so the
    // per-tick path never allocates.
    quint8 m_aucScratch[560];
};
