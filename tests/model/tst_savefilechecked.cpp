// The one checked save: a save that cannot be completed says so and leaves
// the old file byte for byte, whether a write comes up short, the flush
// fails, the commit fails or the disk is really full.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

#include "model/file/savefilechecked.h"
#include "model/file/savefiletarget.h"
#include "model/profile/profile.h"
#include "model/show/show.h"
#include "profilebuilder.h"
#include "showbuilder.h"

namespace {

const QByteArray kOld = QByteArray("the old file, which must survive\n").repeated(40);

// Smaller than the file's write buffer, so that nothing reaches the disk
// before the flush: the case in which a commit alone can report success.
QByteArray NewContent()
{
    QByteArray bytes;
    for (int i = 0; i < 10000; ++i)
        bytes.append(char('a' + i % 26));
    return bytes;
}

bool WriteFile(const QString &strPath, const QByteArray &bytes)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString &strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A writer that trusts the device blindly, as a careless one would.
SaveFileWriter Careless(const QByteArray &bytes)
{
    return [bytes](QIODevice *pDevice) {
        pDevice->write(bytes.left(4000));
        pDevice->write(bytes.mid(4000));
        return true;
    };
}

// Takes at most nLimit bytes in all and then answers short, like a file
// whose disk filled up in the middle.
class CShortDevice : public QIODevice
{
public:
    CShortDevice(QIODevice *pFile, qint64 nLimit)
        : m_pFile(pFile)
        , m_nLeft(nLimit)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *pData, qint64 nSize) override
    {
        const qint64 nTake = qMin(nSize, m_nLeft);
        if (nTake <= 0)
            return nSize > 0 ? -1 : 0;
        m_nLeft -= nTake;
        return m_pFile->write(pData, nTake);
    }

private:
    QIODevice *m_pFile;
    qint64 m_nLeft;
};

// The real file with one step made to fail.
class CFaultyTarget : public CSaveFileTarget
{
public:
    enum Fault
    {
        ShortWrite,
        FailedFlush,
        FailedCommit,
        LostBytes
    };

    CFaultyTarget(const QString &strPath, Fault eFault)
        : CSaveFileTarget(strPath)
        , m_eFault(eFault)
    {}

    QIODevice *Device() override
    {
        if (m_eFault != ShortWrite)
            return CSaveFileTarget::Device();
        if (!m_pShort)
            m_pShort = std::make_unique<CShortDevice>(&m_file, 5000);
        return m_pShort.get();
    }
    bool Flush() override
    {
        const bool bFlushed = CSaveFileTarget::Flush();
        if (m_eFault == FailedFlush)
            return false; // as a full disk answers the flush of a buffered file
        return bFlushed;
    }
    qint64 Size() override
    {
        // Bytes the system took and then lost: what a size check must catch.
        return CSaveFileTarget::Size() - (m_eFault == LostBytes ? 1 : 0);
    }
    bool Commit() override
    {
        if (m_eFault != FailedCommit)
            return CSaveFileTarget::Commit();
        // As when the new file cannot be renamed over the old one.
        m_file.cancelWriting();
        return m_file.commit();
    }
    QString ErrorText() const override
    {
        return m_eFault == FailedFlush ? QStringLiteral("No space left on device") : CSaveFileTarget::ErrorText();
    }

private:
    Fault m_eFault;
    std::unique_ptr<CShortDevice> m_pShort;
};

// Run by this very program inside a private mount namespace, with a 64 KiB
// file system mounted on strDir: an old file is written, the disk filled,
// and a save of a little less than the write buffer tried. Prints what
// happened, one "name=value" per line, for the test outside to judge.
int SaveOnFullDisk(const QString &strDir)
{
    const QString strPath = QDir(strDir).filePath(QStringLiteral("show.vx2"));
    if (!WriteFile(strPath, kOld))
        return 3;
    {
        QFile filler(QDir(strDir).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return 3;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    QString strError;
    const bool bSaved = SaveFileChecked(strPath, Careless(NewContent()), &strError);
    std::printf("saved=%d\nold=%s\nerror=%s\n", bSaved ? 1 : 0, ReadFile(strPath) == kOld ? "unchanged" : "changed",
                qPrintable(strError));
    // With room again the same save goes through.
    QFile::remove(QDir(strDir).filePath(QStringLiteral("filler")));
    const bool bSavedLater = SaveFileChecked(strPath, Careless(NewContent()), &strError);
    std::printf("later=%d\nnew=%s\n", bSavedLater ? 1 : 0, ReadFile(strPath) == NewContent() ? "written" : "wrong");
    return 0;
}

} // namespace

class TestSaveFileChecked : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void savesWhole();
    void faultsKeepTheOldFile_data();
    void faultsKeepTheOldFile();
    void writerFailureKeepsTheOldFile();
    void profileAndProjectSaves();
    void fullDisk();

private:
    std::unique_ptr<QTemporaryDir> m_pDir;
    QString m_strPath;
};

void TestSaveFileChecked::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    m_strPath = m_pDir->filePath(QStringLiteral("show.vx2"));
    QVERIFY(WriteFile(m_strPath, kOld));
}

