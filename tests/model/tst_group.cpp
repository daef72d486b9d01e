/*
 * Checks how a show stores, orders, replaces, deletes and recognises fixture groups that are bound
 * to keys. A store takes the current selection together with the beam masks of its fixtures, and
 * the group list stays sorted by key text. IsGroupSelected then compares such a stored pair of
 * lists with the live selection. The tests share a show, its builder and three fixtures, which
 * init makes anew and cleanup removes around each test and each data row, so no group carries
 * over.
 */
#include <QTest>

#include "model/show/group.h"
#include "model/show/show.h"
#include "showbuilder.h"

using IntList = QList<int>;

namespace {

// Reads the keys in list order, so a single comparison checks both which groups exist and how they
// are sorted.
QStringList GroupKeys(const CShow &show)
{
    QStringList keys;
    for (const CGroup *pGroup : show.groups)
        keys.append(pGroup->strKey);
    return keys;
}

} // namespace

class TestGroup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void storeKeepsKeyOrder_data();
    void storeKeepsKeyOrder();
    void storeAgainReplacesInPlace();
    void emptySelectionStoresNothing();
    void unknownKeyName_data();
    void unknownKeyName();
    void knownKeyName();
    void deleteGroup();
    void isGroupSelected_data();
    void isGroupSelected();

private:
    CShow *m_pShow = nullptr;
    CShowBuilder *m_pBuild = nullptr;
    QList<CFixture *> m_fixtures; // three four-beam fixtures
};

// Qt Test calls this before each test function and again before each data row.
void TestGroup::init()
{
    m_pShow = new CShow;
    m_pBuild = new CShowBuilder(*m_pShow);
    CProfile *pBar = m_pBuild->Profile("beams=4 25 26 27");
    // The list outlives a single test, so it would still hold pointers into the show that cleanup
    // has deleted.
    m_fixtures.clear();
    for (int i = 0; i < 3; ++i)
        m_fixtures.append(m_pBuild->Patch(pBar, 0, i * 3));
}

// The builder works on the show by reference, so it goes first.
void TestGroup::cleanup()
{
    delete m_pBuild;
    delete m_pShow;
    m_pBuild = nullptr;
    m_pShow = nullptr;
}

void TestGroup::storeKeepsKeyOrder_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("between") << QStringList{"F1", "F5"} << "F3" << QStringList{"F1", "F3", "F5"};
    // Keys compare as text: '1' sorts before '2', so F10 comes before F2.
    QTest::newRow("plain text order") << QStringList{"F2"} << "F10" << QStringList{"F10", "F2"};
    QTest::newRow("first") << QStringList{"B", "C"} << "A" << QStringList{"A", "B", "C"};
    QTest::newRow("last") << QStringList{"1", "A"} << "Space" << QStringList{"1", "A", "Space"};
    QTest::newRow("into none") << QStringList{} << "7" << QStringList{"7"};
}

void TestGroup::storeKeepsKeyOrder()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, added);
    QFETCH(QStringList, expected);
    // The existing keys are stored one by one through the same path as the added one, so they have
    // to be valid key names too.
    for (const QString &key : existing)
        m_pBuild->Group(key, {m_fixtures[0]});
    m_pBuild->Group(added, {m_fixtures[1]});
    QCOMPARE(GroupKeys(*m_pShow), expected);
}

void TestGroup::storeAgainReplacesInPlace()
{
    m_fixtures[0]->beamMask = {true, false, false, false};
    CGroup *pF1 = m_pBuild->Group("F1", {m_fixtures[0]});
    m_pBuild->Group("F5", {m_fixtures[0]});
    // F3 is stored after F5 and has to be inserted between the two, not appended.
    CGroup *pF3 = m_pBuild->Group("F3", {m_fixtures[0]});

    m_fixtures[2]->beamMask = {false, false, true, true};
    // Storing under a used key must refill the same object, so pointers to the group stay valid
    // and its place in the list is kept.
    QCOMPARE(m_pBuild->Group("F3", {m_fixtures[2], m_fixtures[1]}), pF3);
    QCOMPARE(GroupKeys(*m_pShow), (QStringList{"F1", "F3", "F5"}));
    // The Qt key code of F3: F1 is 0x01000030, and F3 is two further on.
    QCOMPARE(pF3->nKey, 0x01000032);
    QCOMPARE(pF3->fixtures, (QList<CFixture *>{m_fixtures[2], m_fixtures[1]}));
    // Masks follow the order of the selection, fixture 2 before fixture 1. The second mask is all
    // false because no beam of fixture 1 was ever selected.
    QCOMPARE(pF3->beamMasks, (QList<CBeamMask>{{false, false, true, true}, {false, false, false, false}}));
    // The stored masks are copies, not live views of the fixtures.
    m_fixtures[0]->beamMask[1] = true;
    QCOMPARE(pF1->beamMasks.first(), (CBeamMask{true, false, false, false}));
}

