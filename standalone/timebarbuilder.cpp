#include "standalone/timebarbuilder.h"

#include <algorithm>
#include <QtAlgorithms>
#include <climits>

#include "model/show/scene.h"

namespace {

constexpr int kHiddenX = -(1 << 30);
constexpr qint64 kMsPerHour = 3600000;
constexpr qint64 kSecondsPerDay = 86400;

qint64 FloorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool IsWeekdayTicked(const CSceneTrigger &trigger, const QDate &date)
{
    switch (date.dayOfWeek()) {
    case 1:
        return trigger.bMonday;
    case 2:
        return trigger.bTuesday;
    case 3:
        return trigger.bWednesday;
    case 4:
        return trigger.bThursday;
    case 5:
        return trigger.bFriday;
    case 6:
        return trigger.bSaturday;
    case 7:
        return trigger.bSunday;
    default:
        return false;
    }
}

bool HasWeekdays(const CSceneTrigger &t)
{
    return t.bSunday || t.bMonday || t.bTuesday || t.bWednesday || t.bThursday || t.bFriday || t.bSaturday;
}

} // namespace

CTimeBarBuilder::CTimeBarBuilder(const CTimeScale &scale, const QDate &firstDate, const QDate &lastDate, int nHeight)
    : m_scale(scale)
    , m_firstDate(firstDate)
    , m_lastDate(lastDate)
    , m_nHeight(std::max(nHeight, 1))
    , m_dSecondsPerPixel(scale.SecondsPerPixel())
    , m_nMonthFirstJulian(QDate(scale.Year(), scale.Month(), 1).toJulianDay())
    , m_nLayoutYear(firstDate.year())
{}

QList<CTimeBar> CTimeBarBuilder::Build(const QList<CScene *> &scenes)
{
    m_bars.clear();
    m_series.clear();
    if (!m_firstDate.isValid() || !m_lastDate.isValid())
        return m_bars;
    for (qsizetype i = 0; i < scenes.size(); ++i) {
        CScene *pScene = scenes.at(i);
        if (pScene && pScene->IsScheduled())
            AddSceneBars(pScene, int(i));
    }

    m_starts.clear();
    m_starts.reserve(size_t(m_bars.size()));
    for (qsizetype r = 0; r < m_bars.size(); ++r)
        m_starts.emplace_back(m_bars.at(r).rect.left(), int(r));
    std::sort(m_starts.begin(), m_starts.end());
    m_startX.clear();
    m_startX.reserve(m_starts.size());
    for (const auto &start : m_starts)
        m_startX.push_back(start.first);

    for (qsizetype r = 0; r < m_bars.size(); ++r)
        CutRecord(int(r));
    return m_bars;
}

// ---- Series

QList<CTimeBarBuilder::CSeries> CTimeBarBuilder::SceneSeries(CScene *pScene, int nColor) const
{
    QList<CSeries> list;
    const CSceneTrigger &trigger = pScene->trigger;
    if (!trigger.startDate.isValid())
        return list;
    if (!HasWeekdays(trigger)) {
        list.append(MakeSeries(pScene, nColor, trigger.startDate, trigger.startTime));
        return list;
    }
    // One series per ticked day of the view, within the scene's dates.
    for (QDate date = m_firstDate; date <= m_lastDate; date = date.addDays(1)) {
        if (date < trigger.startDate)
            continue;
        if (trigger.bEndEnabled && date > trigger.endDate)
            break;
        if (IsWeekdayTicked(trigger, date))
            list.append(MakeSeries(pScene, nColor, date, trigger.startTime));
    }
    return list;
}

