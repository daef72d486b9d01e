#include "model/profile/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString g_strFolder;
bool g_bSet = false;
int g_nGeneration = 0;
} // namespace

QString CProgramFolder::Path()
{
    if (g_bSet)
        return g_strFolder;
    // Lets a test run, or a copy installed elsewhere, use a folder of its
    // own without touching the one beside the program.
    const QString strHome = qEnvironmentVariable("GLIMDECK_HOME");
    if (!strHome.isEmpty())
        return strHome;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void CProgramFolder::Set(const QString &strFolder)
{
    g_strFolder = strFolder;
    g_bSet = !strFolder.isEmpty();
    ++g_nGeneration;
}

int CProgramFolder::Generation()
{
    return g_nGeneration;
}

QString CProgramFolder::Resolve(const QString &strRelative)
{
    QString strPath = strRelative;
    // Files written on Windows may carry back-slashes.
    strPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (strPath.isEmpty() || strPath.startsWith(QLatin1Char('/')))
        return QString();
    // A colon means a drive letter, a resource path or a URL scheme: none of
    // them is a file of ours.
    if (strPath.contains(QLatin1Char(':')))
        return QString();
    const QStringList parts = strPath.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part == QLatin1String(".."))
            return QString();
    }
    return QDir(Path()).filePath(strPath);
}
