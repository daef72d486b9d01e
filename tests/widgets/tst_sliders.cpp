/*
 * Checks the slider widgets by feeding them mouse and key events and comparing the resulting
 * values, signals, focus and pixels. Each test builds its own widgets, so no state passes from one
 * test to the next. The mouse tests get the groove from the style through SubControl, turn its
 * edges into pointer positions and deliver those with SendMouse. The drawing test uses the same
 * kind of rectangles to find pixels in a grabbed image. Geometry depends on the widget's size, so
 * a slider is resized before its rectangles are asked for.
 */
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QTest>

#include "widgets/gdslider.h"
#include "widgets/sliderctrl.h"

namespace {

// Rebuilds from public properties the option that QSlider fills in a protected method, then lets
// the slider's own style compute the rectangle. The result is in the slider's coordinates and goes
// stale when its size, range or value changes.
QRect SubControl(const CGDSlider &slider, QStyle::SubControl eSub)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    // Qt counts a vertical slider with normal appearance as upside down, because its maximum is at
    // the top. Without this flip the handle would be looked for at the mirrored height.
    option.upsideDown =
        slider.orientation() == Qt::Horizontal ? slider.invertedAppearance() : !slider.invertedAppearance();
    option.subControls = QStyle::SC_All;
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, eSub, &slider);
}

// The pointer as Qt delivers it while the left button is held.
void SendMouse(QWidget *pWidget, QEvent::Type eType, const QPoint &pt)
{
    // buttons() describes the state after the event, so a release no longer contains the left
    // button while a press and a move do.
    const Qt::MouseButtons held = eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // A move is caused by no button, so button() is NoButton there and the held button shows in
    // buttons() alone.
    QMouseEvent event(eType, QPointF(pt), pWidget->mapToGlobal(QPointF(pt)),
                      eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    // sendEvent returns after the widget has handled the event, so a test can compare values right
    // away. The point may lie outside the widget, which the drag test relies on.
    QCoreApplication::sendEvent(pWidget, &event);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is not
// a test itself: it fills the table for the slot of the same name, which then runs once per row.
class TestSliders : public QObject
{
    Q_OBJECT

private slots:
    void clickAtGrooveEnds_data();
    void clickAtGrooveEnds();
    void dragFollowsAndStaysInRange();
    void plusMinusStepByFive_data();
    void plusMinusStepByFive();
    void arrowsDrivePartner_data();
    void arrowsDrivePartner();
    void typedValueOutOfRangeRefused();
    void typedValueMovesSlider();
    void captionOnlyWithLabel();
    void captionStaysWhole_data();
    void captionStaysWhole();
    void wideStyleDrawsCursorAtHandle();
};

void TestSliders::clickAtGrooveEnds_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<bool>("lastPixel");
    QTest::addColumn<int>("value");
    QTest::newRow("horizontal, first pixel") << Qt::Horizontal << false << 0;
    QTest::newRow("horizontal, last pixel") << Qt::Horizontal << true << 255;
    // Vertical sliders grow upwards: the top is the maximum.
    QTest::newRow("vertical, first pixel") << Qt::Vertical << false << 255;
    QTest::newRow("vertical, last pixel") << Qt::Vertical << true << 0;
}

// Presses on the outermost groove pixel and expects the value to jump straight to the end of the
// range, on press and not on release.
void TestSliders::clickAtGrooveEnds()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(bool, lastPixel);
    QFETCH(int, value);
    CGDSlider slider(orientation);
    slider.setRange(0, 255);
    // 100 differs from both expected ends, so a press that did nothing would fail in all rows.
    slider.setValue(100);
    slider.resize(orientation == Qt::Horizontal ? QSize(300, 24) : QSize(24, 300));
    const QRect groove = SubControl(slider, QStyle::SC_SliderGroove);
    QPoint pt = groove.center();
    if (orientation == Qt::Horizontal)
        pt.setX(lastPixel ? groove.right() : groove.left());
    else
        pt.setY(lastPixel ? groove.bottom() : groove.top());
    QSignalSpy pressed(&slider, &QSlider::sliderPressed);
    SendMouse(&slider, QEvent::MouseButtonPress, pt);
    QCOMPARE(slider.value(), value);
    QVERIFY(slider.isSliderDown());
    QCOMPARE(pressed.size(), 1);
    // Releasing on the same pixel must end the drag without moving the value again.
    SendMouse(&slider, QEvent::MouseButtonRelease, pt);
    QCOMPARE(slider.value(), value);
    QVERIFY(!slider.isSliderDown());
}

