/*
 * Opens the pan/tilt editor for three heads and checks its grid in a screenshot. The heads are
 * both selected in the show and entered as the generator's targets before the editor is built. The
 * pixel checks cover the squares of the four curve points and one sample mark.
 */
#include <QtTest>

#include "effects/core/effectgenerator.h"
#include "effects/core/pantilteffect.h"
#include "effects/pantilteffectwnd.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltwnd.h"
#include "effectsrig.h"
#include "screenshot.h"

class ScrPanTilt : public QObject
{
    Q_OBJECT

private slots:
    void editorForThreeHeads();
};

void ScrPanTilt::editorForThreeHeads()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CProfile *pHead = b.Profile(QStringLiteral("1 2 7"));
    QList<CFixture *> heads;
    CEffectGenerator generator;
    for (int i = 0; i < 3; ++i) {
        heads.append(b.Patch(pHead, 0, 10 * i));
        generator.targetFixtures.append(heads.last());
        generator.targetBeams.append(0);
    }
    rig.Select(heads);
    generator.targetCount = 3;
    CPanTiltEffectWnd editor(&generator);
    editor.resize(editor.sizeHint());
    const QImage shot = GdScreenShot(&editor, QStringLiteral("scr_pantilt"));
    QVERIFY(!shot.isNull());

    CPanTiltGrid *pGrid = editor.Control()->Grid();
    // The shot is of the window's frame.
    const QPoint frame = editor.geometry().topLeft() - editor.frameGeometry().topLeft();
    auto at = [&](const QPoint &pt) { return shot.pixelColor(pGrid->mapTo(&editor, pt) + frame); };
    const QColor point(247, 182, 131);
    const QColor sample(138, 168, 228);
    // The top, left and bottom points. Each square reaches from -4 to 3 around its point, so
    // offsets of 3 stay inside it at all four corners.
    for (const QPoint &pt : {QPoint(127, 42), QPoint(42, 128), QPoint(127, 213)}) {
        for (const QPoint &d : {QPoint(-3, -3), QPoint(3, 3), QPoint(-3, 3), QPoint(3, -3)})
            QCOMPARE(at(pt + d), point);
    }
    // 43690 is two thirds of 65535, and two thirds of 255 is 170. The vertical axis points up
    // while pixel rows count down, hence 255 - 170 = 85.
    QCOMPARE(pGrid->PixelOf(43690, 43689), QPoint(170, 85));
    for (const QPoint &d : {QPoint(-2, -2), QPoint(1, 1), QPoint(-2, 1), QPoint(1, -2)})
        QCOMPARE(at(QPoint(170, 85) + d), sample);
    // Point 0 carries the cursor: its square is no longer whole.
    int nCovered = 0;
    // Goes over all 64 pixels of the 8 x 8 square; one that differs is enough.
    for (int dy = -4; dy <= 3; ++dy)
        for (int dx = -4; dx <= 3; ++dx)
            nCovered += at(QPoint(213 + dx, 128 + dy)) != point;
    QVERIFY(nCovered > 0);
}

QTEST_MAIN(ScrPanTilt)
#include "scr_pantilt.moc"
