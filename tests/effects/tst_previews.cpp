/*
 * Checks how the preview windows turn an effect's generated steps into output levels and pixels. A
 * test patches fixtures on a rig, names the targets through SGenerator, generates an effect,
 * overwrites steps with known colours where the levels matter and hands the generator to a
 * preview. PreviewTick() is called by hand with a number of milliseconds, so time is under the
 * test's control. Results are read back with Work() or from a grabbed image. Each test builds its
 * own rig and generator and shares no state.
 */
#include <QtTest>

#include "effects/core/effectcolorfixture.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/gradienteffect.h"
#include "effects/core/trichroeffect.h"
#include "effects/matrixpreviewwnd.h"
#include "effects/trichropreviewwnd.h"
#include "effectsrig.h"
#include "model/show/composition.h"

namespace {

// A generator over chosen (fixture, beam) targets, as the effects pane
// leaves it, with levels a test can set per target and step.
struct SGenerator
{
    // Has to run before Sequencer() or Gradient(), since both pass targetCount to the effect's
    // constructor. The two lists are parallel, and a fixture may appear again with another beam.
    void Targets(const QList<QPair<CFixture *, int>> &targets)
    {
        generator.targetFixtures.clear();
        generator.targetBeams.clear();
        for (const auto &target : targets) {
            generator.targetFixtures.append(target.first);
            generator.targetBeams.append(target.second);
        }
        generator.targetCount = int(targets.size());
    }
    // Returns the effect so that a test can change its size or mode later and call Generate()
    // again. The mode is set before the first Generate(), so stepCount already fits nMode.
    CTrichroEffect *Sequencer(int nMode = 3)
    {
        auto *pEffect = new CTrichroEffect(generator.targetCount, 120, false, false, false);
        pEffect->mode = nMode;
        generator.SetEffect(pEffect, CEffectGenerator::kTargetColor);
        generator.Generate();
        return pEffect;
    }
    void Gradient()
    {
        generator.SetEffect(new CGradientEffect(generator.targetCount, false, false, false, 1000),
                            CEffectGenerator::kTargetColor);
        generator.Generate();
    }
    // Needs a generated effect: it writes into the result arrays without a range check, so nStep
    // has to stay below stepCount. Levels are cut to a byte, so 256 would become 0. The array
    // pointers are read after OwnResults(), so the writes land in whatever arrays that call
    // leaves.
    void Set(int t, int nStep, int r, int g, int b, int w = 0)
    {
        CEffectColorFixture *p = generator.colorTargets.at(t);
        p->OwnResults();
        p->pResultRed[nStep] = static_cast<unsigned char>(r);
        p->pResultGreen[nStep] = static_cast<unsigned char>(g);
        p->pResultBlue[nStep] = static_cast<unsigned char>(b);
        p->pResultWhite[nStep] = static_cast<unsigned char>(w);
    }
    // Every step of target t the same colour.
    void SetAll(int t, int r, int g, int b, int w = 0)
    {
        for (int i = 0; i < generator.stepCount; ++i)
            Set(t, i, r, g, b, w);
    }

    CEffectGenerator generator;
};

} // namespace

class TestPreviews : public QObject
{
    Q_OBJECT

private slots:
    void crossFadeTiming();
    void singleStepStaysStill();
    void greyWritesTheDimmer();
    void subtractiveInvertsButWhite();
    void fewerStepsRestart();
    void beamMask_data();
    void beamMask();
    void emptyEffect_data();
    void emptyEffect();
    void grabShowsTheLevels();
};

void TestPreviews::crossFadeTiming()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CFixture *pFixture = b.Patch(b.Profile(QStringLiteral("25 26 27")), 0, 0);
    pFixture->beamMask.fill(true);
    SGenerator g;
    g.Targets({{pFixture, 0}});
    g.Sequencer();
    QVERIFY(g.generator.stepCount >= 3);
    g.Set(0, 0, 0, 0, 0);
    g.Set(0, 1, 240, 120, 60);
    g.Set(0, 2, 0, 240, 0);

    CTrichroPreviewWnd preview(&g.generator, false, false);
    preview.SetStepDuration(120);
    preview.Resume(true);
    const int nExpected[] = {25, 50, 75, 100};
    for (int nMs : nExpected) {
        preview.PreviewTick(25);
        QCOMPARE(preview.CurrentStep(), 0);
        QCOMPARE(preview.NextStep(), 1);
        QCOMPARE(preview.Position(), float(nMs) / 120.0f);
        const float x = float(nMs) / 120.0f;
        QCOMPARE(rig.rig.Work(0, 0), int(MixLevel(0, 240, x)));
        QCOMPARE(rig.rig.Work(0, 2), int(MixLevel(0, 60, x)));
    }
    // Four ticks made 100 of the step's 120 ms; the fifth brings the sum to 125. The 5 ms past the
    // end are dropped, not carried over: the position is exactly 0 and the output is step 1's
    // plain 240 and 120, with nothing of step 2 mixed in.
    preview.PreviewTick(25);
    QCOMPARE(preview.CurrentStep(), 1);
    QCOMPARE(preview.NextStep(), 2);
    QCOMPARE(preview.Position(), 0.0f);
    QCOMPARE(rig.rig.Work(0, 0), 240);
    QCOMPARE(rig.rig.Work(0, 1), 120);
}

