/*
 * Checks how the plan's items turn clicks, bands and selection commands into the beam masks of
 * their fixtures and into their own selected flag. Most cases are rows of one table: edgeCases
 * builds the item a row asks for, puts the starting masks into the fixtures, runs one action and
 * compares the return value, the masks and the flag. The masks live in the fixtures and not in the
 * items, so they are filled before an item is made and read back from the fixtures afterwards. The
 * remaining tests cover outlines, constructors, single members, the mask helpers and painting over
 * incomplete data.
 */
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

#include "model/fixture/fixturematrix.h"
#include "model/show/show.h"
#include "showbuilder.h"
#include "views/2ditem.h"
#include "views/boollist.h"
#include "views/fixtureitem.h"
#include "views/matrixitem.h"

// The items of the 2-D plan: what a click, a band or a selection command
// does to the beam masks of their fixtures and to their selected flags.

namespace {

using Masks = QList<CBeamMask>; // one per member (one for a fixture item)

// Free is an item without any fixture behind it. AbsentMember is a matrix whose first fixture
// pointer is null while its cell remains.
enum class EItem
{
    Fixture,
    Matrix,
    Free,
    AbsentMember
};
// The Ctrl forms pass the toggle argument. Invert and SelectAll give no return value to check.
enum class EAction
{
    Click,
    CtrlClick,
    ShiftClick,
    Band,
    CtrlBand,
    Alternate,
    Invert,
    SelectBeams,
    SelectAll
};

} // namespace

// Lets the test table store the enums in a QVariant. The macro specialises a Qt template, so it
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(EItem)
Q_DECLARE_METATYPE(EAction)

class TestFixtureItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void edgeCases_data();
    void edgeCases();
    void matrixRectangleFromCells();
    void constructorsAndFlags();
    void memberBeamsAndDeselect();
    void boolLists_data();
    void boolLists();
    void damagedDataPaintsClean();

private:
    // One show serves all tests; init empties it before each of them.
    std::unique_ptr<CShow> m_pShow;
    std::unique_ptr<CShowBuilder> m_pBuilder;
};

void TestFixtureItems::initTestCase()
{
    m_pShow = std::make_unique<CShow>();
}

// The show is emptied before the new builder is set up on it, so patches of an earlier test can't
// collide with new ones.
void TestFixtureItems::init()
{
    m_pShow->Clear();
    m_pBuilder = std::make_unique<CShowBuilder>(*m_pShow);
}

