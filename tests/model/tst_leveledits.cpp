/*
 * Checks the edits that write levels into a show's working universes and, where a record is open,
 * into its selected steps or its mask of used channels. Each test builds a rig, patches and
 * selects fixtures, makes the record current, calls one or more edits, and then compares the raw
 * levels, the step levels and the calls the host received. An edit can be held back by the busy
 * state, by a lock on its kind of channel, or by an open effect editor, which keeps levels out of
 * the steps. The order matters: a captured step takes its contents from the selection, so fixtures
 * are selected before the step is made.
 */
#include <QtTest>

#include "model/fixture/fixture.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "recordinghost.h"
#include "showbuilder.h"
#include "steplevels.h"
#include "showtestpeer.h"

namespace {

// R0 G1 B2 W3 Pan4 fine5 Tilt6 Dimmer7 Zoom8.
const char *const kHead = "25 26 27 31 1+ 2 7{4:0-255} 14{0:0-255}";

// Copies the levels into a list so that one comparison covers a run of addresses. There is no
// bounds check, so the run has to end within the universe.
QList<int> Work(CShow &show, int nUniverse, int nAddress, int nCount)
{
    QList<int> levels;
    for (int i = 0; i < nCount; ++i)
        levels.append(show.WorkBuffer(nUniverse)[nAddress + i]);
    return levels;
}

// Writes straight into the buffer, past the show's edit methods, so it causes no host call and
// touches no step. Levels have to fit 0 to 255, as the cast drops higher bits.
void SetWork(CShow &show, int nUniverse, int nAddress, const QList<int> &levels)
{
    for (int i = 0; i < levels.size(); ++i)
        show.WorkBuffer(nUniverse)[nAddress + i] = static_cast<unsigned char>(levels.at(i));
}

QByteArray Universe(CShow &show, int nUniverse)
{
    // This constructor copies the bytes, so the result is a snapshot that later edits don't
    // change.
    return QByteArray(reinterpret_cast<const char *>(show.WorkBuffer(nUniverse)), CShow::kUniverseSize);
}

// A show with a host, one record made current and the given selection.
struct CEditRig
{
    CEditRig()
        : builder(show)
    {
        show.SetHost(&host);
    }
    // This runs before the members are destroyed. The record and the host go before the show does,
    // so the show must let go of both pointers first.
    ~CEditRig()
    {
        show.pCurrentScene = nullptr;
        show.SetHost(nullptr);
    }
    // A step of the record, captured from the selection or empty, selected.
    CStep *SelectedStep(bool bCaptured)
    {
        CStep *pStep = new CStep(&record, bCaptured);
        record.AppendStep(pStep);
        // Adds to the selection instead of replacing it, so a test can call this several times and
        // have all those steps selected.
        record.SetSelectedSteps(record.SelectedSteps() + QList<CStep *>{pStep});
        // The first step stays the current one when more are added; the test of default levels
        // with selected steps relies on that.
        if (!record.CurrentStep())
            record.SetCurrentStep(pStep);
        return pStep;
    }

    // Members are built in this order and destroyed in reverse. The builder needs the show to
    // exist, and the show outlives everything that refers to it.
    CShow show;
    CRecordingHost host;
    CShowBuilder builder;
    CScene record{QStringLiteral("S"), false};
};

} // namespace

class TestLevelEdits : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void colorIntoSelectedSteps_data();
    void colorIntoSelectedSteps();
    void dimmerValue_data();
    void dimmerValue();
    void presetOnSelectedFixtures();
    void panTilt();
    void previewPanTilt();
    void fixtureChannel();
    void dmxChannel();
    void badAddresses();
    void defaultColorsAndPositions_data();
    void defaultColorsAndPositions();
    void defaultPresets_data();
    void defaultPresets();
    void defaultLevelsWithSelectedSteps();
    void defaultLevelsWithoutSelectedSteps();
    void nullWhiteAndFineEntries();

    void colorChannelsActive();
    void panTiltChannelsActive();
    void deactivateFixtureChannel_data();
    void deactivateFixtureChannel();
    void deactivateSelectionAndRelease();
    void usedMaskNeedsRecordWithoutEditor();
};

// Refusals

void TestLevelEdits::refusals_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("refused");

    const QStringList edits = {"ApplyPreset dimmer", "ApplyColor",          "ApplyPanTilt",  "PreviewPanTilt",
                               "ApplyDimmerValue",   "SetFixtureChannel 0", "SetDmxChannel", "ApplyDefaultLevels"};
    // Being busy refuses all eight edits, whatever kind of channel they write.
    for (const QString &edit : edits)
        QTest::addRow("%s while busy", qPrintable(edit)) << edit << "busy" << true;

    // The channel numbers in these rows follow the kHead layout: 0 is red, 3 white, 4 pan, 6 tilt,
    // 7 dimmer and 8 zoom.
    QTest::newRow("colour under colour lock") << "ApplyColor"
                                              << "color" << true;
    QTest::newRow("dimmer under dimmer lock") << "ApplyDimmerValue"
                                              << "dimmer" << true;
    QTest::newRow("dimmer preset under dimmer lock") << "ApplyPreset dimmer"
                                                     << "dimmer" << true;
    QTest::newRow("pan/tilt under pan/tilt lock") << "ApplyPanTilt"
                                                  << "pantilt" << true;
    QTest::newRow("red channel under colour lock") << "SetFixtureChannel 0"
                                                   << "color" << true;
    QTest::newRow("white channel under colour lock") << "SetFixtureChannel 3"
                                                     << "color" << true;
    QTest::newRow("dimmer channel under dimmer lock") << "SetFixtureChannel 7"
                                                      << "dimmer" << true;
    QTest::newRow("pan channel under pan/tilt lock") << "SetFixtureChannel 4"
                                                     << "pantilt" << true;
    QTest::newRow("tilt channel under pan/tilt lock") << "SetFixtureChannel 6"
                                                      << "pantilt" << true;

    // Each lock keeps out its own kind only.
    QTest::newRow("preview under pan/tilt lock") << "PreviewPanTilt"
                                                 << "pantilt" << false;
    QTest::newRow("zoom preset under dimmer lock") << "ApplyPreset zoom"
                                                   << "dimmer" << false;
    QTest::newRow("colour under dimmer lock") << "ApplyColor"
                                              << "dimmer" << false;
    QTest::newRow("dimmer channel under colour lock") << "SetFixtureChannel 7"
                                                      << "color" << false;
    QTest::newRow("red channel under pan/tilt lock") << "SetFixtureChannel 0"
                                                     << "pantilt" << false;
    QTest::newRow("pan/tilt under colour lock") << "ApplyPanTilt"
                                                << "color" << false;
}

