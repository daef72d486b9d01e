#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "effects/loadwatch.h"
#include "testclock.h"

// A long load in an editor: after one tick the busy cursor shows, user
// input waits, and Escape ends the load.
class TestLoadWatch : public QObject
{
    Q_OBJECT

private slots:
    void busyAfterOneTickAndEscapeCancels()
    {
        CTestClock clock;
        QPushButton button(QStringLiteral("Other"));
        button.show();
        QSignalSpy clicked(&button, &QPushButton::clicked);
        {
            CLoadWatch watch(clock);
            QVERIFY(watch.KeepGoing());
            QVERIFY(!watch.IsBusy());
            QVERIFY(!QApplication::overrideCursor());

            clock.Advance(CLoadWatch::kBusyAfterMs);
            // A click and an Escape wait in the queue meanwhile.
            const QPointF pt(button.rect().center());
            QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, pt, button.mapToGlobal(pt),
                                                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, pt, button.mapToGlobal(pt),
                                                                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            QVERIFY(watch.KeepGoing());
            QVERIFY(watch.IsBusy());
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
            QCOMPARE(clicked.size(), 0);

            QCoreApplication::postEvent(&button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QVERIFY(!watch.KeepGoing());
            QVERIFY(watch.IsCanceled());
            QVERIFY(!watch.KeepGoing());
        }
        QVERIFY(!QApplication::overrideCursor());
        // Input after the load reaches the windows again.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
    }
};

QTEST_MAIN(TestLoadWatch)
#include "tst_loadwatch.moc"
