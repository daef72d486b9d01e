/*
 * Checks that a show keeps its cross references in step while fixtures, matrices, channel marks
 * and profiles change. Each test that needs a show builds a fresh one, mostly through
 * CShowBuilder, calls one of the show's editing methods and then reads the lists that point at the
 * changed object: groups, selections, matrices, the inverted list, steps and clipboards. The
 * longest path runs through DeleteFixtures, which turns a fixture's levels into raw channel
 * levels, and AddFixturesToScenes, which gives them to a new fixture at the same addresses.
 */
#include <QtTest>

#include "model/fixture/anytrue.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/show/group.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "showbuilder.h"
#include "steplevels.h"

namespace {

const char *const kRgbw = "25 26 27 31";

// A step holding the fixtures with levels 1, 2, 3 ... each.
CStep *MakeStep(CScene *pScene, const QList<CFixture *> &fixtures)
{
    // With false the step starts empty instead of taking the current selection, so it holds just
    // the fixtures appended below.
    CStep *pStep = new CStep(pScene, false);
    for (CFixture *pFixture : fixtures) {
        CStepFixture *pStepFixture = new CStepFixture(pFixture, pScene, false);
        // Every channel gets a different, non-zero level. Levels that end up on the wrong channel
        // or are dropped then show in the compare.
        for (int i = 0; i < pStepFixture->levels.size(); ++i)
            pStepFixture->levels[i] = static_cast<char>(i + 1);
        pStep->AppendStepFixture(pStepFixture);
    }
    return pStep;
}

} // namespace

class TestShowPatch : public QObject
{
    Q_OBJECT

private slots:
    void levelsSurviveDeleteAndRepatch();
    void firstFreeAddress_data();
    void firstFreeAddress();
    void matrixGoesWithLastFixture_data();
    void matrixGoesWithLastFixture();
    void deleteMatrix();
    void invertedListFollows();
    void remapProgramChannels();
    void newProfileFileName_data();
    void newProfileFileName();
    void anyTrue_data();
    void anyTrue();
};

// Follows the levels 1 to 4 of pGone, at addresses 10 to 13, through deletion, a new patch at the
// same place and a paste from both clipboards.
void TestShowPatch::levelsSurviveDeleteAndRepatch()
{
    CShow show;
    CShowBuilder builder(show);
    CFixture *pKept = builder.Patch(kRgbw, 0, 0);
    CFixture *pGone = builder.Patch(kRgbw, 0, 10);
    pGone->beamMask = {true};

    CScene *pScene = show.NewScene(0, QStringLiteral("S"));
    pScene->AppendStep(MakeStep(pScene, {pKept, pGone}));
    CScene *pProgram = show.NewProgram(0, QStringLiteral("P"));
    // The first program step holds pGone alone and the second holds both, which is why the two
    // clipboards end with different entry counts below.
    pProgram->AppendStep(MakeStep(pProgram, {pGone}));
    pProgram->AppendStep(MakeStep(pProgram, {pGone, pKept}));
    // The clipboard copies are not in show.scenes or show.programs, so the deletion has to reach
    // them separately or they would keep pointers to a freed fixture.
    show.pSceneClipboard = new CScene(*pScene, QStringLiteral("S"));
    show.stepClipboard = {new CStep(pProgram, *pProgram->Steps().at(0))};
    CGroup *pGroup = builder.Group(QStringLiteral("F1"), {pGone, pKept});
    QVERIFY(pGroup);
    builder.Select({pGone, pKept});
    show.selectionKinds.pFirstFixture = pGone;
    show.selectionKinds.pFirstProfile = pGone->pProfile;

    show.DeleteFixtures({pGone}, true);
    QCOMPARE(show.fixtures, QList<CFixture *>{pKept});
    QCOMPARE(pGroup->fixtures, QList<CFixture *>{pKept});
    // The beam masks run parallel to the group's fixtures and must lose the same entry, or later
    // masks would belong to the wrong fixture.
    QCOMPARE(pGroup->beamMasks.size(), 1);
    QCOMPARE(show.selectedFixtures, QList<CFixture *>{pKept});
    // Both pointers named the deleted fixture or its profile. They are cleared, not moved on to
    // pKept.
    QCOMPARE(show.selectionKinds.pFirstFixture, nullptr);
    QCOMPARE(show.selectionKinds.pFirstProfile, nullptr);
    // The clipboards hold raw channel levels now.
    QCOMPARE(show.stepClipboard.first()->StepFixtures().size(), 4);
    // Four raw channels from pGone plus the one entry of pKept make 5. The copied step had no
    // pKept, hence 4.
    QCOMPARE(show.pSceneClipboard->Steps().first()->StepFixtures().size(), 5);

    // Same layout and same address as the deleted fixture, so addresses 10 to 13 map to channels 0
    // to 3 again.
    CFixture *pNew = builder.Patch(kRgbw, 0, 10);
    show.AddFixturesToScenes({pNew});
    builder.Finish();

    // Paste both clipboards.
    show.InsertScene(1, new CScene(*show.pSceneClipboard, show.MakeSceneCopyName(QStringLiteral("S"))));
    // Inserting at 0 moves the two old steps to 1 and 2.
    CStep *pPasted = pProgram->InsertStep(0, show.stepClipboard.first());
    QCOMPARE(show.scenes.at(1)->strName, QStringLiteral("S_copy_1"));

    const QList<int> expected{1, 2, 3, 4};
    QCOMPARE(Levels(pScene->Steps().first()->FindStepFixture(pNew)), expected);
    QCOMPARE(Levels(pScene->Steps().first()->FindStepFixture(pKept)), expected);
    QCOMPARE(Levels(show.scenes.at(1)->Steps().first()->FindStepFixture(pNew)), expected);
    QCOMPARE(Levels(pPasted->FindStepFixture(pNew)), expected);
    // The four raw entries have become a single fixture entry.
    QCOMPARE(pPasted->StepFixtures().size(), 1);
    for (const CStep *pStep : std::as_const(pProgram->Steps()))
        QVERIFY(pStep->FindStepFixture(pNew));
    // Index 2 is the former second step, which also holds pKept.
    QCOMPARE(Levels(pProgram->Steps().at(2)->FindStepFixture(pNew)), expected);

    // Groups still work: store the new patch and ask for both.
    builder.Select({pKept, pNew});
    CGroup *pSecond = builder.Group(QStringLiteral("F2"), {pKept, pNew});
    QVERIFY(pSecond);
    QVERIFY(show.IsGroupSelected(pSecond->fixtures, pSecond->beamMasks));
    // The selection holds pNew as well, so a group counts as selected even when it covers just
    // part of the selection.
    QVERIFY(show.IsGroupSelected(pGroup->fixtures, pGroup->beamMasks)); // only the kept one left
    show.DeleteFixtures({pNew, pKept}, false);
    QVERIFY(pSecond->fixtures.isEmpty()); // emptied, kept
    QCOMPARE(show.groups.size(), 2);
}

