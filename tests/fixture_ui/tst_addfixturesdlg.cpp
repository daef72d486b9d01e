/*
 * Opens the add-fixtures dialog on a CPatchTabRig and checks what the user and the calling window
 * can see of it. Most tests write their profiles, call Open() and then work the dialog's own
 * widgets. Those that call Run() on the real dialog queue an answer in the scripted prompts first,
 * since no user is there to close it. The two seam tests skip Open() and ask the main window's
 * pane factory for the dialog, once with the fixture panes registered and once without.
 */
#include <QtTest>

#include <algorithm>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>

#include "widgets/gdtabwidget.h"
#include "widgets/panes/iaddfixturesdlg.h"
#include "widgets/panes/panefactory.h"
#include "fixture_ui/fixtureuipanes.h"
#include "fixture_ui/patchtab.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/tradtable.h"
#include "patchtabrig.h"
#include "profilebuilder.h"

// The add-fixtures dialog's frame (size, buttons, the name passed between
// its tabs, the edited profile) and the pane seam through which the fixtures
// window reaches it.

class TestAddFixturesDlg : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in this order. A slot whose name ends in _data is no test: it fills
    // the table for the slot it is named after, which then runs once per row.
    void frame();
    void returnInANameFieldClosesNothing();
    void minimumSizeFollowsTheArea_data();
    void minimumSizeFollowsTheArea();
    void namePassesBetweenTabs();
    void editedProfileJoinsTheShowAndLeavesListMode();
    void okAndCancelClose_data();
    void okAndCancelClose();
    void seamHandsOverTheShowPatch();
    void seamStandInUntilRegistered();
};

void TestAddFixturesDlg::frame()
{
    CPatchTabRig rig(3);
    rig.Open();
    CAddFixturesDlg *pDlg = rig.pDlg.get();
    QCOMPARE(pDlg->windowTitle(), GetTradString(kTextAddProfiles));
    QVERIFY(pDlg->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(pDlg->Tabs()->count(), 2);
    QCOMPARE(pDlg->Tabs()->tabText(0), GetTradString(kTextPatch));
    QCOMPARE(pDlg->Tabs()->tabText(1), GetTradString(kTextProfile));
    QCOMPARE(pDlg->OkButton()->text(), GetTradString(kTextOk));
    QCOMPARE(pDlg->CancelButton()->text(), GetTradString(kTextCancel));
    QCOMPARE(pDlg->NewAction()->shortcut(), QKeySequence(QKeySequence::New));
    QCOMPARE(pDlg->SaveAction()->shortcut(), QKeySequence(QKeySequence::Save));
    // Opening the dialog must not choose an edited profile by itself.
    QCOMPARE(g_pEditProfile, nullptr);
    // One grid and one universe entry per universe of the show.
    QCOMPARE(pDlg->PatchTab()->UniverseTabs()->count(), 3);
    // Tab texts count from 1, so index 2 shows "#3".
    QCOMPARE(pDlg->PatchTab()->UniverseTabs()->tabText(2), QStringLiteral("#3"));
}

void TestAddFixturesDlg::returnInANameFieldClosesNothing()
{
    CPatchTabRig rig(1);
    CPatchTab *pTab = rig.Open();
    // Focus can only move as it would for a user once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(rig.pDlg.get()));
    // The "..." button has had the focus, as after a click on it.
    pTab->findChild<QPushButton *>(QStringLiteral("importFileButton"))->setFocus();
    // In a QDialog, Return presses the default button, and a focused auto-default button takes
    // over that role. Visiting the import button first makes sure that it doesn't keep it once the
    // name field has the focus.
    pTab->NameEdit()->setFocus();

    QTest::keyClick(pTab->NameEdit(), Qt::Key_Return);
    rig.pDlg->Tabs()->setCurrentIndex(1);
    QTest::keyClick(rig.pDlg->ProfileNameEdit(), Qt::Key_Return);

    // Both checks are needed: QDialog::Rejected is 0 as well, so result() alone can't tell a
    // cancelled dialog from one still open.
    QVERIFY(rig.pDlg->isVisible());
    QCOMPARE(rig.pDlg->result(), 0);
}

void TestAddFixturesDlg::minimumSizeFollowsTheArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("bMinimum");
    // The height decides this row: 1024 would hold a width of 880, but 580 can't hold a height of
    // 600. The second row has room for both.
    QTest::newRow("small screen") << QRect(0, 0, 1024, 580) << false;
    QTest::newRow("large enough") << QRect(0, 0, 1280, 720) << true;
}

