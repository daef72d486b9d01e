/*
 * Tests the preset selectors: the list of a channel's presets, the value control whose range
 * follows the clicked preset, the mode control for programs, and the dimmer variant that scales a
 * level to 0-255. Tests build either one selector on a profile channel or a whole panel for a
 * fixture. Edits go from the selector to the selected fixtures, so those are selected first; the
 * results are read back from the rig's working levels, the step's levels or the program's used
 * channels. In a layout string each channel starts with its type number, and braces hold its
 * presets as type:start-end.
 */
#include <QListWidget>
#include <QSpinBox>
#include <QtTest>

#include "widgets/presetmodectrl.h"
#include "widgets/sliderctrl.h"
#include "model/fixture/fixture.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "show_ui/selpresetwnd.h"
#include "showuirig.h"
#include "steplevels.h"

namespace {

// The selector of the first channel of that type in a panel.
CSelPresetWnd *SelectorOfType(const CSelPresetsWnd &panel, int nType)
{
    // Gives the first match, or null if the panel has no such channel. The callers use the result
    // unchecked, so the type they ask for must be in their layout.
    for (CSelPresetWnd *pSelector : panel.Selectors())
        if (pSelector->Channel()->nType == nType)
            return pSelector;
    return nullptr;
}

void ClickRow(CSelPresetWnd *pSelector, int nRow)
{
    QListWidget *pList = pSelector->PresetList();
    QListWidgetItem *pItem = pList->item(nRow);
    // Setting the current item from code does not emit itemClicked, so the signal is emitted by
    // hand, after the row has become current as with a real click.
    pList->setCurrentItem(pItem);
    emit pList->itemClicked(pItem);
}

} // namespace

class TestPresetSelectors : public QObject
{
    Q_OBJECT

private slots:
    void presetsListTopDown();
    void clickAppliesPresetAndAgainReturnsToFullRange();
    void fineValueOnPresetClick();
    void toggleOffSetsZeroWithoutApplyingAndLeavesProgram();
    void dimmerSections_data();
    void dimmerSections();
    void mixedUseShowsTwo();
    void dimmerScaling_data();
    void dimmerScaling();
    void dimmerShowLevelClamps();
};

void TestPresetSelectors::presetsListTopDown()
{
    CShowUiRig ui;
    CFixture *pFixture = ui.rig.builder.Patch(QStringLiteral("5{1:0-31,1:32-63,1:64-127,1:128-255}"), 0, 0);
    CSelPresetWnd selector(pFixture->pProfile->otherChannels.at(0), pFixture->pProfile, false);
    QCOMPARE(selector.PresetList()->count(), 4);
    QCOMPARE(selector.width(), 113);
    const QList<CPreset *> &presets = selector.Channel()->presets;
    for (int nRow = 0; nRow < 4; ++nRow) {
        // The list runs from the highest range down: row 0 shows preset 3 (128-255) and row 3
        // shows preset 0 (0-31).
        QCOMPARE(selector.PresetList()->item(nRow)->toolTip(), presets.at(3 - nRow)->strName);
    }
    // A channel without presets has no list and the narrow width.
    CFixture *pPlain = ui.rig.builder.Patch(QStringLiteral("14"), 0, 20);
    CSelPresetWnd narrow(pPlain->pProfile->otherChannels.at(0), pPlain->pProfile, false);
    QVERIFY(!narrow.PresetList());
    QCOMPARE(narrow.width(), 60);
}

void TestPresetSelectors::clickAppliesPresetAndAgainReturnsToFullRange()
{
    CShowUiRig ui;
    CFixture *pA = ui.rig.builder.Patch(QStringLiteral("25 26 27 5{1:0-31,1:32-63,1:64-127,1:128-250}"), 0, 0);
    // The same profile again at address 10, so one selector serves both fixtures and its channel
    // lies at 3 and at 13.
    CFixture *pB = ui.rig.builder.Patch(pA->pProfile, 0, 10);
    ui.rig.builder.Select({pA, pB});
    CScene *pScene = ui.Scene(QStringLiteral("S"), {{0, 0}});
    // The step must be selected for the click to reach its stored levels too, which are read
    // below.
    pScene->SetSelectedSteps({pScene->Steps().at(0)});
    CProfileChannel *pWheel = pA->pProfile->otherChannels.at(0);
    // Row 0 is the last preset, 128-250. Its end is not 255, so the limited range can be told from
    // the full one.
    const CPreset *pTop = pWheel->presets.at(3);

    CSelPresetWnd selector(pWheel, pA->pProfile, false);
    ClickRow(&selector, 0);
    QCOMPARE(selector.ValueCtrl()->GetSpinBox()->minimum(), int(pTop->ucDmxStart));
    QCOMPARE(selector.ValueCtrl()->GetSpinBox()->maximum(), int(pTop->ucDmxEnd));
    QCOMPARE(selector.ValueCtrl()->GetValue(), int(pTop->ucDmxDefault));
    QCOMPARE(ui.rig.Work(0, 3), int(pTop->ucDmxDefault));
    QCOMPARE(ui.rig.Work(0, 13), int(pTop->ucDmxDefault));
    const QList<int> levels = Levels(pScene->Steps().at(0)->FindStepFixture(pA));
    // Guards at(3), which asserts on a shorter list; index 3 is the wheel, after the three
    // channels 25, 26 and 27.
    QVERIFY(levels.size() > 3);
    QCOMPARE(levels.at(3), int(pTop->ucDmxDefault));

    // The row is already current, so only the click signal can tell the selector about this second
    // click. It drops the preset: the range is 0-255 again and the value 0 is applied.
    ClickRow(&selector, 0);
    QCOMPARE(selector.ValueCtrl()->GetSpinBox()->minimum(), 0);
    QCOMPARE(selector.ValueCtrl()->GetSpinBox()->maximum(), 255);
    QCOMPARE(selector.ValueCtrl()->GetValue(), 0);
    QCOMPARE(ui.rig.Work(0, 3), 0);
    QVERIFY(selector.PresetList()->selectedItems().isEmpty());
}

