/*
 * Checks the steps that the effects pane writes into a scene or a program: how many there are,
 * where they go, their times and the level of each fixture. The path is selection, then SPane,
 * whose constructor builds the generator's targets, then an attached effect, which computes
 * frames, then GenerateSteps, which turns frames into steps. Targets are fixed when the pane is
 * built, so some tests change the selection afterwards to see GenerateSteps refuse. Colour levels
 * are compared with the generator's own results rather than with constants, so the tests cover the
 * transfer into steps and not the colour calculation.
 */
#include <QtTest>

#include "widgets/panes/panecalllog.h"
#include "effects/core/curveeffect.h"
#include "effects/core/effectcolorfixture.h"
#include "effects/core/gradienteffect.h"
#include "effects/core/trichroeffect.h"
#include "effects/effectswnd.h"
#include "effectsrig.h"
#include "model/fixture/effectfixture.h"

namespace {

// The effects pane over a selection, its targets built, ready for an
// effect attached straight to its generator.
struct SPane
{
    // The rig argument isn't used, but a rig and its selection must already exist, since targets
    // are built here. With bPerBeam true, two fixtures of two beams give four targets.
    SPane(CEffectsRig &, bool bPerBeam)
    {
        wnd.UpdateEffectsList();
        wnd.BuildTargets(bPerBeam);
    }
    CEffectGenerator &Generator() { return wnd.Generator(); }
    void Attach(CEffect *pEffect, int nKind)
    {
        // A failing QVERIFY returns from Attach alone: the failure is recorded, Generate is
        // skipped and the calling test carries on.
        QVERIFY(Generator().SetEffect(pEffect, nKind));
        Generator().Generate();
    }
    void AttachSequencer(bool bGrey = false)
    {
        // The 120 comes back as the fade of each sequencer step. The effect is sized by
        // targetCount, so the targets must have been built before.
        Attach(new CTrichroEffect(Generator().targetCount, 120, false, false, bGrey), CEffectGenerator::kTargetColor);
    }
    CGradientEffect *AttachGradient(int nMode)
    {
        auto *pGradient = new CGradientEffect(Generator().targetCount, false, false, false, 2000);
        // Set before Attach, because Attach generates the frames at once. The 2000 passed above
        // comes back as the wait of the static gradient's single step.
        pGradient->mode = nMode;
        Attach(pGradient, CEffectGenerator::kTargetColor);
        return pGradient;
    }

    CEffectsWnd wnd;
};

// Returns -1 when the step has no entry for the fixture, which keeps a missing entry apart from a
// level of 0.
int Level(const CStep *pStep, const CFixture *pFixture, int nChannel)
{
    const CStepFixture *pStepFixture = pStep->FindStepFixture(pFixture);
    return pStepFixture ? pStepFixture->Level(nChannel) : -1;
}

} // namespace

class TestGenerateSteps : public QObject
{
    Q_OBJECT

private slots:
    void insertsAfterTheCurrentStep();
    void programMergeFillsEveryStep();
    void curveSteps_data();
    void curveSteps();
    void gradientSteps_data();
    void gradientSteps();
    void greyStepsCarryTheAverage();
    void matrixSequencerNeedsTheMatrixSelection();
    void gradientOnMatrixFollowsTheCells();
    void fixtureWithoutSelectedBeamIsSkipped();
    void nothingGeneratedInsertsNothing();
};

