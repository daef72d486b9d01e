/*
 * Lets the base delegate paint the item first and then draws the orange frame over a selected one,
 * so the highlight cannot cover the frame.
 */
#include "widgets/gdlistitemdelegate.h"

#include <QPainter>

CGDListItemDelegate::CGDListItemDelegate(bool bWideFrame, QObject *pParent)
    : QItemDelegate(pParent)
    , m_bWideFrame(bWideFrame)
{}

void CGDListItemDelegate::paint(QPainter *pPainter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QItemDelegate::paint(pPainter, option, index);
    if (!(option.state & QStyle::State_Selected))
        return;
    const QRect &r = option.rect;
    const QColor orange(229, 121, 72);
    // The painter is shared with the items painted next; without save and restore they would
    // inherit this pen and brush.
    pPainter->save();
    pPainter->setBrush(Qt::NoBrush);
    if (m_bWideFrame) {
        pPainter->setPen(QPen(orange, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        pPainter->drawRect(QRect(QPoint(r.left() + 3, r.top() + 1), QPoint(r.right() - 3, r.bottom() - 2)));
    } else {
        pPainter->setPen(orange);
        // A 1-pixel outline reaches one pixel past the rectangle's width and height, so both
        // shrink by one to stay inside the item.
        pPainter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    pPainter->restore();
}

void CGDListItemDelegate::drawDisplay(QPainter *pPainter, const QStyleOptionViewItem &option, const QRect &rect,
                                      const QString &text) const
{
    if (text.isEmpty())
        return;
    QItemDelegate::drawDisplay(pPainter, option, rect, text);
}
