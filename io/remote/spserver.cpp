/*
 * Serves remote-control clients over one UDP socket and passes state between them and the rest of
 * the program. An arriving datagram goes from ReadPacket to DispatchMessage, which answers it
 * directly or stores its content in members, forwards it to the other clients and then signals its
 * type. In the other direction scenes and programs are sent at once, while color and commands wait
 * for the timer. The client list and the last-heard times are keyed by the same address text and
 * have to change together. Start must succeed before anything is received or sent to all clients.
 */
#include "io/remote/spserver.h"

#include "io/ioclock.h"
#include "protocol/spjsonvalue.h"
#include "protocol/spmessage.h"
#include "protocol/spmessagetype.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QPointer>
#include <QTimer>
#include <QUdpSocket>

namespace {

// Clients are known by plain dotted IPv4 text, never "::ffff:a.b.c.d".
QString AddressText(const QHostAddress &address)
{
    bool bOk = false;
    const quint32 nIp = address.toIPv4Address(&bOk);
    return bOk ? QHostAddress(nIp).toString() : address.toString();
}

} // namespace

// nClientPort is the destination of everything sent; the port a client sends from is not used for
// answers. Nothing is bound before Start.
CSPServer::CSPServer(QObject *pParent, quint16 nClientPort)
    : QObject(pParent)
    , m_nClientPort(nClientPort)
{
    m_pTransport = &m_udpTransport;
}

CSPServer::~CSPServer() = default;

// May be called again while open: the old binding is closed and signalled before the new one is
// tried, so a failure leaves the server closed. The client list is kept, so registered clients are
// still served after a reopen. Without bOnAddress strIp does not affect the binding, but it is
// still the address told to clients.
bool CSPServer::Start(const QString &strIp, bool bOnAddress, quint16 nPort)
{
    if (m_bOpen) {
        m_pSocket->abort();
        m_bOpen = false;
        emit spserverclose();
    } else if (!m_pSocket) {
        // Made once and reused by later calls, so readyRead is connected a single time and the
        // transport keeps a valid socket.
        m_pSocket = new QUdpSocket(this);
        connect(m_pSocket, &QUdpSocket::readyRead, this, &CSPServer::ReadPacket);
        m_udpTransport.SetSocket(m_pSocket);
    }

    QHostAddress address(QHostAddress::AnyIPv4);
    if (bOnAddress && !address.setAddress(strIp))
        return false;
    if (!m_pSocket->bind(address, nPort, QAbstractSocket::ReuseAddressHint))
        return false;

    // Stored after the bind has succeeded; SendAddress answers with this text.
    m_strIp = strIp;
    m_bOpen = true;
    if (!m_pTimer) {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &CSPServer::OnTimer);
    }
    m_pTimer->start(kTimerMs);
    return true;
}

// Does nothing when already closed, so spserverclose comes once per opening. The timer runs on: it
// still expires silent clients, and pending texts that come due while closed are dropped by
// SendToAll.
void CSPServer::Stop()
{
    if (!m_bOpen)
        return;
    m_pSocket->abort();
    m_bOpen = false;
    emit spserverclose();
}

quint16 CSPServer::LocalPort() const
{
    return m_pSocket ? m_pSocket->localPort() : 0;
}

// Null restores the built-in UDP transport. A transport given here is not owned and has to outlive
// its use.
void CSPServer::SetTransport(CSpTransport *pTransport)
{
    m_pTransport = pTransport ? pTransport : &m_udpTransport;
}

// Null selects the process clock. Last-heard and answer times are kept as readings of the clock in
// use, so it should be set before clients register.
void CSPServer::SetClock(const IIoClock *pClock)
{
    m_pClock = pClock;
}

qint64 CSPServer::Now() const
{
    return (m_pClock ? *m_pClock : ProcessIoClock()).ElapsedMs();
}