// Each row gives the masks before and after one action. A column the action doesn't use holds an
// empty rectangle or mask.
void TestFixtureItems::edgeCases_data()
{
    QTest::addColumn<EItem>("kind");
    QTest::addColumn<int>("members");
    QTest::addColumn<int>("beams");
    QTest::addColumn<Masks>("before");
    QTest::addColumn<EAction>("action");
    QTest::addColumn<QRect>("where");    // a click takes the top-left point
    QTest::addColumn<CBeamMask>("mask"); // SelectBeams; Alternate: first value in mask[0]
    QTest::addColumn<bool>("result");
    QTest::addColumn<Masks>("after");
    QTest::addColumn<bool>("selected");

    const CBeamMask f1{false}, t1{true};
    const CBeamMask fff{false, false, false}, ttt{true, true, true};
    const CBeamMask tftf{true, false, true, false};
    const QRect none;
    // Beam b of a fixture at (0, 0) covers x 20b .. 20b + 19; member m of a
    // matrix starts at x = m x (beams x 20).
    auto at = [](int x, int y) { return QRect(x, y, 1, 1); };

    QTest::newRow("one beam: click selects it") << EItem::Fixture << 1 << 1 << Masks{f1} << EAction::Click << at(10, 10)
                                                << CBeamMask() << true << Masks{t1} << true;
    QTest::newRow("one beam: Ctrl-click clears it") << EItem::Fixture << 1 << 1 << Masks{t1} << EAction::CtrlClick
                                                    << at(10, 10) << CBeamMask() << true << Masks{f1} << false;
    // x = 50 falls in beam 2 (40 to 59). The toggle turns off that beam alone, and beam 0 keeps
    // the item selected.
    QTest::newRow("beams {0, 2}: Ctrl on 2 leaves 0")
        << EItem::Fixture << 1 << 4 << Masks{tftf} << EAction::CtrlClick << at(50, 10) << CBeamMask() << true
        << Masks{{true, false, false, false}} << true;
    // x = 30 is beam 1, which is off, so a plain click replaces the whole selection.
    QTest::newRow("beams {0, 2}: plain click on 1 leaves only 1")
        << EItem::Fixture << 1 << 4 << Masks{tftf} << EAction::Click << at(30, 10) << CBeamMask() << true
        << Masks{{false, true, false, false}} << true;
    // x = 5 is beam 0, which is already on, and then a plain click leaves the selection of a
    // fixture item as it is.
    QTest::newRow("beams {0, 2}: plain click on 0 keeps both")
        << EItem::Fixture << 1 << 4 << Masks{tftf} << EAction::Click << at(5, 5) << CBeamMask() << true << Masks{tftf}
        << true;
    // Four beams end at x = 79, so 85 is outside. The flag stays true because it mirrors the
    // masks, not the last hit.
    QTest::newRow("a miss changes nothing") << EItem::Fixture << 1 << 4 << Masks{tftf} << EAction::Click << at(85, 5)
                                            << CBeamMask() << false << Masks{tftf} << true;
    // The band runs from x = 25 to 65 and touches beams 1, 2 and 3. Beam 0 is untouched yet stays
    // on, since a plain band only adds on a fixture item.
    QTest::newRow("band adds the touched beams")
        << EItem::Fixture << 1 << 4 << Masks{tftf} << EAction::Band << QRect(QPoint(25, 0), QPoint(65, 3))
        << CBeamMask() << true << Masks{{true, true, true, true}} << true;
    // The return value is the one the next beam would get: after true, false, true comes false.
    QTest::newRow("alternate from true on three beams")
        << EItem::Fixture << 1 << 3 << Masks{fff} << EAction::Alternate << none << CBeamMask{true} << false
        << Masks{{true, false, true}} << true;
    // The value returned for the first member starts the second, so the pattern runs on across the
    // border instead of restarting.
    QTest::newRow("alternate runs on through two members")
        << EItem::Matrix << 2 << 3 << Masks{fff, fff} << EAction::Alternate << none << CBeamMask{true} << true
        << Masks{{true, false, true}, {false, true, false}} << true;
    QTest::newRow("invert a full matrix") << EItem::Matrix << 2 << 3 << Masks{ttt, ttt} << EAction::Invert << none
                                          << CBeamMask() << true << Masks{fff, fff} << false;
    QTest::newRow("mask longer than the beams")
        << EItem::Fixture << 1 << 2 << Masks{{false, false}} << EAction::SelectBeams << none
        << CBeamMask{false, true, true, true} << true << Masks{{false, true}} << true;
    // Only entry 2 is true and the fixture has beams 0 and 1, so nothing is selected and the call
    // returns false.
    QTest::newRow("mask true only past the beams")
        << EItem::Fixture << 1 << 2 << Masks{{false, false}} << EAction::SelectBeams << none
        << CBeamMask{false, false, true} << false << Masks{{false, false}} << false;
    // x = 70 hits the second member, but Shift selects every beam of both members.
    QTest::newRow("Shift on a matrix takes all of it")
        << EItem::Matrix << 2 << 3 << Masks{fff, {false, true, false}} << EAction::ShiftClick << at(70, 10)
        << CBeamMask() << true << Masks{ttt, ttt} << true;
    // x = 85 is 25 pixels into the second member, so beam 1. That beam was already on, yet
    // everything else is cleared, unlike a plain click on a fixture item.
    QTest::newRow("plain click on a matrix keeps exactly one beam")
        << EItem::Matrix << 2 << 3 << Masks{{true, true, false}, {true, true, false}} << EAction::Click << at(85, 10)
        << CBeamMask() << true << Masks{fff, {false, true, false}} << true;
    // x from 45 to 75 covers the end of member 0 (beam 2, 40 to 59) and the start of member 1
    // (beam 0, 60 to 79). A plain band on a matrix clears what it doesn't touch.
    QTest::newRow("band across two members selects exactly what it touches")
        << EItem::Matrix << 2 << 3 << Masks{{true, false, false}, {false, false, true}} << EAction::Band
        << QRect(QPoint(45, 5), QPoint(75, 8)) << CBeamMask() << true
        << Masks{{false, false, true}, {true, false, false}} << true;
    // The same band as above with the toggle: beam 2 of member 0 was on and goes off, beam 0 of
    // member 1 goes on, and beam 0 of member 0 is untouched.
    QTest::newRow("Ctrl band across two members toggles what it touches")
        << EItem::Matrix << 2 << 3 << Masks{{true, false, true}, fff} << EAction::CtrlBand
        << QRect(QPoint(45, 5), QPoint(75, 8)) << CBeamMask() << true
        << Masks{{true, false, false}, {true, false, false}} << true;
    // The click did hit a beam, so the result is true although nothing remains selected.
    QTest::newRow("Ctrl-click clearing a matrix's last beam")
        << EItem::Matrix << 2 << 3 << Masks{fff, {false, true, false}} << EAction::CtrlClick << at(85, 10)
        << CBeamMask() << true << Masks{fff, fff} << false;
    // The item covers 20 x 20 pixels, so 19 is its last column and row; the next row tries x = 20.
    QTest::newRow("a free item is hit in its far corner")
        << EItem::Free << 0 << 1 << Masks{} << EAction::Click << at(19, 19) << CBeamMask() << true << Masks{} << true;
    QTest::newRow("a free item is missed just outside")
        << EItem::Free << 0 << 1 << Masks{} << EAction::Click << at(20, 19) << CBeamMask() << false << Masks{} << false;
    QTest::newRow("matrix without members: click")
        << EItem::Matrix << 0 << 3 << Masks{} << EAction::Click << at(5, 5) << CBeamMask() << false << Masks{} << false;
    // There is no mask to fill, so the flag alone records the selection.
    QTest::newRow("matrix without members: select all")
        << EItem::Matrix << 0 << 3 << Masks{} << EAction::SelectAll << none << CBeamMask() << true << Masks{} << true;
    // The click is inside the first cell, but a null member can't be hit, and the second member
    // must stay as it is.
    QTest::newRow("absent member: its cell is empty")
        << EItem::AbsentMember << 2 << 3 << Masks{{}, fff} << EAction::Click << at(5, 5) << CBeamMask() << false
        << Masks{{}, fff} << false;
    QTest::newRow("absent member: the others still work")
        << EItem::AbsentMember << 2 << 3 << Masks{{}, fff} << EAction::Click << at(65, 5) << CBeamMask() << true
        << Masks{{}, {true, false, false}} << true;
    // The fixture has four beams but only two mask entries. x = 70 is beam 3, which has no entry,
    // and the hit must not lengthen the mask.
    QTest::newRow("short mask: a beam past it is not hit")
        << EItem::Fixture << 1 << 4 << Masks{{false, false}} << EAction::Click << at(70, 5) << CBeamMask() << false
        << Masks{{false, false}} << false;
    QTest::newRow("short mask: a beam inside it is")
        << EItem::Fixture << 1 << 4 << Masks{{false, false}} << EAction::Click << at(30, 5) << CBeamMask() << true
        << Masks{{false, true}} << true;
}

