/*
 * Manages the DMX interfaces of the USB and network links: it lists and owns the device records,
 * builds commands in one shared packet and passes them to the link that matches the device. Once a
 * link has opened a device, IdentifyDevice fills in the record, reads the firmware version, makes
 * the stand-alone config and sets the port directions. Commands run one at a time under m_bBusy;
 * while it is set, new commands are refused and devices that should go are retired instead of
 * deleted. Retired records live until PurgeRemovedDevices or DeleteAllDevices frees them.
 */
#include "io/device/devicemanager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "io/device/device.h"
#include "io/device/devicelink.h"
#include "io/device/saconfig.h"
#include "io/device/usbdescriptor.h"
#include "io/firmware/ifirmwareprogress.h"
#include "io/firmware/firmwareuploader.h"
#include "io/firmware/usbkind.h"
#include "io/dmxoutput.h"
#include "io/ioclock.h"
#include "io/net/hostaddress.h"
#include "io/net/networklink.h"
#include "io/net/privateaddressfilter.h"
#include "io/usb/usblink.h"

namespace {

constexpr unsigned char kClassRead = 0x10;
constexpr unsigned char kClassWrite = 0x20;
constexpr unsigned char kGroupConfig = 0x30;
constexpr unsigned char kGroupFirmware = 0x40;
constexpr unsigned char kCodeHello = 0x80;
constexpr unsigned char kCodeClose = 0x82;
constexpr unsigned char kCodeReadVersion = 0x41;

const QString kUnknownVersion = QStringLiteral("?.?.?.?");

// The serial number a USB serial text carries in its trailing decimal digits.
int TrailingNumber(const QString &strText)
{
    // Steps back over the trailing digits: "AB0123" stops at index 2 and gives 123. The test
    // against 128 keeps out digits of other scripts, which isDigit accepts as well.
    int nStart = strText.size();
    while (nStart > 0 && strText.at(nStart - 1).isDigit() && strText.at(nStart - 1).unicode() < 128)
        --nStart;
    if (nStart == strText.size())
        return -1;
    bool bOk = false;
    const int nValue = strText.mid(nStart).toInt(&bOk, 10);
    // A run of digits too large for an int, such as 99999999999, counts as no number.
    return bOk ? nValue : -1;
}

} // namespace

CDeviceManager::CDeviceManager(const CDeviceIoConfig &config, IIoClock &clock, QObject *pParent)
    : QObject(pParent)
    , m_config(config)
    , m_clock(clock)
    , m_packet(m_cipher)
{
    m_nLocalPort = m_config.DeviceLocalPort();
    m_nDevicePort = m_config.DevicePort();
    Init();
}

CDeviceManager::~CDeviceManager()
{
    // The close commands go out without waiting for their answers: a wait
    // that processes events would run handlers inside this destructor.
    for (const std::unique_ptr<IDeviceLink> &pLink : m_links) {
        if (pLink)
            pLink->PrepareShutdown();
    }
    // The devices go while both links still exist, because the close commands travel through them.
    CloseAllDevices();
    // The links may still talk to the manager while they go.
    m_links[CDevice::LinkNetwork].reset();
    m_links[CDevice::LinkUsb].reset();
}

void CDeviceManager::Init()
{
    // Never under a command in flight: it still reads the buffers.
    if (m_bBusy)
        return;
    // Puts the packet, the last-read values, the scratch config and the key back to their starting
    // state; the links and device lists are left alone.
    m_packet.Reset();
    std::fill(std::begin(m_aucFirmware), std::end(m_aucFirmware), 0);
    m_strFirmware = kUnknownVersion;
    std::fill(std::begin(m_aucSpeed), std::end(m_aucSpeed), 0);
    m_ucPortConfig = 0;
    std::fill(std::begin(m_aucInput), std::end(m_aucInput), 0);
    m_saScratch.Reset();
    InitSummerTimeTable();
    m_strResultText.clear();
    // This relies on HasDeviceKey being true only when the array holds the 16 bytes that SetKey
    // reads.
    if (m_config.HasDeviceKey())
        m_cipher.SetKey(reinterpret_cast<const unsigned char *>(m_config.DeviceKey().constData()));
    else
        m_cipher.Clear();
}

QString CDeviceManager::ConfigError() const
{
    return HasDeviceKey() ? QString() : CDeviceIoConfig::NoKeyText();
}

