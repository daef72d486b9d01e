/*
 * Checks the show as the holder of the loaded project: its universes and buffers, the patched
 * fixtures and the ways to find them, the project settings, and how all of this is cleared. A show
 * registers itself globally while it exists, so each test that needs one builds its own and lets
 * it go at the end. Buffers exist only after a separate allocation, which has to come before any
 * work on channels. A recording host shows which notifications the show sends, and a test peer
 * sets state that has no public setter.
 */
#include <QTest>
#include <memory>
#include <climits>
#include <cstring>

#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/show/group.h"
#include "model/show/sceneplayer.h"
#include "model/show/show.h"
#include "recordinghost.h"
#include "showbuilder.h"
#include "showtestpeer.h"
#include "model/show/fixtureswindowlock.h"

using IntList = QList<int>;

class TestShow : public QObject
{
    Q_OBJECT
private slots:
    void constructionAndRegistration();
    void usedUniverseCount_data();
    void usedUniverseCount();
    void palette_data();
    void palette();
    void clearWorkBuffersLeavesInactiveUniverses();
    void sortFixturesIsStable();
    void channelFixtureMakesUniverseActive();
    void channelFixtureMadeOnce();
    void channelFixtureOutside_data();
    void channelFixtureOutside();
    void addFixtureAndFind();
    void clearEmptiesEverything();
    void clearDeletesEachProfileOnce_data();
    void clearDeletesEachProfileOnce();
    void newShowRefreshesViews();
    void fixturesWindowLock();
    void artNetChoice_data();
    void artNetChoice();
    void snapshotCopiesWorkingUniverses();
};

void TestShow::constructionAndRegistration()
{
    // The global pointer follows the object's life: null before, the show itself inside the block,
    // and null again once the block has destroyed it.
    QCOMPARE(GetShow(), nullptr);
    {
        CShow show;
        QCOMPARE(GetShow(), &show);
        QCOMPARE(show.nUniverses, 4);
        QCOMPARE(show.WorkBuffer(0), nullptr); // nothing before allocation
        QCOMPARE(show.liveControl.nSpeedMaster, 50);
        QCOMPARE(show.liveControl.nLevelMaster, 50);
        QCOMPARE(show.pDefaultStartScene, nullptr);
        QCOMPARE(show.fViewScale, 1.0f);
        QVERIFY(show.viewRect.isNull());
        QCOMPARE(show.backgroundColor, QColor(255, 255, 255));
        for (int nState : show.selectionKinds.states)
            QCOMPARE(nState, int(CSelectionKinds::Unused));

        show.AllocUniverses(6);
        QCOMPARE(show.nUniverses, 6);
        for (int u = 0; u < 6; ++u) {
            QVERIFY(show.WorkBuffer(u));
            QVERIFY(!show.IsUniverseActive(u));
            QCOMPARE(show.WorkBuffer(u)[511], 0);
            QCOMPARE(show.OutputBuffer(u)[0], 0);
        }
        // Indexes outside 0 to 5 give null instead of a pointer past the buffers.
        QCOMPARE(show.WorkBuffer(6), nullptr);
        QCOMPARE(show.WorkBuffer(-1), nullptr);
    }
    QCOMPARE(GetShow(), nullptr);
}

void TestShow::usedUniverseCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<IntList>("active");
    QTest::addColumn<int>("expected");
    // The result is the highest active universe plus one, but at least 4. Universes 0 to 2 alone
    // would give 3, so the lower limit applies.
    QTest::newRow("only 0-2 active") << 8 << IntList{0, 1, 2} << 4;
    QTest::newRow("count of 4") << 4 << IntList{0, 3} << 4;
    // The lower limit holds even above the number of allocated universes: 2 exist and 4 are
    // reported.
    QTest::newRow("count below 4") << 2 << IntList{1} << 4;
    // Gaps do not matter: universe 5 is active, so the count is 5 + 1 = 6 although 1 to 4 are
    // idle.
    QTest::newRow("5 active, 6 and 7 not") << 8 << IntList{0, 5} << 6;
    QTest::newRow("last one active") << 8 << IntList{7} << 8;
    QTest::newRow("nothing active") << 8 << IntList{} << 4;
}

void TestShow::usedUniverseCount()
{
    QFETCH(int, count);
    QFETCH(IntList, active);
    QFETCH(int, expected);
    CShow show;
    show.AllocUniverses(count);
    for (int u : active)
        show.SetUniverseActive(u, true);
    QCOMPARE(show.GetUsedUniverseCount(), expected);
}

