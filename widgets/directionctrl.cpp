/*
 * Turns a click on a fixed-size pad into one of five directions and paints the picture for the
 * current one.
 */
#include "widgets/directionctrl.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/directionhits.h"
#include "widgets/directionpad.h"

CDirectionCtrl::CDirectionCtrl(eDirection eInitial, QWidget *pParent)
    : QWidget(pParent)
    , m_eDirection(eInitial)
{
    setFixedSize(kDirectionPadSize, kDirectionPadSize);
}

void CDirectionCtrl::mousePressEvent(QMouseEvent *pEvent)
{
    const int nHit = ClickedDirection(pEvent->position().toPoint(), false, m_eDirection);
    // Clicking the current direction also gives -1, so dirChanged is emitted only for a real
    // change.
    if (nHit < 0)
        return;
    m_eDirection = eDirection(nHit);
    emit dirChanged(m_eDirection);
    update();
}

void CDirectionCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), DirectionPicture(m_eDirection));
}
