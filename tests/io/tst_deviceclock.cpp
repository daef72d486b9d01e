// Dates, times and weekdays in the units' forms, the summer-time table and
// rule, and the clock commands of stand-alone units.
#include <QtTest>

#include "io/device/device.h"
#include "io/device/devicedatetime.h"
#include "io/device/devicemanager.h"
#include "sadevicerig.h"
#include "testclock.h"

using IntList = QList<int>;

class TestDeviceClock : public QObject
{
    Q_OBJECT

private slots:
    void packDate_data();
    void packDate();
    void unpackDate_data();
    void unpackDate();
    void everyDayRoundTripsNearToday();
    void packTime_data();
    void packTime();
    void weekDays();
    void oneHour_data();
    void oneHour();
    void defaultTableIsTheLastSundaysBut2017();
    void summerTime_data();
    void summerTime();
    void applySummerTime_data();
    void applySummerTime();
    void writeClock();
    void clockSetIn2026ReadsBackAs2026();
    void clockCommandsNeedClassTwo_data();
    void clockCommandsNeedClassTwo();
    void shortClockAnswerKeepsTheRecord();
    void setClockRefusesWhatCannotBePacked_data();
    void setClockRefusesWhatCannotBePacked();
};

void TestDeviceClock::packDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("packed");
    QTest::addColumn<bool>("ok");

    QTest::newRow("31 Dec 2025") << QDate(2025, 12, 31) << 0xFB1E << true;
    QTest::newRow("1 Jan 2010") << QDate(2010, 1, 1) << 0x0000 << true;
    QTest::newRow("15 Jun 2009") << QDate(2009, 6, 15) << 0x0000 << true;
    QTest::newRow("31 Dec 2009") << QDate(2009, 12, 31) << 0x0000 << true;
    QTest::newRow("29 Feb 2024") << QDate(2024, 2, 29) << 0xE11C << true;
    QTest::newRow("1 Jan 2026 wraps") << QDate(2026, 1, 1) << 0x0000 << true;
    QTest::newRow("17 May 2031 wraps") << QDate(2031, 5, 17) << 0x5410 << true;
    QTest::newRow("31 February") << QDate(2021, 2, 31) << 0 << false;
    QTest::newRow("month 13") << QDate(2021, 13, 1) << 0 << false;
    QTest::newRow("no date") << QDate() << 0 << false;
}

void TestDeviceClock::packDate()
{
    QFETCH(QDate, date);
    QFETCH(int, packed);
    QFETCH(bool, ok);
    bool bOk = !ok;
    QCOMPARE(int(PackDeviceDate(date, &bOk)), packed);
    QCOMPARE(bOk, ok);
}

void TestDeviceClock::unpackDate_data()
{
    QTest::addColumn<int>("packed");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QDate>("date");

    const QDate untouched(1999, 9, 9);
    QTest::newRow("31 Dec 2025") << 0xFB1E << QDate(2024, 5, 17) << true << QDate(2025, 12, 31);
    QTest::newRow("zero in 2017") << 0x0000 << QDate(2017, 1, 1) << true << QDate(2010, 1, 1);
    QTest::newRow("zero in 2026") << 0x0000 << QDate(2026, 3, 1) << true << QDate(2026, 1, 1);
    QTest::newRow("15 in 2033") << 0xF000 << QDate(2033, 6, 1) << true << QDate(2025, 1, 1);
    QTest::newRow("15 in 2034") << 0xF000 << QDate(2034, 6, 1) << true << QDate(2041, 1, 1);
    QTest::newRow("month 13") << 0x0C00 << QDate(2024, 5, 17) << false << untouched;
    QTest::newRow("month 16") << 0x0F00 << QDate(2024, 5, 17) << false << untouched;
    QTest::newRow("31 February") << 0xB11E << QDate(2024, 5, 17) << false << untouched;
    QTest::newRow("day 256") << 0xB0FF << QDate(2024, 5, 17) << false << untouched;
    QTest::newRow("29 Feb in a leap year") << 0xE11C << QDate(2024, 5, 17) << true << QDate(2024, 2, 29);
}

void TestDeviceClock::unpackDate()
{
    QFETCH(int, packed);
    QFETCH(QDate, today);
    QFETCH(bool, ok);
    QFETCH(QDate, date);
    QDate result(1999, 9, 9);
    QCOMPARE(UnpackDeviceDate(quint16(packed), result, today), ok);
    QCOMPARE(result, date);
}

