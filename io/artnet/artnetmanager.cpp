#include "io/artnet/artnetmanager.h"

#include "io/artnet/artnetaddresses.h"
#include "io/artnet/artnetnode.h"
#include "io/artnet/artnetport.h"
#include "io/ioclock.h"
#include "io/net/datagrambatch.h"
#include "io/net/iowritedatagram.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLoggingCategory>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QUdpSocket>

#include <cstring>

namespace {

// What the searches meet (nodes, stray packets) is for a developer's eyes
// only: silent unless QT_LOGGING_RULES asks ("glimdeck.artnet.debug=true").
Q_LOGGING_CATEGORY(lcArtNet, "glimdeck.artnet", QtInfoMsg)

const char kArtNetId[8] = {'A', 'r', 't', '-', 'N', 'e', 't', '\0'};
constexpr int kHeaderSize = 10;          // ID and OpCode
constexpr quint16 kOpPollReply = 0x2100; // OpCodes travel low byte first
constexpr int kArtDmxHeaderSize = 18;
constexpr int kSubUniOffset = 14;
constexpr int kNetOffset = 15;

// ArtPollReply offsets. SwOut is the last field we read, so a reply shorter
// than 194 bytes cannot be a complete one (full replies are 239 bytes).
constexpr int kSubSwitchOffset = 19;
constexpr int kLongNameOffset = 44;
constexpr int kLongNameSize = 64;
constexpr int kNumPortsLoOffset = 173;
constexpr int kSwOutOffset = 190;
constexpr int kMaxPorts = 4;
constexpr int kReplyMinSize = kSwOutOffset + kMaxPorts;
constexpr int kBindIndexOffset = 211;
// A bad datagram is shown by its first bytes only: a 64 KB one would
// otherwise make a line of 128 KB.
constexpr int kBadPacketShownBytes = 64;

// Sub-net and port numbers are one hex digit: 0x00 … 0x0F.
QString DigitText(int nValue)
{
    return QStringLiteral("0x0") + QString::number(nValue & 0x0F, 16).toUpper();
}
} // namespace

QList<QHostAddress> CArtNetManager::DefaultPollTargets()
{
    return {QHostAddress(QStringLiteral("2.255.255.255"))};
}

CArtNetManager::CArtNetManager(QObject *pParent, quint16 nLocalPort, quint16 nNodePort,
                               const QList<QHostAddress> &pollTargets)
    : QObject(pParent)
    , m_nLocalPort(nLocalPort)
    , m_nNodePort(nNodePort)
    , m_configuredTargets(pollTargets)
    , m_pollTargets(pollTargets)
    , m_hostSource(&CHostAddress::SystemList)
    , m_pDmxBatch(new CDatagramBatch(kArtDmxSize))
{
    // ArtPoll: ID, OpCode 0x2000, ProtVer 14, TalkToMe 6 (reply on change,
    // diagnostics), Priority 0.
    m_artPoll = QByteArray(kArtNetId, sizeof(kArtNetId));
    m_artPoll.append(char(0x00)).append(char(0x20));
    m_artPoll.append(char(0x00)).append(char(0x0E));
    m_artPoll.append(char(0x06)).append(char(0x00));

    // ArtDmx: ID, OpCode 0x5000, ProtVer 14, Sequence 0, Physical 0, SubUni and
    // Net (filled per send), Length 512 high byte first, then the levels. The
    // buffer is sized once here and only overwritten afterwards.
    m_artDmx = QByteArray(kArtDmxSize, '\0');
    char *pDmx = m_artDmx.data();
    std::memcpy(pDmx, kArtNetId, sizeof(kArtNetId));
    pDmx[8] = 0x00;
    pDmx[9] = 0x50;
    pDmx[10] = 0x00;
    pDmx[11] = 0x0E;
    pDmx[16] = char(kDmxLevels >> 8);
    pDmx[17] = char(kDmxLevels & 0xFF);
}

CArtNetManager::~CArtNetManager()
{
    if (m_pSocket && m_bOpen)
        m_pSocket->abort();
    if (m_pBroadcastSocket)
        m_pBroadcastSocket->abort();
    ClearNodes();
}

void CArtNetManager::SetHostAddressSource(HostAddressSource source)
{
    m_hostSource = source ? std::move(source) : HostAddressSource(&CHostAddress::SystemList);
}

