/*
 * Clicks and grabs two direction pads and a DIP switch widget, and checks the functions behind
 * them against fixed points, pictures and numbers. Qt Test runs the private slots in turn; a slot
 * with a _data partner runs once per row the partner adds and fetches the columns by name. Widgets
 * are made anew in each run that needs one, so no state passes between rows. A failed check
 * returns from its function at once, so later lines may rely on earlier ones.
 */
#include <QSignalSpy>
#include <QTest>

#include "widgets/curvesample.h"
#include "widgets/dipswitchctrl.h"
#include "widgets/directionctrl.h"
#include "widgets/directionhits.h"
#include "widgets/fulldirectionctrl.h"

class TestPads : public QObject
{
    Q_OBJECT

private slots:
    void padClicks_data();
    void padClicks();
    void fullPadStrayDirectionPaintsCentre();
    void padPicturesFollowDirection();
    void litAreaIsClickableArea_data();
    void litAreaIsClickableArea();
    void dipLevers_data();
    void dipLevers();
    void dipAddressAbove512Ignored();
    void dipSelectorClick_data();
    void dipSelectorClick();
    void sampleToY_data();
    void sampleToY();
};

void TestPads::padClicks_data()
{
    QTest::addColumn<bool>("full");
    // The two pads number their directions differently: 2 is right on the five-way pad but left-up
    // on the full one. The columns hold plain ints, and padClicks casts them to the enum of the
    // pad it builds.
    QTest::addColumn<int>("initial");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("emitted");
    // Starts from 1, since a click on the direction already set emits nothing.
    QTest::newRow("five: centre") << false << 1 << QPoint(50, 50) << 0 << true;
    QTest::newRow("five: outside every area") << false << 0 << QPoint(20, 20) << 0 << false;
    QTest::newRow("five: left, corner included") << false << 0 << QPoint(12, 36) << 1 << true;
    QTest::newRow("five: right, far corner") << false << 0 << QPoint(87, 63) << 2 << true;
    QTest::newRow("five: up wider than centre") << false << 0 << QPoint(34, 12) << 3 << true;
    QTest::newRow("five: down") << false << 0 << QPoint(65, 87) << 4 << true;
    QTest::newRow("five: below down") << false << 0 << QPoint(50, 88) << 0 << false;
    QTest::newRow("five: current direction") << false << 3 << QPoint(50, 20) << 3 << false;
    QTest::newRow("full: up before left-up") << true << 0 << QPoint(45, 20) << 3 << true;
    QTest::newRow("full: left-up") << true << 0 << QPoint(20, 20) << 2 << true;
    QTest::newRow("full: centre") << true << 5 << QPoint(59, 59) << 0 << true;
    // Three pixels part this row from the next: x 87 still gives right (5), x 90 gives right-up
    // (4), so the right area ends between them.
    QTest::newRow("full: right before right-up") << true << 0 << QPoint(87, 45) << 5 << true;
    QTest::newRow("full: right-up past the right area") << true << 0 << QPoint(90, 45) << 4 << true;
    QTest::newRow("full: right-down corner") << true << 0 << QPoint(97, 97) << 6 << true;
    QTest::newRow("full: left-down") << true << 0 << QPoint(20, 80) << 8 << true;
    QTest::newRow("full: down") << true << 0 << QPoint(50, 80) << 7 << true;
    QTest::newRow("full: outside") << true << 4 << QPoint(98, 98) << 4 << false;
    QTest::newRow("full: current direction") << true << 2 << QPoint(20, 20) << 2 << false;
}