void TestFixtureItems::edgeCases()
{
    QFETCH(EItem, kind);
    QFETCH(int, members);
    QFETCH(int, beams);
    QFETCH(Masks, before);
    QFETCH(EAction, action);
    QFETCH(QRect, where);
    QFETCH(CBeamMask, mask);
    QFETCH(bool, result);
    QFETCH(Masks, after);
    QFETCH(bool, selected);

    // The profile text carries a beam count only above one; without it the fixture has a single
    // beam.
    CProfile *pProfile =
        m_pBuilder->Profile(beams > 1 ? QStringLiteral("beams=%1 25 26 27").arg(beams) : QStringLiteral("25 26 27"));
    QList<CFixture *> fixtures;
    std::unique_ptr<CFixtureItem> pItem;
    CMatrixItem *pMatrixItem = nullptr;
    switch (kind) {
    case EItem::Fixture:
        fixtures.append(m_pBuilder->Patch(pProfile, 0, 0));
        break;
    case EItem::Matrix:
    case EItem::AbsentMember: {
        CFixtureMatrix *pMatrix = nullptr;
        if (members > 0) {
            pMatrix = m_pBuilder->Matrix(pProfile, members, 1, 0, 0);
        } else {
            // The cells are set by hand because no member exists to lay them out. Each is 60 wide,
            // three beams of 20, so the click at (5, 5) does land in a cell.
            pMatrix = m_pShow->AddMatrix(pProfile, 9, 2, 1, nullptr);
            pMatrix->cells = {QRect(0, 0, 60, 20), QRect(60, 0, 60, 20)};
        }
        // The pointer is cleared after the builder has laid out the matrix, so the cell of the
        // missing member is still there.
        if (kind == EItem::AbsentMember)
            pMatrix->fixtures[0] = nullptr; // as a damaged project leaves it
        fixtures = pMatrix->fixtures;
        break;
    }
    case EItem::Free:
        break;
    }
    // This has to come before the item is made: its constructor takes the selected flag from the
    // masks. Absent members are skipped.
    for (int i = 0; i < fixtures.size(); ++i) {
        if (fixtures[i])
            fixtures[i]->beamMask = before.value(i);
    }
    switch (kind) {
    case EItem::Fixture:
        pItem = std::make_unique<CFixtureItem>(fixtures.first(), false);
        break;
    case EItem::Matrix:
    case EItem::AbsentMember:
        // pItem owns the item. The second pointer is kept because the matrix hit tests take a
        // third argument, for Shift, which the base form doesn't have. The show was emptied in
        // init, so the last matrix is the one added above.
        pMatrixItem = new CMatrixItem(m_pShow->matrices.last());
        pItem.reset(pMatrixItem);
        break;
    case EItem::Free:
        pItem = std::make_unique<C2DItem>(0, 5);
        break;
    }

    // Actions without a return value leave this at true, which is why their rows expect true.
    bool bResult = true;
    const QPoint pt = where.topLeft();
    switch (action) {
    case EAction::Click:
    case EAction::CtrlClick:
    case EAction::ShiftClick: {
        const bool bToggle = action == EAction::CtrlClick;
        bResult = pMatrixItem ? pMatrixItem->HitTest(pt, bToggle, action == EAction::ShiftClick)
                              : pItem->HitTest(pt, bToggle);
        break;
    }
    case EAction::Band:
    case EAction::CtrlBand: {
        const bool bToggle = action == EAction::CtrlBand;
        bResult = pMatrixItem ? pMatrixItem->HitTestRect(where, bToggle, false) : pItem->HitTestRect(where, bToggle);
        break;
    }
    case EAction::Alternate:
        bResult = pItem->SelectAlternate(mask.value(0));
        break;
    case EAction::Invert:
        pItem->InvertSelection();
        break;
    case EAction::SelectBeams:
        bResult = pItem->SelectBeams(mask);
        break;
    case EAction::SelectAll:
        pItem->SelectAll();
        break;
    }
    QCOMPARE(bResult, result);
    // An absent member is reported as an empty mask, matching the {} in its rows.
    Masks got;
    for (CFixture *pFixture : std::as_const(fixtures))
        got.append(pFixture ? pFixture->beamMask : CBeamMask());
    QCOMPARE(got, after);
    QCOMPARE(pItem->bSelected, selected);
}

