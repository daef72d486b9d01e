/*
 * Checks the small progress window: fixed size, window flags, centred label, and the show, set
 * text, close sequence driven through IFirmwareProgress.
 */
#include <QLabel>
#include <QTest>

#include "app/firmwarewnd.h"

class TestFirmwareWnd : public QObject
{
    Q_OBJECT
private slots:
    void looksAsItShould()
    {
        CFirmwareWnd wnd;
        QCOMPARE(wnd.size(), QSize(240, 100));
        QCOMPARE(wnd.minimumSize(), QSize(240, 100));
        QCOMPARE(wnd.maximumSize(), QSize(240, 100));
        const Qt::WindowFlags flags = wnd.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        // With the close, minimize and maximize hints all absent, the title bar offers no button
        // to dismiss the window.
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(wnd.Text(), QStringLiteral("..."));
        auto *pLabel = wnd.findChild<QLabel *>();
        QVERIFY(pLabel);
        QCOMPARE(pLabel->alignment(), Qt::Alignment(Qt::AlignCenter));
    }

    void showsEachText()
    {
        CFirmwareWnd wnd;
        // Calling through the interface reference tests the overrides, while wnd exposes the
        // resulting state.
        IFirmwareProgress &progress = wnd;
        progress.Show();
        QVERIFY(wnd.isVisible());
        progress.SetText(QStringLiteral("Successfully downloaded to device"));
        QCOMPARE(wnd.Text(), QStringLiteral("Successfully downloaded to device"));
        // The window lives on the stack and is queried after this call, so Close() must hide it
        // without deleting it.
        progress.Close();
        QVERIFY(!wnd.isVisible());
    }
};

QTEST_MAIN(TestFirmwareWnd)
#include "tst_firmwarewnd.moc"
