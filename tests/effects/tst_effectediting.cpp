/*
 * Drives the effects window through opening, confirming, disabling and closing an effect editor,
 * and checks what that leaves in the show's locks, the recorded host calls and the call log. The
 * tests share one path: build a CEffectsRig, add a scene, patch and select fixtures, then create
 * the window, call UpdateEffectsList and pick a kind by its code. Selection comes before
 * UpdateEffectsList, because the list and the grey state depend on it. Where calls are counted,
 * the host record is reset first so that the setup isn't included. Some checks read statics of
 * CTestEffectWnd, since the editor itself is already gone by then.
 */
#include <QListWidgetItem>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

#include "widgets/panes/panecalllog.h"
#include "effects/core/effect.h"
#include "effects/effectslist.h"
#include "effects/effectswnd.h"
#include "effectsrig.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/scene.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"

namespace {

// isVisibleTo looks at the widget's own hidden state and that of its parents up to pTop, so the
// answer doesn't depend on pTop being on screen.
bool Visible(const QWidget *pWidget, const QWidget *pTop)
{
    return pWidget->isVisibleTo(pTop);
}

// The host calls of one name with their first argument, in order.
QVariantList ArgsOf(const CRecordingHost &host, const QString &strName)
{
    QVariantList args;
    // value(0) yields a default value for a call without arguments, so such a call still takes its
    // place in the result and the count stays right.
    for (const CRecordingHost::Call &call : host.calls)
        if (call.strName == strName)
            args.append(call.args.value(0));
    return args;
}

} // namespace

class TestEffectEditing : public QObject
{
    Q_OBJECT

private slots:
    void openAndCloseSequencer();
    // Qt Test runs the _data slot first, then calls the slot of the same name once for each row it
    // added.
    void colourEffectsOpenTheMasterDimmer_data();
    void colourEffectsOpenTheMasterDimmer();
    void okClearsTheFlagBeforeGenerating();
    void windowGoneWithAnEditorOpen();
    void panTiltEditor_data();
    void panTiltEditor();
    void registrationGoesBeforeTheEditor();
    void editingOffAndOn();
};

