/*
 * Drives the patch tab's matrix button and edit action from click to result, with a script taking
 * the user's place inside the editor dialog. A test builds a rig, adds items or show matrices,
 * queues the dialog's answer and then fires the command. The answer has to be queued first,
 * because the dialog opens and closes within the click or trigger. Results are read back from the
 * tab's matrix entries, its patch items and the script's record of prompts. Addresses given to
 * AddItem and ShowMatrix count from 0, while SetStart and the Places texts count from 1.
 */
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <functional>

#include "fixture_ui/patchtab.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/tradtable.h"
#include "patchtabrig.h"
#include "views/matrixdlg.h"
#include "views/matrixwnd.h"

// Matrices patched and edited through the real matrix editor, which the
// prompt script runs: the grid it opens with, the IDs, indexes, names and
// cells the tab makes of its slots, what an edit removes, and the edits it
// refuses.

Q_DECLARE_METATYPE(QList<int>)

namespace {

using Edit = std::function<void(CMatrixDlg &dialog)>;

// Runs the editor through the script: the edit, then OK.
void AcceptWith(CScriptedPrompts &prompts, const Edit &edit = {})
{
    // The edit is captured by copy, since the caller's temporary is gone by the time the dialog
    // runs. Locals that an edit captures by reference stay valid, because the dialog runs before
    // the test function returns.
    prompts.AnswerExec(QString(), [edit](QDialog &dialog) {
        CMatrixDlg *pMatrix = qobject_cast<CMatrixDlg *>(&dialog);
        // A dialog of another type is rejected, so a test that opens the wrong one patches nothing
        // and fails on its later checks.
        if (!pMatrix)
            return int(QDialog::Rejected);
        if (edit)
            edit(*pMatrix);
        return int(QDialog::Accepted);
    });
}

QList<int> MemberIds(const CPatchMatrix *pEntry)
{
    QList<int> ids;
    for (const CPatchItem *pItem : pEntry->items)
        ids << pItem->nId;
    return ids;
}

// A show matrix whose fixtures and id are set as a saved show has them.
CFixtureMatrix *ShowMatrix(CPatchTabRig &rig, CProfile *pProfile, int nColumns, int nRows, int nAddress, int nId)
{
    CFixtureMatrix *pMatrix = rig.rig.builder.Matrix(pProfile, nColumns, nRows, 0, nAddress);
    pMatrix->nId = nId;
    // The fixtures carry the matrix's id as well, so both sides of the link have to be set
    // together.
    for (CFixture *pFixture : pMatrix->fixtures)
        pFixture->nMatrixId = nId;
    return pMatrix;
}

// Selects a member of the entry and runs Edit.
void EditEntry(CPatchTab *pTab, CPatchMatrix *pEntry)
{
    pTab->SelectItem(pEntry->items.first(), false, false, true);
    // The actions are refreshed after selecting because a disabled QAction ignores trigger(), and
    // the queued answer would then stay unused.
    pTab->UpdateActions();
    pTab->EditAction()->trigger();
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// it is named after.
class TestPatchMatrices : public QObject
{
    Q_OBJECT

private slots:
    void editorGridFromFreePlaces_data();
    void editorGridFromFreePlaces();
    void idBlockSkipsUsedIds();
    void idsFollowSlotNumbers();
    void newEntryTakesLowestFreeIndex();
    void editRecordsRemovedShowFixtures();
    void editEmptiesTheClipboard();
    void refusedEdits_data();
    void refusedEdits();
    void damagedMatrixKeepsUnplacedMembers();
};

void TestPatchMatrices::editorGridFromFreePlaces_data()
{
    QTest::addColumn<int>("nChannels");
    QTest::addColumn<int>("nBlockedFrom"); // 1-based first channel of an item in the way, 0 for none
    QTest::addColumn<int>("nSide");
    QTest::addColumn<int>("nLimit");

    // 448 starts of 3 channels before the item at 451: 150 fixtures.
    QTest::newRow("150 places") << 3 << 451 << 10 << 150;
    // Five fixtures of 100 channels fit in 512, so 2 x 2 = 4 is the largest square; 3 x 3 would
    // need 9. In the row above, 12 x 12 = 144 would fit 150 places, yet the grid is expected to
    // open at 10 x 10.
    QTest::newRow("5 places") << 100 << 0 << 2 << 5;
    QTest::newRow("1 place") << 300 << 0 << 1 << 1;
}

void TestPatchMatrices::editorGridFromFreePlaces()
{
    QFETCH(int, nChannels);
    QFETCH(int, nBlockedFrom);
    QFETCH(int, nSide);
    QFETCH(int, nLimit);
    CPatchTabRig rig(1);
    CPatchTab *pTab = rig.Open();
    // The blocker is added before the start is set, so that the room counted from channel 1
    // already ends at it. Its 1-based channel becomes a 0-based address here: 451 turns into 450.
    if (nBlockedFrom > 0)
        rig.AddItem(rig.ShowProfile(2), 0, nBlockedFrom - 1, 1);
    rig.EditProfile(nChannels, QStringLiteral("Pix"));
    rig.SetStart(0, 1);
    int nWidth = 0, nHeight = 0, nMax = 0;
    // The sizes are copied out while the dialog is still open, and Rejected then closes it without
    // patching, which the empty matrix list confirms below.
    rig.prompts.AnswerExec(QString(), [&](QDialog &dialog) {
        CMatrixDlg &matrix = static_cast<CMatrixDlg &>(dialog);
        nWidth = matrix.Grid()->GridWidth();
        nHeight = matrix.Grid()->GridHeight();
        nMax = matrix.WidthBox()->maximum();
        return int(QDialog::Rejected);
    });

    QTest::mouseClick(pTab->MatrixButton(), Qt::LeftButton);

    QCOMPARE(nWidth, nSide);
    QCOMPARE(nHeight, nSide);
    QCOMPARE(nMax, nLimit);
    QVERIFY(pTab->PatchMatrices().isEmpty());
    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
}

// A new matrix takes its IDs as one unbroken block. IDs 1 and 5 are in use, so the free run 2 to 4
// is one short for four members, and the block starts at 6.
void TestPatchMatrices::idBlockSkipsUsedIds()
{
    CPatchTabRig rig(1);
    CPatchTab *pTab = rig.Open();
    rig.AddItem(rig.ShowProfile(64), 0, 0, 1, -1, QStringLiteral("A.1"));
    rig.AddItem(rig.ShowProfile(64), 0, 64, 5, -1, QStringLiteral("B.5"));
    rig.EditProfile(64, QStringLiteral("Pix"));
    rig.SetStart(0, 129);
    AcceptWith(rig.prompts);

    QTest::mouseClick(pTab->MatrixButton(), Qt::LeftButton);

    QCOMPARE(pTab->PatchMatrices().size(), 1);
    const CPatchMatrix *pEntry = pTab->PatchMatrices().first();
    QCOMPARE(pEntry->nWidth, 2);
    QCOMPARE(MemberIds(pEntry), (QList<int>{6, 7, 8, 9}));
    // The first two places belong to the items added above. The members follow on from channel 129
    // in steps of 64.
    QCOMPARE(rig.Places().mid(2), (QStringList{"1:129-192", "1:193-256", "1:257-320", "1:321-384"}));
    QCOMPARE(pEntry->items.last()->strName, QStringLiteral("Pix.9"));
    QCOMPARE(pEntry->cells.size(), 4);
    QVERIFY(pEntry->bNew);
}

// Removing a slot in the editor leaves a hole in the ID block instead of moving later members
// down. Seven places of 64 channels remain from channel 25, so the grid opens as 2 x 2 with four
// slots.
void TestPatchMatrices::idsFollowSlotNumbers()
{
    CPatchTabRig rig(1);
    CPatchTab *pTab = rig.Open();
    for (int i = 0; i < 3; ++i)
        rig.AddItem(rig.ShowProfile(8), 0, i * 8, i + 1);
    rig.EditProfile(64, QStringLiteral("Pix"));
    rig.SetStart(0, 25);
    QRect removedCell;
    AcceptWith(rig.prompts, [&removedCell](CMatrixDlg &dialog) {
        // The cell is read before the removal, while slot 1, the second one counting from 0, still
        // has it.
        removedCell = dialog.Grid()->GetCellRect(1);
        dialog.Grid()->SetSelection({1});
        dialog.Grid()->RemoveSelected();
    });

    QTest::mouseClick(pTab->MatrixButton(), Qt::LeftButton);

    const CPatchMatrix *pEntry = pTab->PatchMatrices().first();
    // The slots keep their numbers 1, 3 and 4 in the block 4 .. 7.
    QCOMPARE(MemberIds(pEntry), (QList<int>{4, 6, 7}));
    QVERIFY(!pEntry->cells.contains(removedCell));
    QCOMPARE(pEntry->cells.size(), 3);
}

// Indexes 1 and 3 are held by the show's matrices, so the new entry fills the gap at 2 instead of
// taking 4. Its items have to carry the same index as the entry.
void TestPatchMatrices::newEntryTakesLowestFreeIndex()
{
    CPatchTabRig rig(1);
    CProfile *pProfile = rig.ShowProfile(2);
    CFixtureMatrix *pOne = ShowMatrix(rig, pProfile, 1, 1, 0, 1);
    CFixtureMatrix *pThree = ShowMatrix(rig, pProfile, 1, 1, 2, 3);
    CPatchTab *pTab = rig.Open();
    pTab->AddPatchedMatrix(pOne);
    pTab->AddPatchedMatrix(pThree);
    rig.EditProfile(4, QStringLiteral("Pix"));
    rig.SetStart(0, 11);
    AcceptWith(rig.prompts);

    QTest::mouseClick(pTab->MatrixButton(), Qt::LeftButton);

    QCOMPARE(pTab->PatchMatrices().size(), 3);
    const CPatchMatrix *pEntry = pTab->PatchMatrices().last();
    QCOMPARE(pEntry->nIndex, 2);
    for (const CPatchItem *pItem : pEntry->items)
        QCOMPARE(pItem->nMatrixIndex, 2);
}

void TestPatchMatrices::editRecordsRemovedShowFixtures()
{
    CPatchTabRig rig(1);
    CProfile *pProfile = rig.ShowProfile(4);
    // The expected member names below start with Quad, the file's base name without folder or
    // extension.
    pProfile->strFilePath = QStringLiteral("Acme/Quad.vxp");
    CFixtureMatrix *pMatrix = ShowMatrix(rig, pProfile, 2, 2, 0, 1);
    CPatchTab *pTab = rig.Open();
    pTab->AddPatchedMatrix(pMatrix);
    CPatchMatrix *pEntry = pTab->PatchMatrices().first();
    QList<CFixture *> removed;
    AcceptWith(rig.prompts, [&removed](CMatrixDlg &dialog) {
        // The source fixtures are noted before RemoveSelected, as the slots no longer lead to them
        // afterwards.
        for (int nSlot : {1, 2})
            removed << dialog.Grid()->SourceItem(nSlot)->pSourceFixture;
        dialog.Grid()->SetSelection({1, 2});
        dialog.Grid()->RemoveSelected();
    });

    EditEntry(pTab, pEntry);

    QCOMPARE(removed.size(), 2);
    QList<CFixture *> recorded = pTab->RemovedFixtures();
    // Both lists are sorted by pointer so that only the set of fixtures is compared, not the order
    // in which the tab recorded them.
    std::sort(recorded.begin(), recorded.end());
    std::sort(removed.begin(), removed.end());
    QCOMPARE(recorded, removed);
    QCOMPARE(pEntry->items.size(), 2);
    QCOMPARE(pTab->PatchItems().size(), 2);
    // An accepted edit sets this flag on the entry; refusedEdits checks that a refused one leaves
    // it false.
    QVERIFY(pEntry->bSecond);
    for (const CPatchItem *pItem : pEntry->items) {
        QVERIFY(pItem->pSourceFixture);
        QVERIFY(!removed.contains(pItem->pSourceFixture));
        QCOMPARE(pItem->strName, QStringLiteral("Quad.%1").arg(pItem->nId));
    }
    QVERIFY(pTab->Selection().IsEmpty());
}

// The edit drops one of the two members, yet the whole clipboard is emptied and paste is disabled,
// even though the other member stays in the patch.
void TestPatchMatrices::editEmptiesTheClipboard()
{
    CPatchTabRig rig(1);
    CFixtureMatrix *pMatrix = ShowMatrix(rig, rig.ShowProfile(4), 2, 1, 0, 1);
    CPatchTab *pTab = rig.Open();
    pTab->AddPatchedMatrix(pMatrix);
    CPatchMatrix *pEntry = pTab->PatchMatrices().first();
    pTab->SelectItem(pEntry->items.first(), false, true, true);
    pTab->UpdateActions();
    pTab->CopyAction()->trigger();
    QVERIFY(pTab->PasteAction()->isEnabled());
    AcceptWith(rig.prompts, [](CMatrixDlg &dialog) {
        dialog.Grid()->SetSelection({1});
        dialog.Grid()->RemoveSelected();
    });

    EditEntry(pTab, pEntry);

    QVERIFY(pTab->Clipboard().isEmpty());
    QVERIFY(!pTab->PasteAction()->isEnabled());
    QCOMPARE(pEntry->items.size(), 1);
}

void TestPatchMatrices::refusedEdits_data()
{
    QTest::addColumn<bool>("bPastLastUniverse");
    // The members at 1-4 and 9-12 closed up onto the fixture at 5-8.
    QTest::newRow("over a fixture in the gap") << false;
    QTest::newRow("past the last universe") << true;
}

void TestPatchMatrices::refusedEdits()
{
    QFETCH(bool, bPastLastUniverse);
    CPatchTabRig rig(1);
    CProfile *pProfile = rig.ShowProfile(4);
    CFixtureMatrix *pMatrix = ShowMatrix(rig, pProfile, 2, 1, 0, 1);
    // Moving the second fixture to address 8 leaves channels 5-8 free between the members. It has
    // to happen before AddPatchedMatrix, which builds the entry from these addresses, and Gap.9
    // then fills the hole.
    pMatrix->fixtures.at(1)->nAddress = 8;
    CPatchTab *pTab = rig.Open();
    pTab->AddPatchedMatrix(pMatrix);
    rig.AddItem(pProfile, 0, 4, 9, -1, QStringLiteral("Gap.9"));
    CPatchMatrix *pEntry = pTab->PatchMatrices().first();
    const QStringList before = rig.Places();
    const QList<QRect> cells = pEntry->cells;
    AcceptWith(rig.prompts, [bPastLastUniverse](CMatrixDlg &dialog) {
        if (bPastLastUniverse)
            dialog.Grid()->SetCell(1, 2, 0, 1);
        else
            dialog.Grid()->AutoAddress(0, false);
    });
    // The refusal shows an error message after the editor closes, so it needs an answer of its own
    // besides the one for the dialog.
    rig.prompts.AnswerMessage(GetTradString(kTextError), QMessageBox::Ok);

    EditEntry(pTab, pEntry);

    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
    QCOMPARE(rig.prompts.Questions().last().strText, GetTradString(kTextNoSpaceForFixtures));
    // A refused edit must leave no partial change: places, cells, flag and removal list are
    // compared with the state before it.
    QCOMPARE(rig.Places(), before);
    QCOMPARE(pEntry->cells, cells);
    QVERIFY(!pEntry->bSecond);
    QVERIFY(pTab->RemovedFixtures().isEmpty());
}

void TestPatchMatrices::damagedMatrixKeepsUnplacedMembers()
{
    CPatchTabRig rig(1);
    CFixtureMatrix *pMatrix = ShowMatrix(rig, rig.ShowProfile(4), 2, 1, 0, 1);
    // A stored matrix that claims one cell for its two fixtures.
    pMatrix->nColumns = 1;
    CPatchTab *pTab = rig.Open();
    pTab->AddPatchedMatrix(pMatrix);
    CPatchMatrix *pEntry = pTab->PatchMatrices().first();
    CPatchItem *pUnplaced = nullptr;
    // The edit only looks and changes nothing, so OK alone must not drop the member that has no
    // cell. If the editor does not report exactly one such member, the pointer stays null and the
    // check below fails.
    AcceptWith(rig.prompts, [&pUnplaced](CMatrixDlg &dialog) {
        if (dialog.Grid()->UnplacedItems().size() == 1)
            pUnplaced = dialog.Grid()->UnplacedItems().first();
    });

    EditEntry(pTab, pEntry);

    QVERIFY(pUnplaced);
    QCOMPARE(pEntry->items.size(), 2);
    QVERIFY(pEntry->items.contains(pUnplaced));
    QVERIFY(pTab->PatchItems().contains(pUnplaced));
    QVERIFY(pTab->RemovedFixtures().isEmpty());
}

// The macro creates the application object that widgets need before running the tests. The moc
// include follows because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPatchMatrices)
#include "tst_patchmatrices.moc"
