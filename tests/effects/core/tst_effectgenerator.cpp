/*
 * Checks that an effect handed to a generator comes out as the right levels for every target at
 * every step. A test sets targetCount first, because SetEffect refuses an effect made for another
 * number of targets. SetEffect then makes one record per target, and Generate fills the records
 * from the effect's fields. ApplyIntensity redoes only the results from the source levels, without
 * a new generation. Expected values come from the frames and shared curves the generator keeps, or
 * are worked out by hand. A fixed random seed, set around each test, makes the runs repeatable.
 */
#include <QTest>
#include <memory>

#include "effects/core/coloreffect.h"
#include "effects/core/curveeffect.h"
#include "effects/core/effectcolorfixture.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/effectpantiltfixture.h"
#include "effects/core/effectrandom.h"
#include "effects/core/gradienteffect.h"
#include "effects/core/matrixanimeffect.h"
#include "effects/core/matrixmediaeffect.h"
#include "effects/core/pantilteffect.h"
#include "effects/core/trichroeffect.h"
#include "framecheck.h"
#include "model/fixture/effectfixture.h"
#include "showbuilder.h"

namespace {

// The colour of target t at step i, source or result.
RgbwColor Source(const CEffectGenerator &generator, int t, int i)
{
    // The step index goes unchecked into the level arrays, so callers stay below stepCount of the
    // last generation. An effect without a white channel reads back 0 for white.
    const CEffectColorFixture *p = generator.colorTargets.at(t);
    return RgbwColor{p->pSourceRed[i], p->pSourceGreen[i], p->pSourceBlue[i], p->pSourceWhite[i]};
}

RgbwColor Result(const CEffectGenerator &generator, int t, int i)
{
    // At full intensity these may be the very levels that Source reads, so comparing the two
    // proves something about dimming only when the intensity is not 100.
    const CEffectColorFixture *p = generator.colorTargets.at(t);
    return RgbwColor{p->pResultRed[i], p->pResultGreen[i], p->pResultBlue[i], p->pResultWhite[i]};
}

// A static gradient over the targets through the pegs.
CGradientEffect *Gradient(int nTargets, const QList<double> &positions, const QList<RgbwColor> &colours)
{
    // Returned as a raw pointer that the caller must pass on to SetEffect. The two lists are
    // stored as given, with no check that their lengths agree; one of the hostile records depends
    // on that.
    auto *pGradient = new CGradientEffect(nTargets, false, true, false, 10000);
    pGradient->pegPositions = positions;
    pGradient->pegColours = colours;
    return pGradient;
}

// Levels are cut to one byte, so v and w must lie in 0 to 255; 256 would come out as 0. White
// stays 0 unless it is asked for.
RgbwColor Grey(int v, int w = 0)
{
    return RgbwColor{static_cast<unsigned char>(v), static_cast<unsigned char>(v), static_cast<unsigned char>(v),
                     static_cast<unsigned char>(w)};
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot
// with the name before that ending, which then runs once per row and reads its columns with
// QFETCH; column names and types must agree in both.
class TestEffectGenerator : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and again before every data row, so no row inherits the
    // random state of the one before it.
    void init();
    void cleanup();
    void sequencerStep_data();
    void sequencerStep();
    void everyCellReachesItsStep_data();
    void everyCellReachesItsStep();
    void curvePhasing_data();
    void curvePhasing();
    void matrixCurveDirection();
    void staticGradient();
    void dynamicGradient();
    void intensity();
    void matrixAnimation();
    void resultsFollowEveryGeneration_data();
    void resultsFollowEveryGeneration();
    void panTiltWalk_data();
    void panTiltWalk();
    void videoConsumed();
    void wrongTargetCount();
    void unknownTypeCode();
    void busyGeneratesNothing();
    void targetsTakeFixtures();
    void hostileRecords_data();
    void hostileRecords();
};

void TestEffectGenerator::init()
{
    // The seed source is static, shared by all generators in the process. With a constant seed,
    // two generators that build the same effect can be compared cell by cell.
    CEffectRandom::SetSeedSource([] { return 7u; });
}

void TestEffectGenerator::cleanup()
{
    // Runs after a failed test too, so the constant source never outlasts the test that needed it.
    CEffectRandom::SetSeedSource({});
}

void TestEffectGenerator::sequencerStep_data()
{
    QTest::addColumn<int>("targets");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("frames");
    // Rainbow, Num 8: max(2, S x 8 / m) frames, m = n / k when k =
    // max(1, n x 10 / S) is below n.
    QTest::newRow("small band: step 1") << 10 << 2 << 16;
    // n = 10, S = 20: k = 10 x 10 / 20 = 5, which is below 10, so m = 10 / 5 = 2 and the chase has
    // 20 x 8 / 2 = 80 frames. In the row above, S = 2 gives k = 50, not below 10, so the step
    // stays 1 and the count is 2 x 8 = 16.
    QTest::newRow("band past 10: step n / k") << 10 << 20 << 80;
    // 10 x 10 / 300 is 0 in whole numbers and is raised to k = 1. Then m = 10 and the count is 300
    // x 8 / 10 = 240.
    QTest::newRow("band past 10 n: k 1, step n") << 10 << 300 << 240;
    // With the size taken as 1, k is 100 and the step is 1, which leaves 1 x 8 = 8 frames.
    QTest::newRow("size 0 counts as 1") << 10 << 0 << 8;
}

void TestEffectGenerator::sequencerStep()
{
    QFETCH(int, targets);
    QFETCH(int, size);
    QFETCH(int, frames);
    CEffectGenerator generator;
    generator.targetCount = targets;
    auto *pChase = new CTrichroEffect(targets, 120, false, true, false);
    pChase->size = size;
    pChase->fade = false;
    // After a successful SetEffect the tests go on using their own pointer to the effect. A field
    // changed through it shows in the levels only after the next Generate or ApplyIntensity.
    QVERIFY(generator.SetEffect(pChase, CEffectGenerator::kTargetColor));
    generator.Generate();
    QCOMPARE(generator.stepCount, frames);
    QCOMPARE(generator.chase.FrameCount(), frames);
    // Every frame cell lands in its target's step, white included.
    for (int i = 0; i < frames; ++i) {
        for (int t = 0; t < targets; ++t) {
            // Intensity is not touched here, so source and result must both equal the frame cell.
            QCOMPARE(Source(generator, t, i), generator.chase.Frame(i)[t]);
            QCOMPARE(Result(generator, t, i), generator.chase.Frame(i)[t]);
        }
    }
}

void TestEffectGenerator::everyCellReachesItsStep_data()
{
    QTest::addColumn<int>("kind"); // chase mode, or 10 + matrix kind
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("white");
    QTest::addColumn<bool>("identity");
    // Sizes off the copy's tiles and words: blocks of targets, frames and
    // eight steps all end part-way.
    QTest::newRow("half wave, 131 targets") << 2 << 1 << 131 << true << true;
    QTest::newRow("wave and back, 70 targets, no white") << 1 << 1 << 70 << false << true;
    QTest::newRow("rainbow and back, 65 targets") << 0 << 1 << 65 << true << true;
    QTest::newRow("wagons, 200 targets, intensity 50") << 4 << 1 << 200 << true << false;
    QTest::newRow("border lines and back, 9 x 70") << 14 << 9 << 70 << true << true;
    QTest::newRow("circles, 13 x 13, no white") << 10 << 13 << 13 << false << false;
}

void TestEffectGenerator::everyCellReachesItsStep()
{
    QFETCH(int, kind);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, white);
    QFETCH(bool, identity);
    const int nTargets = rows * columns;
    // Size is reached through the concrete class, so the cast has to follow the same kind rule
    // that attach uses to create the effect.
    const auto setSize = [kind](CEffect *pEffect, int nSize) {
        if (kind < 10)
            static_cast<CTrichroEffect *>(pEffect)->size = nSize;
        else
            static_cast<CMatrixAnimEffect *>(pEffect)->size = nSize;
    };
    // Builds the same effect for either generator, differing only in size. The size is set before
    // the effect is attached, and nothing is generated yet.
    const auto attach = [&](CEffectGenerator &generator, int nSize) {
        generator.targetCount = nTargets;
        CColorEffect *pEffect = nullptr;
        if (kind < 10) {
            auto *pChase = new CTrichroEffect(nTargets, 120, false, white, false);
            pChase->mode = kind;
            pChase->comeBack = true;
            pEffect = pChase;
        } else {
            auto *pAnim = new CMatrixAnimEffect(rows, columns, 120, false, white, false);
            // Kinds from 10 up are matrix kinds moved by 10: 14 in the table is matrix kind 4, and
            // 10 is kind 0.
            pAnim->kind = kind - 10;
            pAnim->comeBack = true;
            pEffect = pAnim;
        }
        setSize(pEffect, nSize);
        pEffect->intensity = identity ? 100 : 50;
        QVERIFY(generator.SetEffect(pEffect, CEffectGenerator::kTargetColor));
    };
    // One generator builds once; the other builds a wider band first, so
    // its buffers hold other levels when the second build reuses them.
    CEffectGenerator once, again;
    attach(once, 2);
    once.Generate();
    attach(again, 5);
    again.Generate();
    // Only the size changes, from 5 back to 2. From here both generators hold the same settings,
    // and they differ only in what their buffers held before.
    setSize(again.effect, 2);
    again.Generate();
    const int nFrames = kind < 10 ? once.chase.FrameCount() : once.matrixFrames.FrameCount();
    // With eight frames or fewer, a copy working in blocks of eight steps would never get past its
    // first block, and the comparison below would prove little.
    QVERIFY(nFrames > 8);
    QCOMPARE(once.stepCount, nFrames);
    QCOMPARE(again.stepCount, nFrames);
    for (int i = 0; i < nFrames; ++i) {
        const RgbwColor *pFrame = kind < 10 ? once.chase.Frame(i) : once.matrixFrames.Frame(i);
        const RgbwColor *pAgain = kind < 10 ? again.chase.Frame(i) : again.matrixFrames.Frame(i);
        for (int t = 0; t < nTargets; ++t) {
            RgbwColor cell = pFrame[t];
            // The frames are compared with their white value still in place. It is dropped only
            // afterwards, because a frame cell can carry white although the effect has no white
            // channel to put it in.
            QCOMPARE(pAgain[t], cell);
            if (!white)
                cell.ucW = 0;
            // The source levels do not depend on the intensity, so they must match the frame in
            // every row of the table.
            QCOMPARE(Source(once, t, i), cell);
            QCOMPARE(Source(again, t, i), cell);
            // At intensity 50 the results differ from the frame cells, so this comparison of the
            // two generators is the only one made on them. A level left over from the wider first
            // build would show up here.
            QCOMPARE(Result(again, t, i), Result(once, t, i));
            if (identity)
                QCOMPARE(Result(once, t, i), cell);
        }
    }
}

