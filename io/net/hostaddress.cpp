#include "io/net/hostaddress.h"

#include <QNetworkInterface>

QList<CHostAddress> CHostAddress::SystemList()
{
    QList<CHostAddress> list;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const QList<QNetworkAddressEntry> entries = iface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries)
            list.append({iface.humanReadableName(), entry.ip().toString()});
    }
    return list;
}
