#include "simusbdevice.h"

#include "io/ioclock.h"
#include "simbootloader.h"
#include "simdeviceengine.h"

namespace {
constexpr int kOffGroup = 14;
constexpr int kOffPort = 12;
constexpr unsigned char kGroupFrame = 0x10;
constexpr unsigned char kGroupFrameInput = 0x12;
} // namespace

CSimUsbDevice::CSimUsbDevice(int nProductIdIn, const QByteArray &baSerialIn, const QByteArray &baDescriptionIn,
                             const QByteArray &baKey, IIoClock &clock)
    : nProductId(nProductIdIn)
    , baSerial(baSerialIn)
    , baDescription(baDescriptionIn)
    , nId((0x0403u << 16) | quint32(nProductIdIn))
    , m_clock(clock)
    , m_pEngine(std::make_unique<CSimDeviceEngine>(baKey))
{}

CSimUsbDevice::~CSimUsbDevice() = default;

void CSimUsbDevice::Inject(const QByteArray &baBytes, qint64 nVisibleAtMs)
{
    SChunk chunk;
    chunk.baBytes = baBytes;
    chunk.nVisibleAtMs = nVisibleAtMs;
    m_queue.push_back(chunk);
}

int CSimUsbDevice::Visible(bool bStatusCall)
{
    int nVisible = 0;
    const qint64 nNow = m_clock.ElapsedMs();
    for (SChunk &chunk : m_queue) {
        if (chunk.nVisibleAtMs > nNow)
            break;
        if (chunk.nStatusCallsLeft > 0) {
            // A split answer shows one more part with each status call.
            if (!bStatusCall)
                break;
            --chunk.nStatusCallsLeft;
            bStatusCall = false;
            if (chunk.nStatusCallsLeft > 0)
                break;
        }
        nVisible += int(chunk.baBytes.size());
    }
    return nVisible;
}

int CSimUsbDevice::Take(quint8 *pData, int nCount)
{
    const int nVisible = Visible(false);
    int nTaken = 0;
    while (nTaken < nCount && nTaken < nVisible && !m_queue.empty()) {
        SChunk &chunk = m_queue.front();
        const int nTake = qMin(nCount - nTaken, int(chunk.baBytes.size()));
        memcpy(pData + nTaken, chunk.baBytes.constData(), size_t(nTake));
        nTaken += nTake;
        chunk.baBytes.remove(0, nTake);
        if (chunk.baBytes.isEmpty())
            m_queue.pop_front();
    }
    return nTaken;
}

qint64 CSimUsbDevice::NextVisibleAt() const
{
    const qint64 nNow = m_clock.ElapsedMs();
    for (const SChunk &chunk : m_queue) {
        if (chunk.nVisibleAtMs > nNow)
            return chunk.nVisibleAtMs;
    }
    return -1;
}

int CSimUsbDevice::Queued() const
{
    int nQueued = 0;
    for (const SChunk &chunk : m_queue)
        nQueued += int(chunk.baBytes.size());
    return nQueued;
}

void CSimUsbDevice::Purge()
{
    m_queue.clear();
}

void CSimUsbDevice::Receive(const quint8 *pData, int nCount)
{
    ++nWrites;
    nBytesWritten += nCount;
    if (pBootLoader && pBootLoader->TakeBytes(pData, nCount))
        return;
    const int nFirstNew = int(m_pEngine->Log().size());
    const QByteArray baAnswer = m_pEngine->Receive(QByteArray(reinterpret_cast<const char *>(pData), nCount));
    const auto &log = m_pEngine->Log();
    for (int i = nFirstNew; i < log.size(); ++i) {
        const unsigned char ucGroup = log.at(i).At(kOffGroup);
        const int nPort = log.at(i).At(kOffPort);
        if ((ucGroup == kGroupFrame || ucGroup == kGroupFrameInput) && (nPort == 1 || nPort == 2)) {
            ++nFrames;
            aLastFrame[nPort - 1] = log.at(i).baPayload;
        }
        if (pBootLoader)
            pBootLoader->OnPacket(log.at(i));
    }
    // An interface that jumped into its boot loader answers nothing more.
    const bool bBooting = pBootLoader && pBootLoader->IsActive();
    if (baAnswer.isEmpty() || bNoAnswer || bBooting || nAnswerBudget == 0)
        return;
    if (nAnswerBudget > 0)
        --nAnswerBudget;
    QueueAnswer(baAnswer);
}

void CSimUsbDevice::QueueAnswer(QByteArray baAnswer)
{
    // Preamble, length and sum travel in clear, so the faults are byte edits.
    if (bBadPreamble && baAnswer.size() > 1)
        baAnswer[1] = char(0x00);
    if (nLengthOverride >= 0 && baAnswer.size() > 9) {
        baAnswer[8] = char(nLengthOverride & 0xFF);
        baAnswer[9] = char((nLengthOverride >> 8) & 0xFF);
    }
    if (bBadSum && !baAnswer.isEmpty())
        baAnswer[baAnswer.size() - 1] = char(baAnswer.at(baAnswer.size() - 1) ^ 0x5A);
    baAnswer.prepend(baStrayPrefix);

    const qint64 nAt = m_clock.ElapsedMs() + nAnswerDelayMs;
    const int nParts = qMax(1, nAnswerChunks);
    const int nPartSize = (int(baAnswer.size()) + nParts - 1) / nParts;
    for (int i = 0; i < nParts && !baAnswer.isEmpty(); ++i) {
        SChunk chunk;
        chunk.baBytes = baAnswer.left(nPartSize);
        baAnswer.remove(0, nPartSize);
        chunk.nVisibleAtMs = nAt;
        chunk.nStatusCallsLeft = nParts > 1 ? 1 : 0;
        m_queue.push_back(chunk);
    }
}
