#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSplitter>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
#include "app/scenestabwidget.h"
#include "widgets/panes/standinwnd.h"
#include "widgets/timewidget.h"
#include "mainwindowrig.h"
#include "scriptedprompts.h"
#include "model/show/scene.h"
#include "model/show/step.h"
#include "showbuilder.h"
#include "showtestpeer.h"

namespace {

// The nine actions play mode locks.
const QList<GDProject::EAction> kFileAndModeActions{
    GDProject::ActNew,       GDProject::ActOpen,  GDProject::ActSave,
    GDProject::ActSaveAs,    GDProject::ActPrint, GDProject::ActPrintPreview,
    GDProject::ActSavePatch, GDProject::ActLive,  GDProject::ActStandAlone};

} // namespace

class TestModes : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;
    // Borrowed from m_pRig, so it is good only from init() to the following cleanup().
    CTestAppEnvironment *m_pEnv = nullptr;

    GDProject &Start() { return m_pRig->Start(); }
    CPaneCallLog &Log() { return m_pEnv->paneFactory.CallLog(); }
    CShow &Show() { return *GetShow(); }

    // Looks only at the actions that play mode locks: an empty result means all of them are
    // locked, and a result as long as the list means all are open.
    QStringList EnabledActions(GDProject &wnd)
    {
        QStringList enabled;
        for (GDProject::EAction eAction : kFileAndModeActions) {
            if (wnd.Action(eAction)->isEnabled())
                enabled.append(QString::number(eAction));
        }
        return enabled;
    }

    // Builds the name under which a step list appears in the log, such as CStepsWnd(1) for the
    // programs.
    static QString StepsName(int nKind) { return QStringLiteral("CStepsWnd(%1)").arg(nKind); }

