#pragma once

// CLiveBoardRig: a CLiveRig with the whole live board opened as the main
// window's Live does it, a remote-control server that records what it sends
// to one registered client (127.0.0.2), and a widget standing for the main
// window.

#include <QJsonObject>
#include <QWidget>

#include <memory>

#include "io/remote/spserver.h"
#include "liverig.h"
#include "remoterecordingtransport.h"
#include "show_ui/livewnd.h"

class CLiveBoardRig
{
public:
    CLiveBoardRig();
    ~CLiveBoardRig();
    CLiveBoardRig(const CLiveBoardRig &) = delete;
    CLiveBoardRig &operator=(const CLiveBoardRig &) = delete;

    // Sets the server (none with bServer false), lays the board out and
    // applies the start options; the scene board gets a recording sound
    // player. The board is made on the first call and kept.
    CLiveWnd &Open(bool bServer = true);
    // Runs the server's send timer and gives what it sent since the last
    // call, as (typ, content) objects.
    QList<QJsonObject> Sent();
    void Tick(int nMs = 25) { live.Tick(nMs); }

    CLiveRig live;
    CRemoteRecordingTransport transport;
    CSPServer server;
    QWidget mainWidget;
    std::unique_ptr<CLiveWnd> pBoard;
};