void CSPServer::ExpireClients()
{
    const qint64 nNow = Now();
    // Runs backwards so that removing an entry does not shift those still to be checked. A client
    // without a recorded time counts as heard just now, and one silent for exactly
    // kClientSilenceMs still stays.
    for (qsizetype i = m_lstClients.size() - 1; i >= 0; --i) {
        const QString &strClient = m_lstClients.at(i);
        if (nNow - m_lastHeard.value(strClient, nNow) > kClientSilenceMs) {
            // strClient refers into the list, so the time has to be removed before the list entry
            // it is read from.
            m_lastHeard.remove(strClient);
            m_lstClients.removeAt(i);
        }
    }
}

// Limits full-state answers over a sliding second, both in total and per sender. A refused request
// is not recorded, so asking again does not prolong the wait.
bool CSPServer::TakeFullStateAnswer(const QString &strSender)
{
    const qint64 nNow = Now();
    // Entries are appended in time order, so checking the front is enough. An answer given at 5000
    // ms stops counting at 6000 ms.
    while (!m_lstAnswers.isEmpty() && nNow - m_lstAnswers.first().first >= 1000)
        m_lstAnswers.removeFirst();
    if (m_lstAnswers.size() >= kFullStatesPerSecond)
        return false;
    int nToSender = 0;
    for (const QPair<qint64, QString> &answer : std::as_const(m_lstAnswers)) {
        if (answer.second == strSender)
            ++nToSender;
    }
    if (nToSender >= kFullStatesPerSender)
        return false;
    m_lstAnswers.append({nNow, strSender});
    return true;
}

void CSPServer::SetAllowedPeers(const QList<QPair<QHostAddress, int>> &lstSubnets)
{
    m_lstAllowedPeers = lstSubnets;
}

// An empty subnet list admits everyone. Once it has entries, a sender whose text is not an address
// is turned away.
bool CSPServer::IsPeerAllowed(const QString &strSender) const
{
    if (m_lstAllowedPeers.isEmpty())
        return true;
    QHostAddress address;
    if (!address.setAddress(strSender))
        return false;
    for (const QPair<QHostAddress, int> &subnet : m_lstAllowedPeers) {
        if (address.isInSubnet(subnet))
            return true;
    }
    return false;
}

// Does not look at m_bOpen; SendToAll does that for messages to all clients.
bool CSPServer::SendDatagram(const QByteArray &baData, const QString &strIp)
{
    return m_pTransport->SendDatagram(baData, strIp, m_nClientPort);
}

void CSPServer::ReadPacket()
{
    // A receiver of our signals may stop or delete the server.
    QPointer<CSPServer> pGuard(this);
    // m_bOpen is tested on each round because a receiver of the last message may have called Stop.
    // Empty datagrams count towards the batch as well.
    for (int n = 0; n < kReadBatchDatagrams && m_bOpen && m_pSocket->hasPendingDatagrams(); ++n) {
        const QNetworkDatagram datagram = m_pSocket->receiveDatagram();
        if (!datagram.isValid())
            break;
        if (datagram.data().isEmpty())
            continue;
        DispatchMessage(datagram.data(), AddressText(datagram.senderAddress()));
        // Has to come before the loop condition, which would read members of a deleted server.
        if (!pGuard)
            return;
    }
}

void CSPServer::OnTimer()
{
    // Silence is judged only when nothing waits on the socket: after a stall
    // of the event loop, a client's keep-alive may be queued there still.
    if (!m_bOpen || !m_pSocket || !m_pSocket->hasPendingDatagrams())
        ExpireClients();
    // The list is copied and cleared first, so a text set while these are being sent is queued for
    // the next tick instead of being lost.
    const QList<EPendingKind> lstOrder = m_lstPendingOrder;
    m_lstPendingOrder.clear();
    for (EPendingKind eKind : lstOrder) {
        const QByteArray baText = eKind == PendingColor ? m_baPendingColor : m_baPendingCommands;
        SendToAll(baText);
    }
}