void TestEffectGenerator::curvePhasing_data()
{
    QTest::addColumn<int>("phasing");
    QTest::addColumn<int>("shift");
    // Phasing 100 on 200 steps shifts by a whole ring: all in step.
    QTest::newRow("100") << 100 << 0;
    // The shift is phasing x 200 / 100 samples per target. At 50 it is 100, so target 1 runs half
    // a ring behind and target 2, at 200, is back in step with target 0.
    QTest::newRow("50") << 50 << 100;
    QTest::newRow("10") << 10 << 20;
    QTest::newRow("none") << 0 << 0;
}

void TestEffectGenerator::curvePhasing()
{
    QFETCH(int, phasing);
    QFETCH(int, shift);
    CEffectGenerator generator;
    generator.targetCount = 3;
    auto *pCurve = new CCurveEffect(3, true, 2, 10000);
    // The second of two rows is used, so reading the first row's parameters or table by mistake
    // would not pass unnoticed.
    pCurve->currentRow = 1;
    pCurve->rowParams[1].phasing = phasing;
    pCurve->rowParams[1].is16Bit = true;
    QVERIFY(generator.SetEffect(pCurve, CEffectGenerator::kTargetCurve));
    generator.Generate();
    QCOMPARE(generator.stepCount, 200);
    // The row's table holds the samples; the shared levels are their bytes.
    const QList<int> &samples = pCurve->sampleTables.at(1);
    QCOMPARE(samples.at(0), 32112);
    for (int i = 0; i < 200; ++i) {
        // The 16 bit sample is split into two bytes: 32112 gives coarse 125 and fine 112, as 125 x
        // 256 + 112 = 32112.
        QCOMPARE(int(generator.pCurveCoarse[i]), samples.at(i) >> 8);
        QCOMPARE(int(generator.pCurveFine[i]), samples.at(i) & 0xFF);
    }
    // Target t runs t x shift samples behind.
    for (int t = 0; t < 3; ++t) {
        const CEffectFixture *p = generator.levelTargets.at(t);
        for (int i = 0; i < 200; ++i) {
            // The remainder of a negative number is negative in C++, hence the added 200. For i =
            // 0, t = 1 and shift 20: -20 % 200 is -20, plus 200 is 180, and the last remainder
            // leaves 180.
            const int s = ((i - t * shift) % 200 + 200) % 200;
            QCOMPARE(p->pCoarse[i], generator.pCurveCoarse[s]);
            QCOMPARE(p->pFine[i], generator.pCurveFine[s]);
        }
    }
}

