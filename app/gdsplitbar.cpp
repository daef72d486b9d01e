/*
 * Paints a narrow bar whose arrow flips with each press, and reports the press through a signal.
 * Resizing stores the centred band in m_band, and painting places the arrow by it.
 */
#include "app/gdsplitbar.h"

#include <QImage>
#include <QPainter>

namespace {

// Images rather than pixmaps: they are kept until the process ends, and a
// pixmap may not outlive the application object.
const QImage &LeftArrow()
{
    static const QImage image(QStringLiteral(":/GDProject/Images/Icons/SmallLeft.png"));
    return image;
}

const QImage &RightArrow()
{
    static const QImage image(QStringLiteral(":/GDProject/Images/Icons/SmallRight.png"));
    return image;
}

} // namespace

CGDSplitBar::CGDSplitBar(QWidget *pParent)
    : QWidget(pParent)
{
    setFixedWidth(kWidth);
}

QRect CGDSplitBar::BandOf(const QRect &rect)
{
    QRect band = rect;
    // With a height of 111 the top is (110 - 10) / 2 = 50 and the bottom 61; QRect counts the
    // bottom row in.
    band.setTop((rect.bottom() - rect.top() - 10) / 2);
    band.setBottom(band.top() + 11);
    return band;
}

void CGDSplitBar::mousePressEvent(QMouseEvent *pEvent)
{
    (void)pEvent;
    // Emitted before the flip, so a directly connected slot still reads the old IsCollapsed().
    emit gdSplitPressed();
    m_bCollapsed = !m_bCollapsed;
    update();
}

void CGDSplitBar::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    m_band = BandOf(rect());
}

void CGDSplitBar::paintEvent(QPaintEvent *pEvent)
{
    (void)pEvent;
    QPainter painter(this);
    if (m_bCollapsed)
        painter.drawImage(m_band.left() - 3, m_band.top(), RightArrow());
    else
        painter.drawImage(m_band.left() - 2, m_band.top(), LeftArrow());
}
