/*
 * Converts between times and pixels of a ruler that shows a day, a month or a year, counted in
 * milliseconds, seconds or hours. The box on the ruler is the input: its width gives the visible
 * span and its left edge the start. UpdateScale turns both into a tick unit, a tick spacing and a
 * first tick, and the conversions work from those three. The marker is kept as a value in the
 * view's unit, and its pixel follows when the scale changes. A moved marker changes the date
 * later, when DateText or SetMode asks for it.
 */
#include "standalone/timescale.h"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kHoursPerDay = 24;
constexpr int kLayoutMonthDays = 31;

qint64 ClampToInt(qint64 n)
{
    return std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

} // namespace

CTimeScale::CTimeScale(const QDate &today)
{
    const QDate date = today.isValid() ? today : QDate(2010, 1, 1);
    m_nYear = date.year();
    m_nMonth = date.month();
    m_nDay = date.day();
    m_nTotal = m_nSpan = TotalSpan(m_nMode);
}

int CTimeScale::TotalSpan(int nMode)
{
    switch (nMode) {
    case DayView:
        return kDayMs;
    case MonthView:
        return kMonthSeconds;
    default:
        return kYearHours;
    }
}

// ---- Geometry

bool CTimeScale::Resize(int nWidth, int nHeight)
{
    QRect rect(0, 0, std::max(nWidth, 1), std::max(nHeight, 1));
    // The layout is never narrower than kNarrowWidth, even when the widget is.
    if (nWidth <= kNarrowWidth)
        rect.setRight(kNarrowWidth - 1);
    if (HasScale()) {
        // The box keeps its relative place: its centre and its extent beyond
        // the minimum scale with the width.
        const double x = double(rect.width()) / double(ScaleWidth());
        const double dCentre = (m_box.left() + m_box.right()) / 2.0 * x;
        const double dHalf = (m_box.right() - m_box.left() - kBoxMinGap) * x / 2.0;
        int x1 = int(dCentre - dHalf - kBoxMinGap / 2);
        int x2 = int(dCentre + dHalf + kBoxMinGap / 2);
        // Truncating both edges to whole pixels can bring them too close, so the minimum gap is
        // restored here.
        x2 = std::max(x2, x1 + kBoxMinGap);
        m_box.setLeft(x1);
        m_box.setRight(x2);
    }
    // Stored after the scaling above, which needs the old width, and before KeepBoxInside, which
    // needs the new edges.
    m_scaleRect = rect;
    KeepBoxInside();
    if (m_bInitialised)
        return UpdateScale(false);
    // The first layout runs twice: UpdateMarker needs a tick spacing to find its pixel, and the
    // box widened after it needs a new scale.
    bool bChanged = UpdateScale(false);
    UpdateMarker();
    WidenBox();
    bChanged = UpdateScale(false) || bChanged;
    m_bInitialised = true;
    return bChanged;
}

// Stretches the box by the ruler's width from its left edge, then slides it back until its right
// edge fits: the view zooms out fully.
void CTimeScale::WidenBox()
{
    m_box.setRight(m_box.left() + ScaleWidth());
    if (m_box.right() > Right())
        m_box.translate(Right() - m_box.right(), 0);
}

void CTimeScale::KeepBoxInside()
{
    if (m_box.left() < Left())
        m_box.translate(Left() - m_box.left(), 0);
    if (m_box.right() > Right())
        m_box.translate(Right() - m_box.right(), 0);
}

// ---- Views and date

bool CTimeScale::SetMode(int nMode)
{
    if (nMode < DayView || nMode > YearView)
        return false;
    // Must come before the mode changes, because the marker's value can be read as a date only in
    // the unit of the old view.
    SyncDateFromMarker();
    m_nMode = nMode;
    m_nStart = 0;
    m_nUnit = m_nFirstTick = m_nFirstTickOffset = m_nTickSpacing = m_nSubdivisions = m_nSubSpacing = 0;
    m_nTotal = m_nSpan = TotalSpan(nMode);
    // A value of the old view means nothing in the new one.
    m_nMarkerValue = 0;
    if (!HasScale())
        return false; // the first resize lays the view out
    WidenBox();
    const bool bChanged = UpdateScale(false);
    UpdateMarker();
    return bChanged;
}

