/*
 * Runs the tab's handlers and actions directly and checks two sides of the result: the model,
 * through the global g_pEditProfile, and the widgets, through m_pTab. A test starts with no edited
 * profile; it gets one from the first Add or hands one over with SetEditedProfile. AddFromPalette
 * and SelectChannel stand in for the user's clicks, while Channels and CellCorners turn the model
 * and the preview into lists that one comparison can check. The order within a test matters,
 * because an Add, Paste or drop works from the selection, the clipboard and the patched mark left
 * by earlier steps.
 */
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <memory>

#include "widgets/internalmimedata.h"
#include "fixture_ui/channelslist.h"
#include "fixture_ui/dragformats.h"
#include "fixture_ui/profilechannelctrl.h"
#include "fixture_ui/profilechannelswnd.h"
#include "fixture_ui/profiletab.h"
#include "model/profile/profile.h"
#include "model/show/show.h"
#include "patchtabrig.h"
#include "profilebuilder.h"
#include "uievents.h"
#include "views/2ditem.h"

// The Profile tab of the add-fixtures dialog in a real dialog on the one
// show: channels made from the palette, the commands and their enabling,
// pictures and shapes, the beam number and preview, and the copy made of
// a profile the patch tab has already placed.

namespace {

// "type name" of every channel of the edited profile's current mode.
QStringList Channels()
{
    QStringList list;
    // With no profile the list is empty, so a comparison fails with a readable difference instead
    // of a null dereference.
    if (!g_pEditProfile)
        return list;
    for (const CProfileChannel *pChannel : g_pEditProfile->modes[g_pEditProfile->nCurrentMode])
        list << QStringLiteral("%1 %2").arg(pChannel->nType).arg(pChannel->strName);
    return list;
}

// Corners come in cell order and in the preview's own units, so one comparison covers the number
// of cells, their order and their places.
QList<QPoint> CellCorners(const CProfileTab *pTab)
{
    QList<QPoint> corners;
    for (const C2DItem *pCell : pTab->Cells())
        corners << pCell->rect.topLeft();
    return corners;
}

// Matches the whole text and returns the first hit, so "RGB" does not find "RGBW". -1 means no
// such item.
int PaletteRow(const CChannelsList *pPalette, const QString &strText)
{
    for (int i = 0; i < pPalette->count(); ++i)
        if (pPalette->item(i)->text() == strText)
            return i;
    return -1;
}

} // namespace

// Qt Test calls init and cleanup around each test and each data row, so no dialog carries over
// from one row to the next. A slot with the suffix _data supplies the rows for the slot of the
// same name.
class TestProfileTab : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addRepeatsAtOnePlace_data();
    void addRepeatsAtOnePlace();
    void rgbGroupRaisesTheBeamNumber();
    void updateWithAGroupItemChangesNothing_data();
    void updateWithAGroupItemChangesNothing();
    void actionsFollowTheSelections();
    void pictureChosenBeforeTheProfileExists();
    void loadedPictureAndShape();
    void picturePaths_data();
    void picturePaths();
    void profileWithoutBeamsShowsOneCell();
    void beamNumberLaysOutRowsOfTen();
    void shapeChangeLaysTheCellsOutAgain();
    void dropOnAPatchedProfileForks();
    void pastedCoarseChannelIsAChannelOfItsOwn();
    void pasteOnAPatchedProfileForksFirst();
    void pastedPresetSourceOnlyInsideTheMode();

private:
    // Chooses the palette item and the Add count, then runs Add.
    void AddFromPalette(const QString &strItem, int nCount = 1);
    // Counts from 0; -1 means no selection.
    void SelectChannel(int nIndex);

    // Owns the dialog that m_pTab points into, so m_pTab is valid only between init and cleanup.
    std::unique_ptr<CPatchTabRig> m_pRig;
    CProfileTab *m_pTab = nullptr;
};

// The library profile Par.vxp is written before the dialog opens; dropOnAPatchedProfileForks picks
// it by the name "Par".
void TestProfileTab::init()
{
    m_pRig = std::make_unique<CPatchTabRig>(1);
    m_pRig->WriteProfile(QStringLiteral("Par.vxp"), 2);
    m_pRig->Open();
    m_pTab = m_pRig->pDlg->ProfileTab();
    m_pRig->pDlg->Tabs()->setCurrentIndex(1);
}

