/*
 * Sends a firmware image to an interface in steps that must each succeed before the next begins.
 * UploadFirmwareFile checks the image, has EnterBootLoader restart the interface, announces
 * address and size, then sends the data in small frames. Those commands run through
 * SendCommandAndStatus, which uses WriteBootFrame for the outgoing frames and BootReceivePacket
 * for the reply; all reading ends in BootReadUntil and its deadline. The entry packet and the boot
 * frames share the send buffer of m_packet, so one must be written out before the next is built.
 * The upload itself sends no reset: SendReset is a separate call.
 */
#include "io/firmware/firmwareuploader.h"

#include <QIODevice>
#include <cstring>

#include "io/device/devicepacket.h"
#include "io/firmware/ifirmwareprogress.h"
#include "io/ioclock.h"

namespace {

constexpr unsigned char kClassWrite = 0x20;
constexpr unsigned char kGroupFirmware = 0x40;
constexpr unsigned char kCodeEnterBootLoader = 0x10;
// The size byte counts itself and the sum byte.
constexpr int kFrameOverhead = 2;
// The size byte tops out at 255, which leaves 253 for the data, command byte included.
constexpr int kMaxFrameData = 255 - kFrameOverhead;
// A status frame carries at least the status byte.
constexpr int kMinReceivedSize = 3;

// Shifts make the result independent of the host's byte order: 0x2800 becomes 00 00 28 00. pOut
// needs room for four bytes.
void PutBigEndian(unsigned char *pOut, quint32 nValue)
{
    pOut[0] = static_cast<unsigned char>(nValue >> 24);
    pOut[1] = static_cast<unsigned char>(nValue >> 16);
    pOut[2] = static_cast<unsigned char>(nValue >> 8);
    pOut[3] = static_cast<unsigned char>(nValue);
}

} // namespace

CFirmwareUploader::CFirmwareUploader(IFtdiApi &api, CDevicePacket &packet, IIoClock &clock,
                                     IFirmwareProgress *pProgress, const QByteArray &baEntryCode)
    : m_api(api)
    , m_packet(packet)
    , m_clock(clock)
    , m_pProgress(pProgress)
    , m_baEntryCode(baEntryCode)
{}

QString CFirmwareUploader::NoEntryCodeText()
{
    return QStringLiteral(
        "DeviceIo.ini has no valid BootLoaderCode (32 hexadecimal digits): the firmware cannot be updated.");
}

void CFirmwareUploader::Show(const QString &strText)
{
    if (m_pProgress)
        m_pProgress->SetText(strText);
}

// The data 24 F0 adds up to 0x114 and gives 0x14. With nCount 0 the result is 0 and pData is not
// touched, so it may be null.
unsigned char CFirmwareUploader::BootChecksum(const unsigned char *pData, int nCount)
{
    unsigned int nSum = 0;
    for (int i = 0; i < nCount; ++i)
        nSum += pData[i];
    return static_cast<unsigned char>(nSum & 0xFF);
}

bool CFirmwareUploader::WriteAll(FtdiHandle hHandle, const unsigned char *pData, int nCount)
{
    int nWritten = 0;
    // A write that moved part of the bytes lost the rest: as bad as a refusal.
    return m_api.Write(hHandle, pData, nCount, &nWritten) == kFtdiOk && nWritten == nCount;
}

// Shows its own text on failure, so a caller only decides whether to go on: EnterBootLoader does,
// WriteBootFrame gives up.
bool CFirmwareUploader::PurgeBoth(FtdiHandle hHandle)
{
    if (m_api.Purge(hHandle, kFtdiPurgeRx | kFtdiPurgeTx) == kFtdiOk)
        return true;
    Show(QStringLiteral("Failed to Flush Buffers"));
    return false;
}

// ---------------------------------------------------------------- upload

