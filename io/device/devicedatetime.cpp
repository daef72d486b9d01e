/*
 * Converts dates, times and weekdays to and from the packed forms, and does the hour and Sunday
 * arithmetic for summer time. The 4-bit year is the hard part: unpacking and slot lookup both
 * place it in a 16-year window around today's year.
 */
#include "io/device/devicedatetime.h"

#include <QDateTime>

#include "io/ioclock.h"

namespace {

constexpr int kFirstYear = 2010;

} // namespace

quint16 PackDeviceDate(const QDate &date, bool *pOk)
{
    if (pOk)
        *pOk = date.isValid();
    if (!date.isValid() || date.year() < kFirstYear)
        return 0;
    const int nYear = (date.year() - kFirstYear) & 0x0F;
    // 15 March 2024 gives year 14, month 2 and day 14, so 0xE20E.
    return static_cast<quint16>((nYear << 12) | ((date.month() - 1) << 8) | (date.day() - 1));
}

bool UnpackDeviceDate(quint16 nPacked, QDate &date, const QDate &today)
{
    const int nField = (nPacked >> 12) & 0x0F;
    // The month field can hold 0 to 15, so 12 to 15 become months 13 to 16 and are refused below.
    const int nMonth = ((nPacked >> 8) & 0x0F) + 1;
    const int nDay = (nPacked & 0xFF) + 1;
    if (nMonth > 12)
        return false;

    // The one year of [today - 8, today + 7] whose offset from 2010 has this
    // value modulo 16.
    const int nToday = today.isValid() ? today.year() : kFirstYear;
    const int nLow = nToday - 8;
    // Adding 16 keeps the remainder positive before 2010: with today in 2010, nLow is 2002 and -8
    // becomes 8.
    const int nLowField = ((nLow - kFirstYear) % 16 + 16) % 16;
    // With today in 2026, nLow is 2018 and its field 8: field 0 gives 2018 + 8 = 2026, field 7
    // gives 2033 and field 8 gives 2018.
    const int nYear = nLow + (nField - nLowField + 16) % 16;

    const QDate result(nYear, nMonth, nDay);
    if (!result.isValid())
        return false;
    date = result;
    return true;
}

bool UnpackDeviceDate(quint16 nPacked, QDate &date)
{
    return UnpackDeviceDate(nPacked, date, ProcessIoClock().CurrentDateTime().date());
}

int SummerSlotYear(int nSlot, const QDate &today)
{
    if (nSlot < 0 || nSlot > 15)
        return 0;
    const int nToday = today.isValid() ? today.year() : kFirstYear;
    // Unlike unpacking, the window does not start before 2010: today in 2012 gives 2010 to 2025,
    // while today in 2026 gives 2018 to 2033, with slot 0 standing for 2026.
    const int nFirst = qMax(kFirstYear, nToday - 8);
    const int nFirstSlot = (nFirst - kFirstYear) % 16;
    return nFirst + (nSlot - nFirstSlot + 16) % 16;
}

quint16 PackDeviceTime(const QTime &time)
{
    if (!time.isValid())
        return 0;
    return static_cast<quint16>((time.hour() << 8) | time.minute());
}

bool UnpackDeviceTime(quint16 nPacked, QTime &time)
{
    const int nHour = nPacked >> 8;
    const int nMinute = nPacked & 0xFF;
    if (nHour > 23 || nMinute > 59)
        return false;
    time = QTime(nHour, nMinute, 0);
    return true;
}

quint16 PackWord(unsigned char ucHigh, unsigned char ucLow)
{
    return static_cast<quint16>((ucHigh << 8) | ucLow);
}

unsigned char DayOfWeekBit(int nDay)
{
    if (nDay < 1 || nDay > 7)
        return 0;
    return static_cast<unsigned char>(1 << (nDay - 1));
}

unsigned char PackWeekDays(const std::array<bool, 7> &days)
{
    unsigned char ucSet = 0;
    for (int i = 0; i < 7; ++i) {
        if (days[i])
            ucSet |= static_cast<unsigned char>(1 << i);
    }
    return ucSet;
}

void AddOneHour(QDate &date, QTime &time)
{
    if (!time.isValid())
        return;
    // Hour 24 would make an invalid QTime, so midnight is crossed by hand and the date moves with
    // it.
    if (time.hour() == 23) {
        time = QTime(0, time.minute(), time.second(), time.msec());
        date = date.addDays(1);
    } else {
        time = QTime(time.hour() + 1, time.minute(), time.second(), time.msec());
    }
}

void SubtractOneHour(QDate &date, QTime &time)
{
    if (!time.isValid())
        return;
    if (time.hour() == 0) {
        time = QTime(23, time.minute(), time.second(), time.msec());
        date = date.addDays(-1);
    } else {
        time = QTime(time.hour() - 1, time.minute(), time.second(), time.msec());
    }
}

QDate LastSundayOf(int nYear, int nMonth)
{
    const QDate first(nYear, nMonth, 1);
    if (!first.isValid())
        return QDate();
    const QDate last(nYear, nMonth, first.daysInMonth());
    // The remainder turns Sunday (7) into 0 days back. 31 March 2026 is a Tuesday (2), so the
    // result is 29 March.
    return last.addDays(-(last.dayOfWeek() % 7));
}
