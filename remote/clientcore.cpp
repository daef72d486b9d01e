#include "remote/clientcore.h"

#include "protocol/spjsonvalue.h"
#include "protocol/spmessage.h"
#include "protocol/spmessagetype.h"
#include "remote/clientclock.h"
#include "remote/clientinterfaces.h"
#include "remote/clientprompt.h"
#include "remote/clientsettings.h"
#include "remote/clienttransport.h"

#include <QStringList>
#include <QTimer>

namespace {

// The readers take the last of duplicate members; nullptr when absent.
const CSpJsonValue *LastMember(const CSpJsonValue &object, const char *pszKey)
{
    if (!object.IsObject())
        return nullptr;
    const CSpJsonValue *pFound = nullptr;
    for (const CSpJsonValue &member : object.Children()) {
        if (member.Key() == pszKey)
            pFound = &member;
    }
    return pFound;
}

// A member of another kind than asked for leaves the reset value.
void ReadInt(const CSpJsonValue &object, const char *pszKey, int &nValue)
{
    const CSpJsonValue *pMember = LastMember(object, pszKey);
    int nRead = 0;
    if (pMember && pMember->ToInt(nRead))
        nValue = nRead;
}

void ReadBool(const CSpJsonValue &object, const char *pszKey, bool &bValue)
{
    const CSpJsonValue *pMember = LastMember(object, pszKey);
    bool bRead = false;
    if (pMember && pMember->ToBool(bRead))
        bValue = bRead;
}

void ReadItem(const CSpJsonValue &object, CRemoteItem &item)
{
    item = CRemoteItem();
    item.nId = 0;
    const CSpJsonValue *pName = LastMember(object, "n");
    if (pName && pName->Kind() == CSpJsonValue::String)
        item.baName = QByteArray(pName->Text().data(), static_cast<qsizetype>(pName->Text().size()));
    ReadInt(object, "id", item.nId);
    ReadInt(object, "l", item.nLoops);
    ReadBool(object, "s", item.bState);
}

const QString kErrorTitle = QStringLiteral("Error");

} // namespace

CClientCore::CClientCore(CClientSettings &settings, IClientPages &pages, IClientPrompt &prompt,
                         IClientTransport &transport, IClientClock &clock, const CClientNetConfig &config,
                         QObject *pParent)
    : QObject(pParent)
    , m_pages(pages)
    , m_prompt(prompt)
    , m_transport(transport)
    , m_clock(clock)
    , m_config(config)
    , m_settings(settings)
    , m_nListenPort(config.nListenPort)
    , m_nSendPort(config.nSendPort)
    , m_strTarget(NormalizeAddress(config.strTarget))
{
    // What the colour page shows before any desktop spoke: white, off.
    m_color.nRed = m_color.nGreen = m_color.nBlue = m_color.nWhite = 255;
    m_transport.SetReadyRead([this] { ReadPacket(); });
}

CClientCore::~CClientCore()
{
    CloseSocket();
    m_transport.SetReadyRead(nullptr);
}

QString CClientCore::NormalizeAddress(const QString &strText)
{
    const QString strTrimmed = strText.trimmed();
    const QStringList lstFields = strTrimmed.split(QLatin1Char('.'));
    if (lstFields.size() != 4)
        return strTrimmed;
    QStringList lstOut;
    for (const QString &strField : lstFields) {
        QString strDigits = strField;
        strDigits.remove(QLatin1Char(' '));
        if (strDigits.isEmpty() || strDigits.size() > 3)
            return strTrimmed;
        for (const QChar ch : strDigits) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return strTrimmed;
        }
        lstOut.append(QString::number(strDigits.toInt()));
    }
    return lstOut.join(QLatin1Char('.'));
}

CClientCore::EState CClientCore::State() const
{
    if (!m_bBound)
        return Closed;
    if (m_bConnectionLost)
        return Lost;
    if (m_bStateReceived)
        return Connected;
    return m_nListenPort == m_config.nFallbackListenPort ? FallBack : Waiting;
}

