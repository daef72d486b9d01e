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
    enum SendResult
    {
        SendOk = 0,
        SendNotSent = 2,
        SendNoReply = 3
    };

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

    // ---- the links' operations, for the main window and the pages ----
    // Each goes to the registered USB or network link (CUsbLink,
    // CNetworkLink, which document them). Without that link: a non-zero
    // status, 0, none or false, and nothing happens.
    int SetUsbPid(int nProductId);
    int CountUsbDevices();
    CDevice *OpenUsbDevice(int nListIndex, int nFtdiIndex, int nProductId);
    void CloseUsbDevices();
    // Without a network link the host's addresses are judged by the
    // default private-address pattern.
    QString GetLocalIp(bool bAll) const;
    bool OpenNetworkSocket(const QString &strAddress, bool bOnAddress);
    void CloseNetworkSocket();
    void SearchNetworkDevices();
    int StopNetworkSearch();
    CDevice *OpenNetworkDevice(int nIndex);
    bool CloseNetworkDevice(CDevice *pDevice);
    void CloseNetworkDevices();
    // One universe (512 levels) to port nPort (0 or 1) of the device; see
    // CDmxOutput.
    bool SendDmxUniverse(CDevice *pDevice, int nPort, bool bWantInput, const unsigned char *pLevels);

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
    enum FirmwareResult
    {
        FirmwareNotStarted = 0,
        FirmwareFailed = 1,
        FirmwareSucceeded = 2
    };

    // Renews the firmware of a USB interface from the file of its kind in
    // strFolder (the program folder, given by the caller; empty opens
    // nothing), showing each step through
    // pProgress (may be null). Not started: strError tells why. Failed:
    // strError is "Failed to download device". Holds the busy flag from the
    // entry packet to the reset frame. A device marked not responding ends
    // closed (counter -1, flag clear, handle released) so it is reopened.
    int UpdateFirmware(CDevice *pDevice, QString &strError, IFirmwareProgress *pProgress, const QString &strFolder);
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
    // A fresh packet of payload length nLength with the class, the group and
    // the command code (at nCodeOffset) in place; the send buffer, for what
    // else the command carries, or nullptr when the length does not fit.
    unsigned char *BuildCommand(unsigned char ucClass, unsigned char ucGroup, int nCodeOffset, unsigned char ucCode,
                                int nLength = 0);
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
    QList<CDevice *> m_other; // link kind 2 records handed to AddDevice
    QList<CDevice *> m_retired;

    CSaScratch m_saScratch;
    std::unique_ptr<IDeviceLink> m_links[2];

    // ==== configuration, clock and stand-alone memory commands ============
    // (devicemanagerconfig.cpp, devicemanagerclock.cpp, devicemanagersa.cpp)
