/*
 * Paints an icon and a switch in one row, and turns its flag over only for a press in the switch's
 * hit area. Toggle stores the new state before it emits, so a directly connected slot can undo it
 * through SetState without causing another signal.
 */
#include "remote/switchiconctrl.h"

#include "remote/switchctrl.h"
#include "remote/tabrinolook.h"

#include <QMouseEvent>
#include <QPainter>

CSwitchIconCtrl::CSwitchIconCtrl(const QString &strIconPath, QWidget *pParent)
    : QWidget(pParent)
    , m_icon(CTabrinoLook::PictureAt(strIconPath))
{
    setFixedSize(250, 32);
}

void CSwitchIconCtrl::SetState(bool bState)
{
    m_bState = bState;
    update();
}

void CSwitchIconCtrl::mousePressEvent(QMouseEvent *pEvent)
{
    if (!SwitchHitArea().contains(pEvent->position().toPoint())) {
        // The icon and the gap belong to the page: its press closes the menu.
        pEvent->ignore();
        return;
    }
    Toggle();
}

void CSwitchIconCtrl::Toggle()
{
    m_bState = !m_bState;
    update();
    emit stateChanged(m_bState);
}

void CSwitchIconCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(IconArea().topLeft(), m_icon);
    painter.drawPixmap(SwitchArea().topLeft(), CSwitchCtrl::Picture(m_bState));
}
