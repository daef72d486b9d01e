#include <QTest>
#include <algorithm>
#include <cmath>

#include "effects/core/curveeffect.h"
#include "effects/core/curvegenerator.h"

namespace {

// One generator with its own table, as the effect generator uses it.
struct CCurveRig
{
    CCurveGenerator generator;
    QList<int> table = QList<int>(CCurveGenerator::kSamples, -1);
    CCurveRig() { generator.table = table.data(); }

    float Run(int nKind, int nAmplitude, int nPhase, int nOffset, float fRatio)
    {
        generator.Generate(nKind, nAmplitude, nPhase, nOffset, fRatio);
        return fRatio;
    }
    int Max() const { return *std::max_element(table.cbegin(), table.cend()); }
    int Min() const { return *std::min_element(table.cbegin(), table.cend()); }
};

// Within one level, as the float arithmetic allows.
bool Near(int nActual, int nExpected)
{
    return std::abs(nActual - nExpected) <= 1;
}

} // namespace

class TestCurveGenerator : public QObject
{
    Q_OBJECT
private slots:
    void sinusDefaults();
    void flatSinus_data();
    void flatSinus();
    void sinusRatioOne();
    void squareDefaults();
    void lowHalfClipped_data();
    void lowHalfClipped();
    void squarePhase();
    void triangleCorners();
    void pulse();
    void unknownKind();
    void closingRunsOnlyOnChange();
    void ratiosThatEnd_data();
    void ratiosThatEnd();
    void noTable();
    void precision_data();
    void precision();
    void effectRows();
};

void TestCurveGenerator::sinusDefaults()
{
    CCurveRig rig;
    const float fRatio = rig.Run(kCurveSinus, 255, 0, 127, 5.0f);
    // One period in 199 samples: sample 199 is sample 0 again.
    QVERIFY2(std::fabs(fRatio - 5.02513f) < 0.00002f, qPrintable(QString::number(fRatio, 'g', 8)));
    QVERIFY(Near(rig.table[0], 32112));
    QVERIFY(Near(rig.table[1], 33146));
    QVERIFY(Near(rig.table[2], 34179));
    QVERIFY(Near(rig.Max(), 64878));
    QCOMPARE(rig.table[199], rig.table[0]);
    // The lower half of the period clips at 0.
    QCOMPARE(rig.Min(), 0);
    QVERIFY(std::count(rig.table.cbegin(), rig.table.cend(), 0) > 10);
    QCOMPARE(rig.generator.lastRatio, fRatio);
}

void TestCurveGenerator::flatSinus_data()
{
    QTest::addColumn<int>("amplitude");
    QTest::newRow("amplitude 0") << 0;
    QTest::newRow("amplitude 5 rounds to nothing") << 5;
}

void TestCurveGenerator::flatSinus()
{
    QFETCH(int, amplitude);
    CCurveRig rig;
    // The closing loop ends at once: the ratio stays.
    QCOMPARE(rig.Run(kCurveSinus, amplitude, 30, 127, 5.0f), 5.0f);
    for (int v : std::as_const(rig.table))
        QCOMPARE(v, 32112);
}

void TestCurveGenerator::sinusRatioOne()
{
    // Half a period over 199 samples; a long loop that still ends.
    CCurveRig rig;
    const float fRatio = rig.Run(kCurveSinus, 255, 0, 127, 1.0f);
    QVERIFY2(std::fabs(fRatio - 2.5125f) < 0.001f, qPrintable(QString::number(fRatio, 'g', 8)));
    QCOMPARE(rig.table[199], rig.table[0]);
}

void TestCurveGenerator::squareDefaults()
{
    CCurveRig rig;
    QCOMPARE(rig.Run(kCurveSquare, 255, 0, 127, 5.0f), 8.0f);
    // H 65535 on a base of -655: 100 low samples clamped to 0, then 64880.
    for (int i = 0; i < 100; ++i)
        QCOMPARE(rig.table[i], 0);
    for (int i = 100; i < 200; ++i)
        QCOMPARE(rig.table[i], 64880);
}

void TestCurveGenerator::lowHalfClipped_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("square") << int(kCurveSquare);
    QTest::newRow("triangle") << int(kCurveTriangle);
}

