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
//
// The size is not the only cost. A PNG may carry text and other extra
// chunks that its decoder inflates before it says the picture's size, a
// thousand of them at megabytes each; those never reach Qt (PNGs inside an
// icon included): only the chunks that make the pixels do. A JPEG may hold
// thousands of scans that are decoded one after the other, or declare four
// components whose buffers the JPEG library keeps beside the picture; such
// a JPEG is refused on its markers.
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
    // The most a decoded picture takes: the largest side at 8 bytes a pixel
    // (a PNG of 16 bits a channel is decoded as such). Qt's own image
    // allocation limit is raised to it, so that Qt never refuses a picture
    // within the bounds here.
    static constexpr int kAllocationLimitMb = int(qint64(kMaxSide) * kMaxSide * 8 / (1024 * 1024));
    // A JPEG's width x height x components at most: an RGB picture at the
    // largest side. The JPEG library's buffers grow with the components, so
    // a four-component (CMYK) picture must be smaller.
    static constexpr qint64 kMaxJpegSamples = qint64(kMaxSide) * kMaxSide * 3;
    // Scans a JPEG may hold. A progressive picture has about ten, one
    // of four components a few more; each scan is decoded over the whole
    // picture.
    static constexpr int kMaxJpegScans = 64;

    // The format the first bytes announce; None for anything not accepted.
    static EFormat Sniff(const QByteArray &baData);

    // The size the header declares, read without decoding the pixels; an
    // invalid size when the format is refused or the header is bad. For a
    // GIF it is the logical screen every frame is drawn on.
    static QSize DeclaredSize(const QByteArray &baData);

    // What the decoder is given for baData: a PNG keeps only the chunks
    // that make its pixels (an icon's PNGs as well, the icon's directory
    // following), a JPEG must keep within the scans and samples above, and
    // the other formats pass as they are. Empty when refused.
    static QByteArray DecoderInput(const QByteArray &baData);

    // The scans of a JPEG, counted on its markers up to the end of the
    // first picture; -1 when the markers are broken.
    static int JpegScanCount(const QByteArray &baJpeg);

    // The picture in baData, decoded at most at scaledTo (kept in
    // proportion, never enlarged) when that size is valid; a null image when
    // the format is refused, a declared side is above nMaxSide or the data
    // cannot be decoded. A GIF gives its first frame.
    static QImage Decode(const QByteArray &baData, const QSize &scaledTo = QSize(), int nMaxSide = kMaxSide);

    // The picture file at strPath through the checked reader (regular files
    // of at most nMaxBytes), then as Decode.
    static QImage Read(const QString &strPath, const QSize &scaledTo = QSize(),
                       qint64 nMaxBytes = CCheckedFile::kPictureBytes);

private:
    // The size the decoder input (DecoderInput) declares; invalid when it
    // is empty.
    static QSize SizeOfInput(EFormat format, const QByteArray &baInput);
};
