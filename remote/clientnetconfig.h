#pragma once

#include "remote/clientinterface.h"

#include <QHostAddress>
#include <QList>
#include <QString>

#include <functional>

// Where Tabrino talks: the broadcast target, the desktop program's port
// pair, the network interface's fall-back pair, the address the socket binds
// to and where the list of network interfaces comes from (their directed
// broadcasts are asked too). The program runs with these defaults; tests
// give their own loopback values and interface lists.
struct CClientNetConfig
{
    QString strTarget = QStringLiteral("192.168.0.255");
    quint16 nListenPort = 8094;
    quint16 nSendPort = 8093;
    quint16 nFallbackListenPort = 8012;
    quint16 nFallbackSendPort = 8011;
    QHostAddress bindAddress = QHostAddress(QHostAddress::AnyIPv4);
    // Null: the system's interfaces.
    std::function<QList<CClientInterface>()> fnInterfaces;
};
