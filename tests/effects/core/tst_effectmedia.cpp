/*
 * Builds small GIFs and pictures in a temporary folder, has the matrix effects load them, and
 * compares the steps that come out colour by colour. In most of the tests an effect is attached to
 * a CEffectGenerator, Generate() reads the media, and Result() fetches what one target shows at
 * one step. Targets are numbered row by row, and each GIF frame or recorded video frame becomes
 * one step. Limits and failures are covered too: GIFs too costly to decode, a cancelled load and a
 * missing picture. The GIF writer is checked separately by reading its output back with
 * QImageReader.
 */
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "effects/core/effectcolorfixture.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/matrixgifeffect.h"
#include "effects/core/matrixmediaeffect.h"
#include "framecheck.h"
#include "effects/core/gifwriter.h"

namespace {

// Gives each frame its own colour, so a skipped or swapped frame shows up in a comparison. Red and
// green stay within 0 to 255 for i from 0 to 12; from 13 on red passes 255 and qRgb keeps only the
// low byte. Frame 9, the highest used here, is (185, 70, 77).
QRgb FrameColour(int i)
{
    return qRgb(20 * i + 5, 250 - 20 * i, (37 * i) % 256);
}

QImage Solid(int nWidth, int nHeight, QRgb rgb)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(rgb);
    return image;
}

// Reads the colour of target t at step i. Neither index is checked against the step count, so
// tests compare stepCount before they loop over steps.
RgbwColor Result(const CEffectGenerator &generator, int t, int i)
{
    const CEffectColorFixture *p = generator.colorTargets.at(t);
    return RgbwColor{p->pResultRed[i], p->pResultGreen[i], p->pResultBlue[i], p->pResultWhite[i]};
}

// Turns a picture colour into the expected target colour. White is 0 because media colours are
// expected to arrive in red, green and blue alone, even for pure white.
RgbwColor Colour(QRgb rgb)
{
    return RgbwColor{static_cast<unsigned char>(qRed(rgb)), static_cast<unsigned char>(qGreen(rgb)),
                     static_cast<unsigned char>(qBlue(rgb)), 0};
}

// A media effect on a rows x columns matrix, attached.
CMatrixMediaEffect *AttachMedia(CEffectGenerator &generator, int nRows, int nColumns, int nKind, const QString &strPath)
{
    // The target count has to match the matrix, one target per cell, and is set before the effect
    // is attached.
    generator.targetCount = nRows * nColumns;
    auto *pMedia = new CMatrixMediaEffect(nRows, nColumns, 120, false, true, false);
    // The tests use kind 0 for a still picture, 1 for a GIF and 2 for recorded video frames.
    pMedia->mediaKind = nKind;
    pMedia->mediaPath = strPath;
    generator.SetEffect(pMedia, CEffectGenerator::kTargetColor);
    // The pointer is returned so that a test can change the path or add frames and then call
    // Generate() again on the same effect.
    return pMedia;
}

// nFrames frames of one pixel each on a logical screen of nWidth x nHeight:
// small on disk, costly to decode frame by frame.
QByteArray TinyFramesGif(int nWidth, int nHeight, int nFrames)
{
    QByteArray ba("GIF89a");
    // GIF stores 16-bit numbers low byte first: 5600 is 0x15E0 and goes out as E0, then 15.
    auto word = [&ba](int n) {
        ba.append(char(n & 0xFF));
        ba.append(char((n >> 8) & 0xFF));
    };
    word(nWidth);
    word(nHeight);
    ba.append(char(0x80)); // a global table of two colours
    ba.append('\0');
    ba.append('\0');
    // The length is passed explicitly because the data holds zero bytes; without it the append
    // would stop at the first one.
    ba.append("\xFF\x00\x00\x00\x00\xFF", 6);
    for (int i = 0; i < nFrames; ++i) {
        ba.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8); // 100 ms
        ba.append(char(0x2C));
        // The pixel moves one column per frame and wraps, so it stays on the screen: with a width
        // of 16, frame 16 is back at column 0. A frame takes 23 bytes whatever the screen size, so
        // 1000 frames make a file of about 23 KB.
        word(i % nWidth);
        word(0);
        word(1);
        word(1);
        ba.append('\0');
        // LZW with 2-bit codes: clear, pixel 0, end.
        ba.append("\x02\x02\x44\x01\x00", 5);
    }
    ba.append(char(0x3B));
    return ba;
}

