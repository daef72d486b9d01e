// The stand-alone memory commands: the formats of a show in a unit's memory,
// their commands (group 0x50) and the memory a show needs.
#include "io/device/devicemanager.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <QDateTime>

#include "io/device/device.h"
#include "io/device/devicedatetime.h"
#include "io/ioclock.h"

namespace {

constexpr unsigned char kClassWrite = 0x20;
constexpr unsigned char kGroupStandAlone = 0x50;
constexpr unsigned char kCodeBegin = 0x10;
constexpr unsigned char kCodeHeader = 0x20;
constexpr unsigned char kCodeReadHeader = 0x21;
constexpr unsigned char kCodeBitmap = 0x30;
constexpr unsigned char kCodeClassMap = 0x32;
constexpr unsigned char kCodePairs = 0x40;
constexpr unsigned char kCodeSceneHeader = 0x50;
constexpr unsigned char kCodeReadSceneHeader = 0x51;
constexpr unsigned char kCodeOptions = 0x60;
constexpr unsigned char kCodeStep = 0x70;
constexpr unsigned char kCodeEnd = 0x80;
constexpr unsigned char kCodeReadMemorySize = 0xB0;

constexpr int kHeaderConfigBytes = 5;
// Each step starts with two words, fade and wait, before its levels.
constexpr int kStepHead = 4;

// Channel counts by header index, class 2 in the second row and every other class in the first.
// SaCountToIndex takes the first entry that is large enough, so each row must stay in ascending
// order. The repeated 512 at the end means encoding picks index 13, while 14 and 15 still decode.
constexpr int kCountTable[2][16] = {
    {0, 4, 8, 12, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 124, 132},
    {0, 16, 32, 64, 96, 128, 150, 192, 224, 256, 320, 384, 448, 512, 512, 512},
};

const int *CountTable(int nClass)
{
    return kCountTable[nClass == 2 ? 1 : 0];
}

// High byte first, so 300 becomes 01 2C. Bits above the low sixteen are dropped. The packet's own
// length field uses the opposite byte order.
void PutWord(unsigned char *pOut, int nValue)
{
    pOut[0] = static_cast<unsigned char>((nValue >> 8) & 0xFF);
    pOut[1] = static_cast<unsigned char>(nValue & 0xFF);
}

int WordAt(const unsigned char *pData)
{
    return (pData[0] << 8) | pData[1];
}

unsigned char Low(int nValue)
{
    return static_cast<unsigned char>(nValue & 0xFF);
}

// A summer row's date back from the header: the row gives the year, the
// packed value month and day.
bool RowDate(quint16 nPacked, int nYear, QDate &date)
{
    // Month and day are stored from zero: 0x021B gives month 2 + 1 = 3 and day 27 + 1 = 28. The
    // top four bits are ignored because the caller supplies the year.
    const int nMonth = ((nPacked >> 8) & 0x0F) + 1;
    const int nDay = (nPacked & 0xFF) + 1;
    if (nMonth > 12)
        return false;
    // The day byte can reach 256 after the addition, and short months have fewer days; QDate's
    // validity test rejects both.
    const QDate result(nYear, nMonth, nDay);
    if (!result.isValid())
        return false;
    date = result;
    return true;
}

} // namespace

// ---------------------------------------------------------------- formats

int CDeviceManager::SaChannelCount(int nClass, int nIndex)
{
    // The index comes from a four-bit field, and anything outside it counts as no channels.
    if (nIndex < 0 || nIndex > 15)
        return 0;
    return CountTable(nClass)[nIndex];
}

// Rounds a count up to the next one the class can announce. A count of 20 gives index 5 and 24
// channels for class 1, but index 2 and 32 channels for class 2. Zero or less gives index 0. Above
// the last entry, 132 or 512, it fails and leaves both outputs alone.
bool CDeviceManager::SaCountToIndex(int nClass, int nCount, int &nIndex, int &nEntry)
{
    const int *pTable = CountTable(nClass);
    for (int i = 0; i < 16; ++i) {
        if (pTable[i] >= nCount) {
            nIndex = i;
            nEntry = pTable[i];
            return true;
        }
    }
    return false;
}

