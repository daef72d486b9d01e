/*
 * Checks the gradient editor from its controls to the channels: pegs are edited on the peg bar or
 * through the colour picker's signal, the effect takes them over, and a preview tick writes the
 * mixed levels to the work buffer. In static mode the targets are spread along the gradient; in
 * dynamic mode they share one colour that moves from peg to peg. init makes a new show for each
 * test and publishes it through a static pointer, which reading a channel depends on.
 */
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "widgets/colorpicker.h"
#include "widgets/gdtimeedit.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/gradienteffect.h"
#include "effects/effecteditorfactory.h"
#include "effects/gradientctrl.h"
#include "effects/gradienteffectwnd.h"
#include "effectsrig.h"
#include "model/profile/profile.h"
#include "model/show/composition.h"

namespace {

// The editor over n fixtures of one layout, one target per fixture, as the
// effects pane opens it.
struct SEditor
{
    // Fixture i starts at address 10 * i. The generator gets its targets before the window is made
    // over it, and without bPicker the window gets a null picker.
    SEditor(CEffectsRig &rig, int nCount, const char *pLayout = "25 26 27", bool bPicker = false, bool bGrey = false)
    {
        pProfile = rig.Builder().Profile(QString::fromLatin1(pLayout));
        for (int i = 0; i < nCount; ++i)
            fixtures.append(rig.Builder().Patch(pProfile, 0, 10 * i));
        rig.Select(fixtures);
        for (CFixture *pFixture : fixtures) {
            generator.targetFixtures.append(pFixture);
            generator.targetBeams.append(0);
        }
        generator.targetCount = nCount;
        if (bPicker)
            pPicker = std::make_unique<CColorPicker>(false, false, true, false);
        pWnd = std::make_unique<CGradientEffectWnd>(&generator, pPicker.get(), bGrey);
        pWnd->resize(640, 240);
        pWnd->show(); // the peg bar lays out its areas on the first resize
    }
    CGradientEffect *Effect() { return pWnd->Effect(); }
    CGradientCtrl *Pegs() { return pWnd->PegBar(); }
    unsigned char Work(int nAddress) { return rig().Show().WorkBuffer(0)[nAddress]; }
    static CEffectsRig &rig() { return *s_pRig; }

    // Borrowed from the test object, set in init and cleared in cleanup. Work() reads through it,
    // so the rig passed to the constructor has to be the same one.
    static CEffectsRig *s_pRig;
    CProfile *pProfile = nullptr;
    QList<CFixture *> fixtures;
    // Members are destroyed from the last up, so the window goes before the picker and the
    // generator it points to.
    CEffectGenerator generator;
    std::unique_ptr<CColorPicker> pPicker;
    std::unique_ptr<CGradientEffectWnd> pWnd;
};

CEffectsRig *SEditor::s_pRig = nullptr;

// A standalone peg bar of a known width, laid out.
struct SPegBar
{
    SPegBar()
    {
        ctrl.resize(420, 90);
        ctrl.show();
    }
    // The x of a position in the peg area.
    int X(double dPosition) const { return ctrl.PegArea().left() + int(double(ctrl.PegArea().width()) * dPosition); }
    CGradientCtrl ctrl;
};

} // namespace

class TestGradientEditor : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so no show state is carried over.
    void init()
    {
        m_pRig = std::make_unique<CEffectsRig>();
        SEditor::s_pRig = m_pRig.get();
    }
    void cleanup()
    {
        SEditor::s_pRig = nullptr;
        m_pRig.reset();
    }

    void staticRampEveryTick();
    void dynamicFadesThroughThePegs();
    void doubleClickInsertsAWhitePeg();
    void middlePegStaysBetweenItsNeighbours();
    void deleteOnlyForMiddlePegsWithAPicker();
    void outOfRangeIndexesAreIgnored_data();
    void outOfRangeIndexesAreIgnored();
    void greyWritesBeamDimmersOnly();
    void cmyIsInvertedWhiteIsNot();
    void pegsTooCloseAndZeroDuration();
    void factoryMakesTheGradientEditor();

private:
    std::unique_ptr<CEffectsRig> m_pRig;
};

