// The stand-alone window: its device list read back from the units, the
// Device group, the default start scene and the reload after a new show.
#include <QtTest>
#include <QtWidgets>

#include "widgets/gdhouredit.h"
#include "widgets/titlewnd.h"
#include "io/device/devicedatetime.h"
#include "io/device/saconfig.h"
#include "sawindowrig.h"
#include "scriptedlink.h"
#include "standalone/sadevicelist.h"
#include "standalone/sabuttons.h"
#include "standalone/satablewnd.h"
#include "standalone/standalonewnd.h"
#include "model/tradtable.h"

namespace {

// A stored header: counts, scene count and start, byte 3, running number;
// date slots as a unit in 2026 keeps them, slot 8 (2018) moved to
// 20 March - 20 October.
QByteArray StoredHeader(int nStart, int nByte3)
{
    // Five leading bytes and 16 slots of two 2-byte dates make 5 + 16 * 4 = 69 bytes. The start
    // scene lands at index 2 and nByte3 at index 3, so the order of the appends matters.
    QByteArray header = QByteArray::fromHex("1002");
    header.append(char(nStart));
    header.append(char(nByte3));
    // The char literal picks the overload that adds one byte; an empty string would add nothing
    // and shift the date slots by one.
    header.append('\0');
    for (int i = 0; i < 16; ++i) {
        // The reference date fixes which year a slot stands for, so the result does not change
        // with the day of the run. Slot 0 is 2010 and slot 8 is 2018.
        const int nYear = SummerSlotYear(i, QDate(2026, 5, 1));
        const bool b2018 = nYear == 2018;
        const quint16 nStartDate = PackDeviceDate(b2018 ? QDate(nYear, 3, 20) : LastSundayOf(nYear, 3));
        const quint16 nEndDate = PackDeviceDate(b2018 ? QDate(nYear, 10, 20) : LastSundayOf(nYear, 10));
        for (const quint16 n : {nStartDate, nEndDate}) {
            // Dates are stored high byte first: the shift takes the upper half of the 16 bits, the
            // mask the lower.
            header.append(char(n >> 8));
            header.append(char(n & 0xFF));
        }
    }
    return header;
}

// Collects the texts in row order, so one comparison covers content, order and count, and a
// mismatch names the differing entry.
QStringList Items(const QComboBox *pCombo)
{
    QStringList items;
    for (int i = 0; i < pCombo->count(); ++i)
        items << pCombo->itemText(i);
    return items;
}

// "First" (two steps) and "Second" in memory, "Aside" out of it.
struct CWindowShow
{
    // The scenes are added in the body, after rig and the reference to its show are ready. Tests
    // add their units next and call MakeWindow last, since the window reads both while it is being
    // built.
    CWindowShow()
    {
        pFirst = rig.Scene(QStringLiteral("First"), true, 2);
        pSecond = rig.Scene(QStringLiteral("Second"), true, 1);
        rig.Scene(QStringLiteral("Aside"), false, 1);
    }

    CSaWindowRig rig;
    // A reference into the rig, so rig has to be declared before it; changes through it are what
    // the window sees.
    CShow &show = rig.rig.show;
    CScene *pFirst = nullptr;
    CScene *pSecond = nullptr;
};

} // namespace

// Each test sets up its own rig, so the order of the slots carries no state from one test to the
// next. Units are simulated: a test writes their stored bytes beforehand and reads the resulting
// configuration afterwards.
class TestStandAloneWnd : public QObject
{
    Q_OBJECT

private slots:
    void noOpenDevice();
    void missingNotice_data();
    void missingNotice();
    void twoStoredClass2Masters();
    void class1AndClass2Together();
    void inOut2OnPort2CountOf96();
    void defaultCountsOnClass1();
    void closedDeviceBeforeOpenOne();
    void headerReadBack();
    void class1StartList();
    void refillingKeepsStart();
    void editionName();
    void layoutAndTexts();
    void reloadShow();
    void reloadAskedWhileWriting();
};