CTimeBarBuilder::CSeries CTimeBarBuilder::MakeSeries(CScene *pScene, int nColor, const QDate &date,
                                                     const QTime &time) const
{
    const CSceneTrigger &trigger = pScene->trigger;
    CSeries series;
    series.pScene = pScene;
    series.nColor = nColor;
    series.date = date;
    series.nTimeMs = time.isValid() ? time.msecsSinceStartOfDay() : 0;
    if (pScene->Loops() > 0) {
        // A play of a day or more counts as running on.
        const QTime duration = pScene->GetDurationTime();
        if (duration.isValid())
            series.nDurationMs = duration.msecsSinceStartOfDay();
    }
    series.bEnd = trigger.bEndEnabled;
    series.endDate = trigger.endDate;
    series.nEndMs = trigger.endTime.isValid() ? trigger.endTime.msecsSinceStartOfDay() : 0;
    if (series.bEnd && series.endDate.isValid()) {
        // The end as a value of the view; the day view knows it only on the
        // end date itself.
        if (m_scale.GetMode() == CTimeScale::DayView) {
            series.bEndInView = series.endDate == m_firstDate;
            series.nEndValue = series.nEndMs;
        } else {
            series.bEndInView = true;
            series.nEndValue = ViewValue(MakeDay(series.endDate), series.nEndMs);
        }
    }
    series.lastDate = pScene->Loops() > 0 ? date : m_lastDate;
    if (series.bEnd && series.lastDate > series.endDate)
        series.lastDate = series.endDate;

    if (trigger.bRepeat && trigger.repeatTime.isValid()) {
        const qint64 nRepeat = (qint64(trigger.repeatTime.hour()) * 3600 + trigger.repeatTime.minute() * 60) * 1000;
        if (nRepeat > 0) {
            // Restarts closer than a pixel, or before the play is over,
            // draw as one scene that runs on.
            if (nRepeat / 1000.0 <= m_dSecondsPerPixel || (series.nDurationMs >= 0 && nRepeat <= series.nDurationMs))
                series.nDurationMs = -1;
            else
                series.nRepeatMs = nRepeat;
        }
    }
    return series;
}

bool CTimeBarBuilder::IsPastEnd(const CSeries &series, const QDate &date, qint64 nTimeMs)
{
    return series.bEnd && (date > series.endDate || (date == series.endDate && nTimeMs >= series.nEndMs));
}

// ---- Occurrences

CTimeBarBuilder::CDay CTimeBarBuilder::MakeDay(const QDate &date)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    CDay day;
    day.date = date;
    day.nJulian = date.toJulianDay();
    date.getDate(&day.nYear, &day.nMonth, &day.nDay);
    if (day.nMonth >= 1 && day.nMonth <= 12)
        day.nDaysInMonth = day.nMonth == 2 && QDate::isLeapYear(day.nYear) ? 29 : kDays[day.nMonth - 1];
    return day;
}

const CTimeBarBuilder::CDay &CTimeBarBuilder::Day(qint64 nJulian)
{
    // The days around the view are asked for again and again, by every
    // series that runs over them.
    const qint64 nFirst = m_firstDate.toJulianDay() - kDayCacheMargin;
    const qint64 i = nJulian - nFirst;
    if (m_days.empty())
        m_days.resize(size_t(m_lastDate.toJulianDay() + kDayCacheMargin - nFirst + 1));
    if (i < 0 || i >= qint64(m_days.size())) {
        m_dayOutside = MakeDay(QDate::fromJulianDay(nJulian));
        return m_dayOutside;
    }
    CDay &day = m_days[size_t(i)];
    if (day.nJulian != nJulian)
        day = MakeDay(QDate::fromJulianDay(nJulian));
    return day;
}

qint64 CTimeBarBuilder::ViewValue(const CDay &day, qint64 nTimeMs) const
{
    if (m_scale.GetMode() == CTimeScale::MonthView)
        return (day.nJulian - m_nMonthFirstJulian) * kSecondsPerDay + nTimeMs / 1000;
    return CTimeScale::YearLayoutHours(m_nLayoutYear, day.nYear, day.nMonth, day.nDay, day.nDaysInMonth,
                                       nTimeMs / kMsPerHour);
}

bool CTimeBarBuilder::StartValue(const CSeries &series, const CDay &day, qint64 nTimeMs, qint64 &nValue) const
{
    if (m_scale.GetMode() != CTimeScale::DayView) {
        nValue = ViewValue(day, nTimeMs);
        return true;
    }
    if (day.date > m_firstDate)
        return false;
    if (day.date < m_firstDate) {
        // Still playing from an earlier day.
        if (series.lastDate < m_firstDate)
            return false;
        nValue = 0;
        return true;
    }
    nValue = nTimeMs;
    return true;
}

