#pragma once

#include <QByteArray>
#include <QString>

#include "io/usb/ftdiapi.h"

class CDevicePacket;
class IFirmwareProgress;
class IIoClock;
class QIODevice;

// One firmware upload to one USB interface: the entry packet that starts the
// interface's boot loader, then the boot loader's serial protocol over the
// same driver handle.
//
// Boot frames go out raw from the start of the packet send buffer:
//   [size = data length + 2][sum of the data bytes mod 256][data]
// Each frame we send is acknowledged by two bytes of which the second counts
// (0xCC yes, 0x33 no, 0 not yet); a frame we receive has the same form and is
// answered with the single byte 0xCC or 0x33.
//
// Every wait is bounded by the driver's 2000 ms read time-out on the injected
// clock, never by a count of polls, so a silent or babbling interface cannot
// hold the GUI thread for longer than the retries allow.
//
// The device manager makes one per upload and holds its busy flag meanwhile,
// so nothing else writes to the packet buffer or the handle.
class CFirmwareUploader
{
public:
    static constexpr quint32 kFirmwareAddress = 0x2800;
    static constexpr int kEntryCodeSize = 16;
    static constexpr int kPauseMs = 2000;
    static constexpr int kReadTimeoutMs = 2000;
    static constexpr int kMaxSends = 4;
    static constexpr int kMaxDataPerFrame = 16;
    static constexpr int kReceiveBufferSize = 256;
    // No interface flash comes near this; a bigger file is the wrong file,
    // and it is not read into memory.
    static constexpr qint64 kMaxImageSize = 16 * 1024 * 1024;

    static constexpr unsigned char kCommandDownload = 0x21;
    static constexpr unsigned char kCommandGetStatus = 0x23;
    static constexpr unsigned char kCommandSendData = 0x24;
    static constexpr unsigned char kCommandReset = 0x25;
    static constexpr unsigned char kStatusSuccess = 0x40;
    static constexpr unsigned char kAck = 0xCC;
    static constexpr unsigned char kNak = 0x33;

    enum ReadResult
    {
        ReadOk,
        ReadError,
        ReadTimeout
    };

    // pProgress may be null (nothing shown). The entry code is the 16-byte
    // payload of the entry packet.
    CFirmwareUploader(IFtdiApi &api, CDevicePacket &packet, IIoClock &clock, IFirmwareProgress *pProgress,
                      const QByteArray &baEntryCode);

    static bool IsValidEntryCode(const QByteArray &baCode) { return baCode.size() == kEntryCodeSize; }
    static QString NoEntryCodeText();

    // Reads the image, starts the boot loader and downloads the image to
    // nAddress. False on the first failing step (its text already shown).
    bool UploadFirmwareFile(FtdiHandle hHandle, QIODevice &file, quint32 nAddress);
    // The entry packet (class 0x20, group 0x40, byte 19 = 0x10, the entry
    // code as payload) in one driver write, no answer read; then 2000 ms and
    // a purge of both queues (a failed purge is shown and does not stop us).
    bool EnterBootLoader(FtdiHandle hHandle);
    // Up to four sends of one frame while the acknowledgement does not come.
    // nCount is 0 .. 253 (the size byte must hold it).
    bool WriteBootFrame(FtdiHandle hHandle, const unsigned char *pData, int nCount, bool bWaitAck);
    // The command, then get-status and its status frame: true on 0x40.
    bool SendBootCommand(FtdiHandle hHandle, const unsigned char *pData, int nCount);
    // The same with a 2000 ms pause before get-status (the boot loader
    // erases its flash meanwhile).
    bool SendBootCommandWait(FtdiHandle hHandle, const unsigned char *pData, int nCount);
    // One frame from the boot loader into pData (kReceiveBufferSize bytes),
    // answered 0xCC when its sum matches. A wrong sum or a size below 3 (a
    // frame must carry at least one byte) is answered 0x33 and fails.
    bool BootReceivePacket(FtdiHandle hHandle, unsigned char *pData, int *pnSize);
    // Exactly nCount bytes, or an error, or a time-out after 2000 ms.
    ReadResult BootRead(FtdiHandle hHandle, unsigned char *pBuffer, int nCount);
    bool BootAck(FtdiHandle hHandle);
    bool BootNak(FtdiHandle hHandle);
    static unsigned char BootChecksum(const unsigned char *pData, int nCount);
    // The reset frame, written without waiting for its acknowledgement.
    bool SendReset(FtdiHandle hHandle);

private:
    ReadResult BootReadUntil(FtdiHandle hHandle, unsigned char *pBuffer, int nCount, qint64 nDeadline);
    bool SendCommandAndStatus(FtdiHandle hHandle, const unsigned char *pData, int nCount, int nPauseMs);
    // Waits for the acknowledgement of the frame just written.
    ReadResult WaitAck(FtdiHandle hHandle, bool *pbAcked);
    bool PurgeBoth(FtdiHandle hHandle);
    bool WriteAll(FtdiHandle hHandle, const unsigned char *pData, int nCount);
    void Show(const QString &strText);

    IFtdiApi &m_api;
    CDevicePacket &m_packet;
    IIoClock &m_clock;
    IFirmwareProgress *m_pProgress;
    QByteArray m_baEntryCode;
};
