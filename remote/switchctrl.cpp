/*
 * Shows one of two pictures for a flag that a press turns over. Toggle changes the flag before it
 * emits, so a directly connected slot can put the old state back with SetState.
 */
#include "remote/switchctrl.h"

#include "remote/tabrinolook.h"

#include <QMouseEvent>
#include <QPainter>

CSwitchCtrl::CSwitchCtrl(QWidget *pParent)
    : QWidget(pParent)
{
    setFixedSize(70, 26);
}

void CSwitchCtrl::SetState(bool bState)
{
    m_bState = bState;
    update();
}

void CSwitchCtrl::mousePressEvent(QMouseEvent *)
{
    Toggle();
}

void CSwitchCtrl::Toggle()
{
    m_bState = !m_bState;
    update();
    emit stateChanged(m_bState);
}

void CSwitchCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, Picture(m_bState));
}

const QPixmap &CSwitchCtrl::Picture(bool bState)
{
    return CTabrinoLook::Picture(bState ? QStringLiteral("SwitchOn") : QStringLiteral("SwitchOff"));
}
