/*
 * Decides at construction whether this process is the first holder of a key, and lets a later one
 * pass a message to the first. The constructor builds the key, then Attach joins a server already
 * registered in this process, becomes the first instance with a new server, records that another
 * process is running, or leaves the object unguarded. That result does not change afterwards.
 * sendMessage works only in the running case: it connects, checks the greeting, writes the message
 * and waits for the acknowledgement, blocking the caller meanwhile.
 */
#include "app/singleapplication.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocalSocket>
#include <QPointer>
#include <QReadWriteLock>
#include <QRegularExpression>

#include "app/handoverserver.h"
#include "app/localmessage.h"
#include "instance/instancefolder.h"
#include "instance/singleinstance.h"

struct SingleApplicationPrivate
{
    SingleApplication *pOwner = nullptr;
    QString strId;
    QString strKey;
    QString strSocket;
    QLocalSocket *pClient = nullptr;
    bool bRunning = false;
    bool bGuarded = false;
    int nReplyWaitMs = SingleApplication::kDefaultReplyWaitMs;
};

namespace {

// The servers of this process by key, so that a second guard of the same key
// joins the first one's server instead of finding it as a running instance.
struct ServerRegistry
{
    QReadWriteLock lock;
    QHash<QString, QPointer<CHandOverServer>> servers;
};

ServerRegistry &Registry()
{
    static ServerRegistry registry;
    return registry;
}

const QString &LoginWord()
{
    static const QString strWord = QString::fromLatin1(QByteArrayLiteral("uikjatb").toHex());
    return strWord;
}

} // namespace

QString SingleApplication::BuildKey(const QString &strAppKey, QString *pId)
{
    static const QRegularExpression reOther(QStringLiteral("[^A-Za-z0-9]"));
    QString strId = strAppKey;
    // "My App 2.0" becomes the id "MyApp20"; a key of punctuation only leaves nothing and takes
    // the default.
    strId.remove(reOther);
    if (strId.isEmpty())
        strId = QStringLiteral("SADEFAULTKEY");
    if (pId)
        *pId = strId;
    return QStringLiteral("_sa_") + strId + QLatin1Char('_') + LoginWord();
}

QString SingleApplication::SocketPath(const QString &strKey)
{
    return CInstanceFolder::Path() + QLatin1Char('/') + strKey;
}

SingleApplication::SingleApplication(const QString &strAppKey, QObject *pParent)
    : QObject(pParent)
    , d(std::make_unique<SingleApplicationPrivate>())
{
    d->pOwner = this;
    d->strKey = BuildKey(strAppKey, &d->strId);
    Attach(pParent ? pParent : QCoreApplication::instance());
}

SingleApplication::~SingleApplication() = default;

void SingleApplication::Attach(QObject *pOwner)
{
    ServerRegistry &registry = Registry();
    // Held from the lookup to the insert, so two threads with the same key cannot both find no
    // server and both claim the name.
    QWriteLocker locker(&registry.lock);

    // The weak pointer reads null once the server is destroyed, so a leftover entry leads to a new
    // claim.
    const QPointer<CHandOverServer> pShared = registry.servers.value(d->strKey);
    if (pShared) {
        d->bGuarded = true;
        // Queued, so the message arrives from this object's event loop and not inside the server's
        // emit.
        connect(pShared, &CHandOverServer::messageReceived, this, &SingleApplication::messageReceived,
                Qt::QueuedConnection);
        return;
    }

    auto *pInstance = new CSingleInstance(d->strKey, pOwner);
    switch (pInstance->Claim()) {
    case CSingleInstance::EClaim::First: {
        d->bGuarded = true;
        d->strSocket = pInstance->SocketPath();
        auto *pServer = new CHandOverServer(pInstance->Server(), d->strId, pInstance);
        registry.servers.insert(d->strKey, pServer);
        connect(pServer, &CHandOverServer::messageReceived, this, &SingleApplication::messageReceived,
                Qt::QueuedConnection);
        return;
    }
    case CSingleInstance::EClaim::Running:
        d->bGuarded = true;
        d->bRunning = true;
        d->strSocket = pInstance->SocketPath();
        break;
    case CSingleInstance::EClaim::Unguarded:
        break;
    }
    // Reached only when the name was not won; the one thing still needed from the instance, its
    // socket path, was stored above.
    delete pInstance;
}

bool SingleApplication::isRunning() const
{
    return d->bRunning;
}

bool SingleApplication::IsGuarded() const
{
    return d->bGuarded;
}

QString SingleApplication::Key() const
{
    return d->strKey;
}

QString SingleApplication::Id() const
{
    return d->strId;
}

void SingleApplication::SetReplyWaitMs(int nMs)
{
    d->nReplyWaitMs = nMs;
}

bool SingleApplication::ConnectToPrimary()
{
    // A connection still open has already been greeted, so a further message goes out without
    // waiting for another greeting.
    if (d->pClient && d->pClient->state() == QLocalSocket::ConnectedState)
        return true;
    if (!d->pClient)
        d->pClient = new QLocalSocket(d->pOwner);
    d->pClient->connectToServer(d->strSocket, QIODevice::ReadWrite);
    if (d->pClient->waitForConnected(kConnectWaitMs)) {
        bool bComplete = false;
        const QString strGreeting = ReadLocalMessage(d->pClient, &bComplete, d->nReplyWaitMs);
        if (bComplete && strGreeting == d->strId)
            return true;
        d->pClient->disconnectFromServer();
        if (d->pClient->state() != QLocalSocket::UnconnectedState)
            d->pClient->waitForDisconnected(kConnectWaitMs);
    }
    // Resets the socket after a failed connect or a wrong greeting, so the next call can connect
    // it again.
    d->pClient->abort();
    return false;
}

bool SingleApplication::sendMessage(const QString &message, int timeout)
{
    if (!d->bRunning)
        return false;
    if (!ConnectToPrimary())
        return false;
    if (!WriteLocalMessage(d->pClient, message, timeout))
        return false;
    bool bComplete = false;
    // timeout is passed only to the write; the greeting and this answer wait by nReplyWaitMs, so a
    // call can block far longer than its timeout.
    const QString strAnswer = ReadLocalMessage(d->pClient, &bComplete, d->nReplyWaitMs);
    return bComplete && strAnswer == d->strId;
}

bool SingleApplication::sendMessage(const QString &message)
{
    return sendMessage(message, kDefaultSendTimeoutMs);
}
