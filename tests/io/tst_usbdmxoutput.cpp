// DMX frames to simulated USB interfaces, the input bytes of polled frames,
// and the polling rhythm and frame plan the main window's tick follows.
#include <QtTest>

#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/dmxframeplan.h"
#include "io/dmxoutput.h"
#include "io/inputpolltimer.h"
#include "simdeviceengine.h"
#include "usbtestrig.h"

namespace {

// Product id under which these tests add and open their simulated interface.
constexpr int kStandAlone = 0x9321;

// Copies three bytes out of the manager's buffer, so a value already taken does not change when a
// later frame is answered.
QByteArray Inputs(CDeviceManager &manager)
{
    return QByteArray(reinterpret_cast<const char *>(manager.InputBytes()), 3);
}

// Writes a plan as one text, so a table row can state it whole. Ports count from 1 here and a
// question mark means the frame asks for input: port index 0 with universe 2 and input wanted
// becomes "p1:u2?". An empty plan gives an empty text.
QString PlanText(const CDmxFramePlan &plan)
{
    QStringList frames;
    for (int i = 0; i < plan.Count(); ++i) {
        const CDmxFramePlan::SFrame &frame = plan.Frame(i);
        frames
            << QStringLiteral("p%1:u%2%3").arg(frame.nPort + 1).arg(frame.nUniverse).arg(frame.bWantInput ? "?" : "");
    }
    return frames.join(' ');
}

} // namespace

// Qt Test runs the private slots in the order declared; a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class TestUsbDmxOutput : public QObject
{
    Q_OBJECT

private slots:
    void frameHeaderOnTheWire();
    void inputBytes_data();
    void inputBytes();
    void deviceWithoutLinkTakesFramesSilently();
    void badArgumentsSendNothing_data();
    void badArgumentsSendNothing();
    void polling_data();
    void polling();
};

void TestUsbDmxOutput::frameHeaderOnTheWire()
{
    CUsbTestRig rig;
    CDevice *pDevice = rig.AddAndOpen(kStandAlone, "SA000001", "GD SA");
    QVERIFY(pDevice);
    CSimUsbDevice *pSim = rig.SimOf(pDevice);
    // Opening already exchanged packets with the interface. Clearing the log makes index 0 the
    // first frame sent below.
    pSim->Engine().ClearLog();
    // The simulator keeps a running total that includes the opening, so the size of one frame is a
    // difference.
    const qint64 nBefore = pSim->nBytesWritten;
    QVERIFY(rig.SendFrame(pDevice, 1, false, 0xA5));
    // One write of the whole packet: 512 + 29 bytes.
    QCOMPARE(pSim->nBytesWritten - nBefore, qint64(541));
    QVERIFY(rig.SendFrame(pDevice, 0, true, 0x5A));
    const auto &log = pSim->Engine().Log();
    QCOMPARE(log.size(), 2);
    // Port byte = port + 1, class write, group 0x10 / 0x12, L = 512.
    QCOMPARE(int(log.at(0).At(12)), 2);
    QCOMPARE(int(log.at(0).At(13)), 0x20);
    QCOMPARE(int(log.at(0).At(14)), 0x10);
    QCOMPARE(log.at(0).baPayload, QByteArray(512, char(0xA5)));
    QCOMPARE(int(log.at(1).At(12)), 1);
    QCOMPARE(int(log.at(1).At(14)), 0x12);
    QCOMPARE(log.at(1).baPayload, QByteArray(512, char(0x5A)));
}

// A row describes the second of two polled frames; the first has already left 01 02 03 in the
// manager. That makes "previous bytes stay" different from "bytes were never set".
void TestUsbDmxOutput::inputBytes_data()
{
    QTest::addColumn<int>("nFailWrites");
    QTest::addColumn<int>("nShortLength"); // -1: full answer
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QByteArray>("baInputs");

    QTest::newRow("answered: the scripted bytes") << 0 << -1 << true << QByteArray("\x05\x06\x07", 3);
    QTest::newRow("failed frame: previous bytes stay") << 1 << -1 << false << QByteArray("\x01\x02\x03", 3);
    // The result is still true because the frame was written and answered. An answer stating two
    // bytes cannot fill three, so none of them is taken over.
    QTest::newRow("answer with L = 2: previous bytes stay") << 0 << 2 << true << QByteArray("\x01\x02\x03", 3);
}

