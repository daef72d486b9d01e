#include "io/usb/usblink.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QString>

#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/device/devicepacket.h"
#include "io/device/usbdescriptor.h"
#include "io/ioclock.h"

namespace {

// The interfaces found, for a developer's eyes only: silent unless
// QT_LOGGING_RULES asks ("glimdeck.usb.debug=true").
Q_LOGGING_CATEGORY(lcUsbLink, "glimdeck.usb", QtInfoMsg)

// A device that keeps flooding us must not hold the link in the drain.
constexpr int kMaxDrainRounds = 16;

QByteArray FixedText(const char *pText, int nSize)
{
    int nLength = 0;
    while (nLength < nSize && pText[nLength])
        ++nLength;
    return QByteArray(pText, nLength);
}

} // namespace

CUsbLink::CUsbLink(CDeviceManager &manager, IFtdiApi &api)
    : m_manager(manager)
    , m_api(api)
{}

CUsbLink *CUsbLink::Of(CDeviceManager &manager)
{
    return dynamic_cast<CUsbLink *>(manager.Link(CDevice::LinkUsb));
}

int CUsbLink::LinkKind() const
{
    return CDevice::LinkUsb;
}

FtdiHandle CUsbLink::HandleOf(const CDevice *pDevice)
{
    return reinterpret_cast<FtdiHandle>(pDevice->pUsbHandle);
}

void CUsbLink::SetHandle(CDevice *pDevice, FtdiHandle hHandle)
{
    pDevice->pUsbHandle = reinterpret_cast<void *>(hHandle);
}

void CUsbLink::ReleaseHandle(CDevice *pDevice)
{
    const FtdiHandle hHandle = HandleOf(pDevice);
    if (hHandle)
        m_api.Close(hHandle);
    SetHandle(pDevice, 0);
}

int CUsbLink::WritePacket(CDevice *pDevice, CDevicePacket & /*packet*/, bool bWantReply, bool bWithTimeout)
{
    // The packet is the manager's own; WriteUsbPacket reaches it there.
    return WriteUsbPacket(pDevice, bWantReply, bWithTimeout);
}

void CUsbLink::CloseDevices()
{
    CloseUsbDevices();
}

int CUsbLink::SetUsbPid(int nProductId)
{
    return m_api.SetVidPid(kVendorId, quint32(nProductId));
}

int CUsbLink::CountUsbDevices()
{
    int nCount = 0;
    if (m_api.ListDevices(&nCount) != kFtdiOk || nCount < 0)
        return 0;
    return nCount;
}

FtdiHandle CUsbLink::OpenUsbHandle(int nFtdiIndex, const QByteArray &baSerial)
{
    FtdiHandle hHandle = 0;
    const int nStatus =
        baSerial.isEmpty() ? m_api.OpenByIndex(nFtdiIndex, &hHandle) : m_api.OpenBySerial(baSerial, &hHandle);
    if (nStatus != kFtdiOk || !hHandle)
        return 0;
    // A handle we give up on is closed again, or the device stays blocked
    // for every later open.
    if (m_api.SetTimeouts(hHandle, kDriverTimeoutMs, kDriverTimeoutMs) != kFtdiOk ||
        m_api.SetUsbParameters(hHandle, kTransferSize, kTransferSize) != kFtdiOk) {
        m_api.Close(hHandle);
        return 0;
    }
    // Stale bytes from before the open do no harm: the reply wait
    // resynchronises, so a failed purge does not stop the opening.
    m_api.Purge(hHandle, kFtdiPurgeRx | kFtdiPurgeTx);
    return hHandle;
}