// ---------------------------------------------------------------- links

void CDeviceManager::SetLink(std::unique_ptr<IDeviceLink> pLink)
{
    // Storing a new link destroys the one in its slot, which must not happen while that link is
    // inside WritePacket.
    if (!pLink || m_bBusy)
        return;
    const int nKind = pLink->LinkKind();
    // The kind doubles as the index into m_links, so nothing but the two real link kinds may pass.
    if (nKind != CDevice::LinkUsb && nKind != CDevice::LinkNetwork)
        return;
    m_links[nKind] = std::move(pLink);
}

IDeviceLink *CDeviceManager::Link(int nLinkKind) const
{
    if (nLinkKind != CDevice::LinkUsb && nLinkKind != CDevice::LinkNetwork)
        return nullptr;
    return m_links[nLinkKind].get();
}

// ---------------------------------------------------------------- link operations

int CDeviceManager::SetUsbPid(int nProductId)
{
    CUsbLink *pUsb = CUsbLink::Of(*this);
    // Without a USB link this reports kFtdiFailed; the forwarding methods below answer in their
    // own empty form, such as 0, false, nullptr or nothing done.
    return pUsb ? pUsb->SetUsbPid(nProductId) : kFtdiFailed;
}

int CDeviceManager::CountUsbDevices()
{
    CUsbLink *pUsb = CUsbLink::Of(*this);
    return pUsb ? pUsb->CountUsbDevices() : 0;
}

CDevice *CDeviceManager::OpenUsbDevice(int nListIndex, int nFtdiIndex, int nProductId)
{
    CUsbLink *pUsb = CUsbLink::Of(*this);
    return pUsb ? pUsb->OpenUsbDevice(nListIndex, nFtdiIndex, nProductId) : nullptr;
}

void CDeviceManager::CloseUsbDevices()
{
    if (CUsbLink *pUsb = CUsbLink::Of(*this))
        pUsb->CloseUsbDevices();
}

QString CDeviceManager::GetLocalIp(bool bAll) const
{
    if (const CNetworkLink *pNetwork = CNetworkLink::Of(*this))
        return pNetwork->GetLocalIp(bAll);
    // Without a network link the question is still answered, from the system's own address list.
    return CPrivateAddressFilter().LocalIp(CHostAddress::SystemList(), bAll);
}

bool CDeviceManager::OpenNetworkSocket(const QString &strAddress, bool bOnAddress)
{
    CNetworkLink *pNetwork = CNetworkLink::Of(*this);
    return pNetwork && pNetwork->OpenNetworkSocket(strAddress, bOnAddress);
}

void CDeviceManager::CloseNetworkSocket()
{
    if (CNetworkLink *pNetwork = CNetworkLink::Of(*this))
        pNetwork->CloseNetworkSocket();
}

void CDeviceManager::SearchNetworkDevices()
{
    if (CNetworkLink *pNetwork = CNetworkLink::Of(*this))
        pNetwork->SearchNetworkDevices();
}

int CDeviceManager::StopNetworkSearch()
{
    CNetworkLink *pNetwork = CNetworkLink::Of(*this);
    return pNetwork ? pNetwork->StopNetworkSearch() : 0;
}

CDevice *CDeviceManager::OpenNetworkDevice(int nIndex)
{
    CNetworkLink *pNetwork = CNetworkLink::Of(*this);
    return pNetwork ? pNetwork->OpenNetworkDevice(nIndex) : nullptr;
}

bool CDeviceManager::CloseNetworkDevice(CDevice *pDevice)
{
    CNetworkLink *pNetwork = CNetworkLink::Of(*this);
    return pNetwork && pNetwork->CloseNetworkDevice(pDevice);
}

void CDeviceManager::CloseNetworkDevices()
{
    if (CNetworkLink *pNetwork = CNetworkLink::Of(*this))
        pNetwork->CloseNetworkDevices();
}

bool CDeviceManager::SendDmxUniverse(CDevice *pDevice, int nPort, bool bWantInput, const unsigned char *pLevels)
{
    return CDmxOutput::SendDmxUniverse(*this, pDevice, nPort, bWantInput, pLevels);
}

// ---------------------------------------------------------------- packet

bool CDeviceManager::BuildPacketHeader()
{
    // The command in flight is sent from this same buffer, so writing a header now would spoil it.
    if (m_bBusy)
        return false;
    m_packet.BuildPacketHeader();
    return true;
}

