// The clocks of class-2 units: what the Clock group sends for a shown date
// and time, summer time on and off, "Set current Date and Time", and the
// summer dates dialog.
#include <QtTest>
#include <QtWidgets>

#include "widgets/gdhouredit.h"
#include "io/device/saconfig.h"
#include "sawindowrig.h"
#include "scriptedprompts.h"
#include "standalone/sadevicelist.h"
#include "standalone/standalonewnd.h"
#include "standalone/summerdatesdlg.h"

namespace {

// Compared with the codes that CSaWindowRig::Codes takes from byte 20 of each logged packet.
constexpr int kWriteClock = 0xA0;

// The click selects the first unit, so units must be added before this is called. The rig keeps
// ownership of the window.
CStandAloneWnd *MakeWindow(CSaWindowRig &rig)
{
    CStandAloneWnd *pWnd = rig.MakeWindow();
    rig.ClickDevice(0);
    return pWnd;
}

// Writes the unit's configuration directly, past the window's controls. pSaConfig must not be
// null, which AddUnit itself does not take for granted.
void SetClock(CSaWindowRig::CUnit &unit, const QDate &date, const QTime &time, bool bSummer)
{
    CSaConfig &config = *unit.pDevice->pSaConfig;
    config.date = date;
    config.time = time;
    config.bSummerTime = bSummer;
}

} // namespace

class TestSaClock : public QObject
{
    Q_OBJECT

private slots:
    void record_data();
    void record();
    void readBackWrappedYear();
    void summerCheck_data();
    void summerCheck();
    void currentDateTime();
    void summerDialogOpens_data();
    void summerDialogOpens();
    void summerDialogClosed_data();
    void summerDialogClosed();
    void summerDialogDefaultDates();
    void summerDialogPageChange();
    void headerAfterDialog();
};

void TestSaClock::record_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("summer");
    QTest::addColumn<QByteArray>("record");
    const auto hex = [](const char *p) { return QByteArray::fromHex(p); };
    // The row "winter time kept" has the same date and time, and its record differs only in the
    // fourth byte, 0e against 0d here. Under summer time the hour goes out one lower, 13 for a
    // shown 14.
    QTest::newRow("summer afternoon, Wednesday") << QDate(2026, 7, 15) << QTime(14, 30) << true << hex("060e040d1e");
    // Taking an hour from 00:30 on 1 July gives 23:30 on 30 June, so the day and the month must
    // step back with the hour.
    QTest::newRow("summer half past midnight") << QDate(2026, 7, 1) << QTime(0, 30) << true << hex("051d02171e");
    // At 10:00 on the day summer time starts the hour is already taken off; at 10:00 on the day it
    // ends, or on the day before it starts, it is not. The rows down to October 2026 test these
    // edges.
    QTest::newRow("2010 start day") << QDate(2010, 3, 28) << QTime(10, 0) << true << hex("021b400900");
    QTest::newRow("2010 end day") << QDate(2010, 10, 31) << QTime(10, 0) << true << hex("091e400a00");
    QTest::newRow("2030 day before the last Sunday") << QDate(2030, 3, 30) << QTime(10, 0) << true << hex("421d200a00");
    QTest::newRow("2030 last Sunday of March") << QDate(2030, 3, 31) << QTime(10, 0) << true << hex("421e400900");
    QTest::newRow("2026 last Sunday of March") << QDate(2026, 3, 29) << QTime(10, 0) << true << hex("021c400900");
    QTest::newRow("2026 last Sunday of October") << QDate(2026, 10, 25) << QTime(10, 0) << true << hex("0918400a00");
    QTest::newRow("winter time kept") << QDate(2026, 7, 15) << QTime(14, 30) << false << hex("060e040e1e");
    // An empty record stands for no clock command at all, here for a year before 2010, the first
    // one in the table.
    QTest::newRow("2009 is not sent") << QDate(2009, 7, 15) << QTime(14, 30) << false << QByteArray();
}

