/*
 * Checks how the peg bar labels time: which step between labels a duration gets, where labels land
 * for a given width, and how a time is written. The step follows from the duration, its spacing in
 * whole pixels from the width, and the labels are laid out from that spacing. Layout and text are
 * static functions tested without a control; the control is resized and shown where its areas
 * matter.
 */
#include <QtTest>
#include <climits>

#include "effects/gradientctrl.h"
#include "effectsrig.h"

class TestGradientRuler : public QObject
{
    Q_OBJECT

private slots:
    void timeScale_data();
    void timeScale();
    void labels_data();
    void labels();
    void noRulerWithoutRoom();
    void formatSeconds_data();
    void formatSeconds();
    void formatFractions_data();
    void formatFractions();
};

// Most rows stand in pairs on both sides of a limit, and the limit itself belongs to the longer
// step: 4999 ms gives 200 and 5000 ms gives 400. A duration of 0 takes the shortest step.
void TestGradientRuler::timeScale_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("subdivisions");
    QTest::newRow("0") << 0 << 200 << 5;
    QTest::newRow("4.999 s") << 4999 << 200 << 5;
    QTest::newRow("5 s") << 5000 << 400 << 5;
    QTest::newRow("9.999 s") << 9999 << 400 << 5;
    QTest::newRow("10 s") << 10000 << 1000 << 5;
    QTest::newRow("19.999 s") << 19999 << 1000 << 5;
    QTest::newRow("20 s") << 20000 << 5000 << 5;
    QTest::newRow("below 2 min") << 119999 << 5000 << 5;
    QTest::newRow("2 min") << 120000 << 15000 << 5;
    QTest::newRow("below 6 min") << 359999 << 15000 << 5;
    QTest::newRow("6 min") << 360000 << 60000 << 6;
    QTest::newRow("below 20 min") << 1199999 << 60000 << 6;
    QTest::newRow("20 min") << 1200000 << 300000 << 5;
    QTest::newRow("below 2 h") << 7199999 << 300000 << 5;
    QTest::newRow("2 h") << 7200000 << 900000 << 5;
    QTest::newRow("below 6 h") << 21599999 << 900000 << 5;
    QTest::newRow("6 h") << 21600000 << 3600000 << 6;
    QTest::newRow("longest") << INT_MAX << 3600000 << 6;
}

void TestGradientRuler::timeScale()
{
    QFETCH(int, duration);
    QFETCH(int, major);
    QFETCH(int, subdivisions);
    CEffectsRig rig;
    CGradientCtrl ctrl;
    ctrl.resize(420, 90);
    ctrl.show(); // the areas are laid out on the first resize event
    ctrl.SetDuration(duration);
    QCOMPARE(ctrl.TimeScale().majorStep, major);
    QCOMPARE(ctrl.TimeScale().subdivisions, subdivisions);
    // The product in integers, then the division.
    const long long w = ctrl.RulerArea().width();
    QCOMPARE(w, 400LL);
    // The fraction is dropped: 400 * 200 / 4999 is 16, while dividing first would give 0. The
    // lower bound of 1 keeps a duration of 0 from dividing by zero, and for INT_MAX the result is
    // 0.
    QCOMPARE(ctrl.PixelsPerMajor(), float(w * major / std::max(duration, 1)));
}

void TestGradientRuler::labels_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("firstTick");
    QTest::addColumn<int>("pixelsPerMajor");
    QStringList tenths;
    // For 9 s over 200 pixels the spacing is 200 * 400 / 9000 = 8.9, cut to 8. So 24 labels fit
    // before pixel 200, and the last reads 9.6s, past the duration itself.
    for (int i = 1; i <= 24; ++i)
        tenths.append(QString::number(0.4 * i, 'g', 3) + QLatin1Char('s'));
    QTest::newRow("9 s") << 9000 << 200 << tenths << 8 << 8;
    // The spacing is 300 * 5000 / 30000 = 50. A tick for 30s would fall on pixel 300, just
    // outside, so 25s is the last.
    QTest::newRow("30 s") << 30000 << 300 << QStringList{"5s", "10s", "15s", "20s", "25s"} << 50 << 50;
    QTest::newRow("3 min") << 180000 << 240 << QStringList{"15s",    "30s", "45s",    "1m",     "1m 15s", "1m 30s",
                                                           "1m 45s", "2m",  "2m 15s", "2m 30s", "2m 45s"}
                           << 20 << 20;
}