void TestDeviceClock::everyDayRoundTripsNearToday()
{
    // A clock set on any day from 2010 to 2045 and read back within the
    // next few years shows the day it was set to.
    for (QDate date(2010, 1, 1); date.year() < 2046; date = date.addDays(1)) {
        bool bOk = false;
        const quint16 nPacked = PackDeviceDate(date, &bOk);
        QVERIFY(bOk);
        QDate back;
        QVERIFY(UnpackDeviceDate(nPacked, back, date.addYears(3)));
        if (back != date)
            QFAIL(
                qPrintable(date.toString(Qt::ISODate) + QStringLiteral(" came back as ") + back.toString(Qt::ISODate)));
    }
}

void TestDeviceClock::packTime_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("packed");
    QTest::addColumn<bool>("unpacks");

    QTest::newRow("23:59") << QTime(23, 59) << 0x173B << true;
    QTest::newRow("00:00") << QTime(0, 0) << 0x0000 << true;
    QTest::newRow("12:05:42 keeps no seconds") << QTime(12, 5, 42) << 0x0C05 << true;
    QTest::newRow("hour 24 from a device") << QTime() << 0x1800 << false;
    QTest::newRow("minute 60 from a device") << QTime() << 0x003C << false;
}

void TestDeviceClock::packTime()
{
    QFETCH(QTime, time);
    QFETCH(int, packed);
    QFETCH(bool, unpacks);
    if (time.isValid())
        QCOMPARE(int(PackDeviceTime(time)), packed);
    QTime back(7, 7, 7);
    QCOMPARE(UnpackDeviceTime(quint16(packed), back), unpacks);
    if (unpacks)
        QCOMPARE(back, QTime(time.hour(), time.minute(), 0));
    else
        QCOMPARE(back, QTime(7, 7, 7));
}

void TestDeviceClock::weekDays()
{
    const int anBits[] = {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x00};
    for (int nDay = 0; nDay <= 8; ++nDay)
        QCOMPARE(int(DayOfWeekBit(nDay)), anBits[nDay]);
    // 31 December 2025 is a Wednesday.
    QCOMPARE(int(DayOfWeekBit(QDate(2025, 12, 31).dayOfWeek())), 0x04);

    QCOMPARE(int(PackWeekDays({true, false, false, false, false, false, false})), 0x01);
    QCOMPARE(int(PackWeekDays({false, false, false, false, false, false, true})), 0x40);
    QCOMPARE(int(PackWeekDays({true, false, true, false, true, true, false})), 0x35);
    QCOMPARE(int(PackWeekDays({false, false, false, false, false, false, false})), 0x00);
    QCOMPARE(int(PackWeekDays({true, true, true, true, true, true, true})), 0x7F);
    QCOMPARE(int(PackWord(0xFB, 0x1E)), 0xFB1E);
}

void TestDeviceClock::oneHour_data()
{
    QTest::addColumn<QDateTime>("before");
    QTest::addColumn<QDateTime>("after");

    QTest::newRow("23:30 on New Year's Eve 2025")
        << QDateTime(QDate(2025, 12, 31), QTime(23, 30)) << QDateTime(QDate(2026, 1, 1), QTime(0, 30));
    QTest::newRow("inside a day, seconds kept")
        << QDateTime(QDate(2024, 7, 15), QTime(13, 30, 12)) << QDateTime(QDate(2024, 7, 15), QTime(14, 30, 12));
    QTest::newRow("into 29 February") << QDateTime(QDate(2024, 2, 28), QTime(23, 0))
                                      << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
}

void TestDeviceClock::oneHour()
{
    QFETCH(QDateTime, before);
    QFETCH(QDateTime, after);
    QDate date = before.date();
    QTime time = before.time();
    AddOneHour(date, time);
    QCOMPARE(QDateTime(date, time), after);
    SubtractOneHour(date, time);
    QCOMPARE(QDateTime(date, time), before);
}

void TestDeviceClock::defaultTableIsTheLastSundaysBut2017()
{
    CTestClock clock;
    CDeviceIoConfig config;
    CDeviceManager manager(config, clock);
    CSaScratch &scratch = manager.SaScratch();
    for (int i = 0; i < CSaScratch::kSummerYears; ++i) {
        const int nYear = 2010 + i;
        QDate lastMarch(nYear, 3, 31);
        while (lastMarch.dayOfWeek() != Qt::Sunday)
            lastMarch = lastMarch.addDays(-1);
        QDate lastOctober(nYear, 10, 31);
        while (lastOctober.dayOfWeek() != Qt::Sunday)
            lastOctober = lastOctober.addDays(-1);
        QCOMPARE(scratch.aSummerStart[i], lastMarch);
        QCOMPARE(scratch.aSummerEnd[i], nYear == 2017 ? QDate(2017, 10, 31) : lastOctober);
    }
    // Init puts the table back after a caller changed it.
    scratch.aSummerStart[3] = QDate(2013, 4, 1);
    manager.Init();
    QCOMPARE(scratch.aSummerStart[3], QDate(2013, 3, 31));
}

