/*
 * Pins down how patch items, matrix entries and selections place, copy and drop their data, using
 * small profiles built on the spot. The items and matrices get the profile as a raw pointer, so a
 * test holds it in a unique_ptr declared before them, which frees it last. Slots ending in _data
 * supply the rows for the slot of the same name without that suffix. Channels are counted from 0
 * here, so a universe of 512 runs from 0 to 511, while some row names speak of 512 as the last
 * one.
 */
#include <QtTest>

#include <memory>

#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/patch/patchrecords.h"
#include "model/profile/profile.h"
#include "profilebuilder.h"

// The working records of the patch: where an item lands, what a matrix entry
// reports about its members, and what removing members leaves behind.

namespace {

// A profile whose current mode has n channels (all dimmers).
std::unique_ptr<CProfile> ProfileOf(int nChannels)
{
    CProfileBuilder builder;
    for (int i = 0; i < nChannels; ++i)
        builder.Channel(7);
    return builder.Build();
}

} // namespace

class TestPatchRecords : public QObject
{
    Q_OBJECT

private slots:
    void setAddress_data();
    void setAddress();
    void pasteTakesFlagsButNotIdentity();
    void setFromFixtureKeepsPlaceAndMatrix();
    void firstId_data();
    void firstId();
    void positions();
    void positionsWithoutMembersStayUntouched();
    void removeItemsNotIn_data();
    void removeItemsNotIn();
    void selectionListsStayParallel();
};

void TestPatchRecords::setAddress_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("invalidMode");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("valid");
    // 16 channels can start no later than 512 - 16 = 496, so a request for 500 is pulled back and
    // the item covers 496 to 511.
    QTest::newRow("16 at 500 ends on 512") << 16 << false << 500 << 496 << 511 << true;
    QTest::newRow("16 at 496 ends on 512") << 16 << false << 496 << 496 << 511 << true;
    QTest::newRow("16 at 495 stays") << 16 << false << 495 << 495 << 510 << true;
    QTest::newRow("1 at 0") << 1 << false << 0 << 0 << 0 << true;
    QTest::newRow("1 at 511") << 1 << false << 511 << 511 << 511 << true;
    // With no channels the last one is first - 1, here 299, and such an empty range still counts
    // as a valid place.
    QTest::newRow("invalid mode has no channels") << 4 << true << 300 << 300 << 299 << true;
    // 512 - 600 is negative, so the start stops at 0 and the range runs on to 599. The placement
    // itself reports nothing; IsPlaceValid(512) is what tells the caller that the item does not
    // fit.
    QTest::newRow("600 channels start at 0 and do not fit") << 600 << false << 0 << 0 << 599 << false;
    QTest::newRow("600 channels asked high still start at 0") << 600 << false << 200 << 0 << 599 << false;
    QTest::newRow("negative start goes to 0") << 8 << false << -5 << 0 << 7 << true;
}

void TestPatchRecords::setAddress()
{
    QFETCH(int, channels);
    QFETCH(bool, invalidMode);
    QFETCH(int, address);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, valid);
    std::unique_ptr<CProfile> p = ProfileOf(channels);
    if (invalidMode)
        p->nCurrentMode = 7;
    // The constructor applies the address limits itself, so the requested address may differ from
    // nFirstChannel straight away. The universe is taken over as given.
    CPatchItem item(p.get(), 2, address, -1);
    QCOMPARE(item.nFirstChannel, first);
    QCOMPARE(item.nLastChannel, last);
    QCOMPARE(item.nUniverse, 2);
    QCOMPARE(item.IsPlaceValid(512), valid);
    QVERIFY(item.bNew);
    QCOMPARE(item.nId, -1);
    QVERIFY(item.strName.isEmpty());
}

void TestPatchRecords::pasteTakesFlagsButNotIdentity()
{
    std::unique_ptr<CProfile> p = ProfileOf(6);
    // The source gets values that differ from those of a new item (matrix 3, id 4, a name, bNew
    // off), so that a field wrongly carried over to the copy shows up.
    CPatchItem source(p.get(), 0, 10, 3);
    source.strName = QStringLiteral("Par.4");
    source.nId = 4;
    source.bNew = false;
    source.bConflict = true;
    source.bInvPan = true;
    CFixture showFixture(10, 0);
    CFixture *pFakeSource = &showFixture;
    source.pSourceFixture = pFakeSource;
    // Six channels asked for at 508 would end on 513, so the copy moves back to 512 - 6 = 506.
    // Flags, profile and source fixture come from the source, while id, name and matrix index
    // start afresh and bNew is set again.
    CPatchItem pasted(source, 1, 508);
    QCOMPARE(pasted.nFirstChannel, 506);
    QCOMPARE(pasted.nLastChannel, 511);
    QCOMPARE(pasted.nUniverse, 1);
    QCOMPARE(pasted.nMatrixIndex, -1);
    QCOMPARE(pasted.nId, -1);
    QVERIFY(pasted.strName.isEmpty());
    QVERIFY(pasted.bNew);
    QVERIFY(pasted.bConflict);
    QVERIFY(pasted.bInvPan);
    QVERIFY(!pasted.bInvTilt);
    QCOMPARE(pasted.pSourceFixture, pFakeSource);
    QCOMPARE(pasted.pProfile, p.get());
}

