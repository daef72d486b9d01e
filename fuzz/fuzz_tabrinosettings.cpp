// Arbitrary bytes as Tabrino.ini: read, written, read and written again;
// the second file must equal the first.
#include "remote/clientsettings.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {
void Quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

QByteArray ReadAll(const QString &strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies the values of one settings object into one with another path.
bool Rewrite(const QString &strFrom, const QString &strTo)
{
    QFile::remove(strTo);
    if (!QFile::copy(strFrom, strTo))
        return false;
    CClientSettings settings(strTo);
    if (!settings.Load())
        __builtin_trap();
    return settings.Save();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData, std::size_t nSize)
{
    static const bool bQuiet = [] {
        qInstallMessageHandler(Quiet);
        return true;
    }();
    (void)bQuiet;
    static QTemporaryDir dir;
    const QString strIn = dir.filePath(QStringLiteral("in.ini"));
    const QString strFirst = dir.filePath(QStringLiteral("first.ini"));
    const QString strSecond = dir.filePath(QStringLiteral("second.ini"));

    QFile file(strIn);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(pData), qint64(nSize));
    file.close();

    if (!Rewrite(strIn, strFirst) || !Rewrite(strFirst, strSecond))
        return 0;
    if (ReadAll(strFirst) != ReadAll(strSecond))
        __builtin_trap();
    return 0;
}
