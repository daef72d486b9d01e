/*
 * Opens the scene key dialog and the merge dialog from the lists and checks what they leave behind
 * in the show, the tables and the recording host. A test first scripts an answer, then sets off
 * the signal or action; the answer runs while the dialog is executing, works its controls and
 * returns the result code. Scripting must therefore come before the trigger, and whatever the
 * answer refers to must live until then.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QTableWidget>
#include <QtTest>

#include "listsrig.h"
#include "model/show/scene.h"
#include "model/show/step.h"
#include "show_ui/mergescenesdlg.h"
#include "show_ui/scenekeydlg.h"
#include "showuirig.h"

// The dialogs the lists open: the scene key dialog on a double click in a
// Key cell, the merge dialog behind the Merge scenes action.

namespace {

using Times = StepTimes;

// Answers the next dialog with a key chosen in it, then OK.
void ChooseKey(CListsRig &rig, const QString &strKey, ISceneKeyDlg **ppRegistered)
{
    // The answer runs after this function has returned, so the key is captured by value, while the
    // rig and the pointer's target must outlive the dialog.
    rig.prompts.AnswerExec(QString(), [&rig, strKey, ppRegistered](QDialog &dialog) {
        // A cast to a reference throws if some other dialog comes up, so a wrong one cannot pass
        // unnoticed.
        auto &keyDialog = dynamic_cast<CSceneKeyDlg &>(dialog);
        *ppRegistered = rig.main.SceneKeyDialog();
        // On a combo box that cannot be edited this selects the matching item, so the key has to
        // be one of those offered.
        keyDialog.ShortcutCombo()->setCurrentText(strKey);
        keyDialog.OnOk();
        // The dialog's own result is returned, so a refusal by OnOk() would count as one.
        return keyDialog.result();
    });
}

// Answers the next dialog by ticking and unticking rows (row + 1 ticks,
// -(row + 1) unticks), selecting rows, then closing it with nCode.
void AnswerMerge(CListsRig &rig, const QList<int> &ticks, const QList<int> &selected, int nCode)
{
    rig.prompts.AnswerExec(QString(), [ticks, selected, nCode](QDialog &dialog) {
        auto &merge = dynamic_cast<CMergeScenesDlg &>(dialog);
        // The sign carries the tick, which is why rows count from 1 here: 3 ticks row 2 and -1
        // unticks row 0. With rows from 0, the first could not be unticked.
        for (int nTick : ticks)
            qobject_cast<QCheckBox *>(merge.Table()->cellWidget(std::abs(nTick) - 1, 0))->setChecked(nTick > 0);
        for (int nRow : selected)
            merge.Table()->selectRow(nRow);
        // No button is pressed; the caller sees only this code and the state of the boxes.
        return nCode;
    });
}

} // namespace

class TestListDialogs : public QObject
{
    Q_OBJECT

private slots:
    void keyCellRunsTheRegisteredDialog();
    void cancelledKeyDialogChangesNothing();
    void otherColumnsOpenNoDialog();
    void programKeepsOthersKeys();
    void midiReachesTheRegisteredDialog();
    void merge_data();
    void merge();
};

void TestListDialogs::keyCellRunsTheRegisteredDialog()
{
    CListsRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"));
    CScene *pB = rig.Scene(QStringLiteral("B[K]"));
    rig.Fill();
    ISceneKeyDlg *pRegistered = nullptr;
    ChooseKey(rig, QStringLiteral("K"), &pRegistered);
    // Calls made while the lists were being filled would spoil the counts below.
    rig.main.host.Reset();
    // Emitting the table's signal stands for the double click and needs no visible window.
    emit rig.pScenes->Table()->cellDoubleClicked(0, CScenesWnd::ColKey);

    QCOMPARE(rig.prompts.Questions().last().strText, QStringLiteral("CSceneKeyDlg"));
    QVERIFY(pRegistered);
    QCOMPARE(rig.main.SceneKeyDialog(), nullptr);
    // One call registers the dialog and one takes it back, which leaves the null pointer checked
    // above.
    QCOMPARE(rig.main.host.Count(QStringLiteral("SetSceneKeyDialog")), 2);
    QCOMPARE(pA->strShortcut, QStringLiteral("K"));
    // B gave its key up; both Key cells say so.
    QCOMPARE(pB->strShortcut, QString());
    QCOMPARE(pB->nShortcutKey, -1);
    QCOMPARE(CListsRig::Column(rig.pScenes, CScenesWnd::ColKey),
             (QStringList{QStringLiteral("[K]"), QStringLiteral("[...]")}));
    QVERIFY(rig.main.host.Count(QStringLiteral("SetModified")) > 0);
    CListsRig::CheckMirror(rig.pScenes);
}

void TestListDialogs::cancelledKeyDialogChangesNothing()
{
    CListsRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A[J]"));
    rig.Fill();
    // Z is chosen but OnOk() is not called, so the choice has to die with the dialog.
    rig.prompts.AnswerExec(QString(), [](QDialog &dialog) {
        dynamic_cast<CSceneKeyDlg &>(dialog).ShortcutCombo()->setCurrentText(QStringLiteral("Z"));
        return int(QDialog::Rejected);
    });
    rig.main.host.Reset();
    emit rig.pScenes->Table()->cellDoubleClicked(0, CScenesWnd::ColKey);
    QCOMPARE(pA->strShortcut, QStringLiteral("J"));
    QCOMPARE(rig.main.SceneKeyDialog(), nullptr);
    QCOMPARE(rig.main.host.Count(QStringLiteral("SetModified")), 0);
    CListsRig::CheckMirror(rig.pScenes);
}

void TestListDialogs::otherColumnsOpenNoDialog()
{
    // An unanswered Exec would fail the test.
    CListsRig rig;
    rig.Scene(QStringLiteral("A"));
    rig.Program(QStringLiteral("P"));
    rig.Fill();
    emit rig.pScenes->Table()->cellDoubleClicked(0, CScenesWnd::ColDuration);
    emit rig.pPrograms->Table()->cellDoubleClicked(0, CProgramsWnd::ColDuration);
    QVERIFY(rig.prompts.Questions().isEmpty());
}

// Scenes take a key away from each other, programs do not: P gets K while the scene A and the
// program Q keep theirs.
void TestListDialogs::programKeepsOthersKeys()
{
    CListsRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A[K]"));
    CScene *pP = rig.Program(QStringLiteral("P"));
    CScene *pQ = rig.Program(QStringLiteral("Q[K]"));
    rig.Fill();
    // The click before the double click makes the program current.
    rig.pPrograms->OnSelChanged();
    ISceneKeyDlg *pRegistered = nullptr;
    ChooseKey(rig, QStringLiteral("K"), &pRegistered);
    emit rig.pPrograms->Table()->cellDoubleClicked(0, CProgramsWnd::ColKey);
    QVERIFY(pRegistered);
    QCOMPARE(pP->strShortcut, QStringLiteral("K"));
    QCOMPARE(pA->strShortcut, QStringLiteral("K"));
    QCOMPARE(pQ->strShortcut, QStringLiteral("K"));
    QCOMPARE(CListsRig::Column(rig.pPrograms, CProgramsWnd::ColKey),
             (QStringList{QStringLiteral("[K]"), QStringLiteral("[K]")}));
    CListsRig::CheckMirror(rig.pPrograms);
    CListsRig::CheckMirror(rig.pScenes);
}

void TestListDialogs::midiReachesTheRegisteredDialog()
{
    CListsRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"));
    rig.Fill();
    rig.prompts.AnswerExec(QString(), [&rig](QDialog &dialog) {
        // What the main window's MIDI routing does with a note-on.
        rig.main.SceneKeyDialog()->OnMidiInput(1, 3, 60, 1);
        dynamic_cast<CSceneKeyDlg &>(dialog).OnOk();
        return dialog.result();
    });
    emit rig.pScenes->Table()->cellDoubleClicked(0, CScenesWnd::ColKey);
    QCOMPARE(pA->MidiTrigger().nType, int(CMidiTrigger::Note));
    QCOMPARE(pA->MidiTrigger().ucChannel, 3);
    QCOMPARE(pA->MidiTrigger().ucNumber, 60);
    // The cell shows the note number, 60, in place of a key.
    QCOMPARE(CListsRig::Column(rig.pScenes, CScenesWnd::ColKey), QStringList{QStringLiteral("[N60]")});
}

void TestListDialogs::merge_data()
{
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("nCode");
    QTest::addColumn<QString>("strName"); // empty: nothing made
    QTest::addColumn<Times>("times");

    // Scenes: A (0, 1000); B (0, 1000) (0, 1000); C (0, 500) (0, 1500);
    // D and E without steps.
    QTest::newRow("tick A, B, C, untick A") << QList<int>{1, 2, 3, -1} << QList<int>{} << int(QDialog::Accepted)
                                            << QStringLiteral("Scene 6") << Times{{0, 500}, {0, 500}, {0, 1000}};
    // D and E add no moments of their own, so C's two steps come out as they are. The name counts
    // rows: five scenes are there, so the new one is the sixth.
    QTest::newRow("one scene with steps gives a plain copy")
        << QList<int>{4, 3, 5} << QList<int>{} << int(QDialog::Accepted) << QStringLiteral("Scene 6")
        << Times{{0, 500}, {0, 1500}};
    QTest::newRow("scenes without steps make nothing")
        << QList<int>{4, 5} << QList<int>{} << int(QDialog::Accepted) << QString() << Times{};
    // Only the boxes count; rows that are merely selected are not merged.
    QTest::newRow("row selection alone makes nothing")
        << QList<int>{} << QList<int>{0, 1} << int(QDialog::Accepted) << QString() << Times{};
    QTest::newRow("cancel makes nothing")
        << QList<int>{1, 2} << QList<int>{} << int(QDialog::Rejected) << QString() << Times{};
}

void TestListDialogs::merge()
{
    QFETCH(QList<int>, ticks);
    QFETCH(QList<int>, selected);
    QFETCH(int, nCode);
    QFETCH(QString, strName);
    // Times has to be a single name, as the commas of the full type would split the macro's
    // arguments.
    QFETCH(Times, times);

    CListsRig rig;
    rig.Scene(QStringLiteral("A"));
    CScene *pB = rig.Scene(QStringLiteral("B"));
    rig.engine.Step(pB, 0, 1000);
    CScene *pC = rig.Scene(QStringLiteral("C"));
    // rig.Scene() gives a scene one step of (0, 1000), as A and B show, so C's first step only
    // needs a shorter wait.
    pC->Steps().first()->SetWait(500);
    rig.engine.Step(pC, 0, 1500);
    // The engine's own Scene() makes scenes without steps.
    rig.engine.Scene(QStringLiteral("D"));
    rig.engine.Scene(QStringLiteral("E"));
    // The fade and key give C something that a merged scene must not take over: it has to come out
    // with fade 0 and no key.
    pC->SetSceneFade(700);
    pC->SetShortCut(QStringLiteral("C"));
    rig.Fill();
    // The times are noted before the dialog opens, so a merge that changed its sources would show.
    QList<Times> before;
    for (const CScene *pScene : rig.show.scenes)
        before.append(TimesOf(pScene));

    AnswerMerge(rig, ticks, selected, nCode);
    rig.pScenes->ToolAction(CRecordListWnd::ActMerge)->trigger();

    QCOMPARE(rig.prompts.Questions().last().strText, QStringLiteral("CMergeScenesDlg"));
    // A wait cursor set during the merge must be gone again, also when nothing was made.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The ticked scenes keep their steps, settings and places.
    QCOMPARE(CListsRig::Names(rig.show.scenes).mid(0, 5),
             (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                          QStringLiteral("E")}));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(TimesOf(rig.show.scenes.at(i)), before.at(i));
    QCOMPARE(pC->SceneFade(), 700);
    QCOMPARE(pC->strShortcut, QStringLiteral("C"));
    if (strName.isEmpty()) {
        QCOMPARE(rig.show.scenes.size(), 5);
    } else {
        QCOMPARE(rig.show.scenes.size(), 6);
        CScene *pResult = rig.show.scenes.last();
        QCOMPARE(pResult->GetName(), strName);
        QCOMPARE(TimesOf(pResult), times);
        QCOMPARE(pResult->SceneFade(), 0);
        QCOMPARE(pResult->nShortcutKey, -1);
        // The new scene becomes the show's current record and the selected row, the sixth, at
        // index 5.
        QCOMPARE(rig.show.pCurrentScene, pResult);
        QCOMPARE(rig.pScenes->Table()->currentRow(), 5);
    }
    CListsRig::CheckMirror(rig.pScenes);
}

QTEST_MAIN(TestListDialogs)
#include "tst_listdialogs.moc"