// Follows one held button from the middle of the groove, to the right, far past both ends and
// back.
void TestSliders::dragFollowsAndStaysInRange()
{
    CGDSlider slider(Qt::Horizontal);
    slider.setRange(0, 255);
    slider.resize(300, 24);
    const QRect groove = SubControl(slider, QStyle::SC_SliderGroove);
    const int y = groove.center().y();
    SendMouse(&slider, QEvent::MouseButtonPress, QPoint(groove.center().x(), y));
    const int nMiddle = slider.value();
    // The middle of 0 to 255 is about 127. The margin leaves room for the style's handle width and
    // rounding.
    QVERIFY(nMiddle > 100 && nMiddle < 155);
    SendMouse(&slider, QEvent::MouseMove, QPoint(groove.center().x() + 40, y));
    QVERIFY(slider.value() > nMiddle);
    // Far beyond the 300 pixel wide slider the value must stop at the maximum, and at 0 on the
    // other side.
    SendMouse(&slider, QEvent::MouseMove, QPoint(5000, y));
    QCOMPARE(slider.value(), 255);
    SendMouse(&slider, QEvent::MouseMove, QPoint(-5000, y));
    QCOMPARE(slider.value(), 0);
    // No move precedes this release, and the value is still 0 from the last one. Getting nMiddle
    // back shows that the release position is applied as well, and that a pixel maps to the same
    // value each time.
    SendMouse(&slider, QEvent::MouseButtonRelease, QPoint(groove.center().x(), y));
    QCOMPARE(slider.value(), nMiddle);
}

// The step is cut at the ends of the range: 253 + 5 would be 258 and gives 255, 3 - 5 would be -2
// and gives 0. Keys are stored as int and cast back in the test.
void TestSliders::plusMinusStepByFive_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("+ in range") << 100 << int(Qt::Key_Plus) << 105;
    QTest::newRow("+ at 253") << 253 << int(Qt::Key_Plus) << 255;
    QTest::newRow("- in range") << 100 << int(Qt::Key_Minus) << 95;
    QTest::newRow("- at 3") << 3 << int(Qt::Key_Minus) << 0;
}

void TestSliders::plusMinusStepByFive()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, value);
    CGDSlider slider(Qt::Vertical);
    slider.setRange(0, 255);
    slider.setValue(start);
    QTest::keyClick(&slider, Qt::Key(key));
    QCOMPARE(slider.value(), value);
}

// Both sliders start at 100, so 99 and 101 mean one step down or up on the partner. Left and right
// go through the left-right link, up and down through the other one.
void TestSliders::arrowsDrivePartner_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("leftRightLink");
    QTest::addColumn<int>("partnerValue");
    QTest::newRow("left") << int(Qt::Key_Left) << true << 99;
    QTest::newRow("right") << int(Qt::Key_Right) << true << 101;
    QTest::newRow("up") << int(Qt::Key_Up) << false << 101;
    QTest::newRow("down") << int(Qt::Key_Down) << false << 99;
}

void TestSliders::arrowsDrivePartner()
{
    QFETCH(int, key);
    QFETCH(bool, leftRightLink);
    QFETCH(int, partnerValue);
    // The window owns both sliders and deletes them when the test ends.
    QWidget window;
    CGDSlider *pPan = new CGDSlider(Qt::Vertical, &window);
    CGDSlider *pTilt = new CGDSlider(Qt::Vertical, &window);
    pTilt->move(40, 0);
    for (CGDSlider *p : {pPan, pTilt}) {
        p->setRange(0, 255);
        p->setValue(100);
    }
    if (leftRightLink)
        pPan->SetLeftRightLink(pTilt);
    else
        pPan->SetUpDownLink(pTilt);
    window.show();
    window.activateWindow();
    // A widget has keyboard focus just while its window is active, so the focus checks would fail
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    pPan->setFocus();
    QVERIFY(pPan->hasFocus());
    QTest::keyClick(pPan, Qt::Key(key));
    QCOMPARE(pTilt->value(), partnerValue);
    // The arrow key acts on the partner instead of the slider that received it, and the focus
    // moves along.
    QCOMPARE(pPan->value(), 100);
    QVERIFY(pTilt->hasFocus());
}

// The digits arrive one at a time: 3 and 30 are accepted, the last 0 would make 300 and is
// refused, so 30 stays in the control and its slider.
void TestSliders::typedValueOutOfRangeRefused()
{
    CSliderCtrl ctrl(QStringLiteral("R"), false);
    QSignalSpy spy(&ctrl, &CSliderCtrl::valueChanged);
    QSpinBox *pSpin = ctrl.GetSpinBox();
    // Selecting the old text makes the first digit replace it instead of being added to it.
    pSpin->selectAll();
    QTest::keyClicks(pSpin, QStringLiteral("300"));
    QCOMPARE(ctrl.GetValue(), 30);
    QCOMPARE(ctrl.GetSlider()->value(), 30);
    // The signals of the partial entries count too: none of them may carry a value above 255.
    for (const QList<QVariant> &args : spy)
        QVERIFY(args.at(0).toInt() <= 255);
}

