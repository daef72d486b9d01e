/*
 * Tests the presets panel, which picks its controls from a summary of the selected fixtures and
 * fills them with their levels. A typical test patches fixtures, selects and analyses them, calls
 * UpdateFromSelection and then looks at the panel's body. The body keeps its controls while the
 * summary stays the same and caches one preset panel for each profile, so many tests compare
 * widget addresses or count cached panels. The rest cover the hooks that add or remove controls,
 * the number keys that move the focus, and the mode controls shown for programs.
 */
#include <QHBoxLayout>
#include <QSpinBox>
#include <QtTest>

#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/gdslider.h"
#include "widgets/presetmodectrl.h"
#include "widgets/sliderctrl.h"
#include "effects/pantiltwnd.h"
#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/show/enginegeneration.h"
#include "show_ui/presetspanel.h"
#include "show_ui/selpresetwnd.h"
#include "showuirig.h"
#include "showtestpeer.h"

namespace {

// Takes 14 addresses. From the fixture's start: colours at 0-2, white at 3, pan and fine pan at 4
// and 5, tilt and fine tilt at 6 and 7, then types 5, 8, 15, 9, 16 and 14 at 8 to 13. The tests
// rely on these offsets, for example 8 for the colour wheel, so a channel inserted earlier would
// shift them.
const QString kHead = QStringLiteral("25 26 27 31 1+ 2+ 5{1:0-63,1:64-127,1:128-191,1:192-255} 8{1:0-127,1:128-255} "
                                     "15{0:0-127,0:128-255} 9 16 14");
// Channels without @ belong to the whole fixture, those with @0 to its first beam. Having colour
// and pan/tilt on both levels brings up the master controls beside the beam ones.
const QString kTwoBeams = QStringLiteral("beams=2 25 26 27 1 2 25@0 26@0 27@0 1@0 2@0 5{1:0-255}");

// The show's profiles get distinct files: profiles are told apart by file.
CProfile *Profile(CShowUiRig &ui, const QString &strLayout, const QString &strPath)
{
    CProfile *pProfile = ui.rig.builder.Profile(strLayout);
    pProfile->SetFilePath(strPath);
    return pProfile;
}

void Select(CShowUiRig &ui, const QList<CFixture *> &fixtures)
{
    // The order matters: the analysis works on the current selection, and the tests call
    // UpdateFromSelection only after both.
    ui.rig.builder.Select(fixtures);
    ui.Show().AnalyseSelection();
}

// The body's controls left to right.
QStringList Controls(const CDmxPresetsWnd &body)
{
    QStringList names;
    QHBoxLayout *pLayout = body.Layout();
    for (int i = 0; i < pLayout->count(); ++i) {
        QWidget *pWidget = pLayout->itemAt(i)->widget();
        // Layout items such as spacers have no widget. Skipping them also means that a control the
        // body lacks, whose getter gives null, cannot match below.
        if (!pWidget)
            continue;
        if (pWidget == body.MasterColorPicker())
            names << QStringLiteral("master picker");
        else if (pWidget == const_cast<CDmxPresetsWnd &>(body).ColorPicker())
            names << QStringLiteral("picker");
        else if (pWidget == body.MasterPanTilt())
            names << QStringLiteral("master pan/tilt");
        else if (pWidget == body.PanTilt())
            names << QStringLiteral("pan/tilt");
        else if (pWidget == body.MasterDimmer())
            names << QStringLiteral("master dimmer");
        else if (pWidget == body.Dimmer())
            names << QStringLiteral("dimmer");
        else if (qobject_cast<CSelPresetsWnd *>(pWidget))
            names << QStringLiteral("presets");
        else
            names << QStringLiteral("?");
    }
    return names;
}

CSelectionKinds Kinds(int nFlag, CProfile *pProfile)
{
    CSelectionKinds k;
    // The index is the flag number in the test data, from 0 for beam colour to 9 for master
    // dimmers. Changing the order changes what the numbered rows test.
    bool *flags[] = {&k.bHasBeamColor,   &k.bHasMasterColor,  &k.bHasBeamPanTilt, &k.bHasMasterPanTilt,
                     &k.bUniform,        &k.bSubtractive,     &k.bHasWhite,       &k.bHasFine,
                     &k.bHasBeamDimmers, &k.bHasMasterDimmers};
    // A negative number sets no flag.
    if (nFlag >= 0)
        *flags[nFlag] = true;
    k.pFirstProfile = pProfile;
    return k;
}

QWidget *Focused(QWidget *pWidget)
{
    // Asks the window for the child that last took the focus. Unlike the application's focus
    // widget, this also works while the window is not active, as on a test machine without a
    // desktop.
    return pWidget->window()->focusWidget();
}

} // namespace

