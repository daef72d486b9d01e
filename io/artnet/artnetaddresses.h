#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

#include "io/net/hostaddress.h"

// Which of this machine's addresses Art-Net may run on, and where a search
// from one of them goes. Art-Net works on whatever network the rig uses, so
// every IPv4 address of an interface that is up is a choice; 2.x.x.x and
// 10.x.x.x (the addresses Art-Net equipment starts on) come first.
class CArtNetAddresses
{
public:
    // The IPv4 addresses of the interfaces that are up, the loopback left
    // out: 2.x.x.x, then 10.x.x.x, then the others, each group in the order
    // of the host list.
    static QList<CHostAddress> Choices(const QList<CHostAddress> &hosts);

    // The broadcast address of the network strAddress belongs to, from the
    // netmask of the first host entry with that address (a loopback entry or
    // one without a netmask has none). Null when there is none to use,
    // including /31 and /32 networks, which have no broadcast address.
    static QHostAddress DirectedBroadcast(const QList<CHostAddress> &hosts, const QString &strAddress);
    // address | ~netmask; null when either is not IPv4 or the mask is not a
    // run of leading ones shorter than 31 bits.
    static QHostAddress BroadcastOf(const QHostAddress &address, const QHostAddress &netmask);

    // Where an ArtPoll goes: the configured targets, then the directed
    // broadcast when it is not null and not already one of them.
    static QList<QHostAddress> PollTargets(const QList<QHostAddress> &configured, const QHostAddress &directed);
};
