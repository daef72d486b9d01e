/*
 * Checks colour conversion, white extraction, colour-wheel geometry and mixing against exact
 * expected values, so truncation, clamping and sector borders count as part of the result. A slot
 * ending in _data fills a table, and Qt Test runs the slot of the same stem once per row, where
 * QFETCH reads the columns by name and type. A renamed column or a changed type therefore has to
 * be altered in both slots of the pair. The tests share no state. Screen points have y growing
 * downwards, while angles grow counter-clockwise.
 */
#include <QTest>

#include <cmath>

#include "colormath/colormath.h"
#include "colormath/rgbwcolor.h"

// Qt Test finds the private slots through the meta-object, so both Q_OBJECT and the .moc include
// at the end are needed for the tests to run.
class TestColorMath : public QObject
{
    Q_OBJECT

private slots:
    void hsvToRgb_data();
    void hsvToRgb();
    void rgbToHsv_data();
    void rgbToHsv();
    void hueSurvivesRoundTripOnlyTruncated();
    void whiteFromRgb_data();
    void whiteFromRgb();
    void pointAngle_data();
    void pointAngle();
    void pointDistance_data();
    void pointDistance();
    void polarOffset_data();
    void polarOffset();
    void wheelColorAt_data();
    void wheelColorAt();
    void mixColors_data();
    void mixColors();
    void mixWhite();
    void defaultRgbwIsBlack();
};

void TestColorMath::hsvToRgb_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::newRow("hue 0") << 0 << 255 << 255 << 255 << 0 << 0;
    // Fractions are dropped, not rounded: 255 * 30 / 60 = 127.5 gives 127.
    QTest::newRow("hue 30") << 30 << 255 << 255 << 255 << 127 << 0;
    QTest::newRow("hue 60 stays red sector") << 60 << 255 << 255 << 255 << 255 << 0;
    // The lowest channel is 200 * (255 - 128) / 255 = 99.6, cut to 99. Red lies half way between
    // that and 200, at 149.8, cut to 149.
    QTest::newRow("hue 90 half saturated") << 90 << 128 << 200 << 149 << 200 << 99;
    QTest::newRow("hue 120 opens green") << 120 << 255 << 255 << 0 << 255 << 0;
    // Green lies 40/60 of the way from the lowest channel, 30.39, up to 50: 43.46, cut to 43.
    QTest::newRow("hue 200 dark") << 200 << 100 << 50 << 30 << 43 << 50;
    QTest::newRow("hue 240 opens blue") << 240 << 255 << 255 << 0 << 0 << 255;
    QTest::newRow("hue 300") << 300 << 255 << 255 << 255 << 0 << 255;
    QTest::newRow("hue 330") << 330 << 255 << 255 << 255 << 0 << 127;
    QTest::newRow("hue 359") << 359 << 255 << 255 << 255 << 0 << 4;
    // Hue 300 is taken by the blue sector; the red sector would give 31 blue.
    QTest::newRow("hue 300 blue sector") << 300 << 12 << 32 << 32 << 30 << 32;
    // With saturation 0 the three channels equal the value, whatever the hue.
    QTest::newRow("grey any hue") << 200 << 0 << 77 << 77 << 77 << 77;
}

void TestColorMath::hsvToRgb()
{
    QFETCH(int, h);
    QFETCH(int, s);
    QFETCH(int, v);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    const RgbTriple rgb = HsvToRgb(h, s, v);
    QCOMPARE(rgb.nRed, r);
    QCOMPARE(rgb.nGreen, g);
    QCOMPARE(rgb.nBlue, b);
}

void TestColorMath::rgbToHsv_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("v");
    QTest::newRow("orange") << 255 << 127 << 0 << 29 << 255 << 255;
    // The spread is 200 - 99 = 101, so the saturation is 101 * 255 / 200 = 128.8, cut to 128.
    QTest::newRow("olive green") << 149 << 200 << 99 << 90 << 128 << 200;
    QTest::newRow("blue") << 0 << 0 << 255 << 240 << 255 << 255;
    // Red is the highest channel and blue exceeds green, so the raw hue is -60 * 128 / 255 =
    // -30.1; adding 360 gives 329.9, cut to 329.
    QTest::newRow("negative hue wraps") << 255 << 0 << 128 << 329 << 255 << 255;
    QTest::newRow("dark blue max") << 10 << 20 << 30 << 210 << 170 << 30;
    // White and black have no spread between channels, which would mean a division by zero for the
    // hue; black would divide by zero for the saturation too. Both answer 0 there.
    QTest::newRow("white") << 255 << 255 << 255 << 0 << 0 << 255;
    QTest::newRow("black") << 0 << 0 << 0 << 0 << 0 << 0;
}

