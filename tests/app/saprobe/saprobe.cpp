// Starts like the program does, without a window: a later start hands its
// argument over and ends with the program's exit code; the first instance
// says "ready" on standard error and prints each message it receives on a
// line of standard output. Before "ready" it says "start: " and the path a
// first start would open, and "unguarded" when it runs without the check.
#include <QApplication>

#include <cstdio>

#include "app/instancestart.h"
#include "app/singleapplication.h"

int main(int argc, char **argv)
{
    // The program's application object, so that Qt takes the same options.
    QApplication app(argc, argv);
    const QString strPath = StartPath(QCoreApplication::arguments());
    SingleApplication guard(InstanceKey(), &app);
    const int nHandOver = HandOverToRunningInstance(guard, strPath);
    if (nHandOver >= 0)
        return nHandOver;
    QObject::connect(&guard, &SingleApplication::messageReceived, [](const QString &strMessage) {
        std::fputs((strMessage + QLatin1Char('\n')).toUtf8().constData(), stdout);
        std::fflush(stdout);
    });
    std::fputs((QStringLiteral("start: ") + strPath + QLatin1Char('\n')).toUtf8().constData(), stderr);
    if (!guard.IsGuarded())
        std::fputs("unguarded\n", stderr);
    std::fputs("ready\n", stderr);
    std::fflush(stderr);
    return app.exec();
}