// Target i of 4 sits at i / 4 of the ramp from black to white, giving 0, 63, 127 and 191. The last
// stays below 255 because the divisor is the count, not the count less one.
void TestGradientEditor::staticRampEveryTick()
{
    SEditor e(*m_pRig, 4);
    QCOMPARE(e.Pegs()->PegCount(), 2);
    QCOMPARE(e.Pegs()->GetPegColor(0), (RgbwColor{0, 0, 0, 0}));
    QCOMPARE(e.Pegs()->GetPegColor(1), (RgbwColor{255, 255, 255, 0}));
    QCOMPARE(e.Effect()->duration, 10000);
    QCOMPARE(e.generator.targetKind, int(CEffectGenerator::kTargetColor));
    QVERIFY(e.pWnd->StaticButton()->isChecked());
    QVERIFY(!e.pWnd->DeleteButton()->isEnabled());
    QVERIFY(m_pRig->Show().IsFixturesWindowLocked());
    for (int nTick = 0; nTick < 2; ++nTick) {
        e.pWnd->PreviewTick(25);
        for (int i = 0; i < 4; ++i)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(int(e.Work(10 * i + c)), 255 * i / 4);
        // Whatever else wrote there, the next tick writes again.
        m_pRig->Show().WorkBuffer(0)[10] = 200;
    }
}

// The fade takes 10000 ms at 25 ms a tick. The loop makes 399 ticks, up to 9975 ms; the 400th
// completes the frame and shows exact white.
void TestGradientEditor::dynamicFadesThroughThePegs()
{
    SEditor e(*m_pRig, 2);
    e.pWnd->DynamicButton()->click();
    QCOMPARE(e.Effect()->mode, 1);
    QCOMPARE(e.pWnd->PreviewCurrent(), 0);
    QCOMPARE(e.pWnd->PreviewNext(), 1);
    QCOMPARE(e.pWnd->PreviewElapsed(), 0);
    QCOMPARE(e.pWnd->PreviewFrameTime(), 10000);
    for (int k = 1; k < 400; ++k) {
        e.pWnd->PreviewTick(25);
        const unsigned char expected = MixLevel(0, 255, float(25 * k) / 10000.0f);
        QCOMPARE(e.Work(0), expected);
        // Address 12 is the third channel of the second fixture: the targets no longer differ by
        // place.
        QCOMPARE(e.Work(12), expected);
    }
    QVERIFY(e.Work(0) > 250);
    e.pWnd->PreviewTick(25);
    QCOMPARE(int(e.Work(0)), 255);
    // The way from the last peg back to the first is a frame of its own, 40 ms long. After 25 ms
    // it is 25 / 40 = 0.625 done; the next tick passes its end, shows black and starts at peg 0
    // again.
    QCOMPARE(e.pWnd->PreviewFrameTime(), 40);
    e.pWnd->PreviewTick(25);
    QCOMPARE(e.Work(0), MixLevel(255, 0, 25.0f / 40.0f));
    e.pWnd->PreviewTick(25);
    QCOMPARE(int(e.Work(0)), 0);
    QCOMPARE(e.pWnd->PreviewCurrent(), 0);
    QCOMPARE(e.pWnd->PreviewNext(), 1);
    // Back to static: every target its own place again.
    e.pWnd->StaticButton()->click();
    e.pWnd->PreviewTick(25);
    QCOMPARE(int(e.Work(10)), 127);
}

// A click 20 pixels into the area makes a peg at 20 / width, between the end pegs and so with
// index 1. It is selected at once, which is why the colour sent afterwards lands on it.
void TestGradientEditor::doubleClickInsertsAWhitePeg()
{
    SEditor e(*m_pRig, 2, "25 26 27", true);
    const QRect area = e.Pegs()->PegArea();
    QVERIFY(area.width() > 100);
    QTest::mouseDClick(e.Pegs(), Qt::LeftButton, {}, QPoint(area.left() + 20, area.center().y()));
    QCOMPARE(e.Pegs()->PegCount(), 3);
    QCOMPARE(e.Pegs()->SelectedPeg(), 1);
    QCOMPARE(e.Pegs()->GetPegColor(1), (RgbwColor{255, 255, 255, 0}));
    QCOMPARE(e.Pegs()->PegPosition(1), 20.0 / area.width());
    QVERIFY(e.pWnd->DeleteButton()->isEnabled());
    // The new peg reaches the effect with the next change.
    emit e.pPicker->colorChanged(255, 0, 0, 0);
    QCOMPARE(e.Effect()->pegColours.size(), 3);
    QCOMPARE(e.Effect()->pegColours.at(1), (RgbwColor{255, 0, 0, 0}));
    // Delete removes it again.
    e.pWnd->DeleteButton()->click();
    QCOMPARE(e.Effect()->pegColours.size(), 2);
    QVERIFY(!e.pWnd->DeleteButton()->isEnabled());
}

