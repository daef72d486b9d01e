// The clock of stand-alone units and the summer-time table that decides
// whether a clock time is moved by one hour.
#include "io/device/devicemanager.h"

#include "io/device/device.h"
#include "io/device/devicedatetime.h"

namespace {

constexpr unsigned char kGroupStandAlone = 0x50;
constexpr unsigned char kCodeWriteClock = 0xA0;
constexpr unsigned char kCodeReadClock = 0xA1;

// Start (March) and end (October) days of 2010 to 2025, as the units have
// carried them since they were first sold, 2017's 31 October included. The
// later years of the table follow the last-Sunday rule.
constexpr int kFixedSummerYears = 16;
constexpr int kSummerDays[kFixedSummerYears][2] = {
    {28, 31}, {27, 30}, {25, 28}, {31, 27}, {30, 26}, {29, 25}, {27, 30}, {26, 31},
    {25, 28}, {31, 27}, {29, 25}, {28, 31}, {27, 30}, {26, 29}, {31, 27}, {30, 26},
};

bool IsClassTwo(const CDevice *pDevice)
{
    return pDevice && pDevice->nClass == 2;
}

} // namespace

void CDeviceManager::InitSummerTimeTable()
{
    for (int i = 0; i < CSaScratch::kSummerYears; ++i) {
        const int nYear = kSaFirstSummerYear + i;
        if (i < kFixedSummerYears) {
            m_saScratch.aSummerStart[i] = QDate(nYear, 3, kSummerDays[i][0]);
            m_saScratch.aSummerEnd[i] = QDate(nYear, 10, kSummerDays[i][1]);
        } else {
            m_saScratch.aSummerStart[i] = LastSundayOf(nYear, 3);
            m_saScratch.aSummerEnd[i] = LastSundayOf(nYear, 10);
        }
    }
}

void CDeviceManager::SummerPeriod(int nYear, QDate &start, QDate &end) const
{
    const int nRow = nYear - kSaFirstSummerYear;
    if (nRow >= 0 && nRow < CSaScratch::kSummerYears && m_saScratch.aSummerStart[nRow].isValid() &&
        m_saScratch.aSummerEnd[nRow].isValid()) {
        start = m_saScratch.aSummerStart[nRow];
        end = m_saScratch.aSummerEnd[nRow];
        return;
    }
    // Years without a row follow the usual rule rather than fixed days, so a
    // clock keeps the right hour past the table too.
    start = LastSundayOf(nYear, 3);
    end = LastSundayOf(nYear, 10);
}

bool CDeviceManager::IsSummerTime(const QDate &date) const
{
    if (!date.isValid())
        return false;
    QDate start;
    QDate end;
    SummerPeriod(date.year(), start, end);
    // Only month and day count: the hour of the change is not considered.
    const int nMonth = date.month();
    const int nDay = date.day();
    if (nMonth > start.month() && nMonth < end.month())
        return true;
    if (nMonth == start.month() && nDay >= start.day() && (nMonth != end.month() || nDay < end.day()))
        return true;
    return nMonth == end.month() && nDay < end.day() && (nMonth != start.month() || nDay >= start.day());
}

void CDeviceManager::ApplySummerTime(QDate &date, QTime &time, bool bForward) const
{
    if (!IsSummerTime(date))
        return;
    if (bForward)
        AddOneHour(date, time);
    else
        SubtractOneHour(date, time);
}

bool CDeviceManager::SetSaClock(const QDate &date, const QTime &time)
{
    bool bOk = false;
    const quint16 nDate = PackDeviceDate(date, &bOk);
    if (!bOk || date.year() < kSaFirstSummerYear || !time.isValid())
        return false;
    m_saScratch.clock.nDate = nDate;
    m_saScratch.clock.nTime = PackDeviceTime(time);
    m_saScratch.clock.ucWeekDay = DayOfWeekBit(date.dayOfWeek());
    return true;
}

bool CDeviceManager::WriteSaClock(CDevice *pDevice)
{
    if (!IsClassTwo(pDevice))
        return false;
    const CSaScratch::CClock &clock = m_saScratch.clock;
    const unsigned char aucPayload[kSaClockSize] = {
        static_cast<unsigned char>(clock.nDate >> 8), static_cast<unsigned char>(clock.nDate & 0xFF), clock.ucWeekDay,
        static_cast<unsigned char>(clock.nTime >> 8), static_cast<unsigned char>(clock.nTime & 0xFF),
    };
    return SendWithPayload(pDevice, kGroupStandAlone, CDevicePacket::kOffSaCode, kCodeWriteClock, aucPayload,
                           kSaClockSize);
}

bool CDeviceManager::ReadSaClock(CDevice *pDevice)
{
    if (!IsClassTwo(pDevice))
        return false;
    if (!ReadSa(pDevice, kCodeReadClock))
        return false;
    if (m_packet.ReplyPayloadLength() < kSaClockSize)
        return false;
    const unsigned char *pPayload = m_packet.ReplyPayload();
    m_saScratch.clock.nDate = PackWord(pPayload[0], pPayload[1]);
    m_saScratch.clock.ucWeekDay = pPayload[2];
    m_saScratch.clock.nTime = PackWord(pPayload[3], pPayload[4]);
    return true;
}
