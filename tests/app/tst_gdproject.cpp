#include <QStatusBar>
#include <QTest>

#include "app/gdproject.h"
#include "app/gdsplitbar.h"
#include "app/outputtargets.h"
#include "app/widgets/gdsplashscreen.h"
#include "app/widgets/versiontext.h"

class TestGDProject : public QObject
{
    Q_OBJECT
private slots:
    void showsProductTitle()
    {
        GDProject wnd;
        wnd.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wnd));
        QCOMPARE(wnd.windowTitle(), QStringLiteral("DMX Zinto"));
        wnd.close();
    }

    void outputTargets_data()
    {
        QTest::addColumn<bool>("bEnabled");
        QTest::addColumn<bool>("bArtNetActive");
        QTest::addColumn<int>("nMode");
        QTest::addColumn<bool>("bDevices");
        QTest::addColumn<bool>("bArtNet");
        for (int nMode : {0, 1, 2, 7}) {
            QTest::addRow("disabled, active, mode %d", nMode) << false << true << nMode << false << false;
            QTest::addRow("disabled, inactive, mode %d", nMode) << false << false << nMode << false << false;
            QTest::addRow("enabled, inactive, mode %d", nMode) << true << false << nMode << true << false;
        }
        QTest::newRow("enabled, active, mode 0") << true << true << 0 << true << false;
        QTest::newRow("enabled, active, mode 1") << true << true << 1 << false << true;
        QTest::newRow("enabled, active, mode 2") << true << true << 2 << true << true;
        QTest::newRow("enabled, active, mode 7") << true << true << 7 << false << false;
    }

    void outputTargets()
    {
        QFETCH(bool, bEnabled);
        QFETCH(bool, bArtNetActive);
        QFETCH(int, nMode);
        QFETCH(bool, bDevices);
        QFETCH(bool, bArtNet);
        const COutputTargets targets = OutputTargets(bEnabled, bArtNetActive, nMode);
        QCOMPARE(targets.bDevices, bDevices);
        QCOMPARE(targets.bArtNet, bArtNet);
    }

    void versionText()
    {
        QCOMPARE(VersionText(), QStringLiteral("Version 1.3.3"));
    }

    void splitBarBand_data()
    {
        QTest::addColumn<int>("nHeight");
        QTest::addColumn<int>("nTop");
        QTest::addColumn<int>("nBottom");
        QTest::newRow("100 high") << 100 << 44 << 55;
        QTest::newRow("5 high") << 5 << -3 << 8;
    }

    void splitBarBand()
    {
        QFETCH(int, nHeight);
        QFETCH(int, nTop);
        QFETCH(int, nBottom);
        CGDSplitBar bar;
        bar.resize(CGDSplitBar::kWidth, nHeight);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(bar.width(), 11);
        QCOMPARE(bar.Band(), QRect(QPoint(0, nTop), QPoint(10, nBottom)));
    }

    void splashScreenLayout()
    {
        QPixmap pixmap(300, 320);
        pixmap.fill(Qt::white);
        CGDSplashScreen splash(pixmap, Qt::AlignRight, Qt::black, QRect(), QRect(QPoint(0, 243), QPoint(279, 304)));
        QCOMPARE(splash.MessageRect(), QRect(QPoint(5, 5), QPoint(294, 314)));
        QCOMPARE(splash.GetVersionText(), QStringLiteral("DMX Zinto\nVersion 1.3.3"));
    }

    void showsTheLastHandedPath()
    {
        GDProject wnd(QStringLiteral("/shows/first.vx2"));
        QCOMPARE(wnd.statusBar()->currentMessage(), QStringLiteral("/shows/first.vx2"));
        wnd.handleMessage(QStringLiteral("/shows/Été 2025.vx2"));
        QCOMPARE(wnd.statusBar()->currentMessage(), QStringLiteral("/shows/Été 2025.vx2"));
    }
};

QTEST_MAIN(TestGDProject)
#include "tst_gdproject.moc"
