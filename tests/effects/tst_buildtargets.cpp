/*
 * Checks which fixture and beam the effects pane puts behind each of its targets, with and without
 * a matrix. Each data row carries a setup number, the per-beam flag and the expected targets as
 * one line of text. The test builds that show, selects it, lets the pane read the selection,
 * damages the matrix where the setup asks for it, and then builds the targets. The order counts:
 * the pane must have picked up an intact matrix before its cells or pixel size change.
 */
#include <QtTest>

#include "effects/effectswnd.h"
#include "effectsrig.h"

namespace {

enum eCase
{
    kBarsMatrix,
    kBarsMatrixMissingCell,
    kBeamMasks,
    kCellsOfMatrix,
    kFixturesWithBeams,
    kGreyMatrix,
    kHostileSize,
    kHostileOverflow,
    kOneColourGroup,
};

const QString kBar = QStringLiteral("beams=4 25@0 26@0 27@0 25@1 26@1 27@1 25@2 26@2 27@2 25@3 26@3 27@3");

// Each target as "<fixture>.<beam>", the fixture by its place in the
// patched list; "-" for a target without fixture.
QString Describe(const CEffectGenerator &generator, const QList<CFixture *> &patched)
{
    QStringList entries;
    for (int t = 0; t < generator.targetFixtures.size(); ++t) {
        const CFixture *pFixture = generator.targetFixtures.at(t);
        // A beam list shorter than the fixture list shows up as -99 instead of passing unnoticed.
        // A target without fixture but with beam 3 reads "-3", so a stray beam number fails too.
        const int nBeam = generator.targetBeams.value(t, -99);
        entries << (pFixture ? QStringLiteral("%1.%2").arg(patched.indexOf(pFixture)).arg(nBeam)
                             : QStringLiteral("-%1").arg(nBeam == -1 ? QString() : QString::number(nBeam)));
    }
    return entries.join(QLatin1Char(' '));
}

} // namespace

class TestBuildTargets : public QObject
{
    Q_OBJECT

private slots:
    void targets_data();
    void targets();
};

void TestBuildTargets::targets_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<bool>("perBeam");
    QTest::addColumn<QString>("expected");

    QTest::newRow("per beam, 2 x 2 matrix of four-beam bars")
        << int(kBarsMatrix) << true << "0.0 0.1 0.2 0.3 1.0 1.1 1.2 1.3 2.0 2.1 2.2 2.3 3.0 3.1 3.2 3.3";
    QTest::newRow("per beam, a cell without fixture")
        << int(kBarsMatrixMissingCell) << true << "0.0 0.1 0.2 0.3 1.0 1.1 1.2 1.3 2.0 2.1 2.2 2.3 - - - -";
    QTest::newRow("per beam without matrix, beam masks") << int(kBeamMasks) << true << "0.0 0.2 1.1 1.2 1.3";
    QTest::newRow("cells of a matrix by sort key") << int(kCellsOfMatrix) << false << "0.0 1.0 2.0 3.0";
    // Three fixtures are patched and the middle one loses its beams, so place 1 is missing from
    // the result.
    QTest::newRow("fixtures with a selected beam") << int(kFixturesWithBeams) << false << "0.0 2.0";
    QTest::newRow("grey takes the dimmer channels") << int(kGreyMatrix) << true << "0.0 0.1 1.0 1.1";
    QTest::newRow("matrix without pixels") << int(kHostileSize) << true << "";
    QTest::newRow("matrix too big to be real") << int(kHostileOverflow) << true << "";
    // Only beam 0 carries colours, yet each cell keeps four targets, so the second fixture starts
    // at target 4.
    QTest::newRow("four beams, one colour group") << int(kOneColourGroup) << true << "0.0 - - - 1.0 - - -";
}

void TestBuildTargets::targets()
{
    QFETCH(int, setup);
    QFETCH(bool, perBeam);
    QFETCH(QString, expected);

    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    rig.rig.Scene(QStringLiteral("S"));
    QList<CFixture *> patched;
    CFixtureMatrix *pMatrix = nullptr;
    switch (setup) {
    case kBarsMatrix:
    case kBarsMatrixMissingCell:
    case kHostileSize:
    case kHostileOverflow:
        pMatrix = b.Matrix(b.Profile(kBar), 2, 2, 0, 0);
        patched = pMatrix->fixtures;
        rig.Select(patched, pMatrix);
        break;
    case kBeamMasks: {
        CProfile *pBar = b.Profile(kBar);
        patched = {b.Patch(pBar, 0, 0), b.Patch(pBar, 0, 20)};
        rig.Select(patched);
        // The masks are set after Select, which selects every beam and would overwrite them.
        patched[0]->beamMask = {true, false, true, false};
        patched[1]->beamMask = {false, true, true, true};
        break;
    }
    case kCellsOfMatrix:
        pMatrix = b.Matrix(b.Profile(QStringLiteral("25 26 27")), 2, 2, 0, 0);
        patched = pMatrix->fixtures;
        rig.Select(patched, pMatrix);
        break;
    case kFixturesWithBeams: {
        CProfile *pRgb = b.Profile(QStringLiteral("25 26 27"));
        patched = {b.Patch(pRgb, 0, 0), b.Patch(pRgb, 0, 3), b.Patch(pRgb, 0, 6)};
        rig.Select(patched);
        patched[1]->beamMask.fill(false);
        break;
    }
    case kGreyMatrix:
        pMatrix = b.Matrix(b.Profile(QStringLiteral("beams=2 7@0{4:0-255} 7@1{4:0-255}")), 2, 1, 0, 0);
        patched = pMatrix->fixtures;
        rig.Select(patched, pMatrix);
        break;
    case kOneColourGroup:
        pMatrix = b.Matrix(b.Profile(QStringLiteral("beams=4 25@0 26@0 27@0")), 1, 2, 0, 0);
        patched = pMatrix->fixtures;
        rig.Select(patched, pMatrix);
        break;
    }

    CEffectsWnd wnd;
    wnd.UpdateEffectsList();
    QCOMPARE(wnd.SelectedMatrix(), pMatrix);
    QCOMPARE(wnd.IsGrey(), setup == kGreyMatrix);
    if (setup == kBarsMatrixMissingCell) {
        // patched is a list of its own, so it still holds four fixtures and the places 0 to 2 keep
        // their meaning.
        pMatrix->fixtures.removeLast();
        pMatrix->cells.removeLast();
    } else if (setup == kHostileSize) {
        pMatrix->nPixelWidth = -8;
    } else if (setup == kHostileOverflow) {
        // The product is 2 to the power 40, beyond a 32-bit int; the expected result is no targets
        // at all.
        pMatrix->nPixelWidth = 1 << 20;
        pMatrix->nPixelHeight = 1 << 20;
    }
    wnd.BuildTargets(perBeam);
    QCOMPARE(Describe(wnd.Generator(), patched), expected);
    // The count and the two lists describe the same targets and must agree in length, also when
    // there are none.
    QCOMPARE(wnd.Generator().targetCount, int(wnd.Generator().targetFixtures.size()));
    QCOMPARE(wnd.Generator().targetBeams.size(), wnd.Generator().targetFixtures.size());
}

QTEST_MAIN(TestBuildTargets)
#include "tst_buildtargets.moc"
