/*
 * Drives the patch grid widget with synthetic mouse and drag events and checks the result in
 * grabbed pixels, item layouts, the selection and the calls that a fake patch tab records. Most
 * tests build a tab and a grid through SGridRig, while init() and cleanup() renew the scripted
 * prompts and a shared four-channel profile around them. A grid has no cells before its first
 * resize, so a test resizes it before taking points from At(). Addresses count from 0 over rows of
 * 32 cells, so address 511 is channel 512. An answer to a menu, message or drag has to be scripted
 * before the event that asks for it.
 */
#include <QtTest>

#include <QAction>
#include <QDrag>
#include <QMenu>
#include <QTabBar>

#include <memory>

#include "widgets/gdlistitemdelegate.h"
#include "widgets/internalmimedata.h"
#include "fakepatchtab.h"
#include "fixture_ui/dragformats.h"
#include "fixture_ui/patchwnd.h"
#include "fixture_ui/profileslist.h"
#include "profilebuilder.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "model/tradtable.h"
#include "settings/settings.h"
#include "uievents.h"

// The patch grid driven as a user drives it, on a patch tab that follows
// the tab's own rules: geometry and painting read back from pixels and the
// label layout, selection and moves from the items and the tab's calls, the
// profile drag from the items handed to the tab and the prompt script.

