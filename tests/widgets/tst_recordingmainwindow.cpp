/*
 * Checks the recording main window that tests use in place of the real one. While such an object
 * lives, GetMainWindow() returns it, so pane code reaches it without being told. It answers
 * questions from public fields that the test sets, and writes the calls it gets into one ordered
 * list, window.host, which also takes the calls of a show attached with AttachTo(). The tests also
 * cover what happens when a registered pane, the window or the show is destroyed before the
 * others.
 */
#include <QTest>
#include <QWidget>

#include "widgets/imainwindow.h"
#include "widgets/panes/ieffectwnd.h"
#include "widgets/panes/iscenekeydlg.h"
#include "widgets/panes/isceneswnd.h"
#include "widgets/panes/standinwnd.h"
#include "io/device/devicemanager.h"
#include "model/show/show.h"
#include "recordingmainwindow.h"

namespace {

// What a pane does around a dialog of its own: it halts the show, and on
// leaving the live board ends live mode, all through GetMainWindow().
void PaneHaltsAndEndsLive()
{
    GetMainWindow()->SetShowHalted(true);
    GetMainWindow()->EndLive();
}

} // namespace

class TestRecordingMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Registration lasts as long as the object: there is no main window before the inner scope and
    // none after it.
    void registersForItsLife()
    {
        QCOMPARE(GetMainWindow(), nullptr);
        {
            CRecordingMainWindow window;
            QCOMPARE(GetMainWindow(), &window);
        }
        QCOMPARE(GetMainWindow(), nullptr);
    }

    void showAndPaneCallsShareOneList()
    {
        CShow show;
        CRecordingMainWindow window;
        window.AttachTo(show);
        show.NewShow();
        PaneHaltsAndEndsLive();

        const QStringList names = window.host.Names();
        const int nRefresh = int(names.indexOf(QStringLiteral("RefreshAllViews")));
        const int nHalt = int(names.indexOf(QStringLiteral("SetShowHalted")));
        const int nEnd = int(names.indexOf(QStringLiteral("EndLive")));
        // indexOf() gives -1 for a missing name. With the first index at least 0 and each next one
        // larger, the three checks prove that all three calls were recorded, and in this order.
        QVERIFY(nRefresh >= 0);
        QVERIFY(nRefresh < nHalt);
        QVERIFY(nHalt < nEnd);
        QCOMPARE(window.host.calls.at(nHalt).args, QVariantList{true});
        QCOMPARE(window.host.calls.at(nEnd).args, QVariantList{});
        QVERIFY(window.bShowHalted);
    }

    // Values set on the window must come back through the IMainWindow interface. What the test
    // leaves alone shows the defaults, such as a drag row of -1 and no live window.
    void panesReadTheAnswersTheTestSet()
    {
        QWidget parent;
        CRecordingMainWindow window;
        window.bLiveMode = true;
        window.bModified = true;
        window.nDragSource = 2;
        window.rcDialogArea = QRect(0, 0, 800, 600);
        window.pWindow = &parent;
        window.CreateStandInPanes(&parent);

        IMainWindow *pMain = GetMainWindow();
        QVERIFY(pMain->IsLiveMode());
        QVERIFY(pMain->IsModified());
        QVERIFY(!pMain->IsShowHalted());
        QCOMPARE(pMain->DragSource(), 2);
        QCOMPARE(pMain->DragRow(), -1);
        QCOMPARE(pMain->AddFixturesArgument(), 512);
        QCOMPARE(pMain->DialogArea(), QRect(0, 0, 800, 600));
        QCOMPARE(pMain->Window(), &parent);
        QCOMPARE(pMain->LiveWnd(), nullptr);
        QCOMPARE(pMain->RemoteServer(), nullptr);
        QCOMPARE(pMain->StepsWnd(2), nullptr);

        // A pane talks to another pane through the main window.
        IScenesWnd *pScenes = pMain->ScenesWnd();
        QVERIFY(pScenes);
        pScenes->FillTable(3);
        pMain->StepsWnd(1)->Refresh();
        QCOMPARE(pMain->PaneFactory().CallLog().Entries(),
                 (QStringList{"CScenesWnd::FillTable(3)", "CStepsWnd(1)::Refresh()"}));

        // A setter does two things: it changes the field that later questions are answered from,
        // and it records the call with its arguments.
        pMain->SetDragRow(5);
        QCOMPARE(window.nDragRow, 5);
        QCOMPARE(window.host.Last(QStringLiteral("SetDragRow")).args, QVariantList{5});
        pMain->ReopenDmxLevels(&parent);
        QCOMPARE(window.host.Last(QStringLiteral("ReopenDmxLevels")).args, QVariantList{CRecordingHost::Ptr(&parent)});
    }

    // The window must notice by itself that a registered pane has been deleted. Deleting the
    // editor empties its slot and leaves the other pane's slot alone; a null pointer clears a slot
    // while the pane still exists.
    void destroyedRegistrantsReadAsNone()
    {
        CRecordingMainWindow window;
        CPaneCallLog log;
        auto *pEditor = new CStandInWnd(QStringLiteral("CCurveEffectWnd"), log);
        auto *pKeys = new CStandInWnd(QStringLiteral("CSceneKeyDlg"), log);
        window.SetEffectEditor(pEditor);
        window.SetSceneKeyDialog(pKeys);
        QCOMPARE(window.EffectEditor(), static_cast<IEffectWnd *>(pEditor));
        QCOMPARE(window.SceneKeyDialog(), static_cast<ISceneKeyDlg *>(pKeys));

        // Gone without saying so: the next tick must not reach it.
        delete pEditor;
        QCOMPARE(window.EffectEditor(), nullptr);
        QCOMPARE(window.SceneKeyDialog(), static_cast<ISceneKeyDlg *>(pKeys));
        window.SetSceneKeyDialog(nullptr);
        QCOMPARE(window.SceneKeyDialog(), nullptr);
        delete pKeys;
    }

    void deviceManagerOfItsOwnOrTheTests()
    {
        {
            CRecordingMainWindow window;
            QCOMPARE(window.DeviceManager().Clock().CurrentDateTime().date().year(), 2026);
        }
        // The clock is declared before the manager and the manager before the window, so they are
        // destroyed in reverse and what each one was given outlives it.
        CTestClock clock(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        CDeviceManager manager(CDeviceIoConfig(), clock);
        CRecordingMainWindow window(&manager);
        QCOMPARE(&window.DeviceManager(), &manager);
    }

    void showOutlivesTheWindow()
    {
        // Declared outside the inner scope so that the show outlives its host. Once the window is
        // gone, Host() must still give a usable host, because NewShow() calls it.
        CShow show;
        {
            CRecordingMainWindow window;
            window.AttachTo(show);
            QCOMPARE(show.Host(), static_cast<IShowHost *>(&window));
        }
        QVERIFY(show.Host() != nullptr);
        show.NewShow(); // reaches the silent host, not the dead window
    }
};

// A QApplication is needed because the tests create real widgets.
QTEST_MAIN(TestRecordingMainWindow)
#include "tst_recordingmainwindow.moc"
