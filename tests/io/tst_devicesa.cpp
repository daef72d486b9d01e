// The stand-alone memory commands: formats, command bytes as the simulated
// interface decodes them, read-backs, the memory a show needs and a whole
// show written in the order the stand-alone mode uses.
#include <QtTest>

#include "io/device/device.h"
#include "io/device/devicedatetime.h"
#include "io/device/devicemanager.h"
#include "sadevicerig.h"
#include "sentcommandcheck.h"
#include "testclock.h"

namespace {

// Test rows store these as int and Run() turns them back into a call. A new value needs its own
// case there, because the default branch reads a scene.
enum Command
{
    CmdBegin,
    CmdEnd,
    CmdHeader,
    CmdBitmap,
    CmdClassMap,
    CmdPairs,
    CmdSceneHeader,
    CmdOptions,
    CmdStep,
    CmdReadMemorySize,
    CmdReadHeader,
    CmdReadScene
};

// Records with a distinct value in every field.
void FillRecords(CDeviceManager &manager)
{
    // The references write straight into the manager's scratch record, which its Write functions
    // then encode. No command is sent here.
    CSaScratch &scratch = manager.SaScratch();
    CSaScratch::CHeader &header = scratch.header;
    // 100 and 30 are not in the channel count table on purpose: a class 2 header rounds them up to
    // 128 and 32, and a class 1 header to 112 and 32.
    header.nChannels1 = 100;
    header.nChannels2 = 30;
    header.nScenes = 2;
    header.nStartScene = 1;
    header.nPort2Value = 2;
    header.nMasterSlave = 1;
    header.nSummer = 1;
    header.nRunning = 3;
    // The first and last elements of each table are set, so a wrong length or a shifted copy shows
    // at either end of the payload.
    scratch.aucBitmap[0] = 0x81;
    scratch.aucBitmap[63] = 0x01;
    scratch.aucClassMap[0] = 1;
    scratch.aucClassMap[1] = 2;
    scratch.aucClassMap[511] = 8;
    scratch.anPairs[0] = 1;
    scratch.anPairs[1] = 2;
    // Pairs are 16-bit values. 0x0201 has two different bytes, which makes the byte order visible:
    // it must go out as 02 01.
    scratch.anPairs[255] = 0x0201;
    CSaScratch::CScene &scene = scratch.scene;
    scene.nScene = 7;
    scene.nFade = 0x0102;
    scene.nLoops = 3;
    scene.nJump = 2;
    scene.nAutoJump = 1;
    scene.nSteps = 16;
    scene.nRepeatTime = 0x0130;
    scene.nWeekDays = 0x41;
    scene.strName = QStringLiteral("Scene 10");
    scene.nButton = 4;
    scene.nContact = 1;
    scene.nDmxInput = 0x0580;
    scene.nRemote = 9;
    // Packed dates hold the year slot in the top nibble, month - 1 in the next and day - 1 in the
    // low byte. 0xE11C is slot 14, February, 29th. Times have the hour in the high byte and the
    // minute in the low one, so 0x0C1E is 12:30.
    scene.nStartDate = 0xE11C;
    scene.nStartTime = 0x0C1E;
    scene.nEndDate = 0xF000;
    scene.nEndTime = 0x173B;
    scratch.step.nStep = 0x0102;
    scratch.step.nFade = 25;
    scratch.step.nWait = 1000;
}

// Maps a command number to the manager call and passes its result on. Scene and step numbers are
// not parameters: the calls take them from the scratch record, so FillRecords has to run first
// where they matter.
bool Run(CDeviceManager &manager, CDevice *pDevice, int nCommand)
{
    unsigned char aucLevels[512];
    for (int i = 0; i < 512; ++i)
        aucLevels[i] = static_cast<unsigned char>(i);
    switch (nCommand) {
    case CmdBegin:
        return manager.BeginSaWrite(pDevice);
    case CmdEnd:
        // EndSaWrite has no result to pass on, so this case reports true even when the unit
        // refuses; noPauseAfterARefusal makes an exception for it.
        manager.EndSaWrite(pDevice);
        return true;
    case CmdHeader:
        return manager.WriteSaHeader(pDevice);
    case CmdBitmap:
        return manager.WriteSaChannelBitmap(pDevice);
    case CmdClassMap:
        return manager.WriteSaChannelTypes(pDevice);
    case CmdPairs:
        return manager.WriteSaChannelPairs(pDevice);
    case CmdSceneHeader:
        return manager.WriteSaSceneHeader(pDevice);
    case CmdOptions:
        return manager.WriteSaSceneOptions(pDevice);
    case CmdStep:
        // Universe index 1 takes its channel count from nChannels2. Setting 16 here keeps the
        // expected payload to 4 bytes of times and 16 levels.
        manager.SaScratch().header.nChannels2 = 16;
        return manager.WriteSaStep(pDevice, 1, aucLevels);
    case CmdReadMemorySize:
        return manager.ReadSaMemorySize(pDevice);
    case CmdReadHeader:
        return manager.ReadSaHeader(pDevice);
    default:
        return manager.ReadSaScene(pDevice);
    }
}

// Builds long expected payloads as hex text. A zero byte takes two digits, so Hex("81", 62, "01")
// describes 1 + 62 + 1 = 64 bytes.
QByteArray Hex(const char *pHex, int nZeroBytes = 0, const char *pTail = "")
{
    return QByteArray(pHex) + QByteArray(2 * nZeroBytes, '0') + QByteArray(pTail);
}

// The summer arrays start at 2010 and the index is not checked, so nYear must be a year of the
// table. The date is returned by value, so a result taken before a read keeps the old date.
QDate Summer(CDeviceManager &manager, int nYear, bool bEnd)
{
    const CSaScratch &scratch = manager.SaScratch();
    return bEnd ? scratch.aSummerEnd[nYear - 2010] : scratch.aSummerStart[nYear - 2010];
}

// What the stand-alone mode does to write a show, reduced to the calls: two
// universes, scenes of the given step counts, steps with levels made from
// scene, step and universe.
bool WriteShow(CDeviceManager &manager, CDevice *pDevice, const QList<int> &steps)
{
    CSaScratch &scratch = manager.SaScratch();
    // A refused begin returns at once, without an end command. After this point, failures leave
    // through abort, which sends the end command so that the unit is not left in a write.
    if (!manager.BeginSaWrite(pDevice))
        return false;
    const auto abort = [&]() {
        manager.EndSaWrite(pDevice);
        return false;
    };
    // WriteSaHeader replaces the count in the record with the table entry it used, and WriteSaStep
    // reads it from there. The header must therefore come before the steps: with 32 channels a
    // first-universe step has 4 + 32 = 36 payload bytes.
    scratch.header.nChannels1 = 20; // becomes 32
    scratch.header.nChannels2 = 16;
    scratch.header.nScenes = int(steps.size());
    scratch.header.nStartScene = 1;
    scratch.header.nPort2Value = 1;
    scratch.header.nMasterSlave = 0;
    scratch.header.nSummer = 1;
    scratch.header.nRunning = 0;
    if (!manager.WriteSaHeader(pDevice))
        return abort();
    scratch.aucBitmap[0] = 0x0F;
    scratch.aucClassMap[0] = 2;
    scratch.aucClassMap[1] = 3;
    scratch.anPairs[0] = 5;
    scratch.anPairs[1] = 6;
    // The two links use different channel maps: network sends one byte per channel, 512 in all,
    // and the other branch sends one bit per channel, 64 bytes.
    const bool bMap = pDevice->nLinkKind == CDevice::LinkNetwork ? manager.WriteSaChannelTypes(pDevice)
                                                                 : manager.WriteSaChannelBitmap(pDevice);
    if (!bMap || !manager.WriteSaChannelPairs(pDevice))
        return abort();
    for (int nScene = 1; nScene <= steps.size(); ++nScene) {
        // The record is reused for each scene, so it is cleared first. Otherwise fields not set
        // below, such as the options, would carry over from the scene before.
        manager.ClearSaSceneRecord();
        scratch.scene.nScene = nScene;
        scratch.scene.strName = QStringLiteral("Scene %1").arg(nScene * 10);
        scratch.scene.nSteps = steps.at(nScene - 1);
        scratch.scene.nFade = 25 * nScene;
        scratch.scene.nLoops = nScene;
        if (!manager.WriteSaSceneHeader(pDevice))
            return abort();
        scratch.scene.nButton = nScene;
        if (!manager.WriteSaSceneOptions(pDevice))
            return abort();
        // Scenes count from 1 but steps from 0. Both universes of a step are sent before the next
        // step starts.
        for (int nStep = 0; nStep < steps.at(nScene - 1); ++nStep) {
            scratch.step.nStep = nStep;
            scratch.step.nFade = nStep;
            scratch.step.nWait = 25;
            for (int nUniverse = 0; nUniverse < 2; ++nUniverse) {
                unsigned char aucLevels[512];
                // Gives each scene, step and universe of the small shows here its own level. Scene
                // 1, step 1, universe 0 is 16 + 4 + 0 = 0x14, and scene 2, step 0, universe 1 is
                // 32 + 0 + 1 = 0x21; fullShow looks for these two.
                std::fill(std::begin(aucLevels), std::end(aucLevels),
                          static_cast<unsigned char>(16 * nScene + 4 * nStep + nUniverse));
                if (!manager.WriteSaStep(pDevice, nUniverse, aucLevels))
                    return abort();
            }
        }
    }
    manager.EndSaWrite(pDevice);
    return true;
}

// Code (byte 20), scene (byte 21), port (byte 12), step (bytes 22-23) and
// payload size of each logged command.
QList<QList<int>> Outline(const QList<CSimDeviceEngine::CCommand> &log)
{
    QList<QList<int>> outline;
    for (const CSimDeviceEngine::CCommand &command : log) {
        // The step number is two bytes, high byte first, so bytes 01 02 give 0x0102. The order of
        // the five values must match the literal lists in fullShow and refusedStepEndsTheWrite.
        outline.append({command.At(20), command.At(21), command.At(12), (command.At(22) << 8) | command.At(23),
                        int(command.baPayload.size())});
    }
    return outline;
}

} // namespace