void TestAddFixturesDlg::minimumSizeFollowsTheArea()
{
    QFETCH(QRect, area);
    QFETCH(bool, bMinimum);
    CPatchTabRig rig(1);
    // Set before Open(), because the minimum size is read back straight after it.
    rig.mainWindow.rcDialogArea = area;
    rig.Open();
    // Without a minimum of its own the dialog only keeps what its layout
    // needs, far below 880 x 600, and fits the small screen.
    const QSize minimum = rig.pDlg->minimumSize();
    // With one, it is at least 880 x 600 and holds the whole patch tab, its
    // grids as wide as the fixture names need, still inside the area.
    if (bMinimum) {
        QVERIFY(minimum.width() >= std::max(880, rig.pTab->minimumWidth()));
        QVERIFY(minimum.height() >= std::max(600, rig.pTab->minimumHeight()));
        QVERIFY(minimum.width() <= area.width() && minimum.height() <= area.height());
    } else
        QVERIFY2(minimum.width() <= area.width() && minimum.height() <= area.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(minimum.width()).arg(minimum.height())));
}

void TestAddFixturesDlg::namePassesBetweenTabs()
{
    CPatchTabRig rig(1);
    CPatchTab *pTab = rig.Open();
    QTest::keyClicks(pTab->NameEdit(), QStringLiteral("Wash"));
    // Changing the tab is what should carry the name over, so the other field is read only after
    // it.
    rig.pDlg->Tabs()->setCurrentIndex(1);
    QCOMPARE(rig.pDlg->ProfileNameEdit()->text(), QStringLiteral("Wash"));

    // A different name for the way back, so that a patch tab still holding "Wash" would fail.
    rig.pDlg->ProfileNameEdit()->setText(QStringLiteral("Spot"));
    rig.pDlg->Tabs()->setCurrentIndex(0);
    QCOMPARE(pTab->NameEdit()->text(), QStringLiteral("Spot"));
}

void TestAddFixturesDlg::editedProfileJoinsTheShowAndLeavesListMode()
{
    CPatchTabRig rig(1);
    rig.WriteProfile(QStringLiteral("Par.vxp"), 4);
    CPatchTab *pTab = rig.Open();
    rig.PickLibrary(QStringLiteral("Par"));
    QCOMPARE(pTab->ListMode(), 1);
    // Together with list mode, this puts the tab in the opposite of the expected end state, so the
    // checks below can't pass on defaults.
    pTab->SetEditedProfileUsed(true);
    // Released from its unique_ptr, because the show holds the profile once SetEditedProfile has
    // run.
    CProfile *pProfile = CProfileBuilder::FromLayout(QStringLiteral("25 26 27")).release();
    pProfile->strFilePath = QStringLiteral("Acme/Led.vxp");

    rig.pDlg->SetEditedProfile(pProfile);

    QCOMPARE(g_pEditProfile, pProfile);
    QVERIFY(rig.rig.show.loadedProfiles.contains(pProfile));
    QVERIFY(rig.rig.show.pendingFixtures.contains(pProfile));
    QCOMPARE(pTab->ListMode(), 0);
    // The mode number and the two radio buttons are checked apart, since they could disagree.
    QVERIFY(pTab->CurrentRadio()->isChecked());
    QVERIFY(!pTab->ListRadio()->isChecked());
    QVERIFY(!pTab->IsEditedProfileUsed());
    QCOMPARE(pTab->WorkingProfile(), pProfile);
    // Only the base name is shown: "Acme/Led.vxp" loses its folder and its extension.
    QCOMPARE(pTab->NameEdit()->text(), QStringLiteral("Led"));
    QCOMPARE(rig.pDlg->ProfileNameEdit()->text(), QStringLiteral("Led"));
    QVERIFY(pTab->PatchButton()->isEnabled());
}

void TestAddFixturesDlg::okAndCancelClose_data()
{
    QTest::addColumn<bool>("bOk");
    QTest::addColumn<bool>("bAccepted");
    QTest::newRow("ok") << true << true;
    QTest::newRow("cancel") << false << false;
}

void TestAddFixturesDlg::okAndCancelClose()
{
    QFETCH(bool, bOk);
    QFETCH(bool, bAccepted);
    CPatchTabRig rig(1);
    rig.Open();
    bool bRun = false;
    // Queued before Run(), which would otherwise find no answer. The callback clicks a real button
    // and passes on the result that click left in the dialog, so the button's wiring decides the
    // outcome, not the test.
    rig.prompts.AnswerExec(QString(), [&](QDialog &) {
        QTest::mouseClick(bOk ? rig.pDlg->OkButton() : rig.pDlg->CancelButton(), Qt::LeftButton);
        return rig.pDlg->result();
    });

    bRun = rig.pDlg->Run();

    // Run() turns the dialog's result into a bool: true for OK, false for Cancel.
    QCOMPARE(bRun, bAccepted);
    QVERIFY(!rig.pDlg->isVisible());
}