bool CDeviceManager::SetPayloadLength(int nLength)
{
    if (m_bBusy)
        return false;
    return m_packet.SetPayloadLength(nLength);
}

int CDeviceManager::SendPacket(CDevice *pDevice, bool bWantReply, bool bWithTimeout)
{
    // A link may process events while it waits for an answer, so a handler can arrive here in the
    // middle of a command. The busy flag turns that second command away before it touches the
    // packet.
    if (!pDevice || pDevice->bRemoved || m_bBusy || !m_cipher.HasKey())
        return SendNotSent;
    // Link kind 2 has nothing to send through, so the command counts as sent. The reply is cleared
    // so that an earlier answer is not taken for this one. The checks above, the key included,
    // still apply.
    if (pDevice->nLinkKind == CDevice::LinkNone) {
        m_packet.ClearReply();
        return SendOk;
    }
    IDeviceLink *pLink = Link(pDevice->nLinkKind);
    if (!pLink)
        return SendNotSent;

    // The flag covers the exchange only. Callers read the reply after it has dropped, so they must
    // do so before the next command reuses the packet.
    m_bBusy = true;
    int nResult = pLink->WritePacket(pDevice, m_packet, bWantReply, bWithTimeout);
    m_bBusy = false;
    // Callers have three results to deal with; whatever else a link returns counts as no reply.
    if (nResult != SendOk && nResult != SendNotSent)
        nResult = SendNoReply;
    return nResult;
}

// ---------------------------------------------------------------- lists

void CDeviceManager::AddDevice(CDevice *pDevice)
{
    if (!pDevice || pDevice->bRemoved)
        return;
    // A device sits in the list of its link kind and also in m_sorted. Listing it hands it over:
    // DeleteAllDevices frees what these lists hold.
    QList<CDevice *> &own = pDevice->nLinkKind == CDevice::LinkUsb       ? m_usb
                            : pDevice->nLinkKind == CDevice::LinkNetwork ? m_network
                                                                         : m_other;
    if (own.contains(pDevice))
        return;
    own.append(pDevice);
    InsertSorted(pDevice);
}

void CDeviceManager::InsertSorted(CDevice *pDevice)
{
    if (!pDevice || m_sorted.contains(pDevice))
        return;
    // Goes in before the first larger entry, by product code and then by serial. Equal entries
    // keep their order of arrival: a second serial 7 lands behind the first. The place follows
    // from the values held now, and a later change of either does not move the device.
    for (qsizetype i = 0; i < m_sorted.size(); ++i) {
        const CDevice *pOther = m_sorted.at(i);
        const int nCompare = QString::compare(pOther->strProductCode, pDevice->strProductCode);
        if (nCompare > 0 || (nCompare == 0 && pOther->nSerial > pDevice->nSerial)) {
            m_sorted.insert(i, pDevice);
            return;
        }
    }
    m_sorted.append(pDevice);
}

bool CDeviceManager::Unlist(CDevice *pDevice)
{
    bool bListed = m_sorted.removeAll(pDevice) > 0;
    // The removal stands to the left of the || so that it runs even when an earlier list already
    // held the device.
    bListed = m_usb.removeAll(pDevice) > 0 || bListed;
    bListed = m_network.removeAll(pDevice) > 0 || bListed;
    bListed = m_other.removeAll(pDevice) > 0 || bListed;
    return bListed;
}

void CDeviceManager::RemoveListed(CDevice *pDevice, const QList<CDevice *> &ownList)
{
    // The list compares addresses without reading the record, so a pointer that is no longer
    // listed does nothing here.
    if (!pDevice || !ownList.contains(pDevice))
        return;
    if (m_bBusy) {
        // The command in flight (and whoever called it) still holds devices.
        RetireDevice(pDevice);
        return;
    }
    // The record leaves every list before it is freed, so that none keeps a dangling pointer.
    Unlist(pDevice);
    delete pDevice;
}

void CDeviceManager::RemoveUsbDevice(CDevice *pDevice)
{
    RemoveListed(pDevice, m_usb);
}

void CDeviceManager::RemoveNetworkDevice(CDevice *pDevice)
{
    RemoveListed(pDevice, m_network);
}