using IntList = QList<int>;
using Outlines = QList<QList<int>>;

// Each test builds its own rig or manager, so clock, scratch record and simulated memory do not
// carry over from one test or row to the next.
class TestDeviceSa : public QObject
{
    Q_OBJECT

private slots:
    void commandTable_data();
    void commandTable();
    void noPauseAfterARefusal_data();
    void noPauseAfterARefusal();
    void countTable_data();
    void countTable();
    void headerRoundTrip_data();
    void headerRoundTrip();
    void datePairsReplaceTheTable_data();
    void datePairsReplaceTheTable();
    void shortHeaderAnswer_data();
    void shortHeaderAnswer();
    void summerSlotYear_data();
    void summerSlotYear();
    void headerSlotsFollowTheClock_data();
    void headerSlotsFollowTheClock();
    void readBackKeepsOnlyTableYears();
    void sceneRoundTrip_data();
    void sceneRoundTrip();
    void sceneName_data();
    void sceneName();
    void shortSceneAnswerFails_data();
    void shortSceneAnswerFails();
    void clearSceneRecordZeroesEverything();
    void optionsByte_data();
    void optionsByte();
    void stepLimits_data();
    void stepLimits();
    void memoryNeeded_data();
    void memoryNeeded();
    void memorySize();
    void fullShow_data();
    void fullShow();
    void refusedStepEndsTheWrite();
};

// Block texts are 15 bytes for offsets 11 to 25; offset 10 is left out because it holds the
// running counter. In these rows offset 13 is 20 for writes and 10 for reads, offset 20 is the
// command code and offset 21 the scene.
void TestDeviceSa::commandTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("block"); // packet offsets 11 to 25
    QTest::addColumn<QByteArray>("payload");

    const int nUsb = CDevice::LinkUsb;
    const int nNet = CDevice::LinkNetwork;
    QTest::newRow("begin") << nUsb << int(CmdBegin) << QByteArray("000020500000000000100000000201") << QByteArray();
    QTest::newRow("end") << nUsb << int(CmdEnd) << QByteArray("000020500000000000800000000201") << QByteArray();
    // 52 holds the two table indexes, 5 for 128 channels and 2 for 32. Then come 2 scenes and
    // start scene 1. b0 packs the port 2 value 2 in bits 7 and 6, summer in bit 5 and master/slave
    // in bit 4. 03 is the running value, and sixteen date pairs of 4 bytes follow, 69 bytes in
    // total.
    QTest::newRow("header, class 2")
        << nUsb << int(CmdHeader) << QByteArray("000020500000000000200000000201")
        << QByteArray(
               "520201b003021b091e121a191d2218291b321e391a421d4919521c5918621a691d7219791e8218891b921e991aa21ca91"
               "8b21bb91ec21ac91dd219d91ce21ee91af21df919");
    QTest::newRow("bitmap") << nUsb << int(CmdBitmap) << QByteArray("000020500000000000300000000201")
                            << Hex("81", 62, "01");
    QTest::newRow("class map") << nNet << int(CmdClassMap) << QByteArray("000020500000000000320000000201")
                               << Hex("0102", 509, "08");
    // 256 pairs of two bytes: 4 bytes for the first two entries, 506 zeros and 2 for the last make
    // 512.
    QTest::newRow("pairs") << nUsb << int(CmdPairs) << QByteArray("000020500000000000400000000201")
                           << Hex("00010002", 506, "0201");
    // The 11 bytes are scene 07, fade 0102, loops 03, jump 02, auto jump 01, steps 0010, repeat
    // time 0130 and week days 41.
    QTest::newRow("scene header, USB") << nUsb << int(CmdSceneHeader) << QByteArray("000020500000000000500700000201")
                                       << QByteArray("0701020302010010013041");
    // The same 11 bytes followed by a name field of 32: eight characters and 24 zeros, 43 bytes
    // together.
    QTest::newRow("scene header, network")
        << nNet << int(CmdSceneHeader) << QByteArray("000020500000000000500700000201")
        << Hex("07010203020100100130415363656e65203130", 24);
    // 41 is button 4 in the high nibble and contact 1 in the low one. DMX input 0580, remote 09,
    // start date and time, then end date and time complete the 12 bytes.
    QTest::newRow("options") << nUsb << int(CmdOptions) << QByteArray("000020500000000000600700000201")
                             << QByteArray("41058009e11c0c1ef000173b");
    // Offset 12 is 02, the universe index 1 plus one, and offsets 22 and 23 hold step 0x0102. The
    // payload begins with fade 0x0019 = 25 and wait 0x03e8 = 1000.
    QTest::newRow("step, second universe") << nUsb << int(CmdStep) << QByteArray("000220500000000000700701020201")
                                           << QByteArray("001903e8000102030405060708090a0b0c0d0e0f");
    QTest::newRow("read memory size") << nUsb << int(CmdReadMemorySize) << QByteArray("000010500000000000b00000000201")
                                      << QByteArray();
    QTest::newRow("read header") << nUsb << int(CmdReadHeader) << QByteArray("000010500000000000210000000201")
                                 << QByteArray();
    QTest::newRow("read scene") << nNet << int(CmdReadScene) << QByteArray("000010500000000000510700000201")
                                << QByteArray();
}

