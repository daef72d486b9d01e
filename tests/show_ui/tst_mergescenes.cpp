/*
 * Tests how the merge dialog lists scenes and keeps their ticking order, and how BuildMergedScene
 * joins scenes into a new one. The dialog is given no show, only a null parent, so the dialog
 * tests set up the rig and its scenes first and construct the dialog after them. The merge tests
 * pass a scene list straight to BuildMergedScene, without a dialog. The caller owns the scene it
 * returns, and gets null when no listed scene has a step.
 */
#include <QCheckBox>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "model/tradtable.h"
#include "show_ui/mergescenesdlg.h"
#include "showuirig.h"

namespace {

using Times = StepTimes;

// The check box of a row, ticked or unticked as a user would.
void Tick(CMergeScenesDlg &dialog, int nRow, bool bTicked)
{
    // Column 0 holds a widget, not a table item, hence cellWidget and the cast. On a null result
    // QVERIFY returns from this helper before the pointer is used.
    auto *pCheck = qobject_cast<QCheckBox *>(dialog.Table()->cellWidget(nRow, 0));
    QVERIFY(pCheck);
    pCheck->setChecked(bTicked);
}

} // namespace

class TestMergeScenes : public QObject
{
    Q_OBJECT

private slots:
    void dialogLooks();
    void tickingOrder_data();
    void tickingOrder();
    void rowSelectionIsNotTicking();
    void mergesAlongTime();
    void oneSceneGivesAPlainCopy();
    void scenesWithoutStepsGiveNothing();
};

void TestMergeScenes::dialogLooks()
{
    CShowUiRig ui;
    ui.Scene(QStringLiteral("A"));
    ui.Scene(QStringLiteral("B"));
    CMergeScenesDlg dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), GetTradString(kTextMergeScenes));
    QCOMPARE(dialog.width(), 300);
    QCOMPARE(dialog.Table()->rowCount(), 2);
    QCOMPARE(dialog.Table()->item(1, 1)->text(), QStringLiteral("B"));
    QCOMPARE(dialog.Table()->cellWidget(1, 0)->property("sceneindex").toInt(), 1);
    QVERIFY(dialog.Ticked().isEmpty());
}

void TestMergeScenes::tickingOrder_data()
{
    QTest::addColumn<QList<int>>("ticks"); // row + 1 ticks, -(row + 1) unticks
    QTest::addColumn<QList<int>>("ticked");

    QTest::newRow("A, B, C, untick A") << QList<int>{1, 2, 3, -1} << QList<int>{1, 2};
    QTest::newRow("C before A") << QList<int>{3, 1} << QList<int>{2, 0};
    // Row 0 loses its place when unticked, so after 1, 2, -1, 1 the order is row 1, then row 0.
    QTest::newRow("untick and tick again moves to the end") << QList<int>{1, 2, -1, 1} << QList<int>{1, 0};
    // -2 means row 1, whose box is already clear, so setChecked changes nothing and only row 2
    // ends up ticked.
    QTest::newRow("untick what was never ticked") << QList<int>{-2, 3} << QList<int>{2};
}

void TestMergeScenes::tickingOrder()
{
    QFETCH(QList<int>, ticks);
    QFETCH(QList<int>, ticked);
    CShowUiRig ui;
    for (const char *name : {"A", "B", "C"})
        ui.Scene(QLatin1String(name));
    CMergeScenesDlg dialog(nullptr);
    for (int nTick : ticks)
        Tick(dialog, std::abs(nTick) - 1, nTick > 0);
    QList<int> rows;
    // Scenes become their indexes in the show, so the comparison covers the order of ticking as
    // well as the set.
    for (CScene *pScene : dialog.Ticked())
        rows.append(int(ui.Show().scenes.indexOf(pScene)));
    QCOMPARE(rows, ticked);
}

void TestMergeScenes::rowSelectionIsNotTicking()
{
    CShowUiRig ui;
    ui.Scene(QStringLiteral("A"));
    ui.Scene(QStringLiteral("B"));
    CMergeScenesDlg dialog(nullptr);
    dialog.Table()->selectRow(0);
    dialog.Table()->selectRow(1);
    QVERIFY(dialog.Ticked().isEmpty());
}

