#include "io/net/iowritedatagram.h"

#include <QUdpSocket>

#include <atomic>

namespace {

std::atomic<bool> g_bLoopbackOnly{false};
std::atomic<int> g_nRefused{0};
std::atomic<int> g_nFailNext{0};

// Takes one of the injected failures, if any are left.
bool TakeInjectedFailure()
{
    int n = g_nFailNext.load();
    while (n > 0) {
        if (g_nFailNext.compare_exchange_weak(n, n - 1))
            return true;
    }
    return false;
}

} // namespace

bool IoIsLoopbackIPv4(const QHostAddress &address)
{
    bool bIPv4 = false;
    const quint32 nIp = address.toIPv4Address(&bIPv4);
    return bIPv4 && (nIp >> 24) == 127;
}

QString IoPlainAddressText(const QHostAddress &address)
{
    bool bIPv4 = false;
    const quint32 nIp = address.toIPv4Address(&bIPv4);
    if (bIPv4)
        return QHostAddress(nIp).toString();
    return address.toString();
}

qint64 IoWriteDatagram(QUdpSocket &socket, const char *pData, qint64 nSize,
                       const QHostAddress &address, quint16 nPort)
{
    if (g_bLoopbackOnly.load() && !IoIsLoopbackIPv4(address)) {
        ++g_nRefused;
        qWarning("IoWriteDatagram: refused a datagram to %s:%u in loopback-only mode",
                 qPrintable(address.toString()), unsigned(nPort));
        return -1;
    }
    if (TakeInjectedFailure())
        return -1;
    if (pData == nullptr || nSize < 0)
        return -1;
    return socket.writeDatagram(pData, nSize, address, nPort);
}

qint64 IoWriteDatagram(QUdpSocket &socket, const QByteArray &datagram,
                       const QHostAddress &address, quint16 nPort)
{
    return IoWriteDatagram(socket, datagram.constData(), datagram.size(), address, nPort);
}

void IoSetLoopbackOnly(bool bOn)
{
    g_bLoopbackOnly.store(bOn);
}

bool IoLoopbackOnly()
{
    return g_bLoopbackOnly.load();
}

int IoRefusedDatagrams()
{
    return g_nRefused.load();
}

void IoResetRefusedDatagrams()
{
    g_nRefused.store(0);
}

void IoFailNextDatagrams(int nCount)
{
    g_nFailNext.store(nCount > 0 ? nCount : 0);
}