void TestCurveGenerator::lowHalfClipped()
{
    QFETCH(int, kind);
    // Offset 0: base -32767; everything below 0 is written as 0.
    CCurveRig rig;
    rig.Run(kind, 255, 0, 0, 40.0f);
    QCOMPARE(rig.Min(), 0);
    QCOMPARE(rig.table[0], 0);
    // The top is the base plus at most the full height: 32768.
    QVERIFY(rig.Max() > 29000 && rig.Max() <= 32768);
}

void TestCurveGenerator::squarePhase()
{
    // Phase 10 starts 20 samples into the wave of one period (N = 100).
    CCurveRig rig;
    QCOMPARE(rig.Run(kCurveSquare, 255, 10, 127, 5.0f), 8.0f);
    for (int i = 0; i < 200; ++i)
        QCOMPARE(rig.table[i], (i >= 80 && i < 180) ? 64880 : 0);
}

void TestCurveGenerator::triangleCorners()
{
    // Ratio 40 closes at once (N = 20): corners at 20, 40, ... repeat the
    // sample before them, and the wave rises first.
    CCurveRig rig;
    QCOMPARE(rig.Run(kCurveTriangle, 255, 0, 128, 40.0f), 40.0f);
    QCOMPARE(rig.table[0], 0);
    QVERIFY(rig.table[1] > rig.table[0]);
    for (int nCorner = 20; nCorner < 200; nCorner += 20)
        QCOMPARE(rig.table[nCorner], rig.table[nCorner - 1]);
    QVERIFY(rig.table[21] < rig.table[20]);
    QVERIFY(rig.table[41] > rig.table[40]);
    // Slope 65535 / 20 = 3276 per sample, 19 steps up.
    QCOMPARE(rig.table[19], 19 * 3276);
    QCOMPARE(rig.table[39], 0);
}

void TestCurveGenerator::pulse()
{
    CCurveRig rig;
    // Amplitude 1 halves to 0: every sample is the centre level.
    rig.Run(kCurvePulse, 1, 0, 127, 5.0f);
    for (int v : std::as_const(rig.table))
        QCOMPARE(v, 32112);
    // Full amplitude: no closing, the ratio stays; the envelope starts at 0
    // and is widest at sample 100.
    QCOMPARE(rig.Run(kCurvePulse, 510, 0, 127, 5.0f), 5.0f);
    QCOMPARE(rig.table[0], 32112);
    int nWidest = 0;
    for (int i = 0; i < 200; ++i)
        nWidest = std::max(nWidest, std::abs(rig.table[i] - 32112));
    QVERIFY(nWidest > 30000);
}

void TestCurveGenerator::unknownKind()
{
    CCurveRig rig;
    rig.Run(5, 255, 0, 127, 5.0f);
    for (int v : std::as_const(rig.table))
        QCOMPARE(v, 0);
}

void TestCurveGenerator::closingRunsOnlyOnChange()
{
    CCurveRig rig;
    QCOMPARE(rig.Run(kCurveSquare, 255, 0, 127, 5.0f), 8.0f);
    // The ratio the last call left: no closing, even for an unclosed one.
    rig.generator.lastRatio = 3.0f;
    QCOMPARE(rig.Run(kCurveSquare, 255, 0, 127, 3.0f), 3.0f);
    // Another kind forgets the ratio: the loop runs again.
    QCOMPARE(rig.Run(kCurveTriangle, 255, 0, 127, 3.0f), 8.0f);
    QCOMPARE(rig.generator.lastKind, int(kCurveTriangle));
    // A Sinus ratio written back closes nothing more the second time.
    const float fClosed = rig.Run(kCurveSinus, 255, 0, 127, 5.0f);
    QCOMPARE(rig.Run(kCurveSinus, 255, 0, 127, fClosed), fClosed);
}

