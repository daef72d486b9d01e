/*
 * Checks the pan/tilt effect editor: its default state, its controls and actions, and above all
 * when it generates steps. A change made while the editor is stopped merely marks the effect as
 * out of date; a change made while it plays generates at once, and both Play and the effects
 * window's GenerateSteps bring a marked effect up to date first. A shared helper patches three
 * heads, fills the generator's targets and opens the editor on it. Sample counts are points times
 * samples per segment, and the total time is that count times the step time.
 */
#include <QAction>
#include <QRadioButton>
#include <QtTest>

#include "widgets/gdtimeedit.h"
#include "widgets/sliderctrl.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/pantilteffect.h"
#include "effects/effecteditorfactory.h"
#include "effects/effectswnd.h"
#include "effects/pantilteffectwnd.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltwnd.h"
#include "effectsrig.h"
#include "model/show/scene.h"
#include "pantiltrig.h"
#include "pointerfake.h"
#include "scriptedprompts.h"

namespace {

// The editor over three selected 8-bit moving heads, as the effects pane
// opens it.
struct SEditor
{
    // Patches the heads at addresses 0, 10 and 20 and enters each with pan/tilt group 0. The two
    // target lists run in parallel and targetCount must match their length; all three are filled
    // before the editor is built on the generator.
    explicit SEditor(CEffectsRig &rig)
    {
        CShowBuilder &b = rig.Builder();
        CProfile *pHead = b.Profile(QStringLiteral("1 2 7"));
        QList<CFixture *> heads;
        for (int i = 0; i < 3; ++i)
            heads.append(b.Patch(pHead, 0, 10 * i));
        rig.Select(heads);
        for (CFixture *pFixture : heads) {
            generator.targetFixtures.append(pFixture);
            generator.targetBeams.append(0);
        }
        generator.targetCount = 3;
        pWnd = std::make_unique<CPanTiltEffectWnd>(&generator);
    }
    CPanTiltEffect *Effect() { return pWnd->Effect(); }
    int Generations() const { return generator.GenerationCount(); }
    CPanTiltGrid *Grid() { return pWnd->Control()->Grid(); }

    // Declared before the editor, which keeps a pointer to it, and therefore destroyed after it.
    CEffectGenerator generator;
    std::unique_ptr<CPanTiltEffectWnd> pWnd;
};

// Renders at one fixed size, so that an action's icon and a picture from the resources can be
// compared pixel by pixel.
QImage IconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(32, 24)).toImage();
}

QImage Picture(const QString &strName)
{
    return IconImage(QIcon(QStringLiteral(":/GDProject/Images/Icons/") + strName + QStringLiteral(".png")));
}

} // namespace

class TestPanTiltEditor : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheDefaultFigure();
    void playGeneratesOnceThenOnChange();
    void curvesWithSixPoints();
    void randomCancelledKeepsThePoints();
    void precisionTenGivesFortySamples();
    void stepTimeZeroShowsFortyMs();
    void startModeSetsTheStartSample();
    void directionIconFollowsReverse();
    void modeActionsAreExclusive();
    void effectsWindowGeneratesBeforeSteps();
};

void TestPanTiltEditor::opensOnTheDefaultFigure()
{
    CEffectsRig rig;
    SEditor e(rig);
    QCOMPARE(e.generator.effect, static_cast<CEffect *>(e.Effect()));
    QCOMPARE(e.Effect()->figure, int(kFigureLines));
    QCOMPARE(e.Effect()->pointCount, 4);
    // 4 points with 2 samples a segment make 8 samples, and at one second a step the total below
    // is 8 seconds.
    QCOMPARE(e.Effect()->sampleCount, 8);
    QVERIFY(!e.Effect()->is16Bit);
    QCOMPARE(e.pWnd->StepTimeEdit()->GetTime(), QTime(0, 0, 1, 0));
    QCOMPARE(e.pWnd->TotalTimeEdit()->GetTime(), QTime(0, 0, 8, 0));
    QVERIFY(!e.pWnd->TotalTimeEdit()->isEnabled());
    QVERIFY(!e.pWnd->Control()->FinePanCtrl());
    QVERIFY(!e.pWnd->Control()->FineTiltCtrl());
    QCOMPARE(e.pWnd->Control()->stepTime, 1000);
    QVERIFY(e.pWnd->KindButton(kFigureLines)->isChecked());
    // Opening the editor generates nothing; it just leaves the effect marked.
    QVERIFY(e.pWnd->NeedsGeneration());
    QCOMPARE(e.Generations(), 0);
    QVERIFY(e.pWnd->ModeAction(kGridDefault)->isChecked());
    // The control shows point 0.
    QCOMPARE(e.pWnd->Control()->PanCtrl()->GetValue(), 54612 >> 8);
    QCOMPARE(e.pWnd->Control()->TiltCtrl()->GetValue(), 32767 >> 8);
}

