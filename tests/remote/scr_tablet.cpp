// screen size: 1280x800
// The real Tabrino on a 1280 x 800 X screen under a window manager that
// gives every window the whole screen, as on a 10-inch tablet, connected to
// the desktop's server on loopback: the tablet design is drawn scaled as a
// whole to fill the height, in the middle of the screen, and nothing of it
// is cut off (its frame shows at all four edges, the close picture at its
// place).
#include "screenshot.h"
#include "childprocess.h"
#include "testpath.h"
#include "io/net/iowritedatagram.h"
#include "io/remote/spserver.h"
#include "remote/tabrinofit.h"
#include "remote/tabrinolook.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

namespace {

quint16 FreePort(const QString &strIp)
{
    QUdpSocket probe;
    return probe.bind(QHostAddress(strIp), 0) ? probe.localPort() : 0;
}

// The X window with that title and its place on the screen; a null
// rectangle when xwininfo lists none.
QRect FindWindow(const QString &strTitle)
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!tree.waitForFinished(5000))
        return QRect();
    const QRegularExpression line(
        QStringLiteral("^\\s*(0x[0-9a-fA-F]+) \"%1\":.*?(\\d+)x(\\d+)\\+-?\\d+\\+-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)")
            .arg(QRegularExpression::escape(strTitle)),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(tree.readAllStandardOutput()));
    if (!match.hasMatch())
        return QRect();
    return QRect(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(2).toInt(),
                 match.captured(3).toInt());
}

bool Near(QRgb a, QRgb b, int nTolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= nTolerance && qAbs(qGreen(a) - qGreen(b)) <= nTolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= nTolerance;
}

} // namespace

class ScrTablet : public QObject
{
    Q_OBJECT

private slots:
    void fillsATabletScreen();
};

