#include <QLabel>
#include <QTest>

#include <memory>

#include "enginerig.h"
#include "recordingmainwindow.h"
#include "screenshot.h"
#include "views/channelswnd.h"
#include "views/dmxchannelswnd.h"
#include "views/dmxlevelsdlg.h"
#include "views/dmxlevelswnd.h"
#include "views/dmxsliderctrl.h"

// The two level views on a real screen: the Channels tab with an RGB
// fixture at channel 1 and raw levels after it, and the DMX levels window
// beside it showing output channels 1 and 2.

class ScrLevels : public QObject
{
    Q_OBJECT

private slots:
    void levels();
};

namespace {

bool Between(int n, int a, int b)
{
    return n >= std::min(a, b) && n <= std::max(a, b);
}

} // namespace

void ScrLevels::levels()
{
    CRecordingMainWindow main;
    CEngineRig rig;
    main.AttachTo(rig.show);
    rig.builder.Patch(QStringLiteral("25 26 27"), 0, 0);
    rig.builder.Patch(QStringLiteral("7 8{7:0-63,7:64-127,7:128-255}"), 0, 3);
    unsigned char *pWork = rig.show.WorkBuffer(0);
    const int pLevels[] = {255, 128, 0, 200, 90, 0, 40, 160, 255, 10};
    for (int i = 0; i < 10; ++i)
        pWork[i] = uchar(pLevels[i]);

    CChannelsWnd channels;
    channels.setWindowFlag(Qt::FramelessWindowHint);
    channels.resize(720, 330);
    channels.move(0, 0);
    channels.Strips()->UpdateFixtures();
    channels.Strips()->UpdateLevels();

    unsigned char *pOutput = rig.show.OutputBuffer(0);
    pOutput[0] = 255;
    pOutput[1] = 128;
    CDMXLevelsDlg levels;
    levels.setWindowFlag(Qt::FramelessWindowHint);
    levels.resize(800, 480);
    levels.move(0, 340);
    levels.show();
    levels.UpdateLevels();

    const QImage strips = GdScreenShot(&channels, QStringLiteral("channels"));
    QVERIFY(!strips.isNull());
    // Strip 1's background between its name and its preset square.
    const CDmxSliderCtrl *pStrip = channels.Strips()->Strip(0);
    const QLabel *pName = pStrip->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(pName);
    const QPoint pt = pStrip->mapTo(&channels, QPoint(1, pName->geometry().bottom() + 2));
    const QColor gradient(strips.pixel(pt));
    QVERIFY2(Between(gradient.red(), 246, 186) && Between(gradient.green(), 226, 166) &&
                 Between(gradient.blue(), 255, 225),
             qPrintable(gradient.name()));
    QCOMPARE(pStrip->Name(), QStringLiteral("Red"));

    const QImage bars = GdScreenShot(&levels, QStringLiteral("dmx-levels"));
    QVERIFY(!bars.isNull());
    const CDMXLevelsWnd *pWnd = levels.LevelsWnd();
    QVERIFY(pWnd->HasLabels());
    const int nUsable = pWnd->CellHeight() - 11;
    const QPoint origin = pWnd->mapTo(&levels, QPoint(pWnd->OffsetX(), pWnd->OffsetY()));
    // Channel 1 full from the top of its cell down to its label strip;
    // channel 3 empty.
    for (int y = 1; y <= nUsable; ++y) {
        QCOMPARE(QColor(bars.pixel(origin + QPoint(1, y))), QColor(186, 166, 225));
        QCOMPARE(QColor(bars.pixel(origin + QPoint(2 * pWnd->CellWidth() + 2, y))), QColor(Qt::white));
    }
    QCOMPARE(QColor(bars.pixel(origin + QPoint(1, nUsable + 3))), QColor(213, 223, 229));
}

QTEST_MAIN(ScrLevels)
#include "scr_levels.moc"
