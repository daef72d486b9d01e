#pragma once

#include <QByteArray>
#include <QString>

// Project files for the main-window tests, made without our writer: a
// three-channel profile and fixtures 3 and 7 on universe 0, stored the way
// a file of strPath's suffix is read (".gds" shifted, ".vx1" hex, anything
// else compressed).
QByteArray SmallProjectFor(const QString &strPath);
// Writes SmallProjectFor(strPath) to strPath.
bool WriteSmallProject(const QString &strPath);

bool WriteBytes(const QString &strPath, const QByteArray &bytes);
// Empty when the file cannot be read.
QByteArray ReadBytes(const QString &strPath);