void TestSaClock::record()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(bool, summer);
    QFETCH(QByteArray, record);
    CSaWindowRig rig;
    CSaWindowRig::CUnit unit = rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = MakeWindow(rig);
    // Cleared after the window is up, so bytes found later come from the click alone.
    unit.pState->baClock.clear();
    SetClock(unit, date, time, summer);
    pWnd->UpdateClockButton()->click();
    QCOMPARE(unit.pState->baClock.toHex(), record.toHex());
    QCOMPARE(CSaWindowRig::Codes(unit).contains(kWriteClock), !record.isEmpty());
    // The shown clock stays local time.
    QCOMPARE(unit.pDevice->pSaConfig->time, time);
}

// The record does not tell the years apart by itself: the rows of record_data for March 2010 and
// March 2026 begin with the same byte. Reading 1 June back must still give 2026.
void TestSaClock::readBackWrappedYear()
{
    CSaWindowRig rig;
    CSaWindowRig::CUnit unit = rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = MakeWindow(rig);
    SetClock(unit, QDate(2026, 6, 1), QTime(8, 15), false);
    pWnd->UpdateClockButton()->click();
    QCOMPARE(unit.pState->baClock.left(2).toHex(), QByteArray("0500"));
    // The date is made invalid so that the right one can only come from the unit, whose clock is
    // read again when the list is refilled.
    unit.pDevice->pSaConfig->date = QDate();
    pWnd->FillDeviceList();
    QCOMPARE(unit.pDevice->pSaConfig->date, QDate(2026, 6, 1));
    QCOMPARE(unit.pDevice->pSaConfig->time, QTime(8, 15));
}

void TestSaClock::summerCheck_data()
{
    QTest::addColumn<int>("dialog"); // QDialog result, -1: the box goes off again
    QTest::addColumn<QTime>("shown");
    QTest::addColumn<bool>("checked");
    // The clock starts at 10:00 without summer time. Ok moves it to 11:00, unchecking takes that
    // hour back, and Cancel must leave both the box and the time as they were.
    QTest::newRow("Ok") << int(QDialog::Accepted) << QTime(11, 0) << true;
    QTest::newRow("Ok, then unchecked") << -1 << QTime(10, 0) << false;
    QTest::newRow("Cancel") << int(QDialog::Rejected) << QTime(10, 0) << false;
}

void TestSaClock::summerCheck()
{
    QFETCH(int, dialog);
    QFETCH(QTime, shown);
    QFETCH(bool, checked);
    CSaWindowRig rig;
    CSaWindowRig::CUnit unit = rig.AddUnit(CDevice::LinkUsb, 2);
    SetClock(unit, QDate(2026, 8, 1), QTime(10, 0), false);
    CStandAloneWnd *pWnd = MakeWindow(rig);
    QCOMPARE(pWnd->SelectedDevice(), unit.pDevice);
    QCOMPARE(pWnd->ClockTimeEdit()->GetTime(), QTime(10, 0));
    // Scripted before the box is checked, since checking it opens the dialog. The -1 row accepts
    // the dialog too and differs only in the uncheck below.
    rig.prompts.AnswerExec(QString(), dialog == int(QDialog::Rejected) ? QDialog::Rejected : QDialog::Accepted);
    pWnd->CheckSummerTime()->setChecked(true);
    if (dialog == -1)
        pWnd->CheckSummerTime()->setChecked(false);
    QCOMPARE(pWnd->ClockTimeEdit()->GetTime(), shown);
    QCOMPARE(unit.pDevice->pSaConfig->time, shown);
    QCOMPARE(pWnd->CheckSummerTime()->isChecked(), checked);
    QCOMPARE(unit.pDevice->pSaConfig->bSummerTime, checked);
    // One question even in the -1 row: taking the check off opens no second dialog.
    QCOMPARE(rig.prompts.Questions().size(), 1);
    QCOMPARE(rig.prompts.Questions().first().strText, QStringLiteral("CSummerDatesDlg"));
}