bool CClientCore::OpenSocket()
{
    if (!m_transport.Bind(m_config.bindAddress, m_nListenPort)) {
        m_prompt.Warning(kErrorTitle, QStringLiteral("Cannot connect to the Network Interface"));
        return false;
    }
    m_bBound = true;
    m_bConnectionLost = false;
    m_bStateReceived = false;
    m_bFallbackEchoed = false;
    m_bEchoAwaited = false;
    m_bEchoMissAsked = false;
    if (!m_pTimer) {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &CClientCore::OnTimer);
        m_pTimer->start(kTickMs);
    }
    const qint64 nNow = m_clock.ElapsedMs();
    m_nKeepAliveClock = nNow;
    m_nEchoClock = nNow;
    m_nStateRequestClock = nNow;
    m_pages.RepaintConnection();
    return true;
}

bool CClientCore::Rebind(quint16 nListenPort, quint16 nSendPort)
{
    CloseSocket();
    m_nListenPort = nListenPort;
    m_nSendPort = nSendPort;
    if (!m_transport.Bind(m_config.bindAddress, m_nListenPort)) {
        m_prompt.Warning(kErrorTitle, QStringLiteral("Cannot connect to the Network Interface"));
        return false;
    }
    m_bBound = true;
    return true;
}

void CClientCore::CloseSocket()
{
    if (!m_bBound)
        return;
    m_transport.Abort();
    m_bBound = false;
}

void CClientCore::OnTimer()
{
    if (!m_bBound)
        return;
    const qint64 nNow = m_clock.ElapsedMs();
    // A press that waited this long for the link is no longer what the
    // user wants on stage now.
    if (m_bMessagePending && !m_bPendingIsRequest && nNow - m_nPendingClock > kStalePressMs)
        m_bMessagePending = false;
    if (nNow - m_nKeepAliveClock > kKeepAliveMs) {
        SendKeepAlive();
        return;
    }
    // A desktop that restarted (or dropped this client after an outage)
    // echoes nothing to a client it does not know and ignores its presses:
    // registering brings the true state back without the user's help.
    if (m_bStateReceived && m_bEchoAwaited && !m_bEchoMissAsked && nNow - m_nKeepAliveClock > kEchoWaitMs) {
        m_bEchoMissAsked = true;
        Reregister();
        return;
    }
    if (m_bStateReceived) {
        if (m_bConnectionLost)
            return;
        if (m_bMessagePending) {
            WriteNow(m_baPending);
            m_bMessagePending = false;
            m_bPendingIsRequest = false;
            return;
        }
        if (nNow - m_nEchoClock > kEchoLostMs) {
            m_bConnectionLost = true;
            ClearPlayingMarks();
            m_pages.RepaintConnection();
        }
        return;
    }
    // Still looking for a desktop. Requests leave even while nothing
    // answers; what the user pressed waits for an answer.
    if (m_bMessagePending && (m_bPendingIsRequest || !m_bConnectionLost)) {
        if (m_bPendingIsRequest)
            WriteStateRequest();
        else
            WriteNow(m_baPending);
        m_bMessagePending = false;
        m_bPendingIsRequest = false;
        return;
    }
    // An interface that echoes on the fall-back pair keeps the client there;
    // otherwise every attempt alternates between the pairs, so a desktop
    // started later is found on its own ports without a refresh.
    const bool bSettled = m_nListenPort == m_config.nFallbackListenPort && m_bFallbackEchoed;
    if (!bSettled && nNow - m_nStateRequestClock > kStateWaitMs) {
        NextAttempt();
        return;
    }
    if (!m_bConnectionLost && nNow - m_nEchoClock > kEchoLostMs) {
        m_bConnectionLost = true;
        m_pages.RepaintConnection();
    }
}

void CClientCore::NextAttempt()
{
    const bool bToFallback = m_nListenPort != m_config.nFallbackListenPort;
    const bool bBound = bToFallback ? Rebind(m_config.nFallbackListenPort, m_config.nFallbackSendPort)
                                    : Rebind(m_config.nListenPort, m_config.nSendPort);
    if (bBound)
        SendStateRequest();
}

void CClientCore::OnRefresh()
{
    // The user asks again: the first desktop to answer is chosen anew.
    m_strDesktop.clear();
    m_nCandidatesClock = -1;
    m_lstReleased.clear();
    CloseSocket();
    m_nListenPort = m_config.nListenPort;
    m_nSendPort = m_config.nSendPort;
    if (!OpenSocket())
        return;
    m_strTarget = NormalizeAddress(m_pages.GetIp());
    SendStateRequest();
}