// Besides filling pOut, this rounds the channel counts held in m_saScratch.header. WriteSaStep
// takes its level count from there, so the header has to be encoded before the steps for the two
// to agree.
bool CDeviceManager::EncodeSaHeader(int nClass, unsigned char *pOut)
{
    CSaScratch::CHeader &header = m_saScratch.header;
    int nIndex1 = 0;
    int nEntry1 = 0;
    int nIndex2 = 0;
    int nEntry2 = 0;
    // A count the class cannot hold would announce one count in the header
    // while every step carries another: refuse it whole.
    if (!SaCountToIndex(nClass, header.nChannels1, nIndex1, nEntry1) ||
        !SaCountToIndex(nClass, header.nChannels2, nIndex2, nEntry2))
        return false;
    header.nIndex1 = nIndex1;
    header.nChannels1 = nEntry1;
    header.nIndex2 = nIndex2;
    header.nChannels2 = nEntry2;

    // One nibble per port, the first port high: 24 channels and none on class 1 are indexes 5 and
    // 0, giving 0x50.
    pOut[0] = static_cast<unsigned char>((nIndex1 << 4) | nIndex2);
    pOut[1] = Low(header.nScenes);
    pOut[2] = Low(header.nStartScene);
    // Bits 7 and 6 hold the port 2 value, bit 5 the summer flag and bit 4 master or slave. Values
    // 2, 1 and 0 give 0x80 + 0x20 = 0xA0. The masks keep an oversized value from spilling into its
    // neighbour.
    pOut[3] = static_cast<unsigned char>(((header.nPort2Value & 0x03) << 6) | ((header.nSummer & 0x01) << 5) |
                                         ((header.nMasterSlave & 0x01) << 4));
    pOut[4] = Low(header.nRunning);

    unsigned char *pDates = pOut + kHeaderConfigBytes;
    if (nClass == 2) {
        // A unit finds its row through the wrapped year of its own clock, so
        // slot k carries the year of the unit's cycle with that year field:
        // a unit in 2026 reads slot 0 and must find 2026's days there.
        const QDate today = m_clock.CurrentDateTime().date();
        for (int i = 0; i < CSaScratch::kHeaderSlots; ++i) {
            QDate start;
            QDate end;
            SummerPeriod(SummerSlotYear(i, today), start, end);
            // Four bytes per slot, start before end: slot 3 has its start at byte 12 and its end
            // at byte 14.
            PutWord(header.aucDates + 4 * i, PackDeviceDate(start));
            PutWord(header.aucDates + 4 * i + 2, PackDeviceDate(end));
        }
        std::memcpy(pDates, header.aucDates, CSaScratch::kHeaderDateBytes);
    } else {
        // Without a clock the pairs mean nothing to the unit: zeros, never
        // whatever was packed or read before.
        std::memset(pDates, 0, CSaScratch::kHeaderDateBytes);
    }
    return true;
}

