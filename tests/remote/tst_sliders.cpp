// Tabrino's picture-drawn slider and its control column: where a press puts
// the value, what the max and half buttons send, the value text and the
// cursor, and that values set by an owner are never sent back.
#include "remote/slider.h"
#include "remote/tabrinosliderctrl.h"

#include <QSignalSpy>
#include <QtTest>

// The table in presses_data supplies one slider or control, an optional level and an optional
// press for each run of presses; dragFollowsOnlyWhilePressed checks a single slider across a whole
// press, move and release. Spies count the signals, so a value set by the owner and a value
// pressed by the user can be told apart.
class TestSliders : public QObject
{
    Q_OBJECT

private slots:
    void presses_data();
    void presses();
    void dragFollowsOnlyWhilePressed();
};

void TestSliders::presses_data()
{
    // Column types and names must match the QFETCH lines in presses; Qt looks them up at run time,
    // so a mismatch fails the test rather than the build.
    QTest::addColumn<int>("height");     // of the slider itself
    QTest::addColumn<bool>("half");      // the control has the 50% button
    QTest::addColumn<bool>("percent");   // the text shows percent
    QTest::addColumn<int>("level");      // set by the owner first (-1: none)
    QTest::addColumn<QString>("target"); // "slider" or "control"
    QTest::addColumn<QPoint>("press");   // (-1,-1): no press
    QTest::addColumn<QList<int>>("emitted");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    const QPoint kNoPress(-1, -1);
    // For 300 pixels the track runs from y 17 (255) to y 283 (0), 266 pixels. y 18 gives (283 -
    // 18) * 255 / 266 = 254, rounded down. The cursor goes back by 254 * 266 / 255 = 264, so it
    // lands on 19, one pixel below the press.
    QTest::newRow("press at the track top gives 254")
        << 300 << false << true << -1 << "slider" << QPoint(17, 18) << QList<int>{254} << 254 << "99" << 19;
    QTest::newRow("press above the track top gives 255")
        << 300 << false << true << -1 << "slider" << QPoint(17, 17) << QList<int>{255} << 255 << "100" << 17;
    QTest::newRow("press at the track bottom gives 0")
        << 300 << false << false << 100 << "slider" << QPoint(17, 283) << QList<int>{0} << 0 << "0" << 283;
    // y 299 lies below the track, where the plain formula would go negative; the value has to stop
    // at 0.
    QTest::newRow("press below the track gives 0")
        << 300 << false << false << -1 << "slider" << QPoint(17, 299) << QList<int>{0} << 0 << "0" << 283;
    QTest::newRow("a press that keeps the value still emits")
        << 300 << false << false << 0 << "slider" << QPoint(17, 290) << QList<int>{0} << 0 << "0" << 283;
    QTest::newRow("max button emits 255 when already at 255")
        << 300 << false << true << 255 << "control" << QPoint(26, 30) << QList<int>{255} << 255 << "100" << 17;
    QTest::newRow("max button corner") << 300 << true << false << 10 << "control" << QPoint(45, 44) << QList<int>{255}
                                       << 255 << "255" << 17;
    // The control is 54 + 300 + 60 = 414 high here, so y 374 falls in the extra 60 pixels that the
    // half button adds at the bottom.
    QTest::newRow("half button emits 128")
        << 300 << true << true << 128 << "control" << QPoint(26, 414 - 40) << QList<int>{128} << 128 << "50" << 150;
    // Without the button the control is only 354 high; the same distance from the bottom must
    // leave the level at 10, shown as 10 * 100 / 255 = 3.
    QTest::newRow("no half button, no 128")
        << 300 << false << true << 10 << "control" << QPoint(26, 354 - 40) << QList<int>() << 10 << "3" << 273;
    QTest::newRow("beside the buttons nothing happens")
        << 300 << true << true << 10 << "control" << QPoint(50, 30) << QList<int>() << 10 << "3" << 273;
    QTest::newRow("owner sets 128: percent text 50, nothing emitted")
        << 300 << false << true << 128 << "control" << kNoPress << QList<int>() << 128 << "50" << 150;
    QTest::newRow("owner sets 128: plain text")
        << 300 << false << false << 128 << "control" << kNoPress << QList<int>() << 128 << "128" << 150;
    QTest::newRow("owner sets 255: percent text 100")
        << 300 << false << true << 255 << "control" << kNoPress << QList<int>() << 255 << "100" << 17;
    // 256 is one more than a press can give, but an owner may set it: 256 * 266 / 255 = 267, so
    // the cursor sits at 283 - 267 = 16.
    QTest::newRow("owner sets 256: one pixel above 255, text 100")
        << 300 << true << true << 256 << "control" << kNoPress << QList<int>() << 256 << "100" << 16;
    // Below 34 pixels the two track ends swap places: 0 is at 20 - 17 = 3 and 255 at 17. At
    // exactly 34 both fall on 17, a track of length zero that must not lead to a division by zero.
    QTest::newRow("a 20-pixel slider, press inside")
        << 20 << false << false << -1 << "slider" << QPoint(17, 10) << QList<int>{255} << 255 << "255" << 17;
    QTest::newRow("a 20-pixel slider, press at the bottom")
        << 20 << false << false << 9 << "slider" << QPoint(17, 19) << QList<int>{0} << 0 << "0" << 3;
    QTest::newRow("a 34-pixel slider, press at the bottom")
        << 34 << false << false << -1 << "slider" << QPoint(17, 33) << QList<int>{0} << 0 << "0" << 17;
}

