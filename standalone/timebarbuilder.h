#pragma once

#include <QDate>
#include <QList>
#include <QRect>
#include <QTime>
#include <QtGlobal>
#include <climits>
#include <vector>

#include "standalone/timebar.h"
#include "standalone/timescale.h"

class CScene;

// Turns the show's scene list into the bar area's records for one view of
// the ruler: for every scheduled scene, one series of occurrences from its
// start (or one per ticked weekday of the view), each occurrence a bar from
// its start to the end of its play, its end date or the right edge; then
// every series stops where another one begins.
//
// A scene ticked for weekdays with a short repeat gives one series per day
// of the view, each repeating to the view's end, and the cutting throws most
// of those occurrences away again. The builder does not make the ones the
// cutting would remove, and cuts each series only against the starts that
// fall on its bars; the records are the same.
class CTimeBarBuilder
{
public:
    static constexpr qint64 kMsPerDay = 86400000;
    // Occurrences of one series that end before the view are skipped in
    // one step; of a scene that plays for ever and started long before the
    // view, at most this many of those (all reaching into the view) are
    // kept, so that years of restarts cannot stall a paint.
    static constexpr int kMaxEarlier = 4096;

    // One series: its scene, its first occurrence and what the later ones
    // follow.
    struct CSeries
    {
        CScene *pScene = nullptr;
        int nColor = -1;
        QDate date;              // of the first occurrence
        qint64 nTimeMs = 0;      // of the first occurrence, from midnight
        qint64 nDurationMs = -1; // play length; -1: none (it runs on)
        QDate lastDate;
        qint64 nRepeatMs = 0; // 0: a single occurrence
        bool bEnd = false;
        QDate endDate;
        qint64 nEndMs = 0;
        bool bEndInView = false; // the end limits the bars of this view
        qint64 nEndValue = 0;    // in the view's unit
    };

    // The scale gives the view, the dates its first and last day (the day
    // view: the ruler's date and the day after); bars are nHeight tall.
    CTimeBarBuilder(const CTimeScale &scale, const QDate &firstDate, const QDate &lastDate, int nHeight);

    // The records of the scheduled scenes of the list (colour by list
    // position), cut against each other, in paint order.
    QList<CTimeBar> Build(const QList<CScene *> &scenes);

    // ---- The steps, public for the tests
    // Every series of one scheduled scene: its start, or each ticked
    // weekday of the view between its start and end dates.
    QList<CSeries> SceneSeries(CScene *pScene, int nColor) const;
    // A series from (date, time): play length, last date and repeat.
    CSeries MakeSeries(CScene *pScene, int nColor, const QDate &date, const QTime &time) const;
    // Whether an occurrence at (date, time) is past the scene's end.
    static bool IsPastEnd(const CSeries &series, const QDate &date, qint64 nTimeMs);
    // The bar of an occurrence; false (and the hidden rectangle) when it
    // starts after the view or ends before it.
    bool OccurrenceRect(const CSeries &series, const QDate &date, qint64 nTimeMs, QRect &rect) const;
    QRect HiddenRect() const;
    const QDate &FirstDate() const { return m_firstDate; }
    const QDate &LastDate() const { return m_lastDate; }

private:
    enum
    {
        PlaceDrawn,
        PlaceBefore,
        PlaceAfter
    };
    // A date with its parts, worked out once for all occurrences of a day.
    struct CDay
    {
        QDate date;
        qint64 nJulian = LLONG_MIN;
        int nYear = 0;
        int nMonth = 0;
        int nDay = 0;
        int nDaysInMonth = 31;
    };
    static CDay MakeDay(const QDate &date);
    // A day of the view (or near it), worked out once per build.
    const CDay &Day(qint64 nJulian);
    // Where an occurrence falls: its bar, or before or after the view.
    int Locate(const CSeries &series, const CDay &day, qint64 nTimeMs, QRect &rect) const;
    // A moment as a value of the month or year view.
    qint64 ViewValue(const CDay &day, qint64 nTimeMs) const;
    // The record of a series, opened with its first occurrence.
    void AddSceneBars(CScene *pScene, int nColor);
    void AddOccurrences(const CSeries &series);
    void AddBar(const CSeries &series, const QRect &rect, bool bDrawn);
    // The later occurrences of record r; those starting right of nLimit
    // are left out.
    void AddLaterOccurrences(int r, int nLimit);
    // Step from the first occurrence to the first one worth looking at.
    qint64 FirstUsefulStep(const CSeries &series) const;
    void CutRecord(int r);

    // Value of a moment in the view's unit; false when the day view does
    // not show it.
    bool StartValue(const CSeries &series, const CDay &day, qint64 nTimeMs, qint64 &nValue) const;

    const CTimeScale &m_scale;
    QDate m_firstDate;
    QDate m_lastDate;
    int m_nHeight;
    double m_dSecondsPerPixel;
    qint64 m_nMonthFirstJulian;
    int m_nLayoutYear; // the year view's year: that of the first date
    QList<CTimeBar> m_bars;
    std::vector<CSeries> m_series; // one per record
    // First left edges of every record, sorted, with the record's index.
    std::vector<std::pair<int, int>> m_starts;
    std::vector<int> m_startX;
    // Which records a cut takes, one bit each.
    std::vector<quint64> m_marks;
    static constexpr qint64 kDayCacheMargin = 4;
    std::vector<CDay> m_days;
    CDay m_dayOutside;
};
