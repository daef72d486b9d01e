/*
 * Checks how a fixture picks the channels it may write and which bytes of the show's work buffers
 * then change. CShowBuilder turns a short layout text into a profile and patches a fixture with
 * it; the writer tests fill the universes with a sentinel, call a writer and compare whole
 * universes, so a stray byte anywhere fails. Beam masks, constructors, start colours, effect level
 * arrays and the lookup of a channel's work byte are tested on their own. The order patch, fill,
 * write, verify matters, because filling wipes whatever was written earlier.
 */
#include <QTest>
#include <cstring>

#include "model/fixture/effectfixture.h"
#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/show.h"
#include "model/iviewitem.h"
#include "showbuilder.h"

namespace {

// Must differ from the bytes the tests write, or an unwanted write of the same value would pass
// unnoticed.
constexpr unsigned char kUntouched = 0x11;
constexpr int kUniverses = 3;

// Every beam of a four-beam bar: a master RGB group, then one RGB group per beam.
const char *const kFourBeamBar = "beams=4 25 26 27 25@0 26@0 27@0 25@1 26@1 27@1 25@2 26@2 27@2 25@3 26@3 27@3";

// Gives a fixture a rectangle fixed at construction, so its position getters can be tested without
// a real view.
class CFixedItem : public IViewItem
{
public:
    explicit CFixedItem(const QRect &r)
        : m_rect(r)
    {}
    QRect ItemRect() const override { return m_rect; }

private:
    QRect m_rect;
};

// Call this after patching and right before the writers under test; it overwrites every byte of
// the kUniverses universes.
void FillUniverses(CShow &show)
{
    for (int u = 0; u < kUniverses; ++u)
        std::memset(show.WorkBuffer(u), kUntouched, CShow::kUniverseSize);
}

// Compares every universe with the sentinel, except `expected` at (u, a).
void VerifyUniverses(CShow &show, int nUniverse, int nAddress, const QByteArray &expected)
{
    // A mismatch is reported for the first wrong byte, and QFAIL returns from this helper only, so
    // the calling test still runs its remaining lines.
    for (int u = 0; u < kUniverses; ++u) {
        QByteArray want(CShow::kUniverseSize, char(kUntouched));
        // `expected` has to end inside the universe. A longer one would make `want` outgrow the
        // buffer, which is why rows near address 511 list just the bytes that fit. An empty one
        // demands that nothing changed.
        if (u == nUniverse)
            want.replace(nAddress, expected.size(), expected);
        const QByteArray got(reinterpret_cast<const char *>(show.WorkBuffer(u)), CShow::kUniverseSize);
        if (got != want) {
            for (int a = 0; a < CShow::kUniverseSize; ++a) {
                if (got[a] != want[a]) {
                    QFAIL(qPrintable(QStringLiteral("universe %1 byte %2: got %3, want %4")
                                         .arg(u)
                                         .arg(a)
                                         .arg(uchar(got[a]))
                                         .arg(uchar(want[a]))));
                }
            }
        }
    }
}

} // namespace

// Tests that need buffers create their own CShow and CShowBuilder, so patches and levels do not
// carry over from one data row to the next.
class TestFixture : public QObject
{
    Q_OBJECT
private slots:
    void beamSelection_data();
    void beamSelection();
    void clickBeam_data();
    void clickBeam();
    void patchConstructor();
    void fileAndChannelConstructors();
    void initColors_data();
    void initColors();
    void colorAndPanTiltWriters_data();
    void colorAndPanTiltWriters();
    void writeChannel_data();
    void writeChannel();
    void flagsWithoutEntriesDoNotCrash();
    void effectFixtureLevels();
    void workLevel_data();
    void workLevel();
    void workLevelOfNothing();
};

