/*
 * Plays the ways a user can leave, replace or save the edited profile, and checks which questions
 * appear and what is left afterwards. Each test sets up g_pEditProfile through the rig, queues its
 * answers in rig.prompts, triggers one command and then looks at the dialog, the profile and the
 * files. Answers have to be queued in advance, since the questions come up while the command is
 * still running. The log of questions shows what was asked and in which order, and a count of zero
 * unused answers shows that no expected question was missing.
 */
#include <QtTest>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "fixture_ui/addfixturesdlg.h"
#include "fixture_ui/patchtab.h"
#include "fixture_ui/profilechannelswnd.h"
#include "fixture_ui/profiletab.h"
#include "model/profile/profile.h"
#include "model/tradtable.h"
#include "patchtabrig.h"
#include "profilebuilder.h"
#include "profiledump.h"

// The add-fixtures dialog's file commands for the edited profile: the
// question before it is left behind, New, Open and Save with the library
// folder, and the name shown on both tabs.

namespace {

const QString kQuestionTitle = QStringLiteral("GlimDeck");

// The commands that leave the edited profile behind. Ok, Cancel and Close end the dialog as well,
// while New and Open keep it on screen.
enum class EClose
{
    Ok,
    Cancel,
    New,
    Open,
    Close
};

// Lets the table rows run the same checks through different commands. Buttons are clicked and menu
// actions triggered, so each command takes its normal route; Close goes through the window's own
// close().
void RunClose(CPatchTabRig &rig, EClose eHow)
{
    switch (eHow) {
    case EClose::Ok:
        rig.pDlg->OkButton()->click();
        break;
    case EClose::Cancel:
        rig.pDlg->CancelButton()->click();
        break;
    case EClose::New:
        rig.pDlg->NewAction()->trigger();
        break;
    case EClose::Open:
        rig.pDlg->OpenAction()->trigger();
        break;
    case EClose::Close:
        rig.pDlg->close();
        break;
    }
}

// What happened to the profile before the command runs. Edited and SaveCancelled start from the
// same changed profile and differ only in the answers given to the question.
enum class EState
{
    Untouched,
    Edited,
    Saved,
    SaveCancelled
};

} // namespace

// QTest::addColumn passes values through Qt's meta-type system, which has to know both enums. The
// macro must stand outside any namespace, hence its place after the closing brace.
Q_DECLARE_METATYPE(EClose)
Q_DECLARE_METATYPE(EState)

class TestProfileFiles : public QObject
{
    Q_OBJECT

private slots:
    void withoutProfileEveryCommandActsAtOnce_data();
    void withoutProfileEveryCommandActsAtOnce();
    void questionAnswers_data();
    void questionAnswers();
    void askedOnlyWhenChanged_data();
    void askedOnlyWhenChanged();
    void failedWriteKeepsTheDialogOpen();
    void emptyNameProposesUntitled();
    void namesFollowTabSwitches();
    void openShowsTheNameOnBothTabsAndSaveAsRenames();
    void newDropsTheEditedProfile();
};

void TestProfileFiles::withoutProfileEveryCommandActsAtOnce_data()
{
    QTest::addColumn<EClose>("eHow");
    QTest::addColumn<bool>("bClosed");
    QTest::addColumn<int>("nResult");
    // Result 1 is QDialog::Accepted and 0 is Rejected. In the "new" and "open" rows the dialog is
    // not finished, and 0 is just the result it started with.
    QTest::newRow("ok") << EClose::Ok << true << 1;
    QTest::newRow("cancel") << EClose::Cancel << true << 0;
    QTest::newRow("close") << EClose::Close << true << 0;
    QTest::newRow("new") << EClose::New << false << 0;
    QTest::newRow("open") << EClose::Open << false << 0;
}

void TestProfileFiles::withoutProfileEveryCommandActsAtOnce()
{
    QFETCH(EClose, eHow);
    QFETCH(bool, bClosed);
    QFETCH(int, nResult);
    CPatchTabRig rig(1);
    rig.Open();
    // Open still shows its file dialog; cancelling it leaves the state without a profile.
    if (eHow == EClose::Open)
        rig.prompts.AnswerCancel(EPromptKind::OpenFileName, QStringLiteral("Open profile"));
    RunClose(rig, eHow);
    QCOMPARE(!rig.pDlg->isVisible(), bClosed);
    QCOMPARE(rig.pDlg->result(), nResult);
    // A file question is allowed here, a message box is not.
    for (const SPromptQuestion &question : rig.prompts.Questions())
        QVERIFY(question.eKind != EPromptKind::Message);
    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
}