void TestPreviews::singleStepStaysStill()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CFixture *pFixture = b.Patch(b.Profile(QStringLiteral("25 26 27")), 0, 0);
    SGenerator g;
    g.Targets({{pFixture, 0}});
    g.Gradient();
    // With one step, the next step wraps to step 0 itself, so the blend has the same colour at
    // both ends and the levels hold at 10 and 30 through 150 ms of ticks.
    QCOMPARE(g.generator.stepCount, 1);
    g.Set(0, 0, 10, 20, 30);

    CTrichroPreviewWnd preview(&g.generator, false, false);
    preview.Resume(true);
    for (int i = 0; i < 6; ++i) {
        preview.PreviewTick(25);
        QCOMPARE(preview.CurrentStep(), 0);
        QCOMPARE(preview.NextStep(), 0);
        QCOMPARE(rig.rig.Work(0, 0), 10);
        QCOMPARE(rig.rig.Work(0, 2), 30);
    }
}

void TestPreviews::greyWritesTheDimmer()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("beams=2 7@0{4:0-255} 7@1{4:0-255}")), 1, 1, 0, 10);
    CFixture *pFixture = pMatrix->fixtures.first();
    pFixture->beamMask.fill(true);
    SGenerator g;
    g.Targets({{pFixture, 0}, {pFixture, 1}});
    g.generator.rows = 1;
    g.generator.columns = 2;
    g.Sequencer();
    // Grey output is the mean of red, green and blue: (30 + 60 + 90) / 3 = 60 for beam 0 and (255
    // + 0 + 0) / 3 = 85 for beam 1. The colour is the same in every step, so the cross fade can't
    // shift these values.
    g.SetAll(0, 30, 60, 90);
    g.SetAll(1, 255, 0, 0);

    CMatrixPreviewWnd preview(&g.generator, true);
    preview.Resume(true);
    preview.PreviewTick(25);
    QCOMPARE(rig.rig.Work(0, 10), 60);
    QCOMPARE(rig.rig.Work(0, 11), 85);
}

void TestPreviews::subtractiveInvertsButWhite()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CProfile *pCmy = b.Profile(QStringLiteral("28 29 30 31"));
    QVERIFY(pCmy->bCmy);
    CFixture *pFixture = b.Patch(pCmy, 0, 20);
    SGenerator g;
    g.Targets({{pFixture, 0}});
    g.Sequencer();
    // On a CMY profile a colour is written as 255 minus its level: 255 gives 0, 100 gives 155 and
    // 0 gives 255. White isn't inverted and stays 77.
    g.SetAll(0, 255, 100, 0, 77);

    CTrichroPreviewWnd preview(&g.generator, false, false);
    preview.Resume(true);
    preview.PreviewTick(25);
    QCOMPARE(rig.rig.Work(0, 20), 0);
    QCOMPARE(rig.rig.Work(0, 21), 155);
    QCOMPARE(rig.rig.Work(0, 22), 255);
    QCOMPARE(rig.rig.Work(0, 23), 77);
}

void TestPreviews::fewerStepsRestart()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CProfile *pRgb = b.Profile(QStringLiteral("25 26 27"));
    SGenerator g;
    g.Targets({{b.Patch(pRgb, 0, 0), 0}, {b.Patch(pRgb, 0, 3), 0}});
    CTrichroEffect *pEffect = g.Sequencer(3);
    QCOMPARE(g.generator.stepCount, 40);

    CTrichroPreviewWnd preview(&g.generator, false, false);
    preview.SetStepDuration(40);
    preview.Resume(true);
    // A step lasts 40 ms, so two ticks of 20 ms make one step and twelve ticks lead to step 6.
    for (int i = 0; i < 12; ++i)
        preview.PreviewTick(20);
    QCOMPARE(preview.CurrentStep(), 6);

    // Regenerated as the editors do; the position survives while it fits.
    preview.Pause();
    pEffect->size = 1;
    g.generator.Generate();
    preview.Resume(false);
    QCOMPARE(preview.CurrentStep(), 6);

    preview.Pause();
    pEffect->mode = 1;
    g.generator.Generate();
    // Step 6 exists only with at least seven steps, so a count of six or less makes Resume(false)
    // start again at step 0 with no time elapsed.
    QVERIFY(g.generator.stepCount <= 6);
    preview.Resume(false);
    QCOMPARE(preview.CurrentStep(), 0);
    QCOMPARE(preview.NextStep(), 1);
    QCOMPARE(preview.Elapsed(), 0);
}

