/*
 * Checks show levels at three depths: the plain arithmetic functions, the work buffer and the
 * output buffer. A step writes its stored levels, changed by the live controls, and marks in the
 * scene's forced mask the channels that must not fade. Crossfade mixes a step's target with the
 * player's snapshot of the work buffer, so a case sets the buffer first, takes the snapshot next
 * and fades last. UpdateOutput then fills the output buffer, where pan inversion and channel
 * overrides show while the work buffer stays as it was. Cases that need a show build their own
 * CEngineRig, so no state passes from one to the next.
 */
#include <QTest>

#include "enginerig.h"
#include "model/fixture/fixture.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/composition.h"

using IntList = QList<int>;

// Level arithmetic, step composition under the live masters, crossfades,
// full and the output stage, read back as bytes of the universes.
class TestEngineLevels : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two must be renamed together.
    void speedMaster_data();
    void speedMaster();
    void levelMaster_data();
    void levelMaster();
    void levelMasterRgb_data();
    void levelMasterRgb();
    void fadeArithmetic_data();
    void fadeArithmetic();

    void masterScalesBeamChannelsOnly_data();
    void masterScalesBeamChannelsOnly();
    void black_data();
    void black();
    void colourOverride_data();
    void colourOverride();
    void forcedChannelsJumpInCrossfade();
    void full_data();
    void full();
    void crossfade16Bit();
    void sceneFadesOutMissingFixture();
    void programLeavesUnusedChannels();
    void staleForcedBitsDoNotJump();

    void panInversionOnOutputOnly();
    void overrideHoldsAndClears();
    void overrideRejectsOutside_data();
    void overrideRejectsOutside();
    void overridesSurviveRemovalInTheMiddle();
    void nullGroupEntriesAndFixturesPastTheEnd();
};

// The rows fit two rules that meet at 50. Below it the time is multiplied by 0.05 + 0.019 * speed,
// so 100 ms at 25 gives 52.5, cut to 52. Above it 7.2 ms are added per point whatever the time is,
// so 25 ms at 51 gives 32.2, cut to 32.
void TestEngineLevels::speedMaster_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("expected");
    QTest::newRow("neutral") << 50 << 25 << 25;
    QTest::newRow("slowest") << 0 << 40 << 2;
    QTest::newRow("quarter") << 25 << 100 << 52;
    QTest::newRow("just below") << 49 << 100 << 98;
    QTest::newRow("just above adds") << 51 << 25 << 32;
    // 50 points above neutral add 50 * 7.2 = 360 ms to the 25.
    QTest::newRow("fastest adds 360") << 100 << 25 << 385;
}

void TestEngineLevels::speedMaster()
{
    QFETCH(int, speed);
    QFETCH(int, ms);
    QFETCH(int, expected);
    CEngineRig rig;
    rig.show.liveControl.nSpeedMaster = speed;
    QCOMPARE(rig.show.ApplySpeedMaster(ms), expected);
}

// Up to 50 the level is multiplied by master / 50; above 50 it moves toward 255 by the share
// (master - 50) / 50 of the distance left. Results are truncated, so the type used for each
// intermediate value can change the byte.
void TestEngineLevels::levelMaster_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("master");
    QTest::addColumn<int>("expected");
    QTest::newRow("neutral") << 123 << 50 << 123;
    QTest::newRow("float factor just above 49") << 50 << 49 << 49;
    // 35 / 50 as a float lies just below 0.7. Times 10 in double that is 6.9999999, cut to 6,
    // while a float product would round up to 7.
    QTest::newRow("double product of a float factor") << 10 << 35 << 6;
    QTest::newRow("half") << 255 << 25 << 127;
    QTest::newRow("master 0") << 200 << 0 << 0;
    QTest::newRow("master 100") << 1 << 100 << 255;
    // Zero is an exception to the pull toward 255: a dark channel stays dark, although level 1
    // already reaches 255 at master 100.
    QTest::newRow("zero stays zero at 100") << 0 << 100 << 0;
    // Half of the distance of 155 is 77.5, and 177.5 is cut to 177.
    QTest::newRow("above 50 pulls toward 255") << 100 << 75 << 177;
}