namespace {

// Expected fills of an item, compared for exact equality with pixels. The plain, matrix and
// selected fills are solid, so one pixel in a cell is enough; a conflicting item is drawn crossed,
// so its colour is searched for over a whole cell with HasColour().
const QColor kPlain(138, 168, 228);
const QColor kMatrix(154, 191, 180);
const QColor kSelected(247, 182, 131);
const QColor kConflict(240, 158, 159);

// A profile whose channels are all of one type, so that only their number, the width of the
// fixture in cells, matters to the grid. The caller owns it and has to keep it alive while items
// point to it.
std::unique_ptr<CProfile> ProfileOf(int nChannels)
{
    CProfileBuilder builder;
    for (int i = 0; i < nChannels; ++i)
        builder.Channel(7);
    return builder.Build();
}

QImage Picture(QWidget &widget)
{
    // RGB32 has no alpha, so pixelColor() returns opaque colours, which can equal a QColor made
    // from red, green and blue alone.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Some pixel inside the rectangle (without its border) differs from colour.
bool HasColour(const QImage &image, const QRect &rect, const QColor &colour)
{
    // The border counts here: right() and bottom() of a QRect are the last pixels inside it, hence
    // the <= in both loops.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Leaves out the outermost pixel on each side: of QRect(0, 0, 10, 10) it reads 1 to 8 both ways. A
// rectangle only two pixels wide or high has nothing left to read and gives false, so a negated
// check on such a strip would pass without looking at anything.
bool HasOtherThan(const QImage &image, const QRect &rect, const QColor &colour)
{
    for (int y = rect.top() + 1; y < rect.bottom(); ++y)
        for (int x = rect.left() + 1; x < rect.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                return true;
    return false;
}

// The middle of an address's cell.
QPoint At(const CPatchWnd &grid, int nAddress)
{
    return grid.CellRect(nAddress).center();
}

// A profile drag as the profiles list makes it.
std::unique_ptr<CInternalMimeData> ProfileData(const QString &strName)
{
    // The path is built from the name, "Par" giving "Profiles/Par.vxp", so a test that cares only
    // about the name need not supply one.
    auto pData = std::make_unique<CInternalMimeData>(kProfileDragFormat);
    pData->SetBytes(WriteProfileDrag(strName, QStringLiteral("Profiles/%1.vxp").arg(strName)));
    return pData;
}

// Makes the protected startDrag() callable, so that a test starts the list's own drag directly
// instead of imitating the mouse movement that leads to it.
class CTestProfilesList : public CProfilesList
{
public:
    using CProfilesList::startDrag;
};

// One universe's grid at 640 x 340 on a patch tab of its own.
struct SGridRig
{
    // The first resize gives the grid its cells, here 19 x 21 pixels each; without it At() would
    // have no cell to point at and presses would do nothing.
    SGridRig() { ResizeNow(&wnd, QSize(640, 340)); }

    // A whole profile drag of that name dropped on an address's cell.
    Qt::DropAction Drop(int nAddress, const QString &strName = QStringLiteral("Par"))
    {
        // The data stays owned here until DropHere() has returned, because the drag events carry
        // only a plain pointer to it.
        const std::unique_ptr<CInternalMimeData> pData = ProfileData(strName);
        return DropHere(&wnd, At(wnd, nAddress), pData.get());
    }

    // The order of these two members matters: the grid is given the tab's address, so the tab has
    // to be constructed before it and destroyed after it.
    CFakePatchTab tab;
    CPatchWnd wnd{0, 512, &tab};
};

} // namespace

// QtTest finds the tests through the private slots. A slot ending in _data fills the table for the
// slot of the same name without the ending, which then runs once for each row; initTestCase() runs
// once before the tests, init() and cleanup() around each run.
class TestPatchGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void geometry_data();
    void geometry();
    void frameTakesTheThemeColour();
    void wrappedFixtureIsOneShapeWithItsTexts();
    void oneChannelFixtureHasNoNameOrMarks();
    void invertMarks();
    void itemColours_data();
    void itemColours();

    void pressSelects();
    void shiftPressStartsABandEvenOnAnItem();
    void bandOverEmptySpaceClears_data();
    void bandOverEmptySpaceClears();
    void releaseOnAnotherItemCancelsTheWholeMove();
    void releaseOutsideTheUniverseWarnsAndCancels();
    void moveIsClampedToTheUniverse();
    void moveOntoATabHandsOverToThatGrid();
    void nothingBeforeTheFirstResize();
    void contextMenuInvertsTheSelection();

    void dragEnterMakesTheOnlySelection();
    void leavingAndComingBackReusesTheItem();
    void freeDropPatches();
    void conflictingDropDeletes();
    void dropPastTheEndEndsOn512();
    void wideProfileIsRefused();
    void dropWithoutWorkingProfileIsRefused();
    void profileBytes_data();
    void profileBytes();
    void plainMimeDataIsIgnored();
    void profilesListDragsOntoTheGrid();
    void profilesListTakesTheThemePalette();
    void clearPendingLeavesNoSelection();
    void tabAt();

private:
    // New for each run, so that neither answers nor recorded questions carry over from one test to
    // the next.
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    // Four channels wide: an item made with it at address n covers n to n + 3. Items keep a plain
    // pointer to it, so it has to outlive them.
    std::unique_ptr<CProfile> m_pProfile;
};

void TestPatchGrid::initTestCase()
{
    // Several tests compare menu and message texts with literals such as "Invert Tilt", so the
    // text folder and the language are fixed before the first of them.
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
}

void TestPatchGrid::init()
{
    m_pPrompts = std::make_unique<CScriptedPrompts>();
    m_pProfile = ProfileOf(4);
}

void TestPatchGrid::cleanup()
{
    // A scripted answer that was not asked for fails the test here, so a warning or menu that
    // silently stops appearing is noticed even where the test itself doesn't look at the
    // questions.
    QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
    m_pPrompts.reset();
    // A test may have registered a settings object that lives on its own stack. That object is
    // gone by now, so the global pointer is cleared before another test can use it.
    SetSettingsInstance(nullptr);
}

void TestPatchGrid::geometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QRect>("grid");
    QTest::addColumn<bool>("numbers");
    // The rows fit this rule: two pixels off the size, then divided by 32 columns and 16 rows,
    // rounded down. For 640 x 340 that is 638 / 32 = 19 and 338 / 16 = 21. The grid is one pixel
    // larger than its cells, 32 * 19 + 1 = 609, for the closing line, and centred: (640 - 609) / 2
    // = 15.
    QTest::newRow("322 x 162") << QSize(322, 162) << QSize(10, 10) << QRect(0, 0, 321, 161) << false;
    QTest::newRow("482 wide: 15 is not enough") << QSize(482, 162) << QSize(15, 10) << QRect(0, 0, 481, 161) << false;
    QTest::newRow("514 wide: 16 shows numbers") << QSize(514, 162) << QSize(16, 10) << QRect(0, 0, 513, 161) << true;
    QTest::newRow("odd margins") << QSize(330, 170) << QSize(10, 10) << QRect(4, 4, 321, 161) << false;
    QTest::newRow("640 x 340") << QSize(640, 340) << QSize(19, 21) << QRect(15, 1, 609, 337) << true;
    // 31 / 32 and 15 / 16 both round down to 0, which leaves a grid of the single closing pixel in
    // the middle of the widget.
    QTest::newRow("too small for cells") << QSize(33, 17) << QSize(0, 0) << QRect(16, 8, 1, 1) << false;
}

void TestPatchGrid::geometry()
{
    QFETCH(QSize, size);
    QFETCH(QSize, cell);
    QFETCH(QRect, grid);
    QFETCH(bool, numbers);
    CFakePatchTab tab;
    CPatchWnd wnd(0, 512, &tab);
    // Construction alone lays nothing out: the cell size is (-1, -1) until the first resize, which
    // tells it from the (0, 0) of a widget that is too small.
    QCOMPARE(wnd.CellSize(), QSize(-1, -1));
    QVERIFY(!wnd.Background());
    ResizeNow(&wnd, size);
    QCOMPARE(wnd.CellSize(), cell);
    QCOMPARE(wnd.GridRect(), grid);
    // Without cells there is no background to look at, and the sums below need a real cell size.
    if (cell.width() <= 0)
        return;
    QVERIFY(wnd.Background());
    const QImage background = wnd.Background()->toImage().convertToFormat(QImage::Format_RGB32);
    // The background pixmap covers only the grid, not the margins, so the coordinates below start
    // at the grid's corner. The rectangles are grown by one pixel because HasOtherThan() skips one
    // on each side; what it reads is then exactly the inside of the cell, without the grid lines.
    QCOMPARE(background.size(), grid.size());
    // The inside of the first and the last cell: white, or a number.
    for (const QRect &inner :
         {QRect(1, 1, cell.width() - 1, cell.height() - 1),
          QRect(31 * cell.width() + 1, 15 * cell.height() + 1, cell.width() - 2, cell.height() - 2)})
        QCOMPARE(HasOtherThan(background, inner.adjusted(-1, -1, 1, 1), Qt::white), numbers);
    // Grid lines in (160, 160, 160) between the cells.
    QCOMPARE(background.pixelColor(cell.width(), cell.height() / 2), QColor(160, 160, 160));
}

void TestPatchGrid::frameTakesTheThemeColour()
{
    QTemporaryDir dir;
    // Declared before the grid, so it is still there whenever the grid asks for the theme colour,
    // up to the grid's destruction.
    CSettings settings(dir.filePath(QStringLiteral("ZIR.ini")));
    settings.clrTheme = QColor(200, 100, 50);
    SetSettingsInstance(&settings);
    CFakePatchTab tab;
    CPatchWnd wnd(0, 512, &tab);
    // This size leaves a margin: the grid covers 4 to 324 across and 4 to 164 down. Pixels (1, 1)
    // and (328, 168) therefore lie in the frame, and (9, 9) is the middle of the first cell, which
    // at 10 pixels wide shows no number.
    ResizeNow(&wnd, QSize(330, 170));
    const QImage image = Picture(wnd);
    QCOMPARE(image.pixelColor(1, 1), QColor(200, 100, 50));
    QCOMPARE(image.pixelColor(328, 168), QColor(200, 100, 50));
    QCOMPARE(image.pixelColor(4 + 5, 4 + 5), QColor(Qt::white));
}

void TestPatchGrid::wrappedFixtureIsOneShapeWithItsTexts()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    std::unique_ptr<CProfile> p = ProfileOf(16);
    // Sixteen channels from 24 end at 24 + 16 - 1 = 39. The first row ends with cell 31, so the
    // fixture is cut into two halves of eight cells, 24 to 31 and 32 to 39, and needs a name box
    // for each row.
    CPatchItem *pItem = tab.AddItem(p.get(), 0, 24, -1, QStringLiteral("Wash.1"));
    const CPatchWnd::SItemLayout layout = wnd.ItemLayout(*pItem);
    QCOMPARE(layout.firstCell, wnd.CellRect(24));
    QCOMPARE(layout.lastCell, wnd.CellRect(39));
    QVERIFY(!layout.nameBox.isNull());
    QVERIFY(!layout.secondNameBox.isNull());
    QVERIFY(layout.secondNameBox != layout.nameBox);
    QCOMPARE(layout.secondNameBox.right(), wnd.CellRect(39).right() - 3);
    QCOMPARE(layout.nameBox.width(), layout.secondNameBox.width());

