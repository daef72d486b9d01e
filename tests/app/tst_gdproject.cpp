/*
 * Tests the main window from start-up to destruction, on a rig with a fake clock, scripted answers
 * to prompts, a pane factory that logs calls and a folder for settings and projects. init() makes
 * only the rig: a test first writes its files and registers its pane creators, then calls Start(),
 * because the window uses both while it is being built. After that the tests act on the window and
 * compare its state, the global show and settings, or the pane log as text. Time moves when a test
 * advances the clock, usually through Tick(). cleanup() drops the rig, and the next test begins
 * afresh.
 */
#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QMetaMethod>
#include <QMimeData>
#include <QPointer>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>
#include <memory>

#include "app/gdproject.h"
#include "fifowatchdog.h"
#include "app/gdsplitbar.h"
#include "app/outputtargets.h"
#include "app/scenestabwidget.h"
#include "widgets/gdsplashscreen.h"
#include "widgets/panes/panefactory.h"
#include "widgets/panes/standinwnd.h"
#include "widgets/timewidget.h"
#include "widgets/versiontext.h"
#include "model/xml/xmlfile.h"
#include "model/show/scene.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "model/tradtable.h"
#include "mainwindowrig.h"
#include "projectfiles.h"
#include "scriptedprompts.h"
#include "showbuilder.h"
#include "showsource.h"
#include "testappenvironment.h"

namespace {

// A small project of our own: one three-channel profile, fixtures 3 and 7
// on universe 0 from address 0.
QByteArray SmallProject()
{
    // The same bytes are written under several file names, so tests tell the projects apart by
    // path and title. The two fixtures are what they count to see that a project was really
    // loaded.
    return SmallProjectFor(QStringLiteral("project.vx2"));
}

// False when the file cannot be opened and also when fewer bytes were taken than given. The file
// closes on return, so the window can read it straight afterwards.
bool WriteFile(const QString &strPath, const QByteArray &bytes)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty list, the same as an empty file.
QStringList ReadLines(const QString &strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A final line break leaves an empty last piece: "a\nb\n" splits into "a", "b" and "", and
    // dropping the last gives two lines. Just one such piece is removed, so blank lines before it
    // still count.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A fixtures pane that reads the show while it is destroyed, as a real view
// that unhooks its items from the fixtures would.
class CShowReadingPane : public CStandInWnd
{
public:
    using CStandInWnd::CStandInWnd;
    // The findings go into static members because the object no longer exists when the test looks
    // at them.
    ~CShowReadingPane() override
    {
        CShow *pShow = GetShow();
        s_bShowThere = pShow != nullptr;
        // -1 means that the show was there but had no buffer for universe 0, while the starting
        // value -2 means that no destructor has read a level yet.
        if (pShow)
            s_nFirstLevel = pShow->WorkBuffer(0) ? pShow->WorkBuffer(0)[0] : -1;
    }
    // Static values last from one test to the next, so a test that relies on this flag has to
    // reset it before it starts the window.
    static inline bool s_bShowThere = false;
    static inline int s_nFirstLevel = -2;
};

// A presets pane that notes whether the show was busy while it cleared.
class CBusyNotingPane : public CStandInWnd
{
public:
    using CStandInWnd::CStandInWnd;
    void ClearPanel() override
    {
        // Noted before the base class does its part, so the flag describes the moment the call
        // arrived. Without a show it counts as not busy.
        bBusyWhileClearing = GetShow() && GetShow()->IsBusy();
        CStandInWnd::ClearPanel();
    }
    bool bBusyWhileClearing = false;
};

} // namespace

class TestGDProject : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;
    // Both pointers lead into the rig and own nothing. They are set in init() and are valid until
    // the rig is dropped in cleanup().
    CTestAppEnvironment *m_pEnv = nullptr;
    CScriptedPrompts *m_pPrompts = nullptr;

    // An empty path stands for a start without a command-line argument.
    GDProject &Start(const QString &strPath = QString()) { return m_pRig->Start(strPath); }
    CPaneCallLog &Log() { return m_pEnv->paneFactory.CallLog(); }
    // Dereferences the global show without a check, so it can be used only between Start() and the
    // destruction of the window.
    CShow &Show() { return *GetShow(); }

    // A one-channel fixture at nAddress of universe 0 and a scene with one
    // long step holding 200 on it, playing from its start.
    CScene *PatchAndPlay(int nAddress = 0)
    {
        CShow &show = Show();
        CShowBuilder builder(show);
        // Profile "7" has a single channel, so the level set on channel 0 below appears in the
        // buffers at nAddress itself: with nAddress 10 it is entry 10 of universe 0.
        CFixture *pFixture = builder.Patch(QStringLiteral("7"), 0, nAddress);
        builder.Finish();
        CScene *pScene = show.NewScene(int(show.scenes.size()), QStringLiteral("S"));
        auto *pStep = new CStep(pScene, false);
        // With no fade the level is the full 200 from the first tick, and the long wait keeps the
        // step from ending during the short intervals that the tests let pass.
        pStep->SetFade(0);
        pStep->SetWait(60000);
        auto *pLevels = new CStepFixture(pFixture, pScene, false);
        pLevels->SetChannel(0, 200);
        // Built from the inside out: levels into the step, step into the scene, and the durations
        // computed last, when the scene already holds the step with its times.
        pStep->AppendStepFixture(pLevels);
        pScene->AppendStep(pStep);
        pScene->ComputeDurations();
        // PlayCurrent() takes no scene, so the one to play has to be made current first.
        show.pCurrentScene = pScene;
        // Null tells the caller that playing did not start; the tests check the result before they
        // read the scene's elapsed time.
        if (!show.PlayCurrent(false, false))
            return nullptr;
        return pScene;
    }

    // One tick after nMs of fake time.
    void Tick(int nMs)
    {
        // The clock moves first, because OnTimer() gets no interval and has to find out from the
        // clock how much time has passed since the tick before.
        m_pEnv->clock.Advance(nMs);
        m_pRig->pWindow->OnTimer();
    }

private slots:
    void init()
    {
        // The window is not started here, so that each test can still prepare files, settings and
        // pane creators.
        m_pRig = std::make_unique<CMainWindowRig>();
        m_pEnv = &m_pRig->env;
        m_pPrompts = &m_pRig->prompts;
    }

    void cleanup() { m_pRig.reset(); }

    // ---------------------------------------------------------------- start-up