void TestEffectGenerator::matrixCurveDirection()
{
    // Direction 4 on 10 x 10 cells, phasing 100 (a = 10): cell (j, k) takes
    // sample i + (j - k) x 10.
    CEffectGenerator generator;
    // The curve effect is built from a plain target count and carries no matrix size, so the
    // generator has to be told the rows and columns here.
    generator.targetCount = 100;
    generator.rows = 10;
    generator.columns = 10;
    auto *pCurve = new CCurveEffect(100, false, 1, 10000);
    pCurve->matrixMode = true;
    pCurve->rowParams[0].phasing = 100;
    pCurve->rowParams[0].direction = 4;
    QVERIFY(generator.SetEffect(pCurve, CEffectGenerator::kTargetCurve));
    generator.Generate();
    // Target 2 is cell (0, 2): 0 + (0 - 2) x 10 = -20, taken round the ring of 200 to 180. Target
    // 20 is cell (2, 0) and reads sample 20. Targets 22 and 99 lie on the diagonal, where j equals
    // k, and are not shifted.
    QCOMPARE(generator.levelTargets.at(2)->pCoarse[0], generator.pCurveCoarse[180]);
    QCOMPARE(generator.levelTargets.at(20)->pCoarse[0], generator.pCurveCoarse[20]);
    QCOMPARE(generator.levelTargets.at(22)->pCoarse[7], generator.pCurveCoarse[7]);
    QCOMPARE(generator.levelTargets.at(99)->pCoarse[199], generator.pCurveCoarse[199]);
    // Direction 0 (centre) phases by a along the target order.
    pCurve->rowParams[0].direction = 0;
    pCurve->rowParams[0].phasing = 50;
    generator.Generate();
    // Target 1 runs 10 samples behind target 0, so its step 0 reads 0 - 10 + 200 = 190.
    QCOMPARE(generator.levelTargets.at(1)->pCoarse[0], generator.pCurveCoarse[190]);
}

