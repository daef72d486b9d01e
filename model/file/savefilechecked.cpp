#include "model/file/savefilechecked.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

bool Fail(QSaveFile &file, QString *pError, const QString &strText)
{
    if (file.isOpen())
        file.cancelWriting();
    if (pError)
        *pError = strText;
    return false;
}

} // namespace

bool SaveFileChecked(const QString &strPath, const SaveFileWriter &writer, QString *pError)
{
    if (pError)
        pError->clear();
    QSaveFile file(strPath);
    // A failed write must never leave a half-written file behind the name.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(file, pError, QStringLiteral("Cannot write %1: %2").arg(strPath, file.errorString()));
    if (!writer || !writer(&file))
        return Fail(file, pError, QStringLiteral("Writing %1 failed: %2").arg(strPath, file.errorString()));
    // QSaveFile buffers small files completely: a full disk shows only when
    // the buffer is flushed, and commit() alone does not always report it.
    if (file.error() != QFileDevice::NoError)
        return Fail(file, pError, QStringLiteral("Writing %1 failed: %2").arg(strPath, file.errorString()));
    const qint64 nWritten = file.pos();
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return Fail(file, pError, QStringLiteral("Writing %1 failed: %2").arg(strPath, file.errorString()));
    if (file.size() != nWritten)
        return Fail(file, pError, QStringLiteral("Writing %1 failed: the file is incomplete.").arg(strPath));
    if (!file.commit()) {
        if (pError)
            *pError = QStringLiteral("Saving %1 failed: %2").arg(strPath, file.errorString());
        return false;
    }
    return true;
}
