/*
 * Drives shows through CEngineRig tick by tick and checks where the engine stands afterwards. Each
 * test builds a scene whose steps have a fade time, a hold time and levels, starts it with
 * PlayCurrent, then moves time with Tick or Ticks, 25 ms per plain tick. The expected levels
 * follow from a tick using the time reached by the tick before plus a lead of 40 ms, and moving
 * the counters on as well. The tick numbers are counted by hand, so inserting a tick shifts the
 * later ones.
 */
#include <QTest>

#include "enginerig.h"
#include "model/fixture/fixture.h"

using IntList = QList<int>;

// The engine's time bookkeeping, tick by tick, read back as counters of the
// record, bytes of the universes and calls to the host.
class TestEngineTiming : public QObject
{
    Q_OBJECT
private slots:
    void workedRun();
    void sceneFade();
    void longTickPassesSeveralSteps();
    void loopsEndAfterTheirTime_data();
    void loopsEndAfterTheirTime();
    void endlessLoopPlaysFirstFadeOnLaterPasses();
    void pausedKeepsLevels();
    void levelMasterChangeMidFade_data();
    void levelMasterChangeMidFade();
    void speedMasterScalesLiveTime();
};

namespace {

// One dimmer channel at address 0 of universe 0.
CFixture *Dimmer(CEngineRig &rig)
{
    return rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
}

} // namespace

void TestEngineTiming::workedRun()
{
    CEngineRig rig;
    CFixture *pDimmer = Dimmer(rig);
    CScene *pScene = rig.Scene("S");
    rig.Step(pScene, 200, 1000, {{pDimmer, {0}}});
    rig.Step(pScene, 500, 500, {{pDimmer, {200}}});
    pScene->SetLoops(1);
    // A single pass skips its first fade: the full pass is 200 + 1000 + 500 + 500 = 2200, and 2200
    // - 200 = 2000 is what really plays.
    QCOMPARE(pScene->Duration(), 2000);
    QCOMPARE(pScene->PassLength(), 2200);

    QVERIFY(rig.show.PlayCurrent(false, false));
    QCOMPARE(rig.host.Names(), QStringList{"EnterPlayMode"});
    // The clock starts at 200, past the skipped fade, so after tick n it stands at 200 + 25n until
    // the pass ends.
    QCOMPARE(rig.host.Last("EnterPlayMode").args, (QVariantList{0, 200}));
    QVERIFY(rig.show.IsPlaying() && rig.show.IsBusy());

    // (step index, elapsed, time in step) after the tick.
    const QMap<int, IntList> counters{
        {40, {0, 1200, 1200}}, // step end equals elapsed: step 0 stays
        {41, {1, 1225, 25}},
        {80, {1, 0, 1000}}, // pass end at elapsed-40 2200
    };
    for (int tick = 1; tick <= 81; ++tick) {
        // Clearing the record first leaves just this tick's calls in Names(), so a repeated or
        // extra host call fails too.
        rig.host.Reset();
        rig.Tick();
        QStringList expected{"SetToolbarClock"};
        // The host gets a step report at tick 40, with the index still 0, and again at 41, where
        // it becomes 1.
        if (tick == 40 || tick == 41)
            expected.prepend("SelectPlayingStep");
        if (tick == 81)
            expected = QStringList{"LeavePlayMode"};
        QVERIFY2(rig.host.Names() == expected,
                 qPrintable(QStringLiteral("tick %1: %2").arg(tick).arg(rig.host.Names().join(' '))));
        if (counters.contains(tick))
            QCOMPARE((IntList{pScene->StepIndex(), pScene->nElapsed, pScene->nTimeInStep}), counters.value(tick));
        if (tick == 40)
            QCOMPARE(rig.host.Last("SetToolbarClock").args, QVariantList{1200});
        // Exact arithmetic gives 0.13 * 200 = 26, so the expected 25 pins the engine's own
        // rounding; reordering its floating-point operations may shift it by one.
        if (tick == 42) {
            // x = (25 + 40) / 500 = 0.13 from the snapshot of tick 41.
            QCOMPARE(rig.Work(0, 0), 25);
            QCOMPARE(rig.Out(0, 0), 25);
        }
        if (tick == 80) {
            QVERIFY(rig.show.IsStopPending());
            QVERIFY(rig.show.IsPlaying()); // carried out at the next tick
        }
    }
    QVERIFY(!rig.show.IsPlaying() && !rig.show.IsBusy());
    QCOMPARE(rig.show.Player(), nullptr);
    rig.host.Reset();
    rig.Tick();
    QVERIFY(rig.host.calls.isEmpty());
}

