// "Save in Memory": what the stand-alone window leaves in simulated units,
// byte for byte, in the order the units expect it, and how it stops.
#include <QFile>
#include <QTimer>
#include <QtTest>
#include <QtWidgets>

#include "io/device/saconfig.h"
#include "io/net/iowritedatagram.h"
#include "netrig.h"
#include "sawindowrig.h"
#include "standalone/sadevicelist.h"
#include "standalone/standalonewnd.h"
#include "testpath.h"

namespace {

// Command codes as the simulated units log them. The refuse callbacks below find the code at byte
// 20 of a command, and WriteCodes() lists these values in the order a complete write must produce.
enum Code
{
    CodeBegin = 0x10,
    CodeHeader = 0x20,
    CodeReadHeader = 0x21,
    CodeBitmap = 0x30,
    CodeClassMap = 0x32,
    CodePairs = 0x40,
    CodeScene = 0x50,
    CodeOptions = 0x60,
    CodeStep = 0x70,
    CodeEnd = 0x80,
    CodeReadClock = 0xA1,
    CodeReadMemory = 0xB0
};

// Reads the reference records, one to a line: a name, a space, then the bytes in hex. fromHex()
// skips characters that are not hex digits, so the bytes may be spaced out. A file that can't be
// opened gives an empty map, which exactImage() rejects before comparing. A misspelt name gives an
// empty array from value(), so its comparison fails against real bytes.
QMap<QString, QByteArray> Expected()
{
    QMap<QString, QByteArray> records;
    QFile file(GdTestPath(GD_TEST_DATA_DIR "/writer.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return records;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype nSpace = line.indexOf(' ');
        records.insert(QString::fromLatin1(line.left(nSpace)), QByteArray::fromHex(line.mid(nSpace + 1)));
    }
    return records;
}

// "Intro" (two steps, triggers) and "Chase sequence long" (one step) in
// memory, "Off" out of it, "Empty" in memory without steps.
void BuildShow(CSaWindowRig &rig)
{
    // The order in which the scenes are made matters, since units number only the scenes they
    // receive, from 1. "Off" is out of memory and "Empty" has no steps, so "Intro" becomes scene 1
    // and "Chase sequence long" scene 2, although it is third in the show.
    CEngineRig &engine = rig.rig;
    CScene *pIntro = engine.Scene(QStringLiteral("Intro"));
    engine.Step(pIntro, 400, 2000, {{rig.pRgb, {255, 128, 0}}, {rig.pDimmer, {200}}});
    engine.Step(pIntro, 0, 1000, {{rig.pPanTilt, {0x80, 0x40, 0x20, 0x10}}});
    CScene *pOff = engine.Scene(QStringLiteral("Off"));
    engine.Step(pOff, 0, 1000, {{rig.pDimmer, {1}}});
    CScene *pChase = engine.Scene(QStringLiteral("Chase sequence long"));
    engine.Step(pChase, 3000000, 100, {{rig.pCmy, {10, 20, 30}}, {rig.pColorDimmer, {77}}});
    CScene *pEmpty = engine.Scene(QStringLiteral("Empty"));
    pEmpty->SetInMemory(true);
    pIntro->SetInMemory(true);
    pChase->SetInMemory(true);

    pIntro->SetSceneFade(1000);
    pIntro->SetLoops(2);
    // SetJump() takes all three jump settings at once. Each of these calls changes one and passes
    // the current value of the others back: first the target, then the automatic flag, which must
    // keep the target just set.
    pIntro->SetJump(pIntro->AutoJump(), pChase, pIntro->JumpIndex());
    pIntro->SetJump(true, pIntro->JumpTarget(), pIntro->JumpIndex());
    CSceneTrigger &trigger = pIntro->trigger;
    trigger.nButton = 3;
    trigger.nContact = 0;
    trigger.ucDmxInChannel = 5;
    trigger.ucDmxInLevel = 200;
    trigger.ucRemote = 2;
    trigger.bStartEnabled = true;
    trigger.startDate = QDate(2026, 6, 15);
    trigger.startTime = QTime(20, 30);
    trigger.endDate = QDate(2026, 7, 1);
    trigger.endTime = QTime(8, 0);
    trigger.bRepeat = true;
    trigger.repeatTime = QTime(1, 30);
    trigger.bMonday = true;
    trigger.bFriday = true;
    // Runs last, when the steps and the scene fade it may draw on are in place.
    for (CScene *pScene : engine.show.scenes)
        pScene->ComputeDurations();
}

// Ports and steps count from 0 but scenes from 1: Step(net, 1, 2, 0) is the first step of the
// second scene on port 2. A record that was not written comes back as an empty array, so comparing
// it with expected bytes fails.
QByteArray Step(const CSaWindowRig::CUnit &unit, int nPort, int nScene, int nStep)
{
    return unit.pState->steps.value(CSimDeviceState::StepKey(nPort, nScene, nStep));
}

// The cast gives QCOMPARE an int on both sides; count() returns qsizetype.
int CountOf(const QList<int> &codes, int nCode)
{
    return int(codes.count(nCode));
}

// The codes of a whole write of nScenes scenes of the given step counts.
QList<int> WriteCodes(bool bClass2, bool bNetwork, const QList<int> &stepRecords)
{
    // The order is part of the check, because the whole lists are compared. A write reads the
    // memory size before it begins, and class 2 adds its map and pairs between the header and the
    // first scene. The counts are step records, not steps: with both ports in use each step is
    // sent twice, so scenes of 2 and 1 steps are passed as {4, 2}.
    QList<int> codes{CodeReadMemory, CodeBegin, CodeHeader};
    if (bClass2)
        codes << (bNetwork ? CodeClassMap : CodeBitmap) << CodePairs;
    for (int nRecords : stepRecords) {
        codes << CodeScene << CodeOptions;
        for (int i = 0; i < nRecords; ++i)
            codes << CodeStep;
    }
    codes << CodeEnd;
    return codes;
}

// "One" (one step of fade 0, wait 1 s) and "Two" (two steps) in memory.
CScene *TwoScenes(CSaWindowRig &rig)
{
    // The order of creation makes "One" scene 1 in the units. It is returned so that a test can
    // change it before the window is made and still know which records to look in.
    CScene *pFirst = rig.Scene(QStringLiteral("One"), true, 1, 0, 1000);
    rig.Scene(QStringLiteral("Two"), true, 2);
    return pFirst;
}

// "Save in Memory" from a clean call log; whether the window is idle after.
bool Save(CSaWindowRig &rig, CStandAloneWnd *pWnd)
{
    // The reset makes the host's call list start with this save. A true result says only that the
    // window is idle again: it is also true after a refused or aborted write, so callers must
    // check the units' state to learn what was written.
    rig.main.host.Reset();
    pWnd->ApplyScenes();
    return !pWnd->IsWriting() && !pWnd->IsBusy();
}

// Every unit that began a write ended it.
bool EndsMatchBegins(const CSaWindowRig &rig)
{
    // A unit that never began counts 0 and 0 and passes, so this also holds for refused units and
    // for ones the write did not reach.
    for (const CSaWindowRig::CUnit &unit : rig.units) {
        if (unit.pState->nEnds != unit.pState->nBegins)
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs each slot as a test, except those ending in _data, which supply the rows for the
// slot of the same name. The column names given there must match the QFETCH names, and the types
// too. Each test builds its own show, units and window, so none depends on the records left by
// another.
class TestWriter : public QObject
{
    Q_OBJECT

private slots:
    void exactImage();
    void noMemoryScene();
    void scenes300OnClass2();
    void steps5000();
    void firstSceneTimes_data();
    void firstSceneTimes();
    void firstSceneTriggers_data();
    void firstSceneTriggers();
    void jumpAndStartScene70OnClass1();
    void port1OnUniverse2();
    void twoSlavesAndMaster();
    void unitRefusingBegin();
    void inOut2WithPort2();
    void port2UniversePastCount();
    void errorStopsWrite_data();
    void errorStopsWrite();
    void oneUnitTooSmall();
    void memoryNeeded_data();
    void memoryNeeded();
    void gauge_data();
    void gauge();
    void writingFlagHoldsDuringNestedLoop();
    void writingFlagClearedOnEveryWayOut_data();
    void writingFlagClearedOnEveryWayOut();
};

void TestWriter::exactImage()
{
    const QMap<QString, QByteArray> expected = Expected();
    QVERIFY(!expected.isEmpty());

    CSaWindowRig rig;
    BuildShow(rig);
    const CSaWindowRig::CUnit usb = rig.AddUnit(CDevice::LinkUsb, 2);
    const CSaWindowRig::CUnit net = rig.AddUnit(CDevice::LinkNetwork, 2, true, true);
    // A universe and a channel count for port 2 are what make this unit take twice the step
    // records. They are set before the window is made, so it opens with both ports configured.
    net.pDevice->pSaConfig->nUniverse2 = 1;
    net.pDevice->pSaConfig->nChannels2 = 16;
    const CSaWindowRig::CUnit class1 = rig.AddUnit(CDevice::LinkUsb, 1);
    const CSaWindowRig::CUnit plain = rig.AddUnit(CDevice::LinkUsb, 2, false);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    // The second class-2 master is shown as a slave.
    QCOMPARE(net.pDevice->pSaConfig->nMode, 1);
    // Whatever was exchanged while the window was being made must go, because the code lists below
    // have to start with CodeReadMemory, and the splash texts are looked up by their position in
    // the call list.
    for (const CSaWindowRig::CUnit &unit : rig.units)
        unit.pEngine->ClearLog();
    rig.main.host.Reset();

    pWnd->ApplyScenes();
    QVERIFY(!pWnd->IsWriting());
    QVERIFY(rig.prompts.Questions().isEmpty());

    // The unit added without stand-alone support gets no command at all, not even the memory read.
    QCOMPARE(CSaWindowRig::Codes(usb), WriteCodes(true, false, {2, 1}));
    QCOMPARE(CSaWindowRig::Codes(net), WriteCodes(true, true, {4, 2}));
    QCOMPARE(CSaWindowRig::Codes(class1), WriteCodes(false, false, {2, 1}));
    QVERIFY(CSaWindowRig::Codes(plain).isEmpty());
    for (const CSaWindowRig::CUnit &unit : {usb, net, class1}) {
        QCOMPARE(unit.pState->nBegins, 1);
        QCOMPARE(unit.pState->nEnds, 1);
    }

    // Comparing as hex text makes a mismatch readable in the test output. Both class 2 units share
    // the same pairs, but the USB one takes a bitmap where the network one takes a class map;
    // class 1 gets neither.
    QCOMPARE(usb.pState->baHeader.toHex(), expected.value("header.usb2").toHex());
    QCOMPARE(net.pState->baHeader.toHex(), expected.value("header.net2").toHex());
    QCOMPARE(class1.pState->baHeader.toHex(), expected.value("header.usb1").toHex());
    QCOMPARE(usb.pState->baBitmap.toHex(), expected.value("bitmap").toHex());
    QCOMPARE(net.pState->baClassMap.toHex(), expected.value("classmap").toHex());
    QCOMPARE(usb.pState->baPairs.toHex(), expected.value("pairs").toHex());
    QCOMPARE(net.pState->baPairs.toHex(), expected.value("pairs").toHex());
    QVERIFY(class1.pState->baBitmap.isEmpty() && class1.pState->baPairs.isEmpty());

    // Only the scene headers depend on the link, hence the name suffix. Options and port 1 steps
    // must be the same bytes on all three units. Three steps give 3 records on one port and 6 on
    // two.
    for (const CSaWindowRig::CUnit &unit : {usb, class1, net}) {
        const bool bNet = unit.pDevice == net.pDevice;
        const QString strLink = bNet ? QStringLiteral(".net") : QStringLiteral(".usb");
        QCOMPARE(unit.pState->sceneHeaders.size(), 2);
        QCOMPARE(unit.pState->sceneHeaders.value(1).toHex(), expected.value("scene1" + strLink).toHex());
        QCOMPARE(unit.pState->sceneHeaders.value(2).toHex(), expected.value("scene2" + strLink).toHex());
        QCOMPARE(unit.pState->sceneOptions.value(1).toHex(), expected.value("options1").toHex());
        QCOMPARE(unit.pState->sceneOptions.value(2).toHex(), expected.value("options2").toHex());
        QCOMPARE(Step(unit, 0, 1, 0).toHex(), expected.value("step1.0").toHex());
        QCOMPARE(Step(unit, 0, 1, 1).toHex(), expected.value("step1.1").toHex());
        QCOMPARE(Step(unit, 0, 2, 0).toHex(), expected.value("step2.0").toHex());
        QCOMPARE(unit.pState->steps.size(), bNet ? 6 : 3);
    }
    QCOMPARE(Step(net, 1, 1, 0).toHex(), expected.value("port2.step1.0").toHex());
    QCOMPARE(Step(net, 1, 1, 1).toHex(), expected.value("port2.step1.1").toHex());
    QCOMPARE(Step(net, 1, 2, 0).toHex(), expected.value("port2.step2.0").toHex());

    // The splash follows the write and closes at its end; the device number
    // is the manager's list position.
    const QStringList names = rig.main.host.Names();
    // One opening message plus one for each scene on each written unit: 1 + 3 x 2 = 7. Calls 1 and
    // 2 are therefore the two scenes of device 1, and call 3 is the first scene of device 2. Scene
    // names are cut to ten characters, so "Chase sequence long" shows as "Chase sequ...".
    QCOMPARE(names.count(QStringLiteral("ShowSplashMessage")), 7);
    QCOMPARE(names.last(), QStringLiteral("CloseSplash"));
    QCOMPARE(rig.main.host.calls.at(0).args.value(0).toString(), QStringLiteral("Writting Memory..."));
    QCOMPARE(rig.main.host.calls.at(2).args.value(0).toString(),
             QStringLiteral("Writting Scene 'Chase sequ...' in Device #1"));
    QCOMPARE(rig.main.host.calls.at(3).args.value(0).toString(), QStringLiteral("Writting Scene 'Intro' in Device #2"));
}

void TestWriter::noMemoryScene()
{
    CSaWindowRig rig;
    rig.Scene(QStringLiteral("Out"), false, 2);
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    QVERIFY(Save(rig, pWnd));
    const CSimDeviceState &state = *first.pState;
    // With nothing to store, the unit is still written: header byte 1, the number of scenes, is 0,
    // the bitmap and pairs go out at full size, and the write is ended properly.
    QCOMPARE(state.baHeader.at(1), char(0));
    QCOMPARE(state.baBitmap.size(), 64);
    QCOMPARE(state.baPairs.size(), 512);
    QVERIFY(state.sceneHeaders.isEmpty());
    QCOMPARE(state.nEnds, 1);
    QVERIFY(EndsMatchBegins(rig));
}

void TestWriter::scenes300OnClass2()
{
    CSaWindowRig rig;
    for (int i = 0; i < 300; ++i)
        rig.Scene(QStringLiteral("S%1").arg(i), true, 1);
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2);
    // Room for the whole show, so that the limit met here is the number of scenes and not the
    // memory. That number is a single header byte: of 300 scenes the first 255 are sent and the
    // other 45 left out. The quint8 casts are needed because 255 held in a signed char would
    // compare as -1.
    first.pState->nMemorySize = 0x100000;
    CStandAloneWnd *pWnd = rig.MakeWindow();
    QVERIFY(Save(rig, pWnd));
    QCOMPARE(quint8(first.pState->baHeader.at(1)), quint8(255));
    QCOMPARE(CountOf(CSaWindowRig::Codes(first), CodeScene), 255);
    QCOMPARE(CountOf(CSaWindowRig::Codes(first), CodeStep), 255);
    QCOMPARE(first.pState->nEnds, 1);
    QVERIFY(EndsMatchBegins(rig));
}

void TestWriter::steps5000()
{
    CSaWindowRig rig;
    rig.Scene(QStringLiteral("Long"), true, 5000);
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    QVERIFY(Save(rig, pWnd));
    // Bytes 6 and 7 of the scene header hold the number of steps, high byte first: 0x1000 is 4096.
    // The count in the header must match the step records sent, so both stop there and 904 of the
    // 5000 steps are dropped.
    QCOMPARE(first.pState->sceneHeaders.value(1).mid(6, 2).toHex(), QByteArray("1000"));
    QCOMPARE(CountOf(CSaWindowRig::Codes(first), CodeStep), 4096);
    // The memory figure must follow the capped count as well, not the 5000 steps in the show. The
    // -1 stands for a port 2 that is not in use.
    QList<int> counts{4096};
    QCOMPARE(first.pDevice->pSaConfig->nMemoryNeeded,
             quint32(rig.devices.pManager->ComputeSaMemoryNeeded(first.pDevice, 16, -1, counts)));
    QVERIFY(EndsMatchBegins(rig));
}

// Fades and loops of the first scene as its records carry them (0: as built).
void TestWriter::firstSceneTimes_data()
{
    QTest::addColumn<int>("stepFade");
    QTest::addColumn<int>("sceneFade");
    QTest::addColumn<int>("loops");
    QTest::addColumn<bool>("stepRecord"); // else the scene header
    QTest::addColumn<int>("from");
    QTest::addColumn<QByteArray>("bytes");
    const auto hex = [](const char *p) { return QByteArray::fromHex(p); };
    // Times are sent in units of 40 ms, high byte first. The step's wait of 1000 ms becomes 25, or
    // 0x0019. A fade of 3000000 ms would be 75000 units, too many for two bytes, and is held at
    // 0xFBF4, or 64500. The 100 ms scene fade is 2.5 units and is rounded down to 2. The loop
    // count has one byte, so 300 becomes 255.
    QTest::newRow("step fade 3000000 ms") << 3000000 << 0 << 0 << true << 0 << hex("fbf40019");
    QTest::newRow("scene fade 100 ms") << 0 << 100 << 0 << false << 1 << hex("0002");
    QTest::newRow("scene fade 3000000 ms") << 0 << 3000000 << 0 << false << 1 << hex("fbf4");
    QTest::newRow("loop 300") << 0 << 0 << 300 << false << 3 << hex("ff");
}

void TestWriter::firstSceneTimes()
{
    QFETCH(int, stepFade);
    QFETCH(int, sceneFade);
    QFETCH(int, loops);
    QFETCH(bool, stepRecord);
    QFETCH(int, from);
    QFETCH(QByteArray, bytes);
    CSaWindowRig rig;
    CScene *pFirst = TwoScenes(rig);
    pFirst->Steps().first()->SetFade(stepFade);
    pFirst->SetSceneFade(sceneFade);
    pFirst->SetLoops(loops);
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    QVERIFY(Save(rig, pWnd));
    const CSimDeviceState &state = *first.pState;
    // The row names the record and the offset, and the length of its expected bytes says how much
    // to compare. The rest of the record is left to exactImage().
    const QByteArray record =
        stepRecord ? state.steps.value(CSimDeviceState::StepKey(0, 1, 0)) : state.sceneHeaders.value(1);
    QCOMPARE(record.mid(from, bytes.size()).toHex(), bytes.toHex());
    QVERIFY(EndsMatchBegins(rig));
}

// The first scene's triggers in its options record: the trigger byte
// (button flag and contact), and the start date and time.
void TestWriter::firstSceneTriggers_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("contact");
    QTest::addColumn<bool>("triggerModel");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("from");
    QTest::addColumn<QByteArray>("bytes");
    const auto hex = [](const char *p) { return QByteArray::fromHex(p); };
    // Bit 0x40 marks a button, whichever one it is, and the low bits hold the contact counted from
    // 1, with 0 for none. Contact 0 with a button is thus 0x40 + 1 = 0x41. Contact 20 is 21, or
    // 0x15, on the trigger model; on another model it is dropped and only the button's 0x40
    // remains.
    QTest::newRow("button 3 contact 0") << 3 << 0 << false << QDateTime() << 0 << hex("41");
    QTest::newRow("no button, no contact") << -1 << -1 << false << QDateTime() << 0 << hex("00");
    QTest::newRow("trigger model contact 20") << -1 << 20 << true << QDateTime() << 0 << hex("15");
    QTest::newRow("contact 20 elsewhere with button 3") << 3 << 20 << false << QDateTime() << 0 << hex("40");
    // The last three bytes are the day counted from 0, the hour and the minute: the 10th at 10:05
    // gives 09 0a 05. The low half of the first byte is the month, also from 0, so March is 2.
    QTest::newRow("start date in 2027") << -1 << -1 << false << QDateTime(QDate(2027, 3, 10), QTime(10, 5)) << 4
                                        << hex("12090a05");
}

void TestWriter::firstSceneTriggers()
{
    QFETCH(int, button);
    QFETCH(int, contact);
    QFETCH(bool, triggerModel);
    QFETCH(QDateTime, start);
    QFETCH(int, from);
    QFETCH(QByteArray, bytes);
    CSaWindowRig rig;
    CScene *pFirst = TwoScenes(rig);
    pFirst->trigger.nButton = button;
    pFirst->trigger.nContact = contact;
    // An invalid QDateTime in a row means no start date, and the trigger's own start fields are
    // then left as built.
    if (start.isValid()) {
        pFirst->trigger.bStartEnabled = true;
        pFirst->trigger.startDate = start.date();
        pFirst->trigger.startTime = start.time();
    }
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2);
    if (triggerModel)
        first.pDevice->strModel = QStringLiteral("GD 512 TRIG");
    CStandAloneWnd *pWnd = rig.MakeWindow();
    QVERIFY(Save(rig, pWnd));
    QCOMPARE(first.pState->sceneOptions.value(1).mid(from, bytes.size()).toHex(), bytes.toHex());
    QVERIFY(EndsMatchBegins(rig));
}

void TestWriter::jumpAndStartScene70OnClass1()
{
    CSaWindowRig rig;
    CShow &show = rig.rig.show;
    for (int i = 0; i < 70; ++i)
        rig.Scene(QStringLiteral("S%1").arg(i), true, 1);
    // Jump target and start scene are both number 70, beyond the 64 scenes a class 1 unit takes.
    // Neither may reach the unit as a number it has no scene for: the jump is sent as 0, for none,
    // and the start falls back to scene 1.
    show.scenes.first()->SetJump(show.scenes.first()->AutoJump(), show.scenes.last(), show.scenes.first()->JumpIndex());
    show.pDefaultStartScene = show.scenes.last();
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 1);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    QVERIFY(Save(rig, pWnd));
    const CSimDeviceState &state = *first.pState;
    QCOMPARE(int(state.baHeader.at(1)), 64);
    QCOMPARE(int(state.baHeader.at(2)), 1);
    QCOMPARE(int(state.sceneHeaders.value(1).at(4)), 0);
    QCOMPARE(state.sceneHeaders.size(), 64);
    // The window's own start number stays.
    QCOMPARE(rig.devices.pManager->SaScratch().header.nStartScene, 70);
    QVERIFY(EndsMatchBegins(rig));
}