// SetMatrix recomputes the size from the cells but keeps the corner the item has. The rectangle
// comes out one pixel smaller each way than the 80 x 40 the cells span: from 10 to 88 is 79 wide,
// from 10 to 48 is 39 high.
void TestFixtureItems::matrixRectangleFromCells()
{
    CProfile *pProfile = m_pBuilder->Profile(QStringLiteral("25 26 27"));
    CFixtureMatrix *pMatrix = m_pBuilder->Matrix(pProfile, 4, 2, 0, 0);
    QCOMPARE(pMatrix->cells.last(), QRect(QPoint(60, 20), QPoint(79, 39)));
    CMatrixItem item(pMatrix);
    item.rect.moveTopLeft(QPoint(10, 10));
    item.SetMatrix(pMatrix);
    QCOMPARE(item.rect, QRect(QPoint(10, 10), QPoint(88, 48)));
    QCOMPARE(item.ItemRect(), item.rect);
    // Member 5 of a matrix four wide is column 1, row 1: its cell at (20, 20) moved by the item's
    // corner (10, 10).
    QCOMPARE(item.MemberPos(5), QPoint(30, 30));

    // Without cells the rectangle is empty at its corner.
    CFixtureMatrix *pEmpty = m_pShow->AddMatrix(pProfile, 7, 0, 0, nullptr);
    CMatrixItem empty(pEmpty);
    QVERIFY(empty.rect.isEmpty());
    QCOMPARE(empty.rect.topLeft(), QPoint(0, 0));
    QCOMPARE(empty.shape.pProfile, pProfile);
}

