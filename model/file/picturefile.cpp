#include "model/file/picturefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool CPictureFile::IsRegularFile(const QString &strPath)
{
    return !strPath.isEmpty() && QFileInfo(strPath).isFile();
}

QByteArray CPictureFile::ReadBytes(const QString &strPath, qint64 nMaxBytes)
{
    if (!IsRegularFile(strPath))
        return QByteArray();
    // The check above and the open below are two steps; a file swapped for
    // a FIFO in between must still not block, so the open never waits and
    // the opened object is checked again.
    const QByteArray baName = QFile::encodeName(strPath);
    const int fd = ::open(baName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray baData;
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= nMaxBytes) {
        baData.resize(qsizetype(st.st_size));
        qsizetype nDone = 0;
        while (nDone < baData.size()) {
            const ssize_t n = ::read(fd, baData.data() + nDone, size_t(baData.size() - nDone));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            nDone += n;
        }
        // A file that shrank while being read keeps what was there.
        baData.truncate(nDone);
    }
    ::close(fd);
    return baData;
}

QImage CPictureFile::Read(const QString &strPath, const QSize &scaledTo)
{
    QByteArray baData = ReadBytes(strPath);
    if (baData.isEmpty())
        return QImage();
    QBuffer buffer(&baData);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (declared.width() > kMaxSide || declared.height() > kMaxSide)
        return QImage();
    if (scaledTo.isValid() && !scaledTo.isEmpty() && declared.isValid() &&
        (declared.width() > scaledTo.width() || declared.height() > scaledTo.height()))
        reader.setScaledSize(declared.scaled(scaledTo, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}