// New steps go right behind the current one and push the rest back. With the second of three steps
// current and, say, 4 frames, the new steps take indices 2 to 5 and the old third step moves to 6.
void TestGenerateSteps::insertsAfterTheCurrentStep()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CScene *pScene = rig.rig.Scene(QStringLiteral("S"));
    for (int i = 0; i < 3; ++i)
        rig.rig.Step(pScene, 0, 1000);
    CStep *pOldThird = pScene->Steps().at(2);
    pScene->SetCurrentStep(pScene->Steps().at(1));
    CProfile *pRgb = b.Profile(QStringLiteral("25 26 27"));
    rig.Select({b.Patch(pRgb, 0, 0), b.Patch(pRgb, 0, 3), b.Patch(pRgb, 0, 6)});
    SPane pane(rig, true);
    pane.AttachSequencer();
    const int nNew = pane.Generator().stepCount;
    // With a single frame the range checks below would say little about order.
    QVERIFY(nNew > 1);

    rig.Log().Clear();
    pane.wnd.GenerateSteps();
    QCOMPARE(pScene->Steps().size(), 3 + nNew);
    for (int i = 2; i < 2 + nNew; ++i) {
        QCOMPARE(pScene->Steps().at(i)->Fade(), 120);
        QCOMPARE(pScene->Steps().at(i)->Wait(), 0);
        QCOMPARE(pScene->Steps().at(i)->StepFixtures().size(), 3);
    }
    QCOMPARE(pScene->Steps().at(2 + nNew), pOldThird);
    // FillTable gets the index of the last new step: current index 1 plus nNew, so 5 for 4 frames.
    QVERIFY(rig.Log().IndexOf(QStringLiteral("CStepsWnd(0)::FillTable(%1)").arg(1 + nNew)) >= 0);
    QVERIFY(rig.Log().IndexOf(QStringLiteral("CScenesWnd::UpdateTotalTime()")) >= 0);
    QVERIFY(rig.main.host.Count(QStringLiteral("SetModified")) >= 1);
    // The first new step is the chase's first frame on the three beams.
    const CEffectGenerator &generator = pane.Generator();
    // Red is the profile's first channel, so channel 0 of fixture k is compared with the first red
    // result of target k.
    for (int k = 0; k < 3; ++k)
        QCOMPARE(Level(pScene->Steps().at(2), rig.Show().selectedFixtures.at(k), 0),
                 int(generator.colorTargets.at(k)->pResultRed[0]));
}

// In a program every step must hold every fixture used in it. The old step therefore gains entries
// for the newly selected fixtures, and the new steps gain one for the old fixture.
void TestGenerateSteps::programMergeFillsEveryStep()
{
    CEffectsRig rig;
    // Makes the pane work on the current program instead of the scene.
    rig.main.host.bProgramsTabCurrent = true;
    CShowBuilder &b = rig.Builder();
    CProfile *pRgb = b.Profile(QStringLiteral("25 26 27"));
    CFixture *pOld = b.Patch(pRgb, 0, 0);
    CFixture *pFirst = b.Patch(pRgb, 0, 3);
    CFixture *pSecond = b.Patch(pRgb, 0, 6);
    CScene *pProgram = rig.rig.Program(QStringLiteral("P"));
    rig.rig.Step(pProgram, 0, 1000, {{pOld, {10, 20, 30}}});
    rig.Select({pFirst, pSecond});
    SPane pane(rig, true);
    pane.AttachSequencer();
    const int nNew = pane.Generator().stepCount;

    rig.Log().Clear();
    pane.wnd.GenerateSteps();
    QCOMPARE(pProgram->Steps().size(), 1 + nNew);
    for (const CStep *pStep : pProgram->Steps())
        for (const CFixture *pFixture : {pOld, pFirst, pSecond})
            QVERIFY(pStep->FindStepFixture(pFixture));
    // Entries added to fill the steps hold 0.
    QCOMPARE(Level(pProgram->Steps().first(), pFirst, 0), 0);
    QCOMPARE(Level(pProgram->Steps().last(), pOld, 0), 0);
    // Filling up must not disturb levels that were there before: the old fixture still has its 20.
    QCOMPARE(Level(pProgram->Steps().first(), pOld, 1), 20);
    // Table 1 belongs to the programs, table 0 to the scenes. The old step had index 0, so the
    // last new one has index nNew.
    QVERIFY(rig.Log().IndexOf(QStringLiteral("CStepsWnd(1)::FillTable(%1)").arg(nNew)) >= 0);
    QVERIFY(rig.Log().IndexOf(QStringLiteral("CProgramsWnd::UpdateTotalTime()")) >= 0);
    QVERIFY(rig.main.host.Count(QStringLiteral("UpdateProgramPanels")) >= 1);
}

