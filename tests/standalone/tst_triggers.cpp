// The stand-alone window's Triggers group and memory tool actions: each
// trigger stored and shown again, one scene per trigger, the schedule
// rules, numbering, moving scenes in and out of memory by drag and drop.
#include <QtTest>
#include <QtWidgets>

#include "widgets/gdhouredit.h"
#include "io/device/saconfig.h"
#include "sawindowrig.h"
#include "scriptedprompts.h"
#include "standalone/sabuttons.h"
#include "standalone/sadevicelist.h"
#include "standalone/satablewnd.h"
#include "standalone/standalonewnd.h"

namespace {

// Makes a scene current by selecting its row, as a click would.
void Select(CStandAloneWnd *pWnd, CScene *pScene)
{
    CShow *pShow = GetShow();
    // A scene is listed in one of two tables, depending on whether it is in memory.
    CSaTableWnd *pTable = pScene->InMemory() ? pWnd->MemoryTable() : pWnd->SceneTable();
    int nRow = 0;
    for (CScene *pOther : pShow->scenes) {
        if (pOther == pScene)
            break;
        // The row is the number of earlier scenes in the same table. Scenes without steps are not
        // counted, as they have no row; counting them would select a scene further down.
        if (!pOther->Steps().isEmpty() && pOther->InMemory() == pScene->InMemory())
            ++nRow;
    }
    pTable->setCurrentCell(nRow, 0);
    // A failed QCOMPARE leaves only this helper. The test is marked as failed but carries on after
    // the call.
    QCOMPARE(pWnd->CurrentScene(), pScene);
}

QList<CScene *> MemoryRows(CStandAloneWnd *pWnd)
{
    QList<CScene *> rows;
    // Takes the length from the table and the scenes from the show, so a row too many or too few
    // shows up in the comparison.
    for (int i = 0; i < pWnd->MemoryTable()->rowCount(); ++i)
        rows << GetShow()->GetMemoryScene(i);
    return rows;
}

// Scene A in memory, scene B out of it, one unit (class 2 with both ports
// unless asked otherwise); "now" is 1 May 2026 at the given time.
struct CTriggerRig
{
    explicit CTriggerRig(int nClass = 2, const QTime &now = QTime(12, 30))
    {
        // The clock is set before a window exists, so default start times come from this moment
        // and not from the real time.
        rig.devices.clock.SetCurrentDateTime(QDateTime(QDate(2026, 5, 1), now));
        pA = rig.Scene(QStringLiteral("A"), true, 1);
        pB = rig.Scene(QStringLiteral("B"), false, 1);
        unit = nClass == 1 ? rig.AddUnit(CDevice::LinkUsb, 1) : rig.AddUnit(CDevice::LinkUsb, 2, true, true);
    }
    CStandAloneWnd *Open()
    {
        pWnd = rig.MakeWindow();
        // Counted after the window is made, so that calls during its construction do not pass for
        // changes by the test. Opening is separate from the constructor to let a test prepare
        // scenes and units first.
        nModified = Modified();
        return pWnd;
    }
    // Counts the calls the host recorded, which is why the tests compare with a starting count
    // instead of reading a flag.
    int Modified() { return rig.main.host.Count(QStringLiteral("SetModified")); }
    // Whether the show was marked changed since the window opened.
    bool Changed() { return Modified() > nModified; }

    CSaWindowRig rig;
    CScene *pA = nullptr;
    CScene *pB = nullptr;
    CSaWindowRig::CUnit unit;
    // Null until Open() has run.
    CStandAloneWnd *pWnd = nullptr;
    int nModified = 0;
};

} // namespace

// Each slot builds its own rig, so triggers and prepared answers do not carry over from one test
// to the next.
class TestTriggers : public QObject
{
    Q_OBJECT

private slots:
    void levelStoredAndShown();
    void remoteTakenFromAnotherScene();
    void twoStartsAtOneMinute();
    void endBeforeStart_data();
    void endBeforeStart();
    void repeatPeriods();
    void contacts_data();
    void contacts();
    void buttonsFor12Scenes();
    void class1OffersRemoteOnly();
    void memoryRowDragged_data();
    void memoryRowDragged();
    void foreignDataWithSceneFormat();
    void clearingMemory();
    void capacityWarningsOnce();
    void savedAsShown();
};

