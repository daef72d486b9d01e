/*
 * Builds one outgoing packet and collects one reply, each in its own fixed buffer. For sending,
 * the header comes first, then length and payload, then encryption, and the checksum last, because
 * it covers the bytes as they stand at that moment. A reply arrives in pieces through FeedReply,
 * which finds the preamble, learns the expected size from the length field and checks the sum over
 * the still encrypted bytes. Decryption is a separate step after acceptance and works in place, so
 * it must run once per reply.
 */
#include "io/device/devicepacket.h"

#include <algorithm>
#include <cstring>

#include "io/device/devicecipher.h"

namespace {

constexpr unsigned char kPreamble[8] = {0x55, 0xAA, 0x55, 0x11, 0x00, 0x55, 0xAA, 0xFF};

} // namespace

CDevicePacket::CDevicePacket(const CDeviceCipher &cipher)
    : m_cipher(cipher)
{
    Reset();
}

void CDevicePacket::Reset()
{
    std::memset(m_aucSend, 0, sizeof m_aucSend);
    std::memset(m_aucReply, 0, sizeof m_aucReply);
    m_nLength = 0;
    // The next header built after a reset carries counter 1, since the counter is raised before
    // use.
    m_ucCounter = 0;
    ResetReply();
}

// Counts whole 16-byte blocks only: 40 bytes give 2 blocks and the last 8 stay unencrypted. More
// than 255 blocks are never reported.
int CDevicePacket::PayloadBlocks(int nLength)
{
    if (nLength <= 0)
        return 0;
    return std::min(nLength / 16, 255);
}

std::uint32_t CDevicePacket::ByteSum(const unsigned char *pData, int nSize)
{
    std::uint32_t nSum = 0;
    for (int i = 0; i < nSize; ++i)
        nSum += pData[i];
    return nSum;
}

void CDevicePacket::BuildPacketHeader()
{
    ++m_ucCounter; // unsigned char: 255 wraps to 0
    std::memcpy(m_aucSend, kPreamble, sizeof kPreamble);
    // The length starts at zero with each header, so SetPayloadLength has to follow for any packet
    // with a payload.
    m_nLength = 0;
    m_aucSend[kOffLength] = 0;
    m_aucSend[kOffLength + 1] = 0;
    m_aucSend[kOffCounter] = m_ucCounter;
    std::memset(m_aucSend + kOffReserved, 0, kOffFixed1 - kOffReserved);
    m_aucSend[kOffFixed1] = 0x02;
    m_aucSend[kOffFixed2] = 0x01;
    // Clearing to the end of the buffer keeps bytes of a longer earlier packet out of this one.
    std::memset(m_aucSend + kOffPayload, 0, kBufferSize - kOffPayload);
}

bool CDevicePacket::SetPayloadLength(int nLength)
{
    if (nLength < 0 || nLength > kMaxPayload)
        return false;
    m_nLength = nLength;
    // Low byte first, so 300 is stored as 2C 01. A refused length leaves the previous one in
    // place.
    m_aucSend[kOffLength] = static_cast<unsigned char>(nLength & 0xFF);
    m_aucSend[kOffLength + 1] = static_cast<unsigned char>((nLength >> 8) & 0xFF);
    return true;
}

void CDevicePacket::EncryptPacket()
{
    // The first encrypted block starts at the counter. Preamble and length stay readable, which
    // lets a receiver size the packet before decrypting.
    m_cipher.EncryptBlock(m_aucSend + kOffCounter);
    const int nBlocks = PayloadBlocks(m_nLength);
    for (int i = 0; i < nBlocks; ++i)
        m_cipher.EncryptBlock(m_aucSend + kOffPayload + 16 * i);
}

void CDevicePacket::AddChecksum()
{
    const int nEnd = kHeaderSize + m_nLength;
    const std::uint32_t nSum = ByteSum(m_aucSend, nEnd);
    // The sum follows the payload directly, in three bytes with the highest first: 0x1234 is
    // written as 00 12 34.
    m_aucSend[nEnd] = static_cast<unsigned char>((nSum >> 16) & 0xFF);
    m_aucSend[nEnd + 1] = static_cast<unsigned char>((nSum >> 8) & 0xFF);
    m_aucSend[nEnd + 2] = static_cast<unsigned char>(nSum & 0xFF);
}

void CDevicePacket::ResetReply()
{
    m_nReceived = 0;
    // Until a length is known, the smallest packet, one without payload, is expected.
    m_nExpected = kOverhead;
    m_bSynchronised = false;
    m_bComplete = false;
}

void CDevicePacket::ClearReply()
{
    std::memset(m_aucReply, 0, sizeof m_aucReply);
    ResetReply();
}

