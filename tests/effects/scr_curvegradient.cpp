/*
 * Opens the gradient editor and the curve editor on a few patched fixtures, takes a screenshot of
 * each and checks single pixels of it. Both cases run in the same order: patch and select the
 * fixtures, name the same ones as the generator's targets, build the editor on that generator,
 * change it, then shoot. Most positions are asked from the control under test, while the expected
 * colours are fixed numbers.
 */
#include <QCheckBox>
#include <QPixmap>
#include <QtTest>

#include "effects/core/curveeffect.h"
#include "effects/core/effectgenerator.h"
#include "effects/curveeffectwnd.h"
#include "effects/drawcurvectrl.h"
#include "effects/gradientctrl.h"
#include "effects/gradienteffectwnd.h"
#include "effectsrig.h"
#include "screenshot.h"

namespace {

// Fills three fields that belong together: entry i of targetFixtures and entry i of targetBeams
// describe one target, with beam 0 throughout. The lists are appended to but the count is
// overwritten, so the generator must come in empty: two calls with 4 fixtures each would leave 8
// entries and a count of 4.
void AddTargets(CEffectGenerator &generator, const QList<CFixture *> &fixtures)
{
    for (CFixture *pFixture : fixtures) {
        generator.targetFixtures.append(pFixture);
        generator.targetBeams.append(0);
    }
    generator.targetCount = int(fixtures.size());
}

} // namespace

class ScrCurveGradient : public QObject
{
    Q_OBJECT

private slots:
    void gradientWithARedMiddle();
    void curveWithACheckedSine();
};

void ScrCurveGradient::gradientWithARedMiddle()
{
    CEffectsRig rig;
    CProfile *pProfile = rig.Builder().Profile(QStringLiteral("25 26 27"));
    QList<CFixture *> fixtures;
    for (int i = 0; i < 4; ++i)
        fixtures.append(rig.Builder().Patch(pProfile, 0, 3 * i));
    rig.Select(fixtures);
    CEffectGenerator generator;
    AddTargets(generator, fixtures);
    CGradientEffectWnd editor(&generator, nullptr, false);
    editor.resize(editor.sizeHint().expandedTo(QSize(640, 200)));
    CGradientCtrl *pBar = editor.PegBar();
    // The new peg lands between the two end pegs, so its index is 1; the check after Regenerate()
    // and the PegRect(1) below rely on that.
    pBar->SetSelectedPeg(pBar->InsertPeg(0.5, RgbwColor{255, 0, 0, 0}));
    editor.Regenerate(false);
    QCOMPARE(pBar->SelectedPeg(), 1);

    const QImage shot = GdScreenShot(&editor, QStringLiteral("scr_curvegradient_gradient"));
    QVERIFY(!shot.isNull());
    const QPoint frame = editor.geometry().topLeft() - editor.frameGeometry().topLeft();
    auto at = [&](const QPoint &pt) { return shot.pixelColor(pBar->mapTo(&editor, pt) + frame); };
    const QRect bar = pBar->BarArea();
    // center() halves left + right and drops the remainder: a peg over x 10 to 19 gives 14, and
    // the line is sought at 15.
    const int nLine = pBar->PegRect(1).center().x() + 1;
    const QColor orange(229, 121, 72);
    // The orange line over the selected peg, through the ruler and the bar.
    QCOMPARE(at(QPoint(nLine, bar.center().y())), orange);
    QCOMPARE(at(QPoint(nLine, pBar->RulerArea().bottom() - 8)), orange);
    // Beside it the bar is red: the middle peg's colour.
    for (int dx : {-2, 2}) {
        // Two pixels off the line the gradient may have left pure red a little, hence the margin
        // of 10: on a half bar of 300 pixels a channel moves by 255 * 2 / 300, less than 2.
        const QColor c = at(QPoint(nLine + dx, bar.center().y()));
        QVERIFY2(c.red() >= 245 && c.green() <= 10 && c.blue() <= 10, qPrintable(c.name()));
    }
    // Black at the left end, white at the right end.
    QVERIFY(at(QPoint(bar.left() + 2, bar.center().y())).red() <= 10);
    // Green tells white from the red middle; the red channel is high in both.
    QVERIFY(at(QPoint(bar.right() - 2, bar.center().y())).green() >= 245);
}

void ScrCurveGradient::curveWithACheckedSine()
{
    CEffectsRig rig;
    CProfile *pProfile = rig.Builder().Profile(QStringLiteral("25 26 27 1 2"));
    QList<CFixture *> fixtures;
    for (int i = 0; i < 3; ++i)
        fixtures.append(rig.Builder().Patch(pProfile, 0, 10 * i));
    rig.Select(fixtures);
    CEffectGenerator generator;
    AddTargets(generator, fixtures);
    CCurveEffectWnd editor(&generator, nullptr);
    editor.RowCheck(0)->setChecked(true);
    QCOMPARE(editor.Effect()->rowParams.at(0).kind, 0);
    editor.resize(editor.sizeHint());

    const QImage shot = GdScreenShot(&editor, QStringLiteral("scr_curvegradient_curve"));
    QVERIFY(!shot.isNull());
    CDrawCurveCtrl *pView = editor.CurveView();
    const int y0 = pView->SampleToY(0);
    const QColor green(0, 255, 0);
    // The cached picture starts the curve at x 0 on the first sample's row;
    // on screen the view's frame covers column 0, so column 1 is checked.
    QVERIFY(pView->Picture());
    QCOMPARE(pView->Picture()->toImage().pixelColor(0, y0), green);
    const QPoint frame = editor.geometry().topLeft() - editor.frameGeometry().topLeft();
    auto at = [&](const QPoint &pt) { return shot.pixelColor(pView->mapTo(&editor, pt) + frame); };
    // One column on, the curve may have left the first sample's row, so two rows above and two
    // below count as well.
    bool bFound = false;
    for (int dy = -2; dy <= 2; ++dy)
        bFound = bFound || at(QPoint(1, y0 + dy)) == green;
    QVERIFY(bFound);
    // The frame and the grey gradient behind the curve.
    QCOMPARE(at(QPoint(0, 0)), QColor(160, 160, 160));
    QVERIFY(at(QPoint(100, pView->bottom + 2)) != green);
}

QTEST_MAIN(ScrCurveGradient)
#include "scr_curvegradient.moc"
