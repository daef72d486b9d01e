#include <QGroupBox>
#include <QListWidget>
#include <QSet>
#include <QTest>

#include "app/gdproject.h"
#include "app/generalpage.h"
#include "app/optionsdlg.h"
#include "mainwindowrig.h"
#include "model/tradtable.h"
#include "screenshot.h"

// The options dialog as the X screen shows it, one picture per page.
class ScrOptions : public QObject
{
    Q_OBJECT

private:
    // Colours seen in a rectangle of the image.
    static int ColourCount(const QImage &image, const QRect &rect)
    {
        QSet<QRgb> colours;
        const QRect inside = rect.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                colours.insert(image.pixel(x, y));
        }
        return int(colours.size());
    }

private slots:
    void pages()
    {
        CMainWindowRig rig;
        GDProject &window = rig.Start();
        window.show();
        const QColor themeWindow = window.ThemePalette().color(QPalette::Window);
        const char *const apNames[COptionsDlg::kPageCount] = {"general", "live", "device", "midi", "artnet"};

        QList<QImage> images;
        QList<QRect> iconAreas;
        QRect themeSpot;
        rig.prompts.AnswerExec(GetTradString(kTextOptions), [&](QDialog &dialog) {
            auto &options = static_cast<COptionsDlg &>(dialog);
            QListWidget *pList = options.PageList();
            for (int i = 0; i < COptionsDlg::kPageCount; ++i) {
                pList->setCurrentRow(i);
                QTest::qWait(50);
                images << GdScreenShot(&dialog, QStringLiteral("options_%1").arg(QLatin1String(apNames[i])));
                // Where the item's icon is drawn: the top of its cell,
                // centred.
                const QRect cell = pList->visualItemRect(pList->item(i));
                const QPoint topLeft = pList->viewport()->mapTo(&dialog, cell.topLeft());
                iconAreas << QRect(topLeft.x() + (cell.width() - 64) / 2, topLeft.y(), 64, 48);
            }
            // The theme group's own background, at its right end beside the
            // title (inside the frame the style lays its tint over it).
            QGroupBox *pTheme = options.GeneralPage()->ThemeGroup();
            const QPoint spot = pTheme->mapTo(&dialog, QPoint(pTheme->width() - 12, 0));
            themeSpot = QRect(spot, QSize(4, 2));
            pList->setCurrentRow(0);
            return int(QDialog::Rejected);
        });
        window.OnOptions();

        QCOMPARE(images.size(), int(COptionsDlg::kPageCount));
        // At least 650 x 500; larger where the pages' texts need it.
        for (const QImage &image : images)
            QVERIFY(image.width() >= 650 && image.height() >= 500);
        // Every page's icon is drawn (a picture of several colours), in every
        // picture.
        for (const QImage &image : images) {
            for (int i = 0; i < iconAreas.size(); ++i)
                QVERIFY2(ColourCount(image, iconAreas.at(i)) >= 4, apNames[i]);
        }
        const QImage &general = images.first();
        for (int y = themeSpot.top(); y <= themeSpot.bottom(); ++y) {
            for (int x = themeSpot.left(); x <= themeSpot.right(); ++x)
                QCOMPARE(general.pixelColor(x, y), themeWindow);
        }
    }
};

QTEST_MAIN(ScrOptions)
#include "scr_options.moc"