void TestProfileTab::cleanup()
{
    // An answer left over means that a prompt the test prepared for never came up.
    QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
    m_pTab = nullptr;
    m_pRig.reset();
}

void TestProfileTab::AddFromPalette(const QString &strItem, int nCount)
{
    CChannelsList *pPalette = m_pTab->Palette();
    const int nRow = PaletteRow(pPalette, strItem);
    // A failed QVERIFY returns from this helper only; the calling test is marked as failed but
    // runs on.
    QVERIFY(nRow >= 0);
    pPalette->setCurrentRow(nRow);
    // Selecting a row in code is not a click, so the handler is called by hand.
    m_pTab->OnChannelChanged(pPalette->item(nRow));
    // Must follow OnChannelChanged, which sets the count back to one; set earlier, a count of 3
    // would add a single channel.
    m_pTab->ChannelCount()->setValue(nCount);
    m_pTab->Add();
}

void TestProfileTab::SelectChannel(int nIndex)
{
    // The selection is set in code, so the enabling of the actions is brought up to date
    // explicitly.
    m_pTab->SetSelectedChannel(nIndex);
    m_pTab->UpdateActions();
}

void TestProfileTab::addRepeatsAtOnePlace_data()
{
    QTest::addColumn<int>("nSelected");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("at the end") << -1
                                << QStringList{"7 Dimmer", "15 Shutter", "18 Speed", "13 Iris", "13 Iris", "13 Iris"};
    // Index 1 is the second channel, Shutter. The three new channels take indexes 2 to 4 and Speed
    // moves from 2 to 5.
    QTest::newRow("after channel 2") << 1 << QStringList{"7 Dimmer", "15 Shutter", "13 Iris",
                                                         "13 Iris",  "13 Iris",    "18 Speed"};
}

void TestProfileTab::addRepeatsAtOnePlace()
{
    QFETCH(int, nSelected);
    QFETCH(QStringList, expected);
    AddFromPalette(QStringLiteral("Dimmer"));
    AddFromPalette(QStringLiteral("Shutter"));
    AddFromPalette(QStringLiteral("Speed"));
    // Needed after the three single Adds, so that the place of the repeated Add depends on this
    // row's index alone.
    SelectChannel(nSelected);
    AddFromPalette(QStringLiteral("Iris"), 3);
    QCOMPARE(Channels(), expected);
    QCOMPARE(m_pTab->CountDisplay()->text(), QStringLiteral("6"));
    QVERIFY(m_pTab->AssignButton()->isEnabled());
    // The palette click puts the count back to one.
    m_pTab->OnChannelChanged(m_pTab->Palette()->item(0));
    QCOMPARE(m_pTab->ChannelCount()->value(), 1);
}

void TestProfileTab::rgbGroupRaisesTheBeamNumber()
{
    // The tab opens without a profile; the Add below has to create it.
    QCOMPARE(g_pEditProfile, nullptr);
    AddFromPalette(QStringLiteral("RGB"));
    QVERIFY(g_pEditProfile);
    QCOMPARE(Channels(), QStringList({"25 Red", "26 Green", "27 Blue"}));
    QCOMPARE(m_pTab->BeamNumber()->currentText(), QStringLiteral("1"));
    // Two more groups make 3 + 2 * 3 = 9 channels, and one beam for each group raises the number
    // from 1 to 3.
    AddFromPalette(QStringLiteral("RGB"), 2);
    QCOMPARE(Channels().size(), 9);
    QCOMPARE(m_pTab->BeamNumber()->currentText(), QStringLiteral("3"));
    QCOMPARE(m_pTab->Cells().size(), 3);
    // Channel 8 is the Blue of the third group. Its beam list holds one byte, 2, because beams are
    // stored from 0 while the combo box shows them from 1.
    QCOMPARE(g_pEditProfile->modes[0][8]->baBeams, QByteArray(1, char(2)));
}

