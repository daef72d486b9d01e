#pragma once

#include "remote/clientnetconfig.h"
#include "remote/clientpages.h"
#include "remote/remotechannel.h"
#include "remote/remotecolor.h"
#include "remote/remotecommands.h"
#include "remote/remoteitem.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class CClientSettings;
class CSpJsonValue;
class IClientClock;
class IClientPrompt;
class IClientTransport;
class QTimer;

// The network half of Tabrino, without widgets: one UDP endpoint, a 25 ms
// tick that paces everything sent, a single slot for the next message, the
// keep-alive and connection watch, the fall-back to a network interface's
// port pair, the walk of received messages and the client's copy of the
// desktop program's state. The window owns it and passes its pages, its
// settings, its prompts, the transport and the clock, which all outlive it.
class CClientCore : public QObject
{
    Q_OBJECT

public:
    enum EState
    {
        Closed,
        Waiting,
        FallBack,
        Connected,
        Lost
    };

    static constexpr int kTickMs = 25;
    static constexpr qint64 kKeepAliveMs = 2000;
    static constexpr qint64 kStateWaitMs = 1000;
    static constexpr qint64 kEchoLostMs = 5000;
    // How long after a request to every candidate address another sender's
    // full state still counts as an answer to it: that sender registered
    // this client, and is told goodbye.
    static constexpr qint64 kAnswerWindowMs = 3000;
    // A press that waited longer than this for the link is dropped: it
    // would change the stage long after the finger lifted.
    static constexpr qint64 kStalePressMs = 2000;
    // A keep-alive not echoed within this time: the desktop may have
    // restarted and forgotten this client, so the client registers again.
    static constexpr qint64 kEchoWaitMs = 1000;

    CClientCore(CClientSettings &settings, IClientPages &pages, IClientPrompt &prompt, IClientTransport &transport,
                IClientClock &clock, const CClientNetConfig &config = CClientNetConfig(), QObject *pParent = nullptr);
    ~CClientCore() override;

    // Binds the listen port; on failure the user is told and false returned.
    bool OpenSocket();
    void CloseSocket();

    // Acts on one received datagram from strSender (plain IPv4 text).
    void ParseMessage(const QByteArray &baText, const QString &strSender);

    // The goodbye: written at once when bound, then the port is released.
    void Quit();

    // Trims the blanks and leading zeros of the four fields of a dotted
    // address; any other text comes back trimmed only.
    static QString NormalizeAddress(const QString &strText);

    EState State() const;
    bool IsBound() const { return m_bBound; }
    bool IsConnectionLost() const { return m_bConnectionLost; }
    bool IsStateReceived() const { return m_bStateReceived; }
    bool IsMessagePending() const { return m_bMessagePending; }
    // The desktop's state is here and its echoes come in time: what the user
    // presses now reaches it. False while looking, lost, or waiting longer
    // than usual for an echo.
    bool IsLinkUp() const;
    const QString &Target() const { return m_strTarget; }
    // The desktop whose full state answered first since the last refresh;
    // empty until one did. Until the next refresh no other sender is heard.
    const QString &Desktop() const { return m_strDesktop; }
    // The desktop this run was last connected to on the desktop's own
    // ports, kept when the link is lost or the socket closed; empty when
    // none answered.
    const QString &LastDesktop() const { return m_strLastDesktop; }
    // Where a full-state request goes while no desktop is connected: the
    // address field, the broadcast target and the directed broadcast of
    // every interface that is up, without repeats.
    QStringList CandidateTargets() const;
    quint16 ListenPort() const { return m_nListenPort; }
    quint16 SendPort() const { return m_nSendPort; }
    // When the last keep-alive echo arrived, on the injected clock.
    qint64 EchoTimeMs() const { return m_nEchoClock; }
    const QList<CRemoteItem> &Scenes() const { return m_lstScenes; }
    const QList<CRemoteItem> &Programs() const { return m_lstPrograms; }
    const CRemoteColor &Color() const { return m_color; }
    const CRemoteCommands &Commands() const { return m_commands; }
    const CRemoteChannel &Channel() const { return m_channel; }

public slots:
    void OnTimer();
    void ReadPacket();
    void OnRefresh();
    void OnEnableParam(int iParam, bool bEnable);
    void OnSceneStateChanged(int nId, bool bState);
    void OnProgramStateChanged(int nId, bool bState);
    void OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);
    void OnColorStateChanged(bool bState);
    void OnDimmerValueChanged(int value);
    void OnSpeedValueChanged(int value);
    void OnWhiteChanged(bool bWhite);
    void OnBlackChanged(bool bBlack);
    void OnNextChanged(bool bNext);
    void OnPauseChanged(bool bPause);
    void OnChannelOff();
    void OnChannelValueChanged(int value);