void TestGenerateSteps::curveSteps_data()
{
    QTest::addColumn<float>("msPerStep");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("firstSamples");

    // Each step lasts 40 ms and takes the sample playing as it ends. At 10 ms the 200 samples last
    // 2000 ms, giving 50 steps, the first ending on sample 3 (30 to 40 ms).
    QTest::newRow("10 ms") << 10.0f << 50 << QList<int>{3, 7, 11, 15};
    // At 12 ms the samples last 2400 ms, giving 60 steps. The step ends at 40, 80 and 120 ms fall
    // in samples 3 (36 to 48), 6 (72 to 84) and 9 (108 to 120), so the stride isn't constant.
    QTest::newRow("12 ms") << 12.0f << 60 << QList<int>{3, 6, 9, 13, 16, 19};
}

void TestGenerateSteps::curveSteps()
{
    QFETCH(float, msPerStep);
    QFETCH(int, count);
    QFETCH(QList<int>, firstSamples);

    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CScene *pScene = rig.rig.Scene(QStringLiteral("S"));
    CProfile *pDimmer = b.Profile(QStringLiteral("7{4:0-255}"));
    CFixture *pFixture = b.Patch(pDimmer, 0, 0);
    rig.Select({pFixture});
    SPane pane(rig, false);
    QCOMPARE(pane.Generator().targetCount, 1);
    auto *pCurve = new CCurveEffect(1, false, 1, 2000);
    // SetEffect is called directly instead of through Attach, so no Generate runs here and the
    // rows below can be filled by hand.
    QVERIFY(pane.Generator().SetEffect(pCurve, CEffectGenerator::kTargetCurve));
    pCurve->stepCount = 200;
    pCurve->msPerStep = msPerStep;
    pCurve->rowEnabled[0] = true;
    // Row 0 is described by three lists in step: its enabled flag, its channel and its target
    // records. All three must be filled for the row to be complete.
    pCurve->rowChannels.append(pDimmer->GetModeChannel(0));
    // The record's level at sample s is s, so a step tells its sample.
    auto *pRecord = new CEffectFixture(pFixture, 0);
    // Sized before the loop writes to pCoarse; the values run from 0 to 199 and so fit an unsigned
    // char.
    pRecord->Resize(200);
    for (int s = 0; s < 200; ++s)
        pRecord->pCoarse[s] = static_cast<unsigned char>(s);
    pCurve->rowTargets.append(QList<CEffectFixture *>{pRecord});

    pane.wnd.GenerateSteps();
    QCOMPARE(pScene->Steps().size(), count);
    for (const CStep *pStep : pScene->Steps()) {
        QCOMPARE(pStep->Fade(), 40);
        QCOMPARE(pStep->Wait(), 0);
    }
    for (int i = 0; i < firstSamples.size(); ++i)
        QCOMPARE(Level(pScene->Steps().at(i), pFixture, 0), firstSamples.at(i));
    // The last step must end on the last sample, so the curve's end isn't cut off by rounding.
    QCOMPARE(Level(pScene->Steps().last(), pFixture, 0), 199);
}

void TestGenerateSteps::gradientSteps_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("static") << 0;
    QTest::newRow("dynamic") << 1;
}