    const QImage image = Picture(wnd);
    // Every cell from 24 to 39 is filled, none beside: the top of each cell
    // away from the address texts.
    for (int a = 24; a <= 39; ++a) {
        const QRect cell = wnd.CellRect(a);
        // The first cell is probed near its right edge and the last near its left, since their
        // address texts stand in the opposite corners. In the cells between, the middle will do.
        const int x = a == 24 ? cell.right() - 2 : a == 39 ? cell.left() + 2 : cell.center().x();
        QCOMPARE(image.pixelColor(x, cell.top() + 2), kPlain);
    }
    // (The grid's own numbers stand in the middle of the empty cells.)
    for (int a : {23, 40})
        QCOMPARE(image.pixelColor(wnd.CellRect(a).topLeft() + QPoint(2, 2)), QColor(Qt::white));
    // "25" top left of the first cell, "40" top right of the last.
    const QRect first = wnd.CellRect(24), last = wnd.CellRect(39);
    QVERIFY(HasOtherThan(image, QRect(first.left() + 2, first.top() + 1, first.width() / 2, 12), kPlain));
    QVERIFY(
        HasOtherThan(image, QRect(last.right() - last.width() / 2 - 2, last.top() + 1, last.width() / 2, 12), kPlain));
    // Each name box is as wide as the whole fixture: the name stands at its
    // middle, at the grid's right edge in the first row and at its left edge
    // in the second, once in each.
    QVERIFY(HasOtherThan(image, QRect(wnd.CellRect(31).left(), first.bottom() - 12, first.width(), 12), kPlain));
    QVERIFY(HasOtherThan(image, QRect(wnd.CellRect(32).left(), last.bottom() - 12, last.width(), 12), kPlain));
    QVERIFY(!HasOtherThan(image, QRect(wnd.CellRect(27).left(), first.bottom() - 12, first.width(), 12), kPlain));
}

void TestPatchGrid::oneChannelFixtureHasNoNameOrMarks()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    std::unique_ptr<CProfile> p = ProfileOf(1);
    CPatchItem *pItem = tab.AddItem(p.get(), 0, 100, -1, QStringLiteral("Smoke.1"));
    // Both flags are set, so the missing marks below are due to the width of one channel and not
    // to a fixture that isn't inverted.
    pItem->bInvPan = pItem->bInvTilt = true;
    const CPatchWnd::SItemLayout layout = wnd.ItemLayout(*pItem);
    QVERIFY(layout.nameBox.isNull());
    QVERIFY(layout.secondNameBox.isNull());
    QVERIFY(layout.invPanMark.isNull());
    QVERIFY(layout.invTiltMark.isNull());
    const QImage image = Picture(wnd);
    const QRect cell = wnd.CellRect(100);
    // Its address, and only its address: the bottom half of the cell is plain.
    QVERIFY(HasOtherThan(image, QRect(cell.left() + 2, cell.top() + 1, cell.width() - 3, 11), kPlain));
    QVERIFY(!HasOtherThan(image, QRect(cell.left(), cell.bottom() - 6, cell.width(), 7), kPlain));
}

void TestPatchGrid::invertMarks()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    std::unique_ptr<CProfile> p = ProfileOf(6);
    // Address 64 is the first cell of the third row, and six cells fit in that row, so there is
    // one unbroken name box whose centre is the middle of the fixture.
    CPatchItem *pItem = tab.AddItem(p.get(), 0, 64, -1, QStringLiteral("Spot.1"));
    pItem->bInvPan = true;
    pItem->bInvTilt = true;
    const CPatchWnd::SItemLayout layout = wnd.ItemLayout(*pItem);
    const int m = layout.nameBox.center().x();
    const int top = wnd.CellRect(64).top();
    // A QRect made from two points includes both of them, so each mark is 12 x 12 pixels: pan
    // covers m - 12 to m - 1, tilt m to m + 11. They meet at the middle without sharing a pixel.
    QCOMPARE(layout.invPanMark, QRect(QPoint(m - 12, top + 2), QPoint(m - 1, top + 13)));
    QCOMPARE(layout.invTiltMark, QRect(QPoint(m, top + 2), QPoint(m + 11, top + 13)));
    const QImage image = Picture(wnd);
    QVERIFY(HasOtherThan(image, layout.invPanMark, kPlain));
    QVERIFY(HasOtherThan(image, layout.invTiltMark, kPlain));
    // The layout is worked out from the item's flags at each call, so the mark is gone at once,
    // with no repaint in between.
    pItem->bInvPan = false;
    QVERIFY(wnd.ItemLayout(*pItem).invPanMark.isNull());
}

void TestPatchGrid::itemColours_data()
{
    QTest::addColumn<int>("matrix");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("plain") << -1 << false << false << kPlain;
    QTest::newRow("matrix member") << 0 << false << false << kMatrix;
    QTest::newRow("selected") << -1 << true << false << kSelected;
    // Selection wins over membership: the matrix colour must not show through on a selected item.
    QTest::newRow("selected matrix member") << 2 << true << false << kSelected;
}

