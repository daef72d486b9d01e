/*
 * Places the common widgets at fixed positions in one frameless window, gives some of them a
 * value, grabs the window once and checks chosen pixels. Some checks name an exact colour; the
 * direction pads are checked only by comparing cells with each other, and the DIP switches by
 * where each black lever lies.
 */
#include <QTest>

#include "widgets/dipswitchctrl.h"
#include "widgets/dipswitchlayout.h"
#include "widgets/directionctrl.h"
#include "widgets/fulldirectionctrl.h"
#include "widgets/presetmodectrl.h"
#include "widgets/seluniversectrl.h"
#include "widgets/selunivscrollarea.h"
#include "widgets/sliderctrl.h"
#include "widgets/slidermodectrl.h"
#include "widgets/timewidget.h"
#include "widgets/titlewnd.h"
#include "screenshot.h"

// The common widgets side by side on a real screen.
class ScrWidgets : public QObject
{
    Q_OBJECT

private slots:
    void commonWidgets();
};

void ScrWidgets::commonWidgets()
{
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setFixedSize(600, 290);
    // The widgets are children of the window, which deletes them when the test ends, so none is
    // deleted here.
    CSelUnivScrollArea *pUniverses = new CSelUnivScrollArea(4, &window);
    pUniverses->setGeometry(10, 10, 52, 100);
    CTitleWnd *pTitle = new CTitleWnd(QStringLiteral("Scenes"), &window);
    pTitle->setGeometry(80, 10, 200, 20);
    CTimeWidget *pClock = new CTimeWidget(&window);
    pClock->setGeometry(80, 40, 200, 50);
    pClock->SetTime(83456);
    CSliderModeCtrl *pSliderMode = new CSliderModeCtrl(&window);
    pSliderMode->setGeometry(80, 100, 60, 15);
    CPresetModeCtrl *pPresetMode = new CPresetModeCtrl(&window);
    pPresetMode->setGeometry(150, 100, 60, 15);
    CSliderCtrl *pSlider = new CSliderCtrl(QStringLiteral("Dimmer"), true, &window);
    pSlider->setGeometry(300, 10, 48, 270);
    pSlider->SetValue(128);
    CDirectionCtrl *pPad = new CDirectionCtrl(DirUp, &window);
    pPad->move(370, 10);
    CFullDirectionCtrl *pFullPad = new CFullDirectionCtrl(FullDirRightDown, &window);
    pFullPad->move(480, 10);
    CDipSwitchCtrl *pDip = new CDipSwitchCtrl(&window);
    pDip->move(370, 130);
    pDip->SetAddress(300);

    const QImage image = GdScreenShot(&window, QStringLiteral("widgets"));
    QVERIFY(!image.isNull());
    const auto at = [&](QWidget *pWidget, const QPoint &pt) { return image.pixelColor(pWidget->mapTo(&window, pt)); };

    CSelUniverseCtrl *pSelector = pUniverses->GetSelector();
    QCOMPARE(at(pSelector, QPoint(25, 0)), QColor(229, 121, 72));
    QCOMPARE(at(pSelector, QPoint(25, 22)), QColor(160, 160, 160));
    QCOMPARE(at(pTitle, QPoint(5, 10)), QColor(219, 219, 232));

    // The lit cell of each pad differs from an unlit one (points inside the
    // cells, clear of their arrows).
    QVERIFY(at(pPad, QPoint(40, 15)) != at(pPad, QPoint(40, 80)));
    // Two unlit cells must look the same. Together with the line above this shows that the top
    // cell stands out, not that cells differ in general.
    QCOMPARE(at(pPad, QPoint(40, 80)), at(pPad, QPoint(15, 40)));
    // The pad was built with FullDirRightDown, so the bottom right cell is the lit one; bottom
    // left and top left are unlit.
    QVERIFY(at(pFullPad, QPoint(92, 92)) != at(pFullPad, QPoint(15, 93)));
    QCOMPARE(at(pFullPad, QPoint(15, 93)), at(pFullPad, QPoint(15, 15)));

    // 300 = 4 + 8 + 32 + 256: switches 3, 4, 6 and 9 up, the others down.
    for (int i = 0; i < kDipSwitchCount; ++i) {
        // The index is zero-based and switch i stands for 2 to the power i: indices 2, 3, 5 and 8
        // give 4, 8, 32 and 256, which add up to 300.
        const bool bOn = i == 2 || i == 3 || i == 5 || i == 8;
        const int x = DipLeverX(i) + kDipLeverWidth / 2;
        const QColor up = at(pDip, QPoint(x, (kDipLeverOnTop + kDipLeverOnBottom) / 2));
        const QColor down = at(pDip, QPoint(x, (kDipLeverOffTop + kDipLeverOffBottom) / 2));
        // Both lever positions are sampled, so a lever drawn in both places or in neither fails as
        // well as one in the wrong place.
        QCOMPARE(up == QColor(Qt::black), bOn);
        QCOMPARE(down == QColor(Qt::black), !bOn);
    }
}

QTEST_MAIN(ScrWidgets)
#include "scr_widgets.moc"