void TestDeviceClock::summerTime_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("summer");

    QTest::newRow("30 Oct 2017") << QDate(2017, 10, 30) << true;
    QTest::newRow("31 Oct 2017 (end day)") << QDate(2017, 10, 31) << false;
    QTest::newRow("28 Mar 2010 (start day)") << QDate(2010, 3, 28) << true;
    QTest::newRow("27 Mar 2010") << QDate(2010, 3, 27) << false;
    QTest::newRow("31 Oct 2010 (end day)") << QDate(2010, 10, 31) << false;
    QTest::newRow("15 Jul 2020") << QDate(2020, 7, 15) << true;
    QTest::newRow("15 Jan 2020") << QDate(2020, 1, 15) << false;
    QTest::newRow("31 Mar 2030") << QDate(2030, 3, 31) << true;
    QTest::newRow("30 Mar 2030") << QDate(2030, 3, 30) << false;
    QTest::newRow("26 Oct 2030") << QDate(2030, 10, 26) << true;
    QTest::newRow("27 Oct 2030") << QDate(2030, 10, 27) << false;
    QTest::newRow("29 Mar 2009 (last Sunday)") << QDate(2009, 3, 29) << true;
    QTest::newRow("28 Mar 2009") << QDate(2009, 3, 28) << false;
    QTest::newRow("no date") << QDate() << false;
}

void TestDeviceClock::summerTime()
{
    QFETCH(QDate, date);
    QFETCH(bool, summer);
    CTestClock clock;
    CDeviceManager manager(CDeviceIoConfig(), clock);
    QCOMPARE(manager.IsSummerTime(date), summer);
}

void TestDeviceClock::applySummerTime_data()
{
    QTest::addColumn<QDateTime>("clock");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QDateTime>("moved");

    QTest::newRow("back inside a summer day")
        << QDateTime(QDate(2024, 7, 15), QTime(14, 30)) << false << QDateTime(QDate(2024, 7, 15), QTime(13, 30));
    QTest::newRow("back across midnight")
        << QDateTime(QDate(2024, 7, 1), QTime(0, 30)) << false << QDateTime(QDate(2024, 6, 30), QTime(23, 30));
    QTest::newRow("forward across midnight")
        << QDateTime(QDate(2024, 8, 1), QTime(23, 30)) << true << QDateTime(QDate(2024, 8, 2), QTime(0, 30));
    QTest::newRow("start day moves") << QDateTime(QDate(2010, 3, 28), QTime(10, 0)) << false
                                     << QDateTime(QDate(2010, 3, 28), QTime(9, 0));
    QTest::newRow("end day stays") << QDateTime(QDate(2010, 10, 31), QTime(10, 0)) << false
                                   << QDateTime(QDate(2010, 10, 31), QTime(10, 0));
    QTest::newRow("winter stays") << QDateTime(QDate(2024, 12, 1), QTime(0, 10)) << true
                                  << QDateTime(QDate(2024, 12, 1), QTime(0, 10));
}

void TestDeviceClock::applySummerTime()
{
    QFETCH(QDateTime, clock);
    QFETCH(bool, forward);
    QFETCH(QDateTime, moved);
    CTestClock testClock;
    CDeviceManager manager(CDeviceIoConfig(), testClock);
    QDate date = clock.date();
    QTime time = clock.time();
    manager.ApplySummerTime(date, time, forward);
    QCOMPARE(QDateTime(date, time), moved);
}

