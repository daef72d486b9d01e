#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

class QUdpSocket;

// Every datagram that io/ sends goes out through IoWriteDatagram, so one place
// decides what may leave the machine. The test fixtures switch on the
// loopback-only mode: a destination outside 127.0.0.0/8 is then refused (the
// call fails like a failed send) and counted, and every network test ends by
// checking that nothing was refused. A test can also make the next sends fail
// to drive the failure paths of its callers.
//
// The mode and the counters are process-wide and safe to use from any thread.

// Sends one datagram; gives the number of bytes sent or -1, like
// QUdpSocket::writeDatagram.
qint64 IoWriteDatagram(QUdpSocket &socket, const char *pData, qint64 nSize,
                       const QHostAddress &address, quint16 nPort);
qint64 IoWriteDatagram(QUdpSocket &socket, const QByteArray &datagram,
                       const QHostAddress &address, quint16 nPort);

// Loopback-only mode (off unless a test turns it on).
void IoSetLoopbackOnly(bool bOn);
bool IoLoopbackOnly();
// Destinations refused by the loopback-only mode since the last reset.
int IoRefusedDatagrams();
void IoResetRefusedDatagrams();
// The next nCount sends fail without sending (0 cancels).
void IoFailNextDatagrams(int nCount);

// True for an IPv4 address (or its IPv6-mapped form) inside 127.0.0.0/8.
bool IoIsLoopbackIPv4(const QHostAddress &address);
// A sender's address as plain IPv4 text ("192.168.0.7", never
// "::ffff:192.168.0.7"); other addresses keep their own text.
QString IoPlainAddressText(const QHostAddress &address);