bool CFirmwareUploader::UploadFirmwareFile(FtdiHandle hHandle, QIODevice &file, quint32 nAddress)
{
    // 1. The whole image, checked against what the file says it holds.
    const qint64 nFileSize = file.size();
    // The upper bound also keeps the later cast of the size to int lossless.
    if (nFileSize < 0 || nFileSize > kMaxImageSize)
        return false;
    const QByteArray baImage = file.read(nFileSize);
    // After a short read the announced size would exceed the data that follows, so the upload ends
    // before the interface is touched.
    if (baImage.size() != nFileSize)
        return false;
    const auto *pImage = reinterpret_cast<const unsigned char *>(baImage.constData());
    const int nImageSize = int(baImage.size());

    // 2. The boot loader.
    Show(QStringLiteral("Initializing Interface"));
    if (!EnterBootLoader(hHandle))
        return false;

    // 3. Download command: address and size, high byte first.
    Show(QStringLiteral("Erasing Flash..."));
    unsigned char aucDownload[9];
    aucDownload[0] = kCommandDownload;
    // Address in bytes 1 to 4, size in 5 to 8: an image of 40 bytes ends the command with 00 00 00
    // 28.
    PutBigEndian(aucDownload + 1, nAddress);
    PutBigEndian(aucDownload + 5, quint32(nImageSize));
    if (!SendBootCommandWait(hHandle, aucDownload, int(sizeof aucDownload)))
        return false;
    Show(QStringLiteral("...Succeeded"));

    // 4. The image in frames of at most 16 bytes after the command byte.
    unsigned char aucData[1 + kMaxDataPerFrame];
    aucData[0] = kCommandSendData;
    int nSent = 0;
    // An image of 40 bytes goes out in chunks of 16, 16 and 8; a full chunk makes 17 data bytes
    // with the command byte and a size byte of 19. The frames carry no offset, so their order
    // alone places the bytes, and nSent moves on only after the status frame reported success.
    while (nSent < nImageSize) {
        const int nRemaining = nImageSize - nSent;
        Show(QStringLiteral("Uploading... (Remaining Bytes: %1)").arg(nRemaining));
        const int nChunk = qMin(nRemaining, kMaxDataPerFrame);
        memcpy(aucData + 1, pImage + nSent, size_t(nChunk));
        if (!SendBootCommand(hHandle, aucData, 1 + nChunk)) {
            Show(QStringLiteral("Failed to Send Packet data"));
            return false;
        }
        nSent += nChunk;
    }

    // 5.
    Show(QStringLiteral("Uploading... (Remaining Bytes: %1)").arg(0));
    return true;
}

bool CFirmwareUploader::EnterBootLoader(FtdiHandle hHandle)
{
    // Checked first because the memcpy below reads kEntryCodeSize bytes whatever the array holds.
    if (!IsValidEntryCode(m_baEntryCode))
        return false;
    m_packet.BuildPacketHeader();
    m_packet.SetPayloadLength(kEntryCodeSize);
    unsigned char *pBuffer = m_packet.SendBuffer();
    pBuffer[CDevicePacket::kOffClass] = kClassWrite;
    pBuffer[CDevicePacket::kOffGroup] = kGroupFirmware;
    pBuffer[CDevicePacket::kOffFirmwareCode] = kCodeEnterBootLoader;
    memcpy(m_packet.SendPayload(), m_baEntryCode.constData(), kEntryCodeSize);
    // Header fields and payload must be complete by now; a byte changed later would go out without
    // having passed through these two calls.
    m_packet.EncryptPacket();
    m_packet.AddChecksum();
    if (!WriteAll(hHandle, m_packet.SendBuffer(), m_packet.SendSize()))
        return false;

    // The interface restarts into its boot loader; whatever it said before
    // that is not part of the boot protocol.
    m_clock.SleepMs(kPauseMs);
    PurgeBoth(hHandle);
    return true;
}

