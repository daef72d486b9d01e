/*
 * Checks the pan/tilt position control from two sides: what it shows and signals when its buttons,
 * sliders, presets and setters are used, and what its preview writes to the fixtures' channels.
 * The first tests build a bare control without a generator and watch posChanged and modeChanged.
 * The preview tests use a small fixture that fills a generator, generates its steps and hands it
 * to the control, then advance time by calling PreviewTick by hand, so no real clock is involved.
 * Positions are 16-bit values per axis, coarse * 256 + fine.
 */
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "widgets/gdslider.h"
#include "widgets/presetmodectrl.h"
#include "widgets/sliderctrl.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/effectpantiltfixture.h"
#include "effects/core/pantilteffect.h"
#include "effects/pantilteffectwnd.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltwnd.h"
#include "effectsrig.h"
#include "model/show/composition.h"
#include "pantiltrig.h"
#include "pointerfake.h"
#include "scriptedprompts.h"

namespace {

using Bytes = std::array<int, 4>;

// Unpacks one recorded posChanged. The order is coarse pan, coarse tilt, fine pan, fine tilt, the
// same as the first four arguments of SetPosition, and not pan coarse and fine side by side.
Bytes BytesOf(const QList<QVariant> &args)
{
    return {args.at(0).value<unsigned char>(), args.at(1).value<unsigned char>(), args.at(2).value<unsigned char>(),
            args.at(3).value<unsigned char>()};
}

// A generator over these targets (fixture and pan/tilt group), with the
// default figure generated: eight steps.
struct SPreview
{
    // The targets go in first, because AttachPanTilt is told their count, and the steps are
    // generated before the control is built on the generator. A step lasts 1000 ms, so 40 ticks of
    // 25 ms make one step. A null fixture is accepted as a target.
    SPreview(const QList<QPair<CFixture *, int>> &targets, bool bFine)
    {
        for (const auto &target : targets) {
            generator.targetFixtures.append(target.first);
            generator.targetBeams.append(target.second);
        }
        pEffect = AttachPanTilt(generator, int(targets.size()), bFine);
        generator.Generate();
        pWnd = std::make_unique<CPanTiltWnd>(bFine, false, &generator);
        pWnd->stepTime = 1000;
    }
    CEffectPanTiltFixture *Target(int t) { return generator.panTiltTargets.at(t); }

    // Declared before pWnd, which holds a pointer to it: members are destroyed in reverse order,
    // so the control goes first.
    CEffectGenerator generator;
    CPanTiltEffect *pEffect = nullptr;
    std::unique_ptr<CPanTiltWnd> pWnd;
};

// QByteArray holds plain char, which may be signed. The coarse pan of the first point, 54612 >> 8
// = 213, would then read as -43 and spoil the expected levels.
unsigned char At(const QByteArray &bytes, int i)
{
    return static_cast<unsigned char>(bytes.at(i));
}

} // namespace

class TestPanTiltControl : public QObject
{
    Q_OBJECT

private slots:
    void centerEmitsTheMiddle();
    void panToggleOffClearsPanSilently();
    void setPositionSilentOrNot();
    void savedPresetComesBack();
    void editorControlHasNoPositionRow();

    void previewCrossfadesAndCloses();
    void previewWritesCoarseAndFine();
    void previewWritesTheOneGroupOnly();
    void previewSkipsWhatLiesOutside();
};

