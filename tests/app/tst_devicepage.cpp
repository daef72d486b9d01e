/*
 * Tests the device options page against simulated USB interfaces whose received commands are
 * logged. AddUsb puts an interface on the bus together with a configuration state and a boot
 * loader, Start opens the window on them, and Page builds the page, which reads the firmware
 * version and the speed bytes of the selected device as it appears. What the page should find must
 * therefore be set up before Page is called, and the logs are cleared after it when only the
 * commands of a click are wanted. Results are checked in the widgets, in the commands sent, in the
 * CDevice objects and in the show's stored rows.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <memory>
#include <vector>

#include "app/devicepage.h"
#include "app/firmwareversiondlg.h"
#include "app/gdproject.h"
#include "app/optionsdlg.h"
#include "widgets/panes/panefactory.h"
#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/net/iowritedatagram.h"
#include "settings/settings.h"
#include "firmwarerig.h"
#include "interfacerig.h"
#include "simbootloader.h"
#include "simdevicestate.h"

namespace {

constexpr int kDmx = CDeviceManager::kUsbProductDmx;
constexpr int kStandAlone = CDeviceManager::kUsbProductStandAlone;
// DMX frames go out on their own, apart from anything the page does. Commands() drops these two
// groups so that the expected lists hold only configuration commands.
constexpr unsigned char kGroupFrame = 0x10;
constexpr unsigned char kGroupFrameInput = 0x12;

// Every command but the DMX frames, as class, group, code and parameter
// bytes followed by the payload, in hex: what the interface was told.
QStringList Commands(const CSimDeviceEngine &engine)
{
    QStringList commands;
    for (const CSimDeviceEngine::CCommand &command : engine.Log()) {
        if (command.At(14) == kGroupFrame || command.At(14) == kGroupFrameInput)
            continue;
        // The four bytes from offset 3 are class, group, code and parameter. A read of the speed
        // bytes thus appears as "10 30 51 00", with any payload following in the same string.
        commands.append(QString::fromLatin1((command.baBlock.mid(3, 4) + command.baPayload).toHex(' ')));
    }
    return commands;
}

// The line expected for a speed write: the command 20 30 50 00, the four speed bytes and twelve
// zero bytes, so the payload is 16 bytes long. For 0a5a0407 it begins "20 30 50 00 0a 5a 04 07
// 00".
QString SpeedWrite(const QByteArray &baBytes)
{
    return QString::fromLatin1((QByteArray::fromHex("20305000") + baBytes + QByteArray(12, '\0')).toHex(' '));
}

// The line expected for a port write. The configuration byte travels as the command's parameter
// and there is no payload, so 0x41 gives "20 30 60 41".
QString PortWrite(int nByte)
{
    return QString::fromLatin1(QByteArray::fromHex("203060").append(char(nByte)).toHex(' '));
}

QStringList Texts(const QComboBox *pCombo)
{
    QStringList texts;
    for (int i = 0; i < pCombo->count(); ++i)
        texts.append(pCombo->itemText(i));
    return texts;
}

QStringList Lines(const QListWidget *pList)
{
    QStringList lines;
    for (int i = 0; i < pList->count(); ++i)
        lines.append(pList->item(i)->text());
    return lines;
}

} // namespace

class TestDevicePage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CInterfaceRig> m_pRig;
    // One state and one boot loader per interface, in the order of the AddUsb calls. Both are
    // attached to devices that the rig owns, so they must go before the rig does.
    std::vector<std::unique_ptr<CSimDeviceState>> m_states;
    std::vector<std::unique_ptr<CSimBootLoader>> m_bootLoaders;
    std::unique_ptr<CDevicePage> m_pPage;

    CInterfaceRig &Rig() { return *m_pRig; }
    CDeviceManager &Manager() { return Rig().Window().DeviceManager(); }
    CSettings &Settings() { return *GetSettings(); }

    // A USB interface whose configuration commands are kept and whose
    // firmware carries a boot loader.
    CSimUsbDevice &AddUsb(int nProductId, const QByteArray &baSerial, int nMode = -1, bool bPort2 = false)
    {
        CSimUsbDevice &device = Rig().AddUsb(nProductId, baSerial, nMode, bPort2);
        m_states.push_back(std::make_unique<CSimDeviceState>(device.Engine()));
        // The boot loader gets the same entry code that Start() writes into the configuration;
        // with different codes an update could not enter it. It also runs on the rig's clock.
        m_bootLoaders.push_back(std::make_unique<CSimBootLoader>(device, Rig().env.clock, CFirmwareRig::EntryCode()));
        return device;
    }
    // The index equals the position on the bus as long as the test adds its interfaces through
    // AddUsb above and not directly through the rig.
    CSimDeviceState &StateOf(int nBusIndex) { return *m_states.at(size_t(nBusIndex)); }
    CSimBootLoader &BootLoaderOf(int nBusIndex) { return *m_bootLoaders.at(size_t(nBusIndex)); }

    // Starts the window with the boot loader's entry code in the configuration. strExtra is
    // appended as it is, so it must consist of whole lines ending in a newline.
    GDProject &Start(bool bKey = true, const QString &strExtra = QString())
    {
        return Rig().Start(bKey, QString(),
                           QStringLiteral("BootLoaderCode=%1\n").arg(QLatin1String(CFirmwareRig::EntryCode().toHex())) +
                               strExtra);
    }

    // Builds a new page in place of the previous one. A reference or widget pointer taken from an
    // earlier call is dead after the next, so a test calls this once and keeps the result.
    CDevicePage &Page()
    {
        m_pPage = std::make_unique<CDevicePage>(&Manager());
        m_pPage->show();
        return *m_pPage;
    }

    // Opening the window and building the page send commands of their own. Clearing afterwards
    // leaves only what the next action causes.
    void ClearLogs()
    {
        for (int i = 0; i < Rig().env.bus.DeviceCount(); ++i)
            Rig().env.bus.Device(i).Engine().ClearLog();
    }

    QStringList CommandsOf(int nBusIndex) { return Commands(Rig().env.bus.Device(nBusIndex).Engine()); }

    // Puts a firmware file into the rig's folder, where the update looks for it by name. A partial
    // write counts as failure.
    bool WriteFirmware(const QString &strName, const QByteArray &baImage)
    {
        QFile file(Rig().env.FilePath(strName));
        return file.open(QIODevice::WriteOnly) && file.write(baImage) == baImage.size();
    }

private slots:
    void init() { m_pRig = std::make_unique<CInterfaceRig>(); }

    void cleanup()
    {
        // The order below follows who points to whom: the page uses the window's device manager,
        // and the simulated states and boot loaders use devices on the rig's bus. The page goes
        // first and the rig last. The count is compared only at the end, since a failing QCOMPARE
        // would leave the function before the teardown is done.
        const int nRefused = IoRefusedCount();
        m_pPage.reset();
        m_pRig->rig.Close();
        m_bootLoaders.clear();
        m_states.clear();
        m_pRig.reset();
        QCOMPARE(nRefused, 0);
    }

    // ---------------------------------------------------------------- frame

    void noDeviceForm_data()
    {
        QTest::addColumn<bool>("key");
        QTest::newRow("with a key") << true;
        QTest::newRow("without a key") << false;
    }

    void noDeviceForm()
    {
        QFETCH(bool, key);
        Start(key);
        CDevicePage &page = Page();
        QVERIFY(!page.AreDevicesShown());
        QVERIFY(page.NoDeviceLabel());
        QCOMPARE(page.NoDeviceLabel()->text(), QStringLiteral("!! NO CONNECTED DEVICE !!"));
        QCOMPARE(page.NoDeviceLabel()->alignment(), Qt::Alignment(Qt::AlignCenter));
        if (key) {
            QVERIFY(!page.ConfigErrorLabel());
            // Counting the labels shows that nothing else is displayed: one with a key, and one
            // more for the configuration error without it.
            QCOMPARE(page.findChildren<QLabel *>().size(), 1);
        } else {
            QVERIFY(page.ConfigErrorLabel());
            QCOMPARE(page.ConfigErrorLabel()->text(), CDeviceIoConfig::NoKeyText());
            QCOMPARE(page.findChildren<QLabel *>().size(), 2);
        }
        QCOMPARE(page.findChildren<QCheckBox *>(), QList<QCheckBox *>{page.NetworkInterfaceBox()});
        QCOMPARE(page.NetworkInterfaceBox()->text(), QStringLiteral("Select manually a Network Interface"));
        QVERIFY(page.findChildren<QComboBox *>().isEmpty());
        QVERIFY(page.findChildren<QPushButton *>().isEmpty());
        // Without devices the list is not built at all, so code that uses DeviceList() has to
        // expect a null pointer.
        QVERIFY(!page.DeviceList());
    }

    void applyWithoutDevicesWritesOnlyTheInterfaceChoice()
    {
        Start();
        // There is no triggers box on this form. The setting starts as true, so a page that wrote
        // an unchecked default for the missing box would be caught.
        Settings().bSaTriggers = true;
        Settings().bSelectNIDevices = false;
        CDevicePage &page = Page();
        QVERIFY(!page.NetworkInterfaceBox()->isChecked());
        page.NetworkInterfaceBox()->setChecked(true);
        page.ApplyPage();
        QVERIFY(Settings().bSelectNIDevices);
        QVERIFY(Settings().bSaTriggers);
    }

    void applyWithDevices_data()
    {
        QTest::addColumn<bool>("standAlone");
        QTest::newRow("normal mode") << false;
        QTest::newRow("stand-alone mode") << true;
    }

    void applyWithDevices()
    {
        QFETCH(bool, standAlone);
        // 0x21 is mode 33 of the mode table further down.
        AddUsb(kStandAlone, "B1", 0x21, true);
        GDProject &window = Start();
        // The two settings start opposite to each other and are both flipped below, so neither a
        // swapped nor an unwritten value passes.
        Settings().bSaTriggers = false;
        Settings().bSelectNIDevices = true;
        if (standAlone) {
            window.StandAlone();
            QVERIFY(window.IsStandAloneMode());
        }
        CDevicePage &page = Page();
        QVERIFY(page.AreDevicesShown());
        QVERIFY(page.NetworkInterfaceBox()->isChecked());
        QVERIFY(!page.TriggersBox()->isChecked());
        QCOMPARE(page.TriggersBox()->text(), QStringLiteral("Apply SA triggers in Live Board"));
        page.TriggersBox()->setChecked(true);
        page.NetworkInterfaceBox()->setChecked(false);
        CPaneCallLog &log = Rig().env.paneFactory.CallLog();
        // Entering stand-alone mode has already called the panes, so the log is emptied to count
        // only what ApplyPage causes.
        log.Clear();
        page.ApplyPage();
        QVERIFY(Settings().bSaTriggers);
        QVERIFY(!Settings().bSelectNIDevices);
        // The panes are told about the triggers only in stand-alone mode, and then just once; in
        // normal mode the setting alone is written.
        QCOMPARE(log.Entries().filter(QStringLiteral("SyncSaTriggersCheck")).size(), standAlone ? 1 : 0);
    }

    void inTheOptionsDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void inTheOptionsDialog()
    {
        QFETCH(bool, accept);
        AddUsb(kStandAlone, "B1", 0x21, true);
        GDProject &window = Start();
        window.StandAlone();
        QVERIFY(window.IsStandAloneMode());
        Settings().bSaTriggers = false;
        Settings().bSelectNIDevices = false;
        CPaneCallLog &log = Rig().env.paneFactory.CallLog();
        log.Clear();
        bool bSeen = false;
        bool bApplied = false;
        // The handler captures by reference. That is sound because OnOptions runs it and returns
        // before these locals go out of scope.
        Rig().prompts.AnswerExec(QStringLiteral("Options"), [&](QDialog &dialog) {
            auto &options = dynamic_cast<COptionsDlg &>(dialog);
            options.PageList()->setCurrentRow(COptionsDlg::PageDevice);
            CDevicePage *pPage = options.DevicePage();
            // The outcome is stored in a flag and verified after OnOptions, because the QTest
            // macros return without a value and do not fit in a handler returning int.
            bSeen = pPage && options.PageStack()->currentWidget() == pPage && pPage->AreDevicesShown() &&
                    !options.ApplyButton()->isEnabled();
            pPage->TriggersBox()->setChecked(true);
            pPage->NetworkInterfaceBox()->setChecked(true);
            // Apply is disabled here; a press that came through anyway
            // still only applies this page.
            options.Apply();
            bApplied = Settings().bSaTriggers && Settings().bSelectNIDevices;
            // The effect of Apply is taken back and the log emptied, so that the checks after the
            // dialog see only what OK or Cancel did. The boxes stay checked: OK has to write true
            // again, and Cancel has to leave false.
            Settings().bSaTriggers = false;
            Settings().bSelectNIDevices = false;
            log.Clear();
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
        window.OnOptions();
        QVERIFY(bSeen);
        QVERIFY(bApplied);
        QCOMPARE(Settings().bSaTriggers, accept);
        QCOMPARE(Settings().bSelectNIDevices, accept);
        QCOMPARE(log.Entries().filter(QStringLiteral("SyncSaTriggersCheck")).size(), accept ? 1 : 0);
    }

    // ---------------------------------------------------------------- device list

    void deviceLines()
    {
        // Universes are given out across the devices in order: the two ports of A1 take 1 and 2,
        // and the single port of A2 gets 3.
        AddUsb(kDmx, "A1", 32, true);
        AddUsb(kDmx, "A2", 16, false);
        AddUsb(kStandAlone, "B1", 36, true);
        Start();
        QCOMPARE(Manager().Devices().size(), 3);
        // The third one was lost since it opened.
        Manager().Devices().at(2)->nState = -1;
        CDevicePage &page = Page();
        QCOMPARE(Lines(page.DeviceList()),
                 (QStringList{"Device #1 : GlimDeck USB A1 | AB Out | # DMX Universe 1 | # DMX Universe 2",
                              "Device #2 : GlimDeck USB A2 | A Out | # DMX Universe 3", "Device #3 : Disconnected"}));
        QCOMPARE(page.DeviceList()->currentRow(), 0);
        QVERIFY(page.DeviceList()->alternatingRowColors());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(page.DeviceList()->item(i)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

        // The closed one: nothing to read or write, nothing to renew.
        page.OnDeviceChanged(page.DeviceList()->item(2));
        QCOMPARE(page.CurrentIndex(), 2);
        QVERIFY(!page.UpdateFirmwareButton()->isEnabled());
        QVERIFY(!page.DmxApplyButton()->isEnabled());
        QVERIFY(page.VersionBox()->text().isEmpty());
    }

    void editionNameInLines()
    {
        AddUsb(kDmx, "A1", 16, false);
        Start(true, QStringLiteral("Device.A1.Model=Glim Deck 512\n"));
        CDevicePage &page = Page();
        // A configured model replaces both the usual name and the serial number: the line has
        // "GlimDeck 512" where it would otherwise have "GlimDeck USB A1".
        QCOMPARE(page.DeviceList()->item(0)->text(),
                 QStringLiteral("Device #1 : GlimDeck 512 | A Out | # DMX Universe 1"));
    }

    void notRespondingDevice()
    {
        CSimUsbDevice &silent = AddUsb(kDmx, "A1");
        // The interface has to be silent before the window starts, because it is the missing
        // answer during opening that marks it as not responding.
        silent.Engine().SetSilent(true);
        Start();
        QVERIFY(Manager().Devices().at(0)->bNotResponding);
        ClearLogs();
        CDevicePage &page = Page();
        QCOMPARE(Lines(page.DeviceList()), QStringList{"Device #1 : Not responding"});
        // Renewing the firmware is the one action left for such a device; all that would need an
        // answer from it is disabled.
        QVERIFY(page.UpdateFirmwareButton()->isEnabled());
        for (QPushButton *pButton : {page.DefaultButton(), page.SpeedApplyButton(), page.DmxApplyButton()})
            QVERIFY(!pButton->isEnabled());
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!page.SpeedCombo(i)->isEnabled());
            // Index -1 means no selection, so the combos do not pretend to show values that were
            // never read.
            QCOMPARE(page.SpeedCombo(i)->currentIndex(), -1);
        }
        for (int nPort = 0; nPort < 2; ++nPort) {
            QVERIFY(!page.DirectionCombo(nPort)->isEnabled());
            QVERIFY(!page.UniverseCombo(nPort)->isEnabled());
            QCOMPARE(page.DirectionCombo(nPort)->currentIndex(), -1);
            QCOMPARE(page.UniverseCombo(nPort)->currentIndex(), -1);
        }
        // Nothing was asked of it.
        QVERIFY(CommandsOf(0).isEmpty());
    }

    void deviceChangeFollowsTheList()
    {
        AddUsb(kDmx, "A1", 16, false);
        AddUsb(kDmx, "A2", 32, true);
        Start();
        CDevicePage &page = Page();
        QCOMPARE(page.CurrentDevice(), Manager().Devices().at(0));
        ClearLogs();
        // The row already shown reads nothing again.
        page.OnDeviceChanged(page.DeviceList()->item(0));
        QVERIFY(CommandsOf(0).isEmpty());
        // A null item must be ignored: the page stays on row 0, and the click after it still
        // brings up row 1.
        page.OnDeviceChanged(nullptr);
        // Mouse events of an item view go to its viewport, so the click is sent there, at the
        // centre of the second row.
        QTest::mouseClick(page.DeviceList()->viewport(), Qt::LeftButton, {},
                          page.DeviceList()->visualItemRect(page.DeviceList()->item(1)).center());
        QCOMPARE(page.CurrentIndex(), 1);
        QCOMPARE(page.CurrentDevice(), Manager().Devices().at(1));
        // Version first, then the speed bytes, of the newly chosen device.
        QCOMPARE(CommandsOf(1), (QStringList{"10 40 00 00", "10 30 51 00"}));
        QVERIFY(CommandsOf(0).isEmpty());
    }

    // ---------------------------------------------------------------- speed

    void speedCombos_data()
    {
        QTest::addColumn<int>("combo");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // The first and last text together with the count pin down each table. Break has one entry
        // per microsecond, 268 - 90 + 1 = 179.
        QTest::newRow("Break") << 0 << 179 << QString::fromUtf8("90 µs") << QString::fromUtf8("268 µs");
        // The 171 entries fit the byte values 85 to 255, 255 - 85 + 1, which agrees with lower
        // bytes being read as 85.
        QTest::newRow("MaB") << 1 << 171 << QString::fromUtf8("20 µs") << QString::fromUtf8("246 µs");
        // Eight entries go in steps of 2 ms from 25 to 39, and fifty in steps of 10 ms from 45 to
        // 535, which makes 58.
        QTest::newRow("Period") << 2 << 58 << "25 ms"
                                << "535 ms";
        // The entry at index n reads n + 1, so the byte 0 is shown as "1" and 255 as "256".
        QTest::newRow("Delay") << 3 << 256 << "1"
                               << "256";
    }

    void speedCombos()
    {
        QFETCH(int, combo);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        AddUsb(kDmx, "A1", 16, false);
        Start();
        const QComboBox *pCombo = Page().SpeedCombo(combo);
        QCOMPARE(pCombo->count(), count);
        QCOMPARE(pCombo->itemText(0), first);
        QCOMPARE(pCombo->itemText(count - 1), last);
    }

    void periodEntries()
    {
        AddUsb(kDmx, "A1", 16, false);
        Start();
        // The first eleven entries are compared because they span the change of step, from 2 ms up
        // to 39 ms to 10 ms from 45 ms on.
        QCOMPARE(Texts(Page().SpeedCombo(2)).mid(0, 11),
                 (QStringList{"25 ms", "27 ms", "29 ms", "31 ms", "33 ms", "35 ms", "37 ms", "39 ms", "45 ms", "55 ms",
                              "65 ms"}));
    }

    void speedRead_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("delayIndex");
        const QString strNone;
        // The four bytes are Break, MaB, Period and Delay in this order: 0a gives 97 µs, 5a gives
        // 26 µs, 04 gives 33 ms, and 07 is the Delay index itself.
        QTest::newRow("each byte has its entry")
            << QByteArray::fromHex("0a5a0407")
            << QStringList{QString::fromUtf8("97 µs"), QString::fromUtf8("26 µs"), "33 ms"} << 7;
        // Not each Break byte has an entry: 0a is shown as 97 µs, but 0b finds none, and the combo
        // is left without a selection instead of showing a neighbour.
        QTest::newRow("a Break byte without an entry of its own")
            << QByteArray::fromHex("0b5a0407") << QStringList{strNone, QString::fromUtf8("26 µs"), "33 ms"} << 7;
        // 0x10 is 16 and lies below the lowest MaB byte 85, so the first entry, 20 µs, is shown.
        QTest::newRow("a low MaB is read as 85")
            << QByteArray::fromHex("00100000")
            << QStringList{QString::fromUtf8("90 µs"), QString::fromUtf8("20 µs"), "25 ms"} << 0;
        // Period byte 07 is the last of the 2 ms steps, 39 ms, and 08 lies before the byte for 45
        // ms, so nothing is selected. Delay ff lands on the last entry, index 255.
        QTest::newRow("a Period byte between entries")
            << QByteArray::fromHex("005a08ff")
            << QStringList{QString::fromUtf8("90 µs"), QString::fromUtf8("26 µs"), strNone} << 255;
    }

    void speedRead()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, shown);
        QFETCH(int, delayIndex);
        AddUsb(kDmx, "A1", 16, false);
        Start();
        // The page asks for the speed bytes while it is built, so the answer has to be in place
        // before Page() is called.
        StateOf(0).baSpeedAnswer = answer;
        CDevicePage &page = Page();
        for (int i = 0; i < 3; ++i) {
            const QComboBox *pCombo = page.SpeedCombo(i);
            // A combo without a selection is compared as an empty string, which is what the rows
            // use for "no entry".
            QCOMPARE(pCombo->currentIndex() < 0 ? QString() : pCombo->currentText(), shown.at(i));
        }
        QCOMPARE(page.SpeedCombo(3)->currentIndex(), delayIndex);
    }

    void speedApplyWritesTheSelection()
    {
        AddUsb(kDmx, "A1", 16, false);
        Start();
        StateOf(0).baSpeedAnswer = QByteArray::fromHex("0a5a0407");
        CDevicePage &page = Page();
        ClearLogs();
        QTest::mouseClick(page.SpeedApplyButton(), Qt::LeftButton);
        // Reading and writing use the same table in both directions: the bytes that were read come
        // back unchanged when nothing was touched.
        QCOMPARE(CommandsOf(0), QStringList{SpeedWrite(QByteArray::fromHex("0a5a0407"))});
        QCOMPARE(StateOf(0).baSpeedWritten, QByteArray::fromHex("0a5a0407") + QByteArray(12, '\0'));
    }

    void defaultThenApply()
    {
        AddUsb(kDmx, "A1", 16, false);
        Start();
        CDevicePage &page = Page();
        ClearLogs();
        QTest::mouseClick(page.DefaultButton(), Qt::LeftButton);
        // Default only shows; nothing goes out before Apply.
        QVERIFY(CommandsOf(0).isEmpty());
        QCOMPARE(page.SpeedCombo(0)->currentText(), QString::fromUtf8("90 µs"));
        QCOMPARE(page.SpeedCombo(1)->currentText(), QString::fromUtf8("20 µs"));
        QCOMPARE(page.SpeedCombo(2)->currentText(), QStringLiteral("25 ms"));
        QCOMPARE(page.SpeedCombo(3)->currentText(), QStringLiteral("1"));
        QTest::mouseClick(page.SpeedApplyButton(), Qt::LeftButton);
        // The default consists of the first entry of each combo. MaB is the one whose first entry
        // is not byte 0: its 20 µs is written as 55 hex, the 85 of the table.
        QCOMPARE(CommandsOf(0), QStringList{SpeedWrite(QByteArray::fromHex("00550000"))});
    }

    void failedReadSendsNothing()
    {
        AddUsb(kDmx, "A1", 16, false);
        Start();
        // Two bytes are not a speed configuration.
        StateOf(0).baSpeedAnswer = QByteArray::fromHex("0a5a");
        CDevicePage &page = Page();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(page.SpeedCombo(i)->currentIndex(), -1);
        // The button stays enabled after a failed read, so it is the handler of the click that
        // must refuse to send an incomplete selection.
        QVERIFY(page.SpeedApplyButton()->isEnabled());
        ClearLogs();
        QTest::mouseClick(page.SpeedApplyButton(), Qt::LeftButton);
        QVERIFY(CommandsOf(0).isEmpty());
        QVERIFY(StateOf(0).baSpeedWritten.isEmpty());
        // One combo chosen is not enough either.
        page.SpeedCombo(0)->setCurrentIndex(3);
        QTest::mouseClick(page.SpeedApplyButton(), Qt::LeftButton);
        QVERIFY(CommandsOf(0).isEmpty());
    }

    // ---------------------------------------------------------------- ports

    void modeTable_data()
    {
        // The row's device is the second in the list; the first (mode 35,
        // universes 1 and 2) is shown before it, so "as they were" is its
        // state. The row's device has port 1 in, port 2 out, universes 3, 4.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("directionA");
        QTest::addColumn<bool>("directionAOn");
        QTest::addColumn<int>("directionB");
        QTest::addColumn<bool>("directionBOn");
        QTest::addColumn<int>("universeA");
        QTest::addColumn<bool>("universeAOn");
        QTest::addColumn<int>("universeB");
        QTest::addColumn<bool>("universeBOn");
        const int in = CDevicePage::DirectionIn;
        const int out = CDevicePage::DirectionOut;
        // Mode 0 has no usable port, so nothing is selected and nothing can be changed.
        QTest::newRow("0") << 0 << -1 << false << -1 << false << -1 << false << -1 << false;
        // Modes 16 and 17 use port A only, although this device has two ports. 16 fixes the
        // direction to Out, and 17 lets the user choose and shows the device's own direction.
        QTest::newRow("16") << 16 << out << false << -1 << false << 2 << true << -1 << false;
        QTest::newRow("17") << 17 << in << true << -1 << false << 2 << true << -1 << false;
        QTest::newRow("32") << 32 << out << false << out << false << 2 << true << 3 << true;
        // Of the two-port modes only 33 leaves the directions open; they are taken from the
        // device, here In and Out. 32, 34, 35 and 36 dictate them, so those combos are disabled
        // and just the universes can be chosen.
        QTest::newRow("33") << 33 << in << true << out << true << 2 << true << 3 << true;
        QTest::newRow("34") << 34 << in << false << out << false << 2 << true << 3 << true;
        QTest::newRow("35") << 35 << out << false << in << false << 2 << true << 3 << true;
        QTest::newRow("36") << 36 << in << false << in << false << 2 << true << 3 << true;
        // An unknown mode changes neither selection nor enabled state. What remains is the first
        // device's mode 35: Out and In, both disabled, with universe indexes 0 and 1.
        QTest::newRow("99 keeps the combos") << 99 << out << false << in << false << 0 << true << 1 << true;
    }

    void modeTable()
    {
        QFETCH(int, mode);
        AddUsb(kDmx, "A1", 35, true);
        AddUsb(kDmx, "A2", mode, true);
        Start();
        CDevice *pFirst = Manager().Devices().at(0);
        // The combo indexes count universes from 0, so 0 and 1 here are universes 1 and 2. The
        // fields are written directly after the start, which has given the devices values of its
        // own, and before the page reads them.
        pFirst->nUniverse1 = 0;
        pFirst->nUniverse2 = 1;
        CDevice *pDevice = Manager().Devices().at(1);
        pDevice->nDirection1 = CDevice::DirectionInput;
        pDevice->nDirection2 = CDevice::DirectionOutput;
        pDevice->nUniverse1 = 2;
        pDevice->nUniverse2 = 3;
        CDevicePage &page = Page();
        // Row 0 was shown when the page was built, and this switches to the row's device. The mode
        // 99 row depends on having seen the first device before.
        page.OnDeviceChanged(page.DeviceList()->item(1));

        // QTEST compares with the data column of the given name, so the remaining columns need no
        // QFETCH.
        QTEST(page.DirectionCombo(0)->currentIndex(), "directionA");
        QTEST(page.DirectionCombo(0)->isEnabled(), "directionAOn");
        QTEST(page.DirectionCombo(1)->currentIndex(), "directionB");
        QTEST(page.DirectionCombo(1)->isEnabled(), "directionBOn");
        QTEST(page.UniverseCombo(0)->currentIndex(), "universeA");
        QTEST(page.UniverseCombo(0)->isEnabled(), "universeAOn");
        QTEST(page.UniverseCombo(1)->currentIndex(), "universeB");
        QTEST(page.UniverseCombo(1)->isEnabled(), "universeBOn");
    }

    void ownDirectionOutsideTheEntries()
    {
        AddUsb(kDmx, "A1", 33, true);
        Start();
        Manager().Devices().at(0)->nDirection1 = CDevice::DirectionOff;
        CDevicePage &page = Page();
        // The combo offers only In and Out, so a direction of Off selects nothing, yet the user
        // can still pick one.
        QCOMPARE(page.DirectionCombo(0)->currentIndex(), -1);
        QVERIFY(page.DirectionCombo(0)->isEnabled());
    }

    void universeEntries()
    {
        AddUsb(kDmx, "A1", 33, true);
        Start();
        CDevicePage &page = Page();
        QStringList expected;
        // The number of entries comes from the show and is not fixed, so the expectation is built
        // from the same count.
        for (int n = 1; n <= GetShow()->nUniverses; ++n)
            expected.append(QStringLiteral("DMX Universe %1").arg(n));
        QCOMPARE(Texts(page.UniverseCombo(0)), expected);
        QCOMPARE(Texts(page.UniverseCombo(1)), expected);
        QCOMPARE(Texts(page.DirectionCombo(0)), (QStringList{"In", "Out"}));
        page.RetranslateUi();
        // Changing the language fills the combos again. The same list as before shows that the
        // entries were replaced and not appended.
        QCOMPARE(Texts(page.UniverseCombo(0)), expected);
        QCOMPARE(page.DeviceList()->item(0)->text(),
                 QStringLiteral("Device #1 : GlimDeck USB A1 | AB Out | # DMX Universe 1 | # DMX Universe 2"));
    }

    void directionTable_data()
    {
        QTest::addColumn<int>("comboA");
        QTest::addColumn<int>("comboB");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("direction1");
        QTest::addColumn<int>("direction2");
        QTest::addColumn<QString>("mode");
        const int in = CDevicePage::DirectionIn;
        const int out = CDevicePage::DirectionOut;
        const int none = -1;
        const int i = CDevice::DirectionInput;
        const int o = CDevice::DirectionOutput;
        const int off = CDevice::DirectionOff;
        // With no choice for port B the device is set up as a single port, bytes 0x30 for Out and
        // 0x31 for In, and direction 2 is stored as off.
        QTest::newRow("A Out") << out << none << 0x30 << o << off << "A Out";
        // Once both ports have a direction, the byte lies in 0x40 to 0x43, one value for each
        // combination.
        QTest::newRow("AB Out") << out << out << 0x40 << o << o << "AB Out";
        QTest::newRow("A Out B In") << out << in << 0x41 << o << i << "A Out B In";
        QTest::newRow("A In") << in << none << 0x31 << i << off << "A In";
        QTest::newRow("A In B Out") << in << out << 0x42 << i << o << "A In B Out";
        QTest::newRow("AB In") << in << in << 0x43 << i << i << "AB In";
        // A missing choice on port A counts as Out and gives the same byte as "A Out B In", while
        // a missing choice on port B means that the port is off.
        QTest::newRow("A without selection is Out") << none << in << 0x41 << o << i << "A Out B In";
    }

    void directionTable()
    {
        QFETCH(int, comboA);
        QFETCH(int, comboB);
        QFETCH(int, byte);
        QFETCH(int, direction1);
        QFETCH(int, direction2);
        QFETCH(QString, mode);
        // Mode 33 is the one that leaves both direction combos open, so any combination of the
        // rows can be selected.
        AddUsb(kDmx, "A1", 33, true);
        GDProject &window = Start();
        QVERIFY(!window.IsModified());
        CDevicePage &page = Page();
        page.DirectionCombo(0)->setCurrentIndex(comboA);
        page.DirectionCombo(1)->setCurrentIndex(comboB);
        page.UniverseCombo(0)->setCurrentIndex(2);
        // No universe on port B is an allowed state: -1 is stored as it is, and the list line
        // shows it as universe 0, since it prints the index plus one.
        page.UniverseCombo(1)->setCurrentIndex(-1);
        ClearLogs();
        QTest::mouseClick(page.DmxApplyButton(), Qt::LeftButton);

        // One click must reach several places that have to agree: the interface, the manager, the
        // CDevice and the show's row, which is what makes the project modified.
        QCOMPARE(CommandsOf(0), QStringList{PortWrite(byte)});
        QCOMPARE(StateOf(0).nPortConfig, byte);
        QCOMPARE(Manager().PortConfig(), byte);
        const CDevice *pDevice = Manager().Devices().at(0);
        QCOMPARE(pDevice->nDirection1, direction1);
        QCOMPARE(pDevice->nDirection2, direction2);
        QCOMPARE(pDevice->nUniverse1, 2);
        QCOMPARE(pDevice->nUniverse2, -1);
        const CDeviceConfigRow &row = GetShow()->deviceConfigRows.at(0);
        QCOMPARE(row.nPort1Direction, direction1);
        QCOMPARE(row.nPort2Direction, direction2);
        QCOMPARE(row.nPort1Universe, 2);
        QCOMPARE(row.nPort2Universe, -1);
        QVERIFY(window.IsModified());
        QCOMPARE(page.DeviceList()->item(0)->text(),
                 QStringLiteral("Device #1 : GlimDeck USB A1 | %1 | # DMX Universe 3 | # DMX Universe 0").arg(mode));
    }

    void fixedModeWritesItsByte()
    {
        AddUsb(kDmx, "A1", 35, true);
        Start();
        CDevicePage &page = Page();
        // Mode 35 dictates these directions and its combos are disabled, but Apply still builds
        // the byte from what they show: Out and In give 0x41.
        QCOMPARE(page.DirectionCombo(0)->currentText(), QStringLiteral("Out"));
        QCOMPARE(page.DirectionCombo(1)->currentText(), QStringLiteral("In"));
        ClearLogs();
        QTest::mouseClick(page.DmxApplyButton(), Qt::LeftButton);
        QCOMPARE(CommandsOf(0), QStringList{PortWrite(0x41)});
    }

    void singlePortIn()
    {
        AddUsb(kDmx, "A1", 17, false);
        Start();
        CDevicePage &page = Page();
        QVERIFY(page.DirectionCombo(0)->isEnabled());
        page.DirectionCombo(0)->setCurrentIndex(CDevicePage::DirectionIn);
        ClearLogs();
        QTest::mouseClick(page.DmxApplyButton(), Qt::LeftButton);
        // Port B has no selection on this one-port device, so the single-port byte 0x31 is sent
        // and not one of the two-port values.
        QCOMPARE(CommandsOf(0), QStringList{PortWrite(0x31)});
        QVERIFY(page.DeviceList()->item(0)->text().endsWith(QStringLiteral("| A In | # DMX Universe 1")));
    }

    void failedDmxWriteStillStores()
    {
        AddUsb(kDmx, "A1", 33, true);
        GDProject &window = Start();
        // Refuses just the port write, class 0x20 with code 0x60, so that all other commands keep
        // working and the page opens normally.
        StateOf(0).refuse = [](const CSimDeviceEngine::CCommand &command) {
            return command.At(13) == 0x20 && command.At(15) == 0x60;
        };
        CDevicePage &page = Page();
        const QString strLine = page.DeviceList()->item(0)->text();
        page.DirectionCombo(0)->setCurrentIndex(CDevicePage::DirectionIn);
        page.DirectionCombo(1)->setCurrentIndex(CDevicePage::DirectionIn);
        QTest::mouseClick(page.DmxApplyButton(), Qt::LeftButton);
        // After a refused write the line keeps the old text, while the chosen directions are kept
        // in the device and in the show. The list can thus differ from the stored values until the
        // line is written again.
        QCOMPARE(page.DeviceList()->item(0)->text(), strLine);
        QCOMPARE(Manager().Devices().at(0)->nDirection1, int(CDevice::DirectionInput));
        QCOMPARE(GetShow()->deviceConfigRows.at(0).nPort1Direction, int(CDevice::DirectionInput));
        QCOMPARE(GetShow()->deviceConfigRows.at(0).nPort2Direction, int(CDevice::DirectionInput));
        QVERIFY(window.IsModified());
    }

    // ---------------------------------------------------------------- firmware

    void firmwareButtonFollowsTheVersion_data()
    {
        QTest::addColumn<int>("productId");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("class 1, outdated") << kDmx << QByteArray::fromHex("02000104") << "2.0.1.4" << true;
        QTest::newRow("class 1, current") << kDmx << QByteArray::fromHex("02000105") << "2.0.1.5" << false;
        QTest::newRow("class 2, outdated") << kStandAlone << QByteArray::fromHex("01010207") << "1.1.2.7" << true;
        QTest::newRow("class 2, current") << kStandAlone << QByteArray::fromHex("01010208") << "1.1.2.8" << false;
        // Two bytes are not a version. It is shown as question marks, and the button stays
        // disabled because there is nothing to compare.
        QTest::newRow("unreadable") << kDmx << QByteArray::fromHex("0200") << "?.?.?.?" << false;
    }

    void firmwareButtonFollowsTheVersion()
    {
        QFETCH(int, productId);
        QFETCH(QByteArray, version);
        AddUsb(productId, "A1", 33, true);
        Start();
        // The version is set after the start and before the page is built, since the page reads it
        // then.
        Rig().env.bus.Device(0).Engine().SetFirmwareVersion(version);
        CDevicePage &page = Page();
        QTEST(page.VersionBox()->text(), "shown");
        QTEST(page.UpdateFirmwareButton()->isEnabled(), "enabled");
        QVERIFY(page.VersionBox()->isReadOnly());
        QVERIFY(!page.VersionBox()->isEnabled());
    }

    void renewNotResponding_data()
    {
        QTest::addColumn<bool>("refuseData");
        QTest::addColumn<QString>("shown");
        QTest::newRow("success") << false
                                 << "Reconnect the updated Device and restart the software to use the new firmware.";
        QTest::newRow("refused data frame") << true << "Failed to download device";
    }

    void renewNotResponding()
    {
        QFETCH(bool, refuseData);
        QFETCH(QString, shown);
        CSimUsbDevice &silent = AddUsb(kDmx, "A1");
        silent.Engine().SetSilent(true);
        Start();
        // The image has 21 bytes, so it does not end on an even block of 16, and the comparison
        // further down also covers its short tail.
        const QByteArray baImage = QByteArray::fromHex("00112233445566778899aabbccddeeff0102030405");
        QVERIFY(WriteFirmware(QStringLiteral("VX01-SA.aeb"), baImage));
        // The file of the other kind is present with different content. Picking it by mistake
        // would show up in the image comparison.
        QVERIFY(WriteFirmware(QStringLiteral("VX01.aeb"), QByteArray("wrong kind")));
        if (refuseData)
            BootLoaderOf(0).refuse = {{0x24, 1}};
        CDevice *pDevice = Manager().Devices().at(0);
        CDevicePage &page = Page();

        QString strLabel;
        Rig().prompts.AnswerExec(QStringLiteral("Update Firmware"), [&](QDialog &dialog) {
            auto &kind = dynamic_cast<CFirmwareVersionDlg &>(dialog);
            // The label's text is copied inside the handler, because the dialog must not be relied
            // on once it has closed.
            strLabel = dialog.findChild<QLabel *>()->text();
            // A silent device cannot tell its kind, so the user is asked. The second button stands
            // for the stand-alone kind, which decides the file and sets nClass and bStandAlone
            // below.
            kind.Buttons().at(1)->click();
            return int(QDialog::Accepted);
        });
        Rig().prompts.AnswerMessage(QStringLiteral("GlimDeck"), QMessageBox::Ok);
        QTest::mouseClick(page.UpdateFirmwareButton(), Qt::LeftButton);

        // The kind question itself carries the warning.
        QVERIFY(strLabel.endsWith(QStringLiteral("Warning, do not unplug the device while updating firmware !")));
        QCOMPARE(pDevice->nClass, 1);
        QVERIFY(pDevice->bStandAlone);
        QCOMPARE(BootLoaderOf(0).EntryPackets(), 1);
        const QList<SPromptQuestion> &questions = Rig().prompts.Questions();
        // Only two prompts appear: the kind question and the final message. There is no separate
        // warning box as there is for a device that answers.
        QCOMPARE(questions.size(), 2);
        QCOMPARE(questions.at(0).eKind, EPromptKind::Exec);
        QCOMPARE(questions.at(1).eKind, EPromptKind::Message);
        QCOMPARE(questions.at(1).strText, shown);
        if (refuseData) {
            // A transfer that broke off must not end in a reset; only a complete image is followed
            // by one.
            QCOMPARE(BootLoaderOf(0).Resets(), 0);
        } else {
            QCOMPARE(BootLoaderOf(0).Resets(), 1);
            QCOMPARE(BootLoaderOf(0).Image(), baImage);
        }
        // Closed, so the window opens it again.
        QVERIFY(!pDevice->bNotResponding);
        QCOMPARE(pDevice->nState, -1);
    }

    void cancelledKindRenewsNothing()
    {
        CSimUsbDevice &silent = AddUsb(kDmx, "A1");
        silent.Engine().SetSilent(true);
        Start();
        // The file exists, so it can only be the cancelled question, and not a missing file, that
        // stops the update.
        QVERIFY(WriteFirmware(QStringLiteral("VX01.aeb"), QByteArray(40, 'x')));
        CDevice *pDevice = Manager().Devices().at(0);
        const int nClass = pDevice->nClass;
        CDevicePage &page = Page();
        Rig().prompts.AnswerExec(QStringLiteral("Update Firmware"), int(QDialog::Rejected));
        QTest::mouseClick(page.UpdateFirmwareButton(), Qt::LeftButton);
        QCOMPARE(Rig().prompts.Questions().size(), 1);
        QCOMPARE(BootLoaderOf(0).EntryPackets(), 0);
        // Cancelling leaves the device as it was: still marked as not responding, with its class
        // untouched and no packet sent to enter the boot loader.
        QVERIFY(pDevice->bNotResponding);
        QCOMPARE(pDevice->nClass, nClass);
    }

    void renewOpenDevice_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("shown");
        QTest::newRow("renewed") << true
                                 << "Reconnect the updated Device and restart the software to use the new firmware.";
        QTest::newRow("no file") << false << "Failed to open binary file";
    }

    void renewOpenDevice()
    {
        QFETCH(bool, withFile);
        QFETCH(QString, shown);
        AddUsb(kDmx, "A1", 16, false);
        Start();
        Rig().env.bus.Device(0).Engine().SetFirmwareVersion(QByteArray::fromHex("02000104"));
        const QByteArray baImage(40, '\x5a');
        if (withFile)
            QVERIFY(WriteFirmware(QStringLiteral("VX01.aeb"), baImage));
        CDevicePage &page = Page();
        QVERIFY(page.UpdateFirmwareButton()->isEnabled());
        // Two boxes follow one another, the warning before the update and the result after it, and
        // each needs its own answer.
        Rig().prompts.AnswerMessage(QStringLiteral("GlimDeck"), QMessageBox::Ok);
        Rig().prompts.AnswerMessage(QStringLiteral("GlimDeck"), QMessageBox::Ok);
        QTest::mouseClick(page.UpdateFirmwareButton(), Qt::LeftButton);
        const QList<SPromptQuestion> &questions = Rig().prompts.Questions();
        QCOMPARE(questions.size(), 2);
        QCOMPARE(questions.at(0).strText,
                 QStringLiteral("Warning, do not unplug the device while updating firmware !"));
        QCOMPARE(questions.at(1).strText, shown);
        QCOMPARE(BootLoaderOf(0).Image(), withFile ? baImage : QByteArray());
        // Without the file the update stops before the device is asked to enter its boot loader,
        // so the interface goes on running its present firmware.
        QCOMPARE(BootLoaderOf(0).EntryPackets(), withFile ? 1 : 0);
    }
};

QTEST_MAIN(TestDevicePage)
#include "tst_devicepage.moc"
