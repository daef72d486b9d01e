/*
 * Hands raw bytes straight to the manager's parser and compares the text of the recorded signals
 * with a table of expected calls. The other two tests drive a manager that has no MIDI input, one
 * where Init was never called and one where Init is made to fail. Each test builds its own
 * manager, so no port, fault or recorded call carries over to the next.
 */
#include "io/midi/midimanager.h"

#include "midisignalrecorder.h"

#include <QSignalSpy>
#include <QTest>

// Message parsing and the states reachable without any MIDI system.
class TestMidi : public QObject
{
    Q_OBJECT

private slots:
    void parseMessage_data();
    void parseMessage();
    void withoutInputNothingHappens();
    void initFailureIsReported();
};

void TestMidi::parseMessage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("calls");

    auto row = [](const char *pName, const char *pHex, const QStringList &calls) {
        QTest::newRow(pName) << QByteArray::fromHex(pHex) << calls;
    };
    row("note on, velocity 0 is a note off", "903c00", {"noteOff(0,60,0)"});
    row("note on", "953c40", {"noteOn(5,60,64)"});
    row("note off keeps its velocity", "8f3c40", {"noteOff(15,60,64)"});
    row("poly key pressure", "a2407f", {"polyKeyPress(2,64,127)"});
    row("control change", "b00705", {"controlChange(0,7,5)"});
    row("program change", "c309", {"programChange(3,9)"});
    row("channel pressure", "de33", {"channelKeyPress(14,51)"});
    // The two data bytes carry 7 bits each, low part first, and 8192 is subtracted to centre the
    // result. So 00 40 gives 64 * 128 + 0 - 8192 = 0, and 7f 7f gives 16383 - 8192 = 8191.
    row("pitch wheel centre", "e50040", {"pitchWheel(5,0)"});
    row("pitch wheel top", "e07f7f", {"pitchWheel(0,8191)"});
    row("pitch wheel bottom", "e00000", {"pitchWheel(0,-8192)"});
    row("pitch wheel fine step", "e70140", {"pitchWheel(7,1)"});
    row("timing clock", "f8", {});
    row("system exclusive", "f0430001f7", {});
    row("active sensing", "fe", {});
    row("no status byte", "3c40", {});
    row("empty", "", {});
    row("control change too short", "b007", {});
    row("program change too short", "c0", {});
    row("note on too short", "903c", {});
    row("pitch wheel too short", "e000", {});
    // 0x90 has its top bit set, so it cannot be a velocity. The whole message is dropped rather
    // than read as velocity 144 or as the start of a new message.
    row("status byte where data belongs", "903c90", {});
    row("extra bytes are ignored", "c30940", {"programChange(3,9)"});
}

void TestMidi::parseMessage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, calls);

    CMidiManager manager;
    CMidiSignalRecorder recorder(&manager);
    // The calls are compared right after this returns, with no event loop in between, so the
    // parser has to emit its signals synchronously.
    manager.ParseMidiMessage(reinterpret_cast<const unsigned char *>(bytes.constData()), std::size_t(bytes.size()));
    QCOMPARE(recorder.m_calls, calls);
}

void TestMidi::withoutInputNothingHappens()
{
    // Init is deliberately not called, so each call below has to cope with a missing input:
    // queries give -1, 0 or an empty string, and opening or closing does nothing and reports no
    // error.
    CMidiManager manager(nullptr, CMidiManager::MidiApiJack);
    QSignalSpy errors(&manager, &CMidiManager::midiError);
    QVERIFY(!manager.HasInput());
    QCOMPARE(manager.GetOpenPort(), -1);
    manager.OpenPort(0);
    manager.ClosePort();
    QCOMPARE(manager.GetOpenPort(), -1);
    QVERIFY(!manager.IsCallbackSet());
    QCOMPARE(manager.GetPortCount(), 0);
    QCOMPARE(manager.GetPortName(0), QString());
    QCOMPARE(manager.GetPortName(-1), QString());
    QCOMPARE(errors.count(), 0);
    // A null pointer with a non-zero length must be tolerated. Nothing is compared afterwards;
    // returning normally is the whole check.
    manager.ParseMidiMessage(nullptr, 3);
}

void TestMidi::initFailureIsReported()
{
    CMidiManager manager(nullptr, CMidiManager::MidiApiJack);
    QSignalSpy errors(&manager, &CMidiManager::midiError);
    // The fault has to be set before Init, which is where the input gets created.
    manager.SetTestFault(CMidiManager::FaultOnCreate);
    QVERIFY(!manager.Init());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Error. Aborting"));
    QVERIFY(!errors.at(0).at(1).toString().isEmpty());
    // The third argument is true for a failed Init, which leaves the manager without an input.
    QCOMPARE(errors.at(0).at(2).toBool(), true);
    QVERIFY(!manager.HasInput());
    QCOMPARE(manager.GetPortCount(), 0);
    QCOMPARE(manager.GetOpenPort(), -1);
}

QTEST_GUILESS_MAIN(TestMidi)
#include "tst_midi.moc"
