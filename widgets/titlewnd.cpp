/*
 * Paints centred text over a filled strip with a grey frame; SetTitle only schedules the repaint.
 */
#include "widgets/titlewnd.h"

#include <QPainter>

CTitleWnd::CTitleWnd(const QString &strTitle, QWidget *pParent)
    : QWidget(pParent)
    , m_strTitle(strTitle)
{
    setFixedHeight(20);
}

void CTitleWnd::SetTitle(const QString &strTitle)
{
    m_strTitle = strTitle;
    update();
}

void CTitleWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, m_strTitle);
    painter.setPen(QColor(160, 160, 160));
    // The outline reaches one pixel past the rectangle's size, hence the shrink.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