void TestWriter::port1OnUniverse2()
{
    CSaWindowRig rig;
    TwoScenes(rig);
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    // Universe 2 exists but gives the maps nothing to describe, so they are all zeros at full size
    // and the write still succeeds. A universe past the count, as in errorStopsWrite(), ends in an
    // error instead.
    first.pDevice->pSaConfig->nUniverse1 = 2;
    QVERIFY(Save(rig, pWnd));
    QCOMPARE(first.pState->baBitmap, QByteArray(64, '\0'));
    QCOMPARE(first.pState->baPairs, QByteArray(512, '\0'));
    QVERIFY(EndsMatchBegins(rig));
}

// Slaves are numbered from 1 around the master, which keeps 0.
void TestWriter::twoSlavesAndMaster()
{
    CSaWindowRig rig;
    TwoScenes(rig);
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2);
    const QList<CSaWindowRig::CUnit> more{rig.AddUnit(CDevice::LinkUsb, 2), rig.AddUnit(CDevice::LinkUsb, 2)};
    CStandAloneWnd *pWnd = rig.MakeWindow();
    // The modes are set after the window is made, because opening it turns a second class 2 master
    // into a slave, as exactImage() shows. Mode 0 is the master and 1 a slave; the number lands in
    // header byte 4, so the units in list order carry 1, 0 and 2.
    first.pDevice->pSaConfig->nMode = 1;
    more.at(0).pDevice->pSaConfig->nMode = 0;
    more.at(1).pDevice->pSaConfig->nMode = 1;
    QVERIFY(Save(rig, pWnd));
    QCOMPARE(int(first.pState->baHeader.at(4)), 1);
    QCOMPARE(int(more.at(0).pState->baHeader.at(4)), 0);
    QCOMPARE(int(more.at(1).pState->baHeader.at(4)), 2);
    QCOMPARE(quint8(more.at(1).pState->baHeader.at(3)) & 0x10, 0x10);
    QVERIFY(EndsMatchBegins(rig));
}

