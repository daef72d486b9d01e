/*
 * Drives the matrix text editor through its widgets: text line, font button, direction pad,
 * offsets, swatches and sliders. SEditor opens the window on a matrix rig, and the tests then
 * compare the effect's fields, the generated frames and the generation count. An edit that alters
 * the picture must regenerate once, however many fields it touches; speed and intensity must not
 * regenerate at all. One test goes through the effects pane instead and looks for light on the
 * output.
 */
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <algorithm>

#include "widgets/colorchooser.h"
#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/matrixtexteffect.h"
#include "effects/matrixpreviewwnd.h"
#include "effects/texteffectwnd.h"
#include "matrixrig.h"
#include "model/tradtable.h"
#include "scriptedprompts.h"

namespace {

struct SEditor : CMatrixEditorRig<CTextEffectWnd>
{
    using CMatrixEditorRig::CMatrixEditorRig;
    CMatrixTextEffect *Effect() { return pWnd->Effect(); }
    // A click on one arm (or the middle) of the 100 x 100 direction pad.
    void ClickDirection(eDirection eDir)
    {
        // The table is indexed by eDirection, so its order has to follow the enum: middle, left,
        // right, up, down. Widget y grows downwards, which puts up at y = 20.
        static const QPoint points[] = {{50, 50}, {20, 50}, {80, 50}, {50, 20}, {50, 80}};
        QTest::mouseClick(pWnd->DirectionCtrl(), Qt::LeftButton, Qt::NoModifier, points[eDir]);
    }
};

// A colour as the text canvas of 5-6-5 pixels gives it back.
RgbwColor ThroughRgb16(const RgbwColor &colour)
{
    // Red and blue keep five bits and green six, so many colours come back changed; red 200, for
    // one, falls between the levels 198 and 206. Sending the expected colour through the same
    // format spares the tests a rounding rule of their own. White has no place in the format and
    // is returned as 0.
    QImage image(1, 1, QImage::Format_RGB16);
    image.fill(QColor(colour.ucR, colour.ucG, colour.ucB));
    const QColor back = image.pixelColor(0, 0);
    return RgbwColor{static_cast<unsigned char>(back.red()), static_cast<unsigned char>(back.green()),
                     static_cast<unsigned char>(back.blue()), 0};
}

} // namespace

class TestTextEditor : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTheDefaultText();
    void opensFromThePane();
    void directionLocksItsOffset_data();
    void directionLocksItsOffset();
    void offsetsRegenerate();
    void emptyTextIsOneFillFrame();
    void fontQuestion_data();
    void fontQuestion();
    void twoSwatchesSetTextAndFill();
    void speedChangesOnlyThePace();
};

void TestTextEditor::opensWithTheDefaultText()
{
    SEditor editor;
    CMatrixTextEffect *pEffect = editor.Effect();
    QCOMPARE(editor.Generator().effect, static_cast<CEffect *>(pEffect));
    QCOMPARE(pEffect->text, GetTradString(kTextEnterYourText));
    QCOMPARE(editor.pWnd->TextEdit()->text(), GetTradString(kTextEnterYourText));
    QCOMPARE(pEffect->direction, 0);
    QCOMPARE(editor.pWnd->DirectionCtrl()->Direction(), DirCenter);
    QCOMPARE(editor.pWnd->Chooser()->GetColor(0), (RgbwColor{255, 255, 255, 0}));
    QCOMPARE(editor.pWnd->Chooser()->GetColor(1), (RgbwColor{0, 0, 0, 0}));
    QCOMPARE(editor.pWnd->SpeedCtrl()->GetValue(), 8);
    QCOMPARE(editor.pWnd->HorzOffsetBox()->minimum(), -8);
    QCOMPARE(editor.pWnd->HorzOffsetBox()->maximum(), 8);
    QCOMPARE(editor.pWnd->VertOffsetBox()->minimum(), -4);
    QCOMPARE(editor.pWnd->VertOffsetBox()->maximum(), 4);
    QVERIFY(editor.pWnd->HorzOffsetBox()->isEnabled());
    QVERIFY(editor.pWnd->VertOffsetBox()->isEnabled());
    QCOMPARE(editor.pWnd->FontButton()->size(), QSize(32, 32));
    QVERIFY(!editor.pWnd->FontButton()->icon().isNull());
    // Still text: one frame, generated once, playing.
    QCOMPARE(editor.Generations(), 1);
    QCOMPARE(editor.Generator().stepCount, 1);
    QVERIFY(editor.pWnd->Preview()->IsRunning());
    QVERIFY(editor.rig.Show().IsFixturesWindowLocked());
    // Light letters on black: the top of the letters on four rows.
    const QList<RgbwColor> frame = editor.Frames().value(0);
    QVERIFY(frame.contains(RgbwColor{0, 0, 0, 0}));
    // Red above 100 is enough, rather than 255, so glyph pixels that are only partly covered count
    // as lit too.
    QVERIFY(std::any_of(frame.begin(), frame.end(), [](const RgbwColor &c) { return c.ucR > 100 && c.ucW == 0; }));
}