void TestPatchGrid::itemColours()
{
    QFETCH(int, matrix);
    QFETCH(bool, selected);
    QFETCH(bool, conflict);
    QFETCH(QColor, colour);
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    CPatchItem *pItem = tab.AddItem(m_pProfile.get(), 0, 200, matrix);
    pItem->bConflict = conflict;
    if (selected)
        tab.selection.Select(pItem);
    // The second of the item's four cells, read near its top edge, to stay clear of the address
    // texts in the first and last cell.
    const QRect cell = wnd.CellRect(201);
    QCOMPARE(Picture(wnd).pixelColor(cell.center().x(), cell.top() + 2), colour);
}

void TestPatchGrid::pressSelects()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    CPatchItem *pA = tab.AddItem(m_pProfile.get(), 0, 0);
    CPatchItem *pB = tab.AddItem(m_pProfile.get(), 0, 40);
    // The press is on the item's second cell: the whole fixture can be clicked, not only its first
    // address.
    Press(&wnd, At(wnd, 1));
    Release(&wnd, At(wnd, 1));
    QCOMPARE(tab.selection.items, QList<CPatchItem *>{pA});
    // A click without movement still ends as a move, one of distance zero, so the tab is told to
    // commit it.
    QVERIFY(tab.calls.contains(QStringLiteral("CommitMove")));
    // A press on another item replaces the selection...
    Press(&wnd, At(wnd, 41));
    Release(&wnd, At(wnd, 41));
    QCOMPARE(tab.selection.items, QList<CPatchItem *>{pB});
    // ... Ctrl adds, and Ctrl again takes it away.
    Press(&wnd, At(wnd, 2), Qt::ControlModifier);
    Release(&wnd, At(wnd, 2), Qt::ControlModifier);
    // The selection lists items in the order they were picked, not by address: pB at 40 comes
    // before pA at 0.
    QCOMPARE(tab.selection.items, (QList<CPatchItem *>{pB, pA}));
    Press(&wnd, At(wnd, 2), Qt::ControlModifier);
    Release(&wnd, At(wnd, 2), Qt::ControlModifier);
    QCOMPARE(tab.selection.items, QList<CPatchItem *>{pB});
    // None of the clicks may shift a fixture, although each went through the press and release of
    // a move.
    QCOMPARE(pA->nFirstChannel, 0);
    QCOMPARE(pB->nFirstChannel, 40);
}

void TestPatchGrid::shiftPressStartsABandEvenOnAnItem()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    // The last argument is the matrix number and the second the universe: all three items belong
    // to matrix 3, but the third lies in universe 1.
    CPatchItem *pMember = tab.AddItem(m_pProfile.get(), 0, 0, 3);
    CPatchItem *pOther = tab.AddItem(m_pProfile.get(), 0, 4, 3);
    CPatchItem *pElsewhere = tab.AddItem(m_pProfile.get(), 1, 0, 3);
    // Without Shift this press would pick the item and begin a move. With it the band starts, and
    // the mode shows that already before the release.
    Press(&wnd, At(wnd, 1), Qt::ShiftModifier);
    QCOMPARE(wnd.MouseMode(), int(CPatchWnd::kModeBand));
    QVERIFY(wnd.IsPressed());
    Release(&wnd, At(wnd, 1), Qt::ShiftModifier);
    // The band touched one member: with Shift the whole matrix of that
    // universe is selected, and the same matrix in another universe is not.
    QCOMPARE(tab.selection.items, (QList<CPatchItem *>{pMember, pOther}));
    QVERIFY(!tab.selection.IsSelected(pElsewhere));
    QCOMPARE(wnd.MouseMode(), int(CPatchWnd::kModeNone));
    QCOMPARE(pMember->nFirstChannel, 0);
}

void TestPatchGrid::bandOverEmptySpaceClears_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::newRow("plain") << int(Qt::NoModifier);
    QTest::newRow("Ctrl") << int(Qt::ControlModifier);
}

void TestPatchGrid::bandOverEmptySpaceClears()
{
    QFETCH(int, modifiers);
    const Qt::KeyboardModifiers keys(modifiers);
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    CPatchItem *pA = tab.AddItem(m_pProfile.get(), 0, 0);
    CPatchItem *pB = tab.AddItem(m_pProfile.get(), 0, 300);
    tab.selection.Select(pA);
    // The band spans the rectangle between the two cells: 100 is row 3, column 4 and 170 is row 5,
    // column 10, counted from 0. The items, in rows 0 and 9, stay outside, so the old selection is
    // dropped, with Ctrl as well as without.
    Press(&wnd, At(wnd, 100), keys);
    MoveHeld(&wnd, At(wnd, 170), keys);
    Release(&wnd, At(wnd, 170), keys);
    QVERIFY(tab.selection.IsEmpty());
    // A band that touches an item selects it.
    Press(&wnd, At(wnd, 250), keys);
    // From row 7, column 26 to row 10, column 13. The item at 300 fills columns 12 to 15 of row 9,
    // so its first cell stays outside the band: a partial touch is enough to select it.
    MoveHeld(&wnd, At(wnd, 333), keys);
    Release(&wnd, At(wnd, 333), keys);
    QCOMPARE(tab.selection.items, QList<CPatchItem *>{pB});
}

