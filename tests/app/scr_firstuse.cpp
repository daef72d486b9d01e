// screen size: 1600x1000
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "screenshot.h"
#include "testpath.h"

// The real program on a bare 1600 x 1000 screen: no window manager answers
// its request to be maximised, and the main window must fill the screen
// all the same, titled with the program's name.
class ScrFirstUse : public QObject
{
    Q_OBJECT

private:
    // The X window id of the top-level window with that title, 0 when
    // xwininfo lists none.
    static WId FindWindow(const QString &strTitle)
    {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        if (!xwininfo.waitForFinished(5000))
            return 0;
        const QString strTree = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
        const QRegularExpression line(QStringLiteral("^\\s*(0x[0-9a-fA-F]+) \"%1\":")
                                          .arg(QRegularExpression::escape(strTitle)),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(strTree);
        return match.hasMatch() ? WId(match.captured(1).toULongLong(nullptr, 16)) : 0;
    }

    // Where X shows the window, as xwininfo reports it.
    static QRect WindowRect(WId window)
    {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
        if (!xwininfo.waitForFinished(5000))
            return QRect();
        const QString strInfo = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
        auto field = [&strInfo](const char *pszName) {
            const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(pszName)));
            const QRegularExpressionMatch match = re.match(strInfo);
            return match.hasMatch() ? match.captured(1).toInt() : -1;
        };
        return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    }

private slots:
    void mainWindowFillsTheScreen()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(1600, 1000));
        QTemporaryDir home;
        QVERIFY(home.isValid());

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GLIMDECK_HOME"), home.path());
        environment.insert(QStringLiteral("GLIMDECK_INSTANCE_KEY"),
                           QStringLiteral("GlimDeckScrFirstUse%1").arg(QCoreApplication::applicationPid()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(GdTestPath(GD_GLIMDECK_PATH), {});
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

        const QString strTitle = QStringLiteral("GlimDeck - project1.vx2");
        WId window = 0;
        QElapsedTimer waited;
        waited.start();
        while (!window && waited.elapsed() < 30000 && program.state() == QProcess::Running) {
            QTest::qWait(200);
            window = FindWindow(strTitle);
        }
        QRect placed;
        QImage image;
        if (window) {
            QTest::qWait(1000);
            placed = WindowRect(window);
            image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        }
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            if (!program.waitForFinished(10000)) {
                program.kill();
                program.waitForFinished(5000);
            }
        }
        QVERIFY2(window, "the program's window did not appear with the untitled project's title");
        QCOMPARE(placed, screen);
        QVERIFY(QDir().mkpath(GdTestPath(GD_SCREENSHOT_DIR)));
        QVERIFY(image.save(GdTestPath(GD_SCREENSHOT_DIR "/firstuse.png"), "PNG"));
    }
};

QTEST_MAIN(ScrFirstUse)
#include "scr_firstuse.moc"