void TestPresetSelectors::fineValueOnPresetClick()
{
    CShowUiRig ui;
    // The plus gives the channel a fine channel at the next address: coarse at 0, fine at 1.
    CFixture *pFixture = ui.rig.builder.Patch(QStringLiteral("8+{1:0-127,1:128-255}"), 0, 0);
    ui.rig.builder.Select({pFixture});
    CProfileChannel *pGobo = pFixture->pProfile->otherChannels.at(0);
    CSelPresetWnd selector(pGobo, pFixture->pProfile, false);
    QVERIFY(selector.FineValueCtrl());
    // Row 1 of two is preset 0 (0-127). The click puts its default on the coarse channel and 127,
    // the middle of the range, on the fine one.
    ClickRow(&selector, 1);
    QCOMPARE(selector.FineValueCtrl()->GetValue(), 127);
    QCOMPARE(ui.rig.Work(0, 1), 127);
    QCOMPARE(ui.rig.Work(0, 0), int(pGobo->presets.at(0)->ucDmxDefault));
}

void TestPresetSelectors::toggleOffSetsZeroWithoutApplyingAndLeavesProgram()
{
    CShowUiRig ui;
    CFixture *pFixture = ui.rig.builder.Patch(QStringLiteral("5{1:0-127,1:128-255}"), 0, 0);
    ui.rig.builder.Select({pFixture});
    CScene *pProgram = ui.Program(QStringLiteral("P"), {{0, 0}});
    pProgram->SetSelectedSteps({pProgram->Steps().at(0)});
    CSelPresetWnd selector(pFixture->pProfile->otherChannels.at(0), pFixture->pProfile, false);
    // Setting a value does three things: it applies the level, marks the channel as used in the
    // program and leaves the mode at 0, meaning used.
    selector.ValueCtrl()->SetValue(200);
    QCOMPARE(ui.rig.Work(0, 0), 200);
    QVERIFY(pProgram->IsChannelUsed(0, 0));
    QCOMPARE(selector.ModeCtrl()->GetMode(), 0);

    // Counted after the edit above, so that only calls caused by switching off would raise it.
    const int nEdits = ui.main.host.Count(QStringLiteral("SetModified"));
    selector.OnActivModeChanged(false);
    QCOMPARE(selector.ValueCtrl()->GetValue(), 0);
    // The 0 shown is not applied: no level edit reached the show.
    QCOMPARE(ui.main.host.Count(QStringLiteral("SetModified")), nEdits);
    // The step keeps 200 although the control shows 0. value(0) gives 0 for an empty list, so a
    // missing level fails the comparison instead of asserting.
    QCOMPARE(Levels(pProgram->Steps().at(0)->FindStepFixture(pFixture)).value(0), 200);
    QVERIFY(!pProgram->IsChannelUsed(0, 0));
}

void TestPresetSelectors::dimmerSections_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("selectors");
    QTest::addColumn<bool>("dimmerKind");
    QTest::addColumn<bool>("combinedRecord");

    QTest::newRow("equal ranges: one on the first channel")
        << "beams=2 7@0{4:0-255} 7@1{4:0-255}" << 1 << true << false;
    // Both channels split at 100, but preset type 4, the dimmer range, is 0-100 on one beam and
    // 101-255 on the other. No single channel fits both, so the panel makes a combined record.
    QTest::newRow("different dimmer ranges: one on the record")
        << "beams=2 7@0{4:0-100,0:101-255} 7@1{0:0-100,4:101-255}" << 1 << true << true;
    // One preset against two: the lists cannot be shared, so each beam gets an ordinary selector.
    QTest::newRow("different preset lists: one per channel")
        << "beams=2 7@0{4:0-255} 7@1{4:0-100,0:101-255}" << 2 << false << false;
}

