#include <QStatusBar>
#include <QTest>

#include "app/gdproject.h"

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
