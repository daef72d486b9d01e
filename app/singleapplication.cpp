#include "app/singleapplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocalSocket>
#include <QPointer>
#include <QReadWriteLock>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "app/localmessage.h"
#include "app/threadedlocalserver.h"

struct SingleApplicationPrivate
{
    SingleApplication *pOwner = nullptr;
    QString strId;
    QString strKey;
    QString strSocket;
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

// A folder (not a link to one) of this user, closed to everybody else.
bool IsPrivateFolder(const QString &strPath)
{
    struct stat st = {};
    if (strPath.isEmpty() || ::lstat(QFile::encodeName(strPath).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// A key file or socket that another user (or a link) put where ours goes is
// not ours to trust: it goes, which the owner of the folder may always do.
void RemoveForeign(const QString &strPath)
{
    struct stat st = {};
    const QByteArray baPath = QFile::encodeName(strPath);
    if (::lstat(baPath.constData(), &st) != 0)
        return;
    if (st.st_uid != ::getuid() || S_ISLNK(st.st_mode)) {
        if (::unlink(baPath.constData()) != 0)
            qWarning("SingleApplication: cannot remove the foreign file %s", baPath.constData());
    }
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

// Whether a server listens at strSocket, allowing a first instance that
// made its segment a moment ago the time to start listening.
static bool ServerAnswers(const QString &strSocket)
{
    for (int nTry = 0; nTry < 20; ++nTry) {
        QLocalSocket socket;
        socket.connectToServer(strSocket);
        if (socket.waitForConnected(100)) {
            socket.abort();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

QString SingleApplication::Folder()
{
    const QString strRuntime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (IsPrivateFolder(strRuntime))
        return strRuntime;
    // Another user may have taken a name first: the next one is tried, and
    // every start tries them in the same order.
    const QString strBase = QDir::tempPath() + QStringLiteral("/glimdeck-") + QString::number(::getuid());
    for (int i = 0; i < 8; ++i) {
        const QString strFolder = i == 0 ? strBase : strBase + QLatin1Char('-') + QString::number(i);
        const QByteArray baFolder = QFile::encodeName(strFolder);
        if (::mkdir(baFolder.constData(), 0700) != 0 && errno != EEXIST)
            continue;
        if (IsPrivateFolder(strFolder))
            return strFolder;
    }
    return QString();
}

QString SingleApplication::SocketPath(const QString &strKey)
{
    return Folder() + QLatin1Char('/') + strKey;
}

QString SingleApplication::MemoryKeyPath(const QString &strKey)
{
    return Folder() + QLatin1Char('/') + strKey + QStringLiteral(".key");
}

SingleApplication::SingleApplication(const QString &strAppKey, QObject *pParent)
    : QObject(pParent), d(std::make_unique<SingleApplicationPrivate>())
{
    d->pOwner = this;
    d->strKey = BuildKey(strAppKey, &d->strId);
    const QString strFolder = Folder();
    if (strFolder.isEmpty()) {
        // Without a folder of our own no guard is safe: run as the first
        // instance, without a server.
        qWarning("SingleApplication: no private folder for the instance key; running unguarded");
        return;
    }
    d->strSocket = strFolder + QLatin1Char('/') + d->strKey;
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
    const QString strMemoryKey = MemoryKeyPath(d->strKey);
    RemoveForeign(strMemoryKey);
    RemoveForeign(d->strSocket);
    {
        QSharedMemory probe;
        probe.setNativeKey(strMemoryKey);
        if (probe.attach())
            probe.detach();
    }

    auto *pMemory = new QSharedMemory(pOwner);
    pMemory->setNativeKey(strMemoryKey);
    bool bFirst = pMemory->create(1, QSharedMemory::ReadWrite);
    if (!bFirst && pMemory->error() == QSharedMemory::AlreadyExists && !ServerAnswers(d->strSocket)) {
        // The segment's key comes from the key file's inode (ftok), which
        // another key file can share: a segment with no server of our key
        // behind it is not an instance of ours. This start is the first.
        delete pMemory;
        pMemory = nullptr;
        bFirst = true;
    }
    if (bFirst) {
        // The segment is ours, so a socket file of that name is a leftover.
        QLocalServer::removeServer(d->strSocket);
        auto *pServer = new ThreadedLocalServer(d->strId, pOwner);
        if (!pServer->listen(d->strSocket)) {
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
