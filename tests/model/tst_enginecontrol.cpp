/*
 * Drives a show through the engine rig and checks which players exist, what levels reach the work
 * buffer and which host calls were made. A test patches a dimmer, makes records, sets the live
 * flag, puts a record into pCurrentScene and calls PlayCurrent, then moves time on in 25 ms ticks.
 * In live mode the scene has the main player and programs have their own list; outside it either
 * kind uses the main player. Jumps swap players at once, while stops wait in a queue for the next
 * tick. host.Reset() drops the setup calls, so it belongs right before the action under test.
 */
#include <QTest>

#include <algorithm>

#include "enginerig.h"
#include "model/fixture/fixture.h"
#include "model/show/composition.h"
#include "showtestpeer.h"

using IntList = QList<int>;
using BoolList = QList<bool>;

// Starting, chaining and stopping runs, and what the windows are told, in
// order, on the recording host.
class TestEngineControl : public QObject
{
    Q_OBJECT
private slots:
    void playCurrentRefusesWhatCannotPlay();
    void playCurrentTellsKindAndStart_data();
    void playCurrentTellsKindAndStart();
    void nextAndPreviousWrap_data();
    void nextAndPreviousWrap();
    void liveNextRestartsTheOnlyLiveScene();
    void liveJumpToNonLiveStopsTheJumper();
    void releasePrograms_data();
    void releasePrograms();
    void secondStartRestartsTheRunningProgram();
    void jumpToARunningProgramKeepsOnePlayer();
    void stoppingTheLastLiveProgramDarkens();
    void stopRequests_data();
    void stopRequests();
    void showCurrentStep_data();
    void showCurrentStep();
    void endOfRun_data();
    void endOfRun();
    void everythingEndsInOneLiveTick();
    void clearDuringLivePlayback();
    void oneRecordOnePlayer_data();
    void oneRecordOnePlayer();
    void startsNeverMakeASecondPlayer();
    void programPlayersHoldWhatTheirStepsWrite();
};

namespace {

// A record with one step (fade 0, wait 100) writing nLevel to the dimmer,
// playing one pass: its run ends in the fifth 25 ms tick.
CScene *ShortRecord(CEngineRig &rig, CFixture *pDimmer, const QString &strName, bool bProgram, int nLevel = 100)
{
    CScene *pRecord = bProgram ? rig.Program(strName) : rig.Scene(strName);
    rig.Step(pRecord, 0, 100, {{pDimmer, {nLevel}}});
    // One pass instead of endless looping, so the run reaches its end and the jump settings come
    // into play.
    pRecord->SetLoops(1);
    return pRecord;
}

// A record that loops for ever.
CScene *LoopingRecord(CEngineRig &rig, CFixture *pFixture, const QString &strName, bool bProgram, int nLevel = 100)
{
    CScene *pRecord = bProgram ? rig.Program(strName) : rig.Scene(strName);
    rig.Step(pRecord, 0, 1000, {{pFixture, {nLevel}}});
    return pRecord;
}

// Builds the argument list expected of OnPlaybackJump: the kind, the record left and the record
// entered. The records go through CRecordingHost::Ptr to be comparable as variants with what the
// host noted.
QVariantList JumpArgs(bool bPrograms, const CScene *pFrom, const CScene *pTo)
{
    return {bPrograms, CRecordingHost::Ptr(pFrom), CRecordingHost::Ptr(pTo)};
}

QVariantList StopArgs(bool bPrograms, const CScene *pRecord)
{
    return {bPrograms, CRecordingHost::Ptr(pRecord)};
}

// Live mode, the scene started and then the program, which stays current.
bool PlayLive(CEngineRig &rig, CScene *pScene, CScene *pProgram)
{
    // The order matters: each start reads pCurrentScene, so the field has to be set again before
    // the second one. False means that one of the two starts was refused.
    rig.show.liveControl.bLiveMode = true;
    rig.show.pCurrentScene = pScene;
    if (!rig.show.PlayCurrent(false, true))
        return false;
    rig.show.pCurrentScene = pProgram;
    return rig.show.PlayCurrent(true, true);
}

// How many players play the record: the main player and the program players.
int PlayersOf(const CShow &show, const CScene *pRecord)
{
    int n = show.Player() && show.Player()->pScene == pRecord ? 1 : 0;
    for (const CScenePlayer *pPlayer : show.ProgramPlayers())
        n += pPlayer && pPlayer->pScene == pRecord ? 1 : 0;
    return n;
}

// Keeps the order of the player list, so a comparison with this result checks the order as well as
// the records.
QList<CScene *> PlayedPrograms(const CShow &show)
{
    QList<CScene *> played;
    for (const CScenePlayer *pPlayer : show.ProgramPlayers())
        played.append(pPlayer->pScene);
    return played;
}

} // namespace