// A unit that refuses to begin is left alone; the others are written.
void TestWriter::unitRefusingBegin()
{
    CSaWindowRig rig;
    TwoScenes(rig);
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2);
    const CSaWindowRig::CUnit other = rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    // Refusing only the begin command lets the memory read through, so the unit passes the size
    // check and fails exactly where a write starts. No end may follow a begin that was refused,
    // and the user gets neither a question nor the error pause.
    first.pState->refuse = [](const CSimDeviceEngine::CCommand &c) { return c.At(20) == CodeBegin; };
    QVERIFY(Save(rig, pWnd));
    const CSimDeviceState &state = *first.pState;
    QCOMPARE(state.nBegins, 0);
    QCOMPARE(state.nEnds, 0);
    QVERIFY(state.baHeader.isEmpty());
    QCOMPARE(other.pState->nEnds, 1);
    QCOMPARE(other.pState->sceneHeaders.size(), 2);
    QVERIFY(rig.prompts.Questions().isEmpty());
    QVERIFY(!rig.main.host.Names().contains(QStringLiteral("Pause")));
}

// In/out 2 chosen in the Device group: port 2 writes 512 channels.
void TestWriter::inOut2WithPort2()
{
    CSaWindowRig rig;
    TwoScenes(rig);
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2, true, true);
    CSaConfig &config = *first.pDevice->pSaConfig;
    CStandAloneWnd *pWnd = rig.MakeWindow();
    // The unit must be selected first, since the combo box acts on the device shown in the group.
    // Choosing the entry sets 512 channels for port 2, but the port is only written once it also
    // has a universe, given below.
    rig.ClickDevice(0);
    pWnd->IOConfigCombo()->setCurrentIndex(2);
    config.nUniverse2 = 1;
    QVERIFY(Save(rig, pWnd));
    const CSimDeviceState &state = *first.pState;
    QCOMPARE(config.nChannels2, 512);
    QCOMPARE(quint8(state.baHeader.at(0)) & 0x0F, 13);
    // A step record is four bytes of fade and wait followed by one byte for each channel: 4 + 512
    // = 516. The second key is the last step of "Two", which shows that the size holds to the end
    // of the write.
    QCOMPARE(state.steps.value(CSimDeviceState::StepKey(1, 1, 0)).size(), 516);
    QCOMPARE(state.steps.value(CSimDeviceState::StepKey(1, 2, 1)).size(), 516);
    QList<int> counts{1, 2};
    QCOMPARE(config.nMemoryNeeded,
             quint32(rig.devices.pManager->ComputeSaMemoryNeeded(first.pDevice, 16, 512, counts)));
    QVERIFY(EndsMatchBegins(rig));
}