// Opening the sequencer must take a set of locks and registrations, and closing must give each one
// back. The two halves check the same items in opposite states, so a new lock taken on opening
// needs a check in both.
void TestEffectEditing::openAndCloseSequencer()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    rig.rig.Scene(QStringLiteral("S"));
    // Two beams with one dimmer channel each, so a fixture takes two channels and the second one
    // is patched at 2, right behind the first.
    CProfile *pDimmers = b.Profile(QStringLiteral("beams=2 7@0{4:0-255} 7@1{4:0-255}"));
    rig.Select({b.Patch(pDimmers, 0, 0), b.Patch(pDimmers, 0, 2)});
    CShow &show = rig.Show();

    CEffectsWnd wnd;
    wnd.show();
    wnd.UpdateEffectsList();
    // Neither fixture has a colour channel, which puts the window in its grey mode.
    QVERIFY(wnd.IsGrey());
    rig.main.host.Reset();
    rig.Log().Clear();
    wnd.OnSelChanged(wnd.ItemOfCode(kEffectTrichro));

    QVERIFY(wnd.Editor());
    QVERIFY(show.IsEffectEditorOpen());
    // A colour effect also claims the dimmers, while pan and tilt stay free for editing.
    QVERIFY(show.IsColorEffectLocked());
    QVERIFY(show.IsDimmerEffectLocked());
    QVERIFY(!show.IsPanTiltEffectLocked());
    // Comparing the whole list proves that there was exactly one call and that it passed false; a
    // repeated call would fail here too.
    QCOMPARE(ArgsOf(rig.main.host, QStringLiteral("EnableEditActions")), QVariantList{false});
    QCOMPARE(rig.main.host.Count(QStringLiteral("DisableFixturesEditing")), 1);
    QVERIFY(rig.Log().IndexOf(QStringLiteral("CDmxPresetsWnd::AddColorPicker()")) >= 0);
    QCOMPARE(rig.main.EffectEditor(), static_cast<IEffectWnd *>(wnd.Editor()));
    // The intensity reads 100 with a colour editor just opened and -1 once no editor is left.
    QCOMPARE(wnd.ColorEffectIntensity(), 100);
    QVERIFY(!Visible(wnd.KindsList(), &wnd));
    for (QPushButton *pButton : {wnd.GenerateButton(), wnd.OkButton(), wnd.CloseButton()})
        QVERIFY(Visible(pButton, &wnd));

    // Cleared again so that the checks below see only what closing does.
    rig.main.host.Reset();
    rig.Log().Clear();
    wnd.OnClose();
    QVERIFY(!wnd.Editor());
    QCOMPARE(rig.main.EffectEditor(), nullptr);
    QCOMPARE(wnd.ColorEffectIntensity(), -1);
    QVERIFY(!show.IsEffectEditorOpen());
    QVERIFY(!show.IsColorEffectLocked());
    QVERIFY(!show.IsDimmerEffectLocked());
    QVERIFY(!show.IsFixturesWindowLocked());
    QCOMPARE(ArgsOf(rig.main.host, QStringLiteral("EnableEditActions")), QVariantList{true});
    QCOMPARE(rig.main.host.Count(QStringLiteral("EnableFixturesEditing")), 1);
    QCOMPARE(rig.main.host.Count(QStringLiteral("UpdateProgramPanels")), 1);
    QVERIFY(rig.Log().IndexOf(QStringLiteral("CDmxPresetsWnd::RemoveColorPicker()")) >= 0);
    QVERIFY(rig.Log().IndexOf(QStringLiteral("CStepsWnd(0)::OnSelChanged()")) >= 0);
    // Without steps the show recomputes its (empty) current step.
    QCOMPARE(rig.main.host.Count(QStringLiteral("UpdateSelectionPanels")), 1);
    QVERIFY(Visible(wnd.KindsList(), &wnd));
    // QScrollArea deletes its current widget when it is given another, so the kinds list has to be
    // taken out before an editor goes in, or it could not come back here.
    QCOMPARE(wnd.findChild<QScrollArea *>()->widget(), static_cast<QWidget *>(wnd.KindsList()));
    for (QPushButton *pButton : {wnd.GenerateButton(), wnd.OkButton(), wnd.CloseButton()})
        QVERIFY(!Visible(pButton, &wnd));
}

void TestEffectEditing::colourEffectsOpenTheMasterDimmer_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("code");
    // The shipped RGBW par (one beam: its dimmer is the beam's) and an RGB
    // bar (its dimmer is the master of both beams), each dimmer opened by
    // its default preset (0-255, default 255).
    const QString strPar = QStringLiteral("7{4:0-255} 25 26 27 31");
    const QString strBar = QStringLiteral("beams=2 7{4:0-255} 25@0 26@0 27@0 25@1 26@1 27@1");
    // The cast to int matches the column type; Qt Test stops on a row value whose type differs
    // from its column.
    QTest::newRow("sequencer, par") << strPar << int(kEffectTrichro);
    QTest::newRow("gradient, par") << strPar << int(kEffectGradient);
    QTest::newRow("sequencer, bar") << strBar << int(kEffectTrichro);
    QTest::newRow("gradient, bar") << strBar << int(kEffectGradient);
}