void TestStandAloneWnd::noOpenDevice()
{
    CWindowShow w;
    // The manager knows this unit but it is not open, so it must neither appear in the list nor
    // turn on any control.
    w.rig.AddClosedUnit(2);
    CStandAloneWnd *pWnd = w.rig.MakeWindow();
    QCOMPARE(pWnd->DeviceList()->count(), 0);
    QVERIFY(pWnd->NoOpenDevice());
    QVERIFY(pWnd->DmxInputAvailable());
    // The list names its element type because the controls are of different classes; without it no
    // common type could be deduced.
    for (QWidget *pControl : std::initializer_list<QWidget *>{
             pWnd->ModeCombo(), pWnd->IOConfigCombo(), pWnd->Universe1Combo(), pWnd->Universe2Combo(),
             pWnd->Channels1Combo(), pWnd->Channels2Combo(), pWnd->Check16Bits(), pWnd->CheckSummerTime(),
             pWnd->ClockTimeEdit(), pWnd->ClockCalendar(), pWnd->UpdateClockButton()})
        QVERIFY(!pControl->isEnabled());
    QVERIFY(!pWnd->SaveButton()->isEnabled());
    QCOMPARE(pWnd->MemoryGauge()->value(), 0);
}

// One master among class-2 units: making the second master makes the first
// a slave.
void TestStandAloneWnd::missingNotice_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("nUnit");    // 0 none, 1 without stand-alone memory, 2 stand-alone
    QTest::addColumn<int>("nMissing"); // the text shown first, 0 for no notice
    // The text numbers are cast because Qt Test requires the type of a value to match its column
    // exactly, and the column holds int.
    QTest::newRow("no DeviceKey") << QByteArray("DeviceKey=\n") << 0 << int(kTextSaNoDeviceKey);
    QTest::newRow("no interface") << CDeviceFixture::TestIni() << 0 << int(kTextSaNoInterface);
    QTest::newRow("interface without memory") << CDeviceFixture::TestIni() << 1 << int(kTextSaNoMemoryInterface);
    QTest::newRow("stand-alone interface") << CDeviceFixture::TestIni() << 2 << 0;
}

// The window itself says why "Save in Memory" cannot write and what to do,
// and that the scenes prepared meanwhile are not lost.
void TestStandAloneWnd::missingNotice()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, nUnit);
    QFETCH(int, nMissing);
    CSaWindowRig rig(ini);
    if (nUnit > 0)
        rig.AddUnit(CDevice::LinkUsb, 2, nUnit == 2);
    rig.Scene(QStringLiteral("Opening"), true, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    QLabel *pNotice = pWnd->MissingNotice();
    // isVisibleTo asks whether the notice would show along with its window, so the answer does not
    // depend on the window being on screen.
    QCOMPARE(pNotice->isVisibleTo(pWnd), nMissing != 0);
    QCOMPARE(pWnd->SaveButton()->isEnabled(), nMissing == 0);
    if (nMissing != 0) {
        QCOMPARE(pNotice->text(), GetTradString(nMissing) + QLatin1Char('\n') + GetTradString(kTextSaPreparedKept));
        // A language change keeps it, in the new language.
        SetLanguage(1);
        pWnd->Retranslate();
        QCOMPARE(pNotice->text(), GetTradString(nMissing) + QLatin1Char('\n') + GetTradString(kTextSaPreparedKept));
        SetLanguage(0);
    }
}

void TestStandAloneWnd::twoStoredClass2Masters()
{
    CWindowShow w;
    CSaWindowRig &rig = w.rig;
    const QList<CSaWindowRig::CUnit> units{rig.AddUnit(CDevice::LinkUsb, 2), rig.AddUnit(CDevice::LinkNetwork, 2)};
    // The units are const but hold pointers, so writing through pState reaches the simulated unit
    // itself. This has to happen before MakeWindow, which reads the header.
    for (const CSaWindowRig::CUnit &unit : units)
        unit.pState->baHeader = StoredHeader(1, 0x00);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    CSaConfig &first = *units.at(0).pDevice->pSaConfig;
    CSaConfig &second = *units.at(1).pDevice->pSaConfig;
    // Both units store the same header, yet only one may stay master: the first keeps mode 0 and
    // the second is set to 1.
    QCOMPARE(first.nMode, 0);
    QCOMPARE(second.nMode, 1);
    rig.ClickDevice(1);
    QCOMPARE(pWnd->SelectedDevice(), units.at(1).pDevice);
    QCOMPARE(pWnd->ModeCombo()->currentIndex(), 1);
    QVERIFY(pWnd->ModeCombo()->isEnabled());
    // Setting the index runs the same handler as a choice by the user. Putting the second unit on
    // 0 has to move the first to 1, and the show is marked as modified.
    pWnd->ModeCombo()->setCurrentIndex(0);
    QCOMPARE(second.nMode, 0);
    QCOMPARE(first.nMode, 1);
    QVERIFY(rig.main.host.Count(QStringLiteral("SetModified")) > 0);
}