void TestShowPatch::firstFreeAddress_data()
{
    QTest::addColumn<int>("nUniverse");
    QTest::addColumn<int>("nFree");
    // Universe 1: a 12-channel fixture at 500 and a 4-channel one at 20.
    QTest::newRow("fixture reaching the end") << 1 << 512;
    QTest::newRow("empty universe") << 0 << 0;
    QTest::newRow("the other fixture's universe") << 2 << 24;
}

// The result is the address after the highest patched channel: 500 + 12 = 512, one past the last
// address 511. The gap between 24 and 500 is not offered.
void TestShowPatch::firstFreeAddress()
{
    QFETCH(int, nUniverse);
    CShow show;
    CShowBuilder builder(show);
    // The higher fixture is patched first, so taking the end of the latest one in universe 1 would
    // give 24 and fail.
    builder.Patch("1 2 3 4 5 6 7 8 9 10 11 12", 1, 500);
    builder.Patch(kRgbw, 1, 20);
    builder.Patch(kRgbw, 2, 20);
    QTEST(show.GetFirstFreeAddress(nUniverse), "nFree");
}

void TestShowPatch::matrixGoesWithLastFixture_data()
{
    QTest::addColumn<bool>("bFlag");
    QTest::newRow("with the flag") << true;
    QTest::newRow("without") << false;
}

void TestShowPatch::matrixGoesWithLastFixture()
{
    QFETCH(bool, bFlag);
    CShow show;
    CShowBuilder builder(show);
    CFixtureMatrix *pMatrix = builder.Matrix(builder.Profile(kRgbw), 2, 1, 0, 0);
    // The matrix is also selected, so that its removal can be checked in both lists.
    show.selectedMatrices = {pMatrix};
    CFixture *pFirst = pMatrix->fixtures.at(0);
    CFixture *pSecond = pMatrix->fixtures.at(1);

    // One fixture is left after this, so the matrix stays whatever the flag says.
    show.DeleteFixtures({pFirst}, bFlag);
    QCOMPARE(show.matrices, QList<CFixtureMatrix *>{pMatrix});
    QCOMPARE(pMatrix->fixtures, QList<CFixture *>{pSecond});
    // The cells shrink together with the fixtures.
    QCOMPARE(pMatrix->cells.size(), 1);

    show.DeleteFixtures({pSecond}, bFlag);
    QVERIFY(show.fixtures.isEmpty());
    if (bFlag) {
        QVERIFY(show.matrices.isEmpty());
        QVERIFY(show.selectedMatrices.isEmpty());
    } else {
        // Left to the caller, but it no longer lists freed fixtures.
        QCOMPARE(show.matrices, QList<CFixtureMatrix *>{pMatrix});
        QVERIFY(pMatrix->fixtures.isEmpty());
    }
}