void TestFixtureItems::constructorsAndFlags()
{
    CProfile *pBar = m_pBuilder->Profile(QStringLiteral("beams=3 25 26 27"));
    pBar->nShapeType = 1;
    CFixture *pFixture = m_pBuilder->Patch(pBar, 0, 0);

    // An item made from a profile alone has an outline but no fixture, so it has label number 0
    // and can't be hit.
    CFixtureItem fresh(pBar, false);
    QVERIFY(!fresh.pFixture);
    QCOMPARE(fresh.shape.nShapeKind, 1);
    QCOMPARE(fresh.shape.nLabelNumber, 0);
    // Three beams of 20 pixels: x from 0 to 59.
    QCOMPARE(fresh.rect, QRect(QPoint(0, 0), QPoint(59, 19)));
    // The value of a default QRect, whose right and bottom lie one before its left and top.
    QCOMPARE(fresh.savedRect, QRect(QPoint(0, 0), QPoint(-1, -1)));
    QVERIFY(!fresh.bSelected);
    QVERIFY(!fresh.HitTest(QPoint(5, 5), false));

    // The mask is set first because the constructor derives bSelected from it.
    pFixture->beamMask = {false, true, false};
    CFixtureItem item(pFixture, false);
    QCOMPARE(item.shape.pFixture, pFixture);
    QCOMPARE(item.shape.nLabelNumber, pFixture->nId);
    QVERIFY(item.bSelected);
    QVERIFY(!item.bMatrix);
    item.DeselectAll();
    QCOMPARE(pFixture->beamMask, CBeamMask({false, false, false}));
    QVERIFY(!item.bSelected);
    // True although the beam was off already: the result says that the mask named an existing
    // beam, not that something changed.
    QVERIFY(item.DeselectBeams(CBeamMask{true}) && !item.bSelected);

    C2DItem free(3, 12);
    QCOMPARE(free.shape.nShapeKind, 3);
    QCOMPARE(free.shape.nLabelNumber, 12);
    // The band begins at 15 and the item ends at 19, so a partial overlap counts as a hit.
    QVERIFY(free.HitTestRect(QRect(15, 15, 10, 10), false));
    QVERIFY(free.bSelected);
    free.DeselectAll();
    QVERIFY(!free.bSelected);

    // Like the fixture item above, a matrix item can be made from a profile before a matrix
    // exists.
    CMatrixItem forPatch(pBar);
    QVERIFY(forPatch.bMatrix);
    QVERIFY(!forPatch.pMatrix);

    // A new profile for an existing item: its outline and cells, laid out
    // afresh (not added to the old ones).
    CProfile *pTriangles = m_pBuilder->Profile(QStringLiteral("beams=5 25 26 27"));
    pTriangles->nShapeType = 3;
    fresh.shape.SetProfile(pTriangles);
    QCOMPARE(fresh.shape.nShapeKind, 3);
    QCOMPARE(fresh.shape.nBeamCount, 5);
    QCOMPARE(int(fresh.shape.beamPaths.size()), 5);
    QCOMPARE(fresh.shape.rcBounds, QRect(QPoint(0, 0), QPoint(99, 19)));
    // Without a profile the shape keeps its kind, 3, and falls back to a single beam rectangle.
    fresh.shape.SetProfile(nullptr);
    QCOMPARE(fresh.shape.nShapeKind, 3);
    QCOMPARE(int(fresh.shape.beamRects.size()), 1);
}