void TestPatchRecords::setFromFixtureKeepsPlaceAndMatrix()
{
    std::unique_ptr<CProfile> p = ProfileOf(3);
    std::unique_ptr<CProfile> other = ProfileOf(5);
    // The numbers 99 and 3 and the five-channel profile all differ from what the item starts with,
    // so the checks can tell a kept value from a copied one.
    CFixture fixture(99, 3, 12, -1, QStringLiteral("Spot.12"), other.get(), false, true, nullptr);
    CPatchItem item(p.get(), 1, 40, 2);
    item.SetFromFixture(&fixture);
    QVERIFY(!item.bNew);
    QCOMPARE(item.pSourceFixture, &fixture);
    QCOMPARE(item.pProfile, other.get());
    QCOMPARE(item.nId, 12);
    QCOMPARE(item.strName, QStringLiteral("Spot.12"));
    QVERIFY(item.bInvTilt);
    QVERIFY(!item.bInvPan);
    QCOMPARE(item.nFirstChannel, 40);
    // The range still spans the three channels of the old profile, 40 to 42, although pProfile now
    // points to one with five. Taking over a fixture does not recompute the last channel.
    QCOMPARE(item.nLastChannel, 42);
    QCOMPARE(item.nUniverse, 1);
    QCOMPARE(item.nMatrixIndex, 2);
}

void TestPatchRecords::firstId_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("first");
    QTest::newRow("none") << QList<int>() << 0;
    // The result is the smallest id, not the id of the first member in the list. A matrix without
    // members gives 0.
    QTest::newRow("7, 3, 5") << QList<int>{7, 3, 5} << 3;
    QTest::newRow("one") << QList<int>{9} << 9;
}

void TestPatchRecords::firstId()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, first);
    std::unique_ptr<CProfile> p = ProfileOf(2);
    CPatchMatrix matrix(p.get(), 3, 1);
    QList<CPatchItem *> all;
    for (int nId : ids) {
        all.append(new CPatchItem(p.get(), 0, int(all.size()) * 2, 0));
        all.last()->nId = nId;
        matrix.items.append(all.last());
        // Items and cells are parallel lists, so a member gets a cell even where its rectangle
        // does not matter.
        matrix.cells.append(QRect());
    }
    QCOMPARE(matrix.FirstId(), first);
    // The matrix only refers to its members; the test owns them and frees them through this list.
    qDeleteAll(all);
}

void TestPatchRecords::positions()
{
    std::unique_ptr<CProfile> p = ProfileOf(2);
    CPatchItem a(p.get(), 1, 0, 0), b(p.get(), 0, 100, 0), c(p.get(), 0, 300, 0), d(p.get(), 1, 20, 0);
    CPatchMatrix matrix(p.get(), 2, 2);
    matrix.items = {&a, &b, &c, &d};
    int nFirst = -7, nUniverse = -7;
    // Universe counts before channel: b at universe 0, channel 100 comes first even though a
    // starts at channel 0, because a is in universe 1.
    matrix.FirstPosition(nFirst, nUniverse);
    QCOMPARE(nFirst, 100);
    QCOMPARE(nUniverse, 0);
    // The last position is d at universe 1, channel 20, not c at channel 300 of universe 0. What
    // is reported is the member's first channel, not the end of its range.
    matrix.LastPosition(nFirst, nUniverse);
    QCOMPARE(nFirst, 20);
    QCOMPARE(nUniverse, 1);

    // Two members only, as in the usual case of a matrix over two universes.
    matrix.items = {&a, &b};
    matrix.FirstPosition(nFirst, nUniverse);
    QCOMPARE(nFirst, 100);
    QCOMPARE(nUniverse, 0);
    matrix.LastPosition(nFirst, nUniverse);
    QCOMPARE(nFirst, 0);
    QCOMPARE(nUniverse, 1);
    QCOMPARE(matrix.IndexOf(&b), 1);
    QCOMPARE(matrix.IndexOf(&c), -1);
}

