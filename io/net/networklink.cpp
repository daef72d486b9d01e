#include "io/net/networklink.h"

#include <QHostAddress>
#include <QUdpSocket>

#include <cstring>
#include <memory>

#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/device/devicepacket.h"
#include "io/ioclock.h"
#include "io/net/iowritedatagram.h"

namespace {

constexpr unsigned char kClassRead = 0x10;
constexpr unsigned char kClassWrite = 0x20;
constexpr unsigned char kGroupConfig = 0x30;
constexpr unsigned char kCodeClose = 0x82;
constexpr unsigned char kCodeDiscovery = 0x91;
// Datagrams dropped at most before a command: more than a socket buffer
// holds, so only a flood still arriving meanwhile is left for the reply
// wait, which takes nothing but the awaited interface's answer anyway.
constexpr int kDiscardLimit = 1024;

} // namespace

CNetworkLink::CNetworkLink(CDeviceManager &manager, QObject *pParent)
    : QObject(pParent)
    , m_manager(manager)
    , m_nLocalPort(manager.LocalPort())
    , m_nDevicePort(manager.DevicePort())
    , m_discoveryTargets(manager.Config().DiscoveryTargets())
    , m_hostSource(&CHostAddress::SystemList)
{
    std::memset(m_aucDatagram, 0, sizeof(m_aucDatagram));
}

CNetworkLink::~CNetworkLink()
{
    if (m_pSocket)
        m_pSocket->abort();
}

CNetworkLink *CNetworkLink::Install(CDeviceManager &manager)
{
    auto pLink = std::make_unique<CNetworkLink>(manager);
    CNetworkLink *pRaw = pLink.get();
    manager.SetLink(std::move(pLink));
    return pRaw;
}

CNetworkLink *CNetworkLink::Of(const CDeviceManager &manager)
{
    return dynamic_cast<CNetworkLink *>(manager.Link(CDevice::LinkNetwork));
}

void CNetworkLink::SetPrivateAddressPattern(const QString &strPattern)
{
    m_filter = CPrivateAddressFilter(strPattern);
}

void CNetworkLink::SetHostAddressSource(HostAddressSource source)
{
    m_hostSource = source ? std::move(source) : HostAddressSource(&CHostAddress::SystemList);
}

// ---------------------------------------------------------------- addresses

QString CNetworkLink::GetLocalIp(bool bAll) const
{
    return m_filter.LocalIp(m_hostSource(), bAll);
}

bool CNetworkLink::IsPrivateAddress(const QString &strAddress) const
{
    return m_filter.Matches(strAddress);
}

// ---------------------------------------------------------------- socket

bool CNetworkLink::OpenNetworkSocket(const QString &strAddress, bool bOnAddress)
{
    if (!m_pSocket) {
        m_pSocket = new QUdpSocket(this);
        connect(m_pSocket, &QUdpSocket::readyRead, this, &CNetworkLink::ReadWifiData);
    } else {
        m_pSocket->abort();
    }
    m_bSocketOpen = false;

    QHostAddress bindAddress(QHostAddress::AnyIPv4);
    if (bOnAddress) {
        bindAddress = QHostAddress(strAddress);
        if (bindAddress.isNull() || bindAddress.protocol() != QAbstractSocket::IPv4Protocol)
            return false;
    }
    // The port is ours alone: a second program on it would take our
    // interfaces' answers at random.
    if (!m_pSocket->bind(bindAddress, m_nLocalPort, QAbstractSocket::DontShareAddress)) {
        m_pSocket->abort();
        return false;
    }
    m_strOwnIp = strAddress;
    m_bSocketOpen = true;
    return true;
}

void CNetworkLink::CloseNetworkSocket()
{
    if (m_pSocket && m_bSocketOpen)
        m_pSocket->abort();
    m_bSocketOpen = false;
}

quint16 CNetworkLink::BoundPort() const
{
    return m_pSocket && m_bSocketOpen ? m_pSocket->localPort() : 0;
}

// ---------------------------------------------------------------- discovery