bool CTimeScale::SetDate(int nDay, int nMonth, int nYear)
{
    const QDate first(nYear, std::clamp(nMonth, 1, 12), 1);
    if (!first.isValid())
        return false;
    m_nYear = first.year();
    m_nMonth = first.month();
    m_nDay = std::clamp(nDay, 1, first.daysInMonth());
    // Drops a pending marker move, which would otherwise overwrite the new date at the next
    // SyncDateFromMarker.
    m_bMarkerMoved = false;
    return UpdateScale(false);
}

QString CTimeScale::DateText()
{
    SyncDateFromMarker();
    return tr("%1 %2 %3").arg(m_nDay).arg(QLocale().monthName(m_nMonth, QLocale::LongFormat)).arg(m_nYear);
}

// ---- Scale state

bool CTimeScale::UpdateScale(bool bKeepSpan)
{
    if (!HasScale())
        return false;
    const int nOldSpan = m_nSpan;
    const int nOldSpacing = m_nTickSpacing;
    const int nOldStart = m_nStart;

    const qint64 L = Left();
    const qint64 R = Right();
    const qint64 d = R - L - 59; // track of the box's left edge
    const qint64 g = R - L - 4;  // usable width
    const qint64 w = qint64(m_box.right()) - m_box.left() + 1;
    const qint64 T = m_nTotal;

    if (!bKeepSpan) {
        if (d > 0) {
            // The box's width beyond its minimum, over the track. A ruler
            // of 61 to 64 pixels leaves less usable width than the minimum
            // box: it shows the smallest span rather than a negative one.
            const qint64 nUsed = std::clamp<qint64>(std::min(w, g) - 60, 1, d);
            // On a ruler 800 pixels wide d is 740, so a box 430 wide gives 370 / 740, half of the
            // total.
            m_nSpan = int(T * nUsed / d);
        } else {
            m_nSpan = int(T);
        }
    }
    m_nSpan = std::max(m_nSpan, 1);
    ChooseTickUnit(m_nSpan);
    const qint64 U = m_nUnit;
    const qint64 n = m_nSubdivisions;

    // Pixels per tick, a multiple of the subdivisions and never below them:
    // a narrow ruler would otherwise get 0 and every conversion divides by
    // it.
    const qint64 nWidth = R - L + 1;
    // With 800 pixels, a span of 3600000 and a unit of 300000 in 5 parts, this gives 66, rounded
    // down to 65, or 13 pixels per part.
    qint64 P = qint64(std::min(double(nWidth) / double(m_nSpan) * double(U), double(kPixelLimit)));
    P -= P % n;
    P = std::max(P, n);
    m_nTickSpacing = int(P);
    m_nSubSpacing = int(P / n);

    if (!bKeepSpan) {
        // A ruler too narrow for a track shows the view from its start.
        qint64 S = d > 0 ? T * (m_box.left() - L) / d : 0;
        if (S < 0)
            S = 0;
        // The start falls on a subdivision: with parts of 60000, 1234567 becomes 1200000.
        S -= S % (U / n);
        m_nStart = int(S);
    }
    const qint64 S = m_nStart;
    // The first tick right of the start, and its distance from the left edge. For S = 90000, U =
    // 60000 and P = 60 it is tick 2, at 60 - 30 = 30 pixels. A start exactly on a tick gives the
    // next one, a full P away.
    m_nFirstTick = int(S / U + 1);
    m_nFirstTickOffset = int(P - (S % U) * P / U);

    const bool bChanged = m_nSpan != nOldSpan || m_nTickSpacing != nOldSpacing || m_nStart != nOldStart;
    if (bChanged)
        m_nMarker = ValueToPixel(m_nMarkerValue);
    return bChanged;
}

void CTimeScale::ChooseTickUnit(int nSpan)
{
    switch (m_nMode) {
    case MonthView:
        m_nUnit = kSecondsPerDay;
        m_nSubdivisions = 2;
        return;
    case YearView:
        m_nUnit = kMonthHours;
        m_nSubdivisions = 2;
        return;
    default:
        break;
    }
    struct Row
    {
        int nBelow;
        int nUnit;
        int nSubdivisions;
    };
    // Rows ascend and the first limit above the span wins: 100000 ms takes ticks of 5000 in 5
    // parts. From six hours on, ticks are hourly. Each unit must divide evenly by its
    // subdivisions, as the start is rounded to such a part.
    static constexpr Row kRows[] = {
        {20000, 1000, 5},    {120000, 5000, 5},    {360000, 15000, 5},
        {1200000, 60000, 6}, {7200000, 300000, 5}, {21600000, 900000, 5},
    };
    for (const Row &row : kRows) {
        if (nSpan < row.nBelow) {
            m_nUnit = row.nUnit;
            m_nSubdivisions = row.nSubdivisions;
            return;
        }
    }
    m_nUnit = 3600000;
    m_nSubdivisions = 6;
}