class TestPresetsPanel : public QObject
{
    Q_OBJECT

private slots:
    void summaryDiffers_data();
    void summaryDiffers();
    void controlSet_data();
    void controlSet();
    void sameProfileKeepsControls();
    void cachedPanelReusedAndKeyedByProfile();
    void removedProfileBuildsFreshPanel();
    void levels();
    void noSelectionKeepsValues();
    void colorPickerHook();
    void panTiltHooks_data();
    void panTiltHooks();
    void keys();
    void keysWhilePlaying();
    void programsTab();
    void effectEditorOpenKeepsMasks();
};

void TestPresetsPanel::summaryDiffers_data()
{
    QTest::addColumn<int>("cachedFlag");
    QTest::addColumn<int>("cachedProfile");
    QTest::addColumn<int>("currentFlag");
    QTest::addColumn<int>("currentProfile");
    QTest::addColumn<bool>("differs");
    // Profiles: 0 none, 1 A, 2 a copy of A's file, 3 B, 4 A in another mode.
    QTest::newRow("same flags, same profile") << 0 << 1 << 0 << 1 << false;
    // Two profile objects with one path count as the same profile, so the controls can stay.
    QTest::newRow("same flags, same file") << 0 << 1 << 0 << 2 << false;
    QTest::newRow("other file") << 0 << 1 << 0 << 3 << true;
    // The file alone does not decide: another mode of the same profile also counts as a
    // difference.
    QTest::newRow("other mode") << 0 << 1 << 0 << 4 << true;
    QTest::newRow("no cached profile") << 0 << 0 << 0 << 1 << true;
    // Flag 0 is set in the cached summary and flags 1 to 9 in turn in the current one. The bound
    // is the size of the array in Kinds, so a flag added there needs a higher one.
    for (int nFlag = 1; nFlag < 10; ++nFlag)
        QTest::addRow("flag %d differs", nFlag) << 0 << 1 << nFlag << 1 << true;
}

void TestPresetsPanel::summaryDiffers()
{
    QFETCH(int, cachedFlag);
    QFETCH(int, cachedProfile);
    QFETCH(int, currentFlag);
    QFETCH(int, currentProfile);
    QFETCH(bool, differs);
    CProfile a, copy, b, otherMode;
    a.SetFilePath(QStringLiteral("/p/A.gdp"));
    copy.SetFilePath(QStringLiteral("/p/A.gdp"));
    b.SetFilePath(QStringLiteral("/p/B.gdp"));
    otherMode.SetFilePath(QStringLiteral("/p/A.gdp"));
    otherMode.nCurrentMode = 1;
    // Indexed by the profile numbers of the data rows, with null at 0 for no profile.
    CProfile *profiles[] = {nullptr, &a, &copy, &b, &otherMode};
    QCOMPARE(CPresetsWnd::SummaryDiffers(Kinds(cachedFlag, profiles[cachedProfile]),
                                         Kinds(currentFlag, profiles[currentProfile])),
             differs);
}