// With both classes listed, the controls must follow the selected unit and not the mixture in the
// list.
void TestStandAloneWnd::class1AndClass2Together()
{
    CWindowShow w;
    CSaWindowRig &rig = w.rig;
    rig.AddUnit(CDevice::LinkUsb, 1);
    rig.AddUnit(CDevice::LinkUsb, 2, true, true);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    QVERIFY(pWnd->Class1Listed());
    QVERIFY(pWnd->Class2Listed());
    QVERIFY(pWnd->DmxInputAvailable());
    QCOMPARE(pWnd->DeviceList()->count(), 2);
    // The class-1 unit is configured on port 1 only.
    rig.ClickDevice(0);
    QVERIFY(pWnd->Universe1Combo()->isEnabled());
    QVERIFY(pWnd->Channels1Combo()->isEnabled());
    QVERIFY(!pWnd->ModeCombo()->isEnabled());
    QVERIFY(!pWnd->IOConfigCombo()->isEnabled());
    QVERIFY(!pWnd->ClockCalendar()->isEnabled());
    QCOMPARE(pWnd->Channels1Combo()->itemText(15), QStringLiteral("132"));
    // The selected class-1 unit offers no empty entry, so the list starts with the first memory
    // scene.
    QCOMPARE(Items(pWnd->StartSceneCombo()), QStringList({"First", "Second"}));
}

void TestStandAloneWnd::inOut2OnPort2CountOf96()
{
    CWindowShow w;
    CSaWindowRig &rig = w.rig;
    const CSaWindowRig::CUnit unit = rig.AddUnit(CDevice::LinkUsb, 2, true, true);
    CSaConfig &config = *unit.pDevice->pSaConfig;
    // The count is set before the window exists, to show that building it and selecting the unit
    // keep a configured 96 and do not put a default in its place.
    config.nUniverse2 = 1;
    config.nChannels2 = 96;
    CStandAloneWnd *pWnd = rig.MakeWindow();
    rig.ClickDevice(0);
    QCOMPARE(pWnd->Channels2Combo()->currentText(), QStringLiteral("96"));
    // Choice 2 fixes port 2 at 512 channels and locks both its combos. The configuration and the
    // combo are compared separately, since either could be left behind on 96.
    pWnd->IOConfigCombo()->setCurrentIndex(2);
    QCOMPARE(config.nPort2Value, 2);
    QCOMPARE(config.nChannels2, 512);
    QCOMPARE(pWnd->Channels2Combo()->currentText(), QStringLiteral("512"));
    QVERIFY(!pWnd->Channels2Combo()->isEnabled());
    QVERIFY(!pWnd->Universe2Combo()->isEnabled());
    // The port-2 universe itself stays.
    QCOMPARE(config.nUniverse2, 1);
    // Leaving choice 2 must unlock the channel combo again.
    pWnd->IOConfigCombo()->setCurrentIndex(1);
    QVERIFY(pWnd->Channels2Combo()->isEnabled());
}

