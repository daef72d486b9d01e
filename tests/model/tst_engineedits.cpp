#include <QTest>

#include <functional>
#include <vector>

#include "enginerig.h"
#include "model/fixture/fixture.h"
#include "model/profile/profilechannel.h"
#include "model/show/engineedit.h"
#include "model/show/showedit.h"

// The planned tick keeps per-step results between ticks; an edit made while
// a show plays must reach the output as it does with the reference engine,
// which recomputes everything on every tick. Each row plays one small show
// three times: through the reference engine without the edit, and through
// both engines with it. The edit must change what is sent, and the two
// engines must send the same bytes after every tick.

namespace {

// Universe 0: a wash (dimmer, RGB, 16-bit pan and tilt) at 0, a CMY wash at
// 10, a raw channel at 20; universe 1: a second wash at 0.
struct CEditShow
{
    explicit CEditShow(CEngineRig &rig)
    {
        pWash = rig.builder.Profile(QStringLiteral("7{4:0-255} 25 26 27 1+ 2+"));
        pCmy = rig.builder.Profile(QStringLiteral("7{4:0-255} 28 29 30"));
        pA = rig.show.AddFixture(0, 0, 1, -1, QStringLiteral("A"), pWash, true, false, nullptr);
        pB = rig.show.AddFixture(10, 0, 2, -1, QStringLiteral("B"), pCmy, false, false, nullptr);
        pC = rig.show.AddFixture(0, 1, 3, -1, QStringLiteral("C"), pWash, false, false, nullptr);
        pRaw = rig.show.GetChannelFixture(0, 20);
        rig.builder.Finish();
        // A scene fading 1 s into each step and holding it 1 s, and a
        // program on the second wash.
        pScene = rig.Scene("S");
        pFirst =
            rig.Step(pScene, 1000, 1000, {{pA, {255, 10, 20, 30, 1, 2, 3, 4}}, {pB, {100, 0, 0, 0}}, {pRaw, {90}}});
        pSecond = rig.Step(pScene, 1000, 1000, {{pA, {40, 200, 100, 0, 200, 100, 50, 25}}, {pB, {0, 255, 128, 0}}});
        pProgram = rig.Program("P");
        rig.Step(pProgram, 800, 400, {{pC, {200, 10, 20}}});
        rig.Step(pProgram, 800, 400, {{pC, {50, 250, 0}}});
        // A scene nobody starts, the target of jumps.
        pOther = rig.Scene("T");
        rig.Step(pOther, 0, 1000, {{pB, {255, 255, 0, 255}}});
    }