void TestPresetsPanel::controlSet_data()
{
    QTest::addColumn<QStringList>("layouts");
    QTest::addColumn<QStringList>("controls");
    QTest::newRow("head") << QStringList{kHead} << QStringList{"picker", "pan/tilt", "presets"};
    QTest::newRow("master and per-beam") << QStringList{kTwoBeams}
                                         << QStringList{"master picker", "picker", "master pan/tilt", "pan/tilt",
                                                        "presets"};
    // Fixtures of different profiles have no preset panel in common, so the dimmer they share gets
    // a control of its own.
    QTest::newRow("two profiles with dimmers")
        << QStringList{"25 26 27 7{4:0-255}", "25 26 27 7{4:0-255} 8"} << QStringList{"picker", "dimmer"};
    QTest::newRow("no selection") << QStringList{} << QStringList{};
}

void TestPresetsPanel::controlSet()
{
    QFETCH(QStringList, layouts);
    QFETCH(QStringList, controls);
    CShowUiRig ui;
    QList<CFixture *> fixtures;
    // The number in the path keeps the profiles apart even for equal layouts, and 20 addresses
    // leave room for the longest layout, which takes 14.
    for (int i = 0; i < layouts.size(); ++i)
        fixtures << ui.rig.builder.Patch(Profile(ui, layouts.at(i), QStringLiteral("/p/P%1.gdp").arg(i)), 0, 20 * i);
    CPresetsWnd panel;
    Select(ui, fixtures);
    panel.UpdateFromSelection();
    QCOMPARE(Controls(*panel.Body()), controls);
}

void TestPresetsPanel::sameProfileKeepsControls()
{
    CShowUiRig ui;
    CProfile *pHead = Profile(ui, kHead, QStringLiteral("/p/Head.gdp"));
    CFixture *pA = ui.rig.builder.Patch(pHead, 0, 0);
    CFixture *pB = ui.rig.builder.Patch(pHead, 0, 20);
    CPresetsWnd panel;
    Select(ui, {pA});
    panel.UpdateFromSelection();
    CDmxPresetsWnd *pBody = panel.Body();
    QWidget *pPicker = pBody->ColorPicker();
    QWidget *pPanTilt = pBody->PanTilt();
    CSelPresetsWnd *pPresets = pBody->ShownPresetPanel();
    QVERIFY(pPicker && pPanTilt && pPresets);

    // Set before B is selected, so the update has a level to show that differs from A's. The
    // widgets must stay the same while their values change.
    ui.rig.SetWork(0, 20 + 8, 100); // B's colour wheel
    Select(ui, {pB});
    panel.UpdateFromSelection();
    QCOMPARE(pBody->ColorPicker(), pPicker);
    QCOMPARE(pBody->PanTilt(), pPanTilt);
    QCOMPARE(pBody->ShownPresetPanel(), pPresets);
    // Colour and pan/tilt have controls of their own, so the first selector of this profile is the
    // wheel.
    QCOMPARE(pPresets->Selectors().at(0)->ValueCtrl()->GetValue(), 100);
}

void TestPresetsPanel::cachedPanelReusedAndKeyedByProfile()
{
    CShowUiRig ui;
    CFixture *pA = ui.rig.builder.Patch(Profile(ui, kHead, QStringLiteral("/one/Head.gdp")), 0, 0);
    CFixture *pB =
        ui.rig.builder.Patch(Profile(ui, QStringLiteral("8{1:0-255}"), QStringLiteral("/p/Gobo.gdp")), 0, 20);
    CFixture *pC = ui.rig.builder.Patch(Profile(ui, kHead, QStringLiteral("/two/Head.gdp")), 0, 40);
    // Makes sure that the names really are equal; otherwise the last part would not show that
    // panels are told apart by file.
    QCOMPARE(pA->pProfile->GetName(), pC->pProfile->GetName());
    CPresetsWnd panel;
    CDmxPresetsWnd *pBody = panel.Body();
    Select(ui, {pA});
    panel.UpdateFromSelection();
    CSelPresetsWnd *pFirst = pBody->ShownPresetPanel();
    Select(ui, {pB});
    panel.UpdateFromSelection();
    // The panel for A is kept though it is no longer shown, so the count is now two.
    QCOMPARE(pBody->PresetPanels().size(), 2);
    Select(ui, {pA});
    panel.UpdateFromSelection();
    // Going back to A shows the very same widget again, and no third panel is made.
    QCOMPARE(pBody->ShownPresetPanel(), pFirst);
    QCOMPARE(pBody->PresetPanels().size(), 2);
    // One name, two profiles: two panels, each on its own channels.
    Select(ui, {pC});
    panel.UpdateFromSelection();
    QCOMPARE(pBody->PresetPanels().size(), 3);
    QVERIFY(pBody->ShownPresetPanel() != pFirst);
    QCOMPARE(pBody->ShownPresetPanel()->Profile(), pC->pProfile);
}

