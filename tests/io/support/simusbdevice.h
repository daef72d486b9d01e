#pragma once

#include <QByteArray>
#include <QList>
#include <deque>
#include <memory>

class CSimBootLoader;
class CSimDeviceEngine;
class IIoClock;

// One simulated USB interface on a CSimUsbBus: what the driver reports of
// it, the device half of the packet protocol (a CSimDeviceEngine) and the
// faults a test can put between the two. Bytes written reach the engine;
// its answers wait in a receive queue and become visible at set times of the
// test clock (or after a number of queue-status calls, for split answers).
class CSimUsbDevice
{
public:
    CSimUsbDevice(int nProductId, const QByteArray &baSerial, const QByteArray &baDescription, const QByteArray &baKey,
                  IIoClock &clock);
    ~CSimUsbDevice();

    // ---- identity as the driver reports it ----
    int nProductId;
    QByteArray baSerial;
    QByteArray baDescription;
    quint32 nType = 5;
    quint32 nId = 0;
    quint32 nLocId = 0;
    bool bPlugged = true;
    bool bOpen = false; // a handle is open on it (the driver opens a device once)

    // The device half of the protocol (identity, version, input bytes, its
    // own answer spoiling and the log of decoded commands).
    CSimDeviceEngine &Engine() { return *m_pEngine; }

    // The boot loader of its firmware, when a test gives it one
    // (CSimBootLoader attaches itself): it sees every decoded packet and,
    // once started, takes the written bytes in place of the engine.
    CSimBootLoader *pBootLoader = nullptr;

    // ---- faults ----
    int nAnswerDelayMs = 0;    // answers become visible this late
    bool bNoAnswer = false;    // the engine's answers are dropped
    int nAnswerBudget = -1;    // >= 0: only this many more answers, then silence
    QByteArray baStrayPrefix;  // bytes put before every answer
    int nAnswerChunks = 1;     // answer revealed in this many parts, one per status call
    bool bBadPreamble = false; // second preamble byte spoiled
    bool bBadSum = false;      // last sum byte spoiled
    int nLengthOverride = -1;  // length field rewritten (e.g. 600) when >= 0
    int nFailWrites = 0;       // the next N writes fail
    int nShortWrites = 0;      // the next N writes take one byte less and reach nobody
    bool bPurgeFails = false;

    // ---- what the driver calls left behind ----
    int nReadTimeoutMs = 0;
    int nWriteTimeoutMs = 0;
    int nInSize = 0;
    int nOutSize = 0;
    int nPurges = 0;
    int nWrites = 0; // writes that reached the device
    qint64 nBytesWritten = 0;
    int nFrames = 0;          // DMX frames decoded (groups 0x10 and 0x12)
    QByteArray aLastFrame[2]; // payload of the last frame per port (port byte 1, 2)

    // ---- receive queue ----
    // Puts bytes in the receive queue, visible from nVisibleAtMs of the clock on.
    void Inject(const QByteArray &baBytes, qint64 nVisibleAtMs);
    // Bytes visible now (revealing one split part per call when bStatusCall).
    int Visible(bool bStatusCall);
    // Takes up to nCount visible bytes.
    int Take(quint8 *pData, int nCount);
    // Earliest time at which more bytes become visible, or -1.
    qint64 NextVisibleAt() const;
    int Queued() const;
    void Purge();

    // The driver wrote these bytes to the device.
    void Receive(const quint8 *pData, int nCount);

private:
    struct SChunk
    {
        QByteArray baBytes;
        qint64 nVisibleAtMs = 0;
        int nStatusCallsLeft = 0;
    };

    void QueueAnswer(QByteArray baAnswer);

    IIoClock &m_clock;
    std::unique_ptr<CSimDeviceEngine> m_pEngine;
    std::deque<SChunk> m_queue;
};