void TestColorMath::rgbToHsv()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(int, h);
    QFETCH(int, s);
    QFETCH(int, v);
    const HsvTriple hsv = RgbToHsv(r, g, b);
    QCOMPARE(hsv.nHue, h);
    QCOMPARE(hsv.nSaturation, s);
    QCOMPARE(hsv.nValue, v);
}

// Both directions truncate, so a hue can lose a degree: hue 30 gives green 127, and 60 * 127 / 255
// = 29.9 comes back as 29. A change to rounding in either conversion shows up here.
void TestColorMath::hueSurvivesRoundTripOnlyTruncated()
{
    const RgbTriple rgb = HsvToRgb(30, 255, 255);
    QCOMPARE(RgbToHsv(rgb.nRed, rgb.nGreen, rgb.nBlue).nHue, 29);
}

void TestColorMath::whiteFromRgb_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("curve");
    QTest::addColumn<int>("white");
    // The three curves agree at both ends: full white gives 255, and a colour with an empty
    // channel gives 0.
    for (int nCurve = 1; nCurve <= 3; ++nCurve) {
        QTest::addRow("white curve %d", nCurve) << 255 << 255 << 255 << nCurve << 255;
        QTest::addRow("red curve %d", nCurve) << 255 << 0 << 0 << nCurve << 0;
    }
    QTest::newRow("pink linear") << 255 << 200 << 200 << 1 << 200;
    // The threshold rows follow 2 * lowest channel - 255, held at 0: 400 - 255 = 145 here, 360 -
    // 255 = 105 for the grey, and 200 - 255 gives 0 for the dark grey.
    QTest::newRow("pink threshold") << 255 << 200 << 200 << 2 << 145;
    QTest::newRow("pink exponential") << 255 << 200 << 200 << 3 << 69;
    QTest::newRow("grey linear") << 180 << 180 << 180 << 1 << 180;
    QTest::newRow("grey threshold") << 180 << 180 << 180 << 2 << 105;
    QTest::newRow("grey exponential") << 180 << 180 << 180 << 3 << 43;
    QTest::newRow("dark grey below threshold") << 100 << 100 << 100 << 2 << 0;
    QTest::newRow("unknown curve is linear") << 180 << 180 << 180 << 7 << 180;
}

void TestColorMath::whiteFromRgb()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(int, curve);
    QFETCH(int, white);
    // The cast gives both sides of the comparison the same type and makes a failure print a
    // number.
    QCOMPARE(int(WhiteFromRgb(r, g, b, curve)), white);
}

void TestColorMath::pointAngle_data()
{
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<QPoint>("c");
    QTest::addColumn<double>("angle");
    // The point lies 10 right of and 10 above the centre on screen; y is flipped, so the angle is
    // positive.
    QTest::newRow("right and above") << QPoint(110, 90) << QPoint(100, 100) << M_PI / 4;
    // Qt's fuzzy comparison of doubles is relative, so an expected 0.0 is matched by exactly zero
    // and not by a tiny remainder.
    QTest::newRow("centre") << QPoint(100, 100) << QPoint(100, 100) << 0.0;
    // The sign of a zero height matters here: atan2 gives pi for +0 and -pi for -0.
    QTest::newRow("straight left") << QPoint(90, 100) << QPoint(100, 100) << M_PI;
    QTest::newRow("below") << QPoint(100, 110) << QPoint(100, 100) << -M_PI / 2;
}

void TestColorMath::pointAngle()
{
    QFETCH(QPoint, p);
    QFETCH(QPoint, c);
    QFETCH(double, angle);
    QCOMPARE(PointAngle(p, c), angle);
}

void TestColorMath::pointDistance_data()
{
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<QPoint>("q");
    QTest::addColumn<int>("distance");
    QTest::newRow("3-4-5") << QPoint(0, 0) << QPoint(3, 4) << 5;
    QTest::newRow("diagonal truncated") << QPoint(0, 0) << QPoint(1, 1) << 1;
    QTest::newRow("same point") << QPoint(7, 7) << QPoint(7, 7) << 0;
    // Squares that no int holds still give the true distance.
    QTest::newRow("squares beyond int") << QPoint(-30000, -30000) << QPoint(30000, 30000) << 84852;
    // The true distance is 4000000000, more than an int holds, so the result stops at the largest
    // int.
    QTest::newRow("beyond int saturates") << QPoint(-2000000000, 0) << QPoint(2000000000, 0) << 2147483647;
}

void TestColorMath::pointDistance()
{
    QFETCH(QPoint, p);
    QFETCH(QPoint, q);
    QFETCH(int, distance);
    QCOMPARE(PointDistance(p, q), distance);
}

