/*
 * Checks how a show keeps its two lists of records, scenes and programs: inserting, removing,
 * naming, numbering, counting and the choice of the current one. Each test builds its own CShow on
 * the stack, fills it through NewScene and NewProgram, calls the operation under test and then
 * reads the lists and pointers back, so no state passes between tests. Table-driven tests take
 * their input from a function of the same name ending in _data. Player and stop queue are set
 * through CShowTestPeer, which returns references that can be assigned. Several tests run the same
 * steps on both lists, to show that one list does not affect the other.
 */
#include <QtTest>

#include "model/show/scene.h"
#include "model/show/sceneplayer.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "showtestpeer.h"

namespace {

// A step of one second, so the record can play.
void AddStep(CScene *pScene)
{
    // The step is created for the same scene it is appended to. Durations are computed after the
    // append, so that they take the new step into account.
    pScene->AppendStep(new CStep(pScene, false));
    pScene->ComputeDurations();
}

// Keeps the list order, so one comparison checks both which records are present and where they
// stand.
QStringList Names(const QList<CScene *> &list)
{
    QStringList names;
    for (const CScene *p : list)
        names.append(p->strName);
    return names;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table, and the slot without the suffix then runs once for each row.
class TestSceneList : public QObject
{
    Q_OBJECT

private slots:
    void newAndInsert();
    void insertConverts();
    void removeOutsideFails();
    void removeJumpTarget();
    void removeClearsShowReferences_data();
    void removeClearsShowReferences();
    void removePlayedRecordRefused_data();
    void removePlayedRecordRefused();
    void copyName_data();
    void copyName();
    void positions();
    void liveCount();
    void memoryScenes();
    void sceneColor();
    void releaseTriggerConflicts_data();
    void releaseTriggerConflicts();
    void clearStepClipboard();
    void currentRecord_data();
    void currentRecord();
};

// An index outside the list is accepted on insertion: 99 appends and -5 still creates the program.
// Inserting A at 0 moves B to index 1, which gives A, B, C in the end. The current pointer follows
// the newest record across both lists, so creating P takes it away from the scenes.
void TestSceneList::newAndInsert()
{
    CShow show;
    CScene *pB = show.NewScene(0, QStringLiteral("B"));
    QCOMPARE(show.pCurrentScene, pB);
    CScene *pA = show.NewScene(0, QStringLiteral("A"));
    show.NewScene(99, QStringLiteral("C")); // past the end: appended
    QCOMPARE(Names(show.scenes), (QStringList{"A", "B", "C"}));
    QVERIFY(!pA->IsProgram());

    CScene *pP = show.NewProgram(-5, QStringLiteral("P"));
    QVERIFY(pP->IsProgram());
    QCOMPARE(show.pCurrentScene, pP);
    QCOMPARE(show.programs, QList<CScene *>{pP});

    // A null record is ignored: the list keeps its three scenes and the current record does not
    // move.
    show.InsertScene(1, nullptr);
    QCOMPARE(show.scenes.size(), 3);
    QCOMPARE(show.pCurrentScene, pP);
}

// One record is put into the program list and then into the scene list, and its kind must follow
// the list. Becoming a program switches off the automatic jump and marks channel 40 of universe 1
// as used; becoming a scene again takes that mark away.
void TestSceneList::insertConverts()
{
    CShow show;
    show.AllocUniverses(4);
    CFixture *pChannel = show.GetChannelFixture(1, 40);
    CScene *pScene = new CScene(QStringLiteral("S"), false);
    // SetJump sets flag, target and index together. Passing the present target and index back
    // changes the flag alone.
    pScene->SetJump(true, pScene->JumpTarget(), pScene->JumpIndex());
    AddStep(pScene);
    pScene->Steps().first()->AppendStepFixture(new CStepFixture(pChannel, pScene, false));
    pScene->Steps().first()->StepFixtures().first()->levels[0] = 9;

    show.InsertProgram(0, pScene);
    QVERIFY(pScene->IsProgram());
    QVERIFY(!pScene->AutoJump());
    QVERIFY(pScene->IsChannelUsed(1, 40));
    QCOMPARE(show.pCurrentScene, pScene);

    // Taking the pointer out of the list does not delete the record, so the same object can go
    // into the other list without standing in both.
    show.programs.removeAll(pScene);
    show.InsertScene(0, pScene);
    QVERIFY(!pScene->IsProgram());
    QVERIFY(!pScene->IsChannelUsed(1, 40));
    QCOMPARE(show.scenes, QList<CScene *>{pScene});
}

// With one record in each list, -1 and 1 are the nearest indexes outside. A refused removal
// returns false, leaves both lists alone and does not raise bChanged.
void TestSceneList::removeOutsideFails()
{
    CShow show;
    show.NewScene(0, QStringLiteral("A"));
    show.NewProgram(0, QStringLiteral("P"));
    bool bChanged = false;
    QVERIFY(!show.RemoveScene(-1, bChanged, true));
    QVERIFY(!show.RemoveScene(1, bChanged, true));
    QVERIFY(!show.RemoveProgram(1, true));
    QVERIFY(!bChanged);
    QCOMPARE(show.scenes.size(), 1);
    QCOMPARE(show.programs.size(), 1);
}

// Removing a scene must also undo the jumps that lead to it. A and C jump to B, D jumps to A. Once
// B is gone, A and C have target null, index -1 and no automatic jump, while D keeps its jump.
// bChanged tells the caller that other scenes were altered, not that the removal worked.
void TestSceneList::removeJumpTarget()
{
    CShow show;
    CScene *pA = show.NewScene(0, QStringLiteral("A"));
    CScene *pB = show.NewScene(1, QStringLiteral("B"));
    CScene *pC = show.NewScene(2, QStringLiteral("C"));
    CScene *pD = show.NewScene(3, QStringLiteral("D"));
    // Each call changes one of the three jump values and hands the other two back as they are, so
    // the order of the calls does not matter to the result.
    pA->SetJump(pA->AutoJump(), pB, pA->JumpIndex());
    pA->SetJump(pA->AutoJump(), pA->JumpTarget(), 1);
    pA->SetJump(true, pA->JumpTarget(), pA->JumpIndex());
    pC->SetJump(pC->AutoJump(), pB, pC->JumpIndex());
    pC->SetJump(pC->AutoJump(), pC->JumpTarget(), 1);
    pD->SetJump(pD->AutoJump(), pA, pD->JumpIndex());
    pD->SetJump(pD->AutoJump(), pD->JumpTarget(), 0);
    pD->SetJump(true, pD->JumpTarget(), pD->JumpIndex());

    bool bChanged = false;
    QVERIFY(show.RemoveScene(1, bChanged, false)); // kept by the caller
    QVERIFY(bChanged);
    QCOMPARE(Names(show.scenes), (QStringList{"A", "C", "D"}));
    for (const CScene *p : {pA, pC}) {
        QCOMPARE(p->JumpTarget(), nullptr);
        QCOMPARE(p->JumpIndex(), -1);
        QVERIFY(!p->AutoJump());
    }
    QCOMPARE(pD->JumpTarget(), pA); // pointed elsewhere: untouched
    QVERIFY(pD->AutoJump());
    delete pB;

    // Reset first, so that a true left by the previous removal cannot be taken for the result of
    // this one. Index 1 is C now, because the list has shrunk to A, C, D.
    bChanged = false;
    QVERIFY(show.RemoveScene(1, bChanged, true)); // C: nobody jumps to it
    QVERIFY(!bChanged);

    // A copied scene that jumps to a deleted one forgets the jump too.
    show.pSceneClipboard = new CScene(*pA, QStringLiteral("copy"));
    show.pSceneClipboard->SetJump(show.pSceneClipboard->AutoJump(), pD, show.pSceneClipboard->JumpIndex());
    show.pSceneClipboard->SetJump(true, show.pSceneClipboard->JumpTarget(), show.pSceneClipboard->JumpIndex());
    // The list is A, D by now, so index 1 is D, the target of the copied scene. That copy is held
    // by the clipboard pointer and not by the scene list, so the removal has to look there as
    // well.
    QVERIFY(show.RemoveScene(1, bChanged, true)); // D
    QCOMPARE(show.pSceneClipboard->JumpTarget(), nullptr);
    QVERIFY(!show.pSceneClipboard->AutoJump());
}

void TestSceneList::removeClearsShowReferences_data()
{
    QTest::addColumn<bool>("bProgram");
    QTest::addColumn<bool>("bDelete");
    QTest::newRow("scene deleted") << false << true;
    QTest::newRow("program deleted") << true << true;
    QTest::newRow("scene kept by the caller") << false << false;
}

// With deletion, the current, default start and stand-alone pointers become null and the record
// leaves the stop queue. Without deletion the object lives on and all four references stay. The
// second record in the queue shows that only the removed one is taken out.
void TestSceneList::removeClearsShowReferences()
{
    QFETCH(bool, bProgram);
    QFETCH(bool, bDelete);
    CShow show;
    CScene *pOther = show.NewScene(0, QStringLiteral("Other"));
    // The scene goes behind Other, to index 1, while the program is alone in its list at index 0.
    // The removal below uses the same two indexes.
    CScene *pRecord = bProgram ? show.NewProgram(0, QStringLiteral("R")) : show.NewScene(1, QStringLiteral("R"));
    show.pCurrentScene = pRecord;
    show.pDefaultStartScene = pRecord;
    show.pStandAloneScene = pRecord;
    CShowTestPeer::StopQueue(show) = {pRecord, pOther};

    bool bChanged = false;
    const bool bRemoved = bProgram ? show.RemoveProgram(0, bDelete) : show.RemoveScene(1, bChanged, bDelete);
    QVERIFY(bRemoved);
    // One expected value serves all three pointers: null if the record was deleted, otherwise the
    // record itself.
    CScene *pExpected = bDelete ? nullptr : pRecord;
    QCOMPARE(show.pCurrentScene, pExpected);
    QCOMPARE(show.pDefaultStartScene, pExpected);
    QCOMPARE(show.pStandAloneScene, pExpected);
    QCOMPARE(show.StopQueue().contains(pRecord), !bDelete);
    QVERIFY(show.StopQueue().contains(pOther));
    if (!bDelete)
        delete pRecord;
}

void TestSceneList::removePlayedRecordRefused_data()
{
    QTest::addColumn<bool>("bProgram");
    QTest::addColumn<bool>("bMainPlayer");
    QTest::newRow("scene, main player") << false << true;
    QTest::newRow("program, program player") << true << false;
    QTest::newRow("scene, program player") << false << false;
}

// A record that a player holds cannot be removed, whether that player is the main one or in the
// list of program players. The third row puts a scene into the program player list, so the check
// must not depend on the kind of record.
void TestSceneList::removePlayedRecordRefused()
{
    QFETCH(bool, bProgram);
    QFETCH(bool, bMainPlayer);
    CShow show;
    show.AllocUniverses(4);
    CScene *pRecord = bProgram ? show.NewProgram(0, QStringLiteral("R")) : show.NewScene(0, QStringLiteral("R"));
    CScenePlayer *pPlayer = new CScenePlayer(pRecord, pRecord->nUniverses);
    if (bMainPlayer)
        CShowTestPeer::Player(show) = pPlayer;
    else
        CShowTestPeer::ProgramPlayers(show).append(pPlayer);

    bool bChanged = false;
    // The conditional evaluates only the call for the list in use. The record must still be there
    // and still be current after the refusal.
    QVERIFY(bProgram ? !show.RemoveProgram(0, true) : !show.RemoveScene(0, bChanged, true));
    QCOMPARE(bProgram ? show.programs.size() : show.scenes.size(), 1);
    QCOMPARE(show.pCurrentScene, pRecord);

    // Once the player is gone the record can go.
    CShowTestPeer::Player(show) = nullptr;
    // The show lets go of the player before it is deleted, so the following removal finds no
    // pointer to a dead player. The same call that was refused above then succeeds.
    CShowTestPeer::ProgramPlayers(show).clear();
    delete pPlayer;
    QVERIFY(bProgram ? show.RemoveProgram(0, true) : show.RemoveScene(0, bChanged, true));
}

// A free name comes back unchanged. A taken one gets _copy_ and the lowest number from 1 up that
// is not in use: with A and A_copy_1 present the result is A_copy_2, with A and A_copy_2 it is
// A_copy_1.
void TestSceneList::copyName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strCopy");
    QTest::newRow("free name") << QStringList{"A"} << "B"
                               << "B";
    QTest::newRow("next number") << QStringList{"A", "A_copy_1"} << "A"
                                 << "A_copy_2";
    QTest::newRow("gap is reused") << QStringList{"A", "A_copy_2"} << "A"
                                   << "A_copy_1";
    // The suffix goes onto the whole given name. An existing number at its end is not counted up,
    // so this does not give A_copy_2.
    QTest::newRow("suffix on the given name") << QStringList{"A_copy_1"} << "A_copy_1"
                                              << "A_copy_1_copy_1";
}

void TestSceneList::copyName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, strName);
    QFETCH(QString, strCopy);
    CShow show;
    for (const QString &s : existing) {
        // Inserting at the current size appends. Both lists get the same names, so scenes and
        // programs must give the same answer.
        show.NewScene(int(show.scenes.size()), s);
        show.NewProgram(int(show.programs.size()), s);
    }
    QCOMPARE(show.MakeSceneCopyName(strName), strCopy);
    QCOMPARE(show.MakeProgramCopyName(strName), strCopy);
    // Each list is searched on its own.
    show.NewScene(0, strCopy);
    QCOMPARE(show.MakeProgramCopyName(strName), strCopy);
}

