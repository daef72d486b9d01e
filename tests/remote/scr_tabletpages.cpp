// screen size: 1280x800
// Tabrino drawn at the scale a 10-inch 1280 x 800 tablet gives it, connected
// to the desktop's server on loopback: the programs and scenes pages with a
// playing entry whose name reads clearly, and the channel page with its
// pop-up open on the second universe, where the pop-up leaves the page and
// universe buttons and the universe number in view and the menu tab covers
// no channel cell.
#include "screenshot.h"
#include "tabrinorig.h"
#include "io/net/iowritedatagram.h"
#include "io/remote/spserver.h"
#include "remote/channelsgrid.h"
#include "remote/channelslider.h"
#include "remote/clientcore.h"
#include "remote/clientudptransport.h"
#include "remote/popupmenu.h"
#include "remote/popuptab.h"
#include "remote/scenelist.h"
#include "remote/scenelistwnd.h"
#include "remote/slider.h"
#include "remote/tabrino.h"
#include "remote/tabrinocolorpicker.h"
#include "remote/tabrinofit.h"
#include "remote/tabrinosliderctrl.h"

#include <QApplication>
#include <QtTest>

#include <cmath>

namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
// weights add up to 1, so black gives 0 and white gives 1. Alpha is not looked at.
double Luminance(const QColor &color)
{
    const auto Linear = [](int nValue) {
        const double d = nValue / 255.0;
        return d <= 0.04045 ? d / 12.92 : std::pow((d + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Linear(color.red()) + 0.7152 * Linear(color.green()) + 0.0722 * Linear(color.blue());
}

// The WCAG contrast ratio, the same whichever colour comes first. Equal colours give 1, black on
// white gives 1.05 / 0.05 = 21.
double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The colour of one design pixel of a widget as it is painted.
QColor PaintedAt(QWidget *pWidget, const QPoint &pos)
{
    // The grab is in device pixels while pos is in design pixels, so the position is multiplied by
    // the pixmap's ratio. At a ratio of 1.25 the point (4, 4) is read at (5, 5).
    const QPixmap pixmap = pWidget->grab();
    const double dRatio = pixmap.devicePixelRatio();
    return pixmap.toImage().pixelColor(qRound(pos.x() * dRatio), qRound(pos.y() * dRatio));
}

} // namespace

// QtTest runs the private slot as one test. A failing check returns from it, so the later pages
// are reached only when the earlier ones pass.
class ScrTabletPages : public QObject
{
    Q_OBJECT

private slots:
    void channelPageAndPlayingEntries();
};

void ScrTabletPages::channelPageAndPlayingEntries()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const double dScale = CTabrinoFit::Scale(QSize(1280, 800));
    // Proves that the factor set in main() reached Qt. It was written with four decimals, so the
    // tolerance of 0.01 leaves ample room for rounding.
    QVERIFY(qAbs(qApp->primaryScreen()->devicePixelRatio() - dScale) < 0.01);
    IoSetLoopbackOnly(true);
    ClientSetLoopbackOnly(true);
    const QString strClientIp = QStringLiteral("127.0.0.23");
    // The same port goes to the server and to the rig, so both sides agree on where the client
    // listens.
    const quint16 nClientPort = CTabrinoRig::FreePort(strClientIp);
    CSPServer server(nullptr, nClientPort);
    // Each list has one playing and one idle entry, at opposite places: the second scene plays,
    // but the first program. The index nPlaying in the loop below depends on this order.
    server.m_lstScenes = {{QByteArray("Opening"), 1, 0, false}, {QByteArray("Walk-in"), 2, 0, true}};
    server.m_lstPrograms = {{QByteArray("Chase"), 1, 0, true}, {QByteArray("Strobe"), 2, 0, false}};
    QVERIFY(server.Start(QStringLiteral("127.0.0.1"), true, 0));
    // Connected before the client opens, so its first announcement is already answered with the
    // full state, which carries the two lists.
    connect(&server, &CSPServer::spserverinit, &server,
            [&server](const QString &strIp) { server.SendFullState(strIp); });

    // Made after Start(), because LocalPort() is needed here, and declared after the server, so it
    // is destroyed before it.
    CTabrinoRig rig(strClientIp, server.LocalPort(), nClientPort);
    Tabrino &window = rig.Open();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Runs the timer slot by hand instead of waiting for it. The next check then keeps the event
    // loop turning until the datagrams have gone back and forth.
    window.OnTimer();
    QTRY_COMPARE(window.Core().State(), CClientCore::Connected);
    const auto Show = [&window](int nItem) {
        window.OnTabPressed();
        const QPoint pos = window.Menu()->ItemRect(nItem).center();
        QTest::mousePress(window.Menu(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(window.Menu(), Qt::LeftButton, {}, pos);
    };

    // A playing entry: white text on a fill it can be read on.
    for (const int nItem : {CPopupMenu::ItemPrograms, CPopupMenu::ItemScenes}) {
        Show(nItem);
        CSceneList &list = *(nItem == CPopupMenu::ItemPrograms ? window.ProgramsPage() : window.ScenesPage())->List();
        const int nPlaying = nItem == CPopupMenu::ItemPrograms ? 0 : 1;
        // The list may still be empty here. value() then gives a default entry where at() would
        // assert, and at() is reached only after a set state has been seen. The rectangle must
        // exist because the sampling below starts from it.
        QTRY_VERIFY(list.Items().value(nPlaying).bState && !list.Items().at(nPlaying).rect.isNull());
        const QImage shot =
            GdScreenShot(&window, nItem == CPopupMenu::ItemPrograms ? QStringLiteral("tablet-1280x800-programs")
                                                                    : QStringLiteral("tablet-1280x800-scenes"));
        QVERIFY(!shot.isNull());
        const QRect rect = list.Items().at(nPlaying).rect;
        // Sampled just inside the corner, clear of the name: a point on the white text would give
        // a contrast of 1 and fail.
        const QColor fill = PaintedAt(&list, rect.topLeft() + QPoint(4, 4));
        // 4.5 is the WCAG AA minimum for normal text. Against white the fill's luminance may be at
        // most 1.05 / 4.5 - 0.05, about 0.183.
        QVERIFY2(Contrast(Qt::white, fill) >= 4.5,
                 qPrintable(QStringLiteral("%1: %2:1").arg(fill.name()).arg(Contrast(Qt::white, fill))));

        // An idle entry's number reads on the light background as well.
        const QRect idle = list.Items().at(1 - nPlaying).rect;
        // Grabbed once for all the samples; PaintedAt would paint the list anew for each of the
        // 800 points below.
        const QPixmap painted = list.grab();
        const QImage image = painted.toImage();
        const double dRatio = painted.devicePixelRatio();
        const auto At = [&](int x, int y) { return image.pixelColor(qRound(x * dRatio), qRound(y * dRatio)); };
        const QColor background = At(idle.left() + 4, idle.top() + 4);
        // Starts at the contrast of two equal colours, so an area with no number drawn in it stays
        // at 1 and fails.
        double dNumber = 1.0;
        // Searches 20 rows by 40 columns at the entry's lower right. The strongest contrast
        // counts, since smoothed edges of the digits are paler than their strokes.
        for (int y = idle.bottom() - 21; y <= idle.bottom() - 2; ++y) {
            for (int x = idle.right() - 40; x < idle.right(); ++x)
                dNumber = qMax(dNumber, Contrast(At(x, y), background));
        }
        QVERIFY2(dNumber >= 4.5, qPrintable(QStringLiteral("number at %1:1").arg(dNumber)));
    }

    // The sliders take a finger: 9 mm on that screen are 57 pixels.
    Show(CPopupMenu::ItemColor);
    CSlider *pRed = window.ColorPage()->RedControl()->Slider();
    QTRY_VERIFY(pRed->isVisible());
    // width() is in design pixels, so it is scaled before it is compared with screen pixels.
    QVERIFY2(pRed->width() * dScale >= 57.0, qPrintable(QString::number(pRed->width() * dScale)));

    Show(CPopupMenu::ItemChannels);
    ChannelsGrid &grid = *window.ChannelsPage();
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.UniverseUpRect().center());
    // Universes count from 0, so 1 is the second. The channels set next belong to it.
    QCOMPARE(grid.Universe(), 1);
    // Channels 0, 3 and so on up to 30, with levels from 10 to 8 * 30 + 10 = 250, which stays
    // within a byte.
    for (int i = 0; i < 32; i += 3) {
        CRemoteChannel channel;
        channel.nUniverse = 1;
        channel.nChannel = i;
        channel.nLevel = 8 * i + 10;
        channel.bState = true;
        grid.SetChannel(channel);
    }
    // No release follows: the press alone has to open the pop-up.
    QTest::mousePress(&grid, Qt::LeftButton, {}, grid.Cells().at(11).center());
    QVERIFY(grid.Popup()->isVisible());
    grid.Popup()->SliderControl()->SetLevel(180);
    QVERIFY(!GdScreenShot(&window, QStringLiteral("tablet-1280x800-channels")).isNull());

    // Compared directly with the grid's own rectangles, which requires the pop-up's geometry to be
    // in grid coordinates.
    const QRect popup = grid.Popup()->geometry();
    for (const QRect &button : {grid.PageDownRect(), grid.PageUpRect(), grid.UniverseDownRect(), grid.UniverseUpRect(),
                                grid.UniverseBoxRect()})
        QVERIFY2(!popup.intersects(ChannelsGrid::HitRect(button)),
                 qPrintable(QStringLiteral("pop-up %1,%2 %3x%4 over a button at %5,%6")
                                .arg(popup.x())
                                .arg(popup.y())
                                .arg(popup.width())
                                .arg(popup.height())
                                .arg(button.x())
                                .arg(button.y())));
    QVERIFY(grid.rect().contains(popup));
    window.ShowMenuTab();
    const QRect tab = window.Tab()->geometry();
    for (int i = 0; i < grid.Cells().size(); ++i) {
        // The tab's geometry is relative to the window, so each cell is moved from grid to window
        // coordinates first.
        const QRect cell = grid.Cells().at(i).translated(grid.mapTo(&window, QPoint(0, 0)));
        QVERIFY2(!tab.intersects(cell), qPrintable(QStringLiteral("the menu tab covers cell %1").arg(i + 1)));
    }
    window.Quit();
}

// Written out instead of using QTEST_MAIN because Qt reads the scale factor while the application
// object is constructed; set later, it would have no effect.
int main(int argc, char **argv)
{
    // As Tabrino itself does on such a screen: the whole design scaled.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(CTabrinoFit::Scale(QSize(1280, 800)), 'f', 4));
    QApplication app(argc, argv);
    ScrTabletPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "scr_tabletpages.moc"
