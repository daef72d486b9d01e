#include "io/midi/midimanager.h"

#include "jackserver.h"
#include "midisignalrecorder.h"

#include <RtMidi.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

// Real MIDI bytes from another JACK client, through RtMidi's JACK input, to
// slots on the GUI thread. Runs against the dummy JACK server that the test
// command starts; skips when no server answers.

class TestMidiJack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void messagesReachSlotsOnGuiThread();
    void portStates_data();
    void portStates();
    void failedInitReleasesTheOpenPort();
    void destroyWhileReceiving();
    void automaticChoiceFallsBackToJack();

private:
    // Sends raw bytes from our JACK output port.
    void Send(const QByteArray &bytes);
    // The dummy JACK server, run without real-time rights on a busy machine,
    // now and then drops or repeats an event between two clients. So a
    // message we wait for is sent again until it shows up; repeats are
    // folded when the calls are compared.
    bool Deliver(CMidiSignalRecorder &recorder, const QByteArray &bytes, const QString &strCall);
    // Sends a fresh marker until it arrives: the connection carries, and
    // everything sent before it has been handled.
    bool Flush(CMidiSignalRecorder &recorder);
    // Calls recorded from index nFrom, without markers and with repeats folded.
    static QStringList Received(const CMidiSignalRecorder &recorder, int nFrom);
    int FindOurPort(const CMidiManager &manager) const;

    bool m_bJack = false;
    std::unique_ptr<RtMidiOut> m_pOut;
    QString m_strClient;
    int m_nMarker = 0;
};

void TestMidiJack::initTestCase()
{
    m_bJack = JackServerRunning();
}

void TestMidiJack::init()
{
    if (!m_bJack)
        QSKIP(kNoJackServerText);
    static int nClient = 0;
    m_strClient = QStringLiteral("gd_midi_%1_%2").arg(QCoreApplication::applicationPid()).arg(++nClient);
    try {
        m_pOut = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, m_strClient.toStdString());
        m_pOut->openVirtualPort("source");
    } catch (const RtMidiError &error) {
        m_pOut.reset();
        QFAIL(error.getMessage().c_str());
    }
}

void TestMidiJack::cleanup()
{
    m_pOut.reset();
}

void TestMidiJack::Send(const QByteArray &bytes)
{
    m_pOut->sendMessage(reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()));
}

bool TestMidiJack::Deliver(CMidiSignalRecorder &recorder, const QByteArray &bytes, const QString &strCall)
{
    const int nFrom = recorder.m_calls.size();
    for (int nTry = 0; nTry < 40; ++nTry) {
        Send(bytes);
        for (int i = 0; i < 25; ++i) {
            if (recorder.m_calls.indexOf(strCall, nFrom) >= 0)
                return true;
            QTest::qWait(10);
        }
    }
    return false;
}

bool TestMidiJack::Flush(CMidiSignalRecorder &recorder)
{
    m_nMarker = (m_nMarker + 1) % 128;
    QByteArray marker = QByteArray::fromHex("bf7700");
    marker[2] = char(m_nMarker);
    return Deliver(recorder, marker, QStringLiteral("controlChange(15,119,%1)").arg(m_nMarker));
}

QStringList TestMidiJack::Received(const CMidiSignalRecorder &recorder, int nFrom)
{
    QStringList calls;
    for (int i = nFrom; i < recorder.m_calls.size(); ++i) {
        const QString &strCall = recorder.m_calls.at(i);
        if (strCall.startsWith(QLatin1String("controlChange(15,119,")))
            continue;
        if (calls.isEmpty() || calls.last() != strCall)
            calls << strCall;
    }
    return calls;
}

int TestMidiJack::FindOurPort(const CMidiManager &manager) const
{
    for (int i = 0; i < manager.GetPortCount(); ++i) {
        if (manager.GetPortName(i).startsWith(m_strClient + QLatin1Char(':')))
            return i;
    }
    return -1;
}