void TestProfileTab::updateWithAGroupItemChangesNothing_data()
{
    QTest::addColumn<QString>("strItem");
    QTest::addColumn<QString>("strAfter");
    QTest::newRow("rgbw") << "RGBW"
                          << "7 Dimmer";
    QTest::newRow("rgb") << "RGB"
                         << "7 Dimmer";
    QTest::newRow("cmy") << "CMY"
                         << "7 Dimmer";
    QTest::newRow("pan tilt") << "Pan / Tilt"
                              << "7 Dimmer";
    // The contrast row: an item that stands for one channel type does replace the selected Dimmer,
    // which shows that the unchanged results above are not just an Update that never works.
    QTest::newRow("plain type") << "Zoom"
                                << "14 Zoom";
}

void TestProfileTab::updateWithAGroupItemChangesNothing()
{
    QFETCH(QString, strItem);
    QFETCH(QString, strAfter);
    AddFromPalette(QStringLiteral("Dimmer"));
    SelectChannel(0);
    const int nRow = PaletteRow(m_pTab->Palette(), strItem);
    m_pTab->Palette()->setCurrentRow(nRow);
    m_pTab->OnChannelChanged(m_pTab->Palette()->item(nRow));
    // A disabled QAction ignores trigger(), so this check proves that the command really ran and
    // that it was the command itself that left the channel alone.
    QVERIFY(m_pTab->Action(IProfileTabHost::kUpdate)->isEnabled());
    m_pTab->Action(IProfileTabHost::kUpdate)->trigger();
    QCOMPARE(Channels(), QStringList({strAfter}));
}

void TestProfileTab::actionsFollowTheSelections()
{
    QAction *pAdd = m_pTab->Action(IProfileTabHost::kAdd);
    QAction *pRemove = m_pTab->Action(IProfileTabHost::kRemove);
    QAction *pUpdate = m_pTab->Action(IProfileTabHost::kUpdate);
    QAction *pCopy = m_pTab->Action(IProfileTabHost::kCopy);
    QAction *pPaste = m_pTab->Action(IProfileTabHost::kPaste);
    for (QAction *pAction : {pAdd, pRemove, pUpdate, pCopy, pPaste})
        QVERIFY(!pAction->isEnabled());
    // Copy without a profile does nothing; Paste before any Copy neither.
    SelectChannel(0);
    pCopy->trigger();
    QVERIFY(!m_pTab->ClipboardChannel());
    // Called directly because trigger() on a disabled action would do nothing; this way the
    // method's own check for an empty clipboard is tested.
    m_pTab->Paste();
    QCOMPARE(g_pEditProfile, nullptr);

    AddFromPalette(QStringLiteral("Dimmer"));
    AddFromPalette(QStringLiteral("Zoom"));
    QVERIFY(pAdd->isEnabled());
    // Having channels is enough for Add, but Paste waits until something has been copied.
    QVERIFY(!pPaste->isEnabled());
    SelectChannel(1);
    QVERIFY(pRemove->isEnabled() && pUpdate->isEnabled() && pCopy->isEnabled());
    pCopy->trigger();
    QVERIFY(pPaste->isEnabled());

    // Removing Zoom also clears the selection. Remove and Update need one and go off, while Copy
    // stays enabled.
    pRemove->trigger();
    QCOMPARE(Channels(), QStringList({"7 Dimmer"}));
    QVERIFY(!pRemove->isEnabled());
    QVERIFY(!pUpdate->isEnabled());
    QVERIFY(pCopy->isEnabled());
    QCOMPARE(m_pTab->SelectedChannel(), -1);
    // With the selection at -1 a direct call must not remove anything, even though Dimmer is still
    // there.
    m_pTab->Remove();
    QCOMPARE(Channels(), QStringList({"7 Dimmer"}));
    // The clipboard survives the removal of its channel.
    pPaste->trigger();
    // Nothing is selected, so the pasted Zoom goes to the end.
    QCOMPARE(Channels(), QStringList({"7 Dimmer", "14 Zoom"}));
}