// Forty channels patched on universe 1, 140 on universe 2: the class-1
// counts round up to what the unit offers.
void TestStandAloneWnd::defaultCountsOnClass1()
{
    CWindowShow w;
    CSaWindowRig &rig = w.rig;
    QString strForty;
    // Each round adds one "7" and a space, giving a profile of 40 channels; trimmed() later drops
    // the last space.
    for (int i = 0; i < 40; ++i)
        strForty += QStringLiteral("7 ");
    rig.rig.builder.Patch(rig.rig.builder.Profile(strForty.trimmed()), 1, 0);
    rig.rig.builder.Patch(rig.rig.builder.Profile(strForty.trimmed()), 2, 0);
    // The second block on universe 2 starts at address 100, so its last channel is 100 + 40 = 140.
    // The count reaches to the highest used channel, including the gap between the blocks.
    rig.rig.builder.Patch(rig.rig.builder.Profile(strForty.trimmed()), 2, 100);
    rig.rig.builder.Finish();
    const QList<CSaWindowRig::CUnit> units{rig.AddUnit(CDevice::LinkUsb, 1), rig.AddUnit(CDevice::LinkUsb, 1)};
    // The universes have to be set before MakeWindow, because the default counts are worked out
    // from them while the window is built.
    units.at(0).pDevice->pSaConfig->nUniverse1 = 1;
    units.at(1).pDevice->pSaConfig->nUniverse1 = 2;
    CStandAloneWnd *pWnd = rig.MakeWindow();
    QCOMPARE(units.at(0).pDevice->pSaConfig->nChannels1, 40);
    // The 140 channels exceed the 132 of the unit, so the count stops there, while 40 is offered
    // as it is and stays.
    QCOMPARE(units.at(1).pDevice->pSaConfig->nChannels1, 132);
    // With true as the second argument the same 40 channels give 64, so the steps differ from
    // those of the class-1 unit above. Universe -1 means none and gives 0.
    QCOMPARE(pWnd->DefaultChannelCount(1, true), 64);
    QCOMPARE(pWnd->DefaultChannelCount(-1, true), 0);
    // A universe choice sets its default count.
    rig.ClickDevice(1);
    // Nothing is patched on the first universe, so its default is the smallest count, 16. A count
    // chosen by hand afterwards replaces the default.
    pWnd->Universe1Combo()->setCurrentIndex(0);
    QCOMPARE(units.at(1).pDevice->pSaConfig->nChannels1, 16);
    QCOMPARE(pWnd->Channels1Combo()->currentText(), QStringLiteral("16"));
    pWnd->Channels1Combo()->setCurrentIndex(11);
    QCOMPARE(units.at(1).pDevice->pSaConfig->nChannels1, 80);
}

// The closed unit comes first in the manager and is left out of the list, so a list row is not an
// index into the manager's devices. Using row 0 as such an index would select the closed unit.
void TestStandAloneWnd::closedDeviceBeforeOpenOne()
{
    CWindowShow w;
    CSaWindowRig &rig = w.rig;
    CDevice *pClosed = rig.AddClosedUnit(2);
    const CSaWindowRig::CUnit unit = rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    QCOMPARE(pWnd->DeviceList()->count(), 1);
    QCOMPARE(rig.devices.pManager->Devices().indexOf(pClosed), 0);
    rig.ClickDevice(0);
    QCOMPARE(pWnd->SelectedDevice(), unit.pDevice);
    QVERIFY(pWnd->ModeCombo()->isEnabled());
    // The number counts the listed devices from 1, so the closed unit before it takes no number.
    QCOMPARE(pWnd->DeviceList()->item(0)->text(), QStringLiteral("Device #1 : GlimDeck 512 SA"));
}

// Follows one stored header and clock from the unit through the scratch data to the show, the
// configuration and the controls.
void TestStandAloneWnd::headerReadBack()
{
    CWindowShow w;
    CSaWindowRig &rig = w.rig;
    const CSaWindowRig::CUnit unit = rig.AddUnit(CDevice::LinkUsb, 2, true, true);
    // Start scene 2 and the two bits of byte 3 differ from the zero header of the master test, so
    // the values checked below come from the unit. Together the bits stand for summer time on and
    // port 2 value 1.
    unit.pState->baHeader = StoredHeader(2, 0x20 | 0x40);
    // 15 July 2026, 14:30 standard time.
    unit.pState->baClock = QByteArray::fromHex("060e040e1e");
    CStandAloneWnd *pWnd = rig.MakeWindow();
    CDeviceManager &manager = *rig.devices.pManager;
    QCOMPARE(manager.SaScratch().header.nStartScene, 2);
    QCOMPARE(w.show.pDefaultStartScene, w.pSecond);
    // The empty entry takes index 0 here, so the index equals the scene number: 2 is "Second".
    QCOMPARE(pWnd->StartSceneCombo()->currentIndex(), 2);
    CSaConfig &config = *unit.pDevice->pSaConfig;
    QVERIFY(config.bSummerTime);
    QCOMPARE(config.nPort2Value, 1);
    // The last Sunday of March 2018 is the 25th, so finding the 20th proves that the stored date
    // was read and not computed. Slot 0 holds an ordinary last Sunday, 28 March 2010.
    QCOMPARE(manager.SaScratch().aSummerStart[8], QDate(2018, 3, 20));
    QCOMPARE(manager.SaScratch().aSummerEnd[8], QDate(2018, 10, 20));
    QCOMPARE(manager.SaScratch().aSummerStart[0], QDate(2010, 3, 28));
    // The clock is shown in summer time.
    QCOMPARE(config.date, QDate(2026, 7, 15));
    // The unit keeps 14:30 standard time; with summer time on, one hour is added, which gives
    // 15:30.
    QCOMPARE(config.time, QTime(15, 30));
    rig.ClickDevice(0);
    QVERIFY(pWnd->CheckSummerTime()->isChecked());
    QCOMPARE(pWnd->ClockTimeEdit()->GetTime(), QTime(15, 30));
    QCOMPARE(pWnd->ClockCalendar()->selectedDate(), QDate(2026, 7, 15));
}

