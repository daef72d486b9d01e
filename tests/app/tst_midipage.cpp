/*
 * Drives the MIDI settings page against a whole main window and its real MIDI manager: a test
 * picks a row in the port combo box, calls ApplyPage() and asks the manager which port is open
 * afterwards. init() builds and starts a new window rig for each test, and cleanup() tears it down
 * and checks that the count of refused I/O is still zero. Tests that need real ports create JACK
 * sources of their own and skip when no server runs. Row 0 of the combo box is the empty entry, so
 * manager port n sits at row n + 1.
 */
#include <RtMidi.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
#include "app/midipage.h"
#include "io/net/iowritedatagram.h"
#include "jackserver.h"
#include "mainwindowrig.h"
#include "model/tradtable.h"
#include "settings/settings.h"

namespace {

// Item texts in row order, the empty first entry included, so that a whole combo box can be
// compared or printed at once.
QStringList Entries(const QComboBox *pCombo)
{
    QStringList entries;
    for (int i = 0; i < pCombo->count(); ++i)
        entries << pCombo->itemText(i);
    return entries;
}

} // namespace

class TestMidiPage : public QObject
{
    Q_OBJECT

private:
    bool m_bJack = false;
    std::unique_ptr<CMainWindowRig> m_pRig;
    // Keeps the virtual ports alive while a test runs: destroying an RtMidiOut closes its port.
    std::vector<std::unique_ptr<RtMidiOut>> m_sources;

    GDProject &Window() { return *m_pRig->pWindow; }
    CMidiManager &Midi() { return Window().MidiManager(); }
    CSettings &Settings() { return *GetSettings(); }

    // A JACK MIDI source of our own; its full port name.
    QString AddSource(const QString &strPort)
    {
        // The process id keeps the client names of parallel runs apart and the counter those
        // within one run. The first source of process 4711 asked for "keys" becomes
        // gd_midipage_4711_1:keys.
        static int nClient = 0;
        const QString strClient =
            QStringLiteral("gd_midipage_%1_%2").arg(QCoreApplication::applicationPid()).arg(++nClient);
        try {
            auto pOut = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, strClient.toStdString());
            pOut->openVirtualPort(strPort.toStdString());
            m_sources.push_back(std::move(pOut));
        } catch (const RtMidiError &error) {
            qWarning("%s", error.getMessage().c_str());
            // An empty name tells the caller that the client or its port could not be created.
            return QString();
        }
        return strClient + QLatin1Char(':') + strPort;
    }

    // The manager's index of a port; -1 when it does not list it.
    int PortIndex(const QString &strName)
    {
        for (int i = 0; i < Midi().GetPortCount(); ++i) {
            if (Midi().GetPortName(i) == strName)
                return i;
        }
        return -1;
    }

    // Lists the ports anew and opens strName; true when it listens.
    bool OpenPort(const QString &strName)
    {
        // An index is only good for the list Init() has just built, so the lookup comes after it.
        // A name missing from the list passes -1 on, and the result is then read from the
        // manager's state, not from the call.
        if (!Midi().Init())
            return false;
        Midi().OpenPort(PortIndex(strName));
        return Midi().GetOpenPort() >= 0 && Midi().IsCallbackSet();
    }