void TestShow::palette_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("expected");
    const QColor entry0(138, 168, 228);
    QTest::newRow("negative") << -1 << entry0;
    // A negative index gives entry 0 and does not wrap. INT_MIN has no positive counterpart in an
    // int, so negating the index first would overflow.
    QTest::newRow("most negative") << INT_MIN << entry0;
    QTest::newRow("first") << 0 << entry0;
    QTest::newRow("last") << 6 << QColor(247, 182, 131);
    // There are seven entries: 7 % 7 = 0 and 9 % 7 = 2.
    QTest::newRow("wraps at 7") << 7 << entry0;
    QTest::newRow("9 is entry 2") << 9 << QColor(240, 158, 159);
}

void TestShow::palette()
{
    QFETCH(int, index);
    QFETCH(QColor, expected);
    const QColor color = CShow::GetPaletteColor(index);
    QCOMPARE(color, expected);
    QCOMPARE(color.alpha(), 255);
}

void TestShow::clearWorkBuffersLeavesInactiveUniverses()
{
    CShow show;
    show.AllocUniverses(4);
    show.SetUniverseActive(0, true);
    show.WorkBuffer(0)[100] = 7;
    show.WorkBuffer(1)[100] = 9;
    show.ClearWorkBuffers();
    QCOMPARE(show.WorkBuffer(0)[100], 0);
    QCOMPARE(show.WorkBuffer(1)[100], 9);
}

void TestShow::sortFixturesIsStable()
{
    CShow show;
    show.AllocUniverses(4);
    // Each pair is universe, address, while AddFixture() takes the address first. The ids follow
    // the order here, 1 to 4.
    const int place[][2] = {{1, 10}, {0, 20}, {1, 5}, {0, 20}};
    for (int i = 0; i < 4; ++i)
        show.AddFixture(place[i][1], place[i][0], i + 1, -1, QString(), nullptr, false, false, nullptr);
    show.SortFixtures();
    // Sorting goes by universe, then by address: ids 2 and 4 at (0, 20), id 3 at (1, 5), id 1 at
    // (1, 10).
    IntList ids;
    for (const CFixture *pFixture : show.fixtures)
        ids.append(pFixture->nId);
    // The two fixtures at (0, 20) keep their order.
    QCOMPARE(ids, (IntList{2, 4, 3, 1}));
}

void TestShow::channelFixtureMakesUniverseActive()
{
    CShow show;
    show.AllocUniverses(4);
    show.GetChannelFixture(2, 7);
    // Both flags are set wrong by hand, so the update has to derive them from what is in use. The
    // single channel in universe 2 is enough to make it active again; nothing uses universe 3.
    show.SetUniverseActive(2, false);
    show.SetUniverseActive(3, true);
    show.UpdateActiveUniverses(false);
    QVERIFY(show.IsUniverseActive(2));
    QVERIFY(!show.IsUniverseActive(3));
}

void TestShow::channelFixtureMadeOnce()
{
    CShow show;
    show.AllocUniverses(4);
    CFixture *pFirst = show.GetChannelFixture(1, 511);
    QVERIFY(pFirst);
    QVERIFY(show.IsUniverseActive(1));
    QCOMPARE(show.GetChannelFixture(1, 511), pFirst);
    QCOMPARE(show.channelFixtures.size(), 1);
    QCOMPARE(show.ChannelFixtureAt(1, 511), pFirst);
    // A channel fixture stands for one bare channel: it has no profile and no beams, and holds -1
    // where a patched fixture carries its ids.
    QCOMPARE(pFirst->nId, -1);
    QCOMPARE(pFirst->nMatrixId, -1);
    QCOMPARE(pFirst->nAddress, 511);
    QCOMPARE(pFirst->nUniverse, 1);
    QCOMPARE(pFirst->nCellKey, -1);
    QCOMPARE(pFirst->pProfile, nullptr);
    QVERIFY(pFirst->beamMask.isEmpty());
}

void TestShow::channelFixtureOutside_data()
{
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("address");
    // Valid universes are 0 to 3 and valid addresses 0 to 511, so each row lies one step outside a
    // limit.
    QTest::newRow("universe -1") << -1 << 0;
    QTest::newRow("universe = count") << 4 << 0;
    QTest::newRow("address 512") << 0 << 512;
    QTest::newRow("address -1") << 0 << -1;
}

