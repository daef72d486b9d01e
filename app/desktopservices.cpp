#include "app/desktopservices.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

bool CDesktopServices::OpenUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool CDesktopServices::StartDetached(const QString &strProgram, const QStringList &arguments, const QString &strFolder)
{
    return QProcess::startDetached(strProgram, arguments, strFolder);
}