bool CFirmwareUploader::SendReset(FtdiHandle hHandle)
{
    const unsigned char ucReset = kCommandReset;
    // True means only that the driver took the three bytes 03 25 25.
    return WriteBootFrame(hHandle, &ucReset, 1, false);
}

// ---------------------------------------------------------------- frames

bool CFirmwareUploader::WriteBootFrame(FtdiHandle hHandle, const unsigned char *pData, int nCount, bool bWaitAck)
{
    if (nCount < 0 || nCount > kMaxFrameData || (!pData && nCount > 0))
        return false;
    // Only a time-out leads to another pass; a refusal or a failed read, write or purge ends the
    // call at once. Four waits of 2000 ms make about 8 seconds for a silent interface.
    for (int nSend = 1; nSend <= kMaxSends; ++nSend) {
        unsigned char *pFrame = m_packet.SendBuffer();
        pFrame[0] = static_cast<unsigned char>(nCount + kFrameOverhead);
        pFrame[1] = BootChecksum(pData, nCount);
        if (nCount > 0)
            memmove(pFrame + kFrameOverhead, pData, size_t(nCount));
        if (!WriteAll(hHandle, pFrame, nCount + kFrameOverhead))
            return false;
        if (!bWaitAck)
            return true;

        bool bAcked = false;
        const ReadResult eResult = WaitAck(hHandle, &bAcked);
        if (eResult == ReadError)
            return false;
        if (eResult == ReadOk)
            return bAcked;

        Show(QStringLiteral("Timeout Error - Retrying"));
        // A late acknowledgement left in the queue would be taken for the answer to the next send.
        if (!PurgeBoth(hHandle))
            return false;
    }
    return false;
}

// Any nonzero second byte other than 0xCC counts as a refusal. *pbAcked is set only together with
// ReadOk.
CFirmwareUploader::ReadResult CFirmwareUploader::WaitAck(FtdiHandle hHandle, bool *pbAcked)
{
    // Zero pairs mean "not yet"; they do not extend the wait.
    const qint64 nDeadline = m_clock.ElapsedMs() + kReadTimeoutMs;
    for (;;) {
        unsigned char aucAnswer[2] = {0, 0};
        const ReadResult eResult = BootReadUntil(hHandle, aucAnswer, 2, nDeadline);
        if (eResult != ReadOk)
            return eResult;
        if (aucAnswer[1] != 0) {
            *pbAcked = aucAnswer[1] == kAck;
            return ReadOk;
        }
        // An interface that keeps sending zeros must not hold us either.
        if (m_clock.ElapsedMs() >= nDeadline)
            return ReadTimeout;
        m_clock.Spin();
    }
}

bool CFirmwareUploader::SendBootCommand(FtdiHandle hHandle, const unsigned char *pData, int nCount)
{
    return SendCommandAndStatus(hHandle, pData, nCount, 0);
}

bool CFirmwareUploader::SendBootCommandWait(FtdiHandle hHandle, const unsigned char *pData, int nCount)
{
    return SendCommandAndStatus(hHandle, pData, nCount, kPauseMs);
}

// One exchange: the command frame, the get-status frame, then the interface's status frame. An
// acknowledged command is not yet a success; the first status byte decides.
bool CFirmwareUploader::SendCommandAndStatus(FtdiHandle hHandle, const unsigned char *pData, int nCount, int nPauseMs)
{
    if (!WriteBootFrame(hHandle, pData, nCount, true))
        return false;
    if (nPauseMs > 0)
        m_clock.SleepMs(nPauseMs);

    const unsigned char ucGetStatus = kCommandGetStatus;
    if (!WriteBootFrame(hHandle, &ucGetStatus, 1, true)) {
        Show(QStringLiteral("Failed to Get Status"));
        return false;
    }

    unsigned char aucStatus[kReceiveBufferSize];
    int nSize = 0;
    if (!BootReceivePacket(hHandle, aucStatus, &nSize) || nSize < 1) {
        Show(QStringLiteral("Failed to Get Packet"));
        return false;
    }
    if (aucStatus[0] != kStatusSuccess) {
        Show(QStringLiteral("Failed to get download command Return Code: %1").arg(int(aucStatus[0])));
        return false;
    }
    return true;
}

