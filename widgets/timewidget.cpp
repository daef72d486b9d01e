/*
 * Draws a time in milliseconds as centred minutes, seconds and hundredths.
 */
#include "widgets/timewidget.h"

#include <QPainter>

QString FormatClockText(int nMs)
{
    // 83456 gives "01:23:45", the last digit being cut off; minutes run past 59, as there are no
    // hours.
    return QString::asprintf("%.2d:%.2d:%.2d", nMs / 60000, (nMs % 60000) / 1000, ((nMs % 60000) % 1000) / 10);
}

CTimeWidget::CTimeWidget(QWidget *pParent)
    : QWidget(pParent)
{}

void CTimeWidget::SetTime(int nMs)
{
    m_nTime = nMs;
    update();
}

void CTimeWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(m_pen);
    painter.drawText(rect(), Qt::AlignCenter, FormatClockText(m_nTime));
}