void TestSaveFileChecked::savesWhole()
{
    QString strError = QStringLiteral("stale");
    QVERIFY(SaveFileChecked(m_strPath, Careless(NewContent()), &strError));
    QCOMPARE(strError, QString());
    QCOMPARE(ReadFile(m_strPath), NewContent());
    // A new file appears only whole, and nothing is left beside it.
    const QString strOther = m_pDir->filePath(QStringLiteral("new.vxp"));
    QVERIFY(SaveFileChecked(strOther, Careless(NewContent())));
    QCOMPARE(ReadFile(strOther), NewContent());
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestSaveFileChecked::faultsKeepTheOldFile_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("error");
    QTest::newRow("short write") << int(CFaultyTarget::ShortWrite) << QStringLiteral("Writing %1 failed: ");
    QTest::newRow("failed flush") << int(CFaultyTarget::FailedFlush)
                                  << QStringLiteral("Writing %1 failed: No space left on device");
    QTest::newRow("bytes lost after the flush")
        << int(CFaultyTarget::LostBytes) << QStringLiteral("Writing %1 failed: the file is incomplete.");
    QTest::newRow("failed commit") << int(CFaultyTarget::FailedCommit) << QStringLiteral("Saving %1 failed: ");
}

void TestSaveFileChecked::faultsKeepTheOldFile()
{
    QFETCH(int, fault);
    QFETCH(QString, error);
    CFaultyTarget target(m_strPath, CFaultyTarget::Fault(fault));
    QString strError;
    QVERIFY(!SaveFileChecked(target, Careless(NewContent()), &strError));
    QVERIFY2(strError.startsWith(error.arg(m_strPath)), qPrintable(strError));
    QCOMPARE(ReadFile(m_strPath), kOld);
    // The new file is gone too.
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("show.vx2")});
}

void TestSaveFileChecked::writerFailureKeepsTheOldFile()
{
    QString strError;
    QVERIFY(!SaveFileChecked(
        m_strPath,
        [](QIODevice *pDevice) {
            pDevice->write("half");
            return false;
        },
        &strError));
    QCOMPARE(strError, QStringLiteral("Writing %1 failed: the content could not be written.").arg(m_strPath));
    QVERIFY(!SaveFileChecked(m_strPath, SaveFileWriter(), &strError));
    QCOMPARE(ReadFile(m_strPath), kOld);
    // A folder where the file should go, and a folder that is not there.
    QVERIFY(!SaveFileChecked(m_pDir->path(), Careless(NewContent()), &strError));
    QVERIFY(strError.startsWith(QStringLiteral("Cannot write ")));
    QVERIFY(QFileInfo(m_pDir->path()).isDir());
    QVERIFY(!SaveFileChecked(m_pDir->filePath(QStringLiteral("none/show.vx2")), Careless(NewContent()), &strError));
    QCOMPARE(ReadFile(m_strPath), kOld);
}

void TestSaveFileChecked::profileAndProjectSaves()
{
    // Both save through the checked save: whole when it works, the old file
    // kept when it cannot work.
    std::unique_ptr<CProfile> pProfile = CProfileBuilder::FromLayout(QStringLiteral("25 26 27 7"), false);
    const QString strProfile = m_pDir->filePath(QStringLiteral("Par.vxp"));
    QVERIFY(pProfile->Save(strProfile));
    CProfile loaded;
    QVERIFY(loaded.Load(strProfile));
    QCOMPARE(loaded.GetNbChannel(), 4);

    CShow show;
    CShowBuilder builder(show, 4);
    builder.Patch(builder.Profile(QStringLiteral("7")), 0, 0);
    QString strError;
    QVERIFY2(show.SaveToFile(m_strPath, &strError), qPrintable(strError));
    const QByteArray saved = ReadFile(m_strPath);
    QByteArray expected;
    {
        QBuffer buffer(&expected);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(show.Save(buffer));
    }
    QCOMPARE(saved, expected);
    QVERIFY(!show.SaveToFile(m_pDir->filePath(QStringLiteral("none/show.vx2")), &strError));
    QVERIFY(strError.startsWith(QStringLiteral("Cannot write ")));
    QCOMPARE(ReadFile(m_strPath), saved);
}

void TestSaveFileChecked::fullDisk()
{
    if (::geteuid() != 0)
        QSKIP("Saving onto a full disk needs a private mount, which only root can make here.");
    if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")}) != 0)
        QSKIP("No private mount namespace can be made here (unshare -m failed).");
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());
    QProcess process;
    process.start(
        QStringLiteral("unshare"),
        {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("sh"),
         QStringLiteral("-c"),
         QStringLiteral("mount -t tmpfs -o size=64k gd-full \"$1\" || exit 77; exec \"$2\" --save-on-full-disk \"$1\""),
         QStringLiteral("sh"), mountPoint.path(), QCoreApplication::applicationFilePath()});
    QVERIFY(process.waitForFinished(60000));
    const QString strOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 77)
        QSKIP("No private mount could be made here (unshare -m and a tmpfs mount are needed).");
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             qPrintable(strOut + QString::fromLocal8Bit(process.readAllStandardError())));
    const QStringList lines = strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString strPath = QDir(mountPoint.path()).filePath(QStringLiteral("show.vx2"));
    QCOMPARE(lines.value(0), QStringLiteral("saved=0"));
    QCOMPARE(lines.value(1), QStringLiteral("old=unchanged"));
    QVERIFY2(lines.value(2).startsWith(QStringLiteral("error=Writing %1 failed: ").arg(strPath)),
             qPrintable(lines.value(2)));
    QCOMPARE(lines.value(3), QStringLiteral("later=1"));
    QCOMPARE(lines.value(4), QStringLiteral("new=written"));
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--save-on-full-disk") == 0) {
        QCoreApplication app(argc, argv);
        return SaveOnFullDisk(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestSaveFileChecked test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savefilechecked.moc"
