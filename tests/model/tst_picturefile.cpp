/*
 * Checks which files the picture reader accepts, what it returns for those it refuses, and how it
 * scales the ones it takes. Refusal shows as a null image from Read and as empty data from
 * ReadBytes. The files are written into a temporary folder that init() replaces before each test
 * function and each data row, so no row sees the files of another.
 */
#include <QtTest>
#include <QImage>

#include "fifowatchdog.h"
#include "hostilepictures.h"
#include "hostilerasters.h"
#include "model/file/picturefile.h"

class TestPictureFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // Usable only once init() has run, because m_dir is null before that.
    QString Path(const QString &strName) const { return m_dir->filePath(strName); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // A FIFO named as a picture must not hold the reader in open().
    void fifoIsRefusedAtOnce()
    {
        // Opening a FIFO for reading normally blocks until a writer appears. The watchdog is asked
        // last, so its answer covers all three calls above it.
        CFifoWatchdog fifo(Path(QStringLiteral("pipe.png")));
        QVERIFY(fifo.Made());
        QVERIFY(CPictureFile::Read(Path(QStringLiteral("pipe.png"))).isNull());
        QVERIFY(CPictureFile::ReadBytes(Path(QStringLiteral("pipe.png"))).isEmpty());
        QVERIFY(!CPictureFile::IsRegularFile(Path(QStringLiteral("pipe.png"))));
        QVERIFY(!fifo.Fired());
    }

    void refused_data()
    {
        // QtTest calls this before init(), when there is no folder yet, so the rows hold bare
        // names and refused() adds the folder to those ending in .png. The others, such as the
        // empty path and the devices, are passed on as they are.
        QTest::addColumn<QString>("strPath");
        QTest::newRow("missing") << QStringLiteral("missing.png");
        QTest::newRow("empty path") << QString();
        QTest::newRow("folder") << QStringLiteral(".");
        QTest::newRow("device") << QStringLiteral("/dev/zero");
        QTest::newRow("stdin") << QStringLiteral("/dev/stdin");
        QTest::newRow("too big") << QStringLiteral("big.png");
        QTest::newRow("side above 8192") << QStringLiteral("wide.png");
        // Documents a vector reader takes by their content, whatever the
        // name: never inflated, parsed or drawn.
        QTest::newRow("gzip SVG named .png") << QStringLiteral("bomb.png");
        QTest::newRow("SVG named .png") << QStringLiteral("vector.png");
        QTest::newRow("XPM named .png") << QStringLiteral("pixmap.png");
    }

    void refused()
    {
        QFETCH(QString, strPath);
        if (strPath.endsWith(QLatin1String(".png")))
            strPath = Path(strPath);
        // A valid picture followed by padding past 32 MiB (sparse on disk).
        QImage small(4, 4, QImage::Format_RGB32);
        small.fill(Qt::red);
        QVERIFY(small.save(Path(QStringLiteral("big.png")), "PNG"));
        QFile big(Path(QStringLiteral("big.png")));
        // ReadWrite keeps the picture already in the file; WriteOnly alone would truncate it. The
        // header stays valid, so the size is the reason left for refusing it.
        QVERIFY(big.open(QIODevice::ReadWrite));
        QVERIFY(big.resize(CPictureFile::kMaxBytes + 1));
        big.close();
        // One pixel over the side limit, but at one bit per pixel and one row high the file stays
        // far below the byte limit.
        QImage wide(8193, 1, QImage::Format_Mono);
        wide.fill(0);
        QVERIFY(wide.save(Path(QStringLiteral("wide.png")), "PNG"));
        // Empty data counts as a failure, so a helper that produced nothing cannot make the
        // refusal pass on an empty file.
        const auto write = [this](const QString &strName, const QByteArray &baData) {
            QFile file(Path(strName));
            return !baData.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(baData) == baData.size();
        };
        QVERIFY(write(QStringLiteral("bomb.png"), Gzipped(PaddedSvg(64, 16 * 1024 * 1024))));
        QVERIFY(write(QStringLiteral("vector.png"), PaddedSvg(64, 0)));
        QVERIFY(small.save(Path(QStringLiteral("pixmap.png")), "XPM"));

        QVERIFY(CPictureFile::Read(strPath).isNull());
    }

    // Costly pictures through the door every project, profile and effect
    // picture takes: what costs is left out or refused before decoding.
    void hostile_data() { hostile::AddRows(); }

    void hostile()
    {
        QFETCH(QByteArray, baData);
        QFETCH(bool, bDecodes);
        const QString strPath = Path(QStringLiteral("hostile.png"));
        // The prefix still finds the namespace although this method has the same name, since
        // lookup before :: ignores functions.
        QVERIFY(hostile::Write(strPath, baData));
        // An invalid QSize asks for the full picture. Both ways must agree on whether the file
        // decodes.
        for (const QSize &scaledTo : {QSize(), QSize(24, 24)}) {
            const QImage image = CPictureFile::Read(strPath, scaledTo);
            QCOMPARE(image.isNull(), !bDecodes);
            if (bDecodes)
                QCOMPARE(image.pixelColor(0, 0), QColor(220, 20, 20));
        }
    }

    void readsAndScales()
    {
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        QVERIFY(picture.save(Path(QStringLiteral("p.png")), "PNG"));
        const QImage full = CPictureFile::Read(Path(QStringLiteral("p.png")));
        QCOMPARE(full.size(), QSize(400, 200));
        const QImage scaled = CPictureFile::Read(Path(QStringLiteral("p.png")), QSize(24, 24));
        // The picture is fitted into the box with its proportions kept: 24 / 400 = 0.06, and 200 *
        // 0.06 = 12.
        QCOMPARE(scaled.size(), QSize(24, 12));
        QCOMPARE(scaled.pixelColor(12, 6), QColor(10, 200, 30));
        // Smaller pictures are not enlarged.
        QCOMPARE(CPictureFile::Read(Path(QStringLiteral("p.png")), QSize(800, 800)).size(), QSize(400, 200));
        // A file exactly at the bound passes, one byte more does not.
        QCOMPARE(CPictureFile::ReadBytes(Path(QStringLiteral("p.png")), QFileInfo(Path(QStringLiteral("p.png"))).size())
                     .size(),
                 QFileInfo(Path(QStringLiteral("p.png"))).size());
        // A file over the bound gives no data at all, not its first part.
        QVERIFY(
            CPictureFile::ReadBytes(Path(QStringLiteral("p.png")), QFileInfo(Path(QStringLiteral("p.png"))).size() - 1)
                .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