// A record gets the lowest number that no other record in its list holds. With 0 and 2 taken,
// scene 2 gets 1; with 0, 1 and 2 taken, scene 3 gets 3. Assigning scene 1 again leaves 0, 1 and 3
// with the others, so it keeps 2. A reset sets the number to -1.
void TestSceneList::positions()
{
    CShow show;
    for (int i = 0; i < 4; ++i)
        show.NewScene(i, QString::number(i));
    show.scenes[0]->nPosition = 0;
    show.scenes[1]->nPosition = 2;
    show.AssignScenePosition(2);
    QCOMPARE(show.scenes[2]->nPosition, 1);
    show.AssignScenePosition(3);
    QCOMPARE(show.scenes[3]->nPosition, 3);
    show.AssignScenePosition(1); // its own number does not block it
    QCOMPARE(show.scenes[1]->nPosition, 2);
    show.AssignScenePosition(9); // outside: nothing
    show.ResetScenePositions();
    // std::as_const keeps the range loop from detaching the shared Qt list.
    for (const CScene *p : std::as_const(show.scenes))
        QCOMPARE(p->nPosition, -1);

    CScene *pProgram = show.NewProgram(0, QStringLiteral("P"));
    show.AssignProgramPosition(0);
    QCOMPARE(pProgram->nPosition, 0); // scene positions do not count
    show.ResetProgramPositions();
    QCOMPARE(pProgram->nPosition, -1);
}

