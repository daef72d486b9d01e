/*
 * Tests how steps take, change and pass on fixture levels. Levels enter a CStepFixture by capture
 * from the working universe or through the writers for channel, colour, pan and tilt, and dimmer;
 * beam masks and the show's selection decide which channels and fixtures take part. Programs also
 * spread fixtures over their steps when one is added, and SetChannel marks used channels in them,
 * while scenes do neither. The later tests delete and patch fixtures under existing steps, where
 * fixture entries turn into raw channel entries and back. Each test builds its own show, so no
 * state passes between them.
 */
#include <QtTest>

#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "showbuilder.h"
#include "steplevels.h"

namespace {

// Four RGB beams in a row: channels 0-2 beam 0, 3-5 beam 1, ...
const char *const kFourBeams = "beams=4 25@0 26@0 27@0 25@1 26@1 27@1 25@2 26@2 27@2 25@3 26@3 27@3";
// RGBW, a 16-bit pan, a tilt and a dimmer: channels R0 G1 B2 W3 Pan4 fine5
// Tilt6 Dimmer7.
const char *const kMovingHead = "25 26 27 31 1+ 2 7{4:0-255}";

// Writes the fixture's channels straight into the working universe, past its beam mask and without
// touching a step. It has to run before the capture that is meant to read the levels. Channels
// beyond the end of the list keep what they had.
void SetWork(CShow &show, const CFixture *pFixture, const QList<int> &levels)
{
    for (int i = 0; i < levels.size(); ++i)
        show.WorkBuffer(pFixture->nUniverse)[pFixture->nAddress + i] = static_cast<unsigned char>(levels.at(i));
}

} // namespace

class TestStep : public QObject
{
    Q_OBJECT

private slots:
    void newStepWithoutSelection();
    void captureOnSelectedBeams_data();
    void captureOnSelectedBeams();
    void captureOfDarkFixtureMarksNothing();
    void setChannelMarks_data();
    void setChannelMarks();
    void setRgbwOnCmy();
    void setPanTiltWithFine();
    void stepFromSelectionAndMatrix();
    void addStepFixtureSpreadsInProgram();
    void applyToSelection();
    void insertStep();
    void removeSelectedSteps();
    void programSceneProgramMarksNonZero();
    void detachAndAttach();
    void detachOverRawChannel();
    void attachFoldsInFixtureOrder();
    void remapChannels_data();
    void remapChannels();

    void dimmersAll_data();
    void dimmersAll();
    void dimmers_data();
    void dimmers();
    void beamWritersRespectSelection();
};

// A fixture is selected, but the false passed to the step keeps it out. The step also shows its
// defaults: fade 0 and wait 1000.
void TestStep::newStepWithoutSelection()
{
    CShow show;
    CShowBuilder builder(show);
    CFixture *pFixture = builder.Patch(kMovingHead, 0, 0);
    builder.Select({pFixture});
    CScene scene(QStringLiteral("S"), false);
    CStep step(&scene, false);
    QCOMPARE(step.Fade(), 0);
    QCOMPARE(step.Wait(), 1000);
    QVERIFY(step.StepFixtures().isEmpty());
}

void TestStep::captureOnSelectedBeams_data()
{
    QTest::addColumn<bool>("bProgram");
    QTest::newRow("program") << true;
    QTest::newRow("scene") << false;
}

// Capture copies just the selected beams from the working universe. Both rows expect the same
// levels and the same marks; the kind of record changes only the return value.
void TestStep::captureOnSelectedBeams()
{
    QFETCH(bool, bProgram);
    CShow show;
    CShowBuilder builder(show);
    CFixture *pFixture = builder.Patch(kFourBeams, 1, 100);
    // Beams 0 and 2 are selected, which are channels 0 to 2 and 6 to 8, at addresses 100 to 102
    // and 106 to 108.
    pFixture->beamMask = {true, false, true, false};
    SetWork(show, pFixture, {1, 2, 3, 4, 5, 6, 0, 8, 9, 10, 11, 12});
    CScene scene(QStringLiteral("S"), bProgram);
    scene.SetChannelUsed(1, 108); // already used: kept, not marked again

    CStepFixture stepFixture(pFixture, &scene, false);
    QCOMPARE(stepFixture.nChannels, 12);
    // Marks are set in the scene row too, yet true comes back just for the program. The result is
    // therefore no test of whether marks were made.
    QCOMPARE(stepFixture.CaptureLevels(), bProgram);
    // Channels 3 to 5 and 9 to 11 are lit in the working universe but belong to unselected beams,
    // so they stay 0. Channel 6 is selected and dark: its level is 0, but address 106 is still
    // marked below, because 107 and 108 of its colour group are lit.
    QCOMPARE(Levels(&stepFixture), (QList<int>{1, 2, 3, 0, 0, 0, 0, 8, 9, 0, 0, 0}));
    // Beam 0 and the lit channels of beam 2, each with its colour group.
    QCOMPARE(Used(scene, 1), (QList<int>{100, 101, 102, 106, 107, 108}));
    // Marks go to the fixture's own universe, 1, and leave universe 0 alone.
    QVERIFY(Used(scene, 0).isEmpty());
}