// The two checks treat a channel without a beam list differently: the fixture counts it as
// selected whatever its mask says, while the caller's mask must have at least one beam set. With a
// list, both want one listed beam to be set in the mask.
void TestFixture::beamSelection_data()
{
    QTest::addColumn<QByteArray>("beams"); // the channel's beam list
    QTest::addColumn<CBeamMask>("fixtureMask");
    QTest::addColumn<bool>("selected"); // IsChannelSelected
    QTest::addColumn<CBeamMask>("callerMask");
    QTest::addColumn<bool>("inCallerMask"); // IsChannelInBeamMask

    const CBeamMask beam2{false, false, true, false};
    QTest::newRow("no beam list, nothing selected")
        << QByteArray() << CBeamMask{false} << true << CBeamMask{false} << false;
    QTest::newRow("no beam list, caller selects one")
        << QByteArray() << CBeamMask{false} << true << CBeamMask{false, true} << true;
    QTest::newRow("no beam list, empty caller mask") << QByteArray() << CBeamMask{} << true << CBeamMask{} << false;
    // The length is passed along because a beam list may contain byte 0, which would otherwise end
    // the string.
    QTest::newRow("listed beam selected") << QByteArray("\x02", 1) << beam2 << true << beam2 << true;
    QTest::newRow("listed beam not selected") << QByteArray("\x01", 1) << beam2 << false << beam2 << false;
    QTest::newRow("one of several listed beams") << QByteArray("\x00\x02", 2) << beam2 << true << beam2 << true;
    // Listed beams beyond the mask count as not selected; 5 against a mask of two entries must not
    // be read.
    QTest::newRow("index outside the mask")
        << QByteArray("\x05", 1) << CBeamMask{true, true} << false << CBeamMask{true, true} << false;
    QTest::newRow("caller mask shorter than the list")
        << QByteArray("\x02", 1) << beam2 << true << CBeamMask{true} << false;
    // Byte 0xFF is -1 as a signed char and 255 as an unsigned one, and both lie outside the mask.
    QTest::newRow("negative index") << QByteArray("\xFF", 1) << CBeamMask{true, true} << false << CBeamMask{true, true}
                                    << false;
    QTest::newRow("listed beam, empty mask") << QByteArray("\x00", 1) << CBeamMask{} << false << CBeamMask{} << false;
}

void TestFixture::beamSelection()
{
    QFETCH(QByteArray, beams);
    QFETCH(CBeamMask, fixtureMask);
    QFETCH(bool, selected);
    QFETCH(CBeamMask, callerMask);
    QFETCH(bool, inCallerMask);

    CProfileChannel channel;
    channel.baBeams = beams;
    CFixture fixture(0, 0);
    fixture.beamMask = fixtureMask;
    QCOMPARE(fixture.IsChannelSelected(&channel), selected);
    QCOMPARE(IsChannelInBeamMask(&channel, callerMask), inCallerMask);
    // A null channel is refused by both checks, even with a beam set in the caller's mask.
    QVERIFY(!fixture.IsChannelSelected(nullptr));
    QVERIFY(!IsChannelInBeamMask(nullptr, CBeamMask{true}));
}

// The result is the state of the clicked beam after the call, and false for an index outside the
// mask. Clearing the others happens only when a plain click hits a beam that was free.
void TestFixture::clickBeam_data()
{
    QTest::addColumn<CBeamMask>("before");
    QTest::addColumn<int>("beam");
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<bool>("clearOthers");
    QTest::addColumn<bool>("result");
    QTest::addColumn<CBeamMask>("after");

    const CBeamMask beams02{true, false, true, false};
    QTest::newRow("plain click on a free beam clears the others")
        << beams02 << 1 << false << true << true << CBeamMask{false, true, false, false};
    // Keeping the other beams here lets a click on one member of a selection leave that selection
    // whole.
    QTest::newRow("plain click on a selected beam keeps the others")
        << beams02 << 0 << false << true << true << beams02;
    QTest::newRow("band touch adds without clearing")
        << beams02 << 1 << false << false << true << CBeamMask{true, true, true, false};
    QTest::newRow("toggle off a selected beam")
        << beams02 << 2 << true << true << false << CBeamMask{true, false, false, false};
    // With toggle set, clearOthers has no effect: beams 0 and 2 stay and 3 joins them.
    QTest::newRow("toggle on a free beam keeps the others")
        << beams02 << 3 << true << true << true << CBeamMask{true, false, true, true};
    // The mask has four entries, so 3 is the last valid index.
    QTest::newRow("index past the mask changes nothing") << beams02 << 4 << false << true << false << beams02;
    QTest::newRow("negative index changes nothing") << beams02 << -1 << true << true << false << beams02;
    QTest::newRow("empty mask") << CBeamMask{} << 0 << false << true << false << CBeamMask{};
}