void TestShow::channelFixtureOutside()
{
    QFETCH(int, universe);
    QFETCH(int, address);
    CShow show;
    // The universe count is 4 from the start, yet without buffers the request has to fail.
    QCOMPARE(show.GetChannelFixture(0, 0), nullptr); // no universes yet
    show.AllocUniverses(4);
    QCOMPARE(show.GetChannelFixture(universe, address), nullptr);
    QVERIFY(show.channelFixtures.isEmpty());
    // A refused request must leave no trace, so no universe may have become active.
    for (int u = 0; u < 4; ++u)
        QVERIFY(!show.IsUniverseActive(u));
}

void TestShow::addFixtureAndFind()
{
    CShow show;
    CShowBuilder build(show);
    CProfile *pProfile = build.Profile("1 2");
    CFixture *pPlain = show.AddFixture(0, 0, 5, -1, "A", pProfile, false, false, nullptr);
    QVERIFY(!show.HasInvertedFixtures());
    // The second of the two flags alone is enough to list the fixture as inverted.
    CFixture *pTilted = show.AddFixture(2, 0, 6, -1, "B", pProfile, false, true, nullptr);
    QVERIFY(show.HasInvertedFixtures());
    QCOMPARE(show.InvertedFixtures(), QList<CFixture *>{pTilted});
    QCOMPARE(show.FindFixture(5), pPlain);
    QCOMPARE(show.FindFixture(6), pTilted);
    QCOMPARE(show.FindFixture(7), nullptr);
    CFixtureMatrix *pMatrix = show.AddMatrix(pProfile, 3, 2, 2, nullptr);
    QCOMPARE(show.FindMatrix(3), pMatrix);
    QCOMPARE(show.FindMatrix(0), nullptr);
}

// The state that Clear() must empty is filled first, partly through the test peer. Anything it
// forgets shows up afterwards as a list that is not empty, a flag still set or a pointer to a
// deleted object.
void TestShow::clearEmptiesEverything()
{
    CShow show;
    CShowBuilder build(show, 4);
    CProfile *pRgb = build.Profile("25 26 27");
    CFixture *pFixture = build.Patch(pRgb, 1, 10);
    show.AddFixture(20, 1, 50, -1, "inverted", pRgb, true, false, nullptr);
    build.Matrix(build.Profile("beams=2 25@0 26@0 27@0 25@1 26@1 27@1"), 2, 2, 2, 0);
    build.Group("F1", {pFixture});
    show.selectedMatrices = show.matrices;
    show.pendingFixtures.append(new CProfile());
    show.GetChannelFixture(3, 200);
    CShowTestPeer::ChannelOverrides(show).append(CChannelOverride{0, 5, 255});
    show.deviceConfigRows.append(CDeviceConfigRow{});
    QVERIFY(show.SetArtNetMode(2));
    QVERIFY(show.SetArtNetAddress(QStringLiteral("127.0.0.1")));
    // The summary points to a fixture and a profile that go with the patch, so both pointers must
    // be reset along with the flags.
    show.selectionKinds.pFirstFixture = pFixture;
    show.selectionKinds.pFirstProfile = pRgb;
    show.selectionKinds.bHasBeamColor = true;
    // Players made by hand, as a live show would have them.
    CShowTestPeer::Player(show) = new CScenePlayer(nullptr, show.nUniverses);
    CShowTestPeer::ProgramPlayers(show).append(new CScenePlayer(nullptr, show.nUniverses));
    CShowTestPeer::ProgramPlayers(show).append(new CScenePlayer(nullptr, show.nUniverses));
    CShowTestPeer::StopQueue(show).append(nullptr);
    CShowTestPeer::SetStopPending(show, true, true);
    CShowTestPeer::SetPlaying(show, true);
    show.SetPaused(true);
    show.liveControl.nLevelMaster = 80;
    show.fViewScale = 2.5f;
    show.WorkBuffer(1)[10] = 200;
    show.WorkBuffer(0)[511] = 1; // universe 0 is not active

    show.Clear();

    QVERIFY(show.fixtures.isEmpty());
    QVERIFY(show.matrices.isEmpty());
    QVERIFY(show.groups.isEmpty());
    QVERIFY(show.loadedProfiles.isEmpty());
    QVERIFY(show.pendingFixtures.isEmpty());
    QVERIFY(show.channelFixtures.isEmpty());
    QVERIFY(show.InvertedFixtures().isEmpty());
    QVERIFY(!show.HasInvertedFixtures());
    QVERIFY(show.selectedFixtures.isEmpty());
    QVERIFY(show.selectedMatrices.isEmpty());
    QVERIFY(show.scenes.isEmpty());
    QVERIFY(show.programs.isEmpty());
    QVERIFY(show.stepClipboard.isEmpty());
    QCOMPARE(show.pSceneClipboard, nullptr);
    QVERIFY(show.ChannelOverrides().isEmpty());
    QVERIFY(show.deviceConfigRows.isEmpty());
    QCOMPARE(show.ArtNetMode(), 0);
    QVERIFY(show.ArtNetAddress().isEmpty());
    // Besides the list, the lookup by channel must be empty as well. All 4 * 512 = 2048 places are
    // checked, since a stale one would still point to a deleted fixture.
    for (int u = 0; u < 4; ++u) {
        for (int a = 0; a < 512; ++a)
            QCOMPARE(show.ChannelFixtureAt(u, a), nullptr);
    }
    QCOMPARE(show.Player(), nullptr);
    QVERIFY(show.ProgramPlayers().isEmpty());
    QVERIFY(show.StopQueue().isEmpty());
    QVERIFY(!show.IsStopPending() && !show.StopsProgramsToo());
    QVERIFY(!show.IsPlaying() && !show.IsBusy() && !show.IsPaused());
    QCOMPARE(show.selectionKinds.pFirstFixture, nullptr);
    QCOMPARE(show.selectionKinds.pFirstProfile, nullptr);
    QVERIFY(!show.selectionKinds.bHasBeamColor);
    // Work buffers of active universes are zeroed; the rest stays.
    QCOMPARE(show.WorkBuffer(1)[10], 0);
    QCOMPARE(show.WorkBuffer(0)[511], 1);
    // Universe 1 stays active although nothing is patched there any more, and the live control and
    // view scale keep their values: Clear() removes the project's content, not these settings.
    QVERIFY(show.IsUniverseActive(1));
    QCOMPARE(show.liveControl.nLevelMaster, 80);
    QCOMPARE(show.fViewScale, 2.5f);

    // The cleared show takes a new patch.
    QVERIFY(show.GetChannelFixture(3, 200));
    QCOMPARE(show.channelFixtures.size(), 1);
}

