/*
 * Passes addresses and program starts to Qt and works out beforehand whether a file type has a
 * usable viewer. CanShow asks the query program for desktop entry names, looks for each in the
 * application folders and lets EntryRuns check the program behind it.
 */
#include "app/desktopservices.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

CDesktopServices::CDesktopServices(const QString &strMimeQuery, const QStringList &appFolders)
    : m_strMimeQuery(strMimeQuery)
    , m_appFolders(appFolders)
{}

bool CDesktopServices::OpenUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool CDesktopServices::StartDetached(const QString &strProgram, const QStringList &arguments, const QString &strFolder)
{
    return QProcess::startDetached(strProgram, arguments, strFolder);
}

bool CDesktopServices::CanShow(const QString &strMimeType)
{
    const QString strQuery =
        m_strMimeQuery.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-mime")) : m_strMimeQuery;
    // Nothing to ask (another kind of desktop): let the opener try.
    if (strQuery.isEmpty() || !QFileInfo(strQuery).isExecutable())
        return true;
    QProcess query;
    // Keeps error output apart, so that it cannot be taken for an entry name below.
    query.setProcessChannelMode(QProcess::SeparateChannels);
    query.start(strQuery, {QStringLiteral("query"), QStringLiteral("default"), strMimeType});
    // Also false when the program could not be started. After a timeout the second wait lets the
    // killed process end before the QProcess object is destroyed.
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return true;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return true;
    const QString strAnswer = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    if (strAnswer.isEmpty())
        return false;
    const QStringList folders =
        m_appFolders.isEmpty() ? QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation) : m_appFolders;
    // The answer may name several entries, separated by ';'; only a plain
    // file name is looked up, never a path.
    for (const QString &strEntry : strAnswer.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString strName = strEntry.trimmed();
        if (!strName.endsWith(QLatin1String(".desktop")) || strName.contains(QLatin1Char('/')))
            continue;
        for (const QString &strFolder : folders) {
            const QString strPath = QDir(strFolder).filePath(strName);
            if (QFileInfo(strPath).isFile() && EntryRuns(strPath))
                return true;
        }
    }
    return false;
}

// The first line starting with Exec= decides; TryExec= does not match. For Exec="/usr/bin/viewer"
// %U the text after the equals sign is cut at the first space, the quotes are removed, and
// /usr/bin/viewer is checked.
bool CDesktopServices::EntryRuns(const QString &strEntryPath)
{
    QFile file(strEntryPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        const QString strLine = QString::fromUtf8(file.readLine()).trimmed();
        if (!strLine.startsWith(QLatin1String("Exec=")))
            continue;
        QString strProgram = strLine.mid(5).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (strProgram.size() >= 2 && strProgram.startsWith(QLatin1Char('"')) && strProgram.endsWith(QLatin1Char('"')))
            strProgram = strProgram.mid(1, strProgram.size() - 2);
        // An Exec line that names no program counts as unusable, unlike an entry without such a
        // line.
        if (strProgram.isEmpty())
            return false;
        // A full path is tested as it stands; a bare name is searched for on the PATH.
        if (QDir::isAbsolutePath(strProgram))
            return QFileInfo(strProgram).isExecutable();
        return !QStandardPaths::findExecutable(strProgram).isEmpty();
    }
    // An entry started through D-Bus has no Exec line of its own to check.
    return true;
}