// Without an empty entry the scene number is the combo index plus 1: index 0 is start scene 1 and
// index 1 is start scene 2. A class-1 unit therefore always has a start scene, and the first one
// is taken by default.
void TestStandAloneWnd::class1StartList()
{
    CWindowShow w;
    w.rig.AddUnit(CDevice::LinkUsb, 1);
    CStandAloneWnd *pWnd = w.rig.MakeWindow();
    CSaScratch &scratch = w.rig.devices.pManager->SaScratch();
    QCOMPARE(Items(pWnd->StartSceneCombo()), QStringList({"First", "Second"}));
    QCOMPARE(w.show.pDefaultStartScene, w.pFirst);
    QCOMPARE(scratch.header.nStartScene, 1);
    pWnd->StartSceneCombo()->setCurrentIndex(1);
    QCOMPARE(w.show.pDefaultStartScene, w.pSecond);
    QCOMPARE(scratch.header.nStartScene, 2);
}

void TestStandAloneWnd::refillingKeepsStart()
{
    CWindowShow w;
    w.rig.AddUnit(CDevice::LinkUsb, 2);
    // Set before the window is built, which has to carry the choice over into its list.
    w.show.pDefaultStartScene = w.pSecond;
    CStandAloneWnd *pWnd = w.rig.MakeWindow();
    CSaScratch &scratch = w.rig.devices.pManager->SaScratch();
    QCOMPARE(Items(pWnd->StartSceneCombo()), QStringList({"", "First", "Second"}));
    QCOMPARE(pWnd->StartSceneCombo()->currentIndex(), 2);
    // Refilling a combo changes its current index on the way. Those passing changes must not be
    // written back, or the show would lose its start scene.
    pWnd->FillStartSceneCombo();
    QCOMPARE(w.show.pDefaultStartScene, w.pSecond);
    QCOMPARE(scratch.header.nStartScene, 2);
    QCOMPARE(pWnd->StartSceneCombo()->currentIndex(), 2);
    // The empty entry means no start scene, stored as a null pointer in the show and as 0 in the
    // header.
    pWnd->StartSceneCombo()->setCurrentIndex(0);
    QCOMPARE(w.show.pDefaultStartScene, static_cast<CScene *>(nullptr));
    QCOMPARE(scratch.header.nStartScene, 0);
}

// The unit reports its name with a space in "Glim Deck", and the list must show it in the joined
// form.
void TestStandAloneWnd::editionName()
{
    CWindowShow w;
    w.rig.AddUnit(CDevice::LinkUsb, 2, true, false, QStringLiteral("Glim Deck 512 SA"));
    CStandAloneWnd *pWnd = w.rig.MakeWindow();
    QCOMPARE(pWnd->DeviceList()->item(0)->text(), QStringLiteral("Device #1 : GlimDeck 512 SA"));
}