void TestTriggers::levelStoredAndShown()
{
    CTriggerRig t;
    CScene *pA = t.pA;
    CStandAloneWnd *pWnd = t.Open();
    Select(pWnd, pA);
    pWnd->DmxInChannelCombo()->setCurrentIndex(3);
    pWnd->DmxInLevelCombo()->setCurrentIndex(4);
    // The channel's index is the stored number, but the level's is one less: index 3 stores
    // channel 3, index 4 stores level 5.
    QCOMPARE(int(pA->trigger.ucDmxInChannel), 3);
    QCOMPARE(int(pA->trigger.ucDmxInLevel), 5);
    Select(pWnd, t.pB);
    // B was given no channel, so its level is blank and locked. This also clears A's values from
    // the controls, so showing them again below proves they are read from the scene.
    QCOMPARE(pWnd->DmxInLevelCombo()->currentIndex(), -1);
    QVERIFY(!pWnd->DmxInLevelCombo()->isEnabled());
    Select(pWnd, pA);
    QCOMPARE(pWnd->DmxInLevelCombo()->currentText(), QStringLiteral("5"));
    QCOMPARE(pWnd->DmxInChannelCombo()->currentText(), QStringLiteral("3"));
    QVERIFY(t.Changed());
}

// A remote key belongs to one scene; giving it to a scene out of memory
// brings that scene in.
void TestTriggers::remoteTakenFromAnotherScene()
{
    CTriggerRig t;
    CScene *pA = t.pA;
    CScene *pB = t.pB;
    // Set before the window opens, so the window finds the key already taken.
    pA->trigger.ucRemote = 3;
    CStandAloneWnd *pWnd = t.Open();
    Select(pWnd, pA);
    QCOMPARE(pWnd->RemoteCombo()->currentText(), QStringLiteral("03"));
    Select(pWnd, pB);
    // The context object of the connection. It is destroyed before the rig, so the lambda and its
    // reference to the local flag are disconnected before the window goes.
    QObject probe;
    bool bCellReplaced = false;
    connect(pWnd->MemoryTable()->model(), &QAbstractItemModel::dataChanged, &probe,
            [&bCellReplaced](const QModelIndex &index) { bCellReplaced |= index.column() == 2; });
    pWnd->RemoteCombo()->setCurrentIndex(3);
    // 0 stands for no key. The key moves from A to B, so no two scenes hold it at once.
    QCOMPARE(int(pA->trigger.ucRemote), 0);
    QCOMPARE(int(pB->trigger.ucRemote), 3);
    QVERIFY(pB->InMemory());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(MemoryRows(pWnd), (QList<CScene *>{pA, pB}));
    QVERIFY(bCellReplaced);
    QCOMPARE(pWnd->CurrentScene(), pB);
    QVERIFY(t.Changed());
}

void TestTriggers::twoStartsAtOneMinute()
{
    CTriggerRig t(2, QTime(23, 30));
    CScene *pA = t.pA;
    CScene *pB = t.pB;
    CStandAloneWnd *pWnd = t.Open();
    pB->SetInMemory(true);
    // The scene was changed behind the window's back, so the tables must be rebuilt before Select
    // can find B's row in memory.
    pWnd->ReloadShow();
    Select(pWnd, pA);
    pWnd->CheckStart()->setChecked(true);
    QCOMPARE(pA->trigger.startDate, QDate(2026, 5, 1));
    QCOMPARE(pA->trigger.startTime, QTime(23, 30));
    Select(pWnd, pB);
    pWnd->CheckStart()->setChecked(true);
    // A already holds 23:30, so B is offered a start one hour later. That passes midnight, and the
    // date has to move along with the time to 2 May 00:30.
    QCOMPARE(pB->trigger.startDate, QDate(2026, 5, 2));
    QCOMPARE(pB->trigger.startTime, QTime(0, 30));
    QCOMPARE(pWnd->StartEdit()->GetTime(), QTime(0, 30));
    QCOMPARE(pWnd->StartCalendar()->selectedDate(), QDate(2026, 5, 2));
    // Editing a start onto the other's minute warns.
    t.rig.prompts.AnswerMessage(QStringLiteral("Warning"), QMessageBox::Ok);
    pWnd->StartCalendar()->setSelectedDate(QDate(2026, 5, 1));
    // The date change alone gives 1 May 00:30, which is still free. Only this step lands on A's
    // 23:30, so one prepared answer is enough, and its being used up proves the warning came.
    pWnd->StartEdit()->SetTime(QTime(23, 30));
    QCOMPARE(t.rig.prompts.UnusedAnswers(), 0);
    QVERIFY(t.Changed());
}