void TestMidiJack::messagesReachSlotsOnGuiThread()
{
    CMidiManager manager(nullptr, CMidiManager::MidiApiJack);
    CMidiSignalRecorder recorder(&manager);
    QSignalSpy errors(&manager, &CMidiManager::midiError);
    QVERIFY(manager.Init());
    const int nPort = FindOurPort(manager);
    QVERIFY2(nPort >= 0, qPrintable(manager.GetPortName(0)));
    manager.OpenPort(nPort);
    QCOMPARE(manager.GetOpenPort(), nPort);
    QVERIFY(Flush(recorder));

    // Our input shows up to other JACK clients under the names we give it.
    QStringList inputs;
    for (unsigned int i = 0; i < m_pOut->getPortCount(); ++i)
        inputs << QString::fromStdString(m_pOut->getPortName(i));
    QVERIFY2(!inputs.filter(QRegularExpression(QStringLiteral("^RtMidi Input Client(-\\d+)?:RtMidi Input$"))).isEmpty(),
             qPrintable(inputs.join(QLatin1String(", "))));

    // One message at a time, each awaited: the point is what our side makes
    // of every message, not how many JACK carries per cycle. The filtered
    // ones go right before one that is awaited, so anything they produced
    // would show up among the calls.
    const QList<QPair<const char *, QString>> steps{
        {"913c64", "noteOn(1,60,100)"},
        {"f8", QString()}, // timing clock: filtered
        {"813c00", "noteOff(1,60,0)"},
        {"f07d0102f7", QString()}, // system exclusive: filtered
        {"b2077f", "controlChange(2,7,127)"},
        {"c305", "programChange(3,5)"},
        {"fe", QString()}, // active sensing: filtered
        {"e40060", "pitchWheel(4,4096)"},
        {"9f4000", "noteOff(15,64,0)"}, // note on with velocity 0
    };
    const int nFrom = recorder.m_calls.size();
    QStringList expected;
    for (const auto &step : steps) {
        if (step.second.isEmpty()) {
            Send(QByteArray::fromHex(step.first));
            continue;
        }
        expected << step.second;
        QVERIFY2(Deliver(recorder, QByteArray::fromHex(step.first), step.second), qPrintable(step.second));
    }
    QVERIFY(Flush(recorder));
    QCOMPARE(Received(recorder, nFrom), expected);
    QCOMPARE(recorder.m_nOffThread, 0);
    QCOMPARE(errors.count(), 0);
}

void TestMidiJack::portStates_data()
{
    QTest::addColumn<bool>("openFirst");
    QTest::addColumn<bool>("openFault");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<int>("errorCount");

    QTest::newRow("same index changes nothing") << true << false << "same" << true << 0;
    QTest::newRow("-1 closes") << true << false << "-1" << false << 0;
    QTest::newRow("beyond the list closes") << true << false << "beyond" << false << 0;
    QTest::newRow("ClosePort closes") << true << false << "close" << false << 0;
    QTest::newRow("open that throws reports and stays closed") << false << true << "ours" << false << 1;
    QTest::newRow("reopening after a close works") << false << false << "ours" << true << 0;
}