bool CDeviceManager::DecodeSaHeader(int nClass, const unsigned char *pData, int nLength)
{
    // The five configuration bytes are enough for a successful decode; the date pairs are
    // optional.
    if (!pData || nLength < kHeaderConfigBytes)
        return false;
    CSaScratch::CHeader &header = m_saScratch.header;
    header.nIndex1 = pData[0] >> 4;
    header.nIndex2 = pData[0] & 0x0F;
    // The counts are looked up from the indexes, so both agree with the class's table after a
    // read.
    header.nChannels1 = SaChannelCount(nClass, header.nIndex1);
    header.nChannels2 = SaChannelCount(nClass, header.nIndex2);
    header.nScenes = pData[1];
    header.nStartScene = pData[2];
    header.nPort2Value = pData[3] >> 6;
    header.nSummer = (pData[3] >> 5) & 0x01;
    header.nMasterSlave = (pData[3] >> 4) & 0x01;
    header.nRunning = pData[4];

    // Without a full set of date pairs the configuration is still accepted, and the stored dates
    // and the summer table stay as they were.
    if (nClass != 2 || nLength < kSaHeaderSize)
        return true;
    const unsigned char *pDates = pData + kHeaderConfigBytes;
    std::memcpy(header.aucDates, pDates, CSaScratch::kHeaderDateBytes);
    // With summer time off the raw pairs are kept in the header, but they do not reach the table.
    if (!header.nSummer)
        return true;
    // Slot k holds the dates of the year the unit meets with year field k
    // (see EncodeSaHeader). Only the table's own years are kept; a year
    // past it is read and dropped, since it follows the last-Sunday rule.
    const QDate today = m_clock.CurrentDateTime().date();
    for (int i = 0; i < CSaScratch::kHeaderSlots; ++i) {
        const int nYear = SummerSlotYear(i, today);
        QDate start;
        QDate end;
        // A pair with a date that cannot be leaves its year as it was.
        if (!RowDate(static_cast<quint16>(WordAt(pDates + 4 * i)), nYear, start) ||
            !RowDate(static_cast<quint16>(WordAt(pDates + 4 * i + 2)), nYear, end))
            continue;
        const int nRow = nYear - kSaFirstSummerYear;
        if (nRow < 0 || nRow >= CSaScratch::kSummerYears)
            continue;
        // Start and end are stored together, only after both have decoded. SummerPeriod prefers
        // these rows, so summer-time decisions for that year now follow the dates the unit
        // reported.
        m_saScratch.aSummerStart[nRow] = start;
        m_saScratch.aSummerEnd[nRow] = end;
    }
    return true;
}

// Writes eleven fixed bytes and, for a network link, the name field behind them, and returns the
// length written. pOut must have room for the longer form when bNetwork is set.
int CDeviceManager::EncodeSaSceneRecord(bool bNetwork, unsigned char *pOut) const
{
    const CSaScratch::CScene &scene = m_saScratch.scene;
    pOut[0] = Low(scene.nScene);
    PutWord(pOut + 1, scene.nFade);
    pOut[3] = Low(scene.nLoops);
    pOut[4] = Low(scene.nJump);
    pOut[5] = Low(scene.nAutoJump);
    PutWord(pOut + 6, scene.nSteps);
    PutWord(pOut + 8, scene.nRepeatTime);
    pOut[10] = Low(scene.nWeekDays);
    if (!bNetwork)
        return kSaSceneSizeUsb;
    const QByteArray baName = Utf8Prefix(scene.strName, kSaSceneNameBytes);
    unsigned char *pName = pOut + kSaSceneSizeUsb;
    // Zeroing the whole field first pads a short name. One that fills the field has no closing
    // zero, which is why the decoder searches with a bound.
    std::memset(pName, 0, kSaSceneNameBytes);
    std::memcpy(pName, baName.constData(), size_t(baName.size()));
    return kSaSceneSizeNetwork;
}

bool CDeviceManager::DecodeSaSceneRecord(bool bNetwork, const unsigned char *pData, int nLength)
{
    const int nNeeded = bNetwork ? kSaSceneSizeNetwork : kSaSceneSizeUsb;
    // Tested before the first assignment, so a short record leaves the scene untouched.
    if (!pData || nLength < nNeeded)
        return false;
    CSaScratch::CScene &scene = m_saScratch.scene;
    scene.nScene = pData[0];
    scene.nFade = WordAt(pData + 1);
    scene.nLoops = pData[3];
    scene.nJump = pData[4];
    scene.nAutoJump = pData[5];
    scene.nSteps = WordAt(pData + 6);
    scene.nRepeatTime = WordAt(pData + 8);
    scene.nWeekDays = pData[10];
    // Over USB no name arrives and strName keeps its earlier value.
    if (bNetwork) {
        const char *pName = reinterpret_cast<const char *>(pData + kSaSceneSizeUsb);
        const qsizetype nName = qstrnlen(pName, kSaSceneNameBytes);
        scene.strName = QString::fromUtf8(pName, nName);
    }
    return true;
}