void TestEffectGenerator::staticGradient()
{
    // x = 0, 0.25, 0.5, 0.75 between two pegs: target 3 is 0.25 x colour 0
    // + 0.75 x colour 1, truncated per byte.
    CEffectGenerator generator;
    generator.targetCount = 4;
    QVERIFY(generator.SetEffect(Gradient(4, {0.0, 1.0}, {{10, 100, 200, 4}, {250, 0, 50, 40}}),
                                CEffectGenerator::kTargetColor));
    generator.Generate();
    // A static gradient has no movement, so a single step holds it.
    QCOMPARE(generator.stepCount, 1);
    QCOMPARE(Result(generator, 0, 0), (RgbwColor{10, 100, 200, 4}));
    // x is the target number divided by the target count, so target 1 sits at 0.25. Red is 0.75 x
    // 10 + 0.25 x 250 = 70; blue is 150 + 12.5 = 162.5, cut to 162. Rounding to nearest would give
    // 163 and fail. The last target stops at 0.75 and never reaches the second peg's colour.
    QCOMPARE(Result(generator, 1, 0), (RgbwColor{70, 75, 162, 13}));
    QCOMPARE(Result(generator, 3, 0), (RgbwColor{190, 25, 87, 31}));
}

void TestEffectGenerator::dynamicGradient()
{
    // Pegs at 0, 0.5, 1 over 1000 ms: 40, 480 and the rest, 520.
    CEffectGenerator generator;
    generator.targetCount = 2;
    auto *pGradient = Gradient(2, {0.0, 0.5, 1.0}, {Grey(0), Grey(100), Grey(200)});
    pGradient->mode = 1;
    pGradient->duration = 1000;
    // More entries than the three pegs need. The generation must overwrite the first three and
    // leave 4 and 5 alone, so the length of this list does not tell the number of steps; stepCount
    // does.
    pGradient->frameDurations = {1, 2, 3, 4, 5};
    QVERIFY(generator.SetEffect(pGradient, CEffectGenerator::kTargetColor));
    generator.Generate();
    QCOMPARE(generator.stepCount, 3);
    QCOMPARE(pGradient->frameDurations, (QList<int>{40, 480, 520, 4, 5}));
    for (int i = 0; i < 3; ++i) {
        // In this mode the pegs follow one another in time: step i shows peg i's colour, the same
        // on both targets.
        QCOMPARE(Result(generator, 0, i), Grey(100 * i));
        QCOMPARE(Result(generator, 1, i), Grey(100 * i));
    }
    pGradient->frameDurations.clear();
    generator.Generate();
    // An empty list has to grow to one entry per peg, with the same three durations as before.
    QCOMPARE(pGradient->frameDurations, (QList<int>{40, 480, 520}));
}

void TestEffectGenerator::intensity()
{
    CEffectGenerator generator;
    generator.targetCount = 2;
    auto *pGradient = Gradient(2, {0.0, 1.0}, {{255, 200, 10, 200}, {255, 200, 10, 200}});
    QVERIFY(generator.SetEffect(pGradient, CEffectGenerator::kTargetColor));
    generator.Generate();
    QCOMPARE(Result(generator, 1, 0), (RgbwColor{255, 200, 10, 200}));
    pGradient->intensity = 50;
    generator.ApplyIntensity();
    // Bytes are cut, not rounded: 255 x 50 / 100 = 127.5 becomes 127. White is dimmed along with
    // the colours.
    QCOMPARE(Result(generator, 1, 0), (RgbwColor{127, 100, 5, 100}));
    // Saturation lifts red, green and blue (clamped at 255), not white.
    pGradient->intensity = 100;
    pGradient->saturation = 100;
    generator.ApplyIntensity();
    // Blue goes from 10 to 20, and green from 200 to 400, held at 255. Had the factors been
    // applied to the previous dimmed result, blue would have started from 5 and come out at 10.
    QCOMPARE(Result(generator, 1, 0), (RgbwColor{255, 255, 20, 200}));
    // The source levels are untouched.
    QCOMPARE(Source(generator, 1, 0), (RgbwColor{255, 200, 10, 200}));
}

void TestEffectGenerator::matrixAnimation()
{
    // The matrix frames land pixel (r, c) on target r x columns + c.
    CEffectGenerator generator;
    generator.targetCount = 6;
    auto *pAnim = new CMatrixAnimEffect(2, 3, 120, false, false, false);
    pAnim->kind = 5;
    pAnim->fade = false;
    pAnim->colours = TestColours(10);
    QVERIFY(generator.SetEffect(pAnim, CEffectGenerator::kTargetColor));
    // The test sets only targetCount; rows and columns come from the matrix effect when it is
    // attached. Their product has to agree with the target count, here 2 x 3 = 6.
    QCOMPARE(generator.rows, 2);
    QCOMPARE(generator.columns, 3);
    generator.Generate();
    const int n = generator.matrixFrames.FrameCount();
    QCOMPARE(generator.stepCount, n);
    QVERIFY(n >= 2);
    for (int i = 0; i < n; ++i) {
        for (int t = 0; t < 6; ++t) {
            RgbwColor cell = generator.matrixFrames.Frame(i)[t];
            cell.ucW = 0; // no white channel: white levels stay 0
            QCOMPARE(Result(generator, t, i), cell);
        }
    }
}

