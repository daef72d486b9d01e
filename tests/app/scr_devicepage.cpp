/*
 * Opens the options and short-cut dialogs on a simulated main window and checks their pictures.
 * Each test registers a handler before triggering its dialog; the handler takes screenshots and
 * copies positions and texts into locals, and the checks follow once the dialog is done. They
 * cannot sit in the handler, because QVERIFY and QCOMPARE leave the function with a plain return
 * while the handler returns an int.
 */
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "app/devicepage.h"
#include "app/optionsdlg.h"
#include "app/gdproject.h"
#include "app/shortcutsdlg.h"
#include "interfacerig.h"
#include "simdevicestate.h"
#include "screenshot.h"

namespace {

// Compared for exact equality, so sampled heading points must miss the text.
const QColor kHeading(210, 218, 238);

// True when some pixel of the row strip differs from its first pixel.
bool Varied(const QImage &image, const QRect &rect)
{
    // Cut to the image, since pixelColor needs positions inside it. A strip of one plain colour
    // gives false; a single differing pixel is enough for true.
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
        CSimUsbDevice &first = rig.AddUsb(CDeviceManager::kUsbProductDmx, "A1", 32, true);
        CSimUsbDevice &second = rig.AddUsb(CDeviceManager::kUsbProductStandAlone, "B1", 35, true);
        // They keep and report their speed bytes.
        CSimDeviceState firstState(first.Engine());
        CSimDeviceState secondState(second.Engine());
        // Set before Start, so the answer is in place whenever the window asks for it.
        firstState.baSpeedAnswer = QByteArray::fromHex("0a5a0407");
        GDProject &window = rig.Start();
        QCOMPARE(window.DeviceManager().Devices().size(), 2);

        QImage image;
        QRect firstRow;
        QString strBreak;
        rig.prompts.AnswerExec(QStringLiteral("Options"), [&](QDialog &shown) {
            auto &options = static_cast<COptionsDlg &>(shown);
            // The page must be chosen before the screenshot and the row measurement, as both are
            // meant to show the Device page.
            options.PageList()->setCurrentRow(COptionsDlg::PageDevice);
            image = GdScreenShot(&shown, QStringLiteral("devicepage"));
            QListWidget *pList = options.DevicePage()->DeviceList();
            const QRect rowRect = pList->visualItemRect(pList->item(0));
            // Item rectangles are relative to the list's viewport, the picture to the dialog: a
            // row at (0, 0) in a viewport at (200, 60) is found at (200, 60).
            firstRow = QRect(pList->viewport()->mapTo(&shown, rowRect.topLeft()), rowRect.size());
            strBreak = options.DevicePage()->SpeedCombo(0)->currentText();
            return int(QDialog::Rejected);
        });
        window.OnOptions();

        QVERIFY(!image.isNull());
        // 650 x 500 at least; larger where the pages' texts need it.
        QVERIFY(image.width() >= 650 && image.height() >= 500);
        QCOMPARE(strBreak, QString::fromUtf8("97 µs"));
        // The rectangle stays invalid if the handler never ran, and Varied needs a real strip to
        // read its first pixel from.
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
        QList<QPoint> headingRights;
        QPoint plainCentre;
        QPoint plainRight;
        QPoint lastHeadingRight;
        rig.prompts.AnswerExec(QStringLiteral("Shortcuts"), [&](QDialog &shown) {
            QTableWidget *pTable = static_cast<CShortCutsDlg &>(shown).Table();
            auto centre = [&](int nRow) {
                return pTable->viewport()->mapTo(&shown, pTable->visualItemRect(pTable->item(nRow, 0)).center());
            };
            // Near the cell's right edge, beside any text.
            auto right = [&](int nRow) {
                const QRect cell = pTable->visualItemRect(pTable->item(nRow, 0));
                return pTable->viewport()->mapTo(&shown, QPoint(cell.right() - 6, cell.center().y()));
            };
            image = GdScreenShot(&shown, QStringLiteral("shortcutlist"));
            // These positions are taken before the scroll below, because visualItemRect follows
            // the scroll offset and they must match the first picture.
            for (int nRow : {0, 7, 13}) {
                headingCentres.append(centre(nRow));
                headingRights.append(right(nRow));
            }
            plainCentre = centre(1);
            plainRight = right(1);
            // The Live Board heading lies below the fold; its text is long
            // enough to cross the cell's centre.
            pTable->scrollToBottom();
            bottom = GdScreenShot(&shown, QStringLiteral("shortcutlist_bottom"));
            // Measured after the scroll, to match the second picture.
            lastHeadingRight = right(24);
            return int(QDialog::Rejected);
        });
        window.Action(GDProject::ActShortCuts)->trigger();

        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(700, 400));
        for (const QPoint &pt : headingCentres + headingRights)
            QCOMPARE(image.pixelColor(pt), kHeading);
        // The ordinary row must differ at both points; otherwise a table painted wholly in the
        // heading colour would pass.
        QVERIFY(image.pixelColor(plainCentre) != kHeading);
        QVERIFY(image.pixelColor(plainRight) != kHeading);
        QVERIFY(!bottom.isNull());
        QCOMPARE(bottom.pixelColor(lastHeadingRight), kHeading);
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output is included after it.
QTEST_MAIN(ScrDevicePage)
#include "scr_devicepage.moc"
