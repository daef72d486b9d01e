#pragma once

#include <QString>

class CSettings;

// Every field the settings file keeps, as the file would read: a copy is
// saved to strScratchPath and read back. Two snapshots are equal exactly when
// the settings would write the same file.
QString SettingsSnapshot(const CSettings &settings, const QString &strScratchPath);
