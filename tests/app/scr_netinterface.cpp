#include <QComboBox>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
#include "app/getnidlg.h"
#include "io/net/privateaddressfilter.h"
#include "mainwindowrig.h"
#include "screenshot.h"

// The network-interface dialog as the X screen shows it: three matching
// addresses (shown only, nothing is sent to them) in the theme's colours.
class ScrNetInterface : public QObject
{
    Q_OBJECT

private slots:
    void dialog()
    {
        CMainWindowRig rig;
        GDProject &window = rig.Start();
        rig.env.environment.strPrivateAddressPattern = CPrivateAddressFilter::kDefaultPattern;
        rig.env.hostAddresses = {{QStringLiteral("lo"), QStringLiteral("127.0.0.1")},
                                 {QStringLiteral("eth-test"), QStringLiteral("192.168.1.5")},
                                 {QStringLiteral("wlan-test"), QStringLiteral("10.0.0.7")},
                                 {QStringLiteral("usb-test"), QStringLiteral("172.16.0.3")}};
        const QColor window_colour = window.ThemePalette().color(QPalette::Window);

        QImage image;
        QString strShown;
        int nEntries = 0;
        rig.prompts.AnswerExec(QStringLiteral("Network Interface"), [&](QDialog &dialog) {
            image = GdScreenShot(&dialog, QStringLiteral("netinterface"));
            auto &niDialog = static_cast<CGetNiDlg &>(dialog);
            strShown = niDialog.Combo()->currentText();
            nEntries = niDialog.Combo()->count();
            return int(QDialog::Rejected);
        });
        QCOMPARE(window.NetworkInterfaceChoice(false), QString());

        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(200, 80));
        QCOMPARE(nEntries, 3);
        QCOMPARE(strShown, QStringLiteral("eth-test : 192.168.1.5"));
        // The right-hand margin, beside the label: nothing but the theme.
        QCOMPARE(image.pixelColor(198, 6), window_colour);
        // The label's text is drawn in the top row.
        bool bVaried = false;
        for (int x = 4; x < 150 && !bVaried; ++x) {
            for (int y = 4; y < 20 && !bVaried; ++y)
                bVaried = image.pixelColor(x, y) != window_colour;
        }
        QVERIFY(bVaried);
    }
};

QTEST_MAIN(ScrNetInterface)
#include "scr_netinterface.moc"
