#include "views/2dfixturewnd.h"

#include <QPainter>

#include "model/profile/profile.h"

C2DFixtureWnd::C2DFixtureWnd(CProfile *pProfile, QWidget *pParent)
    : QWidget(pParent)
{
    m_shape.Init(pProfile ? pProfile->nShapeType : CFixtureShape::kRect, 0, pProfile, kCell, kCell);
    // Room below the beams for the label's descent.
    setFixedSize(m_shape.rcBounds.width() + 1, m_shape.rcBounds.height() + 9);
}

void C2DFixtureWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_shape.PaintLabels(painter, QPoint(0, 0), 1.0);
}
