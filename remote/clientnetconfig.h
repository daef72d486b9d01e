#pragma once

#include <QHostAddress>
#include <QString>

// Where Tabrino talks: the first target (a broadcast address until the
// desktop program answers), the desktop program's port pair, the network
// interface's fall-back pair and the address the socket binds to. The
// program runs with these defaults; tests give their own loopback values.
struct CClientNetConfig {
    QString strTarget = QStringLiteral("192.168.0.255");
    quint16 nListenPort = 8094;
    quint16 nSendPort = 8093;
    quint16 nFallbackListenPort = 8012;
    quint16 nFallbackSendPort = 8011;
    QHostAddress bindAddress = QHostAddress(QHostAddress::AnyIPv4);
};
