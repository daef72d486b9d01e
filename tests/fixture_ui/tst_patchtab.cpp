/*
 * Exercises the patch tab through its buttons, actions and grids, then checks the working patch it
 * leaves behind. A test opens a rig with a number of universes, adds items or picks a profile,
 * acts as the user would and reads back places, IDs, selection and clipboard. Mouse tests send a
 * press, held moves and a release to a grid, so a drag that changes universe has to continue on
 * the grid now showing. Commands that ask something need their answer queued in the prompt script
 * beforehand. Grid positions and AddItem addresses count from 0, while SetStart and Places count
 * from 1.
 */
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>

#include "widgets/dipswitchctrl.h"
#include "widgets/gdtabwidget.h"
#include "fixture_ui/patchwnd.h"
#include "fixture_ui/profileslist.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/tradtable.h"
#include "patchtabrig.h"
#include "uievents.h"

// The patch tab placing fixtures, selecting and moving them with the mouse
// on its grids, and its clipboard commands, read back from the working
// patch, the show's profile lists and the prompt script.

Q_DECLARE_METATYPE(QList<int>)

namespace {

// Matches on the translated text and skips prompts of other kinds, so it counts messages actually
// shown rather than answers queued.
int CountWarnings(const CScriptedPrompts &prompts, int nText)
{
    int n = 0;
    for (const SPromptQuestion &question : prompts.Questions())
        if (question.eKind == EPromptKind::Message && question.strText == GetTradString(nText))
            ++n;
    return n;
}

// Both limits go into one string, so a failed comparison prints the whole range.
QString RangeOf(const QSpinBox *pBox)
{
    return QStringLiteral("%1..%2").arg(pBox->minimum()).arg(pBox->maximum());
}

// New items are appended to the patch, so passing the size before an action yields just the IDs it
// added; a start at or past the end gives an empty list.
QList<int> IdsFrom(const QList<CPatchItem *> &items, int nFrom)
{
    QList<int> ids;
    for (int i = nFrom; i < items.size(); ++i)
        ids << items.at(i)->nId;
    return ids;
}

QPoint At(const CPatchWnd *pGrid, int nAddress)
{
    return pGrid->CellRect(nAddress).center();
}

// The middle of universe tab n, in the grid's coordinates.
QPoint TabPoint(CPatchTab *pTab, const CPatchWnd *pGrid, int n)
{
    CGDTabWidget *pTabs = pTab->UniverseTabs();
    // tabRect is relative to the tab bar, so it is shifted by the bar's position into the tab
    // widget. mapFrom then converts it to the grid, which works because the grid lies inside that
    // widget. The point may fall outside the grid's own area, as it does for a user dragging up to
    // a tab.
    const QRect rect = pTabs->tabBar()->tabRect(n).translated(pTabs->tabBar()->pos());
    return pGrid->mapFrom(pTabs, rect.center());
}

} // namespace

class TestPatchTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placement_data();
    void placement();
    void emptyNameDisablesButtonsUntilTyped();
    void fullUniverseOffersNothing();
    void listProfileIsCopiedForEachUse();
    void matrixMemberClickAndShiftBand();
    void dragClampsToTheUniverse();
    void dragAcrossUniverseTabsAndBack();
    void cancelledDragRestoresPlaces();
    void dipSwitchShowsLastSelected();
    void removeEmptiesTheClipboard();
    void pasteAfterHighestChannel();
    void renameKeepsIds();
    void removingLastMatrixMemberRecordsMatrix();
};

// Runs once before the other tests, so that the texts looked up for prompts and warnings come from
// the loaded table.
void TestPatchTab::initTestCase()
{
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
}