void TestFixture::clickBeam()
{
    QFETCH(CBeamMask, before);
    QFETCH(int, beam);
    QFETCH(bool, toggle);
    QFETCH(bool, clearOthers);
    QFETCH(bool, result);
    QFETCH(CBeamMask, after);

    CFixture fixture(0, 0);
    fixture.beamMask = before;
    QCOMPARE(fixture.ClickBeam(beam, toggle, clearOthers), result);
    QCOMPARE(fixture.beamMask, after);
}

// The numbers all differ, so two swapped constructor arguments would show up. Note the order:
// address first, then universe, the reverse of CShowBuilder::Patch.
void TestFixture::patchConstructor()
{
    CShow show;
    CShowBuilder build(show);
    CProfile *pBar = build.Profile(kFourBeamBar);
    CFixedItem item(QRect(QPoint(30, 40), QPoint(89, 59)));
    CFixture fixture(12, 1, 7, 3, "Bar", pBar, true, false, &item);
    QCOMPARE(fixture.nAddress, 12);
    QCOMPARE(fixture.nUniverse, 1);
    QCOMPARE(fixture.nId, 7);
    QCOMPARE(fixture.nMatrixId, 3);
    QCOMPARE(fixture.nCellKey, -1);
    QVERIFY(fixture.bInvPan && !fixture.bInvTilt);
    QVERIFY(!fixture.bDrawPicture && !fixture.bDrawFull);
    // The mask gets one entry per beam of the profile, and none is selected at first.
    QCOMPARE(fixture.beamMask, CBeamMask(4, false));
    QCOMPARE(fixture.GetItemPos(), QPoint(30, 40));
    // A QRect built from two corner points includes the second one, so its right edge is 89 and
    // not 90.
    QCOMPARE(fixture.GetItemRight(), 89);
    // Without an item the getters fall back to zero instead of keeping the last position.
    fixture.SetItem(nullptr);
    QCOMPARE(fixture.GetItemPos(), QPoint(0, 0));
    QCOMPARE(fixture.GetItemRight(), 0);

    // A profile without beams still gives one beam to select.
    CFixture single(0, 0, 1, -1, QString(), build.Profile("7{4:0-255}"), false, false, nullptr);
    QCOMPARE(single.beamMask, CBeamMask{false});
}

void TestFixture::fileAndChannelConstructors()
{
    CShow show;
    CShowBuilder build(show);
    // This constructor takes the two drawing flags and a stored position in place of an item.
    // Negative coordinates are kept as they are.
    CFixture read(5, 2, 9, -1, "Read", build.Profile("1 2"), false, true, true, false, QPoint(-4, 17));
    QVERIFY(read.bDrawPicture);
    QVERIFY(!read.bDrawFull);
    QCOMPARE(QPoint(read.nPosX, read.nPosY), QPoint(-4, 17));
    QCOMPARE(read.pItem, nullptr);
    QVERIFY(read.bInvTilt);

    // The short form makes a bare channel: no profile, ids of -1 and an empty mask, unlike a
    // profile without beams, which gets a mask of one entry.
    CFixture channel(300, 3);
    QCOMPARE(channel.nId, -1);
    QCOMPARE(channel.nMatrixId, -1);
    QCOMPARE(channel.nAddress, 300);
    QCOMPARE(channel.nUniverse, 3);
    QCOMPARE(channel.pProfile, nullptr);
    QVERIFY(channel.strName.isEmpty());
    QVERIFY(channel.beamMask.isEmpty() && channel.masterColors.isEmpty());
    // Writers on a fixture without profile do nothing.
    channel.ApplyColor(1, 2, 3, 4, false);
    channel.ApplyPanTilt(1, 2, 3, 4, true);
}