// Covers both reasons for a refusal, no current record and a record without steps, the latter in
// both modes. A refused start must leave no trace: no player, no busy state and no host call.
void TestEngineControl::playCurrentRefusesWhatCannotPlay()
{
    CEngineRig rig;
    QVERIFY(!rig.show.PlayCurrent(false, false)); // no current record
    CScene *pEmpty = rig.Scene("empty");
    QCOMPARE(rig.show.pCurrentScene, pEmpty);
    QVERIFY(!rig.show.PlayCurrent(false, false));
    QVERIFY(!rig.show.PlayCurrent(false, true));
    QVERIFY(!rig.show.IsPlaying() && !rig.show.IsBusy());
    QCOMPARE(rig.show.Player(), nullptr);
    QVERIFY(rig.host.calls.isEmpty());
}

// For the second step the expected start is 300 + 700 + 200 = 1200 ms; without a current step it
// is the first step's fade alone, 300 ms.
void TestEngineControl::playCurrentTellsKindAndStart_data()
{
    QTest::addColumn<bool>("program");
    QTest::addColumn<int>("currentStep");
    QTest::addColumn<int>("start");
    // Steps (300, 700) and (200, 800): from the second step the start is
    // the time before it plus its own fade.
    QTest::newRow("scene, no current step") << false << -1 << 300;
    QTest::newRow("scene from step 1") << false << 1 << 1200;
    QTest::newRow("program from step 1") << true << 1 << 1200;
}

// Starts outside live mode, where a program goes into the main player too, so both kinds are read
// back through Player(). The host learns the kind as 1 for a program and 0 for a scene.
void TestEngineControl::playCurrentTellsKindAndStart()
{
    QFETCH(bool, program);
    QFETCH(int, currentStep);
    QFETCH(int, start);
    CEngineRig rig;
    CFixture *pDimmer = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CScene *pRecord = program ? rig.Program("R") : rig.Scene("R");
    rig.Step(pRecord, 300, 700, {{pDimmer, {10}}});
    rig.Step(pRecord, 200, 800, {{pDimmer, {20}}});
    pRecord->SelectStep(currentStep);
    // 99 is in neither step, so a snapshot taken from the old work buffer would show up in the
    // last check.
    rig.SetWork(0, 0, 99);

    QVERIFY(rig.show.PlayCurrent(program, false));
    QCOMPARE(rig.host.Names(), QStringList{"EnterPlayMode"});
    QCOMPARE(rig.host.Last("EnterPlayMode").args, (QVariantList{program ? 1 : 0, start}));
    // The step is computed before the snapshot: no fade from the old look.
    QCOMPARE(int(rig.show.Player()->Snapshot(0)[0]), currentStep == 1 ? 20 : 10);
}

void TestEngineControl::nextAndPreviousWrap_data()
{
    QTest::addColumn<bool>("program");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");
    QTest::newRow("next") << false << true << 0 << 1;
    QTest::newRow("next after the last") << false << true << 2 << 0;
    QTest::newRow("previous") << false << false << 2 << 1;
    QTest::newRow("previous before the first") << false << false << 0 << 2;
    QTest::newRow("program after the last") << true << true << 2 << 0;
}

// Three records in list order, with the expected one marked as not live to show that the mark is
// ignored while editing. The switch happens inside the call, without a tick, and the host only
// hears SelectCurrentInList, because play mode was already on.
void TestEngineControl::nextAndPreviousWrap()
{
    QFETCH(bool, program);
    QFETCH(bool, next);
    QFETCH(int, from);
    QFETCH(int, expected);
    CEngineRig rig;
    CFixture *pDimmer = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    QList<CScene *> records;
    for (int i = 0; i < 3; ++i)
        records.append(LoopingRecord(rig, pDimmer, QStringLiteral("R%1").arg(i), program, i));
    // Not live: outside live mode the live flag does not matter.
    records[expected]->SetLiveEnabled(false);
    rig.show.pCurrentScene = records[from];
    QVERIFY(rig.show.PlayCurrent(program, false));
    rig.host.Reset();

    if (next)
        rig.show.PlayNext(records[from], program, false);
    else
        rig.show.PlayPrevious(records[from], program, false);
    QCOMPARE(rig.show.pCurrentScene, records[expected]);
    QCOMPARE(rig.show.Player()->pScene, records[expected]);
    QCOMPARE(rig.host.Names(), QStringList{"SelectCurrentInList"});
    QVERIFY(rig.show.IsPlaying());

    // A record outside its list, or none, changes nothing.
    rig.host.Reset();
    // This record has the right kind but was never added to the show, so there is no position in
    // the list to go on from.
    CScene stray(QStringLiteral("stray"), program);
    rig.show.PlayNext(&stray, program, false);
    rig.show.PlayPrevious(nullptr, program, false);
    QCOMPARE(rig.show.pCurrentScene, records[expected]);
    QVERIFY(rig.host.calls.isEmpty());
}