void TestDeviceSa::commandTable()
{
    QFETCH(int, kind);
    QFETCH(int, command);
    QFETCH(QByteArray, block);
    QFETCH(QByteArray, payload);

    CSaDeviceRig rig(kind, 2);
    QVERIFY(rig.IsReady());
    // In 2015 the header's date slots are the table's years 2010 to 2025.
    rig.Clock().SetCurrentDateTime(QDateTime(QDate(2015, 5, 1), QTime(12, 0)));
    // The model name decides how the first options byte is packed, so the options row needs a
    // model that is not the trigger one.
    rig.Device()->strModel = QStringLiteral("GD 512");
    // The read commands can succeed only if the simulated unit has something to answer with, so a
    // scene 7 and a header of full length are put in place before Run().
    rig.State().sceneHeaders.insert(7, QByteArray::fromHex(Hex("07010203020100100130415363656e65203130", 24)));
    rig.State().baHeader = QByteArray(69, '\0');
    FillRecords(rig.Manager());
    QVERIFY(Run(rig.Manager(), rig.Device(), command));
    CompareSentCommand(rig, block, payload);
}

void TestDeviceSa::noPauseAfterARefusal_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("begin") << int(CmdBegin);
    QTest::newRow("end") << int(CmdEnd);
    QTest::newRow("header") << int(CmdHeader);
    QTest::newRow("bitmap") << int(CmdBitmap);
    QTest::newRow("class map") << int(CmdClassMap);
    QTest::newRow("pairs") << int(CmdPairs);
    QTest::newRow("scene header") << int(CmdSceneHeader);
    QTest::newRow("options") << int(CmdOptions);
    QTest::newRow("step") << int(CmdStep);
    QTest::newRow("read memory size") << int(CmdReadMemorySize);
    QTest::newRow("read header") << int(CmdReadHeader);
    QTest::newRow("read scene") << int(CmdReadScene);
}

// A refused command must be sent once, without a retry, and must not be followed by the sleep of
// 40 that fullShow finds after each accepted command.
void TestDeviceSa::noPauseAfterARefusal()
{
    QFETCH(int, command);
    CSaDeviceRig rig(CDevice::LinkUsb, 2);
    QVERIFY(rig.IsReady());
    FillRecords(rig.Manager());
    // The predicate ignores its argument and refuses whatever arrives. It is set after IsReady(),
    // so it does not disturb the setup of the rig.
    rig.State().refuse = [](const CSimDeviceEngine::CCommand &) { return true; };
    const bool bResult = Run(rig.Manager(), rig.Device(), command);
    // EndSaWrite gives no result; the others report the refusal.
    QVERIFY(!bResult || command == CmdEnd);
    QCOMPARE(rig.Log().size(), 1);
    QVERIFY(!rig.Clock().Sleeps().contains(40));
}

// A count is rounded up to the next entry of its class's table. For class 2, 140 becomes 150 at
// index 6, while 151 is past that entry and becomes 192 at index 7. The largest entries are 132
// for class 1 and 512 for class 2; one more is refused.
void TestDeviceSa::countTable_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("entry");

    QTest::newRow("class 1, 100") << 1 << 100 << true << 13 << 112;
    QTest::newRow("class 2, 100") << 2 << 100 << true << 5 << 128;
    QTest::newRow("class 1, 0") << 1 << 0 << true << 0 << 0;
    QTest::newRow("class 2, 0") << 2 << 0 << true << 0 << 0;
    QTest::newRow("class 2, 140") << 2 << 140 << true << 6 << 150;
    QTest::newRow("class 2, 151") << 2 << 151 << true << 7 << 192;
    QTest::newRow("class 2, 512") << 2 << 512 << true << 13 << 512;
    QTest::newRow("class 1, 132") << 1 << 132 << true << 15 << 132;
    QTest::newRow("class 1, 125") << 1 << 125 << true << 15 << 132;
    QTest::newRow("class 1, 133") << 1 << 133 << false << -1 << -1;
    QTest::newRow("class 2, 513") << 2 << 513 << false << -1 << -1;
}

void TestDeviceSa::countTable()
{
    QFETCH(int, deviceClass);
    QFETCH(int, count);
    QFETCH(bool, ok);
    QFETCH(int, index);
    QFETCH(int, entry);

    CSaDeviceRig rig(CDevice::LinkUsb, deviceClass);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    CSaScratch::CHeader &header = manager.SaScratch().header;
    header.nChannels1 = count;
    header.nChannels2 = 0;
    QCOMPARE(manager.WriteSaHeader(rig.Device()), ok);
    if (!ok) {
        // Nothing sent, nothing converted: the writer stops cleanly.
        QVERIFY(rig.Log().isEmpty());
        QCOMPARE(header.nChannels1, count);
        // 13 is the index the record starts with, as shortHeaderAnswer also shows after Init(), so
        // a refused count must not have touched it.
        QCOMPARE(header.nIndex1, 13);
        return;
    }
    QCOMPARE(header.nChannels1, entry);
    QCOMPARE(header.nIndex1, index);
    QCOMPARE(rig.State().baHeader.size(), 69);
    // The first universe's index is in the high nibble; the low one is 0 because nChannels2 is 0.
    // Index 13 gives 13 << 4 = 208, which would turn negative without the unsigned cast where char
    // is signed.
    QCOMPARE(int(static_cast<unsigned char>(rig.State().baHeader.at(0))), index << 4);
}

