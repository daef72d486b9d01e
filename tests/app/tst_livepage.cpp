/*
 * Checks that the live board's option page takes its state from the settings when built, keeps its
 * own widgets consistent, and writes back on ApplyPage(). A test fills CSettings first, builds a
 * CLivePage from it, works the widgets as a user would, applies, and then reads CSettings again or
 * builds a second page. The rig made for each test also holds the scripted prompts, so the answer
 * to a box or a file dialog must be queued before the action that asks for it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
#include "app/livepage.h"
#include "mainwindowrig.h"
#include "model/keynames.h"
#include "model/show/scene.h"
#include "model/tradtable.h"
#include "settings/settings.h"

class TestLivePage : public QObject
{
    Q_OBJECT

private:
    // Replaced for every test and data row, so questions recorded by one run are not counted in
    // the next.
    std::unique_ptr<CMainWindowRig> m_pRig;

    CSettings &Settings() { return *GetSettings(); }
    CScriptedPrompts &Prompts() { return m_pRig->prompts; }

    // Counts the recorded "short-cut already used" boxes. Kind, title and text must all match, so
    // any other message box leaves the count alone.
    int Warnings() const
    {
        int n = 0;
        for (const SPromptQuestion &question : m_pRig->prompts.Questions()) {
            if (question.eKind == EPromptKind::Message && question.strTitle == GetTradString(kTextWarning) &&
                question.strText == GetTradString(kTextShortcutUsed))
                ++n;
        }
        return n;
    }

private slots:
    void init()
    {
        // cleanup() has emptied the pointer by now. Assigning over a live rig would build the
        // second one before the first is destroyed.
        m_pRig = std::make_unique<CMainWindowRig>();
        m_pRig->Start();
    }

    // Runs after the test function has returned, so the rig outlives the pages the test built on
    // its stack.
    void cleanup() { m_pRig.reset(); }

    // Starts from a pair that contradicts itself, locked but not on top. Building the page settles
    // it in favour of the lock, without ApplyPage().
    void lockForcesOnTop()
    {
        Settings().bLiveLock = true;
        Settings().bLiveOnTop = false;
        {
            CLivePage page;
            QVERIFY(page.OnTopBox()->isChecked());
            QVERIFY(!page.OnTopBox()->isEnabled());
            QVERIFY(page.PasswordBox()->isEnabled());
            // Set at once, whatever happens to the page.
            QVERIFY(Settings().bLiveOnTop);

            // Unlocking frees the on-top box but does not restore its earlier state: it stays
            // checked. The password box goes the other way and is disabled.
            page.LockBox()->setChecked(false);
            QVERIFY(page.OnTopBox()->isEnabled());
            QVERIFY(page.OnTopBox()->isChecked());
            QVERIFY(!page.PasswordBox()->isEnabled());
            // Unchecked first, so that the check found below can only come from locking again.
            page.OnTopBox()->setChecked(false);
            page.LockBox()->setChecked(true);
            QVERIFY(page.OnTopBox()->isChecked());
            QVERIFY(!page.OnTopBox()->isEnabled());
        }
        // The page was destroyed without ApplyPage(), and the forced value is still in the
        // settings.
        QVERIFY(Settings().bLiveOnTop);
    }

    void unlockedOnTopFromSettings()
    {
        // Without the lock nothing is forced: the stored false is shown as it is and stays
        // editable.
        Settings().bLiveLock = false;
        Settings().bLiveOnTop = false;
        CLivePage page;
        QVERIFY(!page.OnTopBox()->isChecked());
        QVERIFY(page.OnTopBox()->isEnabled());
        QVERIFY(!page.PasswordBox()->isEnabled());
        QCOMPARE(page.LockBox()->text(), GetTradString(kTextLockLiveBoard) + QStringLiteral(" (") +
                                             GetTradString(kTextCtrlExitToQuit) + QStringLiteral(")"));
    }

    // The combos hold one fixed list: entry 0 is the empty "no key" choice and entry 49, the last
    // of 50, is "Space". Other tests rely on index 0 meaning no short-cut.
    void keyList()
    {
        CLivePage page;
        for (int i = 0; i < CLivePage::kShortCuts; ++i) {
            QComboBox *pCombo = page.ShortCutCombo(i);
            QCOMPARE(pCombo->count(), 50);
            QCOMPARE(pCombo->itemText(0), QString());
            QCOMPARE(pCombo->itemText(49), QStringLiteral("Space"));
            QCOMPARE(pCombo->itemText(1), KeyNames::KeyList().at(1));
        }
    }

    // Each row gives a scene and a program a key, where an empty string means none, and then names
    // the key chosen for short-cut 3.
    void shortCutConflicts_data()
    {
        QTest::addColumn<QString>("strSceneKey");
        QTest::addColumn<QString>("strProgramKey");
        QTest::addColumn<QString>("strChosen");
        QTest::addColumn<bool>("bWarned");

        // Short-cut 1 holds "F1".
        QTest::newRow("short-cut 1's key") << QString() << QString() << QStringLiteral("F1") << true;
        QTest::newRow("a scene's key") << QStringLiteral("F5") << QString() << QStringLiteral("F5") << true;
        QTest::newRow("a program's key") << QString() << QStringLiteral("G") << QStringLiteral("G") << true;
        // Scene and program both hold keys here, yet "H" differs from "F5", "G" and "F1", so there
        // is no warning.
        QTest::newRow("free key") << QStringLiteral("F5") << QStringLiteral("G") << QStringLiteral("H") << false;
        // The scene and the program have empty keys too, but two empty entries do not count as a
        // conflict.
        QTest::newRow("empty entry") << QString() << QString() << QString() << false;
        QTest::newRow("case counts") << QStringLiteral("f5") << QString() << QStringLiteral("F5") << false;
    }

    // Short-cut 3 is index 2 in the combos and in the settings arrays. For a chosen "F1" the box
    // appears once, the combo falls to entry 0, and ApplyPage() stores an empty name with key code
    // -1.
    void shortCutConflicts()
    {
        QFETCH(QString, strSceneKey);
        QFETCH(QString, strProgramKey);
        QFETCH(QString, strChosen);
        QFETCH(bool, bWarned);

        GetShow()->NewScene(0, QStringLiteral("S"))->strShortcut = strSceneKey;
        GetShow()->NewProgram(0, QStringLiteral("P"))->strShortcut = strProgramKey;
        Settings().SetLiveShortCut1(QStringLiteral("F1"));
        // Starting from "B", which no row chooses, makes every choice a real index change; a combo
        // box emits no change signal when the index stays the same.
        Settings().SetLiveShortCut3(QStringLiteral("B"));
        CLivePage page;
        QCOMPARE(page.ShortCutCombo(0)->currentText(), QStringLiteral("F1"));
        QCOMPARE(page.ShortCutCombo(2)->currentText(), QStringLiteral("B"));
        // Queued just for the rows that expect a box.
        if (bWarned)
            Prompts().AnswerMessage(GetTradString(kTextWarning), QMessageBox::Ok);
        page.ShortCutCombo(2)->setCurrentIndex(page.ShortCutCombo(2)->findText(strChosen));
        QCOMPARE(Warnings(), bWarned ? 1 : 0);
        // A refused key leads to the empty entry, not back to the former "B".
        QCOMPARE(page.ShortCutCombo(2)->currentIndex(), bWarned ? 0 : page.ShortCutCombo(2)->findText(strChosen));
        QCOMPARE(page.ShortCutCombo(0)->currentText(), QStringLiteral("F1"));
        page.ApplyPage();
        QCOMPARE(Settings().strLiveKey[2], bWarned ? QString() : strChosen);
        QCOMPARE(Settings().nLiveKey[2], bWarned ? -1 : KeyNames::KeyCodeOf(strChosen));
    }

    // Short-cuts 2 and 5, indexes 1 and 4, both hold "A". The lower one keeps the key and the
    // later one is emptied, while short-cut 6 behind them still loads its own key.
    void storedDuplicateClearedWhenBuilt()
    {
        Settings().SetLiveShortCut2(QStringLiteral("A"));
        Settings().SetLiveShortCut5(QStringLiteral("A"));
        Settings().SetLiveShortCut6(QStringLiteral("Space"));
        // Has to come before the constructor, because building the page already raises the
        // warning.
        Prompts().AnswerMessage(GetTradString(kTextWarning), QMessageBox::Ok);
        CLivePage page;
        QCOMPARE(Warnings(), 1);
        QCOMPARE(page.ShortCutCombo(1)->currentText(), QStringLiteral("A"));
        QCOMPARE(page.ShortCutCombo(4)->currentIndex(), 0);
        QCOMPARE(page.ShortCutCombo(5)->currentText(), QStringLiteral("Space"));
        page.ApplyPage();
        QCOMPARE(Settings().strLiveKey[4], QString());
        QCOMPARE(Settings().strLiveKey[5], QStringLiteral("Space"));
        QCOMPARE(Settings().nLiveKey[5], int(Qt::Key_Space));
    }

    // An empty password box means "keep the stored one": the first page applies it empty and the
    // old password still passes. The second page types a new one, which replaces the old.
    void password()
    {
        Settings().SetLivePassword(QStringLiteral("old secret"));
        // The password box is enabled only while the lock is on, so this is the state in which a
        // user could type.
        Settings().bLiveLock = true;
        {
            CLivePage page;
            QCOMPARE(page.PasswordBox()->text(), QString());
            QCOMPARE(page.PasswordBox()->echoMode(), QLineEdit::Password);
            page.ApplyPage();
            QVERIFY(Settings().CheckLivePassword(QStringLiteral("old secret")));
        }
        {
            CLivePage page;
            QCOMPARE(page.PasswordBox()->text(), QString());
            page.PasswordBox()->setText(QStringLiteral("new secret"));
            page.ApplyPage();
            QVERIFY(Settings().CheckLivePassword(QStringLiteral("new secret")));
            QVERIFY(!Settings().CheckLivePassword(QStringLiteral("old secret")));
            // The typed text must not be readable in the stored string; CheckLivePassword() is the
            // way to compare.
            QVERIFY(!Settings().strLivePassword.contains(QStringLiteral("new secret")));
        }
        CLivePage again;
        QCOMPARE(again.PasswordBox()->text(), QString());
    }

    // Button position and stored value differ for the size: small, default and big are buttons 0,
    // 1 and 2 but are stored as 1, 0 and 2. Start mode and picture mode are stored as their index.
    void applyMapping_data()
    {
        QTest::addColumn<bool>("bOn");
        QTest::addColumn<int>("nStartButton");
        QTest::addColumn<int>("nStartMode");
        QTest::addColumn<int>("nSizeButton"); // small, default, big
        QTest::addColumn<int>("nButtonSize");
        QTest::addColumn<int>("nPictureMode");

        QTest::newRow("on, first scene, small, adjust") << true << 1 << 1 << 0 << 1 << 1;
        QTest::newRow("off, default, default size, stretch") << false << 0 << 0 << 1 << 0 << 0;
        QTest::newRow("on, last scene, big, center") << true << 2 << 2 << 2 << 2 << 2;
    }

    void applyMapping()
    {
        QFETCH(bool, bOn);
        QFETCH(int, nStartButton);
        QFETCH(int, nStartMode);
        QFETCH(int, nSizeButton);
        QFETCH(int, nButtonSize);
        QFETCH(int, nPictureMode);

        CLivePage page;
        // Locking forces on-top on, so the order matters: unlock, set on-top, lock last. With the
        // same bOn for both, the lock cannot overturn the value under test.
        page.LockBox()->setChecked(false);
        page.OnTopBox()->setChecked(bOn);
        page.AtStartBox()->setChecked(bOn);
        page.LockBox()->setChecked(bOn);
        // click() emits clicked() as a user's click does; setChecked() would emit only toggled().
        page.StartModeButton(nStartButton)->click();
        for (int i = 0; i < CLivePage::kDisplayBoxes; ++i)
            page.DisplayBox(i)->setChecked(bOn);
        page.InfosBox()->setChecked(bOn);
        page.SizeButton(nSizeButton)->click();
        for (bool bPrograms : {false, true}) {
            // Checked first because mode, path and browse button are disabled without it. The
            // final state bOn is set after the fields are filled.
            page.PictureBox(bPrograms)->setChecked(true);
            page.PictureModeCombo(bPrograms)->setCurrentIndex(nPictureMode);
            page.PicturePathBox(bPrograms)->setText(bPrograms ? QStringLiteral("/p.png") : QStringLiteral("/s.jpg"));
            page.PictureBox(bPrograms)->setChecked(bOn);
        }
        page.ApplyPage();

        // A reference to the live settings, not a copy.
        const CSettings &s = Settings();
        QCOMPARE(s.bLiveOnTop, bOn);
        QCOMPARE(s.bLiveAtStart, bOn);
        QCOMPARE(s.bLiveLock, bOn);
        QCOMPARE(s.nLiveStartMode, nStartMode);
        QCOMPARE(s.bLiveColor, bOn);
        QCOMPARE(s.bLiveBar, bOn);
        QCOMPARE(s.bLiveDimmer, bOn);
        QCOMPARE(s.bLiveSpeed, bOn);
        QCOMPARE(s.bLiveButtonInfos, bOn);
        QCOMPARE(s.nLiveButtonSize, nButtonSize);
        QCOMPARE(s.bSceneButtonPicture, bOn);
        // Path and mode are expected in the "off" row too: switching the picture off does not
        // discard them.
        QCOMPARE(s.strSceneButtonPicture, QStringLiteral("/s.jpg"));
        QCOMPARE(s.nSceneButtonPictureMode, nPictureMode);
        QCOMPARE(s.bProgramButtonPicture, bOn);
        QCOMPARE(s.strProgramButtonPicture, QStringLiteral("/p.png"));
        QCOMPARE(s.nProgramButtonPictureMode, nPictureMode);

        // Built again from what was stored, the page shows the same.
        CLivePage again;
        QCOMPARE(again.StartModeButton(nStartButton)->isChecked(), true);
        QCOMPARE(again.SizeButton(nSizeButton)->isChecked(), true);
        QCOMPARE(again.PictureModeCombo(true)->currentIndex(), nPictureMode);
        QCOMPARE(again.PictureBox(false)->isChecked(), bOn);
    }

    void browse_data()
    {
        QTest::addColumn<bool>("bPrograms");
        QTest::newRow("scenes") << false;
        QTest::newRow("programs") << true;
    }

    // The button and the fields follow the picture box of their own group. A chosen file lands in
    // that group's path box alone, and cancelling keeps the earlier path.
    void browse()
    {
        QFETCH(bool, bPrograms);
        CLivePage page;
        // Relies on the settings of a fresh rig having both button pictures off.
        QVERIFY(!page.PictureBox(bPrograms)->isChecked());
        QVERIFY(!page.BrowseButton(bPrograms)->isEnabled());
        QVERIFY(!page.PictureModeCombo(bPrograms)->isEnabled());
        QVERIFY(!page.PicturePathBox(bPrograms)->isEnabled());

        page.PictureBox(bPrograms)->setChecked(true);
        QVERIFY(page.BrowseButton(bPrograms)->isEnabled());
        QVERIFY(page.PictureModeCombo(bPrograms)->isEnabled());
        QVERIFY(page.PicturePathBox(bPrograms)->isEnabled());
        Prompts().AnswerOpenFileName(QStringLiteral("Images"), QStringLiteral("/shows/back.png"));
        page.BrowseButton(bPrograms)->click();
        QCOMPARE(page.PicturePathBox(bPrograms)->text(), QStringLiteral("/shows/back.png"));
        const SPromptQuestion &question = Prompts().Questions().last();
        QCOMPARE(question.strText, QString());
        // The filter is recorded as one string, so a changed extension or order fails here.
        QCOMPARE(question.strDetail, QStringLiteral("Images (*.jpg *.bmp *.png)"));
        // The other group's box is untouched.
        QCOMPARE(page.PicturePathBox(!bPrograms)->text(), QString());

        // Cancelled: nothing changes.
        Prompts().AnswerCancel(EPromptKind::OpenFileName, QStringLiteral("Images"));
        page.BrowseButton(bPrograms)->click();
        QCOMPARE(page.PicturePathBox(bPrograms)->text(), QStringLiteral("/shows/back.png"));
    }
};

// The generated main() creates the application object that widgets need. The .moc include has to
// stay, since the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestLivePage)
#include "tst_livepage.moc"