void CDeviceManager::RetireDevice(CDevice *pDevice)
{
    // A device may enter m_retired once only, since each entry is deleted later and a double entry
    // would be freed twice.
    if (!pDevice || m_retired.contains(pDevice))
        return;
    Unlist(pDevice);
    pDevice->bRemoved = true;
    m_retired.append(pDevice);
}

void CDeviceManager::PurgeRemovedDevices()
{
    if (m_bBusy)
        return;
    // The member is emptied first, so it holds no pointer to a freed device while the destructors
    // run.
    const QList<CDevice *> retired = std::exchange(m_retired, {});
    qDeleteAll(retired);
}

void CDeviceManager::DeleteAllDevices()
{
    if (m_bBusy) {
        // The loop walks a joined copy, because RetireDevice takes devices out of the real lists
        // as it goes.
        const QList<CDevice *> all = m_usb + m_network + m_other;
        for (CDevice *pDevice : all)
            RetireDevice(pDevice);
        return;
    }
    // m_sorted is left out of the sum: it repeats pointers of the other lists, and each record
    // must be deleted once.
    const QList<CDevice *> all = m_usb + m_network + m_other + m_retired;
    m_sorted.clear();
    m_usb.clear();
    m_network.clear();
    m_other.clear();
    m_retired.clear();
    qDeleteAll(all);
}

void CDeviceManager::CloseAllDevices()
{
    // Both links send their close commands while the records still exist; deletion comes last.
    // Under a command in flight the records are only retired.
    if (IDeviceLink *pUsb = Link(CDevice::LinkUsb))
        pUsb->CloseDevices();
    if (IDeviceLink *pNetwork = Link(CDevice::LinkNetwork))
        pNetwork->CloseDevices();
    DeleteAllDevices();
}

void CDeviceManager::StartDevice(CDevice *pDevice, bool bStandAlone)
{
    // Passing false changes nothing; it does not take the stand-alone flag away from a device that
    // has it.
    if (!pDevice || !bStandAlone)
        return;
    pDevice->bStandAlone = true;
    const QDateTime now = m_clock.CurrentDateTime();
    // A repeated start throws away the previous config with its contents, so pointers to the old
    // one must not be kept. On the first start the pointer is null and the delete does nothing.
    delete pDevice->pSaConfig;
    pDevice->pSaConfig = new CSaConfig(pDevice->bPort2, now.time(), now.date());
    // The flag is raised here but not lowered, and the test needs a firmware version that has
    // already been read.
    if (HasDmxReply(pDevice))
        pDevice->bInputReply = true;
}

void CDeviceManager::AssignDefaultUniverses(int nCount)
{
    // The running number wraps modulo the count; no universes, nothing to give.
    if (nCount < 1)
        return;
    int nNext = 0;
    // Ports are numbered in sorted order, and a port that already has a universe is skipped
    // without using up a number. With 3 universes and two new two-port devices, the first gets 0
    // and 1, the second 2 and 0.
    for (CDevice *pDevice : std::as_const(m_sorted)) {
        CSaConfig *pSa = pDevice->bStandAlone ? pDevice->pSaConfig : nullptr;
        if (pDevice->nUniverse1 < 0) {
            pDevice->nUniverse1 = nNext;
            // The stand-alone config carries its own universe numbers, so a number given here is
            // written to both places.
            if (pSa)
                pSa->nUniverse1 = nNext;
            nNext = (nNext + 1) % nCount;
        }
        if (pDevice->bPort2 && pDevice->nUniverse2 < 0) {
            pDevice->nUniverse2 = nNext;
            if (pSa)
                pSa->nUniverse2 = nNext;
            nNext = (nNext + 1) % nCount;
        }
    }
}

void CDeviceManager::ResetSaChannelCounts()
{
    for (CDevice *pDevice : std::as_const(m_sorted)) {
        // Closed devices keep the channel counts they had.
        if (pDevice->IsOpen() && pDevice->bStandAlone && pDevice->pSaConfig) {
            pDevice->pSaConfig->nChannels1 = 0;
            pDevice->pSaConfig->nChannels2 = 0;
        }
    }
}

// ---------------------------------------------------------------- identification