    void startUp_data()
    {
        QTest::addColumn<QString>("strArgument");
        QTest::addColumn<QString>("strLastShow");
        QTest::addColumn<QString>("strTitle");
        QTest::addColumn<bool>("bUntitled");

        // The placeholders in angle brackets are filled in by startUp(). Qt Test calls this
        // function before init(), so the folder of the row's own rig does not exist yet.
        const QString strUntitled = QStringLiteral("GlimDeck - project1.vx2");
        // The LastShow value is a switch, a bar and a path: "1|" is switched on without a path,
        // and "0|<b>" names a project but is switched off.
        QTest::newRow("nothing, LastShow without path") << QString() << "1|" << strUntitled << true;
        QTest::newRow("LastShow names a project") << QString() << "1|<b>"
                                                  << "GlimDeck - b.vx2" << false;
        QTest::newRow("command line wins over LastShow") << "<a>"
                                                         << "1|<b>"
                                                         << "GlimDeck - a.vx2" << false;
        QTest::newRow("LastShow switched off") << QString() << "0|<b>" << strUntitled << true;
        QTest::newRow("LastShow file gone") << QString() << "1|<gone>" << strUntitled << true;
        QTest::newRow("command-line file gone") << "<gone>"
                                                << "1|" << strUntitled << true;
        // A command-line project that cannot be loaded does not fall back to LastShow: b.vx2 is
        // intact and named here, and still the window comes up untitled.
        QTest::newRow("damaged command-line project") << "<damaged>"
                                                      << "1|<b>" << strUntitled << true;
        // Paths that name no regular file are refused at once, like a file
        // that cannot be read: the start never waits on them.
        QTest::newRow("LastShow names a FIFO") << QString() << "1|<fifo>" << strUntitled << true;
        QTest::newRow("command-line FIFO") << "<fifo>"
                                           << "1|" << strUntitled << true;
        QTest::newRow("LastShow links to /dev/zero") << QString() << "1|<zero>" << strUntitled << true;
        QTest::newRow("command line names a folder") << "<folder>"
                                                     << "1|" << strUntitled << true;
    }

    void startUp()
    {
        QFETCH(QString, strArgument);
        QFETCH(QString, strLastShow);
        QFETCH(QString, strTitle);
        QFETCH(bool, bUntitled);

        // Works on a copy and leaves text without placeholders as it is, so an empty argument
        // stays empty and means that no path was given.
        auto path = [this](const QString &strText) {
            QString s = strText;
            s.replace(QStringLiteral("<a>"), m_pEnv->FilePath(QStringLiteral("a.vx2")));
            s.replace(QStringLiteral("<b>"), m_pEnv->FilePath(QStringLiteral("b.vx2")));
            s.replace(QStringLiteral("<gone>"), m_pEnv->FilePath(QStringLiteral("gone.vx2")));
            s.replace(QStringLiteral("<damaged>"), m_pEnv->FilePath(QStringLiteral("damaged.vx2")));
            s.replace(QStringLiteral("<fifo>"), m_pEnv->FilePath(QStringLiteral("fifo.vx2")));
            s.replace(QStringLiteral("<zero>"), m_pEnv->FilePath(QStringLiteral("zero.vx2")));
            s.replace(QStringLiteral("<folder>"), m_pEnv->FilePath(QStringLiteral("folder.vx2")));
            return s;
        };
        // Made only for the rows that name the FIFO, and declared out here so that it is still
        // alive after Start(), when it is asked whether it fired.
        std::unique_ptr<CFifoWatchdog> pFifo;
        if (strArgument.contains(QLatin1String("<fifo>")) || strLastShow.contains(QLatin1String("<fifo>"))) {
            pFifo = std::make_unique<CFifoWatchdog>(path(QStringLiteral("<fifo>")));
            QVERIFY(pFifo->Made());
        }
        // Reading /dev/zero never comes to an end, so a start that tried to read the linked file
        // to its end would hang instead of failing the row.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("<zero>"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("<folder>"))));
        QVERIFY(WriteFile(m_pEnv->FilePath(QStringLiteral("a.vx2")), SmallProject()));
        QVERIFY(WriteFile(m_pEnv->FilePath(QStringLiteral("b.vx2")), SmallProject()));
        QVERIFY(WriteFile(m_pEnv->FilePath(QStringLiteral("damaged.vx2")), QByteArray("no project in here")));
        // Written before Start(), since the window reads its settings while it is built. For the
        // row of b.vx2 the line is LastShow=1| followed by the full path of that file.
        QVERIFY(WriteFile(m_pEnv->FilePath(QStringLiteral("ZIR.ini")),
                          QStringLiteral("LastShow=%1\n").arg(path(strLastShow)).toUtf8()));

        GDProject &wnd = Start(path(strArgument));
        QCOMPARE(wnd.windowTitle(), strTitle);
        QCOMPARE(wnd.IsUntitled(), bUntitled);
        QVERIFY(!wnd.IsModified());
        // The two fixtures of the small project show that its content was loaded and not just its
        // name taken; an untitled start has to leave the show empty.
        QCOMPARE(Show().fixtures.size(), bUntitled ? 0 : 2);
        // The window keeps the canonical path, so the expected one is resolved as well. Otherwise
        // a temporary folder reached through a symbolic link would make the comparison fail.
        if (!bUntitled)
            QCOMPARE(wnd.CurrentFile(),
                     QFileInfo(path(strTitle.endsWith(QLatin1String("a.vx2")) ? "<a>" : "<b>")).canonicalFilePath());
        if (pFifo)
            QVERIFY(!pFifo->Fired());
    }

    void secondUntitledNameCounts()
    {
        GDProject &wnd = Start();
        QCOMPARE(wnd.windowTitle(), QStringLiteral("GlimDeck - project1.vx2"));
        // Marks the project as changed, so that the last check shows that SetCurrentFile() clears
        // the mark.
        wnd.SetModified();
        // An empty path makes the project untitled again and takes the next number: project1.vx2
        // was used at the start, so this one becomes project2.vx2.
        wnd.SetCurrentFile(QString());
        QCOMPARE(wnd.windowTitle(), QStringLiteral("GlimDeck - project2.vx2"));
        QVERIFY(wnd.IsUntitled());
        QVERIFY(!wnd.IsModified());
    }

    void handOverOpensAnExistingProject()
    {
        GDProject &wnd = Start();
        const QString strPath = m_pEnv->FilePath(QStringLiteral("handed.vx2"));
        // A path that is no file is said in the window and opens nothing.
        m_pRig->prompts.AnswerMessage(QString(), QMessageBox::Ok);
        // The file is written only further down, so at this moment the path leads nowhere.
        wnd.handleMessage(strPath);
        QCOMPARE(wnd.windowTitle(), QStringLiteral("GlimDeck - project1.vx2"));
        // No answer left over means that the message really appeared; a silent refusal would leave
        // the scripted Ok unused.
        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        QVERIFY(WriteFile(strPath, SmallProject()));
        wnd.handleMessage(strPath);
        QCOMPARE(wnd.windowTitle(), QStringLiteral("GlimDeck - handed.vx2"));
        QCOMPARE(Show().fixtures.size(), 2);
    }