void TestEngineLevels::levelMaster()
{
    QFETCH(int, level);
    QFETCH(int, master);
    QFETCH(int, expected);
    QCOMPARE(int(ApplyLevelMaster(uchar(level), master)), expected);
}

// Above 50 each component moves toward 255, but its step is weighted by its ratio to the largest
// component, so zero stays zero. In the first row 200 gains 55 * 0.5 = 27.5, and 100 gains 155 *
// 0.5 * (100 / 200) = 38.75, which gives 227 and 138.
void TestEngineLevels::levelMasterRgb_data()
{
    QTest::addColumn<IntList>("rgb");
    QTest::addColumn<int>("master");
    QTest::addColumn<IntList>("expected");
    QTest::newRow("largest rises fastest") << IntList{200, 100, 0} << 75 << IntList{227, 138, 0};
    // Once the largest component is at 255 the colour cannot get brighter, so the smaller ones
    // must not rise either, which would only wash it out.
    QTest::newRow("a full component holds") << IntList{255, 10, 10} << 99 << IntList{255, 10, 10};
    QTest::newRow("all zero stays zero") << IntList{0, 0, 0} << 75 << IntList{0, 0, 0};
    QTest::newRow("below 50 scales") << IntList{200, 100, 51} << 25 << IntList{100, 50, 25};
    // Green goes from 50 to 50 + 205 * (50 / 100) = 152.5, cut to 152.
    QTest::newRow("master 100") << IntList{100, 50, 0} << 100 << IntList{255, 152, 0};
}

// ApplyLevelMasterRgb changes its three arguments in place, so they have to be variables here.
void TestEngineLevels::levelMasterRgb()
{
    QFETCH(IntList, rgb);
    QFETCH(int, master);
    QFETCH(IntList, expected);
    uchar r = uchar(rgb[0]), g = uchar(rgb[1]), b = uchar(rgb[2]);
    ApplyLevelMasterRgb(r, g, b, master);
    QCOMPARE((IntList{r, g, b}), expected);
}

void TestEngineLevels::fadeArithmetic_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("expected");
    // A float product would give 26, 113 and 11: the sums are evaluated in
    // double and truncated.
    QTest::newRow("0 to 200 at 0.13") << 0 << 200 << 0.13f << 25;
    // 0.13f is slightly less than 0.13, so the sum is 112.9999995 and truncation gives 112.
    QTest::newRow("100 to 200 at 0.13") << 100 << 200 << 0.13f << 112;
    QTest::newRow("0 to 255 at 0.04") << 0 << 255 << 0.04f << 10;
    QTest::newRow("down") << 200 << 0 << 0.5f << 100;
    // At the end of a fade the target must be met exactly, or a held step would differ from its
    // stored level.
    QTest::newRow("end") << 17 << 230 << 1.0f << 230;
}

void TestEngineLevels::fadeArithmetic()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(float, x);
    QFETCH(int, expected);
    QCOMPARE(int(MixLevel(uchar(source), uchar(target), x)), expected);
}

// Channels: 0 master dimmer, 1 beam-0 dimmer, 2-4 beam-0 RGB, 5 beam-1 white
// is absent; 5 is a beam-1 dimmer without dimmer preset (not a dimmer group).
static const char *kTwoBeamLayout = "beams=2 7{4:0-255} 7@0{4:0-255} 25@0 26@0 27@0 7@1";

// The master acts on the dimmer and colours of beam 0. The master dimmer at index 0 and the last
// channel keep their stored 100 in each row.
void TestEngineLevels::masterScalesBeamChannelsOnly_data()
{
    QTest::addColumn<bool>("program");
    QTest::addColumn<int>("master");
    QTest::addColumn<IntList>("unusedInProgram");
    QTest::addColumn<IntList>("expected");
    // Stored levels: 100, 100, 200, 100, 0, 100; the buffer held 9 before.
    QTest::newRow("scene at 25") << false << 25 << IntList{} << IntList{100, 50, 100, 50, 0, 100};
    QTest::newRow("scene at 75") << false << 75 << IntList{} << IntList{100, 177, 227, 138, 0, 100};
    // The released dimmer keeps the 9 from the buffer, while the colours, which the program still
    // uses in full, are scaled by half.
    QTest::newRow("program, dimmer unused") << true << 25 << IntList{1} << IntList{100, 9, 100, 50, 0, 100};
    // With green released the colour group is incomplete, so red goes out unscaled as 200 instead
    // of 100. The dimmer is a group of its own and is still halved.
    QTest::newRow("program, one colour unused") << true << 25 << IntList{3} << IntList{100, 50, 200, 9, 0, 100};
}

