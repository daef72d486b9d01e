#pragma once

#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "io/device/devicecipher.h"
#include "io/device/devicepacket.h"
#include "io/device/sascratch.h"
#include "io/deviceioconfig.h"

class CDevice;
class IDeviceLink;
class IFirmwareProgress;
class IIoClock;
struct CUsbDescriptor;

// The one object through which the program reaches its DMX interfaces. It
// owns the device lists, the packet buffers and cipher, the stand-alone
// scratch records and the links (USB, network) that move the packets.
//
// Lists: every device is owned by its USB or network list; the sorted list
// only refers to it. A device dropped while a command is in flight (or while
// any caller may still hold it) is retired instead of freed: unlisted, marked
// removed and kept until DeleteAllDevices or PurgeRemovedDevices.
//
// Sends: every packet leaves through SendPacket, which refuses a second send
// while one is in flight (a network wait processes events, so a timer or a
// slot may try), a removed device and any send at all without a valid device
// key. All waits and pauses use the injected clock.
class CDeviceManager : public QObject
{
    Q_OBJECT

public:
    enum SendResult { SendOk = 0, SendNotSent = 2, SendNoReply = 3 };

    static constexpr int kCommandPauseMs = 40;
    static constexpr int kReplyLimitMs = 5000;
    static constexpr int kUsbProductDmx = 0x9320;
    static constexpr int kUsbProductStandAlone = 0x9321;

    // The manager keeps a copy of config and a reference to clock, which must
    // outlive it.
    CDeviceManager(const CDeviceIoConfig &config, IIoClock &clock, QObject *pParent = nullptr);
    ~CDeviceManager() override;

    // Counter and length 0; buffers, version and speed bytes, input bytes and
    // scratch records zeroed with the header defaults; key schedules made
    // from the device key.
    void Init();

    // ---- configuration ----
    const CDeviceIoConfig &Config() const { return m_config; }
    IIoClock &Clock() const { return m_clock; }
    bool HasDeviceKey() const { return m_cipher.HasKey(); }
    // Empty with a valid key; else the text for the main window.
    QString ConfigError() const;
    quint16 LocalPort() const { return m_nLocalPort; }
    quint16 DevicePort() const { return m_nDevicePort; }

    // ---- links ----
    // Takes the link; it replaces a link of the same kind (not while a send
    // is in flight).
    void SetLink(std::unique_ptr<IDeviceLink> pLink);
    IDeviceLink *Link(int nLinkKind) const;

    // ---- packet (for the commands and the links) ----
    // Each refuses to touch the buffers while a send is in flight.
    bool BuildPacketHeader();
    bool SetPayloadLength(int nLength);
    unsigned char *SendBuffer() { return m_packet.SendBuffer(); }
    void EncryptPacket() { m_packet.EncryptPacket(); }
    void AddChecksum() { m_packet.AddChecksum(); }
    bool SyncReply() { return m_packet.SyncReply(); }
    bool CheckReplySum() const { return m_packet.CheckReplySum(); }
    void DecryptReply() { m_packet.DecryptReply(); }
    CDevicePacket &Packet() { return m_packet; }
    const CDevicePacket &Packet() const { return m_packet; }

    // Hands the packet built in the send buffer to the device's link:
    // 0 sent (and answered), 2 not sent, 3 no valid answer. Link kind 2 gives
    // 0 without sending and leaves an empty answer (L = 0) in the reply
    // buffer, so no reader takes another device's bytes for its own.
    int SendPacket(CDevice *pDevice, bool bWantReply, bool bWithTimeout);
    bool IsBusy() const { return m_bBusy; }

    // ---- device lists ----
    const QList<CDevice *> &Devices() const { return m_sorted; }
    const QList<CDevice *> &UsbDevices() const { return m_usb; }
    const QList<CDevice *> &NetworkDevices() const { return m_network; }
    const QList<CDevice *> &RetiredDevices() const { return m_retired; }
    // Takes the device: appends it to the list of its link kind (USB or
    // network; other kinds are kept beside them) and inserts it sorted.
    void AddDevice(CDevice *pDevice);
    // Before the first device whose product code is greater (as text), or
    // equal with a greater serial number; else at the end.
    void InsertSorted(CDevice *pDevice);
    // Unlist and delete; nothing when not listed. While a send is in flight
    // the device is retired instead.
    void RemoveUsbDevice(CDevice *pDevice);
    void RemoveNetworkDevice(CDevice *pDevice);
    // Unlist, mark removed and keep alive until purged; the manager owns it
    // from here on, listed before or not.
    void RetireDevice(CDevice *pDevice);
    // Frees the retired devices; the owner calls it where it holds no device
    // pointer. Nothing while a send is in flight.
    void PurgeRemovedDevices();
    // Deletes every device (retired ones too) and empties the lists. While a
    // send is in flight every device is retired instead.
    void DeleteAllDevices();
    // Closes the devices of every link (USB first), then DeleteAllDevices.
    void CloseAllDevices();

    // For a stand-alone device: sets the flag, gives it a new CSaConfig and
    // sets its input-reply flag when HasDmxReply says so. Else nothing.
    void StartDevice(CDevice *pDevice, bool bStandAlone);
    // Gives free ports running universe numbers 0 .. nCount-1 in sorted
    // order; a count below 1 does nothing.
    void AssignDefaultUniverses(int nCount);
    // Both stand-alone channel counts of every open stand-alone device to 0.
    void ResetSaChannelCounts();