void TestDeviceSa::headerRoundTrip_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("deviceClass");
    QTest::newRow("class 1, USB") << int(CDevice::LinkUsb) << 1;
    QTest::newRow("class 2, USB") << int(CDevice::LinkUsb) << 2;
    QTest::newRow("class 2, network") << int(CDevice::LinkNetwork) << 2;
}

void TestDeviceSa::headerRoundTrip()
{
    QFETCH(int, kind);
    QFETCH(int, deviceClass);
    CSaDeviceRig rig(kind, deviceClass);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    FillRecords(manager);
    // Element 10 is 2020. Both dates differ from the table's own 29 March and 25 October, so after
    // reading it is clear which of the two sources was used.
    manager.SaScratch().aSummerStart[10] = QDate(2020, 3, 22);
    manager.SaScratch().aSummerEnd[10] = QDate(2020, 11, 1);
    QVERIFY(manager.WriteSaHeader(rig.Device()));
    // A class 1 header has the same 69 bytes, but the 64 date bytes after the five leading ones
    // stay zero.
    if (deviceClass == 1)
        QCOMPARE(rig.State().baHeader.mid(5), QByteArray(64, '\0'));

    // Init() puts the record and the summer table back to their defaults. Without it, the checks
    // below could pass on values left over from FillRecords.
    manager.Init();
    QVERIFY(manager.ReadSaHeader(rig.Device()));
    const CSaScratch::CHeader &header = manager.SaScratch().header;
    QCOMPARE(header.nChannels1, deviceClass == 2 ? 128 : 112);
    QCOMPARE(header.nIndex1, deviceClass == 2 ? 5 : 13);
    QCOMPARE(header.nChannels2, 32);
    QCOMPARE(header.nIndex2, deviceClass == 2 ? 2 : 6);
    QCOMPARE(header.nScenes, 2);
    QCOMPARE(header.nStartScene, 1);
    QCOMPARE(header.nPort2Value, 2);
    QCOMPARE(header.nMasterSlave, 1);
    QCOMPARE(header.nSummer, 1);
    QCOMPARE(header.nRunning, 3);
    // Only a class-2 header carries the summer rows back.
    QCOMPARE(Summer(manager, 2020, false), deviceClass == 2 ? QDate(2020, 3, 22) : QDate(2020, 3, 29));
    QCOMPARE(Summer(manager, 2020, true), deviceClass == 2 ? QDate(2020, 11, 1) : QDate(2020, 10, 25));
    // 2017 was not changed above, so it shows that an untouched row still has its table value
    // after the header was read.
    QCOMPARE(Summer(manager, 2017, true), QDate(2017, 10, 31));
}

// The table may be replaced only by a class 2 header with bit 5 of byte 3 set. 0xD0 has bits 7, 6
// and 4 set but not bit 5, so the second row fails if the wrong bit is tested.
void TestDeviceSa::datePairsReplaceTheTable_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<int>("byte3");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("class 2, summer bit") << 2 << 0x20 << true;
    QTest::newRow("class 2, no summer bit") << 2 << 0xD0 << false;
    QTest::newRow("class 1, summer bit") << 1 << 0x20 << false;
}

void TestDeviceSa::datePairsReplaceTheTable()
{
    QFETCH(int, deviceClass);
    QFETCH(int, byte3);
    QFETCH(bool, replaced);

    // In 2026 slot k holds the year SummerSlotYear(k): 2026 to 2033, then
    // 2018 to 2025. Every slot 20 March to 20 October, except 2021 (month
    // 13) and 2022 (30 February).
    const QDate today(2026, 5, 1);
    // Zero channel indexes, no scenes and start scene 1; byte 3 comes from the row and byte 4 is
    // zero. Sixteen pairs of 4 bytes bring the header to 5 + 64 = 69 bytes.
    QByteArray baHeader = QByteArray::fromHex("000001");
    baHeader.append(static_cast<char>(byte3));
    baHeader.append('\0');
    for (int i = 0; i < 16; ++i) {
        const int nYear = SummerSlotYear(i, today);
        quint16 nStart = PackDeviceDate(QDate(nYear, 3, 20));
        const quint16 nEnd = PackDeviceDate(QDate(nYear, 10, 20));
        if (nYear == 2021)
            nStart = 0xBC00;
        if (nYear == 2022)
            nStart = 0xC11D;
        for (const quint16 n : {nStart, nEnd}) {
            baHeader.append(static_cast<char>(n >> 8));
            baHeader.append(static_cast<char>(n & 0xFF));
        }
    }
    QCOMPARE(baHeader.size(), 69);

    CSaDeviceRig rig(CDevice::LinkUsb, deviceClass);
    QVERIFY(rig.IsReady());
    rig.State().baHeader = baHeader;
    // The clock has to be set before the read, because the current year decides which year a slot
    // stands for.
    rig.Clock().SetCurrentDateTime(today.startOfDay());
    CDeviceManager &manager = rig.Manager();
    // 2010 to 2033: the slots' years and the eight before them.
    constexpr int kYears = 24;
    QDate aDefaultStart[kYears];
    QDate aDefaultEnd[kYears];
    for (int i = 0; i < kYears; ++i) {
        // The defaults are copied before the read. They are the expected values for rows that must
        // not change, so the test need not list the table's dates.
        aDefaultStart[i] = Summer(manager, 2010 + i, false);
        aDefaultEnd[i] = Summer(manager, 2010 + i, true);
    }
    QVERIFY(manager.ReadSaHeader(rig.Device()));
    for (int i = 0; i < kYears; ++i) {
        const int nYear = 2010 + i;
        // Years 2010 to 2017 share slots 0 to 7 with 2026 to 2033, so they must keep their
        // defaults. The two years with a bad start date keep theirs as well.
        const bool bRow = replaced && nYear >= 2018 && nYear != 2021 && nYear != 2022;
        QCOMPARE(Summer(manager, nYear, false), bRow ? QDate(nYear, 3, 20) : aDefaultStart[i]);
        QCOMPARE(Summer(manager, nYear, true), bRow ? QDate(nYear, 10, 20) : aDefaultEnd[i]);
    }
    // The years after the table keep the last-Sunday rule.
    QDate start;
    QDate end;
    manager.SummerPeriod(2061, start, end);
    QCOMPARE(start, QDate(2061, 3, 27));
    QCOMPARE(end, QDate(2061, 10, 30));
    // The summer flag is taken from the header even for class 1, where the date pairs are ignored.
    QCOMPARE(manager.SaScratch().header.nSummer, (byte3 >> 5) & 1);
}

// Five bytes are enough for the fixed fields. The dates need the full 69: with 68 none of them is
// used, not even the pairs that arrived whole.
void TestDeviceSa::shortHeaderAnswer_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("dates");
    QTest::newRow("4 bytes") << 4 << false << false;
    QTest::newRow("5 bytes") << 5 << true << false;
    QTest::newRow("68 bytes") << 68 << true << false;
    QTest::newRow("69 bytes") << 69 << true << true;
}