int CDevicePacket::AppendReply(const unsigned char *pData, int nSize)
{
    if (!pData || nSize <= 0)
        return 0;
    // Bytes beyond the free room are not stored; the return value tells how many were taken.
    const int nTake = std::min(nSize, ReplyRoom());
    if (nTake > 0) {
        std::memcpy(m_aucReply + m_nReceived, pData, static_cast<size_t>(nTake));
        m_nReceived += nTake;
    }
    return nTake;
}

void CDevicePacket::DropReplyFront(int nCount)
{
    if (nCount <= 0)
        return;
    if (nCount >= m_nReceived) {
        m_nReceived = 0;
        return;
    }
    // Source and target overlap, so this must be memmove.
    std::memmove(m_aucReply, m_aucReply + nCount, static_cast<size_t>(m_nReceived - nCount));
    m_nReceived -= nCount;
}

void CDevicePacket::EmptyReply()
{
    m_nReceived = 0;
    m_nExpected = kOverhead;
    m_bSynchronised = false;
}

// False means the collected bytes were discarded. True can also mean that too little has arrived
// to decide, so callers must look at m_bSynchronised as well.
bool CDevicePacket::SyncReply()
{
    if (m_bSynchronised)
        return true;
    if (m_nReceived <= kSyncMinimum)
        return true;

    if (m_aucReply[0] != 0x55 || m_aucReply[1] != 0xAA) {
        // Align on the first 55 AA pair whose two bytes have both arrived;
        // failing that keep a trailing 55, which may be the start of the
        // preamble whose next byte is still on its way.
        int nStart = -1;
        for (int i = 1; i + 1 < m_nReceived; ++i) {
            if (m_aucReply[i] == 0x55 && m_aucReply[i + 1] == 0xAA) {
                nStart = i;
                break;
            }
        }
        if (nStart < 0 && m_aucReply[m_nReceived - 1] == 0x55)
            nStart = m_nReceived - 1;
        // With 00 13 55 AA at the front, nStart is 2 and two bytes are dropped. If nothing was
        // found it is still -1, and the comparison below rejects the data.
        if (nStart > 0) {
            DropReplyFront(nStart);
            // What is left may be too short to judge yet.
            if (m_nReceived <= kSyncMinimum)
                return true;
        }
    }

    // The pair 55 AA occurs a second time inside the preamble, so alignment alone proves nothing;
    // all eight bytes must match.
    if (std::memcmp(m_aucReply, kPreamble, sizeof kPreamble) != 0) {
        EmptyReply();
        return false;
    }
    const int nLength = m_aucReply[kOffLength] | (m_aucReply[kOffLength + 1] << 8);
    if (nLength > kMaxPayload) {
        // No such packet fits our buffer: a corrupt length would otherwise
        // keep the wait going for bytes that can never come.
        EmptyReply();
        return false;
    }
    m_bSynchronised = true;
    m_nExpected = nLength + kOverhead;
    return true;
}

int CDevicePacket::ReplyPayloadLength() const
{
    // Before the counter's position is reached the length field may not have arrived, so the
    // length reads as 0.
    if (m_nReceived < kOffCounter)
        return 0;
    return m_aucReply[kOffLength] | (m_aucReply[kOffLength + 1] << 8);
}

bool CDevicePacket::CheckReplySum() const
{
    const int nLength = ReplyPayloadLength();
    // These bounds come before the sum, so it reads only received bytes and stays inside the
    // buffer.
    if (m_nReceived < kOffCounter || nLength > kMaxPayload || m_nReceived < nLength + kOverhead)
        return false;
    const int nEnd = kHeaderSize + nLength;
    const std::uint32_t nSum = ByteSum(m_aucReply, nEnd);
    return m_aucReply[nEnd] == ((nSum >> 16) & 0xFF) && m_aucReply[nEnd + 1] == ((nSum >> 8) & 0xFF) &&
           m_aucReply[nEnd + 2] == (nSum & 0xFF);
}

void CDevicePacket::DecryptReply()
{
    m_cipher.DecryptBlock(m_aucReply + kOffCounter);
    // The walk never leaves the buffer, whatever the length field says.
    const int nBlocks = std::min(PayloadBlocks(ReplyPayloadLength()), (kBufferSize - kOffPayload) / 16);
    for (int i = 0; i < nBlocks; ++i)
        m_cipher.DecryptBlock(m_aucReply + kOffPayload + 16 * i);
}

// Call it with each piece as it arrives. It asks for more until the expected size is reached, then
// accepts or rejects on the checksum.
CDevicePacket::ReplyProgress CDevicePacket::FeedReply(const unsigned char *pData, int nSize)
{
    AppendReply(pData, nSize);
    if (!m_bSynchronised) {
        if (!SyncReply())
            return ReplyRejected;
        if (!m_bSynchronised)
            return ReplyGoOn;
    }
    if (m_nReceived < m_nExpected)
        return ReplyGoOn;
    if (!CheckReplySum())
        return ReplyRejected;
    m_bComplete = true;
    return ReplyAccepted;
}
