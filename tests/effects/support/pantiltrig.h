#pragma once

#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

#include "effects/core/effectgenerator.h"
#include "effects/core/pantilteffect.h"

// A mouse event delivered straight to a widget: the offscreen platform has
// no pointer to drive. Moves carry the button as held.
inline void SendMouse(QWidget *pWidget, QEvent::Type eType, const QPoint &pt, Qt::MouseButton eButton = Qt::LeftButton)
{
    const Qt::MouseButtons held = eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(eButton);
    QMouseEvent event(eType, QPointF(pt), pWidget->mapToGlobal(QPointF(pt)),
                      eType == QEvent::MouseMove ? Qt::NoButton : eButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &event);
}

// A generator holding a fresh pan/tilt effect (the default four-point Lines
// figure) for nTargets targets without fixtures.
inline CPanTiltEffect *AttachPanTilt(CEffectGenerator &generator, int nTargets = 1, bool bFine = false)
{
    generator.targetCount = nTargets;
    auto *pEffect = new CPanTiltEffect(nTargets, bFine);
    generator.SetEffect(pEffect, CEffectGenerator::kTargetPanTilt);
    return pEffect;
}