// The record is a program and the beam is selected, so the zero levels alone are what keeps the
// marks away and makes the result false.
void TestStep::captureOfDarkFixtureMarksNothing()
{
    CShow show;
    CShowBuilder builder(show);
    CFixture *pFixture = builder.Patch(kMovingHead, 0, 20);
    pFixture->beamMask = {true};
    CScene program(QStringLiteral("P"), true);
    CStepFixture stepFixture(pFixture, &program, true);
    QVERIFY(!stepFixture.CaptureLevels());
    QCOMPARE(Levels(&stepFixture), QList<int>(8, 0));
    QVERIFY(Used(program, 0).isEmpty());
}

// The marks are channel offsets added to address 50. A colour channel takes its whole group with
// it, 50 to 53, and the pan takes its fine channel, 54 and 55. The tilt at 50 + 6 = 56 has no fine
// channel and stands alone.
void TestStep::setChannelMarks_data()
{
    QTest::addColumn<bool>("bProgram");
    QTest::addColumn<int>("nChannel");
    QTest::addColumn<QList<int>>("used");
    // The moving head sits at address 50.
    QTest::newRow("red marks its whole group") << true << 0 << QList<int>{50, 51, 52, 53};
    QTest::newRow("white marks its group") << true << 3 << QList<int>{50, 51, 52, 53};
    QTest::newRow("16-bit pan marks its fine") << true << 4 << QList<int>{54, 55};
    QTest::newRow("tilt alone") << true << 6 << QList<int>{56};
    QTest::newRow("scene marks nothing") << false << 0 << QList<int>{};
}

void TestStep::setChannelMarks()
{
    QFETCH(bool, bProgram);
    QFETCH(int, nChannel);
    CShow show;
    CShowBuilder builder(show);
    CFixture *pFixture = builder.Patch(kMovingHead, 0, 50);
    // The row for white depends on this: white has to be part of the colour group for channel 3 to
    // mark 50 to 53.
    QVERIFY(pFixture->pProfile->bWhites);
    CScene scene(QStringLiteral("S"), bProgram);
    CStepFixture stepFixture(pFixture, &scene, false);
    stepFixture.SetChannel(nChannel, 200);
    // The level is stored in a scene as well; only the marks differ.
    QCOMPARE(stepFixture.Level(nChannel), 200);
    QTEST(Used(scene, 0), "used");
    // Valid channels are 0 to 7. An index outside must be ignored and must not make the array
    // grow.
    stepFixture.SetChannel(99, 1); // outside the fixture: nothing
    QCOMPARE(stepFixture.levels.size(), 8);
}

void TestStep::setRgbwOnCmy()
{
    CShow show;
    CShowBuilder builder(show);
    CFixture *pFixture = builder.Patch("28 29 30 31", 0, 0);
    QVERIFY(pFixture->pProfile->bCmy);
    CScene scene(QStringLiteral("S"), false);
    CStepFixture stepFixture(pFixture, &scene, false);
    // On a CMY fixture the three colours are stored inverted: 255 - 10 = 245, 255 - 20 = 235 and
    // 255 - 30 = 225. White goes in as it is, 40.
    stepFixture.SetRgbw(0, 10, 20, 30, 40, false);
    QCOMPARE(Levels(&stepFixture), (QList<int>{245, 235, 225, 40}));
    stepFixture.SetRgbw(1, 1, 1, 1, 1, false); // no such group
    stepFixture.SetRgbw(0, 1, 1, 1, 1, true);  // no master groups
    // Neither of the two calls above found a group to write, so the levels of the first call must
    // still be there.
    QCOMPARE(Levels(&stepFixture), (QList<int>{245, 235, 225, 40}));

    // A channel fixture has no groups.
    CStepFixture raw(show.GetChannelFixture(0, 300), &scene, false);
    // The fixture for a single raw address has one channel and no colour group, so the call leaves
    // its level at 0.
    raw.SetRgbw(0, 1, 2, 3, 4, false);
    QCOMPARE(Levels(&raw), QList<int>{0});
}

void TestStep::setPanTiltWithFine()
{
    CShow show;
    CShowBuilder builder(show);
    CFixture *p16 = builder.Patch("1+ 2+", 0, 0);
    CFixture *p8 = builder.Patch("1 2", 0, 10);
    CScene scene(QStringLiteral("S"), false);
    CStepFixture fine(p16, &scene, false);
    // The arguments come as pan, tilt, pan fine, tilt fine, but the fixture's channels are pan,
    // pan fine, tilt, tilt fine. So 10, 20, 30, 40 is stored as 10, 30, 20, 40.
    fine.SetPanTilt(0, 10, 20, 30, 40, false);
    QCOMPARE(Levels(&fine), (QList<int>{10, 30, 20, 40}));
    CStepFixture coarse(p8, &scene, false);
    // Without fine channels the values 30 and 40 have nowhere to go and are dropped.
    coarse.SetPanTilt(0, 10, 20, 30, 40, false);
    QCOMPARE(Levels(&coarse), (QList<int>{10, 20}));
}

