/*
 * Runs the picture generator as a separate process and judges it by its exit code, its error text
 * and the PNG it leaves, then looks at pictures in the test's own resources. RunPicgen gathers the
 * outcome of a run in an SRun. Each test that starts the program works in a temporary folder of
 * its own, so the tests share no files and need no order. For bad calls the rule is exit code 1,
 * one line of error text and no file left behind.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include "testpath.h"

// gd_picgen, the build-time maker of our pictures, and the pictures it made.

namespace {

// The -1 stands for a run without a usable exit code: not started, timed out or crashed. It equals
// neither the 0 nor the 1 the tests ask for, so such a run cannot pass as a success or as a proper
// refusal.
struct SRun
{
    int nExit = -1;
    QByteArray stderrBytes;
};

SRun RunPicgen(const QStringList &args)
{
    QProcess process;
    process.start(GdTestPath(GD_PICGEN), args);
    SRun run;
    // On a timeout the early return leaves -1 and no error text; the QProcess destructor then
    // kills a child that is still running.
    if (!process.waitForFinished(60000))
        return run;
    run.nExit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.stderrBytes = process.readAllStandardError();
    return run;
}

// A 40 x 20 picture: a block of (12, 34, 56) in its left half, nothing else.
const char kSvg[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">\n"
                    "  <rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#0c2238\"/>\n"
                    "</svg>\n";

// A short write counts as a failure. The file is closed when the function returns, so a program
// started afterwards sees all the bytes.
bool WriteFile(const QString &strPath, const QByteArray &bytes)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestPicgen : public QObject
{
    Q_OBJECT

private slots:
    void rendersSvgAtTheAskedSize();
    void sameInputSameBytes();
    void haloAddsALightRim();
    void drawsARegisteredPicture();
    void failures_data();
    void failures();
    void savePictureIsInTheResources();
    void pictureIntoAnotherTargetAndPrefix();
};

void TestPicgen::rendersSvgAtTheAskedSize()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("block.svg")), kSvg));
    // Twice the size of the SVG: the block's right edge moves from x = 20 of 40 to x = 40 of 80.
    const SRun run = RunPicgen({QStringLiteral("svg"), dir.filePath(QStringLiteral("block.svg")),
                                dir.filePath(QStringLiteral("block.png")), QStringLiteral("80"), QStringLiteral("40")});
    QCOMPARE(run.nExit, 0);
    QVERIFY2(run.stderrBytes.isEmpty(), run.stderrBytes.constData());
    const QImage image(dir.filePath(QStringLiteral("block.png")));
    QCOMPARE(image.size(), QSize(80, 40));
    QVERIFY(image.hasAlphaChannel());
    // Both points lie inside the scaled block, the second in its outermost corner, where a faded
    // edge would show. The two points after them lie right of x = 40 and must be fully
    // transparent.
    QCOMPARE(image.pixelColor(20, 20), QColor(12, 34, 56));
    QCOMPARE(image.pixelColor(0, 0), QColor(12, 34, 56));
    QCOMPARE(image.pixelColor(60, 20).alpha(), 0);
    QCOMPARE(image.pixelColor(79, 39).alpha(), 0);
}

void TestPicgen::haloAddsALightRim()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("block.svg")), kSvg));
    const SRun run = RunPicgen({QStringLiteral("halo"), dir.filePath(QStringLiteral("block.svg")),
                                dir.filePath(QStringLiteral("block.png")), QStringLiteral("40"), QStringLiteral("20")});
    QCOMPARE(run.nExit, 0);
    const QImage image(dir.filePath(QStringLiteral("block.png")));
    QCOMPARE(image.size(), QSize(40, 20));
    // The mark itself is unchanged, the column right of it is a light rim,
    // and one further is still empty.
    QCOMPARE(image.pixelColor(10, 10), QColor(12, 34, 56));
    // The block fills columns 0 to 19, so column 20 is the first one outside it. Its alpha may be
    // anything from 129 to 254, which leaves room for the exact strength of the rim.
    const QColor rim = image.pixelColor(20, 10);
    QCOMPARE(rim.red(), 255);
    QVERIFY(rim.alpha() > 128 && rim.alpha() < 255);
    QCOMPARE(image.pixelColor(22, 10).alpha(), 0);
}

void TestPicgen::sameInputSameBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strSvg = dir.filePath(QStringLiteral("block.svg"));
    QVERIFY(WriteFile(strSvg, kSvg));
    // At 33 x 17 the block's edge falls at 20 * 33 / 40 = 16.5, inside a pixel column, so the
    // comparison covers a blended edge as well as flat areas.
    for (const QString &strOut : {QStringLiteral("a.png"), QStringLiteral("b.png")})
        QCOMPARE(
            RunPicgen({QStringLiteral("svg"), strSvg, dir.filePath(strOut), QStringLiteral("33"), QStringLiteral("17")})
                .nExit,
            0);
    QFile a(dir.filePath(QStringLiteral("a.png")));
    QFile b(dir.filePath(QStringLiteral("b.png")));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(b.readAll(), bytes);
}

void TestPicgen::drawsARegisteredPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strOut = dir.filePath(QStringLiteral("pad.png"));
    // A drawing is asked for by name and takes no size; the 100 x 100 checked below comes from the
    // drawing itself.
    const SRun run = RunPicgen({QStringLiteral("draw"), QStringLiteral("Directions/FullUp"), strOut});
    QCOMPARE(run.nExit, 0);
    QVERIFY2(run.stderrBytes.isEmpty(), run.stderrBytes.constData());
    const QImage drawn(strOut);
    QCOMPARE(drawn.size(), QSize(100, 100));
    // The picture in the resources is the one the build drew.
    QCOMPARE(drawn, QImage(QStringLiteral(":/GDProject/Images/Directions/FullUp.png")));
}

void TestPicgen::failures_data()
{
    // Arguments; "IN" and "OUT" stand for a readable SVG and the output path.
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no arguments") << QStringList();
    QTest::newRow("unknown kind") << QStringList{"paint", "IN", "OUT"};
    QTest::newRow("svg without size") << QStringList{"svg", "IN", "OUT"};
    QTest::newRow("zero width") << QStringList{"svg", "IN", "OUT", "0", "16"};
    // As a floating-point number 1e3 would be 1000; a size has to be written as a plain whole
    // number.
    QTest::newRow("size not a number") << QStringList{"svg", "IN", "OUT", "16", "1e3"};
    QTest::newRow("huge size") << QStringList{"svg", "IN", "OUT", "100000", "16"};
    QTest::newRow("missing source") << QStringList{"svg", "MISSING", "OUT", "16", "16"};
    QTest::newRow("source not an SVG") << QStringList{"svg", "NOTSVG", "OUT", "16", "16"};
    QTest::newRow("unknown drawing") << QStringList{"draw", "NoSuchPicture", "OUT"};
    QTest::newRow("draw without output") << QStringList{"draw", "NoSuchPicture"};
}

void TestPicgen::failures()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("in.svg")), kSvg));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("not.svg")), "this is no picture"));
    const QString strOut = dir.filePath(QStringLiteral("out.png"));
    // The rows are made before the temporary folder exists, so they carry words that are turned
    // into paths here. Only whole arguments match; the others, such as sizes, pass through
    // unchanged.
    for (QString &str : args) {
        if (str == QLatin1String("IN"))
            str = dir.filePath(QStringLiteral("in.svg"));
        else if (str == QLatin1String("OUT"))
            str = strOut;
        else if (str == QLatin1String("MISSING"))
            str = dir.filePath(QStringLiteral("missing.svg"));
        else if (str == QLatin1String("NOTSVG"))
            str = dir.filePath(QStringLiteral("not.svg"));
    }
    const SRun run = RunPicgen(args);
    // Exactly 1 and not just any failure, because a crash gives -1 here.
    QCOMPARE(run.nExit, 1);
    QVERIFY(run.stderrBytes.startsWith("gd_picgen: "));
    // One line feed in all, and the next check finds it at the end, so the error text is a single
    // complete line.
    QCOMPARE(run.stderrBytes.count('\n'), 1);
    QVERIFY(run.stderrBytes.endsWith('\n'));
    QVERIFY(!QFile::exists(strOut));
    // The two inputs written above are the only files allowed. A temporary file left by the
    // program, hidden or not, would make it three.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestPicgen::savePictureIsInTheResources()
{
    const QImage image(QStringLiteral(":/GDProject/Images/Icons/Save.png"));
    QCOMPARE(image.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    // A blank or single-coloured picture would give one colour, so this shows that something was
    // drawn.
    QVERIFY(colours.size() > 4);
}

void TestPicgen::pictureIntoAnotherTargetAndPrefix()
{
    // tests/CMakeLists adds this picture INTO this test with its own PREFIX.
    const QImage image(QStringLiteral(":/PicgenTest/Check/Prefixed.png"));
    QCOMPARE(image.size(), QSize(16, 16));
    // Neither picture may turn up under the other's prefix: this one not under the project's, and
    // the project's Save icon not under this test's.
    QVERIFY(!QFile::exists(QStringLiteral(":/GDProject/Images/Check/Prefixed.png")));
    QVERIFY(!QFile::exists(QStringLiteral(":/PicgenTest/Icons/Save.png")));
}

QTEST_GUILESS_MAIN(TestPicgen)
#include "tst_picgen.moc"
