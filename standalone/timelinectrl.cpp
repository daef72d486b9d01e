/*
 * Paints the bar area in layers, background first, then the bars and then the marker line, and
 * builds the bars afresh from the scene list and the ruler's scale at each paint, so that a change
 * of time needs no more than a repaint.
 */
#include "standalone/timelinectrl.h"

#include <QPainter>

#include "model/show/show.h"
#include "standalone/satimeline.h"
#include "standalone/timebar.h"
#include "standalone/timebarbuilder.h"
#include "standalone/timescale.h"
#include "standalone/timescalectrl.h"

CTimeLineCtrl::CTimeLineCtrl(CSaTimeLine *pParent, CTimeScaleCtrl *pRuler)
    : QWidget(pParent)
    , m_pRuler(pRuler)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CTimeLineCtrl::OnTimeChanged()
{
    update();
}

void CTimeLineCtrl::PaintArea(QPainter &painter, const CTimeScale &scale, const QList<CScene *> &scenes,
                              const QSize &size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (!scale.IsInitialised())
        return;
    QDate first;
    QDate last;
    scale.ViewDates(first, last);
    CTimeBarBuilder builder(scale, first, last, size.height());
    CTimeBar::PaintAll(painter, builder.Build(scenes), size.width());
    // The marker comes last so that no bar hides it.
    painter.setPen(QColor(255, 0, 0));
    painter.drawLine(scale.Marker(), 0, scale.Marker(), size.height() - 1);
}

void CTimeLineCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Without a show the list is empty, which leaves the background and the marker.
    const CShow *pShow = GetShow();
    PaintArea(painter, m_pRuler->Scale(), pShow ? pShow->scenes : QList<CScene *>(), size());
}