void TestEffectGenerator::resultsFollowEveryGeneration_data()
{
    QTest::addColumn<bool>("matrix");
    QTest::newRow("chase") << false;
    QTest::newRow("matrix animation") << true;
}

void TestEffectGenerator::resultsFollowEveryGeneration()
{
    // At full intensity the results share the sources' levels. Dimming must
    // give the results levels of their own and leave the sources as built,
    // whether it comes from a generation or from ApplyIntensity alone, and a
    // full generation after a dimmed one must leave no dimmed level.
    QFETCH(bool, matrix);
    CEffectGenerator generator;
    generator.targetCount = 12;
    CColorEffect *pEffect = nullptr;
    if (matrix) {
        auto *pAnim = new CMatrixAnimEffect(3, 4, 120, false, true, false);
        pAnim->kind = 0;
        pEffect = pAnim;
    } else {
        pEffect = new CTrichroEffect(12, 120, false, true, false);
    }
    // The effect is changed in place and stays attached, so one generator goes through every phase
    // below with its buffers as the last phase left them.
    const auto setSize = [&](int nSize) {
        if (matrix)
            static_cast<CMatrixAnimEffect *>(pEffect)->size = nSize;
        else
            static_cast<CTrichroEffect *>(pEffect)->size = nSize;
    };
    QVERIFY(generator.SetEffect(pEffect, CEffectGenerator::kTargetColor));
    // Compares all targets and steps with the frames of the latest generation. It reads stepCount
    // and the intensity anew on each call, since both change between phases; the text passed in
    // names the phase in a failure message.
    const auto check = [&](const char *pszWhen) {
        const int nSteps = generator.stepCount;
        QVERIFY2(nSteps > 1, pszWhen);
        // This test uses only the intensities 50 and 100. For 50, the whole-number division by 2
        // gives the same bytes as the generator's dimming: 255 becomes 127.
        const bool bHalf = pEffect->intensity == 50;
        for (int t = 0; t < 12; ++t) {
            for (int i = 0; i < nSteps; ++i) {
                const RgbwColor cell = matrix ? generator.matrixFrames.Frame(i)[t] : generator.chase.Frame(i)[t];
                const RgbwColor source = Source(generator, t, i);
                const RgbwColor expected =
                    bHalf
                        ? RgbwColor{static_cast<unsigned char>(cell.ucR / 2), static_cast<unsigned char>(cell.ucG / 2),
                                    static_cast<unsigned char>(cell.ucB / 2), static_cast<unsigned char>(cell.ucW / 2)}
                        : cell;
                // Sources are tested in every phase, as dimming that wrote into levels shared with
                // the results would spoil them first. The comparison is done by hand so that the
                // failure can name target and step.
                if (!(source == cell) || !(Result(generator, t, i) == expected))
                    QFAIL(qPrintable(QStringLiteral("%1: target %2, step %3").arg(pszWhen).arg(t).arg(i)));
            }
        }
    };
    // The order of the phases matters: each one starts from the sharing state that the one before
    // it left, so moving or dropping one changes what the next one proves.
    pEffect->intensity = 50;
    generator.Generate();
    check("dimmed generation");
    pEffect->intensity = 100;
    generator.Generate();
    check("full generation after a dimmed one");
    pEffect->intensity = 50;
    generator.ApplyIntensity();
    check("dimmed after a full generation");
    pEffect->intensity = 100;
    generator.ApplyIntensity();
    check("full again");
    // Another step count while the results share the sources.
    const int nSteps = generator.stepCount;
    setSize(5);
    generator.Generate();
    // Guards the purpose of this phase: if size 5 gave the same number of steps, no change of
    // length would be tested.
    QVERIFY(generator.stepCount != nSteps);
    check("full generation of another length");
    pEffect->intensity = 50;
    generator.Generate();
    check("dimmed generation after a full one");
}

void TestEffectGenerator::panTiltWalk_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("forward from 0") << 0 << false << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("forward from 3") << 3 << false << QList<int>{3, 4, 5, 6, 7, 0, 1, 2};
    // The walk starts at sample 2, goes down to 0 and goes on from 7 at the other end of the ring.
    QTest::newRow("backwards from 2") << 2 << true << QList<int>{2, 1, 0, 7, 6, 5, 4, 3};
    // A start past a ring that has shrunk is taken round it.
    QTest::newRow("start 10 of 8, backwards") << 10 << true << QList<int>{2, 1, 0, 7, 6, 5, 4, 3};
    // 10 % 8 = 2, so this start gives the same walk as a start of 2.
    QTest::newRow("start 10 of 8, forward") << 10 << false << QList<int>{2, 3, 4, 5, 6, 7, 0, 1};
}

