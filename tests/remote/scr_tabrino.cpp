// Tabrino on a real X screen, connected to the desktop's server on
// loopback: one picture per page, each the tablet with its tab and close
// picture, the corners outside the tablet's shape not part of the window.
#include "screenshot.h"
#include "tabrinorig.h"
#include "io/net/iowritedatagram.h"
#include "io/remote/spserver.h"
#include "remote/channelsgrid.h"
#include "remote/channelslider.h"
#include "remote/clientcore.h"
#include "remote/clientudptransport.h"
#include "remote/tabrinocolorcircle.h"
#include "remote/tabrinocolorpicker.h"
#include "remote/paramsctrl.h"
#include "remote/popupmenu.h"
#include "remote/switchctrl.h"
#include "remote/tabrinosliderctrl.h"
#include "remote/tabrino.h"

#include <QBitmap>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// One connection serves all the pictures: everyPage() walks through the pages and calls Check() on
// each state it reaches.
class ScrTabrino : public QObject
{
    Q_OBJECT

private slots:
    void everyPage();

private:
    // Not a slot, so QtTest does not run it as a test. A failing check inside returns from Check()
    // alone: the test counts as failed, but the following pages are still drawn.
    static void Check(Tabrino &window, const QString &strPage);
};

void ScrTabrino::Check(Tabrino &window, const QString &strPage)
{
    const QImage image = GdScreenShot(&window, QStringLiteral("tabrino-") + strPage);
    QVERIFY2(!image.isNull(), qPrintable(strPage));
    QCOMPARE(image.size(), QSize(800, 595));
    // Every seventh pixel both ways gives 115 by 85 samples. A blank or nearly blank page has too
    // few different colours to pass.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() > 20, qPrintable(strPage));
    // The rounded corners are cut out of the window: what shows there is
    // the screen behind it, not the tablet's body beside the corner.
    const QRegion mask = window.mask();
    // One pixel in from each corner of the 800 x 595 window, whose last pixel is (799, 594).
    for (const QPoint &corner : {QPoint(1, 1), QPoint(798, 1), QPoint(1, 593), QPoint(798, 593)})
        QVERIFY2(!mask.contains(corner), qPrintable(strPage));
    // Halfway down the left side, inside the tablet. A window without a mask returns an empty
    // region, which would pass the corner checks above but fails here.
    QVERIFY(mask.contains(QPoint(20, 297)));
    // The mask says what is cut out, this says what is seen: the corner must differ from a point
    // on the tablet's body.
    QVERIFY2(image.pixel(1, 1) != image.pixel(20, 60), qPrintable(strPage));
}

void ScrTabrino::everyPage()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    IoSetLoopbackOnly(true);
    ClientSetLoopbackOnly(true);
    const QString strClientIp = QStringLiteral("127.0.0.14");
    const quint16 nClientPort = CTabrinoRig::FreePort(strClientIp);
    CSPServer server(nullptr, nClientPort);
    server.m_lstScenes = {{QByteArray("Opening"), 1, 0, false},
                          {QByteArray("Walk-in"), 2, 0, true},
                          {QByteArray("Ballad"), 3, 0, false},
                          {QByteArray("Finale with every mover, the haze and the big strobe"), 4, 0, false},
                          {QByteArray("Blackout"), 5, 0, false}};
    server.m_lstPrograms = {{QByteArray("Chase"), 1, 0, true}, {QByteArray("Strobe"), 2, 0, false}};
    // Set before the client connects, so the first full state already carries the colour.
    server.m_nRed = 40;
    server.m_nGreen = 120;
    server.m_nBlue = 255;
    server.m_bColorOverride = true;
    QVERIFY(server.Start(QStringLiteral("127.0.0.1"), true, 0));
    connect(&server, &CSPServer::spserverinit, &server,
            [&server](const QString &strIp) { server.SendFullState(strIp); });

    CTabrinoRig rig(strClientIp, server.LocalPort(), nClientPort);
    Tabrino &window = rig.Open();
    window.OnTimer();
    QTRY_COMPARE(window.Core().State(), CClientCore::Connected);

    // Goes the way a user does: open the menu with the tab, then press and release on the item.
    // The item's rectangle is asked for after the menu has opened.
    const auto Show = [&window](int nItem) {
        window.OnTabPressed();
        const QPoint pos = window.Menu()->ItemRect(nItem).center();
        QTest::mousePress(window.Menu(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(window.Menu(), Qt::LeftButton, {}, pos);
    };
    Show(CPopupMenu::ItemScenes);
    Check(window, QStringLiteral("scenes"));
    Show(CPopupMenu::ItemPrograms);
    Check(window, QStringLiteral("programs"));
    Show(CPopupMenu::ItemColor);
    Check(window, QStringLiteral("colour"));
    // The commands have no menu item of their own here; they are reached by a click on the wheel
    // of the colour page, which must therefore be showing.
    tabrino::CColorCircle &wheel = *window.ColorPage()->Wheel();
    QTest::mouseClick(&wheel, Qt::LeftButton, {}, wheel.CommandsViewRect().center());
    Check(window, QStringLiteral("commands"));
    Show(CPopupMenu::ItemChannels);
    ChannelsGrid &grid = *window.ChannelsPage();
    // Even channels 0 to 22 of the first universe, with levels rising from 15 to 20 * 11 + 15 =
    // 235.
    for (int i = 0; i < 12; ++i) {
        CRemoteChannel channel;
        channel.nUniverse = 0;
        channel.nChannel = i * 2;
        channel.nLevel = 20 * i + 15;
        channel.bState = true;
        grid.SetChannel(channel);
    }
    // The press opens the pop-up and is not released, so the picture is taken with it open.
    QTest::mousePress(&grid, Qt::LeftButton, {}, grid.Cells().at(9).center());
    grid.Popup()->SliderControl()->SetLevel(180);
    Check(window, QStringLiteral("channels"));
    Show(CPopupMenu::ItemSettings);
    // With the menu open this time, so the picture shows it too.
    window.OnTabPressed();
    Check(window, QStringLiteral("settings"));
    // Locked, a wrong text is answered beside the field, which empties.
    window.ShowMenuTab();
    CParamsCtrl &params = *window.SettingsPage();
    params.Lock();
    params.PasswordField()->setText(QStringLiteral("nope"));
    // The position is in the switch's own coordinates. Pressing the switch submits the text, so
    // the field must be filled before.
    QTest::mousePress(params.LockSwitch(), Qt::LeftButton, {}, QPoint(35, 13));
    QVERIFY(params.WrongLabel()->isVisible());
    QVERIFY(params.PasswordField()->text().isEmpty());
    // The label has to lie within the page, beside the switch without touching it, and on the same
    // line: the two centres may differ by 3 pixels in height.
    const QRect label = params.WrongLabel()->geometry();
    QVERIFY(params.rect().contains(label));
    QVERIFY(!label.intersects(params.LockSwitch()->geometry()));
    QVERIFY(qAbs(label.center().y() - params.LockSwitch()->geometry().center().y()) <= 3);
    Check(window, QStringLiteral("settings-wrong-password"));
    window.Quit();
}

QTEST_MAIN(ScrTabrino)
#include "scr_tabrino.moc"
