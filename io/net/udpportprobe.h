#pragma once

#include <QString>

// Asks the system, by binding and at once closing a socket of our own, how
// another program holds a UDP port. Nothing is ever sent.
class CUdpPortProbe
{
public:
    // True when a shared bind of nPort on a loopback address other than
    // strTried is refused because the port is in use: the holder took the
    // port on every address without sharing it (no SO_REUSEADDR), and Linux
    // then refuses that port on any single address too.
    static bool IsHeldOnEveryAddress(quint16 nPort, const QString &strTried = QString());
};
