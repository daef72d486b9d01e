/*
 * Checks the ProfileBeams functions directly on profiles built from short layout strings, without
 * opening a dialog. In those strings a number is a channel type, "+" makes a coarse and fine pair
 * of channels, "@" gives the beam list and "|" starts another mode. The helpers turn the beam
 * lists of a whole mode into one line of text, so a single comparison covers each channel and a
 * failure prints both lines. The functions under test change the profile in place, so each test
 * calls them first and reads the profile afterwards.
 */
#include <QtTest>

#include "fixture_ui/profilebeams.h"
#include "model/profile/beampos.h"
#include "model/profile/profile.h"
#include "profilebuilder.h"

// The beams the profile editor derives from a profile's channels, the
// default layout of its preview cells and what a save stores of them.

namespace {

// Each channel's beam list, "-" for an empty one (every beam).
QString BeamLists(const CProfile &profile)
{
    // Only the current mode is read, one token per channel: beam bytes 0 and 1 give "0,1".
    QStringList lists;
    for (const CProfileChannel *pChannel : profile.modes[profile.nCurrentMode]) {
        QStringList beams;
        // Going through uchar keeps a byte of 128 or more from printing as a negative number where
        // char is signed.
        for (char c : pChannel->baBeams)
            beams << QString::number(uchar(c));
        lists << (beams.isEmpty() ? QStringLiteral("-") : beams.join(QLatin1Char(',')));
    }
    return lists.join(QLatin1Char(' '));
}

QString Repeat(const QString &strToken, int n)
{
    QStringList tokens;
    for (int i = 0; i < n; ++i)
        tokens << strToken;
    return tokens.join(QLatin1Char(' '));
}

// The last number is repeated nThenRepeat more times: Counting(0, 7, 4) gives 0 to 7 and then four
// more 7s, twelve tokens.
QString Counting(int nFrom, int nTo, int nThenRepeat = 0)
{
    QStringList tokens;
    for (int i = nFrom; i <= nTo; ++i)
        tokens << QString::number(i);
    for (int i = 0; i < nThenRepeat; ++i)
        tokens << QString::number(nTo);
    return tokens.join(QLatin1Char(' '));
}

// "0 0 0 1 1 1 ...": n triples, the k-th on beam k.
QString Triples(int n)
{
    QStringList tokens;
    for (int k = 0; k < n; ++k)
        tokens << QString::number(k) << QString::number(k) << QString::number(k);
    return tokens.join(QLatin1Char(' '));
}

} // namespace

class TestProfileBeams : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds the rows of a test through the slot named after it with "_data" added, so the
    // two must be renamed together.
    void autoAssign_data();
    void autoAssign();
    void defaultLayoutFillsRowsOfTen();
    void storedCells_data();
    void storedCells();
    void restoreBeamsPutsBackEveryList();
    void indexesFollowLinksInEveryMode();
};

void TestProfileBeams::autoAssign_data()
{
    QTest::addColumn<QString>("strLayout");
    QTest::addColumn<int>("nBoxIndex");
    QTest::addColumn<int>("nBeams");
    QTest::addColumn<QString>("strBeams");
    QTest::addColumn<int>("nRaisedIndex");

    // The last channel starts on beam 3 and must end with an empty list, so old assignments are
    // replaced, not kept.
    QTest::newRow("eight rgb and a dimmer") << Repeat(QStringLiteral("25 26 27"), 8) + QStringLiteral(" 7@3") << 0 << 8
                                            << Triples(8) + QStringLiteral(" -") << 7;
    // Both halves of each pair lose their list too, which makes six empty lists from four tokens.
    QTest::newRow("one of each type serves every beam") << "1+@0 2+@1 7@0 15@2" << 0 << 1 << "- - - - - -" << 0;
    // Twelve channels of type 26 do not raise the count above the eight of type 25; the four left
    // over stay on the last beam, 7.
    QTest::newRow("uncounted green follows the red count")
        << Repeat(QStringLiteral("26"), 12) + QLatin1Char(' ') + Repeat(QStringLiteral("25"), 8) << 0 << 8
        << Counting(0, 7, 4) + QLatin1Char(' ') + Counting(0, 7) << 7;
    QTest::newRow("fine halves share their coarse rank") << "1+ 1+" << 0 << 2 << "0 0 1 1" << 1;
    // Here the count is 0, yet the channels get beam 0 instead of an empty list, and the index 3
    // stays as it was.
    QTest::newRow("no counted type") << "8@2 8@3" << 3 << 0 << "0 0" << 3;
    // Eight beams would ask for index 7, which is below the current 15.
    QTest::newRow("beam number never lowered") << Repeat(QStringLiteral("25 26 27"), 8) << 15 << 8 << Triples(8) << 15;
    // More coarse channels than beams there can be: the rest share the last.
    QTest::newRow("200 red clamp to 128")
        << Repeat(QStringLiteral("25"), 200) << 0 << 128 << Counting(0, 127, 72) << 127;
}