void TestPanTiltControl::centerEmitsTheMiddle()
{
    CEffectsRig rig;
    CPanTiltWnd wnd(true, false, nullptr);
    QSignalSpy spy(&wnd, &CPanTiltWnd::posChanged);
    wnd.CenterButton()->click();
    QVERIFY(!spy.isEmpty());
    // Checks each emission and not just the last, so no half-updated position, such as a new pan
    // with the old tilt, may be sent on the way.
    for (const QList<QVariant> &args : std::as_const(spy))
        QCOMPARE(BytesOf(args), (Bytes{127, 127, 127, 127}));
    // Both bytes are 127: 127 * 256 + 127 = 32639.
    QCOMPARE(wnd.Grid()->CurrentPan(), 32639);
    QCOMPARE(wnd.Grid()->CurrentTilt(), 32639);
    QCOMPARE(wnd.Grid()->PointPixels().value(0), QPoint(127, 128));
    QCOMPARE(wnd.PanCtrl()->GetValue(), 127);
    QCOMPARE(wnd.FineTiltCtrl()->GetValue(), 127);
}

void TestPanTiltControl::panToggleOffClearsPanSilently()
{
    CEffectsRig rig;
    CPanTiltWnd wnd(true, false, nullptr);
    wnd.SetPosition(100, 50, 10, 20, true);
    QSignalSpy pos(&wnd, &CPanTiltWnd::posChanged);
    QSignalSpy mode(&wnd, &CPanTiltWnd::modeChanged);
    // Emits the child's signal directly, in place of a click on the toggle.
    emit wnd.PanMode()->modeChanged(false);
    QCOMPARE(pos.size(), 0);
    QCOMPARE(mode.size(), 1);
    // The first argument is 0 for pan, the second is the new state.
    QCOMPARE(mode.at(0).at(0).toInt(), 0);
    QCOMPARE(mode.at(0).at(1).toBool(), false);
    QCOMPARE(wnd.Grid()->CurrentPan(), 0);
    // Only pan is cleared, coarse and fine; tilt keeps 50 * 256 + 20 = 12820.
    QCOMPARE(wnd.Grid()->CurrentTilt(), 50 * 256 + 20);
    QCOMPARE(wnd.PanCtrl()->GetValue(), 0);
    QCOMPARE(wnd.FinePanCtrl()->GetValue(), 0);
    QCOMPARE(wnd.TiltCtrl()->GetValue(), 50);
    QCOMPARE(wnd.FineTiltCtrl()->GetValue(), 20);

    // Switching back on is just as silent as switching off: one more modeChanged, no posChanged,
    // tilt untouched.
    emit wnd.PanMode()->modeChanged(true);
    QCOMPARE(pos.size(), 0);
    QCOMPARE(mode.size(), 2);
    QCOMPARE(mode.at(1).at(0).toInt(), 0);
    QCOMPARE(mode.at(1).at(1).toBool(), true);
    QCOMPARE(wnd.Grid()->CurrentTilt(), 50 * 256 + 20);
}

void TestPanTiltControl::setPositionSilentOrNot()
{
    CEffectsRig rig;
    CPanTiltWnd wnd(true, false, nullptr);
    QSignalSpy spy(&wnd, &CPanTiltWnd::posChanged);
    // The last argument asks for silence: grid and sliders follow, but nothing is emitted. Pan
    // becomes 10 * 256 + 30 = 2590.
    wnd.SetPosition(10, 20, 30, 40, true);
    QCOMPARE(spy.size(), 0);
    QCOMPARE(wnd.Grid()->CurrentPan(), 10 * 256 + 30);
    QCOMPARE(wnd.TiltCtrl()->GetValue(), 20);
    wnd.SetPosition(11, 21, 31, 41, false);
    // The loud call may emit more than once, so just the last emission has to carry the complete
    // position.
    QVERIFY(spy.size() >= 1);
    QCOMPARE(BytesOf(spy.last()), (Bytes{11, 21, 31, 41}));
}

