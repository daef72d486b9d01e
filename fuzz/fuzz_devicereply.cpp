// Arbitrary bytes, in arbitrary chunks, through the reply side of the device
// packet: resynchronisation, sum check and decipherment must stay inside the
// 560-byte buffer whatever arrives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "io/device/devicecipher.h"
#include "io/device/devicepacket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData, std::size_t nSize)
{
    static const unsigned char kKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    static CDeviceCipher cipher;
    if (!cipher.HasKey())
        cipher.SetKey(kKey);

    CDevicePacket packet(cipher);
    packet.ResetReply();
    std::size_t nAt = 0;
    while (nAt < nSize) {
        // One control byte: chunk size and whether to poke the checks directly.
        const std::uint8_t ucControl = pData[nAt++];
        const std::size_t nChunk = std::min<std::size_t>(1 + (ucControl & 0x3F), nSize - nAt);
        const CDevicePacket::ReplyProgress eProgress = packet.FeedReply(pData + nAt, static_cast<int>(nChunk));
        nAt += nChunk;
        if (packet.Received() < 0 || packet.Received() > CDevicePacket::kBufferSize)
            std::abort();
        if (packet.IsSynchronised() && packet.Expected() > CDevicePacket::kBufferSize)
            std::abort();
        if (ucControl & 0x40)
            (void)packet.CheckReplySum();
        if (eProgress == CDevicePacket::ReplyAccepted || (ucControl & 0x80)) {
            packet.DecryptReply();
            (void)packet.ReplyPayloadLength();
        }
        if (eProgress != CDevicePacket::ReplyGoOn)
            packet.ResetReply();
        (void)packet.SyncReply();
    }
    return 0;
}