// The scene fade is a stretch of its own before step 0: the level climbs from 0 to 255 over 1000
// ms while nElapsed waits at 0.
void TestEngineTiming::sceneFade()
{
    CEngineRig rig;
    CFixture *pDimmer = Dimmer(rig);
    CScene *pScene = rig.Scene("S");
    rig.Step(pScene, 0, 5000, {{pDimmer, {255}}});
    pScene->SetSceneFade(1000);
    rig.show.liveControl.bLiveMode = true;
    QVERIFY(rig.show.PlayCurrent(false, true));
    QVERIFY(rig.host.calls.isEmpty()); // live runs do not touch the main window

    rig.Tick();
    // 40 / 1000 of 255 is 10.2, cut to 10; the next tick has 65 / 1000, 16.575, cut to 16.
    QCOMPARE(rig.Work(0, 0), 10); // x = 0.04
    rig.Tick();
    QCOMPARE(rig.Work(0, 0), 16); // x = 0.065
    rig.Ticks(37);
    // After 39 ticks, 975 ms, the snapshot still holds the start level; it takes the target only
    // when the fade completes.
    QCOMPARE(int(rig.show.Player()->Snapshot(0)[0]), 0);
    rig.Tick(); // tick 40: the scene fade elapsed reaches 1000
    QCOMPARE(int(rig.show.Player()->Snapshot(0)[0]), 255);
    QCOMPARE(pScene->nElapsed, 0); // the step's time has not started yet
    rig.Tick();
    QCOMPARE(rig.Work(0, 0), 255);
    QCOMPARE(pScene->nElapsed, 25);
}

void TestEngineTiming::longTickPassesSeveralSteps()
{
    CEngineRig rig;
    CFixture *pDimmer = Dimmer(rig);
    CScene *pScene = rig.Scene("S");
    for (int i = 0; i < 20; ++i)
        rig.Step(pScene, 0, 100, {{pDimmer, {10 * (i + 1)}}});
    QVERIFY(rig.show.PlayCurrent(false, false));
    rig.host.Reset();

    rig.Tick(1000);
    QCOMPARE(pScene->StepIndex(), 9); // step end 1000 equals elapsed: not left yet
    QCOMPARE(pScene->CurrentStep(), pScene->Steps().at(9));
    // One report covers the whole jump, although nine steps were passed.
    QCOMPARE(rig.host.Count("SelectPlayingStep"), 1);
    rig.Tick();
    QCOMPARE(rig.Work(0, 0), 100);
}

void TestEngineTiming::loopsEndAfterTheirTime_data()
{
    // Ticks are the playing time over 25 ms: 900 / 25 = 36, 1900 / 25 = 76, 2900 / 25 = 116.
    QTest::addColumn<int>("loops");
    QTest::addColumn<int>("ticks");
    // D = 900, P = 1000: the first pass skips the first fade.
    QTest::newRow("one pass") << 1 << 36;
    QTest::newRow("D + P") << 2 << 76;
    QTest::newRow("D + 2P") << 3 << 116;
}

void TestEngineTiming::loopsEndAfterTheirTime()
{
    QFETCH(int, loops);
    QFETCH(int, ticks);
    CEngineRig rig;
    CFixture *pDimmer = Dimmer(rig);
    CScene *pScene = rig.Scene("S");
    rig.Step(pScene, 100, 400, {{pDimmer, {50}}});
    rig.Step(pScene, 100, 400, {{pDimmer, {150}}});
    pScene->SetLoops(qint16(loops));
    QVERIFY(rig.show.PlayCurrent(false, false));

    // Checking one tick short shows that the end is not early, and the tick after it that the end
    // is not late.
    rig.Ticks(ticks - 1);
    QVERIFY(!rig.show.IsStopPending());
    rig.Tick();
    QVERIFY(rig.show.IsStopPending());
    QCOMPARE(int(pScene->nLoopsDone), loops);
    rig.host.Reset();
    rig.Tick();
    QCOMPARE(rig.host.Names(), QStringList{"LeavePlayMode"});
    QVERIFY(!rig.show.IsPlaying());
}

void TestEngineTiming::endlessLoopPlaysFirstFadeOnLaterPasses()
{
    CEngineRig rig;
    CFixture *pDimmer = Dimmer(rig);
    CScene *pScene = rig.Scene("S");
    rig.Step(pScene, 200, 300, {{pDimmer, {200}}});
    rig.Step(pScene, 0, 500, {{pDimmer, {0}}});
    QCOMPARE(int(pScene->Loops()), 0);
    QVERIFY(rig.show.PlayCurrent(false, false));

    rig.Tick();
    QCOMPARE(rig.Work(0, 0), 200); // the first pass skips the first fade
    // 31 ticks put the clock at 200 + 31 * 25 = 975, still inside step 1, whose level is 0.
    rig.Ticks(30);
    QCOMPARE(rig.Work(0, 0), 0);
    rig.host.Reset();
    rig.Tick(); // tick 32: elapsed-40 reaches 1000
    QCOMPARE(rig.host.Names(), (QStringList{"SelectPlayingStep", "SetToolbarClock"}));
    QCOMPARE(pScene->StepIndex(), 0);
    rig.Tick();
    QCOMPARE(rig.Work(0, 0), 40); // (0 + 40) / 200 of the way back to 200
    rig.Tick();
    QCOMPARE(rig.Work(0, 0), 64);
    // 400 ticks are 10000 ms, ten further passes.
    rig.Ticks(400);
    QVERIFY(rig.show.IsPlaying());
    QVERIFY(!rig.show.IsStopPending());
}

