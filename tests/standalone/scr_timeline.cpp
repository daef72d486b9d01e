#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QLocale>
#include <QTest>

#include "enginerig.h"
#include "screenshot.h"
#include "standalone/satimeline.h"
#include "standalone/timelinectrl.h"
#include "standalone/timescale.h"
#include "standalone/timescalectrl.h"

// The time line as the stand-alone window shows it: March 2026 in the month
// view, the box narrowed to about ten days from the 9th, a scene that plays
// for ever from the 10th and one on weekends.

namespace {

// A drag on the ruler with the left button, as the user makes it.
void Drag(QWidget *pWidget, const QPoint &from, const QPoint &to)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), pWidget->mapToGlobal(QPointF(from)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), pWidget->mapToGlobal(QPointF(to)), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pWidget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), pWidget->mapToGlobal(QPointF(to)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &release);
}

CScene *Scheduled(CEngineRig &rig, const QString &strName, int nLoops, int nPlayMs, const QDate &start,
                  const QTime &time)
{
    CScene *pScene = rig.Scene(strName);
    rig.Step(pScene, 0, nPlayMs);
    pScene->SetInMemory(true);
    pScene->SetLoops(qint16(nLoops));
    pScene->trigger.bStartEnabled = true;
    pScene->trigger.startDate = start;
    pScene->trigger.startTime = time;
    return pScene;
}

} // namespace

class ScrTimeLine : public QObject
{
    Q_OBJECT

private slots:
    void monthView();
};

void ScrTimeLine::monthView()
{
    QLocale::setDefault(QLocale::c());
    CEngineRig rig;
    Scheduled(rig, QStringLiteral("Opening"), 0, 60000, QDate(2026, 3, 10), QTime(0, 0));
    CScene *pWeekend = Scheduled(rig, QStringLiteral("Weekend"), 1, 20 * 3600000, QDate(2026, 3, 1), QTime(2, 0));
    pWeekend->trigger.bSaturday = true;
    pWeekend->trigger.bSunday = true;

    CSaTimeLine timeLine(QDate(2026, 3, 17));
    timeLine.setWindowFlag(Qt::FramelessWindowHint);
    timeLine.resize(900, 200);
    timeLine.show();
    QVERIFY(QTest::qWaitForWindowExposed(&timeLine));
    timeLine.ZoomInButton()->click();
    const CTimeScale &scale = timeLine.Ruler()->Scale();
    QCOMPARE(scale.GetMode(), int(CTimeScale::MonthView));
    QCOMPARE(timeLine.DateLabel()->text(), QStringLiteral("17 March 2026"));
    CTimeScaleCtrl *pRuler = timeLine.Ruler();
    Drag(pRuler, QPoint(scale.Box().right() - 3, 7), QPoint(scale.Right() * 2 / 5, 7));
    const QRect box = scale.Box();
    const int nTrack = scale.Right() - scale.Left() - 59;
    Drag(pRuler, box.center(), box.center() + QPoint(nTrack * 8 / 31 + 1 - box.left(), 0));
    QVERIFY(scale.Start() >= 7 * 86400);
    QVERIFY(scale.Start() <= 8 * 86400);
    QCOMPARE(scale.Box().width(), box.width());

    const QImage shot = GdScreenShot(&timeLine, QStringLiteral("scr_timeline"));
    QVERIFY(!shot.isNull());
    CTimeLineCtrl *pBars = timeLine.Bars();
    const int nMiddle = pBars->height() / 2;

    // The endless scene's bar, left of its name, in palette entry 0.
    const QPoint inBar = pBars->mapTo(&timeLine, QPoint(scale.ValueToPixel(9 * 86400) + 2, 3));
    QCOMPARE(QColor(shot.pixel(inBar)), CShow::GetPaletteColor(0));
    // A weekend bar in entry 1, on Saturday the 14th.
    const QPoint inWeekend = pBars->mapTo(&timeLine, QPoint(scale.ValueToPixel(13 * 86400 + 3 * 3600), 3));
    QCOMPARE(QColor(shot.pixel(inWeekend)), CShow::GetPaletteColor(1));

    // The ruler's gradient band, between two ticks and under the labels.
    const int x = scale.Left() + scale.FirstTickOffset() + scale.TickSpacing() / 4;
    const QColor band(shot.pixel(timeLine.Ruler()->mapTo(&timeLine, QPoint(x, 34))));
    QVERIFY2(band.red() >= 200 && band.red() <= 240 && band.green() >= 200 && band.green() <= 240 &&
                 band.blue() >= 215 && band.blue() <= 255,
             qPrintable(band.name()));

    // The marker's red line, on the 17th.
    QCOMPARE(scale.Marker(), scale.ValueToPixel(16 * 86400));
    const QPoint onLine = pBars->mapTo(&timeLine, QPoint(scale.Marker(), nMiddle));
    QCOMPARE(QColor(shot.pixel(onLine)), QColor(255, 0, 0));
    // The marker picture's needle on the ruler, above it.
    const QColor needle(shot.pixel(timeLine.Ruler()->mapTo(&timeLine, QPoint(scale.Marker(), 30))));
    QVERIFY2(needle.red() > 150 && needle.green() < 80, qPrintable(needle.name()));
}

QTEST_MAIN(ScrTimeLine)
#include "scr_timeline.moc"