// A colour effect lights the fixture: its dimmer stands open in the preview
// and in every step made, not at 0 behind the colours.
void TestEffectEditing::colourEffectsOpenTheMasterDimmer()
{
    QFETCH(QString, layout);
    QFETCH(int, code);
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CScene *pScene = rig.rig.Scene(QStringLiteral("S"));
    CProfile *pProfile = b.Profile(layout);
    // In both layouts the dimmer is the first channel, so mode channel 0 is the one whose preset
    // is made the default.
    CPreset *pOpen = pProfile->GetModeChannel(0)->presets.first();
    pOpen->bDefaultPreset = true;
    pOpen->ucDmxDefault = 255;
    // Either flag will do: the par's dimmer belongs to its single beam, the bar's to the whole
    // fixture.
    QVERIFY(pProfile->bHasMasterDimmer || pProfile->bHasBeamDimmer);
    CFixture *pFirst = b.Patch(pProfile, 0, 0);
    // The layouts take 5 and 7 channels, so 16 is clear of the first fixture, and this fixture's
    // dimmer is slot 16 of the work buffer below.
    CFixture *pSecond = b.Patch(pProfile, 0, 16);
    rig.Select({pFirst, pSecond});
    CShow &show = rig.Show();

    CEffectsWnd wnd;
    wnd.show();
    wnd.UpdateEffectsList();
    QVERIFY(!wnd.IsGrey());
    wnd.OnSelChanged(wnd.ItemOfCode(code));
    QVERIFY(wnd.Editor());
    QCOMPARE(int(show.WorkBuffer(0)[0]), 255);
    QCOMPARE(int(show.WorkBuffer(0)[16]), 255);
    wnd.OnOk();
    // Without this the loop below would pass on an empty scene without checking a single level.
    QVERIFY(!pScene->Steps().isEmpty());
    for (const CStep *pStep : pScene->Steps()) {
        for (const CFixture *pFixture : {pFirst, pSecond}) {
            const CStepFixture *pStepFixture = pStep->FindStepFixture(pFixture);
            QVERIFY(pStepFixture);
            QCOMPARE(int(pStepFixture->Level(0)), 255);
        }
    }
}

// OnOk must drop the editor-open flag before steps are made. The test editor notes the flag it
// finds when asked, and 0 means it was already cleared.
void TestEffectEditing::okClearsTheFlagBeforeGenerating()
{
    CEffectsRig rig;
    CEffectsRig::AddTestEditors({kEffectPanTilt});
    CShowBuilder &b = rig.Builder();
    CScene *pScene = rig.rig.Scene(QStringLiteral("S"));
    CProfile *pHead = b.Profile(QStringLiteral("1 2"));
    rig.Select({b.Patch(pHead, 0, 0)});

    CEffectsWnd wnd;
    wnd.UpdateEffectsList();
    wnd.OnSelChanged(wnd.ItemOfCode(kEffectPanTilt));
    QVERIFY(wnd.Editor());
    QVERIFY(rig.Show().IsEffectEditorOpen());
    wnd.OnOk();
    QCOMPARE(CTestEffectWnd::s_nFlagWhenAsked, 0);
    QVERIFY(!wnd.Editor());
    QVERIFY(!rig.Show().IsPanTiltEffectLocked());
    QVERIFY(!pScene->Steps().isEmpty());
}

void TestEffectEditing::windowGoneWithAnEditorOpen()
{
    // The editor's flag and locks and the fixtures window's lock end with
    // the window that held them: nothing is left refusing the level edits.
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    rig.rig.Scene(QStringLiteral("S"));
    CProfile *pDimmers = b.Profile(QStringLiteral("beams=2 7@0{4:0-255} 7@1{4:0-255}"));
    rig.Select({b.Patch(pDimmers, 0, 0), b.Patch(pDimmers, 0, 2)});
    CShow &show = rig.Show();
    {
        // The window is destroyed at the end of this block without OnClose, so the release checked
        // below has to come from its destructor.
        CEffectsWnd wnd;
        wnd.UpdateEffectsList();
        wnd.OnSelChanged(wnd.ItemOfCode(kEffectTrichro));
        QVERIFY(wnd.Editor());
        QVERIFY(show.IsEffectEditorOpen() && show.IsColorEffectLocked() && show.IsFixturesWindowLocked());
        // Leaves only the destructor's own calls to be counted after the block.
        rig.main.host.Reset();
    }
    QVERIFY(!show.IsEffectEditorOpen());
    QVERIFY(!show.IsColorEffectLocked());
    QVERIFY(!show.IsDimmerEffectLocked());
    QVERIFY(!show.IsFixturesWindowLocked());
    QCOMPARE(rig.main.host.Count(QStringLiteral("EnableFixturesEditing")), 1);
}

// The second column is how many extra generations GenerateSteps may cause: none when the frames
// are current, one when a change is waiting.
void TestEffectEditing::panTiltEditor_data()
{
    QTest::addColumn<bool>("needsGeneration");
    QTest::addColumn<int>("generations");
    QTest::newRow("frames up to date") << false << 0;
    QTest::newRow("a change pending") << true << 1;
}

