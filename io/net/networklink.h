#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "io/device/devicelink.h"
#include "io/net/hostaddress.h"
#include "io/net/privateaddressfilter.h"
#include "io/net/readbatch.h"

class CDeviceManager;
class QUdpSocket;

// The network side of the device manager: one UDP socket for every network
// interface, discovery, the hello handshake that opens a found interface,
// packets in datagrams (one packet per datagram) with their reply waits, and
// closing. The manager owns the link (CDeviceManager::SetLink); the main
// window reaches it through CNetworkLink::Of(manager).
//
// Endpoints are parameters: the local and device ports and the discovery
// targets come from the manager's DeviceIo.ini (8012, 8011, 192.168.0.255 by
// default); the private-address pattern and the source of the host's
// addresses are set here. Every datagram leaves through IoWriteDatagram.
//
// Waits run on the manager's clock and process events, so other handlers
// (the show tick, this link's own ReadWifiData) run inside them. The manager
// refuses a second command while one is in flight; the handshake goes
// through the manager too, so nothing else uses the packet buffers while it
// runs. Only datagrams from the awaited interface count as its answer, and
// the datagrams already waiting are discarded before a command that wants an
// answer, so a late answer is never taken for the next one's.
class CNetworkLink : public QObject, public IDeviceLink
{
    Q_OBJECT

public:
    static constexpr int kReplyLimitMs = 5000;
    static constexpr int kHandshakeLimitMs = 10000;
    static constexpr int kHelloIntervalMs = 200;
    // Characters of a discovery answer that can carry the address.
    static constexpr int kAddressTextMax = 16;

    explicit CNetworkLink(CDeviceManager &manager, QObject *pParent = nullptr);
    ~CNetworkLink() override;

    // Makes a link, hands it to the manager and gives it back.
    static CNetworkLink *Install(CDeviceManager &manager);
    // The manager's network link, or none.
    static CNetworkLink *Of(const CDeviceManager &manager);

    // ---- parameters ----
    void SetDiscoveryTargets(const QStringList &targets) { m_discoveryTargets = targets; }
    const QStringList &DiscoveryTargets() const { return m_discoveryTargets; }
    // Matched on the whole text (see CPrivateAddressFilter).
    void SetPrivateAddressPattern(const QString &strPattern);
    void SetHostAddressSource(HostAddressSource source);
    quint16 LocalPort() const { return m_nLocalPort; }
    quint16 DevicePort() const { return m_nDevicePort; }
    void SetDevicePort(quint16 nPort) { m_nDevicePort = nPort; }
    void SetLocalPort(quint16 nPort) { m_nLocalPort = nPort; }

    // ---- host addresses ----
    // bAll false: the first private address of the host (empty when none);
    // bAll true: "name : address" lines joined by "\n".
    QString GetLocalIp(bool bAll) const;
    bool IsPrivateAddress(const QString &strAddress) const;

    // ---- socket ----
    // Binds the local port on strAddress (bOnAddress) or on every IPv4
    // address; an open socket is aborted and bound again. On success
    // strAddress becomes the own address. False leaves the socket closed.
    bool OpenNetworkSocket(const QString &strAddress, bool bOnAddress);
    void CloseNetworkSocket();
    bool IsSocketOpen() const { return m_bSocketOpen; }
    const QString &OwnIp() const { return m_strOwnIp; }
    // The port the socket is bound to (useful when the local port is 0).
    quint16 BoundPort() const;

    // ---- discovery ----
    // Sends the discovery packet once to every target; nothing without an
    // open socket, an own address and a device key.
    void SearchNetworkDevices();
    // Ends the discovery phase; gives the number of addresses found.
    int StopNetworkSearch();
    bool IsSearching() const { return m_bDiscovery; }
    // The address text of a discovery answer's payload: at most 16 bytes
    // and at most nLength, ended early by a zero byte.
    static QString DiscoveryAddressText(const unsigned char *pPayload, int nLength);
    const QStringList &FoundAddresses() const { return m_found; }

    // ---- devices ----
    // Opens the found address at nIndex (taking it off the found list):
    // handshake, then identified, listed and sorted. None on failure.
    CDevice *OpenNetworkDevice(int nIndex);
    // A connected device gets the close command first (false, and the device
    // stays, when that fails); then it is removed.
    bool CloseNetworkDevice(CDevice *pDevice);
    // Every connected network device gets the close command and its answer
    // is awaited (the result is not used); the devices stay listed.
    void CloseNetworkDevices();
    // The same without awaiting the answers: no event is processed. For the
    // owner's destruction, where no handler may run in a half-destroyed
    // object (PrepareShutdown).
    void CloseNetworkDevicesNoWait();
    // From here on CloseDevices closes without waiting. The manager's
    // destructor calls it before it closes the devices.
    void PrepareShutdown() override { m_bShutdown = true; }

    // ---- IDeviceLink ----
    int LinkKind() const override;
    int WritePacket(CDevice *pDevice, CDevicePacket &packet, bool bWantReply, bool bWithTimeout) override;
    void CloseDevices() override;

    // ---- internal steps, public for the tests ----
    // 2 when not connected (nothing sent); a failed send retires the device
    // (2); with an answer wanted, WaitNetworkReply; else 0.
    int WriteNetworkPacket(CDevice *pDevice, CDevicePacket &packet, bool bWantReply);
    // Processes events until the device's answer arrived (0) or 5000 ms
    // passed: then the device is disconnected and retired (3).
    int WaitNetworkReply(CDevice *pDevice);

public slots:
    // Reads the pending datagrams, at most kReadBatchDatagrams (the rest on
    // the next turn of the event loop): an answer of the awaited interface
    // sets the reply-arrived flag, a discovery answer adds its address.
    void ReadWifiData();

private:
    int Handshake(CDevice *pDevice, CDevicePacket &packet);
    bool SendBuffer(const CDevicePacket &packet, const QString &strIp);
    void BeginWait(const QString &strIp, CDevicePacket &packet);
    void EndWait();
    void DiscardPendingDatagrams();
    void ParseDiscoveryReply(const CDevicePacket &packet);
    void DropDevice(CDevice *pDevice);

    CDeviceManager &m_manager;
    QUdpSocket *m_pSocket = nullptr;
    quint16 m_nLocalPort;
    quint16 m_nDevicePort;
    QStringList m_discoveryTargets;
    CPrivateAddressFilter m_filter;
    HostAddressSource m_hostSource;

    QString m_strOwnIp;
    bool m_bSocketOpen = false;
    bool m_bDiscovery = false;
    bool m_bReplyArrived = false;
    QStringList m_found;

    // The exchange being awaited: the interface's address text, and the
    // device being opened by the handshake (not yet connected).
    bool m_bWaiting = false;
    QString m_strAwaitedIp;
    CDevice *m_pHandshakeDevice = nullptr;
    bool m_bShutdown = false;

    // One datagram as read, before it is judged; larger ones are no packet.
    unsigned char m_aucDatagram[560];
};
