#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "app/gdproject.h"
#include "app/instancestart.h"
#include "app/programenvironment.h"
#include "app/singleapplication.h"
#include "effects/effectspanes.h"
#include "instance/instancefolder.h"
#include "fixture_ui/fixtureuipanes.h"
#include "settings/settings.h"
#include "show_ui/showuipanes.h"
#include "standalone/standalonepanes.h"
#include "views/viewspanes.h"

int main(int argc, char **argv)
{
    CInstanceFolder::ProvideRuntimeFolder();
    QApplication app(argc, argv);
    // Qt has taken its own options; before anything can change the current
    // folder.
    const QString strPath = StartPath(QCoreApplication::arguments());
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);

    SingleApplication guard(InstanceKey(), &app);
    const int nHandOver = HandOverToRunningInstance(guard, strPath);
    if (nHandOver >= 0)
        return nHandOver;

    // The editor libraries register their windows on the environment's pane
    // factory; a kind no library registers keeps its stand-in.
    CProgramEnvironment program;
    RegisterShowUiPanes(program.PaneFactory());
    RegisterViewsPanes(program.PaneFactory());
    RegisterEffectsPanes(program.PaneFactory());
    RegisterFixtureUiPanes(program.PaneFactory());
    RegisterStandAlonePanes(program.PaneFactory());
    // The window deletes itself when it is closed.
    QPointer<GDProject> pWindow = new GDProject(strPath, program.Environment());
    if (!GetSettings()->bLiveAtStart)
        pWindow->showMaximized();
    WarnWhenUnguarded(guard, pWindow);
    QObject::connect(&guard, &SingleApplication::messageReceived, pWindow, &GDProject::handleMessage);

    // GD_QUIT_AFTER_MS lets smoke checks start the program and see it end cleanly.
    const int nQuitMs = qEnvironmentVariableIntValue("GD_QUIT_AFTER_MS");
    if (nQuitMs > 0)
        QTimer::singleShot(nQuitMs, &app, &QApplication::quit);
    const int nResult = app.exec();
    // A loop ended without closing the window still writes the settings,
    // before the environment the window uses goes.
    delete pWindow;
    return nResult;
}