void TestProfileFiles::questionAnswers_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("eAnswer");
    QTest::addColumn<bool>("bCancelSave");
    QTest::addColumn<bool>("bClosed");
    QTest::newRow("cancel keeps it open") << QMessageBox::Cancel << false << false;
    QTest::newRow("discard closes") << QMessageBox::Discard << false << true;
    // Choosing Save and then no file saves nothing, so closing would lose the edit.
    QTest::newRow("save then no file keeps it open") << QMessageBox::Save << true << false;
}

void TestProfileFiles::questionAnswers()
{
    QFETCH(QMessageBox::StandardButton, eAnswer);
    QFETCH(bool, bCancelSave);
    QFETCH(bool, bClosed);
    CPatchTabRig rig(1);
    rig.Open();
    // This profile was never written to a file, so it counts as changed without any further edit.
    rig.EditProfile(2);
    rig.prompts.AnswerMessage(kQuestionTitle, eAnswer);
    // The file question follows the message box, so its answer is queued second.
    if (bCancelSave)
        rig.prompts.AnswerCancel(EPromptKind::SaveFileName, QStringLiteral("Save profile"));
    rig.pDlg->OkButton()->click();
    QCOMPARE(!rig.pDlg->isVisible(), bClosed);
    // The OK button gives 1 only if the dialog really closed; after a refusal the result stays 0.
    QCOMPARE(rig.pDlg->result(), bClosed ? 1 : 0);
    const SPromptQuestion &question = rig.prompts.Questions().first();
    // The text is put together from two translated strings with a space between them.
    QCOMPARE(question.strText,
             GetTradString(kTextProfileModified) + QLatin1Char(' ') + GetTradString(kTextSaveChanges));
    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
}

void TestProfileFiles::askedOnlyWhenChanged_data()
{
    QTest::addColumn<EState>("eState");
    QTest::addColumn<EClose>("eHow");
    const QList<std::pair<const char *, EClose>> commands = {
        {"ok", EClose::Ok}, {"cancel", EClose::Cancel}, {"open", EClose::Open}};
    const QList<std::pair<const char *, EState>> states = {{"untouched", EState::Untouched},
                                                           {"edited", EState::Edited},
                                                           {"saved", EState::Saved},
                                                           {"save cancelled", EState::SaveCancelled}};
    // Four states times three commands make twelve rows, named like "edited, ok".
    for (const auto &[pState, eState] : states) {
        for (const auto &[pCommand, eHow] : commands)
            QTest::addRow("%s, %s", pState, pCommand) << eState << eHow;
    }
}

