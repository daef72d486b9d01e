/*
 * Simulates an interface's boot loader, which a matching entry packet switches on. From then on
 * TakeBytes cuts the incoming stream into frames, checks their sums and passes them to OnFrame,
 * which applies the faults a test has set or acknowledges the frame and lets Carry run it. Answers
 * go back through the device, stamped with the clock's time. A reset command publishes the
 * collected bytes as the image and switches the loader off.
 */
#include "simbootloader.h"

#include "io/ioclock.h"
#include "simusbdevice.h"

namespace {

constexpr unsigned char kAck = 0xCC;
constexpr unsigned char kNak = 0x33;
constexpr unsigned char kOk = 0x40;
constexpr unsigned char kUnknownCommand = 0x41;
constexpr unsigned char kBadCommand = 0x42;
constexpr unsigned char kBadAddress = 0x43;

// The caller must make sure that four bytes follow from nAt. The bytes 00 00 12 34 give 0x1234.
quint32 BigEndian(const QByteArray &baData, int nAt)
{
    quint32 nValue = 0;
    for (int i = 0; i < 4; ++i)
        nValue = (nValue << 8) | quint8(baData.at(nAt + i));
    return nValue;
}

// The sum wraps at 256: F0 and 20 give 10.
unsigned char Sum(const QByteArray &baData)
{
    unsigned char ucSum = 0;
    for (char c : baData)
        ucSum = static_cast<unsigned char>(ucSum + quint8(c));
    return ucSum;
}

} // namespace

CSimBootLoader::CSimBootLoader(CSimUsbDevice &device, IIoClock &clock, const QByteArray &baEntryCode)
    : m_device(device)
    , m_clock(clock)
    , m_baEntryCode(baEntryCode)
{
    m_device.pBootLoader = this;
}

CSimBootLoader::~CSimBootLoader()
{
    // Another loader may have taken this one's place on the device, and its pointer must survive.
    if (m_device.pBootLoader == this)
        m_device.pBootLoader = nullptr;
}

void CSimBootLoader::OnPacket(const CSimDeviceEngine::CCommand &command)
{
    if (command.At(13) != 0x20 || command.At(14) != 0x40 || command.At(19) != 0x10)
        return;
    ++m_nEntryPackets;
    // A wrong code raises both counters and leaves the loader's state as it was.
    if (command.baPayload != m_baEntryCode) {
        ++m_nWrongEntryPackets;
        return;
    }
    // A right code also ends a mute and discards half-received bytes, but the per-command counts
    // that time the faults go on.
    m_bActive = true;
    m_bMute = false;
    m_bAwaitAnswer = false;
    m_baPending.clear();
    m_ucStatus = kOk;
}

bool CSimBootLoader::TakeBytes(const quint8 *pData, int nCount)
{
    // False tells the caller that the loader did not take the bytes. A muted loader takes them and
    // drops them.
    if (!m_bActive)
        return false;
    if (m_bMute)
        return true;
    m_baPending.append(reinterpret_cast<const char *>(pData), nCount);

    // Checked anew each round, because the frame just handled may have reset, muted or unplugged
    // the device.
    while (!m_baPending.isEmpty() && m_bActive && !m_bMute && m_device.bPlugged) {
        const quint8 ucFirst = quint8(m_baPending.at(0));
        // After a status frame the next non-zero byte is the host's answer to it and must not be
        // read as a frame size.
        if (m_bAwaitAnswer) {
            m_baPending.remove(0, 1);
            if (ucFirst != 0) {
                m_statusAnswers.append(ucFirst);
                m_bAwaitAnswer = false;
            }
            continue;
        }
        if (ucFirst == 0) {
            m_baPending.remove(0, 1);
            continue;
        }
        if (ucFirst < 3) {
            // No room for a command byte: not a frame.
            m_baPending.remove(0, 1);
            ++m_nBadFrames;
            Answer(false);
            continue;
        }
        // The size byte counts itself and the sum, so 03 23 23 is a complete frame for command 23.
        // A shorter rest waits for the next call.
        if (m_baPending.size() < ucFirst)
            break;
        const quint8 ucSum = quint8(m_baPending.at(1));
        const QByteArray baData = m_baPending.mid(2, ucFirst - 2);
        m_baPending.remove(0, ucFirst);
        if (Sum(baData) != ucSum) {
            ++m_nBadFrames;
            Answer(false);
            continue;
        }
        OnFrame(baData);
    }
    return true;
}