void TestPatchTab::placement_data()
{
    QTest::addColumn<int>("nUniverses");
    QTest::addColumn<int>("nChannels");
    // Items already there: "universe:first:width:id", 0-based universe,
    // 1-based first channel.
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<int>("nUniverse");
    QTest::addColumn<int>("nStart");
    // The count asked for; above the offered range it stands for a count
    // that outruns the room (the range is only an estimate of it).
    QTest::addColumn<int>("nCount");
    // The top of the range is the number of free starts from the chosen one up to the first
    // obstacle, divided by the width and rounded up. For 16 channels at 497 of the first of two
    // universes that is 1 + 497 = 498 starts, and 498 / 16 gives 32.
    QTest::addColumn<QString>("strRange");
    QTest::addColumn<QStringList>("placed");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("nWarnings");

    QTest::newRow("16 channels at 497 end on 512")
        << 2 << 16 << QStringList() << 0 << 497 << 1 << "1..32" << QStringList{"1:497-512"} << QList<int>{1} << 0;
    QTest::newRow("16 channels at 497 of the last universe")
        << 2 << 16 << QStringList() << 1 << 497 << 1 << "1..1" << QStringList{"2:497-512"} << QList<int>{1} << 0;
    // Each universe has 257 starts for 256 channels, and 514 / 256 rounds up to 3. The third
    // fixture finds the first universe full and goes to channel 1 of the second.
    QTest::newRow("a third 256-channel fixture goes on")
        << 2 << 256 << QStringList() << 0 << 1 << 3 << "1..3" << QStringList{"1:1-256", "1:257-512", "2:1-256"}
        << QList<int>{1, 2, 3} << 0;
    // The third fixture has no further universe to go to. The two that fit stay patched, and there
    // is one warning.
    QTest::newRow("a third 256-channel fixture in the last universe warns once")
        << 2 << 256 << QStringList() << 1 << 1 << 3 << "1..2" << QStringList{"2:1-256", "2:257-512"} << QList<int>{1, 2}
        << 1;
    // The third fixture would cover 17-24 and meet the item at 20-23, so patching stops there
    // instead of jumping over it. Starts 1 to 12 are free before the item, and 12 / 8 rounds up to
    // 2. ID 1 is taken, so the new ones are 2 and 3.
    QTest::newRow("a fixture in the way stops the patch with one warning")
        << 1 << 8 << QStringList{"0:20:4:1"} << 0 << 1 << 3 << "1..2" << QStringList{"1:1-8", "1:9-16"}
        << QList<int>{2, 3} << 1;
    // IDs 1, 2 and 4 are in use, so three single fixtures get 3, 5 and 6. Unlike the members of a
    // matrix, they need no unbroken block.
    QTest::newRow("free IDs fill the gaps first")
        << 1 << 4 << QStringList{"0:1:4:1", "0:5:4:2", "0:9:4:4"} << 0 << 13 << 3 << "1..125"
        << QStringList{"1:13-16", "1:17-20", "1:21-24"} << QList<int>{3, 5, 6} << 0;
    // Each universe offers 506 starts for 7 channels, and 1012 / 7 is 144.6, which rounds up to
    // 145.
    QTest::newRow("seven channels over two empty universes")
        << 2 << 7 << QStringList() << 0 << 1 << 1 << "1..145" << QStringList{"1:1-7"} << QList<int>{1} << 0;
}

void TestPatchTab::placement()
{
    QFETCH(int, nUniverses);
    QFETCH(int, nChannels);
    QFETCH(QStringList, existing);
    QFETCH(int, nUniverse);
    QFETCH(int, nStart);
    QFETCH(int, nCount);
    QFETCH(QString, strRange);
    QFETCH(QStringList, placed);
    QFETCH(QList<int>, ids);
    QFETCH(int, nWarnings);

    CPatchTabRig rig(nUniverses);
    CPatchTab *pTab = rig.Open();
    for (const QString &strItem : existing) {
        const QStringList parts = strItem.split(QLatin1Char(':'));
        rig.AddItem(rig.ShowProfile(parts[2].toInt()), parts[0].toInt(), parts[1].toInt() - 1, parts[3].toInt(), -1,
                    QStringLiteral("Old.%1").arg(parts[3]));
    }
    rig.EditProfile(nChannels, QStringLiteral("Par"));
    rig.SetStart(nUniverse, nStart);
    QCOMPARE(RangeOf(pTab->CountBox()), strRange);
    // A spin box clamps setValue to its maximum, so the limit is raised to let an excessive count
    // through. This comes after the range check, which needs the limit the tab itself set.
    if (nCount > pTab->CountBox()->maximum())
        pTab->CountBox()->setMaximum(nCount);
    pTab->CountBox()->setValue(nCount);
    for (int i = 0; i < nWarnings; ++i)
        rig.prompts.AnswerMessage(GetTradString(kTextError), QMessageBox::Ok);
    // Items from the row are already in the patch, so the checks below skip that many and see only
    // what the click added.
    const int nBefore = int(pTab->PatchItems().size());

    QTest::mouseClick(pTab->PatchButton(), Qt::LeftButton);

    QCOMPARE(rig.Places().mid(nBefore), placed);
    QCOMPARE(IdsFrom(pTab->PatchItems(), nBefore), ids);
    QCOMPARE(pTab->PatchItems().last()->strName, QStringLiteral("Par.%1").arg(ids.last()));
    QCOMPARE(CountWarnings(rig.prompts, 74), nWarnings);
    // The tab ends up showing the universe of the last fixture placed, which is not the starting
    // one when the patch runs on.
    QCOMPARE(pTab->UniverseTabs()->currentIndex(), pTab->PatchItems().last()->nUniverse);
}