// Follows the matrix flag while single members change. It has to stay true as long as one beam of
// any member is on, and the bool results report whether the mask named a beam of an existing
// member.
void TestFixtureItems::memberBeamsAndDeselect()
{
    CProfile *pProfile = m_pBuilder->Profile(QStringLiteral("beams=2 25 26 27"));
    CFixtureMatrix *pMatrix = m_pBuilder->Matrix(pProfile, 3, 1, 0, 0);
    CMatrixItem item(pMatrix);
    QVERIFY(!item.bSelected);
    QVERIFY(item.SelectMemberBeams(1, CBeamMask{false, true}));
    QVERIFY(item.bSelected);
    QCOMPARE(pMatrix->fixtures[1]->beamMask, CBeamMask({false, true}));
    // The matrix has members 0 to 2, so index 5 is refused.
    QVERIFY(!item.SelectMemberBeams(5, CBeamMask{true}));
    // A mask without a true entry selects nothing and returns false.
    QVERIFY(!item.SelectMemberBeams(0, CBeamMask{false, false}));
    QVERIFY(item.SelectMemberBeams(2, CBeamMask{true}));
    // Clearing a beam that leaves another member selected keeps the flag.
    QVERIFY(item.DeselectMemberBeams(1, CBeamMask{false, true}));
    QVERIFY(item.bSelected);
    QVERIFY(!item.DeselectMemberBeams(1, CBeamMask{false, false}));
    // Member 2 held the last selected beam, member 1 having been cleared above, so the flag drops
    // with it.
    item.DeselectMember(2);
    QVERIFY(!item.bSelected);
    item.SelectAll();
    // An index of -1 stands for all members.
    item.DeselectMember(-1);
    for (CFixture *pMember : std::as_const(pMatrix->fixtures))
        QCOMPARE(pMember->beamMask, CBeamMask({false, false}));
    QVERIFY(!item.bSelected);
    // The inherited forms act on the first member only.
    QVERIFY(item.SelectBeams(CBeamMask{true, true}));
    QCOMPARE(pMatrix->fixtures[0]->beamMask, CBeamMask({true, true}));
    QCOMPARE(pMatrix->fixtures[1]->beamMask, CBeamMask({false, false}));
    // Recomputes the flag from the masks and returns it; the first member has both beams on.
    QVERIFY(item.UpdateSelected());
}

// For each pair of flags and mask, gives the outcome of or-ing the mask in and of clearing by it,
// with the return value of both. That value is true when the mask has a true entry within the
// length of the flags, even if no flag changes, and the flags never change their length.
void TestFixtureItems::boolLists_data()
{
    QTest::addColumn<CBeamMask>("flags");
    QTest::addColumn<CBeamMask>("mask");
    QTest::addColumn<CBeamMask>("ored");
    QTest::addColumn<bool>("orAny");
    QTest::addColumn<CBeamMask>("cleared");
    QTest::addColumn<bool>("clearAny");
    QTest::newRow("same length") << CBeamMask{true, false, false} << CBeamMask{false, true, true}
                                 << CBeamMask{true, true, true} << true << CBeamMask{true, false, false} << true;
    // Entries missing from the mask count as false: only flag 0 is named.
    QTest::newRow("mask shorter") << CBeamMask{false, true, true} << CBeamMask{true} << CBeamMask{true, true, true}
                                  << true << CBeamMask{false, true, true} << true;
    // The true entry is at index 1 and the flags end at 0, so both calls do nothing and return
    // false.
    QTest::newRow("mask longer, true only past the end")
        << CBeamMask{true} << CBeamMask{false, true} << CBeamMask{true} << false << CBeamMask{true} << false;
    QTest::newRow("empty flags") << CBeamMask{} << CBeamMask{true} << CBeamMask{} << false << CBeamMask{} << false;
}