void TestLevelEdits::refusals()
{
    QFETCH(QString, edit);
    QFETCH(QString, condition);
    QFETCH(bool, refused);
    CEditRig rig;
    CShow &show = rig.show;
    CFixture *pFixture = rig.builder.Patch(kHead, 0, 10);
    rig.builder.Select({pFixture});
    show.pCurrentScene = &rig.record;
    CStep *pStep = rig.SelectedStep(true);
    // The snapshots are taken after the step is made and before any lock is set, so a difference
    // later on can only come from the edit.
    const QList<int> stepBefore = Levels(pStep->FindStepFixture(pFixture));
    const QByteArray before = Universe(show, 0);
    const qsizetype nChannelFixtures = show.channelFixtures.size();

    // Set this late because the rig's own preparation should not run under the busy state or a
    // lock.
    CShowTestPeer::SetEditing(show, condition == "busy");
    CShowTestPeer::SetEffectLocks(show, condition == "color", condition == "dimmer", condition == "pantilt");

    const CProfile *pProfile = pFixture->pProfile;
    if (edit == "ApplyPreset dimmer")
        show.ApplyPreset(pProfile->GetModeChannel(7), 200);
    else if (edit == "ApplyPreset zoom")
        show.ApplyPreset(pProfile->GetModeChannel(8), 200);
    else if (edit == "ApplyColor")
        show.ApplyColor(200, 100, 50, 25, false);
    else if (edit == "ApplyPanTilt")
        show.ApplyPanTilt(200, 100, 50, 25, false);
    else if (edit == "PreviewPanTilt")
        show.PreviewPanTilt(200, 100, 50, 25);
    else if (edit == "ApplyDimmerValue")
        show.ApplyDimmerValue(200, false);
    else if (edit.startsWith("SetFixtureChannel"))
        show.SetFixtureChannel(pFixture, edit.section(' ', 1).toInt(), 200);
    else if (edit == "SetDmxChannel")
        show.SetDmxChannel(0, 300, 200);
    else if (edit == "ApplyDefaultLevels")
        show.ApplyDefaultLevels(true, true, true);
    else
        QFAIL("unknown edit");

    // An edit that ran must have given up the busy state again, and a refused one must not clear a
    // state that it did not set.
    QCOMPARE(show.IsBusy(), condition == "busy");
    // The edits report nothing back, so a refusal shows in what stays the same: levels, step
    // contents, channel fixtures and host calls.
    if (refused) {
        QCOMPARE(Universe(show, 0), before);
        QCOMPARE(Levels(pStep->FindStepFixture(pFixture)), stepBefore);
        QCOMPARE(pStep->StepFixtures().size(), 1);
        QCOMPARE(show.channelFixtures.size(), nChannelFixtures);
        QCOMPARE(rig.host.Count("SetModified"), 0);
        QVERIFY(rig.host.calls.isEmpty());
    } else {
        // The universe starts at 0 and the edits write values above 0, so an edit that got through
        // is sure to change it.
        QVERIFY(Universe(show, 0) != before);
    }
}

// Storing into steps

void TestLevelEdits::colorIntoSelectedSteps_data()
{
    QTest::addColumn<bool>("bEditorOpen");
    QTest::newRow("stored") << false;
    QTest::newRow("effect editor open: working levels only") << true;
}

