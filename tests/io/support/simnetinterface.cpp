/*
 * Receives datagrams on a UDP socket, runs each through the engine and sends the answers to where
 * it came from. OnReadyRead does this in a fixed order: record the datagram, let the engine decode
 * it, build the discovery answer or hold back an early hello, then apply the filter and send.
 * Nothing arrives until Bind or BindAll has succeeded.
 */
#include "simnetinterface.h"

#include <QUdpSocket>

#include "io/ioclock.h"
#include "io/net/iowritedatagram.h"

namespace {

constexpr unsigned char kGroupConfig = 0x30;
constexpr unsigned char kCodeHello = 0x80;
constexpr unsigned char kCodeDiscovery = 0x91;

} // namespace

QByteArray CSimNetInterface::AddressPayload(const QString &strAddress)
{
    return strAddress.toLatin1() + QByteArray(1, '\0');
}

CSimNetInterface::CSimNetInterface(const QString &strAddress, const QByteArray &baKey, const IIoClock *pClock,
                                   QObject *pParent)
    : QObject(pParent)
    , m_strAddress(strAddress)
    , m_engine(baKey)
    , m_pClock(pClock)
    , m_pSocket(new QUdpSocket(this))
    , m_baDiscoveryPayload(AddressPayload(strAddress))
{
    connect(m_pSocket, &QUdpSocket::readyRead, this, &CSimNetInterface::OnReadyRead);
}

CSimNetInterface::~CSimNetInterface() = default;

bool CSimNetInterface::Bind(quint16 nPort)
{
    // Lets go of a port bound earlier, so that BindAll can call this again on the same object.
    m_pSocket->abort();
    // Sharing is off so that a port already in use makes the bind fail, which BindAll relies on to
    // notice it.
    return m_pSocket->bind(QHostAddress(m_strAddress), nPort, QAbstractSocket::DontShareAddress);
}

quint16 CSimNetInterface::BindAll(const QList<CSimNetInterface *> &interfaces)
{
    if (interfaces.isEmpty())
        return 0;
    // The first interface picks a free port and the others must get the same one on their own
    // addresses. If one fails, the next round starts over with a new pick.
    for (int nTry = 0; nTry < 50; ++nTry) {
        // If not even a free choice of port works, another round would not help.
        if (!interfaces.first()->Bind(0))
            return 0;
        const quint16 nPort = interfaces.first()->Port();
        bool bAll = true;
        for (int i = 1; i < interfaces.size() && bAll; ++i)
            bAll = interfaces.at(i)->Bind(nPort);
        if (bAll)
            return nPort;
    }
    return 0;
}

quint16 CSimNetInterface::Port() const
{
    return m_pSocket->localPort();
}

int CSimNetInterface::CountCommands(unsigned char ucGroup, int nCode) const
{
    int nCount = 0;
    for (const CSimDeviceEngine::CCommand &command : m_engine.Log()) {
        // A negative code matches every command of the group.
        if (command.At(14) == ucGroup && (nCode < 0 || command.At(15) == nCode))
            ++nCount;
    }
    return nCount;
}

void CSimNetInterface::SetDiscoveryAnswer(const QByteArray &baPayload, int nTimes, const QByteArray &baTrailing)
{
    m_baDiscoveryPayload = baPayload;
    m_nDiscoveryTimes = nTimes;
    m_baDiscoveryTrailing = baTrailing;
}

bool CSimNetInterface::SendRaw(const QByteArray &baDatagram, const QHostAddress &to, quint16 nPort)
{
    return IoWriteDatagram(m_pSocket, baDatagram, to, nPort) == baDatagram.size();
}

void CSimNetInterface::OnReadyRead()
{
    // Reads until nothing is pending, because readyRead is not emitted again while a datagram is
    // left unread.
    while (m_pSocket->hasPendingDatagrams()) {
        const qint64 nSize = m_pSocket->pendingDatagramSize();
        // The pending size is -1 on failure, hence the lower bound of zero.
        QByteArray baDatagram(int(qMax<qint64>(nSize, 0)), '\0');
        QHostAddress from;
        quint16 nFromPort = 0;
        const qint64 nRead = m_pSocket->readDatagram(baDatagram.data(), baDatagram.size(), &from, &nFromPort);
        if (nRead < 0)
            continue;
        baDatagram.truncate(int(nRead));
        m_datagrams.append(baDatagram);
        m_lastSource = from;
        m_nLastSourcePort = nFromPort;

        // The log length shows whether this datagram completed a command. The engine gets the
        // bytes even when silent, so the log stays complete.
        const qsizetype nLogged = m_engine.Log().size();
        QByteArray baAnswer = m_engine.Receive(baDatagram);
        if (m_bSilent || m_engine.Log().size() == nLogged)
            continue;

        // If a datagram completes several commands, the last one decides which rule below applies.
        const CSimDeviceEngine::CCommand &command = m_engine.Log().last();
        QList<QByteArray> answers;
        if (command.At(14) == kGroupConfig && command.At(15) == kCodeDiscovery) {
            // The engine would answer discovery with length 0, so its answer is set aside. The
            // trailing bytes follow the sum and are counted by neither the length nor the sum.
            const QByteArray baPacket =
                m_engine.MakePacket(command.baBlock, m_baDiscoveryPayload) + m_baDiscoveryTrailing;
            for (int i = 0; i < m_nDiscoveryTimes; ++i)
                answers.append(baPacket);
        } else if (command.At(14) == kGroupConfig && command.At(15) == kCodeHello) {
            // Without a clock hellos are not delayed. A hello held back here is dropped, not sent
            // later.
            if (m_pClock && m_pClock->ElapsedMs() < m_nHelloFrom)
                continue;
            answers.append(baAnswer);
        } else if (!baAnswer.isEmpty()) {
            answers.append(baAnswer);
        }
        if (answerFilter && !answers.isEmpty()) {
            QList<QByteArray> filtered;
            // The filter may give several datagrams for one answer; an empty list drops it.
            for (const QByteArray &baOne : std::as_const(answers))
                filtered += answerFilter(baOne);
            answers = filtered;
        }
        for (const QByteArray &baOne : std::as_const(answers))
            SendRaw(baOne, from, nFromPort);
    }
}
