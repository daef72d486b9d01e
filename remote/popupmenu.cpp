/*
 * Draws a column of picture buttons and turns a press into a page change. Layout gives each
 * visible item a rectangle, and painting and hit testing both use those rectangles, so they agree.
 * A press remembers the item it leaves before it reports the new one; a release uses that to step
 * back from the refresh item.
 */
#include "remote/popupmenu.h"

#include "remote/tabrinolook.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const char *const kItemPictures[CPopupMenu::kItemCount] = {"MenuButScene", "MenuButProg",   "MenuButColor",
                                                           "MenuButChan",  "MenuButParams", "MenuButRefresh"};

} // namespace

CPopupMenu::CPopupMenu(QWidget *pParent)
    : QWidget(pParent)
{
    setFixedWidth(kWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    Layout();
}

void CPopupMenu::Layout()
{
    int k = 0;
    for (int i = 0; i < kItemCount; ++i) {
        if (m_abVisible[i]) {
            // A QRect made from two points includes both corners, so an item is 50 by 39 pixels; k
            // = 1 covers y 62 to 100.
            m_aRects[i] = QRect(QPoint(6, 10 + kItemStep * k), QPoint(55, 48 + kItemStep * k));
            ++k;
        } else {
            m_aRects[i] = QRect();
        }
    }
}

void CPopupMenu::SetItemVisible(int nIndex, bool bVisible)
{
    // Settings and refresh are always offered.
    if (nIndex < 0 || nIndex > ItemSettings)
        return;
    m_abVisible[nIndex] = bVisible;
    Layout();
    update();
}

void CPopupMenu::SetCurrentItem(int nIndex)
{
    m_nCurrentItem = nIndex;
    update();
}

void CPopupMenu::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pos = pEvent->position().toPoint();
    for (int i = 0; i < kItemCount; ++i) {
        if (!ItemHitRect(i).contains(pos))
            continue;
        // Leaving early keeps m_nPreviousItem, so a second press on refresh cannot make refresh
        // its own way back.
        if (i == m_nCurrentItem)
            return;
        m_nPreviousItem = m_nCurrentItem;
        m_nCurrentItem = i;
        update();
        emit menuChanged(i);
        return;
    }
}

void CPopupMenu::mouseReleaseEvent(QMouseEvent *)
{
    if (m_nCurrentItem != ItemRefresh)
        return;
    // Restored before the signal, so a slot that reads CurrentItem sees the page again.
    m_nCurrentItem = m_nPreviousItem;
    update();
    emit refreshReleased();
}

void CPopupMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), CTabrinoLook::Picture(QStringLiteral("MenuBack")));
    for (int i = 0; i < kItemCount; ++i) {
        if (!m_abVisible[i])
            continue;
        QString strName = QLatin1String(kItemPictures[i]);
        if (i == m_nCurrentItem)
            strName += QStringLiteral("Sel");
        painter.drawPixmap(m_aRects[i].topLeft(), CTabrinoLook::Picture(strName));
    }
}