// The size byte, the sum and the data each get their own 2000 ms, so one frame can take about 6
// seconds. On failure pData may already hold bytes, but *pnSize stays 0.
bool CFirmwareUploader::BootReceivePacket(FtdiHandle hHandle, unsigned char *pData, int *pnSize)
{
    *pnSize = 0;

    // Zero bytes may come before the frame; they do not extend the wait.
    const qint64 nDeadline = m_clock.ElapsedMs() + kReadTimeoutMs;
    unsigned char ucSize = 0;
    for (;;) {
        if (BootReadUntil(hHandle, &ucSize, 1, nDeadline) != ReadOk)
            return false;
        if (ucSize != 0)
            break;
        if (m_clock.ElapsedMs() >= nDeadline)
            return false;
        m_clock.Spin();
    }
    if (ucSize < kMinReceivedSize) {
        // No room for a sum and a status byte: not a frame we can take.
        BootNak(hHandle);
        return false;
    }

    unsigned char ucSum = 0;
    if (BootRead(hHandle, &ucSum, 1) != ReadOk)
        return false;
    // At most 253 data bytes: the buffer holds 256.
    const int nData = ucSize - kFrameOverhead;
    if (BootRead(hHandle, pData, nData) != ReadOk)
        return false;

    if (BootChecksum(pData, nData) != ucSum) {
        // A spoiled status must never pass for the one we wanted.
        BootNak(hHandle);
        return false;
    }
    if (!BootAck(hHandle))
        return false;
    *pnSize = nData;
    return true;
}

bool CFirmwareUploader::BootAck(FtdiHandle hHandle)
{
    const unsigned char ucAck = kAck;
    return WriteAll(hHandle, &ucAck, 1);
}

bool CFirmwareUploader::BootNak(FtdiHandle hHandle)
{
    const unsigned char ucNak = kNak;
    return WriteAll(hHandle, &ucNak, 1);
}

// ---------------------------------------------------------------- reading

CFirmwareUploader::ReadResult CFirmwareUploader::BootRead(FtdiHandle hHandle, unsigned char *pBuffer, int nCount)
{
    return BootReadUntil(hHandle, pBuffer, nCount, m_clock.ElapsedMs() + kReadTimeoutMs);
}

// Collects the bytes in as many driver reads as it takes. The deadline is checked only after a
// pass that brought nothing, so bytes already queued are still taken once it has passed. After an
// error or time-out, bytes read so far are gone from the driver's queue.
CFirmwareUploader::ReadResult CFirmwareUploader::BootReadUntil(FtdiHandle hHandle, unsigned char *pBuffer, int nCount,
                                                               qint64 nDeadline)
{
    int nTotal = 0;
    while (nTotal < nCount) {
        int nWaiting = 0;
        if (m_api.GetQueueStatus(hHandle, &nWaiting) != kFtdiOk)
            return ReadError;
        if (nWaiting > 0) {
            // Only what is there: the driver's read would otherwise wait its
            // own time-out on top of ours.
            const int nWanted = qMin(nWaiting, nCount - nTotal);
            int nRead = 0;
            if (m_api.Read(hHandle, pBuffer + nTotal, nWanted, &nRead) != kFtdiOk)
                return ReadError;
            // nTotal indexes pBuffer, so a count outside 0 .. nWanted must not reach it. With 0
            // the code falls through to the deadline, and a queue that reports bytes but delivers
            // none still times out.
            nRead = qBound(0, nRead, nWanted);
            nTotal += nRead;
            if (nRead > 0)
                continue;
        }
        if (m_clock.ElapsedMs() >= nDeadline)
            return ReadTimeout;
        m_clock.Spin();
    }
    return ReadOk;
}