bool CSimBootLoader::Matches(const QList<SFault> &faults, unsigned char ucCommand) const
{
    for (const SFault &fault : faults) {
        // The count was raised before this test, so occurrences start at 1. Refused and ignored
        // frames count as well.
        if (fault.ucCommand == ucCommand && fault.nOccurrence == m_anSeen[ucCommand])
            return true;
    }
    return false;
}

void CSimBootLoader::OnFrame(const QByteArray &baData)
{
    const quint8 ucCommand = quint8(baData.at(0));
    ++m_anSeen[ucCommand];
    if (Matches(unplugAt, ucCommand)) {
        m_device.bPlugged = false;
        m_device.Purge();
        return;
    }
    // This silence lasts until the next right entry code, while silentOnce skips a single frame.
    if (Matches(silentFrom, ucCommand)) {
        m_bMute = true;
        return;
    }
    if (Matches(silentOnce, ucCommand))
        return;
    if (Matches(refuse, ucCommand)) {
        Answer(false);
        return;
    }
    // The acknowledgement only says that the frame arrived whole. An error in the command itself
    // shows in the status that 0x23 fetches.
    Answer(true);
    m_frames.append(baData);
    Carry(baData);
}

void CSimBootLoader::Carry(const QByteArray &baData)
{
    switch (quint8(baData.at(0))) {
    case 0x21:
        if (baData.size() != 9) {
            m_ucStatus = kBadCommand;
            return;
        }
        // Bytes 1 to 4 hold the address and 5 to 8 the length, which with the command byte makes
        // nine.
        m_nFlashAddress = BigEndian(baData, 1);
        m_nAnnounced = BigEndian(baData, 5);
        m_baFlash.clear();
        m_bDownloading = true;
        // A wrong address sets the status but still starts the download. The next data frame
        // overwrites that status, so it must be fetched before then.
        m_ucStatus = m_nFlashAddress == kExpectedAddress ? kOk : kBadAddress;
        return;
    case 0x24:
        if (!m_bDownloading) {
            m_ucStatus = kBadCommand;
            return;
        }
        m_baFlash.append(baData.mid(1));
        // With 100 bytes announced, blocks of 60 and 40 are fine and one more byte gives
        // kBadAddress.
        m_ucStatus = quint32(m_baFlash.size()) <= m_nAnnounced ? kOk : kBadAddress;
        return;
    case 0x23: {
        if (baData.size() != 1) {
            m_ucStatus = kBadCommand;
            return;
        }
        // Asking for the status does not clear it, and a forced value leaves the real one
        // untouched.
        const quint8 ucStatus = nForcedStatus >= 0 ? quint8(nForcedStatus) : m_ucStatus;
        QByteArray baFrame(nZerosBeforeStatus, '\0');
        baFrame.append(char(nStatusSizeByte >= 0 ? nStatusSizeByte : 3));
        // A normal frame for status 40 is 03 40 40. The bad sum is one too high, making it 03 41
        // 40.
        baFrame.append(char(bBadStatusSum ? ucStatus + 1 : ucStatus));
        baFrame.append(char(ucStatus));
        Queue(baFrame);
        ++m_nStatusFrames;
        m_bAwaitAnswer = true;
        return;
    }
    case 0x25:
        m_bActive = false;
        m_bDownloading = false;
        ++m_nResets;
        // The image changes only here, so an unfinished download leaves the previous one in place.
        m_baImage = m_baFlash;
        m_nImageAddress = m_nFlashAddress;
        return;
    default:
        m_ucStatus = kUnknownCommand;
        return;
    }
}

void CSimBootLoader::Answer(bool bAck)
{
    // Two pairs give four zeros, then the fixed zero and the answer byte.
    QByteArray baAnswer(2 * nZeroPairsBeforeAck, '\0');
    baAnswer.append('\0');
    baAnswer.append(char(bAck ? kAck : kNak));
    Queue(baAnswer);
}

void CSimBootLoader::Queue(const QByteArray &baBytes)
{
    m_device.Inject(baBytes, m_clock.ElapsedMs());
}