void TestTextEditor::opensFromThePane()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    rig.rig.Scene(QStringLiteral("S"));
    CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("25 26 27")), 8, 4, 0, 0);
    // Scene, patch and selection are in place before the pane builds its list and an item is
    // chosen. The cast further down yields null if the pane opened another kind of editor, so it
    // is checked before use.
    rig.Select(pMatrix->fixtures, pMatrix);
    CEffectsWnd pane;
    pane.UpdateEffectsList();
    pane.OnSelChanged(pane.ItemOfCode(kEffectMatrixText));
    auto *pEditor = qobject_cast<CTextEffectWnd *>(pane.Editor());
    QVERIFY(pEditor);
    QCOMPARE(pane.Generator().effect, static_cast<CEffect *>(pEditor->Effect()));
    pEditor->PreviewTick(40);
    int nLit = 0;
    // The 8 x 4 fixtures of three channels fill addresses 0 to 95. Which of them light up depends
    // on the font, so the test asks only that some do.
    for (int a = 0; a < 8 * 4 * 3; ++a)
        nLit += rig.rig.Work(0, a) > 0 ? 1 : 0;
    QVERIFY(nLit > 0);
}

void TestTextEditor::directionLocksItsOffset_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("left") << int(DirLeft) << false << true;
    QTest::newRow("right") << int(DirRight) << false << true;
    QTest::newRow("up") << int(DirUp) << true << false;
    QTest::newRow("down") << int(DirDown) << true << false;
}

void TestTextEditor::directionLocksItsOffset()
{
    QFETCH(int, direction);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);

    SEditor editor;
    CTextEffectWnd &wnd = *editor.pWnd;
    // Both offsets start away from 0, so zeroing one is visible and the other can be seen to
    // survive. For left, the horizontal 3 becomes 0 and the vertical -2 stays.
    wnd.HorzOffsetBox()->setValue(3);
    wnd.VertOffsetBox()->setValue(-2);
    QCOMPARE(editor.Effect()->horizontalOffset, 3);
    QCOMPARE(editor.Effect()->verticalOffset, -2);

    int nBefore = editor.Generations();
    editor.ClickDirection(eDirection(direction));
    QCOMPARE(editor.Effect()->direction, direction);
    // The zeroed offset is part of the one regeneration.
    QCOMPARE(editor.Generations(), nBefore + 1);
    QCOMPARE(wnd.HorzOffsetBox()->isEnabled(), horizontal);
    QCOMPARE(wnd.VertOffsetBox()->isEnabled(), vertical);
    QCOMPARE(editor.Effect()->horizontalOffset, horizontal ? 3 : 0);
    QCOMPARE(wnd.HorzOffsetBox()->value(), horizontal ? 3 : 0);
    QCOMPARE(editor.Effect()->verticalOffset, vertical ? -2 : 0);
    QCOMPARE(wnd.VertOffsetBox()->value(), vertical ? -2 : 0);
    // Moving text takes more than one frame; back in the middle, the count has to fall to 1 again.
    QVERIFY(editor.Generator().stepCount > 1);

    // Still again: both free, the zeroed one at 0.
    nBefore = editor.Generations();
    editor.ClickDirection(DirCenter);
    QCOMPARE(editor.Effect()->direction, 0);
    QCOMPARE(editor.Generations(), nBefore + 1);
    QVERIFY(wnd.HorzOffsetBox()->isEnabled());
    QVERIFY(wnd.VertOffsetBox()->isEnabled());
    QCOMPARE(wnd.HorzOffsetBox()->value(), horizontal ? 3 : 0);
    QCOMPARE(wnd.VertOffsetBox()->value(), vertical ? -2 : 0);
    QCOMPARE(editor.Generator().stepCount, 1);
}

void TestTextEditor::offsetsRegenerate()
{
    SEditor editor;
    // This copy of the frame is taken before the first change. Comparing with it shows that the
    // offset reaches the pixels and not just the effect's field.
    const QList<RgbwColor> before = editor.Frames().value(0);
    const int nBefore = editor.Generations();
    editor.pWnd->HorzOffsetBox()->setValue(2);
    QCOMPARE(editor.Effect()->horizontalOffset, 2);
    QCOMPARE(editor.Generations(), nBefore + 1);
    QVERIFY(editor.Frames().value(0) != before);
    editor.pWnd->VertOffsetBox()->setValue(1);
    QCOMPARE(editor.Effect()->verticalOffset, 1);
    QCOMPARE(editor.Generations(), nBefore + 2);
}