void TestPanTiltEditor::playGeneratesOnceThenOnChange()
{
    CEffectsRig rig;
    SEditor e(rig);
    e.pWnd->Play();
    QVERIFY(e.pWnd->Playing());
    QCOMPARE(e.Generations(), 1);
    QVERIFY(!e.pWnd->NeedsGeneration());
    QVERIFY(e.pWnd->Control()->PreviewRunning());
    QCOMPARE(IconImage(e.pWnd->PlayAction()->icon()), Picture(QStringLiteral("Stop")));
    // Playing: every change regenerates at once.
    e.pWnd->PhiCtrl()->SetValue(20);
    QCOMPARE(e.Effect()->phasing, 20);
    QCOMPARE(e.Generations(), 2);
    e.pWnd->SwitchDirection();
    QCOMPARE(e.Generations(), 3);
    QVERIFY(!e.pWnd->NeedsGeneration());
    // The preview ticks only while playing.
    e.pWnd->PreviewTick(25);
    QCOMPARE(e.pWnd->Control()->Elapsed(), 25);

    // Play is a toggle: called while playing it stops, and it does not generate.
    e.pWnd->Play();
    QVERIFY(!e.pWnd->Playing());
    QCOMPARE(IconImage(e.pWnd->PlayAction()->icon()), Picture(QStringLiteral("Play")));
    // This tick comes after the stop, so the elapsed time stays at the 25 ms of the earlier one.
    e.pWnd->PreviewTick(25);
    QCOMPARE(e.pWnd->Control()->Elapsed(), 25);
    // Stopped: changes only mark the effect.
    e.pWnd->PhiCtrl()->SetValue(30);
    e.pWnd->PrecCtrl()->SetValue(3);
    QCOMPARE(e.Generations(), 3);
    QVERIFY(e.pWnd->NeedsGeneration());
    // Two changes were made since the stop, yet one generation covers both. It gives 4 points * 3
    // samples = 12 steps.
    e.pWnd->Play();
    QCOMPARE(e.Generations(), 4);
    QCOMPARE(e.generator.stepCount, 12);
}

void TestPanTiltEditor::curvesWithSixPoints()
{
    CEffectsRig rig;
    CScriptedPrompts prompts;
    SEditor e(rig);
    // Queued before the click, because the click itself asks for the number of points.
    prompts.AnswerInt(QStringLiteral("Curves"), 6);
    e.pWnd->KindButton(kFigureCurves)->click();
    QCOMPARE(prompts.Questions().size(), 1);
    QCOMPARE(prompts.Questions().at(0).strText, QStringLiteral("Nb pts :"));
    QCOMPARE(prompts.Questions().at(0).strDetail, QStringLiteral("2..10"));
    CPanTiltEffect *pEffect = e.Effect();
    QCOMPARE(pEffect->figure, int(kFigureCurves));
    QCOMPARE(pEffect->pointCount, 6);
    // 6 points * 2 samples a segment.
    QCOMPARE(pEffect->sampleCount, 12);
    QCOMPARE(pEffect->pointsX.at(0), 54612);
    QCOMPARE(pEffect->pointsY.at(0), 32767);
    // Every sample lies on the circle, the in-between ones too (a straight
    // chord would pass 2900 units inside it).
    for (int i = 0; i < pEffect->sampleCount; ++i) {
        // The centre is 32767.5 on both axes and the radius 21845, a third of the 65535 range. The
        // tolerance of 40 leaves room for rounding to whole units.
        const double d = std::hypot(pEffect->samplesX.at(i) - 32767.5, pEffect->samplesY.at(i) - 32767.5);
        QVERIFY2(std::abs(d - 21845) < 40, qPrintable(QString::number(d)));
    }
    QCOMPARE(e.Grid()->PointPixels().size(), 6);
    QCOMPARE(e.Grid()->SamplePixels().size(), 12);
    QCOMPARE(e.pWnd->TotalTimeEdit()->GetTime(), QTime(0, 0, 12, 0));
    QVERIFY(e.pWnd->NeedsGeneration());
}