void TestShow::clearDeletesEachProfileOnce_data()
{
    QTest::addColumn<bool>("bLoaded");
    QTest::addColumn<bool>("bPending");
    // The add-fixtures dialog puts what it makes into both lists.
    QTest::newRow("loaded and pending") << true << true;
    QTest::newRow("pending only") << false << true;
    QTest::newRow("loaded only") << true << false;
}

void TestShow::clearDeletesEachProfileOnce()
{
    QFETCH(bool, bLoaded);
    QFETCH(bool, bPending);
    CShow show;
    // pOther is in both lists in every row, while pProfile is in one or both. In the first row the
    // lists hold the two in opposite order, so matching them by position would not find the
    // duplicates.
    CProfile *pProfile = new CProfile();
    CProfile *pOther = new CProfile();
    show.loadedProfiles.append(pOther);
    if (bLoaded)
        show.loadedProfiles.append(pProfile);
    if (bPending)
        show.pendingFixtures.append(pProfile);
    // A second pending profile that the loaded list also holds, behind it.
    show.pendingFixtures.append(pOther);

    // Under the address checker a second delete of either profile aborts.
    show.Clear();

    QVERIFY(show.loadedProfiles.isEmpty());
    QVERIFY(show.pendingFixtures.isEmpty());
}

void TestShow::newShowRefreshesViews()
{
    CRecordingHost host;
    CShow show;
    show.SetHost(&host);
    show.AllocUniverses(4);
    show.AddFixture(0, 2, 1, -1, QString(), nullptr, false, false, nullptr);
    show.NewShow();
    // The list must match exactly: a new show refreshes the views once and sends the host nothing
    // else, not even a request to save.
    QCOMPARE(host.Names(), QStringList{"RefreshAllViews"});
    QVERIFY(show.fixtures.isEmpty());
    QVERIFY(!show.IsUniverseActive(2));
}

