/*
 * Drives the sequencer editor through its own controls and checks what reaches the effect, the
 * preview and the output. SEditor fills the generator's target lists and then opens the window,
 * which generates the effect once. From there a test changes a control, a swatch or the picker and
 * compares the effect's fields and often the number of generations. That count separates two kinds
 * of change: new colours or a new pattern cost a generation, while speed, intensity and mere
 * selection cost none.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "widgets/colorchooser.h"
#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/trichroeffect.h"
#include "effects/trichroeffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "effectsrig.h"

namespace {

// The sequencer editor over n RGB fixtures (or n targets without fixture
// when bPatched is clear), as the effects pane opens it.
struct SEditor
{
    // The target lists must be complete before the window is made, because it generates as it
    // opens. RGB fixtures sit three channels apart, so target 2 starts at address 6. The picker
    // isn't deleted here; the test that passes one does that itself.
    SEditor(CEffectsRig &rig, int nTargets, bool bPatched, CColorPicker *pPicker = nullptr)
    {
        CShowBuilder &b = rig.Builder();
        CProfile *pRgb = b.Profile(QStringLiteral("25 26 27"));
        for (int t = 0; t < nTargets; ++t) {
            CFixture *pFixture = bPatched ? b.Patch(pRgb, 0, 3 * t) : nullptr;
            if (pFixture)
                pFixture->beamMask.fill(true);
            generator.targetFixtures.append(pFixture);
            generator.targetBeams.append(bPatched ? 0 : -1);
        }
        generator.targetCount = nTargets;
        pWnd = std::make_unique<CTrichroEffectWnd>(&generator, nullptr, pPicker, false);
    }
    CTrichroEffect *Effect() { return pWnd->Effect(); }
    int Generations() const { return generator.GenerationCount(); }
    void ClickSwatch(int n, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        CColorChooser *pChooser = pWnd->Chooser();
        QTest::mouseClick(pChooser, Qt::LeftButton, modifiers, pChooser->GetSwatchRect(n).center());
    }

    // Declared before pWnd, so the window, which was given a pointer to the generator, is
    // destroyed first.
    CEffectGenerator generator;
    std::unique_ptr<CTrichroEffectWnd> pWnd;
};

} // namespace

class TestSequencerEditor : public QObject
{
    Q_OBJECT

private slots:
    void opens();
    void waveForcesTwoColours();
    void speedChangesOnlyThePace();
    void manyTargetsRaiseTheSize();
    void withoutPickerSwatchesStay();
    void pickerColoursEverySelectedSwatch();
    void intensityHalvesThePreview();
    void directionAndChecksRegenerate_data();
    void directionAndChecksRegenerate();
};

void TestSequencerEditor::opens()
{
    CEffectsRig rig;
    SEditor editor(rig, 8, true);
    CTrichroEffect *pEffect = editor.Effect();
    QCOMPARE(editor.generator.effect, static_cast<CEffect *>(pEffect));
    QCOMPARE(pEffect->period, 120);
    // Speed and period run opposite ways. The pairs tested in this class fit (21 - speed) * 40 ms:
    // 18 gives 120, 20 gives 40 and 1 gives 800.
    QCOMPARE(editor.pWnd->SpeedCtrl()->GetValue(), 18);
    QCOMPARE(editor.pWnd->NumCtrl()->GetValue(), 8);
    QCOMPARE(editor.pWnd->Chooser()->GetCount(), 8);
    QCOMPARE(editor.pWnd->Chooser()->GetMaxCount(), 10);
    QCOMPARE(editor.pWnd->ModeCombo()->count(), 5);
    QCOMPARE(editor.pWnd->ModeCombo()->itemText(4), QStringLiteral("Wagons"));
    QCOMPARE(editor.pWnd->DirectionButton()->size(), QSize(32, 24));
    QVERIFY(!editor.pWnd->DirectionButton()->icon().isNull());
    QCOMPARE(editor.Generations(), 1);
    QVERIFY(editor.pWnd->Preview()->IsRunning());
    QCOMPARE(editor.pWnd->Preview()->StepDuration(), 120);
    QVERIFY(rig.Show().IsFixturesWindowLocked());
}

void TestSequencerEditor::waveForcesTwoColours()
{
    CEffectsRig rig;
    SEditor editor(rig, 8, true);
    editor.pWnd->ModeCombo()->setCurrentIndex(1);
    QCOMPARE(editor.Effect()->mode, 1);
    QCOMPARE(editor.Effect()->num, 2);
    QCOMPARE(editor.pWnd->NumCtrl()->GetValue(), 2);
    QCOMPARE(editor.pWnd->Chooser()->GetCount(), 2);
    QVERIFY(!editor.pWnd->NumCtrl()->isEnabled());
    QVERIFY(editor.pWnd->ContinueBox()->isEnabled());

    // Going back to mode 0 unlocks the colour count but doesn't bring back the earlier 8: the 2
    // that mode 1 forced stays.
    editor.pWnd->ModeCombo()->setCurrentIndex(0);
    QCOMPARE(editor.Effect()->num, 2);
    QCOMPARE(editor.pWnd->NumCtrl()->GetValue(), 2);
    QVERIFY(editor.pWnd->NumCtrl()->isEnabled());
    QVERIFY(!editor.pWnd->ContinueBox()->isEnabled());

    editor.pWnd->ModeCombo()->setCurrentIndex(4);
    QVERIFY(!editor.pWnd->DirectionButton()->isEnabled());
    QVERIFY(!editor.pWnd->FadeBox()->isEnabled());
    QVERIFY(!editor.pWnd->LoopBox()->isEnabled());
    QVERIFY(editor.pWnd->NumCtrl()->isEnabled());
}

void TestSequencerEditor::speedChangesOnlyThePace()
{
    CEffectsRig rig;
    SEditor editor(rig, 8, true);
    const int nBefore = editor.Generations();
    QCOMPARE(editor.pWnd->Preview()->StepDuration(), 120);
    editor.pWnd->SpeedCtrl()->SetValue(20);
    QCOMPARE(editor.pWnd->Preview()->StepDuration(), 40);
    QCOMPARE(editor.Effect()->period, 40);
    // The period sets how long the preview holds a step, not what the step contains, so the
    // generated steps stay valid and no generation is added.
    QCOMPARE(editor.Generations(), nBefore);
    editor.pWnd->SpeedCtrl()->SetValue(1);
    QCOMPARE(editor.Effect()->period, 800);
}

void TestSequencerEditor::manyTargetsRaiseTheSize()
{
    CEffectsRig rig;
    // 500 RGB fixtures would need addresses up to 1499, so these targets carry no fixture. This
    // many targets push the lower limit of the size to 30, and the size itself starts there; the
    // upper limit equals the 500 targets.
    SEditor editor(rig, 500, false);
    QCOMPARE(editor.Effect()->size, 30);
    QCOMPARE(editor.pWnd->SizeCtrl()->GetValue(), 30);
    QCOMPARE(editor.pWnd->SizeCtrl()->GetSpinBox()->minimum(), 30);
    QCOMPARE(editor.pWnd->SizeCtrl()->GetSpinBox()->maximum(), 500);
}

void TestSequencerEditor::withoutPickerSwatchesStay()
{
    CEffectsRig rig;
    SEditor editor(rig, 8, true);
    const QList<RgbwColor> colours = editor.Effect()->colours;
    const int nBefore = editor.Generations();
    // With no picker there is no colour to load or apply, so the click may move the selection and
    // nothing else.
    editor.ClickSwatch(3);
    QCOMPARE(editor.pWnd->Chooser()->GetSelection(), QList<int>{3});
    QCOMPARE(editor.Effect()->colours, colours);
    QCOMPARE(editor.Generations(), nBefore);
}

void TestSequencerEditor::pickerColoursEverySelectedSwatch()
{
    CEffectsRig rig;
    auto *pPicker = new CColorPicker(false, false, false, false);
    SEditor editor(rig, 8, true, pPicker);
    // The picker starts on colour 0.
    QCOMPARE(pPicker->GetColor().ucB, editor.Effect()->colours.at(0).ucB);

    const int nBefore = editor.Generations();
    // A plain click loads the swatch's colour into the picker. That must not come back as a colour
    // change, or the effect would regenerate for nothing.
    editor.ClickSwatch(2);
    QCOMPARE(pPicker->GetColor().ucR, editor.Effect()->colours.at(2).ucR);
    QCOMPARE(pPicker->GetColor().ucG, editor.Effect()->colours.at(2).ucG);
    QCOMPARE(editor.Generations(), nBefore);
    editor.ClickSwatch(5, Qt::ControlModifier);
    QCOMPARE(editor.pWnd->Chooser()->GetSelection(), (QList<int>{2, 5}));

    // One signal recolours both selected swatches, in the effect and in the chooser, yet adds a
    // single generation. Swatch 3 lies between them but isn't selected, so it keeps its colour.
    emit pPicker->colorChanged(10, 20, 30, 0);
    const RgbwColor expected{10, 20, 30, 0};
    QCOMPARE(editor.Effect()->colours.at(2), expected);
    QCOMPARE(editor.Effect()->colours.at(5), expected);
    QCOMPARE(editor.pWnd->Chooser()->GetColor(2), expected);
    QCOMPARE(editor.pWnd->Chooser()->GetColor(5), expected);
    QVERIFY(editor.Effect()->colours.at(3) != expected);
    QCOMPARE(editor.Generations(), nBefore + 1);

    // Once the presets panel drops its picker, the editor goes on without.
    delete pPicker;
    editor.ClickSwatch(1);
    QCOMPARE(editor.Generations(), nBefore + 1);
}

void TestSequencerEditor::intensityHalvesThePreview()
{
    CEffectsRig rig;
    SEditor editor(rig, 4, true);
    CTrichroPreviewWnd *pPreview = editor.pWnd->Preview();
    // A tick of 0 ms writes the current levels without moving on, so both readings come from the
    // same point of the effect and differ only by the intensity.
    pPreview->PreviewTick(0);
    QList<int> full;
    for (int a = 0; a < 12; ++a)
        full << rig.rig.Work(0, a);
    // An all-dark output would pass the halving check whatever the intensity did, so at least one
    // level has to be above 1.
    QVERIFY(std::any_of(full.begin(), full.end(), [](int n) { return n > 1; }));

    const int nBefore = editor.Generations();
    editor.pWnd->IntensityCtrl()->SetValue(50);
    QCOMPARE(editor.Generations(), nBefore);
    pPreview->PreviewTick(0);
    // Halves round down: a level of 255 would have to become 127.
    for (int a = 0; a < 12; ++a)
        QCOMPARE(rig.rig.Work(0, a), full.at(a) / 2);
}

void TestSequencerEditor::directionAndChecksRegenerate_data()
{
    QTest::addColumn<int>("control");
    QTest::newRow("direction") << 0;
    QTest::newRow("fade") << 1;
    QTest::newRow("loop") << 2;
    QTest::newRow("num") << 3;
    QTest::newRow("size") << 4;
}

void TestSequencerEditor::directionAndChecksRegenerate()
{
    QFETCH(int, control);
    CEffectsRig rig;
    SEditor editor(rig, 8, true);
    CTrichroEffectWnd &wnd = *editor.pWnd;
    CTrichroEffect *pEffect = editor.Effect();
    const int nBefore = editor.Generations();
    // Each case moves its control away from its opening state, as setting a check box to the state
    // it already has emits no signal. Expecting exactly one generation also catches a control that
    // regenerates twice, for example once for the number of colours and again for the resized
    // chooser.
    switch (control) {
    case 0:
        wnd.DirectionButton()->pressed();
        QVERIFY(pEffect->direction);
        break;
    case 1:
        wnd.FadeBox()->setChecked(false);
        QVERIFY(!pEffect->fade);
        break;
    case 2:
        wnd.LoopBox()->setChecked(true);
        QVERIFY(pEffect->comeBack);
        break;
    case 3:
        wnd.NumCtrl()->SetValue(5);
        QCOMPARE(pEffect->num, 5);
        QCOMPARE(wnd.Chooser()->GetCount(), 5);
        break;
    case 4:
        wnd.SizeCtrl()->SetValue(4);
        QCOMPARE(pEffect->size, 4);
        break;
    }
    QCOMPARE(editor.Generations(), nBefore + 1);
}

QTEST_MAIN(TestSequencerEditor)
#include "tst_sequencereditor.moc"