// Keeps the newest text of each kind: three color changes between two ticks go out as one message
// with the last values. The kinds are sent in the order in which they first became pending, so
// replacing a text does not move it back.
void CSPServer::SetPending(EPendingKind eKind, const QByteArray &baText)
{
    if (eKind == PendingColor)
        m_baPendingColor = baText;
    else
        m_baPendingCommands = baText;
    if (!m_lstPendingOrder.contains(eKind))
        m_lstPendingOrder.append(eKind);
}

void CSPServer::SendColor(int nRed, int nGreen, int nBlue, int nWhite, bool bRgbw, bool bOverride)
{
    CSpMessage::Color color;
    color.nRed = nRed;
    color.nGreen = nGreen;
    color.nBlue = nBlue;
    color.nWhite = nWhite;
    color.bRgbw = bRgbw;
    color.bOverride = bOverride;
    SetPending(PendingColor, CSpMessage::ColorMessage(color));
}

// bWhite stands before bNext here, unlike in the message. There is no argument for "prev", so it
// is always sent as false.
void CSPServer::SendCommands(bool bBlackout, bool bWhite, bool bNext, bool bHold, int nDim, int nSpeed)
{
    CSpMessage::Commands commands;
    commands.bBlackout = bBlackout;
    commands.bWhite = bWhite;
    commands.bNext = bNext;
    commands.bPrev = false;
    commands.bHold = bHold;
    commands.nDim = nDim;
    commands.nSpeed = nSpeed;
    SetPending(PendingCommands, CSpMessage::CommandsMessage(commands));
}

// Sent at once rather than held as pending, because a message for one id must not replace a
// message for another.
void CSPServer::SendScene(int nId, bool bState)
{
    SendToAll(CSpMessage::Scene(nId, bState));
}

void CSPServer::SendProgram(int nId, bool bState)
{
    SendToAll(CSpMessage::Program(nId, bState));
}

// Reads the same members that the content readers fill, so a client's last color and commands
// message shapes what the next new client receives.
QByteArray CSPServer::FullStateText() const
{
    CSpMessage::Color color;
    color.nRed = m_nRed;
    color.nGreen = m_nGreen;
    color.nBlue = m_nBlue;
    color.nWhite = m_nWhite;
    color.bRgbw = m_bRgbw;
    color.bOverride = m_bColorOverride;
    CSpMessage::Commands commands;
    commands.bBlackout = m_bBlackout;
    commands.bNext = m_bNext;
    commands.bPrev = m_bPrev;
    commands.bWhite = m_bWhite;
    commands.bHold = m_bHold;
    commands.nDim = m_nDim;
    commands.nSpeed = m_nSpeed;
    // The lists may differ in length, so each is cut to its own size: with 10 scenes and 4
    // programs, a count of 6 gives 6 scenes and 4 programs.
    const auto Build = [&](qsizetype nCount) {
        return CSpMessage::FullState(m_lstScenes.first(qMin(nCount, m_lstScenes.size())),
                                     m_lstPrograms.first(qMin(nCount, m_lstPrograms.size())), color, commands);
    };
    const qsizetype nAll = qMax(m_lstScenes.size(), m_lstPrograms.size());
    QByteArray baText = Build(nAll);
    if (baText.size() <= kMaxDatagramBytes)
        return baText;
    // A datagram this long is never sent at all: the clients get the first
    // entries of both lists, as many as fit.
    qsizetype nFits = 0;
    // Halves the range between a count taken as fitting and one known to be too long until they
    // are neighbours. With 100 entries it tries 50 first, then 75 if that fits or 25 if not. This
    // works because the text never gets shorter with more entries.
    qsizetype nTooMany = nAll;
    while (nTooMany - nFits > 1) {
        const qsizetype nTry = nFits + (nTooMany - nFits) / 2;
        if (Build(nTry).size() <= kMaxDatagramBytes)
            nFits = nTry;
        else
            nTooMany = nTry;
    }
    qWarning("Remote control: %lld scenes and %lld programs do not fit one datagram; the clients get the first %lld "
             "of each",
             static_cast<long long>(m_lstScenes.size()), static_cast<long long>(m_lstPrograms.size()),
             static_cast<long long>(nFits));
    return Build(nFits);
}

