#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QRect>
#include <QString>
#include <QTime>
#include <QtGlobal>

// The arithmetic of the time line's ruler, without widgets: the three views
// (a day in milliseconds, a month of 31 days in seconds, a year of twelve
// 31-day months in hours), the window box that picks the visible part of the
// view, the tick grid laid over it and the marker that picks the date.
//
// The scale is linear: P pixels for every tick unit U, with the value S at the
// left edge L. Pixels are the ruler widget's own, so the bar area under it,
// which has the same width and origin, draws with the same conversions.
//
// Products of values and pixels are formed in 64 bits: a day view tick unit
// of an hour times a thousand pixels does not fit 32 bits.
class CTimeScale
{
    // Texts belong to the ruler widget, which shows them.
    Q_DECLARE_TR_FUNCTIONS(CTimeScaleCtrl)

public:
    enum Mode
    {
        DayView = 0,
        MonthView = 1,
        YearView = 2
    };
    // Drag modes of the ruler, also the answers of HitTest.
    enum Drag
    {
        DragNone = 0,
        DragBox = 1,
        DragLeft = 2,
        DragRight = 3,
        DragMarker = 4
    };

    static constexpr int kBoxBottom = 14; // the box covers rows 0 to 14
    static constexpr int kHandleWidth = 20;
    static constexpr int kBoxMinGap = 60; // x2 - x1 never below this
    static constexpr int kNarrowWidth = 60;
    static constexpr int kDayMs = 82800000;
    static constexpr int kMonthSeconds = 2678400;
    static constexpr int kYearHours = 8928;
    static constexpr int kMonthHours = 744;
    static constexpr int kDaySnapMs = 40;
    // Pixel results are kept inside this range, so that a value far outside
    // the view never overflows what a QRect can hold.
    static constexpr int kPixelLimit = 1 << 29;

    explicit CTimeScale(const QDate &today);

    // Total span T of a view.
    static int TotalSpan(int nMode);

    // ---- Geometry
    // The widget took this size: the scale follows it, the box keeps its
    // relative place. The first call also lays the box over the whole scale
    // and puts the marker on the date. True when the scale changed.
    bool Resize(int nWidth, int nHeight);
    bool HasScale() const { return !m_scaleRect.isNull(); }
    bool IsInitialised() const { return m_bInitialised; }
    const QRect &ScaleRect() const { return m_scaleRect; }
    int Left() const { return m_scaleRect.left(); }
    int Right() const { return m_scaleRect.right(); }
    int ScaleWidth() const { return m_scaleRect.right() - m_scaleRect.left() + 1; }
    const QRect &Box() const { return m_box; }

    // ---- Views and date
    int GetMode() const { return m_nMode; }
    // Another view: the date is read back from the marker first, the box
    // covers the whole scale and the marker goes on the date.
    bool SetMode(int nMode);
    // The date, kept valid (the day is clamped into the month). The marker
    // keeps its pixel.
    bool SetDate(int nDay, int nMonth, int nYear);
    int Day() const { return m_nDay; }
    int Month() const { return m_nMonth; }
    int Year() const { return m_nYear; }
    QDate Date() const { return QDate(m_nYear, m_nMonth, m_nDay); }
    // "17 May 2026", after reading the date back from the marker.
    QString DateText();

    // ---- Scale state
    // Recomputes span, tick unit and spacing, start and first tick from the
    // box; true when span, spacing or start changed (the marker was then put
    // back on its value).
    bool UpdateScale(bool bKeepSpan);
    void ChooseTickUnit(int nSpan);
    int Start() const { return m_nStart; }
    int Span() const { return m_nSpan; }
    int Total() const { return m_nTotal; }
    int Unit() const { return m_nUnit; }
    int FirstTick() const { return m_nFirstTick; }
    int FirstTickOffset() const { return m_nFirstTickOffset; }
    int TickSpacing() const { return m_nTickSpacing; }
    int Subdivisions() const { return m_nSubdivisions; }
    int SubdivisionSpacing() const { return m_nSubSpacing; }

    // ---- Conversions
    // Pixel of a value, truncated, measured from the tick anchors so that
    // ticks convert exactly both ways.
    int ValueToPixel(qint64 nValue) const;
    // Value at a pixel, truncated. In the day view a positive value is
    // rounded down to 40 ms, and pSnapped (when given) receives that value's
    // pixel.
    int PixelToValue(int x, int *pSnapped = nullptr) const;
    double SecondsPerPixel() const;
    // Text of tick k, whose value is k x U.
    QString TickLabel(int k) const;

    // ---- Marker
    int Marker() const { return m_nMarker; }
    int MarkerValue() const { return m_nMarkerValue; }
    // The marker goes to a pixel (the user put it there).
    void MoveMarker(int x);
    // The marker goes on the date.
    void UpdateMarker();
    // The date is read from the marker (month and year views), once the
    // user has moved the marker since the date was last set.
    void SyncDateFromMarker();

    // ---- Dates of values
    // The date a value of the month or year view falls on; the ruler's date
    // in the day view.
    QDate DateOfValue(qint64 nValue) const;
    // First and last date the view shows, from the values at L and R.
    void ViewDates(QDate &first, QDate &last) const;
    // Hours of a day's hour in the year layout of nLayoutYear: every month
    // takes 744 hours and shorter months are stretched over them; dates of
    // other years continue the layout on either side.
    static qint64 YearLayoutHours(int nLayoutYear, int nYear, int nMonth, int nDay, int nDaysInMonth, qint64 nHour);

    // ---- Gestures on the box
    int HitTest(int x, int y) const;
    // The box moves by dx from where it was at the press, inside L to R.
    bool DragBoxBy(const QRect &pressBox, int dx);
    bool DragLeftHandle(int x);
    bool DragRightHandle(int x);

private:
    void WidenBox();
    void KeepBoxInside();

    // In the order the ruler keeps them.
    int m_nMode = YearView;
    QRect m_scaleRect;
    QRect m_box{QPoint(0, 0), QPoint(kBoxMinGap - 1, kBoxBottom)};
    int m_nMarker = 0;
    int m_nYear = 2010;
    int m_nMonth = 1;
    int m_nDay = 1;
    int m_nStart = 0;
    int m_nSpan = 0;
    int m_nTotal = kYearHours;
    int m_nUnit = 0;
    int m_nFirstTick = 0;
    int m_nFirstTickOffset = 0;
    int m_nTickSpacing = 0;
    int m_nSubdivisions = 0;
    int m_nSubSpacing = 0;
    bool m_bInitialised = false;
    // The value the marker was put on. Reading it back from the truncated
    // pixel at every scale change would walk the marker left a little each
    // time the box moves.
    int m_nMarkerValue = 0;
    // The user moved the marker since the date was last set: only then is
    // the date read back from it (the year view's month stretching is not
    // the inverse of the marker's placement).
    bool m_bMarkerMoved = false;
};
