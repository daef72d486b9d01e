// The folder of the instance names when the runtime folder is missing or
// not private: made unpredictably, found again through the record in the
// home, and never one that another user made or can reach.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "instance/instancefolder.h"

namespace {

constexpr uid_t kNobody = 65534;

bool WriteText(const QString &strPath, const QByteArray &baText)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(baText) == baText.size();
}

bool Chown(const QString &strPath)
{
    return ::lchown(QFile::encodeName(strPath).constData(), kNobody, kNobody) == 0;
}

// A folder of this user with mode 0700 below strParent.
QString MakeOwnFolder(const QString &strParent, const QString &strName)
{
    const QString strPath = QDir(strParent).filePath(strName);
    if (!QDir().mkpath(strPath) ||
        !QFile::setPermissions(strPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QString();
    return strPath;
}

bool IsPrivateDir(const QString &strPath)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(strPath).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 0777) == 0700;
}

} // namespace

class TestInstanceFolder : public QObject
{
    Q_OBJECT

    QByteArray m_baHome;
    QByteArray m_baTemp;
    QByteArray m_baRuntime;
    std::unique_ptr<QTemporaryDir> m_pHome;
    std::unique_ptr<QTemporaryDir> m_pTemp;

    QString Home() const { return m_pHome->path(); }
    QString Temp() const { return m_pTemp->path(); }

private slots:
    void initTestCase()
    {
        m_baHome = qgetenv("HOME");
        m_baTemp = qgetenv("TMPDIR");
        m_baRuntime = qgetenv("XDG_RUNTIME_DIR");
    }