// A static gradient becomes one step with no fade that is held for 2000. A dynamic one becomes a
// step for each frame, with the frame's duration as its fade and no wait.
void TestGenerateSteps::gradientSteps()
{
    QFETCH(int, mode);

    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CScene *pScene = rig.rig.Scene(QStringLiteral("S"));
    CProfile *pRgb = b.Profile(QStringLiteral("25 26 27"));
    rig.Select({b.Patch(pRgb, 0, 0), b.Patch(pRgb, 0, 3), b.Patch(pRgb, 0, 6)});
    SPane pane(rig, false);
    CGradientEffect *pGradient = pane.AttachGradient(mode);

    pane.wnd.GenerateSteps();
    if (mode == 0) {
        QCOMPARE(pScene->Steps().size(), 1);
        QCOMPARE(pScene->Steps().first()->Fade(), 0);
        QCOMPARE(pScene->Steps().first()->Wait(), 2000);
    } else {
        QVERIFY(pane.Generator().stepCount > 1);
        QCOMPARE(pScene->Steps().size(), pane.Generator().stepCount);
        for (int i = 0; i < pScene->Steps().size(); ++i) {
            QCOMPARE(pScene->Steps().at(i)->Fade(), pGradient->frameDurations.at(i));
            QCOMPARE(pScene->Steps().at(i)->Wait(), 0);
        }
    }
    // Black to white across the three fixtures.
    const CStep *pFirst = pScene->Steps().first();
    const QList<CFixture *> &selection = rig.Show().selectedFixtures;
    // Channel 0 is red and channel 2 is blue, so the two checks cover both ends of the selection
    // and both ends of the profile.
    QCOMPARE(Level(pFirst, selection.at(0), 0), int(pane.Generator().colorTargets.at(0)->pResultRed[0]));
    QCOMPARE(Level(pFirst, selection.at(2), 2), int(pane.Generator().colorTargets.at(2)->pResultBlue[0]));
}

// Fixtures without colour get the mean of the three colour results as their dimmer level.
void TestGenerateSteps::greyStepsCarryTheAverage()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CScene *pScene = rig.rig.Scene(QStringLiteral("S"));
    CProfile *pDimmers = b.Profile(QStringLiteral("beams=2 7@0{4:0-255} 7@1{4:0-255}"));
    rig.Select({b.Patch(pDimmers, 0, 0), b.Patch(pDimmers, 0, 2)});
    SPane pane(rig, true);
    QVERIFY(pane.wnd.IsGrey());
    pane.AttachSequencer(true);
    const CEffectGenerator &generator = pane.Generator();
    // Two fixtures of two beams, one target for each beam.
    QCOMPARE(generator.targetCount, 4);

    pane.wnd.GenerateSteps();
    QCOMPARE(pScene->Steps().size(), generator.stepCount);
    bool bSawColour = false;
    for (int i = 0; i < generator.stepCount; ++i) {
        for (int t = 0; t < 4; ++t) {
            const CEffectColorFixture *pRecord = generator.colorTargets.at(t);
            // Whole-number division, so a pure red of 255, 0, 0 gives a level of 85.
            const int nGrey = (pRecord->pResultRed[i] + pRecord->pResultGreen[i] + pRecord->pResultBlue[i]) / 3;
            bSawColour = bSawColour || pRecord->pResultRed[i] != pRecord->pResultBlue[i];
            // Targets run beam by beam within a fixture: target 3 is fixture 3 / 2 = 1, channel 3
            // % 2 = 1.
            QCOMPARE(Level(pScene->Steps().at(i), rig.Show().selectedFixtures.at(t / 2), t % 2), nGrey);
        }
    }
    // If red equalled blue throughout, a step that copied one colour channel could pass as the
    // mean, so at least one real colour must have occurred.
    QVERIFY(bSawColour);
}

void TestGenerateSteps::matrixSequencerNeedsTheMatrixSelection()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CScene *pScene = rig.rig.Scene(QStringLiteral("S"));
    CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("25 26 27")), 2, 1, 0, 0);
    rig.Select(pMatrix->fixtures, pMatrix);
    // Built while the whole matrix is selected, so the targets and frames cover both cells.
    SPane pane(rig, true);
    QCOMPARE(pane.wnd.SelectedMatrix(), pMatrix);
    pane.AttachSequencer();
    // Both matrix fixtures keep a selected beam, but only one is selected.
    rig.Show().selectedFixtures.removeLast();
    pane.wnd.GenerateSteps();
    QVERIFY(pScene->Steps().isEmpty());

    // With the whole matrix selected the steps come.
    rig.Show().selectedFixtures = pMatrix->fixtures;
    pane.wnd.GenerateSteps();
    QCOMPARE(pScene->Steps().size(), pane.Generator().stepCount);
}

