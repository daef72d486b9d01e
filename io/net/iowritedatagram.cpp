/*
 * Every send passes IoAdmitDatagram, which consults process-wide atomics, so the switches apply to
 * all sockets and may be set from another thread. The loopback rule is tested before the requested
 * failures, so a refused datagram does not use one up.
 */
#include "io/net/iowritedatagram.h"

#include <QByteArray>
#include <QHostAddress>
#include <QUdpSocket>

#include <atomic>

namespace {
std::atomic<bool> g_bLoopbackOnly{false};
std::atomic<int> g_nRefused{0};
std::atomic<int> g_nFailNext{0};

bool TakeForcedFailure()
{
    int n = g_nFailNext.load();
    while (n > 0) {
        // A failed exchange reloads n, so when two threads see the last failure, one takes it and
        // the other finds 0 and leaves.
        if (g_nFailNext.compare_exchange_weak(n, n - 1))
            return true;
    }
    return false;
}
} // namespace

bool IoIsLoopbackDestination(const QHostAddress &address)
{
    bool bOk = false;
    const quint32 nIp = address.toIPv4Address(&bOk);
    return bOk && (nIp >> 24) == 127;
}

bool IoAdmitDatagram(const QHostAddress &address, quint16 nPort)
{
    if (g_bLoopbackOnly.load() && !IoIsLoopbackDestination(address)) {
        g_nRefused.fetch_add(1);
        qWarning("IoWriteDatagram: refused a datagram to %s:%u in loopback-only mode", qPrintable(address.toString()),
                 unsigned(nPort));
        return false;
    }
    return !TakeForcedFailure();
}

qint64 IoWriteDatagram(QUdpSocket *pSocket, const char *pData, qint64 nSize, const QHostAddress &address, quint16 nPort)
{
    // Invalid arguments return before the guard, so they change no counter.
    if (!pSocket || !pData || nSize < 0)
        return -1;
    if (!IoAdmitDatagram(address, nPort))
        return -1;
    return pSocket->writeDatagram(pData, nSize, address, nPort);
}

qint64 IoWriteDatagram(QUdpSocket *pSocket, const QByteArray &data, const QHostAddress &address, quint16 nPort)
{
    return IoWriteDatagram(pSocket, data.constData(), data.size(), address, nPort);
}

void IoSetLoopbackOnly(bool bOn)
{
    g_bLoopbackOnly.store(bOn);
}
bool IoIsLoopbackOnly()
{
    return g_bLoopbackOnly.load();
}
int IoRefusedCount()
{
    return g_nRefused.load();
}
void IoResetRefusedCount()
{
    g_nRefused.store(0);
}
void IoFailNextSends(int nCount)
{
    // Replaces what was left of an earlier request; a negative count becomes 0.
    g_nFailNext.store(nCount > 0 ? nCount : 0);
}

QString IoPlainAddressText(const QHostAddress &address)
{
    bool bIPv4 = false;
    const quint32 nIp = address.toIPv4Address(&bIPv4);
    // Rebuilding from the 32-bit value drops the IPv6-mapped form, so the text can be compared
    // with a stored IPv4 address.
    if (bIPv4)
        return QHostAddress(nIp).toString();
    return address.toString();
}