// ---- Conversions

int CTimeScale::ValueToPixel(qint64 nValue) const
{
    if (m_nTickSpacing <= 0 || m_nUnit <= 0)
        return Left();
    const double dAnchor = double(Left()) + m_nFirstTickOffset;
    const double dPixel = dAnchor + double(nValue - qint64(m_nFirstTick) * m_nUnit) * m_nTickSpacing / m_nUnit;
    // Values far outside the view would overflow an int; the limit keeps them off the ruler but
    // representable.
    return int(std::clamp(dPixel, double(-kPixelLimit), double(kPixelLimit)));
}

int CTimeScale::PixelToValue(int x, int *pSnapped) const
{
    if (pSnapped)
        *pSnapped = x;
    if (m_nTickSpacing <= 0 || m_nUnit <= 0)
        return 0;
    const qint64 U = m_nUnit;
    qint64 v = qint64(m_nFirstTick) * U + (qint64(x) - Left() - m_nFirstTickOffset) * U / m_nTickSpacing;
    v = ClampToInt(v);
    // The day view rounds down to a multiple of kDaySnapMs, and pSnapped receives the pixel of the
    // rounded value, so that a marker is drawn where its value lies.
    if (m_nMode == DayView && v > 0) {
        v -= v % kDaySnapMs;
        if (pSnapped)
            *pSnapped = ValueToPixel(v);
    }
    return int(v);
}

double CTimeScale::SecondsPerPixel() const
{
    const double dPerPixel = double(m_nSpan) / double(std::max(ScaleWidth(), 1));
    switch (m_nMode) {
    case DayView:
        return dPerPixel / 1000.0;
    case YearView:
        return dPerPixel * 3600.0;
    default:
        return dPerPixel;
    }
}

QString CTimeScale::TickLabel(int k) const
{
    const QLocale locale;
    if (m_nMode == MonthView) {
        // Ticks beyond the month's end run on into the next: k = 30 in April is 1 May.
        const QDate date = QDate(m_nYear, m_nMonth, 1).addDays(k);
        return tr("%1 %2").arg(locale.dayName(date.dayOfWeek(), QLocale::ShortFormat)).arg(date.day());
    }
    if (m_nMode == YearView) {
        const QDate date = QDate(m_nYear, 1, 1).addMonths(k);
        return locale.standaloneMonthName(date.month(), QLocale::ShortFormat);
    }
    const qint64 t = qint64(k) * m_nUnit / 1000;
    const qint64 h = t / 3600;
    const qint64 m = (t / 60) % 60;
    const qint64 s = t % 60;
    // 24h still gets a label, later ticks get none.
    if (h > 24 || (h == 24 && (m != 0 || s != 0)))
        return QString();
    if (h == 0) {
        if (m == 0)
            return tr("%1s").arg(s);
        if (s == 0)
            return tr("%1m").arg(m);
        return tr("%1m %2s").arg(m).arg(s);
    }
    if (m == 0 && s == 0)
        return tr("%1h").arg(h);
    if (m == 0)
        return tr("%1h %2s").arg(h).arg(s);
    if (s == 0)
        return tr("%1h %2m").arg(h).arg(m);
    return tr("%1h %2m %3s").arg(h).arg(m).arg(s);
}

// ---- Marker

void CTimeScale::MoveMarker(int x)
{
    const int nPixel = HasScale() ? std::clamp(x, Left(), Right()) : std::max(x, 0);
    int nSnapped = nPixel;
    m_nMarkerValue = PixelToValue(nPixel, &nSnapped);
    m_nMarker = nSnapped;
    // Tells SyncDateFromMarker that the marker, not the stored date, now holds the user's choice.
    m_bMarkerMoved = true;
}