// The live search passes over the hidden scene for its flag and the empty one for having no steps,
// and so comes round to the scene that is already playing. That one starts again from zero, and
// the jump is reported with the same record at both ends.
void TestEngineControl::liveNextRestartsTheOnlyLiveScene()
{
    CEngineRig rig;
    CFixture *pDimmer = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CScene *pLive = LoopingRecord(rig, pDimmer, QStringLiteral("live"), false);
    CScene *pHidden = LoopingRecord(rig, pDimmer, QStringLiteral("hidden"), false);
    pHidden->SetLiveEnabled(false);
    CScene *pEmpty = rig.Scene("empty"); // live but cannot play
    rig.show.liveControl.bLiveMode = true;
    rig.show.pCurrentScene = pLive;
    QVERIFY(rig.show.PlayCurrent(false, true));
    // Eight ticks of 25 ms put the elapsed time at 200, so the later 0 can only come from a
    // restart.
    rig.Ticks(8);
    QCOMPARE(pLive->nElapsed, 200);
    rig.host.Reset();

    rig.show.PlayNext(pLive, false, true);
    QCOMPARE(rig.show.pCurrentScene, pLive);
    QCOMPARE(rig.show.Player()->pScene, pLive);
    QCOMPARE(pLive->nElapsed, 0); // from the first step again
    QCOMPARE(rig.host.Names(), QStringList{"OnPlaybackJump"});
    QCOMPARE(rig.host.Last("OnPlaybackJump").args, JumpArgs(false, pLive, pLive));

    rig.host.Reset();
    rig.show.PlayPrevious(pLive, false, true);
    QCOMPARE(rig.show.pCurrentScene, pLive);
    QCOMPARE(rig.host.Last("OnPlaybackJump").args, JumpArgs(false, pLive, pLive));
    Q_UNUSED(pEmpty);
}

// A jump whose target is not enabled for live use starts nothing and ends the run it came from.
// PlayJump only queues that stop: the player, the current record and the silent host are unchanged
// until the next tick, which reports the stop and takes the level from 180 to 0.
void TestEngineControl::liveJumpToNonLiveStopsTheJumper()
{
    CEngineRig rig;
    CFixture *pDimmer = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CScene *pJumper = LoopingRecord(rig, pDimmer, QStringLiteral("A"), false, 180);
    CScene *pTarget = LoopingRecord(rig, pDimmer, QStringLiteral("B"), false);
    pTarget->SetLiveEnabled(false);
    // SetJump takes auto-jump, target and index together, so the two that should stay as they are
    // get read back and passed in again.
    pJumper->SetJump(pJumper->AutoJump(), pTarget, pJumper->JumpIndex());
    rig.show.liveControl.bLiveMode = true;
    rig.show.pCurrentScene = pJumper;
    QVERIFY(rig.show.PlayCurrent(false, true));
    rig.Ticks(2);
    QCOMPARE(rig.Work(0, 0), 180);
    rig.host.Reset();

    rig.show.PlayJump(pJumper, false, true);
    QCOMPARE(rig.show.pCurrentScene, pJumper);
    QCOMPARE(rig.show.Player()->pScene, pJumper); // stopped at the next tick
    QVERIFY(rig.host.calls.isEmpty());
    rig.Tick();
    QCOMPARE(rig.host.Names(), QStringList{"OnPlaybackStop"});
    QCOMPARE(rig.host.Last("OnPlaybackStop").args, StopArgs(false, pJumper));
    QVERIFY(!rig.show.IsPlaying());
    QCOMPARE(rig.Work(0, 0), 0);
}

// The first program is stopped only when the second one releases others and also writes a channel
// the first one uses. Each of the other rows takes away one of these two conditions.
void TestEngineControl::releasePrograms_data()
{
    QTest::addColumn<bool>("shared");
    QTest::addColumn<bool>("release");
    QTest::addColumn<bool>("firstKept");
    QTest::newRow("shared channel, release") << true << true << false;
    QTest::newRow("no shared channel") << false << true << true;
    QTest::newRow("shared channel, release off") << true << false << true;
}

void TestEngineControl::releasePrograms()
{
    QFETCH(bool, shared);
    QFETCH(bool, release);
    QFETCH(bool, firstKept);
    CEngineRig rig;
    CFixture *pA = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 2, 0);
    CFixture *pB = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 2, 1);
    CScene *pFirst = LoopingRecord(rig, pA, QStringLiteral("P1"), true, 50);
    CScene *pSecond = LoopingRecord(rig, shared ? pA : pB, QStringLiteral("P2"), true, 60);
    // The setting of the program being started decides; the first program's own setting plays no
    // part in this test.
    pSecond->SetReleasePrograms(release);
    rig.show.liveControl.bLiveMode = true;
    rig.show.pCurrentScene = pFirst;
    QVERIFY(rig.show.PlayCurrent(true, true));
    rig.Tick();
    rig.show.pCurrentScene = pSecond;
    QVERIFY(rig.show.PlayCurrent(true, true));
    QCOMPARE(rig.show.ProgramPlayers().size(), 2); // the stop waits for the tick
    rig.host.Reset();

    rig.Tick();
    QCOMPARE(PlayedPrograms(rig.show), firstKept ? (QList<CScene *>{pFirst, pSecond}) : QList<CScene *>{pSecond});
    if (firstKept) {
        QVERIFY(rig.host.calls.isEmpty());
    } else {
        QCOMPARE(rig.host.Names(), QStringList{"OnPlaybackStop"});
        QCOMPARE(rig.host.Last("OnPlaybackStop").args, StopArgs(true, pFirst));
    }
    // On the shared channel 60 shows whether or not the first program was stopped. Without
    // sharing, address 0 belongs to the first program alone and keeps its 50.
    QCOMPARE(rig.Work(2, 0), shared ? 60 : 50);
    QVERIFY(rig.show.IsPlaying());
}