void TestPatchTab::emptyNameDisablesButtonsUntilTyped()
{
    CPatchTabRig rig(1);
    CPatchTab *pTab = rig.Open();
    rig.EditProfile(4, QString());

    // A 4-channel profile can start at 1 to 509, since 512 - 4 + 1 = 509. Starts are offered even
    // without a name, so it is the name alone that disables the buttons.
    QCOMPARE(pTab->FirstChannelCombo()->count(), 509);
    QVERIFY(!pTab->PatchButton()->isEnabled());
    QVERIFY(!pTab->MatrixButton()->isEnabled());

    // Real key events are sent so that the edit's change signals fire, and the buttons must follow
    // every change, including the name being emptied again.
    QTest::keyClicks(pTab->NameEdit(), QStringLiteral("W"));
    QVERIFY(pTab->PatchButton()->isEnabled());
    QVERIFY(pTab->MatrixButton()->isEnabled());

    QTest::keyClick(pTab->NameEdit(), Qt::Key_Backspace);
    QVERIFY(!pTab->PatchButton()->isEnabled());
    QVERIFY(!pTab->MatrixButton()->isEnabled());
}

void TestPatchTab::fullUniverseOffersNothing()
{
    CPatchTabRig rig(1);
    rig.WriteProfile(QStringLiteral("Par.vxp"), 4);
    CPatchTab *pTab = rig.Open();
    // One item of 512 channels fills the only universe, so the 4-channel profile picked next has
    // no start left.
    rig.AddItem(rig.ShowProfile(512), 0, 0, 1);
    rig.PickLibrary(QStringLiteral("Par"));

    QCOMPARE(pTab->ListMode(), 1);
    QCOMPARE(pTab->FirstChannelCombo()->count(), 0);
    QVERIFY(!pTab->PatchButton()->isEnabled());
    QVERIFY(!pTab->MatrixButton()->isEnabled());
    // An empty list reads as no start at all: no count either.
    QCOMPARE(RangeOf(pTab->CountBox()), QStringLiteral("0..0"));

    QListWidgetItem *pEntry = pTab->ProfileList()->currentItem();
    // A double click on a list entry does not pass through the disabled button, so it has to check
    // for room itself: nothing is added and no prompt appears.
    emit pTab->ProfileList()->itemDoubleClicked(pEntry);
    QCOMPARE(pTab->PatchItems().size(), 1);
    QVERIFY(rig.prompts.Questions().isEmpty());
}

void TestPatchTab::listProfileIsCopiedForEachUse()
{
    CPatchTabRig rig(1);
    rig.WriteProfile(QStringLiteral("Acme/Par.vxp"), 4);
    CPatchTab *pTab = rig.Open();
    pTab->FolderCombo()->setCurrentIndex(pTab->FolderCombo()->findText(QStringLiteral("Acme")));
    rig.PickLibrary(QStringLiteral("Par"));
    QTest::mouseClick(pTab->PatchButton(), Qt::LeftButton);
    QCOMPARE(pTab->PatchItems().size(), 1);
    CProfile *pFirst = pTab->PatchItems().at(0)->pProfile;
    QCOMPARE(pTab->PatchItems().at(0)->strName, QStringLiteral("Par.1"));

    // Switching to the current profile and back makes the second patch start from the list again,
    // which must give it a copy of its own.
    QTest::mouseClick(pTab->CurrentRadio(), Qt::LeftButton);
    QCOMPARE(pTab->ListMode(), 0);
    QTest::mouseClick(pTab->ListRadio(), Qt::LeftButton);
    QCOMPARE(pTab->ListMode(), 1);
    QTest::mouseClick(pTab->PatchButton(), Qt::LeftButton);
    QCOMPARE(pTab->PatchItems().size(), 2);
    CProfile *pSecond = pTab->PatchItems().at(1)->pProfile;

    QVERIFY(pFirst != pSecond);
    for (CProfile *pProfile : {pFirst, pSecond}) {
        QVERIFY(pProfile != pTab->ListProfile());
        // The copies have to be registered with the show, both as loaded profiles and as pending
        // fixtures, because they must outlive the dialog that made them.
        QVERIFY(rig.rig.show.loadedProfiles.contains(pProfile));
        QVERIFY(rig.rig.show.pendingFixtures.contains(pProfile));
    }

    rig.pDlg.reset();
    // Read after the dialog is gone: the address checker stops a freed one.
    QCOMPARE(pFirst->GetNbChannel(), 4);
    QCOMPARE(pSecond->GetName(), QStringLiteral("Par"));
}

