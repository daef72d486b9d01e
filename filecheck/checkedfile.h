#pragma once

#include <QByteArray>
#include <QString>

// Reads a file named by a project, a profile, a setting or the command line.
// Such a path may name anything: a FIFO or a device would block the window
// in open() or read() for ever, /dev/zero or a sparse file of terabytes
// would fill the memory. Only regular files pass (after links), opened
// without waiting and checked again once open, and only up to a ceiling
// chosen by the caller. A refused file reads exactly as an unreadable one;
// a caller that tells the user asks for the reason too.
// Paths into the program's resources (":/") are read as they are.
class CCheckedFile
{
public:
    // Why a read gave nothing.
    enum class ERefusal
    {
        None,       // read
        Missing,    // nothing of that name
        NotRegular, // a folder, a FIFO, a device or a socket
        TooLarge,   // over the caller's ceiling
        Unreadable  // no permission, or the read itself failed
    };

    // Projects and profiles: far above any real one.
    static constexpr qint64 kDocumentBytes = 256LL * 1024 * 1024;
    // Settings files and text tables.
    static constexpr qint64 kTextBytes = 16LL * 1024 * 1024;
    // Pictures and GIFs.
    static constexpr qint64 kPictureBytes = 32LL * 1024 * 1024;

    // strPath names a regular file (after links) or a resource.
    static bool IsRegularFile(const QString &strPath);

    // The whole file into baData; false with baData empty when the path
    // names no regular file, the file is larger than nMaxBytes or it
    // cannot be read. An empty regular file reads as true. pWhy, when
    // given, receives the reason.
    static bool Read(const QString &strPath, qint64 nMaxBytes, QByteArray &baData, ERefusal *pWhy = nullptr);

    // At most the first nMaxBytes of a regular file of any size; false as
    // for Read when the path names no regular file or cannot be read.
    static bool ReadHead(const QString &strPath, qint64 nMaxBytes, QByteArray &baData);

private:
    static ERefusal ReadFile(const QString &strPath, qint64 nMaxBytes, bool bWholeOnly, QByteArray &baData);
};
