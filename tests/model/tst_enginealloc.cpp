/*
 * Runs a show on the engine rig with heap counting switched on around Tick and UpdateOutput, and
 * requires both counts to stay at zero. One test holds a fixed set of players under many settings,
 * another starts and stops programs between the counted ticks, and two more prove that the
 * counters work at all. Patching, recording, starting and twenty warm-up ticks have to come before
 * StartHeapCount, since they may allocate.
 */
#include <QTest>

#include "heapcount.h"
#include "enginerig.h"
#include "model/fixture/fixture.h"
#include "model/profile/preset.h"
#include "model/profile/profilechannel.h"

// The 25 ms tick allocates nothing once a run is under way (counted by
// heapcount: operator new, and malloc in the sanitizer build, which is
// where Qt's containers get their memory).

class TestEngineAlloc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void steadyTickAllocatesNothing_data();
    void steadyTickAllocatesNothing();
    void programsStartingAndStopping();
    void counterSeesAllocations();
};

// In a sanitizer build the malloc count must be shown to work first; with a dead counter the later
// comparisons with zero would pass whatever the tick did.
void TestEngineAlloc::initTestCase()
{
#if defined(__SANITIZE_ADDRESS__)
    QVERIFY(HeapCountSeesMallocs());
#endif
}

// A step with fade 0 and wait 20 is shorter than one 25 ms tick, so the step changes all the time.
// A value of 1000000 ms outlasts the whole run of 220 ticks, or 5.5 seconds, so that the player
// stays inside one fade or one wait.
void TestEngineAlloc::steadyTickAllocatesNothing_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<int>("stepFade"); // per step
    QTest::addColumn<int>("stepWait");
    QTest::addColumn<int>("programs");
    QTest::addColumn<int>("overrides");
    // "master", "colour", "black", "full"; "sweep" moves the level master
    // every counted tick, so every tick rebuilds the players' step plans.
    QTest::addColumn<QString>("flags");
    QTest::newRow("edit, holding a step") << false << 0 << 1000000 << 0 << 0 << "";
    QTest::newRow("edit, crossfading") << false << 1000000 << 0 << 0 << 0 << "";
    QTest::newRow("edit, a step change every tick") << false << 0 << 20 << 0 << 0 << "";
    QTest::newRow("live, master 75, colour override and overrides")
        << true << 1000000 << 0 << 0 << 16 << "master colour";
    QTest::newRow("live, black") << true << 1000000 << 0 << 0 << 0 << "black";
    QTest::newRow("live, full") << true << 0 << 1000000 << 0 << 0 << "full";
    QTest::newRow("live, programs fading beside a scene") << true << 1000000 << 0 << 3 << 0 << "";
    QTest::newRow("live, programs changing steps") << true << 0 << 20 << 3 << 0 << "";
    QTest::newRow("overrides everywhere") << false << 0 << 1000000 << 0 << 2048 << "";
    QTest::newRow("live, master moving during fades") << true << 1000000 << 0 << 3 << 0 << "sweep";
    QTest::newRow("live, master moving, steps changing") << true << 0 << 20 << 3 << 0 << "sweep colour";
}