void TestWriter::port2UniversePastCount()
{
    CSaWindowRig rig;
    TwoScenes(rig);
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2, true, true);
    CSaConfig &config = *first.pDevice->pSaConfig;
    CStandAloneWnd *pWnd = rig.MakeWindow();
    // A port 2 universe that doesn't exist switches the port off instead of failing the write,
    // unlike the same value on port 1. The low half of header byte 0 is 0, only the 1 + 2 steps of
    // port 1 are sent, and the memory figure ignores the 16 channels set here.
    config.nUniverse2 = 7;
    config.nChannels2 = 16;
    QVERIFY(Save(rig, pWnd));
    QCOMPARE(quint8(first.pState->baHeader.at(0)) & 0x0F, 0);
    QCOMPARE(first.pState->steps.size(), 3);
    QList<int> counts{1, 2};
    QCOMPARE(config.nMemoryNeeded, quint32(rig.devices.pManager->ComputeSaMemoryNeeded(first.pDevice, 16, -1, counts)));
    QVERIFY(EndsMatchBegins(rig));
}

// A failure halfway ends the write on the unit, says so on the splash and
// leaves the next unit unwritten.
void TestWriter::errorStopsWrite_data()
{
    QTest::addColumn<bool>("refusedStep"); // else port 1 on a universe past the count
    QTest::newRow("port 1 universe past the count") << false;
    QTest::newRow("a refused step") << true;
}