void TestAddFixturesDlg::seamHandsOverTheShowPatch()
{
    CPatchTabRig rig(1);
    CProfile *pProfile = rig.ShowProfile(3);
    QList<CFixture *> loose;
    // The profile has 3 channels, so starts at 0, 3 and 6 lie end to end without overlapping.
    for (int i = 0; i < 3; ++i)
        loose << rig.rig.builder.Patch(pProfile, 0, i * 3);
    CFixtureMatrix *pMatrix = rig.rig.builder.Matrix(pProfile, 3, 2, 0, 100);
    RegisterFixtureUiPanes(rig.mainWindow.PaneFactory());
    std::unique_ptr<IAddFixturesDlg> pDlg(GetMainWindow()->PaneFactory().CreateAddFixturesDlg(512, nullptr));
    QVERIFY(dynamic_cast<CAddFixturesDlg *>(pDlg.get()));

    // As the fixtures window hands the show over.
    for (CFixture *pFixture : std::as_const(rig.rig.show.fixtures))
        if (pFixture->nMatrixId < 0)
            pDlg->AddPatchedFixture(pFixture);
    // A matrix brings in its own fixtures, which is why the loop above passes over those with a
    // matrix id.
    for (CFixtureMatrix *pShowMatrix : std::as_const(rig.rig.show.matrices))
        pDlg->AddPatchedMatrix(pShowMatrix);
    rig.prompts.AnswerExec(QString(), QDialog::Accepted);
    QVERIFY(pDlg->Run());

    // 3 loose fixtures and 3 x 2 matrix cells make 9. The loose ones were added first and so take
    // indexes 0 to 2.
    QCOMPARE(pDlg->PatchItems().size(), 9);
    for (int i = 0; i < 3; ++i) {
        // Each item keeps a pointer to its show fixture and isn't marked new, which tells it from
        // an item patched in the dialog.
        QCOMPARE(pDlg->PatchItems().at(i)->pSourceFixture, loose.at(i));
        QCOMPARE(pDlg->PatchItems().at(i)->nMatrixIndex, -1);
        QVERIFY(!pDlg->PatchItems().at(i)->bNew);
    }
    QCOMPARE(pDlg->PatchMatrices().size(), 1);
    const CPatchMatrix *pEntry = pDlg->PatchMatrices().first();
    QCOMPARE(pEntry->pSourceMatrix, pMatrix);
    QCOMPARE(pEntry->items.size(), 6);
    QCOMPARE(pEntry->cells, pMatrix->cells);
    QCOMPARE(pEntry->nWidth, 3);
    QCOMPARE(pEntry->nHeight, 2);
    // Handing the show over and accepting at once must not count as removing anything.
    QVERIFY(pDlg->RemovedFixtures().isEmpty());
    QVERIFY(pDlg->RemovedMatrices().isEmpty());
}

void TestAddFixturesDlg::seamStandInUntilRegistered()
{
    CPatchTabRig rig(1);
    CFixture *pFixture = rig.rig.builder.Patch(rig.ShowProfile(3), 0, 0);
    // The call log names the fixture by this text, so it has to be set before the call.
    pFixture->strName = QStringLiteral("Par.1");
    // RegisterFixtureUiPanes is left out on purpose, so the factory is asked in its unregistered
    // state.
    CPaneFactory &factory = GetMainWindow()->PaneFactory();
    std::unique_ptr<IAddFixturesDlg> pDlg(factory.CreateAddFixturesDlg(512, nullptr));
    QVERIFY(!dynamic_cast<CAddFixturesDlg *>(pDlg.get()));

    pDlg->AddPatchedFixture(pFixture);
    QVERIFY(!pDlg->Run());
    QVERIFY(pDlg->PatchItems().isEmpty());
    QVERIFY(pDlg->PatchMatrices().isEmpty());

    const QStringList calls = factory.CallLog().Entries();
    QVERIFY(calls.contains(QStringLiteral("CAddFixturesDlg::AddPatchedFixture(Par.1)")));
    QVERIFY(calls.contains(QStringLiteral("CAddFixturesDlg::Run()")));
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestAddFixturesDlg)
#include "tst_addfixturesdlg.moc"