void TestDeviceSa::shortHeaderAnswer()
{
    QFETCH(int, length);
    QFETCH(bool, ok);
    QFETCH(bool, dates);

    CSaDeviceRig rig(CDevice::LinkUsb, 2);
    QVERIFY(rig.IsReady());
    // 2018 is slot 8 of a header written in 2026.
    rig.Clock().SetCurrentDateTime(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    CDeviceManager &manager = rig.Manager();
    FillRecords(manager);
    // Element 8 is 2018. 1 March differs from the table's 25 March, so the last check can tell a
    // date that was read from a default.
    manager.SaScratch().aSummerStart[8] = QDate(2018, 3, 1);
    QVERIFY(manager.WriteSaHeader(rig.Device()));
    // A fresh record and table; the firmware read leaves a longer answer in
    // the reply buffer first.
    manager.Init();
    QVERIFY(manager.ReadFirmwareVersion(rig.Device()));
    // The shortening is set after the firmware read, so that read is answered normally. The bytes
    // it leaves past the short answer must not be taken for header data.
    rig.Engine().SetSpoil(CSimDeviceEngine::SpoilShortLength, length);
    QCOMPARE(manager.ReadSaHeader(rig.Device()), ok);
    const CSaScratch::CHeader &header = manager.SaScratch().header;
    QCOMPARE(header.nScenes, ok ? 2 : 0);
    QCOMPARE(header.nRunning, ok ? 3 : 0);
    // Index 5 belongs to 128 channels, the rounded 100. After a failed read the index is still the
    // initial 13.
    QCOMPARE(header.nIndex1, ok ? 5 : 13);
    QCOMPARE(Summer(manager, 2018, false), dates ? QDate(2018, 3, 1) : QDate(2018, 3, 25));
}

// Sixteen slots cover a window starting eight years before today but not before 2010, and a year's
// slot is (year - 2010) modulo 16. In 2026 the window is 2018 to 2033, so slot 8 is 2018 and slot
// 0 is 2026. An invalid date falls back to 2010 plus the slot.
void TestDeviceSa::summerSlotYear_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("year");
    QTest::newRow("0, 2026") << 0 << QDate(2026, 5, 1) << 2026;
    QTest::newRow("7, 2026") << 7 << QDate(2026, 5, 1) << 2033;
    QTest::newRow("8, 2026") << 8 << QDate(2026, 5, 1) << 2018;
    QTest::newRow("15, 2026") << 15 << QDate(2026, 5, 1) << 2025;
    QTest::newRow("0, 2015") << 0 << QDate(2015, 5, 1) << 2010;
    QTest::newRow("15, 2015") << 15 << QDate(2015, 5, 1) << 2025;
    QTest::newRow("3, invalid date") << 3 << QDate() << 2013;
}

void TestDeviceSa::summerSlotYear()
{
    QFETCH(int, slot);
    QFETCH(QDate, today);
    QFETCH(int, year);
    QCOMPARE(SummerSlotYear(slot, today), year);
    // The slot year reads back through the unpacking window of the same day.
    if (today.isValid() && today.year() >= 2018) {
        QDate back;
        QVERIFY(UnpackDeviceDate(PackDeviceDate(QDate(year, 6, 1)), back, today));
        QCOMPARE(back.year(), year);
    }
}

// The pairs are packed start and end dates. In 2026 slot 0 gives 02 1c and 09 18, 29 March and 25
// October 2026; in 2015 the same slot stands for 2010 and gives 28 March and 31 October.
void TestDeviceSa::headerSlotsFollowTheClock_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QByteArray>("pair");
    const QDate in2026(2026, 5, 1);
    QTest::newRow("2026, slot 0") << in2026 << 0 << QByteArray("021c0918");
    QTest::newRow("2026, slot 7") << in2026 << 7 << QByteArray("721a791d");
    QTest::newRow("2026, slot 8") << in2026 << 8 << QByteArray("8218891b");
    QTest::newRow("2026, slot 15") << in2026 << 15 << QByteArray("f21df919");
    QTest::newRow("2015, slot 0") << QDate(2015, 5, 1) << 0 << QByteArray("021b091e");
}

void TestDeviceSa::headerSlotsFollowTheClock()
{
    QFETCH(QDate, today);
    QFETCH(int, slot);
    QFETCH(QByteArray, pair);

    CSaDeviceRig rig(CDevice::LinkUsb, 2);
    QVERIFY(rig.IsReady());
    rig.Clock().SetCurrentDateTime(QDateTime(today, QTime(9, 0)));
    CDeviceManager &manager = rig.Manager();
    QVERIFY(manager.WriteSaHeader(rig.Device()));
    const QByteArray baHeader = rig.State().baHeader;
    QCOMPARE(baHeader.size(), 69);
    // Five fixed bytes come before the pairs and a pair has 4 bytes, so slot 15 starts at 65 and
    // ends with the last byte, 68.
    QCOMPARE(baHeader.mid(5 + 4 * slot, 4).toHex(), pair);
}

// Writes a header, changes two of its slots in the simulated unit and reads it back. The changed
// pair of slot 0 must reach 2026 and leave 2010, which has the same slot number, alone.
void TestDeviceSa::readBackKeepsOnlyTableYears()
{
    CSaDeviceRig rig(CDevice::LinkUsb, 2);
    QVERIFY(rig.IsReady());
    rig.Clock().SetCurrentDateTime(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    CDeviceManager &manager = rig.Manager();
    QVERIFY(manager.WriteSaHeader(rig.Device()));
    QByteArray baHeader = rig.State().baHeader;
    // Replaces the whole byte so that the summer bit is certainly set; without it the date pairs
    // would be ignored.
    baHeader[3] = char(0x20);                                     // summer bit
    baHeader.replace(5, 4, QByteArray::fromHex("02150911"));      // slot 0: 22 March, 18 October
    // Slot 8 starts 4 * 8 = 32 bytes into the pairs. In 2026 it stands for 2018.
    baHeader.replace(5 + 32, 4, QByteArray::fromHex("82138913")); // slot 8: 20 March, 20 October
    rig.State().baHeader = baHeader;

    QVERIFY(manager.ReadSaHeader(rig.Device()));
    QDate start;
    QDate end;
    manager.SummerPeriod(2026, start, end);
    // 2026 is a year of the table now: its pair from the unit is kept.
    QCOMPARE(start, QDate(2026, 3, 22));
    QCOMPARE(end, QDate(2026, 10, 18));
    QCOMPARE(Summer(manager, 2010, false), QDate(2010, 3, 28));
    QCOMPARE(Summer(manager, 2010, true), QDate(2010, 10, 31));
    QCOMPARE(Summer(manager, 2018, false), QDate(2018, 3, 20));
    QCOMPARE(Summer(manager, 2018, true), QDate(2018, 10, 20));
    // The raw 64 date bytes are kept in the record as received, next to the decoded table.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(manager.SaScratch().header.aucDates), 64), baHeader.mid(5));
}

void TestDeviceSa::sceneRoundTrip_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("name");
    QTest::newRow("USB") << int(CDevice::LinkUsb) << 11 << QString();
    QTest::newRow("network") << int(CDevice::LinkNetwork) << 43 << QStringLiteral("Scene 10");
}

