#include "model/file/savefilechecked.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryFile>

#include "model/file/savefiletarget.h"

namespace {

// Stands between the writer and the file and counts what the file took: a
// writer that ignores the answer of a write still cannot make a short file
// look complete.
class CCountingDevice : public QIODevice
{
public:
    explicit CCountingDevice(QIODevice *pTarget)
        : m_pTarget(pTarget)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool Short() const { return m_bShort; }
    qint64 Written() const { return m_nWritten; }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *pData, qint64 nSize) override
    {
        const qint64 nDone = m_pTarget ? m_pTarget->write(pData, nSize) : -1;
        if (nDone > 0)
            m_nWritten += nDone;
        if (nDone != nSize)
            m_bShort = true;
        return nDone;
    }

private:
    QIODevice *m_pTarget;
    qint64 m_nWritten = 0;
    bool m_bShort = false;
};

bool Fail(CSaveFileTarget &target, QString *pError, const QString &strText)
{
    target.Cancel();
    if (pError)
        *pError = strText;
    return false;
}

QString WriteFailedText(const CSaveFileTarget &target, const QString &strWhy)
{
    return QStringLiteral("Writing %1 failed: %2").arg(target.Path(), strWhy);
}

} // namespace

bool IsSaveFolderReadOnly(const QString &strFilePath)
{
    const QFileInfo folder(QFileInfo(strFilePath).absolutePath());
    if (!folder.isDir())
        return false;
    // The permission bits do not tell what a privileged user may do: a file
    // that cannot be made there is the answer.
    QTemporaryFile probe(folder.absoluteFilePath() + QStringLiteral("/.save-probe-XXXXXX"));
    return !probe.open();
}

bool SaveFileChecked(const QString &strPath, const SaveFileWriter &writer, QString *pError)
{
    CSaveFileTarget target(strPath);
    return SaveFileChecked(target, writer, pError);
}

bool SaveFileChecked(CSaveFileTarget &target, const SaveFileWriter &writer, QString *pError)
{
    if (pError)
        pError->clear();
    if (!target.Open()) {
        // A folder that refuses new files makes the file itself look "not
        // writable"; the folder is what the user must change.
        if (IsSaveFolderReadOnly(target.Path())) {
            return Fail(target, pError,
                        QStringLiteral("Cannot write %1: the folder %2 is read-only for this user.")
                            .arg(target.Path(), QDir::toNativeSeparators(QFileInfo(target.Path()).absolutePath())));
        }
        return Fail(target, pError, QStringLiteral("Cannot write %1: %2").arg(target.Path(), target.ErrorText()));
    }

    CCountingDevice device(target.Device());
    const bool bWritten = writer && writer(&device);
    if (device.Short())
        return Fail(target, pError, WriteFailedText(target, target.ErrorText()));
    if (!bWritten)
        return Fail(target, pError, WriteFailedText(target, QStringLiteral("the content could not be written.")));
    // The file buffers small saves completely: a full disk shows only when
    // the buffer is flushed, and the commit alone does not always say so.
    if (!target.Flush())
        return Fail(target, pError, WriteFailedText(target, target.ErrorText()));
    if (target.Size() != device.Written())
        return Fail(target, pError, WriteFailedText(target, QStringLiteral("the file is incomplete.")));
    if (!target.Commit())
        return Fail(target, pError, QStringLiteral("Saving %1 failed: %2").arg(target.Path(), target.ErrorText()));
    return true;
}