// Runs ComputeLevels directly on the work buffer, without a player or a fade, so the bytes read
// back are the step's target levels.
void TestEngineLevels::masterScalesBeamChannelsOnly()
{
    QFETCH(bool, program);
    QFETCH(int, master);
    QFETCH(IntList, unusedInProgram);
    QFETCH(IntList, expected);
    CEngineRig rig;
    CFixture *pFixture = rig.builder.Patch(QString::fromLatin1(kTwoBeamLayout), 0, 10);
    CScene *pScene = program ? rig.Program("P") : rig.Scene("S");
    CStep *pStep = rig.Step(pScene, 0, 1000, {{pFixture, {100, 100, 200, 100, 0, 100}}});
    // Comes after Step, which leaves the channels it was given levels for marked as used.
    for (int i : unusedInProgram)
        pScene->SetChannelUsed(0, 10 + i, false);
    // 9 is neither a stored level nor a computed result in these rows, so reading it back proves
    // that the channel was not written.
    for (int i = 0; i < 6; ++i)
        rig.SetWork(0, 10 + i, 9);
    rig.show.liveControl.bLiveMode = true;
    rig.show.liveControl.nLevelMaster = master;

    pStep->ComputeLevels(rig.show.WorkBuffer(0), rig.show.nUniverses, rig.show.liveControl);
    IntList got;
    for (int i = 0; i < 6; ++i)
        got.append(rig.Work(0, 10 + i));
    QCOMPARE(got, expected);

    // Outside live mode the master does not act.
    rig.show.liveControl.bLiveMode = false;
    pStep->ComputeLevels(rig.show.WorkBuffer(0), rig.show.nUniverses, rig.show.liveControl);
    // Address 12 is the red channel, which no row releases. It must return to its stored 200,
    // where master 25 had made it 100 and master 75 had made it 227.
    QCOMPARE(rig.Work(0, 12), 200);
}

// Black closes each kind of channel in its own direction: CMY goes to 255, while RGBW, dimmers and
// shutters go to 0. Gobo and zoom keep their stored level and an unset forced bit, so they go on
// fading normally.
void TestEngineLevels::black_data()
{
    QTest::addColumn<QString>("layout"); // empty: a channel fixture
    QTest::addColumn<IntList>("stored");
    QTest::addColumn<IntList>("expected");
    QTest::addColumn<IntList>("forced");
    QTest::newRow("CMY and dimmer") << "28 29 30 7{4:0-255} 8" << IntList{10, 20, 30, 200, 40}
                                    << IntList{255, 255, 255, 0, 40} << IntList{1, 1, 1, 1, 0};
    QTest::newRow("RGBW, shutter, zoom") << "25 26 27 31 15 14 16" << IntList{9, 9, 9, 9, 9, 9, 9}
                                         << IntList{0, 0, 0, 0, 0, 0, 9} << IntList{1, 1, 1, 1, 1, 1, 0};
    // A channel fixture has no profile to tell what it drives, yet it goes to 0 and is forced like
    // a dimmer.
    QTest::newRow("channel fixture") << "" << IntList{180} << IntList{0} << IntList{1};
}

