#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "filecheck/checkedfile.h"

// Decodes a picture named from outside. Qt would pick a reader by content
// and ask it for the size first; for a vector or compressed document (an
// SVG, gzipped or not, under any name) that already inflates and parses the
// whole of it. Here the format is decided from the first bytes, and only the
// raster formats the programs use are decoded: PNG, JPEG, GIF, BMP, the
// PBM/PGM/PPM family and ICO. Everything else (SVG, gzip, XPM, XBM, ...) is
// refused at once, as is a picture whose header declares a side above the
// bound; what passes can be decoded at the size it is shown.
class CRasterPicture
{
public:
    enum class EFormat
    {
        None,
        Png,
        Jpeg,
        Gif,
        Bmp,
        Pnm,
        Ico
    };

    static constexpr int kMaxSide = 8192;

    // The format the first bytes announce; None for anything not accepted.
    static EFormat Sniff(const QByteArray &baData);

    // The size the header declares, read without decoding the pixels; an
    // invalid size when the format is refused or the header is bad. For a
    // GIF it is the logical screen every frame is drawn on.
    static QSize DeclaredSize(const QByteArray &baData);

    // The picture in baData, decoded at most at scaledTo (kept in
    // proportion, never enlarged) when that size is valid; a null image when
    // the format is refused, a declared side is above nMaxSide or the data
    // cannot be decoded. A GIF gives its first frame.
    static QImage Decode(const QByteArray &baData, const QSize &scaledTo = QSize(), int nMaxSide = kMaxSide);

    // The picture file at strPath through the checked reader (regular files
    // of at most nMaxBytes), then as Decode.
    static QImage Read(const QString &strPath, const QSize &scaledTo = QSize(),
                       qint64 nMaxBytes = CCheckedFile::kPictureBytes);
};