void CDeviceManager::IdentifyDevice(CDevice *pDevice, QByteArrayView helloPayload, const CUsbDescriptor *pDescriptor)
{
    // Each source overrules the one before it: class defaults, descriptor, hello answer, user
    // settings. Name, firmware version and port directions follow because they build on the final
    // values.
    if (!pDevice)
        return;

    // 1. Defaults by class.
    if (pDevice->nLinkKind == CDevice::LinkUsb) {
        pDevice->nClass = pDevice->nProductId == kUsbProductStandAlone ? 2
                          : pDevice->nProductId == kUsbProductDmx      ? 1
                                                                       : 0;
    } else {
        // Everything that is not USB starts as class 1, records of link kind 2 included.
        pDevice->nClass = 1;
    }
    if (pDevice->nClass == 1) {
        pDevice->ucMode = 0x11;
        pDevice->bPort2 = false;
        pDevice->bStandAlone = false;
    } else if (pDevice->nClass == 2) {
        pDevice->ucMode = 0x21;
        pDevice->bPort2 = true;
        pDevice->bStandAlone = true;
    }

    // 2. The USB descriptor.
    if (pDescriptor) {
        // A serial text without trailing digits gives -1 here; the hello answer may still replace
        // it.
        pDevice->nSerial = TrailingNumber(pDescriptor->strSerial);
        pDevice->strModel = pDescriptor->strDescription;
        pDevice->strProductCode = pDescriptor->strDescription;
    }

    // 3. The identity block of the hello answer, as far as it goes.
    const qsizetype nHello = helloPayload.size();
    // The cast matters because char may be signed: a byte such as 0xD2 would otherwise turn
    // negative and spoil the serial below.
    const auto byteAt = [&helloPayload](qsizetype i) { return static_cast<unsigned char>(helloPayload.at(i)); };
    // A short answer fills only the fields it reaches, and the rest keep their earlier values. The
    // bytes 21 03 00 00 04 D2 give mode 0x21, a second port, stand-alone and serial 1234.
    if (nHello >= 1)
        pDevice->ucMode = byteAt(0);
    if (nHello >= 2) {
        pDevice->bPort2 = (byteAt(1) & 0x01) != 0;
        pDevice->bStandAlone = (byteAt(1) & 0x02) != 0;
    }
    if (nHello >= 6) {
        const quint32 nSerial =
            (quint32(byteAt(2)) << 24) | (quint32(byteAt(3)) << 16) | (quint32(byteAt(4)) << 8) | quint32(byteAt(5));
        // A larger number would not fit the signed field, where negative means none, so the
        // earlier serial stays.
        if (nSerial <= 0x7FFFFFFFu)
            pDevice->nSerial = static_cast<int>(nSerial);
    }

    // 4. The user's overrides.
    QString strId;
    // Overrides are looked up by address for network devices and by serial text for the others.
    if (pDevice->nLinkKind == CDevice::LinkNetwork)
        strId = pDevice->strIp;
    else if (pDescriptor)
        strId = pDescriptor->strSerial;
    else
        strId = QString::fromLatin1(pDevice->baSerialText);
    // A class set here does not bring in the defaults of step 1 again; mode, second port and
    // stand-alone have entries of their own.
    m_config.DeviceClass(strId, pDevice->nClass);
    m_config.DeviceMode(strId, pDevice->ucMode);
    m_config.DevicePort2(strId, pDevice->bPort2);
    m_config.DeviceStandAlone(strId, pDevice->bStandAlone);
    m_config.DeviceModel(strId, pDevice->strModel);
    m_config.DeviceProductCode(strId, pDevice->strProductCode);

    // Built after the overrides so that a changed model shows up. The address tells network
    // devices of the same model apart.
    pDevice->strName = pDevice->nLinkKind == CDevice::LinkNetwork
                           ? pDevice->strModel + QStringLiteral(" (") + pDevice->strIp + QLatin1Char(')')
                           : pDevice->strModel;

    // Must come before StartDevice, whose HasDmxReply test says no while the version is unknown. A
    // failed read does not stop the identification.
    ReadFirmwareVersion(pDevice);

    // Free modes (0x11, 0x21) play at once on every present port.
    pDevice->nDirection1 = CDevice::DirectionOutput;
    pDevice->nDirection2 = pDevice->bPort2 ? CDevice::DirectionOutput : CDevice::DirectionOff;
    StartDevice(pDevice, pDevice->bStandAlone);
    // Runs last so that a fixed mode can replace the directions just set: 0x22, for instance,
    // turns port 1 into an input.
    ApplyPortMode(pDevice);
}

// ---------------------------------------------------------------- commands