private slots:
    void init()
    {
        m_pRig = std::make_unique<CMainWindowRig>();
        m_pEnv = &m_pRig->env;
    }

    void cleanup() { m_pRig.reset(); }

    // ---------------------------------------------------------------- play mode

    void playMode_data()
    {
        QTest::addColumn<int>("nKind");
        QTest::addColumn<int>("nTabAfter");
        QTest::newRow("program, Scenes tab shown") << 1 << 0;
        QTest::newRow("program, Programs tab shown") << 1 << 1;
        QTest::newRow("scene, Scenes tab shown") << 0 << 0;
        QTest::newRow("scene, Programs tab shown") << 0 << 1;
    }

    void playMode()
    {
        QFETCH(int, nKind);
        QFETCH(int, nTabAfter);
        GDProject &wnd = Start();
        wnd.ScenesTabWidget()->setCurrentIndex(nTabAfter);
        const QString strList = nKind == 1 ? QStringLiteral("CProgramsWnd") : QStringLiteral("CScenesWnd");
        // The list and steps of the kind being played are told to stop editing but are not
        // expected to be disabled; the widgets of the other kind are disabled as a whole. For a
        // program, 1 - nKind is 0 and picks the scene steps.
        QWidget *pOtherList = nKind == 1 ? wnd.ScenesWnd()->Widget() : wnd.ProgramsWnd()->Widget();
        QWidget *pOtherSteps = wnd.StepsWnd(1 - nKind)->Widget();
        Log().Clear();

        wnd.EnterPlayMode(nKind, 1200);
        QCOMPARE(wnd.IsProgramsTabCurrent(), nKind == 1);
        QVERIFY(EnabledActions(wnd).isEmpty());
        for (const QString &strPane :
             {strList, StepsName(nKind), QStringLiteral("CEffectsWnd"), QStringLiteral("CFixturesWnd")})
            QVERIFY2(Log().IndexOf(strPane + QStringLiteral("::DisableEditing()")) >= 0, qPrintable(strPane));
        // The lookups above leave the order open, and the count rules out further calls. It also
        // shows that play mode changes the tab without the pane updates a normal tab change sends,
        // as in the first row, which goes from Scenes to Programs.
        QCOMPARE(Log().Entries().size(), 4);
        QVERIFY(!pOtherList->isEnabled());
        QVERIFY(!pOtherSteps->isEnabled());
        QCOMPARE(wnd.ToolbarClock()->Time(), 1200);

        Log().Clear();
        wnd.LeavePlayMode();
        QCOMPARE(EnabledActions(wnd).size(), kFileAndModeActions.size());
        for (const QString &strPane :
             {strList, StepsName(nKind), QStringLiteral("CEffectsWnd"), QStringLiteral("CFixturesWnd")})
            QVERIFY2(Log().IndexOf(strPane + QStringLiteral("::EnableEditing()")) >= 0, qPrintable(strPane));
        QCOMPARE(Log().Entries().size(), 4);
        QVERIFY(pOtherList->isEnabled());
        QVERIFY(pOtherSteps->isEnabled());
        // The clock falls back to 0 and does not keep the 1200 it was given on entry.
        QCOMPARE(wnd.ToolbarClock()->Time(), 0);
        // In the first row this is the way back from Programs, where play mode had put the window,
        // to Scenes.
        QCOMPARE(wnd.IsProgramsTabCurrent(), nTabAfter != 0);
    }

    // The show tells the window itself when a solo run starts and stops.
    void playModeFollowsTheShow()
    {
        GDProject &wnd = Start();
        CShowBuilder builder(Show());
        builder.Patch(QStringLiteral("7"), 0, 0);
        builder.Finish();
        CScene *pProgram = Show().NewProgram(0, QStringLiteral("P"));
        auto *pStep = new CStep(pProgram, false);
        // A long wait, so that the only step does not run out before the test stops it.
        pStep->SetWait(60000);
        pProgram->AppendStep(pStep);
        pProgram->ComputeDurations();
        Show().pCurrentScene = pProgram;
        Log().Clear();
        QVERIFY(Show().PlayCurrent(true, false));
        QVERIFY(wnd.IsProgramsTabCurrent());
        QVERIFY(!wnd.Action(GDProject::ActNew)->isEnabled());
        QVERIFY(Log().IndexOf(QStringLiteral("CProgramsWnd::DisableEditing()")) >= 0);
        // Stopping takes a queued request and a pass that handles it. The test runs that pass
        // itself, so the window has left play mode by the time it returns and no waiting is
        // needed.
        Show().QueueStop(nullptr, false);
        Show().ProcessStopRequests();
        QVERIFY(wnd.Action(GDProject::ActNew)->isEnabled());
        QVERIFY(Log().IndexOf(QStringLiteral("CProgramsWnd::EnableEditing()")) >= 0);
    }

    void editActions_data()
    {
        QTest::addColumn<bool>("bEnable");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }

    void editActions()
    {
        QFETCH(bool, bEnable);
        GDProject &wnd = Start();
        Log().Clear();
        wnd.EnableEditActions(bEnable);
        QCOMPARE(EnabledActions(wnd).size(), bEnable ? kFileAndModeActions.size() : 0);
        const QString strOn = bEnable ? QStringLiteral("true") : QStringLiteral("false");
        // Compared in full and in order: the fixture pane and the two lists are handed the flag,
        // while the step lists and the effects are told nothing, unlike in play mode.
        QCOMPARE(Log().Entries(), (QStringList{QStringLiteral("CFixturesWnd::SetEditingEnabled(%1)").arg(strOn),
                                               QStringLiteral("CScenesWnd::SetTableEnabled(%1)").arg(strOn),
                                               QStringLiteral("CProgramsWnd::SetTableEnabled(%1)").arg(strOn)}));
    }

    // With the setting off no step list hears anything, whichever tab is shown. With it on, only
    // the step list of the current tab is told.
    void selectPlayingStep_data()
    {
        QTest::addColumn<bool>("bPlaySteps");
        QTest::addColumn<int>("nTab");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("off") << false << 0 << QStringList();
        QTest::newRow("off, Programs") << false << 1 << QStringList();
        QTest::newRow("on, Scenes") << true << 0 << QStringList{QStringLiteral("CStepsWnd(0)::SelectCurrentStep()")};
        QTest::newRow("on, Programs") << true << 1 << QStringList{QStringLiteral("CStepsWnd(1)::SelectCurrentStep()")};
    }

    void selectPlayingStep()
    {
        QFETCH(bool, bPlaySteps);
        QFETCH(int, nTab);
        QFETCH(QStringList, expected);
        GDProject &wnd = Start();
        wnd.ScenesTabWidget()->setCurrentIndex(nTab);
        // Changed after the window has started and still effective, so the setting is read at the
        // call and not kept from the start.
        GetSettings()->bPlaySteps = bPlaySteps;
        Log().Clear();
        wnd.SelectPlayingStep();
        QCOMPARE(Log().Entries(), expected);
    }

    void listAndBoardFollowPlayback()
    {
        GDProject &wnd = Start();
        CScene *pFrom = Show().NewScene(0, QStringLiteral("From"));
        CScene *pTo = Show().NewScene(1, QStringLiteral("To"));
        Log().Clear();
        wnd.SelectCurrentInList();
        wnd.ScenesTabWidget()->setCurrentIndex(1);
        // Drops what the tab change has just logged, so that the next call alone makes up the
        // comparison.
        Log().Clear();
        wnd.SelectCurrentInList();
        QCOMPARE(Log().Entries(), QStringList{QStringLiteral("CProgramsWnd::SelectCurrentProgram()")});

        // Without a board nothing is told; with one, the panel asked for.
        wnd.OnPlaybackJump(false, pFrom, pTo);
        // Still the single entry from above: the jump added nothing.
        QCOMPARE(Log().Entries().size(), 1);
        wnd.Live();
        Log().Clear();
        wnd.OnPlaybackJump(false, pFrom, pTo);
        // The flag alone picks the panel, false for scenes and true for programs; the objects
        // passed here are scenes in both cases. Swapping them between the calls shows that their
        // order is kept.
        wnd.OnPlaybackJump(true, pTo, pFrom);
        wnd.OnPlaybackStop(true, pTo);
        wnd.OnPlaybackStop(false, pFrom);
        // The log gives the scenes by name, so the four entries show the panel, the direction and
        // the order of the calls together.
        QCOMPARE(Log().Entries(), (QStringList{"CLiveButtonsWnd(scenes)::OnPlaybackJump(From, To)",
                                               "CLiveButtonsWnd(programs)::OnPlaybackJump(To, From)",
                                               "CLiveButtonsWnd(programs)::OnPlaybackStop(To)",
                                               "CLiveButtonsWnd(scenes)::OnPlaybackStop(From)"}));
    }

    // ---------------------------------------------------------------- Live

    void liveEntersAndEnds()
    {
        // Counts how often a board is made, to prove at the end that a second stay in Live mode
        // uses the first board again.
        int nBoards = 0;
        m_pEnv->paneFactory.SetLiveCreator([&](QWidget *pParent) {
            ++nBoards;
            return new CStandInWnd(QStringLiteral("CLiveWnd"), Log(), pParent);
        });
        GDProject &wnd = Start();
        wnd.show();
        // Waits until the window is really on screen; otherwise finding it hidden below would not
        // prove that Live() hid it.
        QVERIFY(QTest::qWaitForWindowExposed(&wnd));
        CShowBuilder builder(Show());
        builder.Patch(QStringLiteral("7"), 0, 0);
        builder.Finish();
        // Leaves a level in the buffer, which entering Live mode has to bring back to 0.
        Show().WorkBuffer(0)[0] = 99;
        Log().Clear();

        wnd.Live();
        QVERIFY(wnd.isHidden());
        QVERIFY(wnd.IsLiveMode());
        QVERIFY(Show().liveControl.bLiveMode);
        QCOMPARE(int(Show().WorkBuffer(0)[0]), 0);
        // The order counts: the board is given its server first, here null as none was started,
        // then its layout, and its start options last.
        QCOMPARE(Log().Entries(), (QStringList{"CLiveWnd::SetServer(null)", "CLiveWnd::UpdateLayout(true)",
                                               "CLiveWnd::ApplyStartOptions()"}));
        ILiveWnd *pBoard = wnd.LiveWnd();
        QVERIFY(pBoard);
        // Without a parent the board is a window of its own and does not disappear together with
        // the hidden main window.
        QVERIFY(!pBoard->Widget()->parent());

        // Live again closes the board without its password; the board ends
        // Live mode itself.
        Log().Clear();
        wnd.Live();
        QCOMPARE(Log().Entries(), QStringList{QStringLiteral("CLiveWnd::CloseBoard(false)")});
        QVERIFY(wnd.IsLiveMode());

        // Makes the flag and the action disagree. EndLive() has to tick the action again from the
        // flag, so the tick checked below cannot be left over from before.
        wnd.SetDmxLevelsOpenFlag(true);
        wnd.Action(GDProject::ActDmxLevels)->setChecked(false);
        Log().Clear();
        wnd.EndLive();
        QVERIFY(wnd.isVisible());
        QVERIFY(!wnd.IsLiveMode());
        QVERIFY(!Show().liveControl.bLiveMode);
        // Coming back needs just one pane call: the scene list goes through its selection again.
        QCOMPARE(Log().Entries(), QStringList{QStringLiteral("CScenesWnd::OnSelChanged()")});
        QVERIFY(wnd.Action(GDProject::ActDmxLevels)->isChecked());

        wnd.Live();
        // The same pointer and a count of one: EndLive() keeps the board, and the next Live() does
        // not ask the factory for another.
        QCOMPARE(wnd.LiveWnd(), pBoard);
        QCOMPARE(nBoards, 1);
        wnd.EndLive();
    }

    // The counterpart to the flag test above: the open flag was never set, so leaving Live mode
    // must not tick the action.
    void endLiveLeavesDmxLevelsAloneWhenClosed()
    {
        GDProject &wnd = Start();
        wnd.Live();
        wnd.EndLive();
        QVERIFY(!wnd.Action(GDProject::ActDmxLevels)->isChecked());
        // Never shown before (a start in Live mode): it comes up maximised,
        // over the screen's available area, as a normal start shows it.
        QVERIFY(wnd.windowState().testFlag(Qt::WindowMaximized));
        QCOMPARE(wnd.size(), wnd.DialogArea().size());
    }

    void liveAndStandAloneExcludeEachOther()
    {
        GDProject &wnd = Start();
        wnd.Live();
        // A click toggles the checkable action before the slot runs.
        wnd.Action(GDProject::ActStandAlone)->trigger();
        // Refusing takes two things: the mode stays off, and the tick that the click has already
        // set is taken back.
        QVERIFY(!wnd.IsStandAloneMode());
        QVERIFY(!wnd.Action(GDProject::ActStandAlone)->isChecked());
        wnd.EndLive();

        wnd.Action(GDProject::ActStandAlone)->trigger();
        QVERIFY(wnd.IsStandAloneMode());
        Log().Clear();
        wnd.Live();
        // The other way round Live() gives up before it sends a pane or a board any call, which
        // the empty log shows.
        QVERIFY(!wnd.IsLiveMode());
        QVERIFY(Log().Entries().isEmpty());
    }

    // ---------------------------------------------------------------- stand-alone

    void standAloneReplacesAndRestoresTheWorkingArea()
    {
        GDProject &wnd = Start();
        // A tab and two scroll positions to recognise later. The panes are destroyed on the way in
        // and built anew on the way out, so the window itself has to carry these values across.
        wnd.ScenesTabWidget()->setCurrentIndex(1);
        wnd.PresetsWnd()->SetScrollPos(37);
        wnd.ChannelsWnd()->SetScrollPos(120);
        // Turns null by itself once the widget is destroyed, which makes the deletion visible
        // without touching the old pointer.
        QPointer<QWidget> pOldFixtures = wnd.FixturesWnd()->Widget();
        Log().Clear();

        wnd.Action(GDProject::ActStandAlone)->trigger();
        QVERIFY(wnd.IsStandAloneMode());
        IScrollSaWnd *pScroll = wnd.StandAloneWnd();
        QVERIFY(pScroll);
        QCOMPARE(wnd.centralWidget(), pScroll->Widget());
        QCOMPARE(pScroll->Widget()->objectName(), QStringLiteral("CScrollSaWnd"));
        // The accessors return null as soon as the mode is on, before the old widgets are really
        // deleted, so code that can run in stand-alone mode has to check them.
        QVERIFY(!wnd.FixturesWnd());
        QVERIFY(!wnd.ScenesWnd());
        QVERIFY(!wnd.StepsWnd(0));
        QVERIFY(!wnd.ProgramsWnd());
        QVERIFY(!wnd.StepsWnd(1));
        QVERIFY(!wnd.EffectsWnd());
        QVERIFY(!wnd.PresetsWnd());
        QVERIFY(!wnd.ChannelsWnd());
        // New, Open and Live are locked here while Save stays usable, unlike in play mode, which
        // locks Save too.
        QVERIFY(!wnd.Action(GDProject::ActNew)->isEnabled());
        QVERIFY(!wnd.Action(GDProject::ActOpen)->isEnabled());
        QVERIFY(!wnd.Action(GDProject::ActLive)->isEnabled());
        QVERIFY(wnd.Action(GDProject::ActSave)->isEnabled());
        QVERIFY(wnd.Action(GDProject::ActStandAlone)->isChecked());
        // The view's settings went into the show before the view went.
        QVERIFY(Log().IndexOf(QStringLiteral("CFixturesWnd::GetViewSettings()")) >= 0);
        QCOMPARE(wnd.SavedPresetsScroll(), 37);
        QCOMPARE(wnd.SavedChannelsScroll(), 120);
        // The old panes are deleted from the event loop, so a plain check would come too early;
        // QTRY_VERIFY keeps the loop running until the pointer is null or time runs out.
        QTRY_VERIFY(!pOldFixtures);
        // An editor that gives the actions back does not reopen these three.
        wnd.EnableEditActions(true);
        QVERIFY(!wnd.Action(GDProject::ActNew)->isEnabled());
        QVERIFY(!wnd.Action(GDProject::ActOpen)->isEnabled());
        QVERIFY(!wnd.Action(GDProject::ActLive)->isEnabled());

        Log().Clear();
        wnd.Action(GDProject::ActStandAlone)->trigger();
        QVERIFY(!wnd.IsStandAloneMode());
        // Copied before the checks below call into the new panes, so that it holds only what
        // leaving the mode has logged.
        const QStringList entries = Log().Entries();
        QVERIFY(!wnd.StandAloneWnd());
        // The central widget is a splitter once more, in place of the stand-alone view.
        QVERIFY(qobject_cast<QSplitter *>(wnd.centralWidget()));
        QVERIFY(wnd.FixturesWnd());
        QCOMPARE(wnd.ScenesTabWidget()->currentIndex(), 1);
        QVERIFY(wnd.IsProgramsTabCurrent());
        QCOMPARE(wnd.PresetsWnd()->ScrollPos(), 37);
        QCOMPARE(wnd.ChannelsWnd()->GetScrollPos(), 120);
        QVERIFY(entries.indexOf(QStringLiteral("CFixturesWnd::LoadShow()")) >= 0);
        // The scroll position goes back only after the show has been loaded into the new panes.
        // indexOf() gives -1 for a missing entry, and the load was just found at 0 or later, so
        // this also proves that the scroll call was made.
        QVERIFY(entries.indexOf(QStringLiteral("CPresetsWnd::SetScrollPos(37)")) >
                entries.indexOf(QStringLiteral("CFixturesWnd::LoadShow()")));
        // The selection comes last, when the panes have been filled and scrolled.
        QCOMPARE(entries.constLast(), QStringLiteral("CFixturesWnd::UpdateSelection()"));
        QVERIFY(wnd.Action(GDProject::ActNew)->isEnabled());
        QVERIFY(wnd.Action(GDProject::ActOpen)->isEnabled());
        QVERIFY(wnd.Action(GDProject::ActLive)->isEnabled());
        QVERIFY(!wnd.Action(GDProject::ActStandAlone)->isChecked());
    }

    // The panes are gone: nothing may reach them, before or after their
    // deferred deletion (the sanitizer sees a use after free).
    void standAloneIgnoresKeysTabsAndPanels()
    {
        GDProject &wnd = Start();
        wnd.StandAlone();
        // In the first round the old panes are out of use but still wait for deletion; in the
        // second they are gone. Both rounds must leave the log empty.
        for (int nRound = 0; nRound < 2; ++nRound) {
            Log().Clear();
            QKeyEvent key(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier);
            QCoreApplication::sendEvent(&wnd, &key);
            // A key event starts out accepted and QWidget's default handler ignores it, so this
            // shows that the window still takes Ctrl+M for itself although there is no pane to
            // pass it to.
            QVERIFY(key.isAccepted());
            // The slots are called by hand, as a late signal from a tab widget would do.
            wnd.OnTabSceneChanged(1);
            wnd.OnTabPresetChanged(1);
            wnd.OnTabPresetChanged(0);
            wnd.UpdateSelectionPanels();
            wnd.UpdateProgramPanels();
            wnd.UpdateEffectAndPresetPanels();
            wnd.SelectCurrentInList();
            wnd.SelectPlayingStep();
            wnd.RefreshAllViews();
            QCOMPARE(Log().Entries(), QStringList());
            // Carries out the pending deleteLater() calls at once. Naming the event type matters,
            // because ordinary event processing inside a test function can leave deferred
            // deletions waiting.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void writingStandAloneKeepsModeAndWindow()
    {
        GDProject &wnd = Start();
        wnd.show();
        wnd.StandAlone();
        auto *pWriter = dynamic_cast<CStandInWnd *>(wnd.StandAloneWnd()->StandAloneWnd());
        QVERIFY(pWriter);
        pWriter->SetWriting(true);
        // With unsaved changes a normal close asks a question. None is asked further down, which
        // shows that the check for writing comes before the one for changes.
        wnd.SetModified();

        wnd.Action(GDProject::ActStandAlone)->trigger();
        QVERIFY(wnd.IsStandAloneMode());
        // The click had already unticked the action, so refusing to leave has to tick it again.
        QVERIFY(wnd.Action(GDProject::ActStandAlone)->isChecked());
        QVERIFY(!wnd.close());
        QVERIFY(wnd.isVisible());
        QVERIFY(m_pRig->prompts.Questions().isEmpty());

        // Once the writing is over, the same two steps go through: the trigger leaves the mode,
        // and closing asks about the changes exactly once.
        pWriter->SetWriting(false);
        wnd.Action(GDProject::ActStandAlone)->trigger();
        QVERIFY(!wnd.IsStandAloneMode());
        QVERIFY(!wnd.Action(GDProject::ActStandAlone)->isChecked());
        // Queued before close(), which asks its question before it returns; Discard lets the
        // window go without saving.
        m_pRig->prompts.AnswerMessage(QString(), QMessageBox::Discard);
        QVERIFY(wnd.close());
        QCOMPARE(m_pRig->prompts.Questions().size(), 1);
    }

    // ---------------------------------------------------------------- tabs and panels

    void sceneTabChange_data()
    {
        QTest::addColumn<int>("nIndex");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Programs") << 1
                                  << QStringList{"CDmxPresetsWnd::ShowModeControls()",
                                                 "CDmxChannelsWnd::ShowActivModes()", "CProgramsWnd::OnSelChanged()",
                                                 "CEffectsWnd::UpdateEffectsList()",
                                                 "CPresetsWnd::UpdateFromSelection()"};
        QTest::newRow("Scenes") << 0
                                << QStringList{"CDmxPresetsWnd::HideModeControls()",
                                               "CDmxChannelsWnd::HideActivModes()", "CScenesWnd::OnSelChanged()",
                                               "CEffectsWnd::UpdateEffectsList()",
                                               "CPresetsWnd::UpdateFromSelection()"};
    }

    void sceneTabChange()
    {
        QFETCH(int, nIndex);
        QFETCH(QStringList, expected);
        GDProject &wnd = Start();
        // Starts on the other tab, since setting the index a tab widget already has emits no
        // signal. For nIndex 0 it goes to 1 first, and the log is cleared before the change that
        // counts.
        wnd.ScenesTabWidget()->setCurrentIndex(1 - nIndex);
        Log().Clear();
        wnd.ScenesTabWidget()->setCurrentIndex(nIndex);
        QCOMPARE(Log().Entries(), expected);
        QCOMPARE(wnd.IsProgramsTabCurrent(), nIndex == 1);
    }

    void sceneTabChangeIgnoredWhilePlaying()
    {
        GDProject &wnd = Start();
        // Sets the playing state through the test peer, without a real run, so the window does not
        // enter play mode and no editing calls get into the log.
        CShowTestPeer::SetPlaying(Show(), true);
        Log().Clear();
        wnd.ScenesTabWidget()->setCurrentIndex(1);
        QVERIFY(Log().Entries().isEmpty());
        // The change is not just kept from the panes: the window also goes on reporting Scenes as
        // the current tab.
        QVERIFY(!wnd.IsProgramsTabCurrent());
        CShowTestPeer::SetPlaying(Show(), false);
    }

    // On the right, index 0 is the Presets tab and 1 the Channels tab. With Programs shown on the
    // left, one more call follows at the end for the program's modes; with Scenes it is absent.
    void presetTabChange_data()
    {
        QTest::addColumn<int>("nScenesTab");
        QTest::addColumn<int>("nIndex");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Channels, Scenes") << 0 << 1 << QStringList{"CDmxChannelsWnd::UpdateLevels()"};
        QTest::newRow("Channels, Programs")
            << 1 << 1 << QStringList{"CDmxChannelsWnd::UpdateLevels()", "CDmxChannelsWnd::UpdateActivModes()"};
        // The analysis lets the effect and preset panels rebuild.
        QTest::newRow("Presets, Scenes") << 0 << 0
                                         << QStringList{"CDmxPresetsWnd::ShowFixtureLevels()",
                                                        "CEffectsWnd::UpdateEffectsList()",
                                                        "CPresetsWnd::UpdateFromSelection()"};
        QTest::newRow("Presets, Programs")
            << 1 << 0
            << QStringList{"CDmxPresetsWnd::ShowFixtureLevels()", "CEffectsWnd::UpdateEffectsList()",
                           "CPresetsWnd::UpdateFromSelection()", "CDmxPresetsWnd::ShowChannelModes()"};
    }

    void presetTabChange()
    {
        QFETCH(int, nScenesTab);
        QFETCH(int, nIndex);
        QFETCH(QStringList, expected);
        GDProject &wnd = Start();
        wnd.ScenesTabWidget()->setCurrentIndex(nScenesTab);
        // Goes to the opposite right tab first, so that the change below really emits its signal.
        wnd.RightTabWidget()->setCurrentIndex(1 - nIndex);
        Log().Clear();
        wnd.RightTabWidget()->setCurrentIndex(nIndex);
        QCOMPARE(Log().Entries(), expected);
    }

    // The right tab decides which DMX pane is refreshed, and the left tab whether the program
    // panels get anything: with Scenes shown, the program column is empty. The fixture levels are
    // refreshed in every row, ahead of the DMX pane.
    void panelUpdates_data()
    {
        QTest::addColumn<int>("nScenesTab");
        QTest::addColumn<int>("nRightTab");
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QStringList>("program");
        QTest::newRow("Scenes, Presets") << 0 << 0
                                         << QStringList{"CFixturesWnd::RefreshLevels()",
                                                        "CDmxPresetsWnd::ShowFixtureLevels()"}
                                         << QStringList();
        QTest::newRow("Scenes, Channels")
            << 0 << 1 << QStringList{"CFixturesWnd::RefreshLevels()", "CDmxChannelsWnd::UpdateLevels()"}
            << QStringList();
        QTest::newRow("Programs, Presets")
            << 1 << 0 << QStringList{"CFixturesWnd::RefreshLevels()", "CDmxPresetsWnd::ShowFixtureLevels()"}
            << QStringList{"CDmxPresetsWnd::ShowChannelModes()"};
        QTest::newRow("Programs, Channels")
            << 1 << 1 << QStringList{"CFixturesWnd::RefreshLevels()", "CDmxChannelsWnd::UpdateLevels()"}
            << QStringList{"CDmxChannelsWnd::UpdateActivModes()"};
    }

    void panelUpdates()
    {
        QFETCH(int, nScenesTab);
        QFETCH(int, nRightTab);
        QFETCH(QStringList, selection);
        QFETCH(QStringList, program);
        GDProject &wnd = Start();
        wnd.ScenesTabWidget()->setCurrentIndex(nScenesTab);
        wnd.RightTabWidget()->setCurrentIndex(nRightTab);
        Log().Clear();
        wnd.UpdateSelectionPanels();
        QCOMPARE(Log().Entries(), selection);
        Log().Clear();
        wnd.UpdateProgramPanels();
        QCOMPARE(Log().Entries(), program);
        Log().Clear();
        // The effect and preset panels do not depend on either tab, so every row expects the same
        // two calls.
        wnd.UpdateEffectAndPresetPanels();
        QCOMPARE(Log().Entries(),
                 (QStringList{"CEffectsWnd::UpdateEffectsList()", "CPresetsWnd::UpdateFromSelection()"}));
    }

    // The program panels show the 14 per-kind states of the selection,
    // recomputed from the current program.
    void programPanelsRecomputeTheSelectionKinds()
    {
        GDProject &wnd = Start();
        CShowBuilder builder(Show());
        CFixture *pFixture = builder.Patch(QStringLiteral("25@0 26@0 27@0 1 2 7"), 0, 0);
        builder.Finish();
        builder.Select({pFixture});
        CScene *pProgram = Show().NewProgram(0, QStringLiteral("P"));
        // The program has to be current and the Programs tab shown before the update; on the
        // Scenes tab UpdateProgramPanels() calls no pane, as panelUpdates() checks.
        Show().pCurrentScene = pProgram;
        wnd.ScenesTabWidget()->setCurrentIndex(1);
        // States no recomputation can leave as they are.
        for (int &nState : Show().selectionKinds.states)
            nState = -1;
        wnd.UpdateProgramPanels();
        for (int nState : Show().selectionKinds.states)
            QVERIFY(nState >= CSelectionKinds::Used && nState <= CSelectionKinds::Mixed);
    }
};

QTEST_MAIN(TestModes)
#include "tst_modes.moc"
