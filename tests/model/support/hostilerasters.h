#pragma once

// Raster pictures that are small on disk and costly to decode, shared by the
// tests of every path that reads a picture from outside. Made with Qt Core
// and Gui only, so that any test folder can use them.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QTest>

#include <array>

namespace hostile {

inline quint32 Crc32(const QByteArray &baData)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (char ch : baData)
        c = table[(c ^ uchar(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline QByteArray Big32(quint32 nValue)
{
    QByteArray ba(4, '\0');
    for (int i = 0; i < 4; ++i)
        ba[i] = char(nValue >> (8 * (3 - i)));
    return ba;
}

// A zlib stream of baPlain (qCompress without its 4-byte length).
inline QByteArray Zlib(const QByteArray &baPlain)
{
    return qCompress(baPlain, 9).mid(4);
}

// One PNG chunk with its length and checksum.
inline QByteArray PngChunk(const QByteArray &baType, const QByteArray &baData)
{
    return Big32(quint32(baData.size())) + baType + baData + Big32(Crc32(baType + baData));
}

inline QByteArray Encoded(const QImage &image, const char *pszFormat, bool bProgressive = false)
{
    QByteArray baData;
    QBuffer buffer(&baData);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, pszFormat);
    writer.setProgressiveScanWrite(bProgressive);
    return writer.write(image) ? baData : QByteArray();
}

// A PNG of nSide x nSide in one colour.
inline QByteArray PlainPng(int nSide = 1, const QColor &color = QColor(220, 20, 20))
{
    QImage image(nSide, nSide, QImage::Format_RGB32);
    image.fill(color);
    return Encoded(image, "png");
}

// baPng with nCount copies of baChunk right after its header chunk, where a
// decoder reads them before it says the picture's size.
inline QByteArray PngWithChunks(const QByteArray &baPng, const QByteArray &baChunk, int nCount)
{
    const qsizetype nAfterHeader = 8 + 8 + 13 + 4;
    return baPng.left(nAfterHeader) + baChunk.repeated(nCount) + baPng.mid(nAfterHeader);
}

// A compressed text chunk (zTXt) that inflates to nInflated bytes.
inline QByteArray ZtxtChunk(qsizetype nInflated)
{
    return PngChunk("zTXt", QByteArray("Comment\0\0", 9) + Zlib(QByteArray(nInflated, ' ')));
}

// A compressed international text chunk (iTXt) that inflates to nInflated
// bytes.
inline QByteArray ItxtChunk(qsizetype nInflated)
{
    return PngChunk("iTXt", QByteArray("Comment\0\1\0\0\0", 12) + Zlib(QByteArray(nInflated, ' ')));
}

// A plain text chunk (tEXt) of nBytes.
inline QByteArray TextChunk(qsizetype nBytes)
{
    return PngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(nBytes, 'x'));
}

// An icon whose one picture is baPng.
inline QByteArray IconHolding(const QByteArray &baPng, int nSide = 1)
{
    QByteArray baIco("\0\0\1\0\1\0", 6);
    QByteArray baEntry(16, '\0');
    baEntry[0] = char(nSide & 0xFF);
    baEntry[1] = char(nSide & 0xFF);
    baEntry[4] = 1;
    baEntry[6] = 32;
    const quint32 nBytes = quint32(baPng.size());
    const quint32 nOffset = 6 + 16;
    for (int i = 0; i < 4; ++i) {
        baEntry[8 + i] = char(nBytes >> (8 * i));
        baEntry[12 + i] = char(nOffset >> (8 * i));
    }
    return baIco + baEntry + baPng;
}

// A progressive JPEG of nSide x nSide in one colour.
inline QByteArray ProgressiveJpeg(int nSide = 16, const QColor &color = QColor(220, 20, 20))
{
    QImage image(nSide, nSide, QImage::Format_RGB32);
    image.fill(color);
    return Encoded(image, "jpeg", true);
}

// baJpeg with nExtra more scans before its end: copies of its last scan
// header, each with no coded data, as a scan bomb holds them.
inline QByteArray JpegWithScans(const QByteArray &baJpeg, int nExtra)
{
    const qsizetype nSos = baJpeg.lastIndexOf("\xFF\xDA");
    if (nSos < 0 || !baJpeg.endsWith("\xFF\xD9"))
        return QByteArray();
    const int nLength = uchar(baJpeg.at(nSos + 2)) << 8 | uchar(baJpeg.at(nSos + 3));
    const QByteArray baScan = baJpeg.mid(nSos, 2 + nLength);
    return baJpeg.left(baJpeg.size() - 2) + baScan.repeated(nExtra) + QByteArray("\xFF\xD9", 2);
}

// The markers of a JPEG of nWidth x nHeight with nComponents components and
// nothing else: all a reader needs to size its buffers.
inline QByteArray JpegFrameOnly(int nWidth, int nHeight, int nComponents)
{
    QByteArray baSof("\xFF\xC2", 2);
    const int nLength = 8 + 3 * nComponents;
    baSof.append(char(nLength >> 8)).append(char(nLength & 0xFF)).append(char(8));
    baSof.append(char(nHeight >> 8)).append(char(nHeight & 0xFF));
    baSof.append(char(nWidth >> 8)).append(char(nWidth & 0xFF)).append(char(nComponents));
    for (int c = 0; c < nComponents; ++c)
        baSof.append(char(c + 1)).append(char(0x11)).append(char(0));
    return QByteArray("\xFF\xD8", 2) + baSof + QByteArray("\xFF\xD9", 2);
}

} // namespace hostile

namespace hostile {

// A picture that costs far more to decode than it weighs, and whether the
// reader gives a picture for it (the one-pixel picture underneath, once the
// costly parts are left out) or refuses it before decoding.
struct SCase
{
    const char *pszName;
    QByteArray baData;
    bool bDecodes;
};

// The text chunks inflate to 32 MB (far more in the files this stands for)
// from a few kilobytes on disk; the JPEGs are refused on their markers.
inline QList<SCase> Cases()
{
    const QByteArray baPng = PlainPng();
    const QByteArray baZtxtPng = PngWithChunks(baPng, ZtxtChunk(4 * 1024 * 1024), 8);
    return {
        {"PNG with compressed text", baZtxtPng, true},
        {"PNG with international text", PngWithChunks(baPng, ItxtChunk(4 * 1024 * 1024), 8), true},
        {"PNG with 4000 plain texts", PngWithChunks(baPng, TextChunk(1000), 4000), true},
        {"PNG with a colour profile",
         PngWithChunks(baPng, PngChunk("iCCP", QByteArray("icc\0\0", 5) + Zlib(QByteArray(4 * 1024 * 1024, 'p'))), 8),
         true},
        {"ICO holding a PNG with compressed text", IconHolding(baZtxtPng), true},
        {"JPEG of 10000 scans", JpegWithScans(ProgressiveJpeg(), 10000), false},
        {"CMYK JPEG 8192 x 8192", JpegFrameOnly(8192, 8192, 4), false},
    };
}

// The columns baData and bDecodes of a test's table, a row per case.
inline void AddRows()
{
    QTest::addColumn<QByteArray>("baData");
    QTest::addColumn<bool>("bDecodes");
    for (const SCase &item : Cases())
        QTest::newRow(item.pszName) << item.baData << item.bDecodes;
}

// Writes baData to strPath; false when it could not.
inline bool Write(const QString &strPath, const QByteArray &baData)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(baData) == baData.size();
}

} // namespace hostile