void TestPanTiltEditor::randomCancelledKeepsThePoints()
{
    CEffectsRig rig;
    CScriptedPrompts prompts;
    SEditor e(rig);
    prompts.AnswerInt(QStringLiteral("Curves"), 6);
    e.pWnd->KindButton(kFigureCurves)->click();
    const QList<int> xs = e.Effect()->pointsX;
    const QList<int> ys = e.Effect()->pointsY;
    // A cancelled prompt still switches the kind of figure, but the six points of the circle stay
    // where they are.
    prompts.AnswerCancel(EPromptKind::Int, QStringLiteral("Random"));
    e.pWnd->KindButton(kFigureRandom)->click();
    QCOMPARE(e.Effect()->figure, int(kFigureRandom));
    QCOMPARE(e.Effect()->pointsX, xs);
    QCOMPARE(e.Effect()->pointsY, ys);
    // From the next resample on, straight segments.
    e.pWnd->PrecCtrl()->SetValue(2);
    e.pWnd->PrecCtrl()->SetValue(3);
    // 6 points * 3 samples = 18. Sample 0 is point 0, so sample 1 lies a third of the way to point
    // 1, computed in whole numbers.
    QCOMPARE(e.Effect()->sampleCount, 18);
    QCOMPARE(e.Effect()->samplesX.at(1), xs.at(0) + (xs.at(1) - xs.at(0)) / 3);
    QCOMPARE(e.Effect()->samplesY.at(1), ys.at(0) + (ys.at(1) - ys.at(0)) / 3);
}

void TestPanTiltEditor::precisionTenGivesFortySamples()
{
    CEffectsRig rig;
    SEditor e(rig);
    e.pWnd->PrecCtrl()->SetValue(10);
    QCOMPARE(e.Effect()->samplesPerSegment, 10);
    // 4 points * 10 samples = 40 steps: 40 seconds at one second a step, and 80 seconds, or 1:20,
    // once the step takes two.
    QCOMPARE(e.Effect()->sampleCount, 40);
    QCOMPARE(e.Grid()->SamplePixels().size(), 40);
    QCOMPARE(e.pWnd->TotalTimeEdit()->GetTime(), QTime(0, 0, 40, 0));
    e.pWnd->StepTimeEdit()->SetTime(QTime(0, 0, 2, 0));
    QCOMPARE(e.Effect()->stepTime, 2000);
    QCOMPARE(e.pWnd->TotalTimeEdit()->GetTime(), QTime(0, 1, 20, 0));
}

void TestPanTiltEditor::stepTimeZeroShowsFortyMs()
{
    CEffectsRig rig;
    SEditor e(rig);
    // A step time of zero is raised to 40 ms, and the field, the effect and the control's preview
    // must agree on that. The total is 8 * 40 = 320 ms.
    e.pWnd->StepTimeEdit()->SetTime(QTime(0, 0, 0, 0));
    QCOMPARE(e.pWnd->StepTimeEdit()->GetTime(), QTime(0, 0, 0, 40));
    QCOMPARE(e.Effect()->stepTime, 40);
    QCOMPARE(e.pWnd->Control()->stepTime, 40);
    QCOMPARE(e.pWnd->TotalTimeEdit()->GetTime(), QTime(0, 0, 0, 320));
}

