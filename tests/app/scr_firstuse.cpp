// screen size: 1600x1000
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "childprocess.h"
#include "realprogram.h"
#include "screenshot.h"
#include "testpath.h"

// The real program on a bare 1600 x 1000 screen: no window manager answers
// its request to be maximised, and the main window must fill the screen
// all the same, titled with the program's name.
class ScrFirstUse : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowFillsTheScreen()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(1600, 1000));
        QTemporaryDir home;
        QVERIFY(home.isValid());

        QProcess program;
        program.setProcessEnvironment(
            RealProgramEnvironment(home.path(), QStringLiteral("GlimDeckScrFirstUse"), QStringLiteral("xcb")));
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(GdTestPath(GD_GLIMDECK_PATH), {});
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

        const QString strTitle = QStringLiteral("GlimDeck - project1.vx2");
        const WId window = WaitForWindowTitled(program, strTitle);
        QRect placed;
        QImage image;
        if (window) {
            QTest::qWait(1000);
            placed = XWindowRect(window);
            image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        }
        StopChild(program);
        QVERIFY2(window, "the program's window did not appear with the untitled project's title");
        QCOMPARE(placed, screen);
        QVERIFY(QDir().mkpath(GdTestPath(GD_SCREENSHOT_DIR)));
        QVERIFY(image.save(GdTestPath(GD_SCREENSHOT_DIR "/firstuse.png"), "PNG"));
    }
};

QTEST_MAIN(ScrFirstUse)
#include "scr_firstuse.moc"
