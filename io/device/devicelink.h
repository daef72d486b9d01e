#pragma once

class CDevice;
class CDevicePacket;

// The seam between the device manager and one way of reaching interfaces
// (USB through the D2XX-shaped layer, UDP for network interfaces, or an
// in-memory script in the tests). The manager builds every packet; a link
// only moves its bytes.
//
// Contract of WritePacket, called by CDeviceManager::SendPacket only:
// - The manager has already refused removed devices, devices of another link
//   kind, a second command while one is in flight and a manager without
//   device key; the link sees one exchange at a time.
// - On entry the send buffer holds the packet in clear: header, command block
//   and payload, SendSize() = L + 29 bytes. The link checks its own device
//   state first (USB state counter, network connected flag) and gives 2
//   without sending when the device cannot take it. Otherwise it calls
//   EncryptPacket() and AddChecksum() on the packet and writes SendSize()
//   bytes from SendBuffer().
// - When bWantReply is set it calls ResetReply(), feeds what arrives through
//   FeedReply() (or AppendReply/SyncReply/CheckReplySum in the same order)
//   and, once accepted, DecryptReply(): on 0 the reply buffer holds the
//   answer deciphered, payload byte k at offset 26 + k, with its L in
//   offsets 8-9. bWithTimeout asks for the five-second limit on the wait.
//   All waiting uses the manager's IIoClock.
// - Result: 0 sent (and answered when asked), 2 not sent, 3 no valid answer.
// - A link never frees a device inside WritePacket: where the link drops a
//   device (a failed network send, a network reply that never came) it calls
//   CDeviceManager::RetireDevice, which unlists it and keeps it alive for the
//   callers that still hold it.
//
// CloseDevices sends the close command (CDeviceManager::SendClose) to every
// open device of its kind and releases their handles; the devices stay listed,
// the manager deletes them afterwards (CDeviceManager::CloseAllDevices).
//
// PrepareShutdown is called by the manager's destructor before it closes the
// devices: from then on CloseDevices must not process events (a handler
// would run in a half-destroyed owner), so it sends without waiting.
//
// Opening is the link's own business. A link that opens a device lists it
// (CDeviceManager::AddDevice) and runs CDeviceManager::IdentifyDevice on it,
// with the hello answer's payload, before giving it to its caller; nothing is
// opened while CDeviceManager::HasDeviceKey() is false.
class IDeviceLink
{
public:
    virtual ~IDeviceLink() = default;

    // CDevice::LinkUsb or CDevice::LinkNetwork.
    virtual int LinkKind() const = 0;
    virtual int WritePacket(CDevice *pDevice, CDevicePacket &packet, bool bWantReply, bool bWithTimeout) = 0;
    virtual void CloseDevices() = 0;
    virtual void PrepareShutdown() {}
};