// Starting a program that is already running must reuse its place in the list. Had the release
// rule been applied to the program itself, a queued stop would have left no player after the next
// ticks; a second player on the same record would have pushed nElapsed to 200 instead of 100.
void TestEngineControl::secondStartRestartsTheRunningProgram()
{
    CEngineRig rig;
    CFixture *pDimmer = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CScene *pProgram = LoopingRecord(rig, pDimmer, QStringLiteral("P"), true);
    rig.show.liveControl.bLiveMode = true;
    // pCurrentScene need not be set here: the rig leaves a newly made record current, and only one
    // was made.
    QVERIFY(rig.show.PlayCurrent(true, true));
    rig.Ticks(4);
    QCOMPARE(pProgram->nElapsed, 100);

    // bReleasePrograms is set: the program shares every channel with itself.
    QVERIFY(rig.show.PlayCurrent(true, true));
    QCOMPARE(rig.show.ProgramPlayers().size(), 1);
    QCOMPARE(pProgram->nElapsed, 0);
    rig.Ticks(4);
    QCOMPARE(rig.show.ProgramPlayers().size(), 1);
    QCOMPARE(pProgram->nElapsed, 100); // advanced once per tick, not twice
}

// The jump target already has a player of its own. The jumping program's player goes at once, the
// target begins again at 0, and the host hears of one jump and no stop, so a window following the
// jump is not also told that something ended.
void TestEngineControl::jumpToARunningProgramKeepsOnePlayer()
{
    CEngineRig rig;
    CFixture *pDimmer = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CScene *pFrom = LoopingRecord(rig, pDimmer, QStringLiteral("P1"), true);
    CScene *pTo = LoopingRecord(rig, pDimmer, QStringLiteral("P2"), true);
    // With releasing on, starting this program would queue a stop for the first one, which shares
    // its channel, and nothing would be left to jump from.
    pTo->SetReleasePrograms(false);
    pFrom->SetJump(pFrom->AutoJump(), pTo, pFrom->JumpIndex());
    rig.show.liveControl.bLiveMode = true;
    rig.show.pCurrentScene = pFrom;
    QVERIFY(rig.show.PlayCurrent(true, true));
    rig.show.pCurrentScene = pTo;
    QVERIFY(rig.show.PlayCurrent(true, true));
    rig.Ticks(4);
    rig.host.Reset();

    rig.show.PlayJump(pFrom, true, true);
    QCOMPARE(PlayedPrograms(rig.show), QList<CScene *>{pTo});
    QCOMPARE(pTo->nElapsed, 0);
    QCOMPARE(rig.host.Names(), QStringList{"OnPlaybackJump"});
    QCOMPARE(rig.host.Last("OnPlaybackJump").args, JumpArgs(true, pFrom, pTo));
}

// No scene runs here, so the program's end is the end of all playback. The tick that carries out
// the stop must also clear what the program left behind: both the work buffer and the output go
// from 200 to 0.
void TestEngineControl::stoppingTheLastLiveProgramDarkens()
{
    CEngineRig rig;
    CFixture *pDimmer = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CScene *pProgram = LoopingRecord(rig, pDimmer, QStringLiteral("P"), true, 200);
    rig.show.liveControl.bLiveMode = true;
    QVERIFY(rig.show.PlayCurrent(true, true));
    rig.Ticks(3);
    QCOMPARE(rig.Work(0, 0), 200);
    rig.host.Reset();

    rig.show.QueueStop(pProgram, false);
    rig.Tick();
    QCOMPARE(rig.host.Names(), QStringList{"OnPlaybackStop"});
    QCOMPARE(rig.host.Last("OnPlaybackStop").args, StopArgs(true, pProgram));
    QVERIFY(!rig.show.IsPlaying() && !rig.show.IsBusy());
    QCOMPARE(rig.Work(0, 0), 0);
    QCOMPARE(rig.Out(0, 0), 0);
}