void CTimeScale::UpdateMarker()
{
    switch (m_nMode) {
    case MonthView:
        m_nMarkerValue = (m_nDay - 1) * kSecondsPerDay;
        break;
    case YearView:
        m_nMarkerValue = (m_nMonth - 1) * kMonthHours + (m_nDay - 1) * kHoursPerDay;
        break;
    default:
        m_nMarkerValue = 0;
        break;
    }
    m_nMarker = ValueToPixel(m_nMarkerValue);
    m_bMarkerMoved = false;
}

void CTimeScale::SyncDateFromMarker()
{
    // The day view's marker is a time of day and holds no date. An unmoved marker is skipped too,
    // since rounding in the year view can turn a value back into a different day.
    if (!m_bInitialised || !m_bMarkerMoved || m_nMode == DayView)
        return;
    const QDate date = DateOfValue(m_nMarkerValue);
    if (date.isValid()) {
        m_nYear = date.year();
        m_nMonth = date.month();
        m_nDay = date.day();
    }
    m_bMarkerMoved = false;
}

// ---- Dates of values

QDate CTimeScale::DateOfValue(qint64 nValue) const
{
    const qint64 v = std::max<qint64>(nValue, 0);
    if (m_nMode == MonthView)
        return QDate(m_nYear, m_nMonth, 1).addDays(v / kSecondsPerDay);
    if (m_nMode == YearView) {
        const qint64 nDays = v / kHoursPerDay;
        const QDate first = QDate(m_nYear, 1, 1).addMonths(int(nDays / kLayoutMonthDays));
        const qint64 i = nDays % kLayoutMonthDays;
        // Shorter months are stretched over the 31 days of the layout.
        return first.addDays(first.daysInMonth() * i / kLayoutMonthDays);
    }
    return Date();
}

void CTimeScale::ViewDates(QDate &first, QDate &last) const
{
    if (m_nMode == DayView) {
        first = Date();
        last = first.addDays(1);
        return;
    }
    first = DateOfValue(PixelToValue(Left()));
    last = DateOfValue(PixelToValue(Right()));
}

qint64 CTimeScale::YearLayoutHours(int nLayoutYear, int nYear, int nMonth, int nDay, int nDaysInMonth, qint64 nHour)
{
    // Negative before the layout year: December of the previous year gives -1, which places it
    // left of January.
    const qint64 nMonths = (qint64(nYear) - nLayoutYear) * 12 + nMonth - 1;
    const qint64 nHours = qint64(nDay - 1) * kHoursPerDay + nHour;
    // Stretches a short month to 31 days: 15 February at midnight, 336 hours into a month of 28
    // days, lands at 336 * 31 / 28 = 372.
    return nMonths * kMonthHours + nHours * kLayoutMonthDays / std::max(nDaysInMonth, 1);
}

// ---- Gestures on the box

int CTimeScale::HitTest(int x, int y) const
{
    if (y < 0 || y > kBoxBottom)
        return DragNone;
    const int x1 = m_box.left();
    const int x2 = m_box.right();
    // The handles lie inside the box, so they are tested before it; where they overlap, the left
    // one wins.
    if (x >= x1 && x <= x1 + kHandleWidth - 1)
        return DragLeft;
    if (x >= x2 - kHandleWidth && x <= x2 - 1)
        return DragRight;
    if (x >= x1 && x <= x2)
        return DragBox;
    return DragNone;
}

bool CTimeScale::DragBoxBy(const QRect &pressBox, int dx)
{
    // dx counts from the press, not from the last move, so a box pushed against the edge follows
    // the pointer back without an offset.
    m_box = pressBox.translated(dx, 0);
    KeepBoxInside();
    return UpdateScale(false);
}

bool CTimeScale::DragLeftHandle(int x)
{
    const int nLimit = m_box.right() - kBoxMinGap;
    // The right edge stays put. The minimum gap takes precedence over the ruler's left edge.
    m_box.setLeft(x < nLimit ? std::max(x, Left()) : nLimit);
    return UpdateScale(false);
}

bool CTimeScale::DragRightHandle(int x)
{
    const int nLimit = m_box.left() + kBoxMinGap;
    // Mirrors DragLeftHandle: the left edge stays, so the start holds while the span changes.
    m_box.setRight(x > nLimit ? std::min(x, Right()) : nLimit);
    return UpdateScale(false);
}
