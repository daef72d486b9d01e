#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "app/devicepage.h"
#include "app/gdproject.h"
#include "app/shortcutsdlg.h"
#include "app/widgets/prompts.h"
#include "interfacerig.h"
#include "screenshot.h"

namespace {

const QColor kHeading(210, 218, 238);

// True when some pixel of the row strip differs from its first pixel.
bool Varied(const QImage &image, const QRect &rect)
{
    const QRect r = rect.intersected(image.rect());
    const QColor first = image.pixelColor(r.topLeft());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (image.pixelColor(x, y) != first)
                return true;
        }
    }
    return false;
}

} // namespace

// The Device page with two simulated interfaces and the short-cut list, as
// the X screen shows them.
class ScrDevicePage : public QObject
{
    Q_OBJECT

private slots:
    void devicePage()
    {
        CInterfaceRig rig;
        rig.AddUsb(CDeviceManager::kUsbProductDmx, "A1", 32, true);
        rig.AddUsb(CDeviceManager::kUsbProductStandAlone, "B1", 35, true);
        GDProject &window = rig.Start();
        QCOMPARE(window.DeviceManager().Devices().size(), 2);

        QImage image;
        QRect firstRow;
        QDialog dialog(&window);
        dialog.setFixedSize(568, 500);
        auto *pLayout = new QVBoxLayout(&dialog);
        auto *pPage = new CDevicePage(&window.DeviceManager(), &dialog);
        pLayout->addWidget(pPage);
        rig.prompts.AnswerExec(QString(), [&](QDialog &shown) {
            image = GdScreenShot(&shown, QStringLiteral("devicepage"));
            QListWidget *pList = pPage->DeviceList();
            const QRect rowRect = pList->visualItemRect(pList->item(0));
            firstRow = QRect(pList->viewport()->mapTo(&shown, rowRect.topLeft()), rowRect.size());
            return int(QDialog::Rejected);
        });
        Prompts()->Exec(dialog);

        QVERIFY(!image.isNull());
        QVERIFY(firstRow.isValid());
        // The first line's text is drawn.
        QVERIFY(Varied(image, firstRow));
    }

    void shortCutList()
    {
        CInterfaceRig rig;
        GDProject &window = rig.Start();
        QImage image;
        QImage bottom;
        QList<QPoint> headingCentres;
        QPoint plainCentre;
        QPoint lastHeadingCentre;
        rig.prompts.AnswerExec(QStringLiteral("Shortcuts"), [&](QDialog &shown) {
            QTableWidget *pTable = static_cast<CShortCutsDlg &>(shown).Table();
            auto centre = [&](int nRow) {
                return pTable->viewport()->mapTo(&shown, pTable->visualItemRect(pTable->item(nRow, 0)).center());
            };
            image = GdScreenShot(&shown, QStringLiteral("shortcutlist"));
            for (int nRow : {0, 7, 13})
                headingCentres.append(centre(nRow));
            plainCentre = centre(1);
            // The Live Board heading lies below the fold.
            pTable->scrollToBottom();
            bottom = GdScreenShot(&shown, QStringLiteral("shortcutlist_bottom"));
            lastHeadingCentre = centre(24);
            return int(QDialog::Rejected);
        });
        window.Action(GDProject::ActShortCuts)->trigger();

        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(700, 400));
        for (const QPoint &pt : headingCentres)
            QCOMPARE(image.pixelColor(pt), kHeading);
        QVERIFY(image.pixelColor(plainCentre) != kHeading);
        QVERIFY(!bottom.isNull());
        QCOMPARE(bottom.pixelColor(lastHeadingCentre), kHeading);
    }
};

QTEST_MAIN(ScrDevicePage)
#include "scr_devicepage.moc"