// CreateForFixtures has two sources: with a matrix it takes the matrix fixtures that have a
// selected beam, and with null it takes the show's selection. The set-up makes the two give
// different fixtures.
void TestStep::stepFromSelectionAndMatrix()
{
    CShow show;
    CShowBuilder builder(show);
    CProfile *pProfile = builder.Profile("25 26 27");
    CFixtureMatrix *pMatrix = builder.Matrix(pProfile, 3, 1, 0, 0);
    CFixture *pLone = builder.Patch(kMovingHead, 0, 200);
    // Fixtures 0 and 2 of the matrix get a selected beam and fixture 1 does not. Fixture 2 is not
    // in the selection made below, and pLone is not in the matrix.
    pMatrix->fixtures.at(0)->beamMask = {true};
    pMatrix->fixtures.at(2)->beamMask = {true};
    SetWork(show, pMatrix->fixtures.at(2), {7, 8, 9});
    builder.Select({pLone, pMatrix->fixtures.at(0)});

    CScene scene(QStringLiteral("S"), false);
    // The created step is not added to the scene, so the test owns it and must free it.
    std::unique_ptr<CStep> pFromMatrix(CStep::CreateForFixtures(&scene, 300, 700, pMatrix));
    QCOMPARE(pFromMatrix->Fade(), 300);
    QCOMPARE(pFromMatrix->Wait(), 700);
    QCOMPARE(pFromMatrix->StepFixtures().size(), 2);
    QCOMPARE(pFromMatrix->StepFixtures().at(0)->pFixture, pMatrix->fixtures.at(0));
    QCOMPARE(pFromMatrix->StepFixtures().at(1)->pFixture, pMatrix->fixtures.at(2));
    // The new step has captured the working universe: 7, 8, 9 were written there for this fixture
    // before the call.
    QCOMPARE(Levels(pFromMatrix->StepFixtures().at(1)), (QList<int>{7, 8, 9}));

    std::unique_ptr<CStep> pFromSelection(CStep::CreateForFixtures(&scene, 0, 1000, nullptr));
    QCOMPARE(pFromSelection->StepFixtures().size(), 2);
    // The selection's order is kept. pLone comes first although its address, 200, is the higher
    // one.
    QCOMPARE(pFromSelection->StepFixtures().at(0)->pFixture, pLone);

    // With true the constructor fills the step from the selection, as CreateForFixtures does with
    // null. The third matrix fixture is not selected, so it must not be found.
    CStep withSelection(&scene, true);
    QCOMPARE(withSelection.StepFixtures().size(), 2);
    QCOMPARE(withSelection.FindStepFixture(pLone), withSelection.StepFixtures().at(0));
    QCOMPARE(withSelection.FindStepFixture(pMatrix->fixtures.at(2)), nullptr);
}

// In a program a captured fixture spreads to the other steps once the capture marks a channel. The
// test tries a dark capture first and a lit one after it.
void TestStep::addStepFixtureSpreadsInProgram()
{
    CShow show;
    CShowBuilder builder(show);
    CFixture *pA = builder.Patch(kMovingHead, 0, 0);
    CFixture *pB = builder.Patch(kMovingHead, 0, 8);
    pB->beamMask = {true};
    CScene program(QStringLiteral("P"), true);
    for (int i = 0; i < 3; ++i)
        program.AppendStep(new CStep(&program, false));
    // Step 1 already holds another fixture, so it must end with two entries and lose nothing.
    program.Steps().at(1)->AppendStepFixture(new CStepFixture(pA, &program, false));

    SetWork(show, pB, {0, 0, 0, 0, 0, 0, 0, 0});
    program.Steps().at(0)->AddStepFixture(pB, &program); // dark: marks nothing
    // Nothing was marked by the dark capture, so the fixture did not spread to the other steps.
    QCOMPARE(program.Steps().at(1)->FindStepFixture(pB), nullptr);

    SetWork(show, pB, {0, 0, 0, 0, 0, 0, 0, 90});
    program.Steps().at(1)->CaptureFixture(&program, pB); // missing: added, marks the dimmer
    for (const CStep *pStep : std::as_const(program.Steps())) {
        const CStepFixture *pStepFixture = pStep->FindStepFixture(pB);
        QVERIFY(pStepFixture);
        // Only the step that captured the fixture holds 90. The others get the fixture with its
        // dimmer at 0, not a copy of the level.
        QCOMPARE(pStepFixture->Level(7), pStep == program.Steps().at(1) ? 90 : 0);
    }
    QCOMPARE(program.Steps().at(1)->StepFixtures().size(), 2);
    // pB starts at address 8 and its dimmer is channel 7, so the mark is at 15.
    QCOMPARE(Used(program, 0), QList<int>{15});
}

