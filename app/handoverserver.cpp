/*
 * Turns each socket waiting at the local server into a CHandOverConnection and passes the messages
 * of all of them on through one signal.
 */
#include "app/handoverserver.h"

#include <QLocalServer>
#include <QLocalSocket>

#include "app/handoverconnection.h"

CHandOverServer::CHandOverServer(QLocalServer *pServer, const QString &strId, QObject *pParent, int nDropMs)
    : QObject(pParent)
    , m_pServer(pServer)
    , m_strId(strId)
    , m_nDropMs(nDropMs)
{
    connect(m_pServer, &QLocalServer::newConnection, this, &CHandOverServer::OnNewConnection);
    // A later start may have connected before this object existed.
    if (m_pServer->hasPendingConnections())
        QMetaObject::invokeMethod(this, &CHandOverServer::OnNewConnection, Qt::QueuedConnection);
}

void CHandOverServer::OnNewConnection()
{
    // Empties the queue in one go, so a later call, such as the queued one, may find no socket;
    // the null pointer then ends the loop.
    while (QLocalSocket *pSocket = m_pServer->nextPendingConnection()) {
        auto *pConnection = new CHandOverConnection(pSocket, m_strId, m_nDropMs, this);
        connect(pConnection, &CHandOverConnection::messageReceived, this, &CHandOverServer::messageReceived);
    }
}