// Works on copies, so each helper starts from the row's flags. The last three calls share one copy
// and run in order.
void TestFixtureItems::boolLists()
{
    QFETCH(CBeamMask, flags);
    QFETCH(CBeamMask, mask);
    QFETCH(CBeamMask, ored);
    QFETCH(bool, orAny);
    QFETCH(CBeamMask, cleared);
    QFETCH(bool, clearAny);
    CBeamMask a = flags;
    QCOMPARE(OrBoolList(a, mask), orAny);
    QCOMPARE(a, ored);
    CBeamMask b = flags;
    QCOMPARE(AndNotBoolList(b, mask), clearAny);
    QCOMPARE(b, cleared);

    CBeamMask c = flags;
    InvertBoolList(c);
    for (int i = 0; i < c.size(); ++i)
        QCOMPARE(c[i], !flags[i]);
    FillBoolList(c);
    QVERIFY(!c.contains(false));
    ClearBoolList(c);
    QVERIFY(!c.contains(true));
    // Starting from false, the next value is true after an odd number of entries. An empty list
    // returns the start value, false.
    QCOMPARE(SetBoolListAlternate(c, false), c.size() % 2 == 1);
}

// The paint calls have no expected pixels: the test is that they get through null members, empty
// member lists and short masks at each zoom. The hit tests afterwards check that the masks kept
// their lengths and can still be changed.
void TestFixtureItems::damagedDataPaintsClean()
{
    // Every way of painting over a matrix without members, one with an
    // absent member and a fixture whose mask is shorter than its beams.
    CProfile *pProfile = m_pBuilder->Profile(QStringLiteral("beams=4 25 26 27"));
    CFixtureMatrix *pEmpty = m_pShow->AddMatrix(pProfile, 8, 2, 1, nullptr);
    pEmpty->cells = {QRect(0, 0, 80, 20), QRect(80, 0, 80, 20)};
    CFixtureMatrix *pHoles = m_pBuilder->Matrix(pProfile, 2, 1, 0, 0);
    pHoles->fixtures[1] = nullptr;
    pHoles->bDrawPicture = true;
    CFixture *pShort = m_pBuilder->Patch(pProfile, 1, 0);
    pShort->beamMask = {true};
    pShort->bDrawFull = true;

    CMatrixItem empty(pEmpty);
    CMatrixItem holes(pHoles);
    CFixtureItem shortMask(pShort, false);
    // Sets the flag of the matrix without members, so it is painted as a selected item too.
    empty.SelectAll();
    holes.SelectAll();
    // Inverting right after selecting all leaves the one present member with every beam off, the
    // starting point for the band below.
    holes.InvertSelection();
    QImage image(400, 200, QImage::Format_RGB32);
    for (double dZoom : {0.5, 1.0, 3.0}) {
        // The painter is made inside the loop so that it ends before the next one opens; an image
        // takes one painter at a time.
        QPainter painter(&image);
        // The casts give the list entries one common pointer type, without which the loop's list
        // can't be deduced.
        for (CFixtureItem *pItem :
             {static_cast<CFixtureItem *>(&empty), static_cast<CFixtureItem *>(&holes), &shortMask}) {
            pItem->Paint(painter, dZoom, true);
            pItem->Paint(painter, dZoom, false);
            pItem->PaintLevels(painter, dZoom, 50);
        }
    }
    // The band covers everything, but with no members there is nothing to hit.
    QVERIFY(!empty.HitTestRect(QRect(0, 0, 400, 400), false, false));
    QVERIFY(holes.HitTestRect(QRect(0, 0, 400, 400), false, false));
    QCOMPARE(pHoles->fixtures[0]->beamMask, CBeamMask({true, true, true, true}));
    // The toggle turns the single entry off, and the mask stays one entry long although the
    // fixture has four beams.
    QVERIFY(shortMask.HitTestRect(QRect(0, 0, 400, 400), true));
    QCOMPARE(pShort->beamMask, CBeamMask({false}));
}

// The class with Q_OBJECT is defined in a source file, so its generated code has to be included
// after it.
QTEST_MAIN(TestFixtureItems)
#include "tst_fixtureitems.moc"
