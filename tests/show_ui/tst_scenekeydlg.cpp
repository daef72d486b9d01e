/*
 * Tests the dialog that gives a scene or program its shortcut key, MIDI trigger, picture and
 * sound. A test takes a record from CShowUiRig, opens CSceneKeyDlg on it, works the widgets or
 * feeds OnMidiInput, and ends with OnOk or reject before it compares the record. The record must
 * stay as it was until OnOk. Message boxes and file choosers are answered through ui.prompts, so
 * an answer has to be queued before the action that asks for it, which for the shortcut warning is
 * the constructor itself.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "model/keynames.h"
#include "model/show/scene.h"
#include "model/tradtable.h"
#include "show_ui/scenekeydlg.h"
#include "showuirig.h"

// One message for OnMidiInput. nKind uses the numbers of the trigger types: 1 note, 2 controller,
// 3 program change. For a note, nValue 1 is on and 0 is off; a program change carries -1. The
// struct stands outside the unnamed namespace because Q_DECLARE_METATYPE belongs at global scope,
// and the test columns need the metatype.
struct SMidi
{
    int nKind;
    int nChannel;
    int nNumber;
    int nValue;
};
Q_DECLARE_METATYPE(SMidi)

namespace {

// Changes a copy of the scene's trigger and stores it back, so fields not named here keep their
// values. The casts allow any byte, also ones the dialog cannot show, such as 200.
void StoreTrigger(CScene *pScene, int nType, int nChannel, int nNumber, int nMin, int nMax)
{
    CMidiTrigger t = pScene->MidiTrigger();
    t.nType = nType;
    t.ucChannel = static_cast<unsigned char>(nChannel);
    t.ucNumber = static_cast<unsigned char>(nNumber);
    t.ucMin = static_cast<unsigned char>(nMin);
    t.ucMax = static_cast<unsigned char>(nMax);
    pScene->SetMidiTrigger(t);
    pScene->MakeMidiLabel();
}

// What the four combos show, -1 for no entry.
QList<int> Combos(const CSceneKeyDlg &dialog)
{
    // Same order as the "combos" columns. An index equals the MIDI value it stands for, since the
    // entries start at 0.
    return {dialog.ChannelCombo()->currentIndex(), dialog.ValueCombo()->currentIndex(),
            dialog.MinCombo()->currentIndex(), dialog.MaxCombo()->currentIndex()};
}

QList<int> Bytes(const CScene *pScene)
{
    // Same order as the "bytes" and "stored" columns.
    const CMidiTrigger &t = pScene->MidiTrigger();
    return {t.nType, t.ucChannel, t.ucNumber, t.ucMin, t.ucMax};
}

} // namespace

class TestSceneKeyDlg : public QObject
{
    Q_OBJECT

private slots:
    void okByteTable_data();
    void okByteTable();
    void storedByteOutOfRangeStoresZero();
    void keys_data();
    void keys();
    void liveShortCutWarnsAtOnce();
    void learning_data();
    void learning();
    void programAndSceneForms();
    void pictures_data();
    void pictures();
    void soundIsBrowsedAndStored();
    void cancelLeavesTheRecord();
};

void TestSceneKeyDlg::okByteTable_data()
{
    // The radio index is also the trigger type stored on OK: 0 none, 1 note, 2 controller, 3
    // program change.
    QTest::addColumn<int>("nRadio");
    QTest::addColumn<QList<int>>("combos"); // channel, value, min, max (-1: leave)
    QTest::addColumn<bool>("bAutoRelease");
    QTest::addColumn<QString>("strKey");
    QTest::addColumn<QList<int>>("bytes"); // type, channel, number, min, max
    QTest::addColumn<QString>("strCell");

    // No trigger is stored as 0, 0, 68, 0, 127, not as five zeros. The cell reads "[...]" when
    // there is neither a key nor a trigger.
    QTest::newRow("none") << 0 << QList<int>{-1, -1, -1, -1} << false << QString() << QList<int>{0, 0, 68, 0, 127}
                          << QStringLiteral("[...]");
    // For a note the min byte holds the auto release flag, 1 or 0, and max is 0.
    QTest::newRow("note with auto release") << 1 << QList<int>{2, 60, -1, -1} << true << QStringLiteral("A")
                                            << QList<int>{1, 2, 60, 1, 0} << QStringLiteral("[A] [N60]");
    // 15 and 127 are the last channel and the last note.
    QTest::newRow("note without auto release") << 1 << QList<int>{15, 127, -1, -1} << false << QString()
                                               << QList<int>{1, 15, 127, 0, 0} << QStringLiteral("[N127]");
    QTest::newRow("controller") << 2 << QList<int>{3, 7, 10, 100} << false << QString() << QList<int>{2, 3, 7, 10, 100}
                                << QStringLiteral("[C7]");
    // A min of 100 above a max of 20 drops the whole trigger, which falls back to the values for
    // none. The key is independent of it and is still stored.
    QTest::newRow("controller min above max, with key")
        << 2 << QList<int>{3, 7, 100, 20} << false << QStringLiteral("F5") << QList<int>{0, 0, 68, 0, 127}
        << QStringLiteral("[F5]");
    QTest::newRow("controller min above max, no key") << 2 << QList<int>{3, 7, 100, 20} << false << QString()
                                                      << QList<int>{0, 0, 68, 0, 127} << QStringLiteral("[...]");
    QTest::newRow("program change") << 3 << QList<int>{1, 5, -1, -1} << false << QString() << QList<int>{3, 1, 5, 0, 0}
                                    << QStringLiteral("[P5]");
}

void TestSceneKeyDlg::okByteTable()
{
    QFETCH(int, nRadio);
    QFETCH(QList<int>, combos);
    QFETCH(bool, bAutoRelease);
    QFETCH(QString, strKey);
    QFETCH(QList<int>, bytes);
    QFETCH(QString, strCell);

    CShowUiRig ui;
    CScene *pScene = ui.Scene(QStringLiteral("A"));
    // Start from another trigger, so every byte has to be written.
    StoreTrigger(pScene, CMidiTrigger::Note, 9, 40, 1, 0);
    CSceneKeyDlg dialog(pScene, nullptr);
    // The type is chosen before the combos, so the row's values are the last ones written.
    dialog.RadioButton(nRadio)->click();
    QComboBox *boxes[] = {dialog.ChannelCombo(), dialog.ValueCombo(), dialog.MinCombo(), dialog.MaxCombo()};
    // -1 leaves what the dialog shows; the row's type does not use that combo.
    for (int i = 0; i < 4; ++i)
        if (combos.at(i) >= 0)
            boxes[i]->setCurrentIndex(combos.at(i));
    if (nRadio == CMidiTrigger::Note)
        dialog.AutoReleaseCheck()->setChecked(bAutoRelease);
    dialog.ShortcutCombo()->setCurrentText(strKey);
    // Called directly, without exec(), so result() tells whether the dialog accepted.
    dialog.OnOk();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Bytes(pScene), bytes);
    QCOMPARE(pScene->GetTriggerText(), strCell);
    QCOMPARE(pScene->strShortcut, strKey);
    // Name and key code are stored together and must agree; keys() expects -1 for an empty name.
    QCOMPARE(pScene->nShortcutKey, KeyNames::KeyCodeOf(strKey));
}

void TestSceneKeyDlg::storedByteOutOfRangeStoresZero()
{
    // A project file may hold any byte; the combos cannot show 200, and OK
    // must not turn the missing entry into the byte 255.
    CShowUiRig ui;
    CScene *pScene = ui.Scene(QStringLiteral("A"));
    StoreTrigger(pScene, CMidiTrigger::Controller, 20, 200, 0, 130);
    CSceneKeyDlg dialog(pScene, nullptr);
    // Channel 20 is above 15, and 200 and 130 are above 127, so three combos have no entry. The
    // min of 0 is valid and shows.
    QCOMPARE(Combos(dialog), (QList<int>{-1, -1, 0, -1}));
    dialog.OnOk();
    // Each missing entry becomes 0. Min 0 is not above max 0, so the controller type survives.
    QCOMPARE(Bytes(pScene), (QList<int>{2, 0, 0, 0, 0}));
}

void TestSceneKeyDlg::keys_data()
{
    QTest::addColumn<QString>("strStored");
    QTest::addColumn<int>("nKey");
    QTest::addColumn<int>("nIndex");
    QTest::addColumn<QString>("strText");

    // nKey 0 means that no key is pressed. A stored Space has no entry in the list, so the combo
    // opens at -1, and OK then stores an empty shortcut.
    QTest::newRow("Space opens with no entry") << QStringLiteral("Space") << 0 << -1 << QString();
    // "B" is stored first, so there is something for the key press to clear.
    QTest::newRow("Escape picks the empty entry") << QStringLiteral("B") << int(Qt::Key_Escape) << 0 << QString();
    QTest::newRow("Return picks the empty entry") << QStringLiteral("B") << int(Qt::Key_Return) << 0 << QString();
    QTest::newRow("arrow picks the empty entry") << QStringLiteral("B") << int(Qt::Key_Left) << 0 << QString();
    // The list starts with the empty entry, then ten entries, the 26 letters and the function
    // keys. F5 is four after F1: 1 + 10 + 26 + 4 = 41.
    QTest::newRow("F5") << QString() << int(Qt::Key_F5) << 1 + 10 + 26 + 4 << QStringLiteral("F5");
    // Q is 16 places after A: 1 + 10 + 16 = 27.
    QTest::newRow("a letter") << QString() << int(Qt::Key_Q) << 1 + 10 + 16 << QStringLiteral("Q");
    // Unlike Escape, Space leaves the combo without an entry (-1) instead of picking the empty one
    // (0). Both read as empty text.
    QTest::newRow("Space pressed leaves no entry") << QStringLiteral("B") << int(Qt::Key_Space) << -1 << QString();
}

void TestSceneKeyDlg::keys()
{
    QFETCH(QString, strStored);
    QFETCH(int, nKey);
    QFETCH(int, nIndex);
    QFETCH(QString, strText);

    CShowUiRig ui;
    CScene *pScene = ui.Scene(QStringLiteral("A"));
    pScene->SetShortCut(strStored);
    CSceneKeyDlg dialog(pScene, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The key goes to the dialog itself and not to the combo, so this tests the dialog's own key
    // handling.
    if (nKey != 0)
        QTest::keyClick(&dialog, Qt::Key(nKey));
    QCOMPARE(dialog.ShortcutCombo()->currentIndex(), nIndex);
    QCOMPARE(dialog.ShortcutCombo()->currentText(), strText);
    // No key closes or accepts the dialog.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.OnOk();
    QCOMPARE(pScene->strShortcut, strText);
    // In the rows with a text, the key code stored is the one pressed; otherwise it must be -1.
    QCOMPARE(pScene->nShortcutKey, strText.isEmpty() ? -1 : nKey);
}

void TestSceneKeyDlg::liveShortCutWarnsAtOnce()
{
    CShowUiRig ui;
    // P becomes a live key before the dialog exists, because the constructor already checks the
    // stored shortcut.
    ui.settings.strLiveKey[3] = QStringLiteral("P");
    CScene *pScene = ui.Scene(QStringLiteral("A"));
    pScene->SetShortCut(QStringLiteral("P"));
    // Queued first, as the warning comes up while the dialog is being built.
    ui.prompts.AnswerMessage(GetTradString(kTextWarning), QMessageBox::Ok);
    CSceneKeyDlg dialog(pScene, nullptr);
    QCOMPARE(ui.prompts.Questions().size(), 1);
    QCOMPARE(ui.prompts.Questions().at(0).strTitle, GetTradString(kTextWarning));
    QCOMPARE(ui.prompts.Questions().at(0).strText, GetTradString(kTextShortcutUsed));
    // The refused key is replaced by the empty entry at index 0.
    QCOMPARE(dialog.ShortcutCombo()->currentIndex(), 0);

    // Choosing it again is refused the same way; another key is not.
    ui.prompts.AnswerMessage(GetTradString(kTextWarning), QMessageBox::Ok);
    dialog.ShortcutCombo()->setCurrentText(QStringLiteral("P"));
    QCOMPARE(dialog.ShortcutCombo()->currentIndex(), 0);
    dialog.ShortcutCombo()->setCurrentText(QStringLiteral("Q"));
    QCOMPARE(dialog.ShortcutCombo()->currentText(), QStringLiteral("Q"));
    // One warning from the constructor and one from choosing P again; Q asked nothing.
    QCOMPARE(ui.prompts.Questions().size(), 2);
    dialog.OnOk();
    QCOMPARE(pScene->strShortcut, QStringLiteral("Q"));
}

void TestSceneKeyDlg::learning_data()
{
    QTest::addColumn<QList<int>>("stored"); // type, channel, number, min, max
    QTest::addColumn<QList<SMidi>>("messages");
    QTest::addColumn<int>("nType");
    QTest::addColumn<QList<int>>("combos"); // channel, value, min, max

    const QList<int> none{0, 0, 68, 0, 127};
    QTest::newRow("a note selects Note") << none << QList<SMidi>{{1, 4, 61, 1}} << 1 << QList<int>{4, 61, -1, -1};
    QTest::newRow("a second note changes the value")
        << none << QList<SMidi>{{1, 4, 61, 1}, {1, 4, 70, 1}} << 1 << QList<int>{4, 70, -1, -1};
    // Value 0 is a note-off. It selects the type, channel and number all the same.
    QTest::newRow("a note-off teaches like a note-on")
        << none << QList<SMidi>{{1, 9, 33, 0}} << 1 << QList<int>{9, 33, -1, -1};
    // Channels run from 0 to 15, so 16 is the first one refused. A refused message changes neither
    // the type nor a combo.
    QTest::newRow("channel 16 changes nothing")
        << none << QList<SMidi>{{1, 16, 61, 1}} << 0 << QList<int>{-1, -1, -1, -1};
    QTest::newRow("number 200 changes nothing")
        << none << QList<SMidi>{{2, 3, 200, 64}} << 0 << QList<int>{-1, -1, -1, -1};
    QTest::newRow("negative channel changes nothing")
        << none << QList<SMidi>{{3, -1, 5, -1}} << 0 << QList<int>{-1, -1, -1, -1};
    // 128 is the first number out of range; the note learned before it stays.
    QTest::newRow("out of range after a note keeps the note")
        << none << QList<SMidi>{{1, 4, 61, 1}, {1, 4, 128, 1}} << 1 << QList<int>{4, 61, -1, -1};
    // The stored min 1 and max 0 are a note's auto release flag and no range, so the controller
    // starts with the full range 0 to 127.
    QTest::newRow("controller on a stored note with auto release")
        << QList<int>{1, 2, 50, 1, 0} << QList<SMidi>{{2, 0, 7, 64}} << 2 << QList<int>{0, 7, 0, 127};
    // The stored range of 30 to 90 returns although the radio went to none and a program change
    // came in between.
    QTest::newRow("controller on a stored controller keeps its range")
        << QList<int>{2, 2, 50, 30, 90} << QList<SMidi>{{3, 1, 1, -1}, {2, 5, 8, 64}} << 2 << QList<int>{5, 8, 30, 90};
    QTest::newRow("program change") << none << QList<SMidi>{{3, 15, 127, -1}} << 3 << QList<int>{15, 127, -1, -1};
}

void TestSceneKeyDlg::learning()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<SMidi>, messages);
    QFETCH(int, nType);
    QFETCH(QList<int>, combos);

    CShowUiRig ui;
    CScene *pScene = ui.Scene(QStringLiteral("A"));
    StoreTrigger(pScene, stored.at(0), stored.at(1), stored.at(2), stored.at(3), stored.at(4));
    CSceneKeyDlg dialog(pScene, nullptr);
    // Starts from "none" whatever was stored, so the type must come from the messages.
    dialog.RadioButton(0)->click();
    for (const SMidi &m : messages)
        dialog.OnMidiInput(m.nKind, m.nChannel, m.nNumber, m.nValue);
    QCOMPARE(dialog.MidiType(), nType);
    QVERIFY(dialog.RadioButton(nType)->isChecked());
    QCOMPARE(Combos(dialog), combos);
    // Nothing reaches the record before OK.
    QCOMPARE(Bytes(pScene), stored);
}

void TestSceneKeyDlg::programAndSceneForms()
{
    CShowUiRig ui;
    CScene *pScene = ui.Scene(QStringLiteral("S"));
    CScene *pProgram = ui.Program(QStringLiteral("P"));
    // Set to true first, so that clearing the check box has something to change.
    pProgram->SetReleasePrograms(true);
    CSceneKeyDlg sceneDialog(pScene, nullptr);
    CSceneKeyDlg programDialog(pProgram, nullptr);
    QCOMPARE(sceneDialog.size(), QSize(400, 380));
    QCOMPARE(programDialog.size(), QSize(400, 330));
    // The two forms differ in one control; the accessor of the control a form lacks returns null.
    QVERIFY(sceneDialog.PlaySoundCheck() && !sceneDialog.ReleaseCheck());
    QVERIFY(programDialog.ReleaseCheck() && !programDialog.PlaySoundCheck());
    // The mask strips the hint flags and leaves the window type.
    QCOMPARE(programDialog.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QCOMPARE(programDialog.windowTitle(), GetTradString(kTextKey));

    programDialog.ReleaseCheck()->setChecked(false);
    programDialog.OnOk();
    QVERIFY(!pProgram->ReleasePrograms());
}

void TestSceneKeyDlg::pictures_data()
{
    QTest::addColumn<bool>("bDefault");
    QTest::addColumn<bool>("bFileExists");
    QTest::addColumn<bool>("bOwnPicture");

    // The last column tells whether the scene ends up with a picture of its own. A chosen file
    // does not count while Default is ticked.
    QTest::newRow("chosen while Default stays ticked") << true << true << false;
    QTest::newRow("own picture") << false << true << true;
    QTest::newRow("missing file gives the default") << false << false << false;
}

void TestSceneKeyDlg::pictures()
{
    QFETCH(bool, bDefault);
    QFETCH(bool, bFileExists);
    QFETCH(bool, bOwnPicture);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("button.png"));
    if (bFileExists) {
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(QColor(10, 200, 30));
        QVERIFY(image.save(strPath));
    }

    CShowUiRig ui;
    CScene *pScene = ui.Scene(QStringLiteral("A"));
    CSceneKeyDlg dialog(pScene, nullptr);
    QVERIFY(dialog.DefaultPictureCheck()->isChecked());
    QVERIFY(!dialog.PictureEdit()->isEnabled());
    dialog.DefaultPictureCheck()->setChecked(false);
    QVERIFY(dialog.PictureEdit()->isEnabled() && dialog.PictureBrowseButton()->isEnabled());
    ui.prompts.AnswerOpenFileName(QStringLiteral("Images"), strPath);
    dialog.PictureBrowseButton()->click();
    QCOMPARE(ui.prompts.Questions().last().strDetail, QStringLiteral("Images (*.jpg *.bmp *.png)"));
    QCOMPARE(dialog.PictureEdit()->text(), strPath);
    // Set after browsing: in the first row the box is ticked again over a path that is already
    // chosen.
    dialog.DefaultPictureCheck()->setChecked(bDefault);
    dialog.OnOk();

    // The path is stored in every row, also with Default ticked or the file missing. What changes
    // is the pixmap: without an own picture it is null and bPictureMissing is set.
    QCOMPARE(pScene->strPicture, strPath);
    QCOMPARE(pScene->bDefaultPicture, bDefault);
    QCOMPARE(pScene->bPictureMissing, !bOwnPicture);
    QCOMPARE(pScene->pixButton.isNull(), !bOwnPicture);
}

void TestSceneKeyDlg::soundIsBrowsedAndStored()
{
    CShowUiRig ui;
    CScene *pScene = ui.Scene(QStringLiteral("A"));
    CSceneKeyDlg dialog(pScene, nullptr);
    QVERIFY(!dialog.SoundEdit()->isEnabled());
    dialog.PlaySoundCheck()->setChecked(true);
    QVERIFY(dialog.SoundEdit()->isEnabled() && dialog.SoundBrowseButton()->isEnabled());
    ui.prompts.AnswerOpenFileName(QStringLiteral("Sound"), QStringLiteral("/shows/sounds/gong.wav"));
    dialog.SoundBrowseButton()->click();
    QCOMPARE(ui.prompts.Questions().last().strDetail, QStringLiteral("Sound file (*.wav *.mp3)"));
    // A cancelled browse keeps the path.
    ui.prompts.AnswerCancel(EPromptKind::OpenFileName, QStringLiteral("Sound"));
    // The cancelled second browse must not empty the edit, and OK stores the first path.
    dialog.SoundBrowseButton()->click();
    dialog.OnOk();
    QVERIFY(pScene->bPlaySound);
    QCOMPARE(pScene->strSound, QStringLiteral("/shows/sounds/gong.wav"));
}

void TestSceneKeyDlg::cancelLeavesTheRecord()
{
    CShowUiRig ui;
    CScene *pScene = ui.Scene(QStringLiteral("A"));
    pScene->SetShortCut(QStringLiteral("K"));
    // Trigger, key and sound each get a stored value that differs from what is entered below, so a
    // leak into the record would show.
    StoreTrigger(pScene, CMidiTrigger::Controller, 1, 2, 3, 4);
    CSceneKeyDlg dialog(pScene, nullptr);
    dialog.show();
    dialog.OnMidiInput(1, 7, 8, 1);
    dialog.ShortcutCombo()->setCurrentText(QStringLiteral("Z"));
    dialog.PlaySoundCheck()->setChecked(true);
    dialog.reject();
    QCOMPARE(pScene->strShortcut, QStringLiteral("K"));
    QCOMPARE(Bytes(pScene), (QList<int>{2, 1, 2, 3, 4}));
    QVERIFY(!pScene->bPlaySound);
}

QTEST_MAIN(TestSceneKeyDlg)
#include "tst_scenekeydlg.moc"