// An empty strIp means all registered clients; the text is built once for all of them. A named
// address need not be registered.
void CSPServer::SendFullState(const QString &strIp)
{
    const QByteArray baText = FullStateText();
    if (strIp.isEmpty())
        SendToAll(baText);
    else
        SendDatagram(baText, strIp);
}

void CSPServer::SendToAll(const QByteArray &baText)
{
    if (!m_bOpen)
        return;
    for (const QString &strClient : std::as_const(m_lstClients))
        SendDatagram(baText, strClient);
}

void CSPServer::SendAddress(const QString &strIp)
{
    SendDatagram(CSpMessage::Address(m_strIp), strIp);
}

void CSPServer::SendRefusal(const QString &strIp)
{
    SendDatagram(CSpMessage::Refusal(), strIp);
}

// Passes on the received bytes unchanged, so members this server does not read still reach the
// others. The sender is left out and does not get its own change back.
void CSPServer::ForwardToOthers(const QByteArray &baDatagram, const QString &strSender)
{
    for (const QString &strClient : std::as_const(m_lstClients)) {
        if (strClient != strSender)
            SendDatagram(baDatagram, strClient);
    }
}

// A client already listed is never refused, even when the list is full; registering again
// refreshes its time and may bring it the full state. The signal comes last because a receiver may
// delete the server.
void CSPServer::Register(const QString &strSender)
{
    if (!m_lstClients.contains(strSender)) {
        // A place held by a silent client is free for a new one.
        if (m_lstClients.size() >= kMaxClients)
            ExpireClients();
        // Tested again because the expiry may have freed no place.
        if (m_lstClients.size() >= kMaxClients) {
            SendRefusal(strSender);
            return;
        }
        m_lstClients.append(strSender);
    }
    m_lastHeard.insert(strSender, Now());
    // Over the bound the client is registered all the same; it asks again
    // while it has no state.
    if (TakeFullStateAnswer(strSender))
        emit spserverinit(strSender);
}

// Walks the members in the order they were sent and stops at the first one that settles the
// message. For a scene message "typ" is remembered, then "content" is read, forwarded and
// signalled.
void CSPServer::DispatchMessage(const QByteArray &baDatagram, const QString &strSender)
{
    if (!IsPeerAllowed(strSender))
        return;
    CSpJsonValue root;
    if (!CSpJsonValue::Parse(baDatagram, root) || !root.IsObject())
        return;
    const bool bKnown = m_lstClients.contains(strSender);
    // Any readable JSON object from a known client counts as a sign of life, whatever its type. An
    // unknown sender gets its first time in Register.
    if (bKnown)
        m_lastHeard.insert(strSender, Now());

    // "typ" must come before "content": a message whose "content" comes
    // first does nothing at all, whatever "typ" follows it.
    bool bHaveType = false;
    int nType = 0;
    for (const CSpJsonValue &member : root.Children()) {
        if (member.Key() == "typ") {
            int nValue = 0;
            if (!member.ToInt(nValue)) {
                // Not a number: remembered as a type nothing acts on.
                bHaveType = true;
                nType = 0;
                continue;
            }
            switch (nValue) {
            case SpKeepAlive:
                // Not echoed to a sender this server does not know (it
                // restarted, or dropped a silent client): the missing echo
                // makes a client register again, and nobody can bounce
                // datagrams off the desktop.
                if (bKnown)
                    SendDatagram(baDatagram, strSender);
                return;
            case SpLeave:
                m_lstClients.removeAll(strSender);
                m_lastHeard.remove(strSender);
                return;
            // Answered for unknown senders too, so a client can ask before it registers.
            case SpAskAddress:
                SendAddress(strSender);
                return;
            case SpRegister:
                Register(strSender);
                return;
            default:
                bHaveType = true;
                nType = nValue;
                break;
            }
        } else if (member.Key() == "content") {
            if (!bHaveType)
                return;
            // Content is accepted from registered clients alone. A new type inside this range
            // needs its own case below, or it would be read as a universe message.
            if (nType < SpScene || nType > SpUniverse || !member.IsObject() || !bKnown)
                return;
            switch (nType) {
            case SpScene:
                ReadSceneContent(member);
                break;
            case SpProgram:
                ReadProgramContent(member);
                break;
            case SpColor:
                ReadColorContent(member);
                break;
            case SpCommands:
                ReadCommandsContent(member);
                break;
            case SpChannel:
                ReadChannelContent(member);
                break;
            default:
                ReadUniverseContent(member);
                break;
            }
            // Forwarding comes before the signal, since a receiver may delete the server and
            // nothing may touch members afterwards. Both happen even if a reader stopped early;
            // for a universe message m_nCurrentUniverse is then -1 if no universe was settled.
            ForwardToOthers(baDatagram, strSender);
            emit spservermessage(nType);
            return;
        }
    }
}

