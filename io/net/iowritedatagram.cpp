#include "io/net/iowritedatagram.h"

#include <QUdpSocket>

#include <atomic>

namespace {
std::atomic<bool> g_bLoopbackOnly{false};
std::atomic<int> g_nRefused{0};
std::atomic<int> g_nFailNext{0};
}

bool IoIsLoopbackDestination(const QHostAddress& address)
{
    bool bOk = false;
    const quint32 nIp = address.toIPv4Address(&bOk);
    return bOk && (nIp >> 24) == 127;
}

qint64 IoWriteDatagram(QUdpSocket& socket, const QByteArray& baData,
                       const QHostAddress& address, quint16 nPort)
{
    if (g_bLoopbackOnly.load() && !IoIsLoopbackDestination(address)) {
        ++g_nRefused;
        return -1;
    }
    int nFail = g_nFailNext.load();
    while (nFail > 0) {
        if (g_nFailNext.compare_exchange_weak(nFail, nFail - 1))
            return -1;
    }
    return socket.writeDatagram(baData, address, nPort);
}

void IoSetLoopbackOnly(bool bOn) { g_bLoopbackOnly = bOn; }
bool IoIsLoopbackOnly() { return g_bLoopbackOnly.load(); }
int IoRefusedDatagramCount() { return g_nRefused.load(); }
void IoResetRefusedDatagramCount() { g_nRefused = 0; }
void IoFailNextWrites(int nCount) { g_nFailNext = nCount > 0 ? nCount : 0; }
