#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// The build names the test's data, the source tree and helper programs
// relative to the test program's folder (see gd_test_path); this gives the
// absolute path. The program's folder comes from the running executable, so
// tests without an application object (QTEST_APPLESS_MAIN) use it too.
inline QString GdTestPath(const char *pRelative)
{
    const QString strRelative = QString::fromUtf8(pRelative);
    QString strPath = QDir::cleanPath(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath() +
                                      QStringLiteral("/../") + strRelative);
    if (strRelative.endsWith(QLatin1Char('/')))
        strPath += QLatin1Char('/');
    return strPath;
}