// The start is now, 1 May 2026 12:30, unless moved; an end given before it
// is moved to the minute after the start.
void TestTriggers::endBeforeStart_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QDate>("endDate");
    QTest::addColumn<QTime>("endTime");
    QTest::addColumn<QDate>("storedDate");
    QTest::addColumn<QTime>("storedTime");
    // An invalid time leaves the start at 12:30. The end's date is raised to the start's, and
    // 23:59 on that day is late enough, so the time stays as given.
    QTest::newRow("end before start") << QTime() << QDate(2026, 4, 20) << QTime(23, 59) << QDate(2026, 5, 1)
                                      << QTime(23, 59);
    // On the right day but 30 minutes too early, so the end becomes 10:30 plus one minute.
    QTest::newRow("end before start on the same day")
        << QTime(10, 30) << QDate(2026, 5, 1) << QTime(10, 0) << QDate(2026, 5, 1) << QTime(10, 31);
    // An end equal to the start counts as too early as well. One minute after 23:59 is midnight,
    // so the date moves on too.
    QTest::newRow("end at the start minute before midnight")
        << QTime(23, 59) << QDate(2026, 5, 1) << QTime(23, 59) << QDate(2026, 5, 2) << QTime(0, 0);
}

void TestTriggers::endBeforeStart()
{
    QFETCH(QTime, start);
    QFETCH(QDate, endDate);
    QFETCH(QTime, endTime);
    QFETCH(QDate, storedDate);
    QFETCH(QTime, storedTime);
    CTriggerRig t;
    CStandAloneWnd *pWnd = t.Open();
    Select(pWnd, t.pA);
    pWnd->CheckStart()->setChecked(true);
    if (start.isValid())
        pWnd->StartEdit()->SetTime(start);
    QVERIFY(pWnd->CheckEnd()->isEnabled());
    // The end is entered before its box is checked, so the test covers an early end that is
    // already in the controls when the end is switched on.
    pWnd->EndCalendar()->setSelectedDate(endDate);
    pWnd->EndEdit()->SetTime(endTime);
    pWnd->CheckEnd()->setChecked(true);
    const CSceneTrigger &trigger = t.pA->trigger;
    QVERIFY(trigger.bEndEnabled);
    QCOMPARE(trigger.endDate, storedDate);
    QCOMPARE(trigger.endTime, storedTime);
    // The controls show the end as stored.
    QCOMPARE(pWnd->EndEdit()->GetTime(), storedTime);
    QCOMPARE(pWnd->EndCalendar()->selectedDate(), storedDate);
    QVERIFY(t.Changed());
}

void TestTriggers::repeatPeriods()
{
    CTriggerRig t;
    CScene *pA = t.pA;
    CStandAloneWnd *pWnd = t.Open();
    Select(pWnd, pA);
    QVERIFY(!pWnd->RepeatEdit()->isEnabled());
    pWnd->CheckRepeat()->setChecked(true);
    QVERIFY(pA->trigger.bRepeat);
    // Switching repeat on supplies a period of one hour.
    QCOMPARE(pA->trigger.repeatTime, QTime(1, 0));
    QCOMPARE(pWnd->RepeatEdit()->GetTime(), QTime(1, 0));
    pWnd->RepeatEdit()->SetTime(QTime(0, 0));
    // A period of zero is raised to one minute, and the edit must show the corrected value rather
    // than the one typed.
    QCOMPARE(pA->trigger.repeatTime, QTime(0, 1));
    QCOMPARE(pWnd->RepeatEdit()->GetTime(), QTime(0, 1));
    QVERIFY(t.Changed());
}

// Twenty scenes numbered along the show; the last five had contacts 20, 3,
// 25, none and 14. A trigger model numbers all twenty; another keeps the
// contacts past its sixteen that do not collide.
void TestTriggers::contacts_data()
{
    QTest::addColumn<bool>("triggerModel");
    QTest::newRow("contacts on a trigger model") << true;
    QTest::newRow("contacts on another model") << false;
}