void TestColorMath::polarOffset_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QPoint>("point");
    QTest::newRow("up on the rim") << 90.0 << 255.0 << 80 << QPoint(100, 20);
    QTest::newRow("saturation 0 is the centre") << 90.0 << 0.0 << 80 << QPoint(100, 100);
    QTest::newRow("hue 0 points right") << 0.0 << 255.0 << 80 << QPoint(180, 100);
    // The reach is 80 * 127.5 / 255 = 40, giving offsets of 28.28 on both axes. The offset is
    // truncated before the centre is added: 100 - 28 = 72, where truncating the sum 71.72 would
    // give 71.
    QTest::newRow("half way down-left truncated") << 225.0 << 127.5 << 80 << QPoint(72, 128);
}

void TestColorMath::polarOffset()
{
    QFETCH(double, angle);
    QFETCH(double, saturation);
    QFETCH(int, radius);
    QFETCH(QPoint, point);
    QCOMPARE(PolarOffset(angle, saturation, radius, QPoint(100, 100)), point);
}

void TestColorMath::wheelColorAt_data()
{
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    QTest::newRow("centre") << QPoint(100, 100) << 0 << 0;
    QTest::newRow("right on the rim") << QPoint(180, 100) << 0 << 255;
    QTest::newRow("up on the rim") << QPoint(100, 20) << 90 << 255;
    // The distance 14.14 is cut to 14 before scaling: 14 * 255 / 80 = 44.6 gives 44, while the
    // uncut distance would give 45.
    QTest::newRow("down-left inside") << QPoint(90, 110) << 225 << 44;
    // The angle is -1.15 degrees. It is cut to -1 and then wrapped to 359; wrapping first would
    // give 358.
    QTest::newRow("just under the right axis") << QPoint(150, 101) << 359 << 159;
    // Less than a degree below the axis truncates to 0, not to 359.
    QTest::newRow("a hair under the axis") << QPoint(200, 101) << 0 << 255;
    QTest::newRow("far outside stays on the rim") << QPoint(-400, 100) << 180 << 255;
}

void TestColorMath::wheelColorAt()
{
    QFETCH(QPoint, p);
    QFETCH(int, hue);
    QFETCH(int, saturation);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    QCOMPARE(WheelColorAt(p, QPoint(100, 100), 80), (HsvTriple{hue, saturation, 255}));
}

void TestColorMath::mixColors_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<bool>("additive");
    QTest::addColumn<QColor>("mixed");
    // Black is not neutral in additive mixing: 200 rises to 225.
    QTest::newRow("additive with black") << QColor(200, 0, 0) << QColor(0, 0, 0) << true << QColor(225, 0, 0);
    QTest::newRow("additive white on white")
        << QColor(255, 255, 255) << QColor(255, 255, 255) << true << QColor(255, 255, 255);
    QTest::newRow("additive scaled down") << QColor(255, 0, 0) << QColor(100, 100, 100) << true << QColor(255, 88, 88);
    // The results follow a + b - 255, held at 0: 200 + 100 - 255 = 45, and the other two sums stay
    // below 255.
    QTest::newRow("subtractive") << QColor(200, 100, 50) << QColor(100, 100, 100) << false << QColor(45, 0, 0);
    QTest::newRow("translucent inputs") << QColor(200, 0, 0, 10) << QColor(0, 0, 0, 0) << true << QColor(225, 0, 0);
}

void TestColorMath::mixColors()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(bool, additive);
    QFETCH(QColor, mixed);
    const QColor result = MixColors(a, b, additive);
    // QColor::rgb() reports an opaque colour whatever the alpha is, so the alpha needs its own
    // check below.
    QCOMPARE(result.rgb(), mixed.rgb());
    QCOMPARE(result.alpha(), 255);
}

void TestColorMath::mixWhite()
{
    const QColor result = MixWhite(QColor(255, 0, 0), 128);
    QCOMPARE(result, QColor(255, 109, 109));
    QCOMPARE(result.alpha(), 255);
}

void TestColorMath::defaultRgbwIsBlack()
{
    const RgbwColor colour;
    QCOMPARE(int(colour.ucR), 0);
    QCOMPARE(int(colour.ucG), 0);
    QCOMPARE(int(colour.ucB), 0);
    QCOMPARE(int(colour.ucW), 0);
    QVERIFY(colour == RgbwColor());
    // Differs in the white byte alone, so a comparison that looks at red, green and blue only
    // would fail here.
    QVERIFY(colour != (RgbwColor{0, 0, 0, 1}));
}

QTEST_APPLESS_MAIN(TestColorMath)
#include "tst_colormath.moc"