void TestEngineLevels::black()
{
    QFETCH(QString, layout);
    QFETCH(IntList, stored);
    QFETCH(IntList, expected);
    QFETCH(IntList, forced);
    CEngineRig rig;
    // The fixture sits in universe 1, so the case also covers a universe other than the first.
    CFixture *pFixture = layout.isEmpty() ? rig.show.GetChannelFixture(1, 40) : rig.builder.Patch(layout, 1, 40);
    CScene *pScene = rig.Scene("S");
    CStep *pStep = rig.Step(pScene, 0, 1000, {{pFixture, stored}});
    rig.show.liveControl.bLiveMode = true;
    rig.show.liveControl.bBlack = true;
    rig.show.liveControl.bColorOverride = true; // black wins
    // If the override were applied, red would read 77 and cyan 255 - 77 = 178 instead of the black
    // levels 0 and 255.
    rig.show.liveControl.ucOverrideR = 77;

    // ComputeLevels gets the start of universe 0 and the universe count, and reaches universe 1
    // from there.
    pStep->ComputeLevels(rig.show.WorkBuffer(0), rig.show.nUniverses, rig.show.liveControl);
    IntList got, gotForced;
    for (int i = 0; i < expected.size(); ++i) {
        got.append(rig.Work(1, 40 + i));
        // The forced mask belongs to the scene, not to the step, and is indexed by universe and
        // then by address.
        gotForced.append(pScene->ForcedMask(1)[40 + i]);
    }
    QCOMPARE(got, expected);
    QCOMPARE(gotForced, forced);
}

// The override replaces the colours of a beam and marks them as forced; dimmers and other channels
// keep their stored levels. Cyan, magenta and yellow take 255 minus the red, green and blue of the
// override, so red 10 becomes cyan 245.
void TestEngineLevels::colourOverride_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("program");
    QTest::addColumn<IntList>("unusedInProgram");
    QTest::addColumn<IntList>("expected");
    QTest::addColumn<IntList>("forced");
    // Override colour (10, 20, 30, 40); stored levels 1, 2, 3, 4, 5; the
    // buffer held 9 before.
    QTest::newRow("CMY inverted, white not")
        << "28 29 30 31 7{4:0-255}" << false << IntList{} << IntList{245, 235, 225, 40, 5} << IntList{1, 1, 1, 1, 0};
    QTest::newRow("RGB") << "25 26 27 7{4:0-255} 8" << false << IntList{} << IntList{10, 20, 30, 4, 5}
                         << IntList{1, 1, 1, 0, 0};
    // Green is released and keeps its 9, but red, blue and white are still overridden. This
    // differs from the level master, which leaves a colour group alone as soon as one of its
    // channels is unused.
    QTest::newRow("program writes only used group channels")
        << "25 26 27 31 7{4:0-255}" << true << IntList{1} << IntList{10, 9, 30, 40, 5} << IntList{1, 0, 1, 1, 0};
    // The colours carry no beam number here, so they form the master group and keep their stored
    // levels. The layout has only four channels; address 4 lies past the fixture and keeps the 9.
    QTest::newRow("master colour group untouched")
        << "beams=2 25 26 27 7@0" << false << IntList{} << IntList{1, 2, 3, 4, 9} << IntList{0, 0, 0, 0, 0};
}

void TestEngineLevels::colourOverride()
{
    QFETCH(QString, layout);
    QFETCH(bool, program);
    QFETCH(IntList, unusedInProgram);
    QFETCH(IntList, expected);
    QFETCH(IntList, forced);
    CEngineRig rig;
    CFixture *pFixture = rig.builder.Patch(layout, 0, 0);
    CScene *pScene = program ? rig.Program("P") : rig.Scene("S");
    CStep *pStep = rig.Step(pScene, 0, 1000, {{pFixture, {1, 2, 3, 4, 5}}});
    for (int i : unusedInProgram)
        pScene->SetChannelUsed(0, i, false);
    for (int i = 0; i < 5; ++i)
        rig.SetWork(0, i, 9);
    CLiveControl &live = rig.show.liveControl;
    live.bLiveMode = true;
    live.bColorOverride = true;
    live.ucOverrideR = 10;
    live.ucOverrideG = 20;
    live.ucOverrideB = 30;
    live.ucOverrideW = 40;

    pStep->ComputeLevels(rig.show.WorkBuffer(0), rig.show.nUniverses, live);
    IntList got, gotForced;
    for (int i = 0; i < expected.size(); ++i) {
        got.append(rig.Work(0, i));
        gotForced.append(pScene->ForcedMask(0)[i]);
    }
    QCOMPARE(got, expected);
    QCOMPARE(gotForced, forced);
}

