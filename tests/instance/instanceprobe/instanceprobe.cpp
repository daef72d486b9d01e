// One start of a program that keeps to one copy, without anything else of
// a program: "instanceprobe NAME" says "waiting", reads a line with a
// moment (milliseconds since the epoch), claims NAME at that moment, and
// says "first", "running" or "unguarded". Starts given the same moment
// claim together, as closely as the machine allows. The first copy holds
// the name until its standard input ends.
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "instance/singleinstance.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    CSingleInstance instance(QString::fromLocal8Bit(argv[1]));
    std::fputs("waiting\n", stdout);
    std::fflush(stdout);
    char szLine[64];
    if (!std::fgets(szLine, sizeof szLine, stdin))
        return 2;
    const long long nAtMs = std::atoll(szLine);
    timespec at = {};
    at.tv_sec = time_t(nAtMs / 1000);
    at.tv_nsec = long(nAtMs % 1000) * 1000000L;
    while (::clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
    switch (instance.Claim()) {
    case CSingleInstance::EClaim::First:
        std::fputs("first\n", stdout);
        std::fflush(stdout);
        // The listening socket takes later starts' connections without an
        // event loop.
        while (std::fgets(szLine, sizeof szLine, stdin)) {
        }
        return 0;
    case CSingleInstance::EClaim::Running:
        std::fputs("running\n", stdout);
        return 0;
    case CSingleInstance::EClaim::Unguarded:
        std::fputs("unguarded\n", stdout);
        return 3;
    }
    return 2;
}