void CSPServer::ReadSceneContent(const CSpJsonValue &content)
{
    // The members are reset first, so one missing from this message gets its default and not the
    // value of the previous message. The same holds for the other content readers.
    m_strSceneName.clear();
    m_nSceneId = 0;
    m_nSceneLoop = 0;
    m_bSceneState = false;
    for (const CSpJsonValue &member : content.Children()) {
        if (member.Key() == "id")
            member.ToInt(m_nSceneId);
        else if (member.Key() == "s")
            member.ToBool(m_bSceneState);
    }
}

void CSPServer::ReadProgramContent(const CSpJsonValue &content)
{
    m_strProgramName.clear();
    m_nProgramId = 0;
    m_nProgramLoop = 0;
    m_bProgramState = false;
    for (const CSpJsonValue &member : content.Children()) {
        if (member.Key() == "id")
            member.ToInt(m_nProgramId);
        else if (member.Key() == "s")
            member.ToBool(m_bProgramState);
    }
}

// The defaults are those of CSpMessage::Color. A partial color is completed with 255: {"r":0}
// gives 0, 255, 255, 255. A "color" that is not an object is skipped.
void CSPServer::ReadColorContent(const CSpJsonValue &content)
{
    m_bRgbw = false;
    m_bColorOverride = false;
    m_nRed = 255;
    m_nGreen = 255;
    m_nBlue = 255;
    m_nWhite = 255;
    for (const CSpJsonValue &member : content.Children()) {
        if (member.Key() == "rgbw") {
            member.ToBool(m_bRgbw);
        } else if (member.Key() == "s") {
            member.ToBool(m_bColorOverride);
        } else if (member.Key() == "color" && member.IsObject()) {
            for (const CSpJsonValue &part : member.Children()) {
                if (part.Key() == "r")
                    part.ToInt(m_nRed);
                else if (part.Key() == "g")
                    part.ToInt(m_nGreen);
                else if (part.Key() == "b")
                    part.ToInt(m_nBlue);
                else if (part.Key() == "w")
                    part.ToInt(m_nWhite);
            }
        }
    }
}

// A message describes the whole command state and not a change to it: {"bo":true} turns blackout
// on, the other switches off, and sets dim and speed to 50.
void CSPServer::ReadCommandsContent(const CSpJsonValue &content)
{
    m_bBlackout = false;
    m_bNext = false;
    m_bPrev = false;
    m_bWhite = false;
    m_bHold = false;
    m_nDim = 50;
    m_nSpeed = 50;
    for (const CSpJsonValue &member : content.Children()) {
        const std::string &strKey = member.Key();
        if (strKey == "bo")
            member.ToBool(m_bBlackout);
        else if (strKey == "next")
            member.ToBool(m_bNext);
        else if (strKey == "prev")
            member.ToBool(m_bPrev);
        else if (strKey == "white")
            member.ToBool(m_bWhite);
        else if (strKey == "hold")
            member.ToBool(m_bHold);
        else if (strKey == "dim")
            member.ToInt(m_nDim);
        else if (strKey == "speed")
            member.ToInt(m_nSpeed);
    }
}