void TestPanTiltControl::savedPresetComesBack()
{
    CEffectsRig rig;
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("settings.ini"));
    CSettings settings(strPath, QLocale(QLocale::English));
    // The control works on the global settings instance, so a local one bound to a temporary file
    // takes its place for this test.
    SetSettingsInstance(&settings);
    CScriptedPrompts prompts;
    CPanTiltWnd wnd(true, false, nullptr);
    wnd.resize(372, 300);
    wnd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wnd));
    CPosPreset *pPresets = wnd.Presets();
    QCOMPARE(pPresets->Count(), 5);

    wnd.SetPosition(200, 100, 5, 6, true);
    // The answer is queued ahead of the right press, because the menu is asked for while that
    // press is being handled.
    prompts.AnswerMenuText(QString(), QStringLiteral("Save"));
    SendMouse(pPresets, QEvent::MouseButtonPress, pPresets->ButtonRect(3).center(), Qt::RightButton);
    // A preset is kept as one point with 16 bits per axis: 200 * 256 + 5 = 51205 for pan and 100 *
    // 256 + 6 = 25606 for tilt.
    QCOMPARE(pPresets->Position(3), QPoint(200 * 256 + 5, 100 * 256 + 6));
    QCOMPARE(settings.ptPresets[3], QPoint(200 * 256 + 5, 100 * 256 + 6));
    QVERIFY(settings.Save());

    // Moves away silently, so that the recalled values below can come only from the preset.
    wnd.SetPosition(0, 0, 0, 0, true);
    QSignalSpy spy(&wnd, &CPanTiltWnd::posChanged);
    SendMouse(pPresets, QEvent::MouseButtonPress, pPresets->ButtonRect(3).center());
    QVERIFY(!spy.isEmpty());
    for (const QList<QVariant> &args : std::as_const(spy))
        QCOMPARE(BytesOf(args), (Bytes{200, 100, 5, 6}));

    // A second settings object on the same path shows that the preset went through the file and
    // not just through memory.
    CSettings reread(strPath, QLocale(QLocale::English));
    QVERIFY(reread.Load());
    QCOMPARE(reread.ptPresets[3], QPoint(200 * 256 + 5, 100 * 256 + 6));
    // Puts the rig's settings back before the local ones are destroyed, so the global instance
    // does not point at a dead object.
    SetSettingsInstance(&rig.settings);
}

void TestPanTiltControl::editorControlHasNoPositionRow()
{
    CEffectsRig rig;
    CEffectGenerator generator;
    generator.targetCount = 1;
    generator.targetFixtures = {nullptr};
    generator.targetBeams = {0};
    CPanTiltEffectWnd editor(&generator);
    CPanTiltWnd *pControl = editor.Control();
    // With a generator behind it the control builds no row, and these accessors return null.
    // Callers have to check before using them.
    QVERIFY(!pControl->Presets());
    QVERIFY(!pControl->SpeedSlider());
    QVERIFY(!pControl->CenterButton());
    QVERIFY(pControl->findChildren<QPushButton *>().isEmpty());
    QVERIFY(pControl->minimumHeight() >= 266);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(pControl->height() >= 266);

    // The position control's own row is there outside the editor.
    CPanTiltWnd plain(false, true, nullptr);
    QVERIFY(plain.Presets() && plain.SpeedSlider() && plain.CenterButton());
    QCOMPARE(plain.SpeedSlider()->value(), 8);
}

void TestPanTiltControl::previewCrossfadesAndCloses()
{
    CEffectsRig rig;
    SPreview p({{nullptr, 0}}, false);
    QCOMPARE(p.generator.stepCount, 8);
    p.pWnd->StartPreview(true);
    QVERIFY(p.pWnd->Grid()->OverlayShown());
    // 39 * 25 = 975 ms, one tick short of the 1000 ms step. The fortieth tick completes it, moves
    // on to step 1 and sets the elapsed time back to 0.
    for (int i = 0; i < 39; ++i)
        p.pWnd->PreviewTick(25);
    QCOMPARE(p.pWnd->CurrentStep(), 0);
    QCOMPARE(p.pWnd->Elapsed(), 975);
    p.pWnd->PreviewTick(25);
    QCOMPARE(p.pWnd->CurrentStep(), 1);
    QCOMPARE(p.pWnd->Elapsed(), 0);
    // Six more full steps lead from step 1 to step 7, the last of eight, whose successor is step 0
    // again.
    for (int i = 0; i < 6 * 40; ++i)
        p.pWnd->PreviewTick(25);
    QCOMPARE(p.pWnd->CurrentStep(), 7);
    QCOMPARE(p.pWnd->NextStep(), 0);
    for (int i = 0; i < 40; ++i)
        p.pWnd->PreviewTick(25);
    QCOMPARE(p.pWnd->CurrentStep(), 0);
    QCOMPARE(p.pWnd->NextStep(), 1);
    p.pWnd->StopPreview();
    QVERIFY(!p.pWnd->Grid()->OverlayShown());
    // Stopped: the ticks change nothing.
    p.pWnd->PreviewTick(500);
    QCOMPARE(p.pWnd->Elapsed(), 0);
}