void TestTriggers::contacts()
{
    QFETCH(bool, triggerModel);
    CTriggerRig t;
    QList<CScene *> many{t.pA, t.pB};
    // Scenes in and out of memory alternate, so the numbering has to follow the show and not one
    // of the tables.
    for (int i = 0; i < 18; ++i)
        many << t.rig.Scene(QStringLiteral("S%1").arg(i), i % 2 == 0, 1);
    if (triggerModel)
        t.unit.pDevice->strModel = QStringLiteral("GD 512 TRIG");
    // The last five: two collide with what the pass gives, three not.
    const int contacts[] = {20, 3, 25, -1, 14};
    for (int i = 0; i < 5; ++i)
        many.at(15 + i)->trigger.nContact = contacts[i];
    CStandAloneWnd *pWnd = t.Open();
    // Chooses the unit whose model decides which of the two rules applies.
    t.rig.ClickDevice(0);
    pWnd->Action(CStandAloneWnd::ActContacts)->trigger();
    for (int i = 0; i < 20; ++i) {
        // On the other model positions 0 to 14 take their own number. Then 20 and 25 are free and
        // stay, while 3 and 14 are already given to the scenes at those positions and are dropped.
        // The list is read only when i is at least 15, so its index cannot be negative.
        const int nExpected = i < 15 || triggerModel ? i : QList<int>{20, -1, 25, -1, -1}.at(i - 15);
        QCOMPARE(many.at(i)->trigger.nContact, nExpected);
        // Scenes that were out of memory are brought in by the numbering.
        QVERIFY(many.at(i)->InMemory());
    }
    QCOMPARE(pWnd->MemoryTable()->rowCount(), 20);
    QVERIFY(t.Changed());
}

// Ten buttons for twelve scenes: the first ten in show order get them.
void TestTriggers::buttonsFor12Scenes()
{
    CTriggerRig t;
    QList<CScene *> many{t.pA, t.pB};
    for (int i = 0; i < 10; ++i)
        many << t.rig.Scene(QStringLiteral("S%1").arg(i), i % 2 == 0, 1);
    // Two scenes beyond the tenth hold buttons beforehand. The pass must take these away, or
    // buttons 4 and 9 would belong to two scenes.
    many.at(10)->trigger.nButton = 4;
    many.at(11)->trigger.nButton = 9;
    CStandAloneWnd *pWnd = t.Open();
    pWnd->Action(CStandAloneWnd::ActButtons)->trigger();
    for (int i = 0; i < 10; ++i)
        QCOMPARE(many.at(i)->trigger.nButton, i);
    QCOMPARE(many.at(10)->trigger.nButton, -1);
    QCOMPARE(many.at(11)->trigger.nButton, -1);
    // Checks the other direction too: the button panel must agree with the numbers stored in the
    // scenes.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(pWnd->Buttons()->SceneOf(i), many.at(i));
    QVERIFY(t.Changed());
}

void TestTriggers::class1OffersRemoteOnly()
{
    CTriggerRig t(1);
    CScene *pA = t.pA;
    CStandAloneWnd *pWnd = t.Open();
    Select(pWnd, pA);
    QVERIFY(pWnd->RemoteCombo()->isEnabled());
    // The element type is spelled out because the controls have different classes, from which no
    // common type could be deduced.
    for (QWidget *pControl : std::initializer_list<QWidget *>{
             pWnd->ContactsCombo(), pWnd->DmxInChannelCombo(), pWnd->DmxInLevelCombo(), pWnd->CheckRepeat(),
             pWnd->RepeatEdit(), pWnd->CheckStart(), pWnd->StartEdit(), pWnd->CheckEnd(), pWnd->EndEdit(),
             pWnd->StartCalendar(), pWnd->EndCalendar(), pWnd->WeekdayCheck(0), pWnd->WeekdayCheck(6)})
        QVERIFY2(!pControl->isEnabled(), qPrintable(pControl->metaObject()->className()));
    QVERIFY(!pWnd->Buttons()->ButtonsEnabled());
    // The one trigger left open must still store its value, not merely look enabled.
    pWnd->RemoteCombo()->setCurrentIndex(2);
    QCOMPARE(int(pA->trigger.ucRemote), 2);
    QVERIFY(t.Changed());
}

