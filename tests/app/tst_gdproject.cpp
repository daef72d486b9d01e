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
};

QTEST_MAIN(TestGDProject)
#include "tst_gdproject.moc"
