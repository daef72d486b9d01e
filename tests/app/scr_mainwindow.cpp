#include <QMenuBar>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
#include "widgets/gdsplashscreen.h"
#include "widgets/timewidget.h"
#include "screenshot.h"
#include "mainwindowrig.h"

// The main window as the X screen shows it with the default theme, and the
// splash picture with the product name and version in its own rectangle.
class ScrMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;

private slots:
    void init() { m_pRig = std::make_unique<CMainWindowRig>(); }
    void cleanup() { m_pRig.reset(); }

    void mainWindow()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        GDProject &wnd = m_pRig->Start();
        // Room for the whole toolbar: at the form's 412 pixels the clock
        // would sit in the toolbar's overflow menu.
        wnd.resize(1024, 700);
        const QImage image = GdScreenShot(&wnd, QStringLiteral("mainwindow"));
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 412);
        QVERIFY(image.height() >= 321);

        // The menu titles are drawn: the menu bar's row is not one colour.
        const QRect menuRow = wnd.menuBar()->geometry();
        const int y = menuRow.center().y();
        bool bVaried = false;
        for (int x = menuRow.left() + 1; x <= menuRow.right() && !bVaried; ++x)
            bVaried = image.pixelColor(x, y) != image.pixelColor(menuRow.left(), y);
        QVERIFY(bVaried);

        // The toolbar clock shows its digits in its grey.
        CTimeWidget *pClock = wnd.ToolbarClock();
        const QRect clockArea(pClock->mapTo(&wnd, QPoint(0, 0)), pClock->size());
        int nGrey = 0;
        for (int yy = clockArea.top(); yy <= clockArea.bottom(); ++yy) {
            for (int x = clockArea.left(); x <= clockArea.right(); ++x) {
                if (image.pixelColor(x, yy) == QColor(160, 160, 160))
                    ++nGrey;
            }
        }
        QVERIFY2(nGrey > 0, "no pixel of the clock's grey in the clock's area");
    }

    void splashScreen()
    {
        GDProject &wnd = m_pRig->Start();
        wnd.ShowSplashMessage(QStringLiteral("Opening project 'club.vx2'..."));
        CGDSplashScreen *pSplash = wnd.Splash();
        QVERIFY(pSplash);
        const QImage image = GdScreenShot(pSplash, QStringLiteral("splash"));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(480, 310));
        const QRect versionRect(QPoint(0, 243), QPoint(279, 304));
        int nBlack = 0;
        for (int y = versionRect.top(); y <= versionRect.bottom(); ++y) {
            for (int x = versionRect.left(); x <= versionRect.right(); ++x) {
                if (image.pixelColor(x, y) == QColor(0, 0, 0))
                    ++nBlack;
            }
        }
        QVERIFY2(nBlack > 0, "the version text is not drawn in its rectangle");
        wnd.CloseSplash();
    }
};

QTEST_MAIN(ScrMainWindow)
#include "scr_mainwindow.moc"
