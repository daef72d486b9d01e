#pragma once

#include <QByteArray>
#include <QHostAddress>

class QUdpSocket;

// The one path by which io/ puts a datagram on the network. Test fixtures
// switch on loopback-only mode, in which any destination outside 127.0.0.0/8
// is refused and counted instead of sent, and may make the next writes fail.

// Sends baData to address:nPort through the socket; returns the bytes written
// or -1 when the write was refused or failed.
qint64 IoWriteDatagram(QUdpSocket& socket, const QByteArray& baData,
                       const QHostAddress& address, quint16 nPort);

// True for an IPv4 (or IPv4-mapped) address inside 127.0.0.0/8.
bool IoIsLoopbackDestination(const QHostAddress& address);

void IoSetLoopbackOnly(bool bOn);
bool IoIsLoopbackOnly();
// Destinations refused by loopback-only mode since the last reset.
int IoRefusedDatagramCount();
void IoResetRefusedDatagramCount();
// The next nCount writes fail (return -1) without sending.
void IoFailNextWrites(int nCount);
