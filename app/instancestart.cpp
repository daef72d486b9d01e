/*
 * Lets the program start once per user: forms the instance key, resolves the path argument and
 * hands it to a copy already running. StartPath has to come before the hand-over, which sends the
 * path unchanged.
 */
#include "app/instancestart.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

#include "app/singleapplication.h"
#include "model/tradtable.h"
#include "widgets/iprompts.h"

QString InstanceKey()
{
    // A variable that is set but empty counts as unset.
    QString strBase = qEnvironmentVariable("GLIMDECK_INSTANCE_KEY");
    if (strBase.isEmpty())
        strBase = QStringLiteral("GlimDeck");
    return strBase + QString::number(::getuid());
}

QString StartPath(const QStringList &lstArguments)
{
    // Entry 0 is the program itself; value(1) yields an empty string when the list is shorter.
    const QString strArgument = lstArguments.value(1);
    if (strArgument.isEmpty())
        return QString();
    // Works on the path's text, so the file need not exist.
    return QDir::cleanPath(QFileInfo(strArgument).absoluteFilePath());
}

int HandOverToRunningInstance(SingleApplication &guard, const QString &strPath)
{
    if (!guard.isRunning())
        return -1;
    if (strPath.isEmpty())
        return 0;
    if (guard.sendMessage(strPath, SingleApplication::kDefaultSendTimeoutMs))
        return 0;
    // Ending quietly would lose the project the user asked for.
    const QString strText =
        QStringLiteral("GlimDeck is already running but did not accept the project %1.\n").arg(strPath);
    std::fputs(strText.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    return 1;
}

void WarnWhenUnguarded(const SingleApplication &guard, QWidget *pParent)
{
    if (guard.IsGuarded())
        return;
    Prompts()->Message(pParent, QMessageBox::Warning, GetTradString(kTextWarning),
                       GetTradString(kTextInstanceUnguarded), QMessageBox::Ok, QMessageBox::NoButton);
}