QStringList CClientCore::CandidateTargets() const
{
    QStringList lstTargets;
    const auto Add = [&lstTargets](const QString &strText) {
        const QString strAddress = NormalizeAddress(strText);
        if (!strAddress.isEmpty() && !lstTargets.contains(strAddress))
            lstTargets.append(strAddress);
    };
    Add(m_strTarget);
    Add(m_config.strTarget);
    const QList<CClientInterface> lstInterfaces =
        m_config.fnInterfaces ? m_config.fnInterfaces() : CClientInterfaces::System();
    for (const QString &strBroadcast : CClientInterfaces::DirectedBroadcasts(lstInterfaces))
        Add(strBroadcast);
    return lstTargets;
}

void CClientCore::ReadPacket()
{
    QByteArray baData;
    QString strSender;
    while (m_bBound && m_transport.ReadDatagram(baData, strSender)) {
        if (!baData.isEmpty())
            ParseMessage(baData, strSender);
    }
}

void CClientCore::Quit()
{
    if (!m_bBound)
        return;
    // Queued, the goodbye would wait for a tick that never comes once the
    // window has closed, and the desktop would keep this client's place.
    WriteNow(CSpMessage::Leave());
    CloseSocket();
}

bool CClientCore::WriteNow(const QByteArray &baText)
{
    qsizetype nLength = baText.indexOf('\0');
    if (nLength < 0)
        nLength = baText.size();
    return m_transport.Write(baText.left(nLength), m_strTarget, m_nSendPort);
}

void CClientCore::SetPending(const QByteArray &baText)
{
    m_baPending = baText;
    m_bMessagePending = true;
    m_bPendingIsRequest = false;
    m_nPendingClock = m_clock.ElapsedMs();
}

void CClientCore::SendKeepAlive()
{
    WriteNow(CSpMessage::KeepAlive());
    m_nKeepAliveClock = m_clock.ElapsedMs();
    m_bEchoAwaited = true;
    m_bEchoMissAsked = false;
}

bool CClientCore::IsLinkUp() const
{
    // A network interface on the fall-back pair echoes but may never send a
    // state: its echoes alone say that presses reach it.
    const bool bAnswering = m_bStateReceived || (m_nListenPort == m_config.nFallbackListenPort && m_bFallbackEchoed);
    if (!m_bBound || !bAnswering || m_bConnectionLost)
        return false;
    return !m_bEchoAwaited || m_clock.ElapsedMs() - m_nKeepAliveClock <= kEchoWaitMs;
}

bool CClientCore::RefusePress()
{
    if (IsLinkUp())
        return false;
    m_pages.SetState(m_color, m_commands);
    return true;
}

void CClientCore::SendStateRequest()
{
    SetPending(CSpMessage::Register());
    m_bPendingIsRequest = true;
    m_nStateRequestClock = m_clock.ElapsedMs();
}

void CClientCore::WriteStateRequest()
{
    if (m_bStateReceived) {
        WriteNow(CSpMessage::Register());
        return;
    }
    // Not connected: the address field may be stale, the network may not be
    // the one the broadcast target belongs to; every candidate is asked in
    // the same attempt.
    const QByteArray baRequest = CSpMessage::Register();
    for (const QString &strTarget : CandidateTargets())
        m_transport.Write(baRequest, strTarget, m_nSendPort);
    m_nCandidatesClock = m_clock.ElapsedMs();
    m_lstReleased.clear();
}

void CClientCore::Reregister()
{
    // A pending request would only repeat this one.
    if (m_bMessagePending && m_bPendingIsRequest) {
        m_bMessagePending = false;
        m_bPendingIsRequest = false;
    }
    WriteStateRequest();
    m_nStateRequestClock = m_clock.ElapsedMs();
}

bool CClientCore::IsTrusted(const QString &strSender) const
{
    return m_strDesktop.isEmpty() || strSender == m_strDesktop;
}

void CClientCore::ReleaseOtherAnswer(const QString &strSender)
{
    // Bounded: once per sender and request, and only while an answer to
    // that request may still come, so a stream of forged states is never
    // mirrored.
    if (m_nCandidatesClock < 0 || m_clock.ElapsedMs() - m_nCandidatesClock > kAnswerWindowMs ||
        m_lstReleased.contains(strSender))
        return;
    m_lstReleased.append(strSender);
    m_transport.Write(CSpMessage::Leave(), strSender, m_nSendPort);
}