void TestPatchGrid::releaseOnAnotherItemCancelsTheWholeMove()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    CPatchItem *pA = tab.AddItem(m_pProfile.get(), 0, 0);
    CPatchItem *pB = tab.AddItem(m_pProfile.get(), 0, 10);
    CPatchItem *pC = tab.AddItem(m_pProfile.get(), 0, 20);
    Press(&wnd, At(wnd, 0));
    Release(&wnd, At(wnd, 0));
    // Ctrl keeps pA selected while pB is pressed, so both follow the same drag.
    Press(&wnd, At(wnd, 10), Qt::ControlModifier);
    // Eight cells to the right: A lands on free cells, B on C.
    MoveHeld(&wnd, At(wnd, 18), Qt::ControlModifier);
    // A now covers 8 to 11, free because B has moved away from 10 along with it. B covers 18 to 21
    // and meets C on 20 and 21.
    QCOMPARE(pA->nFirstChannel, 8);
    QVERIFY(!pA->bConflict);
    QVERIFY(pB->bConflict);
    // While moving, the conflicting item is drawn crossed, the other selected.
    const QImage image = Picture(wnd);
    QCOMPARE(image.pixelColor(wnd.CellRect(9).center().x(), wnd.CellRect(9).top() + 2), kSelected);
    QVERIFY(HasColour(image, wnd.CellRect(19), kConflict));
    Release(&wnd, At(wnd, 18), Qt::ControlModifier);
    // One conflicting item is enough to send the whole selection back, A included, although A's
    // own place was free. The items stay selected, so the user can try again.
    QVERIFY(tab.calls.contains(QStringLiteral("CancelMove 0")));
    QCOMPARE(pA->nFirstChannel, 0);
    QCOMPARE(pB->nFirstChannel, 10);
    QCOMPARE(pC->nFirstChannel, 20);
    QVERIFY(!pA->bConflict && !pB->bConflict);
    QCOMPARE(tab.selection.Count(), 2);
}

void TestPatchGrid::releaseOutsideTheUniverseWarnsAndCancels()
{
    // A grid of a smaller universe: the place check uses its own channel
    // count, not the 512 the records keep to.
    CFakePatchTab tab;
    // Channels 250 to 253, inside the 256 of this grid. SGridRig isn't used here because its grid
    // has 512 channels.
    CPatchItem *pA = tab.AddItem(m_pProfile.get(), 0, 250);
    tab.selection.Select(pA);
    CPatchWnd wnd(0, 256, &tab);
    ResizeNow(&wnd, QSize(640, 340));
    m_pPrompts->AnswerMessage(QStringLiteral("Warning"), QMessageBox::Ok);
    Press(&wnd, At(wnd, 250));
    MoveHeld(&wnd, At(wnd, 260));
    // During the drag the item may stand beyond channel 256; only the release checks the place,
    // warns and takes the move back.
    QCOMPARE(pA->nFirstChannel, 260);
    Release(&wnd, At(wnd, 260));
    QCOMPARE(m_pPrompts->Questions().last().strText, QStringLiteral("Address max exceeded"));
    QCOMPARE(pA->nFirstChannel, 250);
    QVERIFY(tab.calls.contains(QStringLiteral("CancelMove 0")));
    QVERIFY(!tab.calls.contains(QStringLiteral("CommitMove")));
}

void TestPatchGrid::moveIsClampedToTheUniverse()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    std::unique_ptr<CProfile> p16 = ProfileOf(16);
    CPatchItem *pA = tab.AddItem(m_pProfile.get(), 0, 480);
    CPatchItem *pB = tab.AddItem(p16.get(), 0, 490);
    Press(&wnd, At(wnd, 480));
    Release(&wnd, At(wnd, 480));
    Press(&wnd, At(wnd, 490), Qt::ControlModifier);
    // Far to the bottom right and beyond the widget: the farther-reaching
    // fixture stops on channel 512, the other keeps its distance.
    MoveHeld(&wnd, QPoint(wnd.width() + 40, wnd.height() + 40), Qt::ControlModifier);
    // pB covers 490 to 505 and can go 511 - 505 = 6 cells further. That limit holds for the whole
    // selection, so pA goes from 480 to 486, although it could have gone further alone, and the
    // distance of 10 between them stays.
    QCOMPARE(pB->nLastChannel, 511);
    QCOMPARE(pA->nFirstChannel, 486);
    Release(&wnd, QPoint(wnd.width() + 40, wnd.height() + 40), Qt::ControlModifier);
    QVERIFY(tab.calls.contains(QStringLiteral("CommitMove")));
    QCOMPARE(tab.selection.firstChannels, (QList<int>{486, 496}));
}

void TestPatchGrid::moveOntoATabHandsOverToThatGrid()
{
    CFakePatchTab tab(2, QSize(700, 420));
    CPatchItem *pA = tab.AddItem(m_pProfile.get(), 0, 5);
    // The tab widget has to be on screen first: only then do the tab bar and the pages have the
    // geometry that the points below are taken from.
    tab.tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab.tabs));
    CPatchWnd &first = *tab.Grid(0);
    CPatchWnd &second = *tab.Grid(1);
    QVERIFY(first.CellSize().width() > 0);
    Press(&first, At(first, 5));
    const QTabBar *pBar = tab.tabs.tabBar();
    // tabRect() is in the tab bar's own coordinates; adding the bar's position turns the point
    // into one of the tab widget, which PatchTabAt() expects.
    const QPoint overTab = pBar->tabRect(1).center() + pBar->pos();
    QCOMPARE(PatchTabAt(&tab.tabs, overTab), 1);
    MoveHeld(&first, overTab);
    QCOMPARE(tab.tabs.currentIndex(), 1);
    QCOMPARE(pA->nUniverse, 1);
    // Only one grid may hold the press. The first lets go of it entirely, and the second takes
    // over the move mode together with the original press point, so that distances are still
    // measured from where the drag began.
    QVERIFY(!first.IsPressed());
    QCOMPARE(first.MouseMode(), int(CPatchWnd::kModeNone));
    QVERIFY(second.IsPressed());
    QCOMPARE(second.MouseMode(), int(CPatchWnd::kModeMove));
    QCOMPARE(second.PressPoint(), At(first, 5));
    // The move goes on in the second grid and is committed there.
    MoveHeld(&second, At(second, 37));
    // 37 is one row below 5. The item lands there because the second grid measures from the press
    // point in the first, not from where the pointer came in.
    QCOMPARE(pA->nFirstChannel, 37);
    Release(&second, At(second, 37));
    QCOMPARE(tab.selection.universes, QList<int>{1});
    QCOMPARE(tab.selection.firstChannels, QList<int>{37});
    QVERIFY(!second.IsPressed());
}

