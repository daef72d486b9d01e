#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "filecheck/checkedfile.h"
#include "filecheck/rasterpicture.h"

// The one door through which pictures, GIFs and videos named by a project,
// a profile or a setting come in. Such a path may name anything: a FIFO or
// a device would block the window in open(), a huge file would fill the
// memory, a compressed vector document under a picture's name would inflate
// to gigabytes. Only regular files pass, pictures and GIFs only up to a size
// and only in the raster formats the program uses.
class CPictureFile
{
public:
    static constexpr qint64 kMaxBytes = CCheckedFile::kPictureBytes;
    // A picture that declares a larger side is refused before decoding.
    static constexpr int kMaxSide = CRasterPicture::kMaxSide;

    // strPath names a regular file (after links); for videos, which the
    // media player reads as a stream.
    static bool IsRegularFile(const QString &strPath);

    // The bytes of a regular file of at most nMaxBytes, read without ever
    // waiting on a FIFO or a device; an empty array otherwise.
    static QByteArray ReadBytes(const QString &strPath, qint64 nMaxBytes = kMaxBytes);

    // A picture file, decoded at most at scaledTo (kept in proportion, never
    // enlarged) when that size is valid; a null image when the file is not a
    // regular file, too big, not one of the raster formats, declares a side
    // above kMaxSide or cannot be read.
    static QImage Read(const QString &strPath, const QSize &scaledTo = QSize());
};