// A record counts if it can play and is enabled for live use. Of the three scenes one has no step
// and one is disabled, which leaves 1; both programs have a step and count.
void TestSceneList::liveCount()
{
    CShow show;
    CScene *pPlayable = show.NewScene(0, QStringLiteral("A"));
    AddStep(pPlayable);
    show.NewScene(1, QStringLiteral("empty")); // cannot play
    CScene *pHidden = show.NewScene(2, QStringLiteral("hidden"));
    AddStep(pHidden);
    pHidden->SetLiveEnabled(false);
    AddStep(show.NewProgram(0, QStringLiteral("P")));
    AddStep(show.NewProgram(1, QStringLiteral("Q")));
    QCOMPARE(show.CountLiveScenes(), 1);
    QCOMPARE(show.CountLivePrograms(), 2);
}

// Both getters skip records that cannot play, so the memory scene without steps is found by
// neither. They count from 0 within their own group: pMem1 is number 0 although it stands at index
// 2 of the scene list. A number outside the group gives null.
void TestSceneList::memoryScenes()
{
    CShow show;
    CScene *pNoSteps = show.NewScene(0, QStringLiteral("memory, no steps"));
    pNoSteps->SetInMemory(true);
    CScene *pFree1 = show.NewScene(1, QStringLiteral("free 1"));
    AddStep(pFree1);
    CScene *pMem1 = show.NewScene(2, QStringLiteral("memory 1"));
    pMem1->SetInMemory(true);
    AddStep(pMem1);
    CScene *pMem2 = show.NewScene(3, QStringLiteral("memory 2"));
    pMem2->SetInMemory(true);
    AddStep(pMem2);

    QCOMPARE(show.CountMemoryScenes(), 2);
    QCOMPARE(show.GetMemoryScene(0), pMem1);
    QCOMPARE(show.GetMemoryScene(1), pMem2);
    QCOMPARE(show.GetMemoryScene(2), nullptr);
    QCOMPARE(show.GetMemoryScene(-1), nullptr);
    QCOMPARE(show.GetNoMemoryScene(0), pFree1);
    QCOMPARE(show.GetNoMemoryScene(1), nullptr);
    // GetMemorySceneIndex counts from 1, unlike GetMemoryScene, because 0 means that the scene is
    // not among the playable memory scenes. So pMem1 is 1 here but 0 for the getter.
    QCOMPARE(show.GetMemorySceneIndex(pMem1), 1);
    QCOMPARE(show.GetMemorySceneIndex(pMem2), 2);
    QCOMPARE(show.GetMemorySceneIndex(pFree1), 0);
    QCOMPARE(show.GetMemorySceneIndex(pNoSteps), 0);
    QCOMPARE(show.GetMemorySceneIndex(nullptr), 0);
    // Has the memory flag and a step, so being absent from the show is the only reason left for
    // the 0.
    CScene stray(QStringLiteral("stray"), false);
    stray.SetInMemory(true);
    AddStep(&stray);
    QCOMPARE(show.GetMemorySceneIndex(&stray), 0);
}

