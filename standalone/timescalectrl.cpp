/*
 * Draws the ruler and turns mouse gestures into calls on the m_scale arithmetic object, which
 * holds the box, ticks and marker. View, date, size and box changes pass through Changed, which
 * repaints and emits timeChanged when the scale reports a change; marker moves emit dateChanged
 * instead. A press chooses the drag mode, moves act on it and a release clears it. Painting starts
 * from a cached background that a resize discards.
 */
#include "standalone/timescalectrl.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {

constexpr int kBandRows = 16;
constexpr int kLabelTop = 15;

// The ruler's pictures, loaded once per run.
struct CRulerPictures
{
    QPixmap background{QStringLiteral(":/GDProject/Images/TimeScale/Background.png")};
    QPixmap boxLeft{QStringLiteral(":/GDProject/Images/TimeScale/CurLeft.png")};
    QPixmap boxCenter{QStringLiteral(":/GDProject/Images/TimeScale/CurCenter.png")};
    QPixmap boxRight{QStringLiteral(":/GDProject/Images/TimeScale/CurRight.png")};
    QPixmap marker{QStringLiteral(":/GDProject/Images/TimeScale/Cursor.png")};
};

// The static is built on the first call, which comes from painting, because a QPixmap needs the
// application object to exist; a namespace-level object would be constructed before main.
const CRulerPictures &Pictures()
{
    static const CRulerPictures pictures;
    return pictures;
}

// Crisp one-pixel lines with antialiasing on: through the pixel centres.
void VLine(QPainter &painter, qint64 x, int y1, int y2)
{
    painter.drawLine(QPointF(double(x) + 0.5, y1 + 0.5), QPointF(double(x) + 0.5, y2 + 0.5));
}

} // namespace

CTimeScaleCtrl::CTimeScaleCtrl(const QDate &today, QWidget *pParent)
    : QWidget(pParent)
    , m_scale(today)
{
    setFixedHeight(kHeight);
}

CTimeScaleCtrl::~CTimeScaleCtrl() = default;

void CTimeScaleCtrl::Changed(bool bScaleChanged)
{
    if (bScaleChanged)
        emit timeChanged();
    update();
}

void CTimeScaleCtrl::SetMode(int nMode)
{
    Changed(m_scale.SetMode(nMode));
}

// Modes are numbered from the shortest view up, so zooming in subtracts one. In the day view
// nothing happens, not even a repaint.
void CTimeScaleCtrl::ZoomIn()
{
    if (m_scale.GetMode() > CTimeScale::DayView)
        SetMode(m_scale.GetMode() - 1);
}

void CTimeScaleCtrl::ZoomOut()
{
    if (m_scale.GetMode() < CTimeScale::YearView)
        SetMode(m_scale.GetMode() + 1);
}

void CTimeScaleCtrl::SetDate(int nDay, int nMonth, int nYear)
{
    Changed(m_scale.SetDate(nDay, nMonth, nYear));
}

void CTimeScaleCtrl::MoveMarker(int x)
{
    m_scale.MoveMarker(x);
    update();
    emit dateChanged();
}

// ---- Events

void CTimeScaleCtrl::resizeEvent(QResizeEvent *pEvent)
{
    // The cached picture has the old size; the next paintEvent finds the pointer empty and draws a
    // new one from the resized scale.
    m_pBackground.reset();
    Changed(m_scale.Resize(pEvent->size().width(), pEvent->size().height()));
}