    CProfile *pWash = nullptr;
    CProfile *pCmy = nullptr;
    CFixture *pA = nullptr;
    CFixture *pB = nullptr;
    CFixture *pC = nullptr;
    CFixture *pRaw = nullptr;
    CScene *pScene = nullptr;
    CScene *pProgram = nullptr;
    CScene *pOther = nullptr;
    CStep *pFirst = nullptr;
    CStep *pSecond = nullptr;
};

using Edit = std::function<void(CEngineRig &, CEditShow &)>;
using Recording = std::vector<QByteArray>;

// setup runs before the show starts (may be empty), edit before tick nEditTick.
Recording Play(bool bReference, int nEditTick, const Edit &edit, const Edit &setup)
{
    CEngineRig rig(2);
    rig.show.SetHost(nullptr);
    rig.show.SetReferenceEngine(bReference);
    CEditShow edited(rig);
    if (setup)
        setup(rig, edited);
    rig.show.liveControl.bLiveMode = true;
    rig.show.pCurrentScene = edited.pScene;
    rig.show.PlayCurrent(false, true);
    rig.show.pCurrentScene = edited.pProgram;
    rig.show.PlayCurrent(true, true);
    Recording recording;
    for (int nTick = 0; nTick < 160; ++nTick) {
        if (nTick == nEditTick)
            edit(rig, edited);
        rig.Tick();
        QByteArray bytes;
        for (int u = 0; u < rig.show.nUniverses; ++u)
            bytes += QByteArray(reinterpret_cast<const char *>(rig.show.OutputBuffer(u)), CShow::kUniverseSize);
        recording.push_back(bytes);
    }
    return recording;
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestEngineEdits : public QObject
{
    Q_OBJECT
private slots:
    void editsReachTheOutput_data();
    void editsReachTheOutput();
};

void TestEngineEdits::editsReachTheOutput_data()
{
    QTest::addColumn<int>("tick");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Edit>("setup");
    auto row = [](const char *pszName, int nTick, const Edit &edit, const Edit &setup = {}) {
        QTest::newRow(pszName) << nTick << edit << setup;
    };

    // The scene holds its first step in ticks 0-39, fades into the second
    // in 40-79 and holds it in 80-119; the program holds its first step in
    // ticks 0-15 and fades into its second in 16-47.
    row("level of the held step", 20,
        Edit([](CEngineRig &, CEditShow &s) { s.pFirst->FindStepFixture(s.pA)->SetChannel(0, 7); }));
    row("level of the step fading in", 50,
        Edit([](CEngineRig &, CEditShow &s) { s.pSecond->FindStepFixture(s.pA)->SetChannel(1, 250); }));
    row("colour through the fixture", 20, Edit([](CEngineRig &, CEditShow &s) {
            s.pA->beamMask = CBeamMask(1, true);
            s.pA->SetRgb(s.pFirst->FindStepFixture(s.pA), 1, 2, 3, 0, false);
        }));
    row("level of the program's held step", 10, Edit([](CEngineRig &, CEditShow &s) {
            s.pProgram->Steps().first()->StepFixtures().first()->SetChannel(0, 3);
        }));
    row("level of the program's step fading in", 20, Edit([](CEngineRig &, CEditShow &s) {
            s.pProgram->Steps().last()->StepFixtures().first()->SetChannel(2, 99);
        }));
    row("program channel released while held", 10,
        Edit([](CEngineRig &, CEditShow &s) { s.pProgram->SetChannelUsed(1, 1, false); }));
    row("program channel released while fading", 20,
        Edit([](CEngineRig &, CEditShow &s) { s.pProgram->SetChannelUsed(1, 1, false); }));
    row("fixture moved in the patch", 50, Edit([](CEngineRig &rig, CEditShow &s) {
            s.pB->nAddress = 30;
            rig.show.UpdateActiveUniverses(true);
        }));
    row("inverted fixture deleted", 20, Edit([](CEngineRig &rig, CEditShow &s) {
            // Its levels stay as raw channels, its pan is no longer inverted.
            rig.show.DeleteFixtures({s.pA}, false);
            rig.show.UpdateActiveUniverses(false);
        }));
    row("fixture patched, inverted", 20, Edit([](CEngineRig &rig, CEditShow &s) {
            CFixture *pNew = rig.show.AddFixture(40, 0, 9, -1, QStringLiteral("N"), s.pWash, true, true, nullptr);
            rig.show.AddFixturesToScenes({pNew});
            s.pFirst->AddStepFixture(pNew, s.pScene)->SetChannel(4, 60);
            rig.show.UpdateActiveUniverses(true);
        }));
    row("profile channels paired, relinked", 50, Edit([](CEngineRig &, CEditShow &s) {
            // Cyan and magenta become one 16-bit value while the scene fades them.
            CProfileChannel *pCoarse = s.pCmy->GetModeChannel(1);
            CProfileChannel *pFine = s.pCmy->GetModeChannel(2);
            pCoarse->bMsb = true;
            pCoarse->nPartner = 2;
            pFine->bLsb = true;
            pFine->nPartner = 1;
            s.pCmy->LinkChannels();
            s.pCmy->Analyse();
        }));
    row("level master set without reapplying", 50,
        Edit([](CEngineRig &rig, CEditShow &) { rig.show.liveControl.nLevelMaster = 20; }));
    row("colour override switched on", 20, Edit([](CEngineRig &rig, CEditShow &) {
            rig.show.liveControl.bColorOverride = true;
            rig.show.liveControl.ucOverrideG = 99;
        }));
    row("black while a step fades in", 50,
        Edit([](CEngineRig &rig, CEditShow &) { rig.show.liveControl.bBlack = true; }));
    row("next step removed from the scene", 20, Edit([](CEngineRig &, CEditShow &s) {
            s.pScene->SetSelectedSteps({s.pSecond});
            QList<int> removed;
            s.pScene->RemoveSelectedSteps(removed, true);
            s.pScene->ComputeDurations();
        }));

    // The model's door: setters and scoped edits, as the windows use them.
    row("step inserted after the held step", 20, Edit([](CEngineRig &, CEditShow &s) {
            auto *pStep = new CStep(s.pScene, false);
            pStep->SetFade(0);
            pStep->SetWait(500);
            auto *pStepFixture = new CStepFixture(s.pB, s.pScene, false);
            pStepFixture->SetChannel(1, 255);
            pStep->AppendStepFixture(pStepFixture);
            s.pScene->AdoptStep(1, pStep);
            s.pScene->ComputeDurations();
        }));
    row("raw channel added to the held step", 20, Edit([](CEngineRig &rig, CEditShow &s) {
            s.pFirst->AddStepFixture(rig.show.GetChannelFixture(0, 21), s.pScene)->SetChannel(0, 77);
        }));
    row("fade of the step fading in shortened", 50,
        Edit([](CEngineRig &, CEditShow &s) { s.pScene->SetStepTimes(s.pSecond, 200, 1000); }));
    row("wait of the program's held step shortened", 50,
        Edit([](CEngineRig &, CEditShow &s) { s.pProgram->SetStepTimes(s.pProgram->Steps().last(), 800, 0); }));
    row("scene fade set while a step holds", 20,
        Edit([](CEngineRig &, CEditShow &s) { s.pScene->SetSceneFade(2000); }));
    row("scene limited to one pass", 20, Edit([](CEngineRig &, CEditShow &s) { s.pScene->SetLoops(1); }));
    row("scene jumps after one pass", 20, Edit([](CEngineRig &rig, CEditShow &s) {
            s.pScene->SetLoops(1);
            s.pScene->SetJump(false, s.pOther, int(rig.show.scenes.indexOf(s.pOther)));
        }));
    row("program jumps on after one pass", 20, Edit([](CEngineRig &rig, CEditShow &s) {
            rig.show.NewProgram(1, QStringLiteral("Q"));
            rig.Step(rig.show.programs.at(1), 0, 1000, {{s.pC, {0, 0, 255}}});
            s.pProgram->SetLoops(1);
            s.pProgram->SetJump(true, nullptr, -1);
        }));
    row("fixture moved through the door", 50,
        Edit([](CEngineRig &rig, CEditShow &s) { rig.show.RepatchFixture(s.pB, 0, 30, s.pCmy, false, false); }));
    row("fixture inverted through the door", 20,
        Edit([](CEngineRig &rig, CEditShow &s) { rig.show.RepatchFixture(s.pC, 1, 0, s.pWash, true, true); }));
    row("fixture given another profile", 50, Edit([](CEngineRig &rig, CEditShow &s) {
            // Under beam on its colours now open instead of closing.
            rig.show.RepatchFixture(s.pB, 0, 10, s.pWash, false, false);
        }),
        Edit([](CEngineRig &rig, CEditShow &) { rig.show.SetFullOn(true); }));
    row("fixture taken out of the masters", 20,
        Edit([](CEngineRig &rig, CEditShow &s) { rig.show.SetFixtureId(s.pB, -7); }),
        Edit([](CEngineRig &rig, CEditShow &) { rig.show.SetLevelMaster(20); }));
    row("level master through the door", 50, Edit([](CEngineRig &rig, CEditShow &) { rig.show.SetLevelMaster(20); }));
    row("black-out through the door", 50, Edit([](CEngineRig &rig, CEditShow &) { rig.show.SetBlackOut(true); }));
    row("beam on through the door", 20, Edit([](CEngineRig &rig, CEditShow &) { rig.show.SetFullOn(true); }));
    row("pause while a step fades in", 50, Edit([](CEngineRig &rig, CEditShow &) { rig.show.SetPaused(true); }));
    row("colour override through the door", 20, Edit([](CEngineRig &rig, CEditShow &) {
            rig.show.SetOverrideColor(0, 99, 0, 0);
            rig.show.SetColorOverride(true);
        }));
    row("raw levels written inside a show edit", 20, Edit([](CEngineRig &rig, CEditShow &s) {
            const CShowEdit edit(rig.show);
            s.pFirst->FindStepFixture(s.pA)->levels[0] = char(7);
        }));
    row("channel type changed inside a profile edit", 50, Edit([](CEngineRig &, CEditShow &s) {
            // Cyan becomes red: beam on opens it instead of closing it.
            const CEngineEdit edit;
            s.pCmy->GetModeChannel(1)->nType = 25;
        }),
        Edit([](CEngineRig &rig, CEditShow &) { rig.show.SetFullOn(true); }));
}

void TestEngineEdits::editsReachTheOutput()
{
    QFETCH(int, tick);
    QFETCH(Edit, edit);
    QFETCH(Edit, setup);
    const Recording unedited = Play(true, -1, edit, setup);
    const Recording reference = Play(true, tick, edit, setup);
    const Recording planned = Play(false, tick, edit, setup);
    QVERIFY2(reference != unedited, "the edit changes nothing that is sent");
    QCOMPARE(planned.size(), reference.size());
    for (size_t i = 0; i < reference.size(); ++i) {
        for (qsizetype b = 0; b < reference[i].size(); ++b) {
            if (planned[i].at(b) != reference[i].at(b))
                QFAIL(qPrintable(QStringLiteral("tick %1, universe %2, channel %3: reference %4, planned %5")
                                     .arg(i)
                                     .arg(b / CShow::kUniverseSize)
                                     .arg(b % CShow::kUniverseSize + 1)
                                     .arg(uchar(reference[i].at(b)))
                                     .arg(uchar(planned[i].at(b)))));
        }
    }
}

QTEST_GUILESS_MAIN(TestEngineEdits)
#include "tst_engineedits.moc"
