/*
 * Append fills arrays that share one index, the queue position, and Send works through them in
 * that order. Send first asks IoAdmitDatagram about each entry, then gives the leading run of IPv4
 * datagrams to sendmmsg where that exists, and SendOneByOne takes whatever remains. A new batch
 * has no capacity, so Reserve must come before the first Append.
 */
#include "io/net/datagrambatch.h"

#include <QUdpSocket>

#include <atomic>
#include <cstring>

#include "io/net/iowritedatagram.h"

#if defined(Q_OS_LINUX)
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>
#define GD_HAVE_SENDMMSG 1
#endif

namespace {
std::atomic<bool> g_bBatchCall{true};
} // namespace

#if defined(GD_HAVE_SENDMMSG)
struct CDatagramBatch::CMessages
{
    // Each header points into the other two vectors, so none of them may be resized between
    // filling the headers and the system call.
    std::vector<mmsghdr> headers;
    std::vector<iovec> vectors;
    std::vector<sockaddr_in> addresses;
};
#else
struct CDatagramBatch::CMessages
{};
#endif

CDatagramBatch::CDatagramBatch(int nDatagramSize)
    : m_nSize(nDatagramSize > 0 ? nDatagramSize : 1)
    , m_pMessages(std::make_unique<CMessages>())
{}

CDatagramBatch::~CDatagramBatch() = default;

void CDatagramBatch::SetBatchCallEnabled(bool bOn)
{
    g_bBatchCall.store(bOn);
}

void CDatagramBatch::Reserve(int nCount)
{
    if (nCount <= m_nCapacity)
        return;
    m_nCapacity = nCount;
    const size_t n = size_t(nCount);
    // With 100-byte datagrams, room for 3 takes 300 bytes and the third starts at byte 200.
    // Growing may move the storage, which invalidates pointers Append gave out earlier.
    m_bytes.resize(n * size_t(m_nSize));
    m_addresses.resize(n);
    m_ports.resize(n);
    m_admitted.reserve(n);
#if defined(GD_HAVE_SENDMMSG)
    m_pMessages->headers.resize(n);
    m_pMessages->vectors.resize(n);
    m_pMessages->addresses.resize(n);
#endif
}

char *CDatagramBatch::Append(const QHostAddress &address, quint16 nPort)
{
    if (IsFull())
        return nullptr;
    // The slot keeps the bytes of an earlier queue, so the caller must write its full length.
    const size_t i = size_t(m_nCount++);
    m_addresses[i] = address; // shares the address's data: no allocation
    m_ports[i] = nPort;
    return m_bytes.data() + i * size_t(m_nSize);
}

int CDatagramBatch::Send(QUdpSocket *pSocket)
{
    const int nCount = m_nCount;
    // Emptied before the socket check, so a call without a socket discards the queue too.
    m_nCount = 0;
    m_nSystemCalls = 0;
    if (!pSocket || nCount <= 0)
        return 0;
    m_admitted.clear();
    for (int i = 0; i < nCount; ++i) {
        // Asked once per datagram, since a call can use up a requested failure or raise the
        // refused count.
        if (IoAdmitDatagram(m_addresses[size_t(i)], m_ports[size_t(i)]))
            m_admitted.push_back(i);
    }

    // Counts in m_admitted, not in the queue. If entry 1 of four is refused, m_admitted holds 0,
    // 2, 3; after two have left, nNext is 2 and the next to go is entry 3.
    int nNext = 0; // the first admitted datagram not sent yet
#if defined(GD_HAVE_SENDMMSG)
    if (g_bBatchCall.load() && !m_admitted.empty()) {
        // The IPv4 datagrams from the front of the queue go in one call; an
        // address of another kind leaves the rest to the one-by-one sends.
        CMessages &messages = *m_pMessages;
        int nMessages = 0;
        for (const int i : m_admitted) {
            bool bIpv4 = false;
            const quint32 nIp = m_addresses[size_t(i)].toIPv4Address(&bIpv4);
            if (!bIpv4)
                break;
            sockaddr_in &target = messages.addresses[size_t(nMessages)];
            std::memset(&target, 0, sizeof(target));
            target.sin_family = AF_INET;
            target.sin_port = htons(m_ports[size_t(i)]);
            target.sin_addr.s_addr = htonl(nIp);
            iovec &vector = messages.vectors[size_t(nMessages)];
            vector.iov_base = m_bytes.data() + size_t(i) * size_t(m_nSize);
            vector.iov_len = size_t(m_nSize);
            mmsghdr &header = messages.headers[size_t(nMessages)];
            std::memset(&header, 0, sizeof(header));
            header.msg_hdr.msg_name = &target;
            header.msg_hdr.msg_namelen = sizeof(target);
            header.msg_hdr.msg_iov = &vector;
            header.msg_hdr.msg_iovlen = 1;
            ++nMessages;
        }
        const int nDescriptor = int(pSocket->socketDescriptor());
        while (nDescriptor >= 0 && nNext < nMessages) {
            // The kernel may take only part of the batch; the loop then continues from the first
            // header it left.
            const int nSent = ::sendmmsg(nDescriptor, messages.headers.data() + nNext, unsigned(nMessages - nNext), 0);
            ++m_nSystemCalls;
            if (nSent < 0 && errno == EINTR)
                continue;
            if (nSent <= 0)
                break; // the rest goes one by one, each with its own result
            nNext += nSent;
        }
    }
#endif
    return nNext + SendOneByOne(pSocket, nNext, m_admitted);
}

int CDatagramBatch::SendOneByOne(QUdpSocket *pSocket, int nFirst, const std::vector<int> &admitted)
{
    // Already past the guard: straight to the socket.
    int nSent = 0;
    for (size_t k = size_t(nFirst); k < admitted.size(); ++k) {
        const size_t i = size_t(admitted[k]);
        ++m_nSystemCalls;
        // A failed send is left out of the count and does not stop the ones after it.
        if (pSocket->writeDatagram(m_bytes.data() + i * size_t(m_nSize), m_nSize, m_addresses[i], m_ports[i]) >= 0)
            ++nSent;
    }
    return nSent;
}
