#pragma once

#include "io/remote/spchannelrow.h"
#include "protocol/spsceneentry.h"
#include "io/remote/spudptransport.h"
#include "io/net/readbatch.h"

#include <QHash>

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QObject>
#include <QString>
#include <QStringList>

class CSpJsonValue;
class CSpTransport;
class IIoClock;
class QTimer;
class QUdpSocket;

// The desktop side of the remote-control protocol: listens for client
// datagrams, keeps up to ten registered clients, stores what they send in the
// public fields below (the main window reads them when told) and sends the
// desktop's own changes to every client. Only registered clients are
// answered; a client that stops sending its keep-alives loses its place, and
// the full state (thousands of times a registration's size) is handed out at
// a bounded rate.
class CSPServer : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kServerPort = 8093;
    static constexpr quint16 kClientPort = 8094;
    static constexpr int kMaxClients = 10;
    static constexpr int kMaxRows = 32;
    static constexpr int kTimerMs = 25;
    // Clients send a keep-alive every two seconds; three missed in a row
    // and the place is given to whoever asks next.
    static constexpr qint64 kClientSilenceMs = 6000;
    // Full-state answers within any one second: per address, and in all.
    static constexpr int kFullStatesPerSender = 2;
    static constexpr int kFullStatesPerSecond = 2 * kMaxClients;
    // The largest UDP payload over IPv4; a longer full state is cut to fit.
    static constexpr qsizetype kMaxDatagramBytes = 65507;

    // nClientPort: where every client is sent to, whatever port it sent from.
    explicit CSPServer(QObject *pParent = nullptr, quint16 nClientPort = kClientPort);
    ~CSPServer() override;

    // Binds nPort on strIp when bOnAddress is set, else on every IPv4
    // address. An open server is closed first (spserverclose). The clients
    // and the stored fields stay. False when the bind fails.
    bool Start(const QString &strIp, bool bOnAddress, quint16 nPort = kServerPort);
    void Stop();

    // Colour and commands wait for the next timer tick; a newer message of
    // the same kind replaces the waiting one.
    void SendColor(int nRed, int nGreen, int nBlue, int nWhite, bool bRgbw, bool bOverride);
    void SendCommands(bool bBlackout, bool bWhite, bool bNext, bool bHold, int nDim, int nSpeed);
    // Scene and program changes go out at once.
    void SendScene(int nId, bool bState);
    void SendProgram(int nId, bool bState);
    // To strIp, or to every client when strIp is empty.
    void SendFullState(const QString &strIp);
    void SendToAll(const QByteArray &baText);

    // Acts on one datagram from strSender (plain IPv4 text). Works without a
    // socket when a transport is set.
    void DispatchMessage(const QByteArray &baDatagram, const QString &strSender);

    // Sends through pTransport (not owned) instead of the socket; nullptr
    // returns to the socket.
    void SetTransport(CSpTransport *pTransport);
    // Reads the time from pClock (not owned) instead of the process clock;
    // nullptr returns to the process clock.
    void SetClock(const IIoClock *pClock);

    // Limits who may talk to the server at all to these subnets; empty (the
    // default) accepts every sender, as the protocol has always done.
    void SetAllowedPeers(const QList<QPair<QHostAddress, int>> &lstSubnets);
    bool IsPeerAllowed(const QString &strSender) const;

    bool IsOpen() const { return m_bOpen; }
    QString Address() const { return m_strIp; }
    quint16 LocalPort() const;
    const QStringList &Clients() const { return m_lstClients; }
    // The full-state text as it goes out: every scene and program when it
    // fits one datagram, else the first ones of each list that do.
    QByteArray FullStateText() const;

    // Scene message (typ 8) as a client last sent it.
    QString m_strSceneName;
    int m_nSceneId = -1;
    int m_nSceneLoop = 0;
    bool m_bSceneState = false;
    // Program message (typ 9).
    QString m_strProgramName;
    int m_nProgramId = -1;
    int m_nProgramLoop = 0;
    bool m_bProgramState = false;
    // Colour (typ 10): received from clients, and filled by the main window
    // for the full state.
    bool m_bRgbw = false;
    bool m_bColorOverride = false;
    int m_nRed = 0;
    int m_nGreen = 0;
    int m_nBlue = 0;
    int m_nWhite = 0;
    // Commands (typ 11), likewise.
    bool m_bBlackout = false;
    bool m_bNext = false;
    bool m_bPrev = false;
    bool m_bWhite = false;
    bool m_bHold = false;
    int m_nDim = 50;
    int m_nSpeed = 50;
    // Channel message (typ 12), stored as it came; -1 when absent.
    int m_nChannel = -1;
    int m_nChannelUniverse = -1;
    int m_nLevel = 0;
    bool m_bChannelHold = false;
    // Scenes and programs offered in the full state, filled by the main window.
    QList<SpSceneEntry> m_lstScenes;
    QList<SpSceneEntry> m_lstPrograms;
    // Universe levels (typ 13): one row per universe up to the highest seen.
    QList<SpChannelRow> m_lstRows;
    int m_nCurrentUniverse = -1;

signals:
    void spserverinit(QString strIp);
    void spservermessage(int nType);
    void spserverclose();

public slots:
    // At most kReadBatchDatagrams datagrams; the rest on the next turn of
    // the event loop, so that the 25 ms timer and the show keep running
    // under a flood of relays.
    void ReadPacket();
    void OnTimer();

private:
    enum EPendingKind
    {
        PendingColor,
        PendingCommands
    };

    bool SendDatagram(const QByteArray &baData, const QString &strIp);
    void SendAddress(const QString &strIp);
    void SendRefusal(const QString &strIp);
    void ForwardToOthers(const QByteArray &baDatagram, const QString &strSender);
    void Register(const QString &strSender);
    qint64 Now() const;
    // Drops every client not heard from for kClientSilenceMs.
    void ExpireClients();
    // Counts a full-state answer to strSender when the bounds allow one.
    bool TakeFullStateAnswer(const QString &strSender);
    void SetPending(EPendingKind eKind, const QByteArray &baText);

    void ReadSceneContent(const CSpJsonValue &content);
    void ReadProgramContent(const CSpJsonValue &content);
    void ReadColorContent(const CSpJsonValue &content);
    void ReadCommandsContent(const CSpJsonValue &content);
    void ReadChannelContent(const CSpJsonValue &content);
    void ReadUniverseContent(const CSpJsonValue &content);
    // False when an entry broke the rules, which ends the reading.
    bool ReadChannelArray(const CSpJsonValue &channels, SpChannelRow &row);

    QUdpSocket *m_pSocket = nullptr;
    QString m_strIp;
    QStringList m_lstClients;
    // When each client was last heard from.
    QHash<QString, qint64> m_lastHeard;
    // The full-state answers of the last second: when, and to whom.
    QList<QPair<qint64, QString>> m_lstAnswers;
    const IIoClock *m_pClock = nullptr;
    QList<QPair<QHostAddress, int>> m_lstAllowedPeers;
    QTimer *m_pTimer = nullptr;
    quint16 m_nClientPort;
    CSpUdpTransport m_udpTransport;
    CSpTransport *m_pTransport = nullptr;

    // One waiting message per kind, sent in the order the kinds were first
    // set since the last tick.
    QByteArray m_baPendingColor;
    QByteArray m_baPendingCommands;
    QList<EPendingKind> m_lstPendingOrder;

    bool m_bOpen = false;
};