void TestPatchTab::matrixMemberClickAndShiftBand()
{
    CPatchTabRig rig(1);
    CPatchTab *pTab = rig.Open();
    CProfile *pProfile = rig.ShowProfile(4);
    CPatchItem *pA = rig.AddItem(pProfile, 0, 0, 1, 1);
    CPatchItem *pB = rig.AddItem(pProfile, 0, 4, 2, 1);
    CPatchWnd *pGrid = pTab->Grid(0);

    // A plain click on channel 2 selects only the member under it, although both items belong to
    // matrix 1.
    Press(pGrid, At(pGrid, 1));
    Release(pGrid, At(pGrid, 1));
    QCOMPARE(pTab->Selection().items, QList<CPatchItem *>{pA});

    // The band covers only cells 0 and 1, which belong to pA, yet pB is selected too: a band that
    // touches one member takes in the whole matrix.
    Press(pGrid, At(pGrid, 0) - QPoint(2, 2), Qt::ShiftModifier);
    MoveHeld(pGrid, At(pGrid, 1), Qt::ShiftModifier);
    Release(pGrid, At(pGrid, 1), Qt::ShiftModifier);
    QCOMPARE(pTab->Selection().items, (QList<CPatchItem *>{pA, pB}));
    QVERIFY(pTab->EditAction()->isEnabled());
}

// A drag moves the selection as one block and stops when any item reaches the edge of the
// universe, so the distance between items is kept.
void TestPatchTab::dragClampsToTheUniverse()
{
    CPatchTabRig rig(1);
    CPatchTab *pTab = rig.Open();
    CProfile *pProfile = rig.ShowProfile(8);
    CPatchItem *pA = rig.AddItem(pProfile, 0, 0, 1);
    CPatchItem *pB = rig.AddItem(pProfile, 0, 19, 2);
    pTab->SelectItem(pA, true, false, false);
    pTab->SelectItem(pB, true, false, false);
    CPatchWnd *pGrid = pTab->Grid(0);

    // A press on a selected item keeps the whole selection.
    Press(pGrid, At(pGrid, 19));
    // Moving from 19 to 14 asks for 5 channels down, but pA already starts at address 0, so the
    // block stays where it is.
    MoveHeld(pGrid, At(pGrid, 14));
    Release(pGrid, At(pGrid, 14));
    QCOMPARE(rig.Places(), (QStringList{"1:1-8", "1:20-27"}));

    Press(pGrid, At(pGrid, 19));
    // The pointer asks for 492 channels up, but pB can start no higher than address 504, so the
    // move is cut to 504 - 19 = 485. pA then lands on address 485, shown as 486.
    MoveHeld(pGrid, At(pGrid, 511));
    Release(pGrid, At(pGrid, 511));
    QCOMPARE(rig.Places(), (QStringList{"1:486-493", "1:505-512"}));
    QVERIFY(!pA->bConflict && !pB->bConflict);
}

