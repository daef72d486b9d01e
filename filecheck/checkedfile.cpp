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

bool CCheckedFile::Read(const QString &strPath, qint64 nMaxBytes, QByteArray &baData)
{
    return ReadFile(strPath, nMaxBytes, true, baData);
}

bool CCheckedFile::ReadHead(const QString &strPath, qint64 nMaxBytes, QByteArray &baData)
{
    return ReadFile(strPath, nMaxBytes, false, baData);
}

bool CCheckedFile::ReadFile(const QString &strPath, qint64 nMaxBytes, bool bWholeOnly, QByteArray &baData)
{
    baData.clear();
    if (strPath.isEmpty() || nMaxBytes < 0)
        return false;
    if (IsResource(strPath)) {
        // Compiled into the program: neither a FIFO nor a device.
        QFile file(strPath);
        if (!QFileInfo(strPath).isFile() || !file.open(QIODevice::ReadOnly))
            return false;
        if (bWholeOnly && file.size() > nMaxBytes)
            return false;
        baData = file.read(nMaxBytes);
        return true;
    }
    // The type is decided on the opened object, not on the name: a file
    // swapped for a FIFO between a check and the open must still not block,
    // so the open never waits.
    const QByteArray baName = QFile::encodeName(strPath);
    const int fd = ::open(baName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    bool bOk = false;
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (!bWholeOnly || st.st_size <= nMaxBytes)) {
        const qint64 nWanted = qMin<qint64>(st.st_size, nMaxBytes);
        baData.resize(qsizetype(nWanted));
        qsizetype nDone = 0;
        bOk = true;
        while (nDone < baData.size()) {
            const ssize_t n = ::read(fd, baData.data() + nDone, size_t(baData.size() - nDone));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                bOk = false;
            if (n <= 0)
                break;
            nDone += n;
        }
        // A file that shrank while being read keeps what was there.
        baData.truncate(nDone);
    }
    ::close(fd);
    if (!bOk)
        baData.clear();
    return bOk;
}
