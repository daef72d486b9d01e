#include <QCalendarWidget>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <QTranslator>

#include "model/tradtable.h"
#include "sawindowrig.h"
#include "screenshot.h"
#include "standalone/standalonewnd.h"
#include "textfit.h"

// The stand-alone window in a Latin language, in German's long words and
// in Japanese, on a 1600 x 1000 screen: every text whole and
// uncovered, and every week of the three calendars in sight below the
// weekday names.
namespace {

// The calendar's week rows that its own box cuts off: the last row whose
// bottom lies below the view, and every row the header covers.
QStringList HiddenWeeks(QCalendarWidget *pCalendar)
{
    QStringList hidden;
    auto *pView = pCalendar->findChild<QTableView *>();
    if (!pView)
        return {QStringLiteral("no table")};
    const int nViewport = pView->viewport()->height();
    for (int r = 0; r < pView->model()->rowCount(); ++r) {
        if (pView->isRowHidden(r))
            continue;
        const int nTop = pView->rowViewportPosition(r);
        if (nTop < 0 || nTop + pView->rowHeight(r) > nViewport + 1)
            hidden << QStringLiteral("row %1 at %2-%3 of %4")
                          .arg(r)
                          .arg(nTop)
                          .arg(nTop + pView->rowHeight(r))
                          .arg(nViewport);
    }
    return hidden;
}

const char *const kCodes[kTradLanguageCount] = {"en_US", "fr", "de",    "nl",    "es", "it",
                                                "pt_BR", "cs", "zh_CN", "zh_TW", "ko", "ja"};

} // namespace

class ScrSaTextWhole : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        SetLanguage(0);
        QLocale::setDefault(QLocale::c());
    }

    void window_data() { AddTextFitRows({QSize(1600, 1000)}); }

    void window()
    {
        QFETCH(int, nLanguage);
        QFETCH(QSize, screen);
        CSaWindowRig rig;
        SetLanguage(nLanguage);
        QLocale::setDefault(QLocale(QString::fromLatin1(kCodes[nLanguage])));
        QTranslator translator;
        if (nLanguage != 0) {
            QVERIFY(translator.load(QStringLiteral("glimdeck_") + QString::fromLatin1(kCodes[nLanguage]),
                                    QStringLiteral(":/GDProject/Translations")));
            QCoreApplication::installTranslator(&translator);
        }
        rig.Scene(QStringLiteral("Opening"), true, 2, 500, 1500);
        rig.AddUnit(CDevice::LinkUsb, 2, true, true);
        CStandAloneWnd *pWnd = rig.MakeWindow();
        pWnd->resize(screen);
        rig.ClickDevice(0);
        QTest::qWait(50);
        const QString strTag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        QVERIFY(!GdScreenShot(pWnd, QStringLiteral("textwhole_standalone_") + strTag).isNull());

        const QStringList cut = CutTexts(pWnd) + CutComboTexts(pWnd);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        const QStringList covered = OverlappingTexts(pWnd);
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral("; "))));
        for (QCalendarWidget *pCalendar : {pWnd->ClockCalendar(), pWnd->StartCalendar(), pWnd->EndCalendar()}) {
            QVERIFY(pCalendar);
            // The month names are the chosen language's.
            QCOMPARE(pCalendar->locale().monthName(12), QLocale().monthName(12));
            if (!pCalendar->isVisible())
                continue;
            const QStringList hidden = HiddenWeeks(pCalendar);
            QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));
        }
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_MAIN(ScrSaTextWhole)
#include "scr_textwhole.moc"
