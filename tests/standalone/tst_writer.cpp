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

enum Code {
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
    CEngineRig &engine = rig.rig;
    CScene *pIntro = engine.Scene(QStringLiteral("Intro"));
    engine.Step(pIntro, 400, 2000, {{rig.pRgb, {255, 128, 0}}, {rig.pDimmer, {200}}});
    engine.Step(pIntro, 0, 1000, {{rig.pPanTilt, {0x80, 0x40, 0x20, 0x10}}});
    CScene *pOff = engine.Scene(QStringLiteral("Off"));
    engine.Step(pOff, 0, 1000, {{rig.pDimmer, {1}}});
    CScene *pChase = engine.Scene(QStringLiteral("Chase sequence long"));
    engine.Step(pChase, 3000000, 100, {{rig.pCmy, {10, 20, 30}}, {rig.pColorDimmer, {77}}});
    CScene *pEmpty = engine.Scene(QStringLiteral("Empty"));
    pEmpty->bMemory = true;
    pIntro->bMemory = true;
    pChase->bMemory = true;

    pIntro->nSceneFade = 1000;
    pIntro->nLoops = 2;
    pIntro->pJumpTarget = pChase;
    pIntro->bAutoJump = true;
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
    for (CScene *pScene : engine.show.scenes)
        pScene->ComputeDurations();
}

QByteArray Step(const CSaWindowRig::CUnit &unit, int nPort, int nScene, int nStep)
{
    return unit.pState->steps.value(CSimDeviceState::StepKey(nPort, nScene, nStep));
}

int CountOf(const QList<int> &codes, int nCode)
{
    return int(codes.count(nCode));
}

// The codes of a whole write of nScenes scenes of the given step counts.
QList<int> WriteCodes(bool bClass2, bool bNetwork, const QList<int> &stepRecords)
{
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

} // namespace

class TestWriter : public QObject
{
    Q_OBJECT

private slots:
    void exactImage();
    void cases_data();
    void cases();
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
    net.pDevice->pSaConfig->nUniverse2 = 1;
    net.pDevice->pSaConfig->nChannels2 = 16;
    const CSaWindowRig::CUnit class1 = rig.AddUnit(CDevice::LinkUsb, 1);
    const CSaWindowRig::CUnit plain = rig.AddUnit(CDevice::LinkUsb, 2, false);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    // The second class-2 master is shown as a slave.
    QCOMPARE(net.pDevice->pSaConfig->nMode, 1);
    for (const CSaWindowRig::CUnit &unit : rig.units)
        unit.pEngine->ClearLog();
    rig.main.host.Reset();

    pWnd->ApplyScenes();
    QVERIFY(!pWnd->IsWriting());
    QVERIFY(rig.prompts.Questions().isEmpty());

    QCOMPARE(CSaWindowRig::Codes(usb), WriteCodes(true, false, {2, 1}));
    QCOMPARE(CSaWindowRig::Codes(net), WriteCodes(true, true, {4, 2}));
    QCOMPARE(CSaWindowRig::Codes(class1), WriteCodes(false, false, {2, 1}));
    QVERIFY(CSaWindowRig::Codes(plain).isEmpty());
    for (const CSaWindowRig::CUnit &unit : {usb, net, class1}) {
        QCOMPARE(unit.pState->nBegins, 1);
        QCOMPARE(unit.pState->nEnds, 1);
    }

    QCOMPARE(usb.pState->baHeader.toHex(), expected.value("header.usb2").toHex());
    QCOMPARE(net.pState->baHeader.toHex(), expected.value("header.net2").toHex());
    QCOMPARE(class1.pState->baHeader.toHex(), expected.value("header.usb1").toHex());
    QCOMPARE(usb.pState->baBitmap.toHex(), expected.value("bitmap").toHex());
    QCOMPARE(net.pState->baClassMap.toHex(), expected.value("classmap").toHex());
    QCOMPARE(usb.pState->baPairs.toHex(), expected.value("pairs").toHex());
    QCOMPARE(net.pState->baPairs.toHex(), expected.value("pairs").toHex());
    QVERIFY(class1.pState->baBitmap.isEmpty() && class1.pState->baPairs.isEmpty());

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
    QCOMPARE(names.count(QStringLiteral("ShowSplashMessage")), 7);
    QCOMPARE(names.last(), QStringLiteral("CloseSplash"));
    QCOMPARE(rig.main.host.calls.at(0).args.value(0).toString(), QStringLiteral("Writting Memory..."));
    QCOMPARE(rig.main.host.calls.at(2).args.value(0).toString(),
             QStringLiteral("Writting Scene 'Chase sequ...' in Device #1"));
    QCOMPARE(rig.main.host.calls.at(3).args.value(0).toString(), QStringLiteral("Writting Scene 'Intro' in Device #2"));
}

