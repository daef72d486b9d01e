#include <QApplication>
#include <QTimer>

#include "app/gdproject.h"
#include "app/instancestart.h"
#include "app/singleapplication.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);

    SingleApplication guard(InstanceKey(), &app);
    const int nHandOver = HandOverToRunningInstance(guard, argc, argv);
    if (nHandOver >= 0)
        return nHandOver;

    const QString strPath = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    GDProject wnd(strPath);
    wnd.showMaximized();
    QObject::connect(&guard, &SingleApplication::messageReceived, &wnd, &GDProject::handleMessage);

    // GD_QUIT_AFTER_MS lets smoke checks start the program and see it end cleanly.
    const int nQuitMs = qEnvironmentVariableIntValue("GD_QUIT_AFTER_MS");
    if (nQuitMs > 0)
        QTimer::singleShot(nQuitMs, &app, &QApplication::quit);
    return app.exec();
}
