/*
 * Runs the add-fixtures dialog from the fixtures pane, with the dialog's whole life inside a
 * callback queued on the rig's prompts. One test hands a project path to the window from within
 * that callback and watches when it opens. The other walks a table of ways to leave the dialog,
 * with and without a pending patch or an edited profile, and compares the questions asked and the
 * fixtures left in the show. Answers are queued before the step that raises the question, because
 * the box is answered while that step is still running.
 */
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "app/gdproject.h"
#include "fixture_ui/addfixturesdlg.h"
#include "fixture_ui/fixtureuipanes.h"
#include "fixture_ui/patchtab.h"
#include "fixture_ui/profileslist.h"
#include "mainwindowrig.h"
#include "model/profile/profile.h"
#include "model/profile/programfolder.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "profilebuilder.h"
#include "projectfiles.h"
#include "views/fixtureswnd.h"
#include "views/viewspanes.h"
#include "widgets/versiontext.h"

// The add-fixtures dialog run from the fixtures window of a real main
// window: leaving it other than by Ok never throws a patch away unasked, and
// a second start hands a project over while it runs: the project waits for
// the dialog and opens on the first tick after it.

namespace {

// Travels through the test table as int; the switch in the test handles LeaveCancel in its default
// branch.
enum ELeave
{
    LeaveCloseButton,
    LeaveEscape,
    LeaveCancel
};
// The answer to the patch question; AnswerNone when none may be asked.
enum EAnswer
{
    AnswerNone,
    AnswerApply,
    AnswerDiscard,
    // Cancel in the message box: the dialog stays open, and the test then leaves it by Ok, which
    // applies the patch.
    AnswerStay
};

} // namespace

class TestAddFixturesHandOver : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void handOverWaitsForTheDialog();
    void leavingAsksBeforeAPatchIsLost_data();
    void leavingAsksBeforeAPatchIsLost();

private:
    std::unique_ptr<CMainWindowRig> m_pRig;
};

void TestAddFixturesHandOver::init()
{
    m_pRig = std::make_unique<CMainWindowRig>();
    // Both sets of panes are registered before Start so that the window can build them; the tests
    // need FixturesWnd() to be a real CFixturesWnd.
    RegisterViewsPanes(m_pRig->env.paneFactory);
    RegisterFixtureUiPanes(m_pRig->env.paneFactory);
    m_pRig->Start();
}

void TestAddFixturesHandOver::cleanup()
{
    m_pRig.reset();
}

void TestAddFixturesHandOver::handOverWaitsForTheDialog()
{
    GDProject &wnd = *m_pRig->pWindow;
    auto *pPane = dynamic_cast<CFixturesWnd *>(wnd.FixturesWnd());
    QVERIFY(pPane);
    const QString strPath = m_pRig->env.FilePath(QStringLiteral("handed.vx2"));
    QVERIFY(WriteSmallProject(strPath));
    // CurrentFile() is compared with the canonical path, which differs from strPath when the
    // temporary folder is reached through a symbolic link.
    const QString strCanonical = QFileInfo(strPath).canonicalFilePath();
    // Time is simulated: the clock moves on by one tick and the timer handler is called by hand,
    // so the test decides exactly how many ticks pass.
    auto tick = [&] {
        m_pRig->env.clock.Advance(GDProject::kTickMs);
        wnd.OnTimer();
    };

    // Without this flag a dialog that never opened would go unnoticed, since an empty strInside
    // also differs from the canonical path.
    bool bRan = false;
    QString strInside;
    m_pRig->prompts.AnswerExec(QString(), [&](QDialog &) {
        bRan = true;
        wnd.handleMessage(strPath);
        // Two ticks, each followed by event processing, give the project every chance to open too
        // early while the dialog is still running.
        tick();
        QCoreApplication::processEvents();
        tick();
        QCoreApplication::processEvents();
        // Taken while the dialog is open; after it has closed the value no longer shows whether
        // the project waited.
        strInside = wnd.CurrentFile();
        return int(QDialog::Rejected);
    });
    pPane->AddFixtures();
    QVERIFY(bRan);
    QVERIFY(strInside != strCanonical);
    QVERIFY(!wnd.IsShowHalted());

    // One tick is enough once the dialog is gone. A second one here would hide a late start.
    tick();
    QCoreApplication::processEvents();
    QCOMPARE(wnd.CurrentFile(), strCanonical);
}

void TestAddFixturesHandOver::leavingAsksBeforeAPatchIsLost_data()
{
    QTest::addColumn<int>("leave");
    QTest::addColumn<bool>("bPatch"); // four pars patched in the grid
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("bEditedProfile"); // its own question comes after
    QTest::addColumn<int>("nFixtures");       // in the show afterwards, two before

    const struct
    {
        const char *pName;
        int nLeave;
    } leaves[] = {{"close button", LeaveCloseButton}, {"Escape", LeaveEscape}, {"Cancel", LeaveCancel}};
    // Each way of leaving gets the same four rows, which makes twelve, and two rows with an edited
    // profile follow. The show starts with two fixtures and the patch adds four, so 6 means
    // applied and 2 means dropped or never made.
    for (const auto &leave : leaves) {
        const QByteArray name(leave.pName);
        QTest::newRow((name + ", nothing pending").constData())
            << leave.nLeave << false << int(AnswerNone) << false << 2;
        QTest::newRow((name + ", apply").constData()) << leave.nLeave << true << int(AnswerApply) << false << 6;
        QTest::newRow((name + ", discard").constData()) << leave.nLeave << true << int(AnswerDiscard) << false << 2;
        QTest::newRow((name + ", stay, then Ok").constData()) << leave.nLeave << true << int(AnswerStay) << false << 6;
    }
    // Both questions in one run: the patch question has to come first and the profile question
    // second.
    QTest::newRow("Escape, apply, then the profile question")
        << int(LeaveEscape) << true << int(AnswerApply) << true << 6;
    QTest::newRow("close button, nothing pending, only the profile question")
        << int(LeaveCloseButton) << false << int(AnswerNone) << true << 2;
}