void TestSaClock::currentDateTime()
{
    CSaWindowRig rig;
    CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2);
    CSaWindowRig::CUnit silent = rig.AddUnit(CDevice::LinkUsb, 2);
    CSaWindowRig::CUnit last = rig.AddUnit(CDevice::LinkNetwork, 2);
    rig.devices.clock.SetCurrentDateTime(QDateTime(QDate(2026, 5, 1), QTime(12, 30, 40)));
    CStandAloneWnd *pWnd = MakeWindow(rig);
    QCOMPARE(pWnd->DeviceList()->count(), 3);
    // Only the middle unit refuses the clock command, so the unit after it shows that one failure
    // does not stop the round.
    silent.pState->refuse = [](const CSimDeviceEngine::CCommand &c) { return c.At(20) == kWriteClock; };
    for (CSaWindowRig::CUnit *pUnit : {&first, &silent, &last})
        pUnit->pState->baClock.clear();
    pWnd->CurrentClockButton()->click();
    // Friday 1 May 2026, 12:30, standard time.
    QCOMPARE(first.pState->baClock.toHex(), QByteArray("0400100c1e"));
    QCOMPARE(last.pState->baClock.toHex(), QByteArray("0400100c1e"));
    QVERIFY(silent.pState->baClock.isEmpty());
    QCOMPARE(pWnd->ClockTimeEdit()->GetTime(), QTime(12, 30));
    QCOMPARE(pWnd->ClockCalendar()->selectedDate(), QDate(2026, 5, 1));
    QVERIFY(rig.prompts.Questions().isEmpty());
}

// The dialog opens on this year, the table's end outside it; the years
// reach 2060, each with its last Sundays of March and October.
void TestSaClock::summerDialogOpens_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    // An invalid date leaves the rig's clock alone, which stands in 2026. Years outside the table
    // go to its nearest end: 2070 to 2060, 2005 to 2010.
    QTest::newRow("opened in 2026") << QDate() << QDate(2026, 3, 29) << QDate(2026, 10, 25);
    QTest::newRow("opened in 2031") << QDate(2031, 2, 1) << QDate(2031, 3, 30) << QDate(2031, 10, 26);
    QTest::newRow("opened in 2070") << QDate(2070, 6, 1) << QDate(2060, 3, 28) << QDate(2060, 10, 31);
    QTest::newRow("clock in 2005") << QDate(2005, 6, 1) << QDate(2010, 3, 28) << QDate(2010, 10, 31);
}

void TestSaClock::summerDialogOpens()
{
    QFETCH(QDate, today);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    CSaWindowRig rig;
    if (today.isValid())
        rig.devices.clock.SetCurrentDateTime(QDateTime(today, QTime(9, 0)));
    CSummerDatesDlg dialog(*rig.devices.pManager);
    // From 2010 to 2060 inclusive makes 51 rows, so a row's index is its year less 2010.
    QCOMPARE(dialog.YearCombo()->count(), 51);
    QCOMPARE(dialog.YearCombo()->itemText(50), QStringLiteral("2060"));
    QCOMPARE(dialog.YearCombo()->currentText(), QString::number(start.year()));
    QCOMPARE(dialog.SummerCalendar()->selectedDate(), start);
    QCOMPARE(dialog.WinterCalendar()->selectedDate(), end);
    QCOMPARE(dialog.SummerCalendar()->minimumDate(), QDate(start.year(), 1, 1));
    QCOMPARE(dialog.SummerCalendar()->maximumDate(), QDate(start.year(), 12, 31));
}

void TestSaClock::summerDialogClosed_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("Ok replaces the rows") << true;
    QTest::newRow("Cancel keeps them") << false;
}

void TestSaClock::summerDialogClosed()
{
    QFETCH(bool, ok);
    CSaWindowRig rig;
    CSaScratch &scratch = rig.devices.pManager->SaScratch();
    const QDate start2020 = scratch.aSummerStart[10];
    CSummerDatesDlg dialog(*rig.devices.pManager);
    QCOMPARE(dialog.YearCombo()->count(), 51);
    dialog.YearCombo()->setCurrentIndex(10);
    dialog.SummerCalendar()->setSelectedDate(QDate(2020, 4, 5));
    QCOMPARE(dialog.StartDate(10), QDate(2020, 4, 5));
    // The edit stays in the dialog until Ok; the shared row for 2020 still has its old date here.
    QCOMPARE(scratch.aSummerStart[10], start2020);
    // Through the dialog's own buttons, as a user closes it.
    auto *pBox = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(pBox);
    pBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    QCOMPARE(scratch.aSummerStart[10], ok ? QDate(2020, 4, 5) : start2020);
}

