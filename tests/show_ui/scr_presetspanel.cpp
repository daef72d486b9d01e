/*
 * Selects two fixtures of one profile, gives the show a program and some work levels, and checks
 * that the presets panel draws the matching controls. Data flows from the selection through
 * AnalyseSelection into the panel's UpdateFromSelection, so those steps keep this order and come
 * before the panel is shown. Afterwards the controls are checked for visibility, and the
 * screenshot for the preset list's base colour and for a pan/tilt grid that is not blank.
 */
#include <QtTest>

#include "widgets/colorpicker.h"
#include "widgets/presetmodectrl.h"
#include "widgets/sliderctrl.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltwnd.h"
#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "screenshot.h"
#include "show_ui/presetspanel.h"
#include "show_ui/selpresetwnd.h"
#include "showuirig.h"

class ScrPresetsPanel : public QObject
{
    Q_OBJECT

private slots:
    void programsTab();
};

void ScrPresetsPanel::programsTab()
{
    CShowUiRig ui;
    CProfile *pHead = ui.rig.builder.Profile(
        QStringLiteral("25 26 27 31 1+ 2+ 5{1:0-31,1:32-63,1:64-95,1:96-127} 8{1:0-63,1:64-127,1:128-191}"));
    pHead->SetFilePath(QStringLiteral("/p/Wash Head.gdp"));
    // The fixtures start at addresses 0 and 20. The program below therefore uses address 8 of the
    // first and 28 = 20 + 8, the same channel, of the second.
    CFixture *pA = ui.rig.builder.Patch(pHead, 0, 0);
    CFixture *pB = ui.rig.builder.Patch(pHead, 0, 20);
    CScene *pProgram = ui.Program(QStringLiteral("P"), {{0, 0}});
    for (int nAddress : {0, 1, 2, 8, 28})
        pProgram->SetChannelUsed(0, nAddress);
    // The first entry is spelled as a pair to fix the element type; the bare braces after it
    // cannot be deduced by themselves. The levels go to addresses below 20, so they concern the
    // first fixture.
    for (auto [nAddress, nLevel] : {std::pair{0, 255}, {1, 120}, {2, 30}, {4, 90}, {6, 160}, {8, 40}, {9, 70}})
        ui.rig.SetWork(0, nAddress, nLevel);
    ui.main.host.bProgramsTabCurrent = true;
    ui.rig.builder.Select({pA, pB});
    ui.Show().AnalyseSelection();

    CPresetsWnd panel;
    panel.resize(1100, 560);
    // The mode controls are asked for before the panel is filled and shown; the loop over the
    // selectors below expects each of them to be visible.
    panel.Body()->ShowModeControls();
    panel.UpdateFromSelection();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCoreApplication::processEvents();

    const QImage shot = GdScreenShot(&panel, QStringLiteral("scr_presetspanel"));
    QVERIFY(!shot.isNull());
    CDmxPresetsWnd *pBody = panel.Body();
    // A failing QVERIFY leaves the test function, so these null checks also guard the calls made
    // through the same pointers further down.
    QVERIFY(pBody->ColorPicker() && pBody->ColorPicker()->isVisible());
    QVERIFY(pBody->PanTilt() && pBody->PanTilt()->isVisible());
    QVERIFY(pBody->PanTilt()->FinePanCtrl()->isVisible());
    QVERIFY(pBody->PanTilt()->FineTiltCtrl()->isVisible());
    CSelPresetsWnd *pPresets = pBody->ShownPresetPanel();
    QVERIFY(pPresets && pPresets->isVisible());
    for (CSelPresetWnd *pSelector : pPresets->Selectors())
        QVERIFY(pSelector->ModeCtrl()->isVisible());

    // Below the gobo list's last icon shows the list's base colour.
    CSelPresetsList *pList = pPresets->Selectors().at(1)->PresetList();
    // The list needs at least one item here, and at least 12 free pixels below the last one for
    // the probe to land on bare background.
    const QRect last = pList->visualItemRect(pList->item(pList->count() - 1));
    const QPoint below = pList->viewport()->mapTo(&panel, QPoint(last.center().x(), last.bottom() + 12));
    QCOMPARE(shot.pixelColor(below), QColor(200, 200, 215));

    // The grid is drawn, not a flat field.
    CPanTiltGrid *pGrid = pBody->PanTilt()->Grid();
    const QRect grid(pGrid->mapTo(&panel, QPoint(0, 0)), pGrid->size());
    const QImage gridShot = shot.copy(grid);
    // The top left pixel is the reference, and every third pixel in both directions is compared
    // with it. The first difference clears the flag, which also ends both loops.
    bool bUniform = true;
    const QColor first = gridShot.pixelColor(0, 0);
    for (int y = 0; y < gridShot.height() && bUniform; y += 3)
        for (int x = 0; x < gridShot.width() && bUniform; x += 3)
            bUniform = gridShot.pixelColor(x, y) == first;
    QVERIFY(!bUniform);
}

QTEST_MAIN(ScrPresetsPanel)
#include "scr_presetspanel.moc"