void TestEngineTiming::pausedKeepsLevels()
{
    CEngineRig rig;
    CFixture *pDimmer = Dimmer(rig);
    CScene *pScene = rig.Scene("S");
    rig.Step(pScene, 0, 100, {{pDimmer, {0}}});
    rig.Step(pScene, 1000, 100, {{pDimmer, {250}}});
    rig.show.liveControl.bLiveMode = true;
    QVERIFY(rig.show.PlayCurrent(false, true));
    rig.Ticks(10);
    // Tick 10 finds step 1 at 125 ms, so the level is (125 + 40) / 1000 of 250, about 41.
    const int nLevel = rig.Work(0, 0);
    const int nElapsed = pScene->nElapsed;
    QVERIFY(nLevel > 0 && nLevel < 250);

    // Had the 20 paused ticks counted, the fade would have jumped ahead by 500 ms.
    rig.show.SetPaused(true);
    rig.Ticks(20);
    QCOMPARE(rig.Work(0, 0), nLevel);
    QCOMPARE(rig.Out(0, 0), nLevel);
    QCOMPARE(pScene->nElapsed, nElapsed);
    rig.show.SetPaused(false);
    rig.Tick();
    QVERIFY(rig.Work(0, 0) > nLevel);
}

void TestEngineTiming::levelMasterChangeMidFade_data()
{
    QTest::addColumn<bool>("reapply");
    QTest::addColumn<int>("expected");
    // x = (50 + 40) / 1000 toward 0: from the previous step under master
    // 25 (100), or from the old snapshot (200).
    QTest::newRow("reapplied") << true << 90;
    QTest::newRow("not reapplied") << false << 181;
}

void TestEngineTiming::levelMasterChangeMidFade()
{
    QFETCH(bool, reapply);
    QFETCH(int, expected);
    CEngineRig rig;
    CFixture *pDimmer = Dimmer(rig);
    CScene *pScene = rig.Scene("S");
    rig.Step(pScene, 0, 1000, {{pDimmer, {200}}});
    rig.Step(pScene, 1000, 1000, {{pDimmer, {0}}});
    rig.show.liveControl.bLiveMode = true;
    QVERIFY(rig.show.PlayCurrent(false, true));
    rig.Ticks(42);
    QCOMPARE(pScene->StepIndex(), 1);
    QCOMPARE(rig.Work(0, 0), 187);

    rig.show.liveControl.nLevelMaster = 25;
    // During a step fade, ReapplyMasters writes the previous step's level under the new master,
    // 200 becoming 100, and the fade continues from that start. Without the call the start stays
    // at 200.
    if (reapply) {
        rig.show.ReapplyMasters();
        QCOMPARE(rig.Work(0, 0), 100);
    }
    rig.Tick();
    QCOMPARE(rig.Work(0, 0), expected);

    // Outside a step fade nothing is recomputed.
    rig.Ticks(60);
    // After 103 ticks step 1 is 63 * 25 = 1575 ms old, past its 1000 ms fade and before its end at
    // 2000, so the marker 7 must survive.
    rig.SetWork(0, 0, 7);
    rig.show.ReapplyMasters();
    QCOMPARE(rig.Work(0, 0), 7);
}

void TestEngineTiming::speedMasterScalesLiveTime()
{
    CEngineRig rig;
    CFixture *pDimmer = Dimmer(rig);
    CScene *pScene = rig.Scene("S");
    rig.Step(pScene, 0, 1000, {{pDimmer, {0}}});
    rig.Step(pScene, 1000, 1000, {{pDimmer, {255}}});
    rig.show.liveControl.bLiveMode = true;
    // The scaling is not one common factor: the 40 ms lead counts as 400, so each span has to be
    // scaled by itself.
    rig.show.liveControl.nSpeedMaster = 100; // 25 ms count as 385
    QVERIFY(rig.show.PlayCurrent(false, true));
    rig.Ticks(3);
    // 3 * 385 = 1155 passes the end of step 0 at 1000 and leaves 155 in step 1.
    QCOMPARE(pScene->nElapsed, 1155);
    QCOMPARE(pScene->StepIndex(), 1);
    rig.Tick();
    // x = (155 + S(40) = 400 -> 555) / 1000
    QCOMPARE(rig.Work(0, 0), 141);
}

QTEST_GUILESS_MAIN(TestEngineTiming)
#include "tst_enginetiming.moc"
