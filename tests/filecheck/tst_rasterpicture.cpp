#include <QtTest>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include "fifowatchdog.h"
#include "hostilepictures.h"
#include "hostilerasters.h"
#include "filecheck/rasterpicture.h"

namespace {

using EFormat = CRasterPicture::EFormat;

// A GIF of one red pixel on a logical screen of nWidth x nHeight.
QByteArray Gif(int nWidth = 1, int nHeight = 1)
{
    QByteArray baGif("GIF89a");
    baGif.append(char(nWidth & 0xFF)).append(char(nWidth >> 8)).append(char(nHeight & 0xFF)).append(char(nHeight >> 8));
    // A global table of two colours, red and black.
    baGif.append(QByteArray("\x80\x00\x00\xFF\x00\x00\x00\x00\x00", 9));
    // One image of 1 x 1 at the top left, LZW minimum code size 2.
    baGif.append(QByteArray("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B", 16));
    return baGif;
}

QByteArray Encoded(const QImage &image, const char *pszFormat)
{
    QByteArray baData;
    QBuffer buffer(&baData);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, pszFormat);
    return writer.write(image) ? baData : QByteArray();
}

QImage Picture(int nWidth, int nHeight)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(QColor(200, 10, 10));
    return image;
}

} // namespace

class TestRasterPicture : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString Save(const QString &strName, const QByteArray &baData)
    {
        const QString strPath = m_dir->filePath(strName);
        QFile file(strPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(baData) != baData.size())
            return QString();
        return strPath;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // Every raster kind the programs use is read from a real file, whatever
    // its name, at full size and at the size it is shown.
    void accepted_data()
    {
        QTest::addColumn<QByteArray>("baData");
        QTest::addColumn<int>("nFormat");
        QTest::addColumn<QSize>("full");
        QTest::addColumn<QSize>("scaledTo");
        QTest::addColumn<QSize>("scaled");
        const QImage picture = Picture(40, 20);
        QTest::newRow("PNG") << Encoded(picture, "png") << int(EFormat::Png) << QSize(40, 20) << QSize(10, 10)
                             << QSize(10, 5);
        QTest::newRow("JPEG") << Encoded(picture, "jpeg") << int(EFormat::Jpeg) << QSize(40, 20) << QSize(20, 20)
                              << QSize(20, 10);
        QTest::newRow("BMP") << Encoded(picture, "bmp") << int(EFormat::Bmp) << QSize(40, 20) << QSize(10, 10)
                             << QSize(10, 5);
        QTest::newRow("PBM") << Encoded(picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), "pbm")
                             << int(EFormat::Pnm) << QSize(40, 20) << QSize(10, 10) << QSize(10, 5);
        QTest::newRow("PGM") << Encoded(picture, "pgm") << int(EFormat::Pnm) << QSize(40, 20) << QSize(10, 10)
                             << QSize(10, 5);
        QTest::newRow("PPM") << Encoded(picture, "ppm") << int(EFormat::Pnm) << QSize(40, 20) << QSize(10, 10)
                             << QSize(10, 5);
        QTest::newRow("ICO") << Encoded(Picture(32, 32), "ico") << int(EFormat::Ico) << QSize(32, 32) << QSize(16, 16)
                             << QSize(16, 16);
        QTest::newRow("GIF") << Gif() << int(EFormat::Gif) << QSize(1, 1) << QSize(10, 10) << QSize(1, 1);
        // Not enlarged: a smaller picture keeps its size.
        QTest::newRow("PNG below the shown size")
            << Encoded(picture, "png") << int(EFormat::Png) << QSize(40, 20) << QSize(400, 400) << QSize(40, 20);
    }

    void accepted()
    {
        QFETCH(QByteArray, baData);
        QFETCH(int, nFormat);
        QFETCH(QSize, full);
        QFETCH(QSize, scaledTo);
        QFETCH(QSize, scaled);
        QVERIFY(!baData.isEmpty());
        QCOMPARE(int(CRasterPicture::Sniff(baData)), nFormat);
        QCOMPARE(CRasterPicture::DeclaredSize(baData), full);
        // Named as something else: the name plays no part.
        const QString strPath = Save(QStringLiteral("picture.dat"), baData);
        const QImage image = CRasterPicture::Read(strPath);
        QCOMPARE(image.size(), full);
        // The picture itself, not a blank of its size (the grey and
        // black-and-white kinds have no red to show).
        const QRgb rgb = image.pixel(0, 0);
        if (QByteArray(QTest::currentDataTag()) == "PBM")
            QCOMPARE(qGray(rgb), 0);
        else if (QByteArray(QTest::currentDataTag()) == "PGM")
            QVERIFY2(qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb) && qRed(rgb) > 0 && qRed(rgb) < 255,
                     qPrintable(QString::number(rgb, 16)));
        else
            QVERIFY2(qRed(rgb) > 150 && qGreen(rgb) < 80 && qBlue(rgb) < 80, qPrintable(QString::number(rgb, 16)));
        QCOMPARE(CRasterPicture::Read(strPath, scaledTo).size(), scaled);
    }

    // Vector and compressed documents and every other format are refused on
    // their first bytes, under a picture's name, without being parsed; so
    // are pictures whose header declares a side above the bound, and files
    // that are no regular files.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("baData");
        QTest::addColumn<QString>("strName");
        QTest::addColumn<int>("nSniffed");
        QTest::newRow("gzip SVG named .png")
            << Gzipped(PaddedSvg(10, 4 * 1024 * 1024)) << QStringLiteral("bomb.png") << int(EFormat::None);
        QTest::newRow("gzip SVG named .gif")
            << Gzipped(PaddedSvg(10, 1024)) << QStringLiteral("bomb.gif") << int(EFormat::None);
        QTest::newRow("plain SVG named .jpg") << PaddedSvg(10, 16) << QStringLiteral("plain.jpg") << int(EFormat::None);
        QTest::newRow("XPM") << Encoded(Picture(4, 4), "xpm") << QStringLiteral("picture.xpm") << int(EFormat::None);
        QTest::newRow("XBM") << Encoded(Picture(8, 8).convertToFormat(QImage::Format_Mono), "xbm")
                             << QStringLiteral("picture.png") << int(EFormat::None);
        QTest::newRow("cursor") <<
            [] {
                QByteArray baIco = Encoded(Picture(16, 16), "ico");
                baIco[2] = 2;
                return baIco;
            }() << QStringLiteral("cursor.ico")
                                << int(EFormat::None);
        QTest::newRow("text") << QByteArray("not a picture at all") << QStringLiteral("text.png") << int(EFormat::None);
        QTest::newRow("empty") << QByteArray() << QStringLiteral("empty.png") << int(EFormat::None);
        QTest::newRow("PNG signature only")
            << Encoded(Picture(4, 4), "png").left(12) << QStringLiteral("cut.png") << int(EFormat::Png);
        QTest::newRow("PNG 8193 wide") << Encoded(QImage(8193, 1, QImage::Format_Mono), "png")
                                       << QStringLiteral("wide.png") << int(EFormat::Png);
        QTest::newRow("JPEG 8193 high") << Encoded(Picture(1, 8193), "jpeg") << QStringLiteral("tall.jpg")
                                        << int(EFormat::Jpeg);
        QTest::newRow("PGM header 60000 x 60000") << QByteArray("P5\n60000 60000\n255\n") + QByteArray(64, '\0')
                                                  << QStringLiteral("huge.pgm") << int(EFormat::Pnm);
        QTest::newRow("BMP header 9000 x 9000") << [] {
            QByteArray baBmp = Encoded(Picture(4, 4), "bmp");
            for (int nAt : {18, 22}) {
                baBmp[nAt] = char(9000 & 0xFF);
                baBmp[nAt + 1] = char(9000 >> 8);
            }
            return baBmp;
        }() << QStringLiteral("huge.bmp") << int(EFormat::Bmp);
        QTest::newRow("GIF screen 9000 x 9000") << Gif(9000, 9000) << QStringLiteral("huge.gif") << int(EFormat::Gif);
        QTest::newRow("GIF screen 0 x 0") << Gif(0, 0) << QStringLiteral("none.gif") << int(EFormat::Gif);
        QTest::newRow("ICO holding a bitmap of 9000 x 9000") << [] {
            QByteArray baIco = Encoded(Picture(16, 16), "ico");
            const int nAt = uchar(baIco[18]) | uchar(baIco[19]) << 8;
            for (int nField : {4, 8}) {
                const quint32 nValue = nField == 4 ? 9000 : 18000;
                for (int i = 0; i < 4; ++i)
                    baIco[nAt + nField + i] = char(nValue >> (8 * i));
            }
            return baIco;
        }() << QStringLiteral("huge.ico") << int(EFormat::Ico);
        // Pictures of a real icon do not overlap: thousands of entries
        // naming the same bytes would have them walked thousands of times.
        QTest::newRow("ICO whose two entries name the same PNG") << [] {
            QByteArray baIco = hostile::IconHolding(hostile::PlainPng());
            baIco[4] = 2;
            baIco.insert(6 + 16, baIco.mid(6, 16));
            for (int nEntry : {6, 22}) {
                const quint32 nOffset = 6 + 2 * 16;
                for (int i = 0; i < 4; ++i)
                    baIco[nEntry + 12 + i] = char(nOffset >> (8 * i));
            }
            return baIco;
        }() << QStringLiteral("twice.ico") << int(EFormat::Ico);
    }

    void refused()
    {
        QFETCH(QByteArray, baData);
        QFETCH(QString, strName);
        QFETCH(int, nSniffed);
        QVERIFY(!baData.isEmpty() || strName == QLatin1String("empty.png"));
        QCOMPARE(int(CRasterPicture::Sniff(baData)), nSniffed);
        QVERIFY(CRasterPicture::Decode(baData).isNull());
        QVERIFY(CRasterPicture::Decode(baData, QSize(24, 24)).isNull());
        const QString strPath = Save(strName, baData);
        QVERIFY(!strPath.isEmpty());
        QVERIFY(CRasterPicture::Read(strPath).isNull());
    }

    // Pictures that cost far more than they weigh: the text and profile
    // chunks never reach the decoder (what it is given holds the pixels and
    // no more), and the JPEGs are refused on their markers, before decoding.
    void hostile_data() { hostile::AddRows(); }

    void hostile()
    {
        QFETCH(QByteArray, baData);
        QFETCH(bool, bDecodes);
        QVERIFY(!baData.isEmpty());
        const QByteArray baInput = CRasterPicture::DecoderInput(baData);
        const QString strPath = Save(QStringLiteral("hostile.png"), baData);
        if (!bDecodes) {
            QVERIFY(baInput.isEmpty());
            QVERIFY(!CRasterPicture::DeclaredSize(baData).isValid());
            QVERIFY(CRasterPicture::Decode(baData).isNull());
            QVERIFY(CRasterPicture::Read(strPath, QSize(24, 24)).isNull());
            return;
        }
        // The picture and its container, a few hundred bytes at most.
        QVERIFY2(baInput.size() < 512, qPrintable(QString::number(baInput.size())));
        for (const char *pszType : {"zTXt", "iTXt", "tEXt", "iCCP"})
            QVERIFY(!baInput.contains(pszType));
        QCOMPARE(CRasterPicture::DeclaredSize(baData), QSize(1, 1));
        for (const QImage &image : {CRasterPicture::Decode(baData), CRasterPicture::Read(strPath),
                                    CRasterPicture::Read(strPath, QSize(24, 24))}) {
            QCOMPARE(image.size(), QSize(1, 1));
            QCOMPARE(image.pixelColor(0, 0), QColor(220, 20, 20));
        }
    }

    // A real progressive JPEG has a handful of scans and is read; one scan
    // past the bound is refused. Markers inside a segment (a thumbnail's
    // scans in an APP1) are not the picture's own.
    void jpegScans_data()
    {
        QTest::addColumn<QByteArray>("baData");
        QTest::addColumn<int>("nExtraScans");
        QTest::addColumn<bool>("bDecodes");
        const QByteArray baJpeg = hostile::ProgressiveJpeg();
        const int nScans = CRasterPicture::JpegScanCount(baJpeg);
        QTest::newRow("progressive as written") << baJpeg << 0 << true;
        QTest::newRow("at the bound") << hostile::JpegWithScans(baJpeg, CRasterPicture::kMaxJpegScans - nScans)
                                      << CRasterPicture::kMaxJpegScans - nScans << true;
        QTest::newRow("one past the bound")
            << hostile::JpegWithScans(baJpeg, CRasterPicture::kMaxJpegScans - nScans + 1)
            << CRasterPicture::kMaxJpegScans - nScans + 1 << false;
        QByteArray baThumbnail("\xFF\xE1", 2);
        const QByteArray baApp = QByteArray("Exif\0\0", 6) + QByteArray("\xFF\xDA\x00\x02", 4).repeated(200);
        baThumbnail.append(char((baApp.size() + 2) >> 8)).append(char((baApp.size() + 2) & 0xFF)).append(baApp);
        QTest::newRow("scan markers inside APP1") << baJpeg.left(2) + baThumbnail + baJpeg.mid(2) << 0 << true;
    }

    void jpegScans()
    {
        QFETCH(QByteArray, baData);
        QFETCH(int, nExtraScans);
        QFETCH(bool, bDecodes);
        const int nWritten = CRasterPicture::JpegScanCount(hostile::ProgressiveJpeg());
        // What Qt's writer makes of a progressive picture: several scans.
        QVERIFY2(nWritten > 2 && nWritten <= 16, qPrintable(QString::number(nWritten)));
        QCOMPARE(CRasterPicture::JpegScanCount(baData), nWritten + nExtraScans);
        const QImage image = CRasterPicture::Decode(baData);
        QCOMPARE(!image.isNull(), bDecodes);
        if (bDecodes) {
            QCOMPARE(image.size(), QSize(16, 16));
            const QColor centre = image.pixelColor(8, 8);
            QVERIFY2(centre.red() > 180 && centre.green() < 60 && centre.blue() < 60, qPrintable(centre.name()));
        }
    }

    // Width x height x components within the bound of an RGB picture at
    // the largest side; four components must keep to a smaller side.
    void jpegSamples_data()
    {
        QTest::addColumn<int>("nSide");
        QTest::addColumn<int>("nComponents");
        QTest::addColumn<bool>("bPasses");
        QTest::newRow("RGB at the largest side") << 8192 << 3 << true;
        QTest::newRow("grey at the largest side") << 8192 << 1 << true;
        QTest::newRow("CMYK at the largest side") << 8192 << 4 << false;
        QTest::newRow("CMYK 7094") << 7094 << 4 << true;
        QTest::newRow("CMYK 7095") << 7095 << 4 << false;
    }

    void jpegSamples()
    {
        QFETCH(int, nSide);
        QFETCH(int, nComponents);
        QFETCH(bool, bPasses);
        QCOMPARE(!CRasterPicture::DecoderInput(hostile::JpegFrameOnly(nSide, nSide, nComponents)).isEmpty(), bPasses);
    }

    // The largest picture the reader accepts is decoded: Qt's own limit on
    // an image's memory does not refuse it first.
    void largestPictureIsDecoded()
    {
        QImage picture(CRasterPicture::kMaxSide, CRasterPicture::kMaxSide, QImage::Format_ARGB32);
        picture.fill(QColor(0, 0, 255, 128));
        picture.setPixelColor(CRasterPicture::kMaxSide - 1, CRasterPicture::kMaxSide - 1, QColor(255, 0, 0, 255));
        const QByteArray baPng = Encoded(picture, "png");
        picture = QImage();
        QVERIFY(!baPng.isEmpty());
        const QImage image = CRasterPicture::Decode(baPng);
        QCOMPARE(image.size(), QSize(CRasterPicture::kMaxSide, CRasterPicture::kMaxSide));
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(image.pixelColor(CRasterPicture::kMaxSide - 1, CRasterPicture::kMaxSide - 1), QColor(255, 0, 0, 255));
    }

    void fifoIsRefusedAtOnce()
    {
        CFifoWatchdog fifo(m_dir->filePath(QStringLiteral("pipe.png")));
        QVERIFY(fifo.Made());
        QVERIFY(CRasterPicture::Read(m_dir->filePath(QStringLiteral("pipe.png"))).isNull());
        QVERIFY(!fifo.Fired());
    }

    // A picture above the file ceiling is not read, one at it is.
    void fileCeiling()
    {
        const QByteArray baPng = Encoded(Picture(4, 4), "png");
        const QString strPath = Save(QStringLiteral("p.png"), baPng);
        QCOMPARE(CRasterPicture::Read(strPath, QSize(), baPng.size()).size(), QSize(4, 4));
        QVERIFY(CRasterPicture::Read(strPath, QSize(), baPng.size() - 1).isNull());
    }
};

QTEST_GUILESS_MAIN(TestRasterPicture)
#include "tst_rasterpicture.moc"
