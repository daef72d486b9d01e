#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

// The build names the test's data, the source tree and helper programs
// relative to the test program's folder (see gd_test_path); this gives the
// absolute path. Needs the application object, which every QtTest main makes.
inline QString GdTestPath(const char *pRelative)
{
    const QString strRelative = QString::fromUtf8(pRelative);
    QString strPath = QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + strRelative);
    if (strRelative.endsWith(QLatin1Char('/')))
        strPath += QLatin1Char('/');
    return strPath;
}