void TestProfileBeams::autoAssign()
{
    QFETCH(QString, strLayout);
    QFETCH(int, nBoxIndex);
    QFETCH(int, nBeams);
    QFETCH(QString, strBeams);
    QFETCH(int, nRaisedIndex);
    std::unique_ptr<CProfile> pProfile = CProfileBuilder::FromLayout(strLayout, false);
    QCOMPARE(ProfileBeams::AutoAssign(pProfile->modes[0]), nBeams);
    QCOMPARE(BeamLists(*pProfile), strBeams);
    QCOMPARE(ProfileBeams::RaisedBeamIndex(nBoxIndex, nBeams), nRaisedIndex);
}

void TestProfileBeams::defaultLayoutFillsRowsOfTen()
{
    // Cells are 20 apart with the first centre at 10, so cell 9 sits at x = 190 and cell 10 starts
    // the next row at (10, 30).
    QList<QPoint> expected;
    for (int i = 0; i < 10; ++i)
        expected << QPoint(10 + 20 * i, 10);
    expected << QPoint(10, 30) << QPoint(30, 30);
    QCOMPARE(ProfileBeams::DefaultCellLayout(12), expected);
    QCOMPARE(ProfileBeams::DefaultCellLayout(1), QList<QPoint>({QPoint(10, 10)}));
}

void TestProfileBeams::storedCells_data()
{
    QTest::addColumn<QList<QPoint>>("cells");
    QTest::addColumn<QList<QPointF>>("stored");
    QTest::addColumn<QList<QPoint>>("rebuilt");
    // Places are stored in units of 20 from the cell at (50, 30): x = 90 becomes (90 - 50) / 20 =
    // 2, and reading it back gives 2 * 20 = 40. The original offset is not kept.
    QTest::newRow("moved cells") << QList<QPoint>{{50, 30}, {90, 30}, {50, 70}}
                                 << QList<QPointF>{{0, 0}, {2, 0}, {0, 2}} << QList<QPoint>{{0, 0}, {40, 0}, {0, 40}};
    // With no place stored, the layout read back is the default one for a single cell.
    QTest::newRow("one cell stores none") << QList<QPoint>{{70, 90}} << QList<QPointF>{} << QList<QPoint>{{10, 10}};
    // A distance of 10 is stored as 0.5, so places must stay fractional.
    QTest::newRow("half cells") << QList<QPoint>{{10, 10}, {20, 10}} << QList<QPointF>{{0, 0}, {0.5, 0}}
                                << QList<QPoint>{{0, 0}, {10, 0}};
}

void TestProfileBeams::storedCells()
{
    QFETCH(QList<QPoint>, cells);
    QFETCH(QList<QPointF>, stored);
    QFETCH(QList<QPoint>, rebuilt);
    // A profile that had beam places before: the store replaces them all.
    std::unique_ptr<CProfile> pProfile = CProfileBuilder::FromLayout(QStringLiteral("beams=4 25 26 27"), false);
    ProfileBeams::StoreCellLayout(*pProfile, cells);
    QList<QPointF> places;
    for (const CBeamPos &pos : pProfile->beams)
        places << QPointF(pos.x, pos.y);
    QCOMPARE(places, stored);
    QCOMPARE(ProfileBeams::CellLayoutOf(*pProfile), rebuilt);
}

void TestProfileBeams::restoreBeamsPutsBackEveryList()
{
    // The layout covers a list with one beam, one with two and an empty one.
    std::unique_ptr<CProfile> pProfile = CProfileBuilder::FromLayout(QStringLiteral("25@0 26@0,1 27 7@3"), false);
    const CChannelList &channels = pProfile->modes[0];
    const QString strBefore = BeamLists(*pProfile);
    const QList<QByteArray> backup = ProfileBeams::SaveBeams(channels);
    // The empty list is overwritten as well, so the restore also has to empty a list again.
    for (CProfileChannel *pChannel : channels)
        pChannel->baBeams = QByteArray(1, char(5));
    ProfileBeams::RestoreBeams(channels, backup);
    QCOMPARE(BeamLists(*pProfile), strBefore);
    // The fixed text makes sure the lists were not simply empty both before and after.
    QCOMPARE(strBefore, QStringLiteral("0 0,1 - 3"));
}

void TestProfileBeams::indexesFollowLinksInEveryMode()
{
    std::unique_ptr<CProfile> pProfile = CProfileBuilder::FromLayout(QStringLiteral("7 1+ | 2+ 25"), false);
    // The second mode's pair moves behind the red channel.
    CChannelList &second = pProfile->modes[1];
    // Moving the pointers changes only the order; the numbers held in the channels are stale until
    // UpdateIndexes runs.
    second.move(2, 0);
    // With the first mode current, the checks on the second one show that the update is not
    // limited to the current mode.
    pProfile->nCurrentMode = 0;
    ProfileBeams::UpdateIndexes(*pProfile);
    QCOMPARE(pProfile->modes[0][1]->nPartner, 2);
    QCOMPARE(pProfile->modes[0][2]->nPartner, 1);
    QCOMPARE(second[0]->nType, 25);
    QCOMPARE(second[0]->nNumber, 0);
    // A channel outside a pair has partner -1.
    QCOMPARE(second[0]->nPartner, -1);
    QCOMPARE(second[1]->nNumber, 1);
    QCOMPARE(second[1]->nPartner, 2);
    QCOMPARE(second[2]->nNumber, 2);
    QCOMPARE(second[2]->nPartner, 1);
}

QTEST_MAIN(TestProfileBeams)
#include "tst_profilebeams.moc"
