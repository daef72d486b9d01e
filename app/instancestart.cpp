#include "app/instancestart.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

#include "app/singleapplication.h"

QString InstanceKey()
{
    QString strBase = qEnvironmentVariable("GLIMDECK_INSTANCE_KEY");
    if (strBase.isEmpty())
        strBase = QStringLiteral("GlimDeck");
    return strBase + QString::number(::getuid());
}

QString StartPath(int argc, char **argv)
{
    if (argc < 2 || !argv[1] || !*argv[1])
        return QString();
    return QDir::cleanPath(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
}

int HandOverToRunningInstance(SingleApplication &guard, int argc, char **argv)
{
    if (!guard.isRunning())
        return -1;
    if (argc < 2)
        return 0;
    const QString strPath = StartPath(argc, argv);
    if (guard.sendMessage(strPath, SingleApplication::kDefaultSendTimeoutMs))
        return 0;
    // Ending quietly would lose the project the user asked for.
    const QString strText = QStringLiteral("GlimDeck is already running but did not accept the project %1.\n")
                                .arg(strPath);
    std::fputs(strText.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    return 1;
}
