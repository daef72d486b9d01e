#include <QLabel>
#include <QLocale>
#include <QTest>

#include "enginerig.h"
#include "screenshot.h"
#include "standalone/satimeline.h"
#include "standalone/timelinectrl.h"
#include "standalone/timescale.h"
#include "standalone/timescalectrl.h"

// The time line as the stand-alone window shows it: March 2026 in the month
// view, a scene that plays for ever from the 10th and one on weekends.

namespace {

CScene *Scheduled(CEngineRig &rig, const QString &strName, int nLoops, int nPlayMs, const QDate &start,
                  const QTime &time)
{
    CScene *pScene = rig.Scene(strName);
    rig.Step(pScene, 0, nPlayMs);
    pScene->bMemory = true;
    pScene->nLoops = qint16(nLoops);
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
    CScene *pWeekend = Scheduled(rig, QStringLiteral("Weekend"), 1, 6 * 3600000, QDate(2026, 3, 1), QTime(14, 0));
    pWeekend->trigger.bSaturday = true;
    pWeekend->trigger.bSunday = true;

    CSaTimeLine timeLine(QDate(2026, 3, 17));
    timeLine.setWindowFlag(Qt::FramelessWindowHint);
    timeLine.resize(900, 200);
    timeLine.show();
    QVERIFY(QTest::qWaitForWindowExposed(&timeLine));
    timeLine.OnZoomIn();
    const CTimeScale &scale = timeLine.Ruler()->Scale();
    QCOMPARE(scale.GetMode(), int(CTimeScale::MonthView));
    QCOMPARE(timeLine.DateLabel()->text(), QStringLiteral("17 March 2026"));

    const QImage shot = GdScreenShot(&timeLine, QStringLiteral("scr_timeline"));
    QVERIFY(!shot.isNull());
    CTimeLineCtrl *pBars = timeLine.Bars();
    const int nMiddle = pBars->height() / 2;

    // The endless scene's bar, left of its name, in palette entry 0.
    const QPoint inBar = pBars->mapTo(&timeLine, QPoint(scale.ValueToPixel(9 * 86400) + 2, 3));
    QCOMPARE(QColor(shot.pixel(inBar)), CShow::GetPaletteColor(0));
    // A weekend bar in entry 1.
    const QPoint inWeekend = pBars->mapTo(&timeLine, QPoint(scale.ValueToPixel(20 * 86400 + 15 * 3600), 3));
    QCOMPARE(QColor(shot.pixel(inWeekend)), CShow::GetPaletteColor(1));

    // The ruler's gradient band, between two ticks and under the labels.
    const int x = scale.Left() + scale.FirstTickOffset() + scale.TickSpacing() / 4;
    const QColor band(shot.pixel(timeLine.Ruler()->mapTo(&timeLine, QPoint(x, 34))));
    QVERIFY2(band.red() >= 200 && band.red() <= 240 && band.green() >= 200 && band.green() <= 240
                 && band.blue() >= 215 && band.blue() <= 255,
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