// Colours are kept per beam only beside a master group. The four-beam bar gives 1 master and 4
// beam colours, while two RGB groups without a master give none of either.
void TestFixture::initColors_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("masterColors");
    QTest::addColumn<int>("beamColors");
    QTest::newRow("master only") << "beams=4 25 26 27" << 1 << 0;
    QTest::newRow("master and per-beam") << kFourBeamBar << 1 << 4;
    QTest::newRow("per-beam only") << "25 26 27 25 26 27" << 0 << 0;
    QTest::newRow("no colour") << "7 1 2" << 0 << 0;
}

void TestFixture::initColors()
{
    QFETCH(QString, layout);
    QFETCH(int, masterColors);
    QFETCH(int, beamColors);
    CShow show;
    CShowBuilder build(show);
    CFixture *pFixture = build.Patch(layout, 0, 0);
    QCOMPARE(pFixture->masterColors.size(), masterColors);
    QCOMPARE(pFixture->beamColors.size(), beamColors);
    // The flags run parallel to beamColors, so both lists need the same length, and no beam starts
    // with its colour set.
    QCOMPARE(pFixture->beamColorSet, QList<bool>(beamColors, false));
    for (const QColor &c : pFixture->masterColors + pFixture->beamColors)
        QCOMPARE(c, QColor(0, 0, 0, 255));
}