void CSPServer::ReadChannelContent(const CSpJsonValue &content)
{
    // -1 marks a missing channel or universe, which the main window refuses;
    // 0 would silently address channel 1 of universe 1.
    m_nChannel = -1;
    m_nChannelUniverse = -1;
    m_nLevel = 0;
    m_bChannelHold = false;
    for (const CSpJsonValue &member : content.Children()) {
        const std::string &strKey = member.Key();
        if (strKey == "chan")
            member.ToInt(m_nChannel);
        else if (strKey == "univ")
            member.ToInt(m_nChannelUniverse);
        else if (strKey == "level")
            member.ToInt(m_nLevel);
        else if (strKey == "s")
            member.ToBool(m_bChannelHold);
    }
}

// Goes through the members twice, so "channels" may stand before "universe". m_nCurrentUniverse
// stays -1 when the universe is missing or out of range.
void CSPServer::ReadUniverseContent(const CSpJsonValue &content)
{
    m_nCurrentUniverse = -1;

    // The universe is settled before any channel is stored, so that marks
    // only ever land in the row the main window is told about.
    int nUniverse = -1;
    for (const CSpJsonValue &member : content.Children()) {
        if (member.Key() != "universe")
            continue;
        // One bad "universe" value rejects the message before a row is touched; of several good
        // ones the last counts.
        int nValue = -1;
        if (!member.ToInt(nValue) || nValue < 0 || nValue >= kMaxRows)
            return;
        nUniverse = nValue;
    }
    if (nUniverse < 0)
        return;

    // Rows are added up to the index: with one row present, universe 3 appends three more. The
    // kMaxRows check above bounds this growth.
    while (m_lstRows.size() <= nUniverse)
        m_lstRows.append(SpChannelRow());
    m_nCurrentUniverse = nUniverse;

    // The reference is taken after the list has grown, because appending can move the rows.
    SpChannelRow &row = m_lstRows[nUniverse];
    for (const CSpJsonValue &member : content.Children()) {
        if (member.Key() != "channels")
            continue;
        if (!member.IsArray() || !ReadChannelArray(member, row))
            return;
    }
}

// Stores values as it goes and gives false at the first bad one; what was stored up to then stays.
// Marks are set here but never cleared, and a channel sent twice keeps its last level.
bool CSPServer::ReadChannelArray(const CSpJsonValue &channels, SpChannelRow &row)
{
    for (const CSpJsonValue &entry : channels.Children()) {
        if (!entry.IsObject())
            continue;
        // Starts anew for each entry, so a level without its own "c" fails instead of landing on
        // the previous channel. "c" therefore has to come before "l" and "s":
        // {"c":5,"l":200,"s":true} marks channel offset 5, sets its level to 200 and its hold to
        // 1.
        int nChannel = -1;
        for (const CSpJsonValue &member : entry.Children()) {
            const std::string &strKey = member.Key();
            if (strKey == "c") {
                int nValue = -1;
                if (!member.ToInt(nValue) || nValue < 0 || nValue >= SpChannelRow::kChannels)
                    return false;
                nChannel = nValue;
                row.aSet[static_cast<size_t>(nChannel)] = 1;
            } else if (strKey == "l") {
                int nValue = -1;
                if (nChannel < 0 || !member.ToInt(nValue) || nValue < 0 || nValue > 255)
                    return false;
                row.aLevel[static_cast<size_t>(nChannel)] = static_cast<std::uint8_t>(nValue);
            } else if (strKey == "s") {
                bool bValue = false;
                if (nChannel < 0 || !member.ToBool(bValue))
                    return false;
                row.aHold[static_cast<size_t>(nChannel)] = bValue ? 1 : 0;
            }
        }
    }
    return true;
}