bool CDeviceManager::CanStart(const CDevice *pDevice) const
{
    // Commands ask this before they build anything, because the checks in SendPacket come too late
    // to protect the shared buffer from being overwritten.
    return pDevice && !pDevice->bRemoved && !m_bBusy;
}

bool CDeviceManager::SendCommand(CDevice *pDevice, bool bWithTimeout)
{
    if (!CanStart(pDevice))
        return false;
    if (SendPacket(pDevice, true, bWithTimeout) != SendOk)
        return false;
    // Spaces out consecutive commands on a real link. A failed command returns at once, without
    // the pause.
    if (pDevice->nLinkKind != CDevice::LinkNone)
        m_clock.SleepMs(kCommandPauseMs);
    return true;
}

unsigned char *CDeviceManager::BuildCommand(unsigned char ucClass, unsigned char ucGroup, int nCodeOffset,
                                            unsigned char ucCode, int nLength)
{
    // The header goes first and the command bytes are written on top of it. The busy flag is not
    // looked at here, so callers must have done that. The returned pointer leads into the shared
    // buffer and is good for this command only.
    m_packet.BuildPacketHeader();
    if (!m_packet.SetPayloadLength(nLength))
        return nullptr;
    unsigned char *pBuffer = m_packet.SendBuffer();
    pBuffer[CDevicePacket::kOffClass] = ucClass;
    pBuffer[CDevicePacket::kOffGroup] = ucGroup;
    // The offset is a parameter because the code byte has a different place in each group, as with
    // kOffConfigCode and kOffFirmwareCode.
    pBuffer[nCodeOffset] = ucCode;
    return pBuffer;
}

bool CDeviceManager::ReadValue(CDevice *pDevice, unsigned char ucValue, int nPosition, unsigned char ucGroup,
                               bool bBuild)
{
    if (!CanStart(pDevice))
        return false;
    // The position is used as a plain index into the send buffer, so it is checked before anything
    // is written.
    if (nPosition < CDevicePacket::kOffReserved || nPosition > CDevicePacket::kOffFixed2)
        return false;
    // With bBuild false, bytes the caller has already placed stay in the packet; only the length,
    // class, group and value are set.
    if (bBuild)
        m_packet.BuildPacketHeader();
    m_packet.SetPayloadLength(0);
    unsigned char *pBuffer = m_packet.SendBuffer();
    pBuffer[CDevicePacket::kOffClass] = kClassRead;
    pBuffer[CDevicePacket::kOffGroup] = ucGroup;
    pBuffer[nPosition] = ucValue;
    return SendCommand(pDevice, true);
}

bool CDeviceManager::BuildHello()
{
    if (m_bBusy)
        return false;
    // Leaves the finished packet in the send buffer without sending it; SendHello adds the
    // sending.
    BuildCommand(kClassWrite, kGroupConfig, CDevicePacket::kOffConfigCode, kCodeHello);
    return true;
}

bool CDeviceManager::SendHello(CDevice *pDevice)
{
    if (!CanStart(pDevice))
        return false;
    BuildHello();
    return SendCommand(pDevice, true);
}

bool CDeviceManager::SendClose(CDevice *pDevice)
{
    if (!CanStart(pDevice))
        return false;
    BuildCommand(kClassWrite, kGroupConfig, CDevicePacket::kOffConfigCode, kCodeClose);
    return SendCommand(pDevice, true);
}

bool CDeviceManager::ReadFirmwareVersion(CDevice *pDevice)
{
    if (!CanStart(pDevice))
        return false;
    const bool bAnswered = ReadValue(pDevice, kCodeReadVersion, CDevicePacket::kOffFirmwareCode, kGroupFirmware, true);
    // The four bytes must really be there: an answer with a shorter payload
    // would otherwise hand us whatever the buffer held before.
    if (bAnswered && m_packet.ReplyPayloadLength() >= 4) {
        const unsigned char *pPayload = m_packet.ReplyPayload();
        for (int i = 0; i < 4; ++i) {
            m_aucFirmware[i] = pPayload[i];
            pDevice->aucFirmware[i] = pPayload[i];
        }
        pDevice->bFirmwareKnown = true;
        m_strFirmware = VersionText(m_aucFirmware);
        return true;
    }
    // The old bytes stay in aucFirmware, so this flag decides whether they count. A link that
    // dropped the device during the read has only retired it, so the record can still be written.
    pDevice->bFirmwareKnown = false;
    m_strFirmware = kUnknownVersion;
    return false;
}