// Each row gives four input bytes and the bytes wanted from the address on. The short layouts
// without a beam list are written although their one beam is not selected.
void TestFixture::colorAndPanTiltWriters_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("address");
    QTest::addColumn<CBeamMask>("mask"); // empty: as patched
    QTest::addColumn<bool>("panTilt");   // ApplyPanTilt, else ApplyColor
    QTest::addColumn<bool>("master");
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QByteArray>("expected"); // from the address on; 0x11 = untouched

    const CBeamMask none;
    const CBeamMask beam2{false, false, true, false};
    const QByteArray rgbw = QByteArray::fromHex("0a141e28");
    // CMY channels get 255 minus the colour: red 255, 0, 0 becomes 0, 255, 255. The byte after
    // them stays at the sentinel, as the layout has no white channel.
    QTest::newRow("cmy inverted") << "28 29 30" << 0 << 0 << none << false << false << QByteArray::fromHex("ff000000")
                                  << QByteArray::fromHex("00ffff11");
    // White 200 goes out as 0xc8; inverted like the others it would be 55.
    QTest::newRow("cmy with white: white not inverted")
        << "28 29 30 31" << 1 << 100 << none << false << false << QByteArray::fromHex("ff0000c8")
        << QByteArray::fromHex("00ffffc8");
    QTest::newRow("rgb without white") << "25 26 27" << 2 << 7 << none << false << false << rgbw
                                       << QByteArray::fromHex("0a141e11");
    QTest::newRow("rgbw, white assigned")
        << "25 26 27 31" << 0 << 0 << none << false << false << rgbw << QByteArray::fromHex("0a141e28");
    // Two white channels for one colour group cannot be matched one to one, so neither is written.
    QTest::newRow("rgbw, whites not assigned")
        << "25 26 27 31 31" << 0 << 0 << none << false << false << rgbw << QByteArray::fromHex("0a141e1111");
    // Beam 2 starts 9 bytes in, so its colours land at addresses 29 to 31 and the master group
    // keeps its old bytes.
    QTest::newRow("four beams, per-beam, beam 2 selected") << kFourBeamBar << 0 << 20 << beam2 << false << false << rgbw
                                                           << QByteArray::fromHex("111111"
                                                                                  "111111"
                                                                                  "111111"
                                                                                  "0a141e"
                                                                                  "111111");
    // A master write goes to the master group alone and does not look at the beam mask.
    QTest::newRow("four beams, master, beam 2 selected") << kFourBeamBar << 0 << 20 << beam2 << false << true << rgbw
                                                         << QByteArray::fromHex("0a141e"
                                                                                "111111"
                                                                                "111111"
                                                                                "111111"
                                                                                "111111");
    // This mask has four false entries and is not empty; an empty one would mean the mask as
    // patched.
    QTest::newRow("four beams, per-beam, nothing selected")
        << kFourBeamBar << 0 << 20 << CBeamMask(4, false) << false << false << rgbw
        << QByteArray::fromHex("111111"
                               "111111"
                               "111111"
                               "111111"
                               "111111");
    // Even with all four beams selected, the per-beam form does not fall back to the master group.
    QTest::newRow("per-beam call on master-only colour") << "beams=4 25 26 27" << 0 << 0 << CBeamMask(4, true) << false
                                                         << false << rgbw << QByteArray::fromHex("111111");
    // Red and green fill bytes 510 and 511. Blue and white are dropped and must not appear at the
    // start of universe 2.
    QTest::newRow("rgbw at 510 stops at the universe end")
        << "25 26 27 31" << 1 << 510 << none << false << false << rgbw << QByteArray::fromHex("0a14");

    const QByteArray panTilt = QByteArray::fromHex("0a140102"); // pan, tilt, fine pan, fine tilt
    // Each + adds a fine byte right behind its coarse one, so the output order is pan, fine pan,
    // tilt, fine tilt, unlike the order of the input.
    QTest::newRow("16-bit pan and tilt") << "1+ 2+" << 0 << 0 << none << true << false << panTilt
                                         << QByteArray::fromHex("0a011402");
    QTest::newRow("tilt before pan") << "2 1" << 0 << 0 << none << true << false << panTilt
                                     << QByteArray::fromHex("140a");
    // Fine bytes are written for the whole fixture or not at all. Group 1 has no fine tilt, so
    // beam 0 loses its fine bytes too, although its own set is complete.
    QTest::newRow("one of two groups lacks fine tilt: coarse only")
        << "beams=2 1+@0 2+@0 1+@1 2@1" << 0 << 0 << CBeamMask{true, true} << true << false << panTilt
        << QByteArray::fromHex("0a111411"
                               "0a1114");
    // Beam 0 is off, so its two bytes stay and only those of beam 1 change.
    QTest::newRow("pan/tilt under a beam mask") << "beams=2 1@0 2@0 1@1 2@1" << 0 << 0 << CBeamMask{false, true} << true
                                                << false << panTilt << QByteArray::fromHex("11110a14");
    QTest::newRow("master pan/tilt on a two-beam head") << "beams=2 1 2 1@0 2@0" << 0 << 0 << CBeamMask{false, false}
                                                        << true << true << panTilt << QByteArray::fromHex("0a141111");
    // The coarse and fine pan bytes fill 510 and 511, and nothing of tilt is left to write.
    QTest::newRow("16-bit pan/tilt at 510 stops at the universe end")
        << "1+ 2+" << 2 << 510 << none << true << false << panTilt << QByteArray::fromHex("0a01");
}

void TestFixture::colorAndPanTiltWriters()
{
    QFETCH(QString, layout);
    QFETCH(int, universe);
    QFETCH(int, address);
    QFETCH(CBeamMask, mask);
    QFETCH(bool, panTilt);
    QFETCH(bool, master);
    QFETCH(QByteArray, values);
    QFETCH(QByteArray, expected);

    CShow show;
    CShowBuilder build(show, kUniverses);
    CFixture *pFixture = build.Patch(layout, universe, address);
    // Set before filling and writing, since the writers read the mask when they are called.
    if (!mask.isEmpty())
        pFixture->beamMask = mask;
    FillUniverses(show);
    // The cast keeps bytes from 0x80 up positive: 0xff must arrive as 255 and not as -1.
    const auto v = [&](int i) { return uchar(values[i]); };
    if (panTilt)
        pFixture->ApplyPanTilt(v(0), v(1), v(2), v(3), master);
    else
        pFixture->ApplyColor(v(0), v(1), v(2), v(3), master);
    VerifyUniverses(show, universe, address, expected);
}