// One row per case: the show and devices it sets up, what the units must
// hold afterwards.
void TestWriter::cases_data()
{
    QTest::addColumn<QString>("kase");
    for (const char *pName :
         {"no memory scene", "300 scenes on class 2", "5000 steps", "step fade 3000000 ms", "scene fade 100 ms",
          "scene fade 3000000 ms", "loop 300", "jump and start scene 70 on class 1", "button 3 contact 0",
          "no button, no contact", "trigger model contact 20", "contact 20 elsewhere with button 3",
          "port 1 on universe 2", "two slaves and a master", "a unit refusing the begin", "in/out 2 with port 2",
          "port 2 universe past the count", "port 1 universe past the count", "one unit too small",
          "a refused step", "start date in 2027"})
        QTest::newRow(pName) << QString::fromLatin1(pName);
}

void TestWriter::cases()
{
    QFETCH(QString, kase);
    CSaWindowRig rig;
    CEngineRig &engine = rig.rig;
    const auto is = [&kase](const char *pName) { return kase == QLatin1String(pName); };

    // ---- the show
    CScene *pFirst = nullptr;
    if (is("no memory scene")) {
        rig.Scene(QStringLiteral("Out"), false, 2);
    } else if (is("300 scenes on class 2")) {
        for (int i = 0; i < 300; ++i)
            rig.Scene(QStringLiteral("S%1").arg(i), true, 1);
    } else if (is("5000 steps")) {
        pFirst = rig.Scene(QStringLiteral("Long"), true, 5000);
    } else if (is("jump and start scene 70 on class 1")) {
        for (int i = 0; i < 70; ++i)
            rig.Scene(QStringLiteral("S%1").arg(i), true, 1);
        pFirst = engine.show.scenes.first();
        pFirst->pJumpTarget = engine.show.scenes.last();
        engine.show.pDefaultStartScene = engine.show.scenes.last();
    } else {
        pFirst = rig.Scene(QStringLiteral("One"), true, 1, 0, 1000);
        rig.Scene(QStringLiteral("Two"), true, 2);
    }
    if (is("step fade 3000000 ms"))
        pFirst->steps.first()->nFade = 3000000;
    if (is("scene fade 100 ms"))
        pFirst->nSceneFade = 100;
    if (is("scene fade 3000000 ms"))
        pFirst->nSceneFade = 3000000;
    if (is("loop 300"))
        pFirst->nLoops = 300;
    if (is("button 3 contact 0") || is("contact 20 elsewhere with button 3")) {
        pFirst->trigger.nButton = 3;
        pFirst->trigger.nContact = is("button 3 contact 0") ? 0 : 20;
    }
    if (is("trigger model contact 20"))
        pFirst->trigger.nContact = 20;
    if (is("start date in 2027")) {
        pFirst->trigger.bStartEnabled = true;
        pFirst->trigger.startDate = QDate(2027, 3, 10);
        pFirst->trigger.startTime = QTime(10, 5);
    }

    // ---- the units
    const bool bClass1 = is("jump and start scene 70 on class 1");
    const CSaWindowRig::CUnit first = rig.AddUnit(CDevice::LinkUsb, bClass1 ? 1 : 2, true, is("in/out 2 with port 2")
                                                                                          || is("port 2 universe past the count"));
    QList<CSaWindowRig::CUnit> more;
    if (is("two slaves and a master") || is("a unit refusing the begin") || is("one unit too small")
        || is("a refused step")) {
        more << rig.AddUnit(CDevice::LinkUsb, 2);
        if (is("two slaves and a master"))
            more << rig.AddUnit(CDevice::LinkUsb, 2);
    }
    CSaConfig &config = *first.pDevice->pSaConfig;
    if (is("trigger model contact 20"))
        first.pDevice->strModel = QStringLiteral("GD 512 TRIG");
    if (is("300 scenes on class 2"))
        first.pState->nMemorySize = 0x100000;
    CStandAloneWnd *pWnd = rig.MakeWindow();
    if (is("port 1 on universe 2"))
        config.nUniverse1 = 2;
    if (is("in/out 2 with port 2")) {
        pWnd->OnDeviceChanged(pWnd->DeviceList()->item(0));
        pWnd->IOConfigCombo()->setCurrentIndex(2);
        config.nUniverse2 = 1;
    }
    if (is("port 2 universe past the count")) {
        config.nUniverse2 = 7;
        config.nChannels2 = 16;
    }
    if (is("port 1 universe past the count"))
        config.nUniverse1 = 7;
    if (is("two slaves and a master")) {
        config.nMode = 1;
        more.at(0).pDevice->pSaConfig->nMode = 0;
        more.at(1).pDevice->pSaConfig->nMode = 1;
    }
    if (is("a unit refusing the begin"))
        first.pState->refuse = [](const CSimDeviceEngine::CCommand &c) { return c.At(20) == CodeBegin; };
    if (is("a refused step"))
        first.pState->refuse = [](const CSimDeviceEngine::CCommand &c) { return c.At(20) == CodeStep; };
    if (is("one unit too small"))
        more.at(0).pState->nMemorySize = 100;
    if (is("one unit too small"))
        rig.prompts.AnswerMessage(QStringLiteral("Warning"), QMessageBox::Ok);
    rig.main.host.Reset();

    pWnd->ApplyScenes();
    QVERIFY(!pWnd->IsWriting());
    QVERIFY(!pWnd->IsBusy());
    const CSimDeviceState &state = *first.pState;
    const QByteArray header = state.baHeader;
    const QStringList calls = rig.main.host.Names();

    if (is("no memory scene")) {
        QCOMPARE(header.at(1), char(0));
        QCOMPARE(state.baBitmap.size(), 64);
        QCOMPARE(state.baPairs.size(), 512);
        QVERIFY(state.sceneHeaders.isEmpty());
        QCOMPARE(state.nEnds, 1);
    } else if (is("300 scenes on class 2")) {
        QCOMPARE(quint8(header.at(1)), quint8(255));
        QCOMPARE(CountOf(CSaWindowRig::Codes(first), CodeScene), 255);
        QCOMPARE(CountOf(CSaWindowRig::Codes(first), CodeStep), 255);
        QCOMPARE(state.nEnds, 1);
    } else if (is("5000 steps")) {
        QCOMPARE(state.sceneHeaders.value(1).mid(6, 2).toHex(), QByteArray("1000"));
        QCOMPARE(CountOf(CSaWindowRig::Codes(first), CodeStep), 4096);
        QList<int> counts{4096};
        QCOMPARE(config.nMemoryNeeded, quint32(rig.devices.pManager->ComputeSaMemoryNeeded(first.pDevice, 16, -1, counts)));
    } else if (is("step fade 3000000 ms")) {
        QCOMPARE(state.steps.value(CSimDeviceState::StepKey(0, 1, 0)).left(4).toHex(), QByteArray("fbf40019"));
    } else if (is("scene fade 100 ms")) {
        QCOMPARE(state.sceneHeaders.value(1).mid(1, 2).toHex(), QByteArray("0002"));
    } else if (is("scene fade 3000000 ms")) {
        QCOMPARE(state.sceneHeaders.value(1).mid(1, 2).toHex(), QByteArray("fbf4"));
    } else if (is("loop 300")) {
        QCOMPARE(quint8(state.sceneHeaders.value(1).at(3)), quint8(255));
    } else if (is("jump and start scene 70 on class 1")) {
        QCOMPARE(int(header.at(1)), 64);
        QCOMPARE(int(header.at(2)), 1);
        QCOMPARE(int(state.sceneHeaders.value(1).at(4)), 0);
        QCOMPARE(state.sceneHeaders.size(), 64);
        // The window's own start number stays.
        QCOMPARE(rig.devices.pManager->SaScratch().header.nStartScene, 70);
    } else if (is("button 3 contact 0")) {
        QCOMPARE(quint8(state.sceneOptions.value(1).at(0)), quint8(0x41));
    } else if (is("no button, no contact")) {
        QCOMPARE(quint8(state.sceneOptions.value(1).at(0)), quint8(0x00));
    } else if (is("trigger model contact 20")) {
        QCOMPARE(quint8(state.sceneOptions.value(1).at(0)), quint8(21));
    } else if (is("contact 20 elsewhere with button 3")) {
        QCOMPARE(quint8(state.sceneOptions.value(1).at(0)), quint8(0x40));
    } else if (is("port 1 on universe 2")) {
        QCOMPARE(state.baBitmap, QByteArray(64, '\0'));
        QCOMPARE(state.baPairs, QByteArray(512, '\0'));
    } else if (is("two slaves and a master")) {
        QCOMPARE(int(first.pState->baHeader.at(4)), 1);
        QCOMPARE(int(more.at(0).pState->baHeader.at(4)), 0);
        QCOMPARE(int(more.at(1).pState->baHeader.at(4)), 2);
        QCOMPARE(quint8(more.at(1).pState->baHeader.at(3)) & 0x10, 0x10);
    } else if (is("a unit refusing the begin")) {
        QCOMPARE(state.nBegins, 0);
        QCOMPARE(state.nEnds, 0);
        QVERIFY(state.baHeader.isEmpty());
        QCOMPARE(more.at(0).pState->nEnds, 1);
        QCOMPARE(more.at(0).pState->sceneHeaders.size(), 2);
        QVERIFY(rig.prompts.Questions().isEmpty());
        QVERIFY(!calls.contains(QStringLiteral("Pause")));
    } else if (is("in/out 2 with port 2")) {
        QCOMPARE(config.nChannels2, 512);
        QCOMPARE(quint8(header.at(0)) & 0x0F, 13);
        QCOMPARE(state.steps.value(CSimDeviceState::StepKey(1, 1, 0)).size(), 516);
        QCOMPARE(state.steps.value(CSimDeviceState::StepKey(1, 2, 1)).size(), 516);
        QList<int> counts{1, 2};
        QCOMPARE(config.nMemoryNeeded,
                 quint32(rig.devices.pManager->ComputeSaMemoryNeeded(first.pDevice, 16, 512, counts)));
    } else if (is("port 2 universe past the count")) {
        QCOMPARE(quint8(header.at(0)) & 0x0F, 0);
        QCOMPARE(state.steps.size(), 3);
        QList<int> counts{1, 2};
        QCOMPARE(config.nMemoryNeeded,
                 quint32(rig.devices.pManager->ComputeSaMemoryNeeded(first.pDevice, 16, -1, counts)));
    } else if (is("port 1 universe past the count") || is("a refused step")) {
        QCOMPARE(state.nBegins, 1);
        QCOMPARE(state.nEnds, 1);
        QVERIFY(state.steps.isEmpty());
        QVERIFY(calls.contains(QStringLiteral("Pause")));
        QCOMPARE(rig.main.host.Last(QStringLiteral("Pause")).args.value(0).toInt(), 2000);
        QCOMPARE(rig.main.host.Last(QStringLiteral("ShowSplashMessage")).args.value(0).toString(),
                 QStringLiteral("!! Error while writting memory !!"));
        QCOMPARE(calls.last(), QStringLiteral("CloseSplash"));
        if (is("a refused step")) {
            QCOMPARE(more.at(0).pState->nBegins, 0);
            QVERIFY(more.at(0).pState->baHeader.isEmpty());
        }
    } else if (is("one unit too small")) {
        QCOMPARE(rig.prompts.Questions().size(), 1);
        QCOMPARE(rig.prompts.Questions().first().strText, QStringLiteral("Not enough memory to write the entire show"));
        for (const CSaWindowRig::CUnit &unit : rig.units) {
            QCOMPARE(unit.pState->nBegins, 0);
            QVERIFY(unit.pState->baHeader.isEmpty());
        }
        QVERIFY(!calls.contains(QStringLiteral("ShowSplashMessage")));
        QVERIFY(pWnd->SaveButton()->isEnabled());
    } else if (is("start date in 2027")) {
        QCOMPARE(state.sceneOptions.value(1).mid(4, 4).toHex(), QByteArray("12090a05"));
    }
    if (!is("one unit too small") && !is("a unit refusing the begin")) {
        for (const CSaWindowRig::CUnit &unit : rig.units)
            QCOMPARE(unit.pState->nEnds, unit.pState->nBegins);
    }
}

void TestWriter::memoryNeeded_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<quint32>("needed");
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
    pScene->bMemory = true;
    engine.Step(pScene, 0, 1000, {{pDimmer, {9}}});

    CStandAloneWnd wnd(net.Manager());
    net.Sim(0).Engine().ClearLog();
    bool bRan = false;
    bool bWritingSeen = false;
    int nLogged = -1;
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
    QCOMPARE(state.nBegins, 1);
    QCOMPARE(state.nEnds, 1);
    QCOMPARE(state.sceneHeaders.size(), 1);
}

void TestWriter::writingFlagClearedOnEveryWayOut_data()
{
    QTest::addColumn<bool>("tooSmall");
    QTest::addColumn<int>("refusedCode");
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
    unit.pState->nMemorySize = 0x20000;
    pWnd->ApplyScenes();
    QCOMPARE(unit.pState->sceneHeaders.size(), 1);
}

QTEST_MAIN(TestWriter)
#include "tst_writer.moc"