// Picture and shape choices are kept by the tab while there is no profile, and the first Add
// writes them into the one it creates.
void TestProfileTab::pictureChosenBeforeTheProfileExists()
{
    m_pTab->PictureTabs()->setCurrentIndex(3);
    QListWidget *pHeads = m_pTab->PictureList(3);
    pHeads->setCurrentRow(2);
    m_pTab->OnFixtChanged(pHeads->item(2));
    m_pTab->ShapeList()->setCurrentRow(1);
    m_pTab->OnShapeChanged(m_pTab->ShapeList()->item(1));
    QCOMPARE(g_pEditProfile, nullptr);
    // A choice in the list of kind 3 must leave the list of kind 0 without a selection.
    QVERIFY(m_pTab->PictureList(0)->selectedItems().isEmpty());

    AddFromPalette(QStringLiteral("Pan / Tilt"));
    QVERIFY(g_pEditProfile);
    QCOMPARE(g_pEditProfile->nFixtType, 3);
    QCOMPARE(g_pEditProfile->nPictureIndex, 2);
    QCOMPARE(g_pEditProfile->nShapeType, 1);
    // Picture files are numbered from 1 and rows from 0, so row 2 of kind 3 is MH3.png.
    QCOMPARE(g_pEditProfile->strPicture, QStringLiteral(":/GDProject/Images/Fixtures/MH/MH3.png"));
    QCOMPARE(QFileInfo(g_pEditProfile->strFilePath).fileName(), QStringLiteral("Untitled1.vxp"));
    QVERIFY(GetShow()->loadedProfiles.contains(g_pEditProfile));
    QVERIFY(GetShow()->pendingFixtures.contains(g_pEditProfile));

    // Later clicks write into the profile at once.
    m_pTab->PictureTabs()->setCurrentIndex(0);
    m_pTab->PictureList(0)->setCurrentRow(5);
    m_pTab->OnFixtChanged(m_pTab->PictureList(0)->item(5));
    QCOMPARE(g_pEditProfile->nFixtType, 0);
    QCOMPARE(g_pEditProfile->nPictureIndex, 5);
    QCOMPARE(g_pEditProfile->strPicture, QStringLiteral(":/GDProject/Images/Fixtures/LED/LED6.png"));
}

// The opposite direction: the fields of a finished profile have to appear in the widgets.
void TestProfileTab::loadedPictureAndShape()
{
    std::unique_ptr<CProfile> pProfile = CProfileBuilder::FromLayout(QStringLiteral("7 15"));
    pProfile->nFixtType = 4;
    pProfile->nPictureIndex = 0;
    pProfile->nShapeType = 3;
    pProfile->strFilePath = QStringLiteral("Beamer.vxp");
    // release() gives up the test's ownership, so the test must not delete the profile afterwards.
    m_pRig->pDlg->SetEditedProfile(pProfile.release());
    QCOMPARE(m_pTab->PictureTabs()->currentIndex(), 4);
    QCOMPARE(m_pTab->PictureTabs()->tabText(4), QStringLiteral("Laser"));
    QCOMPARE(m_pTab->PictureList(4)->currentRow(), 0);
    QCOMPARE(m_pTab->ShapeList()->currentRow(), 3);
    // The name shown is the file name without its extension.
    QCOMPARE(m_pTab->NameEdit()->text(), QStringLiteral("Beamer"));
    QCOMPARE(m_pTab->CountDisplay()->text(), QStringLiteral("2"));
    QCOMPARE(m_pTab->ChannelsWnd()->Cards().size(), 2);
    QCOMPARE(m_pTab->GetPicturePath(), QStringLiteral(":/GDProject/Images/Fixtures/OTHER/LASER1.png"));
}