    // ---- identification ----
    // Fills class, port 2, stand-alone, mode byte, product code, serial
    // number, model text and display name from (each later source overriding
    // the earlier) the class defaults, the USB descriptor, the identity block
    // of the hello answer's payload and the DeviceIo.ini overrides; then
    // reads the firmware version, StartDevice and ApplyPortMode, with both
    // directions first set to output (port 2 only when present).
    //
    // Identity block (our convention): byte 0 mode byte, byte 1 flags (bit 0
    // port 2, bit 1 stand-alone), bytes 2-5 serial number high byte first
    // (0xFFFFFFFF or above the int range: none). A shorter answer gives what
    // it covers.
    void IdentifyDevice(CDevice *pDevice, QByteArrayView helloPayload, const CUsbDescriptor *pDescriptor);

    // ---- commands ----
    // Sends the prepared packet and waits for the answer; 40 ms pause after a
    // success that went through a link.
    bool SendCommand(CDevice *pDevice, bool bWithTimeout);
    // Read command: (optionally a new header,) L = 0, class 0x10, ucGroup,
    // byte nPosition (11..25) = ucValue, sent with the five-second limit.
    bool ReadValue(CDevice *pDevice, unsigned char ucValue, int nPosition, unsigned char ucGroup, bool bBuild);
    // The hello command built and ready (the network handshake sends it
    // repeatedly), and built and sent.
    bool BuildHello();
    bool SendHello(CDevice *pDevice);
    bool SendClose(CDevice *pDevice);

    // Reads a.b.c.d into the device and the manager. An answer shorter than
    // four bytes is a failed read.
    bool ReadFirmwareVersion(CDevice *pDevice);
    // "%1.%2.%3.%4" of the version last read, "?.?.?.?" after a failed read.
    QString FirmwareVersionText() const { return m_strFirmware; }
    const unsigned char *FirmwareVersion() const { return m_aucFirmware; }
    // The version last read (by any device) against a.b.c.d.
    bool IsFirmwareAtLeast(int a, int b, int c, int d) const;
    // By the device's own version: class 1 from 2.0.1.1, class 2 from
    // 1.1.2.0; false while the device's version is unknown.
    bool HasDmxReply(const CDevice *pDevice) const;
    // Reads the version; class 1 below 1.0.0.6 (major < 2) or 2.0.1.5
    // (major >= 2), class 2 below 1.1.2.8. False when the read fails.
    bool IsFirmwareOutdated(CDevice *pDevice);
    // The two directions from the device's mode byte.
    void ApplyPortMode(CDevice *pDevice);

    static bool IsVersionAtLeast(const unsigned char *pVersion, int a, int b, int c, int d);
    static QString VersionText(const unsigned char *pVersion);

    // ---- manager-wide bytes ----
    unsigned char *SpeedBytes() { return m_aucSpeed; }
    unsigned char PortConfig() const { return m_ucPortConfig; }
    void SetPortConfig(unsigned char ucConfig) { m_ucPortConfig = ucConfig; }
    unsigned char *InputBytes() { return m_aucInput; }
    const unsigned char *InputBytes() const { return m_aucInput; }
    CSaScratch &SaScratch() { return m_saScratch; }

    // ---- firmware ----
    enum FirmwareResult { FirmwareNotStarted = 0, FirmwareFailed = 1, FirmwareSucceeded = 2 };

    // Renews the firmware of a USB interface from the file of its kind in
    // strFolder (empty: the program's folder), showing each step through
    // pProgress (may be null). Not started: strError tells why. Failed:
    // strError is "Failed to download device". Holds the busy flag from the
    // entry packet to the reset frame. A device marked not responding ends
    // closed (counter -1, flag clear, handle released) so it is reopened.
    int UpdateFirmware(CDevice *pDevice, QString &strError, IFirmwareProgress *pProgress,
                       const QString &strFolder = QString());
    // Only for a USB device marked not responding: class, stand-alone flag
    // and product id of kind 1 .. 3 (CUsbKind). False, nothing changed,
    // otherwise.
    bool SetUsbKind(CDevice *pDevice, int nKind);
    // "VX01.aeb", "VX01-SA.aeb" or "VX02.aeb" by class and stand-alone
    // support; empty for another class.
    static QString FirmwareFileName(const CDevice *pDevice);

private:
    // A command may start: a live device and nothing in flight.
    bool CanStart(const CDevice *pDevice) const;
    bool Unlist(CDevice *pDevice);
    void RemoveListed(CDevice *pDevice, const QList<CDevice *> &ownList);

    CDeviceIoConfig m_config;
    IIoClock &m_clock;
    CDeviceCipher m_cipher;
    CDevicePacket m_packet;
    quint16 m_nLocalPort = 8012;
    quint16 m_nDevicePort = 8011;
    unsigned char m_aucFirmware[4] = {};
    QString m_strFirmware;
    unsigned char m_aucSpeed[4] = {};
    unsigned char m_ucPortConfig = 0;
    unsigned char m_aucInput[3] = {};
    bool m_bBusy = false;

    QList<CDevice *> m_sorted;
    QList<CDevice *> m_usb;
    QList<CDevice *> m_network;
    QList<CDevice *> m_other;     // link kind 2 records handed to AddDevice
    QList<CDevice *> m_retired;

    CSaScratch m_saScratch;
    std::unique_ptr<IDeviceLink> m_links[2];
};
