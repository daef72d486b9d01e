/*
 * A press is turned into a direction by the shared pad code, kept in m_eDirection and painted as
 * the matching picture.
 */
#include "widgets/fulldirectionctrl.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/directionhits.h"
#include "widgets/directionpad.h"

CFullDirectionCtrl::CFullDirectionCtrl(eFullDirection eInitial, QWidget *pParent)
    : QWidget(pParent)
    , m_eDirection(eInitial)
{
    setFixedSize(kDirectionPadSize, kDirectionPadSize);
}

void CFullDirectionCtrl::mousePressEvent(QMouseEvent *pEvent)
{
    const int nHit = ClickedDirection(pEvent->position().toPoint(), true, m_eDirection);
    if (nHit < 0)
        return;
    // Stored before the signal goes out, so a slot that reads m_eDirection already finds the new
    // direction.
    m_eDirection = eFullDirection(nHit);
    emit dirChanged(m_eDirection);
    update();
}

void CFullDirectionCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), FullDirectionPicture(m_eDirection));
}
