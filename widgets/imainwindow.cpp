#include "widgets/imainwindow.h"

#include "widgets/panes/ichannelswnd.h"
#include "widgets/panes/idmxchannelswnd.h"
#include "widgets/panes/ipresetswnd.h"

namespace {
IMainWindow *g_pMainWindow = nullptr;
}

IMainWindow *GetMainWindow()
{
    return g_pMainWindow;
}

IMainWindow::IMainWindow()
{
    // Every pane reaches the main window through GetMainWindow(); a second
    // one would leave half of them talking to the wrong window.
    Q_ASSERT(!g_pMainWindow);
    g_pMainWindow = this;
}

IMainWindow::~IMainWindow()
{
    if (g_pMainWindow == this)
        g_pMainWindow = nullptr;
}

void IMainWindow::RebuildLevelPanels(const CShowEdit &)
{
    if (IPresetsWnd *pPresets = PresetsWnd())
        pPresets->ClearPanel();
    if (IChannelsWnd *pChannels = ChannelsWnd()) {
        if (IDmxChannelsWnd *pDmx = pChannels->DmxChannels())
            pDmx->UpdateFixtures();
    }
}
