#include "remote/tabrinoinstance.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace {

const QByteArray kRaise = "raise\n";
const QByteArray kRaised = "raised\n";

} // namespace

CTabrinoInstance::CTabrinoInstance(const QString &strKey, QObject *pParent) : QObject(pParent), m_strKey(strKey) {}

CTabrinoInstance::~CTabrinoInstance() = default;

QString CTabrinoInstance::DefaultKey()
{
    return QStringLiteral("Tabrino-remote");
}

bool CTabrinoInstance::Claim()
{
    {
        QLocalSocket probe;
        probe.connectToServer(m_strKey);
        if (probe.waitForConnected(500))
            return false;
    }
    // Nobody answers on the name: whatever is left of it belongs to a copy
    // that ended without cleaning up.
    QLocalServer::removeServer(m_strKey);
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(m_strKey)) {
        delete m_pServer;
        m_pServer = nullptr;
        return false;
    }
    connect(m_pServer, &QLocalServer::newConnection, this, &CTabrinoInstance::OnNewConnection);
    return true;
}

void CTabrinoInstance::OnNewConnection()
{
    while (QLocalSocket *pSocket = m_pServer->nextPendingConnection()) {
        connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
        connect(pSocket, &QLocalSocket::readyRead, this, [this, pSocket] {
            // Only the one short request is known; anything else is dropped.
            if (!pSocket->canReadLine()) {
                if (pSocket->bytesAvailable() > 64)
                    pSocket->abort();
                return;
            }
            const QByteArray baLine = pSocket->readLine(64);
            if (baLine == kRaise) {
                emit raiseRequested();
                pSocket->write(kRaised);
                pSocket->flush();
            }
            pSocket->disconnectFromServer();
        });
    }
}

bool CTabrinoInstance::AskToRaise(int nTimeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_strKey);
    if (!socket.waitForConnected(nTimeoutMs))
        return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(nTimeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(nTimeoutMs))
            return false;
    }
    return socket.readLine(64) == kRaised;
}
