#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

// Writes UDP datagrams into a classic pcap file (raw IPv4 link type), so that
// an outside decoder can read what our sockets carried even where live capture
// is not allowed.
class CArtNetPcapWriter
{
public:
    struct SPacket
    {
        QHostAddress source;
        quint16 nSourcePort = 0;
        QHostAddress destination;
        quint16 nDestinationPort = 0;
        QByteArray payload;
    };

    static bool Write(const QString &strPath, const QList<SPacket> &packets);
};