void TestWriter::errorStopsWrite()
{
    QFETCH(bool, refusedStep);
    CSaWindowRig rig;
    TwoScenes(rig);
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, 2);
    QList<CSaWindowRig::CUnit> more;
    if (refusedStep)
        more << rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    // Both cases fail after the unit has begun, which is why an end is required: nBegins and nEnds
    // must both be 1, with no step stored. The second unit exists only in the refused step case,
    // to show that the write doesn't go on to it.
    if (refusedStep)
        first.pState->refuse = [](const CSimDeviceEngine::CCommand &c) { return c.At(20) == CodeStep; };
    else
        first.pDevice->pSaConfig->nUniverse1 = 7;
    QVERIFY(Save(rig, pWnd));
    const CSimDeviceState &state = *first.pState;
    const QStringList calls = rig.main.host.Names();
    QCOMPARE(state.nBegins, 1);
    QCOMPARE(state.nEnds, 1);
    QVERIFY(state.steps.isEmpty());
    // Checked before Last() is asked for the call. The error text has to be the last splash
    // message, held by the pause, before the splash closes.
    QVERIFY(calls.contains(QStringLiteral("Pause")));
    QCOMPARE(rig.main.host.Last(QStringLiteral("Pause")).args.value(0).toInt(), 2000);
    QCOMPARE(rig.main.host.Last(QStringLiteral("ShowSplashMessage")).args.value(0).toString(),
             QStringLiteral("!! Error while writting memory !!"));
    QCOMPARE(calls.last(), QStringLiteral("CloseSplash"));
    if (refusedStep) {
        QCOMPARE(more.at(0).pState->nBegins, 0);
        QVERIFY(more.at(0).pState->baHeader.isEmpty());
    }
    QVERIFY(EndsMatchBegins(rig));
}