void TestMergeScenes::mergesAlongTime()
{
    CShowUiRig ui;
    // Two one-channel fixtures, one for each scene, so the fixtures found in a merged step tell
    // which scenes went into it.
    CFixture *pDimmer = ui.rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 0);
    CFixture *pOther = ui.rig.builder.Patch(QStringLiteral("7{4:0-255}"), 0, 1);
    CScene *pB = ui.Scene(QStringLiteral("B"));
    ui.rig.Step(pB, 0, 1000, {{pDimmer, {100}}});
    ui.rig.Step(pB, 500, 1500, {{pDimmer, {200}}});
    CScene *pC = ui.Scene(QStringLiteral("C"));
    ui.rig.Step(pC, 200, 700, {{pOther, {50}}});
    ui.rig.Step(pC, 0, 2000, {{pOther, {250}}});
    // Taken before the merge, to prove at the end that the sources kept their times.
    const Times bBefore = TimesOf(pB);
    const Times cBefore = TimesOf(pC);

    std::unique_ptr<CScene> pMerged(BuildMergedScene({pB, pC}, QStringLiteral("Scene 3")));
    QVERIFY(pMerged);
    // What the model makes of B merged with C.
    CScene expected(QStringLiteral("x"), false);
    // The steps are copied into the new scene, so that Merge works on the copies and B keeps its
    // own.
    for (const CStep *pStep : pB->Steps())
        expected.AppendStep(new CStep(&expected, *pStep));
    expected.Merge(pC);
    QCOMPARE(TimesOf(pMerged.get()), TimesOf(&expected));
    // B and C have two steps each, so more than two means that the merge split time at the steps
    // of both.
    QVERIFY(pMerged->Steps().size() > 2);
    // Where both scenes run, a step holds the fixtures of both.
    QVERIFY(pMerged->Steps().first()->FindStepFixture(pDimmer));
    QVERIFY(pMerged->Steps().first()->FindStepFixture(pOther));
    QCOMPARE(pMerged->GetName(), QStringLiteral("Scene 3"));
    QVERIFY(!pMerged->IsProgram());
    // Its durations are computed.
    expected.ComputeDurations();
    QCOMPARE(pMerged->Duration(), expected.Duration());
    QVERIFY(pMerged->Duration() > 0);
    // The ticked scenes are unchanged.
    QCOMPARE(TimesOf(pB), bBefore);
    QCOMPARE(TimesOf(pC), cBefore);
    QVERIFY(!pB->Steps().first()->FindStepFixture(pOther));
}

void TestMergeScenes::oneSceneGivesAPlainCopy()
{
    CShowUiRig ui;
    CScene *pEmpty = ui.Scene(QStringLiteral("empty"));
    CScene *pA = ui.Scene(QStringLiteral("A"), {{300, 1000}, {0, 2500}});
    // These settings differ from those of a new scene, so one carried over to the copy would show
    // below.
    pA->SetSceneFade(5000);
    pA->SetLoops(3);
    pA->SetLiveEnabled(false);
    pA->SetShortCut(QStringLiteral("K"));
    // Passing A's own target and index back changes nothing but the automatic jump.
    pA->SetJump(true, pA->JumpTarget(), pA->JumpIndex());
    std::unique_ptr<CScene> pCopy(BuildMergedScene({pEmpty, pA}, QStringLiteral("Scene 3")));
    QVERIFY(pCopy);
    QCOMPARE(TimesOf(pCopy.get()), TimesOf(pA));
    // Equal times but another address: the copy has steps of its own and shares none with A.
    QVERIFY(pCopy->Steps().first() != pA->Steps().first());
    // 1000 + 2500; the first numbers of the pairs, 300 and 0, add nothing to the duration.
    QCOMPARE(pCopy->Duration(), 3500);
    // The settings of a new scene, not those of A.
    QCOMPARE(pCopy->SceneFade(), 0);
    QCOMPARE(pCopy->Loops(), qint16(0));
    QVERIFY(pCopy->LiveEnabled());
    QVERIFY(!pCopy->AutoJump());
    QCOMPARE(pCopy->nShortcutKey, -1);
    QCOMPARE(pCopy->MidiTrigger().nType, 0);
}

void TestMergeScenes::scenesWithoutStepsGiveNothing()
{
    CShowUiRig ui;
    CScene *pA = ui.Scene(QStringLiteral("A"));
    CScene *pB = ui.Scene(QStringLiteral("B"));
    QCOMPARE(BuildMergedScene({pA, pB}, QStringLiteral("Scene 3")), nullptr);
    QCOMPARE(BuildMergedScene({}, QStringLiteral("Scene 3")), nullptr);
}

QTEST_MAIN(TestMergeScenes)
#include "tst_mergescenes.moc"
