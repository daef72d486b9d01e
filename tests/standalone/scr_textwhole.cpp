// screen size: 1600x1000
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
#include "standalone/summerdatesdlg.h"
#include "textfit.h"

// The stand-alone window in a Latin language, in German's long words and
// in Japanese, in the room a main window filling a 1280 x 800 or a
// 1600 x 1000 screen leaves it: the whole window fits there, every text is
// whole and uncovered, and every week of the three calendars is in sight
// below the weekday names. The summer dates dialog it opens fits the screen
// with its texts whole too.
namespace {

// What the main window takes around its central area: a window manager's
// title bar and borders, the menu bar and the tool bar of 32-pixel icons.
constexpr int kChromeWidth = 12;
constexpr int kChromeHeight = 110;

QSize Room(const QSize &screen)
{
    return screen - QSize(kChromeWidth, kChromeHeight);
}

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

    void window_data() { AddTextFitRows({QSize(1280, 800), QSize(1600, 1000)}); }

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
        const QSize room = Room(screen);
        pWnd->resize(room);
        rig.ClickDevice(0);
        QTest::qWait(50);
        // With the unit's settings in its controls.
        const QSize least = pWnd->minimumSizeHint();
        QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
                 qPrintable(QStringLiteral("needs %1 x %2, has %3 x %4")
                                .arg(least.width())
                                .arg(least.height())
                                .arg(room.width())
                                .arg(room.height())));
        QCOMPARE(pWnd->size(), room);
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

    // The summer dates dialog, opened over the window, within the screen.
    void summerDates_data() { AddTextFitRows({QSize(1280, 800), QSize(1600, 1000)}); }

    void summerDates()
    {
        QFETCH(int, nLanguage);
        QFETCH(QSize, screen);
        CSaWindowRig rig;
        SetLanguage(nLanguage);
        QLocale::setDefault(QLocale(QString::fromLatin1(kCodes[nLanguage])));
        CSummerDatesDlg dialog(*rig.devices.pManager);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(50);
        const QString strTag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        QVERIFY(!GdScreenShot(&dialog, QStringLiteral("textwhole_summerdates_") + strTag).isNull());
        const QSize least = dialog.minimumSizeHint();
        QVERIFY2(least.width() <= Room(screen).width() && least.height() <= Room(screen).height(),
                 qPrintable(QStringLiteral("needs %1 x %2").arg(least.width()).arg(least.height())));
        const QStringList cut = CutTexts(&dialog) + CutComboTexts(&dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        const QStringList covered = OverlappingTexts(&dialog);
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral("; "))));
        for (QCalendarWidget *pCalendar : {dialog.SummerCalendar(), dialog.WinterCalendar()}) {
            QCOMPARE(pCalendar->locale().monthName(12), QLocale().monthName(12));
            const QStringList hidden = HiddenWeeks(pCalendar);
            QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));
        }
    }
};

QTEST_MAIN(ScrSaTextWhole)
#include "scr_textwhole.moc"