void TestPatchRecords::positionsWithoutMembersStayUntouched()
{
    // Without members both calls leave their output arguments alone, so a caller must set them
    // beforehand.
    CPatchMatrix matrix(nullptr, 0, 0);
    int nFirst = 33, nUniverse = 4;
    matrix.FirstPosition(nFirst, nUniverse);
    matrix.LastPosition(nFirst, nUniverse);
    QCOMPARE(nFirst, 33);
    QCOMPARE(nUniverse, 4);
}

void TestPatchRecords::removeItemsNotIn_data()
{
    QTest::addColumn<QList<int>>("kept");           // member positions kept
    QTest::addColumn<QList<int>>("removedSources"); // member positions reported, in report order
    QTest::newRow("all kept") << QList<int>{0, 1, 2, 3} << QList<int>();
    // Removed fixtures are reported from the last member to the first. Position 2 is missing from
    // the list because that member has no source fixture, though it is removed like the others.
    QTest::newRow("none kept") << QList<int>() << QList<int>{3, 1, 0};
    QTest::newRow("middle kept") << QList<int>{1, 2} << QList<int>{3, 0};
}

void TestPatchRecords::removeItemsNotIn()
{
    QFETCH(QList<int>, kept);
    QFETCH(QList<int>, removedSources);
    std::unique_ptr<CProfile> p = ProfileOf(4);
    CFixtureMatrix showMatrix(p.get(), 5, 2, 2, nullptr);
    CPatchMatrix matrix(&showMatrix);
    QCOMPARE(matrix.nIndex, 5);
    QVERIFY(!matrix.bNew);
    QVERIFY(!matrix.bSecond);
    CFixture fixtures[4] = {CFixture(0, 0), CFixture(4, 0), CFixture(8, 0), CFixture(12, 0)};
    QList<CPatchItem *> all;
    // This item belongs to no matrix. It is never in the kept list, yet it must survive in the
    // full list, since only members may be dropped.
    CPatchItem *pOutside = new CPatchItem(p.get(), 0, 200, -1);
    all.append(pOutside);
    QList<CPatchItem *> members;
    for (int i = 0; i < 4; ++i) {
        CPatchItem *pItem = new CPatchItem(p.get(), 0, i * 4, 5);
        // Member 2 was added in the dialog: it reports no fixture.
        if (i != 2)
            pItem->SetFromFixture(&fixtures[i]);
        all.append(pItem);
        members.append(pItem);
        matrix.items.append(pItem);
        // The x of a cell equals the member's original position, which lets the check below see
        // whether a cell stayed with its member: with 1 and 2 kept, the cells must have x 1 and 2
        // at indexes 0 and 1.
        matrix.cells.append(QRect(i, 0, 1, 1));
    }
    QList<CPatchItem *> keptItems;
    for (int i : kept)
        keptItems.append(members[i]);
    QList<CFixture *> removed;
    // One call shortens the matrix's items and cells and the full item list together, and appends
    // the fixtures of the dropped members to removed.
    matrix.RemoveItemsNotIn(keptItems, all, removed);

    QList<CFixture *> expected;
    for (int i : removedSources)
        expected.append(&fixtures[i]);
    QCOMPARE(removed, expected);
    QCOMPARE(matrix.items, keptItems);
    QCOMPARE(matrix.cells.size(), keptItems.size());
    for (int i = 0; i < keptItems.size(); ++i)
        QCOMPARE(matrix.cells[i], QRect(kept[i], 0, 1, 1));
    QCOMPARE(all, QList<CPatchItem *>{pOutside} + keptItems);
    qDeleteAll(all);
}

void TestPatchRecords::selectionListsStayParallel()
{
    std::unique_ptr<CProfile> p = ProfileOf(2);
    CPatchItem a(p.get(), 0, 10, -1), b(p.get(), 3, 20, -1);
    CPatchSelection selection;
    // Selecting stores the item's first channel and universe at that moment, in lists that share
    // their index with items.
    selection.Select(&a);
    selection.Select(&b);
    a.SetAddress(50); // a later move does not change the saved place
    QVERIFY(selection.IsSelected(&a));
    QCOMPARE(selection.firstChannels, (QList<int>{10, 20}));
    QCOMPARE(selection.universes, (QList<int>{0, 3}));
    // An index past the end is ignored, and both entries stay.
    selection.RemoveAt(5);
    QCOMPARE(selection.Count(), 2);
    selection.RemoveAt(0);
    QCOMPARE(selection.items, QList<CPatchItem *>{&b});
    QCOMPARE(selection.firstChannels, QList<int>{20});
    QCOMPARE(selection.universes, QList<int>{3});
    selection.Clear();
    QVERIFY(selection.IsEmpty());
    QVERIFY(selection.firstChannels.isEmpty());
    QVERIFY(selection.universes.isEmpty());
}

// The tests need no window system, so a core application is enough. The moc include below is
// required because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPatchRecords)
#include "tst_patchrecords.moc"
