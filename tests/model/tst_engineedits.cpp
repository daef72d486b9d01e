#include <QTest>

#include <functional>
#include <vector>

#include "enginerig.h"
#include "model/fixture/fixture.h"
#include "model/profile/profilechannel.h"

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
        pFirst = rig.Step(pScene, 1000, 1000, {{pA, {255, 10, 20, 30, 1, 2, 3, 4}}, {pB, {100, 0, 0, 0}}, {pRaw, {90}}});
        pSecond = rig.Step(pScene, 1000, 1000, {{pA, {40, 200, 100, 0, 200, 100, 50, 25}}, {pB, {0, 255, 128, 0}}});
        pProgram = rig.Program("P");
        rig.Step(pProgram, 800, 400, {{pC, {200, 10, 20}}});
        rig.Step(pProgram, 800, 400, {{pC, {50, 250, 0}}});
    }

    CProfile *pWash = nullptr;
    CProfile *pCmy = nullptr;
    CFixture *pA = nullptr;
    CFixture *pB = nullptr;
    CFixture *pC = nullptr;
    CFixture *pRaw = nullptr;
    CScene *pScene = nullptr;
    CScene *pProgram = nullptr;
    CStep *pFirst = nullptr;
    CStep *pSecond = nullptr;
};

using Edit = std::function<void(CEngineRig &, CEditShow &)>;
using Recording = std::vector<QByteArray>;

Recording Play(bool bReference, int nEditTick, const Edit &edit)
{
    CEngineRig rig(2);
    rig.show.SetHost(nullptr);
    rig.show.SetReferenceEngine(bReference);
    CEditShow edited(rig);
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

    // The scene holds its first step in ticks 0-39, fades into the second
    // in 40-79 and holds it in 80-119; the program holds its first step in
    // ticks 0-15 and fades into its second in 16-47.
    QTest::newRow("level of the held step") << 20 << Edit([](CEngineRig &, CEditShow &s) {
        s.pFirst->FindStepFixture(s.pA)->SetChannel(0, 7);
    });
    QTest::newRow("level of the step fading in") << 50 << Edit([](CEngineRig &, CEditShow &s) {
        s.pSecond->FindStepFixture(s.pA)->SetChannel(1, 250);
    });
    QTest::newRow("colour through the fixture") << 20 << Edit([](CEngineRig &, CEditShow &s) {
        s.pA->beamMask = CBeamMask(1, true);
        s.pA->SetRgb(s.pFirst->FindStepFixture(s.pA), 1, 2, 3, 0, false);
    });
    QTest::newRow("level of the program's held step") << 10 << Edit([](CEngineRig &, CEditShow &s) {
        s.pProgram->steps.first()->stepFixtures.first()->SetChannel(0, 3);
    });
    QTest::newRow("level of the program's step fading in") << 20 << Edit([](CEngineRig &, CEditShow &s) {
        s.pProgram->steps.last()->stepFixtures.first()->SetChannel(2, 99);
    });
    QTest::newRow("program channel released while held") << 10 << Edit([](CEngineRig &, CEditShow &s) {
        s.pProgram->SetChannelUsed(1, 1, false);
    });
    QTest::newRow("program channel released while fading") << 20 << Edit([](CEngineRig &, CEditShow &s) {
        s.pProgram->SetChannelUsed(1, 1, false);
    });
    QTest::newRow("fixture moved in the patch") << 50 << Edit([](CEngineRig &rig, CEditShow &s) {
        s.pB->nAddress = 30;
        rig.show.UpdateActiveUniverses(true);
    });
    QTest::newRow("inverted fixture deleted") << 20 << Edit([](CEngineRig &rig, CEditShow &s) {
        // Its levels stay as raw channels, its pan is no longer inverted.
        rig.show.DeleteFixtures({s.pA}, false);
        rig.show.UpdateActiveUniverses(false);
    });
    QTest::newRow("fixture patched, inverted") << 20 << Edit([](CEngineRig &rig, CEditShow &s) {
        CFixture *pNew = rig.show.AddFixture(40, 0, 9, -1, QStringLiteral("N"), s.pWash, true, true, nullptr);
        rig.show.AddFixturesToScenes({pNew});
        s.pFirst->AddStepFixture(pNew, s.pScene)->SetChannel(4, 60);
        rig.show.UpdateActiveUniverses(true);
    });
    QTest::newRow("profile channels paired, relinked") << 50 << Edit([](CEngineRig &, CEditShow &s) {
        // Cyan and magenta become one 16-bit value while the scene fades them.
        CProfileChannel *pCoarse = s.pCmy->GetModeChannel(1);
        CProfileChannel *pFine = s.pCmy->GetModeChannel(2);
        pCoarse->bMsb = true;
        pCoarse->nPartner = 2;
        pFine->bLsb = true;
        pFine->nPartner = 1;
        s.pCmy->LinkChannels();
        s.pCmy->Analyse();
    });
    QTest::newRow("level master set without reapplying") << 50 << Edit([](CEngineRig &rig, CEditShow &) {
        rig.show.liveControl.nLevelMaster = 20;
    });
    QTest::newRow("colour override switched on") << 20 << Edit([](CEngineRig &rig, CEditShow &) {
        rig.show.liveControl.bColorOverride = true;
        rig.show.liveControl.ucOverrideG = 99;
    });
    QTest::newRow("black while a step fades in") << 50 << Edit([](CEngineRig &rig, CEditShow &) {
        rig.show.liveControl.bBlack = true;
    });
    QTest::newRow("next step removed from the scene") << 20 << Edit([](CEngineRig &, CEditShow &s) {
        s.pScene->selectedSteps = {s.pSecond};
        QList<int> removed;
        s.pScene->RemoveSelectedSteps(removed, true);
        s.pScene->ComputeDurations();
    });
}

void TestEngineEdits::editsReachTheOutput()
{
    QFETCH(int, tick);
    QFETCH(Edit, edit);
    const Recording unedited = Play(true, -1, edit);
    const Recording reference = Play(true, tick, edit);
    const Recording planned = Play(false, tick, edit);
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