void TestPatchTab::dragAcrossUniverseTabsAndBack()
{
    CPatchTabRig rig(2);
    CPatchTab *pTab = rig.Open();
    // The tab rectangles used by TabPoint are dependable only once the window is shown and laid
    // out.
    QVERIFY(QTest::qWaitForWindowExposed(rig.pDlg.get()));
    CPatchItem *pA = rig.AddItem(rig.ShowProfile(8), 0, 0, 1);
    CPatchWnd *pFirst = pTab->Grid(0);
    CPatchWnd *pSecond = pTab->Grid(1);

    Press(pFirst, At(pFirst, 2));
    // Holding the item over the second tab switches the page at once, before the button is
    // released. The item, the selection and the move mode all pass to the second grid.
    MoveHeld(pFirst, TabPoint(pTab, pFirst, 1));
    QCOMPARE(pTab->UniverseTabs()->currentIndex(), 1);
    QCOMPARE(pA->nUniverse, 1);
    QCOMPARE(pTab->Selection().items, QList<CPatchItem *>{pA});
    QCOMPARE(pSecond->MouseMode(), int(CPatchWnd::kModeMove));

    // Sent to the second grid because the drag now runs there; the same hand-over must work in the
    // opposite direction.
    MoveHeld(pSecond, TabPoint(pTab, pSecond, 0));
    QCOMPARE(pTab->UniverseTabs()->currentIndex(), 0);
    QCOMPARE(pTab->Selection().items, QList<CPatchItem *>{pA});
    MoveHeld(pFirst, At(pFirst, 2));
    // The item was grabbed at address 2 and is dropped at address 2, so it returns exactly to 1-8
    // with its selection intact.
    Release(pFirst, At(pFirst, 2));
    QCOMPARE(rig.Places(), QStringList{"1:1-8"});
    QCOMPARE(pTab->Selection().items, QList<CPatchItem *>{pA});
}

void TestPatchTab::cancelledDragRestoresPlaces()
{
    CPatchTabRig rig(1);
    CPatchTab *pTab = rig.Open();
    CProfile *pProfile = rig.ShowProfile(8);
    CPatchItem *pA = rig.AddItem(pProfile, 0, 0, 1);
    CPatchItem *pC = rig.AddItem(pProfile, 0, 29, 2);
    CPatchWnd *pGrid = pTab->Grid(0);

    Press(pGrid, At(pGrid, 0));
    // Moved up by 27, pA would cover addresses 27 to 34 and overlap pC at 29 to 36. The conflict
    // is marked while the button is held; releasing there puts the item back and clears the marks.
    MoveHeld(pGrid, At(pGrid, 27));
    QVERIFY(pA->bConflict);
    Release(pGrid, At(pGrid, 27));

    QCOMPARE(rig.Places(), (QStringList{"1:1-8", "1:30-37"}));
    QVERIFY(!pA->bConflict && !pC->bConflict);
}

void TestPatchTab::dipSwitchShowsLastSelected()
{
    CPatchTabRig rig(1);
    CPatchTab *pTab = rig.Open();
    CProfile *pProfile = rig.ShowProfile(8);
    rig.AddItem(pProfile, 0, 0, 1);
    rig.AddItem(pProfile, 0, 29, 2);
    CPatchWnd *pGrid = pTab->Grid(0);
    QCOMPARE(pTab->DipSwitch()->Address(), quint16(0));

    Press(pGrid, At(pGrid, 3));
    Release(pGrid, At(pGrid, 3));
    // Ctrl adds the second item to the selection. The switch shows that item's first channel
    // counted from 1, so 29 + 1 = 30, and not the clicked channel 32. With nothing selected it
    // shows 0.
    Press(pGrid, At(pGrid, 31), Qt::ControlModifier);
    Release(pGrid, At(pGrid, 31), Qt::ControlModifier);

    QCOMPARE(pTab->Selection().Count(), 2);
    QCOMPARE(pTab->DipSwitch()->Address(), quint16(30));
}

// Removing an item that was copied must also empty the clipboard, so that paste cannot work from
// an item no longer in the patch.
void TestPatchTab::removeEmptiesTheClipboard()
{
    CPatchTabRig rig(1);
    CPatchTab *pTab = rig.Open();
    CPatchItem *pA = rig.AddItem(rig.ShowProfile(4), 0, 0, 1);
    pTab->SelectItem(pA, false, false, true);
    pTab->UpdateActions();
    pTab->CopyAction()->trigger();
    QVERIFY(pTab->PasteAction()->isEnabled());

    pTab->SelectItem(pA, false, false, true);
    pTab->UpdateActions();
    pTab->RemoveAction()->trigger();

    QVERIFY(!pTab->PasteAction()->isEnabled());
    QVERIFY(pTab->PatchItems().isEmpty());
    QVERIFY(pTab->Clipboard().isEmpty());
}