void TestDeviceSa::sceneRoundTrip()
{
    QFETCH(int, kind);
    QFETCH(int, size);
    QFETCH(QString, name);

    CSaDeviceRig rig(kind, 2);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    FillRecords(manager);
    QVERIFY(manager.WriteSaSceneHeader(rig.Device()));
    // Checks what the unit stored before reading it back: 11 bytes over USB, and 32 more for the
    // name over the network.
    QCOMPARE(rig.State().sceneHeaders.value(7).size(), size);

    manager.ClearSaSceneRecord();
    // Clearing also zeroes the scene number, and ReadSaScene takes the scene to ask for from the
    // record, so it has to be set again.
    manager.SaScratch().scene.nScene = 7;
    QVERIFY(manager.ReadSaScene(rig.Device()));
    const CSaScratch::CScene &scene = manager.SaScratch().scene;
    QCOMPARE(scene.nScene, 7);
    QCOMPARE(scene.nFade, 0x0102);
    QCOMPARE(scene.nLoops, 3);
    QCOMPARE(scene.nJump, 2);
    QCOMPARE(scene.nAutoJump, 1);
    QCOMPARE(scene.nSteps, 16);
    QCOMPARE(scene.nRepeatTime, 0x0130);
    QCOMPARE(scene.nWeekDays, 0x41);
    // The USB record has no room for a name, so the name stays empty after the clear, and the
    // result text below shows empty quotes.
    QCOMPARE(scene.strName, name);
    QCOMPARE(manager.ResultText(), QStringLiteral("Scene 7 : 16 step(s), fade 258, loop 3, name '%1'").arg(name));
}

// The name field is 32 bytes of UTF-8, zero-filled, and a cut must not split a character. U+00E9
// takes two bytes: after 31 letters it would end on byte 33, so it is dropped whole and a zero
// takes its place. After 30 letters it ends on byte 32 and the field has no closing zero.
void TestDeviceSa::sceneName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("back");

    QTest::newRow("Scene 10") << QStringLiteral("Scene 10") << QByteArray("Scene 10") << QStringLiteral("Scene 10");
    const QString str40 = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCD");
    QTest::newRow("40 bytes keep 32") << str40 << str40.left(32).toUtf8() << str40.left(32);
    const QString strAcross = QString(31, QLatin1Char('x')) + QChar(0x00E9);
    QTest::newRow("two-byte character across byte 32")
        << strAcross << QByteArray(31, 'x') << QString(31, QLatin1Char('x'));
    const QString strExact = QString(30, QLatin1Char('y')) + QChar(0x00E9);
    QTest::newRow("two-byte character ending on byte 32") << strExact << strExact.toUtf8() << strExact;
    QTest::newRow("empty") << QString() << QByteArray() << QString();
}

void TestDeviceSa::sceneName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, field);
    QFETCH(QString, back);

    CSaDeviceRig rig(CDevice::LinkNetwork, 2);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    manager.SaScratch().scene.nScene = 10;
    manager.SaScratch().scene.strName = name;
    QVERIFY(manager.WriteSaSceneHeader(rig.Device()));
    QByteArray baField = field;
    // Pads the expected text to the full field, so the comparison also proves that the unused
    // bytes are zero.
    baField.resize(32, '\0');
    // The name follows the 11 bytes that both links share.
    QCOMPARE(rig.State().sceneHeaders.value(10).mid(11).toHex(), baField.toHex());

    manager.ClearSaSceneRecord();
    manager.SaScratch().scene.nScene = 10;
    QVERIFY(manager.ReadSaScene(rig.Device()));
    QCOMPARE(manager.SaScratch().scene.strName, back);
}

// The length needed depends on the link: 11 bytes over USB and 43 over the network. A network
// answer of 11 bytes is refused although its numeric fields are complete.
void TestDeviceSa::shortSceneAnswerFails_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("ok");
    QTest::newRow("USB, 10 bytes") << int(CDevice::LinkUsb) << 10 << false;
    QTest::newRow("USB, 11 bytes") << int(CDevice::LinkUsb) << 11 << true;
    QTest::newRow("network, 11 bytes") << int(CDevice::LinkNetwork) << 11 << false;
    QTest::newRow("network, 42 bytes") << int(CDevice::LinkNetwork) << 42 << false;
    QTest::newRow("network, 43 bytes") << int(CDevice::LinkNetwork) << 43 << true;
}

void TestDeviceSa::shortSceneAnswerFails()
{
    QFETCH(int, kind);
    QFETCH(int, length);
    QFETCH(bool, ok);

    CSaDeviceRig rig(kind, 2);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    // The record reads scene 3, fade 0x0064 = 100, loops 5 and one step, padded to 43 bytes and
    // then cut to the length of the row.
    rig.State().sceneHeaders.insert(3, QByteArray::fromHex(Hex("0300640500000001000000", 32)).left(length));
    manager.ClearSaSceneRecord();
    manager.SaScratch().scene.nScene = 3;
    // 77 is a marker. If it is still there after a failed read, the record was not partly
    // overwritten.
    manager.SaScratch().scene.nFade = 77;
    QCOMPARE(manager.ReadSaScene(rig.Device()), ok);
    QCOMPARE(manager.SaScratch().scene.nFade, ok ? 100 : 77);
    QCOMPARE(manager.SaScratch().scene.nLoops, ok ? 5 : 0);
    QCOMPARE(manager.ResultText().isEmpty(), !ok);
}

// Fills the record first, so a field the clear forgets shows as a nonzero byte. Two encoders are
// needed because the scene's fields are spread over the header and the options record. No device
// takes part.
void TestDeviceSa::clearSceneRecordZeroesEverything()
{
    CTestClock clock;
    CDeviceManager manager(CDeviceIoConfig(), clock);
    FillRecords(manager);
    manager.ClearSaSceneRecord();
    unsigned char aucScene[43];
    unsigned char aucOptions[12];
    // The first argument asks for the form with the name field, 43 bytes instead of 11.
    QCOMPARE(manager.EncodeSaSceneRecord(true, aucScene), 43);
    manager.EncodeSaSceneOptions(QString(), aucOptions);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(aucScene), 43), QByteArray(43, '\0'));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(aucOptions), 12), QByteArray(12, '\0'));
    QVERIFY(manager.SaScratch().scene.strName.isEmpty());
}