// The question comes only for a profile that differs from its file; a Save
// whose file question is cancelled keeps the dialog and the edit.
void TestProfileFiles::askedOnlyWhenChanged()
{
    QFETCH(EState, eState);
    QFETCH(EClose, eHow);
    CPatchTabRig rig(1);
    // The file exists before the profile is opened, so there is something to compare the later
    // edit with.
    const QString strPath = rig.WriteLayout(QStringLiteral("Par.vxp"), QStringLiteral("1 2 3"));
    rig.Open();
    rig.prompts.AnswerOpenFileName(QStringLiteral("Open profile"), strPath);
    rig.pDlg->OpenAction()->trigger();
    // Kept to show later that a cancelled save leaves this very object in place.
    CProfile *pOpened = g_pEditProfile;
    QVERIFY(pOpened);
    const int nShapeBefore = pOpened->nShapeType;
    QListWidget *pShapes = rig.pDlg->ProfileTab()->ShapeList();
    // The shape must differ from the one in the file, or the click would change nothing: a profile
    // with shape 2 gets 3, any other gets 2.
    const int nEditedShape = nShapeBefore == 2 ? 3 : 2;
    if (eState != EState::Untouched) {
        // The signal is emitted directly, so the edit does not depend on which page is in front.
        emit pShapes->itemClicked(pShapes->item(nEditedShape));
        QCOMPARE(pOpened->nShapeType, nEditedShape);
    }
    // This state is edited first and saved afterwards, so the profile equals its file again. The
    // answer "Par2" has no suffix, and the file must still be written as Par2.vxp.
    if (eState == EState::Saved) {
        rig.prompts.AnswerSaveFileName(QStringLiteral("Save profile"), rig.LibraryPath(QStringLiteral("Par2")));
        rig.pDlg->SaveAction()->trigger();
        QVERIFY(QFileInfo::exists(rig.LibraryPath(QStringLiteral("Par2.vxp"))));
    }
    // An untouched profile and a saved one both match their file, so neither leads to a question.
    const bool bAsked = eState == EState::Edited || eState == EState::SaveCancelled;
    if (bAsked) {
        // Discard lets the command go on; Save leads to the file question, which is then
        // cancelled.
        rig.prompts.AnswerMessage(kQuestionTitle, eState == EState::Edited ? QMessageBox::Discard : QMessageBox::Save);
    }
    if (eState == EState::SaveCancelled)
        rig.prompts.AnswerCancel(EPromptKind::SaveFileName, QStringLiteral("Save profile"));
    const bool bGoesOn = eState != EState::SaveCancelled;
    // Open asks for its own file only after the first question has let it through. Queued in the
    // other case, this answer would be left over.
    if (eHow == EClose::Open && bGoesOn)
        rig.prompts.AnswerCancel(EPromptKind::OpenFileName, QStringLiteral("Open profile"));
    // Opening the profile, and in one state saving it, has already added questions; only those
    // after this count belong to the command.
    const int nAskedBefore = int(rig.prompts.Questions().size());

    RunClose(rig, eHow);

    const QList<SPromptQuestion> asked = rig.prompts.Questions().mid(nAskedBefore);
    const bool bQuestion = std::any_of(asked.cbegin(), asked.cend(),
                                       [](const SPromptQuestion &q) { return q.eKind == EPromptKind::Message; });
    QCOMPARE(bQuestion, bAsked);
    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
    // The dialog stays open after Open in either case, so its visibility says nothing. The last
    // question does: it is the open dialog if the command went on and the save dialog if it
    // stopped.
    if (eHow == EClose::Open) {
        QVERIFY(rig.pDlg->isVisible());
        QCOMPARE(asked.last().eKind, bGoesOn ? EPromptKind::OpenFileName : EPromptKind::SaveFileName);
    } else {
        QCOMPARE(rig.pDlg->isVisible(), !bGoesOn);
    }
    // Only a command that was called off leaves pOpened as the edited profile, so the pointer is
    // used again in this branch alone.
    if (!bGoesOn) {
        // Still the edited profile, with its edit.
        QCOMPARE(g_pEditProfile, pOpened);
        QCOMPARE(pOpened->nShapeType, nEditedShape);
        // The layout "1 2 3" has three channels, and the editor must still count them.
        QCOMPARE(rig.pDlg->ProfileTab()->CountDisplay()->text(), QStringLiteral("3"));
    }
}

void TestProfileFiles::failedWriteKeepsTheDialogOpen()
{
    CPatchTabRig rig(1);
    rig.Open();
    rig.EditProfile(2);
    // A folder where the file should go: the write cannot replace it.
    QVERIFY(QDir().mkpath(rig.LibraryPath(QStringLiteral("Par.vxp"))));
    // Three dialogs follow each other here: the question, the choice of file and the error box.
    rig.prompts.AnswerMessage(kQuestionTitle, QMessageBox::Save);
    rig.prompts.AnswerSaveFileName(QStringLiteral("Save profile"), rig.LibraryPath(QStringLiteral("Par.vxp")));
    rig.prompts.AnswerMessage(GetTradString(kTextError), QMessageBox::Ok);
    rig.pDlg->OkButton()->click();
    // A failed save stops the closing, just as a cancelled one does.
    QVERIFY(rig.pDlg->isVisible());
    QCOMPARE(rig.prompts.Questions().last().strText, GetTradString(kTextCannotSave));
    // The folder is still a folder, so the failed write has not removed what was there.
    QVERIFY(QFileInfo(rig.LibraryPath(QStringLiteral("Par.vxp"))).isDir());
    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
}

void TestProfileFiles::emptyNameProposesUntitled()
{
    CPatchTabRig rig(1);
    rig.Open();
    rig.EditProfile(1);
    rig.pDlg->Tabs()->setCurrentIndex(1);
    // The name is cleared after the change of page, because switching pages copies the name across
    // and would fill the field again.
    rig.pDlg->ProfileNameEdit()->clear();
    rig.prompts.AnswerCancel(EPromptKind::SaveFileName, QStringLiteral("Save profile"));
    rig.pDlg->SaveAction()->trigger();
    const SPromptQuestion &question = rig.prompts.Questions().last();
    QCOMPARE(question.eKind, EPromptKind::SaveFileName);
    // For a save the question text is the proposed path, here without a suffix, and the detail is
    // the file filter.
    QCOMPARE(question.strText, rig.LibraryPath(QStringLiteral("Untitled")));
    QCOMPARE(question.strDetail, QStringLiteral("Profiles (*.vxp)"));
    // A profile without channels has nothing to save: no question.
    const int nAsked = int(rig.prompts.Questions().size());
    // The dialog takes a plain pointer, so release() gives up the builder's ownership here.
    rig.pDlg->SetEditedProfile(CProfileBuilder::FromLayout(QString()).release());
    rig.pDlg->SaveAction()->trigger();
    QCOMPARE(int(rig.prompts.Questions().size()), nAsked);
}

