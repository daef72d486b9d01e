#pragma once

#include <QtGlobal>

class QByteArray;
class QHostAddress;
class QString;
class QUdpSocket;

// The one path through which io/ sends UDP datagrams. Test fixtures switch the
// process into loopback-only mode: any destination outside 127.0.0.0/8 is then
// refused (nothing leaves the socket) and counted, so a suite can prove that it
// never talked to the outside world. Tests can also make the next sends fail.

// Sends nSize bytes to address:nPort through pSocket. Returns the number of
// bytes written, or -1 when the socket is missing, the send was refused or a
// failure was requested for it.
qint64 IoWriteDatagram(QUdpSocket *pSocket, const char *pData, qint64 nSize, const QHostAddress &address,
                       quint16 nPort);
qint64 IoWriteDatagram(QUdpSocket *pSocket, const QByteArray &data, const QHostAddress &address, quint16 nPort);
// The guard of IoWriteDatagram alone, for senders that hand several
// datagrams to the system at once (CDatagramBatch): false, the datagram
// refused and counted or its requested failure taken, when it must not leave.
bool IoAdmitDatagram(const QHostAddress &address, quint16 nPort);

// True when address is an IPv4 address (plain or IPv4-mapped) in 127.0.0.0/8.
bool IoIsLoopbackDestination(const QHostAddress &address);

void IoSetLoopbackOnly(bool bOn);
bool IoIsLoopbackOnly();
// Destinations refused since the last reset.
int IoRefusedCount();
void IoResetRefusedCount();
// The next nCount sends fail with -1 without touching the socket.
void IoFailNextSends(int nCount);

// A sender's address as plain IPv4 text ("192.168.0.7", never
// "::ffff:192.168.0.7"); other addresses keep their own text.
QString IoPlainAddressText(const QHostAddress &address);