    // Each case in a home and a temporary folder of its own.
    void init()
    {
        m_pHome = std::make_unique<QTemporaryDir>();
        m_pTemp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pHome->isValid() && m_pTemp->isValid());
        qputenv("HOME", QFile::encodeName(Home()));
        qputenv("TMPDIR", QFile::encodeName(Temp()));
        qunsetenv("XDG_RUNTIME_DIR");
    }

    void cleanup()
    {
        qputenv("HOME", m_baHome);
        qputenv("TMPDIR", m_baTemp);
        qputenv("XDG_RUNTIME_DIR", m_baRuntime);
        // Another user's files in them are removed by root all the same.
        m_pHome.reset();
        m_pTemp.reset();
    }

    void privateRuntimeFolderIsUsed()
    {
        const QString strRuntime = MakeOwnFolder(Temp(), QStringLiteral("runtime"));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(strRuntime));
        QCOMPARE(CInstanceFolder::Path(), strRuntime);
        QVERIFY(!QFile::exists(CInstanceFolder::RecordPath()));
    }

    // Without a runtime folder: a new folder of an unpredictable name,
    // private, named in the record, and the same one on the next start.
    void fallbackIsMadeAndFoundAgain()
    {
        const QString strFolder = CInstanceFolder::Path();
        QVERIFY(IsPrivateDir(strFolder));
        QCOMPARE(QFileInfo(strFolder).path(), Temp());
        QVERIFY(QFileInfo(strFolder).fileName().startsWith(QLatin1String(CInstanceFolder::kFallbackPrefix)));
        QVERIFY(QFileInfo(strFolder).fileName() != QStringLiteral("glimdeck-%1").arg(::getuid()));
        QFile record(CInstanceFolder::RecordPath());
        QVERIFY(record.open(QIODevice::ReadOnly));
        QCOMPARE(record.readAll().trimmed(), QFile::encodeName(strFolder));
        QCOMPARE(record.permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
        QCOMPARE(CInstanceFolder::Path(), strFolder);

        // Another home knows nothing of it and gets a folder of its own.
        QTemporaryDir otherHome;
        qputenv("HOME", QFile::encodeName(otherHome.path()));
        const QString strOther = CInstanceFolder::Path();
        QVERIFY(IsPrivateDir(strOther));
        QVERIFY(strOther != strFolder);
    }

    // What the record or the runtime variable name is passed over when
    // somebody else made it, can change it, or it is a link; a new private
    // folder is made instead.
    void untrustedPlaceIsPassedOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("needsRoot");
        QTest::newRow("record names another user's folder") << "foreign folder" << true;
        QTest::newRow("record names a link to a private folder") << "link folder" << false;
        QTest::newRow("record names a folder open to others") << "open folder" << false;
        QTest::newRow("record is another user's file") << "foreign record" << true;
        QTest::newRow("record writable by others") << "open record" << false;
        QTest::newRow("record is a link") << "link record" << false;
        QTest::newRow("record names a relative path") << "relative" << false;
        QTest::newRow("old fixed names taken by another user") << "fixed names" << true;
        QTest::newRow("runtime folder of another user") << "foreign runtime" << true;
        QTest::newRow("runtime folder open to others") << "open runtime" << false;
    }

    void untrustedPlaceIsPassedOver()
    {
        QFETCH(QString, kind);
        QFETCH(bool, needsRoot);
        if (needsRoot && ::getuid() != 0)
            QSKIP("making files of another user needs root");
        const QString strRecord = CInstanceFolder::RecordPath();
        const QString strOwn = MakeOwnFolder(Temp(), QStringLiteral("own"));
        QString strRefused = strOwn;
        if (kind == QLatin1String("foreign folder")) {
            QVERIFY(Chown(strOwn));
            QVERIFY(WriteText(strRecord, QFile::encodeName(strOwn)));
        } else if (kind == QLatin1String("link folder")) {
            strRefused = QDir(Temp()).filePath(QStringLiteral("link"));
            QVERIFY(QFile::link(strOwn, strRefused));
            QVERIFY(WriteText(strRecord, QFile::encodeName(strRefused)));
        } else if (kind == QLatin1String("open folder")) {
            QVERIFY(QFile::setPermissions(strOwn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
            QVERIFY(WriteText(strRecord, QFile::encodeName(strOwn)));
        } else if (kind == QLatin1String("foreign record")) {
            QVERIFY(WriteText(strRecord, QFile::encodeName(strOwn)));
            QVERIFY(Chown(strRecord));
        } else if (kind == QLatin1String("open record")) {
            QVERIFY(WriteText(strRecord, QFile::encodeName(strOwn)));
            QVERIFY(QFile::setPermissions(strRecord,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
        } else if (kind == QLatin1String("link record")) {
            const QString strElsewhere = QDir(Temp()).filePath(QStringLiteral("record"));
            QVERIFY(WriteText(strElsewhere, QFile::encodeName(strOwn)));
            QVERIFY(QFile::link(strElsewhere, strRecord));
        } else if (kind == QLatin1String("relative")) {
            QVERIFY(QDir::setCurrent(Temp()));
            QVERIFY(WriteText(strRecord, "own"));
        } else if (kind == QLatin1String("fixed names")) {
            // Every name an older start would have tried, made first by
            // another user.
            for (int i = 0; i < 8; ++i) {
                const QString strName = i == 0 ? QStringLiteral("glimdeck-%1").arg(::getuid())
                                               : QStringLiteral("glimdeck-%1-%2").arg(::getuid()).arg(i);
                const QString strTaken = MakeOwnFolder(Temp(), strName);
                QVERIFY(Chown(strTaken));
            }
            strRefused = QString();
        } else if (kind == QLatin1String("foreign runtime")) {
            QVERIFY(Chown(strOwn));
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(strOwn));
        } else if (kind == QLatin1String("open runtime")) {
            QVERIFY(QFile::setPermissions(strOwn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup));
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(strOwn));
        }

        const QString strFolder = CInstanceFolder::Path();
        QVERIFY(!strFolder.isEmpty());
        QVERIFY(strFolder != strRefused);
        QVERIFY(strFolder != strOwn);
        QVERIFY(IsPrivateDir(strFolder));
        // The record now names the new folder, and is this user's own.
        QCOMPARE(CInstanceFolder::Path(), strFolder);
        QFileInfo record(strRecord);
        QVERIFY(!record.isSymLink());
        QCOMPARE(record.ownerId(), ::getuid());
    }

    // Nowhere to keep the record: no folder, and the caller says so.
    void noHomeGivesNoFolder()
    {
        QVERIFY(WriteText(QDir(Home()).filePath(QStringLiteral("file")), "x"));
        qputenv("HOME", QFile::encodeName(QDir(Home()).filePath(QStringLiteral("file/home"))));
        QCOMPARE(CInstanceFolder::Path(), QString());
        // Nor is a folder left behind that nobody would find again.
        QCOMPARE(QDir(Temp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestInstanceFolder)
#include "tst_instancefolder.moc"