// A memory row dropped on the available table leaves memory with its button
// and remote; dropped back on its own table nothing changes.
void TestTriggers::memoryRowDragged_data()
{
    QTest::addColumn<bool>("out");
    QTest::newRow("memory row dragged out") << true;
    QTest::newRow("memory row dropped on its own table") << false;
}

void TestTriggers::memoryRowDragged()
{
    QFETCH(bool, out);
    CTriggerRig t;
    CScene *pA = t.pA;
    CStandAloneWnd *pWnd = t.Open();
    // Written straight into the scene and not through the controls, so this preparation does not
    // count as a change to the show.
    pA->trigger.nButton = 1;
    pA->trigger.ucRemote = 4;
    pA->trigger.bEndEnabled = true;
    pWnd->ReloadShow();
    Select(pWnd, pA);
    CSaTableWnd *pTarget = out ? pWnd->SceneTable() : pWnd->MemoryTable();
    // The drop is scripted beforehand because StartSceneDrag carries out the whole drag before it
    // returns.
    t.rig.prompts.AnswerDrop(QString(), pTarget->viewport(), QPoint(20, 5));
    pWnd->MemoryTable()->StartSceneDrag();
    // The drag source must be back at 0 after either kind of drop, or a later drop could be taken
    // for part of this drag.
    QCOMPARE(pWnd->DragSource(), 0);
    if (out) {
        QVERIFY(!pA->InMemory());
        QCOMPARE(pA->trigger.nButton, -1);
        QCOMPARE(int(pA->trigger.ucRemote), 0);
        // Leaving memory takes the button and the remote key, but the end setting stays with the
        // scene.
        QVERIFY(pA->trigger.bEndEnabled);
        QCOMPARE(pWnd->MemoryTable()->rowCount(), 0);
        QCOMPARE(pWnd->Buttons()->SceneOf(1), nullptr);
    } else {
        QVERIFY(pA->InMemory());
        QCOMPARE(pA->trigger.nButton, 1);
    }
    // A drop on the row's own table must not mark the show as changed.
    QCOMPARE(t.Changed(), out);
}

void TestTriggers::foreignDataWithSceneFormat()
{
    CTriggerRig t;
    CScene *pA = t.pA;
    CStandAloneWnd *pWnd = t.Open();
    Select(pWnd, pA);
    QMimeData plain;
    // Carries the scene format and a scene's name, but does not come from a drag begun by one of
    // the tables.
    plain.setData(QStringLiteral("image/gd-sascene"), QByteArray("A"));
    // With a source other than 0 a drag seems to be under way, so the drops below are not turned
    // down merely for want of a source.
    pWnd->SetDragSource(2);
    CScriptedPrompts::DeliverDrop(pWnd->SceneTable()->viewport(), QPoint(20, 5), &plain, Qt::MoveAction,
                                  Qt::MoveAction);
    // The button panel accepts scenes as well, so it is tried separately from the table.
    CScriptedPrompts::DeliverDrop(pWnd->Buttons(), pWnd->Buttons()->ButtonRect(2).center(), &plain, Qt::MoveAction,
                                  Qt::MoveAction);
    QVERIFY(pA->InMemory());
    QCOMPARE(pA->trigger.nButton, -1);
    QVERIFY(!t.Changed());
}

// Clearing the memory takes buttons, contacts and starts; the other
// triggers stay for the next time.
void TestTriggers::clearingMemory()
{
    CTriggerRig t;
    CScene *pA = t.pA;
    CScene *pB = t.pB;
    CStandAloneWnd *pWnd = t.Open();
    pB->SetInMemory(true);
    for (CScene *pScene : {pA, pB}) {
        // Button 0 is a real button, which is why -1 and not 0 marks a scene without one.
        pScene->trigger.nButton = pScene == pA ? 0 : 1;
        pScene->trigger.bStartEnabled = true;
        pScene->trigger.bEndEnabled = true;
        pScene->trigger.bSaturday = true;
        pScene->trigger.nContact = 2;
    }
    // Shows the window the scenes and triggers set directly above, so that the action to clear the
    // memory is enabled.
    pWnd->ReloadShow();
    QVERIFY(pWnd->Action(CStandAloneWnd::ActClearMemory)->isEnabled());
    pWnd->Action(CStandAloneWnd::ActClearMemory)->trigger();
    for (CScene *pScene : {pA, pB}) {
        QVERIFY(!pScene->InMemory());
        QCOMPARE(pScene->trigger.nButton, -1);
        QCOMPARE(pScene->trigger.nContact, -1);
        QVERIFY(!pScene->trigger.bStartEnabled);
        QVERIFY(pScene->trigger.bEndEnabled);
        QVERIFY(pScene->trigger.bSaturday);
    }
    QCOMPARE(pWnd->MemoryTable()->rowCount(), 0);
    // With nothing left in memory the action switches itself off.
    QVERIFY(!pWnd->Action(CStandAloneWnd::ActClearMemory)->isEnabled());
    QCOMPARE(pWnd->Buttons()->SceneOf(0), nullptr);
    QVERIFY(t.Changed());
}

