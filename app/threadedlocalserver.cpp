#include "app/threadedlocalserver.h"

#include <QLocalSocket>

#include "app/localthread.h"

ThreadedLocalServer::ThreadedLocalServer(const QString &strId, QObject *pParent, int nDropMs)
    : QLocalServer(pParent), m_strId(strId), m_nDropMs(nDropMs)
{
    // The socket file sits in the shared temporary folder: without this any
    // local user could make the running instance open a file.
    setSocketOptions(QLocalServer::UserAccessOption);
    connect(this, &QLocalServer::newConnection, this, &ThreadedLocalServer::OnNewConnection);
}

void ThreadedLocalServer::OnNewConnection()
{
    while (QLocalSocket *pSocket = nextPendingConnection()) {
        auto *pConnection = new LocalThread(pSocket, m_strId, m_nDropMs, this);
        connect(pConnection, &LocalThread::messageReceived, this, &ThreadedLocalServer::messageReceived);
    }
}