// True only if the whole array was accepted. The file closes when the function returns, so the
// bytes are on disk before the caller reads them.
bool WriteBytes(const QString &strPath, const QByteArray &ba)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(ba) == ba.size();
}

} // namespace

// Each slot ending in _data fills the table of rows for the slot of the same name, which Qt Test
// then runs once per row.
class TestEffectMedia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void gifWriterReadsBack_data();
    void gifWriterReadsBack();
    void gifFrames_data();
    void gifFrames();
    void gifBoundedByItsScreen_data();
    void gifBoundedByItsScreen();
    void cancelledGifKeepsTheSteps();
    void pictures_data();
    void pictures();
    void missingPicture();
    void videoFrames();

private:
    // Shared by all the tests and removed with its contents when the test object goes, so file
    // names must not clash between tests or rows.
    QTemporaryDir m_dir;
};

void TestEffectMedia::initTestCase()
{
    // If this fails, Qt Test runs none of the other slots, which all count on a usable folder or
    // on nothing at all.
    QVERIFY(m_dir.isValid());
}

void TestEffectMedia::gifWriterReadsBack_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("colours");
    QTest::addColumn<bool>("loop");
    QTest::newRow("one frame, two colours") << 1 << 2 << false;
    QTest::newRow("three frames, looping") << 3 << 16 << true;
    // Enough codes to fill the LZW table: it is cleared and begun again.
    QTest::newRow("256 colours of noise") << 2 << 256 << false;
}

// Writes frames of noise and expects each pixel back unchanged. That can hold because a frame has
// at most 256 different colours, which is what a GIF colour table can take.
void TestEffectMedia::gifWriterReadsBack()
{
    QFETCH(int, frames);
    QFETCH(int, colours);
    QFETCH(bool, loop);
    const int nSide = 96;
    CGifWriter writer(nSide, nSide, loop);
    QList<QImage> written;
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    quint32 nNoise = 12345;
    for (int f = 0; f < frames; ++f) {
        QImage image(nSide, nSide, QImage::Format_RGB32);
        for (int y = 0; y < nSide; ++y) {
            for (int x = 0; x < nSide; ++x) {
                nNoise = nNoise * 1664525u + 1013904223u;
                // The high half of the number is used because the low bits of such a generator
                // repeat after a short cycle. With 256 colours and 96 x 96 = 9216 pixels, the 4096
                // codes of the LZW table run out within a frame.
                const int k = static_cast<int>((nNoise >> 16) % static_cast<quint32>(colours));
                image.setPixel(x, y, qRgb(k, 255 - k, (k * 7) % 256));
            }
        }
        QVERIFY(writer.AddFrame(image, 4));
        written.append(image);
    }
    // A frame of another size is refused and must leave no trace: the image count read back below
    // still equals the number of good frames.
    QVERIFY(!writer.AddFrame(QImage(3, 3, QImage::Format_RGB32), 4));
    const QString strPath = m_dir.filePath(QStringLiteral("noise%1.gif").arg(frames));
    QVERIFY(writer.Save(strPath));

    QImageReader reader(strPath);
    QCOMPARE(reader.format(), QByteArray("gif"));
    QCOMPARE(reader.imageCount(), frames);
    for (int f = 0; f < frames; ++f) {
        // Each read() moves on to the next frame, so the loop must follow the order of writing.
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), QSize(nSide, nSide));
        for (int y = 0; y < nSide; ++y) {
            // Alpha is forced to opaque on the side read back, so that only the colour channels
            // are compared.
            for (int x = 0; x < nSide; ++x)
                QCOMPARE(image.pixel(x, y) | 0xFF000000u, written.at(f).pixel(x, y));
        }
    }
}

void TestEffectMedia::gifFrames_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("loop");
    for (int n : {1, 3, 10}) {
        QTest::addRow("%d frames, looping", n) << n << true;
        QTest::addRow("%d frames, once", n) << n << false;
    }
}