// Forced channels skip the mix. With a plain fade from 100 at 0.5, the CMY channels would read 177
// and the dimmer 50, so black would come in slowly; only the last channel is mixed, from 100 to
// 200, giving 150.
void TestEngineLevels::forcedChannelsJumpInCrossfade()
{
    CEngineRig rig;
    CFixture *pFixture = rig.builder.Patch(QStringLiteral("28 29 30 7{4:0-255} 8"), 0, 0);
    CScene *pScene = rig.Scene("S");
    CStep *pStep = rig.Step(pScene, 1000, 1000, {{pFixture, {0, 0, 0, 200, 200}}});
    for (int i = 0; i < 5; ++i)
        rig.SetWork(0, i, 100);
    CScenePlayer player(pScene, rig.show.nUniverses);
    // The snapshot is the starting point of the fade, so it has to be taken after the buffer is
    // filled and before Crossfade overwrites it.
    player.TakeSnapshot();
    rig.show.liveControl.bLiveMode = true;
    rig.show.liveControl.bBlack = true;

    rig.show.Crossfade(&player, pStep, 0.5f);
    // Black channels take their target at once; the gobo wheel fades.
    QCOMPARE((IntList{rig.Work(0, 0), rig.Work(0, 1), rig.Work(0, 2), rig.Work(0, 3), rig.Work(0, 4)}),
             (IntList{255, 255, 255, 0, 150}));
}

// Full opens light-carrying channels: dimmers and additive colours go to 255, cyan to 0. A shutter
// takes the value of its default preset if it has one, else 255.
void TestEngineLevels::full_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("defaultPreset"); // -1: none
    QTest::addColumn<int>("expected");
    QTest::newRow("shutter with default 200") << 15 << 200 << 200;
    QTest::newRow("shutter without default") << 15 << -1 << 255;
    QTest::newRow("dimmer") << 7 << -1 << 255;
    QTest::newRow("red") << 25 << -1 << 255;
    QTest::newRow("colour dimmer") << 32 << -1 << 255;
    QTest::newRow("cyan") << 28 << -1 << 0;
    QTest::newRow("gobo untouched") << 8 << -1 << 33;
}

void TestEngineLevels::full()
{
    QFETCH(int, type);
    QFETCH(int, defaultPreset);
    QFETCH(int, expected);
    CEngineRig rig;
    CProfile *pProfile = rig.builder.Profile(QStringLiteral("%1{0:0-99,0:100-255}").arg(type));
    if (defaultPreset >= 0) {
        // The layout gives the channel two ranges; the default goes on the second, 100-255, which
        // contains the 200 used by the row.
        CPreset *pPreset = pProfile->GetModeChannel(0)->presets.at(1);
        pPreset->bDefaultPreset = true;
        pPreset->ucDmxDefault = uchar(defaultPreset);
    }
    rig.builder.Patch(pProfile, 0, 7);
    rig.show.GetChannelFixture(0, 100);
    // 33 differs from the values that full writes, so the gobo row can tell an untouched channel
    // from a written one.
    rig.SetWork(0, 7, 33);
    rig.SetWork(0, 100, 44);

    rig.show.ApplyFull();
    QCOMPARE(rig.Work(0, 7), expected);
    QCOMPARE(rig.Work(0, 100), 44); // channel fixtures keep their levels
}

// A coarse and fine pair must be joined before mixing. Half of 0xFFFF is 32767, or 0x7FFF; mixing
// the bytes apart would give 0x7F7F and make the movement jerk.
void TestEngineLevels::crossfade16Bit()
{
    CEngineRig rig;
    CFixture *pFixture = rig.builder.Patch(QStringLiteral("1+ 2"), 0, 0);
    CScene *pScene = rig.Scene("S");
    CStep *pStep = rig.Step(pScene, 1000, 0, {{pFixture, {0xFF, 0xFF, 0x80}}});
    CScenePlayer player(pScene, rig.show.nUniverses);
    player.TakeSnapshot(); // all zero

    rig.show.Crossfade(&player, pStep, 0.5f);
    QCOMPARE(rig.Work(0, 0), 0x7F);
    QCOMPARE(rig.Work(0, 1), 0xFF); // 32767: one value, not two halves
    QCOMPARE(rig.Work(0, 2), 0x40);
}

