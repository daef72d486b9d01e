#include "io/dmxoutput.h"

#include <cstring>

#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/device/devicepacket.h"

namespace {
constexpr unsigned char kClassWrite = 0x20;
}

bool CDmxOutput::SendDmxUniverse(CDeviceManager &manager, CDevice *pDevice, int nPort, bool bWantInput,
                                 const unsigned char *pLevels)
{
    if (!pDevice || !pLevels || nPort < 0 || nPort > 1)
        return false;
    if (!manager.BuildPacketHeader() || !manager.SetPayloadLength(kUniverseSize))
        return false;
    unsigned char *pBuffer = manager.SendBuffer();
    pBuffer[CDevicePacket::kOffPort] = static_cast<unsigned char>(nPort + 1);
    pBuffer[CDevicePacket::kOffClass] = kClassWrite;
    pBuffer[CDevicePacket::kOffGroup] = bWantInput ? kGroupFrameInput : kGroupFrame;
    std::memcpy(pBuffer + CDevicePacket::kOffPayload, pLevels, kUniverseSize);

    if (manager.SendPacket(pDevice, bWantInput, true) != CDeviceManager::SendOk)
        return false;

    // Only an answer that really carries the three bytes replaces them; a
    // shorter one (or the empty answer of a device without a link) leaves
    // the previous inputs as they were.
    const CDevicePacket &packet = manager.Packet();
    if (bWantInput && pDevice->nLinkKind != CDevice::LinkNone && packet.ReplyPayloadLength() >= 3)
        std::memcpy(manager.InputBytes(), packet.ReplyPayload(), 3);
    return true;
}