void TestPresetsPanel::removedProfileBuildsFreshPanel()
{
    CShowUiRig ui;
    CProfile *pOld = Profile(ui, kHead, QStringLiteral("/p/Head.gdp"));
    CFixture *pA = ui.rig.builder.Patch(pOld, 0, 0);
    CPresetsWnd panel;
    CDmxPresetsWnd *pBody = panel.Body();
    Select(ui, {pA});
    panel.UpdateFromSelection();
    QCOMPARE(pBody->PresetPanels().size(), 1);

    // The profile is replaced by a new one of the same file: the old one is
    // freed, so the cached panel must not be touched again.
    CProfile *pNew = Profile(ui, kHead, QStringLiteral("/p/Head.gdp"));
    pA->pProfile = pNew;
    // The old profile leaves the show's list before it is deleted, and the caches are invalidated
    // before the next selection, so that no later step works with the freed object.
    ui.Show().loadedProfiles.removeOne(pOld);
    delete pOld;
    InvalidateEngineCaches();
    CFixture *pGobo =
        ui.rig.builder.Patch(Profile(ui, QStringLiteral("8{1:0-255}"), QStringLiteral("/p/G.gdp")), 0, 40);
    // The detour is needed: the new profile has the same file and mode, so selecting A right away
    // would count as no change and leave the controls as they are.
    Select(ui, {pGobo});
    panel.UpdateFromSelection();
    Select(ui, {pA});
    panel.UpdateFromSelection();
    // One panel for the gobo fixture and one for the new profile. Had the old head panel stayed in
    // the cache, there would be three.
    QCOMPARE(pBody->PresetPanels().size(), 2);
    // The panel shown must refer to the new object, not merely to one with the same file.
    QCOMPARE(pBody->ShownPresetPanel()->Profile(), pNew);
}

void TestPresetsPanel::levels()
{
    CShowUiRig ui;
    CFixture *pCmy =
        ui.rig.builder.Patch(Profile(ui, QStringLiteral("28 29 30 31"), QStringLiteral("/p/Cmy.gdp")), 0, 0);
    CFixture *pHead = ui.rig.builder.Patch(Profile(ui, kHead, QStringLiteral("/p/Head.gdp")), 0, 20);
    for (auto [nAddress, nLevel] : {std::pair{0, 10}, {1, 20}, {2, 30}, {3, 40}})
        ui.rig.SetWork(0, nAddress, nLevel);
    CPresetsWnd panel;
    Select(ui, {pCmy});
    panel.UpdateFromSelection();
    const RgbwColor color = panel.Body()->ColorPicker()->GetCircle()->GetColor();
    // Types 28 to 30 are subtractive, so the picker shows 255 minus the level: 10, 20 and 30
    // become 245, 235 and 225. White is not inverted and stays 40.
    QCOMPARE((QList<int>{color.ucR, color.ucG, color.ucB, color.ucW}), (QList<int>{245, 235, 225, 40}));

    // Pan, fine pan, tilt, fine tilt of the head.
    for (auto [nAddress, nLevel] : {std::pair{24, 100}, {25, 7}, {26, 200}, {27, 9}})
        ui.rig.SetWork(0, nAddress, nLevel);
    Select(ui, {pHead});
    panel.UpdateFromSelection();
    CPanTiltWnd *pPanTilt = panel.Body()->PanTilt();
    QVERIFY(pPanTilt);
    QCOMPARE(pPanTilt->PanCtrl()->GetValue(), 100);
    QCOMPARE(pPanTilt->TiltCtrl()->GetValue(), 200);
    QCOMPARE(pPanTilt->FinePanCtrl()->GetValue(), 7);
    QCOMPARE(pPanTilt->FineTiltCtrl()->GetValue(), 9);
}