public:
    static constexpr int kNetworkConfigSize = 256;
    static constexpr int kSpeedPayloadSize = 16;
    static constexpr int kSaHeaderSize = 69;
    static constexpr int kSaSceneSizeUsb = 11;
    static constexpr int kSaSceneSizeNetwork = 43;
    static constexpr int kSaSceneNameBytes = 32;
    static constexpr int kSaOptionsSize = 12;
    static constexpr int kSaClockSize = 5;
    static constexpr int kSaFirstSummerYear = 2010;
    static constexpr const char *kTriggerModel = "GD 512 TRIG";

    // The UTF-8 bytes of a text, at most nMaxBytes of them, never cutting a
    // character in two.
    static QByteArray Utf8Prefix(const QString &strText, int nMaxBytes);

    // ---- port, speed and network configuration ----
    // The port configuration byte for two directions (CDevice::Direction):
    // port 1 input gives 0x31 / 0x43 / 0x42 for port 2 off / input / output,
    // any other port 1 0x30 / 0x41 / 0x40.
    static unsigned char DmxConfigByte(int nDirection1, int nDirection2);
    // Sends PortConfig().
    bool WriteDmxConfig(CDevice *pDevice);
    // The four speed bytes (break, mark after break, period, delay) into
    // SpeedBytes(); the second is raised to 85 when lower. An answer of fewer
    // than four bytes is a failed read that keeps the old bytes.
    bool ReadSpeedConfig(CDevice *pDevice);
    // SpeedBytes() and twelve zero bytes.
    bool WriteSpeedConfig(CDevice *pDevice);
    // Address, mask, gateway and port from DeviceIo.ini (NetConfig*), the
    // network name and key from the caller, each cut to its field at a UTF-8
    // character boundary and zero-padded. The key is never logged.
    bool WriteNetworkConfig(CDevice *pDevice, const QString &strName, const QString &strKey);
    // The 256-byte payload of WriteNetworkConfig.
    void EncodeNetworkConfig(const QString &strName, const QString &strKey, unsigned char *pOut) const;
    // One ASCII byte, "1" or "0".
    bool WriteNetworkFlag(CDevice *pDevice, bool bOn);

    // ---- clock and summer time (class-2 units) ----
    // The summer table of 2010 to 2025 with its default rows (2017 ends on
    // 31 October).
    void InitSummerTimeTable();
    // Start and end of summer time in a year: the table's row, or for a year
    // without one (or a row made invalid) the last Sundays of March and
    // October. The end day itself is outside summer time.
    void SummerPeriod(int nYear, QDate &start, QDate &end) const;
    bool IsSummerTime(const QDate &date) const;
    // In summer time: one hour on (bForward) or back, across midnight when
    // needed; otherwise nothing.
    void ApplySummerTime(QDate &date, QTime &time, bool bForward) const;
    // Fills the clock record from a date and time: packed date, packed time
    // and weekday bit. False (record unchanged) for an invalid date or time
    // or a year before 2010.
    bool SetSaClock(const QDate &date, const QTime &time);
    // The clock record out (class 2 only; false and nothing sent otherwise).
    bool WriteSaClock(CDevice *pDevice);
    // The clock record in (class 2 only). An answer shorter than five bytes
    // is a failed read that leaves the record as it was.
    bool ReadSaClock(CDevice *pDevice);

    // ---- stand-alone memory ----
    // The channel-count tables (index 0-15) of class 1 and class 2; any
    // class but 2 uses the class-1 table.
    static int SaChannelCount(int nClass, int nIndex);
    // The first entry not below nCount and its index; false (outputs
    // untouched) for a count above the largest entry.
    static bool SaCountToIndex(int nClass, int nCount, int &nIndex, int &nEntry);
    // The header record into 69 bytes; the counts are converted to table
    // entries in the record. Class 2 fills date pair k with the summer period
    // of SummerSlotYear(k, today), today from the clock; class 1 sends them
    // as zeros. False (nothing changed) when a count is above the class's
    // largest entry.
    bool EncodeSaHeader(int nClass, unsigned char *pOut);
    // Back from an answer of nLength bytes: fewer than five fails and changes
    // nothing. For class 2 the 64 date bytes are kept when present, and with
    // the summer bit set pair k is read as dates of SummerSlotYear(k, today):
    // a valid pair of the table's years (2010-2060) replaces its year's row,
    // another year's is dropped.
    bool DecodeSaHeader(int nClass, const unsigned char *pData, int nLength);
    // The scene record into 11 bytes, or 43 with the name (UTF-8, cut at a
    // character boundary within 32 bytes, zero-padded) for a network device.
    // Gives the length.
    int EncodeSaSceneRecord(bool bNetwork, unsigned char *pOut) const;
    // Back from 11 (43 with the name up to its first zero byte) bytes; a
    // shorter answer fails and changes nothing.
    bool DecodeSaSceneRecord(bool bNetwork, const unsigned char *pData, int nLength);
    // The 12 option bytes; the model "GD 512 TRIG" gets the contact code
    // alone in byte 0. Codes are packed as given.
    void EncodeSaSceneOptions(const QString &strModel, unsigned char *pOut) const;
    // Every field of the scene record to zero (name too).
    void ClearSaSceneRecord();
    // Bytes of device memory a show needs (channels2 <= 0: no second
    // universe); saturates at the int range.
    int ComputeSaMemoryNeeded(const CDevice *pDevice, int nChannels1, int nChannels2,
                              const QList<int> &stepCounts) const;

    bool BeginSaWrite(CDevice *pDevice);
    void EndSaWrite(CDevice *pDevice);
    bool WriteSaHeader(CDevice *pDevice);
    bool WriteSaChannelBitmap(CDevice *pDevice);
    bool WriteSaChannelTypes(CDevice *pDevice);
    bool WriteSaChannelPairs(CDevice *pDevice);
    bool WriteSaSceneHeader(CDevice *pDevice);
    bool WriteSaSceneOptions(CDevice *pDevice);
    // One step (the step record) of the scene record's scene for universe 0
    // or 1: fade, wait and the first n of nLevels levels, n = that universe's
    // converted count. n = 0 sends nothing and gives true; n above nLevels
    // or another universe index gives false.
    bool WriteSaStep(CDevice *pDevice, int nUniverseIndex, const unsigned char *pLevels, int nLevels = 512);
    // Four bytes, high first, into SaScratch().nMemorySize.
    bool ReadSaMemorySize(CDevice *pDevice);
    quint32 SaMemorySize() const { return m_saScratch.nMemorySize; }
    bool ReadSaHeader(CDevice *pDevice);
    // The header of the scene numbered in the scene record, and the result
    // text for it.
    bool ReadSaScene(CDevice *pDevice);
    // What the last ReadSaScene found, for the WiFi command's message box.
    QString ResultText() const { return m_strResultText; }

private:
    bool SendWithPayload(CDevice *pDevice, unsigned char ucGroup, int nCodeOffset, unsigned char ucCode,
                         const unsigned char *pPayload, int nLength);
    // Group 0x50 write: byte 20 code, byte 21 scene (when >= 0), byte 12 the
    // port (when > 0), bytes 22-23 the step (when >= 0).
    bool SendSaCommand(CDevice *pDevice, unsigned char ucCode, const unsigned char *pPayload, int nLength,
                       int nScene = -1, int nPort = 0, int nStep = -1);
    bool ReadSa(CDevice *pDevice, unsigned char ucCode, int nScene = -1);

    QString m_strResultText;
    // ==== end of configuration, clock and stand-alone memory commands =====
};
