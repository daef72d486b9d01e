/*
 * Answers polls and records traffic on one UDP socket, driven by the event loop. After Bind,
 * OnReadyRead drains the socket, keeps the raw datagram in m_received, and then either counts and
 * answers a poll or decodes a DMX packet. Replies are built anew for each send from the public
 * fields, so a test can change those between polls.
 */
#include "artnetnodesim.h"

#include <QUdpSocket>

#include <cstring>

namespace {
const char kId[8] = {'A', 'r', 't', '-', 'N', 'e', 't', '\0'};

// The size is tested first, so a short datagram is never read past its end. The opcode follows the
// eight ID bytes, low byte first.
bool HasOpCode(const QByteArray &bytes, quint8 ucLow, quint8 ucHigh)
{
    return bytes.size() >= 10 && std::memcmp(bytes.constData(), kId, 8) == 0 && quint8(bytes.at(8)) == ucLow &&
           quint8(bytes.at(9)) == ucHigh;
}
} // namespace

CArtNetNodeSim::CArtNetNodeSim(QObject *pParent)
    : QObject(pParent)
    , m_pSocket(new QUdpSocket(this))
{
    connect(m_pSocket, &QUdpSocket::readyRead, this, &CArtNetNodeSim::OnReadyRead);
}

CArtNetNodeSim::~CArtNetNodeSim() = default;

bool CArtNetNodeSim::Bind(const QHostAddress &address, quint16 nPort, QAbstractSocket::BindMode eMode)
{
    return m_pSocket->bind(address, nPort, eMode);
}

QHostAddress CArtNetNodeSim::GetAddress() const
{
    return m_pSocket->localAddress();
}
quint16 CArtNetNodeSim::GetPort() const
{
    return m_pSocket->localPort();
}

QByteArray CArtNetNodeSim::MakePollReply(quint8 ucSubSwitch, quint8 ucNumPorts, const QByteArray &swOut,
                                         const QString &strLongName, quint8 ucBindIndex, const QHostAddress &ip,
                                         int nSize)
{
    // Zero-filled, so every field not set below goes out as zero, as do the unused ends of both
    // names.
    QByteArray reply(239, '\0');
    std::memcpy(reply.data(), kId, 8);
    reply[8] = 0x00;
    reply[9] = 0x21;
    const quint32 nIp = ip.toIPv4Address();
    reply[10] = char(nIp >> 24);
    reply[11] = char(nIp >> 16);
    reply[12] = char(nIp >> 8);
    reply[13] = char(nIp);
    reply[14] = char(0x36); // port 6454, low byte first
    reply[15] = char(0x19);
    reply[19] = char(ucSubSwitch);
    const QByteArray shortName = QByteArrayLiteral("Sim");
    std::memcpy(reply.data() + 26, shortName.constData(), size_t(shortName.size()));
    // Cut to 64 bytes, so the name ends at byte 107 at the latest and can't run into the fields
    // behind it.
    const QByteArray longName = strLongName.toLatin1().left(64);
    std::memcpy(reply.data() + 44, longName.constData(), size_t(longName.size()));
    reply[173] = char(ucNumPorts);
    // With two ports, bytes 174 and 175 become 0x80 and the next two stay zero. A swOut shorter
    // than four leaves zeros, and anything beyond four is ignored.
    for (int k = 0; k < 4; ++k) {
        reply[174 + k] = char(k < ucNumPorts ? 0x80 : 0x00); // output-capable DMX ports
        if (k < swOut.size())
            reply[190 + k] = swOut.at(k);
    }
    reply[211] = char(ucBindIndex);
    // A size of 20 ends the reply right after the sub switch in byte 19; sizes outside 0 to 239
    // are clamped.
    return reply.left(qBound(0, nSize, 239));
}

QByteArray CArtNetNodeSim::MakeReply() const
{
    return MakePollReply(m_ucSubSwitch, m_ucNumPorts, m_swOut, m_strLongName, m_ucBindIndex, GetAddress(),
                         m_eMode == ReplyShort ? 20 : 239);
}

void CArtNetNodeSim::SendReplyTo(const QHostAddress &address, quint16 nPort)
{
    m_pSocket->writeDatagram(MakeReply(), address, nPort);
}

void CArtNetNodeSim::OnReadyRead()
{
    // Read until empty, because readyRead is not emitted again for datagrams left waiting.
    while (m_pSocket->hasPendingDatagrams()) {
        SDatagram datagram;
        datagram.bytes.resize(qMax<qint64>(0, m_pSocket->pendingDatagramSize()));
        const qint64 nRead =
            m_pSocket->readDatagram(datagram.bytes.data(), datagram.bytes.size(), &datagram.from, &datagram.nFromPort);
        // A failed read returns -1, which becomes an empty entry in m_received.
        datagram.bytes.resize(qMax<qint64>(0, nRead));
        m_received.append(datagram);
        const QByteArray &bytes = datagram.bytes;

        if (HasOpCode(bytes, 0x00, 0x20) && bytes.size() >= 14) {
            ++m_nPolls;
            // ReplyShort counts as one reply here; MakeReply does the cutting.
            const int nReplies = m_eMode == ReplyNever ? 0 : (m_eMode == ReplyTwice ? 2 : 1);
            for (int i = 0; i < nReplies; ++i)
                SendReplyTo(m_replyTarget.isNull() ? datagram.from : m_replyTarget, datagram.nFromPort);
        } else if (HasOpCode(bytes, 0x00, 0x50) && bytes.size() >= 18) {
            // Bytes 05 01 give universe 5 + 256 = 261, while length bytes 02 00 give 512. The
            // length is what the header claims and may differ from the size of data.
            SDmx dmx;
            dmx.nUniverse = quint8(bytes.at(14)) + 256 * quint8(bytes.at(15));
            dmx.nLength = quint8(bytes.at(16)) * 256 + quint8(bytes.at(17));
            dmx.data = bytes.mid(18);
            dmx.nSize = int(bytes.size());
            m_dmx.append(dmx);
        }
    }
}
