#include "filecheck/rasterpicture.h"

#include <QBuffer>
#include <QImageReader>

#include <limits>

namespace {

const char *QtFormat(CRasterPicture::EFormat format)
{
    switch (format) {
    case CRasterPicture::EFormat::Png:
        return "png";
    case CRasterPicture::EFormat::Jpeg:
        return "jpeg";
    case CRasterPicture::EFormat::Gif:
        return "gif";
    case CRasterPicture::EFormat::Bmp:
        return "bmp";
    case CRasterPicture::EFormat::Pnm:
        return "ppm";
    case CRasterPicture::EFormat::Ico:
        return "ico";
    case CRasterPicture::EFormat::None:
        break;
    }
    return nullptr;
}

quint32 Little(const QByteArray &baData, qsizetype nAt, int nBytes)
{
    quint32 nValue = 0;
    for (int i = nBytes - 1; i >= 0; --i)
        nValue = nValue << 8 | uchar(baData.at(nAt + i));
    return nValue;
}

quint32 Big32(const QByteArray &baData, qsizetype nAt)
{
    quint32 nValue = 0;
    for (int i = 0; i < 4; ++i)
        nValue = nValue << 8 | uchar(baData.at(nAt + i));
    return nValue;
}

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

// An icon's directory gives each picture's side in one byte, but the
// pictures (bitmaps or PNGs) declare their own sizes, which its reader
// follows: each must keep within the bound too.
bool IconEntriesWithin(const QByteArray &baData, int nMaxSide)
{
    const quint32 nCount = Little(baData, 4, 2);
    if (nCount == 0 || baData.size() < 6 + qsizetype(nCount) * 16)
        return false;
    for (quint32 i = 0; i < nCount; ++i) {
        const qsizetype nEntry = 6 + qsizetype(i) * 16;
        const quint32 nOffset = Little(baData, nEntry + 12, 4);
        if (qsizetype(nOffset) + 24 > baData.size())
            continue;
        qint64 nWidth = 0;
        qint64 nHeight = 0;
        if (baData.mid(nOffset, 8) == kPngSignature) {
            nWidth = Big32(baData, nOffset + 16);
            nHeight = Big32(baData, nOffset + 20);
        } else {
            // A bitmap header, whose height counts the mask as well.
            nWidth = qint32(Little(baData, nOffset + 4, 4));
            nHeight = qint32(Little(baData, nOffset + 8, 4)) / 2;
        }
        if (nWidth > nMaxSide || nHeight > nMaxSide || nWidth < -nMaxSide || nHeight < -nMaxSide)
            return false;
    }
    return true;
}

bool IsPnmSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '#';
}

quint32 Big16(const QByteArray &baData, qsizetype nAt)
{
    return quint32(uchar(baData.at(nAt))) << 8 | uchar(baData.at(nAt + 1));
}

// The chunks a PNG's pixels are made of, and the small fixed-size ones that
// say how to show them (each only at its own length, so that none can make
// the decoder inflate or allocate anything). Text, colour profiles and
// every other chunk are left out: a compressed one is inflated in full
// before the decoder even gives the size.
bool IsPixelChunk(const QByteArray &baType, quint32 nLength)
{
    if (baType == "IHDR" || baType == "PLTE" || baType == "IDAT" || baType == "IEND" || baType == "tRNS")
        return true;
    if (baType == "gAMA")
        return nLength == 4;
    if (baType == "sRGB")
        return nLength == 1;
    if (baType == "cHRM")
        return nLength == 32;
    if (baType == "pHYs")
        return nLength == 9;
    return false;
}

// A PNG with its pixel chunks only, each copied as it was (its checksum
// included); empty when it does not begin with a header chunk. A chunk cut
// short by the end of the data ends the copy (the pixel data it holds is
// kept, as the decoder reads a cut picture as far as it goes).
QByteArray PngPixelChunks(const QByteArray &baPng)
{
    if (!baPng.startsWith(kPngSignature) || baPng.size() < 8 + 12 || baPng.mid(12, 4) != "IHDR")
        return QByteArray();
    QByteArray baOut = kPngSignature;
    baOut.reserve(baPng.size());
    qsizetype nAt = kPngSignature.size();
    while (nAt + 12 <= baPng.size()) {
        const quint32 nLength = Big32(baPng, nAt);
        const QByteArray baType = baPng.mid(nAt + 4, 4);
        const qint64 nEnd = qint64(nAt) + 12 + nLength;
        if (nEnd > baPng.size()) {
            if (baType == "IDAT")
                baOut.append(baPng.mid(nAt));
            break;
        }
        if (IsPixelChunk(baType, nLength))
            baOut.append(baPng.mid(nAt, qsizetype(nEnd - nAt)));
        if (baType == "IEND")
            break;
        nAt = qsizetype(nEnd);
    }
    return baOut;
}

