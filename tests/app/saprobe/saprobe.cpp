// Starts like the program does, without a window: a later start hands its
// argument over and ends with the program's exit code; the first instance
// says "ready" on standard error and prints each message it receives on a
// line of standard output. Before "ready" it says "start: " and the path a
// first start would open.
#include <QCoreApplication>

#include <cstdio>

#include "app/instancestart.h"
#include "app/singleapplication.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SingleApplication guard(InstanceKey(), &app);
    const int nHandOver = HandOverToRunningInstance(guard, argc, argv);
    if (nHandOver >= 0)
        return nHandOver;
    QObject::connect(&guard, &SingleApplication::messageReceived, [](const QString &strMessage) {
        std::fputs((strMessage + QLatin1Char('\n')).toUtf8().constData(), stdout);
        std::fflush(stdout);
    });
    std::fputs((QStringLiteral("start: ") + StartPath(argc, argv) + QLatin1Char('\n')).toUtf8().constData(), stderr);
    std::fputs("ready\n", stderr);
    std::fflush(stderr);
    return app.exec();
}
