/*
 * Switches between a narrow layout and one with a scroll bar whenever the available height
 * changes.
 */
#include "widgets/selunivscrollarea.h"

#include <QResizeEvent>
#include <QScrollBar>

#include "widgets/seluniversectrl.h"

namespace {

constexpr int kAreaWidth = 52;

} // namespace

CSelUnivScrollArea::CSelUnivScrollArea(int nCount, QWidget *pParent)
    : QScrollArea(pParent)
    , m_pSelector(new CSelUniverseCtrl(nCount))
{
    // The area takes ownership of the selector, which was created without a parent.
    setWidget(m_pSelector);
}

void CSelUnivScrollArea::resizeEvent(QResizeEvent *pEvent)
{
    QScrollArea::resizeEvent(pEvent);
    const QSize size = pEvent->size();
    // The event carries the viewport's size. Three buttons need 66 pixels, so a viewport 60 high
    // gets the bar.
    if (size.height() < m_pSelector->height()) {
        const int nWanted = verticalScrollBar()->sizeHint().width() + kAreaWidth;
        if (size.width() != nWanted) {
            setFixedWidth(nWanted);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
    } else if (size.width() != kAreaWidth) {
        setFixedWidth(kAreaWidth);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}
