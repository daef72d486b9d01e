/*
 * Lets a later copy of the program find the running one and ask it to come forward over a local
 * socket. After a successful Claim the running copy listens for connections and turns a valid
 * request line into raiseRequested. AskToRaise is the other end: it sends the request and waits
 * for the confirming line. Both ends share the two constants below.
 */
#include "remote/tabrinoinstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include "instance/singleinstance.h"

namespace {

// The line feed ends a message, and both ends wait for it with canReadLine before they read.
const QByteArray kRaise = "raise\n";
const QByteArray kRaised = "raised\n";

} // namespace

CTabrinoInstance::CTabrinoInstance(const QString &strKey, QObject *pParent)
    : QObject(pParent)
    , m_pInstance(new CSingleInstance(strKey, this))
{}

CTabrinoInstance::~CTabrinoInstance() = default;

QString CTabrinoInstance::DefaultKey()
{
    return QStringLiteral("Tabrino-remote");
}

bool CTabrinoInstance::Claim()
{
    const CSingleInstance::EClaim eClaim = m_pInstance->Claim();
    if (eClaim == CSingleInstance::EClaim::Running)
        return false;
    // A claim can succeed without a server; there is then nothing to listen on. The unique
    // connection keeps a repeated Claim from handling a connection twice.
    if (QLocalServer *pServer = m_pInstance->Server())
        connect(pServer, &QLocalServer::newConnection, this, &CTabrinoInstance::OnNewConnection, Qt::UniqueConnection);
    return true;
}

bool CTabrinoInstance::IsUnguarded() const
{
    return m_pInstance->Result() == CSingleInstance::EClaim::Unguarded;
}

void CTabrinoInstance::OnNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket *pSocket = m_pInstance->Server()->nextPendingConnection()) {
        connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
        connect(pSocket, &QLocalSocket::readyRead, this, [this, pSocket] {
            // Only the one short request is known; anything else is dropped.
            if (!pSocket->canReadLine()) {
                // An unfinished line of up to 64 bytes may still grow; a longer one cannot be the
                // request.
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
            // Known or not, one complete line ends the conversation.
            pSocket->disconnectFromServer();
        });
    }
}

bool CTabrinoInstance::AskToRaise(int nTimeoutMs)
{
    if (m_pInstance->SocketPath().isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_pInstance->SocketPath());
    if (!socket.waitForConnected(nTimeoutMs))
        return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(nTimeoutMs))
        return false;
    // The answer may arrive in pieces, so waiting goes on until a whole line is there or a wait
    // fails.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(nTimeoutMs))
            return false;
    }
    return socket.readLine(64) == kRaised;
}