void TestUsbDmxOutput::inputBytes()
{
    QFETCH(int, nFailWrites);
    QFETCH(int, nShortLength);
    QFETCH(bool, bResult);
    QFETCH(QByteArray, baInputs);

    CUsbTestRig rig;
    CDevice *pDevice = rig.AddAndOpen(kStandAlone, "SA000001", "GD SA");
    QVERIFY(pDevice);
    QVERIFY(pDevice->bInputReply);
    CSimUsbDevice *pSim = rig.SimOf(pDevice);
    pSim->Engine().SetInputBytes(QByteArray("\x01\x02\x03", 3));
    QVERIFY(rig.SendFrame(pDevice, 0, true));
    QCOMPARE(Inputs(rig.Manager()), QByteArray("\x01\x02\x03", 3));

    pSim->Engine().SetInputBytes(QByteArray("\x05\x06\x07", 3));
    // A row with -1 must not touch the spoil setting, or its answer would no longer be the full
    // one.
    if (nShortLength >= 0)
        pSim->Engine().SetSpoil(CSimDeviceEngine::SpoilShortLength, nShortLength);
    // Set only now, so that neither the opening nor the first frame uses up the failure.
    pSim->nFailWrites = nFailWrites;
    // The opening waits, and those sleeps are recorded too; without clearing them the check for no
    // pause would fail.
    rig.clock.ClearSleeps();
    QCOMPARE(rig.SendFrame(pDevice, 0, true), bResult);
    QCOMPARE(Inputs(rig.Manager()), baInputs);
    // An answered frame is still a frame: no pause behind it.
    QVERIFY(rig.clock.Sleeps().isEmpty());
}

void TestUsbDmxOutput::deviceWithoutLinkTakesFramesSilently()
{
    CUsbTestRig rig;
    CDevice *pOpen = rig.AddAndOpen(kStandAlone, "SA000001", "GD SA");
    QVERIFY(pOpen);
    rig.SimOf(pOpen)->Engine().SetInputBytes(QByteArray("\x04\x05\x06", 3));
    QVERIFY(rig.SendFrame(pOpen, 0, true));

    // A device without a link accepts frames as if sent. The open interface beside it shows that
    // nothing is diverted there: its write count and the input bytes it delivered both stay, even
    // though the first of these frames asks for input.
    CDevice none(CDevice::LinkNone);
    const int nWrites = rig.SimOf(pOpen)->nWrites;
    QVERIFY(rig.SendFrame(&none, 0, true));
    QVERIFY(rig.SendFrame(&none, 1, false));
    QCOMPARE(rig.SimOf(pOpen)->nWrites, nWrites);
    QCOMPARE(Inputs(rig.Manager()), QByteArray("\x04\x05\x06", 3));
}

// Valid ports are 0 and 1, so -1 and 2 are the nearest values outside the range.
void TestUsbDmxOutput::badArgumentsSendNothing_data()
{
    QTest::addColumn<int>("nPort");
    QTest::addColumn<bool>("bNullLevels");
    QTest::newRow("port -1") << -1 << false;
    QTest::newRow("port 2") << 2 << false;
    QTest::newRow("no levels") << 0 << true;
}

void TestUsbDmxOutput::badArgumentsSendNothing()
{
    QFETCH(int, nPort);
    QFETCH(bool, bNullLevels);
    CUsbTestRig rig;
    CDevice *pDevice = rig.AddAndOpen(kStandAlone, "SA000001", "GD SA");
    QVERIFY(pDevice);
    const int nWrites = rig.SimOf(pDevice)->nWrites;
    const unsigned char aucLevels[512] = {};
    QVERIFY(!CDmxOutput::SendDmxUniverse(rig.Manager(), pDevice, nPort, false, bNullLevels ? nullptr : aucLevels));
    QCOMPARE(rig.SimOf(pDevice)->nWrites, nWrites);
    // A refused argument is no write error, so the error count in nState does not rise.
    QCOMPARE(pDevice->nState, 0);
}