void TestEngineAlloc::steadyTickAllocatesNothing()
{
    QFETCH(bool, live);
    QFETCH(int, stepFade);
    QFETCH(int, stepWait);
    QFETCH(int, programs);
    QFETCH(int, overrides);
    QFETCH(QString, flags);
    CEngineRig rig;
    rig.show.SetHost(nullptr); // the silent host: only the engine is measured
    CProfile *pWash = rig.builder.Profile(QStringLiteral("7{4:0-255} 25 26 27 31 1+ 2+ 15{0:0-9,0:10-255}"));
    pWash->GetModeChannel(9)->presets.at(1)->bDefaultPreset = true;
    QList<CFixture *> washes;
    // Forty fixtures in each of four universes, 160 in all, starting at addresses 0, 10, up to
    // 390. Address 500 stays free for the single channel used below.
    for (int u = 0; u < 4; ++u) {
        for (int a = 0; a + 10 <= 400; a += 10)
            washes.append(rig.builder.Patch(pWash, u, a));
    }
    rig.show.AddFixture(400, 1, 500, -1, QStringLiteral("inverted"), pWash, true, true, nullptr);
    CFixture *pChannel = rig.show.GetChannelFixture(0, 500);
    rig.builder.Finish();

    // Adds three steps whose levels differ through s, so that changing steps and crossfades have
    // real work to do. The second bound on i keeps a range that runs past the patched fixtures
    // from reading beyond the list. The lone channel goes into each step, so all records made here
    // share it.
    auto addSteps = [&](CScene *pRecord, int nFirst, int nCount) {
        for (int s = 0; s < 3; ++s) {
            QList<CEngineRig::Levels> levels;
            for (int i = nFirst; i < nFirst + nCount && i < washes.size(); ++i)
                levels.append({washes[i], {50 * s, 200, 100, 50 * s, 10, 128, 1, 64, 2, 30}});
            levels.append({pChannel, {40 * s}});
            rig.Step(pRecord, stepFade, stepWait, levels);
        }
    };
    CScene *pScene = rig.Scene("S");
    addSteps(pScene, 0, int(washes.size()));
    pScene->SetSceneFade(100);
    QList<CScene *> programList;
    for (int p = 0; p < programs; ++p) {
        CScene *pProgram = rig.Program(QStringLiteral("P%1").arg(p));
        // The programs share the lone channel, so with releasing on, each start would stop the
        // program before it and the player count checked at the end would be wrong.
        pProgram->SetReleasePrograms(false);
        addSteps(pProgram, 10 * p, 10);
        programList.append(pProgram);
    }

    CLiveControl &control = rig.show.liveControl;
    control.bLiveMode = live;
    control.nLevelMaster = flags.contains("master") ? 75 : 50;
    control.bColorOverride = flags.contains("colour");
    control.bBlack = flags.contains("black");
    control.bFull = flags.contains("full");
    control.ucOverrideR = 200;
    // Overrides fill universe after universe: i = 600 lands in universe 1 at channel 88. The
    // largest row, 2048, covers all 512 channels of the four universes.
    for (int i = 0; i < overrides; ++i)
        QVERIFY(rig.show.SetChannelOverride(i / 512, i % 512, uchar(i), true));

    rig.show.pCurrentScene = pScene;
    QVERIFY(rig.show.PlayCurrent(false, live));
    for (CScene *pProgram : programList) {
        rig.show.pCurrentScene = pProgram;
        QVERIFY(rig.show.PlayCurrent(true, true));
    }
    rig.Ticks(20); // past the scene fade; buffers and queues warmed up

    const bool bSweep = flags.contains("sweep");
    StartHeapCount();
    for (int i = 0; i < 200; ++i) {
        if (bSweep) {
            // Runs through 30 to 79 and round again, so the value differs from the one before in
            // each counted tick.
            control.nLevelMaster = 30 + i % 50;
            rig.show.ReapplyMasters();
        }
        rig.show.Tick(25);
        rig.show.UpdateOutput();
    }
    // Counting ends before the checks, because QCOMPARE and the test's own objects may allocate.
    const SHeapCount counted = StopHeapCount();
    QCOMPARE(counted.nNew, 0L);
    QCOMPARE(counted.nMalloc, 0L);
    QVERIFY(rig.show.IsPlaying());
    QCOMPARE(rig.show.ProgramPlayers().size(), qsizetype(programs));
}