void TestLevelEdits::colorIntoSelectedSteps()
{
    QFETCH(bool, bEditorOpen);
    CEditRig rig;
    CShow &show = rig.show;
    CFixture *pRgb = rig.builder.Patch("25 26 27", 1, 0);
    // A CMY fixture gets the complement of each colour: 255 - 10 = 245, 255 - 20 = 235 and 255 -
    // 30 = 225.
    CFixture *pCmy = rig.builder.Patch("28 29 30", 1, 3);
    rig.builder.Select({pRgb, pCmy});
    show.pCurrentScene = &rig.record;
    // Three steps cover the cases: one that already holds both fixtures, one selected but empty,
    // and one that is not selected and must stay empty.
    CStep *pHolding = rig.SelectedStep(true);
    CStep *pEmpty = rig.SelectedStep(false);
    CStep *pUnselected = new CStep(&rig.record, false);
    rig.record.AppendStep(pUnselected);
    CShowTestPeer::SetEffectEditorOpen(show, bEditorOpen);

    show.ApplyColor(10, 20, 30, 0, false);

    QCOMPARE(Work(show, 1, 0, 6), (QList<int>{10, 20, 30, 245, 235, 225}));
    if (bEditorOpen) {
        // The step was captured while the levels were still 0 and has to keep them.
        QCOMPARE(Levels(pHolding->FindStepFixture(pRgb)), (QList<int>{0, 0, 0}));
        QVERIFY(pEmpty->StepFixtures().isEmpty());
    } else {
        QCOMPARE(Levels(pHolding->FindStepFixture(pRgb)), (QList<int>{10, 20, 30}));
        QCOMPARE(Levels(pHolding->FindStepFixture(pCmy)), (QList<int>{245, 235, 225}));
        // Missing step fixtures come from the levels just written.
        QCOMPARE(Levels(pEmpty->FindStepFixture(pRgb)), (QList<int>{10, 20, 30}));
        QCOMPARE(Levels(pEmpty->FindStepFixture(pCmy)), (QList<int>{245, 235, 225}));
    }
    QVERIFY(pUnselected->StepFixtures().isEmpty());
    // The host is told the same with the effect editor open as without it, although no step
    // changes then.
    QCOMPARE(rig.host.Names(), (QStringList{"RefreshFixtureLevels", "SetModified"}));
    QVERIFY(!show.IsBusy());
}

void TestLevelEdits::dimmerValue_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("bMaster");
    QTest::addColumn<int>("nValue");
    QTest::addColumn<int>("nLevel");
    // The value is scaled into the preset's range: 10 + 128 * 90 / 255 is 55 after rounding down,
    // and 255 reaches the upper end, 100.
    QTest::newRow("10..100 range at 128") << "7{4:10-100}" << false << 128 << 55;
    QTest::newRow("10..100 range at 255") << "7{4:10-100}" << false << 255 << 100;
    QTest::newRow("full range at 128") << "7{4:0-255}" << false << 128 << 128;
    // 128 * 100 / 255 is about 50.2, stored as 50.
    QTest::newRow("0..100 range scales") << "7{4:0-100}" << false << 128 << 50;
    QTest::newRow("master dimmer") << "beams=2 7{4:10-100}" << true << 128 << 55;
    // On a fixture with two beams, a dimmer that names no beam is a master and answers only to a
    // call with the master flag. The level stays 0, yet the host calls are the same.
    QTest::newRow("per-beam call leaves a master dimmer") << "beams=2 7{4:10-100}" << false << 128 << 0;
}

void TestLevelEdits::dimmerValue()
{
    QFETCH(QString, layout);
    QFETCH(bool, bMaster);
    QFETCH(int, nValue);
    QFETCH(int, nLevel);
    CEditRig rig;
    CShow &show = rig.show;
    CFixture *pFixture = rig.builder.Patch(layout, 0, 40);
    // With all beams selected, the mask cannot be the reason for a level that stays unchanged.
    pFixture->beamMask.fill(true);
    rig.builder.Select({pFixture});
    show.pCurrentScene = &rig.record;
    CStep *pStep = rig.SelectedStep(true);

    show.ApplyDimmerValue(static_cast<unsigned char>(nValue), bMaster);

    QCOMPARE(Work(show, 0, 40, 1), QList<int>{nLevel});
    QCOMPARE(Levels(pStep->FindStepFixture(pFixture)), QList<int>{nLevel});
    QCOMPARE(rig.host.Names(), (QStringList{"RefreshFixtureLevels", "SetModified"}));
}

void TestLevelEdits::presetOnSelectedFixtures()
{
    CEditRig rig;
    CShow &show = rig.show;
    // Zoom on beam 1 only, and a short fixture right after a long one.
    CProfile *pTwoBeams = rig.builder.Profile("beams=2 14@0{0:0-255} 14@1{0:0-255}");
    CFixture *pFirst = rig.builder.Patch(pTwoBeams, 0, 0);
    CFixture *pSecond = rig.builder.Patch(pTwoBeams, 0, 2);
    CFixture *pShort = rig.builder.Patch("14{0:0-255}", 0, 4);
    // The preset goes to channel 1, the zoom of beam 1, which is selected in both long fixtures.
    // Channel 0 keeps its 0 even in the second one, where beam 0 is selected as well.
    pFirst->beamMask = {false, true};
    pSecond->beamMask = {true, true};
    rig.builder.Select({pFirst, pSecond, pShort});
    show.pCurrentScene = &rig.record;
    CStep *pStep = rig.SelectedStep(false);

    // Addresses 1 and 3 get the value. The short fixture starts at 4, so its channel 1 would be
    // address 5, and the check reaches that far to show it untouched.
    show.ApplyPreset(pTwoBeams->GetModeChannel(1), 90);

    // Channel 1 of the one-channel fixture would be its neighbour's address.
    QCOMPARE(Work(show, 0, 0, 6), (QList<int>{0, 90, 0, 90, 0, 0}));
    // The step was empty, so both fixtures were added with all their levels, not just the edited
    // one.
    QCOMPARE(Levels(pStep->FindStepFixture(pFirst)), (QList<int>{0, 90}));
    QCOMPARE(Levels(pStep->FindStepFixture(pSecond)), (QList<int>{0, 90}));
    QCOMPARE(rig.host.Names(), (QStringList{"RefreshFixtureLevels", "SetModified"}));
}