void TestPanTiltControl::previewWritesCoarseAndFine()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    // Patched at address 10 with fine channels, so it takes 10 to 13 as coarse pan, fine pan,
    // coarse tilt, fine tilt. The 8-bit head at 20 takes just 20 for pan and 21 for tilt.
    CFixture *p16 = b.Patch(b.Profile(QStringLiteral("1+ 2+")), 0, 10);
    CFixture *p8 = b.Patch(b.Profile(QStringLiteral("1 2 7")), 0, 20);
    rig.Select({p16, p8});
    QVERIFY(p16->pProfile->bFinePanTilt);
    QVERIFY(!p8->pProfile->bFinePanTilt);
    SPreview p({{p16, 0}, {p8, 0}}, true);
    p.pWnd->StartPreview(true);
    // 20 * 25 = 500 ms, half of a 1000 ms step, hence the 0.5 below.
    for (int i = 0; i < 20; ++i)
        p.pWnd->PreviewTick(25);
    QCOMPARE(p.pWnd->Elapsed(), 500);

    CEffectPanTiltFixture *pA = p.Target(0);
    unsigned char pan = 0, panFine = 0, tilt = 0, tiltFine = 0;
    // Step 1 is passed ahead of step 0 here, while MixLevel further down takes step 0 first. Keep
    // the two orders apart when changing the fraction.
    Interpolate16(0.5f, At(pA->baPanCoarse, 1), At(pA->baPanFine, 1), At(pA->baPanCoarse, 0), At(pA->baPanFine, 0), pan,
                  panFine);
    Interpolate16(0.5f, At(pA->baTiltCoarse, 1), At(pA->baTiltFine, 1), At(pA->baTiltCoarse, 0), At(pA->baTiltFine, 0),
                  tilt, tiltFine);
    QCOMPARE(rig.rig.Work(0, 10), int(pan));
    QCOMPARE(rig.rig.Work(0, 11), int(panFine));
    QCOMPARE(rig.rig.Work(0, 12), int(tilt));
    QCOMPARE(rig.rig.Work(0, 13), int(tiltFine));
    // Default figure from (54612, 32767) to (43690, 43689): half way.
    QCOMPARE(pan * 256 + panFine, (54612 + 43690) / 2);
    // Target 0 moves the marker.
    QCOMPARE(p.pWnd->Grid()->PreviewMarker(), p.pWnd->Grid()->PixelOf(pan * 256 + panFine, tilt * 256 + tiltFine));

    CEffectPanTiltFixture *pB = p.Target(1);
    QCOMPARE(rig.rig.Work(0, 20), int(MixLevel(At(pB->baPanCoarse, 0), At(pB->baPanCoarse, 1), 0.5f)));
    QCOMPARE(rig.rig.Work(0, 21), int(MixLevel(At(pB->baTiltCoarse, 0), At(pB->baTiltCoarse, 1), 0.5f)));
    // The 8-bit head's next channel (its dimmer) is left alone.
    QCOMPARE(rig.rig.Work(0, 22), 0);
}