void TestPresetsPanel::noSelectionKeepsValues()
{
    CShowUiRig ui;
    CFixture *pHead = ui.rig.builder.Patch(Profile(ui, kHead, QStringLiteral("/p/Head.gdp")), 0, 0);
    ui.rig.SetWork(0, 8, 70);
    CPresetsWnd panel;
    Select(ui, {pHead});
    panel.UpdateFromSelection();
    CSelPresetWnd *pWheel = panel.Body()->ShownPresetPanel()->Selectors().at(0);
    QCOMPARE(pWheel->ValueCtrl()->GetValue(), 70);
    // Only the selection is cleared, without UpdateFromSelection, which would take away the
    // controls whose values are to be checked.
    ui.rig.builder.Select({});
    // A different level, so that a control which still read the fixture would change from 70 to 0.
    ui.rig.SetWork(0, 8, 0);
    panel.Body()->ShowFixtureLevels();
    QCOMPARE(pWheel->ValueCtrl()->GetValue(), 70);
}

void TestPresetsPanel::colorPickerHook()
{
    CShowUiRig ui;
    CFixture *pGobo =
        ui.rig.builder.Patch(Profile(ui, QStringLiteral("1 2 8{1:0-255}"), QStringLiteral("/p/G.gdp")), 0, 0);
    CPresetsWnd panel;
    Select(ui, {pGobo});
    panel.UpdateFromSelection();
    CDmxPresetsWnd *pBody = panel.Body();
    QVERIFY(!pBody->ColorPicker());
    pBody->AddColorPicker();
    QVERIFY(pBody->ColorPicker());
    QCOMPARE(pBody->Layout()->indexOf(pBody->ColorPicker()), 0);
    // Even with the picker first in the layout, IsAdded(0) stays false after this hook.
    QVERIFY(!pBody->IsAdded(0));
    pBody->RemoveColorPicker();
    QVERIFY(!pBody->ColorPicker());
    // Removing the picker takes only the picker away; the controls chosen for the selection keep
    // their order.
    QCOMPARE(Controls(*pBody), (QStringList{"pan/tilt", "presets"}));
}

void TestPresetsPanel::panTiltHooks_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("index");
    // Pan/tilt must return to its old place: behind the picker at index 1, or at the front when
    // the fixture has no colours.
    QTest::newRow("with a picker") << kHead << 1;
    QTest::newRow("without") << QStringLiteral("1 2 8{1:0-255}") << 0;
}

void TestPresetsPanel::panTiltHooks()
{
    QFETCH(QString, layout);
    QFETCH(int, index);
    CShowUiRig ui;
    CFixture *pFixture = ui.rig.builder.Patch(Profile(ui, layout, QStringLiteral("/p/X.gdp")), 0, 0);
    CPresetsWnd panel;
    Select(ui, {pFixture});
    panel.UpdateFromSelection();
    CDmxPresetsWnd *pBody = panel.Body();
    pBody->HidePanTilt();
    // Hiding takes the widget out of the layout, where indexOf gives -1 for what it does not
    // contain.
    QCOMPARE(pBody->Layout()->indexOf(pBody->PanTilt()), -1);
    pBody->ShowPanTilt();
    QCOMPARE(pBody->Layout()->indexOf(pBody->PanTilt()), index);
}