void TestEffectMedia::gifFrames()
{
    // Every picture of the GIF is a step, in order, looping or not.
    QFETCH(int, frames);
    QFETCH(bool, loop);
    CGifWriter writer(16, 8, loop);
    for (int i = 0; i < frames; ++i)
        QVERIFY(writer.AddFrame(Solid(16, 8, FrameColour(i)), 10));
    // Both columns go into the name, so no row writes over the file of another.
    const QString strPath = m_dir.filePath(QStringLiteral("solid%1%2.gif").arg(frames).arg(loop));
    QVERIFY(writer.Save(strPath));

    // The generator is made anew on each pass, so steps left by the first effect cannot hide a
    // failure of the second.
    for (int nKind : {0, 1}) {
        // The GIF effect and the media effect's GIF kind read alike.
        CEffectGenerator generator;
        generator.targetCount = 8;
        CMatrixColorEffect *pEffect = nullptr;
        if (nKind == 0) {
            auto *pGif = new CMatrixGifEffect(2, 4, 120, false, false, false);
            pGif->filePath = strPath;
            pEffect = pGif;
        } else {
            auto *pMedia = new CMatrixMediaEffect(2, 4, 120, false, false, false);
            pMedia->mediaKind = 1;
            pMedia->mediaPath = strPath;
            pEffect = pMedia;
        }
        QVERIFY(generator.SetEffect(pEffect, CEffectGenerator::kTargetColor));
        generator.Generate();
        QCOMPARE(generator.stepCount, frames);
        // Each frame is a single colour, so scaling 16 x 8 down to 2 x 4 cannot change it and all
        // eight targets must agree.
        for (int i = 0; i < frames; ++i) {
            for (int t = 0; t < 8; ++t)
                QCOMPARE(Result(generator, t, i), Colour(FrameColour(i)));
        }
    }
}

// Every frame is decoded on the whole screen: the frames read are bounded by
// the pixels that costs, and a screen past the picture bound is refused.
void TestEffectMedia::gifBoundedByItsScreen_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("steps");
    QTest::newRow("small screen, all frames") << 16 << 50 << 50;
    // One frame costs 5600 x 5600 = 31,360,000 pixels, and the whole frames that fit the limit are
    // the steps expected. The cast to int is needed because a value must have exactly the type of
    // its column.
    QTest::newRow("5600 screen, 1000 frames") << 5600 << 1000 << int(CEffectGenerator::kMaxGifPixels / (5600LL * 5600));
    // A refused GIF gives no step at all, unlike an unreadable picture, which gives one black
    // step.
    QTest::newRow("screen past 8192") << 9000 << 3 << 0;
}

void TestEffectMedia::gifBoundedByItsScreen()
{
    QFETCH(int, side);
    QFETCH(int, frames);
    QFETCH(int, steps);
    const QString strPath = m_dir.filePath(QStringLiteral("tiny%1.gif").arg(side));
    QVERIFY(WriteBytes(strPath, TinyFramesGif(side, side, frames)));
    CEffectGenerator generator;
    AttachMedia(generator, 2, 2, 1, strPath);
    generator.Generate();
    QCOMPARE(generator.stepCount, steps);
}

// Escape in the editor ends a long load: the steps stay as they were.
void TestEffectMedia::cancelledGifKeepsTheSteps()
{
    CGifWriter writer(4, 4, false);
    for (int i = 0; i < 3; ++i)
        QVERIFY(writer.AddFrame(Solid(4, 4, FrameColour(i)), 10));
    const QString strFirst = m_dir.filePath(QStringLiteral("first.gif"));
    QVERIFY(writer.Save(strFirst));
    const QString strLong = m_dir.filePath(QStringLiteral("long.gif"));
    QVERIFY(WriteBytes(strLong, TinyFramesGif(16, 16, 40)));

    CEffectGenerator generator;
    CMatrixMediaEffect *pMedia = AttachMedia(generator, 2, 2, 1, strFirst);
    generator.Generate();
    QCOMPARE(generator.stepCount, 3);
    int nAsked = 0;
    // Answers yes four times and no on the fifth. The count of exactly 5 below shows that loading
    // asks as it goes along the 40 frames and does not ask again after a no.
    generator.fnKeepLoading = [&nAsked] { return ++nAsked < 5; };
    pMedia->mediaPath = strLong;
    generator.Generate();
    QCOMPARE(nAsked, 5);
    QCOMPARE(generator.stepCount, 3);
    // Comparing the colours as well as the count shows that the first GIF's steps survived, not
    // three frames of the long one.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Result(generator, 0, i), Colour(FrameColour(i)));
}