void TestLevelEdits::panTilt()
{
    CEditRig rig;
    CShow &show = rig.show;
    CFixture *pFixture = rig.builder.Patch(kHead, 0, 10);
    rig.builder.Select({pFixture});
    show.pCurrentScene = &rig.record;
    CStep *pStep = rig.SelectedStep(false);

    // The arguments are pan, tilt, fine pan and fine tilt. The head starts at 10, which puts pan
    // at 14, its fine channel at 15 and tilt at 16.
    show.ApplyPanTilt(200, 100, 50, 25, false);

    // An 8-bit tilt: the pair has no fine channels.
    QCOMPARE(Work(show, 0, 14, 3), (QList<int>{200, 0, 100}));
    QCOMPARE(Levels(pStep->FindStepFixture(pFixture)).mid(4, 3), (QList<int>{200, 0, 100}));
    // The pads repaint themselves: no refresh.
    QCOMPARE(rig.host.Names(), QStringList{"SetModified"});
}

void TestLevelEdits::previewPanTilt()
{
    CEditRig rig;
    CShow &show = rig.show;
    // A per-beam 16-bit pair on beam 0, one on beam 1, and a master pair.
    CFixture *pFixture = rig.builder.Patch("beams=2 1+@0 2+@0 1+@1 2+@1 1 2", 0, 0);
    // Only beam 0 is selected, so of ten channels just the first four may change; 4 to 7 belong to
    // beam 1, and 8 and 9 are the master pair.
    pFixture->beamMask = {true, false};
    rig.builder.Select({pFixture});
    show.pCurrentScene = &rig.record;
    CStep *pStep = rig.SelectedStep(false);
    // The pan/tilt lock is on, and the preview has to work in spite of it.
    CShowTestPeer::SetEffectLocks(show, false, false, true);

    show.PreviewPanTilt(200, 100, 50, 25);

    // Here both fine channels exist, so 50 lands right after pan and 25 right after tilt.
    QCOMPARE(Work(show, 0, 0, 10), (QList<int>{200, 50, 100, 25, 0, 0, 0, 0, 0, 0}));
    // A preview stays in the working universe: no step takes it up and the host hears nothing.
    QVERIFY(pStep->StepFixtures().isEmpty());
    QVERIFY(rig.host.calls.isEmpty());
    QVERIFY(!show.IsBusy());
}

void TestLevelEdits::fixtureChannel()
{
    CEditRig rig;
    CShow &show = rig.show;
    CFixture *pFixture = rig.builder.Patch(kHead, 2, 100);
    // The edit names its fixture, so it has to work with nothing selected.
    rig.builder.Select({});
    // The record is made a program because the test also reads the mask of used channels.
    rig.record.MakeProgram();
    show.pCurrentScene = &rig.record;
    CStep *pStep = rig.SelectedStep(false);

    show.SetFixtureChannel(pFixture, 8, 77);

    QCOMPARE(Work(show, 2, 108, 1), QList<int>{77});
    // The fixture was missing from the step and is added with all nine levels, but just the edited
    // channel, 100 + 8 = 108, is marked as used.
    QCOMPARE(Levels(pStep->FindStepFixture(pFixture)), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 77}));
    QCOMPARE(Used(rig.record, 2), QList<int>{108});
    // SetModified comes first here, the reverse of the order after a colour or dimmer edit.
    QCOMPARE(rig.host.Names(), (QStringList{"SetModified", "RefreshFixtureLevels"}));

    // Without selected steps: written and refreshed, nothing to save.
    rig.record.SetSelectedSteps({});
    rig.host.Reset();
    show.SetFixtureChannel(pFixture, 0, 5);
    QCOMPARE(Work(show, 2, 100, 1), QList<int>{5});
    QCOMPARE(rig.host.Names(), QStringList{"RefreshFixtureLevels"});
}

void TestLevelEdits::dmxChannel()
{
    CEditRig rig;
    CShow &show = rig.show;
    rig.builder.Patch(kHead, 0, 0);
    // The one fixture sits in universe 0, so universe 2 starts inactive and the write itself has
    // to activate it.
    QVERIFY(!show.IsUniverseActive(2));
    show.pCurrentScene = &rig.record;
    CStep *pFirst = rig.SelectedStep(false);
    CStep *pSecond = rig.SelectedStep(false);

    show.SetDmxChannel(2, 40, 99);

    QCOMPARE(Work(show, 2, 40, 1), QList<int>{99});
    QVERIFY(show.IsUniverseActive(2));
    // No fixture covers this address, so the steps hold the level through a one-channel fixture
    // made for it, shared by both selected steps.
    CFixture *pChannel = show.ChannelFixtureAt(2, 40);
    QVERIFY(pChannel);
    QCOMPARE(Levels(pFirst->FindStepFixture(pChannel)), QList<int>{99});
    QCOMPARE(Levels(pSecond->FindStepFixture(pChannel)), QList<int>{99});
    // The DMX levels window repaints itself.
    QCOMPARE(rig.host.Names(), QStringList{"SetModified"});

    // No record: only the working universe.
    show.pCurrentScene = nullptr;
    // Forgets the calls so far, so that the last check sees those of the second write only.
    rig.host.Reset();
    show.SetDmxChannel(3, 7, 12);
    QCOMPARE(Work(show, 3, 7, 1), QList<int>{12});
    QVERIFY(show.IsUniverseActive(3));
    QVERIFY(!show.ChannelFixtureAt(3, 7));
    QVERIFY(rig.host.calls.isEmpty());
}

