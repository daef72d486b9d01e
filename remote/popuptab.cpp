/*
 * Reports a press inside its bounds and paints its picture flush with the right edge; the rest of
 * the width is there only to catch the finger.
 */
#include "remote/popuptab.h"

#include "remote/tabrinolook.h"

#include <QMouseEvent>
#include <QPainter>

CPopupTab::CPopupTab(QWidget *pParent)
    : QWidget(pParent)
{
    resize(kHitWidth, 50);
}

void CPopupTab::mousePressEvent(QMouseEvent *pEvent)
{
    if (rect().contains(pEvent->position().toPoint()))
        emit tabPressed();
}

void CPopupTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawPixmap(width() - kPictureWidth, 0, CTabrinoLook::Picture(QStringLiteral("MenuTab")));
}
