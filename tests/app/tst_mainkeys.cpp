#include <QCoreApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
#include "app/scenestabwidget.h"
#include "widgets/panes/standinwnd.h"
#include "mainwindowrig.h"

namespace {

// Which stand-ins take which keys.
struct STakers
{
    // Tests fill these by position, as in {{G}, {Delete}, {M}, {3}}, so the order of the fields
    // must not change.
    QList<int> fixtures;
    QList<int> sceneSteps;
    QList<int> programSteps;
    QList<int> presets;
};

} // namespace

class TestMainKeys : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;

    // The log belongs to the rig and is gone after cleanup().
    CPaneCallLog &Log() { return m_pRig->env.paneFactory.CallLog(); }

    GDProject &Start(const STakers &takers)
    {
        GDProject &wnd = m_pRig->Start();
        dynamic_cast<CStandInWnd *>(wnd.FixturesWnd())->TakeKeys(takers.fixtures);
        dynamic_cast<CStandInWnd *>(wnd.StepsWnd(0))->TakeKeys(takers.sceneSteps);
        dynamic_cast<CStandInWnd *>(wnd.StepsWnd(1))->TakeKeys(takers.programSteps);
        dynamic_cast<CStandInWnd *>(wnd.PresetsWnd()->DmxPresets())->TakeKeys(takers.presets);
        return wnd;
    }

    // Sends one key press to the window; true when it came back accepted.
    static bool Press(GDProject &wnd, int nKey, Qt::KeyboardModifiers modifiers, bool bAutoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, nKey, modifiers, QString(), bAutoRepeat);
        // Delivered events start accepted; a handler that passes the key on
        // to the base class ignores it.
        event.ignore();
        // sendEvent() delivers at once and does not take ownership, so the event can live on the
        // stack and be read right after.
        QCoreApplication::sendEvent(&wnd, &event);
        return event.isAccepted();
    }

private slots:
    // The rig is not started here, because each test passes its own takers to Start().
    void init() { m_pRig = std::make_unique<CMainWindowRig>(); }

    void cleanup() { m_pRig.reset(); }

    // The numbers in the expected calls are Qt key codes in decimal: G is 71, M 77, 3 is 51 and
    // Delete 16777223. Scenes tab 0 shows scenes and 1 programs; right tab 0 shows presets and 1
    // channels.
    void dispatch_data()
    {
        QTest::addColumn<int>("nScenesTab");
        QTest::addColumn<int>("nRightTab");
        QTest::addColumn<int>("nKey");
        QTest::addColumn<bool>("bCtrl");
        QTest::addColumn<QStringList>("expected");

        // G is a group key, Delete a scene steps key, M a program steps key
        // and 3 a presets key (see dispatch()).
        QTest::newRow("group key goes to the group only")
            << 1 << 0 << int(Qt::Key_G) << true << QStringList{"CFixturesWnd::SelectGroupByKey(71, true)"};
        QTest::newRow("Ctrl+M, Programs tab")
            << 1 << 0 << int(Qt::Key_M) << true
            << QStringList{"CFixturesWnd::SelectGroupByKey(77, true)", "CStepsWnd(1)::HandleKey(77, true)"};
        // Only the program steps take M, and they are not in front here, so the key passes through
        // all three panes.
        QTest::newRow("Ctrl+M, Scenes tab")
            << 0 << 0 << int(Qt::Key_M) << true
            << QStringList{"CFixturesWnd::SelectGroupByKey(77, true)", "CStepsWnd(0)::HandleKey(77, true)",
                           "CDmxPresetsWnd::HandleKey(77, true)"};
        QTest::newRow("Delete, Scenes tab") << 0 << 0 << int(Qt::Key_Delete) << false
                                            << QStringList{"CFixturesWnd::SelectGroupByKey(16777223, false)",
                                                           "CStepsWnd(0)::HandleKey(16777223, false)"};
        QTest::newRow("digit, Presets tab")
            << 0 << 0 << int(Qt::Key_3) << false
            << QStringList{"CFixturesWnd::SelectGroupByKey(51, false)", "CStepsWnd(0)::HandleKey(51, false)",
                           "CDmxPresetsWnd::HandleKey(51, false)"};
        // The presets would take the 3, but with the Channels tab in front they are not asked.
        QTest::newRow("digit, Channels tab")
            << 0 << 1 << int(Qt::Key_3) << false
            << QStringList{"CFixturesWnd::SelectGroupByKey(51, false)", "CStepsWnd(0)::HandleKey(51, false)"};
    }

    void dispatch()
    {
        QFETCH(int, nScenesTab);
        QFETCH(int, nRightTab);
        QFETCH(int, nKey);
        QFETCH(bool, bCtrl);
        QFETCH(QStringList, expected);
        GDProject &wnd = Start({{Qt::Key_G}, {Qt::Key_Delete}, {Qt::Key_M}, {Qt::Key_3}});
        wnd.ScenesTabWidget()->setCurrentIndex(nScenesTab);
        wnd.RightTabWidget()->setCurrentIndex(nRightTab);
        // Drops whatever starting and switching tabs may have logged.
        Log().Clear();

        // Acceptance is expected in every row, also where no pane took the key.
        QVERIFY(Press(wnd, nKey, bCtrl ? Qt::ControlModifier : Qt::NoModifier));
        QCOMPARE(Log().Entries(), expected);
    }

    // Holding a group's key toggles the group once.
    void autoRepeatIsIgnored()
    {
        GDProject &wnd = Start({{Qt::Key_G}, {}, {}, {}});
        Log().Clear();
        QVERIFY(Press(wnd, Qt::Key_G, Qt::NoModifier));
        // The repeats are accepted as well but reach no pane, so three presses leave one entry.
        QVERIFY(Press(wnd, Qt::Key_G, Qt::NoModifier, true));
        QVERIFY(Press(wnd, Qt::Key_G, Qt::NoModifier, true));
        QCOMPARE(Log().Entries(), QStringList{QStringLiteral("CFixturesWnd::SelectGroupByKey(71, false)")});
    }

    // A key nobody takes still does not reach the base class.
    void unknownKeysAreAccepted()
    {
        GDProject &wnd = Start({});
        Log().Clear();
        QVERIFY(Press(wnd, Qt::Key_F7, Qt::ShiftModifier));
        QVERIFY(Press(wnd, Qt::Key_Escape, Qt::NoModifier));
        // Two keys, each offered to fixtures, steps and presets: 2 x 3 = 6 calls.
        QCOMPARE(Log().Entries().size(), 6);
    }

    void standAloneTakesNoKeys()
    {
        // G would be taken by the groups, so an empty log shows that the mode holds it back.
        GDProject &wnd = Start({{Qt::Key_G}, {}, {}, {}});
        wnd.StandAlone();
        // Cleared after the switch, so calls made while entering the mode do not count.
        Log().Clear();
        QVERIFY(Press(wnd, Qt::Key_G, Qt::NoModifier));
        QVERIFY(Log().Entries().isEmpty());
    }
};

QTEST_MAIN(TestMainKeys)
#include "tst_mainkeys.moc"
