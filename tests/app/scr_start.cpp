#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "childprocess.h"
#include "realprogram.h"
#include "screenshot.h"
#include "testpath.h"

// The real program started on the test's own X screen with an empty program
// folder: it must come up with an untitled project, titled after it. A small
// window manager (when installed) gives the window its title bar and the
// whole screen, as a desktop would.
class ScrStart : public QObject
{
    Q_OBJECT

private slots:
    void startsWithAnUntitledProject()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QTemporaryDir home;
        QVERIFY(home.isValid());

        QProcess windowManager;
        const QString strManager = QStandardPaths::findExecutable(QStringLiteral("matchbox-window-manager"));
        if (!strManager.isEmpty()) {
            windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            windowManager.start(strManager, {QStringLiteral("-use_titlebar"), QStringLiteral("yes"),
                                             QStringLiteral("-use_cursor"), QStringLiteral("no")});
            QVERIFY(windowManager.waitForStarted(10000));
            QTest::qWait(500);
        }

        QProcess program;
        program.setProcessEnvironment(
            RealProgramEnvironment(home.path(), QStringLiteral("GlimDeckScrStart"), QStringLiteral("xcb")));
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(GdTestPath(GD_GLIMDECK_PATH), {});
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

        const QString strTitle = QStringLiteral("GlimDeck - project1.vx2");
        const WId window = WaitForWindowTitled(program, strTitle);
        QImage image;
        if (window) {
            // Let the window paint once it is mapped.
            QTest::qWait(1000);
            // The whole screen: with a window manager the window fills it
            // below its title bar.
            image = strManager.isEmpty() ? QGuiApplication::primaryScreen()->grabWindow(window).toImage()
                                         : QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        }

        // Both children end by their own pids.
        for (QProcess *pChild : {&program, &windowManager})
            StopChild(*pChild);
        QVERIFY2(window, "the program's window did not appear with the untitled project's title");
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 412 && image.height() >= 321);
        QVERIFY(QDir().mkpath(GdTestPath(GD_SCREENSHOT_DIR)));
        QVERIFY(image.save(GdTestPath(GD_SCREENSHOT_DIR "/start.png"), "PNG"));
    }
};

QTEST_MAIN(ScrStart)
#include "scr_start.moc"