void TestPatchGrid::nothingBeforeTheFirstResize()
{
    CFakePatchTab tab;
    tab.AddItem(m_pProfile.get(), 0, 0);
    CPatchWnd wnd(0, 512, &tab);
    Press(&wnd, QPoint(1, 1));
    MoveHeld(&wnd, QPoint(30, 30));
    Release(&wnd, QPoint(30, 30));
    // Press, move and release without cells must not reach the tab at all, not even as an empty
    // commit.
    QVERIFY(tab.calls.isEmpty());
    QVERIFY(!wnd.IsPressed());
    QCOMPARE(wnd.AddressAt(QPoint(5, 5)), -1);
    // With a working profile set, the refusal of the drop can come only from the missing cells and
    // not from a missing profile.
    tab.pWorkingProfile = m_pProfile.get();
    const std::unique_ptr<CInternalMimeData> pData = ProfileData(QStringLiteral("Par"));
    QCOMPARE(DropHere(&wnd, QPoint(3, 3), pData.get()), Qt::IgnoreAction);
    QVERIFY(!wnd.PendingItem());
    QCOMPARE(tab.items.size(), 1);
    // Too small for a cell of one pixel: still nothing.
    ResizeNow(&wnd, QSize(33, 17));
    Press(&wnd, QPoint(1, 1));
    MoveHeld(&wnd, QPoint(20, 10));
    Release(&wnd, QPoint(20, 10));
    QCOMPARE(DropHere(&wnd, QPoint(3, 3), pData.get()), Qt::IgnoreAction);
    QVERIFY(tab.calls.isEmpty());
    QVERIFY(!wnd.IsPressed());
    QVERIFY(!wnd.PendingItem());
}

void TestPatchGrid::contextMenuInvertsTheSelection()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    CPatchItem *pA = tab.AddItem(m_pProfile.get(), 0, 0);
    CPatchItem *pB = tab.AddItem(m_pProfile.get(), 0, 8);
    pB->bInvTilt = true;
    tab.selection.Select(pA);
    QStringList offered;
    // Both start as the opposite of what is expected, so the checks fail if the menu is not shown
    // or lacks one of the entries.
    bool bPanChecked = true, bTiltChecked = false;
    m_pPrompts->AnswerMenu(QString(), [&](QMenu &menu) {
        QAction *pChosen = nullptr;
        for (QAction *pAction : menu.actions()) {
            offered << (pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
            if (pAction->text() == QStringLiteral("Invert Tilt")) {
                bTiltChecked = pAction->isChecked();
                pChosen = pAction;
            }
            if (pAction->text() == QStringLiteral("Invert Pan"))
                bPanChecked = pAction->isChecked();
        }
        // The action returned here counts as the user's choice in the menu.
        return pChosen;
    });
    // The menu opens and is answered within the press itself, so the results can be checked
    // without a release.
    Press(&wnd, At(wnd, 9), Qt::ControlModifier, Qt::RightButton);
    QCOMPARE(offered, (QStringList{"Copy", "Rename", "Remove", "Import", "Update", "-", "Edit", "-", "Invert Pan",
                                   "Invert Tilt"}));
    // The marks show the clicked item's state; the choice goes to the whole
    // selection (the right press added the item to it, Ctrl held).
    QVERIFY(!bPanChecked);
    QVERIFY(bTiltChecked);
    QCOMPARE(tab.selection.items, (QList<CPatchItem *>{pA, pB}));
    // One new value, the opposite of the clicked item's, is given to the whole selection: pB goes
    // from inverted to not inverted, and pA stays as it was. Flipping each item by itself would
    // have inverted pA.
    QVERIFY(!pA->bInvTilt);
    QVERIFY(!pB->bInvTilt);
    QVERIFY(!wnd.IsPressed());
}

void TestPatchGrid::dragEnterMakesTheOnlySelection()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    CPatchItem *pOld = tab.AddItem(m_pProfile.get(), 0, 100);
    tab.selection.Select(pOld);
    tab.pWorkingProfile = m_pProfile.get();
    const std::unique_ptr<CInternalMimeData> pData = ProfileData(QStringLiteral("Par"));
    // Entering with a profile already creates the item, but it stays pending: it belongs to the
    // grid, is the only selected item and is not in the tab's list until a drop patches it.
    QVERIFY(EnterHere(&wnd, At(wnd, 40), pData.get()));
    CPatchItem *pPending = wnd.PendingItem();
    QVERIFY(pPending);
    QCOMPARE(pPending->nFirstChannel, 40);
    QCOMPARE(pPending->pProfile, m_pProfile.get());
    QCOMPARE(tab.selection.items, QList<CPatchItem *>{pPending});
    QVERIFY(!tab.items.contains(pPending));
    // At 98 the four channels reach 101 and overlap the old item on 100 and 101. The move is still
    // accepted, with the conflict only marked, since the pointer may go on to a free place.
    QVERIFY(MoveHere(&wnd, At(wnd, 98), pData.get()));
    QCOMPARE(pPending->nFirstChannel, 98);
    QVERIFY(pPending->bConflict);
    QVERIFY(HasColour(Picture(wnd), wnd.CellRect(98), kConflict));
}

void TestPatchGrid::leavingAndComingBackReusesTheItem()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    tab.pWorkingProfile = m_pProfile.get();
    const std::unique_ptr<CInternalMimeData> pData = ProfileData(QStringLiteral("Par"));
    QVERIFY(EnterHere(&wnd, At(wnd, 40), pData.get()));
    CPatchItem *pPending = wnd.PendingItem();
    // Leaving takes away the selection but keeps the pending item, so that coming back moves the
    // same item instead of making a second one.
    LeaveHere(&wnd);
    QVERIFY(tab.selection.IsEmpty());
    QCOMPARE(wnd.PendingItem(), pPending);
    QVERIFY(EnterHere(&wnd, At(wnd, 200), pData.get()));
    QCOMPARE(wnd.PendingItem(), pPending);
    QCOMPARE(pPending->nFirstChannel, 200);
    QCOMPARE(tab.selection.items, QList<CPatchItem *>{pPending});
}