// A scene sets the whole look, so patched fixtures without an entry in the step fade toward 0.
// Compare programLeavesUnusedChannels, where they are left alone.
void TestEngineLevels::sceneFadesOutMissingFixture()
{
    CEngineRig rig;
    CFixture *pKept = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CFixture *pMissing = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 1);
    CFixture *pChannel = rig.show.GetChannelFixture(0, 50);
    CScene *pScene = rig.Scene("S");
    CStep *pStep = rig.Step(pScene, 1000, 0, {{pKept, {100}}});
    // Both are patched only so that the scene has something to fade out; the step does not name
    // them.
    Q_UNUSED(pMissing);
    Q_UNUSED(pChannel);
    rig.SetWork(0, 0, 200);
    rig.SetWork(0, 1, 200);
    rig.SetWork(0, 50, 200);
    CScenePlayer player(pScene, rig.show.nUniverses);
    player.TakeSnapshot();

    rig.show.Crossfade(&player, pStep, 0.5f);
    QCOMPARE(rig.Work(0, 0), 150);
    QCOMPARE(rig.Work(0, 1), 100); // on its way to 0
    QCOMPARE(rig.Work(0, 50), 100);
}

// A program is laid over what the scene wrote earlier in the tick, so it may write only the
// channels it uses.
void TestEngineLevels::programLeavesUnusedChannels()
{
    CEngineRig rig;
    CFixture *pFixture = rig.builder.Patch(QStringLiteral("7{4:0-255} 8"), 0, 0);
    CFixture *pOther = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 2);
    CScene *pProgram = rig.Program("P");
    // Only one level is given for a fixture of two channels, which leaves the second one unused.
    CStep *pStep = rig.Step(pProgram, 1000, 0, {{pFixture, {200}}});
    QVERIFY(pProgram->IsChannelUsed(0, 0));
    QVERIFY(!pProgram->IsChannelUsed(0, 1));
    Q_UNUSED(pOther);
    CScenePlayer player(pProgram, rig.show.nUniverses);
    player.TakeSnapshot(); // zero
    // What the scene wrote before the program in this tick.
    rig.SetWork(0, 0, 10);
    rig.SetWork(0, 1, 77);
    rig.SetWork(0, 2, 66);

    rig.show.Crossfade(&player, pStep, 0.5f);
    // The fade starts from the snapshot's 0 and not from the 10 now in the buffer, which would
    // give 105.
    QCOMPARE(rig.Work(0, 0), 100);
    QCOMPARE(rig.Work(0, 1), 77);
    // This fixture is not in the program at all, and the scene's value stays.
    QCOMPARE(rig.Work(0, 2), 66);
}

// The forced mask outlives a step, so composing a new step has to clear bits left by the previous
// one, including those of fixtures that the new step lacks.
void TestEngineLevels::staleForcedBitsDoNotJump()
{
    // A fixture forced by black in one step and missing from the next one
    // must fade out, not jump to its target.
    CEngineRig rig;
    CFixture *pA = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CFixture *pB = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 1);
    CScene *pScene = rig.Scene("S");
    CStep *pFirst = rig.Step(pScene, 1000, 0, {{pA, {50}}, {pB, {50}}});
    CStep *pSecond = rig.Step(pScene, 1000, 0, {{pA, {50}}});
    CScenePlayer player(pScene, rig.show.nUniverses);
    rig.show.liveControl.bLiveMode = true;
    rig.show.liveControl.bBlack = true;
    // This call is made only for the mask bits it leaves behind, so it needs no snapshot; its
    // levels are replaced below.
    rig.show.Crossfade(&player, pFirst, 0.5f);
    QCOMPARE(int(pScene->ForcedMask(0)[1]), 1);

    rig.show.liveControl.bBlack = false;
    rig.SetWork(0, 1, 200);
    player.TakeSnapshot();
    rig.show.Crossfade(&player, pSecond, 0.5f);
    // Halfway from 200 to 0. With the old bit still set, the channel would already be at 0.
    QCOMPARE(rig.Work(0, 1), 100);
}