// Type and index count from 0, the file numbers from 1: type 1 with index 3 gives TRAD4.png. Types
// 4 and 5 share the folder OTHER but differ in file name. An index or type out of range gives an
// empty path.
void TestProfileTab::picturePaths_data()
{
    QTest::addColumn<int>("nType");
    QTest::addColumn<int>("nIndex");
    QTest::addColumn<QString>("strPath");
    QTest::newRow("first led") << 0 << 0 << ":/GDProject/Images/Fixtures/LED/LED1.png";
    QTest::newRow("last trad") << 1 << 3 << ":/GDProject/Images/Fixtures/TRAD/TRAD4.png";
    QTest::newRow("second scan") << 2 << 1 << ":/GDProject/Images/Fixtures/SCAN/SCAN2.png";
    QTest::newRow("last head") << 3 << 4 << ":/GDProject/Images/Fixtures/MH/MH5.png";
    QTest::newRow("laser") << 4 << 0 << ":/GDProject/Images/Fixtures/OTHER/LASER1.png";
    QTest::newRow("other") << 5 << 0 << ":/GDProject/Images/Fixtures/OTHER/OTHER1.png";
    QTest::newRow("past the kind") << 4 << 1 << "";
    QTest::newRow("no such kind") << 6 << 0 << "";
}

void TestProfileTab::picturePaths()
{
    QFETCH(int, nType);
    QFETCH(int, nIndex);
    QFETCH(QString, strPath);
    QCOMPARE(CProfileTab::PicturePath(nType, nIndex), strPath);
    // The rows with an empty path have no list item, and type 6 has no list at all, so looking one
    // up is left out for them.
    if (!strPath.isEmpty())
        QCOMPARE(m_pTab->PictureList(nType)->item(nIndex)->data(Qt::UserRole).toString(), strPath);
    int nTotal = 0;
    for (int i = 0; i < CProfileTab::kPictureKinds; ++i)
        nTotal += m_pTab->PictureList(i)->count();
    // The total catches a picture added to or lost from a kind, which the sampled rows above could
    // miss.
    QCOMPARE(nTotal, 23);
}

void TestProfileTab::profileWithoutBeamsShowsOneCell()
{
    // A profile with places first, so the one cell is not left over.
    m_pRig->pDlg->SetEditedProfile(CProfileBuilder::FromLayout(QStringLiteral("beams=3 25 26 27")).release());
    QCOMPARE(m_pTab->BeamNumber()->currentText(), QStringLiteral("3"));
    // Places stored in the profile start at the origin, 20 apart.
    QCOMPARE(CellCorners(m_pTab), QList<QPoint>({{0, 0}, {20, 0}, {40, 0}}));
    m_pRig->pDlg->SetEditedProfile(CProfileBuilder::FromLayout(QStringLiteral("7")).release());
    QCOMPARE(m_pTab->BeamNumber()->currentText(), QStringLiteral("1"));
    // Without stored places the default layout applies, and that starts at (10, 10). The different
    // origin tells the two layouts apart.
    QCOMPARE(CellCorners(m_pTab), QList<QPoint>({{10, 10}}));
}

void TestProfileTab::beamNumberLaysOutRowsOfTen()
{
    // The combo box starts at 1, so index 11 means 12 beams: ten in the first row, and two in the
    // second, 20 lower.
    m_pTab->BeamNumber()->setCurrentIndex(11);
    QList<QPoint> expected;
    for (int i = 0; i < 10; ++i)
        expected << QPoint(10 + 20 * i, 10);
    expected << QPoint(10, 30) << QPoint(30, 30);
    QCOMPARE(CellCorners(m_pTab), expected);
    QCOMPARE(m_pTab->BeamNumber()->count(), 128);

    // The user moves three cells; the save stores them in cells, from 0.
    AddFromPalette(QStringLiteral("Dimmer"));
    m_pTab->BeamNumber()->setCurrentIndex(2);
    const QList<QPoint> moved = {{50, 30}, {90, 30}, {50, 70}};
    // Saving subtracts the smallest x and y, here 50 and 30, and divides by the cell size of 20.
    // Cell 1 at (90, 30) becomes (2, 0) and cell 2 at (50, 70) becomes (0, 2).
    for (int i = 0; i < 3; ++i)
        m_pTab->Cells()[i]->rect.moveTopLeft(moved[i]);
    m_pTab->PrepareForSave();
    QCOMPARE(g_pEditProfile->beams.size(), 3);
    QCOMPARE(QPointF(g_pEditProfile->beams[1].x, g_pEditProfile->beams[1].y), QPointF(2, 0));
    QCOMPARE(QPointF(g_pEditProfile->beams[2].x, g_pEditProfile->beams[2].y), QPointF(0, 2));
    // Drawn again from the stored places, (2, 0) becomes (40, 0): the distances between cells
    // survive, the offset of (50, 30) does not.
    m_pTab->RebuildPreview();
    QCOMPARE(CellCorners(m_pTab), QList<QPoint>({{0, 0}, {40, 0}, {0, 40}}));
}

