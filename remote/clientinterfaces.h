#pragma once

#include "remote/clientinterface.h"

#include <QList>
#include <QStringList>

// The directed broadcasts the full-state request goes to, one per IPv4
// address of every interface that is up.
class CClientInterfaces
{
public:
    // The system's interfaces with their IPv4 addresses.
    static QList<CClientInterface> System();
    // The broadcast address of every up interface's IPv4 address, in list
    // order and without repeats. Loopback interfaces count only when no
    // other interface is up (a machine without a network still finds a
    // desktop on itself).
    static QStringList DirectedBroadcasts(const QList<CClientInterface> &lstInterfaces);
};