void TestPreviews::beamMask_data()
{
    QTest::addColumn<bool>("matrix");
    QTest::addColumn<int>("unselectedByte");
    QTest::newRow("matrix preview") << true << 123;
    QTest::newRow("row preview") << false << 200;
}

void TestPreviews::beamMask()
{
    QFETCH(bool, matrix);
    QFETCH(int, unselectedByte);

    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("beams=2 25@0 26@0 27@0 25@1 26@1 27@1")), 1, 1, 0, 0);
    CFixture *pFixture = pMatrix->fixtures.first();
    pFixture->beamMask = {true, false};
    SGenerator g;
    g.Targets({{pFixture, 0}, {pFixture, 1}});
    g.generator.rows = 1;
    g.generator.columns = 2;
    g.Sequencer();
    g.SetAll(0, 100, 100, 100);
    g.SetAll(1, 200, 200, 200);
    // 123 is put on the second beam's first channel before the preview runs, so an untouched
    // channel can be told from one written with 0. The matrix preview skips the unselected beam
    // and leaves 123; the row preview writes it regardless of the mask, giving 200.
    rig.rig.SetWork(0, 3, 123);

    std::unique_ptr<CTrichroPreviewWnd> pPreview(matrix ? new CMatrixPreviewWnd(&g.generator, false)
                                                        : new CTrichroPreviewWnd(&g.generator, false, false));
    pPreview->Resume(true);
    pPreview->PreviewTick(25);
    QCOMPARE(rig.rig.Work(0, 0), 100);
    QCOMPARE(rig.rig.Work(0, 3), unselectedByte);
}

void TestPreviews::emptyEffect_data()
{
    QTest::addColumn<bool>("matrix");
    QTest::newRow("matrix preview") << true;
    QTest::newRow("row preview") << false;
}

void TestPreviews::emptyEffect()
{
    QFETCH(bool, matrix);

    CEffectsRig rig;
    rig.rig.SetWork(0, 0, 44);
    // This generator gets no effect and no targets. The preview still has to open, tick and paint,
    // must not count time and must leave the 44 on the output alone.
    CEffectGenerator generator;
    std::unique_ptr<CTrichroPreviewWnd> pPreview(matrix ? new CMatrixPreviewWnd(&generator, false)
                                                        : new CTrichroPreviewWnd(&generator, false, false));
    pPreview->resize(200, 60);
    // Nothing to divide by: the squares keep their smallest size.
    QCOMPARE(pPreview->CellSize(), CTrichroPreviewWnd::kMinCell);
    pPreview->Resume(true);
    QCOMPARE(pPreview->NextStep(), 0);
    for (int i = 0; i < 4; ++i)
        pPreview->PreviewTick(25);
    QCOMPARE(pPreview->Elapsed(), 0);
    QCOMPARE(rig.rig.Work(0, 0), 44);
    QVERIFY(!pPreview->grab().isNull());
}

void TestPreviews::grabShowsTheLevels()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("25 26 27")), 4, 2, 0, 0);
    SGenerator g;
    QList<QPair<CFixture *, int>> targets;
    for (int t = 0; t < 8; ++t)
        targets.append({pMatrix->fixtures.at(t), 0});
    g.Targets(targets);
    g.generator.rows = 2;
    g.generator.columns = 4;
    g.Sequencer();
    for (int t = 0; t < 8; ++t) {
        g.Set(t, 0, 30 * t, 0, 200);
        g.Set(t, 1, 0, 25 * t, 0);
    }

    CMatrixPreviewWnd preview(&g.generator, false);
    preview.resize(160, 80);
    preview.SetStepDuration(100);
    preview.Resume(true);
    preview.PreviewTick(40);
    const QImage image = preview.grab().toImage();
    QCOMPARE(preview.CellSize(), 40);
    const float x = 0.4f;
    for (int t = 0; t < 8; ++t) {
        // Targets fill the grid row by row, four to a row. Target 5 is in column 1 of row 1, so
        // its centre lies 60 pixels right and 60 down from the area's corner. There red mixes 150
        // with 0, green 0 with 125 and blue 200 with 0, at 40 / 100 = 0.4.
        const QPoint centre = preview.CellArea().topLeft() + QPoint((t % 4) * 40 + 20, (t / 4) * 40 + 20);
        const QColor expected(MixLevel(30 * t, 0, x), MixLevel(0, 25 * t, x), MixLevel(200, 0, x));
        QCOMPARE(image.pixelColor(centre), expected);
    }
}

QTEST_MAIN(TestPreviews)
#include "tst_previews.moc"
