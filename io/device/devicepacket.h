#pragma once

#include <cstdint>

class CDeviceCipher;

// The frame of every exchange with one of our DMX interfaces, built and read
// in place in two fixed 560-byte buffers (nothing here allocates):
//
//   0   8  preamble 55 AA 55 11 00 55 AA FF
//   8   2  payload length L, low byte first
//  10  16  command block, enciphered as one AES block
//  26   L  payload: whole 16-byte blocks enciphered (at most 255), the tail clear
//  26+L 3  24-bit sum of bytes 0 .. 25+L as sent, high byte first
//
// Command block offsets are packet offsets (kOff...). The send side is built
// by BuildPacketHeader, filled by the command, then EncryptPacket and
// AddChecksum. The reply side collects received bytes, aligns them on the
// preamble (SyncReply), checks the sum and deciphers.
//
// The cipher is owned by the caller (the device manager) and must outlive
// the packet.
class CDevicePacket
{
public:
    static constexpr int kBufferSize = 560;
    static constexpr int kHeaderSize = 26;                      // preamble, length, command block
    static constexpr int kOverhead = 29;                        // header and sum
    static constexpr int kMaxPayload = kBufferSize - kOverhead; // 531
    // SyncReply waits for more than this many bytes before it judges.
    static constexpr int kSyncMinimum = 10;

    enum Offset
    {
        kOffLength = 8,
        kOffCounter = 10,
        kOffReserved = 11,
        kOffPort = 12,
        kOffClass = 13,
        kOffGroup = 14,
        kOffConfigCode = 15,
        kOffParameter = 16,
        kOffFirmwareCode = 19,
        kOffSaCode = 20,
        kOffScene = 21,
        kOffStep = 22,   // two bytes, high first
        kOffFixed1 = 24, // 0x02
        kOffFixed2 = 25, // 0x01
        kOffPayload = 26
    };

    enum ReplyProgress
    {
        ReplyGoOn,
        ReplyAccepted,
        ReplyRejected
    };

    explicit CDevicePacket(const CDeviceCipher &cipher);

    CDevicePacket(const CDevicePacket &) = delete;
    CDevicePacket &operator=(const CDevicePacket &) = delete;

    // Counter and length 0, both buffers zeroed, reply state reset.
    void Reset();

    // ---- send side ----
    // Counts the packet (the first after Reset carries 1; 255 wraps to 0) and
    // writes offsets 0-25: preamble, length 0, counter, zeros, 0x02 0x01.
    // The payload area is zeroed too, so a byte that a command leaves unset
    // goes out as 0 and never as the previous packet's ciphertext.
    void BuildPacketHeader();
    // Sets the length field and the length value together. Refuses (false,
    // nothing changed) a length outside 0..kMaxPayload.
    bool SetPayloadLength(int nLength);
    int PayloadLength() const { return m_nLength; }
    unsigned char Counter() const { return m_ucCounter; }
    unsigned char *SendBuffer() { return m_aucSend; }
    const unsigned char *SendBuffer() const { return m_aucSend; }
    unsigned char *SendPayload() { return m_aucSend + kOffPayload; }
    // Bytes to write: L + 29.
    int SendSize() const { return m_nLength + kOverhead; }
    // Enciphers the command block and min(L / 16, 255) payload blocks in place.
    void EncryptPacket();
    // Writes the sum behind the payload; after EncryptPacket.
    void AddChecksum();

    // ---- reply side ----
    // Before each awaited answer: expected 29, nothing received, flags clear.
    void ResetReply();
    // ResetReply and every reply byte zeroed (an answer that says nothing).
    void ClearReply();
    // Appends at most the room left in the reply buffer; gives the count taken.
    int AppendReply(const unsigned char *pData, int nSize);
    // Aligns the received bytes on the preamble and takes the expected length.
    // True: synchronised, or go on reading. False: the buffer was emptied.
    bool SyncReply();
    // True when L + 29 bytes are present and their sum matches.
    bool CheckReplySum() const;
    // Deciphers the command block and whole payload blocks of the reply in
    // place, by the reply's own length field.
    void DecryptReply();
    // AppendReply, SyncReply while not synchronised, then CheckReplySum once
    // the expected bytes are in (sets the complete flag). Does not decipher.
    ReplyProgress FeedReply(const unsigned char *pData, int nSize);

    unsigned char *ReplyBuffer() { return m_aucReply; }
    const unsigned char *ReplyBuffer() const { return m_aucReply; }
    const unsigned char *ReplyPayload() const { return m_aucReply + kOffPayload; }
    // The reply's length field (0 while fewer than 10 bytes are in).
    int ReplyPayloadLength() const;
    int Received() const { return m_nReceived; }
    int Expected() const { return m_nExpected; }
    int ReplyRoom() const { return kBufferSize - m_nReceived; }
    bool IsSynchronised() const { return m_bSynchronised; }
    bool IsComplete() const { return m_bComplete; }

    // Helpers shared with the links.
    static int PayloadBlocks(int nLength);
    static std::uint32_t ByteSum(const unsigned char *pData, int nSize);

private:
    void DropReplyFront(int nCount);
    void EmptyReply();

    const CDeviceCipher &m_cipher;
    unsigned char m_aucSend[kBufferSize];
    unsigned char m_aucReply[kBufferSize];
    int m_nLength = 0;
    unsigned char m_ucCounter = 0;
    int m_nReceived = 0;
    int m_nExpected = kOverhead;
    bool m_bSynchronised = false;
    bool m_bComplete = false;
};