bool CDeviceManager::IsVersionAtLeast(const unsigned char *pVersion, int a, int b, int c, int d)
{
    const int anWanted[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        if (pVersion[i] != anWanted[i])
            return pVersion[i] > anWanted[i];
    }
    return true;
}

QString CDeviceManager::VersionText(const unsigned char *pVersion)
{
    return QStringLiteral("%1.%2.%3.%4").arg(pVersion[0]).arg(pVersion[1]).arg(pVersion[2]).arg(pVersion[3]);
}

bool CDeviceManager::IsFirmwareAtLeast(int a, int b, int c, int d) const
{
    // Speaks of the last version read successfully, from whichever device. A failed read resets
    // the text but not these bytes.
    return IsVersionAtLeast(m_aucFirmware, a, b, c, d);
}

bool CDeviceManager::HasDmxReply(const CDevice *pDevice) const
{
    if (!pDevice || !pDevice->bFirmwareKnown)
        return false;
    if (pDevice->nClass == 1)
        return IsVersionAtLeast(pDevice->aucFirmware, 2, 0, 1, 1);
    if (pDevice->nClass == 2)
        return IsVersionAtLeast(pDevice->aucFirmware, 1, 1, 2, 0);
    return false;
}

bool CDeviceManager::IsFirmwareOutdated(CDevice *pDevice)
{
    // This sends a command. False also covers a version that could not be read, so it does not
    // prove that the firmware is current.
    if (!ReadFirmwareVersion(pDevice))
        return false;
    const unsigned char *pVersion = pDevice->aucFirmware;
    if (pDevice->nClass == 1) {
        if (pVersion[0] < 2)
            return !IsVersionAtLeast(pVersion, 1, 0, 0, 6);
        return !IsVersionAtLeast(pVersion, 2, 0, 1, 5);
    }
    if (pDevice->nClass == 2)
        return !IsVersionAtLeast(pVersion, 1, 1, 2, 8);
    return false;
}

void CDeviceManager::ApplyPortMode(CDevice *pDevice)
{
    if (!pDevice)
        return;
    constexpr int kOff = CDevice::DirectionOff;
    constexpr int kIn = CDevice::DirectionInput;
    constexpr int kOut = CDevice::DirectionOutput;
    switch (pDevice->ucMode) {
    case 0x00:
        pDevice->nDirection1 = kOff;
        pDevice->nDirection2 = kOff;
        break;
    case 0x10:
        pDevice->nDirection1 = kOut;
        pDevice->nDirection2 = kOff;
        break;
    case 0x11:
        // Port 1 keeps the direction it has; this mode rules port 2 only.
        pDevice->nDirection2 = kOff;
        break;
    case 0x20:
        pDevice->nDirection1 = kOut;
        pDevice->nDirection2 = kOut;
        break;
    case 0x22:
        pDevice->nDirection1 = kIn;
        pDevice->nDirection2 = kOut;
        break;
    case 0x23:
        pDevice->nDirection1 = kOut;
        pDevice->nDirection2 = kIn;
        break;
    case 0x24:
        pDevice->nDirection1 = kIn;
        pDevice->nDirection2 = kIn;
        break;
    default: // 0x21 and unknown bytes leave the user's choice
        break;
    }
}

// ---------------------------------------------------------------- firmware

QString CDeviceManager::FirmwareFileName(const CDevice *pDevice)
{
    if (!pDevice)
        return QString();
    // Class 1 has a separate image for stand-alone devices, so bStandAlone must be right before
    // the file is picked. An empty name tells UpdateFirmware that the type is unknown.
    if (pDevice->nClass == 1)
        return pDevice->bStandAlone ? QStringLiteral("VX01-SA.aeb") : QStringLiteral("VX01.aeb");
    if (pDevice->nClass == 2)
        return QStringLiteral("VX02.aeb");
    return QString();
}

bool CDeviceManager::SetUsbKind(CDevice *pDevice, int nKind)
{
    // The kind can be set by hand only while a USB device is marked as not responding; in other
    // states the identified values stand.
    if (!pDevice || pDevice->bRemoved || pDevice->nLinkKind != CDevice::LinkUsb || !pDevice->bNotResponding)
        return false;
    const CUsbKind *pKind = CUsbKind::Find(nKind);
    if (!pKind)
        return false;
    // Class and stand-alone flag are what FirmwareFileName goes by, so this choice has to come
    // before UpdateFirmware to affect the image.
    pDevice->nClass = pKind->nClass;
    pDevice->bStandAlone = pKind->bStandAlone;
    pDevice->nProductId = pKind->nProductId;
    return true;
}