void TestLevelEdits::badAddresses()
{
    CEditRig rig;
    CShow &show = rig.show;
    // Starting at 508, channels 0 to 3 fill the addresses up to 511 and channel 4 would be 512.
    CFixture *pFixture = rig.builder.Patch(kHead, 0, 508); // channels 4-8 lie past the end
    CFixture *pLost = rig.builder.Patch(kHead, 0, 0);
    pLost->nUniverse = 9; // outside the universes
    rig.builder.Select({pFixture});
    rig.record.MakeProgram();
    show.pCurrentScene = &rig.record;
    rig.SelectedStep(false);
    const QByteArray before = Universe(show, 0);

    // Universes run from 0 to 3 and addresses from 0 to 511, so these four calls miss each range
    // by one at either end.
    show.SetDmxChannel(4, 0, 1);
    show.SetDmxChannel(-1, 0, 1);
    show.SetDmxChannel(0, 512, 1);
    show.SetDmxChannel(0, -1, 1);
    show.SetFixtureChannel(pFixture, 4, 1); // address 512
    show.SetFixtureChannel(pFixture, 9, 1); // outside the mode
    show.SetFixtureChannel(pFixture, -1, 1);
    show.SetFixtureChannel(pLost, 0, 1);
    show.SetFixtureChannel(nullptr, 0, 1);
    // Marks the last valid address: a bad address that was clamped instead of refused would clear
    // this mark.
    rig.record.SetChannelUsed(0, 511);
    show.ReleaseChannel(0, 512);
    show.ReleaseChannel(4, 0);
    show.DeactivateFixtureChannel(pFixture, 4, false);
    show.DeactivateFixtureChannel(pFixture, 20, false);
    show.DeactivateFixtureChannel(pLost, 0, false);
    show.DeactivateFixtureChannel(nullptr, 0, false);

    QCOMPARE(Universe(show, 0), before);
    QCOMPARE(Used(rig.record, 0), QList<int>{511});
    QVERIFY(show.channelFixtures.isEmpty());
    QVERIFY(rig.host.calls.isEmpty());

    // A channel fixture has one channel only.
    CFixture *pRaw = show.GetChannelFixture(1, 5);
    rig.record.SetChannelUsed(1, 5);
    rig.record.SetChannelUsed(1, 6);
    // Channel 1 would be the next address, 6, which is marked as used to show that it is not
    // touched. Channel 0 is address 5 and is released.
    show.DeactivateFixtureChannel(pRaw, 1, false);
    QCOMPARE(Used(rig.record, 1), (QList<int>{5, 6}));
    show.DeactivateFixtureChannel(pRaw, 0, false);
    QCOMPARE(Used(rig.record, 1), QList<int>{6});
}

// Default levels

void TestLevelEdits::defaultColorsAndPositions_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("bWhite");
    QTest::addColumn<bool>("bCenter");
    QTest::addColumn<QList<int>>("levels");
    // Every channel starts at 77.
    QTest::newRow("white on CMY is 0, assigned white 255")
        << "28 29 30 31" << true << false << QList<int>{0, 0, 0, 255};
    // For CMY, 0 lets all light through, and the rows expect it with and without the white flag.
    // RGB follows the flag, with 255 or 0.
    QTest::newRow("no white on CMY is 0 too") << "28 29 30 31" << false << false << QList<int>{0, 0, 0, 255};
    QTest::newRow("white on RGB") << "25 26 27" << true << false << QList<int>{255, 255, 255};
    QTest::newRow("no white on RGBW: white still 255") << "25 26 27 31" << false << false << QList<int>{0, 0, 0, 255};
    // Two RGB groups share one white channel here, so it belongs to neither and keeps its starting
    // level.
    QTest::newRow("unassigned white keeps its level")
        << "25 26 27 25 26 27 31" << true << false << QList<int>{255, 255, 255, 255, 255, 255, 77};
    // Centre writes 127 to the coarse and the fine channels alike; without it both go to 0.
    QTest::newRow("centre with fine channels") << "1+ 2+" << false << true << QList<int>{127, 127, 127, 127};
    QTest::newRow("no centre: 0") << "1+ 2+" << false << false << QList<int>{0, 0, 0, 0};
    QTest::newRow("master groups are left") << "beams=2 25 26 27 1 2" << true << true << QList<int>{77, 77, 77, 77, 77};
}

void TestLevelEdits::defaultColorsAndPositions()
{
    QFETCH(QString, layout);
    QFETCH(bool, bWhite);
    QFETCH(bool, bCenter);
    QFETCH(QList<int>, levels);
    CEditRig rig;
    CShow &show = rig.show;
    CFixture *pFixture = rig.builder.Patch(layout, 0, 30);
    rig.builder.Select({pFixture});
    // 77 is no default in these rows, so a channel that was skipped can be told from one that was
    // written. The length of the expected list also sets how many channels are filled. No record
    // is current, so the defaults have to work without one.
    SetWork(show, 0, 30, QList<int>(levels.size(), 77));

    show.ApplyDefaultLevels(bWhite, bCenter, false);

    QCOMPARE(Work(show, 0, 30, levels.size()), levels);
}

void TestLevelEdits::defaultPresets_data()
{
    // Channels: a dimmer (master on two beams) whose "Dimmer" range has the
    // default 150 but no default mark; a zoom whose first default-marked
    // preset is a dimmer-kind range (default 60) and whose second is not
    // (default 200); a focus without default mark; an iris without presets.
    QTest::addColumn<int>("nBeams");
    QTest::addColumn<bool>("bPresets");
    QTest::addColumn<QList<int>>("levels");
    // With the flag on and a master dimmer present, the dimmer takes its 150 without a default
    // mark, and the zoom passes over its dimmer-kind range and takes 200.
    QTest::newRow("presets with master dimmers") << 2 << true << QList<int>{150, 200, 77, 77};
    QTest::newRow("no presets flag") << 2 << false << QList<int>{77, 60, 77, 77};
    // The flag has no effect without a master dimmer: the result is the same as with the flag off,
    // where the zoom takes its first default-marked preset, 60.
    QTest::newRow("presets without master dimmers") << 1 << true << QList<int>{77, 60, 77, 77};
}