void CNetworkLink::SearchNetworkDevices()
{
    if (!m_bSocketOpen || m_strOwnIp.isEmpty() || !m_manager.HasDeviceKey())
        return;
    const QByteArray text = m_strOwnIp.toLatin1().left(CDevicePacket::kMaxPayload);
    // The manager refuses to build while a command is in flight.
    if (!m_manager.BuildPacketHeader() || !m_manager.SetPayloadLength(int(text.size())))
        return;
    CDevicePacket &packet = m_manager.Packet();
    unsigned char *pBuffer = packet.SendBuffer();
    pBuffer[CDevicePacket::kOffClass] = kClassRead;
    pBuffer[CDevicePacket::kOffGroup] = kGroupConfig;
    pBuffer[CDevicePacket::kOffConfigCode] = kCodeDiscovery;
    std::memcpy(packet.SendPayload(), text.constData(), size_t(text.size()));
    packet.EncryptPacket();
    packet.AddChecksum();

    m_bDiscovery = true;
    m_found.clear();
    for (const QString &strTarget : std::as_const(m_discoveryTargets)) {
        const QHostAddress target(strTarget);
        if (target.isNull()) {
            qWarning("CNetworkLink: discovery target \"%s\" is not an address", qPrintable(strTarget));
            continue;
        }
        IoWriteDatagram(m_pSocket, reinterpret_cast<const char *>(packet.SendBuffer()), packet.SendSize(), target,
                        m_nDevicePort);
    }
}

int CNetworkLink::StopNetworkSearch()
{
    m_bDiscovery = false;
    return int(m_found.size());
}

QString CNetworkLink::DiscoveryAddressText(const unsigned char *pPayload, int nLength)
{
    // The address text ends at a zero byte, at the 16th byte or at the end
    // of the payload, whichever comes first.
    if (!pPayload || nLength <= 0)
        return QString();
    const int nMax = qMin(nLength, int(kAddressTextMax));
    int nText = 0;
    while (nText < nMax && pPayload[nText] != 0)
        ++nText;
    return QString::fromLatin1(reinterpret_cast<const char *>(pPayload), nText);
}

void CNetworkLink::ParseDiscoveryReply(const CDevicePacket &packet)
{
    const QString strIp = DiscoveryAddressText(packet.ReplyPayload(), packet.ReplyPayloadLength());
    // Our own broadcast comes back with our own address; an interface that
    // answers twice is listed once (a second copy would open it twice).
    if (strIp == m_strOwnIp || !m_filter.Matches(strIp) || m_found.contains(strIp))
        return;
    m_found.append(strIp);
}

// ---------------------------------------------------------------- receiving

void CNetworkLink::ReadWifiData()
{
    if (!m_pSocket)
        return;
    CDevicePacket &packet = m_manager.Packet();
    for (int n = 0; n < kReadBatchDatagrams && m_pSocket->hasPendingDatagrams(); ++n) {
        // The awaited answer is in the reply buffer: the rest waits (the
        // socket signals it again), so no later datagram overwrites the
        // answer before its reader had it.
        if (m_bWaiting && m_bReplyArrived)
            return;
        const qint64 nPending = m_pSocket->pendingDatagramSize();
        if (nPending <= 0 || nPending > qint64(sizeof(m_aucDatagram))) {
            // Empty, or larger than any packet: read and dropped.
            m_pSocket->readDatagram(reinterpret_cast<char *>(m_aucDatagram), 0);
            continue;
        }
        QHostAddress sender;
        const qint64 nRead =
            m_pSocket->readDatagram(reinterpret_cast<char *>(m_aucDatagram), qint64(sizeof(m_aucDatagram)), &sender);
        if (nRead <= 0)
            continue;

        // During a wait only the awaited interface answers; discovery takes
        // any sender; everything else is dropped.
        const bool bAwaited = m_bWaiting && IoPlainAddressText(sender) == m_strAwaitedIp;
        if (!bAwaited && !m_bDiscovery)
            continue;

        packet.ResetReply();
        if (packet.FeedReply(m_aucDatagram, int(nRead)) != CDevicePacket::ReplyAccepted)
            continue;
        packet.DecryptReply();
        // An interface may answer a discovery while we wait for its answer to
        // a command (the show goes on during the search); an answer that
        // echoes the discovery command is no command's answer.
        const unsigned char *pReply = packet.ReplyBuffer();
        const bool bDiscoveryAnswer = m_bDiscovery && pReply[CDevicePacket::kOffGroup] == kGroupConfig &&
                                      pReply[CDevicePacket::kOffConfigCode] == kCodeDiscovery;
        if (bAwaited && !bDiscoveryAnswer)
            m_bReplyArrived = true;
        else
            ParseDiscoveryReply(packet);
    }
}