// A class-1 unit takes 64 scenes of 256 steps: each limit is told once.
void TestTriggers::capacityWarningsOnce()
{
    CTriggerRig t(1);
    // With A and B this makes 66 scenes, two over the limit. Two of them have 257 steps, so a
    // warning given per scene would appear twice.
    for (int i = 0; i < 64; ++i)
        t.rig.Scene(QStringLiteral("C%1").arg(i), false, i < 2 ? 257 : 1);
    CStandAloneWnd *pWnd = t.Open();
    // One answer for each limit, queued in advance.
    t.rig.prompts.AnswerMessage(QStringLiteral("Warning"), QMessageBox::Ok);
    t.rig.prompts.AnswerMessage(QStringLiteral("Warning"), QMessageBox::Ok);
    pWnd->Action(CStandAloneWnd::ActAllDown)->trigger();
    QStringList texts;
    for (const SPromptQuestion &question : t.rig.prompts.Questions())
        texts << question.strText;
    // The order counts as well: the limit on steps is reported before the limit on scenes.
    QCOMPARE(texts,
             (QStringList{QStringLiteral("The number of steps per scene is limited to 256 steps for this interface"),
                          QStringLiteral("The number of scenes is limited to 64 scenes for this interface")}));
    // The limits only warn: the two scenes too many are moved into memory all the same.
    QCOMPARE(pWnd->MemoryTable()->rowCount(), 66);
    QVERIFY(t.Changed());
}

// Triggers given through the window's own controls reach the unit as shown.
void TestTriggers::savedAsShown()
{
    // Uses the window rig directly, as a single scene is enough here and A and B would add scenes
    // of their own to what is written.
    CSaWindowRig rig;
    CScene *pScene = rig.Scene(QStringLiteral("Show"), false, 1);
    CSaWindowRig::CUnit unit = rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    pWnd->show();
    // The drop needs a button rectangle from a window that is laid out and on screen.
    QVERIFY(QTest::qWaitForWindowExposed(pWnd));
    Select(pWnd, pScene);
    rig.prompts.AnswerDrop(QString(), pWnd->Buttons(), pWnd->Buttons()->ButtonRect(2).center());
    // Dropping an available scene on a button does two things at once: it brings the scene into
    // memory and gives it that button.
    pWnd->SceneTable()->StartSceneDrag();
    QVERIFY(pScene->InMemory());
    QCOMPARE(pScene->trigger.nButton, 2);
    pWnd->RemoteCombo()->setCurrentIndex(4);
    pWnd->CheckStart()->setChecked(true);
    pWnd->StartCalendar()->setSelectedDate(QDate(2027, 6, 1));
    pWnd->StartEdit()->SetTime(QTime(8, 0));
    pWnd->WeekdayCheck(6)->setChecked(true);
    QVERIFY(rig.main.host.Count(QStringLiteral("SetModified")) > 0);
    // The controls have changed only the scene so far; this call writes the result to the unit,
    // whose state is compared below.
    pWnd->ApplyScenes();
    // Compared as hexadecimal text, so a mismatch can be read byte by byte in the test's output.
    QCOMPARE(unit.pState->sceneOptions.value(1).toHex(), QByteArray("300000041500080000000000"));
    // The casts give both sides the same unsigned type, whether or not plain char is signed on the
    // platform.
    QCOMPARE(quint8(unit.pState->sceneHeaders.value(1).at(10)), quint8(0x20));
}

// The widgets need the application object made by the generated main. The moc file belongs to the
// test class declared above.
QTEST_MAIN(TestTriggers)
#include "tst_triggers.moc"