void CDeviceManager::EncodeSaSceneOptions(const QString &strModel, unsigned char *pOut) const
{
    const CSaScratch::CScene &scene = m_saScratch.scene;
    // For this model the contact number has the whole byte, up to 255. Other models share the
    // byte: button 3 and contact 5 give 0x35, and each is limited to 0 to 15.
    if (strModel == QLatin1String(kTriggerModel))
        pOut[0] = Low(scene.nContact);
    else
        pOut[0] = static_cast<unsigned char>(((scene.nButton & 0x0F) << 4) | (scene.nContact & 0x0F));
    PutWord(pOut + 1, scene.nDmxInput);
    pOut[3] = Low(scene.nRemote);
    PutWord(pOut + 4, scene.nStartDate);
    PutWord(pOut + 6, scene.nStartTime);
    PutWord(pOut + 8, scene.nEndDate);
    PutWord(pOut + 10, scene.nEndTime);
}

void CDeviceManager::ClearSaSceneRecord()
{
    // Only the scene returns to its default values; header, step and clock data stay.
    m_saScratch.scene = CSaScratch::CScene();
}

// Adds a base amount and a cost per scene. Class 1 with 24 channels on one port and scenes of 10
// and 300 steps, if the device allows two scenes, gives 24 + 20 = 44, then 28 * 10 + 16 = 296,
// then 28 * 256 + 16 = 7184, since steps are capped at 256: 7524 in total.
int CDeviceManager::ComputeSaMemoryNeeded(const CDevice *pDevice, int nChannels1, int nChannels2,
                                          const QList<int> &stepCounts) const
{
    const qint64 a = qMax(nChannels1, 0);
    const qint64 b = qMax(nChannels2, 0);
    const bool bTwo = nChannels2 > 0;
    const int nMaxScenes = pDevice ? pDevice->GetSaMaxScenes() : 0;
    const bool bClassTwo = pDevice && pDevice->nClass == 2;

    qint64 nNeeded = 0;
    // A null device or one with no scene limit gets this base alone, because the loop below then
    // runs zero times.
    if (nMaxScenes <= 0 || !bClassTwo)
        nNeeded = bTwo ? a + b + 24 : a + 20;
    else
        nNeeded = 4096;

    const qint64 nStepCap = bClassTwo ? 4096 : 256;
    // Each port costs its levels plus a four-byte step head, hence 8 extra with two ports and 4
    // with one.
    const qint64 nPerStep = bTwo ? a + b + 8 : a + 4;
    // Scenes beyond the device's maximum are not counted.
    const int nScenes = qMin(int(stepCounts.size()), nMaxScenes);
    for (int i = 0; i < nScenes; ++i) {
        const qint64 h = std::clamp<qint64>(stepCounts.at(i), 0, nStepCap);
        if (bClassTwo) {
            const qint64 s = nPerStep * h + 23;
            // Class 2 scenes take whole blocks of 512 bytes. Ten steps of 32 channels need 36 * 10
            // + 23 = 383, which rounds up to 512; twenty need 743, which rounds up to 1024.
            nNeeded += (s + 511) / 512 * 512;
        } else {
            nNeeded += nPerStep * h + 16;
        }
    }
    // The sum is kept in 64 bits and limited here, so a huge show reports the largest int instead
    // of wrapping to a small or negative need.
    return int(qMin<qint64>(nNeeded, std::numeric_limits<int>::max()));
}

// ---------------------------------------------------------------- commands