// One step adds 25 ms. Seven steps leave 175 ms without a poll; the eighth reaches 200 ms, polls
// and brings the count back to 0.
void TestUsbDmxOutput::polling_data()
{
    QTest::addColumn<bool>("bLive");
    QTest::addColumn<bool>("bTriggers");
    QTest::addColumn<int>("nSteps");
    QTest::addColumn<int>("nDirection1");
    QTest::addColumn<int>("nDirection2");
    QTest::addColumn<int>("nUniverse1");
    QTest::addColumn<int>("nUniverse2");
    QTest::addColumn<bool>("bInputReply");
    QTest::addColumn<bool>("bPolled");     // the last step polled
    QTest::addColumn<int>("nAccumulated"); // ms after the steps
    QTest::addColumn<QString>("strPlan");  // frames of the last step, 4 universes

    const int kOut = CDevice::DirectionOutput;
    const int kIn = CDevice::DirectionInput;
    const int kOff = CDevice::DirectionOff;
    QTest::newRow("live board closed") << false << true << 8 << kOut << kOut << 0 << 1 << true << false << 0
                                       << "p1:u0 p2:u1";
    QTest::newRow("triggers off") << true << false << 8 << kOut << kOut << 0 << 1 << true << false << 0
                                  << "p1:u0 p2:u1";
    QTest::newRow("seventh step") << true << true << 7 << kOut << kOut << 0 << 1 << true << false << 175
                                  << "p1:u0 p2:u1";
    // The universes differ from the port numbers, so a mix-up would show in the text. A due poll
    // puts the question on port 1 alone.
    QTest::newRow("eighth step polls port 1 only")
        << true << true << 8 << kOut << kOut << 2 << 3 << true << true << 0 << "p1:u2? p2:u3";
    QTest::newRow("sixteenth step polls again")
        << true << true << 16 << kOut << kOff << 0 << 1 << true << true << 0 << "p1:u0?";
    // The timer still reports a poll; it is the plan that drops the question for a device without
    // input reply.
    QTest::newRow("no input reply never asks")
        << true << true << 8 << kOut << kOut << 0 << 1 << false << true << 0 << "p1:u0 p2:u1";
    QTest::newRow("both ports input") << true << true << 8 << kIn << kIn << 0 << 1 << true << true << 0 << "";
    // Polling rides on the frame for port 1. With that port set to input there is no such frame,
    // and the one for port 2 does not take over the question.
    QTest::newRow("port 1 input, port 2 output never polls")
        << true << true << 8 << kIn << kOut << 0 << 1 << true << true << 0 << "p2:u1";
    // With four universes the valid numbers are 0 to 3. A port outside that range loses its frame
    // while the other port keeps its own.
    QTest::newRow("universe -1") << false << false << 1 << kOut << kOut << -1 << 1 << true << false << 0 << "p2:u1";
    QTest::newRow("universe = count") << false << false << 1 << kOut << kOut << 0 << 4 << true << false << 0 << "p1:u0";
    QTest::newRow("universe above count") << true << true << 8 << kOut << kOut << 7 << 9 << true << true << 0 << "";
}

void TestUsbDmxOutput::polling()
{
    QFETCH(bool, bLive);
    QFETCH(bool, bTriggers);
    QFETCH(int, nSteps);
    QFETCH(int, nDirection1);
    QFETCH(int, nDirection2);
    QFETCH(int, nUniverse1);
    QFETCH(int, nUniverse2);
    QFETCH(bool, bInputReply);
    QFETCH(bool, bPolled);
    QFETCH(int, nAccumulated);
    QFETCH(QString, strPlan);

    CInputPollTimer timer;
    bool bPoll = false;
    int nPolls = 0;
    for (int i = 0; i < nSteps; ++i) {
        // bPoll keeps the answer of the last step and nPolls counts them all, so a poll at a wrong
        // earlier step is noticed as well.
        bPoll = timer.Step(bLive, bTriggers);
        nPolls += bPoll ? 1 : 0;
    }
    QCOMPARE(bPoll, bPolled);
    // Whole-number division gives the polls expected: 7 / 8 is 0, 8 / 8 is 1 and 16 / 8 is 2.
    QCOMPARE(nPolls, (bLive && bTriggers) ? nSteps / 8 : 0);
    QCOMPARE(timer.AccumulatedMs(), nAccumulated);

    // The plan is worked out from the fields of the device, so nothing has to be opened for it.
    CDevice device(CDevice::LinkUsb);
    device.nDirection1 = nDirection1;
    device.nDirection2 = nDirection2;
    device.nUniverse1 = nUniverse1;
    device.nUniverse2 = nUniverse2;
    device.bPort2 = true;
    device.bInputReply = bInputReply;
    QCOMPARE(PlanText(CDmxFramePlan::Plan(device, 4, bPoll)), strPlan);
}

QTEST_GUILESS_MAIN(TestUsbDmxOutput)
#include "tst_usbdmxoutput.moc"