    // ---------------------------------------------------------------- tick

    void tickAdvancesTheShowAndCopiesToOutput()
    {
        Start();
        CScene *pScene = PatchAndPlay(10);
        QVERIFY(pScene);
        // Starting and patching make pane calls of their own. Clearing the log leaves just those
        // of the tick for the comparison.
        Log().Clear();

        // The fake clock stands still between Start() and this call, so the interval is exactly 25
        // however long the patching took in real time.
        Tick(25);
        QCOMPARE(pScene->nElapsed, 25);
        // Read from the output buffer and not from the work buffer, so the check covers the copy
        // at the end of the tick too.
        QCOMPARE(int(Show().OutputBuffer(0)[10]), 200);
        QCOMPARE(Log().Entries(), QStringList{QStringLiteral("CFixturesWnd::OnShowTick(25)")});
    }

    void tickSkipped_data()
    {
        QTest::addColumn<bool>("bBusy");
        QTest::newRow("busy") << true;
        QTest::newRow("stand-alone") << false;
    }

    void tickSkipped()
    {
        QFETCH(bool, bBusy);
        GDProject &wnd = Start();
        CScene *pScene = PatchAndPlay(0);
        QVERIFY(pScene);
        // A tick without elapsed time lets the scene begin at 0 before ticks are blocked.
        Tick(0);
        Log().Clear();

        // Both rows run through the same checks, because either flag has to stop the tick in the
        // same way.
        auto set = [&](bool bOn) {
            if (bBusy)
                wnd.SetBusy(bOn);
            else
                wnd.SetStandAloneFlag(bOn);
        };
        set(true);
        Tick(25);
        Tick(10000);
        // A skipped tick reaches neither the scene nor the panes, whatever the length of its
        // interval.
        QCOMPARE(pScene->nElapsed, 0);
        QVERIFY(Log().Entries().isEmpty());
        set(false);
        // The clock was restarted on every skipped tick: only the last
        // interval counts.
        Tick(25);
        // If the skipped intervals had piled up, this would be 25 + 10000 + 25 = 10050 and the
        // scene would jump ahead.
        QCOMPARE(pScene->nElapsed, 25);
        QCOMPARE(Log().Entries(), QStringList{QStringLiteral("CFixturesWnd::OnShowTick(25)")});
    }

    void effectEditorPreviewsInsteadOfTheShow()
    {
        GDProject &wnd = Start();
        CScene *pScene = PatchAndPlay(0);
        QVERIFY(pScene);
        Tick(0);
        // A child of the window that writes to the shared log, so its calls can be compared in
        // order with those of the fixtures pane.
        auto *pEditor = new CStandInWnd(QStringLiteral("CEffectWnd"), Log(), &wnd);
        wnd.SetEffectEditor(pEditor);
        Log().Clear();

        // What the preview writes into the work buffers reaches the output
        // in the same tick.
        Show().WorkBuffer(0)[1] = 77;
        Tick(40);
        // The scene stands still while an editor is set, although work buffers are still copied to
        // the output.
        QCOMPARE(pScene->nElapsed, 0);
        QCOMPARE(int(Show().OutputBuffer(0)[1]), 77);
        // The preview has to come first, so that the fixtures pane draws the levels of this tick
        // and not those of the one before.
        QCOMPARE(Log().Entries(), (QStringList{QStringLiteral("CEffectWnd::PreviewTick(40)"),
                                               QStringLiteral("CFixturesWnd::OnShowTick(40)")}));

        // An editor that goes without unregistering is no longer called.
        delete pEditor;
        // The window's reference turns null by itself when the editor is deleted, and the next
        // tick goes back to the show.
        QVERIFY(!wnd.EffectEditor());
        Tick(25);
        // Only the new 25 count. The 40 spent on the preview are not made up, which would give 65.
        QCOMPARE(pScene->nElapsed, 25);
    }

    void haltedShowKeepsItsOutput()
    {
        GDProject &wnd = Start();
        CScene *pScene = PatchAndPlay(0);
        QVERIFY(pScene);
        Tick(25);
        QCOMPARE(int(Show().OutputBuffer(0)[0]), 200);

        wnd.SetShowHalted(true);
        Log().Clear();
        // A value that differs from the 200 already sent, so that a copy made in spite of the halt
        // would be noticed.
        Show().WorkBuffer(0)[0] = 9;
        Tick(25);
        // Still the 25 of the first tick and not 50: a halted show gains no time, its last output
        // stays and the panes are not called.
        QCOMPARE(pScene->nElapsed, 25);
        QCOMPARE(int(Show().OutputBuffer(0)[0]), 200);
        QVERIFY(Log().Entries().isEmpty());
    }

    void outputTargets_data()
    {
        QTest::addColumn<bool>("bEnabled");
        QTest::addColumn<bool>("bArtNetActive");
        QTest::addColumn<int>("nMode");
        QTest::addColumn<bool>("bDevices");
        QTest::addColumn<bool>("bArtNet");
        // The mode has no say in these rows. Disabled output reaches nothing, and enabled output
        // without active Art-Net goes to the devices even in modes 1 and 7.
        for (int nMode : {0, 1, 2, 7}) {
            QTest::addRow("disabled, active, mode %d", nMode) << false << true << nMode << false << false;
            QTest::addRow("disabled, inactive, mode %d", nMode) << false << false << nMode << false << false;
            QTest::addRow("enabled, inactive, mode %d", nMode) << true << false << nMode << true << false;
        }
        // Only with both flags on does the mode decide: 0 is devices alone, 1 is Art-Net alone, 2
        // is both, and the unknown value 7 sends to neither.
        QTest::newRow("enabled, active, mode 0") << true << true << 0 << true << false;
        QTest::newRow("enabled, active, mode 1") << true << true << 1 << false << true;
        QTest::newRow("enabled, active, mode 2") << true << true << 2 << true << true;
        QTest::newRow("enabled, active, mode 7") << true << true << 7 << false << false;
    }

    void outputTargets()
    {
        QFETCH(bool, bEnabled);
        QFETCH(bool, bArtNetActive);
        QFETCH(int, nMode);
        QFETCH(bool, bDevices);
        QFETCH(bool, bArtNet);
        // A plain function of its three arguments, so this test needs no window.
        const COutputTargets targets = OutputTargets(bEnabled, bArtNetActive, nMode);
        QCOMPARE(targets.bDevices, bDevices);
        QCOMPARE(targets.bArtNet, bArtNet);
    }

    // ---------------------------------------------------------------- actions

