/*
 * Loads libjack at run time and opens a short-lived client with it, taking a null client or a
 * missing library or symbol as no server.
 */
#include "jackserver.h"

#include <QLibrary>

bool JackServerRunning()
{
    QLibrary jack(QStringLiteral("jack"), 0);
    if (!jack.load())
        return false;
    using OpenFn = void *(*)(const char *, int, int *, ...);
    using CloseFn = int (*)(void *);
    auto open = reinterpret_cast<OpenFn>(jack.resolve("jack_client_open"));
    auto close = reinterpret_cast<CloseFn>(jack.resolve("jack_client_close"));
    if (!open || !close)
        return false;
    int nStatus = 0;
    // With this option a missing server gives null instead of being launched.
    void *pClient = open("gd_midi_probe", 0x01 /* JackNoStartServer */, &nStatus);
    if (!pClient)
        return false;
    close(pClient);
    return true;
}