// The colour follows from the index in the scene list, but not one to one: index 2 gives palette
// entry 2, index 8 gives entry 1. A scene outside the list gets entry 0.
void TestSceneList::sceneColor()
{
    CShow show;
    for (int i = 0; i < 9; ++i)
        show.NewScene(i, QString::number(i));
    QCOMPARE(show.GetSceneColor(show.scenes[8]), CShow::GetPaletteColor(1));
    QCOMPARE(show.GetSceneColor(show.scenes[2]), CShow::GetPaletteColor(2));
    CScene stray(QStringLiteral("stray"), false);
    QCOMPARE(show.GetSceneColor(&stray), CShow::GetPaletteColor(0));
}

// Fields stand in the order in which the rows below give them: type, channel, number, lowest and
// highest value. The defaults also describe a trigger after a reset. They are compared field by
// field with what the show leaves behind, so changing one breaks the rows that expect a reset.
struct TriggerRow
{
    int nType = 0;
    int nChannel = 0;
    int nNumber = 68;
    int nMin = 0;
    int nMax = 127;
};
// Lets QTest::addColumn and QFETCH carry the struct as a column type.
Q_DECLARE_METATYPE(TriggerRow)

void TestSceneList::releaseTriggerConflicts_data()
{
    // Key and trigger of the other scene, then of the scene that takes precedence, then what the
    // other one must have left. A key of -1 means no shortcut. The last column holds the list
    // indexes that are reported as changed.
    QTest::addColumn<int>("nOtherKey");
    QTest::addColumn<TriggerRow>("other");
    QTest::addColumn<int>("nSceneKey");
    QTest::addColumn<TriggerRow>("scene");
    QTest::addColumn<int>("nExpectedKey");
    QTest::addColumn<TriggerRow>("expected");
    QTest::addColumn<QList<int>>("changedIndexes");
    // In the first row 0 to 127 meets 64 to 100. The other scene keeps only 0 to 64, and what it
    // had above 100 is given up too.
    const TriggerRow none;
    // The other scene is at index 0, the scene at index 1.
    QTest::newRow("controller: other keeps the part below")
        << -1 << TriggerRow{2, 1, 7, 0, 127} << -1 << TriggerRow{2, 1, 7, 64, 100} << -1 << TriggerRow{2, 1, 7, 0, 64}
        << QList<int>{0};
    // 80 to 127 meets 0 to 100, which leaves 100 to 127. The cut end takes the scene's own limit,
    // so both ranges still contain 100.
    QTest::newRow("controller: other keeps the part above")
        << -1 << TriggerRow{2, 1, 7, 80, 127} << -1 << TriggerRow{2, 1, 7, 0, 100} << -1
        << TriggerRow{2, 1, 7, 100, 127} << QList<int>{0};
    // 10 to 20 lies wholly within 0 to 127. No part is left to keep, so the trigger goes back to
    // its defaults.
    QTest::newRow("controller: other inside, reset")
        << -1 << TriggerRow{2, 1, 7, 10, 20} << -1 << TriggerRow{2, 1, 7, 0, 127} << -1 << none << QList<int>{0};
    QTest::newRow("controller: apart, untouched")
        << -1 << TriggerRow{2, 1, 7, 0, 10} << -1 << TriggerRow{2, 1, 7, 64, 100} << -1 << TriggerRow{2, 1, 7, 0, 10}
        << QList<int>{};
    // Sharing the single value 64 counts as an overlap. The cut gives 0 to 64 again, so nothing
    // visible changes, yet the index is reported.
    QTest::newRow("controller: shared boundary value")
        << -1 << TriggerRow{2, 1, 7, 0, 64} << -1 << TriggerRow{2, 1, 7, 64, 100} << -1 << TriggerRow{2, 1, 7, 0, 64}
        << QList<int>{0};
    QTest::newRow("note: reset") << -1 << TriggerRow{1, 3, 60, 1, 127} << -1 << TriggerRow{1, 3, 60, 0, 127} << -1
                                 << none << QList<int>{0};
    // Channel, number and range are all equal here; the different type alone prevents a conflict.
    QTest::newRow("same number, other type") << -1 << TriggerRow{3, 3, 60, 0, 127} << -1 << TriggerRow{1, 3, 60, 0, 127}
                                             << -1 << TriggerRow{3, 3, 60, 0, 127} << QList<int>{};
    QTest::newRow("same number, other channel")
        << -1 << TriggerRow{1, 2, 60, 0, 127} << -1 << TriggerRow{1, 3, 60, 0, 127} << -1
        << TriggerRow{1, 2, 60, 0, 127} << QList<int>{};
    QTest::newRow("key only") << 0x41 << none << 0x41 << none << -1 << none << QList<int>{0};
    // Both keys are -1, but two missing shortcuts are not a match.
    QTest::newRow("no key on either") << -1 << none << -1 << none << -1 << none << QList<int>{};
    // Key and trigger are checked separately and each adds the index, so a caller must expect
    // duplicates in the list.
    QTest::newRow("key and trigger: reported twice")
        << 0x42 << TriggerRow{3, 0, 5, 0, 127} << 0x42 << TriggerRow{3, 0, 5, 0, 127} << -1 << none << QList<int>{0, 0};
}

