/*
 * Draws the curve into a cached pixmap, which paintEvent copies before adding the marker and the
 * border. New samples or a new point count need BuildPixmap; a moved marker needs only update().
 */
#include "effects/drawcurvectrl.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "widgets/curvesample.h"

CDrawCurveCtrl::CDrawCurveCtrl(QWidget *pParent)
    : QWidget(pParent)
{
    // The width equals kSamples, so a sample's index is also its x position.
    setFixedSize(200, 82);
}

CDrawCurveCtrl::~CDrawCurveCtrl() = default;

// A null samples pointer is passed on with a count of 0.
int CDrawCurveCtrl::SampleToY(int nIndex) const
{
    return ::SampleToY(samples, samples ? kSamples : 0, nIndex, minimum, scale, top, bottom);
}

void CDrawCurveCtrl::BuildPixmap()
{
    auto pPicture = std::make_unique<QPixmap>(size());
    QPainter painter(pPicture.get());
    const QRect area = rect();
    QLinearGradient gradient(0, 0, 0, area.height());
    gradient.setColorAt(0.0, mid);
    gradient.setColorAt(0.5, dark);
    gradient.setColorAt(1.0, mid);
    painter.fillRect(area, gradient);

    const int nMiddle = (area.top() + area.bottom()) / 2;
    painter.setPen(QPen(guide, 1, Qt::DashLine));
    painter.drawLine(0, nMiddle, area.width() - 1, nMiddle);
    painter.setPen(QPen(guide, 1, Qt::SolidLine));
    painter.drawLine(0, top, area.width() - 1, top);
    painter.drawLine(0, bottom, area.width() - 1, bottom);

    if (samples && pointCount > 0) {
        painter.setPen(QPen(curve, 1));
        // With 50 points a step is 4 samples: the segments end at x = 4, 8 and so on up to 196,
        // and the last one runs to 199.
        const float fStep = float(kSamples) / float(pointCount);
        auto yOf = [&](int nIndex) { return std::clamp(SampleToY(nIndex), top, bottom); };
        const int nFirstY = yOf(0);
        QPoint from(0, nFirstY);
        for (int k = 0; k < pointCount; ++k) {
            QPoint to;
            if (k == pointCount - 1) {
                // The last segment closes the loop on the first sample.
                to = QPoint(kSamples - 1, nFirstY);
            } else {
                const int x = int(float(k + 1) * fStep);
                to = QPoint(x, yOf(x));
            }
            painter.drawLine(from, to);
            from = to;
        }
    }
    // Painting must end before the pixmap becomes the picture that paintEvent draws from.
    painter.end();
    m_pPicture = std::move(pPicture);
    update();
}

void CDrawCurveCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_pPicture)
        painter.drawPixmap(0, 0, *m_pPicture);
    painter.setPen(frame);
    if (markerShown)
        painter.drawLine(markerPosition, 0, markerPosition, height() - 1);
    // One less in width and height keeps the one-pixel outline inside the widget.
    const QRect border(0, 0, width() - 1, height() - 1);
    painter.drawRects(&border, 1);
}