void TestLevelEdits::defaultPresets()
{
    QFETCH(int, nBeams);
    QFETCH(bool, bPresets);
    QFETCH(QList<int>, levels);
    CEditRig rig;
    CShow &show = rig.show;
    CProfile *pProfile =
        rig.builder.Profile(QStringLiteral("beams=%1 7{4:10-200} 14{4:0-100,0:101-255} 16{0:0-255} 13").arg(nBeams));
    // The layout names no beam for the dimmer, so it counts as a master as soon as there is more
    // than one beam. The rows depend on this.
    QCOMPARE(pProfile->bHasMasterDimmer, nBeams > 1);
    pProfile->GetModeChannel(0)->presets[0]->ucDmxDefault = 150;
    CPreset *pZoomDimmer = pProfile->GetModeChannel(1)->presets[0];
    CPreset *pZoomOther = pProfile->GetModeChannel(1)->presets[1];
    // Both zoom ranges carry the mark, so the level that is written tells which of them was
    // picked.
    pZoomDimmer->bDefaultPreset = pZoomOther->bDefaultPreset = true;
    pZoomDimmer->ucDmxDefault = 60;
    pZoomOther->ucDmxDefault = 200;
    CFixture *pFixture = rig.builder.Patch(pProfile, 0, 0);
    rig.builder.Select({pFixture});
    SetWork(show, 0, 0, {77, 77, 77, 77});

    show.ApplyDefaultLevels(false, false, bPresets);

    QCOMPARE(Work(show, 0, 0, 4), levels);
}

void TestLevelEdits::defaultLevelsWithSelectedSteps()
{
    CEditRig rig;
    CShow &show = rig.show;
    CFixture *pFixture = rig.builder.Patch("25 26 27 1 2", 0, 0);
    CFixture *pOther = rig.builder.Patch("7{4:0-255}", 0, 20);
    rig.builder.Select({pFixture});
    show.pCurrentScene = &rig.record;
    CStep *pCurrent = rig.SelectedStep(false);
    CStep *pSecond = rig.SelectedStep(true);
    CStep *pUnselected = new CStep(&rig.record, false);
    rig.record.AppendStep(pUnselected);
    // The level 55 exists in the working universe alone, so it is lost when the universes are
    // rebuilt from the current step. The 0 expected below shows that this rebuild took place.
    SetWork(show, 0, 20, {55}); // not in the current step

    show.ApplyDefaultLevels(true, true, false);

    const QList<int> defaults{255, 255, 255, 127, 127};
    // The first step was empty and the second already held the fixture; both must end with the
    // same levels.
    QCOMPARE(Levels(pCurrent->FindStepFixture(pFixture)), defaults);
    QCOMPARE(Levels(pSecond->FindStepFixture(pFixture)), defaults);
    QVERIFY(pUnselected->StepFixtures().isEmpty());
    // The working universes show the recomputed current step.
    QCOMPARE(Work(show, 0, 0, 5), defaults);
    QCOMPARE(Work(show, 0, 20, 1), QList<int>{0});
    QVERIFY(!pCurrent->FindStepFixture(pOther));
    // UpdateProgramPanels appears because steps were changed; the next test, which leaves them
    // alone, expects the same calls without it.
    QCOMPARE(rig.host.Names(), (QStringList{"UpdateSelectionPanels", "UpdateProgramPanels", "SetModified"}));
    QVERIFY(!show.IsBusy());
}

void TestLevelEdits::defaultLevelsWithoutSelectedSteps()
{
    CEditRig rig;
    CShow &show = rig.show;
    CFixture *pFixture = rig.builder.Patch("25 26 27", 0, 0);
    rig.builder.Patch("7{4:0-255}", 0, 20);
    rig.builder.Select({pFixture});
    show.pCurrentScene = &rig.record;
    CStep *pStep = rig.SelectedStep(false);
    // The step stays selected, but the open effect editor has the same effect as having none
    // selected.
    CShowTestPeer::SetEffectEditorOpen(show, true); // steps are left alone
    SetWork(show, 0, 20, {55});

    show.ApplyDefaultLevels(true, false, false);

    QCOMPARE(Work(show, 0, 0, 3), (QList<int>{255, 255, 255}));
    // Nothing is rebuilt from a step here, so a level that belongs to another fixture survives.
    QCOMPARE(Work(show, 0, 20, 1), QList<int>{55});
    QVERIFY(pStep->StepFixtures().isEmpty());
    QCOMPARE(rig.host.Names(), (QStringList{"UpdateSelectionPanels", "SetModified"}));
}

