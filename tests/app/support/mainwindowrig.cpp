/*
 * Builds and owns the main window of a test on the rig's environment. UseProgramPanes fills the
 * pane factory and comes before Start.
 */
#include "mainwindowrig.h"

#include "effects/effectspanes.h"
#include "fixture_ui/fixtureuipanes.h"
#include "show_ui/showuipanes.h"
#include "standalone/standalonepanes.h"
#include "views/viewspanes.h"

CMainWindowRig::CMainWindowRig()
{
    GDProject::ResetUntitledCounter();
}

CMainWindowRig::~CMainWindowRig()
{
    pWindow.reset();
}

GDProject &CMainWindowRig::Start(const QString &strPath)
{
    // On a second Start the new window is built before the assignment destroys the old one; call
    // Close first where they must not overlap.
    pWindow = std::make_unique<GDProject>(strPath, env.environment);
    // The rig owns the window: closing it must not delete it behind the rig.
    pWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    return *pWindow;
}

void CMainWindowRig::UseProgramPanes()
{
    RegisterShowUiPanes(env.paneFactory);
    RegisterViewsPanes(env.paneFactory);
    RegisterEffectsPanes(env.paneFactory);
    RegisterFixtureUiPanes(env.paneFactory);
    RegisterStandAlonePanes(env.paneFactory);
}
