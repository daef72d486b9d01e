#include <QApplication>
#include <QTimer>

#include "app/gdproject.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    GDProject wnd;
    wnd.showMaximized();
    // GD_QUIT_AFTER_MS lets smoke checks start the program and see it end cleanly.
    const int nQuitMs = qEnvironmentVariableIntValue("GD_QUIT_AFTER_MS");
    if (nQuitMs > 0)
        QTimer::singleShot(nQuitMs, &app, &QApplication::quit);
    return app.exec();
}