// The apply calls meet two cases: pHeld already has an entry in the step and gets the value
// written into it, while pMissing is first added by capture.
void TestStep::applyToSelection()
{
    CShow show;
    CShowBuilder builder(show);
    CFixture *pHeld = builder.Patch(kMovingHead, 0, 0);
    CFixture *pMissing = builder.Patch(kMovingHead, 0, 8);
    pHeld->beamMask = {true};
    pMissing->beamMask = {true};
    builder.Select({pHeld, pMissing});
    CScene scene(QStringLiteral("S"), false);
    CStep step(&scene, false);
    step.AppendStepFixture(new CStepFixture(pHeld, &scene, false));

    // The caller writes the working universe first; the missing fixture
    // takes that by capture.
    pMissing->ApplyColor(1, 2, 3, 4, false);
    step.ApplyColorToSelection(&scene, 1, 2, 3, 4, false);
    QCOMPARE(Levels(step.FindStepFixture(pHeld)).mid(0, 4), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(Levels(step.FindStepFixture(pMissing)).mid(0, 4), (QList<int>{1, 2, 3, 4}));

    // Pan 100 goes to channel 4 and tilt 110 to channel 6. Channel 5, the pan's fine channel,
    // stays 0 and the 120 is dropped.
    step.ApplyPanTiltToSelection(&scene, 100, 110, 120, 130, false);
    // Only the pan is 16-bit: fine channels need both.
    QCOMPARE(Levels(step.FindStepFixture(pHeld)).mid(4, 3), (QList<int>{100, 0, 110}));
    step.ApplyDimmerToSelection(&scene, 77, false);
    // pMissing has had an entry since the colour call, so the dimmer reaches it with no new write
    // to the working universe.
    QCOMPARE(step.FindStepFixture(pMissing)->Level(7), 77);
    // The channel is taken from pHeld's profile, and the call must find the matching one in
    // pMissing too. Channel 6 is the tilt, so 33 replaces the 110 from before.
    step.ApplyChannelToSelection(&scene, pHeld->pProfile->GetModeChannel(6), 33);
    QCOMPARE(step.FindStepFixture(pHeld)->Level(6), 33);
    QCOMPARE(step.FindStepFixture(pMissing)->Level(6), 33);
}

// InsertStep takes a step to copy, or null to build one from the selection. In a program it then
// evens out the fixtures between the steps, except when the source is one of the program's own
// steps.
void TestStep::insertStep()
{
    CShow show;
    CShowBuilder builder(show);
    CFixture *pA = builder.Patch(kMovingHead, 0, 0);
    CFixture *pB = builder.Patch(kMovingHead, 0, 8);
    CFixture *pC = builder.Patch(kMovingHead, 0, 16);
    CScene program(QStringLiteral("P"), true);

    builder.Select({pA});
    CStep *pFirst = program.InsertStep(0, nullptr); // first step: nothing to spread
    QCOMPARE(pFirst->StepFixtures().size(), 1);
    // pB is put in this step directly, without any spreading, so the last insert has a difference
    // to even out.
    program.Steps().first()->AppendStepFixture(new CStepFixture(pB, &program, false));

    // A copy of the program's own step adds nothing to the others.
    CStep own(&program, false);
    own.AppendStepFixture(new CStepFixture(pC, &program, false));
    program.AppendStep(new CStep(&program, own));
    // The source is already in the program. Its copy brings pC in again, yet step 0 must not
    // receive it.
    program.InsertStep(1, program.Steps().at(1));
    QCOMPARE(program.Steps().size(), 3);
    QCOMPARE(program.Steps().at(0)->FindStepFixture(pC), nullptr);

    // A new step from the selection: every step ends with the same set.
    builder.Select({pC});
    // Index 99 is past the end, so the new step goes last instead of failing.
    CStep *pNew = program.InsertStep(99, nullptr);
    QCOMPARE(program.Steps().last(), pNew);
    for (const CStep *pStep : std::as_const(program.Steps())) {
        // Spreading goes both ways. The new step had only pC and receives pA and pB, and each
        // older step receives what it lacks, so all four end with three fixtures.
        QCOMPARE(pStep->StepFixtures().size(), 3);
        for (CFixture *pFixture : {pA, pB, pC})
            QVERIFY(pStep->FindStepFixture(pFixture));
    }
    // An entry has to point to the record that holds it.
    QVERIFY(program.Steps().at(0)->StepFixtures().at(0)->pScene == &program);

    // In a scene nothing spreads.
    CScene scene(QStringLiteral("S"), false);
    builder.Select({pA});
    scene.InsertStep(0, nullptr);
    builder.Select({pB});
    scene.InsertStep(1, nullptr);
    QCOMPARE(scene.Steps().at(0)->FindStepFixture(pB), nullptr);
}

// Each wait value equals the step's first index, so it tells later which steps are left.
void TestStep::removeSelectedSteps()
{
    CShow show;
    CScene scene(QStringLiteral("S"), false);
    for (int i = 0; i < 5; ++i) {
        CStep *pStep = new CStep(&scene, false);
        pStep->SetWait(i);
        scene.AppendStep(pStep);
    }
    // The pointers are saved before the removal. With false the scene lets go of the steps without
    // deleting them, and the caller must free them.
    const QList<CStep *> taken{scene.Steps().at(1), scene.Steps().at(3)};
    scene.SelectStep(1);
    scene.SelectStep(3);
    // The 7 must be gone afterwards: the list is replaced, not appended to.
    QList<int> removed{7};
    scene.RemoveSelectedSteps(removed, false);
    // These are the indices at the moment of each removal. Step 1 goes first, which moves step 3
    // to index 2, so the result is 1, 2 and not 1, 3.
    QCOMPARE(removed, (QList<int>{1, 2}));
    QCOMPARE(scene.Steps().size(), 3);
    QCOMPARE(scene.Steps().at(1)->Wait(), 2);
    QCOMPARE(scene.Steps().at(2)->Wait(), 4);
    QVERIFY(scene.SelectedSteps().isEmpty());
    QCOMPARE(scene.CurrentStep(), nullptr); // the current step was removed
    qDeleteAll(taken);                      // not deleted by the scene: the caller keeps them

    // Selected in the other order, and deleted.
    scene.SelectStep(2);
    scene.SelectStep(0);
    scene.RemoveSelectedSteps(removed, true);
    // Removal follows the order of selection and the indices are sorted at the end. Index 2 goes
    // first and does not move index 0, so the result is 0, 2. Removal from the front would have
    // given 0, 1.
    QCOMPARE(removed, (QList<int>{0, 2}));
    QCOMPARE(scene.Steps().size(), 1);
    QCOMPARE(scene.Steps().at(0)->Wait(), 2);
}

// Turning a program into a scene drops its channel marks, and turning it back builds them again
// from the levels in the steps. The new marks can be fewer than before.
void TestStep::programSceneProgramMarksNonZero()
{
    CShow show;
    CShowBuilder builder(show);
    CFixture *pHead = builder.Patch(kMovingHead, 2, 40);
    CScene program(QStringLiteral("P"), true);
    CStep *pStep = new CStep(&program, false);
    program.AppendStep(pStep);
    CStepFixture *pStepFixture = new CStepFixture(pHead, &program, false);
    pStep->AppendStepFixture(pStepFixture);
    pStepFixture->SetChannel(0, 255); // marks R, G, B and W
    pStepFixture->SetChannel(4, 9);   // marks pan and its fine
    QCOMPARE(Used(program, 2), (QList<int>{40, 41, 42, 43, 44, 45}));
    CStep *pOther = new CStep(&program, false);
    program.AppendStep(pOther);
    pOther->AppendStepFixture(new CStepFixture(show.GetChannelFixture(3, 7), &program, false));
    // The level is written into the array directly, past SetChannel, so address 7 has no mark
    // until MakeProgram finds the level.
    pOther->StepFixtures().last()->levels[0] = 1;

    // Only the marks go. The levels must stay, since MakeProgram reads them next.
    program.MakeScene();
    QVERIFY(Used(program, 2).isEmpty());
    program.MakeProgram();
    // Only the channels that hold a level: no group completion here.
    QCOMPARE(Used(program, 2), (QList<int>{40, 44}));
    // This level sits in the second step, so the search has to cover every step and not stop at
    // the first.
    QCOMPARE(Used(program, 3), QList<int>{7});
}

// Deleting a fixture replaces its entry in each step with one raw entry per channel, and patching
// a new one at the same address folds them back. Scenes and programs are treated alike.
void TestStep::detachAndAttach()
{
    CShow show;
    CShowBuilder builder(show);
    CFixture *pBefore = builder.Patch("7{4:0-255}", 0, 0);
    CFixture *pFour = builder.Patch("25 26 27 31", 0, 10);
    CFixture *pAfter = builder.Patch("7{4:0-255}", 0, 30);
    CScene *pScene = show.NewScene(0, QStringLiteral("S"));
    CScene *pProgram = show.NewProgram(0, QStringLiteral("P"));
    for (CScene *pRecord : {pScene, pProgram}) {
        for (int s = 0; s < 2; ++s) {
            CStep *pStep = new CStep(pRecord, false);
            for (CFixture *p : {pBefore, pFour, pAfter})
                pStep->AppendStepFixture(new CStepFixture(p, pRecord, false));
            // The length is given, so the array has exactly four bytes, one for each channel of
            // the fixture.
            pStep->StepFixtures().at(1)->levels = QByteArray("\x01\x02\x03\x04", 4);
            pRecord->AppendStep(pStep);
        }
    }

    show.DeleteFixtures({pFour}, false);
    for (const CScene *pRecord : {pScene, pProgram}) {
        for (const CStep *pStep : pRecord->Steps()) {
            // One entry before, four raw channels and one after make 6. The raw entries stand
            // where the fixture stood, which keeps the order between the neighbours.
            QCOMPARE(pStep->StepFixtures().size(), 6);
            QCOMPARE(pStep->StepFixtures().first()->pFixture, pBefore);
            QCOMPARE(pStep->StepFixtures().last()->pFixture, pAfter);
            for (int i = 0; i < 4; ++i) {
                const CStepFixture *pRaw = pStep->StepFixtures().at(1 + i);
                // The raw entries use the show's channel fixtures, found by universe and address.
                // They have one channel each and the id -1.
                QCOMPARE(pRaw->pFixture, show.ChannelFixtureAt(0, 10 + i));
                QCOMPARE(pRaw->pFixture->nId, -1);
                QCOMPARE(pRaw->nChannels, 1);
                QCOMPARE(pRaw->Level(0), i + 1);
                QCOMPARE(pRaw->pScene, pRecord);
            }
        }
    }

    CFixture *pNew = builder.Patch("25 26 27 31", 0, 10);
    // The four raw entries go and one fixture entry comes in their place, so 6 becomes 3. The old
    // position is not restored: pNew follows pAfter.
    show.AddFixturesToScenes({pNew});
    for (const CScene *pRecord : {pScene, pProgram}) {
        for (const CStep *pStep : pRecord->Steps()) {
            QCOMPARE(pStep->StepFixtures().size(), 3);
            QCOMPARE(pStep->StepFixtures().at(0)->pFixture, pBefore);
            QCOMPARE(pStep->StepFixtures().at(1)->pFixture, pAfter);
            QCOMPARE(pStep->StepFixtures().at(2)->pFixture, pNew); // appended
            QCOMPARE(Levels(pStep->StepFixtures().at(2)), (QList<int>{1, 2, 3, 4}));
        }
    }
}

void TestStep::detachOverRawChannel()
{
    // The step already sets address 11 raw, after the fixture: that level
    // won on output and stays, once.
    CShow show;
    CShowBuilder builder(show);
    CFixture *pFour = builder.Patch("25 26 27 31", 0, 10);
    CScene *pScene = show.NewScene(0, QStringLiteral("S"));
    CStep *pStep = new CStep(pScene, false);
    pScene->AppendStep(pStep);
    // This raw level comes before the fixture in the step, so the fixture's own level for address
    // 10 overrides it.
    CStepFixture *pRawBefore = new CStepFixture(show.GetChannelFixture(0, 10), pScene, false);
    pRawBefore->levels[0] = 50;
    pStep->AppendStepFixture(pRawBefore);
    pStep->AppendStepFixture(new CStepFixture(pFour, pScene, false));
    pStep->StepFixtures().last()->levels = QByteArray("\x01\x02\x03\x04", 4);
    CStepFixture *pRawAfter = new CStepFixture(show.GetChannelFixture(0, 11), pScene, false);
    pRawAfter->levels[0] = 60;
    pStep->AppendStepFixture(pRawAfter);

    show.DeleteFixtures({pFour}, false);
    QList<QPair<int, int>> entries; // (address, level)
    for (const CStepFixture *p : std::as_const(pStep->StepFixtures()))
        entries.append({p->pFixture->nAddress, p->Level(0)});
    // The later entry wins for each address. At 10 the fixture's 1 beats the earlier 50, at 11 the
    // later 60 beats the fixture's 2, and 12 and 13 keep 3 and 4. No address may appear twice.
    QCOMPARE(entries, (QList<QPair<int, int>>{{10, 1}, {11, 60}, {12, 3}, {13, 4}}));
}

void TestStep::attachFoldsInFixtureOrder()
{
    CShow show;
    CShowBuilder builder(show);
    CScene scene(QStringLiteral("S"), false);
    CStep step(&scene, false);
    // Raw levels at 9 (outside), 10, 11, 12 and 13, and one in universe 1.
    for (const auto &[nUniverse, nAddress] :
         {std::pair{0, 13}, std::pair{0, 9}, std::pair{0, 10}, std::pair{1, 11}, std::pair{0, 11}, std::pair{0, 12}}) {
        CStepFixture *pRaw = new CStepFixture(show.GetChannelFixture(nUniverse, nAddress), &scene, false);
        // The level tells where it came from: the address, plus 10 for universe 1. The entry at
        // universe 1, address 11, holds 21 and would stand out in a wrong fixture.
        pRaw->levels[0] = static_cast<char>(nAddress + 10 * nUniverse);
        step.AppendStepFixture(pRaw);
    }
    CFixture *pHigh = builder.Patch("7 7", 0, 12);
    CFixture *pLow = builder.Patch("7 7", 0, 10);
    // The fixture with the higher address is passed first. New entries must follow the order of
    // this list, not the order of addresses or of the raw entries.
    step.AttachFixtures(QList<CFixture *>{pHigh, pLow});
    QList<QPair<int, int>> left; // (universe, address) of what stayed raw
    for (int i = 0; i < 2; ++i)
        left.append({step.StepFixtures().at(i)->pFixture->nUniverse, step.StepFixtures().at(i)->pFixture->nAddress});
    // Entries that no fixture covers stay raw, in their old order and ahead of the new ones.
    // Address 11 in universe 1 stays because the universe has to match as well.
    QCOMPARE(left, (QList<QPair<int, int>>{{0, 9}, {1, 11}}));
    QCOMPARE(step.StepFixtures().size(), 4);
    QCOMPARE(step.StepFixtures().at(2)->pFixture, pHigh);
    // Address 13 came first in the step and 12 last, but levels are placed by address: 12 in
    // channel 0 and 13 in channel 1.
    QCOMPARE(Levels(step.StepFixtures().at(2)), (QList<int>{12, 13}));
    QCOMPARE(step.StepFixtures().at(3)->pFixture, pLow);
    QCOMPARE(Levels(step.StepFixtures().at(3)), (QList<int>{10, 11}));
}

void TestStep::remapChannels_data()
{
    QTest::addColumn<QList<int>>("marked"); // addresses used in universe 0 before
    QTest::addColumn<QList<int>>("ranges"); // old u, old a, new u, new a, length ...
    QTest::addColumn<QList<int>>("expected0");
    QTest::addColumn<QList<int>>("expected1");
    // Addresses 12 and 13 are both old and new places. The old marks must be read and cleared
    // before new ones are set, or the move would overwrite its own source.
    QTest::newRow("move up, overlapping")
        << QList<int>{10, 11, 12, 13} << QList<int>{0, 10, 0, 12, 4} << QList<int>{12, 13, 14, 15} << QList<int>{};
    QTest::newRow("move down, overlapping")
        << QList<int>{10, 13} << QList<int>{0, 10, 0, 8, 4} << QList<int>{8, 11} << QList<int>{};
    // The ranges 0 to 3 and 4 to 7 trade places, so 0 goes to 4, 1 to 5 and 5 to 1. Applied one
    // after the other, the second range would move marks the first had just placed.
    QTest::newRow("swap two fixtures") << QList<int>{0, 1, 5} << QList<int>{0, 0, 0, 4, 4, 0, 4, 0, 0, 4}
                                       << QList<int>{1, 4, 5} << QList<int>{};
    QTest::newRow("to another universe") << QList<int>{20, 21} << QList<int>{0, 20, 1, 500, 2} << QList<int>{}
                                         << QList<int>{500, 501};
    // 510 + 4 = 514 runs past the 512 addresses of a universe, and universe 9 does not exist in a
    // show with two. Such a range is skipped whole, so its marks stay where they were.
    QTest::newRow("past the end: skipped")
        << QList<int>{20, 21} << QList<int>{0, 20, 0, 510, 4, 0, 20, 9, 0, 2} << QList<int>{20, 21} << QList<int>{};
}

void TestStep::remapChannels()
{
    QFETCH(QList<int>, marked);
    QFETCH(QList<int>, ranges);
    CShow show;
    show.AllocUniverses(2);
    CScene program(QStringLiteral("P"), true);
    CScene scene(QStringLiteral("S"), false);
    for (int a : marked) {
        program.SetChannelUsed(0, a);
        scene.SetChannelUsed(0, a);
    }
    QList<int> oldU, oldA, newU, newA, lengths;
    // Five numbers make one range, and the condition leaves out an incomplete group at the end.
    for (int i = 0; i + 4 < ranges.size(); i += 5) {
        oldU << ranges.at(i);
        oldA << ranges.at(i + 1);
        newU << ranges.at(i + 2);
        newA << ranges.at(i + 3);
        lengths << ranges.at(i + 4);
    }
    program.RemapChannels(oldU, oldA, newU, newA, lengths);
    QTEST(Used(program, 0), "expected0");
    QTEST(Used(program, 1), "expected1");
    scene.RemapChannels(oldU, oldA, newU, newA, lengths); // scenes have no mask to move
    QCOMPARE(Used(scene, 0), marked);
}

void TestStep::dimmersAll_data()
{
    QTest::addColumn<QString>("strLayout");
    QTest::addColumn<bool>("bMaster");
    QTest::addColumn<int>("nLevel");
    QTest::addColumn<int>("nExpected");
    QTest::newRow("0..255") << "7{4:0-255}" << false << 128 << 128;
    // The level is scaled into the dimmer's range: 55 + 128 * 200 / 255 is 155 after rounding
    // down. Level 255 gives the top of the range.
    QTest::newRow("55..255") << "7{4:55-255}" << false << 128 << 155;
    QTest::newRow("55..255 at 255") << "7{4:55-255}" << false << 255 << 255;
    // The layout has no master dimmer, so nothing is written and the level stays 0.
    QTest::newRow("master asked, none there") << "7{4:0-255}" << true << 128 << 0;
}

void TestStep::dimmersAll()
{
    QFETCH(QString, strLayout);
    QFETCH(bool, bMaster);
    QFETCH(int, nLevel);
    CShow show;
    CShowBuilder builder(show);
    CFixture *pFixture = builder.Patch(strLayout, 0, 0);
    CScene scene(QStringLiteral("S"), false);
    CStepFixture stepFixture(pFixture, &scene, false);
    pFixture->SetDimmersAll(&stepFixture, static_cast<unsigned char>(nLevel), bMaster);
    QTEST(int(stepFixture.Level(0)), "nExpected");
}

void TestStep::dimmers_data()
{
    QTest::addColumn<QString>("strLayout");
    QTest::addColumn<int>("nExpected");
    QTest::newRow("0..255") << "7{4:0-255}" << 128;
    // 10 + 128 * 90 / 255 is 55 after rounding down. In the next row the range has no width, so
    // every level gives 10.
    QTest::newRow("10..100") << "7{4:10-100}" << 55;
    QTest::newRow("10..10") << "7{4:10-10}" << 10;
}

// SetDimmers and SetDimmerOfBeam must scale in the same way, so both are held to the same expected
// value.
void TestStep::dimmers()
{
    QFETCH(QString, strLayout);
    CShow show;
    CShowBuilder builder(show);
    CFixture *pFixture = builder.Patch(strLayout, 0, 0);
    CScene scene(QStringLiteral("S"), false);
    CStepFixture all(pFixture, &scene, false);
    pFixture->SetDimmers(&all, 128);
    QTEST(int(all.Level(0)), "nExpected");
    CStepFixture one(pFixture, &scene, false);
    QVERIFY(pFixture->SetDimmerOfBeam(&one, 0, 128));
    QTEST(int(one.Level(0)), "nExpected");
    QVERIFY(!pFixture->SetDimmerOfBeam(&one, 1, 128)); // no such dimmer
}

// The writers for one beam return false and change nothing when that beam is not selected or does
// not exist. The writers for a whole fixture skip such beams. Each beam has six channels: red,
// green, blue, pan, tilt, dimmer.
void TestStep::beamWritersRespectSelection()
{
    CShow show;
    CShowBuilder builder(show);
    CFixture *pFixture =
        builder.Patch("beams=2 25@0 26@0 27@0 1@0 2@0 7@0{4:0-255} 25@1 26@1 27@1 1@1 2@1 7@1{4:0-255}", 0, 0);
    pFixture->beamMask = {false, true};
    CScene scene(QStringLiteral("S"), false);
    CStepFixture stepFixture(pFixture, &scene, false);

    QVERIFY(!pFixture->SetRgbOfBeam(&stepFixture, 0, 9, 9, 9, 9));
    QVERIFY(!pFixture->SetPanTiltOfBeam(&stepFixture, 0, 9, 9, 9, 9));
    QVERIFY(!pFixture->SetDimmerOfBeam(&stepFixture, 0, 9));
    // The fixture has beams 0 and 1, so 5 must be refused before it is used as an index.
    QVERIFY(!pFixture->SetRgbOfBeam(&stepFixture, 5, 9, 9, 9, 9));
    QCOMPARE(Levels(&stepFixture), QList<int>(12, 0));

    // The three writers together fill beam 1, channels 6 to 11, with 1 to 6. The zeros stand for
    // white and the fine values, which this layout does not have.
    QVERIFY(pFixture->SetRgbOfBeam(&stepFixture, 1, 1, 2, 3, 0));
    QVERIFY(pFixture->SetPanTiltOfBeam(&stepFixture, 1, 4, 5, 0, 0));
    QVERIFY(pFixture->SetDimmerOfBeam(&stepFixture, 1, 6));
    QCOMPARE(Levels(&stepFixture), (QList<int>{0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6}));

    // The loops write every selected group and skip the others.
    pFixture->beamMask = {true, false};
    pFixture->SetRgb(&stepFixture, 7, 7, 7, 7, false);
    pFixture->SetPanTilt(&stepFixture, 8, 8, 8, 8, false);
    pFixture->SetDimmers(&stepFixture, 255);
    // Mode channel 9 is the pan of beam 1, which is no longer selected. The 99 is dropped: channel
    // 9 keeps its 4, and the pan of beam 0 keeps its 8.
    pFixture->SetChannelLevel(&stepFixture, pFixture->pProfile->GetModeChannel(9), 99);
    QCOMPARE(Levels(&stepFixture), (QList<int>{7, 7, 7, 8, 8, 255, 1, 2, 3, 4, 5, 6}));
}

QTEST_GUILESS_MAIN(TestStep)
#include "tst_step.moc"