bool CArtNetManager::Fail(const QHostAddress &address, const QString &strAddress, quint16 nPort,
                          const QUdpSocket *pSocket)
{
    m_openFailure.strAddress = address.isNull() ? strAddress : address.toString();
    m_openFailure.nPort = nPort;
    if (pSocket) {
        m_openFailure.strReason = pSocket->errorString();
        m_openFailure.bPortHeld = pSocket->error() == QAbstractSocket::AddressInUseError;
    } else {
        // Qt's own words for it, so that its translations apply.
        m_openFailure.strReason = QCoreApplication::translate("QNativeSocketEngine", "The address is not available");
        m_openFailure.bPortHeld = false;
    }
    if (m_pSocket)
        m_pSocket->abort();
    if (m_pBroadcastSocket)
        m_pBroadcastSocket->abort();
    return false;
}

bool CArtNetManager::Open(const QString &strAddress, bool bOnAddress)
{
    if (m_pSocket) {
        m_pSocket->abort();
    } else {
        m_pSocket = new QUdpSocket(this);
        connect(m_pSocket, &QUdpSocket::readyRead, this, &CArtNetManager::ReadNodeData);
    }
    if (m_pBroadcastSocket)
        m_pBroadcastSocket->abort();
    // A manager whose rebinding failed is not open: sending from it would
    // quietly bind some other port.
    m_bOpen = false;
    // Answers to a search made on the old binding are not taken on the new.
    m_bSearched = false;
    m_openFailure = SOpenFailure();
    m_directedBroadcast.clear();
    m_pollTargets = m_configuredTargets;
    m_answerNetworks.clear();
    const QList<CHostAddress> hosts = m_hostSource();

    if (!bOnAddress) {
        const QHostAddress any(QHostAddress::AnyIPv4);
        if (!m_pSocket->bind(any, m_nLocalPort, QAbstractSocket::DontShareAddress))
            return Fail(any, strAddress, m_nLocalPort, m_pSocket);
    } else {
        const QHostAddress address(strAddress);
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            return Fail(QHostAddress(), strAddress, m_nLocalPort, nullptr);
        const QAbstractSocket::BindMode eShared = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
        if (!m_pSocket->bind(address, m_nLocalPort, eShared))
            return Fail(address, strAddress, m_nLocalPort, m_pSocket);

        const QHostAddress broadcast = CArtNetAddresses::DirectedBroadcast(hosts, strAddress);
        if (!broadcast.isNull()) {
            if (!m_pBroadcastSocket) {
                m_pBroadcastSocket = new QUdpSocket(this);
                connect(m_pBroadcastSocket, &QUdpSocket::readyRead, this, &CArtNetManager::ReadNodeData);
            }
            // The same port as the first socket, which may have picked it.
            const quint16 nPort = m_pSocket->localPort();
            if (!m_pBroadcastSocket->bind(broadcast, nPort, eShared))
                return Fail(broadcast, broadcast.toString(), nPort, m_pBroadcastSocket);
            m_directedBroadcast = broadcast;
            m_pollTargets = CArtNetAddresses::PollTargets(m_configuredTargets, broadcast);
        }
    }

    m_answerNetworks = CArtNetAddresses::AnswerNetworks(hosts, strAddress, bOnAddress, m_pollTargets);
    m_strAddress = strAddress;
    m_bOnAddress = bOnAddress;
    m_bOpen = true;
    return true;
}

quint16 CArtNetManager::GetLocalPort() const
{
    return (m_pSocket && m_bOpen) ? m_pSocket->localPort() : 0;
}

IIoClock &CArtNetManager::Clock() const
{
    return m_pClock ? *m_pClock : ProcessIoClock();
}

void CArtNetManager::SendArtPoll()
{
    ClearNodes();
    m_bSearched = false;
    if (!m_bOpen)
        return;
    Drain(m_pSocket);
    Drain(m_pBroadcastSocket);
    m_bSearched = true;
    m_bWindowOpen = false;
    const quint64 nSearch = ++m_nSearch;
    for (const QHostAddress &target : std::as_const(m_pollTargets))
        IoWriteDatagram(m_pSocket, m_artPoll, target, m_nNodePort);
    // Answers that come while the program cannot read them yet (a search
    // sent before the event loop runs) are read when it can: that is when
    // the window starts.
    QTimer::singleShot(0, this, [this, nSearch] {
        if (nSearch == m_nSearch)
            StartAnswerWindow();
    });
}

void CArtNetManager::StartAnswerWindow()
{
    if (!m_bSearched || m_bWindowOpen)
        return;
    m_nWindowStartMs = Clock().ElapsedMs();
    m_bWindowOpen = true;
}

bool CArtNetManager::IsSearching() const
{
    return m_bOpen && m_bSearched && (!m_bWindowOpen || Clock().ElapsedMs() - m_nWindowStartMs <= kAnswerWindowMs);
}