void TestGradientRuler::labels()
{
    QFETCH(int, duration);
    QFETCH(int, width);
    QFETCH(QStringList, texts);
    QFETCH(int, firstTick);
    QFETCH(int, pixelsPerMajor);
    CEffectsRig rig;
    const CGradientRuler ruler = CGradientCtrl::LayoutRuler(duration, width, 21);
    QCOMPARE(ruler.pixelsPerMajor, float(pixelsPerMajor));
    QStringList got;
    for (const CGradientRulerLabel &label : ruler.labels) {
        got.append(label.text);
        // Every label lies wholly inside the picture.
        QVERIFY(label.rect.left() >= 0);
        QVERIFY(label.rect.right() <= width - 1);
        QCOMPARE(label.rect.top(), 2);
        QCOMPARE(label.rect.bottom(), 21 - 6);
    }
    QCOMPARE(got, texts);
    // The label and tick at 0 start left of the picture: not drawn.
    QCOMPARE(ruler.labels.first().tickX, firstTick);
    QCOMPARE(ruler.labels.at(1).tickX - ruler.labels.at(0).tickX, pixelsPerMajor);
}

// With 20 pixels for 9000 ms a step is 20 * 400 / 9000, below one pixel, and labels at a spacing
// of 0 would not advance. Such widths give empty lists instead.
void TestGradientRuler::noRulerWithoutRoom()
{
    CEffectsRig rig;
    QVERIFY(CGradientCtrl::LayoutRuler(9000, 0, 21).labels.isEmpty());
    QVERIFY(CGradientCtrl::LayoutRuler(9000, -5, 21).minorTicks.isEmpty());
    // Too narrow for one step: the spacing truncates to 0.
    QVERIFY(CGradientCtrl::LayoutRuler(9000, 20, 21).labels.isEmpty());
    QCOMPARE(CGradientCtrl::LayoutRuler(0, 100, 21).labels.size(), 0);
    // A control never resized paints without a ruler and without a crash.
    CGradientCtrl ctrl;
    // Not shown yet, so its areas are not laid out and the spacing is 0.
    ctrl.SetDuration(0);
    QCOMPARE(ctrl.PixelsPerMajor(), 0.0f);
    ctrl.BuildRuler();
    QImage picture(100, 90, QImage::Format_RGB32);
    ctrl.render(&picture);
}

// Parts that are zero are left out: 3605 is 1 h, 0 m and 5 s and reads 1h 5s. A time of 0 keeps
// its seconds, so the text is not empty.
void TestGradientRuler::formatSeconds_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0s";
    QTest::newRow("5") << 5 << "5s";
    QTest::newRow("60") << 60 << "1m";
    QTest::newRow("65") << 65 << "1m 5s";
    QTest::newRow("3600") << 3600 << "1h";
    QTest::newRow("3605") << 3605 << "1h 5s";
    QTest::newRow("3660") << 3660 << "1h 1m";
    QTest::newRow("3665") << 3665 << "1h 1m 5s";
}

void TestGradientRuler::formatSeconds()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    CEffectsRig rig;
    QCOMPARE(CGradientCtrl::FormatTime(seconds), text);
}

// As a float, 1.4 is stored slightly too small, and the text still has to read 1.4s. A whole
// number is written without a decimal point.
void TestGradientRuler::formatFractions_data()
{
    QTest::addColumn<float>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.2") << 0.2f << "0.2s";
    QTest::newRow("1.4") << 1.4f << "1.4s";
    QTest::newRow("2") << 2.0f << "2s";
}

void TestGradientRuler::formatFractions()
{
    QFETCH(float, seconds);
    QFETCH(QString, text);
    CEffectsRig rig;
    QCOMPARE(CGradientCtrl::FormatTime(seconds), text);
}

QTEST_MAIN(TestGradientRuler)
#include "tst_gradientruler.moc"