void TestSliders::presses()
{
    QFETCH(int, height);
    QFETCH(bool, half);
    QFETCH(bool, percent);
    QFETCH(int, level);
    QFETCH(QString, target);
    QFETCH(QPoint, press);
    QFETCH(QList<int>, emitted);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(int, cursor);

    tabrino::CSliderCtrl control(0, half);
    control.SetPercentText(percent);
    // The height is built up from its parts so that the slider gets exactly the height in the row;
    // the check below depends on it.
    control.setFixedHeight(54 + height + (half ? 60 : 0));
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    CSlider *pSlider = control.Slider();
    QCOMPARE(pSlider->height(), height);
    // The slider takes presses across the whole control, a finger wide.
    QCOMPARE(pSlider->width(), 54);
    QCOMPARE(control.width(), 54);

    // Both spies exist before SetLevel, so a signal sent by the owner's own change would be caught
    // by the zero check that follows.
    QSignalSpy controlSpy(&control, &tabrino::CSliderCtrl::valueChanged);
    QSignalSpy sliderSpy(pSlider, &CSlider::valueChanged);
    if (level >= 0)
        control.SetLevel(level);
    QCOMPARE(controlSpy.count(), 0);
    // The press is delivered to the named widget itself. The cast gives both branches of the
    // choice one common pointer type.
    if (press != QPoint(-1, -1))
        QTest::mousePress(target == QLatin1String("slider") ? static_cast<QWidget *>(pSlider) : &control,
                          Qt::LeftButton, {}, press);

    QList<int> lstEmitted;
    for (const QList<QVariant> &args : std::as_const(controlSpy))
        lstEmitted.append(args.at(0).toInt());
    // Comparing the whole list checks the values and their number together, so a signal sent twice
    // fails as well.
    QCOMPARE(lstEmitted, emitted);
    // The control passes on what its slider sends, and only that or its
    // own buttons.
    if (target == QLatin1String("slider"))
        QCOMPARE(sliderSpy.count(), emitted.size());
    else
        QCOMPARE(sliderSpy.count(), 0);
    QCOMPARE(control.Level(), value);
    QCOMPARE(control.Text(), text);
    QCOMPARE(CSlider::CursorCentre(control.Level(), height), cursor);
    // Painting any of these, the tiny slider included, must be safe.
    QVERIFY(!control.grab().isNull());
}

void TestSliders::dragFollowsOnlyWhilePressed()
{
    CSlider slider(1);
    slider.setFixedHeight(300);
    QSignalSpy spy(&slider, &CSlider::valueChanged);
    QTest::mouseMove(&slider, QPoint(17, 100));
    QCOMPARE(spy.count(), 0);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(17, 283));
    // A move carries no button of its own; the held one is given in the buttons argument, which is
    // what marks this as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(17, 150), QPointF(17, 150), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&slider, &move);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(17, 150));
    // With no button held, y 20 would give (283 - 20) * 255 / 266 = 252 if the slider still
    // followed; the list below must not contain it.
    QMouseEvent after(QEvent::MouseMove, QPointF(17, 20), QPointF(17, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&slider, &after);
    QList<int> lstValues;
    for (const QList<QVariant> &args : std::as_const(spy))
        lstValues.append(args.at(0).toInt());
    // (283 - 150) * 255 / 266 = 127.
    QCOMPARE(lstValues, (QList<int>{0, 127}));
    QCOMPARE(slider.Value(), 127);
}

QTEST_MAIN(TestSliders)
#include "tst_sliders.moc"