// Writing one channel follows the same selection rule as IsChannelSelected: no beam list means
// written, a beam list needs a selected beam.
void TestFixture::writeChannel_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("address");
    QTest::addColumn<CBeamMask>("mask");
    QTest::addColumn<QByteArray>("expected"); // after writing 0xAB to every channel

    QTest::newRow("no beams, its one beam unselected")
        << "7{4:0-255}" << 0 << CBeamMask{false} << QByteArray::fromHex("ab");
    // The first channel belongs to the selected beam 0, the second to the unselected beam 1, and
    // the third to no beam, which gives ab, 11, ab.
    QTest::newRow("per-beam dimmers, beam 0 selected")
        << "beams=2 7@0 7@1 7" << 3 << CBeamMask{true, false} << QByteArray::fromHex("ab11ab");
    // The limit is tested per channel: from 510 two of the four fit, from 511 just one.
    QTest::newRow("four channels at 510") << "7 7 7 7" << 510 << CBeamMask{false} << QByteArray::fromHex("abab");
    QTest::newRow("four channels at 511") << "7 7 7 7" << 511 << CBeamMask{false} << QByteArray::fromHex("ab");
}

void TestFixture::writeChannel()
{
    QFETCH(QString, layout);
    QFETCH(int, address);
    QFETCH(CBeamMask, mask);
    QFETCH(QByteArray, expected);

    CShow show;
    CShowBuilder build(show, kUniverses);
    // The last universe, so that a write past it would also leave the buffer.
    CFixture *pFixture = build.Patch(layout, kUniverses - 1, address);
    pFixture->beamMask = mask;
    FillUniverses(show);
    for (const CProfileChannel *pChannel : pFixture->pProfile->modes[0])
        pFixture->WriteChannel(pChannel, 0xAB);
    VerifyUniverses(show, kUniverses - 1, address, expected);
}

void TestFixture::flagsWithoutEntriesDoNotCrash()
{
    // Flags can be set while group entries are missing; the writers check
    // each entry before use.
    CShow show;
    CShowBuilder build(show, kUniverses);
    // With the beams= prefix, pan, tilt and the colours are master channels, which is why the
    // writers below are called with master set.
    CFixture *pFixture = build.Patch("beams=2 1 2 25 26 27", 0, 0);
    CProfile *pProfile = pFixture->pProfile;
    QCOMPARE(pProfile->nMasterPanTiltGroups, 1);
    // value(0) gives null both for a null entry and for a list that is too short, so this holds
    // however the missing fine channel is recorded.
    QCOMPARE(pProfile->masterPanFine.value(0), nullptr);
    // The flags are forced on by hand, against what the layout provides, to reach the per-entry
    // checks.
    pProfile->bFinePanTilt = true;
    pProfile->bWhites = true;
    FillUniverses(show);
    pFixture->ApplyPanTilt(10, 20, 1, 2, true);
    pFixture->ApplyColor(30, 40, 50, 60, true);
    // The five coarse bytes are 10, 20, 30, 40 and 50 in hex; the fine values 1 and 2 and the
    // white value 60 have no channel and vanish.
    VerifyUniverses(show, 0, 0, QByteArray::fromHex("0a141e2832"));

    // A fixture whose address lies outside the universe writes nothing.
    CFixture *pStray = build.Patch("1 2", 0, 600);
    FillUniverses(show);
    pStray->ApplyPanTilt(10, 20, 1, 2, false);
    // Pan and tilt would fall at -5 and -4, both before the first byte.
    CFixture *pNegative = build.Patch("1 2", 0, -5);
    pNegative->ApplyPanTilt(10, 20, 1, 2, false);
    // Universes count from 0, so index kUniverses is the first one that does not exist.
    CFixture *pNoUniverse = build.Patch("1 2", kUniverses, 0);
    pNoUniverse->ApplyPanTilt(10, 20, 1, 2, false);
    // One fill and one comparison serve all three fixtures, because none of them may change a
    // byte.
    VerifyUniverses(show, 0, 0, QByteArray());
}