CDevice *CUsbLink::OpenUsbDevice(int nListIndex, int nFtdiIndex, int nProductId)
{
    if (!m_manager.HasDeviceKey() || m_manager.IsBusy())
        return nullptr;

    CDevice *pDevice = nullptr;
    FtdiHandle hHandle = 0;
    const QList<CDevice *> &usb = m_manager.UsbDevices();
    const bool bReopen = nListIndex >= 0 && nListIndex < usb.size();
    if (bReopen) {
        pDevice = usb.at(nListIndex);
        if (pDevice->nState >= 0)
            return nullptr;
        pDevice->nState = 0;
        // A device that stopped answering still holds its handle; the
        // driver opens a device only once, so let go of the old one first.
        ReleaseHandle(pDevice);
        hHandle = OpenUsbHandle(pDevice->nFtdiIndex, pDevice->baSerialText);
        if (!hHandle) {
            pDevice->nState = -1;
            return nullptr;
        }
    } else {
        hHandle = OpenUsbHandle(nFtdiIndex, QByteArray());
        if (!hHandle)
            return nullptr;
    }

    m_manager.Clock().SleepMs(kOpenWaitMs);

    if (bReopen) {
        SetHandle(pDevice, hHandle);
    } else {
        // A new device is listed once it is identified: the sorted list
        // orders by product code and serial number, which only the
        // identification knows.
        pDevice = new CDevice(CDevice::LinkUsb);
        pDevice->nFtdiIndex = nFtdiIndex;
        SetHandle(pDevice, hHandle);
        pDevice->nProductId = nProductId;
        pDevice->nState = 0;
    }

    LogUsbDeviceInfo(pDevice);

    if (!m_manager.SendHello(pDevice)) {
        if (pDevice->bNotResponding) {
            // Listed, closed and marked; the handle stays for a firmware
            // renewal, which talks to the boot loader through it.
            if (!bReopen)
                m_manager.AddDevice(pDevice);
            return nullptr;
        }
        ReleaseHandle(pDevice);
        if (bReopen)
            pDevice->nState = -1;
        else
            delete pDevice;
        return nullptr;
    }

    const CDevicePacket &packet = m_manager.Packet();
    const QByteArray baHello(reinterpret_cast<const char *>(packet.ReplyPayload()),
                             qBound(0, packet.ReplyPayloadLength(), CDevicePacket::kMaxPayload));
    CUsbDescriptor descriptor;
    descriptor.strSerial = QString::fromLatin1(pDevice->baSerialText);
    descriptor.strDescription = QString::fromLatin1(pDevice->baDescription);
    const bool bHaveDescriptor = !pDevice->baSerialText.isEmpty() || !pDevice->baDescription.isEmpty();
    m_manager.IdentifyDevice(pDevice, baHello, bHaveDescriptor ? &descriptor : nullptr);
    if (!bReopen)
        m_manager.AddDevice(pDevice);
    // The version read of the identification may have run out of time: the
    // device is then listed, closed and marked like one that ignored hello.
    return pDevice->IsOpen() ? pDevice : nullptr;
}

void CUsbLink::LogUsbDeviceInfo(CDevice *pDevice)
{
    int nCount = 0;
    if (m_api.CreateDeviceInfoList(&nCount) != kFtdiOk || nCount <= 0)
        return;

    // After an unplug the device may come back under another index: its row
    // is the one that carries its handle. Only when no row does, the index
    // it was opened with is taken.
    const FtdiHandle hOwn = HandleOf(pDevice);
    SFtdiDeviceInfo info;
    int nRow = -1;
    for (int i = 0; i < nCount && nRow < 0; ++i) {
        SFtdiDeviceInfo candidate;
        if (m_api.GetDeviceInfoDetail(i, &candidate) == kFtdiOk && hOwn && candidate.hHandle == hOwn) {
            info = candidate;
            nRow = i;
        }
    }
    if (nRow < 0) {
        if (m_api.GetDeviceInfoDetail(pDevice->nFtdiIndex, &info) != kFtdiOk)
            return;
        nRow = pDevice->nFtdiIndex;
    }
    pDevice->nFtdiIndex = nRow;
    pDevice->nFtdiType = info.nType;
    pDevice->nFtdiId = info.nId;
    pDevice->nLocationId = info.nLocId;
    pDevice->baSerialText = FixedText(info.szSerial, sizeof info.szSerial);
    pDevice->baDescription = FixedText(info.szDescription, sizeof info.szDescription);

    // One substitution for all fields: a "%1" inside the device's own texts
    // stays as it is instead of being taken for a placeholder.
    qCDebug(lcUsbLink).noquote() << QStringLiteral(" Port = %1 Flags = 0x%2 Type = 0x%3 ID = 0x%4 LocId = 0x%5"
                                                   " SerialNumber = %6 Description = %7 Handle = %8 Dev Handle = %9")
                                        .arg(QString::number(nRow), QString::number(info.nFlags, 16),
                                             QString::number(info.nType, 16),
                                             QStringLiteral("%1").arg(info.nId, 8, 16, QLatin1Char('0')),
                                             QString::number(info.nLocId, 16),
                                             QString::fromLatin1(pDevice->baSerialText),
                                             QString::fromLatin1(pDevice->baDescription),
                                             QString::number(quint64(info.hHandle)), QString::number(quint64(hOwn)));
}

void CUsbLink::DrainStaleBytes(FtdiHandle hHandle)
{
    // Nothing on the wire ties an answer to its command: an answer that came
    // after its wait ran out would be taken for the next command's. What is
    // waiting before we send cannot be ours, so it goes.
    for (int nRound = 0; nRound < kMaxDrainRounds; ++nRound) {
        int nWaiting = 0;
        if (m_api.GetQueueStatus(hHandle, &nWaiting) != kFtdiOk || nWaiting <= 0)
            return;
        int nRead = 0;
        if (m_api.Read(hHandle, m_aucScratch, qMin(nWaiting, int(sizeof m_aucScratch)), &nRead) != kFtdiOk ||
            nRead <= 0)
            return;
    }
}