void TestPads::padClicks()
{
    QFETCH(bool, full);
    QFETCH(int, initial);
    QFETCH(QPoint, point);
    QFETCH(int, direction);
    QFETCH(bool, emitted);
    if (full) {
        CFullDirectionCtrl pad{eFullDirection(initial)};
        QCOMPARE(pad.size(), QSize(100, 100));
        QSignalSpy spy(&pad, &CFullDirectionCtrl::dirChanged);
        QTest::mouseClick(&pad, Qt::LeftButton, Qt::NoModifier, point);
        QCOMPARE(int(pad.m_eDirection), direction);
        // The count is checked before the arguments are read: first() needs a list that is not
        // empty, and a missing signal ends the slot here.
        QCOMPARE(spy.size(), emitted ? 1 : 0);
        if (emitted)
            QCOMPARE(spy.first().at(0).value<eFullDirection>(), eFullDirection(direction));
    } else {
        CDirectionCtrl pad{eDirection(initial)};
        QCOMPARE(pad.size(), QSize(100, 100));
        QSignalSpy spy(&pad, &CDirectionCtrl::dirChanged);
        QTest::mouseClick(&pad, Qt::LeftButton, Qt::NoModifier, point);
        QCOMPARE(int(pad.Direction()), direction);
        QCOMPARE(spy.size(), emitted ? 1 : 0);
        if (emitted)
            QCOMPARE(spy.first().at(0).value<eDirection>(), eDirection(direction));
    }
}

// Writes the member directly instead of clicking. 9 is one past the last direction of the full pad
// and -1 lies below the first; both must paint what a fresh pad paints.
void TestPads::fullPadStrayDirectionPaintsCentre()
{
    CFullDirectionCtrl pad;
    const QImage centre = pad.grab().toImage();
    for (int nStray : {9, -1, 1000}) {
        pad.m_eDirection = eFullDirection(nStray);
        QCOMPARE(pad.grab().toImage(), centre);
    }
}

void TestPads::padPicturesFollowDirection()
{
    // Where the pictures are opaque, the pad shows the picture of its
    // direction.
    const QList<QPoint> points = {{20, 20}, {50, 50}, {92, 92}, {20, 80}, {50, 20}, {80, 50}};
    // A point where the picture is not opaque counts as a mismatch, because the background would
    // show through and spoil the comparison of colours.
    const auto shows = [&points](QWidget &pad, const QString &strPicture) {
        const QImage shown = pad.grab().toImage();
        const QImage picture(QStringLiteral(":/GDProject/Images/Directions/%1.png").arg(strPicture));
        for (const QPoint &pt : points)
            if (picture.pixelColor(pt).alpha() != 255 || shown.pixelColor(pt) != picture.pixelColor(pt))
                return false;
        return true;
    };
    CFullDirectionCtrl pad;
    QVERIFY(shows(pad, QStringLiteral("FullCenter")));
    pad.m_eDirection = FullDirRightDown;
    QVERIFY(shows(pad, QStringLiteral("FullRightDown")));
    // Shows that the chosen points tell the pictures apart; points of equal colour in both would
    // let the check above pass for the wrong picture.
    QVERIFY(!shows(pad, QStringLiteral("FullCenter")));
    CDirectionCtrl five(DirLeft);
    QVERIFY(shows(five, QStringLiteral("Left")));
    QVERIFY(!shows(five, QStringLiteral("Center")));
}

void TestPads::litAreaIsClickableArea_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("direction");
    // The index in the picture table serves as the direction number, so the table must keep the
    // order of the numbers that HitDirection returns.
    for (int i = 0; i < int(std::size(kDirectionPictures)); ++i)
        QTest::addRow("%s", kDirectionPictures[i]) << false << i;
    for (int i = 0; i < int(std::size(kFullDirectionPictures)); ++i)
        QTest::addRow("%s", kFullDirectionPictures[i]) << true << i;
}

void TestPads::litAreaIsClickableArea()
{
    QFETCH(bool, full);
    QFETCH(int, direction);
    const QImage picture(
        QStringLiteral(":/GDProject/Images/Directions/%1.png")
            .arg(QLatin1String(full ? kFullDirectionPictures[direction] : kDirectionPictures[direction])));
    QCOMPARE(picture.size(), QSize(100, 100));
    int nLit = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // An opaque pixel with red 200 and green 120 differs by 80 and counts as lit; a grey
            // one differs by 0 and does not.
            const QColor c = picture.pixelColor(x, y);
            // Lit pixels are orange, from the cell to its arrow; nothing else is.
            const bool bLit = c.alpha() == 255 && c.red() - c.green() > 40;
            const int nHit = full ? HitDirection(kFullDirectionHits, x, y) : HitDirection(kDirectionHits, x, y);
            QVERIFY2(bLit == (nHit == direction), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            nLit += bLit;
        }
    }
    // Guards against an empty match: a picture with nothing lit and a direction that no pixel hits
    // would agree everywhere.
    QVERIFY(nLit > 300);
}

