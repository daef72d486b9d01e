/*
 * A list widget that takes the main window's palette, if there is one, and ignores entering drags
 * and drops, leaving them to its parent.
 */
#include "standalone/sadevicelist.h"

#include <QDragEnterEvent>
#include <QDropEvent>

#include "widgets/imainwindow.h"

CSaDeviceList::CSaDeviceList(QWidget *pParent)
    : QListWidget(pParent)
{
    setDragEnabled(false);
    setDropIndicatorShown(true);
    setAlternatingRowColors(true);
    if (IMainWindow *pMain = GetMainWindow())
        setPalette(pMain->ThemePalette());
}

void CSaDeviceList::dragEnterEvent(QDragEnterEvent *pEvent)
{
    pEvent->ignore();
}

void CSaDeviceList::dropEvent(QDropEvent *pEvent)
{
    pEvent->ignore();
}