bool CTimeBarBuilder::OccurrenceRect(const CSeries &series, const QDate &date, qint64 nTimeMs, QRect &rect) const
{
    return Locate(series, MakeDay(date), nTimeMs, rect) == PlaceDrawn;
}

int CTimeBarBuilder::Locate(const CSeries &series, const CDay &day, qint64 nTimeMs, QRect &rect) const
{
    rect = HiddenRect();
    qint64 nStart = 0;
    if (!StartValue(series, day, nTimeMs, nStart))
        return day.date > m_firstDate ? PlaceAfter : PlaceBefore;

    bool bToEdge = true;
    qint64 nEnd = 0;
    if (series.nDurationMs >= 0) {
        bToEdge = false;
        switch (m_scale.GetMode()) {
        case CTimeScale::DayView:
            nEnd = nStart + series.nDurationMs;
            break;
        case CTimeScale::MonthView:
            nEnd = nStart + series.nDurationMs / 1000;
            break;
        default: // whole hours, stretched like the month
            nEnd = nStart + (series.nDurationMs / kMsPerHour) * 31 / day.nDaysInMonth;
            break;
        }
    }
    if (series.bEndInView && (bToEdge || series.nEndValue < nEnd)) {
        nEnd = series.nEndValue;
        bToEdge = false;
    }

    const int nLeft = m_scale.ValueToPixel(nStart);
    const int nRight = std::max(bToEdge ? m_scale.Right() : m_scale.ValueToPixel(nEnd) - 1, nLeft);
    if (nLeft > m_scale.Right())
        return PlaceAfter;
    if (nRight < m_scale.Left())
        return PlaceBefore;
    rect = QRect(QPoint(nLeft, 0), QPoint(nRight, m_nHeight - 1));
    return PlaceDrawn;
}

QRect CTimeBarBuilder::HiddenRect() const
{
    return QRect(QPoint(kHiddenX, 0), QPoint(kHiddenX, m_nHeight - 1));
}

// ---- Records

void CTimeBarBuilder::AddSceneBars(CScene *pScene, int nColor)
{
    for (const CSeries &series : SceneSeries(pScene, nColor))
        AddOccurrences(series);
}

void CTimeBarBuilder::AddOccurrences(const CSeries &series)
{
    if (!series.date.isValid() || IsPastEnd(series, series.date, series.nTimeMs))
        return;
    QRect rect;
    const bool bDrawn = OccurrenceRect(series, series.date, series.nTimeMs, rect);
    AddBar(series, rect, bDrawn);
    // The later occurrences follow once every series has its first one:
    // which of them survive the cutting depends on where the others begin.
}

void CTimeBarBuilder::AddBar(const CSeries &series, const QRect &rect, bool bDrawn)
{
    m_bars.append(CTimeBar(series.pScene, bDrawn ? series.nColor : -1, rect));
    m_series.push_back(series);
}

qint64 CTimeBarBuilder::FirstUsefulStep(const CSeries &series) const
{
    const qint64 nFirst = series.date.toJulianDay() * kMsPerDay + series.nTimeMs;
    const qint64 nViewStart = m_firstDate.toJulianDay() * kMsPerDay;
    if (series.nDurationMs >= 0) {
        // An occurrence that began two days and a few pixels before the
        // view's first day, play included, ends left of it in every view.
        const qint64 nMargin = series.nDurationMs + 2 * kMsPerDay + qint64(4000.0 * m_dSecondsPerPixel);
        return std::max<qint64>(1, FloorDiv(nViewStart - nMargin - nFirst, series.nRepeatMs));
    }
    // Every restart of a scene that plays on reaches into the view.
    return std::max<qint64>(1, FloorDiv(nViewStart - nFirst, series.nRepeatMs) - kMaxEarlier);
}