void TestEffectGenerator::panTiltWalk()
{
    QFETCH(int, start);
    QFETCH(bool, reverse);
    QFETCH(QList<int>, order);
    CEffectGenerator generator;
    generator.targetCount = 2;
    auto *pPanTilt = new CPanTiltEffect(2, true);
    pPanTilt->startSample = start;
    pPanTilt->reverse = reverse;
    pPanTilt->phasing = 50;
    QVERIFY(generator.SetEffect(pPanTilt, CEffectGenerator::kTargetPanTilt));
    // Attaching made the default figure.
    QCOMPARE(pPanTilt->samplesX.size(), 8);
    // The order of walking is built into the shared pan and tilt levels; phasing then shifts each
    // target along those levels, not along the effect's own sample lists.
    generator.Generate();
    QCOMPARE(generator.stepCount, 8);
    for (int i = 0; i < 8; ++i) {
        const int x = pPanTilt->samplesX.at(order.at(i));
        const int y = pPanTilt->samplesY.at(order.at(i));
        QCOMPARE(int(generator.pPanCoarse[i]), x >> 8);
        QCOMPARE(int(generator.pPanFine[i]), x & 0xFF);
        QCOMPARE(int(generator.pTiltCoarse[i]), y >> 8);
        QCOMPARE(int(generator.pTiltFine[i]), y & 0xFF);
        // Phasing 50 on 8 steps: the second target runs 4 steps behind.
        const CEffectPanTiltFixture *pFirst = generator.panTiltTargets.at(0);
        const CEffectPanTiltFixture *pSecond = generator.panTiltTargets.at(1);
        QCOMPARE(pFirst->pPanCoarse[i], generator.pPanCoarse[i]);
        // Four steps behind is i - 4, and on a ring of 8 that is the same place as i + 4. At step
        // 0 the second target therefore shows step 4 of the shared levels.
        QCOMPARE(pSecond->pPanCoarse[i], generator.pPanCoarse[(i + 4) % 8]);
        QCOMPARE(pSecond->pTiltFine[i], generator.pTiltFine[(i + 4) % 8]);
    }
    // The start is read and not written back: neither the value taken round the ring, 2 for 10,
    // nor the place where the walk ended replaces it.
    QCOMPARE(pPanTilt->startSample, start);
}

void TestEffectGenerator::videoConsumed()
{
    CEffectGenerator generator;
    generator.targetCount = 2;
    auto *pMedia = new CMatrixMediaEffect(1, 2, 40, false, false, false);
    pMedia->mediaKind = 2;
    // The recording is 4 x 2 pixels while the effect has one row and two columns. Each frame below
    // is filled with one colour, so the expected levels do not depend on which recorded pixels a
    // target gets.
    pMedia->StartRecording(4, 2);
    for (int i = 0; i < 3; ++i) {
        QImage frame(4, 2, QImage::Format_RGB32);
        frame.fill(qRgb(10 * i, 20 * i, 30 * i));
        pMedia->AddFrame(frame);
    }
    QVERIFY(generator.SetEffect(pMedia, CEffectGenerator::kTargetColor));
    generator.Generate();
    QCOMPARE(generator.stepCount, 3);
    // The generation takes the recorded frames out of the effect, so they are handed over once.
    // From now on only the generator's side can supply them.
    QVERIFY(pMedia->recordedFrames.isEmpty());
    // A second generation has nothing new to take and keeps the frames.
    generator.Generate();
    QCOMPARE(generator.stepCount, 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Result(generator, 1, i),
                 (RgbwColor{static_cast<unsigned char>(10 * i), static_cast<unsigned char>(20 * i),
                            static_cast<unsigned char>(30 * i), 0}));
}

void TestEffectGenerator::wrongTargetCount()
{
    CEffectGenerator generator;
    generator.targetCount = 4;
    auto *pFirst = new CTrichroEffect(4, 120, false, false, false);
    QVERIFY(generator.SetEffect(pFirst, CEffectGenerator::kTargetColor));
    generator.Generate();
    const int nSteps = generator.stepCount;
    // Made for five targets: not taken; the first effect and its records
    // stay.
    std::unique_ptr<CTrichroEffect> pOther(new CTrichroEffect(5, 120, false, false, false));
    // Another target kind is asked for on purpose, so that the check of targetKind below shows
    // that a refused call changes nothing. The effect stays with the test's unique_ptr, because a
    // refused effect is not taken over.
    QVERIFY(!generator.SetEffect(pOther.get(), CEffectGenerator::kTargetCurve));
    QVERIFY(!generator.SetEffect(nullptr, CEffectGenerator::kTargetColor));
    QCOMPARE(generator.effect, pFirst);
    QCOMPARE(generator.targetKind, int(CEffectGenerator::kTargetColor));
    QCOMPARE(generator.colorTargets.size(), 4);
    QCOMPARE(generator.stepCount, nSteps);
}

