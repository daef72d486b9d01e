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

// The network of a host entry that is up and has a netmask made of leading
// ones (at least one); false otherwise.
bool NetworkOfHost(const CHostAddress &host, CArtNetAddresses::SNetwork &network)
{
    quint32 nIpv4 = 0;
    quint32 nMask = 0;
    if (!host.bUp || !IsIpv4Text(host.sAddress, nIpv4) || !IsIpv4Text(host.sNetmask, nMask))
        return false;
    if (nMask == 0 || (~nMask & (~nMask + 1)) != 0)
        return false;
    network.nAddress = nIpv4 & nMask;
    network.nMask = nMask;
    return true;
}

void AddOnce(QList<CArtNetAddresses::SNetwork> &networks, const CArtNetAddresses::SNetwork &network)
{
    if (!networks.contains(network))
        networks.append(network);
}

// The networks a poll target reaches (see AnswerNetworks).
void AddTargetNetworks(QList<CArtNetAddresses::SNetwork> &networks, const QList<CHostAddress> &hosts, quint32 nTarget)
{
    bool bOnInterface = false;
    for (const CHostAddress &host : hosts) {
        CArtNetAddresses::SNetwork network;
        if (NetworkOfHost(host, network) && network.Contains(nTarget)) {
            AddOnce(networks, network);
            bOnInterface = true;
        }
    }
    if (bOnInterface)
        return;
    int nTrailing = 0;
    while (nTrailing < 4 && ((nTarget >> (8 * nTrailing)) & 0xFF) == 0xFF)
        ++nTrailing;
    if (nTrailing == 4) {
        // The limited broadcast goes out on every interface.
        for (const CHostAddress &host : hosts) {
            CArtNetAddresses::SNetwork network;
            if (NetworkOfHost(host, network))
                AddOnce(networks, network);
        }
        return;
    }
    const quint32 nMask = nTrailing == 0 ? 0xFFFFFFFFu : 0xFFFFFFFFu << (8 * nTrailing);
    AddOnce(networks, CArtNetAddresses::SNetwork{nTarget & nMask, nMask});
}

} // namespace

QString CArtNetAddresses::SNetwork::ToText() const
{
    int nBits = 0;
    while (nBits < 32 && (nMask & (0x80000000u >> nBits)) != 0)
        ++nBits;
    return QHostAddress(nAddress).toString() + QLatin1Char('/') + QString::number(nBits);
}

QList<CArtNetAddresses::SNetwork> CArtNetAddresses::AnswerNetworks(const QList<CHostAddress> &hosts,
                                                                   const QString &strAddress, bool bOnAddress,
                                                                   const QList<QHostAddress> &pollTargets)
{
    QList<SNetwork> networks;
    quint32 nIpv4 = 0;
    if (bOnAddress && IsIpv4Text(strAddress, nIpv4)) {
        // The interface that carries the address itself, else the first
        // whose network holds it (127.0.0.2 on a loopback 127.0.0.1/8).
        SNetwork holding;
        bool bHolding = false;
        for (const CHostAddress &host : hosts) {
            SNetwork network;
            quint32 nHost = 0;
            if (!NetworkOfHost(host, network) || !IsIpv4Text(host.sAddress, nHost))
                continue;
            if (nHost == nIpv4) {
                holding = network;
                bHolding = true;
                break;
            }
            if (!bHolding && network.Contains(nIpv4)) {
                holding = network;
                bHolding = true;
            }
        }
        if (bHolding)
            networks.append(holding);
    }
    // Every target polled may answer, on one address as well: a node at a
    // routed unicast target lies on no network of ours, and an interface
    // of one address (a /32) has no other.
    for (const QHostAddress &target : pollTargets) {
        bool bIpv4 = false;
        const quint32 nTarget = target.toIPv4Address(&bIpv4);
        if (bIpv4)
            AddTargetNetworks(networks, hosts, nTarget);
    }
    return networks;
}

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
