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
    CSaTableWnd *pTable = pScene->bMemory ? pWnd->MemoryTable() : pWnd->SceneTable();
    int nRow = 0;
    for (CScene *pOther : pShow->scenes) {
        if (pOther == pScene)
            break;
        if (!pOther->steps.isEmpty() && pOther->bMemory == pScene->bMemory)
            ++nRow;
    }
    pTable->setCurrentCell(nRow, 0);
    QCOMPARE(pWnd->CurrentScene(), pScene);
}

QList<CScene *> MemoryRows(CStandAloneWnd *pWnd)
{
    QList<CScene *> rows;
    for (int i = 0; i < pWnd->MemoryTable()->rowCount(); ++i)
        rows << GetShow()->GetMemoryScene(i);
    return rows;
}

} // namespace

class TestTriggers : public QObject
{
    Q_OBJECT

private slots:
    void triggers_data();
    void triggers();
    void savedAsShown();
};

void TestTriggers::triggers_data()
{
    QTest::addColumn<QString>("kase");
    for (const char *pName :
         {"level 5 stored and shown", "remote taken from another scene", "two starts at one minute",
          "end before start", "end before start on the same day", "end at the start minute before midnight",
          "repeat periods", "contacts on a trigger model", "contacts on another model", "buttons for 12 scenes",
          "class 1 offers the remote only", "memory row dragged out", "memory row dropped on its own table",
          "foreign data with the scene format", "clearing the memory", "capacity warnings once"})
        QTest::newRow(pName) << QString::fromLatin1(pName);
}

