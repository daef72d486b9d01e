// Arbitrary bytes as ZIR.ini: read and written three times over. The third
// file must equal the second: what the program writes reads back as the
// same settings. (The first write may still normalise: a pair of invalid
// summer dates is written as ";", which reads as the default pair.)
#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

#include "settings/settings.h"

namespace {
void Quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

QByteArray ReadAll(const QString &strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    const QString strThird = dir.filePath(QStringLiteral("third.ini"));

    QFile file(strIn);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(pData), qint64(nSize));
    file.close();

    CSettings settings(strIn, QLocale(QLocale::English));
    if (!settings.Load())
        __builtin_trap();
    settings.strFilePath = strFirst;
    if (!settings.Save())
        return 0;
    CSettings second(strFirst, QLocale(QLocale::English));
    if (!second.Load())
        __builtin_trap();
    second.strFilePath = strSecond;
    if (!second.Save())
        return 0;
    CSettings third(strSecond, QLocale(QLocale::English));
    if (!third.Load())
        __builtin_trap();
    third.strFilePath = strThird;
    if (!third.Save())
        return 0;
    if (ReadAll(strSecond) != ReadAll(strThird))
        __builtin_trap();
    return 0;
}
