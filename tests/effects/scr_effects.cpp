/*
 * Takes the effects window through its two states, the list of kinds and an open editor, with a
 * screenshot and checks after each. The matrix is selected before the list is updated, since the
 * kinds offered depend on the selection. Opening the sequencer and ticking its preview must then
 * show in three places: the main window's current editor, the preview's pixels and the fixtures'
 * output values.
 */
#include <QListWidgetItem>
#include <QPushButton>
#include <QtTest>

#include "effects/core/effect.h"
#include "effects/effectslist.h"
#include "effects/effectswnd.h"
#include "effects/trichroeffectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "effectsrig.h"
#include "screenshot.h"

class ScrEffects : public QObject
{
    Q_OBJECT

private slots:
    void listThenSequencer();
};

void ScrEffects::listThenSequencer()
{
    CEffectsRig rig;
    CEffectsRig::AddTestEditors({kEffectGradient, kEffectCurve, kEffectPanTilt, kEffectMatrixAnim, kEffectMatrixGif,
                                 kEffectMatrixMedia, kEffectMatrixText});
    CShowBuilder &b = rig.Builder();
    rig.rig.Scene(QStringLiteral("S"));
    CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("25 26 27 1 2")), 16, 8, 0, 0);
    rig.Select(pMatrix->fixtures, pMatrix);

    CEffectsWnd wnd;
    wnd.resize(570, 520);
    wnd.UpdateEffectsList();
    const QImage list = GdScreenShot(&wnd, QStringLiteral("scr_effects_list"));
    QVERIFY(!list.isNull());
    // Every kind suits a matrix of moving RGB heads, and each icon shows.
    CEffectsList *pList = wnd.KindsList();
    int nShown = 0;
    for (int i = 0; i < CEffectsWnd::kKindCount; ++i) {
        QListWidgetItem *pItem = wnd.KindItem(i);
        if (pItem->isHidden())
            continue;
        ++nShown;
        const QRect rect = pList->visualItemRect(pItem);
        QVERIFY2(pList->viewport()->rect().contains(rect), qPrintable(pItem->text()));
    }
    // The loop skips hidden items, so it is this count that catches a kind the list does not
    // offer.
    QCOMPARE(nShown, CEffectsWnd::kKindCount);

    wnd.OnSelChanged(wnd.ItemOfCode(kEffectTrichro));
    auto *pEditor = qobject_cast<CTrichroEffectWnd *>(wnd.Editor());
    QVERIFY(pEditor);
    QCOMPARE(rig.main.EffectEditor(), static_cast<IEffectWnd *>(pEditor));
    QApplication::processEvents();
    for (int i = 0; i < 10; ++i)
        rig.main.EffectEditor()->PreviewTick(25);
    const QImage editor = GdScreenShot(&wnd, QStringLiteral("scr_effects_sequencer"));
    QVERIFY(!editor.isNull());

    CTrichroPreviewWnd *pPreview = pEditor->Preview();
    const QRect area(pPreview->mapTo(&wnd, pPreview->CellArea().topLeft()), pPreview->CellArea().size());
    QVERIFY(!area.isEmpty());
    // Counts pixels that differ from the grey 60, 60, 60, leaving out the area's outermost ones;
    // in an area of 200 x 100 more than 5,000 must differ.
    int nColoured = 0;
    for (int y = area.top() + 1; y < area.bottom(); ++y)
        for (int x = area.left() + 1; x < area.right(); ++x)
            if (editor.pixelColor(x, y) != QColor(60, 60, 60))
                ++nColoured;
    QVERIFY(nColoured > area.width() * area.height() / 4);
    // A visible button can still lie outside the window's rectangle, so both are checked.
    for (QPushButton *pButton : {wnd.GenerateButton(), wnd.OkButton(), wnd.CloseButton()}) {
        QVERIFY(pButton->isVisible());
        QVERIFY(wnd.rect().contains(pButton->geometry()));
    }
    // The chase reached the fixtures.
    int nLit = 0;
    // 16 x 8 heads with five channels each make 640 values.
    for (int a = 0; a < 16 * 8 * 5; ++a)
        nLit += rig.rig.Work(0, a) > 0 ? 1 : 0;
    QVERIFY(nLit > 0);
}

QTEST_MAIN(ScrEffects)
#include "scr_effects.moc"