void TestGradientEditor::middlePegStaysBetweenItsNeighbours()
{
    SPegBar bar;
    CGradientCtrl &ctrl = bar.ctrl;
    ctrl.InsertPeg(0.5, RgbwColor{255, 0, 0, 0});
    QSignalSpy moved(&ctrl, &CGradientCtrl::pegMoved);
    const QPoint centre = ctrl.PegRect(1).center();
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, centre);
    QCOMPARE(ctrl.SelectedPeg(), 1);
    QTest::mouseMove(&ctrl, QPoint(ctrl.width() + 50, centre.y()));
    // The point 5 pixels right of the marker's left edge stops 6 short of the next marker, and on
    // the other side 7 past the previous one. Pegs thus keep their order and their indexes.
    QCOMPARE(ctrl.PegRect(1).left() + 5, ctrl.PegRect(2).left() - 6);
    QVERIFY(ctrl.PegPosition(1) < 1.0);
    QTest::mouseMove(&ctrl, QPoint(-50, centre.y()));
    QCOMPARE(ctrl.PegRect(1).left() + 5, ctrl.PegRect(0).right() + 7);
    QVERIFY(ctrl.PegPosition(1) > 0.0);
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, QPoint(-50, centre.y()));
    QCOMPARE(moved.size(), 2);
    QCOMPARE(moved.at(0).at(0).toInt(), 1);

    // Neighbours closer than the markers leave no room: the peg stays.
    const double dStep = 1.0 / ctrl.PegArea().width();
    ctrl.InsertPeg(0.5 - 10 * dStep, RgbwColor{});
    ctrl.InsertPeg(0.5, RgbwColor{0, 255, 0, 0});
    ctrl.InsertPeg(0.5 + 2 * dStep, RgbwColor{});
    // The peg dragged left earlier is still 1, so the three new ones become 2, 3 and 4.
    const int nMiddle = 3;
    QCOMPARE(ctrl.PegPosition(nMiddle), 0.5);
    // The markers overlap here. The left edge belongs to peg 3 alone: the right neighbour's marker
    // starts about 2 pixels further on, and the next check rules out the left one.
    const QPoint press(ctrl.PegRect(nMiddle).left(), ctrl.PegRect(nMiddle).center().y());
    QVERIFY(!ctrl.PegRect(nMiddle - 1).contains(press));
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, press);
    QCOMPARE(ctrl.SelectedPeg(), nMiddle);
    moved.clear();
    QTest::mouseMove(&ctrl, QPoint(press.x() + 30, press.y()));
    QTest::mouseMove(&ctrl, QPoint(press.x() - 30, press.y()));
    QCOMPARE(ctrl.PegPosition(nMiddle), 0.5);
    QCOMPARE(moved.size(), 0);
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, press);
}

void TestGradientEditor::deleteOnlyForMiddlePegsWithAPicker()
{
    {
        // The block closes this editor before the next one opens on the same rig.
        SEditor e(*m_pRig, 2, "25 26 27", true);
        e.Pegs()->InsertPeg(0.5, RgbwColor{});
        for (int nPeg : {0, 2}) {
            e.Pegs()->SetSelectedPeg(nPeg);
            e.pWnd->OnSelPegChanged(nPeg);
            QVERIFY(!e.pWnd->DeleteButton()->isEnabled());
            // Called past the disabled button: the handler itself refuses an end peg too, so three
            // pegs remain.
            e.pWnd->OnDelete();
            QCOMPARE(e.Pegs()->PegCount(), 3);
        }
        e.Pegs()->SetSelectedPeg(1);
        e.pWnd->OnSelPegChanged(1);
        QVERIFY(e.pWnd->DeleteButton()->isEnabled());
        e.pWnd->OnSelPegChanged(-1);
        QVERIFY(!e.pWnd->DeleteButton()->isEnabled());
    }
    // Without a picker, even the middle peg cannot be deleted.
    SEditor e(*m_pRig, 2);
    e.Pegs()->InsertPeg(0.5, RgbwColor{});
    e.Pegs()->SetSelectedPeg(1);
    e.pWnd->OnSelPegChanged(1);
    QVERIFY(!e.pWnd->DeleteButton()->isEnabled());
}

// With three pegs the valid indexes are 0 to 2, so the row named count is the first one past the
// end.
void TestGradientEditor::outOfRangeIndexesAreIgnored_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("count") << 3;
    QTest::newRow("far") << 1000;
}

// Writing and deleting with such an index change nothing, and reading gives four zeros. The pegs
// are compared afterwards to show that no neighbour was hit instead.
void TestGradientEditor::outOfRangeIndexesAreIgnored()
{
    QFETCH(int, index);
    SPegBar bar;
    bar.ctrl.InsertPeg(0.5, RgbwColor{1, 2, 3, 4});
    bar.ctrl.SetPegColor(index, RgbwColor{9, 9, 9, 9});
    QCOMPARE(bar.ctrl.GetPegColor(index), (RgbwColor{0, 0, 0, 0}));
    bar.ctrl.DeletePeg(index);
    QCOMPARE(bar.ctrl.PegCount(), 3);
    QCOMPARE(bar.ctrl.GetPegColor(0), (RgbwColor{0, 0, 0, 0}));
    QCOMPARE(bar.ctrl.GetPegColor(1), (RgbwColor{1, 2, 3, 4}));
    QCOMPARE(bar.ctrl.GetPegColor(2), (RgbwColor{255, 255, 255, 0}));
    bar.ctrl.SetSelectedPeg(index);
    QCOMPARE(bar.ctrl.GetSelectedPegColor(), (RgbwColor{0, 0, 0, 0}));
}

