/*
 * Prepares a loopback configuration with free ports and a temporary settings path, from which Open
 * builds the window and Close destroys it.
 */
#include "tabrinorig.h"

#include "remote/tabrino.h"

#include <QFile>
#include <QUdpSocket>

CTabrinoRig::CTabrinoRig(const QString &strClientIp, quint16 nDesktopPort, quint16 nClientPort)
{
    config.strTarget = QStringLiteral("127.0.0.1");
    config.nListenPort = nClientPort ? nClientPort : FreePort(strClientIp);
    config.nSendPort = nDesktopPort;
    config.nFallbackListenPort = FreePort(strClientIp);
    config.nFallbackSendPort = nDesktopPort;
    config.bindAddress = QHostAddress(strClientIp);
    // An empty list keeps the broadcast addresses of the machine's real interfaces out of the
    // configuration.
    config.fnInterfaces = [] { return QList<CClientInterface>(); };
}

CTabrinoRig::~CTabrinoRig() = default;

quint16 CTabrinoRig::FreePort(const QString &strIp)
{
    // The probe closes on return, which releases the port again for the window.
    QUdpSocket probe;
    if (!probe.bind(QHostAddress(strIp), 0))
        return 0;
    return probe.localPort();
}

QString CTabrinoRig::SettingsPath() const
{
    return m_dir.filePath(QStringLiteral("Tabrino.ini"));
}

void CTabrinoRig::WriteSettings(const QStringList &lstLines)
{
    QFile file(SettingsPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write((lstLines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

Tabrino &CTabrinoRig::Open()
{
    // Call Close before opening again: the new window is built before the assignment destroys the
    // old one.
    m_pWindow = std::make_unique<Tabrino>(config, SettingsPath(), &prompt, &clock);
    return *m_pWindow;
}

void CTabrinoRig::Close()
{
    m_pWindow.reset();
}