void CClientCore::KeepLastColor()
{
    int *const apValues[4] = {&m_color.nRed, &m_color.nGreen, &m_color.nBlue, &m_color.nWhite};
    if (m_color.bOn) {
        for (int i = 0; i < 4; ++i)
            m_anLastColor[i] = *apValues[i];
        return;
    }
    const bool bBlack =
        m_color.nRed == 0 && m_color.nGreen == 0 && m_color.nBlue == 0 && (!m_color.bRgbw || m_color.nWhite == 0);
    if (!bBlack)
        return;
    // Shown, and sent when the switch goes on again, is the last colour
    // that was on: black goes out only when the user picks it.
    for (int i = 0; i < 4; ++i)
        *apValues[i] = m_anLastColor[i];
}

void CClientCore::ClearPlayingMarks()
{
    for (CRemoteItem &item : m_lstScenes)
        item.bState = false;
    for (CRemoteItem &item : m_lstPrograms)
        item.bState = false;
    m_pages.SetItems(IClientPages::ScenesList, m_lstScenes, m_settings);
    m_pages.SetItems(IClientPages::ProgramsList, m_lstPrograms, m_settings);
}

void CClientCore::SendColor()
{
    CSpMessage::Color color;
    color.nRed = m_color.nRed;
    color.nGreen = m_color.nGreen;
    color.nBlue = m_color.nBlue;
    color.nWhite = m_color.nWhite;
    color.bRgbw = m_color.bRgbw;
    color.bOverride = m_color.bOn;
    SetPending(CSpMessage::ColorMessage(color));
}

void CClientCore::SendCommands()
{
    CSpMessage::Commands commands;
    commands.bBlackout = m_commands.bBlackout;
    commands.bNext = m_commands.bNext;
    commands.bPrev = m_commands.bPrev;
    commands.bWhite = m_commands.bWhite;
    commands.bHold = m_commands.bPause;
    commands.nDim = m_commands.nDimmer;
    commands.nSpeed = m_commands.nSpeed;
    SetPending(CSpMessage::CommandsMessage(commands));
}

void CClientCore::OnEnableParam(int iParam, bool bEnable)
{
    if (iParam < 0 || iParam >= CClientSettings::kParamCount)
        return;
    m_settings.m_bSceneParams[iParam] = bEnable;
    // A fresh full state rebuilds the pages with the new flag.
    if (m_bBound)
        SendStateRequest();
}

void CClientCore::OnSceneStateChanged(int nId, bool bState)
{
    // The button lights when the desktop answers; a press while the link is
    // lost goes nowhere, now or later.
    if (m_bBound && !m_bConnectionLost)
        SetPending(CSpMessage::Scene(nId, bState));
}

void CClientCore::OnProgramStateChanged(int nId, bool bState)
{
    if (m_bBound && !m_bConnectionLost)
        SetPending(CSpMessage::Program(nId, bState));
}

void CClientCore::OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW)
{
    if (!m_bBound || RefusePress())
        return;
    m_color.nRed = ucR;
    m_color.nGreen = ucG;
    m_color.nBlue = ucB;
    m_color.nWhite = ucW;
    m_color.bOn = true;
    KeepLastColor();
    SendColor();
}

void CClientCore::OnColorStateChanged(bool)
{
    // The wheel's switch only reports being turned off; turning on sends a
    // colour through OnColorChanged.
    if (!m_bBound || RefusePress())
        return;
    m_color.bOn = false;
    SendColor();
}

void CClientCore::OnDimmerValueChanged(int value)
{
    if (!m_bBound || RefusePress())
        return;
    m_commands.nDimmer = value * 100 / 255;
    SendCommands();
}

void CClientCore::OnSpeedValueChanged(int value)
{
    if (!m_bBound || RefusePress())
        return;
    m_commands.nSpeed = value * 100 / 255;
    SendCommands();
}

void CClientCore::OnWhiteChanged(bool bWhite)
{
    if (!m_bBound || RefusePress())
        return;
    m_commands.bWhite = bWhite;
    if (bWhite)
        m_commands.bBlackout = false;
    SendCommands();
}