// Each list entry is one request, queued before a single tick. True ends the programs as well and
// makes no LeavePlayMode call; false ends the main player, makes that call and leaves the
// programs' players in place.
void TestEngineControl::stopRequests_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<BoolList>("requests"); // stops of everything, by live flag
    QTest::addColumn<int>("leaves");
    QTest::addColumn<int>("programsLeft");
    QTest::newRow("editing") << false << BoolList{false} << 1 << 0;
    QTest::newRow("editing, asked twice") << false << BoolList{false, false} << 1 << 0;
    QTest::newRow("live, programs too") << true << BoolList{true} << 0 << 0;
    QTest::newRow("live, scene only") << true << BoolList{false} << 1 << 1;
    // Each request keeps its own flag: the later request does not turn the
    // first one into a stop that leaves the programs running.
    QTest::newRow("live, programs too, then scene only") << true << BoolList{true, false} << 0 << 0;
}

// A null record asks for a stop of everything, which is reported by LeavePlayMode or not at all,
// never by OnPlaybackStop for single records. Two equal requests in one tick must still give one
// LeavePlayMode.
void TestEngineControl::stopRequests()
{
    QFETCH(bool, live);
    QFETCH(BoolList, requests);
    QFETCH(int, leaves);
    QFETCH(int, programsLeft);
    CEngineRig rig;
    CFixture *pDimmer = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CScene *pScene = LoopingRecord(rig, pDimmer, QStringLiteral("S"), false);
    CScene *pProgram = LoopingRecord(rig, pDimmer, QStringLiteral("P"), true);
    rig.show.liveControl.bLiveMode = live;
    rig.show.pCurrentScene = pScene;
    QVERIFY(rig.show.PlayCurrent(false, live));
    if (live) {
        rig.show.pCurrentScene = pProgram;
        QVERIFY(rig.show.PlayCurrent(true, true));
    }
    rig.Tick();
    rig.host.Reset();

    for (bool bLive : requests)
        rig.show.QueueStop(nullptr, bLive);
    rig.Tick();
    QCOMPARE(rig.host.Count("LeavePlayMode"), leaves);
    QCOMPARE(rig.host.Count("OnPlaybackStop"), 0);
    QCOMPARE(rig.show.Player(), nullptr);
    QCOMPARE(rig.show.ProgramPlayers().size(), programsLeft);
    // This holds in the row where a program player is left over too: once the main run was stopped
    // in this way, the show no longer counts as playing.
    QVERIFY(!rig.show.IsPlaying() && !rig.show.IsBusy());
    QVERIFY(!rig.show.IsStopPending() && rig.show.StopQueue().isEmpty());
}

// Level 120 means that the step was written into the work buffer, and 33 that the buffer was left
// alone. The panels are refreshed in both idle rows, even when the open editor keeps the levels
// from being touched.
void TestEngineControl::showCurrentStep_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("editorOpen");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("idle") << false << false << 120 << QStringList{"UpdateSelectionPanels"};
    QTest::newRow("effect editor open") << false << true << 33 << QStringList{"UpdateSelectionPanels"};
    QTest::newRow("playing") << true << false << 33 << QStringList{};
}

// The step sets the dimmer to 120 and leaves the second channel at 0. Both addresses are first
// filled with other values, 33 and 44, so an idle show must overwrite both and the other rows must
// keep both. The busy state has to be the same after the call as before it.
void TestEngineControl::showCurrentStep()
{
    QFETCH(bool, playing);
    QFETCH(bool, editorOpen);
    QFETCH(int, level);
    QFETCH(QStringList, calls);
    CEngineRig rig;
    CFixture *pDimmer = rig.builder.Patch(QStringLiteral("7{4:0-255} 8"), 0, 0);
    CScene *pScene = LoopingRecord(rig, pDimmer, QStringLiteral("S"), false, 120);
    pScene->SelectStep(0);
    if (playing) {
        QVERIFY(rig.show.PlayCurrent(false, false));
        rig.Tick();
    }
    CShowTestPeer::SetEffectEditorOpen(rig.show, editorOpen);
    // Set after the tick above, which would otherwise write the step's levels over these values.
    rig.SetWork(0, 0, 33);
    rig.SetWork(0, 1, 44);
    rig.host.Reset();

    rig.show.ShowCurrentStep(true);
    QCOMPARE(rig.Work(0, 0), level);
    QCOMPARE(rig.Work(0, 1), level == 120 ? 0 : 44);
    QCOMPARE(rig.host.Names(), calls);
    QCOMPARE(rig.show.IsBusy(), playing);
}

// With a jump, the next record starts inside the tick that ends the old one. With neither setting,
// that tick only queues the stop and the following one carries it out, which is why LeavePlayMode
// or OnPlaybackStop stands in the second list. While editing, a tick that plays also sets the
// toolbar clock; live ticks do not.
void TestEngineControl::endOfRun_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<QString>("jump"); // "auto", "target" or ""
    QTest::addColumn<QStringList>("endTick");
    QTest::addColumn<QStringList>("nextTick");
    QTest::addColumn<QString>("playingAfter"); // name of the main player's record
    QTest::newRow("edit, auto-jump") << false << "auto" << QStringList{"SelectCurrentInList", "SetToolbarClock"}
                                     << QStringList{"SetToolbarClock"} << "B";
    QTest::newRow("edit, jump target") << false << "target" << QStringList{"SelectCurrentInList", "SetToolbarClock"}
                                       << QStringList{"SetToolbarClock"} << "C";
    QTest::newRow("edit, neither") << false << "" << QStringList{"SetToolbarClock"} << QStringList{"LeavePlayMode"}
                                   << "";
    QTest::newRow("live, auto-jump") << true << "auto" << QStringList{"OnPlaybackJump"} << QStringList{} << "B";
    QTest::newRow("live, jump target") << true << "target" << QStringList{"OnPlaybackJump"} << QStringList{} << "C";
    QTest::newRow("live, neither") << true << "" << QStringList{} << QStringList{"OnPlaybackStop"} << "";
}