// The picked colour becomes one level, (30 + 61 + 92) / 3 = 61. It goes to the dimmers of both
// beams, channels 0 and 4, although the target names beam 0 alone; the colour channels stay at 0.
void TestGradientEditor::greyWritesBeamDimmersOnly()
{
    SEditor e(*m_pRig, 2, "beams=2 7@0{4:0-255} 25@0 26@0 27@0 7@1{4:0-255} 25@1 26@1 27@1", true, true);
    QVERIFY(e.Effect()->grey);
    QCOMPARE(e.pProfile->beamDimmers.size(), 2);
    e.Pegs()->SetSelectedPeg(0);
    emit e.pPicker->colorChanged(30, 61, 92, 0);
    e.pWnd->PreviewTick(25);
    for (int c = 0; c < 8; ++c)
        QCOMPARE(int(e.Work(c)), c % 4 == 0 ? (30 + 61 + 92) / 3 : 0);
}

// The colour channels get 255 minus the picked value, so 10, 20 and 30 give 245, 235 and 225,
// while white stays 40. Target 0 lies exactly on peg 0, so no mixing changes the numbers.
void TestGradientEditor::cmyIsInvertedWhiteIsNot()
{
    SEditor e(*m_pRig, 2, "28 29 30 31", true);
    QVERIFY(e.pProfile->bCmy);
    QVERIFY(e.Effect()->hasWhite);
    e.Pegs()->SetSelectedPeg(0);
    emit e.pPicker->colorChanged(10, 20, 30, 40);
    e.pWnd->PreviewTick(25);
    QCOMPARE(int(e.Work(0)), 245);
    QCOMPARE(int(e.Work(1)), 235);
    QCOMPARE(int(e.Work(2)), 225);
    QCOMPARE(int(e.Work(3)), 40);
}

void TestGradientEditor::pegsTooCloseAndZeroDuration()
{
    SEditor e(*m_pRig, 2);
    e.pWnd->DurationEdit()->SetTime(QTime(0, 0, 1, 0));
    QCOMPARE(e.Effect()->duration, 1000);
    // In 1000 ms these pegs stand at 10 and 20 ms. Gaps of 10 ms come out as frames of 0 ms, which
    // the fade cannot divide by.
    e.Pegs()->InsertPeg(0.01, RgbwColor{255, 0, 0, 0});
    e.Pegs()->InsertPeg(0.02, RgbwColor{0, 255, 0, 0});
    e.pWnd->DynamicButton()->click();
    QCOMPARE(e.Effect()->frameDurations.value(1), 0);
    // A frame without time shows the next frame at once.
    QCOMPARE(e.pWnd->PreviewFrameTime(), 0);
    e.pWnd->PreviewTick(25);
    // The frame from peg 1 has no time either, so the level is already that of peg 2, green.
    QCOMPARE(e.pWnd->PreviewCurrent(), 1);
    QCOMPARE(int(e.Work(0)), 0);
    QCOMPARE(int(e.Work(1)), 255);
    for (int i = 0; i < 200; ++i)
        e.pWnd->PreviewTick(25);
    e.pWnd->DurationEdit()->SetTime(QTime(0, 0, 0, 0));
    // A duration of 0 is raised to 40 ms in the effect and the bar alike.
    QCOMPARE(e.Effect()->duration, 40);
    QCOMPARE(e.Pegs()->Duration(), 40);
    for (int i = 0; i < 20; ++i)
        e.pWnd->PreviewTick(25);
    e.Pegs()->repaint();
}

// The generator is declared first so that it outlives the window. A null picker still gives an
// editor, and the flag true arrives in the effect as grey.
void TestGradientEditor::factoryMakesTheGradientEditor()
{
    CEffectGenerator generator;
    std::unique_ptr<CEffectWnd> pWnd(
        CEffectEditorFactory::Create(kEffectGradient, &generator, nullptr, nullptr, true, nullptr));
    auto *pGradient = qobject_cast<CGradientEffectWnd *>(pWnd.get());
    QVERIFY(pGradient);
    QVERIFY(pGradient->Effect()->grey);
}

QTEST_MAIN(TestGradientEditor)
#include "tst_gradienteditor.moc"