void TestEffectEditing::panTiltEditor()
{
    QFETCH(bool, needsGeneration);
    QFETCH(int, generations);

    CEffectsRig rig;
    CEffectsRig::AddTestEditors({kEffectPanTilt});
    CShowBuilder &b = rig.Builder();
    rig.rig.Scene(QStringLiteral("S"));
    CProfile *pHead = b.Profile(QStringLiteral("1 2"));
    rig.Select({b.Patch(pHead, 0, 0), b.Patch(pHead, 0, 2)});

    CEffectsWnd wnd;
    wnd.UpdateEffectsList();
    rig.Log().Clear();
    rig.main.host.Reset();
    wnd.OnSelChanged(wnd.ItemOfCode(kEffectPanTilt));
    QVERIFY(rig.Show().IsPanTiltEffectLocked());
    QVERIFY(!rig.Show().IsColorEffectLocked());
    QVERIFY(rig.Log().IndexOf(QStringLiteral("CDmxPresetsWnd::HidePanTilt()")) >= 0);
    // The pan/tilt editor leaves the fixtures window alone.
    QCOMPARE(rig.main.host.Count(QStringLiteral("DisableFixturesEditing")), 0);

    // The flag is static and outlives the test, so each row sets its own value.
    CTestEffectWnd::s_bNeedsGeneration = needsGeneration;
    // Opening the editor may already have generated, so only the difference across GenerateSteps
    // is compared.
    const int nBefore = wnd.Generator().GenerationCount();
    wnd.GenerateSteps();
    QCOMPARE(wnd.Generator().GenerationCount() - nBefore, generations);

    wnd.OnClose();
    QVERIFY(rig.Log().IndexOf(QStringLiteral("CDmxPresetsWnd::ShowPanTilt()")) >= 0);
    QVERIFY(!rig.Show().IsPanTiltEffectLocked());
}

// The main window must forget the editor before it is deleted, otherwise it would hold a dangling
// pointer. The test editor records at its destruction whether it was still registered.
void TestEffectEditing::registrationGoesBeforeTheEditor()
{
    CEffectsRig rig;
    CEffectsRig::AddTestEditors({kEffectPanTilt});
    CShowBuilder &b = rig.Builder();
    rig.rig.Scene(QStringLiteral("S"));
    rig.Select({b.Patch(b.Profile(QStringLiteral("1 2")), 0, 0)});

    CEffectsWnd wnd;
    wnd.UpdateEffectsList();
    wnd.OnSelChanged(wnd.ItemOfCode(kEffectPanTilt));
    // Both sides are compared as IEffectWnd pointers, because a base class pointer may have a
    // different address from the full object.
    QCOMPARE(rig.main.EffectEditor(), static_cast<IEffectWnd *>(wnd.Editor()));
    wnd.OnClose();
    QCOMPARE(CTestEffectWnd::s_nRegisteredAtDeath, 0);
}

void TestEffectEditing::editingOffAndOn()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    rig.rig.Scene(QStringLiteral("S"));
    CProfile *pRgb = b.Profile(QStringLiteral("25 26 27"));
    rig.Select({b.Patch(pRgb, 0, 0), b.Patch(pRgb, 0, 3)});

    CEffectsWnd wnd;
    wnd.UpdateEffectsList();
    wnd.OnSelChanged(wnd.ItemOfCode(kEffectTrichro));
    auto *pScroll = wnd.findChild<QScrollArea *>();
    wnd.DisableEditing();
    // Qt passes the disabled state down to child widgets, so disabling the scroll area also covers
    // the editor inside it.
    QVERIFY(!pScroll->isEnabled());
    for (QPushButton *pButton : {wnd.GenerateButton(), wnd.OkButton(), wnd.CloseButton()})
        QVERIFY(!pButton->isEnabled());
    wnd.EnableEditing();
    QVERIFY(pScroll->isEnabled());
    for (QPushButton *pButton : {wnd.GenerateButton(), wnd.OkButton(), wnd.CloseButton()})
        QVERIFY(pButton->isEnabled());
    wnd.OnClose();
}

// The moc include has to follow the class, since the generated code needs its full declaration and
// the class lives in a .cpp file.
QTEST_MAIN(TestEffectEditing)
#include "tst_effectediting.moc"