void TestShowPatch::deleteMatrix()
{
    CShow show;
    CShowBuilder builder(show);
    CProfile *pProfile = builder.Profile(kRgbw);
    CFixtureMatrix *pA = builder.Matrix(pProfile, 1, 1, 0, 0);
    CFixtureMatrix *pB = builder.Matrix(pProfile, 1, 1, 0, 10);
    show.selectedMatrices = {pA, pB};
    // This matrix lives on the stack and is not in show.matrices. DeleteMatrix has to look a
    // pointer up before freeing it, because deleting this one would be undefined behaviour.
    CFixtureMatrix stray(pProfile, 9, 1, 1, nullptr);
    show.DeleteMatrix(&stray); // not the show's: left alone
    show.DeleteMatrix(nullptr);
    QCOMPARE(show.matrices.size(), 2);
    show.DeleteMatrix(pA);
    QCOMPARE(show.matrices, QList<CFixtureMatrix *>{pB});
    QCOMPARE(show.selectedMatrices, QList<CFixtureMatrix *>{pB});
    QCOMPARE(show.fixtures.size(), 2); // the fixtures are the caller's business
}

void TestShowPatch::invertedListFollows()
{
    CShow show;
    CShowBuilder builder(show);
    CProfile *pProfile = builder.Profile("1 2");
    // Either of the two flags after the profile puts a fixture in the inverted list. The third
    // fixture has neither.
    CFixture *pPan = show.AddFixture(0, 0, 1, -1, QStringLiteral("A"), pProfile, true, false, nullptr);
    CFixture *pTilt = show.AddFixture(2, 0, 2, -1, QStringLiteral("B"), pProfile, false, true, nullptr);
    CFixture *pPlain = show.AddFixture(4, 0, 3, -1, QStringLiteral("C"), pProfile, false, false, nullptr);
    QVERIFY(show.HasInvertedFixtures());
    // The duplicate must be dropped before freeing, or pPan would be deleted twice.
    show.DeleteFixtures({pPan, pPlain, pPan}, false); // listed twice: deleted once
    QCOMPARE(show.InvertedFixtures(), QList<CFixture *>{pTilt});
    QVERIFY(show.HasInvertedFixtures());
    show.DeleteFixtures({pTilt}, false);
    QVERIFY(show.InvertedFixtures().isEmpty());
    QVERIFY(!show.HasInvertedFixtures());
    // An empty list on a show without fixtures must pass without effect.
    show.DeleteFixtures({}, false);
}

void TestShowPatch::remapProgramChannels()
{
    CShow show;
    show.AllocUniverses(2);
    CScene *pScene = show.NewScene(0, QStringLiteral("S"));
    CScene *pProgram = show.NewProgram(0, QStringLiteral("P"));
    pScene->SetChannelUsed(0, 5);
    pProgram->SetChannelUsed(0, 5);
    // The five lists run in parallel: old universe, old address, new universe, new address,
    // length. With two of them empty there is no full range to move.
    show.RemapProgramChannels({0}, {5}, {}, {}, {1}); // no new addresses: nothing
    QVERIFY(pProgram->IsChannelUsed(0, 5));
    // One channel moves from universe 0, address 5, to universe 1, address 6. The scene's mark at
    // the old place must stay, since the remap touches programs alone.
    show.RemapProgramChannels({0}, {5}, {1}, {6}, {1});
    QVERIFY(!pProgram->IsChannelUsed(0, 5));
    QVERIFY(pProgram->IsChannelUsed(1, 6));
    QVERIFY(pScene->IsChannelUsed(0, 5));
}

void TestShowPatch::newProfileFileName_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("strName");
    QTest::newRow("none loaded") << QStringList{} << "Untitled1.vxp";
    // The second path has a folder in front, and its number still counts as taken.
    QTest::newRow("1 and 2 loaded") << QStringList{"Untitled1.vxp", "Profiles/Untitled2.vxp"} << "Untitled3.vxp";
    // The lowest free number is used, not the highest plus one: 2 is taken but 1 is free.
    QTest::newRow("gap") << QStringList{"Untitled2.vxp"} << "Untitled1.vxp";
}

void TestShowPatch::newProfileFileName()
{
    QFETCH(QStringList, paths);
    CShow show;
    for (const QString &strPath : paths) {
        CProfile *pProfile = new CProfile;
        pProfile->SetFilePath(strPath);
        show.loadedProfiles.append(pProfile);
    }
    QTEST(show.NewProfileFileName(), "strName");
}

void TestShowPatch::anyTrue_data()
{
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<bool>("bAny");
    QTest::newRow("empty") << QList<bool>{} << false;
    QTest::newRow("all false") << QList<bool>{false, false} << false;
    // The scan has to reach the last flag, and an empty list counts as false.
    QTest::newRow("last set") << QList<bool>{false, false, true} << true;
}

void TestShowPatch::anyTrue()
{
    QFETCH(QList<bool>, flags);
    QTEST(AnyTrue(flags), "bAny");
}

QTEST_GUILESS_MAIN(TestShowPatch)
#include "tst_showpatch.moc"
