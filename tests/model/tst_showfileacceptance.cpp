// Hand-written project sources, stored in each of the three storage modes
// without our writer, load into the expected show.
#include <QTest>

#include "model/show/show.h"
#include "model/xml/xmlfile.h"
#include "recordinghost.h"
#include "showdump.h"
#include "showsource.h"
#include "testpath.h"

// Both sources go through all three storage modes, six rows in all. A mode is judged by the show
// that comes out of it, not by the bytes that go in.
class TestShowFileAcceptance : public QObject
{
    Q_OBJECT
private slots:
    void loadsInEveryMode_data();
    void loadsInEveryMode();
};

void TestShowFileAcceptance::loadsInEveryMode_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("path");
    const struct
    {
        int nMode;
        const char *pszPath;
    } files[] = {
        {CXmlFile::ModeShifted, "Projects/Show.gds"},
        {CXmlFile::ModeHex, "Projects/Show.vx1"},
        {CXmlFile::ModeCompressed, "Projects/Show.vx2"},
    };
    for (const char *pszSource : {"project_full", "project_old"}) {
        // The row tag joins the source name and the path, so a failing row names its pair.
        for (const auto &f : files) {
            QTest::addRow("%s %s", pszSource, f.pszPath)
                << QString::fromLatin1(pszSource) << f.nMode << QString::fromLatin1(f.pszPath);
        }
    }
}

void TestShowFileAcceptance::loadsInEveryMode()
{
    QFETCH(QString, source);
    QFETCH(int, mode);
    QFETCH(QString, path);
    const QString strDir = GdTestPath(GD_TEST_DATA_DIR "/");
    const QString strSource = ReadSource(strDir + source + QStringLiteral(".xml"));
    QVERIFY(!strSource.isEmpty());

    CShow show;
    CRecordingHost host;
    show.SetHost(&host);
    show.AllocUniverses(4);
    // OpenBytes must return the very path it was given, which counts as success here.
    QCOMPARE(OpenBytes(show, EncodeProject(ExpandLevels(strSource), mode), path), path);
    // No splash message may be raised during a good load, and the refresh of the views has to be
    // the last call, after the show is filled.
    QCOMPARE(host.Count(QStringLiteral("ShowSplashMessage")), 0);
    QCOMPARE(host.Names().last(), QStringLiteral("RefreshAllViews"));

    const QStringList actual = DumpShow(show);
    // The expected dump is named after the source alone, so the three modes must give identical
    // lines. SkipEmptyParts drops the empty piece after a final newline.
    const QStringList expected =
        ReadSource(strDir + source + QStringLiteral(".dump")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With no expected lines the real dump is printed, which gives the text for a new .dump file.
    // The compare below still fails unless the show dumps to nothing.
    if (expected.isEmpty())
        qInfo().noquote() << actual.join(QLatin1Char('\n'));
    QCOMPARE(actual, expected);
}

QTEST_GUILESS_MAIN(TestShowFileAcceptance)
#include "tst_showfileacceptance.moc"