void TestProfileTab::shapeChangeLaysTheCellsOutAgain()
{
    m_pTab->BeamNumber()->setCurrentIndex(2);
    // One cell is moved out of the row first; otherwise the result would look the same without a
    // new layout.
    m_pTab->Cells()[1]->rect.moveTopLeft(QPoint(100, 100));
    m_pTab->ShapeList()->setCurrentRow(2);
    m_pTab->OnShapeChanged(m_pTab->ShapeList()->item(2));
    QCOMPARE(CellCorners(m_pTab), QList<QPoint>({{10, 10}, {30, 10}, {50, 10}}));
}

void TestProfileTab::dropOnAPatchedProfileForks()
{
    AddFromPalette(QStringLiteral("Dimmer"));
    CProfile *pPatched = g_pEditProfile;
    CPatchTab *pPatch = m_pRig->pTab;
    // Marks the profile as placed, which is what makes the next edit work on a copy.
    pPatch->SetEditedProfileUsed(true);
    m_pRig->PickLibrary(QStringLiteral("Par"));
    // List mode is turned on first, so that the mode 0 expected at the end is a real switch back.
    QTest::mouseClick(pPatch->ListRadio(), Qt::LeftButton);
    QCOMPARE(pPatch->ListMode(), 1);

    auto pData = std::make_unique<CInternalMimeData>(kChannelDragFormat);
    pData->SetBytes(CChannelsList::DragBytes(m_pTab->Palette()->item(PaletteRow(m_pTab->Palette(), "Zoom"))));
    CProfileChannelsWnd *pStrip = m_pTab->ChannelsWnd();
    // The drop lands 10 pixels from the right edge, past the only card, so Zoom is appended. The
    // test keeps ownership of the mime data.
    QCOMPARE(DropHere(pStrip, QPoint(pStrip->width() - 10, 60), pData.get()), Qt::MoveAction);

    QVERIFY(g_pEditProfile != pPatched);
    // Untitled1.vxp already belongs to the first profile, so the copy takes the next number.
    QCOMPARE(QFileInfo(g_pEditProfile->strFilePath).fileName(), QStringLiteral("Untitled2.vxp"));
    QCOMPARE(pPatched->GetNbChannel(), 1);
    QCOMPARE(Channels(), QStringList({"7 Dimmer", "14 Zoom"}));
    QVERIFY(GetShow()->loadedProfiles.contains(pPatched));
    QVERIFY(GetShow()->pendingFixtures.contains(g_pEditProfile));
    // The mark belongs to the placed profile; the fresh copy starts without it, and further edits
    // need no new copy.
    QVERIFY(!pPatch->IsEditedProfileUsed());
    QCOMPARE(pPatch->ListMode(), 0);
    QVERIFY(pPatch->CurrentRadio()->isChecked());
    QCOMPARE(m_pTab->CountDisplay()->text(), QStringLiteral("2"));
}

void TestProfileTab::pastedCoarseChannelIsAChannelOfItsOwn()
{
    // Gives four channels: the coarse one at 0, its fine partner at 1, then types 2 and 7.
    m_pRig->pDlg->SetEditedProfile(CProfileBuilder::FromLayout(QStringLiteral("1+ 2 7")).release());
    CProfileChannel *pCoarse = g_pEditProfile->modes[0][0];
    CProfileChannel *pFine = g_pEditProfile->modes[0][1];
    QCOMPARE(pCoarse->pPartner, pFine);
    SelectChannel(0);
    m_pTab->Copy();
    // Selecting the last channel puts the pasted one at index 4, away from the pair.
    SelectChannel(3);
    m_pTab->Paste();
    QCOMPARE(g_pEditProfile->GetNbChannel(), 5);
    CProfileChannel *pPasted = g_pEditProfile->modes[0][4];
    // The copy drops both pair flags and both forms of the partner link, pointer and index. A link
    // kept here would point at the original's fine channel.
    QVERIFY(!pPasted->bMsb && !pPasted->bLsb);
    QCOMPARE(pPasted->pPartner, nullptr);
    QCOMPARE(pPasted->nPartner, -1);

    // Removing the copy leaves the original pair whole (ASan sees a
    // removal that reached through a shared partner).
    SelectChannel(4);
    m_pTab->Remove();
    QCOMPARE(g_pEditProfile->GetNbChannel(), 4);
    QCOMPARE(g_pEditProfile->modes[0][0], pCoarse);
    QCOMPARE(g_pEditProfile->modes[0][1], pFine);
    QCOMPARE(pCoarse->pPartner, pFine);
    QCOMPARE(pFine->pPartner, pCoarse);
}