    void menusHoldTheirActions()
    {
        GDProject &wnd = Start();
        auto a = [&wnd](GDProject::EAction e) { return wnd.Action(e); };
        // Separators have no action of their own to compare with, so both the expected and the
        // listed actions hold null in their places.
        QAction *const sep = nullptr;
        auto listed = [](QMenu *pMenu) {
            QList<QAction *> actions;
            for (QAction *pAction : pMenu->actions())
                actions.append(pAction->isSeparator() ? nullptr : pAction);
            return actions;
        };
        QCOMPARE(listed(wnd.FileMenu()),
                 (QList<QAction *>{a(GDProject::ActNew), a(GDProject::ActOpen), a(GDProject::ActSave),
                                   a(GDProject::ActSaveAs), sep, a(GDProject::ActPrint), a(GDProject::ActPrintPreview),
                                   a(GDProject::ActSavePatch), sep, a(GDProject::ActUpdate), a(GDProject::ActClose)}));
        // The two nulls in a row are meant: separators are compared one by one, so this menu must
        // have two of them next to each other.
        QCOMPARE(listed(wnd.ToolsMenu()),
                 (QList<QAction *>{a(GDProject::ActDmxLevels), a(GDProject::ActLive), a(GDProject::ActStandAlone), sep,
                                   a(GDProject::ActOptions), sep, sep, a(GDProject::ActSmartPhone),
                                   a(GDProject::ActShowIp)}));
        QList<QAction *> help{a(GDProject::ActAbout), a(GDProject::ActShortCuts), sep};
        // Counts through the enumeration, so the ten manual actions have to keep consecutive
        // values in this order.
        for (int i = GDProject::ActManual1; i <= GDProject::ActManual10; ++i)
            help.append(a(GDProject::EAction(i)));
        QCOMPARE(listed(wnd.HelpMenu()), help);

        const QList<QAction *> menus = wnd.menuBar()->actions();
        QCOMPARE(menus.size(), 3);
        // Menu titles are compared with the table of translated texts, so the test holds whichever
        // language the rig has loaded.
        QCOMPARE(menus.at(0)->text(), GetTradString(kTextFile));
        QCOMPARE(menus.at(1)->text(), GetTradString(kTextTools));
        QCOMPARE(menus.at(2)->text(), GetTradString(kTextHelp));
    }