bool CArtNetManager::IsAnswer(quint32 nSenderIpv4) const
{
    if (!IsSearching())
        return false;
    for (const CArtNetAddresses::SNetwork &network : m_answerNetworks) {
        if (network.Contains(nSenderIpv4))
            return true;
    }
    return false;
}

void CArtNetManager::Drain(QUdpSocket *pSocket)
{
    if (!pSocket)
        return;
    for (int n = 0; n < kMaxDrainDatagrams && pSocket->hasPendingDatagrams(); ++n) {
        char cDummy;
        pSocket->readDatagram(&cDummy, 0);
        ++m_nRefused;
    }
}

CArtNetNode *CArtNetManager::GetNode(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nodes.size())
        return nullptr;
    return m_nodes.at(nIndex);
}

void CArtNetManager::SendArtDmx(int nNode, int nPort, const uchar *pLevels, int nSize)
{
    if (!m_bOpen || !pLevels)
        return;
    const CArtNetNode *pNode = GetNode(nNode);
    if (!pNode)
        return;
    if (m_bPortsChanged)
        MarkRepeatedPorts();
    const CArtNetPort *pPort = pNode->GetPort(nPort);
    if (!pPort || pPort->IsRepeat())
        return;

    char *pDmx = m_artDmx.data();
    const int nUniverse = pPort->GetUniverse();
    pDmx[kSubUniOffset] = char(nUniverse & 0xFF);
    pDmx[kNetOffset] = char((nUniverse >> 8) & 0xFF);
    const int nCopy = qBound(0, nSize, int(kDmxLevels));
    std::memcpy(pDmx + kArtDmxHeaderSize, pLevels, size_t(nCopy));
    if (nCopy < kDmxLevels)
        std::memset(pDmx + kArtDmxHeaderSize + nCopy, 0, size_t(kDmxLevels - nCopy));
    if (!m_bBatchOpen) {
        IoWriteDatagram(m_pSocket, m_artDmx.constData(), kArtDmxSize, pNode->GetAddress(), m_nNodePort);
        return;
    }
    // A tick that sends more than the room made for it sends what it has
    // queued so far and goes on queueing: the order stays.
    if (m_pDmxBatch->IsFull())
        m_pDmxBatch->Send(m_pSocket);
    if (char *pSlot = m_pDmxBatch->Append(pNode->GetAddress(), m_nNodePort))
        std::memcpy(pSlot, pDmx, kArtDmxSize);
}

void CArtNetManager::BeginArtDmxBatch()
{
    // Room for one datagram per port that sends, made here and not while
    // queueing; it grows only when nodes were added.
    if (m_bPortsChanged)
        MarkRepeatedPorts();
    int nPorts = 0;
    for (const CArtNetNode *pNode : std::as_const(m_nodes)) {
        for (int j = 0; j < pNode->GetPortCount(); ++j)
            nPorts += pNode->GetPort(j)->IsRepeat() ? 0 : 1;
    }
    m_pDmxBatch->Reserve(qMax(nPorts, 1));
    m_pDmxBatch->Clear();
    m_bBatchOpen = true;
}

void CArtNetManager::FlushArtDmxBatch()
{
    if (m_bBatchOpen && m_bOpen)
        m_pDmxBatch->Send(m_pSocket);
    m_pDmxBatch->Clear();
    m_bBatchOpen = false;
}

void CArtNetManager::ClearNodes()
{
    qDeleteAll(m_nodes);
    m_nodes.clear();
    m_nodeIndex.clear();
    m_nodesPerAddress.clear();
    m_bPortsChanged = false;
    m_nIgnoredNodes = 0;
}

void CArtNetManager::MarkRepeatedPorts()
{
    // Address and universe: an IPv4 address and a universe below 256.
    QSet<quint64> sent;
    sent.reserve(m_nodes.size() * kMaxPorts);
    for (const CArtNetNode *pNode : std::as_const(m_nodes)) {
        const quint64 nAddress = quint64(pNode->GetAddress().toIPv4Address()) << 32;
        for (int j = 0; j < pNode->GetPortCount(); ++j) {
            CArtNetPort *pPort = pNode->GetPort(j);
            const quint64 nKey = nAddress | quint32(pPort->GetUniverse());
            pPort->SetRepeat(sent.contains(nKey));
            sent.insert(nKey);
        }
    }
    m_bPortsChanged = false;
}

void CArtNetManager::ReadNodeData()
{
    // Each socket is read from its own readiness signal only (see
    // readbatch.h); a direct call reads both.
    QObject *pSender = sender();
    if (!pSender || pSender == m_pSocket)
        ReadSocket(m_pSocket);
    if (!pSender || pSender == m_pBroadcastSocket)
        ReadSocket(m_pBroadcastSocket);
}