// The records are made in the order A, B, C, so auto-jump leads to B, while the explicit target is
// C; the record playing afterwards tells which path was taken.
void TestEngineControl::endOfRun()
{
    QFETCH(bool, live);
    QFETCH(QString, jump);
    QFETCH(QStringList, endTick);
    QFETCH(QStringList, nextTick);
    QFETCH(QString, playingAfter);
    CEngineRig rig;
    CFixture *pDimmer = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CScene *pA = ShortRecord(rig, pDimmer, QStringLiteral("A"), false);
    ShortRecord(rig, pDimmer, QStringLiteral("B"), false);
    CScene *pC = ShortRecord(rig, pDimmer, QStringLiteral("C"), false);
    // Two calls, each changing one value and passing back the rest: first auto-jump, then the
    // target. In the row with neither, the second call sets a null target.
    pA->SetJump(jump == "auto", pA->JumpTarget(), pA->JumpIndex());
    pA->SetJump(pA->AutoJump(), jump == "target" ? pC : nullptr, pA->JumpIndex());
    rig.show.liveControl.bLiveMode = live;
    rig.show.pCurrentScene = pA;
    QVERIFY(rig.show.PlayCurrent(false, live));

    rig.Ticks(4);
    QCOMPARE(rig.show.Player()->pScene, pA);
    rig.host.Reset();
    rig.Tick(); // elapsed-40 reaches 120 >= 100
    QCOMPARE(rig.host.Names(), endTick);
    rig.host.Reset();
    rig.Tick();
    QCOMPARE(rig.host.Names(), nextTick);
    const QString strPlaying = rig.show.Player() ? rig.show.Player()->pScene->strName : QString();
    QCOMPARE(strPlaying, playingAfter);
    QCOMPARE(rig.show.IsPlaying(), !playingAfter.isEmpty());
    if (!playingAfter.isEmpty())
        QCOMPARE(rig.show.pCurrentScene->strName, playingAfter);
}

void TestEngineControl::everythingEndsInOneLiveTick()
{
    // The scene and every program end in the same tick and start or stop
    // players (their own included) from inside it.
    CEngineRig rig;
    // All records use this one dimmer, so releasing is switched off for each of them below;
    // otherwise the starts would stop one another before the tick under test.
    CFixture *pDimmer = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CScene *pS1 = ShortRecord(rig, pDimmer, QStringLiteral("S1"), false);
    CScene *pS2 = ShortRecord(rig, pDimmer, QStringLiteral("S2"), false);
    pS1->SetJump(true, pS1->JumpTarget(), pS1->JumpIndex());
    CScene *pSelf = ShortRecord(rig, pDimmer, QStringLiteral("P-self"), true);
    CScene *pJumper = ShortRecord(rig, pDimmer, QStringLiteral("P-jump"), true);
    CScene *pStopper = ShortRecord(rig, pDimmer, QStringLiteral("P-stop"), true);
    // This program jumps to itself, and the next one jumps to it as well, so two jumps in the same
    // tick land on one record.
    pSelf->SetJump(pSelf->AutoJump(), pSelf, pSelf->JumpIndex());
    pJumper->SetJump(pJumper->AutoJump(), pSelf, pJumper->JumpIndex());
    rig.show.liveControl.bLiveMode = true;
    for (CScene *pRecord : {pS1, pSelf, pJumper, pStopper}) {
        pRecord->SetReleasePrograms(false);
        rig.show.pCurrentScene = pRecord;
        QVERIFY(rig.show.PlayCurrent(pRecord->IsProgram(), true));
    }
    rig.Ticks(4);
    rig.host.Reset();

    rig.Tick();
    QCOMPARE(rig.host.Names(), (QStringList{"OnPlaybackJump", "OnPlaybackJump", "OnPlaybackJump"}));
    QCOMPARE(rig.host.calls.at(0).args, JumpArgs(false, pS1, pS2));
    QCOMPARE(rig.host.calls.at(1).args, JumpArgs(true, pSelf, pSelf));
    QCOMPARE(rig.host.calls.at(2).args, JumpArgs(true, pJumper, pSelf));
    QCOMPARE(rig.show.Player()->pScene, pS2);
    // The two jumps onto P-self leave a single player for it, now behind P-stop in the list.
    // P-stop is still there because its stop was only queued in this tick.
    QCOMPARE(PlayedPrograms(rig.show), (QList<CScene *>{pStopper, pSelf}));
    rig.host.Reset();
    rig.Tick();
    QCOMPARE(rig.host.Names(), QStringList{"OnPlaybackStop"});
    QCOMPARE(PlayedPrograms(rig.show), QList<CScene *>{pSelf});
    // S2 plays one pass and has no jump, so it ends within these ticks. P-self keeps starting
    // itself again, and that alone keeps the show playing.
    rig.Ticks(20);
    QVERIFY(rig.show.IsPlaying());
}

