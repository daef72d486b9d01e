/*
 * Keeps two colours and three rectangles worked out from the widget's size; painting and
 * hit-testing share the rectangles, so they must be renewed on each resize. A press on the swatch
 * that is not selected moves the selection, reports its colour and repaints.
 */
#include "widgets/gradientcolorctrl.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

CGradientColorCtrl::CGradientColorCtrl(const QColor &colour0, const QColor &colour1, QWidget *pParent)
    : QWidget(pParent)
    , m_colour0(colour0)
    , m_colour1(colour1)
{
    UpdateLayout();
}

QColor CGradientColorCtrl::GetColor(int nEnd) const
{
    if (nEnd == 0)
        return m_colour0;
    if (nEnd == 1)
        return m_colour1;
    return QColor();
}

void CGradientColorCtrl::SetColor(int nEnd, const QColor &colour)
{
    if (nEnd == 0)
        m_colour0 = colour;
    else if (nEnd == 1)
        m_colour1 = colour;
}

// Centres a column 24 pixels wide. At 100 by 200, c is 38, end 1 takes rows 10 to 33, the bar 38
// to 161 and end 0 166 to 189, with 4 free rows on each side of the bar.
void CGradientColorCtrl::UpdateLayout()
{
    const int c = (width() - 24) / 2;
    const int h = height();
    m_end1Rect = QRect(QPoint(c, 10), QPoint(c + 23, 33));
    m_barRect = QRect(QPoint(c, 38), QPoint(c + 23, h - 39));
    m_end0Rect = QRect(QPoint(c, h - 34), QPoint(c + 23, h - 11));
}

void CGradientColorCtrl::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    int nHit = -1;
    if (m_end0Rect.contains(pt))
        nHit = 0;
    else if (m_end1Rect.contains(pt))
        nHit = 1;
    if (nHit < 0 || nHit == m_nSelected)
        return;
    m_nSelected = nHit;
    emit selChanged(GetColor(nHit));
    update();
}

void CGradientColorCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(m_colour0);
    painter.drawRect(m_end0Rect);
    painter.setBrush(m_colour1);
    painter.drawRect(m_end1Rect);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    QLinearGradient gradient(m_barRect.topLeft(), m_barRect.bottomRight());
    // Position 0 of the gradient lies at the top of the bar, next to the swatch of end 1.
    gradient.setColorAt(0, m_colour1);
    gradient.setColorAt(1, m_colour0);
    painter.setBrush(gradient);
    painter.drawRect(m_barRect);

    // Drawn last, so the dashes lie over the grey outline of the selected swatch.
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(GetEndRect(m_nSelected));
}

void CGradientColorCtrl::resizeEvent(QResizeEvent *)
{
    UpdateLayout();
}