bool CDeviceManager::SendSaCommand(CDevice *pDevice, unsigned char ucCode, const unsigned char *pPayload, int nLength,
                                   int nScene, int nPort, int nStep)
{
    if (!CanStart(pDevice))
        return false;
    unsigned char *pBuffer = BuildCommand(kClassWrite, kGroupStandAlone, CDevicePacket::kOffSaCode, ucCode, nLength);
    if (!pBuffer)
        return false;
    // Scene and step can be 0, so a negative value means absent. Ports count from 1, so there 0
    // means absent.
    if (nScene >= 0)
        pBuffer[CDevicePacket::kOffScene] = Low(nScene);
    if (nPort > 0)
        pBuffer[CDevicePacket::kOffPort] = Low(nPort);
    if (nStep >= 0)
        PutWord(pBuffer + CDevicePacket::kOffStep, nStep);
    // Commands without data pass a null payload and length 0, and must not reach memcpy.
    if (nLength > 0)
        std::memcpy(m_packet.SendPayload(), pPayload, size_t(nLength));
    return SendCommand(pDevice, true);
}

bool CDeviceManager::ReadSa(CDevice *pDevice, unsigned char ucCode, int nScene)
{
    if (!CanStart(pDevice))
        return false;
    // The header is built before the scene number is placed, because building it rewrites much of
    // the send buffer.
    m_packet.BuildPacketHeader();
    if (nScene >= 0)
        m_packet.SendBuffer()[CDevicePacket::kOffScene] = Low(nScene);
    return ReadValue(pDevice, ucCode, CDevicePacket::kOffSaCode, kGroupStandAlone, false);
}

bool CDeviceManager::BeginSaWrite(CDevice *pDevice)
{
    return SendSaCommand(pDevice, kCodeBegin, nullptr, 0);
}

void CDeviceManager::EndSaWrite(CDevice *pDevice)
{
    SendSaCommand(pDevice, kCodeEnd, nullptr, 0);
}

bool CDeviceManager::WriteSaHeader(CDevice *pDevice)
{
    // Checked before encoding, so a refused device does not cause the counts in the scratch header
    // to be rounded.
    if (!CanStart(pDevice))
        return false;
    unsigned char aucHeader[kSaHeaderSize];
    if (!EncodeSaHeader(pDevice->nClass == 2 ? 2 : 1, aucHeader))
        return false;
    return SendSaCommand(pDevice, kCodeHeader, aucHeader, kSaHeaderSize);
}

bool CDeviceManager::WriteSaChannelBitmap(CDevice *pDevice)
{
    return SendSaCommand(pDevice, kCodeBitmap, m_saScratch.aucBitmap, CSaScratch::kBitmapSize);
}

bool CDeviceManager::WriteSaChannelTypes(CDevice *pDevice)
{
    return SendSaCommand(pDevice, kCodeClassMap, m_saScratch.aucClassMap, CSaScratch::kClassMapSize);
}

bool CDeviceManager::WriteSaChannelPairs(CDevice *pDevice)
{
    unsigned char aucPairs[2 * CSaScratch::kPairWords];
    // The words are converted one by one, which gives high byte first whatever the byte order of
    // the host.
    for (int i = 0; i < CSaScratch::kPairWords; ++i)
        PutWord(aucPairs + 2 * i, m_saScratch.anPairs[i]);
    return SendSaCommand(pDevice, kCodePairs, aucPairs, int(sizeof aucPairs));
}

bool CDeviceManager::WriteSaSceneHeader(CDevice *pDevice)
{
    if (!CanStart(pDevice))
        return false;
    unsigned char aucScene[kSaSceneSizeNetwork];
    // The link decides the record's length: a network unit gets the name field, any other link the
    // short form.
    const int nLength = EncodeSaSceneRecord(pDevice->nLinkKind == CDevice::LinkNetwork, aucScene);
    // The scene number travels twice, in the packet's scene byte and as the first byte of the
    // record.
    return SendSaCommand(pDevice, kCodeSceneHeader, aucScene, nLength, m_saScratch.scene.nScene);
}