// What a JPEG's markers say, up to the end of its first picture.
struct SJpegShape
{
    int nScans = 0;
    qint64 nWidth = 0;
    qint64 nHeight = 0;
    int nComponents = 0;
    bool bBroken = false;
};

// Walks the segments by their lengths (a thumbnail inside an APP segment
// is skipped with it) and each scan's coded data up to the next marker,
// which inside coded data is any 0xFF not followed by 0x00 (a stuffed byte),
// a restart marker or another 0xFF (fill). Counting stops one scan past
// nMaxScans: the rest is not looked at.
SJpegShape JpegShape(const QByteArray &baJpeg, int nMaxScans)
{
    SJpegShape shape;
    const qsizetype nSize = baJpeg.size();
    const uchar *pData = reinterpret_cast<const uchar *>(baJpeg.constData());
    qsizetype nAt = 2;
    while (nAt < nSize) {
        // Bytes between segments are skipped up to the next marker, as
        // the decoder does.
        while (nAt < nSize && pData[nAt] != 0xFF)
            ++nAt;
        while (nAt < nSize && pData[nAt] == 0xFF)
            ++nAt;
        if (nAt >= nSize)
            break;
        const uchar cMarker = pData[nAt++];
        if (cMarker == 0xD9)
            break;
        if (cMarker == 0x01 || cMarker == 0xD8 || (cMarker >= 0xD0 && cMarker <= 0xD7))
            continue;
        if (nAt + 2 > nSize)
            break;
        const qsizetype nLength = qsizetype(Big16(baJpeg, nAt));
        if (nLength < 2) {
            shape.bBroken = true;
            return shape;
        }
        const bool bFrame = cMarker >= 0xC0 && cMarker <= 0xCF && cMarker != 0xC4 && cMarker != 0xC8 && cMarker != 0xCC;
        if (bFrame && nLength >= 8 && nAt + 8 <= nSize) {
            shape.nHeight = Big16(baJpeg, nAt + 3);
            shape.nWidth = Big16(baJpeg, nAt + 5);
            shape.nComponents = pData[nAt + 7];
        }
        nAt += nLength;
        if (cMarker != 0xDA)
            continue;
        if (++shape.nScans > nMaxScans)
            return shape;
        while (nAt + 1 < nSize) {
            if (pData[nAt] == 0xFF) {
                const uchar cNext = pData[nAt + 1];
                if (cNext != 0x00 && cNext != 0xFF && !(cNext >= 0xD0 && cNext <= 0xD7))
                    break;
            }
            ++nAt;
        }
    }
    return shape;
}

// An icon whose PNGs keep their pixel chunks only: the directory is
// written again with each picture's new length and place; bitmaps pass as
// they are. Empty when the directory does not fit in the data, or when the
// pictures it names together are longer than the data: in a real icon they
// do not overlap, and an icon of thousands of entries naming the same
// megabytes must not be copied or walked thousands of times.
QByteArray IconWithPixelChunks(const QByteArray &baIco)
{
    const quint32 nCount = Little(baIco, 4, 2);
    const qsizetype nDirectoryEnd = 6 + qsizetype(nCount) * 16;
    if (nCount == 0 || baIco.size() < nDirectoryEnd)
        return QByteArray();
    QByteArray baOut = baIco.left(nDirectoryEnd);
    qint64 nNamed = nDirectoryEnd;
    for (quint32 i = 0; i < nCount; ++i) {
        const qsizetype nEntry = 6 + qsizetype(i) * 16;
        const qint64 nOffset = Little(baIco, nEntry + 12, 4);
        const qint64 nBytes =
            nOffset < baIco.size() ? qMin<qint64>(Little(baIco, nEntry + 8, 4), baIco.size() - nOffset) : 0;
        nNamed += nBytes;
        if (nNamed > baIco.size())
            return QByteArray();
        QByteArray baPicture = baIco.mid(qsizetype(nOffset), qsizetype(nBytes));
        if (baPicture.startsWith(kPngSignature))
            baPicture = PngPixelChunks(baPicture);
        const quint32 nNewOffset = quint32(baOut.size());
        const quint32 nNewBytes = quint32(baPicture.size());
        for (int b = 0; b < 4; ++b) {
            baOut[nEntry + 8 + b] = char(nNewBytes >> (8 * b));
            baOut[nEntry + 12 + b] = char(nNewOffset >> (8 * b));
        }
        baOut.append(baPicture);
    }
    return baOut;
}

