#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <functional>

#include "io/device/devicelink.h"

class CDeviceManager;
class CSimDeviceEngine;

// A link that joins a manager to simulated interfaces in memory. Each device
// is attached to an engine; the written bytes go to it and its answer comes
// back, cut into chunks of a chosen size as a driver would hand them over.
// It keeps every packet written, can fail writes, can drop a device that
// failed (as the network link does) and can run a hook between the write and
// the answer, where a real network wait would process events.
class CScriptedLink : public IDeviceLink
{
public:
    CScriptedLink(CDeviceManager &manager, int nLinkKind);

    void Attach(CDevice *pDevice, CSimDeviceEngine *pEngine) { m_engines.insert(pDevice, pEngine); }

    int LinkKind() const override { return m_nLinkKind; }
    int WritePacket(CDevice *pDevice, CDevicePacket &packet, bool bWantReply, bool bWithTimeout) override;
    void CloseDevices() override;

    const QList<QByteArray> &Written() const { return m_written; }
    void ClearWritten() { m_written.clear(); }
    // 0 hands the whole answer over at once.
    void SetChunkSize(int nBytes) { m_nChunkSize = nBytes; }
    void SetFailWrites(bool bFail) { m_bFailWrites = bFail; }
    // A failed write or a missing answer retires the device.
    void SetDropOnFailure(bool bDrop) { m_bDropOnFailure = bDrop; }
    // Runs after the bytes went out, before the answer is read.
    std::function<void()> onWritten;

private:
    int Fail(CDevice *pDevice, int nResult);

    CDeviceManager &m_manager;
    int m_nLinkKind;
    QHash<CDevice *, CSimDeviceEngine *> m_engines;
    QList<QByteArray> m_written;
    int m_nChunkSize = 0;
    bool m_bFailWrites = false;
    bool m_bDropOnFailure = false;
};
