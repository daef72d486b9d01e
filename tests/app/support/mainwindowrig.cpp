#include "mainwindowrig.h"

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
    pWindow = std::make_unique<GDProject>(strPath, env.environment);
    // The rig owns the window: closing it must not delete it behind the rig.
    pWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    return *pWindow;
}