void TestTriggers::triggers()
{
    QFETCH(QString, kase);
    const auto is = [&kase](const char *pName) { return kase == QLatin1String(pName); };
    CSaWindowRig rig;
    rig.devices.clock.SetCurrentDateTime(QDateTime(QDate(2026, 5, 1), QTime(is("two starts at one minute") ? 23 : 12, 30)));
    CScene *pA = rig.Scene(QStringLiteral("A"), true, 1);
    CScene *pB = rig.Scene(QStringLiteral("B"), false, 1);
    CSaWindowRig::CUnit unit;
    if (is("class 1 offers the remote only"))
        rig.AddUnit(CDevice::LinkUsb, 1);
    else if (is("capacity warnings once"))
        unit = rig.AddUnit(CDevice::LinkUsb, 1);
    else
        unit = rig.AddUnit(CDevice::LinkUsb, 2, true, true);

    QList<CScene *> many;
    if (is("contacts on a trigger model") || is("contacts on another model") || is("buttons for 12 scenes")) {
        const int nScenes = is("buttons for 12 scenes") ? 10 : 18;
        for (int i = 0; i < nScenes; ++i)
            many << rig.Scene(QStringLiteral("S%1").arg(i), i % 2 == 0, 1);
        many.prepend(pB);
        many.prepend(pA);
        if (is("contacts on a trigger model"))
            unit.pDevice->strModel = QStringLiteral("GD 512 TRIG");
        // The last five: two collide with what the pass gives, three not.
        const int contacts[] = {20, 3, 25, -1, 14};
        for (int i = 0; i < 5 && !is("buttons for 12 scenes"); ++i)
            many.at(15 + i)->trigger.nContact = contacts[i];
        if (is("buttons for 12 scenes")) {
            many.at(10)->trigger.nButton = 4;
            many.at(11)->trigger.nButton = 9;
        }
    }
    QList<CScene *> crowd;
    if (is("capacity warnings once")) {
        for (int i = 0; i < 64; ++i)
            crowd << rig.Scene(QStringLiteral("C%1").arg(i), false, i < 2 ? 257 : 1);
    }

    CStandAloneWnd *pWnd = rig.MakeWindow();
    const auto modified = [&rig] { return rig.main.host.Count(QStringLiteral("SetModified")); };
    const int nModified = modified();
    bool bChanges = true;

    if (is("level 5 stored and shown")) {
        Select(pWnd, pA);
        pWnd->DmxInChannelCombo()->setCurrentIndex(3);
        pWnd->DmxInLevelCombo()->setCurrentIndex(4);
        QCOMPARE(int(pA->trigger.ucDmxInChannel), 3);
        QCOMPARE(int(pA->trigger.ucDmxInLevel), 5);
        Select(pWnd, pB);
        QCOMPARE(pWnd->DmxInLevelCombo()->currentIndex(), -1);
        QVERIFY(!pWnd->DmxInLevelCombo()->isEnabled());
        Select(pWnd, pA);
        QCOMPARE(pWnd->DmxInLevelCombo()->currentText(), QStringLiteral("5"));
        QCOMPARE(pWnd->DmxInChannelCombo()->currentText(), QStringLiteral("3"));
    } else if (is("remote taken from another scene")) {
        pA->trigger.ucRemote = 3;
        Select(pWnd, pA);
        QCOMPARE(pWnd->RemoteCombo()->currentText(), QStringLiteral("03"));
        Select(pWnd, pB);
        QObject probe;
        bool bCellReplaced = false;
        connect(pWnd->MemoryTable()->model(), &QAbstractItemModel::dataChanged, &probe,
                [&bCellReplaced](const QModelIndex &index) { bCellReplaced |= index.column() == 2; });
        pWnd->RemoteCombo()->setCurrentIndex(3);
        QCOMPARE(int(pA->trigger.ucRemote), 0);
        QCOMPARE(int(pB->trigger.ucRemote), 3);
        QVERIFY(pB->bMemory);
        QCOMPARE(MemoryRows(pWnd), (QList<CScene *>{pA, pB}));
        QVERIFY(bCellReplaced);
        QCOMPARE(pWnd->CurrentScene(), pB);
    } else if (is("two starts at one minute")) {
        pB->bMemory = true;
        pWnd->ReloadShow();
        Select(pWnd, pA);
        pWnd->CheckStart()->setChecked(true);
        QCOMPARE(pA->trigger.startDate, QDate(2026, 5, 1));
        QCOMPARE(pA->trigger.startTime, QTime(23, 30));
        Select(pWnd, pB);
        pWnd->CheckStart()->setChecked(true);
        QCOMPARE(pB->trigger.startDate, QDate(2026, 5, 2));
        QCOMPARE(pB->trigger.startTime, QTime(0, 30));
        QCOMPARE(pWnd->StartEdit()->GetTime(), QTime(0, 30));
        QCOMPARE(pWnd->StartCalendar()->selectedDate(), QDate(2026, 5, 2));
        // Editing a start onto the other's minute warns.
        rig.prompts.AnswerMessage(QStringLiteral("Warning"), QMessageBox::Ok);
        pWnd->StartCalendar()->setSelectedDate(QDate(2026, 5, 1));
        pWnd->StartEdit()->SetTime(QTime(23, 30));
        QCOMPARE(rig.prompts.UnusedAnswers(), 0);
    } else if (is("end before start") || is("end before start on the same day") ||
               is("end at the start minute before midnight")) {
        Select(pWnd, pA);
        pWnd->CheckStart()->setChecked(true);
        if (is("end before start on the same day"))
            pWnd->StartEdit()->SetTime(QTime(10, 30));
        if (is("end at the start minute before midnight"))
            pWnd->StartEdit()->SetTime(QTime(23, 59));
        QVERIFY(pWnd->CheckEnd()->isEnabled());
        pWnd->EndCalendar()->setSelectedDate(is("end before start") ? QDate(2026, 4, 20) : QDate(2026, 5, 1));
        pWnd->EndEdit()->SetTime(is("end before start on the same day") ? QTime(10, 0) : QTime(23, 59));
        pWnd->CheckEnd()->setChecked(true);
        const CSceneTrigger &t = pA->trigger;
        QVERIFY(t.bEndEnabled);
        if (is("end before start")) {
            QCOMPARE(t.endDate, QDate(2026, 5, 1));
            QCOMPARE(t.endTime, QTime(23, 59));
        } else if (is("end before start on the same day")) {
            QCOMPARE(t.endDate, QDate(2026, 5, 1));
            QCOMPARE(t.endTime, QTime(10, 31));
            QCOMPARE(pWnd->EndEdit()->GetTime(), QTime(10, 31));
        } else {
            QCOMPARE(t.endDate, QDate(2026, 5, 2));
            QCOMPARE(t.endTime, QTime(0, 0));
            QCOMPARE(pWnd->EndCalendar()->selectedDate(), QDate(2026, 5, 2));
        }
    } else if (is("repeat periods")) {
        Select(pWnd, pA);
        QVERIFY(!pWnd->RepeatEdit()->isEnabled());
        pWnd->CheckRepeat()->setChecked(true);
        QVERIFY(pA->trigger.bRepeat);
        QCOMPARE(pA->trigger.repeatTime, QTime(1, 0));
        QCOMPARE(pWnd->RepeatEdit()->GetTime(), QTime(1, 0));
        pWnd->RepeatEdit()->SetTime(QTime(0, 0));
        QCOMPARE(pA->trigger.repeatTime, QTime(0, 1));
        QCOMPARE(pWnd->RepeatEdit()->GetTime(), QTime(0, 1));
    } else if (is("contacts on a trigger model") || is("contacts on another model")) {
        pWnd->DeviceList()->setCurrentRow(0);
        pWnd->OnDeviceChanged(pWnd->DeviceList()->item(0));
        pWnd->Action(CStandAloneWnd::ActContacts)->trigger();
        const bool bTrigger = is("contacts on a trigger model");
        for (int i = 0; i < 20; ++i) {
            const int nExpected = i < 15 || bTrigger ? i : QList<int>{20, -1, 25, -1, -1}.at(i - 15);
            QCOMPARE(many.at(i)->trigger.nContact, nExpected);
            QVERIFY(many.at(i)->bMemory);
        }
        QCOMPARE(pWnd->MemoryTable()->rowCount(), 20);
    } else if (is("buttons for 12 scenes")) {
        pWnd->Action(CStandAloneWnd::ActButtons)->trigger();
        for (int i = 0; i < 10; ++i)
            QCOMPARE(many.at(i)->trigger.nButton, i);
        QCOMPARE(many.at(10)->trigger.nButton, -1);
        QCOMPARE(many.at(11)->trigger.nButton, -1);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(pWnd->Buttons()->SceneOf(i), many.at(i));
    } else if (is("class 1 offers the remote only")) {
        Select(pWnd, pA);
        QVERIFY(pWnd->RemoteCombo()->isEnabled());
        for (QWidget *pControl : std::initializer_list<QWidget *>{
                 pWnd->ContactsCombo(), pWnd->DmxInChannelCombo(), pWnd->DmxInLevelCombo(), pWnd->CheckRepeat(),
                 pWnd->RepeatEdit(), pWnd->CheckStart(), pWnd->StartEdit(), pWnd->CheckEnd(), pWnd->EndEdit(),
                 pWnd->StartCalendar(), pWnd->EndCalendar(), pWnd->WeekdayCheck(0), pWnd->WeekdayCheck(6)})
            QVERIFY2(!pControl->isEnabled(), qPrintable(pControl->metaObject()->className()));
        QVERIFY(!pWnd->Buttons()->ButtonsEnabled());
        pWnd->RemoteCombo()->setCurrentIndex(2);
        QCOMPARE(int(pA->trigger.ucRemote), 2);
    } else if (is("memory row dragged out") || is("memory row dropped on its own table")) {
        pA->trigger.nButton = 1;
        pA->trigger.ucRemote = 4;
        pA->trigger.bEndEnabled = true;
        pWnd->ReloadShow();
        Select(pWnd, pA);
        CSaTableWnd *pTarget = is("memory row dragged out") ? pWnd->SceneTable() : pWnd->MemoryTable();
        rig.prompts.AnswerDrop(QString(), pTarget->viewport(), QPoint(20, 5));
        pWnd->MemoryTable()->StartSceneDrag();
        QCOMPARE(pWnd->DragSource(), 0);
        if (is("memory row dragged out")) {
            QVERIFY(!pA->bMemory);
            QCOMPARE(pA->trigger.nButton, -1);
            QCOMPARE(int(pA->trigger.ucRemote), 0);
            QVERIFY(pA->trigger.bEndEnabled);
            QCOMPARE(pWnd->MemoryTable()->rowCount(), 0);
            QCOMPARE(pWnd->Buttons()->SceneOf(1), nullptr);
        } else {
            QVERIFY(pA->bMemory);
            QCOMPARE(pA->trigger.nButton, 1);
            bChanges = false;
        }
    } else if (is("foreign data with the scene format")) {
        Select(pWnd, pA);
        QMimeData plain;
        plain.setData(QStringLiteral("image/gd-sascene"), QByteArray("A"));
        pWnd->SetDragSource(2);
        CScriptedPrompts::DeliverDrop(pWnd->SceneTable()->viewport(), QPoint(20, 5), &plain, Qt::MoveAction,
                                      Qt::MoveAction);
        CScriptedPrompts::DeliverDrop(pWnd->Buttons(), pWnd->Buttons()->ButtonRect(2).center(), &plain,
                                      Qt::MoveAction, Qt::MoveAction);
        QVERIFY(pA->bMemory);
        QCOMPARE(pA->trigger.nButton, -1);
        bChanges = false;
    } else if (is("clearing the memory")) {
        pB->bMemory = true;
        for (CScene *pScene : {pA, pB}) {
            pScene->trigger.nButton = pScene == pA ? 0 : 1;
            pScene->trigger.bStartEnabled = true;
            pScene->trigger.bEndEnabled = true;
            pScene->trigger.bSaturday = true;
            pScene->trigger.nContact = 2;
        }
        pWnd->ReloadShow();
        QVERIFY(pWnd->Action(CStandAloneWnd::ActClearMemory)->isEnabled());
        pWnd->Action(CStandAloneWnd::ActClearMemory)->trigger();
        for (CScene *pScene : {pA, pB}) {
            QVERIFY(!pScene->bMemory);
            QCOMPARE(pScene->trigger.nButton, -1);
            QCOMPARE(pScene->trigger.nContact, -1);
            QVERIFY(!pScene->trigger.bStartEnabled);
            QVERIFY(pScene->trigger.bEndEnabled);
            QVERIFY(pScene->trigger.bSaturday);
        }
        QCOMPARE(pWnd->MemoryTable()->rowCount(), 0);
        QVERIFY(!pWnd->Action(CStandAloneWnd::ActClearMemory)->isEnabled());
        QCOMPARE(pWnd->Buttons()->SceneOf(0), nullptr);
    } else if (is("capacity warnings once")) {
        rig.prompts.AnswerMessage(QStringLiteral("Warning"), QMessageBox::Ok);
        rig.prompts.AnswerMessage(QStringLiteral("Warning"), QMessageBox::Ok);
        pWnd->Action(CStandAloneWnd::ActAllDown)->trigger();
        QStringList texts;
        for (const SPromptQuestion &question : rig.prompts.Questions())
            texts << question.strText;
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("The number of steps per scene is limited to 256 steps for this interface"),
                              QStringLiteral("The number of scenes is limited to 64 scenes for this interface")}));
        QCOMPARE(pWnd->MemoryTable()->rowCount(), 66);
    }
    QCOMPARE(modified() > nModified, bChanges);
}