// The scene passed in keeps its key and trigger, and the other scene gives way. The program
// receives the same values as the scene, so it would lose them if programs were examined.
void TestSceneList::releaseTriggerConflicts()
{
    QFETCH(int, nOtherKey);
    QFETCH(TriggerRow, other);
    QFETCH(int, nSceneKey);
    QFETCH(TriggerRow, scene);
    QFETCH(int, nExpectedKey);
    QFETCH(TriggerRow, expected);
    CShow show;
    CScene *pOther = show.NewScene(0, QStringLiteral("other"));
    CScene *pScene = show.NewScene(1, QStringLiteral("scene"));
    CScene *pProgram = show.NewProgram(0, QStringLiteral("program")); // never examined
    auto set = [](CScene *p, int nKey, const TriggerRow &t) {
        p->nShortcutKey = nKey;
        p->strShortcut = nKey >= 0 ? QStringLiteral("K") : QString();
        // The trigger is read, changed and written back with SetMidiTrigger. The label is made
        // last, so that it is built from the new values.
        CMidiTrigger midi = p->MidiTrigger();
        midi.nType = t.nType;
        midi.ucChannel = static_cast<unsigned char>(t.nChannel);
        midi.ucNumber = static_cast<unsigned char>(t.nNumber);
        midi.ucMin = static_cast<unsigned char>(t.nMin);
        midi.ucMax = static_cast<unsigned char>(t.nMax);
        p->SetMidiTrigger(midi);
        p->MakeMidiLabel();
    };
    set(pOther, nOtherKey, other);
    set(pScene, nSceneKey, scene);
    set(pProgram, nSceneKey, scene);

    QFETCH(QList<int>, changedIndexes);
    QList<int> changed{42}; // appended to, not replaced
    show.ReleaseTriggerConflicts(pScene, changed);
    // For the row with key and trigger the full list is 42, 0, 0.
    QCOMPARE(changed, QList<int>{42} + changedIndexes);
    QCOMPARE(pOther->nShortcutKey, nExpectedKey);
    // The shortcut text must go together with the key, so that no text remains for a key that was
    // taken away.
    QCOMPARE(pOther->strShortcut.isEmpty(), nExpectedKey < 0);
    QCOMPARE(pOther->MidiTrigger().nType, expected.nType);
    QCOMPARE(int(pOther->MidiTrigger().ucChannel), expected.nChannel);
    QCOMPARE(int(pOther->MidiTrigger().ucNumber), expected.nNumber);
    QCOMPARE(int(pOther->MidiTrigger().ucMin), expected.nMin);
    QCOMPARE(int(pOther->MidiTrigger().ucMax), expected.nMax);
    if (expected.nType == CMidiTrigger::None)
        QVERIFY(pOther->MidiTrigger().strLabel.isEmpty());
    // The scene itself and the programs keep theirs.
    QCOMPARE(pScene->nShortcutKey, nSceneKey);
    QCOMPARE(pScene->MidiTrigger().nType, scene.nType);
    QCOMPARE(pProgram->nShortcutKey, nSceneKey);
    QCOMPARE(pProgram->MidiTrigger().nType, scene.nType);
}

