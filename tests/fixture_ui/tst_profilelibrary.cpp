/*
 * Tests the library list of the patch tab and the commands that bring profiles from it, or from
 * outside, into the show. Each test writes small files into the rig's library before opening the
 * dialog, then browses with the folder box and runs an import or an update. Channel counts tell
 * the profiles apart: 4 against 8 shows which file was loaded, and equal or unequal counts decide
 * whether an update is accepted. Refused or failed commands are also checked for what they must
 * leave alone, such as the files, the selection, the list of loaded profiles and the import
 * counter.
 */
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include "fixture_ui/patchtab.h"
#include "fixture_ui/profileslist.h"
#include "model/fixture/fixturematrix.h"
#include "model/tradtable.h"
#include "patchtabrig.h"

// The profile library beside the patch grids: browsing the folders, the
// import of a file into the shown folder, a new profile made from the
// selection, and giving selected fixtures the working profile.

namespace {

// Reads the texts as shown, in row order; the path behind an entry is stored separately in the
// item.
QStringList Texts(const QListWidget *pList)
{
    QStringList texts;
    for (int i = 0; i < pList->count(); ++i)
        texts << pList->item(i)->text();
    return texts;
}

QStringList Entries(const QComboBox *pCombo)
{
    QStringList texts;
    for (int i = 0; i < pCombo->count(); ++i)
        texts << pCombo->itemText(i);
    return texts;
}

// Changing the index makes the combo box signal the change, which is what browses to the folder.
// The box is filled anew after that, so the position has to be looked up by text each time.
void Choose(QComboBox *pCombo, const QString &strText)
{
    const int nAt = pCombo->findText(strText);
    QVERIFY2(nAt >= 0, qPrintable(strText));
    pCombo->setCurrentIndex(nAt);
}

// A file that cannot be opened reads as empty, so callers compare with contents known to be there.
QByteArray Bytes(const QString &strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestProfileLibrary : public QObject
{
    Q_OBJECT

private slots:
    void browsingFolders();
    void suffixes_data();
    void suffixes();
    void importAsksBeforeReplacing_data();
    void importAsksBeforeReplacing();
    void importFromTheShownFolderKeepsTheFile();
    void failedCopyWarnsAndKeepsTarget();
    void importFromSelectionNumbersCopies();
    void importFromSelectionRefusesMixedProfiles();
    void updateGivesWholeMatrixTheProfile();
    void updateRefusesChannelMismatch();
};

void TestProfileLibrary::browsingFolders()
{
    CPatchTabRig rig(1);
    rig.WriteProfile(QStringLiteral("Acme/Par.vxp"), 4);
    rig.WriteProfile(QStringLiteral("Acme/Old/Spot.vxp"), 4);
    rig.WriteProfile(QStringLiteral("Beta/Wash.vxp"), 4);
    // A folder may end in the profile suffix; it must still be listed as a folder and not as a
    // profile.
    rig.WriteProfile(QStringLiteral("Acme.vxp/Bar.vxp"), 4);
    rig.WriteProfile(QStringLiteral("Loose.vxp"), 4);
    // Opening for writing and closing again leaves an empty file. It has no suffix and still has
    // to appear in the list.
    QFile readme(rig.LibraryPath(QStringLiteral("README")));
    QVERIFY(readme.open(QIODevice::WriteOnly));
    readme.close();
    CPatchTab *pTab = rig.Open();

    QCOMPARE(Entries(pTab->FolderCombo()), (QStringList{"Acme", "Acme.vxp", "Beta"}));
    // No entry is current after the box is filled. If one were, choosing that same entry would not
    // count as a change.
    QCOMPARE(pTab->FolderCombo()->currentIndex(), -1);
    QCOMPARE(pTab->FolderLabel()->text(), QStringLiteral("Manufacturer :"));
    QCOMPARE(Texts(pTab->ProfileList()), (QStringList{"Loose", "README"}));

    Choose(pTab->FolderCombo(), QStringLiteral("Acme"));
    // The way up is offered only below the library root, and the files of the Old folder stay out
    // of the list until it is entered.
    QCOMPARE(Entries(pTab->FolderCombo()), (QStringList{"..", "Old"}));
    QCOMPARE(pTab->FolderLabel()->text(), QStringLiteral("Acme :"));
    QCOMPARE(Texts(pTab->ProfileList()), QStringList{"Par"});
    // The shown text has lost its folder and suffix, so the item carries the full path for
    // loading.
    QCOMPARE(pTab->ProfileList()->item(0)->data(Qt::UserRole + 1).toString(),
             rig.LibraryPath(QStringLiteral("Acme/Par.vxp")));

    Choose(pTab->FolderCombo(), QStringLiteral(".."));
    QCOMPARE(pTab->FolderLabel()->text(), GetTradString(kTextManufacturer) + QStringLiteral(" :"));
    QCOMPARE(Entries(pTab->FolderCombo()), (QStringList{"Acme", "Acme.vxp", "Beta"}));

    Choose(pTab->FolderCombo(), QStringLiteral("Acme.vxp"));
    // Only file names lose the suffix; the folder keeps it in the label.
    QCOMPARE(pTab->FolderLabel()->text(), QStringLiteral("Acme.vxp :"));
    QCOMPARE(Texts(pTab->ProfileList()), QStringList{"Bar"});
}

void TestProfileLibrary::suffixes_data()
{
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<QString>("strRemoved");
    QTest::addColumn<QString>("strReplaced");

    QTest::newRow("plain") << "Par.vxp"
                           << "Par"
                           << "Par_I1.vxp";
    QTest::newRow("in a folder") << "Acme/Par.vxp"
                                 << "Acme/Par"
                                 << "Acme/Par_I1.vxp";
    // Only the end of the path counts, so the same letters in a folder name stay.
    QTest::newRow("folder with the suffix") << "Acme.vxp/Par.vxp"
                                            << "Acme.vxp/Par"
                                            << "Acme.vxp/Par_I1.vxp";
    // One suffix is taken off, not both, and the new ending follows the one that remains.
    QTest::newRow("suffix twice") << "Par.vxp.vxp"
                                  << "Par.vxp"
                                  << "Par.vxp_I1.vxp";
    // Without the suffix there is nothing to replace, and the path comes back unchanged instead of
    // getting the new ending.
    QTest::newRow("no suffix") << "README"
                               << "README"
                               << "README";
}

void TestProfileLibrary::suffixes()
{
    QFETCH(QString, strPath);
    QFETCH(QString, strRemoved);
    QFETCH(QString, strReplaced);
    QCOMPARE(RemoveFileSuffix(strPath), strRemoved);
    QCOMPARE(ReplaceFileSuffix(strPath, QStringLiteral("_I1.vxp")), strReplaced);
}

void TestProfileLibrary::importAsksBeforeReplacing_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("eAnswer");
    QTest::newRow("no") << QMessageBox::No;
    QTest::newRow("yes") << QMessageBox::Yes;
}

void TestProfileLibrary::importAsksBeforeReplacing()
{
    QFETCH(QMessageBox::StandardButton, eAnswer);
    CPatchTabRig rig(1);
    const QString strTarget = rig.WriteProfile(QStringLiteral("Acme/Par.vxp"), 4);
    // The leading ".." places the source beside the library, outside the folders being browsed.
    // Its 8 channels make its bytes differ from those of the target with 4.
    const QString strSource = rig.WriteProfile(QStringLiteral("../Elsewhere/Par.vxp"), 8);
    const QByteArray before = Bytes(strTarget);
    CPatchTab *pTab = rig.Open();
    Choose(pTab->FolderCombo(), QStringLiteral("Acme"));
    // The file is chosen first, and the question about overwriting comes once the target name is
    // known.
    rig.prompts.AnswerOpenFileName(QStringLiteral("Import profile"), strSource);
    rig.prompts.AnswerMessage(QStringLiteral("Import profile"), eAnswer);

    pTab->OnImportProfile();

    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
    // The question names the target in the shown folder, not the chosen source.
    QCOMPARE(rig.prompts.Questions().last().strText,
             QStringLiteral("%1 already exists, do you want to overwrite it?").arg(pTab->Folder() + "/Par.vxp"));
    if (eAnswer == QMessageBox::No) {
        // After No the target, the list and the list mode are all as before the import.
        QCOMPARE(Bytes(strTarget), before);
        QCOMPARE(Texts(pTab->ProfileList()), QStringList{"Par"});
        QCOMPARE(pTab->ListMode(), 0);
    } else {
        QCOMPARE(Bytes(strTarget), Bytes(strSource));
        // An import puts its entry at row 0 and makes it current without taking out the one
        // already listed, so the name is there twice although the folder holds one file.
        QCOMPARE(Texts(pTab->ProfileList()), (QStringList{"Par", "Par"}));
        QCOMPARE(pTab->ProfileList()->currentRow(), 0);
        QCOMPARE(pTab->ListMode(), 1);
        // Eight channels show that the profile was loaded from the new contents.
        QCOMPARE(pTab->WorkingProfile()->GetNbChannel(), 8);
    }
    // In both cases Par.vxp must be the only file in the folder.
    QCOMPARE(QDir(rig.LibraryPath(QStringLiteral("Acme"))).entryList(QDir::Files), QStringList{"Par.vxp"});
}

void TestProfileLibrary::importFromTheShownFolderKeepsTheFile()
{
    CPatchTabRig rig(1);
    const QString strTarget = rig.WriteProfile(QStringLiteral("Acme/Par.vxp"), 4);
    const QByteArray before = Bytes(strTarget);
    CPatchTab *pTab = rig.Open();
    Choose(pTab->FolderCombo(), QStringLiteral("Acme"));
    // The chosen file is the one already in the shown folder, so source and target are the same.
    rig.prompts.AnswerOpenFileName(QStringLiteral("Import profile"), strTarget);

    pTab->OnImportProfile();

    // The file dialog is the only question: there is nothing to overwrite and nothing to copy.
    QCOMPARE(rig.prompts.Questions().size(), 1);
    QCOMPARE(Bytes(strTarget), before);
    QCOMPARE(Texts(pTab->ProfileList()), QStringList{"Par"});
    // The import still has an effect, since it selects the existing entry and loads its profile.
    QCOMPARE(pTab->ProfileList()->currentRow(), 0);
    QCOMPARE(pTab->WorkingProfile()->GetNbChannel(), 4);
}

void TestProfileLibrary::failedCopyWarnsAndKeepsTarget()
{
    CPatchTabRig rig(1);
    const QString strSource = rig.WriteProfile(QStringLiteral("../Elsewhere/Par.vxp"), 8);
    // A folder with the target's name counts as existing, so the overwrite question appears; after
    // Yes the copy cannot replace it and the warning follows.
    QVERIFY(QDir().mkpath(rig.LibraryPath(QStringLiteral("Acme/Par.vxp"))));
    CPatchTab *pTab = rig.Open();
    Choose(pTab->FolderCombo(), QStringLiteral("Acme"));
    rig.prompts.AnswerOpenFileName(QStringLiteral("Import profile"), strSource);
    rig.prompts.AnswerMessage(QStringLiteral("Import profile"), QMessageBox::Yes);
    rig.prompts.AnswerMessage(QStringLiteral("Import profile"), QMessageBox::Ok);

    pTab->OnImportProfile();

    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
    // The warning names the source file, while the question before it named the target.
    QCOMPARE(rig.prompts.Questions().last().strText, QStringLiteral("%1 could not be copied.").arg(strSource));
    QVERIFY(QFileInfo(rig.LibraryPath(QStringLiteral("Acme/Par.vxp"))).isDir());
    // No temporary file is left behind either.
    QCOMPARE(QDir(rig.LibraryPath(QStringLiteral("Acme"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The folder holds no files, and a failed import must not add an entry for one.
    QVERIFY(Texts(pTab->ProfileList()).isEmpty());
}

void TestProfileLibrary::importFromSelectionNumbersCopies()
{
    CPatchTabRig rig(1);
    CProfile *pProfile = rig.ShowProfile(4);
    // The path is relative to the library, and the names of the copies are derived from it.
    pProfile->strFilePath = QStringLiteral("Acme/Par.vxp");
    CPatchTab *pTab = rig.Open();
    CPatchItem *pA = rig.AddItem(pProfile, 0, 0, 1);
    // The second item starts at 4, right behind the four channels of the first.
    CPatchItem *pB = rig.AddItem(pProfile, 0, 4, 2);
    // The counter is static and outlives a dialog, so the test takes its current value instead of
    // assuming a first number.
    const int nFirst = CPatchTab::NextImportNumber();

    // Two items with the same profile are selected, yet each round makes one copy and uses one
    // number.
    for (int k = 0; k < 2; ++k) {
        // The import ends on the editor page, so the second round has to go back to the patch page
        // first.
        rig.pDlg->Tabs()->setCurrentIndex(0);
        pTab->SelectItem(pA, true, false, false);
        pTab->SelectItem(pB, true, false, false);
        // The actions are brought up to date after selecting, because trigger() does nothing on a
        // disabled QAction.
        pTab->UpdateActions();
        pTab->ImportAction()->trigger();

        const QString strExpected = QStringLiteral("Acme/Par_I%1.vxp").arg(nFirst + k);
        QVERIFY(g_pEditProfile);
        // The editor works on a copy, so the fixtures already using the original are not affected
        // by later edits.
        QVERIFY(g_pEditProfile != pProfile);
        QCOMPARE(g_pEditProfile->strFilePath, strExpected);
        QCOMPARE(g_pEditProfile->GetNbChannel(), 4);
        // The show must know the copy both as a loaded profile and as one that can have fixtures
        // waiting to be added.
        QVERIFY(rig.rig.show.loadedProfiles.contains(g_pEditProfile));
        QVERIFY(rig.rig.show.pendingFixtures.contains(g_pEditProfile));
        QCOMPARE(rig.pDlg->Tabs()->currentIndex(), 1);
        // The name fields leave out the folder and suffix of the new path: "Acme/Par_I1.vxp" would
        // show as "Par_I1".
        QCOMPARE(rig.pDlg->ProfileNameEdit()->text(), QStringLiteral("Par_I%1").arg(nFirst + k));
        QCOMPARE(pTab->NameEdit()->text(), QStringLiteral("Par_I%1").arg(nFirst + k));
    }
    QCOMPARE(CPatchTab::NextImportNumber(), nFirst + 2);
}

void TestProfileLibrary::importFromSelectionRefusesMixedProfiles()
{
    CPatchTabRig rig(1);
    // Both profiles have 4 channels, so the refusal can only come from their being different
    // profiles.
    CProfile *pPar = rig.ShowProfile(4);
    pPar->strFilePath = QStringLiteral("Acme/Par.vxp");
    CProfile *pSpot = rig.ShowProfile(4);
    pSpot->strFilePath = QStringLiteral("Acme/Spot.vxp");
    CPatchTab *pTab = rig.Open();
    pTab->SelectItem(rig.AddItem(pPar, 0, 0, 1), true, false, false);
    pTab->SelectItem(rig.AddItem(pSpot, 0, 4, 2), true, false, false);
    const int nNext = CPatchTab::NextImportNumber();
    const qsizetype nProfiles = rig.rig.show.loadedProfiles.size();
    rig.prompts.AnswerMessage(QStringLiteral("Import profile"), QMessageBox::Ok);

    pTab->ImportProfileFromSelection();

    QCOMPARE(rig.prompts.Questions().last().strText, QStringLiteral("There are different types of selected profiles"));
    QCOMPARE(g_pEditProfile, nullptr);
    // A refused import must not use up a number or add a profile to the show.
    QCOMPARE(CPatchTab::NextImportNumber(), nNext);
    QCOMPARE(rig.rig.show.loadedProfiles.size(), nProfiles);
}

void TestProfileLibrary::updateGivesWholeMatrixTheProfile()
{
    CPatchTabRig rig(1);
    // The new profile has 4 channels like the old one, so the update is allowed, but its two beams
    // make each cell 40 wide instead of 20. Cell 5, in column 2 and row 1, must therefore move to
    // (80, 20).
    rig.WriteLayout(QStringLiteral("Wide.vxp"), QStringLiteral("beams=2 7 7 7 7"));
    CProfile *pOld = rig.ShowProfile(4);
    CFixtureMatrix *pMatrix = rig.rig.builder.Matrix(pOld, 3, 3, 0, 0);
    // The fixtures are tied to the matrix by its id before the tab takes it over.
    for (CFixture *pFixture : pMatrix->fixtures)
        pFixture->nMatrixId = pMatrix->nId;
    CPatchTab *pTab = rig.Open();
    pTab->AddPatchedMatrix(pMatrix);
    CPatchMatrix *pEntry = pTab->PatchMatrices().first();
    // Cell 4 is the middle of the 3 by 3 matrix, column 1 and row 1.
    QCOMPARE(pEntry->cells.value(4), QRect(20, 20, 20, 20));
    rig.PickLibrary(QStringLiteral("Wide"));
    // Only this one cell is selected, and the update must still reach all nine.
    pTab->SelectItem(pEntry->items.at(4), false, false, true);
    pTab->UpdateActions();

    pTab->UpdateAction()->trigger();

    CProfile *pNew = pEntry->pProfile;
    QVERIFY(pNew != pOld);
    // The matrix gets a profile of its own, separate from the one the library list has loaded.
    QVERIFY(pNew != pTab->ListProfile());
    QVERIFY(rig.rig.show.pendingFixtures.contains(pNew));
    QCOMPARE(pTab->PatchItems().size(), 9);
    for (const CPatchItem *pItem : pTab->PatchItems())
        QCOMPARE(pItem->pProfile, pNew);
    // Each cell keeps its column and row in the wider beam box.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(pEntry->cells.at(i), QRect((i % 3) * 40, (i / 3) * 20, 40, 20));
    QVERIFY(pEntry->bSecond);
    // A successful update clears the selection, while a refused one keeps it.
    QVERIFY(pTab->Selection().IsEmpty());
}

void TestProfileLibrary::updateRefusesChannelMismatch()
{
    CPatchTabRig rig(1);
    // Eight channels cannot stand in for twelve, since the selected fixtures keep their places.
    rig.WriteProfile(QStringLiteral("Eight.vxp"), 8);
    CProfile *pTwelve = rig.ShowProfile(12);
    CPatchTab *pTab = rig.Open();
    CPatchItem *pA = rig.AddItem(pTwelve, 0, 0, 1);
    CPatchItem *pB = rig.AddItem(pTwelve, 0, 12, 2);
    rig.PickLibrary(QStringLiteral("Eight"));
    pTab->SelectItem(pA, true, false, false);
    pTab->SelectItem(pB, true, false, false);
    // Counted after the library profile is picked, so that only a change made by the update itself
    // would show.
    const qsizetype nProfiles = rig.rig.show.loadedProfiles.size();
    rig.prompts.AnswerMessage(QStringLiteral("Update profile(s)"), QMessageBox::Ok);

    pTab->UpdateSelectionProfiles();

    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
    QCOMPARE(rig.prompts.Questions().last().strText,
             QStringLiteral("The number of channels doesn't match with the selected profiles"));
    QCOMPARE(pA->pProfile, pTwelve);
    QCOMPARE(pB->pProfile, pTwelve);
    // Both items stay selected, so the user can try again with another profile.
    QCOMPARE(pTab->Selection().Count(), 2);
    QCOMPARE(rig.rig.show.loadedProfiles.size(), nProfiles);
}

QTEST_MAIN(TestProfileLibrary)
#include "tst_profilelibrary.moc"