// Inversion belongs to the output stage. If it were written back to the work buffer, the next
// UpdateOutput would turn it round again and fades would start from the wrong side.
void TestEngineLevels::panInversionOnOutputOnly()
{
    CEngineRig rig;
    CProfile *pProfile = rig.builder.Profile(QStringLiteral("1+ 2+ 7{4:0-255}"));
    QVERIFY(pProfile->bFinePanTilt);
    rig.show.AddFixture(0, 0, 1, -1, QStringLiteral("F"), pProfile, true, false, nullptr);
    rig.builder.Finish();
    const IntList work{0x12, 0x34, 0x56, 0x78, 0x9A};
    for (int i = 0; i < work.size(); ++i)
        rig.SetWork(0, i, work[i]);

    rig.show.UpdateOutput();
    IntList out, after;
    for (int i = 0; i < work.size(); ++i) {
        out.append(rig.Out(0, i));
        after.append(rig.Work(0, i));
    }
    // Inverting both bytes equals inverting the 16-bit value: 65535 - 0x1234 is 0xEDCB, the same
    // as 0xED and 0xCB. Tilt is not inverted for this fixture and passes unchanged.
    QCOMPARE(out, (IntList{255 - 0x12, 255 - 0x34, 0x56, 0x78, 0x9A}));
    QCOMPARE(after, work);
}

// An override hides the played level at the output only; the work buffer keeps 10, so playback can
// take over again once the override is gone.
void TestEngineLevels::overrideHoldsAndClears()
{
    CEngineRig rig;
    CFixture *pFixture = rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CScene *pScene = rig.Scene("S");
    rig.Step(pScene, 0, 1000, {{pFixture, {10}}});
    QVERIFY(rig.show.PlayCurrent(false, false));
    QVERIFY(rig.show.SetChannelOverride(0, 0, 77, true));
    for (int i = 0; i < 3; ++i) {
        rig.Tick();
        QCOMPARE(rig.Work(0, 0), 10);
        QCOMPARE(rig.Out(0, 0), 77);
    }
    // Setting the same channel again replaces its entry instead of adding a second one.
    QVERIFY(rig.show.SetChannelOverride(0, 0, 78, true));
    QCOMPARE(rig.show.ChannelOverrides().size(), 1);

    QVERIFY(rig.show.SetChannelOverride(0, 0, 0, false));
    // Clearing writes the given 0 to the output directly; the scene's 10 returns only with the
    // next tick.
    QCOMPARE(rig.Out(0, 0), 0); // at once
    QVERIFY(rig.show.ChannelOverrides().isEmpty());
    rig.Tick();
    QCOMPARE(rig.Out(0, 0), 10);
}

// Valid addresses run from 0 to 511. Each row puts one of the two coordinates just outside its
// range and keeps the other valid.
void TestEngineLevels::overrideRejectsOutside_data()
{
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("address");
    QTest::newRow("universe past the count") << 4 << 0;
    QTest::newRow("negative universe") << -1 << 0;
    QTest::newRow("address 512") << 0 << 512;
    QTest::newRow("negative address") << 0 << -1;
}

// Clearing has to be refused as well as setting, and neither may leave an entry behind.
void TestEngineLevels::overrideRejectsOutside()
{
    QFETCH(int, universe);
    QFETCH(int, address);
    CEngineRig rig;
    QVERIFY(!rig.show.SetChannelOverride(universe, address, 1, true));
    QVERIFY(!rig.show.SetChannelOverride(universe, address, 1, false));
    QVERIFY(rig.show.ChannelOverrides().isEmpty());
}