// The steps are made for the scene but never appended to it, so they are held by the clipboard
// list alone. Emptying the clipboard is checked twice: by its own call and as part of Clear.
void TestSceneList::clearStepClipboard()
{
    CShow show;
    CScene *pScene = show.NewScene(0, QStringLiteral("S"));
    show.stepClipboard = {new CStep(pScene, false), new CStep(pScene, false)};
    show.ClearStepClipboard();
    QVERIFY(show.stepClipboard.isEmpty());
    // Clearing the show deletes the scene clipboard and the lists too.
    show.pSceneClipboard = new CScene(QStringLiteral("clip"), false);
    show.stepClipboard = {new CStep(pScene, false)};
    show.Clear();
    QCOMPARE(show.pSceneClipboard, nullptr);
    QVERIFY(show.stepClipboard.isEmpty());
    QVERIFY(show.scenes.isEmpty());
}

// Each list has two records, so -1 and 2 are the nearest positions outside. Those rows expect no
// current record and -1 from both index functions.
void TestSceneList::currentRecord_data()
{
    QTest::addColumn<bool>("program"); // which list the position is in
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("current"); // empty: no current record
    QTest::addColumn<int>("sceneIndex");
    QTest::addColumn<int>("programIndex");
    QTest::newRow("scene 1") << false << 1 << "B" << 1 << -1;
    QTest::newRow("scene -1") << false << -1 << "" << -1 << -1;
    QTest::newRow("scene one past the end") << false << 2 << "" << -1 << -1;
    QTest::newRow("program 1") << true << 1 << "Q" << -1 << 1;
    QTest::newRow("program 0") << true << 0 << "P" << -1 << 0;
    QTest::newRow("program -1") << true << -1 << "" << -1 << -1;
    QTest::newRow("program one past the end") << true << 2 << "" << -1 << -1;
}

// At most one of the two indexes is valid, since the current record stands in one list: choosing
// program Q gives program index 1 and scene index -1. A position outside the list must clear the
// current record and not leave the earlier one in place.
void TestSceneList::currentRecord()
{
    QFETCH(bool, program);
    QFETCH(int, position);
    QFETCH(QString, current);
    QFETCH(int, sceneIndex);
    QFETCH(int, programIndex);
    CShow show;
    show.NewScene(0, QStringLiteral("A"));
    show.NewScene(1, QStringLiteral("B"));
    show.NewProgram(0, QStringLiteral("P"));
    show.NewProgram(1, QStringLiteral("Q"));
    // Something else is current before, so "none" is a change.
    show.pCurrentScene = program ? show.scenes.at(0) : show.programs.at(0);
    if (program)
        show.SetCurrentProgram(position);
    else
        show.SetCurrentScene(position);
    QCOMPARE(show.pCurrentScene ? show.pCurrentScene->strName : QString(), current);
    QCOMPARE(show.GetCurrentSceneIndex(), sceneIndex);
    QCOMPARE(show.GetCurrentProgramIndex(), programIndex);
}

// Starts a QCoreApplication without a GUI, so the tests need no display. The moc output is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestSceneList)
#include "tst_scenelist.moc"
