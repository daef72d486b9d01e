#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <memory>

#include "app/gdproject.h"
#include "widgets/panes/standinwnd.h"
#include "mainwindowrig.h"
#include "scriptedprompts.h"

namespace {

// A stand-in that also notes the thread each MIDI call arrives on.
class CThreadNotingPane : public CStandInWnd
{
public:
    using CStandInWnd::CStandInWnd;
    // Counts first, then hands on to the base class, which writes the log entry the test compares.
    // The application object lives on the GUI thread, so its thread is the one to compare with.
    void OnMidiInput(int nKind, int nChannel, int nNumber, int nValue) override
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++nOffThread;
        CStandInWnd::OnMidiInput(nKind, nChannel, nNumber, nValue);
    }
    int nOffThread = 0;
};

} // namespace

class TestMidiRouting : public QObject
{
    Q_OBJECT

private slots:
    // Each message is sent to each of three targets, which makes 27 rows from nine messages.
    void routing_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("strTarget");
        QTest::addColumn<QString>("strCall");

        struct SMessage
        {
            const char *pszName;
            QByteArray bytes;
            const char *pszCall; // null: nobody is told
        };
        // The expected arguments are kind, channel, number and value. In 92 3c 64 the status gives
        // note on and channel 2, 0x3c is note 60, and velocity 100 shrinks to 1 for "pressed". In
        // 9f 3c 00 the velocity is 0, which MIDI treats as a note off, so the value is 0. A
        // program change has no second data byte and reports -1.
        const QList<SMessage> messages{
            {"note on", QByteArray::fromHex("923c64"), "OnMidiInput(1, 2, 60, 1)"},
            {"note on, velocity 1", QByteArray::fromHex("903c01"), "OnMidiInput(1, 0, 60, 1)"},
            {"note off", QByteArray::fromHex("823c40"), "OnMidiInput(1, 2, 60, 0)"},
            {"note on, velocity 0", QByteArray::fromHex("9f3c00"), "OnMidiInput(1, 15, 60, 0)"},
            {"control change", QByteArray::fromHex("b5077f"), "OnMidiInput(2, 5, 7, 127)"},
            {"program change", QByteArray::fromHex("c109"), "OnMidiInput(3, 1, 9, -1)"},
            {"poly key press", QByteArray::fromHex("a33c40"), nullptr},
            {"channel key press", QByteArray::fromHex("d340"), nullptr},
            {"pitch wheel", QByteArray::fromHex("e30040"), nullptr},
        };
        for (const SMessage &message : messages) {
            for (const char *pszTarget : {"live", "dialog", "nobody"}) {
                QString strCall;
                // The call stays empty when the kind of message is ignored or nobody is there to
                // hear it; routing() reads an empty string as an empty log.
                if (message.pszCall && QByteArray(pszTarget) != "nobody") {
                    strCall = (QByteArray(pszTarget) == "live" ? QStringLiteral("CLiveWnd::")
                                                               : QStringLiteral("CSceneKeyDlg::")) +
                              QLatin1String(message.pszCall);
                }
                QTest::addRow("%s to %s", message.pszName, pszTarget)
                    << message.bytes << QString::fromLatin1(pszTarget) << strCall;
            }
        }
    }

    void routing()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, strTarget);
        QFETCH(QString, strCall);

        CMainWindowRig rig;
        CPaneCallLog &log = rig.env.paneFactory.CallLog();
        CThreadNotingPane *pBoard = nullptr;
        // Installed before the window starts, so that any board it makes is the counting one.
        // pBoard stays null if no board is made, hence the test for it at the end.
        rig.env.paneFactory.SetLiveCreator([&](QWidget *pParent) {
            pBoard = new CThreadNotingPane(QStringLiteral("CLiveWnd"), log, pParent);
            return pBoard;
        });
        GDProject &wnd = rig.Start();
        QCOMPARE(wnd.MidiManager().parent(), &wnd);
        // In Live mode the board wins even over an open scene key dialog.
        CThreadNotingPane dialog(QStringLiteral("CSceneKeyDlg"), log);
        if (strTarget != QLatin1String("nobody"))
            wnd.SetSceneKeyDialog(&dialog);
        if (strTarget == QLatin1String("live"))
            wnd.Live();
        // Starting the window and entering Live mode log calls of their own; only what the message
        // causes may be left.
        log.Clear();

        // The lambda uses the test's locals by reference, so the thread has to be joined by wait()
        // before they go.
        std::unique_ptr<QThread> pInput(QThread::create([&] {
            wnd.MidiManager().ParseMidiMessage(reinterpret_cast<const unsigned char *>(message.constData()),
                                               std::size_t(message.size()));
        }));
        pInput->start();
        QVERIFY(pInput->wait(5000));
        // Queued onto the GUI thread: nothing has arrived before its loop runs.
        QVERIFY(log.Entries().isEmpty());
        // Delivers the queued call on this thread; without it the log would stay empty in every
        // row.
        QCoreApplication::processEvents();

        QCOMPARE(log.Entries(), strCall.isEmpty() ? QStringList() : QStringList{strCall});
        QCOMPARE(dialog.nOffThread, 0);
        if (pBoard)
            QCOMPARE(pBoard->nOffThread, 0);
        // The dialog is destroyed before the rig at the end of the scope, so the window is made to
        // let go of it first.
        wnd.SetSceneKeyDialog(nullptr);
    }

    // A dialog that goes without unregistering hears nothing more.
    void deletedDialogHearsNothing()
    {
        CMainWindowRig rig;
        GDProject &wnd = rig.Start();
        auto *pDialog = new CStandInWnd(QStringLiteral("CSceneKeyDlg"), rig.env.paneFactory.CallLog());
        wnd.SetSceneKeyDialog(pDialog);
        delete pDialog;
        // Cleared after the deletion, so that only the note below could put anything in the log.
        rig.env.paneFactory.CallLog().Clear();
        // Called straight on the GUI thread, past the parser and the queue, so a delivery would
        // show in the log at once.
        wnd.OnNoteOn(0, 60, 100);
        QVERIFY(rig.env.paneFactory.CallLog().Entries().isEmpty());
    }

    void midiErrorsAreShown_data()
    {
        QTest::addColumn<bool>("bCritical");
        QTest::newRow("warning") << false;
        QTest::newRow("critical") << true;
    }

    void midiErrorsAreShown()
    {
        QFETCH(bool, bCritical);
        CMainWindowRig rig;
        GDProject &wnd = rig.Start();
        // Emitting the signal runs the window's slot before it returns, and the message box with
        // it, so the answer must be waiting beforehand.
        rig.prompts.AnswerMessage(QStringLiteral("MIDI title"), QMessageBox::Ok);
        emit wnd.MidiManager().midiError(QStringLiteral("MIDI title"), QStringLiteral("MIDI text"), bCritical);
        QCOMPARE(rig.prompts.Questions().size(), 1);
        QCOMPARE(rig.prompts.Questions().constFirst().strText, QStringLiteral("MIDI text"));
        // No answer left over means that the box really took the one queued for it.
        QCOMPARE(rig.prompts.UnusedAnswers(), 0);
    }
};

QTEST_MAIN(TestMidiRouting)
#include "tst_midirouting.moc"