void TestDeviceClock::writeClock()
{
    CSaDeviceRig rig(CDevice::LinkUsb, 2);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    QVERIFY(manager.SetSaClock(QDate(2025, 12, 31), QTime(23, 59, 30)));
    QVERIFY(manager.WriteSaClock(rig.Device()));
    QCOMPARE(rig.Log().size(), 1);
    QCOMPARE(rig.Log().at(0).baBlock.mid(1).toHex(), QByteArray("000020500000000000a00000000201"));
    QCOMPARE(rig.Log().at(0).baPayload.toHex(), QByteArray("fb1e04173b"));
    QCOMPARE(rig.Clock().Sleeps(), IntList({40}));

    manager.SaScratch().clock = CSaScratch::CClock();
    rig.Clear();
    QVERIFY(manager.ReadSaClock(rig.Device()));
    QCOMPARE(rig.Log().at(0).baBlock.mid(1).toHex(), QByteArray("000010500000000000a10000000201"));
    QCOMPARE(rig.Log().at(0).baPayload, QByteArray());
    QCOMPARE(rig.Clock().Sleeps(), IntList({40}));
    QCOMPARE(int(manager.SaScratch().clock.nDate), 0xFB1E);
    QCOMPARE(int(manager.SaScratch().clock.nTime), 0x173B);
    QCOMPARE(int(manager.SaScratch().clock.ucWeekDay), 0x04);
}

void TestDeviceClock::clockSetIn2026ReadsBackAs2026()
{
    CSaDeviceRig rig(CDevice::LinkNetwork, 2);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    QVERIFY(manager.SetSaClock(QDate(2026, 1, 1), QTime(8, 15)));
    QVERIFY(manager.WriteSaClock(rig.Device()));
    QCOMPARE(rig.State().baClock.toHex(), QByteArray("000008080f")); // a Thursday, year field 0
    manager.SaScratch().clock = CSaScratch::CClock();
    QVERIFY(manager.ReadSaClock(rig.Device()));
    QDate date;
    QTime time;
    QVERIFY(UnpackDeviceDate(manager.SaScratch().clock.nDate, date, QDate(2026, 1, 1)));
    QVERIFY(UnpackDeviceTime(manager.SaScratch().clock.nTime, time));
    QCOMPARE(QDateTime(date, time), QDateTime(QDate(2026, 1, 1), QTime(8, 15)));
}

void TestDeviceClock::clockCommandsNeedClassTwo_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("USB") << int(CDevice::LinkUsb);
    QTest::newRow("network") << int(CDevice::LinkNetwork);
}

void TestDeviceClock::clockCommandsNeedClassTwo()
{
    QFETCH(int, kind);
    CSaDeviceRig rig(kind, 1);
    QVERIFY(rig.IsReady());
    QCOMPARE(rig.Device()->nClass, 1);
    CDeviceManager &manager = rig.Manager();
    QVERIFY(manager.SetSaClock(QDate(2024, 5, 17), QTime(12, 0)));
    QVERIFY(!manager.WriteSaClock(rig.Device()));
    QVERIFY(!manager.ReadSaClock(rig.Device()));
    QVERIFY(rig.Log().isEmpty());
    QVERIFY(rig.Clock().Sleeps().isEmpty());
}

void TestDeviceClock::shortClockAnswerKeepsTheRecord()
{
    CSaDeviceRig rig(CDevice::LinkUsb, 2);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    rig.State().baClock = QByteArray::fromHex("fb1e04173b");
    rig.Engine().SetSpoil(CSimDeviceEngine::SpoilShortLength, 4);
    QVERIFY(manager.SetSaClock(QDate(2024, 5, 17), QTime(12, 30)));
    const CSaScratch::CClock before = manager.SaScratch().clock;
    QVERIFY(!manager.ReadSaClock(rig.Device()));
    QCOMPARE(rig.Log().size(), 1);
    QCOMPARE(int(manager.SaScratch().clock.nDate), int(before.nDate));
    QCOMPARE(int(manager.SaScratch().clock.nTime), int(before.nTime));
    QCOMPARE(int(manager.SaScratch().clock.ucWeekDay), int(before.ucWeekDay));
}

void TestDeviceClock::setClockRefusesWhatCannotBePacked_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::newRow("2009") << QDate(2009, 12, 31) << QTime(12, 0);
    QTest::newRow("invalid date") << QDate(2021, 2, 31) << QTime(12, 0);
    QTest::newRow("invalid time") << QDate(2021, 2, 1) << QTime(25, 0);
}

void TestDeviceClock::setClockRefusesWhatCannotBePacked()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    CTestClock clock;
    CDeviceManager manager(CDeviceIoConfig(), clock);
    QVERIFY(manager.SetSaClock(QDate(2024, 5, 17), QTime(12, 30)));
    QVERIFY(!manager.SetSaClock(date, time));
    QCOMPARE(int(manager.SaScratch().clock.nDate), int(PackDeviceDate(QDate(2024, 5, 17))));
    QCOMPARE(int(manager.SaScratch().clock.nTime), 0x0C1E);
}

QTEST_GUILESS_MAIN(TestDeviceClock)
#include "tst_deviceclock.moc"