// Qt's limit is process-wide and counted in megabytes; it is set before
// every read so that no other code lowers it under the reader.
void ApplyAllocationLimit()
{
    if (QImageReader::allocationLimit() != CRasterPicture::kAllocationLimitMb)
        QImageReader::setAllocationLimit(CRasterPicture::kAllocationLimitMb);
}

} // namespace

QByteArray CRasterPicture::DecoderInput(const QByteArray &baData)
{
    switch (Sniff(baData)) {
    case EFormat::None:
        return QByteArray();
    case EFormat::Png:
        return PngPixelChunks(baData);
    case EFormat::Ico:
        return IconWithPixelChunks(baData);
    case EFormat::Jpeg: {
        const SJpegShape shape = JpegShape(baData, kMaxJpegScans);
        if (shape.bBroken || shape.nScans > kMaxJpegScans ||
            shape.nWidth * shape.nHeight * shape.nComponents > kMaxJpegSamples)
            return QByteArray();
        return baData;
    }
    case EFormat::Gif:
    case EFormat::Bmp:
    case EFormat::Pnm:
        break;
    }
    return baData;
}

int CRasterPicture::JpegScanCount(const QByteArray &baJpeg)
{
    if (Sniff(baJpeg) != EFormat::Jpeg)
        return -1;
    const SJpegShape shape = JpegShape(baJpeg, std::numeric_limits<int>::max() - 1);
    return shape.bBroken ? -1 : shape.nScans;
}

CRasterPicture::EFormat CRasterPicture::Sniff(const QByteArray &baData)
{
    if (baData.startsWith(kPngSignature))
        return EFormat::Png;
    if (baData.startsWith("\xFF\xD8\xFF"))
        return EFormat::Jpeg;
    if (baData.size() >= 13 && (baData.startsWith("GIF87a") || baData.startsWith("GIF89a")))
        return EFormat::Gif;
    if (baData.size() >= 26 && baData.startsWith("BM"))
        return EFormat::Bmp;
    if (baData.size() >= 3 && baData.at(0) == 'P' && baData.at(1) >= '1' && baData.at(1) <= '6' &&
        IsPnmSpace(baData.at(2)))
        return EFormat::Pnm;
    // Type 1 is an icon; type 2, a cursor, is not a picture the programs use.
    if (baData.size() >= 22 && baData.startsWith(QByteArray("\0\0\1\0", 4)))
        return EFormat::Ico;
    return EFormat::None;
}

QSize CRasterPicture::DeclaredSize(const QByteArray &baData)
{
    const EFormat format = Sniff(baData);
    if (format == EFormat::None)
        return QSize();
    // A GIF's frames are drawn on its logical screen, which is what the
    // decoder allocates whatever the frames declare.
    if (format == EFormat::Gif)
        return QSize(int(Little(baData, 6, 2)), int(Little(baData, 8, 2)));
    return SizeOfInput(format, DecoderInput(baData));
}

QSize CRasterPicture::SizeOfInput(EFormat format, const QByteArray &baInput)
{
    if (baInput.isEmpty())
        return QSize();
    if (format == EFormat::Gif)
        return QSize(int(Little(baInput, 6, 2)), int(Little(baInput, 8, 2)));
    ApplyAllocationLimit();
    QBuffer buffer;
    buffer.setData(baInput);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QtFormat(format));
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    return reader.size();
}

QImage CRasterPicture::Decode(const QByteArray &baData, const QSize &scaledTo, int nMaxSide)
{
    const EFormat format = Sniff(baData);
    if (format == EFormat::None)
        return QImage();
    const QByteArray baInput = DecoderInput(baData);
    const QSize declared = SizeOfInput(format, baInput);
    if (!declared.isValid() || declared.isEmpty() || declared.width() > nMaxSide || declared.height() > nMaxSide)
        return QImage();
    if (format == EFormat::Ico && !IconEntriesWithin(baInput, nMaxSide))
        return QImage();
    ApplyAllocationLimit();
    QBuffer buffer;
    buffer.setData(baInput);
    buffer.open(QIODevice::ReadOnly);
    // The format is forced: no other reader is ever asked.
    QImageReader reader(&buffer, QtFormat(format));
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    if (scaledTo.isValid() && !scaledTo.isEmpty() &&
        (declared.width() > scaledTo.width() || declared.height() > scaledTo.height()))
        reader.setScaledSize(declared.scaled(scaledTo, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

QImage CRasterPicture::Read(const QString &strPath, const QSize &scaledTo, qint64 nMaxBytes)
{
    QByteArray baData;
    if (!CCheckedFile::Read(strPath, nMaxBytes, baData))
        return QImage();
    return Decode(baData, scaledTo);
}
