/*
 * Carries packets between a manager and simulated engines without any driver. WritePacket encrypts
 * and records a packet, lets the attached engine answer at once, then feeds that answer back to
 * the packet piece by piece. Failures pass through Fail, which can retire the device.
 */
#include "scriptedlink.h"

#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/device/devicepacket.h"
#include "simdeviceengine.h"

CScriptedLink::CScriptedLink(CDeviceManager &manager, int nLinkKind)
    : m_manager(manager)
    , m_nLinkKind(nLinkKind)
{}

int CScriptedLink::Fail(CDevice *pDevice, int nResult)
{
    if (m_bDropOnFailure) {
        pDevice->bConnected = false;
        m_manager.RetireDevice(pDevice);
    }
    return nResult;
}

int CScriptedLink::WritePacket(CDevice *pDevice, CDevicePacket &packet, bool bWantReply, bool /*bWithTimeout*/)
{
    if (!pDevice->IsOpen())
        return CDeviceManager::SendNotSent;
    // The checksum is added to the packet after encryption, so this order must stay.
    packet.EncryptPacket();
    packet.AddChecksum();
    if (m_bFailWrites)
        return Fail(pDevice, CDeviceManager::SendNotSent);

    const QByteArray baBytes(reinterpret_cast<const char *>(packet.SendBuffer()), packet.SendSize());
    m_written.append(baBytes);
    // A device with no engine attached gives an empty answer, which ends as a missing reply if one
    // is wanted.
    CSimDeviceEngine *pEngine = m_engines.value(pDevice);
    const QByteArray baAnswer = pEngine ? pEngine->Receive(baBytes) : QByteArray();
    // The engine has already taken the bytes, so the hook cannot change this answer. It also runs
    // when no reply is wanted.
    if (onWritten) {
        // A copy, so that the hook may replace itself while it runs.
        const std::function<void()> hook = onWritten;
        hook();
    }
    if (!bWantReply)
        return CDeviceManager::SendOk;

    packet.ResetReply();
    // A chunk size of 64 feeds a 150-byte answer as 64, 64 and 22 bytes. An empty answer makes the
    // step 0, but then the loop is not entered.
    const int nChunk = m_nChunkSize > 0 ? m_nChunkSize : static_cast<int>(baAnswer.size());
    for (qsizetype nAt = 0; nAt < baAnswer.size(); nAt += nChunk) {
        const QByteArray baPart = baAnswer.mid(nAt, nChunk);
        switch (packet.FeedReply(reinterpret_cast<const unsigned char *>(baPart.constData()),
                                 static_cast<int>(baPart.size()))) {
        case CDevicePacket::ReplyAccepted:
            packet.DecryptReply();
            return CDeviceManager::SendOk;
        case CDevicePacket::ReplyRejected:
            // A rejected reply does not go through Fail, so the device is kept even when dropping
            // is on.
            return CDeviceManager::SendNoReply;
        case CDevicePacket::ReplyGoOn:
            break;
        }
    }
    return Fail(pDevice, CDeviceManager::SendNoReply);
}

void CScriptedLink::CloseDevices()
{
    const QList<CDevice *> devices = m_manager.Devices();
    for (CDevice *pDevice : devices) {
        if (pDevice->nLinkKind != m_nLinkKind || !pDevice->IsOpen())
            continue;
        // The close command comes before the state changes, because WritePacket sends nothing for
        // a device that is not open.
        m_manager.SendClose(pDevice);
        pDevice->nState = -1;
        pDevice->bConnected = false;
    }
}
