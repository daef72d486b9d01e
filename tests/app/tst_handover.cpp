#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/gdproject.h"
#include "widgets/panes/standinwnd.h"
#include "mainwindowrig.h"
#include "model/show/scene.h"
#include "model/show/step.h"
#include "projectfiles.h"
#include "scriptedprompts.h"
#include "showbuilder.h"
#include "showtestpeer.h"

namespace {

// canonicalFilePath() gives an empty string for a file that does not exist, so two missing files
// compare equal. A caller that may meet one has to check for empty as well.
QString Canonical(const QString &strPath)
{
    return QFileInfo(strPath).canonicalFilePath();
}

// The stand-alone window's stand-in part, noting what it finds when the
// window asks it to reload the show.
class CReloadProbe : public QWidget, public IStandAloneWnd
{
public:
    // A copy of the area's state at the moment of the reload. It has to be taken then, because the
    // flags are back to normal by the time handleMessage() returns.
    struct SReload
    {
        bool bAreaUpdates;
        bool bAreaEnabled;
        int nFixtures;
    };

    // The area is the Qt parent, which deletes the probe, and also the widget whose flags the
    // probe reads.
    CReloadProbe(QWidget *pArea)
        : QWidget(pArea)
        , m_pArea(pArea)
    {}

    QWidget *Widget() override { return this; }
    void Retranslate() override {}
    void SyncSaTriggersCheck() override {}
    bool IsWriting() override { return false; }
    // The entry is appended before the hook runs, so nothing the hook starts can change what was
    // noted. The fixture count tells which show is in place: 2 means the small project has already
    // replaced the empty one.
    void ReloadShow() override
    {
        reloads.append({m_pArea->updatesEnabled(), m_pArea->isEnabled(), int(GetShow()->fixtures.size())});
        if (onReload)
            onReload();
    }

    QList<SReload> reloads;
    // Optional, and tested before the call because calling an empty std::function throws.
    std::function<void()> onReload;

private:
    QWidget *m_pArea;
};

// Puts the probe where the window looks for the stand-alone part. The probe does not write to the
// call log, so tests using it count reloads.size() instead of Loads().
class CProbedScrollSa : public CStandInWnd
{
public:
    CProbedScrollSa(CPaneCallLog &log, QWidget *pParent)
        : CStandInWnd(QStringLiteral("CScrollSaWnd"), log, pParent)
        , pProbe(new CReloadProbe(this))
    {}
    IStandAloneWnd *StandAloneWnd() override { return pProbe; }

    // A child of this widget, so it is gone as soon as this widget is deleted.
    CReloadProbe *pProbe;
};

} // namespace