private:
    void ParseIp(const CSpJsonValue &content);
    void ParseFullState(const CSpJsonValue &content);
    void ParseScene(const CSpJsonValue &object, bool bApply);
    void ParseProgram(const CSpJsonValue &object, bool bApply);
    void ParseSceneArray(const CSpJsonValue &node);
    void ParseProgramArray(const CSpJsonValue &node);
    void ParseColor(const CSpJsonValue &content);
    void ParseCommands(const CSpJsonValue &content);
    void ParseChannel(const CSpJsonValue &content);
    void RebuildLists();
    void ShowRefusal();
    // A message from strSender of type nType is acted on.
    bool IsTrusted(const QString &strSender) const;
    // Another sender answered a request to every candidate: it registered
    // this client too (a desktop answering from another of its addresses,
    // or another desktop), and its place is given back at once.
    void ReleaseOtherAnswer(const QString &strSender);
    // The colour that goes out when the colour is switched on again: the
    // desktop reports a colour that is off as black.
    void KeepLastColor();
    // The link answered again: register at once, before anything that
    // waits, so that what follows is accepted.
    void Reregister();
    // Lost: nothing shown as playing can be trusted until the next full
    // state.
    void ClearPlayingMarks();
    // A press that cannot reach the desktop now: nothing is queued and the
    // colour page shows the state the desktop last reported.
    bool RefusePress();
    // Rebinds on the other port pair and asks again; the echo clock runs on.
    void NextAttempt();
    bool Rebind(quint16 nListenPort, quint16 nSendPort);

    void SendKeepAlive();
    void SendStateRequest();
    void WriteStateRequest();
    void SendColor();
    void SendCommands();
    void SetPending(const QByteArray &baText);
    bool WriteNow(const QByteArray &baText);

    IClientPages &m_pages;
    IClientPrompt &m_prompt;
    IClientTransport &m_transport;
    IClientClock &m_clock;
    const CClientNetConfig m_config;

    QTimer *m_pTimer = nullptr;
    // Start times of the keep-alive, echo and state-request clocks.
    qint64 m_nKeepAliveClock = 0;
    qint64 m_nEchoClock = 0;
    qint64 m_nStateRequestClock = 0;
    CClientSettings &m_settings;
    CRemoteItem m_scene;
    CRemoteItem m_program;
    CRemoteColor m_color;
    CRemoteCommands m_commands;
    CRemoteChannel m_channel;
    QList<CRemoteItem> m_lstScenes;
    QList<CRemoteItem> m_lstPrograms;
    quint16 m_nListenPort;
    quint16 m_nSendPort;
    bool m_bBound = false;
    bool m_bConnectionLost = false;
    bool m_bStateReceived = false;
    bool m_bMessagePending = false;
    // Set while the refusal box is open; a refusal meanwhile opens no other.
    bool m_bRefusalOpen = false;
    // The first full state of the run chooses the page; later ones keep it.
    bool m_bFirstStateSeen = false;
    // The pending message is a full-state request.
    bool m_bPendingIsRequest = false;
    // An echo arrived on the fall-back pair: an interface answers there.
    bool m_bFallbackEchoed = false;
    // The last keep-alive is not echoed yet.
    bool m_bEchoAwaited = false;
    // The missing echo of the last keep-alive brought a registration.
    bool m_bEchoMissAsked = false;
    // When the last request to every candidate left; -1 when none left
    // since the last refresh (a full state then answers nothing).
    qint64 m_nCandidatesClock = -1;
    // Senders told goodbye since that request.
    QStringList m_lstReleased;
    // When the pending message was queued.
    qint64 m_nPendingClock = 0;
    // The last colour that was on; white until one was.
    int m_anLastColor[4] = {255, 255, 255, 255};
    QString m_strTarget;
    QString m_strDesktop;
    QString m_strLastDesktop;
    QByteArray m_baPending;
};
