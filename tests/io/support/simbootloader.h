#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include "simdeviceengine.h"

class CSimUsbDevice;
class IIoClock;

// The boot loader in a simulated interface's firmware, written from the
// serial boot protocol on its own (it shares nothing with our host code).
//
// Packet mode: it watches the packets the device decodes. Class 0x20, group
// 0x40, byte 19 = 0x10 with its entry code as the 16-byte payload starts the
// boot loader (the packet gets no answer); the same command with another
// payload is only counted, the device stays in packet mode.
//
// Boot mode: the bytes the host writes are frames [size][sum][data] with
// size = data length + 2 and sum = data bytes mod 256. Zero bytes between
// frames are skipped. Every frame is answered "00 CC" (taken) or "00 33"
// (wrong sum, impossible size, or a refusal fault).
// - 0x21 address(4) size(4), high byte first: erases and starts a new image
//   at that address. An address other than 0x2800 makes the status 0x43.
// - 0x24 data: appended to the image (beyond the announced size: 0x43).
// - 0x23: after its acknowledgement the status frame "03 s s"; the first
//   non-zero byte the host writes next is its answer to that frame.
// - 0x25: leaves boot mode; the image becomes the device's firmware.
// Malformed commands give status 0x42, unknown ones 0x41.
class CSimBootLoader
{
public:
    static constexpr quint32 kExpectedAddress = 0x2800;

    struct SFault
    {
        unsigned char ucCommand;
        int nOccurrence; // 1 = the first frame of that command
    };

    // Attaches itself to the device; the device must outlive it.
    CSimBootLoader(CSimUsbDevice &device, IIoClock &clock, const QByteArray &baEntryCode);
    ~CSimBootLoader();

    CSimBootLoader(const CSimBootLoader &) = delete;
    CSimBootLoader &operator=(const CSimBootLoader &) = delete;

    bool IsActive() const { return m_bActive; }

    // ---- hooks of CSimUsbDevice ----
    // Boot mode: takes the bytes (true). Packet mode: false, the engine
    // gets them.
    bool TakeBytes(const quint8 *pData, int nCount);
    // Every packet the engine decoded in packet mode.
    void OnPacket(const CSimDeviceEngine::CCommand &command);

    // ---- faults ----
    QList<SFault> refuse;       // answered 00 33 and not carried out
    QList<SFault> silentOnce;   // not heard at all (no answer, not carried out)
    QList<SFault> silentFrom;   // from this frame on the boot loader is mute
    QList<SFault> unplugAt;     // the device leaves the bus when this frame arrives
    int nForcedStatus = -1;     // every status frame reports this
    bool bBadStatusSum = false; // the status frame's sum is off by one
    int nStatusSizeByte = -1;   // written as the status frame's size byte in place of 3
    int nZeroPairsBeforeAck = 0;
    int nZerosBeforeStatus = 0;

    // ---- what it saw ----
    int EntryPackets() const { return m_nEntryPackets; }
    int WrongEntryPackets() const { return m_nWrongEntryPackets; }
    // Data of every frame taken, in order (command byte first).
    const QList<QByteArray> &Frames() const { return m_frames; }
    // Frames with a wrong sum or an impossible size.
    int BadFrames() const { return m_nBadFrames; }
    // The host's answer to each status frame.
    const QList<unsigned char> &StatusAnswers() const { return m_statusAnswers; }
    int StatusFrames() const { return m_nStatusFrames; }
    int Resets() const { return m_nResets; }
    // The firmware after the last reset, and where it was written.
    const QByteArray &Image() const { return m_baImage; }
    quint32 ImageAddress() const { return m_nImageAddress; }
    quint32 AnnouncedSize() const { return m_nAnnounced; }

private:
    void OnFrame(const QByteArray &baData);
    void Carry(const QByteArray &baData);
    void Answer(bool bAck);
    bool Matches(const QList<SFault> &faults, unsigned char ucCommand) const;
    void Queue(const QByteArray &baBytes);

    CSimUsbDevice &m_device;
    IIoClock &m_clock;
    QByteArray m_baEntryCode;
    bool m_bActive = false;
    bool m_bMute = false;
    bool m_bAwaitAnswer = false;
    QByteArray m_baPending;
    int m_anSeen[256] = {};

    int m_nEntryPackets = 0;
    int m_nWrongEntryPackets = 0;
    QList<QByteArray> m_frames;
    int m_nBadFrames = 0;
    QList<unsigned char> m_statusAnswers;
    int m_nStatusFrames = 0;
    int m_nResets = 0;

    unsigned char m_ucStatus = 0x40;
    bool m_bDownloading = false;
    QByteArray m_baFlash;
    quint32 m_nFlashAddress = 0;
    quint32 m_nAnnounced = 0;
    QByteArray m_baImage;
    quint32 m_nImageAddress = 0;
};
