#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "io/device/saconfig.h"
#include "sawindowrig.h"
#include "screenshot.h"
#include "standalone/sabuttons.h"
#include "standalone/sadevicelist.h"
#include "standalone/satablewnd.h"
#include "standalone/satimeline.h"
#include "standalone/standalonewnd.h"

// The whole stand-alone window at work: two class-2 units, memory scenes on
// buttons, remotes and schedules, the time line in the month view with
// their bars.

namespace {

bool Uniform(const QImage &image, const QRect &rect)
{
    const QRgb first = image.pixel(rect.topLeft());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

} // namespace

class ScrStandAlone : public QObject
{
    Q_OBJECT

private slots:
    void window();
};

void ScrStandAlone::window()
{
    QLocale::setDefault(QLocale::c());
    CSaWindowRig rig;
    rig.devices.clock.SetCurrentDateTime(QDateTime(QDate(2026, 5, 12), QTime(18, 0)));
    const QStringList names{"Opening", "Blue wash", "Chase", "Ballad", "Finale", "Encore"};
    QList<CScene *> scenes;
    for (int i = 0; i < names.size(); ++i)
        scenes << rig.Scene(names.at(i), i < 4, 2 + i, 500, 1500);
    for (int i = 0; i < 4; ++i) {
        CSceneTrigger &trigger = scenes.at(i)->trigger;
        trigger.nButton = i * 2;
        trigger.ucRemote = static_cast<unsigned char>(i + 1);
        trigger.bStartEnabled = true;
        trigger.startDate = QDate(2026, 5, 3 + 6 * i);
        trigger.startTime = QTime(20, 0);
        trigger.bEndEnabled = true;
        trigger.endDate = QDate(2026, 5, 7 + 6 * i);
        trigger.endTime = QTime(23, 30);
        // The first loops for ever: one wide bar up to its end.
        scenes.at(i)->SetLoops(i == 0 ? 0 : 1);
    }
    scenes.at(1)->trigger.bRepeat = true;
    scenes.at(1)->trigger.repeatTime = QTime(12, 0);
    scenes.at(2)->trigger.nContact = 3;
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2, true, true);
    rig.AddUnit(CDevice::LinkNetwork, 2, true, false, QStringLiteral("GD 512 SA Net"));
    first.pState->nMemorySize = 12000;

    CStandAloneWnd *pWnd = rig.MakeWindow();
    pWnd->setWindowFlag(Qt::FramelessWindowHint);
    pWnd->resize(1360, 900);
    rig.ClickDevice(0);
    pWnd->MemoryTable()->setCurrentCell(1, 0);
    QCOMPARE(pWnd->CurrentScene(), scenes.at(1));
    pWnd->TimeLine()->ZoomInButton()->click();

    const QImage shot = GdScreenShot(pWnd, QStringLiteral("scr_standalone"));
    QVERIFY(!shot.isNull());

    // Button 3 holds "Blue wash": its name shows under it.
    CSaButtons *pButtons = pWnd->Buttons();
    const QRect name = pButtons->NameRect(2).adjusted(2, 2, -2, -2);
    QVERIFY(!Uniform(shot, QRect(pButtons->mapTo(pWnd, name.topLeft()), name.size())));
    // The properties cell of a scene with a button paints its marks.
    CSaTableWnd *pMemory = pWnd->MemoryTable();
    const QRect cell = pMemory->visualRect(pMemory->model()->index(0, 2)).adjusted(1, 1, -1, -1);
    QVERIFY(!Uniform(shot, QRect(pMemory->viewport()->mapTo(pWnd, cell.topLeft()), cell.size())));
}

QTEST_MAIN(ScrStandAlone)
#include "scr_standalone.moc"