bool CDeviceManager::WriteSaSceneOptions(CDevice *pDevice)
{
    if (!CanStart(pDevice))
        return false;
    unsigned char aucOptions[kSaOptionsSize];
    EncodeSaSceneOptions(pDevice->strModel, aucOptions);
    return SendSaCommand(pDevice, kCodeOptions, aucOptions, kSaOptionsSize, m_saScratch.scene.nScene);
}

bool CDeviceManager::WriteSaStep(CDevice *pDevice, int nUniverseIndex, const unsigned char *pLevels, int nLevels)
{
    if (!CanStart(pDevice) || (nUniverseIndex != 0 && nUniverseIndex != 1))
        return false;
    // The announced count decides how many levels go out, not nLevels. If 20 channels were rounded
    // up to 32, the caller must supply 32 levels or the step is refused.
    const int nCount = nUniverseIndex == 0 ? m_saScratch.header.nChannels1 : m_saScratch.header.nChannels2;
    // A port without channels succeeds with nothing sent, so a caller can go through both
    // universes for a one-port show.
    if (nCount <= 0)
        return true;
    if (!pLevels || nCount > nLevels || nCount + kStepHead > CDevicePacket::kMaxPayload)
        return false;
    unsigned char aucStep[CDevicePacket::kMaxPayload];
    PutWord(aucStep, m_saScratch.step.nFade);
    PutWord(aucStep + 2, m_saScratch.step.nWait);
    std::memcpy(aucStep + kStepHead, pLevels, size_t(nCount));
    // Universe 0 goes out as port 1 and universe 1 as port 2. Masking makes the step number
    // non-negative, so it is always written; step 65536 wraps to 0.
    return SendSaCommand(pDevice, kCodeStep, aucStep, kStepHead + nCount, m_saScratch.scene.nScene, nUniverseIndex + 1,
                         m_saScratch.step.nStep & 0xFFFF);
}

bool CDeviceManager::ReadSaMemorySize(CDevice *pDevice)
{
    if (!ReadSa(pDevice, kCodeReadMemorySize))
        return false;
    if (m_packet.ReplyPayloadLength() < 4)
        return false;
    const unsigned char *pPayload = m_packet.ReplyPayload();
    // High byte first: 00 10 00 00 is 1048576. Each byte is widened to unsigned before shifting,
    // so a first byte of 0x80 or more cannot run into a sign bit.
    m_saScratch.nMemorySize = (quint32(pPayload[0]) << 24) | (quint32(pPayload[1]) << 16) |
                              (quint32(pPayload[2]) << 8) | quint32(pPayload[3]);
    return true;
}

bool CDeviceManager::ReadSaHeader(CDevice *pDevice)
{
    if (!ReadSa(pDevice, kCodeReadHeader))
        return false;
    // A successful read replaces the configuration in the scratch header and, for class 2, may
    // also update the summer table.
    return DecodeSaHeader(pDevice->nClass == 2 ? 2 : 1, m_packet.ReplyPayload(), m_packet.ReplyPayloadLength());
}

bool CDeviceManager::ReadSaScene(CDevice *pDevice)
{
    if (!CanStart(pDevice))
        return false;
    // The scene number in the scratch record selects what to read, so it must be set beforehand;
    // the decoded reply then overwrites the whole numeric record, that number included.
    if (!ReadSa(pDevice, kCodeReadSceneHeader, m_saScratch.scene.nScene))
        return false;
    const bool bNetwork = pDevice->nLinkKind == CDevice::LinkNetwork;
    if (!DecodeSaSceneRecord(bNetwork, m_packet.ReplyPayload(), m_packet.ReplyPayloadLength()))
        return false;
    const CSaScratch::CScene &scene = m_saScratch.scene;
    // The name is left empty without a network link, since strName may still belong to a scene
    // read earlier.
    m_strResultText = QStringLiteral("Scene %1 : %2 step(s), fade %3, loop %4, name '%5'")
                          .arg(scene.nScene)
                          .arg(scene.nSteps)
                          .arg(scene.nFade)
                          .arg(scene.nLoops)
                          .arg(bNetwork ? scene.strName : QString());
    return true;
}