    void actionsAfterStartUp()
    {
        GDProject &wnd = Start();
        QCOMPARE(wnd.Action(GDProject::ActNew)->text(), QStringLiteral("New"));
        QCOMPARE(wnd.Action(GDProject::ActSaveAs)->text(), GetTradString(8));
        QCOMPARE(wnd.Action(GDProject::ActLive)->text(), GetTradString(138));
        QCOMPARE(wnd.Action(GDProject::ActSmartPhone)->text(), GetTradString(kTextStartPhoneServer));
        QCOMPARE(wnd.Action(GDProject::ActManual10)->toolTip(), GetTradString(182));
        // Visits each value below kActionCount, so an action added to the enumeration but never
        // created fails here.
        for (int i = 0; i < GDProject::kActionCount; ++i) {
            QAction *pAction = wnd.Action(GDProject::EAction(i));
            QVERIFY(pAction);
            QCOMPARE(pAction->toolTip(), pAction->text());
            // These two are states that can be on or off; the other actions must not show a check
            // mark.
            QCOMPARE(pAction->isCheckable(), i == GDProject::ActDmxLevels || i == GDProject::ActStandAlone);
        }
        // Standard keys differ between platforms and can be several, so the whole list is compared
        // with what Qt gives for the platform. Closing has one fixed key instead.
        QCOMPARE(wnd.Action(GDProject::ActNew)->shortcuts(), QKeySequence::keyBindings(QKeySequence::New));
        QCOMPARE(wnd.Action(GDProject::ActPrint)->shortcuts(), QKeySequence::keyBindings(QKeySequence::Print));
        QCOMPARE(wnd.Action(GDProject::ActClose)->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
        // On macOS Qt moves actions into the application menu when their text looks like options
        // or about. NoRole keeps them in the menus where the order is checked.
        QCOMPARE(wnd.Action(GDProject::ActOptions)->menuRole(), QAction::NoRole);
        QCOMPARE(wnd.Action(GDProject::ActAbout)->menuRole(), QAction::NoRole);
        QVERIFY(!wnd.Action(GDProject::ActSave)->icon().isNull());
        QVERIFY(wnd.Action(GDProject::ActSaveAs)->icon().isNull());
        // The ten manuals share one icon.
        QCOMPARE(wnd.Action(GDProject::ActManual1)->icon().cacheKey(),
                 wnd.Action(GDProject::ActManual10)->icon().cacheKey());
    }

    void toolbarAndClock()
    {
        GDProject &wnd = Start();
        QToolBar *pBar = wnd.ToolBar();
        QVERIFY(!pBar->isFloatable());
        QVERIFY(!pBar->isMovable());
        QCOMPARE(pBar->iconSize(), QSize(32, 32));
        QCOMPARE(pBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        const QList<QAction *> actions = pBar->actions();
        QCOMPARE(actions.size(), 9);
        // kActionCount names no action, so it can mark the places of the separators. The list has
        // 8 entries; the ninth toolbar item is the clock, checked after the loop.
        const QList<GDProject::EAction> expected{GDProject::ActNew,        GDProject::ActOpen,      GDProject::ActSave,
                                                 GDProject::kActionCount,  GDProject::ActDmxLevels, GDProject::ActLive,
                                                 GDProject::ActStandAlone, GDProject::kActionCount};
        for (int i = 0; i < expected.size(); ++i) {
            if (expected.at(i) == GDProject::kActionCount)
                QVERIFY(actions.at(i)->isSeparator());
            else
                QCOMPARE(actions.at(i), wnd.Action(expected.at(i)));
        }
        // The clock is a widget in the toolbar, so it is reached through the action that Qt made
        // for it.
        QCOMPARE(pBar->widgetForAction(actions.at(8)), static_cast<QWidget *>(wnd.ToolbarClock()));
        QCOMPARE(wnd.ToolbarClock()->minimumSize(), QSize(160, 40));

        wnd.SetToolbarClock(83456);
        QCOMPARE(wnd.ToolbarClock()->Time(), 83456);
    }

    void versionAndAddressTexts()
    {
        QCOMPARE(VersionText(), QStringLiteral("Version 1.3.3"));
        // Done before Start(), so the window has no address from the beginning.
        m_pEnv->hostAddresses.clear();
        GDProject &wnd = Start();
        QCOMPARE(wnd.GetLocalIpText(), QStringLiteral("Undefined..."));
        // The addresses change while the window is running, and the new text has to follow without
        // a restart, so they must be looked up again on request.
        m_pEnv->hostAddresses = CTestAppEnvironment::LoopbackAddresses();
        QCOMPARE(wnd.GetLocalIpText(), QStringLiteral("lo : 127.0.0.1"));
    }

    void picturesAreBuilt_data()
    {
        QTest::addColumn<QString>("strPath");
        QTest::addColumn<QSize>("size");
        for (const char *pszIcon : {"New", "Open", "Save", "Update", "Exit", "Levels", "Live", "StandAlone",
                                    "SmartPhone", "ip", "Options", "About", "ShortCut", "Manual"})
            QTest::newRow(pszIcon) << QStringLiteral("Icons/%1.png").arg(QLatin1String(pszIcon)) << QSize(32, 32);
        QTest::newRow("Blue") << "Icons/Blue.png" << QSize(16, 16);
        QTest::newRow("Green") << "Icons/Green.png" << QSize(16, 16);
        QTest::newRow("SmallLeft") << "Icons/SmallLeft.png" << QSize(14, 12);
        QTest::newRow("SmallRight") << "Icons/SmallRight.png" << QSize(14, 12);
        QTest::newRow("IconKelvaro") << "OEM/IconKelvaro.png" << QSize(64, 64);
        QTest::newRow("SplashKelvaro") << "OEM/SplashKelvaro.png" << QSize(480, 310);
    }

    void picturesAreBuilt()
    {
        QFETCH(QString, strPath);
        QFETCH(QSize, size);
        // Read straight from the resources built into the program, without a window. A picture
        // that is missing gives a null image, whose size is 0 by 0, and fails the size check.
        const QImage image(QStringLiteral(":/GDProject/Images/") + strPath);
        QCOMPARE(image.size(), size);
        // Becomes true at the first pixel that differs from the top left one, which ends both
        // loops. A picture of the right size but in a single colour therefore fails.
        bool bVaried = false;
        for (int y = 0; y < image.height() && !bVaried; ++y) {
            for (int x = 0; x < image.width() && !bVaried; ++x)
                bVaried = image.pixel(x, y) != image.pixel(0, 0);
        }
        QVERIFY(bVaried);
    }

    void signalsAndSlotsInTheirOrder()
    {
        // Qt's meta-object compiler puts signals before slots and otherwise keeps the order of
        // declaration. That is why the signal comes first, and why moving a declaration in the
        // class breaks this test.
        const QStringList expected{"artNodeDetected()",
                                   "handleMessage(QString)",
                                   "New()",
                                   "Open()",
                                   "Save()",
                                   "SaveAs()",
                                   "OnOpenWifiDevices()",
                                   "GetWifiSAScenes()",
                                   "SetWifiNetwork()",
                                   "SetWifiDmxFreq()",
                                   "UpdateSoftware()",
                                   "InstallDownloaded()",
                                   "Print()",
                                   "PrintPreview()",
                                   "PrintPatch(QPrinter*)",
                                   "SavePatch()",
                                   "DmxLevels()",
                                   "Live()",
                                   "StandAlone()",
                                   "DefaultThemeColor()",
                                   "BlueThemeColor()",
                                   "PurpleThemeColor()",
                                   "RedThemeColor()",
                                   "MagentaThemeColor()",
                                   "CyanThemeColor()",
                                   "GreenThemeColor()",
                                   "OrangeThemeColor()",
                                   "YellowThemeColor()",
                                   "CustomThemeColor()",
                                   "OnOptions()",
                                   "OnOpenInterfaces()",
                                   "OnCloseInterfaces()",
                                   "About()",
                                   "OnShortCuts()",
                                   "OnManual1()",
                                   "OnManual2()",
                                   "OnManual3()",
                                   "OnManual4()",
                                   "OnManual5()",
                                   "OnManual6()",
                                   "OnManual7()",
                                   "OnManual8()",
                                   "OnManual9()",
                                   "OnManual10()",
                                   "OnTabSceneChanged(int)",
                                   "OnTabPresetChanged(int)",
                                   "OnGdSplitPressed()",
                                   "OnTimer()",
                                   "ShowIP()",
                                   "OnSmartPhoneServer()",
                                   "OnSmartPhoneMessageInit(QString)",
                                   "OnSmartPhoneMessageReceived(int)",
                                   "OnSmartPhoneConnexionClose()",
                                   "OnNoteOn(uchar,uchar,uchar)",
                                   "OnNoteOff(uchar,uchar,uchar)",
                                   "OnPolyKeyPress(uchar,uchar,uchar)",
                                   "OnControlChange(uchar,uchar,uchar)",
                                   "OnProgramChange(uchar,uchar)",
                                   "OnChannelKeyPress(uchar,uchar)",
                                   "OnPitchWheel(uchar,short)",
                                   "OnArtNodeDetected()"};
        const QMetaObject &meta = GDProject::staticMetaObject;
        QStringList methods;
        // methodOffset() skips what is inherited from the Qt base classes, so a new Qt release
        // with more methods does not disturb the list.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            methods.append(QString::fromLatin1(meta.method(i).methodSignature()));
        QCOMPARE(methods, expected);
    }

    // ---------------------------------------------------------------- order

    void paneCallsInOrder()
    {
        GDProject &wnd = Start();
        Log().Clear();
        wnd.RetranslateUi();
        // The number in brackets tells the two steps windows apart: 0 belongs to the scenes list
        // and 1 to the programs list, and each is called right after its list.
        QCOMPARE(Log().Entries(), (QStringList{"CFixturesWnd::RetranslateUi()", "CScenesWnd::Retranslate()",
                                               "CStepsWnd(0)::Retranslate()", "CProgramsWnd::Retranslate()",
                                               "CStepsWnd(1)::Retranslate()", "CEffectsWnd::Retranslate()",
                                               "CPresetsWnd::Retranslate()", "CChannelsWnd::Retranslate()"}));
        QCOMPARE(wnd.ScenesTabWidget()->tabText(0), GetTradString(kTextScenes));
        QCOMPARE(wnd.ScenesTabWidget()->tabText(1), GetTradString(kTextPrograms));
        QCOMPARE(wnd.RightTabWidget()->tabText(0), GetTradString(kTextPresets));
        QCOMPARE(wnd.RightTabWidget()->tabText(1), GetTradString(kTextChannels));

        Log().Clear();
        wnd.RefreshAllViews();
        // The selection comes last, after the lists have been refilled, and goes to the list on
        // the tab that is in front, here the scenes.
        QCOMPARE(Log().Entries(),
                 (QStringList{"CFixturesWnd::LoadShow()", "CScenesWnd::FillTable(0)", "CStepsWnd(0)::Refresh()",
                              "CProgramsWnd::FillTable(0)", "CStepsWnd(1)::Refresh()", "CEffectsWnd::Refresh()",
                              "CPresetsWnd::ClearPanel()", "CDmxChannelsWnd::UpdateFixtures()",
                              "CScenesWnd::OnSelChanged()"}));

        // On the Programs tab the programs window is the one reselected.
        wnd.ScenesTabWidget()->setCurrentIndex(1);
        // Cleared after the change of tab, so that calls caused by the change itself are not
        // counted.
        Log().Clear();
        wnd.RefreshAllViews();
        QCOMPARE(Log().Entries().constLast(), QStringLiteral("CProgramsWnd::OnSelChanged()"));
    }

    void panelsRebuildWhileTheShowIsBusy()
    {
        CBusyNotingPane *pPresets = nullptr;
        // Registered before Start(), which runs the creator and so fills pPresets. The pane
        // belongs to its parent widget, and the test only looks at it.
        m_pEnv->paneFactory.SetPresetsCreator([&](QWidget *pParent) {
            pPresets = new CBusyNotingPane(QStringLiteral("CPresetsWnd"), Log(), pParent);
            return pPresets;
        });
        GDProject &wnd = Start();
        QVERIFY(pPresets);
        // The panel may have been cleared during the start already, so the flag is reset to make
        // sure that it comes from the refresh below.
        pPresets->bBusyWhileClearing = false;
        wnd.RefreshAllViews();
        QVERIFY(pPresets->bBusyWhileClearing);
        // The busy state must end with the refresh, because ticks are skipped for as long as it
        // lasts.
        QVERIFY(!Show().IsBusy());
    }

    // ---------------------------------------------------------------- layout

    void workingAreaLayout()
    {
        GDProject &wnd = Start();
        // The area is nested: a vertical splitter with the lists and the plan on top and a strip
        // of effects, split bar and right tabs below. Each cast that succeeds confirms one level
        // before its children are read.
        auto *pMain = qobject_cast<QSplitter *>(wnd.centralWidget());
        QVERIFY(pMain);
        QCOMPARE(pMain->orientation(), Qt::Vertical);
        QCOMPARE(pMain->handleWidth(), 4);
        QCOMPARE(pMain->count(), 2);

        auto *pTop = qobject_cast<QSplitter *>(pMain->widget(0));
        QVERIFY(pTop);
        QCOMPARE(pTop->orientation(), Qt::Horizontal);
        QCOMPARE(pTop->handleWidth(), 4);
        QCOMPARE(pTop->widget(0), static_cast<QWidget *>(wnd.ScenesTabWidget()));
        QCOMPARE(pTop->widget(1), wnd.FixturesWnd()->Widget());

        CScenesTabWidget *pTabs = wnd.ScenesTabWidget();
        QCOMPARE(pTabs->count(), 2);
        // Each pair is a list with the steps window under it, in the order of the tabs.
        const QList<QPair<QWidget *, QWidget *>> lists{{wnd.ScenesWnd()->Widget(), wnd.StepsWnd(0)->Widget()},
                                                       {wnd.ProgramsWnd()->Widget(), wnd.StepsWnd(1)->Widget()}};
        for (int i = 0; i < 2; ++i) {
            auto *pSplitter = qobject_cast<QSplitter *>(pTabs->widget(i));
            QVERIFY(pSplitter);
            QCOMPARE(pSplitter->orientation(), Qt::Vertical);
            QCOMPARE(pSplitter->handleWidth(), 4);
            QCOMPARE(pSplitter->widget(0), lists.at(i).first);
            QCOMPARE(pSplitter->widget(1), lists.at(i).second);
            QVERIFY(!pTabs->tabIcon(i).isNull());
        }
        QCOMPARE(pTabs->tabText(0), GetTradString(kTextScenes));
        QCOMPARE(pTabs->tabText(1), GetTradString(kTextPrograms));

        QWidget *pBottom = pMain->widget(1);
        auto *pStrip = qobject_cast<QHBoxLayout *>(pBottom->layout());
        QVERIFY(pStrip);
        // Without spacing or margins the split bar touches the panes on both sides.
        QCOMPARE(pStrip->spacing(), 0);
        QCOMPARE(pStrip->contentsMargins(), QMargins());
        QCOMPARE(pStrip->count(), 3);
        QCOMPARE(pStrip->itemAt(0)->widget(), wnd.EffectsWnd()->Widget());
        QCOMPARE(pStrip->itemAt(1)->widget(), static_cast<QWidget *>(wnd.SplitBar()));
        QCOMPARE(pStrip->itemAt(2)->widget(), static_cast<QWidget *>(wnd.RightTabWidget()));

        QTabWidget *pRight = wnd.RightTabWidget();
        QCOMPARE(pRight->widget(0), wnd.PresetsWnd()->Widget());
        QCOMPARE(pRight->widget(1), wnd.ChannelsWnd()->Widget());
        QCOMPARE(pRight->tabText(0), GetTradString(kTextPresets));
        QCOMPARE(pRight->tabText(1), GetTradString(kTextChannels));
        // Unlike the tabs of the lists, those on the right have text without an icon.
        QVERIFY(pRight->tabIcon(0).isNull());
    }

    void rebuildOpensOnTheCurrentTabs()
    {
        GDProject &wnd = Start();
        QVERIFY(!wnd.IsProgramsTabCurrent());
        wnd.ScenesTabWidget()->setCurrentIndex(1);
        wnd.RightTabWidget()->setCurrentIndex(1);
        QVERIFY(wnd.IsProgramsTabCurrent());
        // Turns null when the old pane is destroyed, which proves that the rebuild replaced the
        // panes and did not keep them.
        QPointer<QWidget> pOldScenes = wnd.ScenesWnd()->Widget();

        wnd.CreateCentralWidget();
        // Keeps the event loop running while it waits, as widgets whose deletion is deferred go
        // only then.
        QTRY_VERIFY(!pOldScenes);
        // A new tab widget begins at 0, so 1 can only have been carried over from the old ones.
        QCOMPARE(wnd.ScenesTabWidget()->currentIndex(), 1);
        QCOMPARE(wnd.RightTabWidget()->currentIndex(), 1);
        QVERIFY(wnd.IsProgramsTabCurrent());
    }

    void splitBarBand_data()
    {
        QTest::addColumn<int>("nHeight");
        QTest::addColumn<int>("nTop");
        QTest::addColumn<int>("nBottom");
        // The band is 12 pixels high, both ends included, and centred: (100 - 12) / 2 gives 44,
        // and 44 to 55 are 12 rows. At a height of 5, (5 - 12) / 2 gives -3 when rounded toward
        // zero, so the band sticks out above and below the bar.
        QTest::newRow("100 high") << 100 << 44 << 55;
        QTest::newRow("5 high") << 5 << -3 << 8;
    }

    void splitBarBand()
    {
        QFETCH(int, nHeight);
        QFETCH(int, nTop);
        QFETCH(int, nBottom);
        CGDSplitBar bar;
        bar.resize(CGDSplitBar::kWidth, nHeight);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(bar.width(), 11);
        // A QRect made from two points includes both corners, so x from 0 to 10 fills the width of
        // 11.
        QCOMPARE(bar.Band(), QRect(QPoint(0, nTop), QPoint(10, nBottom)));
    }

    void splitBarFoldsTheEffectsWindow()
    {
        GDProject &wnd = Start();
        wnd.show();
        // A widget counts as visible only when its window is shown too, so without this the checks
        // on the effects window would fail.
        QVERIFY(QTest::qWaitForWindowExposed(&wnd));
        QWidget *pEffects = wnd.EffectsWnd()->Widget();
        CGDSplitBar *pBar = wnd.SplitBar();
        // Kept to compare pictures: the bar has to look different when folded and exactly like
        // this again when unfolded.
        const QImage before = pBar->grab().toImage();
        QVERIFY(pEffects->isVisible());

        QTest::mouseClick(pBar, Qt::LeftButton);
        QVERIFY(pEffects->isHidden());
        QVERIFY(!wnd.IsEffectsShown());
        QVERIFY(pBar->IsCollapsed());
        QVERIFY(pBar->grab().toImage() != before);

        QTest::mouseClick(pBar, Qt::LeftButton);
        QVERIFY(pEffects->isVisible());
        QVERIFY(!pBar->IsCollapsed());
        QCOMPARE(pBar->grab().toImage(), before);
    }

    void dragOverTheOtherTabSwitches()
    {
        GDProject &wnd = Start();
        wnd.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wnd));
        CScenesTabWidget *pTabs = wnd.ScenesTabWidget();
        QCOMPARE(pTabs->currentIndex(), 0);
        QSignalSpy changes(pTabs, &QTabWidget::currentChanged);
        // The events hold only a pointer to this object, so it has to outlive all of them.
        QMimeData data;
        // tabRect() is relative to the tab bar, but the events go to the tab widget, so the
        // position of the bar is added.
        auto tabCentre = [pTabs](int nTab) { return pTabs->tabBar()->tabRect(nTab).center() + pTabs->tabBar()->pos(); };
        // A drag arrives with an enter event, which makes the widget the
        // drag's target for the moves.
        QDragEnterEvent enter(tabCentre(0), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pTabs, &enter);
        QVERIFY(enter.isAccepted());

        auto moveOver = [&](int nTab) {
            QDragMoveEvent event(tabCentre(nTab), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(pTabs, &event);
            return event.isAccepted();
        };
        QVERIFY(moveOver(0));
        // A move over the tab that is already in front is accepted but switches nothing, and the
        // spy confirms that no signal went out.
        QCOMPARE(changes.count(), 0);
        QVERIFY(moveOver(1));
        QCOMPARE(pTabs->currentIndex(), 1);
        QCOMPARE(changes.count(), 1);
        QVERIFY(wnd.IsProgramsTabCurrent());
        QVERIFY(moveOver(1));
        // Staying over the new tab must not signal again, as move events keep arriving for as long
        // as a drag lasts.
        QCOMPARE(changes.count(), 1);
        // Ends the drag properly, so that Qt does not keep the tab widget as the target of a drag
        // that is over.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(pTabs, &leave);
    }

    // ---------------------------------------------------------------- splash

    void splashIsReusedAndClosed()
    {
        GDProject &wnd = Start();
        QVERIFY(!wnd.Splash());
        wnd.ShowSplashMessage(QStringLiteral("first"));
        CGDSplashScreen *pSplash = wnd.Splash();
        QVERIFY(pSplash);
        wnd.ShowSplashMessage(QStringLiteral("second"));
        // The same pointer as before: a second message changes the text on the open splash screen
        // and makes no new one.
        QCOMPARE(wnd.Splash(), pSplash);
        QCOMPARE(pSplash->Message(), QStringLiteral("second"));
        QCOMPARE(pSplash->MessageRect(), pSplash->rect().adjusted(5, 5, -5, -5));
        // With both corners included this is 280 wide and 62 high, and its last row 304 still lies
        // within the splash picture's height of 310.
        QCOMPARE(pSplash->VersionRect(), QRect(QPoint(0, 243), QPoint(279, 304)));
        QCOMPARE(pSplash->GetVersionText(), QStringLiteral("GlimDeck\nVersion 1.3.3"));
        wnd.CloseSplash();
        QVERIFY(!wnd.Splash());
    }

    // ---------------------------------------------------------------- theme

    void themeSlots_data()
    {
        // Slots are given by name, so one test function can go through all of them.
        QTest::addColumn<QString>("strSlot");
        QTest::addColumn<QColor>("color");
        QTest::newRow("default") << "DefaultThemeColor" << QColor(240, 240, 255);
        QTest::newRow("blue") << "BlueThemeColor" << QColor(178, 208, 255);
        QTest::newRow("purple") << "PurpleThemeColor" << QColor(246, 226, 255);
        QTest::newRow("red") << "RedThemeColor" << QColor(255, 208, 209);
        QTest::newRow("magenta") << "MagentaThemeColor" << QColor(255, 231, 252);
        QTest::newRow("cyan") << "CyanThemeColor" << QColor(204, 231, 240);
        QTest::newRow("green") << "GreenThemeColor" << QColor(235, 255, 209);
        QTest::newRow("orange") << "OrangeThemeColor" << QColor(250, 232, 151);
        QTest::newRow("yellow") << "YellowThemeColor" << QColor(255, 255, 177);
    }

    void themeSlots()
    {
        QFETCH(QString, strSlot);
        QFETCH(QColor, color);
        GDProject &wnd = Start();
        // The default row would prove nothing on a window that already has the default colour, so
        // the other rows' starting point is changed first and this row is the one left alone.
        if (strSlot != QLatin1String("DefaultThemeColor"))
            wnd.CyanThemeColor();
        // Returns false when no slot has this name, so a renamed slot fails here and not in the
        // colour checks.
        QVERIFY(QMetaObject::invokeMethod(&wnd, strSlot.toLatin1().constData()));
        QCOMPARE(GetSettings()->clrTheme, color);
        QCOMPARE(wnd.palette().color(QPalette::Button), color);
        QCOMPARE(wnd.ThemePalette().color(QPalette::Button), color);
    }

    void customThemeColor()
    {
        GDProject &wnd = Start();
        wnd.GreenThemeColor();
        const QPalette before = wnd.palette();
        // Answers are queued before the call, because the dialog is asked for and answered inside
        // it.
        m_pPrompts->AnswerCancel(EPromptKind::Color, QString());
        wnd.CustomThemeColor();
        QCOMPARE(GetSettings()->clrTheme, QColor(235, 255, 209));
        // After a cancel the whole palette has to be unchanged, not just the button colour.
        QCOMPARE(wnd.palette(), before);

        m_pPrompts->AnswerColor(QString(), QColor(10, 20, 30));
        wnd.CustomThemeColor();
        QCOMPARE(GetSettings()->clrTheme, QColor(10, 20, 30));
        QCOMPARE(wnd.palette().color(QPalette::Button), QColor(10, 20, 30));
        // The colour dialog opened on the theme colour it replaced.
        QCOMPARE(m_pPrompts->Questions().constLast().strText, QColor(235, 255, 209).name(QColor::HexArgb));
    }

    void everyPaneGetsThePalette()
    {
        GDProject &wnd = Start();
        wnd.RedThemeColor();
        const QList<QWidget *> panes{wnd.FixturesWnd()->Widget(), wnd.ScenesWnd()->Widget(),
                                     wnd.StepsWnd(0)->Widget(),   wnd.ProgramsWnd()->Widget(),
                                     wnd.StepsWnd(1)->Widget(),   wnd.EffectsWnd()->Widget(),
                                     wnd.PresetsWnd()->Widget(),  wnd.ChannelsWnd()->Widget()};
        for (QWidget *pPane : panes) {
            // The colour is set on the window, and the panes sit several widgets deep in splitters
            // and tabs. A pane that kept a palette of its own would show up here.
            QCOMPARE(pPane->palette().color(QPalette::Button), QColor(255, 208, 209));
            QCOMPARE(pPane->palette().color(QPalette::Highlight), QColor(255, 220, 110));
        }
    }

    // ---------------------------------------------------------------- host

    void askAdjustUniverseCount_data()
    {
        QTest::addColumn<int>("eAnswer");
        QTest::addColumn<int>("nStored");
        // Only Yes takes over the requested 7; after No the setting keeps the 4 it had.
        QTest::newRow("yes") << int(QMessageBox::Yes) << 7;
        QTest::newRow("no") << int(QMessageBox::No) << 4;
    }

    void askAdjustUniverseCount()
    {
        QFETCH(int, eAnswer);
        QFETCH(int, nStored);
        GDProject &wnd = Start();
        // A splash screen is opened first, because the question comes up while a project is
        // loading and must not be hidden behind it.
        wnd.ShowSplashMessage(QStringLiteral("Opening project 'big.vx2'..."));
        m_pPrompts->AnswerMessage(GetTradString(kTextWarning), QMessageBox::StandardButton(eAnswer));
        QCOMPARE(wnd.AskAdjustUniverseCount(7), eAnswer == int(QMessageBox::Yes));
        QCOMPARE(GetSettings()->nNbUniverses, nStored);
        QVERIFY(!wnd.Splash());
        QCOMPARE(m_pPrompts->Questions().constLast().strText,
                 GetTradString(kTextTooManyUniverses) + QLatin1Char('\n') + GetTradString(kTextRestartToApply));
    }

    void pauseRunsOnTheClock()
    {
        GDProject &wnd = Start();
        const qint64 nStart = m_pEnv->clock.ElapsedMs();
        QElapsedTimer real;
        real.start();
        // Four seconds pass on the fake clock. The empty list of sleeps shows that the pause does
        // not put the program to sleep through the clock.
        wnd.Pause(4000);
        QCOMPARE(m_pEnv->clock.ElapsedMs() - nStart, qint64(4000));
        QVERIFY(m_pEnv->clock.Sleeps().isEmpty());
    }

    // ---------------------------------------------------------------- exit

    void destructionWritesTheSettings()
    {
        Start();
        GetSettings()->nLiveStartMode = 2;
        // Destroys the window now and not in cleanup(), so that the file it writes on the way out
        // can be read here.
        m_pRig->Close();
        const QStringList lines = ReadLines(m_pEnv->FilePath(QStringLiteral("ZIR.ini")));
        // The whole file is counted, so a setting that is added or dropped changes this number.
        QCOMPARE(lines.size(), 22);
        // An untitled project has no path to remember, so nothing follows the bar.
        QVERIFY(lines.contains(QStringLiteral("LastShow=1|")));
        // Settings and show end with the window, so from here on Show() must not be used in this
        // test.
        QVERIFY(!GetSettings());
        QVERIFY(!GetShow());
    }

    void closingDeletesTheWindowAndKeepsTheProjectPath()
    {
        const QString strPath = m_pEnv->FilePath(QStringLiteral("club.vx2"));
        QVERIFY(WriteFile(strPath, SmallProject()));
        // Made without the rig, because closing deletes this window and the rig must not own it as
        // well. The QPointer turns null when that happens.
        QPointer<GDProject> pWnd = new GDProject(strPath, m_pEnv->environment);
        pWnd->show();
        QVERIFY(QTest::qWaitForWindowExposed(pWnd));
        QVERIFY(pWnd->close());
        // The settings are written during destruction, so the file is read only after the window
        // is really gone.
        QTRY_VERIFY(!pWnd);
        const QStringList lines = ReadLines(m_pEnv->FilePath(QStringLiteral("ZIR.ini")));
        QVERIFY(lines.contains(QStringLiteral("LastShow=1|") + QFileInfo(strPath).canonicalFilePath()));
    }

    void panesGoBeforeTheShow()
    {
        // Reset because the value is static and could otherwise come from an earlier window.
        CShowReadingPane::s_bShowThere = false;
        m_pEnv->paneFactory.SetFixturesCreator(
            [this](QWidget *pParent) { return new CShowReadingPane(QStringLiteral("CFixturesWnd"), Log(), pParent); });
        GDProject &wnd = Start();
        QVERIFY(dynamic_cast<CShowReadingPane *>(wnd.FixturesWnd()));
        // The registered creator replaced only its own kind.
        QVERIFY(!dynamic_cast<CShowReadingPane *>(wnd.ScenesWnd()));
        // A level that is neither 0 nor one of the marks -1 and -2, so finding it again means that
        // the destructor read a buffer still intact.
        Show().WorkBuffer(0)[0] = 42;
        m_pRig->Close();
        // Looked at after Close(), when both pane and show are gone. If the show went first, this
        // would be false.
        QVERIFY(CShowReadingPane::s_bShowThere);
        QCOMPARE(CShowReadingPane::s_nFirstLevel, 42);
    }
};

// Creates the QApplication that widgets need and runs the test slots. The class is declared in
// this source file, so the generated moc code is included after it.
QTEST_MAIN(TestGDProject)
#include "tst_gdproject.moc"
