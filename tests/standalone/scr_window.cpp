#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QProgressBar>
#include <QTest>

#include "io/device/saconfig.h"
#include "sawindowrig.h"
#include "screenshot.h"
#include "standalone/sadevicelist.h"
#include "standalone/satablewnd.h"
#include "standalone/standalonewnd.h"

// The stand-alone window as a user meets it: two class-2 units, the show's
// first three scenes bound for memory and two kept out, the first unit
// selected with its memory a third used.

class ScrStandAloneWnd : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void withoutInterface();
};

void ScrStandAloneWnd::window()
{
    QLocale::setDefault(QLocale::c());
    CSaWindowRig rig;
    const QStringList names{"Opening", "Blue wash", "Chase", "Ballad", "Finale"};
    for (int i = 0; i < names.size(); ++i) {
        CScene *pScene = rig.Scene(names.at(i), i < 3, 2 + i, 500, 1500);
        pScene->SetLoops(qint16(i));
    }
    CScene *pFirst = rig.rig.show.scenes.first();
    pFirst->trigger.nButton = 0;
    pFirst->trigger.ucRemote = 1;
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2, true, true);
    rig.AddUnit(CDevice::LinkNetwork, 2, true, false, QStringLiteral("GD 512 SA Net"));
    first.pState->nMemorySize = 12000;

    CStandAloneWnd *pWnd = rig.MakeWindow();
    pWnd->setWindowFlag(Qt::FramelessWindowHint);
    pWnd->resize(1280, 900);
    rig.ClickDevice(0);
    QCOMPARE(pWnd->DeviceList()->count(), 2);
    QVERIFY(pWnd->MemoryGauge()->value() > 0);

    const QImage shot = GdScreenShot(pWnd, QStringLiteral("scr_window"));
    QVERIFY(!shot.isNull());

    // The first memory row's name cell in the first scene's colour, away
    // from its text.
    CSaTableWnd *pMemory = pWnd->MemoryTable();
    QCOMPARE(pMemory->rowCount(), 3);
    const QRect cell = pMemory->visualRect(pMemory->model()->index(0, 1));
    const QPoint inCell = pMemory->viewport()->mapTo(pWnd, QPoint(cell.right() - 3, cell.center().y()));
    QCOMPARE(QColor(shot.pixel(inCell)), CShow::GetPaletteColor(0));

    // The gauge shows its bar and its empty part.
    QProgressBar *pGauge = pWnd->MemoryGauge();
    const QRect gauge(pGauge->mapTo(pWnd, QPoint(0, 0)), pGauge->size());
    const QImage gaugeArea = shot.copy(gauge);
    QSet<QRgb> colours;
    for (int x = 0; x < gaugeArea.width(); x += 3)
        colours.insert(gaugeArea.pixel(x, gaugeArea.height() / 2));
    QVERIFY(colours.size() > 1);
}

// No interface connected: the notice under "Save in Memory" tells what is
// missing and what to do, in full, on the window's own background.
void ScrStandAloneWnd::withoutInterface()
{
    QLocale::setDefault(QLocale::c());
    CSaWindowRig rig;
    rig.Scene(QStringLiteral("Opening"), true, 2, 500, 1500);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    pWnd->setWindowFlag(Qt::FramelessWindowHint);
    pWnd->resize(1280, 900);
    pWnd->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWnd));
    QLabel *pNotice = pWnd->MissingNotice();
    QVERIFY(pNotice->isVisible());
    QVERIFY(!pWnd->SaveButton()->isEnabled());

    const QImage shot = GdScreenShot(pWnd, QStringLiteral("scr_window_no_interface"));
    QVERIFY(!shot.isNull());
    // The notice's text is all there: its label is as tall as the text
    // wrapped at its width, and the label lies inside the window.
    const QRect area(pNotice->mapTo(pWnd, QPoint(0, 0)), pNotice->size());
    QVERIFY(pWnd->rect().contains(area));
    QVERIFY(pNotice->height() >= pNotice->heightForWidth(pNotice->width()));
    // Text is drawn in it: more than one colour along its rows.
    QSet<QRgb> colours;
    for (int y = area.top() + 4; y < area.bottom() - 4; y += 2) {
        for (int x = area.left() + 8; x < area.right() - 8; x += 2)
            colours.insert(shot.pixel(x, y));
    }
    QVERIFY(colours.size() > 2);
}

QTEST_MAIN(ScrStandAloneWnd)
#include "scr_window.moc"