void TestEffectGenerator::unknownTypeCode()
{
    CEffectGenerator generator;
    generator.targetCount = 4;
    auto *pChase = new CTrichroEffect(4, 120, false, false, false);
    QVERIFY(generator.SetEffect(pChase, CEffectGenerator::kTargetColor));
    generator.Generate();
    const int nSteps = generator.stepCount;
    const RgbwColor before = Result(generator, 2, 1);
    // The mode changes along with the type code. If the code were ignored, a different chase would
    // be built and the levels kept in before would no longer match.
    pChase->typeCode = 7;
    pChase->mode = 1;
    generator.Generate();
    QCOMPARE(generator.stepCount, nSteps);
    QCOMPARE(Result(generator, 2, 1), before);
    // A chase kind the sequencer does not have makes nothing either.
    pChase->typeCode = kEffectTrichro;
    pChase->mode = 9;
    generator.Generate();
    QCOMPARE(generator.stepCount, nSteps);
}

void TestEffectGenerator::busyGeneratesNothing()
{
    CEffectGenerator generator;
    generator.targetCount = 4;
    QVERIFY(generator.SetEffect(new CTrichroEffect(4, 120, false, false, false), CEffectGenerator::kTargetColor));
    generator.busy = true;
    // While the flag is set, Generate must return without counting a generation or making a step.
    // GenerationCount tells such a skipped call from one that ran.
    generator.Generate();
    QCOMPARE(generator.GenerationCount(), 0);
    QCOMPARE(generator.stepCount, 0);
    generator.busy = false;
    generator.Generate();
    QCOMPARE(generator.GenerationCount(), 1);
    QVERIFY(generator.stepCount > 0);
    // Generate must leave the flag clear when it finishes, or the next call would be refused.
    QVERIFY(!generator.busy);
}

void TestEffectGenerator::targetsTakeFixtures()
{
    // Declared before the generator and so destroyed after it: the target records point to
    // fixtures that are built through this show.
    CShow show;
    CShowBuilder build(show);
    CFixture *pA = build.Patch("beams=2 25@0 26@0 27@0 25@1 26@1 27@1", 0, 0);
    CFixture *pB = build.Patch("25 26 27", 0, 10);
    CEffectGenerator generator;
    generator.targetCount = 3;
    // One entry short: the last target has no fixture and no beam.
    generator.targetFixtures = {pA, pA};
    generator.targetBeams = {0, 1};
    QVERIFY(generator.SetEffect(new CTrichroEffect(3, 120, false, false, false), CEffectGenerator::kTargetColor));
    QCOMPARE(generator.colorTargets.at(0)->pFixture, pA);
    QCOMPARE(generator.colorTargets.at(1)->nBeam, 1);
    // The number of records follows targetCount, not the lists. A target past the end of the lists
    // gets a null fixture and beam -1, and generating still works for it.
    QCOMPARE(generator.colorTargets.at(2)->pFixture, nullptr);
    QCOMPARE(generator.colorTargets.at(2)->nBeam, -1);
    generator.Generate();
    QVERIFY(generator.stepCount > 0);
    // Another kind: the colour records go, one pan/tilt record per target.
    generator.targetFixtures = {pB, pA, pB};
    generator.targetBeams = {0, 0, 0};
    QVERIFY(generator.SetEffect(new CPanTiltEffect(3, false), CEffectGenerator::kTargetPanTilt));
    QVERIFY(generator.colorTargets.isEmpty());
    QCOMPARE(generator.panTiltTargets.size(), 3);
    QCOMPARE(generator.panTiltTargets.at(2)->pFixture, pB);
    // The steps of the chase must not stay behind when the kind changes: stepCount is 0 until the
    // next Generate.
    QCOMPARE(generator.stepCount, 0);
}

void TestEffectGenerator::hostileRecords_data()
{
    QTest::addColumn<int>("scenario");
    QTest::newRow("two pegs at one place") << 0;
    QTest::newRow("five pegs on three targets") << 1;
    QTest::newRow("pegs and colours of different lengths") << 2;
    QTest::newRow("matrix animation size 0") << 3;
    QTest::newRow("pan/tilt without samples per segment") << 4;
    QTest::newRow("pan/tilt: one point, no lists") << 5;
    QTest::newRow("pan/tilt: counts past the lists") << 6;
    QTest::newRow("curve ratio 0 and a row past the rows") << 7;
}