void TestStandAloneWnd::layoutAndTexts()
{
    CSaWindowRig rig;
    rig.Scene(QStringLiteral("First"), true, 2);
    rig.Scene(QStringLiteral("Aside"), false, 1);
    // The plain unit is added first and so takes row 0, which makes it the current row when the
    // window opens.
    const CSaWindowRig::CUnit plain = rig.AddUnit(CDevice::LinkUsb, 2, false, false, QStringLiteral("Plain unit"));
    rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    QCOMPARE(pWnd->DeviceList()->count(), 2);
    // A device without the stand-alone flag is listed in grey and never read.
    QCOMPARE(pWnd->DeviceList()->item(0)->background().color(), QColor(220, 220, 220));
    // An empty log shows that nothing at all was sent to the unit.
    QVERIFY(plain.pEngine->Log().isEmpty());
    QCOMPARE(pWnd->DeviceList()->currentRow(), 0);
    // A row can be current without a device being selected: one without stand-alone memory gives a
    // null pointer, which callers have to expect.
    QCOMPARE(pWnd->SelectedDevice(), static_cast<CDevice *>(nullptr));

    QCOMPARE(pWnd->DevicesTitle()->Title(), QStringLiteral("Devices"));
    // The space at the end belongs to the text and is compared with it.
    QCOMPARE(pWnd->ScenesTitle()->Title(), QStringLiteral("Available scenes "));
    QCOMPARE(pWnd->MemoryTitle()->Title(), QStringLiteral("Scenes to load in memory"));
    QCOMPARE(pWnd->SaveButton()->text(), QStringLiteral("Save in Memory"));
    QCOMPARE(pWnd->SaveButton()->width(), 312);
    QCOMPARE(pWnd->MemoryGauge()->width(), 522);
    QCOMPARE(pWnd->DeviceGroup()->title(), QStringLiteral("Device"));
    QCOMPARE(pWnd->ClockGroup()->title(), QStringLiteral("Clock"));
    QCOMPARE(pWnd->TriggersGroup()->title(), QStringLiteral("Triggers"));
    QCOMPARE(pWnd->CheckRepeat()->text(), QStringLiteral("Repeat every :"));
    // Weekday 0 is Sunday and 6 is Saturday, unlike QDate::dayOfWeek(), which runs from 1 for
    // Monday to 7 for Sunday.
    QCOMPARE(pWnd->WeekdayCheck(0)->text(), QStringLiteral("Sun."));
    QCOMPARE(pWnd->WeekdayCheck(6)->text(), QStringLiteral("Sat."));
    QCOMPARE(pWnd->MemoryTable()->horizontalHeaderItem(1)->text(), QStringLiteral("Duration"));
    // The properties column stretches from its 235 pixels.
    QVERIFY(pWnd->MemoryTable()->columnWidth(2) >= 235);
    QCOMPARE(pWnd->Buttons()->size(), QSize(305, 120));
    // Seven picture-only actions; the three always there are on.
    QCOMPARE(pWnd->MemoryToolBar()->actions().size(), 7);
    for (QAction *pAction : pWnd->MemoryToolBar()->actions())
        QVERIFY(!pAction->icon().isNull() && pAction->text().isEmpty());
    QVERIFY(pWnd->Action(CStandAloneWnd::ActAllDown)->isEnabled());
    QVERIFY(pWnd->Action(CStandAloneWnd::ActContacts)->isEnabled());
    QCOMPARE(Items(pWnd->Universe1Combo()), QStringList({"U1", "U2", "U3", "U4"}));
    // The index of an entry equals its contact number, so 16 entries end at 15 and 32 entries end
    // at 31.
    QCOMPARE(pWnd->ContactsCombo()->count(), 16);
    QCOMPARE(pWnd->ContactsCombo()->itemText(15), QStringLiteral("15"));

    // The tables: the memory scene and the one kept out, the current scene
    // taken from the available table's first row.
    QCOMPARE(pWnd->MemoryTable()->rowCount(), 1);
    QCOMPARE(pWnd->SceneTable()->rowCount(), 1);
    QCOMPARE(pWnd->MemoryTable()->item(0, 0)->text(), QStringLiteral("First"));
    QCOMPARE(pWnd->SceneTable()->item(0, 0)->text(), QStringLiteral("Aside"));
    QCOMPARE(pWnd->CurrentScene()->GetName(), QStringLiteral("Aside"));
    QCOMPARE(rig.rig.show.pStandAloneScene, pWnd->CurrentScene());
    QVERIFY(pWnd->SaveButton()->isEnabled());

    // The trigger model offers 31 contacts.
    rig.units.at(1).pDevice->strModel = QStringLiteral("GD 512 TRIG");
    rig.ClickDevice(1);
    QCOMPARE(pWnd->ContactsCombo()->count(), 32);
    QCOMPARE(pWnd->ContactsCombo()->itemText(31), QStringLiteral("31"));

    // The live-board check box follows the settings both ways.
    CSettings &settings = rig.settings;
    // Checking the box writes the setting at once; a change made to the setting itself reaches the
    // box only through SyncSaTriggersCheck.
    pWnd->CheckSaTriggers()->setChecked(true);
    QVERIFY(settings.bSaTriggers);
    settings.bSaTriggers = false;
    pWnd->SyncSaTriggersCheck();
    QVERIFY(!pWnd->CheckSaTriggers()->isChecked());
}