int CUsbLink::WriteUsbPacket(CDevice *pDevice, bool bWantReply, bool bWithTimeout)
{
    if (!pDevice || pDevice->nState < 0)
        return CDeviceManager::SendNotSent;
    const FtdiHandle hHandle = HandleOf(pDevice);
    CDevicePacket &packet = m_manager.Packet();

    if (bWantReply)
        DrainStaleBytes(hHandle);

    packet.EncryptPacket();
    packet.AddChecksum();
    const int nSize = packet.SendSize();
    int nWritten = 0;
    const int nStatus = m_api.Write(hHandle, packet.SendBuffer(), nSize, &nWritten);
    // A write that moved fewer bytes than the packet holds is as lost as
    // one the driver refused.
    if (nStatus != kFtdiOk || nWritten != nSize) {
        ++pDevice->nState;
        if (pDevice->nState >= kMaxWriteErrors) {
            // The counter goes negative before the handle is closed, so
            // CloseUsbDevice sees a closed device: it sends no close command
            // and leaves the device listed for the main window to reopen.
            pDevice->nState = -1;
            CloseUsbDevice(pDevice);
        }
        return CDeviceManager::SendNotSent;
    }
    if (!bWantReply) {
        pDevice->nState = 0;
        return CDeviceManager::SendOk;
    }

    packet.ResetReply();
    IIoClock &clock = m_manager.Clock();
    const qint64 nStart = clock.ElapsedMs();
    for (;;) {
        if (!ReadUsbReplyStep(hHandle)) {
            pDevice->nState = 0;
            return CDeviceManager::SendNoReply;
        }
        if (packet.IsComplete()) {
            packet.DecryptReply();
            pDevice->nState = 0;
            return CDeviceManager::SendOk;
        }
        // The wait is always bounded; only with the limit asked for does
        // silence mark the device as not responding.
        if (clock.ElapsedMs() - nStart >= CDeviceManager::kReplyLimitMs) {
            if (bWithTimeout) {
                pDevice->bNotResponding = true;
                pDevice->nState = -1;
            } else {
                pDevice->nState = 0;
            }
            return CDeviceManager::SendNoReply;
        }
        clock.Spin();
    }
}

bool CUsbLink::ReadUsbBytes(FtdiHandle hHandle)
{
    int nWaiting = 0;
    if (m_api.GetQueueStatus(hHandle, &nWaiting) != kFtdiOk)
        return false;
    CDevicePacket &packet = m_manager.Packet();
    // Never more than the reply buffer still holds, whatever is waiting.
    const int nWanted = qMin(nWaiting, packet.ReplyRoom());
    if (nWanted <= 0)
        return true;
    int nRead = 0;
    if (m_api.Read(hHandle, m_aucScratch, nWanted, &nRead) != kFtdiOk)
        return false;
    packet.AppendReply(m_aucScratch, qBound(0, nRead, nWanted));
    return true;
}

bool CUsbLink::ReadUsbReplyStep(FtdiHandle hHandle)
{
    CDevicePacket &packet = m_manager.Packet();
    if (!packet.IsSynchronised() || packet.Received() < packet.Expected()) {
        if (!ReadUsbBytes(hHandle))
            return false;
    }
    // With nothing new, FeedReply resynchronises what is in and, once the
    // expected bytes are there, checks the sum and marks the reply complete.
    return packet.FeedReply(nullptr, 0) != CDevicePacket::ReplyRejected;
}

bool CUsbLink::CloseUsbDevice(CDevice *pDevice)
{
    if (!pDevice)
        return false;
    // The handle is taken first: removing the device frees the record.
    const FtdiHandle hHandle = HandleOf(pDevice);
    bool bCommandOk = true;
    if (pDevice->nState >= 0) {
        if (m_manager.SendClose(pDevice)) {
            SetHandle(pDevice, 0);
            m_manager.RemoveUsbDevice(pDevice);
            pDevice = nullptr;
        } else {
            // The interface did not take the close: it stays listed, closed,
            // and its handle goes all the same.
            bCommandOk = false;
            pDevice->nState = -1;
        }
    }
    if (pDevice)
        SetHandle(pDevice, 0);
    const bool bDriverClosed = hHandle && m_api.Close(hHandle) == kFtdiOk;
    return bCommandOk && bDriverClosed;
}

void CUsbLink::CloseUsbDevices()
{
    // Copy: a failing close command must not change the list under us.
    const QList<CDevice *> usb = m_manager.UsbDevices();
    for (CDevice *pDevice : usb) {
        if (pDevice->nState >= 0)
            m_manager.SendClose(pDevice);
        // A device that stopped answering still holds its handle; it goes
        // too, or the chip stays blocked after the record is deleted.
        ReleaseHandle(pDevice);
        // Nothing may be written to the released handle any more.
        pDevice->nState = -1;
    }
}
