#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "io/net/hostaddress.h"

// Which of this machine's addresses Art-Net may run on, and where a search
// from one of them goes. Art-Net works on whatever network the rig uses, so
// every IPv4 address of an interface that is up is a choice; 2.x.x.x and
// 10.x.x.x (the addresses Art-Net equipment starts on) come first.
class CArtNetAddresses
{
public:
    // An IPv4 network: the address with its host part cleared, and the mask.
    struct SNetwork
    {
        quint32 nAddress = 0;
        quint32 nMask = 0;

        bool Contains(quint32 nIpv4) const { return (nIpv4 & nMask) == nAddress; }
        bool operator==(const SNetwork &other) const = default;
        // "a.b.c.d/n".
        QString ToText() const;
    };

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

    // The networks whose nodes may answer a search: the networks of the
    // poll targets and, on one address, first the network of that address
    // (its interface's netmask). A target lies on the network of the
    // interface whose network holds it; a target on none of them names its
    // own network by its trailing 255s (2.255.255.255 is 2.0.0.0/8,
    // 10.1.255.255 is 10.1.0.0/16), the limited broadcast names every
    // interface's network, and any other address names itself alone.
    static QList<SNetwork> AnswerNetworks(const QList<CHostAddress> &hosts, const QString &strAddress, bool bOnAddress,
                                          const QList<QHostAddress> &pollTargets);
};