void TestPatchGrid::freeDropPatches()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    CPatchItem *pOld = tab.AddItem(m_pProfile.get(), 0, 0);
    // With id 2 taken, the dropped fixture is still named "Par.1": the number isn't simply one
    // more than the id in use.
    pOld->nId = 2;
    tab.pWorkingProfile = m_pProfile.get();
    QCOMPARE(rig.Drop(20), Qt::MoveAction);
    QVERIFY(!wnd.PendingItem());
    QCOMPARE(tab.items.size(), 2);
    CPatchItem *pNew = tab.items.last();
    QCOMPARE(pNew->strName, QStringLiteral("Par.1"));
    QCOMPARE(pNew->nFirstChannel, 20);
    QCOMPARE(pNew->nUniverse, 0);
    QCOMPARE(tab.calls.count(QStringLiteral("CopyProfileToShow")), 1);
    // The item has the show's new copy, not the list's profile.
    QCOMPARE(tab.showProfiles.size(), 1);
    QCOMPARE(pNew->pProfile, tab.showProfiles.first().get());
    // Once patched, the item is an ordinary one, and the selection made by the drag is gone.
    QVERIFY(tab.selection.IsEmpty());
}

void TestPatchGrid::conflictingDropDeletes()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    tab.AddItem(m_pProfile.get(), 0, 20);
    tab.pWorkingProfile = m_pProfile.get();
    // 22 to 25 overlaps the item on 20 to 23. The drop still reports MoveAction, because the grid
    // took it; that result alone does not mean a fixture was patched.
    QCOMPARE(rig.Drop(22), Qt::MoveAction);
    QVERIFY(!wnd.PendingItem());
    QCOMPARE(tab.items.size(), 1);
    // The conflict is found before the profile is copied, so a refused drop leaves no unused copy
    // in the show.
    QVERIFY(!tab.calls.contains(QStringLiteral("CopyProfileToShow")));
    QVERIFY(tab.selection.IsEmpty());
}

void TestPatchGrid::dropPastTheEndEndsOn512()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    std::unique_ptr<CProfile> p16 = ProfileOf(16);
    tab.pWorkingProfile = p16.get();
    // Sixteen channels from 505 would end at 520, so the item is pushed back to 511 - 15 = 496.
    QCOMPARE(rig.Drop(505, QStringLiteral("Wash")), Qt::MoveAction);
    QCOMPARE(tab.items.size(), 1);
    QCOMPARE(tab.items.first()->nFirstChannel, 496);
    QCOMPARE(tab.items.first()->nLastChannel, 511);
}

void TestPatchGrid::wideProfileIsRefused()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    std::unique_ptr<CProfile> pWide = ProfileOf(600);
    tab.pWorkingProfile = pWide.get();
    m_pPrompts->AnswerMessage(QStringLiteral("Warning"), QMessageBox::Ok);
    // 600 channels fit nowhere in a universe of 512, so pushing the item back can't help. The grid
    // warns exactly once over the whole drag and, as with a conflict, reports MoveAction without
    // patching.
    QCOMPARE(rig.Drop(30, QStringLiteral("Wall")), Qt::MoveAction);
    QCOMPARE(m_pPrompts->Questions().size(), 1);
    QCOMPARE(m_pPrompts->Questions().first().strText, QStringLiteral("Address max exceeded"));
    QVERIFY(tab.items.isEmpty());
    QVERIFY(!wnd.PendingItem());
    QVERIFY(!tab.calls.contains(QStringLiteral("CopyProfileToShow")));
}

void TestPatchGrid::dropWithoutWorkingProfileIsRefused()
{
    SGridRig rig;
    // Here the data is valid but the tab has no profile to offer, so the grid declines the drag
    // itself: IgnoreAction, not the MoveAction of a drop that was taken and then discarded.
    QCOMPARE(rig.Drop(30), Qt::IgnoreAction);
    QVERIFY(!rig.wnd.PendingItem());
    QVERIFY(rig.tab.items.isEmpty());
}

void TestPatchGrid::profileBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("bytes");
    // The rows keep null and empty strings apart: the null path is written as ffffffff, the empty
    // name as 00000000.
    QTest::newRow("null path") << QStringLiteral("Par") << QString()
                               << QByteArray::fromHex("00000006005000610072"
                                                      "ffffffff");
    QTest::newRow("both") << QStringLiteral("A") << QStringLiteral("b")
                          << QByteArray::fromHex("000000020041"
                                                 "000000020062");
    QTest::newRow("empty name") << QStringLiteral("") << QStringLiteral("x")
                                << QByteArray::fromHex("00000000"
                                                       "000000020078");
}

void TestPatchGrid::profileBytes()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QByteArray, bytes);
    QCOMPARE(WriteProfileDrag(name, path), bytes);
    // Filled beforehand, so that a read which reports success without setting them is noticed.
    QString readName = QStringLiteral("old"), readPath = QStringLiteral("old");
    QVERIFY(ReadProfileDrag(bytes, readName, readPath));
    QCOMPARE(readName, name);
    QCOMPARE(readPath, path);
    // QString's == treats null and empty as equal, so the comparison above can't tell them apart
    // and this needs its own check.
    QCOMPARE(readPath.isNull(), path.isNull());
    // Cut short, the bytes are refused and nothing is read.
    readName = QStringLiteral("old");
    // The missing byte belongs to the path, after a complete name. The name must nevertheless keep
    // its old value: nothing is handed out until both strings have been read.
    QVERIFY(!ReadProfileDrag(bytes.left(bytes.size() - 1), readName, readPath));
    QCOMPARE(readName, QStringLiteral("old"));
}

