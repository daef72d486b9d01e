/*
 * Merges one scene into another and compares the result as text, with the two scenes treated as
 * timelines that start together. A small rig builds the scenes from a compact notation and turns
 * the merged steps back into a similar one, so a data row reads as input and expected output. The
 * merged list is cut where a step of either scene ends, and a level caught in mid-fade is
 * interpolated at that point.
 */
#include <QtTest>

#include "model/fixture/fixture.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "showbuilder.h"

namespace {

// Two dimmers: DA (address 0) belongs to scene A's steps, DB (address 1)
// to scene B's.
struct CMergeRig
{
    CMergeRig()
        : builder(show)
    {
        CProfile *pDimmer = builder.Profile("7{4:0-255}");
        pDA = builder.Patch(pDimmer, 0, 0);
        pDB = builder.Patch(pDimmer, 0, 1);
    }

    // Steps written "fade/wait/level", separated by blanks, each holding
    // the scene's one dimmer at that level.
    static void AddSteps(CScene &scene, CFixture *pFixture, const QString &strSteps)
    {
        // Empty parts are skipped, so an empty string adds no steps at all; the rows for a scene
        // without steps rely on this.
        for (const QString &token : strSteps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList parts = token.split(QLatin1Char('/'));
            CStep *pStep = new CStep(&scene, false);
            pStep->SetFade(parts.value(0).toInt());
            pStep->SetWait(parts.value(1).toInt());
            CStepFixture *pStepFixture = new CStepFixture(pFixture, &scene, false);
            // A level above 127 does not fit a signed char, so 200 may be stored as -56. The
            // expected texts show that Level() gives it back as 0 to 255.
            pStepFixture->levels[0] = static_cast<char>(parts.value(2).toInt());
            pStep->AppendStepFixture(pStepFixture);
            scene.AppendStep(pStep);
        }
    }

    // "fade/wait/DA/DB" per step, "-" for a dimmer the step does not hold.
    QString Describe(const CScene &scene) const
    {
        QStringList steps;
        for (const CStep *pStep : scene.Steps()) {
            // A dimmer held at level 0 must stay distinct from one the step does not hold, so the
            // two print as "0" and "-".
            auto level = [&](const CFixture *pFixture) {
                const CStepFixture *pStepFixture = pStep->FindStepFixture(pFixture);
                return pStepFixture ? QString::number(pStepFixture->Level(0)) : QStringLiteral("-");
            };
            steps.append(
                QStringLiteral("%1/%2/%3/%4").arg(pStep->Fade()).arg(pStep->Wait()).arg(level(pDA), level(pDB)));
        }
        return steps.join(QLatin1Char(' '));
    }

    // Members are built in this order and destroyed in reverse: the builder needs an existing
    // show, and the scenes go before the show whose fixtures their steps point to.
    CShow show;
    CShowBuilder builder;
    CFixture *pDA = nullptr;
    CFixture *pDB = nullptr;
    CScene a{QStringLiteral("A"), false};
    CScene b{QStringLiteral("B"), false};
};

} // namespace

class TestSceneMerge : public QObject
{
    Q_OBJECT

private slots:
    void merge_data();
    void merge();
    void fixtureInBothStepsTakesB();
    void mergeWithItself();
    void mergedRecordForgetsStepSelection();
    void zeroLengthSteps();
};

void TestSceneMerge::merge_data()
{
    QTest::addColumn<QString>("stepsA");
    QTest::addColumn<QString>("stepsB");
    QTest::addColumn<QString>("merged");

    QTest::newRow("A longer") << "0/1000/100"
                              << "0/400/50"
                              << "0/400/100/50 0/600/100/-";
    QTest::newRow("B longer") << "0/400/100"
                              << "0/1000/50 300/200/150"
                              << "0/400/100/50 0/600/-/50 300/200/-/150";
    // Both first steps take the larger fade and the waits are counted after it: 500 ms of fade,
    // the 400 ms of wait they share, then 1000 - 400 = 600 ms of A alone. The next row swaps the
    // fades and gives the same result.
    QTest::newRow("first fade of B is larger") << "200/1000/100"
                                               << "500/400/50"
                                               << "500/400/100/50 0/600/100/-";
    QTest::newRow("first fade of A is larger") << "500/1000/100"
                                               << "200/400/50"
                                               << "500/400/100/50 0/600/100/-";
    // A's fade runs from 100 to 1100 ms and B changes step at 500 ms. By then 400 of 1000 ms have
    // passed, so DA stands at 200 * 0.4 = 80 and takes the other 600 ms to reach 200. A ends at
    // 1600 ms and B at 2500 ms, which leaves 900 ms of B alone.
    QTest::newRow("fade of A cut once") << "0/100/0 1000/500/200"
                                        << "0/500/50 0/2000/60"
                                        << "0/100/0/50 400/0/80/50 600/0/200/60 0/500/200/60 0/900/-/60";
    // Each piece goes on from where the last one ended: 0 -> 50 -> 100 ->
    // 200 over 250, 500 and 1000 ms of the 1000 ms fade.
    QTest::newRow("fade of A cut twice") << "0/100/0 1000/0/200"
                                         << "0/350/10 0/250/20 0/1000/30"
                                         << "0/100/0/10 250/0/50/10 250/0/100/20 500/0/200/30 0/500/-/30";
    // Both fades start at 100 ms, but A's lasts 400 ms and B's 800 ms. The cut at 500 ms finds DB
    // halfway, at 50, and the rest of its fade becomes a step of its own.
    QTest::newRow("both in fade") << "0/100/0 400/0/200"
                                  << "0/100/0 800/0/100"
                                  << "0/100/0/0 400/0/200/50 400/0/-/100";
    // A's step change at 500 ms comes 300 ms into B's fade of 800 ms: 100 * 300 / 800 = 37.5, cut
    // down to 37.
    QTest::newRow("fade of B cut by a step of A") << "0/500/100 0/1000/200"
                                                  << "0/200/0 800/0/100"
                                                  << "0/200/100/0 300/0/100/37 500/0/200/100 0/500/200/-";
    // A third of the way to 255: the position is a 32-bit float (just above
    // 1/3), so the level is 85 where a double position would give 84.
    QTest::newRow("a third of a fade") << "0/100/0 300/0/255"
                                       << "0/200/1 0/1000/2"
                                       << "0/100/0/1 100/0/85/1 200/0/255/2 0/800/-/2";
    QTest::newRow("B without steps") << "0/1000/100 300/200/150"
                                     << ""
                                     << "0/1000/100/- 300/200/150/-";
    // An empty target stays empty; B's steps are not copied into it.
    QTest::newRow("A without steps") << ""
                                     << "0/1000/50"
                                     << "";
}

