/*
 * Shows the items as a fixed grid of large icons that rewraps when the list is resized.
 */
#include "effects/effectslist.h"

CEffectsList::CEffectsList(QWidget *pParent)
    : QListWidget(pParent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(49, 49));
    setResizeMode(QListView::Adjust);
    setSpacing(10);
    setDragEnabled(false);
    setMovement(QListView::Static);
}