void CNetworkLink::DiscardPendingDatagrams()
{
    if (!m_pSocket)
        return;
    for (int n = 0; n < kDiscardLimit && m_pSocket->hasPendingDatagrams(); ++n)
        m_pSocket->readDatagram(reinterpret_cast<char *>(m_aucDatagram), 0);
}

// ---------------------------------------------------------------- sending

int CNetworkLink::LinkKind() const
{
    return CDevice::LinkNetwork;
}

int CNetworkLink::WritePacket(CDevice *pDevice, CDevicePacket &packet, bool bWantReply, bool bWithTimeout)
{
    // A network wait is always bounded by five seconds.
    Q_UNUSED(bWithTimeout);
    if (!pDevice)
        return CDeviceManager::SendNotSent;
    if (pDevice == m_pHandshakeDevice)
        return Handshake(pDevice, packet);
    return WriteNetworkPacket(pDevice, packet, bWantReply);
}

bool CNetworkLink::SendBuffer(const CDevicePacket &packet, const QString &strIp)
{
    if (!m_pSocket || !m_bSocketOpen)
        return false;
    const QHostAddress address(strIp);
    if (address.isNull())
        return false;
    const qint64 nSize = packet.SendSize();
    return IoWriteDatagram(m_pSocket, reinterpret_cast<const char *>(packet.SendBuffer()), nSize, address,
                           m_nDevicePort) == nSize;
}

void CNetworkLink::DropDevice(CDevice *pDevice)
{
    pDevice->bConnected = false;
    // Callers may still hold it: unlisted and marked removed, freed later.
    m_manager.RetireDevice(pDevice);
}

int CNetworkLink::WriteNetworkPacket(CDevice *pDevice, CDevicePacket &packet, bool bWantReply)
{
    if (!pDevice || !pDevice->bConnected)
        return CDeviceManager::SendNotSent;
    if (bWantReply)
        DiscardPendingDatagrams();
    packet.EncryptPacket();
    packet.AddChecksum();
    if (!SendBuffer(packet, pDevice->strIp)) {
        DropDevice(pDevice);
        return CDeviceManager::SendNotSent;
    }
    if (!bWantReply)
        return CDeviceManager::SendOk;
    return WaitNetworkReply(pDevice);
}

void CNetworkLink::BeginWait(const QString &strIp, CDevicePacket &packet)
{
    packet.ResetReply();
    m_strAwaitedIp = strIp;
    m_bReplyArrived = false;
    m_bWaiting = true;
}

void CNetworkLink::EndWait()
{
    m_bWaiting = false;
    m_strAwaitedIp.clear();
}

int CNetworkLink::WaitNetworkReply(CDevice *pDevice)
{
    if (!pDevice)
        return CDeviceManager::SendNoReply;
    IIoClock &clock = m_manager.Clock();
    BeginWait(pDevice->strIp, m_manager.Packet());
    const qint64 nStart = clock.ElapsedMs();
    while (!m_bReplyArrived && clock.ElapsedMs() - nStart < kReplyLimitMs)
        clock.ProcessEvents();
    const bool bArrived = m_bReplyArrived;
    EndWait();
    if (bArrived)
        return CDeviceManager::SendOk;
    DropDevice(pDevice);
    return CDeviceManager::SendNoReply;
}

