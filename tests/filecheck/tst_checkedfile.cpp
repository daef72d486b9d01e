/*
 * Tests how CCheckedFile treats what a path leads to: regular files and compiled-in resources are
 * read, while FIFOs, devices, folders and missing targets are turned away. A data slot names the
 * kind of path and what to expect; its test slot builds that path in a temporary directory made
 * anew for the row, then calls Read, ReadHead and IsRegularFile on it. Read refuses a file above
 * the ceiling, whereas ReadHead cuts it short and succeeds. FIFO rows also ask a watchdog whether
 * it had to fire.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "fifowatchdog.h"
#include "filecheck/checkedfile.h"

namespace {

// 1,048,576 bytes. The bound is inclusive: a file of exactly this size is read in accepted(), and
// one byte more is refused in refused().
constexpr qint64 kCeiling = 1024 * 1024;

} // namespace

class TestCheckedFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString Path(const QString &strName) const { return m_dir->filePath(strName); }

    // False if the file can't be opened or takes fewer bytes than given. The local QFile closes on
    // return, which flushes the data before a test opens the path by name.
    bool Write(const QString &strName, const QByteArray &baData)
    {
        QFile file(Path(strName));
        return file.open(QIODevice::WriteOnly) && file.write(baData) == baData.size();
    }

    // A file of nSize bytes that takes no room on disk.
    bool Sparse(const QString &strName, qint64 nSize)
    {
        QFile file(Path(strName));
        // The four bytes mark the start of the file, and growing it leaves zeros after them, so
        // headOfAHugeFile() can tell that reading began at offset 0.
        return file.open(QIODevice::WriteOnly) && file.write("head") == 4 && file.resize(nSize);
    }

private slots:
    void init()
    {
        // QTest calls init() before each data row, and replacing the pointer removes the last
        // row's directory. Rows can therefore reuse names such as pipe.vx2 and link.vx2 without
        // colliding.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // Whatever a path names that is not a regular file of at most the
    // ceiling reads as an unreadable file: false and nothing, at once.
    void refused_data()
    {
        QTest::addColumn<QString>("strKind");
        // Held as int so that the enum needs no metatype declaration and a mismatch prints as two
        // numbers.
        QTest::addColumn<int>("eWhy"); // the reason the caller is told
        const int nMissing = int(CCheckedFile::ERefusal::Missing);
        const int nNotRegular = int(CCheckedFile::ERefusal::NotRegular);
        const int nTooLarge = int(CCheckedFile::ERefusal::TooLarge);
        QTest::newRow("FIFO") << QStringLiteral("fifo") << nNotRegular;
        QTest::newRow("link to a FIFO") << QStringLiteral("fifo link") << nNotRegular;
        QTest::newRow("link to /dev/zero") << QStringLiteral("zero link") << nNotRegular;
        QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << nNotRegular;
        QTest::newRow("/dev/null") << QStringLiteral("/dev/null") << nNotRegular;
        QTest::newRow("folder") << QStringLiteral("folder") << nNotRegular;
        QTest::newRow("sparse file above the ceiling") << QStringLiteral("sparse") << nTooLarge;
        QTest::newRow("one byte above the ceiling") << QStringLiteral("above") << nTooLarge;
        QTest::newRow("missing") << QStringLiteral("missing") << nMissing;
        QTest::newRow("dangling link") << QStringLiteral("dangling") << nMissing;
        QTest::newRow("empty path") << QString() << nMissing;
        QTest::newRow("missing resource") << QStringLiteral(":/CheckedFileTest/none.txt") << nMissing;
        QTest::newRow("resource above the ceiling") << QStringLiteral("big resource") << nTooLarge;
    }

    void refused()
    {
        QFETCH(QString, strKind);
        // A kind that no branch below matches is itself the path, as with /dev/zero or the missing
        // resource.
        QString strPath = strKind;
        qint64 nCeiling = kCeiling;
        // Declared outside the branch so that the FIFO and its watchdog last through both reads.
        // It stays null for the other kinds.
        std::unique_ptr<CFifoWatchdog> pFifo;
        if (strKind == QLatin1String("fifo") || strKind == QLatin1String("fifo link")) {
            pFifo = std::make_unique<CFifoWatchdog>(Path(QStringLiteral("pipe.vx2")));
            QVERIFY(pFifo->Made());
            strPath = Path(QStringLiteral("pipe.vx2"));
            if (strKind == QLatin1String("fifo link")) {
                QVERIFY(QFile::link(strPath, Path(QStringLiteral("link.vx2"))));
                strPath = Path(QStringLiteral("link.vx2"));
            }
        } else if (strKind == QLatin1String("zero link")) {
            strPath = Path(QStringLiteral("zero.vx2"));
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), strPath));
        } else if (strKind == QLatin1String("folder")) {
            strPath = Path(QStringLiteral("folder.vx2"));
            QVERIFY(QDir().mkpath(strPath));
        } else if (strKind == QLatin1String("sparse")) {
            QVERIFY(Sparse(QStringLiteral("huge.vx2"), 64LL * 1024 * 1024 * 1024));
            strPath = Path(QStringLiteral("huge.vx2"));
        } else if (strKind == QLatin1String("above")) {
            // 1,048,577 bytes, the smallest size that must be refused.
            QVERIFY(Write(QStringLiteral("above.vx2"), QByteArray(kCeiling + 1, 'x')));
            strPath = Path(QStringLiteral("above.vx2"));
        } else if (strKind == QLatin1String("missing")) {
            strPath = Path(QStringLiteral("missing.vx2"));
        } else if (strKind == QLatin1String("dangling")) {
            strPath = Path(QStringLiteral("dangling.vx2"));
            // The link is made but gone.vx2 is not, so following it finds nothing: the reason is
            // Missing, not NotRegular.
            QVERIFY(QFile::link(Path(QStringLiteral("gone.vx2")), strPath));
        } else if (strKind == QLatin1String("big resource")) {
            strPath = QStringLiteral(":/CheckedFileTest/resource.txt");
            // The resource holds 32 bytes, so lowering the ceiling to 4 makes it too large without
            // a second, bigger resource.
            nCeiling = 4;
        }

        // Filled beforehand, so a refusal that leaves the caller's old bytes in place fails the
        // check for an empty array.
        QByteArray baData("stale");
        // No row expects None, so a Read that fails without giving its reason is caught.
        CCheckedFile::ERefusal eGiven = CCheckedFile::ERefusal::None;
        QVERIFY(!CCheckedFile::Read(strPath, nCeiling, baData, &eGiven));
        QVERIFY(baData.isEmpty());
        QTEST(int(eGiven), "eWhy");
        if (pFifo)
            QVERIFY(!pFifo->Fired());
        // These three are regular files or resources that are merely too large for Read. ReadHead
        // may still serve them, as headOfAHugeFile() shows for a sparse file.
        if (strKind != QLatin1String("sparse") && strKind != QLatin1String("above") &&
            strKind != QLatin1String("big resource")) {
            // Not a regular file at all: even its head is not read.
            QVERIFY(!CCheckedFile::ReadHead(strPath, 16, baData));
            QVERIFY(baData.isEmpty());
            // For a resource path the refused reads are enough; the answer of IsRegularFile is not
            // held against it.
            QVERIFY(!CCheckedFile::IsRegularFile(strPath) || strKind.startsWith(QLatin1Char(':')));
        }
        // Asked again because ReadHead has gone to the same FIFO since the first check.
        if (pFifo)
            QVERIFY(!pFifo->Fired());
    }

    void accepted_data()
    {
        QTest::addColumn<QString>("strKind");
        QTest::addColumn<QByteArray>("baExpected");
        QTest::newRow("small file") << QStringLiteral("small") << QByteArray("<GDShow/>\n");
        QTest::newRow("empty file") << QStringLiteral("empty") << QByteArray();
        QTest::newRow("exactly the ceiling") << QStringLiteral("ceiling") << QByteArray(kCeiling, 'c');
        QTest::newRow("link to a file") << QStringLiteral("link") << QByteArray("linked");
        QTest::newRow("resource") << QStringLiteral(":/CheckedFileTest/resource.txt")
                                  << QByteArray("Compiled into the test program.\n");
    }

    void accepted()
    {
        QFETCH(QString, strKind);
        QFETCH(QByteArray, baExpected);
        QString strPath = strKind;
        // Resource kinds are used as they stand. The others are written to file.txt first, and the
        // link row then reads through a link to it.
        if (!strKind.startsWith(QLatin1Char(':'))) {
            QVERIFY(Write(QStringLiteral("file.txt"), baExpected));
            strPath = Path(QStringLiteral("file.txt"));
            if (strKind == QLatin1String("link")) {
                QVERIFY(QFile::link(strPath, Path(QStringLiteral("link.txt"))));
                strPath = Path(QStringLiteral("link.txt"));
            }
        }
        QVERIFY(CCheckedFile::IsRegularFile(strPath));
        // The empty-file row shows that Read replaces old content: bytes left over from here would
        // differ from the expected nothing.
        QByteArray baData("stale");
        QVERIFY(CCheckedFile::Read(strPath, kCeiling, baData));
        QCOMPARE(baData, baExpected);
        QVERIFY(CCheckedFile::ReadHead(strPath, 4, baData));
        // A file shorter than the head gives what it has: "linked" yields "link", and the empty
        // file yields nothing but still succeeds.
        QCOMPARE(baData, baExpected.left(4));
    }

    // A settings file of any size gives its head and never more.
    void headOfAHugeFile()
    {
        QVERIFY(Sparse(QStringLiteral("huge.ini"), 64LL * 1024 * 1024 * 1024));
        QByteArray baData;
        QVERIFY(CCheckedFile::ReadHead(Path(QStringLiteral("huge.ini")), kCeiling, baData));
        // Exactly 1,048,576 bytes come back from a file of 64 GiB, so a size above the limit is no
        // failure here.
        QCOMPARE(baData.size(), kCeiling);
        QVERIFY(baData.startsWith("head"));
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestCheckedFile)
#include "tst_checkedfile.moc"