void TestSaClock::summerDialogDefaultDates()
{
    CSaWindowRig rig;
    CSaScratch &scratch = rig.devices.pManager->SaScratch();
    CSummerDatesDlg dialog(*rig.devices.pManager);
    QCOMPARE(dialog.YearCombo()->count(), 51);
    // Changed after the dialog was built, so the new default shows up only if the button reads the
    // settings when clicked.
    rig.settings.dtSummerStart[3] = QDate(2013, 4, 1);
    dialog.YearCombo()->setCurrentIndex(3);
    dialog.ApplyDatesButton()->click();
    QCOMPARE(dialog.StartDate(3), QDate(2013, 4, 1));
    QCOMPARE(dialog.SummerCalendar()->selectedDate(), QDate(2013, 4, 1));
    dialog.WinterCalendar()->setSelectedDate(QDate(2013, 10, 20));
    dialog.SaveDatesButton()->click();
    QCOMPARE(rig.settings.dtSummerEnd[3], QDate(2013, 10, 20));
    QCOMPARE(rig.settings.dtSummerStart[3], QDate(2013, 4, 1));
    // Saving the defaults leaves the shared table alone: it keeps an October date other than the
    // 20th, as Ok was not clicked.
    QCOMPARE(scratch.aSummerEnd[3].month(), 10);
    QVERIFY(scratch.aSummerEnd[3] != QDate(2013, 10, 20));
}

// Turning the calendar's page keeps the day, clamped to the month.
void TestSaClock::summerDialogPageChange()
{
    CSaWindowRig rig;
    CSummerDatesDlg dialog(*rig.devices.pManager);
    QCOMPARE(dialog.YearCombo()->count(), 51);
    dialog.YearCombo()->setCurrentIndex(10);
    dialog.SummerCalendar()->setSelectedDate(QDate(2020, 3, 31));
    dialog.SummerCalendar()->setCurrentPage(2020, 4);
    // April has 30 days, so the 31st falls back to the 30th; the 12th exists in June and is kept
    // below.
    QCOMPARE(dialog.SummerCalendar()->selectedDate(), QDate(2020, 4, 30));
    dialog.SummerCalendar()->setSelectedDate(QDate(2020, 4, 12));
    dialog.SummerCalendar()->setCurrentPage(2020, 6);
    QCOMPARE(dialog.SummerCalendar()->selectedDate(), QDate(2020, 6, 12));
    // Turning the page counts as an edit: the dialog's start date follows the calendar.
    QCOMPARE(dialog.StartDate(10), QDate(2020, 6, 12));
}

// An edited table row reaches the units' header; rows past the table are
// computed for the year they stand for.
void TestSaClock::headerAfterDialog()
{
    CSaWindowRig rig;
    rig.Scene(QStringLiteral("Kept"), true, 1);
    CSaWindowRig::CUnit unit = rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = MakeWindow(rig);
    // The function acts as the user while the dialog runs. The cast holds because checking the
    // summer box opens a CSummerDatesDlg, as summerCheck verifies.
    rig.prompts.AnswerExec(QString(), [](QDialog &dialog) {
        auto &summer = static_cast<CSummerDatesDlg &>(dialog);
        summer.YearCombo()->setCurrentIndex(10);
        summer.SummerCalendar()->setSelectedDate(QDate(2020, 4, 5));
        summer.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return summer.result();
    });
    pWnd->CheckSummerTime()->setChecked(true);
    // Ok has put the new date into the table by now, and the header sent here has to carry it.
    pWnd->ApplyScenes();
    const QByteArray header = unit.pState->baHeader;
    // Five leading bytes and 16 slots of 4 make at least 69, and slot 10 starts at byte 45. The
    // size is checked first, since mid returns fewer bytes from a short array.
    QVERIFY(header.size() >= 5 + 16 * 4);
    // Slot 10: 5 April 2020 (year field 10) to 25 October 2020.
    QCOMPARE(header.mid(5 + 10 * 4, 4).toHex(), QByteArray("a304a918"));
    // Slot 0 stands for 2026: its last Sundays of March and October.
    QCOMPARE(header.mid(5, 4).toHex(), QByteArray("021c0918"));
}

QTEST_MAIN(TestSaClock)
#include "tst_saclock.moc"