// Triggers given through the window's own controls reach the unit as shown.
void TestTriggers::savedAsShown()
{
    CSaWindowRig rig;
    CScene *pScene = rig.Scene(QStringLiteral("Show"), false, 1);
    CSaWindowRig::CUnit unit = rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    pWnd->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWnd));
    Select(pWnd, pScene);
    rig.prompts.AnswerDrop(QString(), pWnd->Buttons(), pWnd->Buttons()->ButtonRect(2).center());
    pWnd->SceneTable()->StartSceneDrag();
    QVERIFY(pScene->bMemory);
    QCOMPARE(pScene->trigger.nButton, 2);
    pWnd->RemoteCombo()->setCurrentIndex(4);
    pWnd->CheckStart()->setChecked(true);
    pWnd->StartCalendar()->setSelectedDate(QDate(2027, 6, 1));
    pWnd->StartEdit()->SetTime(QTime(8, 0));
    pWnd->WeekdayCheck(6)->setChecked(true);
    QVERIFY(rig.main.host.Count(QStringLiteral("SetModified")) > 0);
    pWnd->ApplyScenes();
    QCOMPARE(unit.pState->sceneOptions.value(1).toHex(), QByteArray("300000041500080000000000"));
    QCOMPARE(quint8(unit.pState->sceneHeaders.value(1).at(10)), quint8(0x20));
}

QTEST_MAIN(TestTriggers)
#include "tst_triggers.moc"
