/*
 * Switches tabs while a drag hovers over a tab button: each move is tested against the first two
 * buttons, and the current tab changes only when it differs.
 */
#include "app/scenestabwidget.h"

#include <QDragMoveEvent>
#include <QTabBar>

CScenesTabWidget::CScenesTabWidget(QWidget *pParent)
    : CGDTabWidget(pParent)
{
    setAcceptDrops(true);
}

void CScenesTabWidget::dragEnterEvent(QDragEnterEvent *pEvent)
{
    pEvent->accept();
}

void CScenesTabWidget::dragMoveEvent(QDragMoveEvent *pEvent)
{
    const QPoint pos = pEvent->position().toPoint();
    for (int nTab = 0; nTab < 2; ++nTab) {
        const QTabBar *pBar = tabBar();
        // tabRect is in the bar's coordinates and the event position in this widget's, so the
        // bar's offset is added first.
        const QRect tabRect = pBar ? pBar->tabRect(nTab).translated(pBar->pos()) : QRect();
        if (tabRect.contains(pos)) {
            if (currentIndex() != nTab)
                setCurrentIndex(nTab);
            break;
        }
    }
    pEvent->accept();
}

void CScenesTabWidget::dragLeaveEvent(QDragLeaveEvent *pEvent)
{
    pEvent->accept();
}