void CClientCore::OnBlackChanged(bool bBlack)
{
    if (!m_bBound || RefusePress())
        return;
    m_commands.bBlackout = bBlack;
    if (bBlack)
        m_commands.bWhite = false;
    SendCommands();
}

void CClientCore::OnNextChanged(bool bNext)
{
    if (!m_bBound || RefusePress())
        return;
    // Next is a push: it goes out once and the following message says false.
    m_commands.bNext = bNext;
    SendCommands();
    m_commands.bNext = false;
}

void CClientCore::OnPauseChanged(bool bPause)
{
    if (!m_bBound || RefusePress())
        return;
    m_commands.bPause = bPause;
    SendCommands();
}

void CClientCore::OnChannelOff()
{
    if (m_bBound && !m_bConnectionLost)
        SetPending(CSpMessage::Channel(m_pages.PopupChannel() - 1, m_pages.GridUniverse(), 0, false));
}

void CClientCore::OnChannelValueChanged(int value)
{
    if (m_bBound && !m_bConnectionLost)
        SetPending(CSpMessage::Channel(m_pages.PopupChannel() - 1, m_pages.GridUniverse(), value, true));
}

void CClientCore::ParseMessage(const QByteArray &baText, const QString &strSender)
{
    CSpJsonValue root;
    if (!CSpJsonValue::Parse(baText, root) || !root.IsObject())
        return;
    int nType = 0;
    for (const CSpJsonValue &member : root.Children()) {
        if (member.Key() == "typ") {
            nType = 0;
            member.ToInt(nType);
            // Once a desktop answered, nobody else steers the client.
            if (!IsTrusted(strSender)) {
                if (nType == SpFullState)
                    ReleaseOtherAnswer(strSender);
                return;
            }
            switch (nType) {
            case SpKeepAlive:
                m_nEchoClock = m_clock.ElapsedMs();
                m_bEchoAwaited = false;
                if (m_nListenPort == m_config.nFallbackListenPort)
                    m_bFallbackEchoed = true;
                if (m_bConnectionLost) {
                    m_bConnectionLost = false;
                    m_pages.RepaintConnection();
                    // The desktop may have restarted meanwhile and forgotten
                    // this client: it drops content from unknown senders.
                    Reregister();
                }
                break;
            case SpRefused:
                ShowRefusal();
                break;
            case SpFullState:
                if (m_strDesktop.isEmpty()) {
                    // Only an answer to our own request chooses the
                    // desktop; the first one does, for good until the next
                    // refresh.
                    if (m_nCandidatesClock < 0)
                        return;
                    m_strDesktop = strSender;
                    m_strTarget = strSender;
                    m_pages.SetIp(strSender);
                }
                break;
            default:
                break;
            }
        } else if (member.Key() == "content" && member.IsObject()) {
            switch (nType) {
            case SpAddress:
                ParseIp(member);
                break;
            case SpFullState:
                ParseFullState(member);
                break;
            case SpScene:
                ParseScene(member, true);
                break;
            case SpProgram:
                ParseProgram(member, true);
                break;
            case SpColor:
                ParseColor(member);
                break;
            case SpCommands:
                ParseCommands(member);
                break;
            case SpChannel:
                ParseChannel(member);
                break;
            default:
                break;
            }
            return;
        }
    }
}

void CClientCore::ShowRefusal()
{
    // Each box runs a nested event loop in which more refusals arrive; one
    // box at a time keeps a stream of them from nesting boxes without end.
    if (m_bRefusalOpen)
        return;
    m_bRefusalOpen = true;
    m_prompt.Warning(kErrorTitle, QStringLiteral("Number of users max exceeded"));
    m_bRefusalOpen = false;
}

void CClientCore::ParseIp(const CSpJsonValue &content)
{
    for (const CSpJsonValue &member : content.Children()) {
        if (member.Key() != "ip")
            continue;
        if (member.Kind() == CSpJsonValue::String)
            m_pages.SetIp(QString::fromUtf8(member.Text().data(), static_cast<qsizetype>(member.Text().size())));
        return;
    }
}