void CTimeBarBuilder::AddLaterOccurrences(int r, int nLimit)
{
    const CSeries &series = m_series[size_t(r)];
    CTimeBar &bar = m_bars[r];
    const qint64 nFirstDay = series.date.toJulianDay();
    const QDate limitDate = series.bEnd ? series.endDate : m_lastDate;
    qint64 nDay = LLONG_MIN;
    CDay day;
    const qint64 nFirstStep = FirstUsefulStep(series);
    // Room for the occurrences up to the view's last day.
    const qint64 nRoom = (m_lastDate.toJulianDay() + 1 - nFirstDay) * kMsPerDay / series.nRepeatMs - nFirstStep;
    if (nRoom > 0 && nLimit == INT_MAX) {
        bar.rects.reserve(qsizetype(std::min<qint64>(nRoom + 1, 1 << 20)));
        bar.colors.reserve(bar.rects.capacity());
    }
    for (qint64 k = nFirstStep;; ++k) {
        // The time wraps at midnight and the date moves on.
        const qint64 nAt = series.nTimeMs + k * series.nRepeatMs;
        const qint64 nDays = FloorDiv(nAt, kMsPerDay);
        const qint64 nTime = nAt - nDays * kMsPerDay;
        if (nDays != nDay) {
            nDay = nDays;
            day = Day(nFirstDay + nDays);
        }
        const QDate &date = day.date;
        if (date > limitDate || IsPastEnd(series, date, nTime))
            break;
        QRect rect;
        const int nPlace = Locate(series, day, nTime, rect);
        if (nPlace == PlaceAfter)
            break;
        if (nPlace == PlaceBefore)
            continue;
        if (rect.left() > nLimit)
            break;
        bar.AddFurther(series.nColor, rect);
    }
}

void CTimeBarBuilder::CutRecord(int r)
{
    CTimeBar &bar = m_bars[r];
    const CSeries &series = m_series[size_t(r)];
    // Without an end date a series that is over when another one begins
    // loses every later bar (CTimeBar::CutAt): the first start right of
    // its first bar is as far as its bars need to be made.
    const bool bRemoval = !series.pScene->trigger.bEndEnabled;
    if (series.nRepeatMs > 0) {
        int nLimit = INT_MAX;
        // Bars of a play length never overlap, so a cut that lands on one
        // of the left-out bars would not have touched the others.
        if (bRemoval && series.nDurationMs >= 0) {
            const auto it = std::upper_bound(m_startX.cbegin(), m_startX.cend(), bar.rect.right());
            if (it != m_startX.cend())
                nLimit = *it;
        }
        AddLaterOccurrences(r, nLimit);
    }

    if (!bar.rects.isEmpty()) {
        // Only starts on the bars' span (or, for a removal, right of the
        // first bar) change anything; they are taken in record order.
        int nLo = INT_MAX;
        int nHi = INT_MIN;
        for (const QRect &rect : std::as_const(bar.rects)) {
            nLo = std::min(nLo, rect.left());
            nHi = std::max({nHi, rect.left(), rect.right()});
        }
        if (bRemoval)
            nLo = std::min(nLo, bar.rect.right());
        const auto from = std::upper_bound(m_startX.cbegin(), m_startX.cend(), nLo);
        const auto to = std::lower_bound(m_startX.cbegin(), m_startX.cend(), nHi);
        // In record order: marked in a bit set, read back word by word.
        const size_t nWords = size_t(m_bars.size() + 63) / 64;
        m_marks.assign(nWords, 0);
        for (auto it = from; it < to; ++it) {
            const int o = m_starts[size_t(it - m_startX.cbegin())].second;
            if (o != r)
                m_marks[size_t(o) / 64] |= quint64(1) << (o % 64);
        }
        for (size_t w = 0; w < nWords; ++w) {
            for (quint64 bits = m_marks[w]; bits != 0; bits &= bits - 1) {
                const qsizetype o = qsizetype(w * 64) + qCountTrailingZeroBits(bits);
                bar.CutAt(m_bars.at(o).rect.left());
            }
        }
        bar.ReleaseCutIndex();
    }

    // The first bar ends where another series begins inside it.
    const auto it = std::upper_bound(m_startX.cbegin(), m_startX.cend(), bar.rect.left());
    if (it != m_startX.cend() && *it <= bar.rect.right())
        bar.rect.setRight(*it - 1);
}
