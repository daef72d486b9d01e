#include "instance/singleinstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include "instance/instancefolder.h"

namespace {

QString LockPath(const QString &strSocket)
{
    return strSocket + QStringLiteral(".lock");
}

// A running copy listens at the name; a socket left by a killed copy, or
// any other file there, refuses the connection at once.
bool CopyAnswers(const QString &strSocket)
{
    QLocalSocket probe;
    probe.connectToServer(strSocket);
    const bool bAnswered = probe.waitForConnected(CSingleInstance::kProbeWaitMs);
    probe.abort();
    return bAnswered;
}

} // namespace

CSingleInstance::CSingleInstance(const QString &strName, QObject *pParent)
    : QObject(pParent)
    , m_strName(strName)
{}

CSingleInstance::~CSingleInstance()
{
    if (!m_pServer)
        return;
    // Closing removes the socket file: a start that found this copy gone
    // may already listen at a new one of the same name.
    QLockFile lock(LockPath(m_strSocket));
    lock.tryLock(kLockWaitMs);
    m_pServer->close();
}

CSingleInstance::EClaim CSingleInstance::Claim()
{
    if (m_pServer)
        return m_eResult;
    m_eResult = EClaim::Unguarded;
    const QString strFolder = CInstanceFolder::Path();
    if (strFolder.isEmpty() || m_strName.isEmpty() || m_strName.contains(QLatin1Char('/')))
        return m_eResult;
    m_strSocket = strFolder + QLatin1Char('/') + m_strName;

    QLockFile lock(LockPath(m_strSocket));
    if (!lock.tryLock(kLockWaitMs))
        return m_eResult;
    if (CopyAnswers(m_strSocket)) {
        m_eResult = EClaim::Running;
        return m_eResult;
    }
    // Nobody answers, and nobody else may look meanwhile: whatever sits at
    // the name is left over, and goes.
    QLocalServer::removeServer(m_strSocket);
    auto *pServer = new QLocalServer(this);
    pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!pServer->listen(m_strSocket)) {
        delete pServer;
        return m_eResult;
    }
    m_pServer = pServer;
    m_eResult = EClaim::First;
    return m_eResult;
}
