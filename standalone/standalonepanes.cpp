/*
 * Registers a creator with the pane factory that makes a new CScrollSaWnd on each call.
 */
#include "standalone/standalonepanes.h"

#include "widgets/panes/panefactory.h"
#include "standalone/scrollsawnd.h"

void RegisterStandAlonePanes(CPaneFactory &factory)
{
    factory.SetScrollSaCreator(
        [](CDeviceManager &manager, QWidget *pParent) -> IScrollSaWnd * { return new CScrollSaWnd(manager, pParent); });
}
