/*
 * Finds where a broadcast reaches each local IPv4 network. System copies Qt's interface list into
 * plain records, and DirectedBroadcasts turns such records into address texts through BroadcastOf,
 * so the choice of addresses depends only on the list passed in.
 */
#include "remote/clientinterfaces.h"

#include <QNetworkInterface>

QList<CClientInterface> CClientInterfaces::System()
{
    QList<CClientInterface> lstOut;
    const QList<QNetworkInterface> lstSystem = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : lstSystem) {
        const QNetworkInterface::InterfaceFlags flags = iface.flags();
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            CClientInterface item;
            // Up means both enabled and running, so an enabled interface without a working link is
            // left out.
            item.bUp = flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning);
            item.bLoopback = flags.testFlag(QNetworkInterface::IsLoopBack);
            item.ip = entry.ip();
            item.broadcast = entry.broadcast();
            item.nPrefix = entry.prefixLength();
            lstOut.append(item);
        }
    }
    return lstOut;
}

namespace {

QString BroadcastOf(const CClientInterface &item)
{
    bool bOk = false;
    if (!item.broadcast.isNull()) {
        const quint32 nBroadcast = item.broadcast.toIPv4Address(&bOk);
        if (bOk)
            return QHostAddress(nBroadcast).toString();
    }
    const quint32 nIp = item.ip.toIPv4Address(&bOk);
    // A /31 or /32 has no broadcast of its own.
    if (!bOk || item.nPrefix < 0 || item.nPrefix > 30)
        return QString();
    const quint32 nHostMask = item.nPrefix == 0 ? 0xFFFFFFFFu : (0xFFFFFFFFu >> item.nPrefix);
    return QHostAddress(nIp | nHostMask).toString();
}

} // namespace

QStringList CClientInterfaces::DirectedBroadcasts(const QList<CClientInterface> &lstInterfaces)
{
    // This needs its own pass, because a loopback entry may come before the interface that rules
    // it out.
    bool bOtherUp = false;
    for (const CClientInterface &item : lstInterfaces) {
        if (item.bUp && !item.bLoopback)
            bOtherUp = true;
    }
    QStringList lstOut;
    for (const CClientInterface &item : lstInterfaces) {
        if (!item.bUp || (item.bLoopback && bOtherUp))
            continue;
        const QString strBroadcast = BroadcastOf(item);
        if (!strBroadcast.isEmpty() && !lstOut.contains(strBroadcast))
            lstOut.append(strBroadcast);
    }
    return lstOut;
}