void TestPanTiltEditor::startModeSetsTheStartSample()
{
    CEffectsRig rig;
    CPointerFake pointer;
    SEditor e(rig);
    e.pWnd->PrecCtrl()->SetValue(3);
    e.pWnd->ModeAction(kGridStart)->trigger();
    QCOMPARE(e.Grid()->Mode(), int(kGridStart));
    // This pixel is point 2 of the default figure, its leftmost.
    SendMouse(e.Grid(), QEvent::MouseButtonPress, QPoint(42, 128));
    QCOMPARE(e.Grid()->StartPoint(), 2);
    // The start is kept as a sample index: point 2 * 3 samples a segment = 6.
    QCOMPARE(e.Effect()->startSample, 6);
    // The steps begin there.
    e.pWnd->Play();
    // The first byte belongs to step 0, which has to come from sample 6 and not from sample 0. The
    // cast to char matches what QByteArray stores.
    QCOMPARE(e.generator.baPanCoarse.at(0), char(e.Effect()->samplesX.at(6) >> 8));
}

void TestPanTiltEditor::directionIconFollowsReverse()
{
    CEffectsRig rig;
    SEditor e(rig);
    QCOMPARE(IconImage(e.pWnd->DirectionAction()->icon()), Picture(QStringLiteral("DirLeft")));
    // Each trigger flips the flag, so the expected values alternate from the initial false.
    for (bool bReverse : {true, false, true}) {
        e.pWnd->DirectionAction()->trigger();
        QCOMPARE(e.Effect()->reverse, bReverse);
        QCOMPARE(IconImage(e.pWnd->DirectionAction()->icon()),
                 Picture(bReverse ? QStringLiteral("DirRight") : QStringLiteral("DirLeft")));
    }
}

void TestPanTiltEditor::modeActionsAreExclusive()
{
    CEffectsRig rig;
    SEditor e(rig);
    // The default mode is already checked when the editor opens, so it comes last, where choosing
    // it is a real switch.
    for (int nMode : {kGridMove, kGridAdd, kGridRemove, kGridStart, kGridDefault}) {
        e.pWnd->ModeAction(nMode)->trigger();
        QCOMPARE(e.Grid()->Mode(), nMode);
        // The five modes are numbered 0 to 4 and double as the index of their action.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(e.pWnd->ModeAction(i)->isChecked(), i == nMode);
    }
}

void TestPanTiltEditor::effectsWindowGeneratesBeforeSteps()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    // The scene the steps go into has to be there before GenerateSteps is called.
    rig.rig.Scene(QStringLiteral("S"));
    CProfile *pHead = b.Profile(QStringLiteral("1 2 7"));
    CFixture *pA = b.Patch(pHead, 0, 0);
    CFixture *pB = b.Patch(pHead, 0, 10);
    rig.Select({pA, pB});
    QVERIFY(CEffectEditorFactory::Has(kEffectPanTilt));

    CEffectsWnd wnd;
    wnd.UpdateEffectsList();
    // Selecting the entry is what puts the pan/tilt editor into the window; the cast below gives
    // null for an editor of another kind.
    wnd.OnSelChanged(wnd.ItemOfCode(kEffectPanTilt));
    auto *pEditor = qobject_cast<CPanTiltEffectWnd *>(wnd.Editor());
    QVERIFY(pEditor);
    pEditor->PrecCtrl()->SetValue(3);
    // The precision change is still pending here. Steps made without generating first would be the
    // old 8 and not 4 * 3 = 12.
    QVERIFY(pEditor->NeedsGeneration());
    const CEffectGenerator *pGenerator = pEditor->generator;
    // Compared with a count taken just before, since the window may have generated earlier.
    const int nBefore = pGenerator->GenerationCount();
    wnd.GenerateSteps();
    QVERIFY(pGenerator->GenerationCount() > nBefore);
    QCOMPARE(pGenerator->stepCount, 12);
    CScene *pScene = rig.Show().pCurrentScene;
    QVERIFY(pScene);
    QCOMPARE(pScene->Steps().size(), 12);
}

QTEST_MAIN(TestPanTiltEditor)
#include "tst_pantilteditor.moc"