void TestPresetsPanel::keys()
{
    CShowUiRig ui;
    // The dimmer is added at the end, which leaves the offsets of the other channels as they were
    // and gives key 3 a target.
    CFixture *pHead =
        ui.rig.builder.Patch(Profile(ui, kHead + QStringLiteral(" 7{4:0-255}"), QStringLiteral("/p/H.gdp")), 0, 0);
    CPresetsWnd panel;
    Select(ui, {pHead});
    panel.UpdateFromSelection();
    panel.show();
    CDmxPresetsWnd *pBody = panel.Body();
    CSelPresetsWnd *pPresets = pBody->ShownPresetPanel();
    // Looks up the spin box by channel type, or gives null, which the loop below reports with the
    // type number before it presses the key.
    auto spinOfType = [pPresets](int nType) -> QWidget * {
        for (CSelPresetWnd *pSelector : pPresets->Selectors())
            if (pSelector->Channel()->nType == nType)
                return pSelector->ValueCtrl()->GetSpinBox();
        return nullptr;
    };
    const QList<std::pair<int, int>> typeKeys = {{Qt::Key_3, 7}, {Qt::Key_4, 15}, {Qt::Key_5, 8}, {Qt::Key_6, 9},
                                                 {Qt::Key_7, 5}, {Qt::Key_9, 16}, {Qt::Key_0, 14}};
    for (auto [nKey, nType] : typeKeys) {
        QVERIFY2(spinOfType(nType), qPrintable(QString::number(nType)));
        // HandleKey returns false even when it moves the focus, so its effect can be seen only in
        // the focus.
        QVERIFY(!pBody->HandleKey(nKey, false));
        QCOMPARE(Focused(pBody), spinOfType(nType));
    }
    QVERIFY(!pBody->HandleKey(Qt::Key_1, false));
    // Key 0 was the last of the loop and left the focus on type 14, so this shows that key 1 moved
    // it.
    QVERIFY(Focused(pBody) != spinOfType(14));
    QCOMPARE(Focused(pBody), pBody->PanTilt()->PanCtrl()->GetSlider());
    QWidget *pPanFocus = Focused(pBody);
    QVERIFY(!pBody->HandleKey(Qt::Key_2, false));
    QVERIFY(Focused(pBody) != pPanFocus);
    QCOMPARE(Focused(pBody), pBody->PanTilt()->TiltCtrl()->GetSlider());
    QVERIFY(!pBody->HandleKey(Qt::Key_8, false));
    // The test asks only for a widget inside the picker and leaves open which of its parts takes
    // the focus.
    QVERIFY(pBody->ColorPicker()->isAncestorOf(Focused(pBody)));
}

void TestPresetsPanel::keysWhilePlaying()
{
    CShowUiRig ui;
    CFixture *pHead = ui.rig.builder.Patch(Profile(ui, kHead, QStringLiteral("/p/H.gdp")), 0, 0);
    CPresetsWnd panel;
    Select(ui, {pHead});
    panel.UpdateFromSelection();
    panel.show();
    CDmxPresetsWnd *pBody = panel.Body();
    QWidget *pBefore = Focused(pBody);
    CShowTestPeer::SetPlaying(ui.Show(), true);
    // Key 7 would go to the colour wheel, as in the test above; while the show plays, the focus
    // must stay where it was.
    QVERIFY(!pBody->HandleKey(Qt::Key_7, false));
    QCOMPARE(Focused(pBody), pBefore);
    // Cleared again so that the panel and the rig are not torn down with a show marked as playing.
    CShowTestPeer::SetPlaying(ui.Show(), false);
}

