/*
 * The filter sits on the viewport because the moves arrive there; returning true ends them, and
 * other events go on to QScrollArea.
 */
#include "widgets/gdscrollarea.h"

#include <QEvent>

CGDScrollArea::CGDScrollArea(QWidget *pParent)
    : QScrollArea(pParent)
{
    viewport()->installEventFilter(this);
}

bool CGDScrollArea::eventFilter(QObject *pObject, QEvent *pEvent)
{
    if (pObject == viewport() && pEvent->type() == QEvent::NonClientAreaMouseMove)
        return true;
    return QScrollArea::eventFilter(pObject, pEvent);
}
