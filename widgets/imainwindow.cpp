#include "widgets/imainwindow.h"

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