// The project's Art-Net choice: a change asks for a save, a value the file
// could not keep changes nothing.
void TestShow::artNetChoice_data()
{
    QTest::addColumn<int>("nMode");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("bTaken");
    QTest::addColumn<int>("nModified");
    // nModified counts the requests to save, one for each setter that changed something. Every row
    // starts from mode 1 and the same address, so repeating both asks for none.
    QTest::newRow("same mode, same address") << 1 << QStringLiteral("127.0.0.1") << true << 0;
    QTest::newRow("other mode") << 2 << QStringLiteral("127.0.0.1") << true << 1;
    QTest::newRow("other address") << 1 << QStringLiteral("127.0.0.2") << true << 1;
    // An empty address is accepted as a value. Both setters change something here, hence two
    // requests.
    QTest::newRow("both changed") << 0 << QString() << true << 2;
    // The rows accept modes 0 to 2 and refuse 3 and -1. A refusal affects only its own setter: the
    // unchanged address is still accepted, but bTaken needs both.
    QTest::newRow("mode out of range") << 3 << QStringLiteral("127.0.0.1") << false << 0;
    QTest::newRow("negative mode") << -1 << QStringLiteral("127.0.0.1") << false << 0;
    QTest::newRow("not an address") << 1 << QStringLiteral("eth0") << false << 0;
}

void TestShow::artNetChoice()
{
    QFETCH(int, nMode);
    QFETCH(QString, address);
    QFETCH(bool, bTaken);
    QFETCH(int, nModified);
    CRecordingHost host;
    CShow show;
    show.SetHost(&host);
    QVERIFY(show.SetArtNetMode(1));
    QVERIFY(show.SetArtNetAddress(QStringLiteral("127.0.0.1")));
    // The two setup calls asked for saves themselves, so the recorder is emptied before the
    // counting starts.
    host.Reset();

    // Each setter runs in its own statement, because inside the && below the second would be
    // skipped once the first had refused.
    const bool bMode = show.SetArtNetMode(nMode);
    const bool bAddress = show.SetArtNetAddress(address);
    QCOMPARE(bMode && bAddress, bTaken);
    QCOMPARE(host.Count(QStringLiteral("SetModified")), nModified);
    QCOMPARE(show.ArtNetMode(), bMode ? nMode : 1);
    QCOMPARE(show.ArtNetAddress(), bAddress ? address : QStringLiteral("127.0.0.1"));
}

void TestShow::fixturesWindowLock()
{
    CRecordingHost host;
    CShow show;
    show.SetHost(&host);
    {
        // A new editor's lock may come before the old one's goes: the
        // window stays locked until the last lock ends.
        auto pOld = std::make_unique<CFixturesWindowLock>(show);
        const CFixturesWindowLock newer(show);
        QVERIFY(show.IsFixturesWindowLocked());
        // The old lock ends before the newer one, against the order of their creation, which is
        // why it is held by a pointer.
        pOld.reset();
        QVERIFY(show.IsFixturesWindowLocked());
    }
    QVERIFY(!show.IsFixturesWindowLocked());
    // Locks are counted, and only the first and the last reach the host: two overlapping locks
    // give one call each way.
    QCOMPARE(host.Names(), (QStringList{"DisableFixturesEditing", "EnableFixturesEditing"}));

    // Without a host the built-in one answers, silently.
    show.SetHost(nullptr);
    QVERIFY(show.Host());
    const CFixturesWindowLock lock(show);
    QVERIFY(!show.Host()->IsProgramsTabCurrent());
    // These are still the two calls from before; the last lock went to the built-in host and not
    // to the recorder.
    QCOMPARE(host.calls.size(), 2);
}

void TestShow::snapshotCopiesWorkingUniverses()
{
    CShow show;
    show.AllocUniverses(2);
    show.WorkBuffer(0)[0] = 11;
    show.WorkBuffer(1)[511] = 22;
    // A player for more universes than the show has copies what exists.
    CScenePlayer player(nullptr, 3);
    // The show has no third universe to copy from, so a pattern is laid there to tell untouched
    // bytes from copied or zeroed ones.
    std::memset(player.WritableSnapshot(2), 0x5A, 512);
    player.TakeSnapshot();
    QCOMPARE(player.Snapshot(0)[0], 11);
    QCOMPARE(player.Snapshot(1)[511], 22);
    QCOMPARE(player.Snapshot(2)[0], 0x5A);
    // The player was made for 3 universes, so its snapshots are 0 to 2 and an index outside that
    // gives null.
    QCOMPARE(player.Snapshot(3), nullptr);
    QCOMPARE(player.Snapshot(-1), nullptr);
}

QTEST_GUILESS_MAIN(TestShow)
#include "tst_show.moc"
