/*
 * Opens the about box through the main window's menu action and checks what the user would read
 * and press in it. RunAbout queues a callback for the dialog, triggers the action, and the
 * callback copies title, labels, font and buttons into an SAboutSeen before it presses Close. The
 * tests compare that copy afterwards, when the dialog can no longer be asked. Simulated devices
 * and settings lines have to be in place before the window starts, since the texts are built from
 * them.
 */
#include <QAction>
#include <QCommandLinkButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <memory>

#include "app/aboutdlg.h"
#include "app/gdproject.h"
#include "widgets/versiontext.h"
#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/net/iowritedatagram.h"
#include "interfacerig.h"
#include "testpath.h"

// What the about box showed while it was open.
struct SAboutSeen
{
    QString strTitle;
    // The defaults differ from what the tests expect (Qt::Tool here), so a callback that never ran
    // cannot pass for a correct box.
    Qt::WindowType eType = Qt::Widget;
    QWidget *pParent = nullptr;
    QString strHeading;
    bool bIcon = false;
    QString strDevices;
    QString strNotice;
    QFont noticeFont;
    QString strClose;
    bool bWebSite = false;
    QString strWebSite;
    bool bFlat = false;
    // Neither QDialog::Rejected (0) nor QDialog::Accepted (1): still -1 means that the callback
    // never ran.
    int nResult = -1;
};

class TestAboutBox : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CInterfaceRig> m_pRig;

    CInterfaceRig &Rig() { return *m_pRig; }
    CDeviceManager &Manager() { return Rig().Window().DeviceManager(); }

    // Help > About, looked at, then closed with its button (after pressing
    // the web-site button when bVisit).
    SAboutSeen RunAbout(bool bVisit = false)
    {
        // The callback below fills this by reference, so the dialog has to be finished before
        // trigger() returns.
        SAboutSeen seen;
        // Queued before the action is triggered, because trigger() runs the dialog and needs its
        // answer waiting.
        Rig().prompts.AnswerExec(QStringLiteral("About GlimDeck"), [&](QDialog &dialog) {
            // A cast to a reference throws std::bad_cast when another kind of dialog turns up
            // under this title.
            auto &about = dynamic_cast<CAboutDlg &>(dialog);
            seen.strTitle = dialog.windowTitle();
            seen.eType = dialog.windowType();
            seen.pParent = dialog.parentWidget();
            // The heading and the icon have no accessors here, so they are told apart by content:
            // bold text at the start, or a pixmap that is not null.
            for (QLabel *pLabel : dialog.findChildren<QLabel *>()) {
                if (pLabel->text().startsWith(QStringLiteral("<b>")))
                    seen.strHeading = pLabel->text();
                if (!pLabel->pixmap().isNull())
                    seen.bIcon = true;
            }
            seen.strDevices = about.DeviceLabel()->text();
            seen.strNotice = about.NoticeLabel()->text();
            seen.noticeFont = about.NoticeLabel()->font();
            // Null when no web host is configured; bWebSite then stays false and bVisit has no
            // effect.
            if (QCommandLinkButton *pWeb = about.WebSiteButton()) {
                seen.bWebSite = true;
                seen.strWebSite = pWeb->text();
                seen.bFlat = pWeb->isFlat();
                if (bVisit)
                    QTest::mouseClick(pWeb, Qt::LeftButton);
            }
            for (QPushButton *pButton : dialog.findChildren<QPushButton *>()) {
                if (pButton->text() == QStringLiteral("Close")) {
                    seen.strClose = pButton->text();
                    QTest::mouseClick(pButton, Qt::LeftButton);
                }
            }
            // Read after the click on Close, so it is the result the dialog set itself and not one
            // chosen here.
            seen.nResult = dialog.result();
            return dialog.result();
        });
        Rig().Window().Action(GDProject::ActAbout)->trigger();
        return seen;
    }