void TestPatchGrid::plainMimeDataIsIgnored()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    tab.pWorkingProfile = m_pProfile.get();
    // The format and the layout of the bytes are those of a real profile drag; what the grid
    // refuses is the plain QMimeData class.
    QMimeData plain;
    plain.setData(kProfileDragFormat, WriteProfileDrag(QStringLiteral("Par"), QString()));
    QCOMPARE(DropHere(&wnd, At(wnd, 30), &plain), Qt::IgnoreAction);
    QVERIFY(!wnd.PendingItem());
    QVERIFY(tab.items.isEmpty());
    // Our own data of a drag that is not running is refused too.
    const std::unique_ptr<CInternalMimeData> pStale = ProfileData(QStringLiteral("Par"));
    // The event is built and sent by hand, without the helpers that run a drag, while the same
    // kind of data is accepted in the tests that use EnterHere().
    QDragEnterEvent enter(At(wnd, 30), Qt::MoveAction, pStale.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&wnd, &enter);
    QVERIFY(!enter.isAccepted());
}

void TestPatchGrid::profilesListDragsOntoTheGrid()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    tab.pWorkingProfile = m_pProfile.get();
    CTestProfilesList list;
    list.AddProfile(QStringLiteral("Par"), QString());
    list.AddProfile(QStringLiteral("Spot"), QStringLiteral("Profiles/Maker/Spot.vxp"));
    QListWidgetItem *pItem = list.item(1);
    // The name is kept under UserRole and the path under the role after it; the drag bytes are
    // made from these two.
    QCOMPARE(pItem->data(Qt::UserRole).toString(), QStringLiteral("Spot"));
    QCOMPARE(pItem->data(Qt::UserRole + 1).toString(), QStringLiteral("Profiles/Maker/Spot.vxp"));
    // Neither editable nor a drop target: an entry can only be selected and dragged out.
    QCOMPARE(pItem->flags(), Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    list.setCurrentRow(1);
    QByteArray seen;
    // Stands in for the drag's own event loop: it is called from within startDrag() and decides
    // how the drag ends. It notes the bytes and then delivers the real data to the grid, so list
    // and grid are tested with what they actually exchange.
    m_pPrompts->AnswerDrag(
        QStringLiteral("image/gd-profile"), [&](QDrag &drag, Qt::DropActions supported, Qt::DropAction eDefault) {
            const CInternalMimeData *pData = CInternalMimeData::Accept(drag.mimeData(), kProfileDragFormat);
            if (!pData)
                return Qt::IgnoreAction;
            seen = pData->Bytes();
            return CScriptedPrompts::DeliverDrop(&wnd, At(wnd, 64), drag.mimeData(), supported, eDefault);
        });
    list.startDrag(Qt::MoveAction);
    QCOMPARE(seen, WriteProfileDrag(QStringLiteral("Spot"), QStringLiteral("Profiles/Maker/Spot.vxp")));
    // The drop has been handled by the time startDrag() returns, so the patched item can be
    // checked right away.
    QCOMPARE(tab.items.size(), 1);
    QCOMPARE(tab.items.first()->strName, QStringLiteral("Spot.1"));
    QCOMPARE(tab.items.first()->nFirstChannel, 64);
}

void TestPatchGrid::profilesListTakesTheThemePalette()
{
    // The main window and its colours have to be there before the list is constructed, since the
    // list is checked straight after with no later palette change.
    CRecordingMainWindow mainWindow;
    mainWindow.palette.setColor(QPalette::Base, QColor(12, 34, 56));
    mainWindow.palette.setColor(QPalette::AlternateBase, QColor(65, 43, 21));
    CProfilesList list;
    QCOMPARE(list.palette().color(QPalette::Base), QColor(12, 34, 56));
    QCOMPARE(list.palette().color(QPalette::AlternateBase), QColor(65, 43, 21));
    QVERIFY(list.alternatingRowColors());
    QVERIFY(list.dragEnabled());
    QVERIFY(qobject_cast<CGDListItemDelegate *>(list.itemDelegate()));
}

void TestPatchGrid::clearPendingLeavesNoSelection()
{
    SGridRig rig;
    CFakePatchTab &tab = rig.tab;
    CPatchWnd &wnd = rig.wnd;
    tab.pWorkingProfile = m_pProfile.get();
    const std::unique_ptr<CInternalMimeData> pData = ProfileData(QStringLiteral("Par"));
    QVERIFY(EnterHere(&wnd, At(wnd, 40), pData.get()));
    QCOMPARE(tab.selection.Count(), 1);
    wnd.ClearPending();
    QVERIFY(!wnd.PendingItem());
    QVERIFY(tab.selection.IsEmpty());
    // A second call, with nothing pending any more, must be harmless.
    wnd.ClearPending();
}

void TestPatchGrid::tabAt()
{
    QTabWidget tabs;
    // The tab widget takes ownership of the pages, so they need no deleting here.
    tabs.addTab(new QWidget, QStringLiteral("#1"));
    tabs.addTab(new QWidget, QStringLiteral("#2"));
    tabs.resize(400, 300);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    const QTabBar *pBar = tabs.tabBar();
    // The point has to be in the tab widget's coordinates, hence the bar's position added to the
    // centre of the tab.
    QCOMPARE(PatchTabAt(&tabs, pBar->tabRect(0).center() + pBar->pos()), 0);
    QCOMPARE(PatchTabAt(&tabs, pBar->tabRect(1).center() + pBar->pos()), 1);
    // The bottom right corner of the 400 x 300 widget lies on the page, away from the tabs, and
    // gives -1. So does a null tab widget, which lets a grid without one ask as well.
    QCOMPARE(PatchTabAt(&tabs, QPoint(390, 290)), -1);
    QCOMPARE(PatchTabAt(nullptr, QPoint(0, 0)), -1);
}

QTEST_MAIN(TestPatchGrid)
#include "tst_patchgrid.moc"