// Normally the button is the high nibble and the contact the low one: 10 and 15 give 0xAF. The
// trigger model needs contacts above 15, so the contact takes the whole byte and the button is
// dropped: button 4 with contact 21 gives 21.
void TestDeviceSa::optionsByte_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("contact");
    QTest::addColumn<int>("byte");

    QTest::newRow("button 4, contact 1") << QStringLiteral("GD 512") << 4 << 1 << 0x41;
    QTest::newRow("no button, no contact") << QStringLiteral("GD 512") << 0 << 0 << 0x00;
    QTest::newRow("button 10, contact 15") << QStringLiteral("GD 512") << 10 << 15 << 0xAF;
    QTest::newRow("trigger model, contact 21") << QStringLiteral("GD 512 TRIG") << 4 << 21 << 21;
    QTest::newRow("trigger model, contact 31") << QStringLiteral("GD 512 TRIG") << 0 << 31 << 31;
}

void TestDeviceSa::optionsByte()
{
    QFETCH(QString, model);
    QFETCH(int, button);
    QFETCH(int, contact);
    QFETCH(int, byte);

    CSaDeviceRig rig(CDevice::LinkUsb, 2);
    QVERIFY(rig.IsReady());
    rig.Device()->strModel = model;
    CSaScratch::CScene &scene = rig.Manager().SaScratch().scene;
    scene.nScene = 4;
    scene.nButton = button;
    scene.nContact = contact;
    QVERIFY(rig.Manager().WriteSaSceneOptions(rig.Device()));
    const QByteArray baOptions = rig.State().sceneOptions.value(4);
    QCOMPARE(baOptions.size(), 12);
    QCOMPARE(int(static_cast<unsigned char>(baOptions.at(0))), byte);
}

// A universe without channels is a success that sends nothing, so a show with one universe can run
// the same loop. Too few levels and a universe index other than 0 or 1 are refused before anything
// is sent. 512 channels make 4 + 512 = 516 bytes.
void TestDeviceSa::stepLimits_data()
{
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("levels");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("sent");

    QTest::newRow("count 0 sends nothing") << 1 << 0 << 512 << true << 0;
    QTest::newRow("512 channels") << 0 << 512 << 512 << true << 516;
    QTest::newRow("fewer levels than channels") << 0 << 32 << 16 << false << 0;
    QTest::newRow("universe index 2") << 2 << 32 << 512 << false << 0;
    QTest::newRow("universe index -1") << -1 << 32 << 512 << false << 0;
}

void TestDeviceSa::stepLimits()
{
    QFETCH(int, universe);
    QFETCH(int, count);
    QFETCH(int, levels);
    QFETCH(bool, ok);
    QFETCH(int, sent);

    CSaDeviceRig rig(CDevice::LinkUsb, 2);
    QVERIFY(rig.IsReady());
    CSaScratch::CHeader &header = rig.Manager().SaScratch().header;
    // Both universes get the same count, so the outcome of a row does not depend on which one it
    // addresses.
    header.nChannels1 = count;
    header.nChannels2 = count;
    // The array is exactly as long as the length passed with it, so the fourth argument is the
    // true limit of what may be read.
    const QByteArray baLevels(levels, '\x7F');
    QCOMPARE(rig.Manager().WriteSaStep(rig.Device(), universe,
                                       reinterpret_cast<const unsigned char *>(baLevels.constData()), levels),
             ok);
    QCOMPARE(rig.Log().size(), sent > 0 ? 1 : 0);
    if (sent > 0)
        QCOMPARE(rig.Log().at(0).baPayload.size(), sent);
    // The pause belongs to a command that was sent. When nothing goes out, the clock must not have
    // slept at all.
    QCOMPARE(rig.Clock().Sleeps().isEmpty(), sent == 0);
}

// Class 2 takes 4096 bytes plus, per scene, 23 + steps * (a + 4), rounded up to a multiple of 512.
// Ten steps of 64 channels are 23 + 680 = 703, so 1024, and 5120 in total. A second universe with
// b above 0 adds b + 4 to each step; a negative b counts as none.
void TestDeviceSa::memoryNeeded_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("standAlone");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<IntList>("steps");
    QTest::addColumn<int>("bytes");

    QTest::newRow("class 2, one scene of 10 steps, 64 channels") << 2 << true << 64 << 0 << IntList{10} << 5120;
    // Class 1 is not rounded: 20 + a, then 16 + steps * (a + 4) for each scene, with at most 256
    // steps counted. Here 52 + (16 + 3 * 36) + (16 + 256 * 36) = 52 + 124 + 9232 = 9408.
    QTest::newRow("class 1, 32 channels, 3 and 300 steps") << 1 << true << 32 << 0 << IntList{3, 300} << 9408;
    QTest::newRow("class 1 without stand-alone: a + 20") << 1 << false << 32 << 0 << IntList{3, 300} << 52;
    // Without stand-alone memory the scenes do not count. The second universe adds b + 4 = 20 to
    // the 52 of the row before.
    QTest::newRow("class 1 without stand-alone, b = 16") << 1 << false << 32 << 16 << IntList{3} << 72;
    QTest::newRow("class 1, b = 16") << 1 << true << 32 << 16 << IntList{3} << 72 + 56 * 3 + 16;
    QTest::newRow("class 2, b = 512") << 2 << true << 64 << 512 << IntList{10} << 4096 + 6144;
    QTest::newRow("class 2, b = -1") << 2 << true << 64 << -1 << IntList{10} << 5120;
    QTest::newRow("class 2, no scene") << 2 << true << 512 << 512 << IntList{} << 4096;
    // 23 + 485 + 4 is exactly 512, so rounding must not add another block.
    QTest::newRow("class 2, a multiple of 512 stays") << 2 << true << 485 << 0 << IntList{1} << 4096 + 512;
    QTest::newRow("class 2, 5000 steps count as 4096") << 2 << true << 0 << 0 << IntList{5000} << 4096 + 16896;
    QTest::newRow("class 2, 300 scenes count as 255") << 2 << true << 0 << 0 << IntList(300, 1) << 4096 + 255 * 512;
    QTest::newRow("class 1, 300 scenes count as 64") << 1 << true << 0 << 0 << IntList(300, 1) << 20 + 64 * 20;
    // 23 + 4096 * (516 + 516) rounds up to 4227584 per scene. The sum for 255 scenes is about 1.08
    // billion and still fits in an int.
    QTest::newRow("class 2, largest show") << 2 << true << 512 << 512 << IntList(255, 4096) << 4096 + 255 * 4227584;
    // The product of these counts is far beyond the range of int. The result must stop at the
    // maximum, because a wrapped value could look small enough to fit the unit.
    QTest::newRow("hostile counts saturate")
        << 2 << true << 2000000000 << 2000000000 << IntList{4096} << std::numeric_limits<int>::max();
}

void TestDeviceSa::memoryNeeded()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, standAlone);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(IntList, steps);
    QFETCH(int, bytes);

    CTestClock clock;
    CDeviceManager manager(CDeviceIoConfig(), clock);
    // The estimate needs only the class and the stand-alone flag, so a device without a link is
    // enough.
    CDevice device(CDevice::LinkNone);
    device.nClass = deviceClass;
    device.bStandAlone = standAlone;
    QCOMPARE(manager.ComputeSaMemoryNeeded(&device, a, b, steps), bytes);
}