// Clears the show while a scene plays and an override stands, just after a queued program stop was
// carried out. The two ticks that follow must find no player to advance, and the levels must be
// gone: address 0 in the work buffer and the override's 9 on channel 3 in the output. The record
// pointers are not used again after Clear.
void TestEngineControl::clearDuringLivePlayback()
{
    CEngineRig rig;
    CFixture *pDimmer = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CScene *pScene = LoopingRecord(rig, pDimmer, QStringLiteral("S"), false);
    CScene *pProgram = LoopingRecord(rig, pDimmer, QStringLiteral("P"), true);
    QVERIFY(PlayLive(rig, pScene, pProgram));
    rig.show.QueueStop(pProgram, false);
    rig.show.SetChannelOverride(0, 3, 9, true);
    rig.Tick();

    rig.show.Clear();
    rig.Ticks(2);
    QVERIFY(!rig.show.IsPlaying());
    QCOMPARE(rig.show.Player(), nullptr);
    QCOMPARE(rig.Work(0, 0), 0);
    QCOMPARE(rig.Out(0, 3), 0);
}

void TestEngineControl::oneRecordOnePlayer_data()
{
    // A short record that is not live ends its run with auto-jump while the
    // show's current record is one of the other kind that plays too: the
    // live search finds nothing and leaves that record current.
    QTest::addColumn<bool>("programEnds"); // the short one is a program, else a scene
    QTest::newRow("next onto a program that already plays") << false;
    QTest::newRow("a scene reached as a program") << true;
}

// The two records have opposite kinds and separate channels. The long one is started last and so
// is the current record when the short one ends, the very state in which it could wrongly be
// started a second time in the other kind of player.
void TestEngineControl::oneRecordOnePlayer()
{
    QFETCH(bool, programEnds);
    CEngineRig rig;
    CFixture *pA = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CFixture *pB = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 1);
    CScene *pShort = ShortRecord(rig, pA, QStringLiteral("short"), programEnds, 90);
    pShort->SetJump(true, pShort->JumpTarget(), pShort->JumpIndex());
    pShort->SetLiveEnabled(false);
    // Three passes of 100 ms: they end in ticks 5, 10 and 15.
    CScene *pOther = ShortRecord(rig, pB, QStringLiteral("other"), !programEnds, 150);
    pOther->SetLoops(3);
    pOther->SetReleasePrograms(false);
    pShort->SetReleasePrograms(false);
    rig.show.liveControl.bLiveMode = true;
    rig.show.pCurrentScene = pShort;
    QVERIFY(rig.show.PlayCurrent(pShort->IsProgram(), true));
    rig.show.pCurrentScene = pOther;
    QVERIFY(rig.show.PlayCurrent(pOther->IsProgram(), true));

    for (int nTick = 1; nTick <= 15; ++nTick) {
        rig.Tick();
        QVERIFY2(PlayersOf(rig.show, pOther) == 1, qPrintable(QStringLiteral("tick %1").arg(nTick)));
        QVERIFY(PlayersOf(rig.show, pShort) <= 1);
        for (const CScenePlayer *pPlayer : rig.show.ProgramPlayers())
            QVERIFY(pPlayer->pScene->IsProgram());
        // Two players on one record would both count its passes, and the third would be reached
        // before tick 15. This check catches that even if the extra player were gone again by the
        // end of the tick.
        if (nTick < 15)
            QVERIFY2(pOther->nLoopsDone < 3, qPrintable(QStringLiteral("tick %1").arg(nTick)));
    }
    // The short record's end found nothing to start and stopped it; the
    // other one counted its three passes once each.
    QCOMPARE(PlayersOf(rig.show, pShort), 0);
    QCOMPARE(int(pOther->nLoopsDone), 3);
    QCOMPARE(rig.Work(0, 1), 150);
    // The last pass ended in tick 15 and queued the stop; tick 16 removes the player and ends
    // playback.
    rig.Tick();
    QCOMPARE(PlayersOf(rig.show, pOther), 0);
    QVERIFY(!rig.show.IsPlaying());
}