void TestPresetSelectors::dimmerSections()
{
    QFETCH(QString, layout);
    QFETCH(int, selectors);
    QFETCH(bool, dimmerKind);
    QFETCH(bool, combinedRecord);
    CShowUiRig ui;
    CFixture *pFixture = ui.rig.builder.Patch(layout, 0, 0);
    QCOMPARE(pFixture->pProfile->beamDimmers.size(), 2);
    CSelPresetsWnd panel(pFixture);
    QCOMPARE(panel.Selectors().size(), selectors);
    // Null for an ordinary selector. The comparison of dimmerKind below ends the test on a
    // mismatch, so the combined branch can use the pointer unchecked.
    auto *pDimmer = qobject_cast<CDimmerPresetWnd *>(panel.Selectors().at(0));
    QCOMPARE(pDimmer != nullptr, dimmerKind);
    QCOMPARE(panel.CombinedDimmer() != nullptr, combinedRecord);
    if (combinedRecord) {
        QCOMPARE(pDimmer->Channel(), panel.CombinedDimmer());
        QCOMPARE(pDimmer->Channel()->strName, QStringLiteral("Dimmer"));
        // The record spans the full 0-255, whatever the ranges of the two beams are.
        QCOMPARE(int(pDimmer->DimmerPreset()->ucDmxStart), 0);
        QCOMPARE(int(pDimmer->DimmerPreset()->ucDmxEnd), 255);
    } else if (pDimmer) {
        QCOMPARE(pDimmer->Channel(), pFixture->pProfile->beamDimmers.at(0));
    }
}

void TestPresetSelectors::mixedUseShowsTwo()
{
    CShowUiRig ui;
    CFixture *pA = ui.rig.builder.Patch(QStringLiteral("5{1:0-127,1:128-255} 8{1:0-255}"), 0, 0);
    CFixture *pB = ui.rig.builder.Patch(pA->pProfile, 0, 10);
    CScene *pProgram = ui.Program(QStringLiteral("P"), {{0, 0}});
    // Type 5 is at addresses 0 and 10, so it is used in both fixtures. Type 8 is at 1 and 11 and
    // is marked only at 1, which gives the mixed mode 2.
    pProgram->SetChannelUsed(0, 0);
    pProgram->SetChannelUsed(0, 10);
    pProgram->SetChannelUsed(0, 1);
    ui.rig.builder.Select({pA, pB});
    CSelPresetsWnd panel(pA);
    panel.ShowChannelModes();
    QCOMPARE(SelectorOfType(panel, 5)->ModeCtrl()->GetMode(), 0);
    QCOMPARE(SelectorOfType(panel, 8)->ModeCtrl()->GetMode(), 2);
    ui.rig.builder.Select({});
    panel.ShowChannelModes();
    // The program still uses the channels, but with nothing selected the mode is 1, not used.
    QCOMPARE(SelectorOfType(panel, 5)->ModeCtrl()->GetMode(), 1);
}

void TestPresetSelectors::dimmerScaling_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("shown");
    // (105 - 10) * 255 / (200 - 10) = 127.5, and the fraction is dropped.
    QTest::newRow("middle") << 105 << 10 << 200 << 127;
    QTest::newRow("below the start") << 5 << 10 << 200 << 0;
    QTest::newRow("past the end") << 250 << 10 << 200 << 255;
    // An empty span has nothing to divide by, so the result is 255, even though 40 lies below the
    // start.
    QTest::newRow("start = end") << 40 << 90 << 90 << 255;
}

void TestPresetSelectors::dimmerScaling()
{
    QFETCH(int, level);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, shown);
    QCOMPARE(CDimmerPresetWnd::ScaledLevel(level, start, end), shown);
}

void TestPresetSelectors::dimmerShowLevelClamps()
{
    CShowUiRig ui;
    CFixture *pFixture = ui.rig.builder.Patch(QStringLiteral("7{4:10-200}"), 0, 0);
    CProfileChannel record;
    record.AddDimmerPreset(0, 255, true);
    CDimmerPresetWnd dimmer(&record, false);
    // The selector starts on a record with range 0-255 and is then given the fixture's channel and
    // its preset 10-200. The level must be scaled by the latter: with the record's range, 105
    // would show as 105, not 127.
    dimmer.SetChannel(pFixture->pProfile->beamDimmers.at(0), pFixture->pProfile->beamDimmerPresets.at(0));
    ui.rig.SetWork(0, 0, 5);
    dimmer.ShowLevel(pFixture);
    QCOMPARE(dimmer.ValueCtrl()->GetValue(), 0);
    ui.rig.SetWork(0, 0, 105);
    dimmer.ShowLevel(pFixture);
    QCOMPARE(dimmer.ValueCtrl()->GetValue(), 127);
    // Showing a level writes nothing back.
    QCOMPARE(ui.rig.Work(0, 0), 105);
}

QTEST_MAIN(TestPresetSelectors)
#include "tst_presetselectors.moc"
