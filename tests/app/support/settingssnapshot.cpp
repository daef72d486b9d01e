/*
 * Saves a copy under the scratch path, so the caller's object keeps its own path, and returns the
 * file's text or a marker on failure.
 */
#include "settingssnapshot.h"

#include <QFile>

#include "settings/settings.h"

QString SettingsSnapshot(const CSettings &settings, const QString &strScratchPath)
{
    CSettings copy(settings);
    copy.strFilePath = strScratchPath;
    if (!copy.Save())
        return QStringLiteral("<not saved>");
    QFile file(strScratchPath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<not read>");
    return QString::fromLocal8Bit(file.readAll());
}
