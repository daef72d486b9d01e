/*
 * Both helpers look up the main window on every call, so they also work without one.
 */
#include "show_ui/showuicommon.h"

#include "widgets/imainwindow.h"
#include "widgets/themepalette.h"

QPalette ShowUiThemePalette()
{
    if (IMainWindow *pMain = GetMainWindow())
        return pMain->ThemePalette();
    return CurrentThemePalette();
}

void SetShowModified()
{
    if (IMainWindow *pMain = GetMainWindow())
        pMain->SetModified();
}
