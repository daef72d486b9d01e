#include "filecheck/checkedfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsResource(const QString &strPath)
{
    return strPath.startsWith(QLatin1Char(':'));
}

} // namespace

bool CCheckedFile::IsRegularFile(const QString &strPath)
{
    return !strPath.isEmpty() && QFileInfo(strPath).isFile();
}

bool CCheckedFile::Read(const QString &strPath, qint64 nMaxBytes, QByteArray &baData, ERefusal *pWhy)
{
    const ERefusal eWhy = ReadFile(strPath, nMaxBytes, true, baData);
    if (pWhy)
        *pWhy = eWhy;
    return eWhy == ERefusal::None;
}

bool CCheckedFile::ReadHead(const QString &strPath, qint64 nMaxBytes, QByteArray &baData)
{
    return ReadFile(strPath, nMaxBytes, false, baData) == ERefusal::None;
}

CCheckedFile::ERefusal CCheckedFile::ReadFile(const QString &strPath, qint64 nMaxBytes, bool bWholeOnly,
                                              QByteArray &baData)
{
    baData.clear();
    if (strPath.isEmpty())
        return ERefusal::Missing;
    if (nMaxBytes < 0)
        return ERefusal::TooLarge;
    if (IsResource(strPath)) {
        // Compiled into the program: neither a FIFO nor a device.
        QFile file(strPath);
        const QFileInfo info(strPath);
        if (!info.exists())
            return ERefusal::Missing;
        if (!info.isFile())
            return ERefusal::NotRegular;
        if (!file.open(QIODevice::ReadOnly))
            return ERefusal::Unreadable;
        if (bWholeOnly && file.size() > nMaxBytes)
            return ERefusal::TooLarge;
        baData = file.read(nMaxBytes);
        return ERefusal::None;
    }
    // The type is decided on the opened object, not on the name: a file
    // swapped for a FIFO between a check and the open must still not block,
    // so the open never waits.
    const QByteArray baName = QFile::encodeName(strPath);
    const int fd = ::open(baName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ERefusal::Missing : ERefusal::Unreadable;
    ERefusal eWhy = ERefusal::None;
    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        eWhy = ERefusal::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        eWhy = ERefusal::NotRegular;
    } else if (bWholeOnly && st.st_size > nMaxBytes) {
        eWhy = ERefusal::TooLarge;
    } else {
        const qint64 nWanted = qMin<qint64>(st.st_size, nMaxBytes);
        baData.resize(qsizetype(nWanted));
        qsizetype nDone = 0;
        while (nDone < baData.size()) {
            const ssize_t n = ::read(fd, baData.data() + nDone, size_t(baData.size() - nDone));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                eWhy = ERefusal::Unreadable;
            if (n <= 0)
                break;
            nDone += n;
        }
        // A file that shrank while being read keeps what was there.
        baData.truncate(nDone);
    }
    ::close(fd);
    if (eWhy != ERefusal::None)
        baData.clear();
    return eWhy;
}