void TestEffectGenerator::hostileRecords()
{
    QFETCH(int, scenario);
    CEffectGenerator generator;
    switch (scenario) {
    case 0: {
        // A zero-wide segment takes its far colour instead of dividing by 0.
        generator.targetCount = 4;
        QVERIFY(generator.SetEffect(Gradient(4, {0.0, 0.0, 1.0}, {Grey(0), Grey(200), Grey(100)}),
                                    CEffectGenerator::kTargetColor));
        generator.Generate();
        QCOMPARE(Result(generator, 0, 0), Grey(200));
        // Target 1 at x = 0.25 lies in the segment from 0 to 1: 200 + 0.25 x (100 - 200) = 175.
        // Target 3 at 0.75 gives 125.
        QCOMPARE(Result(generator, 1, 0), Grey(175));
        QCOMPARE(Result(generator, 3, 0), Grey(125));
        break;
    }
    case 1: {
        // Each target finds its own segment, however many pegs it passes.
        generator.targetCount = 3;
        QVERIFY(generator.SetEffect(
            Gradient(3, {0.0, 0.2, 0.4, 0.6, 1.0}, {Grey(0), Grey(200), Grey(10), Grey(90), Grey(250)}),
            CEffectGenerator::kTargetColor));
        generator.Generate();
        QCOMPARE(Result(generator, 0, 0), Grey(0));
        // Target 1 at x = 1/3 lies between the pegs at 0.2 and 0.4, two thirds of the way: 200 / 3
        // + 10 x 2 / 3 = 73.3, cut to 73. Target 2 at 2/3 is a sixth of the way from 0.6 to 1: 75
        // + 41.7 = 116.7, cut to 116. No target falls in the segment from 0.4 to 0.6, so the
        // search has to pass over it.
        QCOMPARE(Result(generator, 1, 0), Grey(73));
        QCOMPARE(Result(generator, 2, 0), Grey(116));
        break;
    }
    case 2: {
        // Only the pegs with both a colour and a position count; one peg
        // colours everything, none makes nothing.
        generator.targetCount = 2;
        auto *pGradient = Gradient(2, {0.0, 1.0}, {Grey(60)});
        QVERIFY(generator.SetEffect(pGradient, CEffectGenerator::kTargetColor));
        generator.Generate();
        QCOMPARE(Result(generator, 1, 0), Grey(60));
        pGradient->mode = 1;
        pGradient->pegPositions.clear();
        generator.Generate();
        // With no peg left nothing is made, so the single step of the generation before is still
        // there.
        QCOMPARE(generator.stepCount, 1);
        break;
    }
    case 3: {
        generator.targetCount = 12;
        auto *pAnim = new CMatrixAnimEffect(3, 4, 120, false, false, false);
        pAnim->size = 0;
        QVERIFY(generator.SetEffect(pAnim, CEffectGenerator::kTargetColor));
        // All kinds run on one generator and one effect, so each also has to cope with buffers
        // left by the kind before it.
        for (int nKind = 0; nKind < 9; ++nKind) {
            pAnim->kind = nKind;
            generator.Generate();
        }
        // The last kind that made frames, Wave 2, with Size 1, Num 8, step 1:
        // 16 frames; kind 8 makes none and leaves them.
        QCOMPARE(generator.stepCount, 16);
        break;
    }
    case 4: {
        generator.targetCount = 2;
        auto *pPanTilt = new CPanTiltEffect(2, false);
        // Set before the effect is attached, because attaching is what makes the default figure
        // and its samples.
        pPanTilt->samplesPerSegment = 0;
        QVERIFY(generator.SetEffect(pPanTilt, CEffectGenerator::kTargetPanTilt));
        generator.Generate();
        QCOMPARE(generator.stepCount, 0);
        break;
    }
    case 5: {
        generator.targetCount = 1;
        auto *pPanTilt = new CPanTiltEffect(1, false);
        pPanTilt->pointCount = 1;
        QVERIFY(generator.SetEffect(pPanTilt, CEffectGenerator::kTargetPanTilt));
        // A single point makes no segment, so attaching builds no figure and the generation after
        // it finds nothing to walk.
        QVERIFY(pPanTilt->pointsX.isEmpty());
        generator.Generate();
        QCOMPARE(generator.stepCount, 0);
        break;
    }
    case 6: {
        // Counts larger than the lists: the lists decide.
        generator.targetCount = 1;
        auto *pPanTilt = new CPanTiltEffect(1, false);
        QVERIFY(generator.SetEffect(pPanTilt, CEffectGenerator::kTargetPanTilt));
        pPanTilt->sampleCount = 50;
        pPanTilt->samplesY.resize(5);
        pPanTilt->startSample = -3;
        generator.Generate();
        // The shorter list sets the ring: eight pan samples and five tilt samples give 5 steps,
        // whatever sampleCount says. The start of -3 is taken round that ring to -3 + 5 = 2.
        QCOMPARE(generator.stepCount, 5);
        QCOMPARE(int(generator.pPanCoarse[0]), pPanTilt->samplesX.at(2) >> 8);
        break;
    }
    default: {
        generator.targetCount = 2;
        auto *pCurve = new CCurveEffect(2, false, 1, 1000);
        pCurve->rowParams[0].ratio = 0.0f;
        QVERIFY(generator.SetEffect(pCurve, CEffectGenerator::kTargetCurve));
        generator.Generate();
        QCOMPARE(generator.stepCount, 200);
        // The effect has one row, so 3 and -1 both lie outside it. Neither may index the row
        // lists, and the 200 steps already made must stay.
        pCurve->currentRow = 3;
        generator.Generate();
        pCurve->currentRow = -1;
        generator.Generate();
        QCOMPARE(generator.stepCount, 200);
        break;
    }
    }
}

// Runs with a core application and no window system, which is enough for the QImage used above.
// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestEffectGenerator)
#include "tst_effectgenerator.moc"
