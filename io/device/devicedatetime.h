#pragma once

#include <QDate>
#include <QTime>
#include <QtGlobal>
#include <array>

// The 16-bit and 8-bit date, time and weekday forms of our stand-alone units.
// Every multi-byte form goes to a unit high byte first.

// Packed date: (year - 2010) << 12 | (month - 1) << 8 | (day - 1); 0 for a
// date before 2010.
//
// The units keep a 4-bit year, so from 2026 on the year field counts
// (year - 2010) modulo 16: 2026 packs like 2010, 2041 like 2025. A unit takes
// the weekday from its own byte, and a 16-year cycle keeps every leap year in
// place, so the wrapped year is exactly what the firmware lives with; we
// wrap rather than refuse. UnpackDeviceDate maps the field back to the year
// nearest to "today" (see there).
//
// An invalid date is never packed: it gives 0 and *pOk false. A date before
// 2010 gives 0 with *pOk true (that is the form's own rule).
quint16 PackDeviceDate(const QDate &date, bool *pOk = nullptr);

// The year is the one with the packed year field (modulo 16) that lies from
// 8 years before to 7 years after today's year, so a clock set in 2026 reads
// back as 2026. Month 0, months above 12 and days past the month's end are
// reported (false) and leave date unchanged.
bool UnpackDeviceDate(quint16 nPacked, QDate &date, const QDate &today);
// The same with today taken from the process-wide I/O clock.
bool UnpackDeviceDate(quint16 nPacked, QDate &date);

// The year a summer slot (0-15) of a unit's header stands for: the year y
// of the 16-year cycle starting at max(2010, today's year - 8) with
// (y - 2010) mod 16 = nSlot. A unit reads its row through the wrapped 4-bit
// year, so each slot must hold the dates of the year that the unit's clock
// will meet with that year field. An invalid today counts as 2010; a slot
// outside 0-15 gives 0.
int SummerSlotYear(int nSlot, const QDate &today);

// hour << 8 | minute (an invalid time gives 0).
quint16 PackDeviceTime(const QTime &time);
// Hour from the high byte, minute from the low byte, seconds 0. An hour above
// 23 or a minute above 59 is reported (false) and leaves time unchanged.
bool UnpackDeviceTime(quint16 nPacked, QTime &time);

quint16 PackWord(unsigned char ucHigh, unsigned char ucLow);

// Monday (1) 0x01 ... Sunday (7) 0x40; 0 for any other day number.
unsigned char DayOfWeekBit(int nDay);
// The first flag in bit 0, the seventh in bit 6 (Monday first by convention).
unsigned char PackWeekDays(const std::array<bool, 7> &days);

// One hour on; from 23 h into 0 h of the next day. Minutes and seconds kept.
void AddOneHour(QDate &date, QTime &time);
// One hour back; from 0 h into 23 h of the previous day.
void SubtractOneHour(QDate &date, QTime &time);

// The last Sunday of the month (the usual summer-time change days).
QDate LastSundayOf(int nYear, int nMonth);
