/*
 * Flattens Qt's interface list into one entry per address, so an interface with two addresses
 * appears twice and one without any does not appear.
 */
#include "io/net/hostaddress.h"

#include <QNetworkInterface>

QList<CHostAddress> CHostAddress::SystemList()
{
    QList<CHostAddress> list;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = iface.flags();
        const bool bUp = flags.testFlag(QNetworkInterface::IsUp);
        const bool bLoopback = flags.testFlag(QNetworkInterface::IsLoopBack);
        const QList<QNetworkAddressEntry> entries = iface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            CHostAddress host;
            host.sName = iface.humanReadableName();
            host.sAddress = entry.ip().toString();
            // IPv6 entries, and IPv4 ones without a known mask, keep the empty default.
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.netmask().isNull())
                host.sNetmask = entry.netmask().toString();
            // Interfaces that are down or loopback stay listed; these flags let the caller choose.
            host.bUp = bUp;
            host.bLoopback = bLoopback;
            list.append(host);
        }
    }
    return list;
}