void CTimeScaleCtrl::mousePressEvent(QMouseEvent *pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
        return;
    const QPoint pos = pEvent->position().toPoint();
    // Row 14 still belongs to the box, row 15 and below to the marker, which jumps to the press at
    // once and then follows the drag.
    if (pos.y() > CTimeScale::kBoxBottom) {
        m_nDragMode = CTimeScale::DragMarker;
        MoveMarker(pos.x());
        return;
    }
    m_nHit = HitTest(pos.x(), pos.y());
    m_nDragMode = m_nHit;
    // Box drags are measured from the press, not from the previous event: pressed at 100, moves to
    // 130 and then 120 pass 30 and 20, both applied to the same m_pressBox.
    m_nPressX = pos.x();
    m_pressBox = m_scale.Box();
    switch (m_nHit) {
    case CTimeScale::DragLeft:
    case CTimeScale::DragRight:
        setCursor(Qt::SplitHCursor);
        break;
    case CTimeScale::DragBox:
        setCursor(Qt::SizeHorCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void CTimeScaleCtrl::mouseMoveEvent(QMouseEvent *pEvent)
{
    const int x = pEvent->position().toPoint().x();
    switch (m_nDragMode) {
    case CTimeScale::DragBox:
        Changed(m_scale.DragBoxBy(m_pressBox, x - m_nPressX));
        break;
    case CTimeScale::DragLeft:
        Changed(m_scale.DragLeftHandle(x));
        break;
    case CTimeScale::DragRight:
        Changed(m_scale.DragRightHandle(x));
        break;
    case CTimeScale::DragMarker:
        MoveMarker(x);
        break;
    default:
        break;
    }
}

void CTimeScaleCtrl::mouseReleaseEvent(QMouseEvent *)
{
    setCursor(Qt::ArrowCursor);
    m_nDragMode = CTimeScale::DragNone;
}

// ---- Painting

void CTimeScaleCtrl::PaintBackground()
{
    const QRect scale = m_scale.ScaleRect();
    m_pBackground = std::make_unique<QPixmap>(size());
    m_pBackground->fill(Qt::white);
    QPainter painter(m_pBackground.get());
    painter.drawPixmap(QRect(scale.left(), scale.top(), scale.width(), kBandRows), Pictures().background);
    const int nTop = scale.top() + kBandRows;
    // The last row is left for the black line: with top 0 and bottom 38 the gradient fills rows 16
    // to 37.
    const int nBottom = scale.bottom() - 1;
    if (nBottom >= nTop) {
        QLinearGradient gradient(0, nTop, 0, nBottom);
        gradient.setColorAt(0, QColor(240, 240, 255));
        gradient.setColorAt(1, QColor(200, 200, 215));
        painter.fillRect(QRect(QPoint(scale.left(), nTop), QPoint(scale.right(), nBottom)), gradient);
    }
    painter.fillRect(QRect(QPoint(scale.left(), scale.bottom()), QPoint(scale.right(), scale.bottom())), Qt::black);
}

void CTimeScaleCtrl::paintEvent(QPaintEvent *)
{
    // Without a scale the tick spacing may still be its initial 0, and the tick count below
    // divides by it.
    if (!m_scale.HasScale())
        return;
    if (!m_pBackground)
        PaintBackground();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, *m_pBackground);

    // The window box.
    const CRulerPictures &pictures = Pictures();
    const QRect &box = m_scale.Box();
    const int x1 = box.left();
    const int x2 = box.right();
    const int nHandle = CTimeScale::kHandleWidth;
    const int nRows = CTimeScale::kBoxBottom + 1;
    painter.drawPixmap(QRect(x1, 0, nHandle, nRows), pictures.boxLeft);
    // The corners are inclusive: for x1 = 100 and x2 = 200 the handles cover 100 to 119 and 181 to
    // 200, the centre 120 to 180.
    if (x2 - nHandle >= x1 + nHandle)
        painter.drawPixmap(QRect(QPoint(x1 + nHandle, 0), QPoint(x2 - nHandle, nRows - 1)), pictures.boxCenter);
    painter.drawPixmap(QRect(x2 - nHandle + 1, 0, nHandle, nRows), pictures.boxRight);

    // Ticks and their labels.
    const QRect scale = m_scale.ScaleRect();
    const int nBottom = scale.bottom();
    const qint64 P = m_scale.TickSpacing();
    const qint64 n = m_scale.Subdivisions();
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("Arial"), 7));
    qint64 x = scale.left() + qint64(m_scale.FirstTickOffset());
    // Subdivisions left of the first tick, walking towards the edge. Multiplying before dividing
    // keeps rounding from adding up: P = 50 and n = 4 give offsets 12, 25, 37.
    for (qint64 j = 1; j < n; ++j) {
        const qint64 xs = x - j * P / n;
        if (xs <= scale.left())
            break;
        VLine(painter, xs, nBottom - 3, nBottom);
    }
    const qint64 nTicks = m_scale.ScaleWidth() / P + 2;
    for (qint64 i = 0; i < nTicks; ++i, x += P) {
        // A tick past the right edge can still show the left half of its label, so the loop runs
        // up to one spacing further.
        if (x - P > scale.right())
            break;
        const int k = m_scale.FirstTick() + int(i);
        // Each label is exactly P wide, also for odd P: 75 gives x - 37 to x + 37, and the next
        // label starts at x + 38.
        const QRect label(QPoint(int(x - P / 2), scale.top() + kLabelTop), QPoint(int(x + P - P / 2 - 1), nBottom - 6));
        painter.drawText(label, Qt::AlignCenter, m_scale.TickLabel(k));
        VLine(painter, x, nBottom - 5, nBottom);
        for (qint64 j = 1; j < n; ++j)
            VLine(painter, x + j * P / n, nBottom - 3, nBottom);
    }

    // The marker.
    painter.drawPixmap(m_scale.Marker() - 5, nBottom - 22, pictures.marker);
}
