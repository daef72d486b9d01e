/*
 * Drives the curve editor through its own controls and checks the effect it fills, the generations
 * it asks for and the levels its preview writes into the show. A test selects fixtures, hands the
 * generator its targets, opens the editor, then works the table, check boxes, sliders and
 * direction pad. The selection has to come first, because the editor takes its rows from it.
 * Generated frames lie in each row's targets, and PreviewTick moves between them and sends the mix
 * to the channels of checked rows.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "widgets/gdtimeedit.h"
#include "widgets/sliderctrl.h"
#include "effects/core/curveeffect.h"
#include "effects/core/curvegenerator.h"
#include "effects/core/effectgenerator.h"
#include "effects/curveeffectwnd.h"
#include "effects/drawcurvectrl.h"
#include "effects/effecteditorfactory.h"
#include "effectsrig.h"
#include "model/fixture/effectfixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/composition.h"

namespace {

// RGBW on one beam, 16-bit pan and tilt, a gobo wheel with presets and a
// 16-bit zoom.
const char *const kHead = "25 26 27 31 1+ 2+ 8{1:0-127,1:128-255} 14+";

// The editor as the effects pane opens it: one target per selected fixture.
struct SEditor
{
    // Selection and targets are complete before the window is made: its constructor already builds
    // the rows, selects the first and generates it. Fixture and beam lists run in parallel, each
    // target standing for beam 0 of its fixture.
    SEditor(CEffectsRig &rig, const QList<CFixture *> &fixtures, CFixtureMatrix *pMatrix = nullptr)
    {
        rig.Select(fixtures, pMatrix);
        for (CFixture *pFixture : fixtures) {
            generator.targetFixtures.append(pFixture);
            generator.targetBeams.append(0);
        }
        generator.targetCount = int(fixtures.size());
        pWnd = std::make_unique<CCurveEffectWnd>(&generator, pMatrix);
    }
    CCurveEffect *Effect() { return pWnd->Effect(); }
    int Generations() const { return generator.GenerationCount(); }
    void Check(int nRow, bool bChecked = true) { pWnd->RowCheck(nRow)->setChecked(bChecked); }
    CEffectFixture *Target(int nRow, int t) { return Effect()->rowTargets.at(nRow).at(t); }

    // Declared before pWnd and so destroyed after it: the window was built on this generator and
    // must go first.
    CEffectGenerator generator;
    std::unique_ptr<CCurveEffectWnd> pWnd;
};

// Patches nCount fixtures of one profile into universe 0, 20 addresses apart. kHead takes 11
// channels, counting two for each 16-bit one, so the heads do not overlap; a layout of more than
// 20 channels would.
QList<CFixture *> Heads(CEffectsRig &rig, int nCount, const char *pLayout = kHead)
{
    CProfile *pProfile = rig.Builder().Profile(QString::fromLatin1(pLayout));
    QList<CFixture *> heads;
    for (int i = 0; i < nCount; ++i)
        heads.append(rig.Builder().Patch(pProfile, 0, 20 * i));
    return heads;
}

unsigned char Level(CEffectsRig &rig, CFixture *pFixture, const CProfileChannel *pChannel)
{
    return *rig.Show().WorkLevel(pFixture, pChannel);
}

} // namespace

class TestCurveEditor : public QObject
{
    Q_OBJECT

private slots:
    void noCurveChannelsDoesNothing();
    void rowsOfTheSelection();
    void selectingANewRowRegenerates();
    void checkingAnotherRowMakesItCurrent();
    void directionRaisesPhasing();
    void ratioSliderKeepsTheUsersValue();
    void curveIndexOutsideTheRowsIsIgnored();
    void rowWithoutTargets();

    void precisionOneAtTenSeconds();
    void sixteenBitRowWritesBothBytes();
    void eightBitRowMixesTheLevels();
    void durationChangesOnlyTheSpeed();
    void uncheckingRestoresEveryColourGroup();
    void targetsWithoutFixtureOrBeamAreSkipped();
    void matrixCurveUsesTheCells();
    void factoryMakesTheCurveEditor();
};

// With no rows the guard stays up, and the handlers behind these controls must leave the effect
// alone. The precision stays 2 although 4 is set, and the duration 10000 ms although 3 seconds are
// entered.
void TestCurveEditor::noCurveChannelsDoesNothing()
{
    CEffectsRig rig;
    // Nothing selected: the summary names no profile.
    SEditor e(rig, {});
    QCOMPARE(e.pWnd->RowCount(), 0);
    QCOMPARE(e.pWnd->Table()->rowCount(), 0);
    QVERIFY(e.pWnd->Guarded());
    e.pWnd->PhiCtrl()->SetValue(50);
    e.pWnd->PrecCtrl()->SetValue(4);
    e.pWnd->KindBox()->setCurrentIndex(2);
    e.pWnd->OnDirectionChanged(FullDirUp);
    e.pWnd->DurationEdit()->SetTime(QTime(0, 0, 3, 0));
    e.pWnd->PreviewTick(1000);
    QCOMPARE(e.Generations(), 0);
    QCOMPARE(e.Effect()->precision, 2);
    QCOMPARE(e.Effect()->duration, 10000);
    QCOMPARE(e.pWnd->PreviewCurrent(), 0);
    QCOMPARE(e.pWnd->PreviewTime(), 0.0f);
}

void TestCurveEditor::rowsOfTheSelection()
{
    CEffectsRig rig;
    SEditor e(rig, Heads(rig, 2));
    const QStringList expected = {QStringLiteral("Red"),           QStringLiteral("Green"), QStringLiteral("Blue"),
                                  QStringLiteral("White / Amber"), QStringLiteral("Pan"),   QStringLiteral("Tilt"),
                                  QStringLiteral("Gobo wheel"),    QStringLiteral("Zoom")};
    QStringList names;
    for (int r = 0; r < e.pWnd->Table()->rowCount(); ++r)
        names.append(e.pWnd->Table()->item(r, 0)->text());
    QCOMPARE(names, expected);
    QCOMPARE(e.pWnd->RowCount(), expected.size());
    QCOMPARE(e.Effect()->rowChannels, e.pWnd->RowChannels());
    QVERIFY(!e.Effect()->rowParams.at(0).is16Bit);
    QVERIFY(e.Effect()->rowParams.at(4).is16Bit);
    QVERIFY(e.Effect()->rowParams.at(7).is16Bit);
    for (int r = 0; r < expected.size(); ++r) {
        QCOMPARE(e.pWnd->RowCheck(r)->property("curveindex").toInt(), r);
        QCOMPARE(e.Effect()->rowTargets.at(r).size(), 2);
    }
    // The first row is selected, generated, and the guard is down.
    QVERIFY(!e.pWnd->Guarded());
    QCOMPARE(e.pWnd->Table()->currentRow(), 0);
    QCOMPARE(e.Generations(), 1);
    // Only the selected row has been generated; row 1 has targets but no levels yet.
    QVERIFY(!e.Target(0, 0)->baCoarse.isEmpty());
    QVERIFY(e.Target(1, 0)->baCoarse.isEmpty());
    QVERIFY(rig.Show().IsFixturesWindowLocked());
    QCOMPARE(e.generator.targetKind, int(CEffectGenerator::kTargetCurve));
    QVERIFY(!e.Effect()->matrixMode);
    QVERIFY(!e.pWnd->DirectionPad());
}

// A row is generated the first time it becomes current and is kept afterwards. Moving to row 2
// therefore costs one generation and sends the preview back to frame 0, while the return to row 0
// costs none and leaves the preview where it was.
void TestCurveEditor::selectingANewRowRegenerates()
{
    CEffectsRig rig;
    SEditor e(rig, Heads(rig, 2));
    e.Check(0);
    // At the default 10 seconds a step takes 200 ms, so 500 ms pass two steps and the preview has
    // left frame 0.
    e.pWnd->PreviewTick(500);
    QVERIFY(e.pWnd->PreviewCurrent() > 0);
    const int nBefore = e.Generations();
    e.pWnd->Table()->setCurrentCell(2, 0);
    QCOMPARE(e.Effect()->currentRow, 2);
    QCOMPARE(e.Generations(), nBefore + 1);
    QVERIFY(!e.Target(2, 1)->baCoarse.isEmpty());
    QCOMPARE(e.pWnd->PreviewCurrent(), 0);
    QCOMPARE(e.pWnd->PreviewNext(), 1);
    QCOMPARE(e.pWnd->PreviewPosition(), 0.0f);
    QCOMPARE(e.pWnd->PreviewTime(), 0.0f);
    QVERIFY(!e.pWnd->CurveView()->markerShown);
    // Back on a generated row: no generation, the preview goes on.
    e.pWnd->PreviewTick(500);
    const int nCurrent = e.pWnd->PreviewCurrent();
    e.pWnd->Table()->setCurrentCell(0, 0);
    QCOMPARE(e.Generations(), nBefore + 1);
    QCOMPARE(e.pWnd->PreviewCurrent(), nCurrent);
    // Row 0 is checked: its marker shows.
    QVERIFY(e.pWnd->CurveView()->markerShown);
}

void TestCurveEditor::checkingAnotherRowMakesItCurrent()
{
    CEffectsRig rig;
    SEditor e(rig, Heads(rig, 1));
    e.Check(5);
    QCOMPARE(e.Effect()->currentRow, 5);
    QCOMPARE(e.pWnd->Table()->currentRow(), 5);
    QVERIFY(e.Effect()->rowEnabled.at(5));
    QVERIFY(e.pWnd->CurveView()->markerShown);
    // Compares addresses, not contents: the view draws straight from the effect's table for row 5,
    // so that table must stay in place while it is shown.
    QCOMPARE(e.pWnd->CurveView()->samples, e.Effect()->sampleTables.at(5).constData());
    // Unchecking the current row hides the marker and keeps the row.
    e.Check(5, false);
    QVERIFY(!e.Effect()->rowEnabled.at(5));
    QVERIFY(!e.pWnd->CurveView()->markerShown);
    QCOMPARE(e.Effect()->currentRow, 5);
}

// Choosing a direction lifts a phasing below 20 to 20 and leaves a higher one as it is: 5 becomes
// 20, 40 stays 40. The pad exists for a matrix, hence the 4 x 4 scene.
void TestCurveEditor::directionRaisesPhasing()
{
    CEffectsRig rig;
    CProfile *pProfile = rig.Builder().Profile(QStringLiteral("25 26 27"));
    CFixtureMatrix *pMatrix = rig.Builder().Matrix(pProfile, 4, 4, 0, 0);
    SEditor e(rig, pMatrix->fixtures, pMatrix);
    QVERIFY(e.pWnd->DirectionPad());
    e.pWnd->PhiCtrl()->SetValue(5);
    QCOMPARE(e.Effect()->rowParams.at(0).phasing, 5);
    const int nBefore = e.Generations();
    emit e.pWnd->DirectionPad()->dirChanged(FullDirUp);
    QCOMPARE(e.Effect()->rowParams.at(0).direction, int(FullDirUp));
    QCOMPARE(e.Effect()->rowParams.at(0).phasing, 20);
    QCOMPARE(e.pWnd->PhiCtrl()->GetValue(), 20);
    // One generation covers both changes; the slider's jump from 5 to 20 must not set off a
    // second.
    QCOMPARE(e.Generations(), nBefore + 1);
    // Phasing at 20 or above stays.
    e.pWnd->PhiCtrl()->SetValue(40);
    emit e.pWnd->DirectionPad()->dirChanged(FullDirLeft);
    QCOMPARE(e.Effect()->rowParams.at(0).phasing, 40);
}

// The effect does not take a ratio as low as the slider allows: at 5 it stores 8, while the slider
// stays where the user put it. The stored 8 reaches the slider when the row is left and selected
// again.
void TestCurveEditor::ratioSliderKeepsTheUsersValue()
{
    CEffectsRig rig;
    SEditor e(rig, Heads(rig, 1));
    e.pWnd->KindBox()->setCurrentIndex(kCurveSquare);
    e.pWnd->RatioCtrl()->SetValue(6);
    e.pWnd->RatioCtrl()->SetValue(5);
    QCOMPARE(e.Effect()->rowParams.at(0).ratio, 8.0f);
    QCOMPARE(e.pWnd->RatioCtrl()->GetValue(), 5);
    e.pWnd->Table()->setCurrentCell(1, 0);
    e.pWnd->Table()->setCurrentCell(0, 0);
    QCOMPARE(e.pWnd->RatioCtrl()->GetValue(), 8);
    QCOMPARE(e.Effect()->rowParams.at(0).ratio, 8.0f);
}

// With one head the rows run from 0 to 7, so -1 and 8 lie just outside. The text "x" and the
// missing property are harder cases: QVariant::toInt turns both into 0, which is a real row, so
// the handler must also notice that there was no number.
void TestCurveEditor::curveIndexOutsideTheRowsIsIgnored()
{
    CEffectsRig rig;
    SEditor e(rig, Heads(rig, 1));
    for (const QVariant &index : {QVariant(-1), QVariant(8), QVariant(QStringLiteral("x")), QVariant()}) {
        QCheckBox stray;
        stray.setProperty("curveindex", index);
        connect(&stray, &QCheckBox::stateChanged, e.pWnd.get(), &CCurveEffectWnd::OnCheckCurve);
        const int nBefore = e.Generations();
        stray.setChecked(true);
        QCOMPARE(e.Generations(), nBefore);
        QCOMPARE(e.Effect()->currentRow, 0);
        QVERIFY(!e.Effect()->rowEnabled.contains(true));
    }
}

// Generating, previewing and restoring all run over empty target lists here and must get through
// them quietly. The last check shows that unchecking keeps row 1 current.
void TestCurveEditor::rowWithoutTargets()
{
    CEffectsRig rig;
    // Rows from the selection, but no targets to play them on.
    rig.Select(Heads(rig, 1));
    CEffectGenerator generator;
    CCurveEffectWnd wnd(&generator, nullptr);
    QCOMPARE(wnd.RowCount(), 8);
    QVERIFY(!wnd.Guarded());
    QVERIFY(wnd.Effect()->rowTargets.at(0).isEmpty());
    wnd.RowCheck(1)->setChecked(true);
    wnd.Table()->setCurrentCell(4, 0);
    wnd.Table()->setCurrentCell(1, 0);
    wnd.PrecCtrl()->SetValue(1);
    wnd.PreviewTick(1000);
    wnd.RowCheck(1)->setChecked(false);
    QCOMPARE(wnd.Effect()->currentRow, 1);
}

// Precision 1 cuts the loop of 200 frames into 25 steps of 8 frames, and 10000 ms over 25 steps
// make 400 ms a step. PreviewCurrent is the frame being left and PreviewNext the one approached.
void TestCurveEditor::precisionOneAtTenSeconds()
{
    CEffectsRig rig;
    SEditor e(rig, Heads(rig, 1));
    e.pWnd->PrecCtrl()->SetValue(1);
    QCOMPARE(e.Effect()->stepCount, 25);
    QCOMPARE(e.Effect()->msPerStep, 400.0f);
    QCOMPARE(e.pWnd->CurveView()->pointCount, 25);
    e.Check(0);
    // One millisecond short of a step, so the frame does not change yet. The following tick of 1
    // ms completes the 400 and leaves no remainder in PreviewTime.
    e.pWnd->PreviewTick(399);
    QCOMPARE(e.pWnd->PreviewCurrent(), 0);
    QCOMPARE(e.pWnd->PreviewNext(), 1);
    e.pWnd->PreviewTick(1);
    QCOMPARE(e.pWnd->PreviewCurrent(), 8);
    QCOMPARE(e.pWnd->PreviewNext(), 16);
    QCOMPARE(e.pWnd->PreviewTime(), 0.0f);
    // Two steps in one tick jump 16 frames.
    e.pWnd->PreviewTick(800);
    QCOMPARE(e.pWnd->PreviewCurrent(), 24);
    QCOMPARE(e.pWnd->PreviewNext(), 40);
    // From frame 24, 21 single steps of 8 frames reach 24 + 168 = 192, the last step of the loop;
    // 192 + 8 is 200, which wraps to frame 0.
    for (int i = 0; i < 21; ++i)
        e.pWnd->PreviewTick(400);
    QCOMPARE(e.pWnd->PreviewCurrent(), 192);
    QCOMPARE(e.pWnd->PreviewNext(), 0);
    // The loop starts again at frame 0.
    e.pWnd->PreviewTick(400);
    QCOMPARE(e.pWnd->PreviewCurrent(), 0);
    QCOMPARE(e.pWnd->PreviewNext(), 8);
    // Precision changes regenerate every checked row, not the others.
    QVERIFY(e.Target(1, 0)->baCoarse.isEmpty());
}

void TestCurveEditor::sixteenBitRowWritesBothBytes()
{
    CEffectsRig rig;
    const QList<CFixture *> heads = Heads(rig, 2);
    SEditor e(rig, heads);
    e.pWnd->PhiCtrl()->SetValue(0);
    e.Check(4); // Pan
    e.pWnd->Table()->setCurrentCell(4, 0);
    CProfileChannel *pPan = e.pWnd->RowChannels().at(4);
    QVERIFY(pPan->bMsb && pPan->pPartner);
    e.pWnd->PhiCtrl()->SetValue(50); // the heads differ
    // Uneven ticks put the preview between two frames. With 200 ms a step, the totals 100, 350 and
    // 380 give fractions of 0.5, 0.75 and 0.9.
    for (int nTick : {100, 250, 30}) {
        e.pWnd->PreviewTick(nTick);
        const float x = e.pWnd->PreviewTime() / e.Effect()->msPerStep;
        const int c = e.pWnd->PreviewCurrent();
        const int n = e.pWnd->PreviewNext();
        for (int t = 0; t < 2; ++t) {
            const CEffectFixture *pTarget = e.Target(4, t);
            unsigned char ucCoarse = 0;
            unsigned char ucFine = 0;
            // The next frame's bytes go in before the current frame's, the reverse of the order
            // MixLevel takes in the 8-bit test. Since the expected levels come from this function,
            // the test covers the choice of frames, fraction and channels rather than the
            // arithmetic.
            Interpolate16(x, pTarget->pCoarse[n], pTarget->pFine[n], pTarget->pCoarse[c], pTarget->pFine[c], ucCoarse,
                          ucFine);
            QCOMPARE(Level(rig, heads.at(t), pPan), ucCoarse);
            QCOMPARE(Level(rig, heads.at(t), pPan->pPartner), ucFine);
        }
    }
    QVERIFY(Level(rig, heads.at(0), pPan) != Level(rig, heads.at(1), pPan));
}

// An 8-bit row needs the coarse bytes alone, mixed by the elapsed share of the step. The ticks add
// up to 50, 170 and 947 ms, which at 200 ms a step give shares of 0.25, 0.85 and 0.735.
void TestCurveEditor::eightBitRowMixesTheLevels()
{
    CEffectsRig rig;
    const QList<CFixture *> heads = Heads(rig, 1);
    SEditor e(rig, heads);
    e.Check(6); // Gobo wheel
    CProfileChannel *pGobo = e.pWnd->RowChannels().at(6);
    for (int nTick : {50, 120, 777}) {
        e.pWnd->PreviewTick(nTick);
        const float x = e.pWnd->PreviewTime() / e.Effect()->msPerStep;
        const CEffectFixture *pTarget = e.Target(6, 0);
        QCOMPARE(Level(rig, heads.at(0), pGobo),
                 MixLevel(pTarget->pCoarse[e.pWnd->PreviewCurrent()], pTarget->pCoarse[e.pWnd->PreviewNext()], x));
    }
    // The marker follows the preview between the two frames.
    QVERIFY(e.pWnd->CurveView()->markerShown);
    QVERIFY(e.pWnd->CurveView()->markerPosition >= e.pWnd->PreviewCurrent());
}

void TestCurveEditor::durationChangesOnlyTheSpeed()
{
    CEffectsRig rig;
    SEditor e(rig, Heads(rig, 1));
    e.Check(0);
    const QList<int> samples = e.Effect()->sampleTables.at(0);
    const QByteArray levels = e.Target(0, 0)->baCoarse;
    const int nBefore = e.Generations();
    e.pWnd->DurationEdit()->SetTime(QTime(0, 0, 20, 0));
    QCOMPARE(e.Effect()->duration, 20000);
    QCOMPARE(e.Effect()->msPerStep, 400.0f);
    QCOMPARE(e.Generations(), nBefore);
    QCOMPARE(e.Effect()->sampleTables.at(0), samples);
    QCOMPARE(e.Target(0, 0)->baCoarse, levels);
    // The step has doubled from 200 to 400 ms, so 399 ms no longer leave frame 0; at the old speed
    // they would have.
    e.pWnd->PreviewTick(399);
    QCOMPARE(e.pWnd->PreviewCurrent(), 0);
    // Zero is stored as the shortest duration.
    e.pWnd->DurationEdit()->SetTime(QTime(0, 0, 0, 0));
    QCOMPARE(e.Effect()->duration, 40);
}

void TestCurveEditor::uncheckingRestoresEveryColourGroup()
{
    CEffectsRig rig;
    CProfile *pProfile = rig.Builder().Profile(QStringLiteral("beams=2 25@0 26@0 27@0 25@1 26@1 27@1"));
    CFixture *pFixture = rig.Builder().Patch(pProfile, 1, 100);
    rig.Select({pFixture});
    QCOMPARE(pProfile->beamRed.size(), 2);
    for (int i = 0; i < 6; ++i)
        rig.Show().WorkBuffer(1)[100 + i] = static_cast<unsigned char>(11 * (i + 1));
    CEffectGenerator generator;
    generator.targetFixtures = {pFixture};
    // The target names beam 0 only, yet the red row plays both colour groups, so both reds must be
    // put back afterwards.
    generator.targetBeams = {0};
    generator.targetCount = 1;
    CCurveEffectWnd wnd(&generator, nullptr);
    QCOMPARE(wnd.RowCount(), 3);
    wnd.RowCheck(0)->setChecked(true);
    // Amplitude 0 flattens the curve at the offset of 200, so the check for at least 190 holds at
    // whichever frame the preview stands.
    wnd.AmpliCtrl()->SetValue(0);
    wnd.OffsetCtrl()->SetValue(200);
    wnd.PreviewTick(25);
    for (CProfileChannel *pRed : pProfile->beamRed)
        QVERIFY(Level(rig, pFixture, pRed) >= 190);
    // Other channels of the fixture are not played; the rest of the
    // universe was never touched.
    rig.Show().WorkBuffer(1)[101] = 77;
    wnd.RowCheck(0)->setChecked(false);
    const unsigned char *pWork = rig.Show().WorkBuffer(1);
    // The reds at 100 and 103 return to 11 and 44. The green at 101 keeps the 77 written during
    // the preview, because restoring touches just the channels of the row.
    const QList<int> expected = {11, 77, 33, 44, 55, 66};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(int(pWork[100 + i]), expected.at(i));
    wnd.PreviewTick(25);
    QCOMPARE(int(pWork[100]), 11);
}

void TestCurveEditor::targetsWithoutFixtureOrBeamAreSkipped()
{
    CEffectsRig rig;
    const QList<CFixture *> heads = Heads(rig, 2);
    rig.Select(heads);
    CEffectGenerator generator;
    generator.targetFixtures = {nullptr, heads.at(0), heads.at(1)};
    generator.targetBeams = {-1, 0, 0};
    generator.targetCount = 3;
    CCurveEffectWnd wnd(&generator, nullptr);
    // The mask is cleared after the window was built, so the preview has to look at the beams when
    // it plays, not when the rows are made.
    heads.at(1)->beamMask.fill(false);
    CProfileChannel *pGobo = wnd.RowChannels().at(6);
    wnd.Table()->setCurrentCell(6, 0);
    wnd.OffsetCtrl()->SetValue(250);
    wnd.AmpliCtrl()->SetValue(0);
    *rig.Show().WorkLevel(heads.at(1), pGobo) = 3;
    wnd.RowCheck(6)->setChecked(true);
    wnd.PreviewTick(60);
    QCOMPARE(Level(rig, heads.at(0), pGobo), 250);
    QCOMPARE(Level(rig, heads.at(1), pGobo), 3);
}

void TestCurveEditor::matrixCurveUsesTheCells()
{
    CEffectsRig rig;
    CProfile *pProfile = rig.Builder().Profile(QStringLiteral("beams=2 25@0 26@0 27@0 25@1 26@1 27@1"));
    CFixtureMatrix *pMatrix = rig.Builder().Matrix(pProfile, 4, 4, 0, 0);
    // Two beams per fixture make the pixel width differ from the column count, which lets the test
    // tell them apart: the curve must use 4 x 4 = 16 cells, not beam pixels.
    QVERIFY(pMatrix->nPixelWidth != pMatrix->nColumns);
    SEditor e(rig, pMatrix->fixtures, pMatrix);
    QVERIFY(e.Effect()->matrixMode);
    QCOMPARE(e.generator.rows, 4);
    QCOMPARE(e.generator.columns, 4);
    QCOMPARE(e.Effect()->rowTargets.at(0).size(), 16);
    // Phasing upwards: the cells of one row start together.
    e.pWnd->PhiCtrl()->SetValue(50);
    emit e.pWnd->DirectionPad()->dirChanged(FullDirUp);
    QCOMPARE(e.Target(0, 1)->baCoarse, e.Target(0, 0)->baCoarse);
    QVERIFY(e.Target(0, 4)->baCoarse != e.Target(0, 0)->baCoarse);
}

void TestCurveEditor::factoryMakesTheCurveEditor()
{
    CEffectsRig rig;
    rig.Select(Heads(rig, 1));
    CEffectGenerator generator;
    // The pointer owns the new editor and is declared last, so the editor goes before its
    // generator and the rig.
    std::unique_ptr<CEffectWnd> pWnd(
        CEffectEditorFactory::Create(kEffectCurve, &generator, nullptr, nullptr, false, nullptr));
    QVERIFY(qobject_cast<CCurveEffectWnd *>(pWnd.get()));
}

QTEST_MAIN(TestCurveEditor)
#include "tst_curveeditor.moc"