void TestProfileTab::pasteOnAPatchedProfileForksFirst()
{
    m_pRig->pDlg->SetEditedProfile(CProfileBuilder::FromLayout(QStringLiteral("7 15")).release());
    CProfile *pPatched = g_pEditProfile;
    SelectChannel(1);
    m_pTab->Copy();
    // Set after Copy, so it is the Paste that meets a placed profile.
    m_pRig->pTab->SetEditedProfileUsed(true);
    m_pTab->Paste();
    QVERIFY(g_pEditProfile != pPatched);
    // The placed profile keeps its two channels; the third exists only in the copy.
    QCOMPARE(pPatched->GetNbChannel(), 2);
    QCOMPARE(Channels(), QStringList({"7 Dimmer", "15 Shutter", "15 Shutter"}));
    // The strip shows the copy's channels, not the patched profile's.
    QCOMPARE(m_pTab->ChannelsWnd()->Cards().size(), 3);
    QCOMPARE(m_pTab->ChannelsWnd()->Profile(), g_pEditProfile);
}

void TestProfileTab::pastedPresetSourceOnlyInsideTheMode()
{
    CProfileBuilder builder;
    // Channel 0 has two presets of its own. Channel 1 shows those presets but divides the values
    // by its own ranges, 0 to 99 and 100 to 255.
    builder.Channel(8).Preset(1, 0, 127).Preset(1, 128, 255).Channel(8).UsesPresetsOf(0, {{0, 99}, {100, 255}});
    m_pRig->pDlg->SetEditedProfile(builder.Build().release());
    CProfileChannel *pSource = g_pEditProfile->modes[0][0];
    const qsizetype nOwnPresets = g_pEditProfile->modes[0][1]->presets.size();
    const QByteArray ownRanges = g_pEditProfile->modes[0][1]->baRangeMax;
    // Keeps the later comparisons from passing merely because both sides are empty.
    QVERIFY(!ownRanges.isEmpty() || nOwnPresets > 0);
    SelectChannel(1);
    m_pTab->Copy();
    // Pasted into the same mode: the copy still shows the source's presets.
    m_pTab->Paste();
    CProfileChannel *pSame = g_pEditProfile->modes[0][2];
    QVERIFY(pSame->bUsesOtherPresets);
    QCOMPARE(pSame->pPresetSource, pSource);
    QCOMPARE(pSame->presets.size(), nOwnPresets);
    QCOMPARE(pSame->baRangeMax, ownRanges);

    // Pasted into another profile: the source is not there, so it goes.
    m_pRig->pDlg->SetEditedProfile(CProfileBuilder::FromLayout(QStringLiteral("7")).release());
    // With no selection the channel is appended after the single existing one, at index 1.
    SelectChannel(-1);
    m_pTab->Paste();
    CProfileChannel *pOther = g_pEditProfile->modes[0][1];
    // Only the link to the source is cleared, as pointer and as index; the channel's own presets
    // and ranges come along unchanged.
    QVERIFY(!pOther->bUsesOtherPresets);
    QCOMPARE(pOther->pPresetSource, nullptr);
    QCOMPARE(pOther->nPresetSource, -1);
    QCOMPARE(pOther->presets.size(), nOwnPresets);
    QCOMPARE(pOther->baRangeMax, ownRanges);
}

// Creates the application object that widgets need before running the slots. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestProfileTab)
#include "tst_profiletab.moc"
