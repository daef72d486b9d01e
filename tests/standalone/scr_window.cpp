#include <QLocale>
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

QTEST_MAIN(ScrStandAloneWnd)
#include "scr_window.moc"
