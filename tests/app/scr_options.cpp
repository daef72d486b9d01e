#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QTest>

#include "app/artnetpage.h"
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

    // On a computer without IPv4 the Art-Net page shows its note on the
    // networks Art-Net runs on, whole, in the longer languages too.
    void artNetNoteFits_data()
    {
        QTest::addColumn<int>("nLanguage");
        QTest::addColumn<QString>("name");
        QTest::newRow("english") << 0 << QStringLiteral("english");
        QTest::newRow("german") << 2 << QStringLiteral("german");
        QTest::newRow("japanese") << 11 << QStringLiteral("japanese");
    }

    void artNetNoteFits()
    {
        QFETCH(int, nLanguage);
        QFETCH(QString, name);
        CMainWindowRig rig;
        rig.env.hostAddresses = {CHostAddress(QStringLiteral("eth0"), QStringLiteral("fe80::1"))};
        GDProject &window = rig.Start();
        // After the start, which takes the language of the settings.
        SetLanguage(nLanguage);
        window.show();
        bool bShown = false;
        QString strText;
        int nHeight = 0;
        int nNeeded = -1;
        bool bInside = false;
        rig.prompts.AnswerExec(GetTradString(kTextOptions), [&](QDialog &dialog) {
            auto &options = static_cast<COptionsDlg &>(dialog);
            options.PageList()->setCurrentRow(COptionsDlg::PageArtNet);
            QTest::qWait(50);
            GdScreenShot(&dialog, QStringLiteral("options_artnet_note_%1").arg(name));
            const QLabel *pNote = options.ArtNetPage()->WarningNote();
            bShown = pNote->isVisible();
            strText = pNote->text();
            nHeight = pNote->height();
            nNeeded = pNote->heightForWidth(pNote->width());
            bInside = dialog.rect().contains(QRect(pNote->mapTo(&dialog, QPoint(0, 0)), pNote->size()));
            return int(QDialog::Rejected);
        });
        window.OnOptions();
        const QString strExpected = GetTradString(kTextArtNetAnyNetwork);
        SetLanguage(0);
        QVERIFY(bShown);
        QCOMPARE(strText, strExpected);
        QCOMPARE(strText == GetTradStringIn(0, kTextArtNetAnyNetwork), nLanguage == 0);
        // Every line of the wrapped note has its room, inside the dialog.
        QVERIFY2(nHeight >= nNeeded, qPrintable(QStringLiteral("%1 < %2").arg(nHeight).arg(nNeeded)));
        QVERIFY(bInside);
    }
};

QTEST_MAIN(ScrOptions)
#include "scr_options.moc"