int CDeviceManager::UpdateFirmware(CDevice *pDevice, QString &strError, IFirmwareProgress *pProgress,
                                   const QString &strFolder)
{
    const QString strNotResponding = QStringLiteral("Device is not responding");
    const QString strUnknownType = QStringLiteral("Unknown type of device");

    // 1. Start checks; nothing is sent before all of them pass. Only a USB
    // device has a boot loader we can reach (and a driver handle).
    if (!pDevice || pDevice->nLinkKind != CDevice::LinkUsb) {
        strError = strUnknownType;
        return FirmwareNotStarted;
    }
    // A negative nState normally ends the update here, but a device marked as not responding may
    // go on despite it.
    if (pDevice->bRemoved || m_bBusy || (pDevice->nState < 0 && !pDevice->bNotResponding)) {
        strError = strNotResponding;
        return FirmwareNotStarted;
    }
    // 2.
    const QString strFile = FirmwareFileName(pDevice);
    if (strFile.isEmpty()) {
        strError = strUnknownType;
        return FirmwareNotStarted;
    }
    if (!CFirmwareUploader::IsValidEntryCode(m_config.BootLoaderCode())) {
        strError = CFirmwareUploader::NoEntryCodeText();
        return FirmwareNotStarted;
    }
    // The slot may hold another kind of link, such as a test script, which offers no driver API.
    // That is reported in the same way as a missing handle.
    auto *pUsbLink = dynamic_cast<CUsbLink *>(Link(CDevice::LinkUsb));
    const FtdiHandle hHandle = CUsbLink::HandleOf(pDevice);
    if (!pUsbLink || !hHandle) {
        strError = strNotResponding;
        return FirmwareNotStarted;
    }
    // The caller names the folder; io never guesses where the program lives.
    QFile file(strFolder.isEmpty() ? QString() : QDir(strFolder).filePath(strFile));
    // An empty folder is refused separately, because QDir would take it as the current directory.
    if (strFolder.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        strError = QStringLiteral("Failed to open binary file");
        return FirmwareNotStarted;
    }

    // 3.
    if (pProgress)
        pProgress->Show();

    // 4. Nothing else may write to the interface or the packet buffer
    // between the entry packet and the reset.
    IFtdiApi &api = pUsbLink->Api();
    CFirmwareUploader uploader(api, m_packet, m_clock, pProgress, m_config.BootLoaderCode());
    // The uploader gets the driver API directly and bypasses SendPacket, so the flag has to be
    // raised by hand. Until it drops, removal requests only retire the record, which keeps pDevice
    // valid.
    m_bBusy = true;
    const bool bUploaded = uploader.UploadFirmwareFile(hHandle, file, CFirmwareUploader::kFirmwareAddress);
    // The reset follows a complete upload only, after a pause.
    if (bUploaded) {
        m_clock.SleepMs(CFirmwareUploader::kPauseMs);
        uploader.SendReset(hHandle);
    }
    m_bBusy = false;
    if (pProgress)
        pProgress->SetText(bUploaded ? QStringLiteral("Successfully downloaded to device")
                                     : QStringLiteral("Failed to download device"));

    // 5.
    file.close();
    // This wait falls between the result text and Close, so the text is not taken away at once.
    m_clock.SleepMs(CFirmwareUploader::kPauseMs);
    if (pProgress)
        pProgress->Close();

    // 6. The main window's countdown reopens it with its new firmware.
    if (pDevice->bNotResponding) {
        // Applies after a failed upload too. The record is marked closed and its handle cleared,
        // so that nothing uses the handle after Close. A device that was responding keeps its
        // handle.
        pDevice->nState = -1;
        pDevice->bNotResponding = false;
        api.Close(hHandle);
        pDevice->pUsbHandle = nullptr;
    }

    if (!bUploaded) {
        strError = QStringLiteral("Failed to download device");
        // Means that the upload was attempted, whereas FirmwareNotStarted above means that nothing
        // was sent.
        return FirmwareFailed;
    }
    strError.clear();
    return FirmwareSucceeded;
}