void TestPads::dipLevers_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("nineBit");
    QTest::addColumn<QList<int>>("on");
    // In 10-bit mode switch n carries the value 2 to the power n - 1: 512 sets switch 10 alone,
    // and 300 = 256 + 32 + 8 + 4 sets 9, 6, 4 and 3. In 9-bit mode the levers show the address
    // less one: 512 becomes 511, all nine on, and 1 becomes 0. Address 0 has no lever on in either
    // mode.
    QTest::newRow("512, 10-bit") << 512 << false << QList<int>{10};
    QTest::newRow("512, 9-bit") << 512 << true << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("1, 10-bit") << 1 << false << QList<int>{1};
    QTest::newRow("1, 9-bit") << 1 << true << QList<int>{};
    QTest::newRow("0, 10-bit") << 0 << false << QList<int>{};
    QTest::newRow("0, 9-bit") << 0 << true << QList<int>{};
    QTest::newRow("300, 10-bit") << 300 << false << QList<int>{3, 4, 6, 9};
}

void TestPads::dipLevers()
{
    QFETCH(int, address);
    QFETCH(bool, nineBit);
    QFETCH(QList<int>, on);
    const std::array<bool, 10> levers = DipLevers(address, nineBit);
    QList<int> switchesOn;
    for (int i = 0; i < 10; ++i)
        if (levers[i])
            switchesOn.append(i + 1);
    QCOMPARE(switchesOn, on);
}

void TestPads::dipAddressAbove512Ignored()
{
    CDipSwitchCtrl dip(nullptr);
    QCOMPARE(dip.size(), QSize(118, 32));
    dip.SetAddress(300);
    const QImage before = dip.grab().toImage();
    dip.SetAddress(513);
    // The old address has to stay; clamping 513 to 512 would fail here.
    QCOMPARE(dip.Address(), quint16(300));
    QCOMPARE(dip.grab().toImage(), before);
    dip.SetAddress(512);
    QCOMPARE(dip.Address(), quint16(512));
}

void TestPads::dipSelectorClick_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("nineBit");
    // The test is already in 9-bit mode when this click comes, so a selector that toggled would
    // fail this row. Rows 15 and 16 are the two sides of the border between the halves.
    QTest::newRow("lower half: 9-bit") << QPoint(100, 16) << true;
    QTest::newRow("upper half: 10-bit") << QPoint(117, 15) << false;
    QTest::newRow("on the bank: unchanged") << QPoint(40, 20) << true;
    QTest::newRow("below the selector: unchanged") << QPoint(100, 30) << true;
}

void TestPads::dipSelectorClick()
{
    QFETCH(QPoint, point);
    QFETCH(bool, nineBit);
    CDipSwitchCtrl dip;
    // Gives every row a known start in 9-bit mode, on which the rows that expect no change depend.
    QTest::mouseClick(&dip, Qt::LeftButton, Qt::NoModifier, QPoint(100, 25));
    QVERIFY(dip.IsNineBit());
    QTest::mouseClick(&dip, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(dip.IsNineBit(), nineBit);
}

void TestPads::sampleToY_data()
{
    // A drawing from row 10 (top) to row 110 (bottom), one row per unit.
    QTest::addColumn<int>("sample");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("y");
    QTest::newRow("at the minimum: bottom") << 20 << 0 << 110;
    // 57 lies 37 units above the minimum of 20, so the row is 110 - 37 = 73.
    QTest::newRow("inside") << 57 << 0 << 73;
    QTest::newRow("far above: top") << 100000 << 0 << 10;
    // The unsigned distance of a sample below the minimum is huge: top.
    QTest::newRow("below the minimum: top") << 19 << 0 << 10;
    QTest::newRow("index past the samples: bottom") << 57 << 200 << 110;
    QTest::newRow("negative index: bottom") << 57 << -1 << 110;
}

void TestPads::sampleToY()
{
    QFETCH(int, sample);
    QFETCH(int, index);
    QFETCH(int, y);
    int samples[200];
    std::fill(std::begin(samples), std::end(samples), sample);
    QCOMPARE(SampleToY(samples, 200, index, 20, 1.0f, 10, 110), y);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestPads)
#include "tst_pads.moc"