void TestEffectMedia::pictures_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("PNG") << "png";
    QTest::newRow("BMP") << "bmp";
}

void TestEffectMedia::pictures()
{
    QFETCH(QString, format);
    // A 2 x 2 pattern on a 2 x 2 matrix lands pixel for pixel.
    QImage picture(2, 2, QImage::Format_RGB32);
    // Four different corners reveal a mirrored or transposed picture, and the uneven channels of
    // the last one reveal swapped colours. Target 1 is the pixel at (1, 0) and target 2 the one at
    // (0, 1).
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    picture.setPixel(0, 1, qRgb(0, 0, 255));
    picture.setPixel(1, 1, qRgb(250, 240, 230));
    const QString strPath = m_dir.filePath(QStringLiteral("pattern.") + format);
    QVERIFY(picture.save(strPath, qPrintable(format)));
    CEffectGenerator generator;
    AttachMedia(generator, 2, 2, 0, strPath);
    generator.Generate();
    QCOMPARE(generator.stepCount, 1);
    QCOMPARE(Result(generator, 0, 0), (RgbwColor{255, 0, 0, 0}));
    QCOMPARE(Result(generator, 1, 0), (RgbwColor{0, 255, 0, 0}));
    QCOMPARE(Result(generator, 2, 0), (RgbwColor{0, 0, 255, 0}));
    QCOMPARE(Result(generator, 3, 0), (RgbwColor{250, 240, 230, 0}));
}

void TestEffectMedia::missingPicture()
{
    // First a picture, then a path that does not read: one black step.
    const QString strPath = m_dir.filePath(QStringLiteral("white.png"));
    QVERIFY(Solid(3, 3, qRgb(255, 255, 255)).save(strPath));
    CEffectGenerator generator;
    CMatrixMediaEffect *pMedia = AttachMedia(generator, 1, 3, 0, strPath);
    generator.Generate();
    // White has to be seen first; otherwise the black below could simply be targets that were
    // never written.
    QCOMPARE(Result(generator, 2, 0), (RgbwColor{255, 255, 255, 0}));
    pMedia->mediaPath = m_dir.filePath(QStringLiteral("missing.png"));
    generator.Generate();
    QCOMPARE(generator.stepCount, 1);
    for (int t = 0; t < 3; ++t)
        QCOMPARE(Result(generator, t, 0), RgbwColor{});
}

void TestEffectMedia::videoFrames()
{
    CEffectGenerator generator;
    // No such file is created: for this kind the steps come from the recorded frames.
    CMatrixMediaEffect *pMedia = AttachMedia(generator, 2, 2, 2, QStringLiteral("clip.avi"));
    // Sets the size that frames are stored at, so it comes before the first AddFrame(); it also
    // empties the list of frames.
    pMedia->StartRecording(382, 286);
    for (int i = 0; i < 5; ++i) {
        // Left half one colour, right half another: scaled to 2 x 2 each
        // column keeps its half.
        QImage frame(382, 286, QImage::Format_RGB32);
        frame.fill(FrameColour(i));
        for (int y = 0; y < 286; ++y) {
            // Column 191 is the middle of 382. The right half takes colours 5 to 9, which the left
            // half never uses, so the halves cannot be mistaken for each other.
            for (int x = 191; x < 382; ++x)
                frame.setPixel(x, y, FrameColour(i + 5));
        }
        pMedia->AddFrame(frame);
    }
    generator.Generate();
    QCOMPARE(generator.stepCount, 5);
    // Generate() uses the recording up: the frames are now steps and the list is empty.
    QVERIFY(pMedia->recordedFrames.isEmpty());
    for (int i = 0; i < 5; ++i) {
        // Targets 0 and 2 form the left column, 1 and 3 the right one.
        QCOMPARE(Result(generator, 0, i), Colour(FrameColour(i)));
        QCOMPARE(Result(generator, 2, i), Colour(FrameColour(i)));
        QCOMPARE(Result(generator, 1, i), Colour(FrameColour(i + 5)));
        QCOMPARE(Result(generator, 3, i), Colour(FrameColour(i + 5)));
    }
}

// The moc file has to be included below because a class with Q_OBJECT is declared in this source
// file and not in a header.
QTEST_MAIN(TestEffectMedia)
#include "tst_effectmedia.moc"
