#pragma once

#include <QHostAddress>
#include <QtGlobal>
#include <memory>
#include <vector>

class QUdpSocket;

// UDP datagrams of one size queued to leave together: one system call for
// the whole queue where Linux offers sendmmsg, one send per datagram
// elsewhere or when that call fails. Every datagram passes the guard of
// IoWriteDatagram (loopback-only mode, refused count, requested failures)
// on its own, and the queue leaves in the order it was filled. The storage
// is reserved ahead, so queueing and sending allocate nothing.
class CDatagramBatch
{
public:
    explicit CDatagramBatch(int nDatagramSize);
    ~CDatagramBatch();
    CDatagramBatch(const CDatagramBatch &) = delete;
    CDatagramBatch &operator=(const CDatagramBatch &) = delete;

    // Room for nCount datagrams; allocates only when it grows.
    void Reserve(int nCount);
    int Capacity() const { return m_nCapacity; }
    int Count() const { return m_nCount; }
    bool IsFull() const { return m_nCount >= m_nCapacity; }

    // The storage of the next datagram (nDatagramSize bytes, to be filled by
    // the caller) going to address:nPort; null when the queue is full.
    char *Append(const QHostAddress &address, quint16 nPort);

    // Sends the queue through pSocket and empties it; nothing without a
    // socket. Returns the datagrams that left.
    int Send(QUdpSocket *pSocket);
    void Clear() { m_nCount = 0; }
    // The system calls the last Send made (batch calls and single sends).
    int LastSystemCalls() const { return m_nSystemCalls; }

    // Test seam: off sends every batch one datagram at a time, as a system
    // without sendmmsg does.
    static void SetBatchCallEnabled(bool bOn);

private:
    int SendOneByOne(QUdpSocket *pSocket, int nFirst, const std::vector<int> &admitted);

    int m_nSize;
    int m_nCapacity = 0;
    int m_nCount = 0;
    int m_nSystemCalls = 0;
    std::vector<char> m_bytes;
    std::vector<QHostAddress> m_addresses;
    std::vector<quint16> m_ports;
    std::vector<int> m_admitted; // queue positions that passed the guard
    // The system call's message headers (only where it exists), kept out
    // of this header with the system headers they need.
    struct CMessages;
    std::unique_ptr<CMessages> m_pMessages;
};