void TestDeviceSa::memorySize()
{
    CSaDeviceRig rig(CDevice::LinkUsb, 2);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    // Four different bytes reveal a wrong byte order, and the set top bit reveals a signed
    // conversion.
    rig.State().nMemorySize = 0x80402010u;
    QVERIFY(manager.ReadSaMemorySize(rig.Device()));
    QCOMPARE(manager.SaMemorySize(), 0x80402010u);

    // A short answer after a longer one changes nothing.
    QVERIFY(manager.ReadFirmwareVersion(rig.Device()));
    rig.State().nMemorySize = 0x01020304u;
    rig.Engine().SetSpoil(CSimDeviceEngine::SpoilShortLength, 3);
    QVERIFY(!manager.ReadSaMemorySize(rig.Device()));
    QCOMPARE(manager.SaMemorySize(), 0x80402010u);
}

void TestDeviceSa::fullShow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("map");
    QTest::addColumn<int>("sceneSize");
    QTest::newRow("class 2 over USB") << int(CDevice::LinkUsb) << 0x30 << 11;
    QTest::newRow("class 2 over network") << int(CDevice::LinkNetwork) << 0x32 << 43;
}

void TestDeviceSa::fullShow()
{
    QFETCH(int, kind);
    QFETCH(int, map);
    QFETCH(int, sceneSize);

    CSaDeviceRig rig(kind, 2);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    rig.State().nMemorySize = 0x00080000;
    QVERIFY(WriteShow(manager, rig.Device(), {2, 1}));

    const int nMapSize = map == 0x30 ? 64 : 512;
    // Each entry is code, scene, port, step and payload size, as Outline() builds them. Steps
    // carry 4 + 32 = 36 bytes on port 1 and 4 + 16 = 20 on port 2; the two rows of the test differ
    // in the map command and the scene header size.
    const Outlines expected = {
        {0x10, 0, 0, 0, 0},         {0x20, 0, 0, 0, 69}, {map, 0, 0, 0, nMapSize},   {0x40, 0, 0, 0, 512},
        {0x50, 1, 0, 0, sceneSize}, {0x60, 1, 0, 0, 12}, {0x70, 1, 1, 0, 36},        {0x70, 1, 2, 0, 20},
        {0x70, 1, 1, 1, 36},        {0x70, 1, 2, 1, 20}, {0x50, 2, 0, 0, sceneSize}, {0x60, 2, 0, 0, 12},
        {0x70, 2, 1, 0, 36},        {0x70, 2, 2, 0, 20}, {0x80, 0, 0, 0, 0},
    };
    QCOMPARE(Outline(rig.Log()), expected);
    // One sleep of 40 for each of the 15 commands, the closing one included, and no others.
    QCOMPARE(rig.Clock().Sleeps(), IntList(expected.size(), 40));

    // The memory model holds the show.
    CSimDeviceState &state = rig.State();
    QCOMPARE(state.nBegins, 1);
    QCOMPARE(state.nEnds, 1);
    QVERIFY(!state.bWriting);
    // Scene 1 has two steps and scene 2 has one, each stored for two universes: 3 * 2 = 6.
    QCOMPARE(state.steps.size(), 6);
    // The key is universe, scene and step. The value starts with fade 0 and wait 25, followed by
    // sixteen levels of 0x21.
    QCOMPARE(state.steps.value(CSimDeviceState::StepKey(1, 2, 0)).toHex(),
             QByteArray("00000019") + QByteArray("21").repeated(16));
    QCOMPARE(state.steps.value(CSimDeviceState::StepKey(0, 1, 1)).toHex(),
             QByteArray("00010019") + QByteArray("14").repeated(32));

    // And reads back.
    manager.Init();
    QVERIFY(manager.ReadSaHeader(rig.Device()));
    QCOMPARE(manager.SaScratch().header.nChannels1, 32);
    QCOMPARE(manager.SaScratch().header.nChannels2, 16);
    QCOMPARE(manager.SaScratch().header.nScenes, 2);
    QCOMPARE(manager.SaScratch().header.nSummer, 1);
    // Init() has emptied the record, so the scene to read must be named again.
    manager.SaScratch().scene.nScene = 2;
    QVERIFY(manager.ReadSaScene(rig.Device()));
    QCOMPARE(manager.SaScratch().scene.nSteps, 1);
    QCOMPARE(manager.SaScratch().scene.nFade, 50);
    QCOMPARE(manager.SaScratch().scene.nLoops, 2);
    QCOMPARE(manager.SaScratch().scene.strName, kind == CDevice::LinkNetwork ? QStringLiteral("Scene 20") : QString());
    QVERIFY(manager.ReadSaMemorySize(rig.Device()));
    QCOMPARE(manager.SaMemorySize(), 0x00080000u);
    // For 32 and 16 channels both scenes fit in one block of 512, so the estimate is 4096 + 2 *
    // 512 = 5120, well below the 0x80000 bytes the unit reports.
    QVERIFY(manager.SaMemorySize() >= quint32(manager.ComputeSaMemoryNeeded(rig.Device(), 32, 16, {2, 1})));
}

// One refusal in the middle of a show must stop the remaining steps and scenes, yet still send the
// end command.
void TestDeviceSa::refusedStepEndsTheWrite()
{
    CSaDeviceRig rig(CDevice::LinkUsb, 2);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    // The unit refuses the second universe's step 1 of scene 1.
    rig.State().refuse = [](const CSimDeviceEngine::CCommand &command) {
        // Byte 23 is the low byte of the step number, which is enough for a show this small.
        return command.At(20) == 0x70 && command.At(21) == 1 && command.At(12) == 2 && command.At(23) == 1;
    };
    QVERIFY(!WriteShow(manager, rig.Device(), {3, 1}));
    const Outlines outline = Outline(rig.Log());
    // Four commands open the show, two open scene 1, and three steps are accepted. The refused one
    // is tenth, at index 9, and the end command is eleventh, so nothing was retried.
    QCOMPARE(outline.size(), 11);
    QCOMPARE(outline.at(9), QList<int>({0x70, 1, 2, 1, 20}));
    QCOMPARE(outline.last(), QList<int>({0x80, 0, 0, 0, 0}));
    QCOMPARE(rig.State().nEnds, 1);
    // Step 0 of both universes and step 1 of the first were stored; the refused step left no
    // entry.
    QCOMPARE(rig.State().steps.size(), 3);
    // A refusal is an answer from the unit and not a broken link, so the device must stay open.
    QVERIFY(rig.Device()->IsOpen());
}

// As in the packet tests, no GUI application is created; the generated .moc file is included after
// the class it belongs to.
QTEST_GUILESS_MAIN(TestDeviceSa)
#include "tst_devicesa.moc"