private slots:
    void initTestCase() { m_bJack = JackServerRunning(); }

    void init()
    {
        m_pRig = std::make_unique<CMainWindowRig>();
        // The API and the server port are set before Start() so that the window comes up with
        // them.
        m_pRig->env.environment.eMidiApi = CMidiManager::MidiApiJack;
        // The server takes any free port.
        m_pRig->env.environment.deviceIoConfig.Parse(QByteArrayLiteral("RemoteServerPort=0\n"));
        m_pRig->Start();
    }

    void cleanup()
    {
        // Read before the teardown but compared after it: a failing QCOMPARE returns at once and
        // would leave the rig and the sources standing for the next test. The rig goes first, so
        // the manager is gone before the ports it may listen to.
        const int nRefused = IoRefusedCount();
        m_pRig.reset();
        m_sources.clear();
        QCOMPARE(nRefused, 0);
    }

    void noPortOnlyEmptyEntry()
    {
        // Both the fault and the answer must be in place before the page is built, because its
        // constructor already makes the manager look for ports.
        Midi().SetTestFault(CMidiManager::FaultOnCreate);
        m_pRig->prompts.AnswerMessage(QString(), QMessageBox::Ok); // the MIDI system's complaint
        CMidiPage page(&Midi());
        // A list holding one empty string, not an empty list: the empty entry is there even when
        // no port can be found.
        QCOMPARE(Entries(page.PortCombo()), QStringList{QString()});
        QCOMPARE(page.PortCombo()->currentIndex(), 0);
        page.ApplyPage();
        QCOMPARE(Midi().GetOpenPort(), -1);
    }

    void emptyEntryClosesTheOpenPort()
    {
        if (!m_bJack)
            QSKIP(kNoJackServerText);
        const QString strSource = AddSource(QStringLiteral("keys"));
        QVERIFY(OpenPort(strSource));
        CMidiPage page(&Midi());
        // The page preselects the port that is already open, so moving to row 0 below is a real
        // change.
        QCOMPARE(page.PortCombo()->currentText(), strSource);
        page.PortCombo()->setCurrentIndex(0);
        page.ApplyPage();
        QCOMPARE(Midi().GetOpenPort(), -1);
        QVERIFY(!Midi().IsCallbackSet());
    }

    void portChosenAndOpened()
    {
        if (!m_bJack)
            QSKIP(kNoJackServerText);
        const QString strSource = AddSource(QStringLiteral("pads"));
        QVERIFY(!strSource.isEmpty());
        CMidiPage page(&Midi());
        // The source exists, but nothing has been opened yet, so the page starts on the empty
        // entry.
        QCOMPARE(page.PortCombo()->currentIndex(), 0);
        const int nEntry = page.PortCombo()->findText(strSource);
        // Above 0 rules out both "not found" (-1) and the empty entry (0); on failure the message
        // lists what was offered.
        QVERIFY2(nEntry > 0, qPrintable(Entries(page.PortCombo()).join(QLatin1String(", "))));
        // The row is one ahead of the manager's index: row 3 stands for port 2.
        QCOMPARE(Midi().GetPortName(nEntry - 1), strSource);
        page.PortCombo()->setCurrentIndex(nEntry);
        page.ApplyPage();
        QCOMPARE(Midi().GetOpenPort(), nEntry - 1);
        QVERIFY(Midi().IsCallbackSet());

        // A second apply leaves it alone: were it opened again, this fault
        // would close it and complain (an unanswered question fails here).
        Midi().SetTestFault(CMidiManager::FaultOnOpenPort);
        page.ApplyPage();
        QCOMPARE(Midi().GetOpenPort(), nEntry - 1);
        QVERIFY(Midi().IsCallbackSet());
        Midi().SetTestFault(CMidiManager::NoFault);
    }

    // While a port is open and listening, the page keeps the manager's present list, and a source
    // added later is missing from it. With no port open the page lists anew and the source
    // appears.
    void laterPortOffered_data()
    {
        QTest::addColumn<bool>("bListening");
        QTest::addColumn<bool>("bOffered");
        QTest::newRow("port open and listening") << true << false;
        QTest::newRow("no port open") << false << true;
    }

    void laterPortOffered()
    {
        QFETCH(bool, bListening);
        QFETCH(bool, bOffered);
        if (!m_bJack)
            QSKIP(kNoJackServerText);
        const QString strFirst = AddSource(QStringLiteral("first"));
        QVERIFY(OpenPort(strFirst));
        // Both rows have been through Init() by now, so the list predates the later source either
        // way; closing the port leaves only the page to renew it.
        if (!bListening)
            Midi().ClosePort();
        const QString strLater = AddSource(QStringLiteral("later"));
        QVERIFY(!strLater.isEmpty());
        CMidiPage page(&Midi());
        QCOMPARE(page.PortCombo()->findText(strLater) > 0, bOffered);
        // The first source is offered in both rows, so a missing later one means an old list and
        // not an empty one.
        QVERIFY(page.PortCombo()->findText(strFirst) > 0);
        QCOMPARE(page.PortCombo()->currentText(), bListening ? strFirst : QString());
    }

    // The button names what the next click will do, so its text has to follow the server's state,
    // both when a page is built and after each click.
    void serverButton()
    {
        CMidiPage page(&Midi());
        QVERIFY(!Window().IsServerRunning());
        QCOMPARE(page.ServerButton()->text(), GetTradString(kTextStartPhoneServer));
        page.ServerButton()->click();
        QVERIFY(Window().IsServerRunning());
        QCOMPARE(page.ServerButton()->text(), GetTradString(kTextStopPhoneServer));
        // A page built while it runs offers to stop it.
        CMidiPage another(&Midi());
        QCOMPARE(another.ServerButton()->text(), GetTradString(kTextStopPhoneServer));
        page.ServerButton()->click();
        QVERIFY(!Window().IsServerRunning());
        QCOMPARE(page.ServerButton()->text(), GetTradString(kTextStartPhoneServer));
    }

    void showIp_data()
    {
        QTest::addColumn<bool>("bAddresses");
        QTest::newRow("no private address") << false;
        QTest::newRow("loopback addresses") << true;
    }

    void showIp()
    {
        QFETCH(bool, bAddresses);
        // Clearing the list after Start() is early enough, since the addresses are read later than
        // that.
        if (!bAddresses)
            m_pRig->env.hostAddresses.clear();
        CMidiPage page(&Midi());
        // Queued before the click, because the message box opens and is answered inside it.
        m_pRig->prompts.AnswerMessage(QStringLiteral("IP"), QMessageBox::Ok);
        page.ShowIpButton()->click();
        const SPromptQuestion &question = m_pRig->prompts.Questions().last();
        QCOMPARE(question.strTitle, QStringLiteral("IP"));
        if (bAddresses)
            QVERIFY2(question.strText.contains(QStringLiteral("127.0.0.1")), qPrintable(question.strText));
        else
            QCOMPARE(question.strText, QStringLiteral("Undefined..."));
    }

    // nStored is the value in the settings, nChecked the button shown for it and nChosen the
    // button clicked. In the last row the stored 7 matches no button, so button 0 is shown, and
    // applying after a click on button 2 stores 2.
    void startModeAndInterfaceChoice_data()
    {
        QTest::addColumn<int>("nStored");
        QTest::addColumn<int>("nChecked");
        QTest::addColumn<int>("nChosen");
        QTest::addColumn<bool>("bSelectNi");
        QTest::newRow("by hand to at opening") << 0 << 0 << 1 << true;
        QTest::newRow("at opening to live board") << 1 << 1 << 2 << false;
        QTest::newRow("live board to by hand") << 2 << 2 << 0 << true;
        QTest::newRow("unknown shows by hand") << 7 << 0 << 2 << false;
    }

    void startModeAndInterfaceChoice()
    {
        QFETCH(int, nStored);
        QFETCH(int, nChecked);
        QFETCH(int, nChosen);
        QFETCH(bool, bSelectNi);
        Settings().nSPSStart = nStored;
        // Starts from the opposite of the wanted value, so that an ApplyPage() that stored nothing
        // would fail in every row.
        Settings().bSelectNIServer = !bSelectNi;
        CMidiPage page(&Midi());
        QVERIFY(page.StartModeButton(nChecked)->isChecked());
        QCOMPARE(page.SelectNiBox()->isChecked(), !bSelectNi);
        QCOMPARE(page.SelectNiBox()->text(), GetTradString(kTextSelectInterfaceManually));
        page.StartModeButton(nChosen)->click();
        page.SelectNiBox()->setChecked(bSelectNi);
        page.ApplyPage();
        QCOMPARE(Settings().nSPSStart, nChosen);
        QCOMPARE(Settings().bSelectNIServer, bSelectNi);
    }
};

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMidiPage)
#include "tst_midipage.moc"
