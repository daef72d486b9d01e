#include "filecheck/rasterpicture.h"

#include <QBuffer>
#include <QImageReader>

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

} // namespace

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
    QBuffer buffer;
    buffer.setData(baData);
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
    const QSize declared = DeclaredSize(baData);
    if (!declared.isValid() || declared.isEmpty() || declared.width() > nMaxSide || declared.height() > nMaxSide)
        return QImage();
    if (format == EFormat::Ico && !IconEntriesWithin(baData, nMaxSide))
        return QImage();
    QBuffer buffer;
    buffer.setData(baData);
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