void TestMidiJack::portStates()
{
    QFETCH(bool, openFirst);
    QFETCH(bool, openFault);
    QFETCH(QString, action);
    QFETCH(bool, stillOpen);
    QFETCH(int, errorCount);

    CMidiManager manager(nullptr, CMidiManager::MidiApiJack);
    CMidiSignalRecorder recorder(&manager);
    QSignalSpy errors(&manager, &CMidiManager::midiError);
    QVERIFY(manager.Init());
    const int nPort = FindOurPort(manager);
    QVERIFY(nPort >= 0);
    QCOMPARE(manager.GetPortName(manager.GetPortCount()), QString());
    QCOMPARE(manager.GetPortName(-1), QString());

    if (openFirst) {
        manager.OpenPort(nPort);
        QVERIFY(Flush(recorder));
    }
    if (openFault)
        manager.SetTestFault(CMidiManager::FaultOnOpenPort);

    if (action == QLatin1String("same") || action == QLatin1String("ours"))
        manager.OpenPort(nPort);
    else if (action == QLatin1String("-1"))
        manager.OpenPort(-1);
    else if (action == QLatin1String("beyond"))
        manager.OpenPort(manager.GetPortCount());
    else
        manager.ClosePort();

    QCOMPARE(manager.GetOpenPort(), stillOpen ? nPort : -1);
    QCOMPARE(manager.IsCallbackSet(), stillOpen);
    QCOMPARE(errors.count(), errorCount);
    if (errorCount) {
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Error."));
        QVERIFY(!errors.at(0).at(1).toString().isEmpty());
        QCOMPARE(errors.at(0).at(2).toBool(), false);
    }
    if (stillOpen) {
        QVERIFY(Flush(recorder));
        QVERIFY(Deliver(recorder, QByteArray::fromHex("c07f"), QStringLiteral("programChange(0,127)")));
    }
    QVERIFY(manager.HasInput());
}

void TestMidiJack::failedInitReleasesTheOpenPort()
{
    CMidiManager manager(nullptr, CMidiManager::MidiApiJack);
    QSignalSpy errors(&manager, &CMidiManager::midiError);
    QVERIFY(manager.Init());
    manager.OpenPort(FindOurPort(manager));
    QVERIFY(manager.GetOpenPort() >= 0);

    manager.SetTestFault(CMidiManager::FaultOnCreate);
    QVERIFY(!manager.Init());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Error. Aborting"));
    QCOMPARE(errors.at(0).at(2).toBool(), true);
    QVERIFY(!manager.HasInput());
    QCOMPARE(manager.GetOpenPort(), -1);
    QCOMPARE(manager.GetPortCount(), 0);
    QVERIFY(!manager.IsCallbackSet());

    // Once the fault is gone, the same manager comes back.
    manager.SetTestFault(CMidiManager::NoFault);
    QVERIFY(manager.Init());
    QVERIFY(FindOurPort(manager) >= 0);
}

void TestMidiJack::destroyWhileReceiving()
{
    auto pManager = std::make_unique<CMidiManager>(nullptr, CMidiManager::MidiApiJack);
    CMidiSignalRecorder recorder(pManager.get());
    QVERIFY(pManager->Init());
    pManager->OpenPort(FindOurPort(*pManager));
    QVERIFY(Flush(recorder));

    // The manager goes away while RtMidi's thread may still be delivering:
    // nothing may touch it afterwards (the sanitizers watch).
    const int nFrom = recorder.m_calls.size();
    for (int i = 0; i < 50; ++i)
        Send(QByteArray::fromHex("b00100"));
    pManager.reset();
    for (int i = 0; i < 50; ++i)
        Send(QByteArray::fromHex("b00101"));
    QTest::qWait(50);
    // Only what was sent before the manager went away, if anything.
    const QStringList calls = Received(recorder, nFrom);
    QVERIFY(calls.isEmpty() || calls == QStringList{"controlChange(0,1,0)"});
    QCOMPARE(recorder.m_nOffThread, 0);
}

void TestMidiJack::automaticChoiceFallsBackToJack()
{
    if (QFile::exists(QStringLiteral("/dev/snd/seq")))
        QSKIP("an ALSA sequencer exists here, so the automatic choice rightly keeps ALSA");
    CMidiManager manager;
    QSignalSpy errors(&manager, &CMidiManager::midiError);
    QVERIFY(manager.Init());
    QVERIFY(FindOurPort(manager) >= 0);
    QCOMPARE(errors.count(), 0);
}

QTEST_GUILESS_MAIN(TestMidiJack)
#include "tst_midi_jack.moc"