void TestStandAloneWnd::reloadShow()
{
    CSaWindowRig rig;
    rig.Scene(QStringLiteral("Old one"), true, 1);
    rig.Scene(QStringLiteral("Old two"), false, 1);
    rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    QVERIFY(pWnd->CurrentScene());

    CShow &show = rig.rig.show;
    // The show is emptied under the open window, so ReloadShow has to follow before the window
    // uses a scene again. Both the window and the show must then give up the old current scene.
    show.Clear();
    pWnd->ReloadShow();
    QCOMPARE(pWnd->CurrentScene(), static_cast<CScene *>(nullptr));
    QCOMPARE(show.pStandAloneScene, static_cast<CScene *>(nullptr));
    QCOMPARE(pWnd->MemoryTable()->rowCount(), 0);
    QCOMPARE(pWnd->SceneTable()->rowCount(), 0);
    QVERIFY(!pWnd->SaveButton()->isEnabled());

    // The patch went with the old show: steps without fixtures.
    for (const QString &strName : {QStringLiteral("New one"), QStringLiteral("New two")}) {
        // These scenes are built on the inner rig, which leaves the step and the memory flag to be
        // set by hand.
        CScene *pScene = rig.rig.Scene(strName);
        rig.rig.Step(pScene, 0, 1000);
        pScene->SetInMemory(true);
    }
    pWnd->ReloadShow();
    QCOMPARE(pWnd->MemoryTable()->rowCount(), 2);
    QCOMPARE(pWnd->MemoryTable()->item(1, 0)->text(), QStringLiteral("New two"));
    // No scene is out of memory this time, so the available table is empty and the current scene
    // comes from the first row of the memory table.
    QCOMPARE(pWnd->CurrentScene()->GetName(), QStringLiteral("New one"));
    // Two scenes and the empty entry make three.
    QCOMPARE(pWnd->StartSceneCombo()->count(), 3);
    // Painting the window once makes it draw from the reloaded scenes, which brings out a pointer
    // left over from the old show.
    pWnd->grab();
}

// A reload asked for in the middle of a write must wait until the write is over, because the write
// is still working through the scenes and the table.
void TestStandAloneWnd::reloadAskedWhileWriting()
{
    CSaWindowRig rig;
    rig.Scene(QStringLiteral("One"), true, 1);
    rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    bool bAsked = false;
    // Starts at -1, a count no table can have, so a callback that never ran cannot pass for one
    // that saw rows.
    int nRowsDuring = -1;
    rig.devices.LinkOf(CDevice::LinkUsb)->onWritten = [&]() {
        // The link calls back after each write. Only the first call during the transfer asks for
        // the reload, and bAsked is set before anything else so that a nested call returns here.
        if (bAsked || !pWnd->IsWriting())
            return;
        bAsked = true;
        rig.Scene(QStringLiteral("Added"), true, 1);
        pWnd->ReloadShow();
        // The new scene is already in the show, but the table must still have its one old row.
        nRowsDuring = pWnd->MemoryTable()->rowCount();
    };
    pWnd->ApplyScenes();
    // The callback refers to local variables, so it is removed before they go out of scope.
    rig.devices.LinkOf(CDevice::LinkUsb)->onWritten = nullptr;
    QVERIFY(bAsked);
    QCOMPARE(nRowsDuring, 1);
    // By the time ApplyScenes has returned, the postponed reload has been carried out and the
    // added scene is in the table.
    QCOMPARE(pWnd->MemoryTable()->rowCount(), 2);
    QCOMPARE(pWnd->MemoryTable()->item(1, 0)->text(), QStringLiteral("Added"));
}

QTEST_MAIN(TestStandAloneWnd)
#include "tst_standalonewnd.moc"