// Removing entries from the middle may move others, and the lookup by channel must follow them.
void TestEngineLevels::overridesSurviveRemovalInTheMiddle()
{
    CEngineRig rig;
    // The values run from 1 to 251 and differ between neighbours, so an entry that ends up at the
    // wrong address shows, and none can be mistaken for a cleared channel.
    for (int a = 0; a < 512; ++a)
        QVERIFY(rig.show.SetChannelOverride(3, a, uchar(a % 251 + 1), true));
    for (int a = 100; a < 200; ++a)
        QVERIFY(rig.show.SetChannelOverride(3, a, 0, false));
    QVERIFY(rig.show.SetChannelOverride(3, 511, 5, true)); // found again after moves
    // 512 - 100 = 412; a failed lookup of address 511 would have added an entry and made it 413.
    QCOMPARE(rig.show.ChannelOverrides().size(), 412);
    rig.show.UpdateOutput();
    for (int a = 0; a < 511; ++a)
        QCOMPARE(rig.Out(3, a), (a >= 100 && a < 200) ? 0 : a % 251 + 1);
    QCOMPARE(rig.Out(3, 511), 5);

    rig.show.Clear();
    // Clear must also forget where entries were: a stale position for this channel would point
    // into a list that is now empty.
    QVERIFY(rig.show.SetChannelOverride(3, 7, 9, true));
    QCOMPARE(rig.show.ChannelOverrides().size(), 1);
}

// Turns on the masters together on a profile whose flags and groups disagree, so each stage meets
// missing channels while the show is really ticking.
void TestEngineLevels::nullGroupEntriesAndFixturesPastTheEnd()
{
    CEngineRig rig;
    CProfile *pProfile = rig.builder.Profile(QStringLiteral("25 26 27 1 2 7{4:0-255}"));
    // Flags that promise entries the groups do not have.
    pProfile->bWhites = true;
    pProfile->bFinePanTilt = true;
    // QList::value returns a default-constructed element, here null, for an index past the end,
    // where at or the index operator would assert.
    QCOMPARE(pProfile->beamWhite.value(0), nullptr);
    QCOMPARE(pProfile->beamPanFine.value(0), nullptr);
    pProfile->beamDimmers.append(nullptr);
    CFixture *pInside = rig.show.AddFixture(0, 0, 1, -1, QStringLiteral("A"), pProfile, true, true, nullptr);
    // Red, green and blue take addresses 509-511; pan, tilt and dimmer would fall on 512-514, past
    // the end of the universe.
    CFixture *pPast = rig.show.AddFixture(509, 0, 2, -1, QStringLiteral("B"), pProfile, true, true, nullptr);
    rig.builder.Finish();
    CScene *pScene = rig.Scene("S");
    pScene->AppendStep(new CStep(pScene, false));
    for (CFixture *pFixture : {pInside, pPast}) {
        auto *pStepFixture = new CStepFixture(pFixture, pScene, false);
        // Fills each level of the step fixture, including those whose addresses lie past the end
        // for B.
        pStepFixture->levels.fill(char(100));
        pScene->Steps().first()->AppendStepFixture(pStepFixture);
    }
    pScene->Steps().first()->SetFade(1000);
    pScene->SetSceneFade(1000); // crossfades as well
    pScene->ComputeDurations();
    CLiveControl &live = rig.show.liveControl;
    live.bLiveMode = true;
    live.nLevelMaster = 75;
    live.bColorOverride = true;
    live.bFull = true;
    QVERIFY(rig.show.PlayCurrent(false, true));
    rig.Ticks(3);
    // Address 509 is B's red, the first of its three channels that still fit.
    QCOMPARE(rig.Work(0, 509), 255);               // full on red
    QCOMPARE(rig.Out(0, 3), 255 - rig.Work(0, 3)); // pan of A, inverted
    live.bFull = false;
    live.bBlack = true;
    rig.Ticks(2);
    // Address 5 is A's dimmer, which black closes even with a null entry in the same dimmer list.
    QCOMPARE(rig.Work(0, 5), 0);
}

// Runs the tests under QCoreApplication, without a display. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestEngineLevels)
#include "tst_enginelevels.moc"