void TestPresetsPanel::programsTab()
{
    CShowUiRig ui;
    CProfile *pHead = Profile(ui, kHead, QStringLiteral("/p/H.gdp"));
    CFixture *pA = ui.rig.builder.Patch(pHead, 0, 0);
    CFixture *pGobo =
        ui.rig.builder.Patch(Profile(ui, QStringLiteral("8{1:0-255}"), QStringLiteral("/p/G.gdp")), 0, 40);
    CScene *pProgram = ui.Program(QStringLiteral("P"), {{0, 0}});
    // Address 8 is the head's colour wheel; the gobo wheel at 9 stays unused, which gives the two
    // modes compared further down.
    pProgram->SetChannelUsed(0, 8);
    ui.main.host.bProgramsTabCurrent = true;
    CPresetsWnd panel;
    // Selecting this fixture first leaves its panel in the cache, so that ShowModeControls has a
    // panel to reach besides the one shown.
    Select(ui, {pGobo});
    panel.UpdateFromSelection();
    Select(ui, {pA});
    panel.UpdateFromSelection();
    CDmxPresetsWnd *pBody = panel.Body();
    pBody->ShowModeControls();
    panel.show();
    for (CSelPresetsWnd *pPanel : pBody->PresetPanels())
        for (CSelPresetWnd *pSelector : pPanel->Selectors())
            QVERIFY(!pSelector->ModeCtrl()->isHidden());
    // The states are written by hand after the analysis, so the strips can show 0 and 2 only if
    // ShowChannelModes reads them from the show's summary.
    ui.Show().selectionKinds.states[CSelectionKinds::BeamRed] = 0;
    ui.Show().selectionKinds.states[CSelectionKinds::BeamGreen] = 2;
    ui.Show().selectionKinds.states[CSelectionKinds::BeamPan] = 0;
    pBody->ShowChannelModes();
    const QList<CPresetModeCtrl *> strips = pBody->ColorPicker()->findChildren<CPresetModeCtrl *>();
    QVERIFY(!strips.isEmpty());
    QList<int> modes;
    for (CPresetModeCtrl *pStrip : strips)
        modes << pStrip->GetMode();
    // The order in which findChildren gives the strips is not relied on; it is enough that both
    // modes occur.
    QVERIFY(modes.contains(0));
    QVERIFY(modes.contains(2));
    CSelPresetWnd *pWheel = pBody->ShownPresetPanel()->Selectors().at(0);
    // The selectors take their mode from the program instead: the wheel's channel is used, so 0,
    // and the next selector's is not, so 1.
    QCOMPARE(pWheel->ModeCtrl()->GetMode(), 0);
    QCOMPARE(pBody->ShownPresetPanel()->Selectors().at(1)->ModeCtrl()->GetMode(), 1);
    pBody->HideModeControls();
    QVERIFY(pWheel->ModeCtrl()->isHidden());
}

void TestPresetsPanel::effectEditorOpenKeepsMasks()
{
    CShowUiRig ui;
    CFixture *pA = ui.rig.builder.Patch(Profile(ui, kHead, QStringLiteral("/p/H.gdp")), 0, 0);
    CScene *pProgram = ui.Program(QStringLiteral("P"), {{0, 0}});
    pProgram->SetChannelUsed(0, 8);
    ui.main.host.bProgramsTabCurrent = true;
    CPresetsWnd panel;
    Select(ui, {pA});
    panel.UpdateFromSelection();
    CDmxPresetsWnd *pBody = panel.Body();
    pBody->ShowModeControls();
    CSelPresetWnd *pWheel = pBody->ShownPresetPanel()->Selectors().at(0);
    CShowTestPeer::SetEffectEditorOpen(ui.Show(), true);
    // With the effect editor closed this call would remove the channel from the program; while it
    // is open, the program must stay as it is.
    pWheel->OnActivModeChanged(false);
    QVERIFY(pProgram->IsChannelUsed(0, 8));
    CShowTestPeer::SetEffectEditorOpen(ui.Show(), false);
    // What the effects window runs when its editor closes.
    pBody->ShowChannelModes();
    // The channel is still used in the program, so refreshing the modes brings the wheel back to 0
    // after it was switched off.
    QCOMPARE(pWheel->ModeCtrl()->GetMode(), 0);
}

QTEST_MAIN(TestPresetsPanel)
#include "tst_presetspanel.moc"