void TestSliders::typedValueMovesSlider()
{
    CSliderCtrl ctrl(QStringLiteral("R"), false);
    QSpinBox *pSpin = ctrl.GetSpinBox();
    pSpin->selectAll();
    QSignalSpy spy(&ctrl, &CSliderCtrl::valueChanged);
    QTest::keyClicks(pSpin, QStringLiteral("128"));
    QCOMPARE(ctrl.GetSlider()->value(), 128);
    QCOMPARE(ctrl.GetValue(), 128);
    int nWith128 = 0;
    for (const QList<QVariant> &args : spy)
        nWith128 += args.at(0).toInt() == 128;
    // The partial entries 1 and 12 may be reported on the way, so the test counts the signals that
    // carry 128. It accepts one or two of them, as long as the last signal of all carries 128.
    QVERIFY(nWith128 >= 1 && nWith128 <= 2);
    QCOMPARE(spy.last().at(0).toInt(), 128);
}

// An empty caption creates no QLabel at all. The second constructor argument chooses the slider's
// width: 20 pixels for false, 40 for true.
void TestSliders::captionOnlyWithLabel()
{
    CSliderCtrl plain(QString(), false);
    QVERIFY(plain.findChildren<QLabel *>().isEmpty());
    CSliderCtrl labelled(QStringLiteral("Dimmer"), true);
    const QList<QLabel *> labels = labelled.findChildren<QLabel *>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), QStringLiteral("Dimmer"));
    QCOMPARE(plain.width(), 48);
    QCOMPARE(plain.GetSlider()->width(), 20);
    QCOMPARE(labelled.GetSlider()->width(), 40);
}

// An empty second text means that the caption is not changed after construction. Rows with narrow
// set to false leave the width unchecked, since it depends on the font.
void TestSliders::captionStaysWhole_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("narrow");

    QTest::newRow("short caption") << QStringLiteral("Int.") << QString() << true;
    QTest::newRow("long word") << QStringLiteral("Geschwindigkeit") << QString() << false;
    QTest::newRow("long word after a language change")
        << QStringLiteral("Speed") << QStringLiteral("Geschwindigkeit") << false;
    QTest::newRow("short again after a long one")
        << QStringLiteral("Geschwindigkeit") << QStringLiteral("Speed") << true;
}

// A caption is never cut: the control widens for a long one and keeps its
// narrow width for a short one.
void TestSliders::captionStaysWhole()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, narrow);

    CSliderCtrl ctrl(first, false);
    if (!second.isEmpty())
        ctrl.SetLabel(second);
    ctrl.show();
    // Widths are final once the window has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&ctrl));
    auto *pCaption = ctrl.findChild<QLabel *>();
    QVERIFY(pCaption);
    // contentsRect leaves out the label's frame and margins, so this compares the room left for
    // the text with the width the text needs.
    QVERIFY2(pCaption->contentsRect().width() >= pCaption->fontMetrics().horizontalAdvance(pCaption->text()),
             qPrintable(pCaption->text()));
    if (narrow)
        QCOMPARE(ctrl.width(), 48);
}

void TestSliders::wideStyleDrawsCursorAtHandle()
{
    CSliderCtrl ctrl(QString(), true);
    ctrl.resize(48, 240);
    ctrl.SetValue(200);
    ctrl.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ctrl));
    CGDSlider *pSlider = ctrl.GetSlider();
    const QImage image = pSlider->grab().toImage();
    const QRect groove = SubControl(*pSlider, QStyle::SC_SliderGroove);
    const QRect handle = SubControl(*pSlider, QStyle::SC_SliderHandle);
    // The picture is 40 x 16, so subtracting 19 and 8 centres it on the handle.
    int y = (handle.top() + handle.bottom()) / 2 - 8;
    // The 16 rows must stay inside the groove. With a groove bottom of 239 the largest y is 224,
    // and the picture covers rows 224 to 239.
    y = qBound(groove.top(), y, groove.bottom() - 15);
    const QPoint cursor((handle.left() + handle.right()) / 2 - 19, y);
    const QImage picture(QStringLiteral(":/GDProject/Images/Icons/SliderCursor.png"));
    // A picture that failed to load has size 0 x 0 and is caught here, before pixels are compared.
    QCOMPARE(picture.size(), QSize(40, 16));
    // The picture's opaque middle is where the handle stands.
    for (const QPoint &inPicture : {QPoint(20, 8), QPoint(8, 7), QPoint(30, 2)})
        QCOMPARE(image.pixelColor(cursor + inPicture), picture.pixelColor(inPicture));
    // The track, far from the cursor, is the grey bar.
    const int m = (groove.left() + groove.right()) / 2;
    // The probe goes to the end of the groove away from the cursor, four pixels in, so that
    // neither the cursor nor the track's edge is hit.
    const int nFar = cursor.y() > groove.center().y() ? groove.top() + 4 : groove.bottom() - 4;
    QCOMPARE(image.pixelColor(m, nFar), QColor(200, 200, 200));
}

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSliders)
#include "tst_sliders.moc"