int CNetworkLink::Handshake(CDevice *pDevice, CDevicePacket &packet)
{
    IIoClock &clock = m_manager.Clock();
    // Built and enciphered once; the same bytes go out every 200 ms. The
    // manager holds every other command off while this runs.
    packet.EncryptPacket();
    packet.AddChecksum();
    DiscardPendingDatagrams();
    BeginWait(pDevice->strIp, packet);
    const qint64 nStart = clock.ElapsedMs();
    int nResult = CDeviceManager::SendNoReply;
    for (;;) {
        if (!SendBuffer(packet, pDevice->strIp)) {
            nResult = CDeviceManager::SendNotSent;
            break;
        }
        clock.SleepMs(kHelloIntervalMs);
        clock.ProcessEvents();
        if (m_bReplyArrived) {
            pDevice->bConnected = true;
            nResult = CDeviceManager::SendOk;
            break;
        }
        if (clock.ElapsedMs() - nStart >= kHandshakeLimitMs)
            break;
    }
    EndWait();
    return nResult;
}

// ---------------------------------------------------------------- devices

CDevice *CNetworkLink::OpenNetworkDevice(int nIndex)
{
    if (!m_bSocketOpen || nIndex < 0 || nIndex >= m_found.size() || !m_manager.HasDeviceKey())
        return nullptr;
    if (m_manager.IsBusy())
        return nullptr; // the found address stays for a later try

    auto *pDevice = new CDevice(CDevice::LinkNetwork);
    pDevice->strIp = m_found.takeAt(nIndex);

    int nResult = CDeviceManager::SendNotSent;
    if (m_manager.BuildHello()) {
        m_pHandshakeDevice = pDevice;
        nResult = m_manager.SendPacket(pDevice, true, true);
        m_pHandshakeDevice = nullptr;
    }
    if (nResult != CDeviceManager::SendOk || !pDevice->bConnected) {
        delete pDevice;
        return nullptr;
    }

    const CDevicePacket &packet = m_manager.Packet();
    const QByteArray helloPayload(reinterpret_cast<const char *>(packet.ReplyPayload()), packet.ReplyPayloadLength());
    // Identified before it is listed, so that it takes its place in the
    // sorted list by its real product code and serial number.
    m_manager.IdentifyDevice(pDevice, helloPayload, nullptr);
    // The version read inside the identification may have lost the device;
    // the manager keeps it with the removed ones.
    if (pDevice->bRemoved)
        return nullptr;
    m_manager.AddDevice(pDevice);
    return pDevice;
}

bool CNetworkLink::CloseNetworkDevice(CDevice *pDevice)
{
    if (!pDevice || pDevice->bRemoved || pDevice->nLinkKind != CDevice::LinkNetwork)
        return false;
    if (pDevice->bConnected && !m_manager.SendClose(pDevice))
        return false;
    pDevice->bConnected = false;
    m_manager.RemoveNetworkDevice(pDevice);
    return true;
}

void CNetworkLink::CloseNetworkDevices()
{
    // A failed close retires its device: walk a copy.
    const QList<CDevice *> devices = m_manager.NetworkDevices();
    for (CDevice *pDevice : devices) {
        if (pDevice->bConnected && !pDevice->bRemoved)
            m_manager.SendClose(pDevice);
    }
}

void CNetworkLink::CloseNetworkDevicesNoWait()
{
    const QList<CDevice *> devices = m_manager.NetworkDevices();
    for (CDevice *pDevice : devices) {
        if (!pDevice->bConnected || pDevice->bRemoved)
            continue;
        if (!m_manager.BuildPacketHeader())
            return;
        unsigned char *pBuffer = m_manager.SendBuffer();
        pBuffer[CDevicePacket::kOffClass] = kClassWrite;
        pBuffer[CDevicePacket::kOffGroup] = kGroupConfig;
        pBuffer[CDevicePacket::kOffConfigCode] = kCodeClose;
        m_manager.SendPacket(pDevice, false, false);
    }
}

void CNetworkLink::CloseDevices()
{
    if (m_bShutdown)
        CloseNetworkDevicesNoWait();
    else
        CloseNetworkDevices();
}
