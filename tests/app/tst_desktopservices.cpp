/*
 * Checks CDesktopServices::CanShow by giving it a shell script as query program and a temporary
 * applications folder. Each data row fixes what the script prints, its exit code and the desktop
 * entry on disk, and the script records its arguments so that the question asked can be checked
 * too.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/desktopservices.h"

// Whether the desktop can show a PDF, found out as the real desktop would
// be asked: a stand-in xdg-mime answers, and desktop entries lie in a
// folder of the test.

namespace {

bool WriteFile(const QString &strPath, const QByteArray &baText, bool bExecutable = false)
{
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(baText) != baText.size())
        return false;
    // The file must be closed before the script is run: its text has to be on disk, and Linux
    // refuses to execute a file that is open for writing.
    file.close();
    if (bExecutable)
        return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

} // namespace

class TestDesktopServices : public QObject
{
    Q_OBJECT

private slots:
    void canShowPdf_data();
    void canShowPdf();
    void withoutTheQueryProgramTheOpenerTries();
};

void TestDesktopServices::canShowPdf_data()
{
    // What the stand-in xdg-mime prints and its exit code; the entry written
    // into the applications folder (empty: none).
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("canShow");
    const QByteArray runs = "[Desktop Entry]\nType=Application\nExec=sh %f\n";
    QTest::newRow("viewer installed") << QByteArray("viewer.desktop\n") << 0 << runs << true;
    // An empty answer with exit code 0 means no viewer, even though an entry lies in the folder.
    // The last row prints nothing either, but its exit code 3 means that the question stayed open.
    QTest::newRow("no default") << QByteArray() << 0 << runs << false;
    QTest::newRow("default without its entry") << QByteArray("viewer.desktop\n") << 0 << QByteArray() << false;
    QTest::newRow("entry whose program is gone")
        << QByteArray("viewer.desktop\n") << 0 << QByteArray("[Desktop Entry]\nExec=/nonexistent/viewer %f\n") << false;
    QTest::newRow("entry started through D-Bus")
        << QByteArray("viewer.desktop\n") << 0 << QByteArray("[Desktop Entry]\nDBusActivatable=true\n") << true;
    QTest::newRow("second of two entries") << QByteArray("gone.desktop;viewer.desktop\n") << 0 << runs << true;
    // Seen from the folder this path leads to the existing entry, so only refusing paths as such
    // gives false.
    QTest::newRow("a path is not looked up") << QByteArray("../apps/viewer.desktop\n") << 0 << runs << false;
    QTest::newRow("query fails: cannot tell") << QByteArray() << 3 << QByteArray() << true;
}

void TestDesktopServices::canShowPdf()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, entry);
    QFETCH(bool, canShow);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strQuery = dir.filePath(QStringLiteral("xdg-mime"));
    const QString strArgs = dir.filePath(QStringLiteral("args"));
    // The answer is put between single quotes, so a row must not contain one. printf adds no
    // newline of its own.
    QVERIFY(WriteFile(strQuery,
                      "#!/bin/sh\necho \"$@\" > '" + strArgs.toLocal8Bit() + "'\nprintf '%s' '" + answer + "'\nexit " +
                          QByteArray::number(exitCode) + "\n",
                      true));
    const QString strApps = dir.filePath(QStringLiteral("apps"));
    QVERIFY(QDir().mkpath(strApps));
    if (!entry.isEmpty())
        QVERIFY(WriteFile(strApps + QStringLiteral("/viewer.desktop"), entry));

    CDesktopServices desktop(strQuery, {strApps});
    QCOMPARE(desktop.CanShow(QStringLiteral("application/pdf")), canShow);
    QFile args(strArgs);
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(args.readAll(), QByteArray("query default application/pdf\n"));
}

// Without a query program nothing can be found out, and the answer must then be yes.
void TestDesktopServices::withoutTheQueryProgramTheOpenerTries()
{
    QTemporaryDir dir;
    CDesktopServices desktop(dir.filePath(QStringLiteral("no-such-program")), {dir.path()});
    QVERIFY(desktop.CanShow(QStringLiteral("application/pdf")));
}

QTEST_MAIN(TestDesktopServices)
#include "tst_desktopservices.moc"
