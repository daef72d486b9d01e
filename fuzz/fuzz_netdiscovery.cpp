// Arbitrary datagrams through what the network link does with a discovery
// answer: packet checks, decipherment, the address text and the address
// pattern. Nothing may read outside the buffers whatever the length field says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "io/device/devicecipher.h"
#include "io/device/devicepacket.h"
#include "io/net/networklink.h"
#include "io/net/privateaddressfilter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData, std::size_t nSize)
{
    static const unsigned char kKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    static CDeviceCipher cipher;
    static const CPrivateAddressFilter filter;
    if (!cipher.HasKey())
        cipher.SetKey(kKey);
    if (nSize > std::size_t(CDevicePacket::kBufferSize))
        return 0; // the link drops larger datagrams unread

    CDevicePacket packet(cipher);
    packet.ResetReply();
    if (packet.FeedReply(pData, int(nSize)) != CDevicePacket::ReplyAccepted)
        return 0;
    packet.DecryptReply();
    const QString strIp = CNetworkLink::DiscoveryAddressText(packet.ReplyPayload(), packet.ReplyPayloadLength());
    if (strIp.size() > CNetworkLink::kAddressTextMax)
        std::abort();
    (void)filter.Matches(strIp);
    // And straight from the raw bytes, as if they were a payload.
    (void)CNetworkLink::DiscoveryAddressText(pData, int(nSize));
    return 0;
}