void TestAddFixturesHandOver::leavingAsksBeforeAPatchIsLost()
{
    QFETCH(int, leave);
    QFETCH(bool, bPatch);
    QFETCH(int, answer);
    QFETCH(bool, bEditedProfile);
    QFETCH(int, nFixtures);
    GDProject &wnd = *m_pRig->pWindow;
    auto *pPane = dynamic_cast<CFixturesWnd *>(wnd.FixturesWnd());
    QVERIFY(pPane);
    // The show's own patch, handed to the dialog, is nothing pending.
    const QString strProject = m_pRig->env.FilePath(QStringLiteral("patched.vx2"));
    // Gives the show the two fixtures from which the table counts.
    QVERIFY(WriteSmallProject(strProject));
    QVERIFY(wnd.OpenProject(strProject));
    QCOMPARE(GetShow()->fixtures.size(), 2);
    const QString strLibrary = CProgramFolder::Path() + QStringLiteral("/Profiles");
    QVERIFY(QDir().mkpath(strLibrary));
    // The profile has to be in the library folder before the dialog opens, because the test picks
    // it from the list by the name Par.
    QVERIFY(CProfileBuilder::FromLayout(QStringLiteral("7 7 7"), false)->Save(strLibrary + QStringLiteral("/Par.vxp")));

    const QString strPatchQuestion = GetTradString(kTextPatchNotApplied);
    const QString strProfileQuestion =
        QStringLiteral("%1 %2").arg(GetTradString(kTextProfileModified), GetTradString(kTextSaveChanges));
    // AnswerNone falls through to Cancel as well, but no answer is queued in that case.
    const QMessageBox::StandardButton eButton = answer == AnswerApply     ? QMessageBox::Apply
                                                : answer == AnswerDiscard ? QMessageBox::Discard
                                                                          : QMessageBox::Cancel;
    bool bStayed = false;
    m_pRig->prompts.AnswerExec(GetTradString(kTextAddProfiles), [&](QDialog &dialog) {
        auto &dlg = static_cast<CAddFixturesDlg &>(dialog);
        CPatchTab *pTab = dlg.PatchTab();
        if (bEditedProfile) {
            // Released from its smart pointer because SetEditedProfile takes a raw pointer;
            // nothing here deletes it.
            CProfile *pEdited = CProfileBuilder::FromLayout(QStringLiteral("7 7")).release();
            pEdited->strFilePath = QStringLiteral("Led.vxp");
            dlg.SetEditedProfile(pEdited);
        }
        if (bPatch) {
            const QList<QListWidgetItem *> found =
                pTab->ProfileList()->findItems(QStringLiteral("Par"), Qt::MatchExactly);
            // QVERIFY cannot be used in a lambda that returns int, as it returns without a value.
            // Leaving early queues no answers, so the comparison of the questions fails instead.
            if (found.isEmpty())
                return int(QDialog::Rejected);
            pTab->ProfileList()->setCurrentItem(found.first());
            pTab->CountBox()->setValue(4);
            // The dialog already holds the show's own patch, so the button is judged by the
            // difference: 2 items before have to become 6.
            const qsizetype nHanded = pTab->PatchItems().size();
            QTest::mouseClick(pTab->PatchButton(), Qt::LeftButton);
            if (pTab->PatchItems().size() != nHanded + 4)
                return int(QDialog::Rejected);
        }
        // Queued in the order the questions are expected. Both boxes carry the product name as
        // title, so the title does not tell them apart.
        if (answer != AnswerNone)
            m_pRig->prompts.AnswerMessage(ProductName(), eButton);
        if (bEditedProfile)
            m_pRig->prompts.AnswerMessage(ProductName(), QMessageBox::Discard);
        switch (leave) {
        case LeaveCloseButton:
            dlg.close();
            break;
        case LeaveEscape:
            QTest::keyClick(&dlg, Qt::Key_Escape);
            break;
        default:
            QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
            break;
        }
        // Visibility is noted before Ok closes the dialog for good. Ok must not ask about the
        // patch again: the expected list holds that question once.
        if (answer == AnswerStay) {
            bStayed = dlg.isVisible();
            QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
        }
        return dlg.result();
    });
    pPane->AddFixtures();

    QStringList asked;
    // The list also records the dialog itself, so only message boxes are kept for the comparison.
    for (const SPromptQuestion &question : m_pRig->prompts.Questions()) {
        if (question.eKind == EPromptKind::Message)
            asked << question.strText;
    }
    QStringList expected;
    if (answer != AnswerNone)
        expected << strPatchQuestion;
    if (bEditedProfile)
        expected << strProfileQuestion;
    QCOMPARE(asked, expected);
    // An answer left over would mean that a question was skipped.
    QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
    QCOMPARE(bStayed, answer == AnswerStay);
    QCOMPARE(GetShow()->fixtures.size(), nFixtures);
    // Only an applied patch may mark the project as modified: true with 6 fixtures, false with 2,
    // even when a patch was made and discarded.
    QCOMPARE(wnd.IsModified(), nFixtures > 2);
}

QTEST_MAIN(TestAddFixturesHandOver)
#include "tst_addfixtures.moc"