void TestPanTiltControl::previewWritesTheOneGroupOnly()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    CProfile *pProfile = b.Profile(QStringLiteral("beams=4 7@0 7@1 7@2 7@3 1@0 2@0"));
    // The profile has four beams but a single pan/tilt group, so the second target below, group 1,
    // names nothing that exists and must not disturb the first.
    QCOMPARE(pProfile->beamPan.size(), 1);
    CFixture *pHead = b.Patch(pProfile, 0, 30);
    rig.Select({pHead});
    SPreview p({{pHead, 0}, {pHead, 1}}, false);
    p.pWnd->StartPreview(true);
    for (int i = 0; i < 20; ++i)
        p.pWnd->PreviewTick(25);
    CEffectPanTiltFixture *pA = p.Target(0);
    // The pan and tilt channels follow the four beam channels: 30 + 4 = 34 and 30 + 5 = 35.
    QCOMPARE(rig.rig.Work(0, 34), int(MixLevel(At(pA->baPanCoarse, 0), At(pA->baPanCoarse, 1), 0.5f)));
    QCOMPARE(rig.rig.Work(0, 35), int(MixLevel(At(pA->baTiltCoarse, 0), At(pA->baTiltCoarse, 1), 0.5f)));
    for (int a = 30; a < 34; ++a)
        QCOMPARE(rig.rig.Work(0, a), 0);
    QCOMPARE(rig.rig.Work(0, 36), 0);
}

void TestPanTiltControl::previewSkipsWhatLiesOutside()
{
    // A head whose channels run past the universe, a group past the
    // profile's lists and a start sample past the samples: nothing is
    // written out of bounds and the marker still follows target 0.
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    // At address 510 just coarse and fine pan fit, on 510 and 511. Tilt would need 512 and 513,
    // beyond a universe of 512 channels.
    CFixture *pEdge = b.Patch(b.Profile(QStringLiteral("1+ 2+")), 0, 510);
    CFixture *pHead = b.Patch(b.Profile(QStringLiteral("1 2")), 0, 40);
    // Only the edge head is selected: the other one hears nothing of the
    // grid's own pushes, so anything at its channels came from the preview.
    rig.Select({pEdge});
    SPreview p({{pEdge, 0}, {pHead, 3}}, true);
    p.pEffect->startSample = 100;
    // The constructor of SPreview has already generated with the old start sample, so the steps
    // have to be made again.
    p.generator.Generate();
    QCOMPARE(p.generator.stepCount, 8);
    p.pWnd->StartPreview(true);
    // 60 * 25 = 1500 ms: step 0 is over and step 1 is half way to step 2, which is why the
    // expected values mix samples 1 and 2.
    for (int i = 0; i < 60; ++i)
        p.pWnd->PreviewTick(25);
    QCOMPARE(rig.rig.Work(0, 40), 0);
    QCOMPARE(rig.rig.Work(0, 41), 0);
    CEffectPanTiltFixture *pA = p.Target(0);
    unsigned char pan = 0, panFine = 0, tilt = 0, tiltFine = 0;
    Interpolate16(0.5f, At(pA->baPanCoarse, 2), At(pA->baPanFine, 2), At(pA->baPanCoarse, 1), At(pA->baPanFine, 1), pan,
                  panFine);
    Interpolate16(0.5f, At(pA->baTiltCoarse, 2), At(pA->baTiltFine, 2), At(pA->baTiltCoarse, 1), At(pA->baTiltFine, 1),
                  tilt, tiltFine);
    QCOMPARE(rig.rig.Work(0, 510), int(pan));
    QCOMPARE(rig.rig.Work(0, 511), int(panFine));
    QCOMPARE(p.pWnd->Grid()->PreviewMarker(), p.pWnd->Grid()->PixelOf(pan * 256 + panFine, tilt * 256 + tiltFine));
}

QTEST_MAIN(TestPanTiltControl)
#include "tst_pantiltcontrol.moc"