class TestHandOver : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;
    // Points into *m_pRig and is valid from init() until the rig is reset.
    CTestAppEnvironment *m_pEnv = nullptr;
    // Has two owners, this pointer and the main window as Qt parent. It must be reset before the
    // window goes, or it would be deleted twice.
    std::unique_ptr<QDialog> m_pDialog;
    // The window gets this as a raw pointer, so the object has to outlive its registration.
    std::unique_ptr<CStandInWnd> m_pRegistrant;

    GDProject &Wnd() { return *m_pRig->pWindow; }
    CPaneCallLog &Log() { return m_pEnv->paneFactory.CallLog(); }
    CShow &Show() { return *GetShow(); }

    // One tick after 25 ms, then the events it posted.
    void Tick()
    {
        // The clock moves first, so that OnTimer() runs with a whole tick period behind it.
        m_pEnv->clock.Advance(GDProject::kTickMs);
        Wnd().OnTimer();
        QCoreApplication::processEvents();
    }

    // How often a project was loaded: the panes reload it, or in stand-alone
    // mode the stand-alone window does.
    int Loads() const
    {
        // A load leaves one of the two names in the log depending on the mode, so their sum is the
        // number of loads in either mode.
        const QStringList &entries = m_pRig->env.paneFactory.CallLog().Entries();
        return int(entries.count(QStringLiteral("CFixturesWnd::LoadShow()")) +
                   entries.count(QStringLiteral("CStandAloneWnd::ReloadShow()")));
    }

    // Null when there is no stand-alone window, and also when its part is not a CStandInWnd, as
    // dynamic_cast then fails.
    CStandInWnd *StandAloneStandIn()
    {
        IScrollSaWnd *pScroll = Wnd().StandAloneWnd();
        return pScroll ? dynamic_cast<CStandInWnd *>(pScroll->StandAloneWnd()) : nullptr;
    }

    // A scene with one long step on a patched channel, playing solo.
    bool Play()
    {
        // The wait is long so that playing does not end by itself during the few ticks of the
        // test, which would lift the condition too early. The durations are computed after the
        // step is appended so that they include it.
        CShowBuilder builder(Show());
        builder.Patch(QStringLiteral("7"), 0, 0);
        builder.Finish();
        CScene *pScene = Show().NewScene(0, QStringLiteral("S"));
        auto *pStep = new CStep(pScene, false);
        pStep->SetWait(60000);
        pScene->AppendStep(pStep);
        pScene->ComputeDurations();
        Show().pCurrentScene = pScene;
        return Show().PlayCurrent(false, false);
    }

    // Puts the window into the condition, or takes it out again.
    void Set(const QString &strCondition, bool bOn)
    {
        // A QVERIFY that fails in here leaves Set() alone; the test counts as failed, but the
        // calling function still runs on.
        GDProject &wnd = Wnd();
        if (strCondition == QLatin1String("Live mode")) {
            bOn ? wnd.Live() : wnd.EndLive();
        } else if (strCondition == QLatin1String("play mode")) {
            if (bOn) {
                QVERIFY(Play());
            } else {
                // The stop is queued and then processed right here, so play mode is over before
                // the single tick in which handOver() expects the project to open.
                Show().QueueStop(nullptr, false);
                Show().ProcessStopRequests();
            }
        } else if (strCondition == QLatin1String("effect editor registered")) {
            if (bOn) {
                m_pRegistrant = std::make_unique<CStandInWnd>(QStringLiteral("CEffectWnd"), Log());
                wnd.SetEffectEditor(m_pRegistrant.get());
            } else {
                wnd.SetEffectEditor(nullptr);
            }
        } else if (strCondition == QLatin1String("effect editor flag")) {
            // Sets the show's own flag with no editor registered, so the flag and the registered
            // pointer are each tested as a reason to wait.
            CShowTestPeer::SetEffectEditorOpen(Show(), bOn);
        } else if (strCondition == QLatin1String("show halted")) {
            wnd.SetShowHalted(bOn);
        } else if (strCondition == QLatin1String("busy")) {
            wnd.SetBusy(bOn);
        } else if (strCondition == QLatin1String("stand-alone writing")) {
            // The writer exists only once stand-alone mode has been entered. Switching the
            // condition off ends the writing but not the mode, so the load then goes to the
            // stand-alone window.
            if (bOn)
                wnd.StandAlone();
            CStandInWnd *pWriter = StandAloneStandIn();
            QVERIFY(pWriter);
            pWriter->SetWriting(bOn);
        } else if (strCondition == QLatin1String("modal dialog")) {
            if (bOn) {
                // open() shows the dialog modally and returns, where exec() would hold the test in
                // a nested event loop.
                m_pDialog = std::make_unique<QDialog>(&wnd);
                m_pDialog->open();
                QVERIFY(QApplication::activeModalWidget());
            } else {
                m_pDialog->close();
            }
        } else if (strCondition == QLatin1String("scene key dialog")) {
            if (bOn) {
                m_pRegistrant = std::make_unique<CStandInWnd>(QStringLiteral("CSceneKeyDlg"), Log());
                wnd.SetSceneKeyDialog(m_pRegistrant.get());
            } else {
                wnd.SetSceneKeyDialog(nullptr);
            }
        } else if (strCondition == QLatin1String("stand-alone")) {
            if (bOn)
                wnd.StandAlone();
        } else {
            // These two need no preparation here. Any other text is a misspelt row and fails with
            // its name.
            QVERIFY2(strCondition == QLatin1String("none") || strCondition == QLatin1String("missing path"),
                     qPrintable(strCondition));
        }
    }

