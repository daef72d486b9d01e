#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The one door through which pictures, GIFs and videos named by a project,
// a profile or a setting come in. Such a path may name anything: a FIFO or
// a device would block the window in open(), a huge file would fill the
// memory. Only regular files pass, pictures and GIFs only up to a size.
class CPictureFile
{
public:
    static constexpr qint64 kMaxBytes = 32 * 1024 * 1024;
    // A picture that declares a larger side is refused before decoding.
    static constexpr int kMaxSide = 8192;

    // strPath names a regular file (after links); for videos, which the
    // media player reads as a stream.
    static bool IsRegularFile(const QString &strPath);

    // The bytes of a regular file of at most nMaxBytes, read without ever
    // waiting on a FIFO or a device; an empty array otherwise.
    static QByteArray ReadBytes(const QString &strPath, qint64 nMaxBytes = kMaxBytes);

    // A picture file, decoded at most at scaledTo (kept in proportion, never
    // enlarged) when that size is valid; a null image when the file is not a
    // regular file, too big, declares a side above kMaxSide or cannot be read.
    static QImage Read(const QString &strPath, const QSize &scaledTo = QSize());
};