void TestProfileFiles::namesFollowTabSwitches()
{
    CPatchTabRig rig(1);
    rig.Open();
    rig.pTab->NameEdit()->setText(QStringLiteral("Wash"));
    // Entering a page copies the name from the page being left, so the last edit wins in both
    // directions.
    rig.pDlg->Tabs()->setCurrentIndex(1);
    QCOMPARE(rig.pDlg->ProfileTab()->NameEdit()->text(), QStringLiteral("Wash"));
    rig.pDlg->ProfileTab()->NameEdit()->setText(QStringLiteral("Spot"));
    rig.pDlg->Tabs()->setCurrentIndex(0);
    QCOMPARE(rig.pTab->NameEdit()->text(), QStringLiteral("Spot"));
}

void TestProfileFiles::openShowsTheNameOnBothTabsAndSaveAsRenames()
{
    CPatchTabRig rig(1);
    // The file lies in a subfolder, which shows below which parts of the path reach the name
    // fields and the proposal.
    const QString strPath =
        rig.WriteLayout(QStringLiteral("Acme/Par.vxp"), QStringLiteral("beams=2 25 26 27 25 26 27"));
    rig.Open();
    rig.prompts.AnswerOpenFileName(QStringLiteral("Open profile"), strPath);
    rig.pDlg->OpenAction()->trigger();
    const SPromptQuestion &question = rig.prompts.Questions().last();
    // For Open the question text is the folder where the file dialog starts, the root of the
    // library.
    QCOMPARE(question.strText, rig.LibraryPath());
    QCOMPARE(question.strDetail, QStringLiteral("Profiles (*.vxp *.zir)"));
    QVERIFY(g_pEditProfile);
    // Of "Acme/Par.vxp" only "Par" is shown, without folder and suffix.
    QCOMPARE(rig.pDlg->ProfileTab()->NameEdit()->text(), QStringLiteral("Par"));
    QCOMPARE(rig.pTab->NameEdit()->text(), QStringLiteral("Par"));
    QCOMPARE(rig.pDlg->ProfileTab()->ChannelsWnd()->Cards().size(), 6);

    const QString strNewPath = rig.LibraryPath(QStringLiteral("Acme/Par2.vxp"));
    rig.prompts.AnswerSaveFileName(QStringLiteral("Save profile"), strNewPath);
    rig.pDlg->SaveAction()->trigger();
    // The proposal is built from the library root and the shown name, so the Acme folder is not
    // part of it.
    QCOMPARE(rig.prompts.Questions().last().strText, rig.LibraryPath(QStringLiteral("Par")));
    // After a save the patch tab shows the whole path that was answered, while after Open it
    // showed the bare name.
    QCOMPARE(rig.pTab->NameEdit()->text(), strNewPath);
    // Reading the file again compares what is on disk with the profile in memory.
    CProfile reread(strNewPath);
    QCOMPARE(DumpProfile(reread), DumpProfile(*g_pEditProfile));
    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
}

void TestProfileFiles::newDropsTheEditedProfile()
{
    CPatchTabRig rig(1);
    rig.Open();
    CProfile *pOld = rig.EditProfile(3);
    rig.prompts.AnswerMessage(kQuestionTitle, QMessageBox::Discard);
    rig.pDlg->NewAction()->trigger();
    // New leaves no edited profile at all, not an empty one; the editor then shows a count of 0
    // and no cards.
    QCOMPARE(g_pEditProfile, nullptr);
    QCOMPARE(rig.pDlg->ProfileTab()->CountDisplay()->text(), QStringLiteral("0"));
    QVERIFY(rig.pDlg->ProfileTab()->ChannelsWnd()->Cards().isEmpty());
    // The show still holds the old profile.
    QCOMPARE(pOld->GetNbChannel(), 3);
    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
}

QTEST_MAIN(TestProfileFiles)
#include "tst_profilefiles.moc"
