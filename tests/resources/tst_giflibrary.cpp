/*
 * Checks the GIF files against one table, kShipped, from three sides: each file is decoded picture
 * by picture, each folder is listed, and two fresh runs of the generator are compared byte by byte
 * with each other and with the shipped files. PathIn puts the same relative path under any library
 * root, so one row of the table names a file in the shipped folder and in both temporary ones. A
 * changed row changes what all three tests expect.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "testpath.h"

// The GIF library the build ships beside GlimDeck (System/Effects), made by
// gd_gifgen: every file an endlessly looping animation of the size and
// length listed here, the same bytes on every run.

namespace {

struct SShipped
{
    const char *pszFolder;
    const char *pszName;
    int nWidth;
    int nHeight;
    int nFrames;
};

// What the library offers, folder by folder.
const SShipped kShipped[] = {
    {"Particles", "Sparkles", 32, 32, 32}, {"Particles", "Glitter", 16, 16, 24}, {"Particles", "Fireworks", 64, 32, 48},
    {"Particles", "Snow", 32, 16, 32},     {"Particles", "Bubbles", 16, 16, 24}, {"Spirals", "Spiral", 32, 32, 32},
    {"Spirals", "TwinSpiral", 64, 32, 32}, {"Spirals", "Swirl", 16, 16, 24},     {"Spirals", "Vortex", 32, 16, 32},
    {"Anim", "Bars", 32, 16, 32},          {"Anim", "BouncingBall", 32, 32, 48}, {"Anim", "Chevrons", 64, 32, 16},
    {"Anim", "Squares", 16, 16, 16},       {"Neon", "NeonSquare", 32, 32, 32},   {"Neon", "NeonRing", 16, 16, 24},
    {"Neon", "NeonWaves", 64, 32, 32},     {"Neon", "NeonTriangle", 32, 16, 32}, {"Others", "Fire", 32, 16, 32},
    {"Others", "Plasma", 64, 32, 64},      {"Others", "Rain", 32, 32, 32},       {"Others", "Ripples", 16, 16, 32},
};

// The folder test walks this list and not kShipped, so a folder named only in the table would not
// have its contents checked.
const char *const kFolders[] = {"Particles", "Spirals", "Anim", "Neon", "Others"};

// The folder is derived from the program's own path: for /b/GlimDeck, dir() gives /b and the
// result is /b/System/Effects.
QString ShippedFolder()
{
    return QFileInfo(GdTestPath(GD_GLIMDECK_PATH)).dir().filePath(QStringLiteral("System/Effects"));
}

QString PathIn(const QString &strLibrary, const SShipped &gif)
{
    return strLibrary + QLatin1Char('/') + QLatin1String(gif.pszFolder) + QLatin1Char('/') +
           QLatin1String(gif.pszName) + QStringLiteral(".gif");
}

// A file that cannot be opened gives the same empty array as an empty file. Callers have to test
// for emptiness first, or two missing files would compare as equal.
QByteArray Bytes(const QString &strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only for a normal exit with code 0 within two minutes. A program that cannot be started
// already fails waitForFinished().
bool RunGifgen(const QString &strFolder)
{
    QProcess process;
    process.start(GdTestPath(GD_GIFGEN), {strFolder});
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

class TestGifLibrary : public QObject
{
    Q_OBJECT

private slots:
    void shippedFile_data();
    void shippedFile();
    void foldersHoldTheListAndNothingElse();
    void sameBytesOnEveryRun();
};

void TestGifLibrary::shippedFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("frames");
    for (const SShipped &gif : kShipped) {
        QTest::addRow("%s/%s", gif.pszFolder, gif.pszName)
            << PathIn(ShippedFolder(), gif) << QSize(gif.nWidth, gif.nHeight) << gif.nFrames;
    }
}

void TestGifLibrary::shippedFile()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(int, frames);

    QImageReader reader(path);
    QVERIFY2(reader.canRead(), qPrintable(path));
    QCOMPARE(reader.format(), QByteArray("gif"));
    QVERIFY(reader.supportsAnimation());
    QCOMPARE(reader.size(), size);
    QCOMPARE(reader.imageCount(), frames);
    // -1: the animation starts again for ever.
    QCOMPARE(reader.loopCount(), -1);

    // Pictures are told apart by their raw bytes, so repeated ones collapse into one entry. Of 32
    // frames at least 17 must differ: 17 * 2 is above 32, 16 * 2 is not.
    QSet<QByteArray> distinct;
    int nRead = 0;
    bool bLit = false;
    while (reader.canRead()) {
        // Converting a null image gives a null image, so the check below still catches a failed
        // read. The fixed format has four bytes a pixel and so no padding at the line ends that
        // could make equal pictures differ.
        const QImage frame = reader.read().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!frame.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(frame.size(), size);
        ++nRead;
        distinct.insert(QByteArray(reinterpret_cast<const char *>(frame.constBits()), frame.sizeInBytes()));
        for (int y = 0; y < frame.height() && !bLit; ++y)
            for (int x = 0; x < frame.width() && !bLit; ++x)
                bLit = qGray(frame.pixel(x, y)) > 100;
    }
    QCOMPARE(nRead, frames);
    // It moves: most of its pictures differ, and something in it is bright.
    QVERIFY2(distinct.size() * 2 > frames, qPrintable(QString::number(distinct.size())));
    QVERIFY(bLit);
}

void TestGifLibrary::foldersHoldTheListAndNothingElse()
{
    for (const char *pszFolder : kFolders) {
        QSet<QString> expected;
        for (const SShipped &gif : kShipped) {
            if (qstrcmp(gif.pszFolder, pszFolder) == 0)
                expected.insert(QLatin1String(gif.pszName) + QStringLiteral(".gif"));
        }
        // Without this, a folder name that matches no row would expect nothing, and a missing
        // folder would pass.
        QVERIFY(expected.size() >= 4);
        const QDir folder(ShippedFolder() + QLatin1Char('/') + QLatin1String(pszFolder));
        const QStringList found = folder.entryList({QStringLiteral("*.gif")}, QDir::Files);
        QCOMPARE(QSet<QString>(found.cbegin(), found.cend()), expected);
    }
}

void TestGifLibrary::sameBytesOnEveryRun()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(RunGifgen(first.path()));
    QVERIFY(RunGifgen(second.path()));
    for (const SShipped &gif : kShipped) {
        const QByteArray bytes = Bytes(PathIn(first.path(), gif));
        // Two empty arrays would compare as equal below, so the first run must have really written
        // the file.
        QVERIFY2(!bytes.isEmpty(), gif.pszName);
        QCOMPARE(Bytes(PathIn(second.path(), gif)), bytes);
        QCOMPARE(Bytes(PathIn(ShippedFolder(), gif)), bytes);
    }
}

QTEST_GUILESS_MAIN(TestGifLibrary)
#include "tst_giflibrary.moc"