void TestEngineAlloc::programsStartingAndStopping()
{
    // Programs writing one, two and every universe start and stop beside a
    // scene: a start makes its player outside the tick, and the ticks,
    // which carry out the stops, allocate nothing.
    CEngineRig rig;
    rig.show.SetHost(nullptr);
    CProfile *pWash = rig.builder.Profile(QStringLiteral("7{4:0-255} 25 26 27 31 1+ 2+"));
    QList<QList<CFixture *>> washes(4);
    for (int u = 0; u < 4; ++u) {
        for (int a = 0; a + 8 <= 400; a += 8)
            washes[u].append(rig.builder.Patch(pWash, u, a));
    }
    rig.builder.Finish();
    auto addSteps = [&](CScene *pRecord, const QList<CFixture *> &fixtures) {
        for (int s = 0; s < 3; ++s) {
            QList<CEngineRig::Levels> levels;
            for (CFixture *pFixture : fixtures)
                levels.append({pFixture, {50 * s, 200, 100, 50 * s, 10, 128, 1, 64}});
            rig.Step(pRecord, 100, 75, levels);
        }
    };
    CScene *pScene = rig.Scene("S");
    addSteps(pScene, washes[0] + washes[1] + washes[2] + washes[3]);
    QList<CScene *> programList;
    for (int p = 0; p < 9; ++p) {
        CScene *pProgram = rig.Program(QStringLiteral("P%1").arg(p));
        pProgram->SetReleasePrograms(false);
        // Each program writes twelve fixtures however far it spreads: 12 in one universe, 6 in
        // each of two, or 3 in each of four. For p = 4 that is fixtures 16 to 21 in universes 0
        // and 1. The highest index used is 35, well inside the 50 fixtures per universe.
        const int nSpread = p % 3 == 0 ? 1 : p % 3 == 1 ? 2 : 4; // universes written
        QList<CFixture *> fixtures;
        for (int k = 0; k < nSpread; ++k)
            fixtures += washes[(p + k) % 4].mid(4 * p, 12 / nSpread);
        addSteps(pProgram, fixtures);
        programList.append(pProgram);
    }
    rig.show.liveControl.bLiveMode = true;
    rig.show.pCurrentScene = pScene;
    QVERIFY(rig.show.PlayCurrent(false, true));
    for (int p = 0; p < 5; ++p) {
        rig.show.pCurrentScene = programList[p];
        QVERIFY(rig.show.PlayCurrent(true, true));
    }
    rig.Ticks(20);

    SHeapCount total;
    int nStarts = 0;
    for (int i = 0; i < 300; ++i) {
        // Runs at i = 5, 15, up to 295, which makes the 30 starts checked below. At i = 5 program
        // 0 is stopped and 5 starts; at i = 45 program 4 is stopped and 0 starts again. The
        // five-place lead means that the program started is one that is not playing, so five
        // remain after each following tick.
        if (i % 10 == 5) {
            // One program stops (carried out by the next tick) and one that
            // was stopped starts, round the list.
            rig.show.QueueStop(programList[(i / 10) % 9], true);
            rig.show.pCurrentScene = programList[(i / 10 + 5) % 9];
            nStarts += rig.show.PlayCurrent(true, true) ? 1 : 0;
        }
        // Counting starts only here, after the stop request and the start, so their allocations
        // stay out of the total.
        StartHeapCount();
        rig.show.Tick(25);
        rig.show.UpdateOutput();
        const SHeapCount counted = StopHeapCount();
        total.nNew += counted.nNew;
        total.nMalloc += counted.nMalloc;
    }
    QCOMPARE(nStarts, 30);
    QCOMPARE(total.nNew, 0L);
    QCOMPARE(total.nMalloc, 0L);
    QVERIFY(rig.show.IsPlaying());
    QCOMPARE(rig.show.ProgramPlayers().size(), qsizetype(5));
}

void TestEngineAlloc::counterSeesAllocations()
{
    // The counters would catch an allocation in the tick.
    StartHeapCount();
    // Three blocks are asked for: the QByteArray object through operator new, its 1000 bytes, and
    // the list's storage. The last two are what only the malloc count can show.
    auto *pBytes = new QByteArray(1000, 'x');
    QList<int> list;
    list.append(1);
    const SHeapCount counted = StopHeapCount();
    QVERIFY(counted.nNew >= 1);
#if defined(__SANITIZE_ADDRESS__)
    QVERIFY(counted.nMalloc >= 3);
#endif
    delete pBytes;
}

QTEST_GUILESS_MAIN(TestEngineAlloc)
#include "tst_enginealloc.moc"