// On a matrix the gradient follows the position of the cells and not the order in which fixtures
// were selected. The selection is reversed so that the two orders disagree.
void TestGenerateSteps::gradientOnMatrixFollowsTheCells()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CScene *pScene = rig.rig.Scene(QStringLiteral("S"));
    CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("25 26 27")), 3, 1, 0, 0);
    QList<CFixture *> reversed(pMatrix->fixtures.rbegin(), pMatrix->fixtures.rend());
    rig.Select(reversed, pMatrix);
    SPane pane(rig, false);
    pane.AttachGradient(0);
    const CEffectGenerator &generator = pane.Generator();
    // The two ends must differ, otherwise a gradient laid out the wrong way round would still
    // pass.
    QVERIFY(generator.colorTargets.at(0)->pResultRed[0] != generator.colorTargets.at(2)->pResultRed[0]);

    pane.wnd.GenerateSteps();
    QCOMPARE(pScene->Steps().size(), 1);
    // CellSortKey turns a fixture's index in the matrix into the index of its colour target.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Level(pScene->Steps().first(), pMatrix->fixtures.at(i), 0),
                 int(generator.colorTargets.at(pMatrix->CellSortKey(i))->pResultRed[0]));
}

void TestGenerateSteps::fixtureWithoutSelectedBeamIsSkipped()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CScene *pScene = rig.rig.Scene(QStringLiteral("S"));
    CProfile *pRgb = b.Profile(QStringLiteral("25 26 27"));
    QList<CFixture *> fixtures = {b.Patch(pRgb, 0, 0), b.Patch(pRgb, 0, 3), b.Patch(pRgb, 0, 6)};
    rig.Select(fixtures);
    // Cleared before the pane is built, because the beam mask decides there which fixtures become
    // targets.
    fixtures[1]->beamMask.fill(false);
    SPane pane(rig, false);
    QCOMPARE(pane.Generator().targetCount, 2);
    pane.AttachGradient(0);
    const CEffectGenerator &generator = pane.Generator();

    pane.wnd.GenerateSteps();
    QCOMPARE(pScene->Steps().size(), 1);
    const CStep *pStep = pScene->Steps().first();
    QCOMPARE(Level(pStep, fixtures[0], 0), int(generator.colorTargets.at(0)->pResultRed[0]));
    // The skipped fixture takes no target, so the third fixture moves up to target 1.
    QCOMPARE(Level(pStep, fixtures[2], 0), int(generator.colorTargets.at(1)->pResultRed[0]));
    // The level is 0 and not -1: the fixture still has an entry in the step, just without colour.
    QCOMPARE(Level(pStep, fixtures[1], 0), 0);
}

// When no step is made, the merge that fills a program's steps must not run either. The old step
// keeps its single entry and the show isn't marked as modified.
void TestGenerateSteps::nothingGeneratedInsertsNothing()
{
    CEffectsRig rig;
    rig.main.host.bProgramsTabCurrent = true;
    CShowBuilder &b = rig.Builder();
    CProfile *pRgb = b.Profile(QStringLiteral("25 26 27"));
    // Patched at 60, clear of the 6 channels that the matrix occupies.
    CFixture *pOld = b.Patch(pRgb, 0, 60);
    CFixtureMatrix *pMatrix = b.Matrix(pRgb, 2, 1, 0, 0);
    CScene *pProgram = rig.rig.Program(QStringLiteral("P"));
    rig.rig.Step(pProgram, 0, 1000, {{pOld, {1, 2, 3}}});
    rig.Select(pMatrix->fixtures, pMatrix);
    SPane pane(rig, true);
    pane.AttachSequencer();
    // Leaves one of two cells selected after the frames exist, the state in which the sequencer
    // makes no steps for a matrix.
    rig.Show().selectedFixtures.removeLast();

    pane.wnd.GenerateSteps();
    QCOMPARE(pProgram->Steps().size(), 1);
    // A count of 1 shows that the selected fixture wasn't added to the old step.
    QCOMPARE(pProgram->Steps().first()->StepFixtures().size(), 1);
    QCOMPARE(rig.main.host.Count(QStringLiteral("SetModified")), 0);
}

QTEST_MAIN(TestGenerateSteps)
#include "tst_generatesteps.moc"