void ScrTablet::fillsATabletScreen()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 800));
    IoSetLoopbackOnly(true);
    const QString strManager = QStandardPaths::findExecutable(QStringLiteral("matchbox-window-manager"));
    if (strManager.isEmpty())
        QSKIP("matchbox-window-manager is missing");

    const QString strClientIp = QStringLiteral("127.0.0.22");
    const quint16 nClientPort = FreePort(strClientIp);
    CSPServer server(nullptr, nClientPort);
    server.m_lstScenes = {{QByteArray("Opening"), 1, 0, false}, {QByteArray("Walk-in"), 2, 0, true}};
    server.m_nRed = 40;
    server.m_nGreen = 120;
    server.m_nBlue = 255;
    server.m_bColorOverride = true;
    QVERIFY(server.Start(QStringLiteral("127.0.0.1"), true, 0));
    connect(&server, &CSPServer::spserverinit, &server,
            [&server](const QString &strIp) { server.SendFullState(strIp); });

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess windowManager;
    windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    windowManager.start(strManager, {QStringLiteral("-use_titlebar"), QStringLiteral("no"),
                                     QStringLiteral("-use_cursor"), QStringLiteral("no")});
    QVERIFY(windowManager.waitForStarted(10000));
    QTest::qWait(500);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TABRINO_HOME"), home.path());
    environment.insert(QStringLiteral("TABRINO_INSTANCE_KEY"),
                       QStringLiteral("TabrinoScrTablet%1").arg(QCoreApplication::applicationPid()));
    environment.insert(QStringLiteral("TABRINO_TEST_NET"), QStringLiteral("%1:%2:%3:%4:%3")
                                                               .arg(strClientIp)
                                                               .arg(nClientPort)
                                                               .arg(server.LocalPort())
                                                               .arg(FreePort(strClientIp)));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(GdTestPath(GD_TABRINO_PATH), {});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

    QRect window;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000 && program.state() == QProcess::Running &&
           (window.isNull() || server.Clients().isEmpty())) {
        QTest::qWait(200);
        window = FindWindow(QStringLiteral("Tabrino"));
    }
    QImage screen;
    const QSize drawn = CTabrinoFit::ScaledSize(QSize(1280, 800));
    if (!window.isNull()) {
        // The full state arrives, the window manager gives the window its
        // place and the first page paints: 1.5 s on an idle machine, longer
        // on a loaded one, so the picture is taken once it has settled (the
        // checks below then judge it).
        QTest::qWait(1500);
        const auto Settled = [&drawn](const QImage &shot, const QRect &rect) {
            QSet<QRgb> colours;
            for (int y = rect.top() + rect.height() / 4; y < rect.bottom() - rect.height() / 4; y += 9)
                for (int x = rect.left() + rect.width() / 4; x < rect.right() - rect.width() / 4; x += 9)
                    colours.insert(shot.pixel(x, y));
            const QPoint side(rect.right() - 4, rect.center().y());
            const bool bSideDrawn = rect.width() - drawn.width() <= 20 || !shot.rect().contains(side) ||
                                    Near(shot.pixel(side), qRgb(0, 0, 0), 8);
            return colours.size() > 20 && bSideDrawn;
        };
        QElapsedTimer settling;
        settling.start();
        for (;;) {
            window = FindWindow(QStringLiteral("Tabrino"));
            screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
            if (window.isNull() || Settled(screen, window) || settling.elapsed() > 20000)
                break;
            QTest::qWait(300);
        }
    }
    StopChild(program);
    StopChild(windowManager);
    QVERIFY2(!window.isNull(), "Tabrino's window did not appear");
    QVERIFY(!server.Clients().isEmpty());
    QVERIFY(!screen.isNull());
    QVERIFY(QDir().mkpath(GdTestPath(GD_SCREENSHOT_DIR)));
    QVERIFY(screen.save(GdTestPath(GD_SCREENSHOT_DIR "/tablet-1280x800.png"), "PNG"));

    // The design at the scale that fills the screen's height.
    const double dScale = CTabrinoFit::Scale(QSize(1280, 800));
    QVERIFY2(window.width() >= drawn.width() && window.height() >= drawn.height(),
             qPrintable(QStringLiteral("window %1x%2").arg(window.width()).arg(window.height())));
    QVERIFY(QRect(QPoint(0, 0), screen.size()).contains(QRect(window.topLeft(), drawn)));

    // The frame of the tablet picture shows where the scale puts it, near
    // each of the four edges: nothing is cut off.
    const QImage tablet = CTabrinoLook::Picture(QStringLiteral("Tablet")).toImage();
    // The window is wider than the tablet: the tablet sits in its middle,
    // black on either side.
    const QPoint origin =
        window.topLeft() + QPoint((window.width() - drawn.width()) / 2, (window.height() - drawn.height()) / 2);
    const auto OnScreen = [&](const QPoint &design) {
        return origin + QPoint(qRound(design.x() * dScale), qRound(design.y() * dScale));
    };
    if (window.width() - drawn.width() > 20) {
        for (const QPoint &side :
             {QPoint(window.left() + 4, window.center().y()), QPoint(window.right() - 4, window.center().y())})
            QVERIFY2(
                Near(screen.pixel(side), qRgb(0, 0, 0), 8),
                qPrintable(
                    QStringLiteral("%1,%2 is %3").arg(side.x()).arg(side.y()).arg(screen.pixelColor(side).name())));
    }
    for (const QPoint &design : {QPoint(40, 40), QPoint(400, 25), QPoint(700, 30), QPoint(30, 200), QPoint(785, 450),
                                 QPoint(40, 555), QPoint(400, 575), QPoint(760, 555)}) {
        const QPoint at = OnScreen(design);
        QVERIFY2(Near(screen.pixel(at), tablet.pixel(design), 24),
                 qPrintable(QStringLiteral("design %1,%2 at %3,%4: %5 instead of %6")
                                .arg(design.x())
                                .arg(design.y())
                                .arg(at.x())
                                .arg(at.y())
                                .arg(screen.pixelColor(at).name(), tablet.pixelColor(design).name())));
    }
    // The close picture at its place, scaled with the rest.
    const QImage close = CTabrinoLook::Picture(QStringLiteral("Close")).toImage();
    const QPoint closeCentre(800 - 55 + 16, 20 + 16);
    QVERIFY(!Near(tablet.pixel(closeCentre), close.pixel(16, 16), 24));
    QVERIFY(Near(screen.pixel(OnScreen(closeCentre)), close.pixel(16, 16), 40));
    // The page is drawn inside the frame: more than one colour there.
    QSet<QRgb> colours;
    for (int y = OnScreen(QPoint(0, 70)).y(); y < OnScreen(QPoint(0, 530)).y(); y += 9)
        for (int x = OnScreen(QPoint(70, 0)).x(); x < OnScreen(QPoint(730, 0)).x(); x += 9)
            colours.insert(screen.pixel(x, y));
    QVERIFY(colours.size() > 20);
}

QTEST_MAIN(ScrTablet)
#include "scr_tablet.moc"