// Paste goes into the universe shown, after its highest used channel. Block.1 ends on 500, which
// leaves 12 channels: the 16-channel item does not fit and is skipped, and the 4-channel one takes
// 501-504. The matrix member is left out although its 2 channels would still fit.
void TestPatchTab::pasteAfterHighestChannel()
{
    CPatchTabRig rig(2);
    CPatchTab *pTab = rig.Open();
    rig.AddItem(rig.ShowProfile(100), 0, 400, 1, -1, QStringLiteral("Block.1"));
    CPatchItem *pWide = rig.AddItem(rig.ShowProfile(16), 1, 0, 2, -1, QStringLiteral("Spot.2"));
    CPatchItem *pNarrow = rig.AddItem(rig.ShowProfile(4), 1, 20, 3, -1, QStringLiteral("Par.3"));
    CPatchItem *pMember = rig.AddItem(rig.ShowProfile(2), 1, 40, 4, 1, QStringLiteral("Pix.4"));
    for (CPatchItem *pItem : {pWide, pNarrow, pMember})
        pTab->SelectItem(pItem, true, false, false);
    pTab->UpdateActions();
    pTab->CopyAction()->trigger();
    pTab->UniverseTabs()->setCurrentIndex(0);

    pTab->PasteAction()->trigger();

    QCOMPARE(rig.Places().mid(4), QStringList{"1:501-504"});
    // The pasted item keeps the name before the dot and gets the lowest free ID, 5, as 1 to 4 are
    // in use.
    QCOMPARE(pTab->PatchItems().last()->strName, QStringLiteral("Par.5"));
    QCOMPARE(pTab->PatchItems().last()->nMatrixIndex, -1);
    QVERIFY(pTab->PatchItems().last()->bNew);
}

// One prompt renames the whole selection: the typed text replaces the part before the dot, and
// each item keeps its own ID after it.
void TestPatchTab::renameKeepsIds()
{
    CPatchTabRig rig(1);
    CPatchTab *pTab = rig.Open();
    CPatchItem *pPar = rig.AddItem(rig.ShowProfile(4), 0, 0, 3, -1, QStringLiteral("Par.3"));
    CPatchItem *pSpot = rig.AddItem(rig.ShowProfile(4), 0, 10, 7, -1, QStringLiteral("Spot.7"));
    pTab->SelectItem(pPar, true, false, false);
    pTab->SelectItem(pSpot, true, false, false);
    pTab->UpdateActions();
    rig.prompts.AnswerText(GetTradString(kTextRename), QStringLiteral("Wash"));

    pTab->RenameAction()->trigger();

    QCOMPARE(pPar->strName, QStringLiteral("Wash.3"));
    QCOMPARE(pSpot->strName, QStringLiteral("Wash.7"));
    QCOMPARE(rig.prompts.Questions().size(), 1);
    QCOMPARE(rig.prompts.Questions().at(0).strText, GetTradString(kTextName));
}

void TestPatchTab::removingLastMatrixMemberRecordsMatrix()
{
    CPatchTabRig rig(1);
    CProfile *pProfile = rig.ShowProfile(3);
    CFixtureMatrix *pMatrix = rig.rig.builder.Matrix(pProfile, 2, 1, 0, 0);
    CPatchTab *pTab = rig.Open();
    pTab->AddPatchedMatrix(pMatrix);
    QCOMPARE(pTab->PatchItems().size(), 2);
    CPatchItem *pFirst = pTab->PatchItems().at(0);
    CPatchItem *pSecond = pTab->PatchItems().at(1);

    pTab->SelectItem(pFirst, false, false, true);
    pTab->Remove();
    QCOMPARE(pTab->PatchMatrices().size(), 1);
    // The entry survives with one cell fewer, and the show's matrix is not recorded as removed
    // while a member is left.
    QCOMPARE(pTab->PatchMatrices().at(0)->cells.size(), 1);
    QVERIFY(pTab->RemovedMatrices().isEmpty());

    pTab->SelectItem(pSecond, false, false, true);
    pTab->Remove();
    QVERIFY(pTab->PatchMatrices().isEmpty());
    // Removing the last member drops the entry and records the show matrix itself. Its fixtures
    // are recorded one by one as their items go, so the list follows the order of the two
    // removals.
    QCOMPARE(pTab->RemovedMatrices(), QList<CFixtureMatrix *>{pMatrix});
    QCOMPARE(pTab->RemovedFixtures(), (QList<CFixture *>{pMatrix->fixtures.at(0), pMatrix->fixtures.at(1)}));
}

QTEST_MAIN(TestPatchTab)
#include "tst_patchtab.moc"