void TestLevelEdits::nullWhiteAndFineEntries()
{
    CEditRig rig;
    CShow &show = rig.show;
    // Master RGBW plus a per-beam RGB without white: the whites flag is set
    // while the per-beam white entry is none. A per-beam 16-bit pair and an
    // 8-bit master pair: the fine flag is set while the master fine entries
    // are none.
    CProfile *pProfile = rig.builder.Profile("beams=2 25 26 27 31 25@0 26@0 27@0 1+@0 2+@0 1 2");
    // These checks make sure that the layout really gives the mix this test is about: a flag that
    // is set with an entry that is null.
    QVERIFY(pProfile->bWhites);
    QVERIFY(pProfile->bFinePanTilt);
    QVERIFY(!pProfile->beamWhite.value(0));
    QVERIFY(!pProfile->masterPanFine.value(0));
    CFixture *pFixture = rig.builder.Patch(pProfile, 0, 0);
    // Beam 1 is selected although the layout has no group for it.
    pFixture->beamMask = {true, true};
    rig.builder.Select({pFixture});
    rig.record.MakeProgram();
    show.pCurrentScene = &rig.record;

    // Component 3 is white. The beam group has none, so nothing is marked; with the master flag it
    // is channel 3.
    show.SetColorChannelsActive(3, true, false);
    QVERIFY(Used(rig.record, 0).isEmpty());
    show.SetColorChannelsActive(3, true, true);
    QCOMPARE(Used(rig.record, 0), QList<int>{3});
    // The first flag chooses tilt when true and pan when false. The master pan is channel 11, and
    // with no fine partner it is marked alone.
    show.SetPanTiltChannelsActive(false, true, true);
    QCOMPARE(Used(rig.record, 0), (QList<int>{3, 11}));

    show.ApplyColor(1, 2, 3, 4, false);
    show.ApplyDefaultLevels(true, true, true);
    // The defaults overwrite the colour written just before: 255 in channels 4 to 6 and 127 in 7
    // to 10, fine channels included. Both edits leave the master channels, 0 to 3 and 11 to 12, at
    // 0.
    QCOMPARE(Work(show, 0, 0, 13), (QList<int>{0, 0, 0, 0, 255, 255, 255, 127, 127, 127, 127, 0, 0}));
}

// Used masks

void TestLevelEdits::colorChannelsActive()
{
    CEditRig rig;
    CShow &show = rig.show;
    // Two RGBW beams: R0 G1 B2 R3 G4 B5 W6 (beam 0) W7 (beam 1).
    CProfile *pProfile = rig.builder.Profile("beams=2 25@0 26@0 27@0 25@1 26@1 27@1 31@0 31@1");
    QVERIFY(pProfile->bWhites);
    CFixture *pFixture = rig.builder.Patch(pProfile, 0, 100);
    CFixture *pUnselected = rig.builder.Patch(pProfile, 0, 200);
    // Beam 1 alone is selected, so red means channel 3 at address 103 and white channel 7 at
    // address 107.
    pFixture->beamMask = {false, true};
    pUnselected->beamMask = {true, true};
    rig.builder.Select({pFixture});
    rig.record.MakeProgram();
    show.pCurrentScene = &rig.record;

    show.SetColorChannelsActive(0, true, false);
    show.SetColorChannelsActive(3, true, false);
    QCOMPARE(Used(rig.record, 0), (QList<int>{103, 107}));
    QCOMPARE(rig.host.Names(), (QStringList{"RefreshFixtureLevels", "RefreshFixtureLevels"}));

    // Marks the red of the unselected beam, 100, and of the unselected fixture, 203, to show that
    // releasing red reaches neither.
    for (int a : {100, 103, 107, 203})
        rig.record.SetChannelUsed(0, a);
    SetWork(show, 0, 100, {9, 9, 9, 9, 9, 9, 9, 9});
    show.SetColorChannelsActive(0, false, false);
    QCOMPARE(Used(rig.record, 0), (QList<int>{100, 107, 203}));
    // Releasing a channel also sets its level to 0; the channels around it keep their 9.
    QCOMPARE(Work(show, 0, 100, 8), (QList<int>{9, 9, 9, 0, 9, 9, 9, 9}));

    // No master groups: nothing.
    show.SetColorChannelsActive(1, true, true);
    QCOMPARE(Used(rig.record, 0), (QList<int>{100, 107, 203}));
}

void TestLevelEdits::panTiltChannelsActive()
{
    CEditRig rig;
    CShow &show = rig.show;
    // Pan0 fine1 Tilt2 fine3, and an 8-bit head.
    CFixture *pFine = rig.builder.Patch("1+ 2+", 0, 0);
    CFixture *pCoarse = rig.builder.Patch("1 2", 0, 10);
    rig.builder.Select({pFine, pCoarse});
    rig.record.MakeProgram();
    show.pCurrentScene = &rig.record;

    // Turning tilt on marks 2 together with its fine channel 3, and 11 on the 8-bit head, which
    // has no fine channel.
    show.SetPanTiltChannelsActive(true, true, false);
    QCOMPARE(Used(rig.record, 0), (QList<int>{2, 3, 11}));
    SetWork(show, 0, 0, {5, 5, 5, 5});
    // Pan goes on and tilt goes off. Marking leaves the levels alone, while releasing sets 2 and 3
    // to 0.
    show.SetPanTiltChannelsActive(false, true, false);
    show.SetPanTiltChannelsActive(true, false, false);
    QCOMPARE(Used(rig.record, 0), (QList<int>{0, 1, 10}));
    QCOMPARE(Work(show, 0, 0, 4), (QList<int>{5, 5, 0, 0}));
    // Unlike the colour calls, these cause no refresh.
    QVERIFY(rig.host.calls.isEmpty());
}

