#include "clienttestconfig.h"

CClientNetConfig ClientTestConfig(const QString &strTarget)
{
    CClientNetConfig config;
    config.strTarget = strTarget;
    config.nListenPort = 18094;
    config.nSendPort = 18093;
    config.nFallbackListenPort = 18012;
    config.nFallbackSendPort = 18011;
    config.bindAddress = QHostAddress(QStringLiteral("127.0.0.12"));
    // No interface's broadcast: the candidates are the address field and
    // the target alone, unless a test gives interfaces.
    config.fnInterfaces = [] { return QList<CClientInterface>(); };
    return config;
}