void CClientCore::ParseFullState(const CSpJsonValue &content)
{
    m_lstScenes.clear();
    m_lstPrograms.clear();
    for (const CSpJsonValue &member : content.Children()) {
        const std::string &strKey = member.Key();
        if (!member.IsObject() || (strKey != "scn" && strKey != "prg" && strKey != "clr" && strKey != "cmd"))
            continue;
        // The inner "typ" members say nothing the outer name does not.
        for (const CSpJsonValue &inner : member.Children()) {
            if (inner.Key() != "content")
                continue;
            if (strKey == "scn")
                ParseSceneArray(inner);
            else if (strKey == "prg")
                ParseProgramArray(inner);
            else if (strKey == "clr")
                ParseColor(inner);
            else
                ParseCommands(inner);
        }
    }
    RebuildLists();
    m_bStateReceived = true;
    if (m_nListenPort == m_config.nListenPort && !m_strDesktop.isEmpty())
        m_strLastDesktop = m_strDesktop;
    // A full state proves the link as well as an echo does.
    m_nEchoClock = m_clock.ElapsedMs();
    m_bEchoAwaited = false;
    if (m_bConnectionLost) {
        m_bConnectionLost = false;
        m_pages.RepaintConnection();
    }
}

void CClientCore::ParseScene(const CSpJsonValue &object, bool bApply)
{
    ReadItem(object, m_scene);
    if (bApply)
        m_pages.SetItemState(IClientPages::ScenesList, m_scene);
}

void CClientCore::ParseProgram(const CSpJsonValue &object, bool bApply)
{
    ReadItem(object, m_program);
    if (bApply)
        m_pages.SetItemState(IClientPages::ProgramsList, m_program);
}

void CClientCore::ParseSceneArray(const CSpJsonValue &node)
{
    if (!node.IsArray())
        return;
    for (const CSpJsonValue &element : node.Children()) {
        ParseScene(element, false);
        m_lstScenes.append(m_scene);
    }
}

void CClientCore::ParseProgramArray(const CSpJsonValue &node)
{
    if (!node.IsArray())
        return;
    for (const CSpJsonValue &element : node.Children()) {
        ParseProgram(element, false);
        m_lstPrograms.append(m_program);
    }
}

void CClientCore::ParseColor(const CSpJsonValue &content)
{
    m_color = CRemoteColor();
    m_color.nRed = 255;
    m_color.nGreen = 255;
    m_color.nBlue = 255;
    m_color.nWhite = 255;
    ReadBool(content, "rgbw", m_color.bRgbw);
    ReadBool(content, "s", m_color.bOn);
    const CSpJsonValue *pColor = LastMember(content, "color");
    if (pColor && pColor->IsObject()) {
        ReadInt(*pColor, "r", m_color.nRed);
        ReadInt(*pColor, "g", m_color.nGreen);
        ReadInt(*pColor, "b", m_color.nBlue);
        ReadInt(*pColor, "w", m_color.nWhite);
    }
    KeepLastColor();
    m_pages.SetState(m_color, m_commands);
}

void CClientCore::ParseCommands(const CSpJsonValue &content)
{
    m_commands = CRemoteCommands();
    ReadBool(content, "bo", m_commands.bBlackout);
    ReadBool(content, "next", m_commands.bNext);
    ReadBool(content, "prev", m_commands.bPrev);
    ReadBool(content, "white", m_commands.bWhite);
    ReadBool(content, "hold", m_commands.bPause);
    ReadInt(content, "dim", m_commands.nDimmer);
    ReadInt(content, "speed", m_commands.nSpeed);
    m_pages.SetState(m_color, m_commands);
}

void CClientCore::ParseChannel(const CSpJsonValue &content)
{
    m_channel = CRemoteChannel();
    ReadInt(content, "chan", m_channel.nChannel);
    ReadInt(content, "univ", m_channel.nUniverse);
    ReadInt(content, "level", m_channel.nLevel);
    ReadBool(content, "s", m_channel.bState);
    m_pages.SetChannel(m_channel);
}

void CClientCore::RebuildLists()
{
    m_pages.SetItems(IClientPages::ScenesList, m_lstScenes, m_settings);
    m_pages.SetItems(IClientPages::ProgramsList, m_lstPrograms, m_settings);
    m_pages.SetState(m_color, m_commands);
    if (!m_bFirstStateSeen) {
        m_bFirstStateSeen = true;
        m_pages.ShowFirstPage();
    }
}