void TestLevelEdits::deactivateFixtureChannel_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("nChannel");
    QTest::addColumn<bool>("bSelectedOnly");
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<int>("nRefreshes");
    // Every channel of the fixture at 20 starts used and at level 9; beam 1
    // is not selected.
    QTest::newRow("coarse takes its fine") << "1+ 2" << 0 << false << QList<int>{22} << 1;
    QTest::newRow("fine takes its coarse") << "1+ 2" << 1 << false << QList<int>{22} << 1;
    // The channel is released, yet no refresh is expected when the call goes by selection. Compare
    // DeactivateSelectionChannel, which is expected to refresh once for two fixtures.
    QTest::newRow("8-bit alone, by selection") << "1+ 2" << 2 << true << QList<int>{20, 21} << 0;
    QTest::newRow("unselected beam by selection: kept") << "beams=2 7@0 7@1" << 1 << true << QList<int>{20, 21} << 0;
    QTest::newRow("unselected beam otherwise: cleared") << "beams=2 7@0 7@1" << 1 << false << QList<int>{20} << 1;
    QTest::newRow("outside the mode") << "1+ 2" << 3 << false << QList<int>{20, 21, 22} << 0;
}

void TestLevelEdits::deactivateFixtureChannel()
{
    QFETCH(QString, layout);
    QFETCH(int, nChannel);
    QFETCH(bool, bSelectedOnly);
    QFETCH(QList<int>, used);
    QFETCH(int, nRefreshes);
    CEditRig rig;
    CShow &show = rig.show;
    CFixture *pFixture = rig.builder.Patch(layout, 0, 20);
    // All beams are selected first, then beam 1 is taken out on the two-beam layout, so the
    // single-beam rows are not held back by the mask.
    pFixture->beamMask.fill(true);
    if (pFixture->beamMask.size() == 2)
        pFixture->beamMask[1] = false;
    const int nCount = pFixture->pProfile->GetNbChannel();
    rig.record.MakeProgram();
    show.pCurrentScene = &rig.record;
    for (int i = 0; i < nCount; ++i)
        rig.record.SetChannelUsed(0, 20 + i);
    SetWork(show, 0, 20, QList<int>(nCount, 9));

    show.DeactivateFixtureChannel(pFixture, nChannel, bSelectedOnly);

    QCOMPARE(Used(rig.record, 0), used);
    // A channel that is still in use keeps its 9, and a released one must read 0.
    for (int i = 0; i < nCount; ++i)
        QCOMPARE(Work(show, 0, 20 + i, 1), QList<int>{used.contains(20 + i) ? 9 : 0});
    QCOMPARE(rig.host.Count("RefreshFixtureLevels"), nRefreshes);
}

void TestLevelEdits::deactivateSelectionAndRelease()
{
    CEditRig rig;
    CShow &show = rig.show;
    CProfile *pProfile = rig.builder.Profile("1+ 2");
    CFixture *pFirst = rig.builder.Patch(pProfile, 0, 0);
    CFixture *pSecond = rig.builder.Patch(pProfile, 0, 10);
    rig.builder.Patch(pProfile, 0, 20); // not selected
    rig.builder.Select({pFirst, pSecond});
    rig.record.MakeProgram();
    show.pCurrentScene = &rig.record;
    // Besides the selected fixtures, this marks an unselected one at 20 to 22 and address 300,
    // which belongs to no fixture.
    for (int a : {0, 1, 2, 10, 11, 12, 20, 21, 22, 300})
        rig.record.SetChannelUsed(0, a);

    // Channel 0 is pan and takes its fine channel along, so 0, 1, 10 and 11 go. Both fixtures
    // share a single refresh.
    show.DeactivateSelectionChannel(0);
    QCOMPARE(Used(rig.record, 0), (QList<int>{2, 12, 20, 21, 22, 300}));
    QCOMPARE(rig.host.Names(), QStringList{"RefreshFixtureLevels"});

    SetWork(show, 0, 300, {44});
    // Works on a plain address without a fixture, and clears the level as well as the mark.
    show.ReleaseChannel(0, 300);
    QCOMPARE(Used(rig.record, 0), (QList<int>{2, 12, 20, 21, 22}));
    QCOMPARE(Work(show, 0, 300, 1), QList<int>{0});
    // The host was not reset, so this counts the refresh from the first call too.
    QCOMPARE(rig.host.Count("RefreshFixtureLevels"), 2);
}

void TestLevelEdits::usedMaskNeedsRecordWithoutEditor()
{
    CEditRig rig;
    CShow &show = rig.show;
    CFixture *pFixture = rig.builder.Patch("25 26 27 1 2", 0, 0);
    rig.builder.Select({pFixture});
    rig.record.MakeProgram();
    // Address 1 is the green channel that the calls below try to release, so a call that got
    // through would clear this mark and its level.
    rig.record.SetChannelUsed(0, 1);
    SetWork(show, 0, 0, {9, 9, 9, 9, 9});

    // Tries the two obstacles one at a time: first no current record with the editor closed, then
    // a current record with the editor open. Either must be enough to stop all six calls.
    for (bool bEditor : {false, true}) {
        show.pCurrentScene = bEditor ? &rig.record : nullptr;
        CShowTestPeer::SetEffectEditorOpen(show, bEditor);
        show.SetColorChannelsActive(0, true, false);
        show.SetColorChannelsActive(1, false, false);
        show.SetPanTiltChannelsActive(false, true, false);
        show.DeactivateFixtureChannel(pFixture, 1, false);
        show.DeactivateSelectionChannel(1);
        show.ReleaseChannel(0, 1);
    }
    QCOMPARE(Used(rig.record, 0), QList<int>{1});
    QCOMPARE(Work(show, 0, 0, 5), (QList<int>{9, 9, 9, 9, 9}));
    QVERIFY(rig.host.calls.isEmpty());
}

// Runs without a GUI application. The include that follows is needed because the class with
// Q_OBJECT is defined in a source file, so its generated code has to be compiled in here.
QTEST_GUILESS_MAIN(TestLevelEdits)
#include "tst_leveledits.moc"
