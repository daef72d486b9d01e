#pragma once

#include <QHostAddress>
#include <QList>

// One IPv4 address of a network interface, as far as finding the desktop
// needs it. The program reads the system's list; tests pass their own.
struct CClientInterface
{
    bool bUp = true;
    bool bLoopback = false;
    QHostAddress ip;
    // The interface's broadcast address; null when the system gives none
    // (it is then made from the address and the prefix).
    QHostAddress broadcast;
    int nPrefix = -1;
};
