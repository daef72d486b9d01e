/*
 * Joins a live rig, a remote-control server and the full live board, with a recording transport in
 * place of the network. Open creates the board once and registers its parts with the main window;
 * Sent runs the server's timer and parses what the transport caught.
 */
#include "liveboardrig.h"

#include <QJsonDocument>

CLiveBoardRig::CLiveBoardRig()
{
    live.main.pWindow = &mainWidget;
    server.SetTransport(&transport);
    // Open on loopback (a free port) so that it sends; the datagrams go to
    // the recording transport.
    server.Start(QStringLiteral("127.0.0.1"), true, 0);
    server.DispatchMessage("{\"typ\":6}", QStringLiteral("127.0.0.2"));
    // Drops what registering the client has sent, so the first Sent starts from an empty record.
    transport.TakeSent();
}

CLiveBoardRig::~CLiveBoardRig()
{
    // The main window's pointers are cleared first, so no report reaches a board that is being
    // deleted.
    live.main.pScenesBoard = nullptr;
    live.main.pProgramsBoard = nullptr;
    live.main.pLiveWnd = nullptr;
    pBoard.reset();
}

CLiveWnd &CLiveBoardRig::Open(bool bServer)
{
    if (!pBoard) {
        pBoard = std::make_unique<CLiveWnd>();
        pBoard->SceneButtons()->SetSoundPlayer(std::make_unique<CRecordingSoundPlayer>(live.soundLog));
        live.main.pScenesBoard = pBoard->SceneButtons();
        live.main.pProgramsBoard = pBoard->ProgramButtons();
        live.main.pLiveWnd = pBoard.get();
    }
    pBoard->SetServer(bServer ? &server : nullptr);
    pBoard->UpdateLayout(true);
    pBoard->ApplyStartOptions();
    return *pBoard;
}

QList<QJsonObject> CLiveBoardRig::Sent()
{
    server.OnTimer();
    QList<QJsonObject> sent;
    // Splitting at the first space keeps later spaces: host:port {"typ": 6} gives {"typ": 6}.
    for (const QString &strLine : transport.TakeSent()) {
        // "address:port text"
        const QString strText = strLine.section(QLatin1Char(' '), 1);
        sent.append(QJsonDocument::fromJson(strText.toUtf8()).object());
    }
    return sent;
}
