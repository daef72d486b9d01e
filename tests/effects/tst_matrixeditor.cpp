/*
 * Drives the matrix animation editor through its own controls and checks that a change arrives in
 * the effect, in the sibling controls and in the generated frames. Most checks rest on a
 * generation count read after the set-up and again after the change: the difference separates
 * changes that must rebuild the frames from those that must leave them alone. The count has to be
 * read late, since the set-up steps can generate too. One test goes through the effects pane
 * instead and follows the frames as far as the fixture channels.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "widgets/colorchooser.h"
#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"
#include "effects/core/effect.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/matrixanimeffect.h"
#include "effects/effectswnd.h"
#include "effects/matrixeffectwnd.h"
#include "effects/matrixpreviewwnd.h"
#include "effectsrig.h"
#include "matrixrig.h"
#include "model/fixture/fixturematrix.h"

namespace {

// The grid is wider than high on purpose for the checks: with 8 against 4, rows and columns that
// were swapped would show up at once.
constexpr int kColumns = 8;
constexpr int kRows = 4;

// Inherits the rig's constructors, so a test can write SEditor editor or hand in a colour picker
// as SEditor editor(pPicker).
struct SEditor : CMatrixEditorRig<CMatrixEffectWnd>
{
    using CMatrixEditorRig::CMatrixEditorRig;
    CMatrixAnimEffect *Effect() { return pWnd->Effect(); }
};

} // namespace

class TestMatrixEditor : public QObject
{
    Q_OBJECT

private slots:
    void opensFromThePane();
    void opensOnTheMatrix();
    // QtTest calls the slot with the _data suffix first and then runs the slot of the same name
    // once for each row it added.
    void controlsPerKind_data();
    void controlsPerKind();
    void backToCirclesKeepsTheForcedCount();
    void speedChangesOnlyThePace();
    void headlightDirectionReversesTheFrames();
    void pickerColoursEverySelectedSwatch();
    void withoutPickerSwatchesStay();
    void checksAndSlidersRegenerate_data();
    void checksAndSlidersRegenerate();
};

// Goes the way of a user: select the fixtures, fill the effects list, pick the entry, and the pane
// builds the editor. The selection is made before the list is filled and the entry looked up.
void TestMatrixEditor::opensFromThePane()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    rig.rig.Scene(QStringLiteral("S"));
    CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("25 26 27")), kColumns, kRows, 0, 0);
    rig.Select(pMatrix->fixtures, pMatrix);
    CEffectsWnd pane;
    pane.UpdateEffectsList();
    pane.OnSelChanged(pane.ItemOfCode(kEffectMatrixAnim));
    auto *pEditor = qobject_cast<CMatrixEffectWnd *>(pane.Editor());
    QVERIFY(pEditor);
    // QCOMPARE wants both arguments of one type, so the derived effect pointer is cast to the base
    // pointer the generator holds.
    QCOMPARE(pane.Generator().effect, static_cast<CEffect *>(pEditor->Effect()));
    QCOMPARE(pane.Generator().stepCount, pane.Generator().matrixFrames.FrameCount());
    QVERIFY(pane.Generator().stepCount > 0);

    // The preview carries the frames to the fixtures.
    for (int i = 0; i < 3; ++i)
        pEditor->PreviewTick(40);
    // The three ticks add up to 120, the step period a fresh editor has. The loop reads 8 * 4 * 3
    // = 96 channels, three for each fixture, and asks for just one above zero, because which ones
    // are lit depends on the effect.
    int nLit = 0;
    for (int a = 0; a < kColumns * kRows * 3; ++a)
        nLit += rig.rig.Work(0, a) > 0 ? 1 : 0;
    QVERIFY(nLit > 0);
}

// Pins the state right after opening. Later tests build on it, for example on the order of the
// kinds, which they pick by index.
void TestMatrixEditor::opensOnTheMatrix()
{
    SEditor editor;
    CMatrixAnimEffect *pEffect = editor.Effect();
    QCOMPARE(editor.Generator().effect, static_cast<CEffect *>(pEffect));
    QCOMPARE(pEffect->rows, kRows);
    QCOMPARE(pEffect->columns, kColumns);
    QCOMPARE(pEffect->period, 120);
    // Opening generates once by itself, so tests compare with a count they read and not with zero.
    QCOMPARE(editor.Generations(), 1);
    QVERIFY(editor.pWnd->Preview()->IsRunning());
    QCOMPARE(editor.pWnd->Preview()->StepDuration(), 120);
    // Speed and period run against each other. The pairs in these tests fit (21 - speed) * 40:
    // speed 18 gives 3 * 40 = 120.
    QCOMPARE(editor.pWnd->SpeedCtrl()->GetValue(), 18);
    // The size limit comes from the matrix: it is the 8 columns here, not the 4 rows.
    QCOMPARE(editor.pWnd->SizeCtrl()->GetSpinBox()->maximum(), kColumns);
    QCOMPARE(editor.pWnd->Chooser()->GetMaxCount(), 10);
    QCOMPARE(editor.pWnd->Chooser()->GetCount(), pEffect->num);
    QCOMPARE(editor.pWnd->DirectionButton()->size(), QSize(32, 24));
    QVERIFY(!editor.pWnd->DirectionButton()->icon().isNull());
    const QStringList kinds{"Circles", "Rhombus", "Fountain", "Headlight", "Border Lines", "Rainbow", "Wave", "Wave 2"};
    QCOMPARE(editor.pWnd->KindCombo()->count(), kinds.size());
    for (int i = 0; i < kinds.size(); ++i)
        QCOMPARE(editor.pWnd->KindCombo()->itemText(i), kinds.at(i));
    QVERIFY(editor.rig.Show().IsFixturesWindowLocked());
}

// One row per kind, with the combo index first, then which controls must be enabled, then the
// colour count. The kinds with the count control disabled bring their own count: 2 for Fountain
// and Headlight, 3 for Border Lines. The others leave the 5 as it was.
void TestMatrixEditor::controlsPerKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("direction");
    QTest::addColumn<bool>("fade");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("num");
    // The colour count after the change; 5 is the one set before it.
    QTest::addColumn<int>("count");
    QTest::newRow("Circles") << 0 << true << true << true << false << true << 5;
    QTest::newRow("Rhombus") << 1 << true << true << true << false << true << 5;
    QTest::newRow("Fountain") << 2 << false << false << false << true << false << 2;
    QTest::newRow("Headlight") << 3 << true << true << true << false << false << 2;
    QTest::newRow("Border Lines") << 4 << true << false << true << false << false << 3;
    QTest::newRow("Rainbow") << 5 << true << true << true << true << true << 5;
    QTest::newRow("Wave") << 6 << true << true << true << true << true << 5;
    QTest::newRow("Wave 2") << 7 << true << true << true << true << true << 5;
}

void TestMatrixEditor::controlsPerKind()
{
    QFETCH(int, kind);
    QFETCH(bool, direction);
    QFETCH(bool, fade);
    QFETCH(bool, loop);
    QFETCH(bool, vertical);
    QFETCH(bool, num);
    QFETCH(int, count);

    SEditor editor;
    CMatrixEffectWnd &wnd = *editor.pWnd;
    // Start elsewhere so that Circles is a change too.
    wnd.KindCombo()->setCurrentIndex(kind == 5 ? 6 : 5);
    // The kind chosen above is Rainbow or Wave. Both leave the count control enabled, so the 5 is
    // taken over whichever row runs.
    wnd.NumCtrl()->SetValue(5);
    QCOMPARE(editor.Effect()->num, 5);
    const bool bFade = editor.Effect()->fade;
    const int nBefore = editor.Generations();

    wnd.KindCombo()->setCurrentIndex(kind);
    QCOMPARE(editor.Effect()->kind, kind);
    QCOMPARE(wnd.DirectionButton()->isEnabled(), direction);
    QCOMPARE(wnd.FadeBox()->isEnabled(), fade);
    QCOMPARE(wnd.LoopBox()->isEnabled(), loop);
    QCOMPARE(wnd.VerticalBox()->isEnabled(), vertical);
    QCOMPARE(wnd.NumCtrl()->isEnabled(), num);
    // The count lives in three places, the effect, its slider and the swatch row. A forced count
    // must reach all three or they drift apart.
    QCOMPARE(editor.Effect()->num, count);
    QCOMPARE(wnd.NumCtrl()->GetValue(), count);
    QCOMPARE(wnd.Chooser()->GetCount(), count);
    // A control switched off keeps its value.
    QCOMPARE(wnd.FadeBox()->isChecked(), bFade);
    // The forced count is no change of its own: one generation, restarted.
    QCOMPARE(editor.Generations(), nBefore + 1);
    QVERIFY(editor.Generator().stepCount > 0);
}

// A forced count is not undone on leaving the kind: Border Lines sets 3, and Circles goes on with
// 3 instead of the earlier number. The control is enabled again, so the user can then raise it to
// 6, which costs one generation.
void TestMatrixEditor::backToCirclesKeepsTheForcedCount()
{
    SEditor editor;
    CMatrixEffectWnd &wnd = *editor.pWnd;
    wnd.KindCombo()->setCurrentIndex(4);
    QCOMPARE(wnd.Chooser()->GetCount(), 3);
    wnd.KindCombo()->setCurrentIndex(0);
    QCOMPARE(editor.Effect()->num, 3);
    QCOMPARE(wnd.NumCtrl()->GetValue(), 3);
    QCOMPARE(wnd.Chooser()->GetCount(), 3);
    QVERIFY(wnd.NumCtrl()->isEnabled());
    const int nBefore = editor.Generations();
    wnd.NumCtrl()->SetValue(6);
    QCOMPARE(editor.Effect()->num, 6);
    QCOMPARE(wnd.Chooser()->GetCount(), 6);
    QCOMPARE(editor.Generations(), nBefore + 1);
}

// The period says how long a step is shown and not what is in it. So the effect and the running
// preview take the new value while the frames stay. Both ends of the slider are tried: 20 gives 1
// * 40 and 1 gives 20 * 40.
void TestMatrixEditor::speedChangesOnlyThePace()
{
    SEditor editor;
    const int nBefore = editor.Generations();
    editor.pWnd->SpeedCtrl()->SetValue(20);
    QCOMPARE(editor.Effect()->period, 40);
    QCOMPARE(editor.pWnd->Preview()->StepDuration(), 40);
    QCOMPARE(editor.Generations(), nBefore);
    editor.pWnd->SpeedCtrl()->SetValue(1);
    QCOMPARE(editor.Effect()->period, 800);
    QCOMPARE(editor.Generations(), nBefore);
}

void TestMatrixEditor::headlightDirectionReversesTheFrames()
{
    SEditor editor;
    editor.pWnd->KindCombo()->setCurrentIndex(3);
    const QList<QList<RgbwColor>> before = editor.Frames();
    // Guards the comparison below: if all frames were alike, a reversed list would equal the
    // original and the test would prove nothing.
    QVERIFY(before.size() > 2);
    QVERIFY(before.first() != before.at(1));

    const int nBefore = editor.Generations();
    // The editor acts on the press, not on a completed click, so emitting this signal is enough.
    emit editor.pWnd->DirectionButton()->pressed();
    QVERIFY(editor.Effect()->direction);
    QCOMPARE(editor.Generations(), nBefore + 1);
    const QList<QList<RgbwColor>> after = editor.Frames();
    QCOMPARE(after.size(), before.size());
    // Frame 0 must equal the old last frame, frame 1 the one before it, and so on.
    for (int i = 0; i < after.size(); ++i)
        QCOMPARE(after.at(i), before.at(before.size() - 1 - i));
}

// Colours travel both ways: a clicked swatch loads its colour into the picker, and a colour from
// the picker goes to the selected swatches. The first way must not come back as a change.
void TestMatrixEditor::pickerColoursEverySelectedSwatch()
{
    // The test owns the picker and deletes it while the editor is still alive, so it is created on
    // the heap.
    auto *pPicker = new CColorPicker(false, false, false, false);
    SEditor editor(pPicker);
    QCOMPARE(pPicker->GetColor().ucR, editor.Effect()->colours.at(0).ucR);
    QCOMPARE(pPicker->GetColor().ucB, editor.Effect()->colours.at(0).ucB);

    int nBefore = editor.Generations();
    editor.ClickSwatch(1);
    QCOMPARE(pPicker->GetColor().ucG, editor.Effect()->colours.at(1).ucG);
    QCOMPARE(editor.Generations(), nBefore);
    // Control adds to the selection, where the plain click before it replaced it.
    editor.ClickSwatch(4, Qt::ControlModifier);
    QCOMPARE(editor.pWnd->Chooser()->GetSelection(), (QList<int>{1, 4}));

    emit pPicker->colorChanged(10, 20, 30, 0);
    const RgbwColor expected{10, 20, 30, 0};
    QCOMPARE(editor.Effect()->colours.at(1), expected);
    QCOMPARE(editor.Effect()->colours.at(4), expected);
    QCOMPARE(editor.pWnd->Chooser()->GetColor(1), expected);
    QCOMPARE(editor.pWnd->Chooser()->GetColor(4), expected);
    QVERIFY(editor.Effect()->colours.at(0) != expected);
    // Two swatches changed, yet the frames are built once for the whole pick.
    QCOMPARE(editor.Generations(), nBefore + 1);

    // Once the presets panel drops its picker, the editor goes on without.
    delete pPicker;
    nBefore = editor.Generations();
    editor.ClickSwatch(2);
    QCOMPARE(editor.Generations(), nBefore);
}

// The picker is optional. Without one a click still selects, but there is no colour to fetch or
// write, so effect and swatches keep theirs.
void TestMatrixEditor::withoutPickerSwatchesStay()
{
    SEditor editor;
    const QList<RgbwColor> colours = editor.Effect()->colours;
    const int nBefore = editor.Generations();
    editor.ClickSwatch(3);
    QCOMPARE(editor.pWnd->Chooser()->GetSelection(), QList<int>{3});
    QCOMPARE(editor.Effect()->colours, colours);
    for (int i = 0; i < colours.size(); ++i)
        QCOMPARE(editor.pWnd->Chooser()->GetColor(i), colours.at(i));
    QCOMPARE(editor.Generations(), nBefore);
}

void TestMatrixEditor::checksAndSlidersRegenerate_data()
{
    QTest::addColumn<int>("control");
    QTest::newRow("fade") << 0;
    QTest::newRow("loop") << 1;
    QTest::newRow("vertical") << 2;
    QTest::newRow("size") << 3;
    QTest::newRow("intensity") << 4;
}

void TestMatrixEditor::checksAndSlidersRegenerate()
{
    QFETCH(int, control);
    SEditor editor;
    CMatrixEffectWnd &wnd = *editor.pWnd;
    CMatrixAnimEffect *pEffect = editor.Effect();
    // Rainbow is a kind that leaves fade, loop and vertical all enabled, so one set-up serves the
    // box cases.
    wnd.KindCombo()->setCurrentIndex(5);
    const int nBefore = editor.Generations();
    int nExpected = nBefore + 1;
    switch (control) {
    case 0:
        // Setting the opposite of the current value makes a real change whatever the default is;
        // setting the same value would emit no toggle.
        wnd.FadeBox()->setChecked(!pEffect->fade);
        QCOMPARE(pEffect->fade, wnd.FadeBox()->isChecked());
        break;
    case 1:
        wnd.LoopBox()->setChecked(!pEffect->comeBack);
        QCOMPARE(pEffect->comeBack, wnd.LoopBox()->isChecked());
        break;
    case 2:
        wnd.VerticalBox()->setChecked(!pEffect->vertical);
        QCOMPARE(pEffect->vertical, wnd.VerticalBox()->isChecked());
        break;
    case 3:
        wnd.SizeCtrl()->SetValue(5);
        QCOMPARE(pEffect->size, 5);
        break;
    case 4:
        // Intensity is applied to the frames as they are.
        wnd.IntensityCtrl()->SetValue(50);
        QCOMPARE(pEffect->intensity, 50);
        // The generated frames stay in use, so this case expects no new generation.
        nExpected = nBefore;
        break;
    }
    QCOMPARE(editor.Generations(), nExpected);
}

// The macro supplies main with a QApplication, which widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestMatrixEditor)
#include "tst_matrixeditor.moc"
