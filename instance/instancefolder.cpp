#include "instance/instancefolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The record holds one path; anything longer is not ours.
constexpr qint64 kRecordLimit = 4096;
// Starts that find no folder wait for each other this long at most.
constexpr int kRecordLockWaitMs = 10000;

// The folder the record names, when the record is a plain file of this
// user that nobody else may write and the folder is still private.
QString ReadRecord(const QString &strRecord)
{
    const QByteArray baRecord = QFile::encodeName(strRecord);
    const int fd = ::open(baRecord.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QString();
    struct stat st = {};
    QByteArray baText;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 022) == 0 &&
        st.st_size > 0 && st.st_size <= kRecordLimit) {
        baText.resize(qsizetype(st.st_size));
        const ssize_t nRead = ::read(fd, baText.data(), size_t(baText.size()));
        baText.resize(nRead > 0 ? qsizetype(nRead) : 0);
    }
    ::close(fd);
    const QString strFolder = QFile::decodeName(baText.trimmed());
    return CInstanceFolder::IsPrivate(strFolder) ? strFolder : QString();
}

bool WriteRecord(const QString &strRecord, const QString &strFolder)
{
    // What stands there was not fit to read (a link, a file of another
    // user, ...): it goes, rather than being written through.
    ::unlink(QFile::encodeName(strRecord).constData());
    QSaveFile file(strRecord);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray baText = QFile::encodeName(strFolder) + '\n';
    return file.write(baText) == baText.size() && file.commit();
}

} // namespace

bool CInstanceFolder::IsPrivate(const QString &strPath)
{
    struct stat st = {};
    if (strPath.isEmpty() || !QDir::isAbsolutePath(strPath) ||
        ::lstat(QFile::encodeName(strPath).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

QString CInstanceFolder::RecordPath()
{
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(kRecordName);
}

QString CInstanceFolder::RecordLockPath()
{
    return RecordPath() + QStringLiteral(".lock");
}

QString CInstanceFolder::Path()
{
    const QString strRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (IsPrivate(strRuntime))
        return strRuntime;
    return FallbackPath();
}

void CInstanceFolder::ProvideRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString strFolder = FallbackPath();
    if (!strFolder.isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(strFolder));
}

QString CInstanceFolder::FallbackPath()
{
    // Two starts that both find no folder would make one each and run side
    // by side: the record is read and written by one start at a time.
    QLockFile lock(RecordLockPath());
    if (!lock.tryLock(kRecordLockWaitMs))
        return QString();
    const QString strRecord = RecordPath();
    const QString strKnown = ReadRecord(strRecord);
    if (!strKnown.isEmpty())
        return strKnown;
    // A name nobody can guess, made with mode 0700 in one step: another
    // user cannot have made it first.
    QByteArray baTemplate =
        QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + QLatin1String(kFallbackPrefix)) + "XXXXXX";
    if (!::mkdtemp(baTemplate.data()))
        return QString();
    const QString strFolder = QFile::decodeName(baTemplate);
    if (!IsPrivate(strFolder) || !WriteRecord(strRecord, strFolder)) {
        // A folder no later start can find guards nothing.
        ::rmdir(baTemplate.constData());
        return QString();
    }
    return strFolder;
}