// One unit without room: nothing is written anywhere and the user is told.
void TestWriter::oneUnitTooSmall()
{
    CSaWindowRig rig;
    TwoScenes(rig);
    rig.AddUnit(CDevice::LinkUsb, 2);
    const CSaWindowRig::CUnit small = rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    // Changed after the window was made, so the save has to read the size again to notice it. The
    // unit with enough room comes first in the list and must stay untouched too: all sizes are
    // checked before any unit begins.
    small.pState->nMemorySize = 100;
    // The answer is prepared before saving because the message box opens inside the call and would
    // otherwise wait for a user.
    rig.prompts.AnswerMessage(QStringLiteral("Warning"), QMessageBox::Ok);
    QVERIFY(Save(rig, pWnd));
    QCOMPARE(rig.prompts.Questions().size(), 1);
    QCOMPARE(rig.prompts.Questions().first().strText, QStringLiteral("Not enough memory to write the entire show"));
    for (const CSaWindowRig::CUnit &unit : rig.units) {
        QCOMPARE(unit.pState->nBegins, 0);
        QVERIFY(unit.pState->baHeader.isEmpty());
    }
    QVERIFY(!rig.main.host.Names().contains(QStringLiteral("ShowSplashMessage")));
    QVERIFY(pWnd->SaveButton()->isEnabled());
}

