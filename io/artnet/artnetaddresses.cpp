#include "io/artnet/artnetaddresses.h"

namespace {

bool IsIpv4Text(const QString &strAddress, quint32 &nIpv4)
{
    const QHostAddress address(strAddress);
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    nIpv4 = address.toIPv4Address();
    return true;
}

// 0 for 2.x.x.x, 1 for 10.x.x.x, 2 for the rest.
int Rank(quint32 nIpv4)
{
    switch (nIpv4 >> 24) {
    case 2:
        return 0;
    case 10:
        return 1;
    default:
        return 2;
    }
}

} // namespace

QList<CHostAddress> CArtNetAddresses::Choices(const QList<CHostAddress> &hosts)
{
    QList<CHostAddress> groups[3];
    for (const CHostAddress &host : hosts) {
        quint32 nIpv4 = 0;
        if (!host.bUp || host.bLoopback || !IsIpv4Text(host.sAddress, nIpv4))
            continue;
        groups[Rank(nIpv4)].append(host);
    }
    return groups[0] + groups[1] + groups[2];
}

QHostAddress CArtNetAddresses::BroadcastOf(const QHostAddress &address, const QHostAddress &netmask)
{
    if (address.protocol() != QAbstractSocket::IPv4Protocol || netmask.protocol() != QAbstractSocket::IPv4Protocol)
        return QHostAddress();
    const quint32 nMask = netmask.toIPv4Address();
    const quint32 nHost = ~nMask;
    // A mask is leading ones then zeros: its host part plus one is a power
    // of two. /31 and /32 have no broadcast address, /0 is no network.
    if (nMask == 0 || (nHost & (nHost + 1)) != 0 || nHost < 3)
        return QHostAddress();
    return QHostAddress(address.toIPv4Address() | nHost);
}

QHostAddress CArtNetAddresses::DirectedBroadcast(const QList<CHostAddress> &hosts, const QString &strAddress)
{
    quint32 nIpv4 = 0;
    if (!IsIpv4Text(strAddress, nIpv4))
        return QHostAddress();
    const QHostAddress address(nIpv4);
    for (const CHostAddress &host : hosts) {
        quint32 nHostIpv4 = 0;
        if (!IsIpv4Text(host.sAddress, nHostIpv4) || nHostIpv4 != nIpv4)
            continue;
        if (host.bLoopback || host.sNetmask.isEmpty())
            return QHostAddress();
        return BroadcastOf(address, QHostAddress(host.sNetmask));
    }
    return QHostAddress();
}

QList<QHostAddress> CArtNetAddresses::PollTargets(const QList<QHostAddress> &configured, const QHostAddress &directed)
{
    QList<QHostAddress> targets = configured;
    if (!directed.isNull() && !targets.contains(directed))
        targets.append(directed);
    return targets;
}