void TestTextEditor::emptyTextIsOneFillFrame()
{
    auto *pPicker = new CColorPicker(false, false, false, false);
    SEditor editor(pPicker);
    editor.ClickSwatch(1);
    // The effect's fill colour keeps the white level 77, but the 5-6-5 canvas can't carry it, so
    // the frame is expected with white 0.
    const RgbwColor fill{200, 100, 50, 77};
    emit pPicker->colorChanged(fill.ucR, fill.ucG, fill.ucB, fill.ucW);
    QCOMPARE(editor.Effect()->fillColour, fill);

    const int nBefore = editor.Generations();
    // Select all and Delete empty the line in a single edit, which is why one generation is
    // expected; deleting letter by letter would change the text several times.
    QTest::keyClick(editor.pWnd->TextEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor.pWnd->TextEdit(), Qt::Key_Delete);
    QCOMPARE(editor.Effect()->text, QString());
    QCOMPARE(editor.Generations(), nBefore + 1);
    const QList<QList<RgbwColor>> frames = editor.Frames();
    // The count is checked before first() is used below, as first() must not be called on an empty
    // list.
    QCOMPARE(frames.size(), 1);
    const RgbwColor expected = ThroughRgb16(fill);
    for (const RgbwColor &pixel : frames.first())
        QCOMPARE(pixel, expected);
    delete pPicker;
}

void TestTextEditor::fontQuestion_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("cancelled") << false;
    QTest::newRow("accepted") << true;
}

void TestTextEditor::fontQuestion()
{
    QFETCH(bool, accept);
    SEditor editor;
    // The answer has to be queued before the button is pressed, since the font question is asked
    // while that signal is handled.
    CScriptedPrompts prompts;
    QFont chosen(QStringLiteral("DejaVu Sans"), 14);
    chosen.setBold(true);
    if (accept)
        prompts.AnswerFont(QString(), chosen);
    else
        prompts.AnswerCancel(EPromptKind::Font, QString());
    const QFont before = editor.Effect()->font;
    const int nBefore = editor.Generations();
    emit editor.pWnd->FontButton()->pressed();
    // One question and no unused answer together show that the queued answer was the one consumed.
    // Cancelling must leave both the font and the generation count as they were.
    QCOMPARE(prompts.Questions().size(), 1);
    QCOMPARE(prompts.UnusedAnswers(), 0);
    QCOMPARE(editor.Effect()->font, accept ? chosen : before);
    QCOMPARE(editor.Generations(), nBefore + (accept ? 1 : 0));
}

void TestTextEditor::twoSwatchesSetTextAndFill()
{
    auto *pPicker = new CColorPicker(false, false, false, false);
    SEditor editor(pPicker);
    // The picker starts on the text colour.
    QCOMPARE(int(pPicker->GetColor().ucR), 255);
    editor.ClickSwatch(0);
    editor.ClickSwatch(1, Qt::ControlModifier);
    QCOMPARE(editor.pWnd->Chooser()->GetSelection(), (QList<int>{0, 1}));
    const int nBefore = editor.Generations();
    const RgbwColor colour{0, 128, 255, 0};
    // Both selected swatches take the colour in one go, so text and fill change with a single
    // generation. The effect keeps the exact 0, 128, 255; only rendered pixels are reduced to
    // 5-6-5.
    emit pPicker->colorChanged(colour.ucR, colour.ucG, colour.ucB, colour.ucW);
    QCOMPARE(editor.Effect()->textColour, colour);
    QCOMPARE(editor.Effect()->fillColour, colour);
    QCOMPARE(editor.pWnd->Chooser()->GetColor(0), colour);
    QCOMPARE(editor.pWnd->Chooser()->GetColor(1), colour);
    QCOMPARE(editor.Generations(), nBefore + 1);
    delete pPicker;
    // Without its picker the editor changes nothing on a swatch click.
    editor.ClickSwatch(0);
    QCOMPARE(editor.Generations(), nBefore + 1);
}

void TestTextEditor::speedChangesOnlyThePace()
{
    SEditor editor;
    const int nBefore = editor.Generations();
    editor.pWnd->SpeedCtrl()->SetValue(10);
    // The pairs tested here fit (11 - speed) * 40 ms: 10 gives 40 and 1 gives 400.
    QCOMPARE(editor.Effect()->period, 40);
    QCOMPARE(editor.pWnd->Preview()->StepDuration(), 40);
    editor.pWnd->SpeedCtrl()->SetValue(1);
    QCOMPARE(editor.Effect()->period, 400);
    QCOMPARE(editor.Generations(), nBefore);
    // Intensity is stored in the effect but, like the speed, must not cost new frames.
    editor.pWnd->IntensityCtrl()->SetValue(50);
    QCOMPARE(editor.Effect()->intensity, 50);
    QCOMPARE(editor.Generations(), nBefore);
}

// The test class is declared in this .cpp with Q_OBJECT, so its moc output has to be included
// here, after the class.
QTEST_MAIN(TestTextEditor)
#include "tst_texteditor.moc"