// Checks the kind rules when the wrong kind of start is asked for. Four ticks bring both records
// to 100 ms first, so a refusal, which leaves 100, can be told from a restart, which gives 0.
void TestEngineControl::startsNeverMakeASecondPlayer()
{
    CEngineRig rig;
    CFixture *pDimmer = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CScene *pScene = LoopingRecord(rig, pDimmer, QStringLiteral("S"), false);
    CScene *pProgram = LoopingRecord(rig, pDimmer, QStringLiteral("P"), true);
    QVERIFY(PlayLive(rig, pScene, pProgram));
    rig.Ticks(4);
    rig.host.Reset();

    // A scene never goes into a program player, a program that runs as a
    // program never into the main player: refused, nothing changed.
    rig.show.pCurrentScene = pScene;
    QVERIFY(!rig.show.PlayCurrent(true, true));
    rig.show.pCurrentScene = pProgram;
    QVERIFY(!rig.show.PlayCurrent(false, true));
    QVERIFY(!rig.show.PlayCurrent(false, false));
    QCOMPARE(rig.show.Player()->pScene, pScene);
    QCOMPARE(PlayedPrograms(rig.show), QList<CScene *>{pProgram});
    QCOMPARE(pScene->nElapsed, 100);
    QCOMPARE(pProgram->nElapsed, 100);
    QVERIFY(rig.host.calls.isEmpty());

    // Starting what already plays where it plays is a restart.
    QVERIFY(rig.show.PlayCurrent(true, true));
    // The program was still current for the restart just above; now the scene takes its place and
    // is restarted in the main player.
    rig.show.pCurrentScene = pScene;
    QVERIFY(rig.show.PlayCurrent(false, true));
    QCOMPARE(PlayersOf(rig.show, pScene), 1);
    QCOMPARE(PlayersOf(rig.show, pProgram), 1);
    QCOMPARE(pScene->nElapsed, 0);
    QCOMPARE(pProgram->nElapsed, 0);
}

void TestEngineControl::programPlayersHoldWhatTheirStepsWrite()
{
    // A dimmer at channel 1 of each universe; the scene holds all four, the
    // program writes universe 0 and fades into its second step.
    CEngineRig rig;
    CProfile *pDimmer = rig.builder.Profile(QStringLiteral("7{4:0-255}"));
    QList<CFixture *> dimmers;
    for (int u = 0; u < 4; ++u)
        dimmers.append(rig.builder.Patch(pDimmer, u, 0));
    rig.builder.Finish();
    CScene *pScene = rig.Scene("S");
    rig.Step(pScene, 0, 1000000, {{dimmers[0], {10}}, {dimmers[1], {100}}, {dimmers[2], {30}}, {dimmers[3], {40}}});
    CScene *pProgram = rig.Program("P");
    rig.Step(pProgram, 0, 100, {{dimmers[0], {50}}});
    CStep *pFading = rig.Step(pProgram, 1000, 1000000, {{dimmers[0], {250}}});
    QVERIFY(PlayLive(rig, pScene, pProgram));
    const CScenePlayer *pPlayer = rig.show.FindProgramPlayer(pProgram);
    QVERIFY(pPlayer);
    QVERIFY(pPlayer->Snapshot(0));
    for (int u = 1; u < 4; ++u) {
        // Null means that the player keeps no snapshot for this universe, since none of the
        // program's steps writes there.
        QCOMPARE(pPlayer->Snapshot(u), nullptr);
        QVERIFY(std::as_const(*rig.show.Player()).Snapshot(u)); // the main player holds every universe
        // A universe the program never marked reads as unmarked.
        const unsigned char *pUsed = std::as_const(*pProgram).UsedMask(u);
        QVERIFY(pUsed && std::all_of(pUsed, pUsed + CScene::kChannels, [](unsigned char c) { return c == 0; }));
    }

    rig.Ticks(10); // into the fade of the second step
    QCOMPARE(pProgram->CurrentStep(), pFading);
    // The stage changes in universe 1 after the program's step began, then
    // an edit brings universe 1 into the fading step.
    pScene->Steps().first()->FindStepFixture(dimmers[1])->SetChannel(0, 160);
    rig.Tick();
    QCOMPARE(rig.Work(1, 0), 160);
    // From here on the program writes universe 1 in the middle of a running fade, and its player
    // has to take a snapshot of that universe late.
    pFading->AddStepFixture(dimmers[1], pProgram)->SetChannel(0, 200);
    // Read before the tick, because the tick moves it on and the expected mix is computed from the
    // earlier value plus 40.
    const int t = pProgram->nTimeInStep;
    rig.Tick();
    // It fades from the stage as the edit found it, the only levels of
    // universe 1 the program ever held.
    QVERIFY(pPlayer->Snapshot(1));
    QCOMPARE(pPlayer->Snapshot(2), nullptr);
    QCOMPARE(rig.Work(1, 0), int(MixLevel(160, 200, float(double(t + 40) / 1000.0))));
    // The bounds hold independently of the formula: a fade starting from 0 would still be far
    // below 160 this early in the 1000 ms, and a level taken over without a fade would already be
    // 200.
    QVERIFY(rig.Work(1, 0) > 160 && rig.Work(1, 0) < 200);
}

QTEST_GUILESS_MAIN(TestEngineControl)
#include "tst_enginecontrol.moc"