void TestWriter::memoryNeeded_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<quint32>("needed");
    // The totals are fixed numbers here, while other tests compare with what
    // ComputeSaMemoryNeeded() returns and so would not notice a change in the formula itself.
    QTest::newRow("class 2, 64 channels, one scene of 10 steps") << 2 << 64 << QList<int>{10} << quint32(5120);
    QTest::newRow("class 1, 32 channels, scenes of 3 and 300 steps") << 1 << 32 << QList<int>{3, 300} << quint32(9408);
}

void TestWriter::memoryNeeded()
{
    QFETCH(int, deviceClass);
    QFETCH(int, channels);
    QFETCH(QList<int>, steps);
    QFETCH(quint32, needed);

    CSaWindowRig rig;
    for (int i = 0; i < steps.size(); ++i)
        rig.Scene(QStringLiteral("S%1").arg(i), true, steps.at(i));
    // Its 7 steps must not be counted, as the scene is out of memory.
    rig.Scene(QStringLiteral("Out"), false, 7);
    const CSaWindowRig::CUnit unit = rig.AddUnit(CDevice::LinkUsb, deviceClass);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    unit.pDevice->pSaConfig->nChannels1 = channels;
    pWnd->ComputeMemoryNeeded(unit.pDevice);
    QCOMPARE(unit.pDevice->pSaConfig->nMemoryNeeded, needed);
}

void TestWriter::gauge_data()
{
    QTest::addColumn<int>("percentTimes10");
    QTest::addColumn<int>("shown");
    // Percentages are given in tenths so that 0.4 % fits an int. Any use above zero shows at least
    // 1, so a small show doesn't look like an empty memory, and a show that doesn't fit stops at
    // 100.
    QTest::newRow("3 %") << 30 << 3;
    QTest::newRow("0.4 %") << 4 << 1;
    QTest::newRow("over the size") << 1010 << 100;
}