private slots:
    void init()
    {
        m_pRig = std::make_unique<CMainWindowRig>();
        m_pEnv = &m_pRig->env;
        m_pRig->Start();
    }

    void cleanup()
    {
        // The dialog goes before its parent window, and the registrant after the window that may
        // still hold its pointer.
        m_pDialog.reset();
        m_pRig.reset();
        m_pRegistrant.reset();
    }

    void handOver_data()
    {
        // bAtOnce is the state straight after handleMessage(), bAfterTick the state one tick after
        // the condition ended, and nLoads the total over the whole run.
        QTest::addColumn<QString>("strCondition");
        QTest::addColumn<bool>("bAtOnce");
        QTest::addColumn<bool>("bAfterTick");
        QTest::addColumn<int>("nLoads");
        QTest::newRow("none") << "none" << true << true << 1;
        QTest::newRow("missing path") << "missing path" << false << false << 0;
        QTest::newRow("plain stand-alone") << "stand-alone" << true << true << 1;
        // All nine share one expectation. With "busy", for example, nothing opens at the call, the
        // project is open one tick after busy ends, and it was loaded once.
        for (const char *pszBlocking :
             {"Live mode", "play mode", "effect editor registered", "effect editor flag", "show halted", "busy",
              "stand-alone writing", "modal dialog", "scene key dialog"})
            QTest::newRow(pszBlocking) << QString::fromLatin1(pszBlocking) << false << true << 1;
    }

    void handOver()
    {
        QFETCH(QString, strCondition);
        QFETCH(bool, bAtOnce);
        QFETCH(bool, bAfterTick);
        QFETCH(int, nLoads);

        const QString strPath = m_pEnv->FilePath(QStringLiteral("handed.vx2"));
        const bool bMissing = strCondition == QLatin1String("missing path");
        // The missing file is not written, and the message it causes needs its answer ready before
        // handleMessage() runs.
        if (!bMissing)
            QVERIFY(WriteSmallProject(strPath));
        else
            m_pRig->prompts.AnswerMessage(QString(), QMessageBox::Ok);
        Set(strCondition, true);
        // Cleared after Set(), so that calls made while entering the condition are not counted as
        // loads.
        Log().Clear();
        // The check for empty matters for the missing path: its canonical form is empty and would
        // equal an empty CurrentFile().
        auto opened = [&] { return Wnd().CurrentFile() == Canonical(strPath) && !Canonical(strPath).isEmpty(); };

        Wnd().handleMessage(strPath);
        QCOMPARE(opened(), bAtOnce);
        // Ticks while the condition holds change nothing.
        Tick();
        Tick();
        QCOMPARE(opened(), bAtOnce);

        Set(strCondition, false);
        Tick();
        QCOMPARE(opened(), bAfterTick);
        // If the path were still pending after it was opened, these ticks would load it again and
        // Loads() would give 2.
        Tick();
        Tick();
        QCOMPARE(Loads(), nLoads);
        QVERIFY(Wnd().PendingHandOver().isEmpty());
        // The later start has ended: only the window can say the project
        // did not come.
        const auto &questions = m_pRig->prompts.Questions();
        QCOMPARE(questions.size(), bMissing ? 1 : 0);
        if (bMissing)
            QCOMPARE(questions.constFirst().strText,
                     QStringLiteral("The project %1 could not be opened.\nThe file %1 does not exist.")
                         .arg(QDir::toNativeSeparators(strPath)));
        // Both fixtures come from the small project, so the show's content has changed and not
        // just the file name.
        if (bAfterTick)
            QCOMPARE(Show().fixtures.size(), 2);
        if (strCondition.startsWith(QLatin1String("stand-alone")))
            QVERIFY(Log().Entries().contains(QStringLiteral("CStandAloneWnd::ReloadShow()")));
    }

    void laterHandOverWins()
    {
        const QString strFirst = m_pEnv->FilePath(QStringLiteral("first.vx2"));
        const QString strSecond = m_pEnv->FilePath(QStringLiteral("second.vx2"));
        QVERIFY(WriteSmallProject(strFirst));
        QVERIFY(WriteSmallProject(strSecond));
        GDProject &wnd = Wnd();
        // Halting the show makes both paths wait. There is room for one pending path, so the
        // second replaces the first.
        wnd.SetShowHalted(true);
        Log().Clear();

        wnd.handleMessage(strFirst);
        wnd.handleMessage(strSecond);
        Tick();
        QCOMPARE(Loads(), 0);

        wnd.SetShowHalted(false);
        Tick();
        QCOMPARE(wnd.CurrentFile(), Canonical(strSecond));
        // One load in total proves that the first project was not opened on the way to the second.
        QCOMPARE(Loads(), 1);
        for (int i = 0; i < 4; ++i)
            Tick();
        QCOMPARE(Loads(), 1);
        QCOMPARE(wnd.CurrentFile(), Canonical(strSecond));
    }

    // The stand-alone window neither paints nor takes input while the show
    // it shows is replaced, reloads the new one, and a second start's path
    // that arrives in the middle (the load may run events) waits its turn.
    void standAloneHandOver()
    {
        CReloadProbe *pProbe = nullptr;
        // The creator must be in place before StandAlone(), which makes the window and thereby
        // fills pProbe.
        m_pEnv->paneFactory.SetScrollSaCreator([&](CDeviceManager &, QWidget *pParent) {
            auto *pScroll = new CProbedScrollSa(Log(), pParent);
            pProbe = pScroll->pProbe;
            return pScroll;
        });
        GDProject &wnd = Wnd();
        wnd.StandAlone();
        QVERIFY(pProbe);
        const QString strFirst = m_pEnv->FilePath(QStringLiteral("first.vx2"));
        const QString strSecond = m_pEnv->FilePath(QStringLiteral("second.vx2"));
        QVERIFY(WriteSmallProject(strFirst));
        QVERIFY(WriteSmallProject(strSecond));
        QWidget *pArea = wnd.StandAloneWnd()->Widget();
        // The second path thus arrives inside the reload of the first, while
        // handleMessage(strFirst) is still running.
        pProbe->onReload = [&] { wnd.handleMessage(strSecond); };

        wnd.handleMessage(strFirst);
        QCOMPARE(pProbe->reloads.size(), 1);
        // A reference into the list, so it is read before the next tick appends a second entry.
        const CReloadProbe::SReload &reload = pProbe->reloads.constFirst();
        QVERIFY(!reload.bAreaUpdates);
        QVERIFY(!reload.bAreaEnabled);
        QCOMPARE(reload.nFixtures, 2);
        QVERIFY(pArea->updatesEnabled());
        QVERIFY(pArea->isEnabled());
        QCOMPARE(wnd.CurrentFile(), Canonical(strFirst));
        // The pending path is kept as it was handed over, so it is compared without Canonical().
        QCOMPARE(wnd.PendingHandOver(), strSecond);

        // Left in place, the hook would hand over the second path again during its own reload.
        pProbe->onReload = nullptr;
        Tick();
        QCOMPARE(wnd.CurrentFile(), Canonical(strSecond));
        QCOMPARE(pProbe->reloads.size(), 2);
        QVERIFY(wnd.IsStandAloneMode());
    }

    // A second start's path that arrives while an open's message waits (or
    // an interface command's search) is kept: nothing replaces the show in
    // the middle of a command; the next tick start hands it over.
    void handOverDuringAWaitingCommand_data()
    {
        QTest::addColumn<QString>("strCommand");
        QTest::newRow("open of an unreadable file") << QStringLiteral("open");
        QTest::newRow("interface search") << QStringLiteral("interfaces");
    }

    void handOverDuringAWaitingCommand()
    {
        QFETCH(QString, strCommand);
        const QString strBroken = m_pEnv->FilePath(QStringLiteral("broken.vx2"));
        const QString strSecond = m_pEnv->FilePath(QStringLiteral("second.vx2"));
        // The file exists but holds no project, so the open fails with a message, and events run
        // while that message waits.
        QVERIFY(WriteBytes(strBroken, QByteArray("not a project at all")));
        QVERIFY(WriteSmallProject(strSecond));
        GDProject &wnd = Wnd();
        Log().Clear();
        int nHandedDuringWait = 0;
        QTimer arrival;
        // A zero timer fires when events are processed. Nothing between start() and the command
        // processes any, so a timer that has fired proves that the command waited.
        arrival.setSingleShot(true);
        connect(&arrival, &QTimer::timeout, this, [&] {
            // Holds the load count before the call and then the difference, which is 0 if
            // handleMessage() loaded nothing.
            nHandedDuringWait = Loads();
            wnd.handleMessage(strSecond);
            nHandedDuringWait = Loads() - nHandedDuringWait;
        });
        arrival.start(0);
        if (strCommand == QLatin1String("open"))
            QVERIFY(!wnd.OpenProject(strBroken));
        else
            wnd.OpenInterfaces(0);
        QVERIFY(!arrival.isActive()); // it arrived inside the wait
        QCOMPARE(nHandedDuringWait, 0);
        QCOMPARE(wnd.PendingHandOver(), strSecond);
        QVERIFY(wnd.CurrentFile() != Canonical(strSecond));

        Tick();
        QCOMPARE(wnd.CurrentFile(), Canonical(strSecond));
        QVERIFY(wnd.PendingHandOver().isEmpty());
        QCOMPARE(Show().fixtures.size(), 2);
    }
};

// Creates the QApplication that the widgets need. The moc file is included because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