void TestGroup::emptySelectionStoresNothing()
{
    CGroup *pF1 = m_pBuild->Group("F1", {m_fixtures[0]});
    // With nothing selected, a store neither empties the existing F1 group nor creates an F2
    // group.
    m_pShow->selectedFixtures.clear();
    m_pShow->StoreGroup("F1");
    m_pShow->StoreGroup("F2");
    QCOMPARE(GroupKeys(*m_pShow), QStringList{"F1"});
    QCOMPARE(pF1->fixtures, QList<CFixture *>{m_fixtures[0]});
    QCOMPARE(pF1->beamMasks.size(), 1);
}

void TestGroup::unknownKeyName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("lower case") << "f1";
    QTest::newRow("other key") << "Escape";
    QTest::newRow("empty") << "";
}

void TestGroup::unknownKeyName()
{
    QFETCH(QString, name);
    // The lookup gives a pair of code and name; an unknown name yields -1 and an empty string, and
    // a store under that name is dropped even though a fixture is selected.
    const auto key = CShow::FindGroupKey(name);
    QCOMPARE(key.first, -1);
    QCOMPARE(key.second, QString());
    m_pBuild->Group(name, {m_fixtures[0]});
    QVERIFY(m_pShow->groups.isEmpty());
}

void TestGroup::knownKeyName()
{
    const auto key = CShow::FindGroupKey("Space");
    QCOMPARE(key.first, 0x20);
    QCOMPARE(key.second, QStringLiteral("Space"));
}

void TestGroup::deleteGroup()
{
    m_pBuild->Group("F1", {m_fixtures[0]});
    m_pBuild->Group("F2", {m_fixtures[1]});
    // F9 is a valid key without a group, so deleting it must change nothing.
    m_pShow->DeleteGroup("F9");
    QCOMPARE(GroupKeys(*m_pShow), (QStringList{"F1", "F2"}));
    m_pShow->DeleteGroup("F1");
    QCOMPARE(GroupKeys(*m_pShow), QStringList{"F2"});
    // The group's fixtures stay in the show.
    QCOMPARE(m_pShow->fixtures.size(), 3);
}

void TestGroup::isGroupSelected_data()
{
    QTest::addColumn<IntList>("group");        // fixture indexes stored in the group
    QTest::addColumn<IntList>("selection");    // fixture indexes selected afterwards
    QTest::addColumn<int>("changeMaskOf");     // fixture whose beams change afterwards, -1 none
    QTest::addColumn<int>("storedMaskLength"); // a stored mask cut to this length, -1 as stored
    QTest::addColumn<bool>("expected");
    QTest::newRow("same selection") << IntList{0, 1} << IntList{1, 0} << -1 << -1 << true;
    // Extra selected fixtures do not matter: the group has to be contained in the selection, not
    // equal to it.
    QTest::newRow("more selected") << IntList{0} << IntList{0, 2} << -1 << -1 << true;
    QTest::newRow("one missing") << IntList{0, 1} << IntList{0} << -1 << -1 << false;
    QTest::newRow("nothing selected") << IntList{0} << IntList{} << -1 << -1 << false;
    QTest::newRow("beams changed") << IntList{0, 1} << IntList{0, 1} << 1 << -1 << false;
    QTest::newRow("beams of another fixture changed") << IntList{0} << IntList{0, 2} << 2 << -1 << true;
    // An empty group has no fixture that could be missing, so it counts as selected here.
    QTest::newRow("empty group, something selected") << IntList{} << IntList{2} << -1 << -1 << true;
    // The first two entries still match the live mask, so this row shows that masks of different
    // length are unequal rather than compared up to the shorter one.
    QTest::newRow("shorter stored mask") << IntList{0} << IntList{0} << -1 << 2 << false;
    QTest::newRow("empty stored mask") << IntList{0} << IntList{0} << -1 << 0 << false;
}

void TestGroup::isGroupSelected()
{
    QFETCH(IntList, group);
    QFETCH(IntList, selection);
    QFETCH(int, changeMaskOf);
    QFETCH(int, storedMaskLength);
    QFETCH(bool, expected);

    m_fixtures[0]->beamMask = {true, true, false, false};
    m_fixtures[1]->beamMask = {false, false, false, true};
    QList<CFixture *> groupFixtures;
    QList<CBeamMask> groupMasks;
    for (int i : group) {
        groupFixtures.append(m_fixtures[i]);
        groupMasks.append(m_fixtures[i]->beamMask);
    }
    // Cuts the first mask only, so a row that uses this column needs at least one fixture in its
    // group.
    if (storedMaskLength >= 0)
        groupMasks.first().resize(storedMaskLength);
    m_pShow->selectedFixtures.clear();
    for (int i : selection)
        m_pShow->selectedFixtures.append(m_fixtures[i]);
    // This comes after the masks were copied, so the fixture now differs from what the group
    // holds. Beam 2 starts out false in all three fixtures and becomes true.
    if (changeMaskOf >= 0)
        m_fixtures[changeMaskOf]->beamMask[2] = !m_fixtures[changeMaskOf]->beamMask[2];

    QCOMPARE(m_pShow->IsGroupSelected(groupFixtures, groupMasks), expected);
}

QTEST_GUILESS_MAIN(TestGroup)
#include "tst_group.moc"
