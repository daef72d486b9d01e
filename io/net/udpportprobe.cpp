#include "io/net/udpportprobe.h"

#include <QHostAddress>
#include <QUdpSocket>

bool CUdpPortProbe::IsHeldOnEveryAddress(quint16 nPort, const QString &strTried)
{
    if (nPort == 0)
        return false;
    // A loopback address no program binds by habit, so that a holder of one
    // single address is not mistaken for a holder of all of them.
    QString strProbe = QStringLiteral("127.255.255.254");
    if (strProbe == strTried)
        strProbe = QStringLiteral("127.255.255.253");
    QUdpSocket probe;
    if (probe.bind(QHostAddress(strProbe), nPort, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        probe.close();
        return false;
    }
    return probe.error() == QAbstractSocket::AddressInUseError;
}
