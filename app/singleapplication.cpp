#include "app/singleapplication.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocalSocket>
#include <QPointer>
#include <QReadWriteLock>
#include <QRegularExpression>
#include <QSharedMemory>

#include "app/localmessage.h"
#include "app/threadedlocalserver.h"

struct SingleApplicationPrivate
{
    SingleApplication *pOwner = nullptr;
    QString strId;
    QString strKey;
    QLocalSocket *pClient = nullptr;
    bool bRunning = false;
    int nReplyWaitMs = SingleApplication::kDefaultReplyWaitMs;
};

namespace {

// The servers of this process by key, so that a second guard of the same key
// joins the first one's server instead of fighting over the segment.
struct ServerRegistry
{
    QReadWriteLock lock;
    QHash<QString, QPointer<ThreadedLocalServer>> servers;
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
    strId.remove(reOther);
    if (strId.isEmpty())
        strId = QStringLiteral("SADEFAULTKEY");
    if (pId)
        *pId = strId;
    return QStringLiteral("_sa_") + strId + QLatin1Char('_') + LoginWord();
}

SingleApplication::SingleApplication(const QString &strAppKey, QObject *pParent)
    : QObject(pParent), d(std::make_unique<SingleApplicationPrivate>())
{
    d->pOwner = this;
    d->strKey = BuildKey(strAppKey, &d->strId);
    Attach(pParent ? pParent : QCoreApplication::instance());
}

SingleApplication::~SingleApplication() = default;

void SingleApplication::Attach(QObject *pOwner)
{
    ServerRegistry &registry = Registry();
    QWriteLocker locker(&registry.lock);

    const QPointer<ThreadedLocalServer> pShared = registry.servers.value(d->strKey);
    if (pShared) {
        connect(pShared, &ThreadedLocalServer::messageReceived, this, &SingleApplication::messageReceived,
                Qt::QueuedConnection);
        return;
    }

    // A first instance that was killed leaves its segment behind, and every
    // later start would hand over into nothing. Attaching and detaching
    // removes a segment nobody holds; a live instance keeps its own.
    {
        QSharedMemory probe(d->strKey);
        if (probe.attach())
            probe.detach();
    }

    auto *pMemory = new QSharedMemory(d->strKey, pOwner);
    if (pMemory->create(1, QSharedMemory::ReadWrite)) {
        // The segment is ours, so a socket file of that name is a leftover.
        QLocalServer::removeServer(d->strKey);
        auto *pServer = new ThreadedLocalServer(d->strId, pOwner);
        if (!pServer->listen(d->strKey)) {
            qWarning("QLocalServer::listen: %s (Used key is '%s')", qPrintable(pServer->errorString()),
                     qPrintable(d->strKey));
            delete pServer;
            pServer = nullptr;
        }
        registry.servers.insert(d->strKey, pServer);
        if (pServer) {
            connect(pServer, &ThreadedLocalServer::messageReceived, this, &SingleApplication::messageReceived,
                    Qt::QueuedConnection);
        }
        return;
    }
    d->bRunning = pMemory->error() == QSharedMemory::AlreadyExists;
    if (!d->bRunning) {
        qWarning("QSharedMemory::create: %s (Used key is '%s')", qPrintable(pMemory->errorString()),
                 qPrintable(d->strKey));
    }
    delete pMemory;
}

bool SingleApplication::isRunning() const
{
    return d->bRunning;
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
    if (d->pClient && d->pClient->state() == QLocalSocket::ConnectedState)
        return true;
    if (!d->pClient)
        d->pClient = new QLocalSocket(d->pOwner);
    d->pClient->connectToServer(d->strKey, QIODevice::ReadWrite);
    if (d->pClient->waitForConnected(kConnectWaitMs)) {
        bool bComplete = false;
        const QString strGreeting = ReadLocalMessage(d->pClient, &bComplete, d->nReplyWaitMs);
        if (bComplete && strGreeting == d->strId)
            return true;
        d->pClient->disconnectFromServer();
        if (d->pClient->state() != QLocalSocket::UnconnectedState)
            d->pClient->waitForDisconnected(kConnectWaitMs);
    }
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
    const QString strAnswer = ReadLocalMessage(d->pClient, &bComplete, d->nReplyWaitMs);
    return bComplete && strAnswer == d->strId;
}

bool SingleApplication::sendMessage(const QString &message)
{
    return sendMessage(message, kDefaultSendTimeoutMs);
}