void CArtNetManager::ReadSocket(QUdpSocket *pSocket)
{
    if (!pSocket)
        return;
    // Reading is possible now: a search whose window has not started yet
    // starts it here.
    StartAnswerWindow();
    for (int n = 0; n < kReadBatchDatagrams && pSocket->hasPendingDatagrams(); ++n) {
        const qint64 nPending = pSocket->pendingDatagramSize();
        QHostAddress sender;
        if (nPending <= 0) {
            char cDummy;
            pSocket->readDatagram(&cDummy, 0, &sender);
            continue;
        }
        m_readBuffer.resize(nPending);
        const qint64 nRead = pSocket->readDatagram(m_readBuffer.data(), nPending, &sender);
        if (nRead <= 0)
            continue;
        m_readBuffer.resize(nRead);

        bool bIpv4 = false;
        const quint32 nIpv4 = sender.toIPv4Address(&bIpv4);
        if (!bIpv4 || !IsAnswer(nIpv4)) {
            ++m_nRefused;
            continue;
        }
        const QString strSender = bIpv4 ? QHostAddress(nIpv4).toString() : sender.toString();
        ParseArtPollReply(m_readBuffer, strSender);
    }
}

void CArtNetManager::ParseArtPollReply(const QByteArray &datagram, const QString &strAddress)
{
    const int nSize = datagram.size();
    const uchar *pData = reinterpret_cast<const uchar *>(datagram.constData());

    if (nSize < kHeaderSize || std::memcmp(pData, kArtNetId, sizeof(kArtNetId)) != 0) {
        qint64 nSuppressed = 0;
        if (m_badPacketLog.Admit(nSuppressed)) {
            QString strHex = QString::fromLatin1(datagram.left(kBadPacketShownBytes).toHex());
            if (nSize > kBadPacketShownBytes)
                strHex += QStringLiteral("...");
            qCDebug(lcArtNet).noquote() << QStringLiteral("Bad packet : ") + strHex +
                                               CLogThrottle::SuppressedText(nSuppressed);
        }
        return;
    }
    // Valid Art-Net of another kind (our own ArtPoll coming back, other
    // controllers' ArtDmx) is normal traffic: drop it without a word.
    const quint16 nOpCode = quint16(pData[8] | (pData[9] << 8));
    if (nOpCode != kOpPollReply || nSize < kReplyMinSize)
        return;

    const int nPorts = pData[kNumPortsLoOffset];
    if (nPorts == 0)
        return;

    const int nSubNet = pData[kSubSwitchOffset] & 0x0F;
    const char *pName = datagram.constData() + kLongNameOffset;
    const QString strLongName = QString::fromLatin1(pName, int(qstrnlen(pName, kLongNameSize)));
    const int nBindIndex = nSize > kBindIndexOffset ? pData[kBindIndexOffset] : 0;

    QList<int> universes;
    QStringList texts;
    for (int k = 0; k < qMin(nPorts, kMaxPorts); ++k) {
        const int nOut = pData[kSwOutOffset + k] & 0x0F;
        universes.append(nOut + nSubNet * 16);
        texts.append(DigitText(nOut));
    }

    // Nodes answer every search and, asked with TalkToMe, every change of
    // their own: a known node is updated where it stands, never listed twice.
    const NodeKey key(strAddress, nBindIndex);
    if (CArtNetNode *pKnown = m_nodeIndex.value(key, nullptr)) {
        pKnown->SetSubNet(DigitText(nSubNet));
        pKnown->SetLongName(strLongName);
        pKnown->SetPorts(universes, texts);
        m_bPortsChanged = true;
        return;
    }
    if (m_nodes.size() >= kMaxNodes || m_nodesPerAddress.value(strAddress) >= kMaxNodesPerAddress) {
        ++m_nIgnoredNodes;
        return;
    }
    ++m_nodesPerAddress[strAddress];
    m_bPortsChanged = true;

    CArtNetNode *pNode = new CArtNetNode(strAddress, nBindIndex);
    pNode->SetSubNet(DigitText(nSubNet));
    pNode->SetLongName(strLongName);
    pNode->SetPorts(universes, texts);
    m_nodes.append(pNode);
    m_nodeIndex.insert(key, pNode);

    qint64 nSuppressed = 0;
    if (m_nodeLog.Admit(nSuppressed)) {
        qCDebug(lcArtNet).noquote() << QStringLiteral("Art-Net Node added : [IP : ") + strAddress +
                                           QStringLiteral("] [Nb Ports : ") + QStringLiteral("%1]").arg(nPorts) +
                                           CLogThrottle::SuppressedText(nSuppressed);
    }
    emit nodeDetected();
}