void TestCurveGenerator::ratiosThatEnd_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<float>("ratio");
    QTest::addColumn<float>("closed");
    // Sinus: no step at all; from 256 on, adding 0.00001 no longer moves a
    // float, and the loop stops at its limit.
    QTest::newRow("sinus 0") << int(kCurveSinus) << 0.0f << 0.0f;
    QTest::newRow("sinus 256") << int(kCurveSinus) << 256.0f << 256.0f;
    QTest::newRow("sinus 1000") << int(kCurveSinus) << 1000.0f << 1000.0f;
    // Square: below 1 counts as 1 (closing to 8); far above, one sample per
    // half period.
    QTest::newRow("square 0") << int(kCurveSquare) << 0.0f << 8.0f;
    QTest::newRow("square 256") << int(kCurveSquare) << 256.0f << 267.0f;
    QTest::newRow("square 1000") << int(kCurveSquare) << 1000.0f << 1000.0f;
    QTest::newRow("triangle 0") << int(kCurveTriangle) << 0.0f << 8.0f;
    QTest::newRow("triangle NaN") << int(kCurveTriangle) << std::nanf("") << 8.0f;
}

void TestCurveGenerator::ratiosThatEnd()
{
    QFETCH(int, kind);
    QFETCH(float, ratio);
    QFETCH(float, closed);
    CCurveRig rig;
    // A closing request: the same kind as before, another ratio.
    rig.generator.lastKind = kind;
    rig.generator.lastRatio = -1.0f;
    QCOMPARE(rig.Run(kind, 255, 0, 127, ratio), closed);
    for (int v : std::as_const(rig.table))
        QVERIFY(v >= 0 && v <= 65535);
}

void TestCurveGenerator::noTable()
{
    CCurveGenerator generator;
    float fRatio = 5.0f;
    generator.Generate(kCurveSinus, 255, 0, 127, fRatio);
    QCOMPARE(fRatio, 5.0f);
}

void TestCurveGenerator::precision_data()
{
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("steps");
    QTest::addColumn<float>("msPerStep");
    QTest::newRow("1") << 1 << 25 << 400.0f;
    QTest::newRow("2") << 2 << 50 << 200.0f;
    QTest::newRow("3") << 3 << 100 << 100.0f;
    QTest::newRow("4") << 4 << 200 << 50.0f;
    QTest::newRow("out of range") << 9 << 200 << 50.0f;
}

void TestCurveGenerator::precision()
{
    QFETCH(int, precision);
    QFETCH(int, steps);
    QFETCH(float, msPerStep);
    CCurveEffect effect(3, false, 2, 10000);
    QCOMPARE(effect.stepCount, 50);
    effect.precision = precision;
    effect.SetPrecision();
    QCOMPARE(effect.stepCount, steps);
    QCOMPARE(effect.msPerStep, msPerStep);
}

void TestCurveGenerator::effectRows()
{
    CCurveEffect effect(6, true, 3, 10);
    QCOMPARE(effect.typeCode, int(kEffectCurve));
    QCOMPARE(effect.targetCount, 6);
    QCOMPARE(effect.is16Bit, true);
    QVERIFY(!effect.IsColorEffect());
    QVERIFY(!effect.IsMatrixEffect());
    // Shorter than a step of the engine is not a duration.
    QCOMPARE(effect.duration, 40);
    QCOMPARE(effect.currentRow, 0);
    QCOMPARE(effect.matrixMode, false);
    QCOMPARE(effect.rowParams.size(), 3);
    QCOMPARE(effect.rowEnabled, (QList<bool>{false, false, false}));
    QCOMPARE(effect.sampleTables.size(), 3);
    for (const QList<int> &table : std::as_const(effect.sampleTables))
        QCOMPARE(table, QList<int>(200, 0));
    const CCurveParams &params = effect.rowParams.at(1);
    QCOMPARE(params.kind, 0);
    QCOMPARE(params.phasing, 0);
    QCOMPARE(params.direction, 0);
    QCOMPARE(params.amplitude, 255);
    QCOMPARE(params.phase, 0);
    QCOMPARE(params.offset, 127);
    QCOMPARE(params.ratio, 5.0f);
    QCOMPARE(params.is16Bit, false);
    QVERIFY(effect.rowChannels.isEmpty());
    QVERIFY(effect.rowTargets.isEmpty());
}

QTEST_GUILESS_MAIN(TestCurveGenerator)
#include "tst_curvegenerator.moc"