void TestSceneMerge::merge()
{
    QFETCH(QString, stepsA);
    QFETCH(QString, stepsB);
    QFETCH(QString, merged);
    CMergeRig rig;
    CMergeRig::AddSteps(rig.a, rig.pDA, stepsA);
    CMergeRig::AddSteps(rig.b, rig.pDB, stepsB);
    const QString before = rig.Describe(rig.b);

    rig.a.Merge(&rig.b);

    QCOMPARE(rig.Describe(rig.a), merged);
    QCOMPARE(rig.Describe(rig.b), before);
    // What came from B now sits in A's steps, so it must name A as its scene.
    for (const CStep *pStep : std::as_const(rig.a.Steps())) {
        for (const CStepFixture *pStepFixture : pStep->StepFixtures())
            QCOMPARE(pStepFixture->pScene, &rig.a);
    }
}

void TestSceneMerge::fixtureInBothStepsTakesB()
{
    CMergeRig rig;
    CMergeRig::AddSteps(rig.a, rig.pDA, "0/1000/100");
    CMergeRig::AddSteps(rig.b, rig.pDB, "0/400/50");
    CStepFixture *pShared = new CStepFixture(rig.pDA, &rig.b, false);
    pShared->levels[0] = 30;
    // DA goes behind DB here, so B's own order is the reverse of the one checked below.
    rig.b.Steps().first()->AppendStepFixture(pShared);

    rig.a.Merge(&rig.b);

    // B's 30 wins for DA during the shared 400 ms; once B has ended, DA returns to A's own 100.
    QCOMPARE(rig.Describe(rig.a), QStringLiteral("0/400/30/50 0/600/100/-"));
    // The merged step keeps A's order of fixtures, B's missing ones after.
    const CStep *pFirst = rig.a.Steps().first();
    QCOMPARE(pFirst->StepFixtures().size(), 2);
    QCOMPARE(pFirst->StepFixtures().at(0)->pFixture, rig.pDA);
    QCOMPARE(pFirst->StepFixtures().at(1)->pFixture, rig.pDB);
}

void TestSceneMerge::mergeWithItself()
{
    CMergeRig rig;
    CMergeRig::AddSteps(rig.a, rig.pDA, "0/1000/100 200/300/5");
    const QString before = rig.Describe(rig.a);
    rig.a.Merge(&rig.a);
    rig.a.Merge(nullptr);
    QCOMPARE(rig.Describe(rig.a), before);
}

void TestSceneMerge::mergedRecordForgetsStepSelection()
{
    CMergeRig rig;
    CMergeRig::AddSteps(rig.a, rig.pDA, "0/1000/100 0/500/7");
    CMergeRig::AddSteps(rig.b, rig.pDB, "0/400/50");
    rig.a.SelectStep(1);
    rig.b.SelectStep(0);

    rig.a.Merge(&rig.b);

    // The selected steps were deleted with the old list.
    QVERIFY(rig.a.SelectedSteps().isEmpty());
    QVERIFY(!rig.a.CurrentStep());
    QCOMPARE(rig.b.SelectedSteps().size(), 1);
    // The pieces last 400, 600 and 500 ms. B lies wholly inside A, so the merged length is still
    // A's.
    QCOMPARE(rig.a.Duration(), 1500);
}

void TestSceneMerge::zeroLengthSteps()
{
    CMergeRig rig;
    // A zero-length step is passed without a piece; negative times from a
    // damaged file count as nothing.
    CMergeRig::AddSteps(rig.a, rig.pDA, "0/0/9 0/300/100");
    CMergeRig::AddSteps(rig.b, rig.pDB, "0/-50/1 -20/200/50");
    rig.a.Merge(&rig.b);
    QCOMPARE(rig.Describe(rig.a), QStringLiteral("0/200/100/50 0/100/100/-"));

    // Nothing with any length: A keeps what it had.
    CScene a(QStringLiteral("A2"), false);
    CScene b(QStringLiteral("B2"), false);
    CMergeRig::AddSteps(a, rig.pDA, "0/0/9");
    CMergeRig::AddSteps(b, rig.pDB, "0/0/1");
    a.Merge(&b);
    QCOMPARE(rig.Describe(a), QStringLiteral("0/0/9/-"));
}

QTEST_GUILESS_MAIN(TestSceneMerge)
#include "tst_scenemerge.moc"