void TestFixture::effectFixtureLevels()
{
    CFixture fixture(0, 0);
    CEffectFixture target(&fixture, 2);
    QCOMPARE(target.pFixture, &fixture);
    QCOMPARE(target.nBeam, 2);
    // There is no storage until Resize is called, so the level pointers are null and must not be
    // used before that.
    QCOMPARE(target.pCoarse, nullptr);
    QVERIFY(target.baCoarse.isEmpty() && target.baFine.isEmpty());
    target.Resize(3);
    QCOMPARE(target.baCoarse, QByteArray(3, '\0'));
    // The pointers lead straight into the byte arrays, so a level written through one is read back
    // from the other.
    target.pCoarse[2] = 200;
    target.pFine[0] = 7;
    QCOMPARE(uchar(target.baCoarse[2]), 200);
    QCOMPARE(uchar(target.baFine[0]), 7);
    // Growing keeps the old levels and adds zeros. It may also move the storage, so pointers have
    // to be taken again from the object after a resize.
    target.Resize(5);
    QCOMPARE(uchar(target.pCoarse[2]), 200);
    QCOMPARE(target.pCoarse[4], 0);
    // Size 0 returns the pointers to null, as before the first Resize.
    target.Resize(0);
    QCOMPARE(target.pCoarse, nullptr);
    QCOMPARE(target.pFine, nullptr);
}

// A channel's byte is the fixture address plus its number in the mode, valid from 0 to 511: 500 +
// 11 = 511 is the last one, and 500 + 12 gives no byte.
void TestFixture::workLevel_data()
{
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("channel"); // the channel's number within the mode
    QTest::addColumn<int>("offset");  // into the universe; -1: no byte

    QTest::newRow("first byte") << 0 << 0 << 0 << 0;
    QTest::newRow("last byte") << 1 << 500 << 11 << 511;
    QTest::newRow("past the universe") << 1 << 500 << 12 << -1;
    // The sum decides, not the address alone: -3 + 2 = -1 is still outside.
    QTest::newRow("before the universe") << 0 << -3 << 2 << -1;
    QTest::newRow("middle") << 3 << 100 << 5 << 105;
    QTest::newRow("universe not allocated") << 4 << 0 << 0 << -1;
    QTest::newRow("negative universe") << -1 << 0 << 0 << -1;
}

void TestFixture::workLevel()
{
    QFETCH(int, universe);
    QFETCH(int, address);
    QFETCH(int, channel);
    QFETCH(int, offset);

    CShow show;
    // Four universes make index 3 valid and 4 the first one out of range.
    CShowBuilder build(show, 4);
    CFixture *pFixture = build.Patch("7 7 7 7 7 7 7 7 7 7 7 7 7", universe, address);
    const CProfileChannel *pChannel = pFixture->pProfile->modes[0].at(channel);
    // Confirms that a channel's number equals its position in the mode, which the offsets in the
    // rows rely on.
    QCOMPARE(pChannel->nNumber, channel);

    unsigned char *pLevel = show.WorkLevel(pFixture, pChannel);
    // These rows leave before WorkBuffer is called, since the universe itself may be out of range.
    if (offset < 0) {
        QCOMPARE(pLevel, nullptr);
        return;
    }
    QCOMPARE(pLevel, show.WorkBuffer(universe) + offset);
    // The writers of the fixture and every reader meet at the same byte.
    pFixture->WriteChannel(pChannel, 0xAB);
    QCOMPARE(*pLevel, uchar(0xAB));
}

// Either argument may be null, and the lookup then returns null as it does for a byte out of
// range, so callers have one case to test.
void TestFixture::workLevelOfNothing()
{
    CShow show;
    CShowBuilder build(show, 4);
    CFixture *pFixture = build.Patch("7 7", 0, 0);
    QCOMPARE(show.WorkLevel(pFixture, nullptr), nullptr);
    QCOMPARE(show.WorkLevel(nullptr, pFixture->pProfile->modes[0].at(0)), nullptr);
}

// No GUI application is started; the QRect, QPoint and QColor used here are plain values that work
// without one.
QTEST_GUILESS_MAIN(TestFixture)
#include "tst_fixture.moc"