private slots:
    void init() { m_pRig = std::make_unique<CInterfaceRig>(); }

    // The refused count is read before the rig goes and compared last: a failing QCOMPARE returns
    // at once and would otherwise skip the teardown.
    void cleanup()
    {
        const int nRefused = IoRefusedCount();
        m_pRig->rig.Close();
        m_pRig.reset();
        QCOMPARE(nRefused, 0);
    }

    void withoutDevices()
    {
        GDProject &window = Rig().Start();
        const SAboutSeen seen = RunAbout();
        QCOMPARE(seen.strTitle, QStringLiteral("About GlimDeck"));
        QCOMPARE(seen.eType, Qt::Tool);
        QCOMPARE(seen.pParent, &window);
        QCOMPARE(seen.strHeading, QStringLiteral("<b>GlimDeck</b><br>") + VersionText());
        QVERIFY(seen.bIcon);
        QCOMPARE(seen.strDevices, QStringLiteral("\n\nNO CONNECTED DEVICE\n\n"));
        QCOMPARE(seen.strNotice,
                 QStringLiteral("Distributed without any warranty. See the LICENSE file for the terms of use."));
        QCOMPARE(seen.noticeFont.family(), QStringLiteral("Arial"));
        QCOMPARE(seen.noticeFont.pointSize(), 8);
        QCOMPARE(seen.strClose, QStringLiteral("Close"));
        QCOMPARE(seen.nResult, int(QDialog::Accepted));
        // No host configured: nowhere to send anyone.
        QVERIFY(!seen.bWebSite);
        // The about box itself is the one entry, so nothing else was asked during start or while
        // it was open.
        QCOMPARE(Rig().prompts.Questions().size(), 1);
    }

    // The notice sends the reader to the LICENSE file: the build puts the
    // repository's licence beside the program.
    void licenceBesideProgram()
    {
        const QFileInfo program(GdTestPath(GD_GLIMDECK_PATH));
        QVERIFY2(program.isFile(), qPrintable(program.filePath()));
        QFile shipped(program.dir().filePath(QStringLiteral("LICENSE")));
        QFile source(GdTestPath(GD_SOURCE_DIR) + QStringLiteral("/LICENSE"));
        QVERIFY2(shipped.open(QIODevice::ReadOnly), qPrintable(shipped.fileName()));
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.fileName()));
        const QByteArray text = shipped.readAll();
        // Two empty files would compare equal too; the phrases checked next rule that out.
        QCOMPARE(text, source.readAll());
        QVERIFY(text.contains("Apache License"));
        QVERIFY(text.contains("Version 2.0, January 2004"));
        QVERIFY(text.contains("END OF TERMS AND CONDITIONS"));
    }

    // A closed USB device gets no line but keeps its place in the numbering, so the network device
    // after it is still shown as #2.
    void closedUsbCountsWithoutALine()
    {
        QVERIFY(Rig().AddNetworkInterfaces(1));
        Rig().AddUsb(CDeviceManager::kUsbProductDmx, "A1");
        GDProject &window = Rig().Start(true, QString(),
                                        QStringLiteral("Device.A1.ProductCode=A\nDevice.127.0.0.2.ProductCode=B\n"
                                                       "Device.127.0.0.2.Model=Glim Deck Net\n"));
        // Called by name through the meta-object, which works for a slot whatever its access.
        QMetaObject::invokeMethod(&window, "OnOpenWifiDevices");
        // The order is checked first because the numbers in the box follow it: USB at index 0,
        // network at index 1.
        QCOMPARE(Manager().Devices().size(), 2);
        QCOMPARE(Manager().Devices().at(0)->nLinkKind, int(CDevice::LinkUsb));
        QCOMPARE(Manager().Devices().at(1)->nLinkKind, int(CDevice::LinkNetwork));
        // Lost since it opened: closed, and not flagged as silent.
        Manager().Devices().at(0)->nState = -1;
        QCOMPARE(RunAbout().strDevices, QStringLiteral("\n\n- Device #2 : GlimDeck Net (127.0.0.2)\n\n\n"));
    }

    // Three ways to name a device: A1 gives no answers and is listed as not responding, A2 has no
    // Model line and is named by its serial, A3 takes the Model from the settings.
    void openAndSilentUsbDevices()
    {
        CSimUsbDevice &silent = Rig().AddUsb(CDeviceManager::kUsbProductDmx, "A1");
        // Set before Start, so the device is already silent when the window opens it.
        silent.Engine().SetSilent(true);
        Rig().AddUsb(CDeviceManager::kUsbProductDmx, "A2");
        Rig().AddUsb(CDeviceManager::kUsbProductDmx, "A3");
        Rig().Start(true, QString(), QStringLiteral("Device.A3.Model=Plain 512\n"));
        QCOMPARE(Manager().Devices().size(), 3);
        QCOMPARE(RunAbout().strDevices,
                 QStringLiteral("\n\n- Device #1 : Not responding\n- Device #2 : GlimDeck USB A2\n"
                                "- Device #3 : Plain 512\n\n\n"));
    }

    void webSite()
    {
        Rig().Start(true, QString(), QStringLiteral("WebHost=example.org:8443\n"));
        const SAboutSeen seen = RunAbout(true);
        QVERIFY(seen.bWebSite);
        QVERIFY(seen.bFlat);
        QCOMPARE(seen.strWebSite, QStringLiteral("example.org:8443"));
        QCOMPARE(Rig().env.desktop.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org:8443"))});
    }

    void malformedWebHostOffersNoLink()
    {
        // Registered before Start, where the settings are read. Qt Test also fails the test if the
        // warning never comes, so this checks the message as well as hiding it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("WebHost")));
        Rig().Start(true, QString(), QStringLiteral("WebHost=http://elsewhere.example\n"));
        // The value carries a scheme where a plain host and port is expected. A visit is
        // requested, but without a button nothing is pressed and no address is opened.
        QVERIFY(!RunAbout(true).bWebSite);
        QVERIFY(Rig().env.desktop.urls.isEmpty());
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
