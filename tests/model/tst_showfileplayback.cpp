// A hand-written project, loaded from its compressed form, plays to output
// bytes worked out by hand from the file: in edit mode, and live with a
// program beside the scene, the level master at 75 and a channel override.
#include <QTest>

#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/xml/xmlfile.h"
#include "recordinghost.h"
#include "showsource.h"
#include "testpath.h"

using IntList = QList<int>;

class TestShowFilePlayback : public QObject
{
    Q_OBJECT
private slots:
    void playsToExpectedBytes_data();
    void playsToExpectedBytes();
};

void TestShowFilePlayback::playsToExpectedBytes_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("universe");
    QTest::addColumn<IntList>("bytes"); // output from address 0

    // "Intro": a 500 ms scene fade, then step 0 (pars red and green,
    // channel 100 at 77) for 1000 ms, step 1 (fade 200, wait 800), step 2
    // (the spot at pan 128/64, tilt 200, dimmer 255) for 500 ms. The spot's
    // pan (address 10) is inverted on output; its fine pan (11) is not,
    // because its tilt has no fine channel.
    // Outside live mode the first step is computed before the run starts,
    // so the scene fade fades from it to itself.
    QTest::newRow("edit, scene fade") << false << 10 << 0 << IntList{255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0};
    QTest::newRow("edit, step 0") << false << 50 << 0 << IntList{255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0};
    QTest::newRow("edit, step 2") << false << 110 << 0
                                  << IntList{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255 - 128, 64, 200, 255};
    QTest::newRow("edit, the other universes stay dark") << false << 50 << 2 << IntList(12, 0);
    // Live: "Chase" runs beside the scene on channels 1-6 (white, then the
    // second par white, 250 ms each). Full and dark levels keep their values
    // under the level master.
    QTest::newRow("live, chase step 0 over the scene")
        << true << 45 << 0 << IntList{255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0};
    QTest::newRow("live, chase step 1 over the scene")
        << true << 55 << 0 << IntList{0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 0, 0};
    // A pass of the chase ends in the tick its elapsed time reaches 500 and
    // the next one starts from 0: 21 ticks per pass, so tick 112 is 7 ticks
    // into a pass, in step 0.
    QTest::newRow("live, scene step 2 under the chase")
        << true << 112 << 0 << IntList{255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 255 - 128, 64, 200, 255};
    QTest::newRow("live, override on universe 1") << true << 45 << 1 << IntList{99, 0, 0, 0};
    // The level master scales fixtures with a profile only: channel 100
    // keeps its 77.
    {
        IntList channel100(100, 0);
        channel100[0] = channel100[1] = channel100[2] = 255;
        channel100[10] = 255;
        channel100[99] = 77;
        QTest::newRow("live, channel fixture unscaled") << true << 45 << 0 << channel100;
    }
}

void TestShowFilePlayback::playsToExpectedBytes()
{
    QFETCH(bool, live);
    QFETCH(int, ticks);
    QFETCH(int, universe);
    QFETCH(IntList, bytes);

    CShow show;
    CRecordingHost host;
    show.SetHost(&host);
    show.AllocUniverses(4);
    const QString strSource = ReadSource(GdTestPath(GD_TEST_DATA_DIR "/project_full.xml"));
    QVERIFY(!strSource.isEmpty());
    const QString strPath = QStringLiteral("Projects/Show.vx2");
    QCOMPARE(OpenBytes(show, EncodeProject(ExpandLevels(strSource), CXmlFile::ModeCompressed), strPath), strPath);
    QCOMPARE(show.scenes.size(), 3);
    QCOMPARE(show.programs.size(), 1);

    show.liveControl.bLiveMode = live;
    show.pCurrentScene = show.scenes[0];
    QVERIFY(show.PlayCurrent(false, live));
    if (live) {
        show.liveControl.nLevelMaster = 75;
        show.pCurrentScene = show.programs[0];
        QVERIFY(show.PlayCurrent(true, true));
        QVERIFY(show.SetChannelOverride(1, 0, 99, true));
    }
    for (int i = 0; i < ticks; ++i) {
        show.Tick(25);
        show.UpdateOutput();
    }
    IntList out;
    for (int a = 0; a < bytes.size(); ++a)
        out.append(show.OutputBuffer(universe)[a]);
    QCOMPARE(out, bytes);
}

QTEST_GUILESS_MAIN(TestShowFilePlayback)
#include "tst_showfileplayback.moc"