void TestWriter::gauge()
{
    QFETCH(int, percentTimes10);
    QFETCH(int, shown);

    CSaWindowRig rig;
    rig.Scene(QStringLiteral("S"), true, 10);
    const CSaWindowRig::CUnit unit = rig.AddUnit(CDevice::LinkUsb, 2);
    unit.pDevice->pSaConfig->nChannels1 = 64;
    CStandAloneWnd *pWnd = rig.MakeWindow();
    // 5120 bytes needed.
    unit.pDevice->pSaConfig->nMemorySize = quint32(5120 * 1000 / percentTimes10);
    pWnd->UpdateMemoryGauge(unit.pDevice);
    QCOMPARE(pWnd->MemoryGauge()->value(), shown);
    // Without a known size the gauge shows nothing.
    unit.pDevice->pSaConfig->nMemorySize = 0;
    pWnd->UpdateMemoryGauge(unit.pDevice);
    QCOMPARE(pWnd->MemoryGauge()->value(), 0);
}

void TestWriter::writingFlagHoldsDuringNestedLoop()
{
    IoSetLoopbackOnly(true);
    CNetRig net(1);
    QVERIFY(net.IsReady());
    QVERIFY(net.OpenSocket());
    const QList<CDevice *> opened = net.DiscoverAndOpen();
    QCOMPARE(opened.size(), 1);
    CDevice *pDevice = opened.first();
    pDevice->nClass = 2;
    pDevice->bStandAlone = true;
    net.Manager().StartDevice(pDevice, true);
    pDevice->pSaConfig->nUniverse1 = 0;
    CSimDeviceState state(net.Sim(0).Engine());

    CEngineRig engine;
    CRecordingMainWindow main(&net.Manager());
    main.AttachTo(engine.show);
    CScriptedPrompts prompts;
    CFixture *pDimmer = engine.builder.Patch(engine.builder.Profile(QStringLiteral("7")), 0, 0);
    engine.builder.Finish();
    CScene *pScene = engine.Scene(QStringLiteral("One"));
    pScene->SetInMemory(true);
    engine.Step(pScene, 0, 1000, {{pDimmer, {9}}});

    CStandAloneWnd wnd(net.Manager());
    net.Sim(0).Engine().ClearLog();
    bool bRan = false;
    bool bWritingSeen = false;
    int nLogged = -1;
    // Queued before the write starts and run by the event loop that the write spins while it waits
    // for the unit. No other loop runs between here and the check of bRan, so the callback can
    // only have fired in the middle of ApplyScenes(), where a user's second press would land.
    QTimer::singleShot(0, &wnd, [&]() {
        bRan = true;
        bWritingSeen = wnd.IsWriting();
        nLogged = int(net.Sim(0).Engine().Log().size());
        wnd.ApplyScenes();
        // The second press sent nothing.
        nLogged = int(net.Sim(0).Engine().Log().size()) - nLogged;
    });
    wnd.ApplyScenes();
    QVERIFY(bRan);
    QVERIFY(bWritingSeen);
    QCOMPARE(nLogged, 0);
    QVERIFY(!wnd.IsWriting());
    // One begin and one end: the second press neither started another write nor broke the one
    // under way.
    QCOMPARE(state.nBegins, 1);
    QCOMPARE(state.nEnds, 1);
    QCOMPARE(state.sceneHeaders.size(), 1);
}

void TestWriter::writingFlagClearedOnEveryWayOut_data()
{
    QTest::addColumn<bool>("tooSmall");
    QTest::addColumn<int>("refusedCode");
    // Code 0 matches none of the commands, so in this row the refuse callback lets everything pass
    // and only the small memory stops the write.
    QTest::newRow("refused for memory") << true << 0;
    QTest::newRow("aborted at the header") << false << int(CodeHeader);
    QTest::newRow("begin refused") << false << int(CodeBegin);
}

void TestWriter::writingFlagClearedOnEveryWayOut()
{
    QFETCH(bool, tooSmall);
    QFETCH(int, refusedCode);

    CSaWindowRig rig;
    rig.Scene(QStringLiteral("S"), true, 2);
    const CSaWindowRig::CUnit unit = rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    if (tooSmall) {
        unit.pState->nMemorySize = 10;
        rig.prompts.AnswerMessage(QString(), QMessageBox::Ok);
    }
    unit.pState->refuse = [refusedCode](const CSimDeviceEngine::CCommand &c) { return c.At(20) == refusedCode; };
    pWnd->ApplyScenes();
    QVERIFY(!pWnd->IsWriting());
    QVERIFY(!pWnd->IsBusy());
    QVERIFY(pWnd->SaveButton()->isEnabled());
    // A second press writes again: nothing is left locked.
    unit.pState->refuse = nullptr;
    // Enough memory for every row, including the one that had 10 bytes. None of the first presses
    // got as far as a scene, so the one scene header found below must come from this second press.
    unit.pState->nMemorySize = 0x20000;
    pWnd->ApplyScenes();
    QCOMPARE(unit.pState->sceneHeaders.size(), 1);
}

QTEST_MAIN(TestWriter)
#include "tst_writer.moc"
