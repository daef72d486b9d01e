/*
 * Exercises the options dialog against a real main window, simulated interfaces and prompts
 * answered in advance. init gives each test a fresh rig, and Start brings up the window and then
 * installs the marked language. From there a test either builds the dialog on the stack and pokes
 * it without running it, or goes through RunOptions, which triggers the menu action and works
 * inside the modal run. Results are read from the process-wide settings and language, the window,
 * the recorded prompts and the simulated unit's frame count, so cleanup has to undo that shared
 * state before the next test.
 */
#include <QLayout>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/devicepage.h"
#include "app/artnetpage.h"
#include "app/gdproject.h"
#include "app/generalpage.h"
#include "app/livepage.h"
#include "app/midipage.h"
#include "app/optionsdlg.h"
#include "widgets/themepalette.h"
#include "interfacerig.h"
#include "io/artnet/artnetmanager.h"
#include "io/net/iowritedatagram.h"
#include "markedlanguage.h"
#include "model/tradtable.h"
#include "settings/settings.h"
#include "settingssnapshot.h"

namespace {

constexpr int kDmx = CDeviceManager::kUsbProductDmx;

} // namespace

class TestOptionsDialog : public QObject
{
    Q_OBJECT

private:
    // Held by pointer because one test object serves all the test functions: init replaces the
    // rig, and cleanup can destroy it at a chosen moment. References got from Start or Rig dangle
    // after that.
    std::unique_ptr<CInterfaceRig> m_pRig;
    CMarkedLanguage m_language;

    CInterfaceRig &Rig() { return *m_pRig; }
    CSettings &Settings() { return *GetSettings(); }
    CPaneCallLog &Log() { return Rig().env.paneFactory.CallLog(); }

    // The marked language is installed after the rig has started, and the returned window belongs
    // to the rig, not to the caller.
    GDProject &Start()
    {
        GDProject &window = Rig().Start();
        m_language.Install();
        return window;
    }

    // Gives the settings as one string, so a single comparison before and after a step covers them
    // together. The scratch file lies in the rig's own folder, apart from the settings file under
    // test.
    QString Snapshot() { return SettingsSnapshot(Settings(), Rig().env.FilePath(QStringLiteral("snapshot.ini"))); }

    // Runs Tools > Options; the callback clicks in the dialog and returns
    // how it closes.
    void RunOptions(GDProject &window, const std::function<int(COptionsDlg &)> &callback)
    {
        // The answer has to be queued before the action is triggered, because the trigger does not
        // return until the dialog has closed. The lambda must return an int, so the QVERIFY and
        // QCOMPARE macros, which return nothing on failure, cannot be used in it; a wrong dialog
        // is reported through qFail and rejected, which still ends the modal run.
        Rig().prompts.AnswerExec(GetTradString(kTextOptions), [callback](QDialog &dialog) {
            auto *pOptions = qobject_cast<COptionsDlg *>(&dialog);
            if (!pOptions) {
                QTest::qFail("not the options dialog", __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            return callback(*pOptions);
        });
        // Blocks until the callback's result has closed the dialog, so locals that a callback
        // captures by reference are still alive and are filled in when RunOptions returns.
        window.Action(GDProject::ActOptions)->trigger();
        // An answer left over means that a dialog or message the test expected did not come up. A
        // failure here leaves this helper but not the calling test, which runs on although it is
        // already marked as failed.
        QCOMPARE(Rig().prompts.UnusedAnswers(), 0);
    }

    // Values the pages were not built with, written behind their back.
    void ChangeBehindThePages()
    {
        // Negating a flag makes it differ from whatever the pages read. The plain numbers differ
        // only as long as the settings start with other values, so a changed default has to be
        // checked against them.
        Settings().bLoadLastShow = !Settings().bLoadLastShow;
        Settings().nLiveStartMode = 2;
        Settings().bLiveColor = !Settings().bLiveColor;
        Settings().nSPSStart = 1;
        Settings().bSelectNIServer = !Settings().bSelectNIServer;
    }

private slots:
    void init() { m_pRig = std::make_unique<CInterfaceRig>(); }

    void cleanup()
    {
        // The count is taken first but compared last: a failing QCOMPARE returns at once and would
        // otherwise skip the teardown and the language reset, carrying this test's state into the
        // next one.
        const int nRefused = IoRefusedCount();
        m_pRig.reset();
        // The language is shared by the whole process and some tests switch it, so it is put back
        // to 0 here.
        SetLanguage(0);
        QCOMPARE(nRefused, 0);
    }

    void frame()
    {
        GDProject &window = Start();
        // Built directly and not run, so there is no nested event loop and the checks can stand in
        // the test itself. Being a local, the dialog is destroyed before cleanup frees the window
        // it hangs on.
        COptionsDlg dialog(&window.DeviceManager(), &window.MidiManager(), nullptr, &window);
        // 650 x 500 at least, and room for every page's texts.
        QCOMPARE(dialog.minimumSize(), dialog.layout()->totalMinimumSize().expandedTo(QSize(650, 500)));
        QVERIFY(dialog.width() >= dialog.minimumWidth() && dialog.height() >= dialog.minimumHeight());
        QCOMPARE(dialog.windowTitle(), GetTradString(kTextOptions));
        QVERIFY(dialog.windowFlags().testFlag(Qt::Tool));
        QCOMPARE(dialog.palette().color(QPalette::Window), window.ThemePalette().color(QPalette::Window));
        QListWidget *pList = dialog.PageList();
        QCOMPARE(pList->width(), 82);
        QCOMPARE(pList->iconSize(), QSize(64, 48));
        // In page order, since a list row doubles as the index into the page stack. The last entry
        // is a plain literal because that name is not translated.
        const QStringList expected{GetTradString(253), GetTradString(254), GetTradString(kTextDevice),
                                   GetTradString(kTextMidi), QStringLiteral("Art-Net")};
        QCOMPARE(pList->count(), expected.size());
        for (int i = 0; i < pList->count(); ++i) {
            QCOMPARE(pList->item(i)->text(), expected.at(i));
            QVERIFY2(!pList->item(i)->icon().isNull(), qPrintable(expected.at(i)));
        }
        QCOMPARE(dialog.PageStack()->count(), 5);
        QCOMPARE(dialog.PageStack()->widget(2), dialog.DevicePage());
        QCOMPARE(dialog.PageStack()->currentIndex(), 0);
        QCOMPARE(dialog.CurrentPage(), 0);
        QCOMPARE(dialog.ApplyButton()->text(), GetTradString(kTextApply));
    }

    // nPage is both the list row and the stack index. Device is the one page on which Apply is
    // disabled.
    void applyEnabledByPage_data()
    {
        QTest::addColumn<int>("nPage");
        QTest::addColumn<bool>("bEnabled");
        QTest::newRow("General") << 0 << true;
        QTest::newRow("Live Board") << 1 << true;
        QTest::newRow("Device") << 2 << false;
        QTest::newRow("Midi") << 3 << true;
        QTest::newRow("Art-Net") << 4 << true;
    }

    void applyEnabledByPage()
    {
        QFETCH(int, nPage);
        QFETCH(bool, bEnabled);
        GDProject &window = Start();
        COptionsDlg dialog(&window.DeviceManager(), &window.MidiManager(), nullptr, &window);
        // Through the Device page first: leaving it enables Apply again.
        dialog.PageList()->setCurrentRow(COptionsDlg::PageDevice);
        QVERIFY(!dialog.ApplyButton()->isEnabled());
        // For the Device row this selects the row that is already current, so nothing changes and
        // Apply has to stay disabled. The other rows show it being enabled again.
        dialog.PageList()->setCurrentRow(nPage);
        QCOMPARE(dialog.CurrentPage(), nPage);
        QCOMPARE(dialog.PageStack()->currentIndex(), nPage);
        QCOMPARE(dialog.ApplyButton()->isEnabled(), bEnabled);
    }

    void applyOnArtNetPageChangesNoSetting()
    {
        GDProject &window = Start();
        COptionsDlg dialog(&window.DeviceManager(), &window.MidiManager(), nullptr, &window);
        // Changed after the dialog was built, so the pages hold older values. Any page that stored
        // itself on Apply would overwrite these and show up in the snapshot.
        ChangeBehindThePages();
        const QString strBefore = Snapshot();
        dialog.PageList()->setCurrentRow(COptionsDlg::PageArtNet);
        dialog.ApplyButton()->click();
        QCOMPARE(Snapshot(), strBefore);
        QCOMPARE(window.OutputMode(), 0);
    }

    void okAppliesThePagesNeverShown()
    {
        GDProject &window = Start();
        const QString strBuilt = Snapshot();
        RunOptions(window, [this](COptionsDlg &dialog) {
            Q_UNUSED(dialog);
            // The dialog already exists when the callback runs, so its pages still hold the values
            // from before this call. Accepting makes them write those back: nLiveStartMode, set to
            // 2 here, returns to what it was.
            ChangeBehindThePages();
            return int(QDialog::Accepted);
        });
        // Each page stored what it was built with.
        QCOMPARE(Snapshot(), strBuilt);
        // The output is suspended while the dialog is open, and accepting must end that suspension
        // as well.
        QVERIFY(!window.IsOutputSuspended());
    }

    void applyThenCancelKeepsAllButOnTop()
    {
        GDProject &window = Start();
        Rig().prompts.AnswerMessage(QString(), QMessageBox::Ok); // the restart note
        RunOptions(window, [](COptionsDlg &dialog) {
            CGeneralPage *pGeneral = dialog.GeneralPage();
            pGeneral->LanguageCombo()->setCurrentIndex(CMarkedLanguage::kIndex);
            // Entry 0 of this list stands for 4 universes and entry 2 for 6, the number checked
            // below.
            pGeneral->UniverseCombo()->setCurrentIndex(2);
            pGeneral->ThemeButton(2)->click();
            pGeneral->AlwaysOnTopBox()->setChecked(true);
            dialog.ApplyButton()->click();
            // Rejected after Apply: what Apply stored stays, while the always-on-top choice waits
            // for OK and is dropped.
            return int(QDialog::Rejected);
        });
        QCOMPARE(GetLanguage(), CMarkedLanguage::kIndex);
        QCOMPARE(Settings().nNbUniverses, 6);
        QCOMPARE(Settings().clrTheme, QColor(160, 160, 175));
        QCOMPARE(window.ThemePalette().color(QPalette::Window),
                 MakeThemePalette(QColor(160, 160, 175)).color(QPalette::Window));
        QVERIFY(!Settings().bStayOnTop);
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The options dialog and the restart note. RunOptions has already checked that both
        // answers were used, so a count of 2 also rules out a further question.
        QCOMPARE(Rig().prompts.Questions().size(), 2);
    }

    void okStoresAlwaysOnTop_data()
    {
        QTest::addColumn<bool>("bBefore");
        QTest::newRow("set") << false;
        QTest::newRow("cleared") << true;
    }

    void okStoresAlwaysOnTop()
    {
        QFETCH(bool, bBefore);
        GDProject &window = Start();
        // The setting and the window flag are put in the same state, so both have to move when OK
        // stores the opposite: the "set" row starts at false and ends at true.
        Settings().bStayOnTop = bBefore;
        window.setWindowFlag(Qt::WindowStaysOnTopHint, bBefore);
        RunOptions(window, [bBefore](COptionsDlg &dialog) {
            dialog.GeneralPage()->AlwaysOnTopBox()->setChecked(!bBefore);
            return int(QDialog::Accepted);
        });
        QCOMPARE(Settings().bStayOnTop, !bBefore);
        QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), !bBefore);
        // Qt hides a window when its flags change, so it has to be shown again after the switch.
        QVERIFY(window.isVisible());
    }

    void okThenExitWritesTheFile()
    {
        GDProject &window = Start();
        // The restart note comes with the apply after OK.
        Rig().prompts.AnswerMessage(GetTradString(kTextWarning), QMessageBox::Ok);
        RunOptions(window, [](COptionsDlg &dialog) {
            dialog.GeneralPage()->UniverseCombo()->setCurrentIndex(2);
            dialog.GeneralPage()->ThemeButton(1)->click();
            CLivePage *pLive = dialog.LivePage();
            pLive->AtStartBox()->setChecked(true);
            pLive->StartModeButton(2)->click();
            pLive->SizeButton(2)->click();
            pLive->LockBox()->setChecked(true);
            pLive->PasswordBox()->setText(QStringLiteral("desk pw"));
            // findText gives -1 for a missing entry, which would clear the combo box and make the
            // key comparison below fail.
            pLive->ShortCutCombo(0)->setCurrentIndex(pLive->ShortCutCombo(0)->findText(QStringLiteral("F2")));
            pLive->ShortCutCombo(5)->setCurrentIndex(pLive->ShortCutCombo(5)->findText(QStringLiteral("Space")));
            dialog.MidiPage()->StartModeButton(2)->click();
            dialog.MidiPage()->SelectNiBox()->setChecked(true);
            return int(QDialog::Accepted);
        });
        // Copied before the close, so the checks below depend on the file alone.
        const QString strPath = Settings().strFilePath;
        Rig().rig.Close();

        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString strText = QString::fromLocal8Bit(file.readAll());
        // The password must not appear as plain text in the file; whether it was stored at all is
        // checked through CheckLivePassword.
        QVERIFY(!strText.contains(QStringLiteral("desk pw")));
        // A second settings object loaded from the file shows what reached the disk, not what the
        // running program still holds in memory.
        CSettings stored(strPath);
        QVERIFY(stored.Load());
        QCOMPARE(stored.nNbUniverses, 6);
        QCOMPARE(stored.clrTheme, QColor(200, 200, 215));
        QVERIFY(stored.bLiveAtStart);
        QVERIFY(stored.bLiveLock);
        QVERIFY(stored.bLiveOnTop);
        QCOMPARE(stored.nLiveStartMode, 2);
        QCOMPARE(stored.nLiveButtonSize, 2);
        QVERIFY(stored.CheckLivePassword(QStringLiteral("desk pw")));
        QCOMPARE(stored.strLiveKey[0], QStringLiteral("F2"));
        QCOMPARE(stored.strLiveKey[5], QStringLiteral("Space"));
        QCOMPARE(stored.nSPSStart, 2);
        QVERIFY(stored.bSelectNIServer);
    }

    // OK writes the file at once, so a failing save at exit cannot lose a
    // new live-board password; a failing write is said in a message box.
    void okWritesTheFileAtOnce_data()
    {
        QTest::addColumn<bool>("bWritable");
        QTest::newRow("written") << true;
        QTest::newRow("save fails") << false;
    }

    void okWritesTheFileAtOnce()
    {
        QFETCH(bool, bWritable);
        GDProject &window = Start();
        const QString strGood = Settings().strFilePath;
        if (!bWritable) {
            // A folder that does not exist takes no file, whoever runs this.
            Settings().strFilePath = Rig().env.FilePath(QStringLiteral("gone/ZIR.ini"));
            // Queued ahead of the dialog, because the message about the failed write appears
            // before the trigger in RunOptions returns.
            Rig().prompts.AnswerMessage(GetTradString(kTextError), QMessageBox::Ok);
        }
        RunOptions(window, [](COptionsDlg &dialog) {
            dialog.LivePage()->LockBox()->setChecked(true);
            dialog.LivePage()->PasswordBox()->setText(QStringLiteral("desk pw"));
            return int(QDialog::Accepted);
        });
        // RunOptions checks this too, but its failure only leaves the helper. Repeating the check
        // stops the test here.
        QCOMPARE(Rig().prompts.UnusedAnswers(), 0);
        // Counts messages only, since the options dialog is recorded among the questions too. The
        // list is built anew on each call, so the same lambda sees the second message after the
        // close.
        auto messages = [this] {
            QStringList texts;
            for (const SPromptQuestion &question : Rig().prompts.Questions())
                if (question.eKind == EPromptKind::Message)
                    texts << question.strText;
            return texts;
        };
        if (bWritable) {
            CSettings stored(strGood);
            QVERIFY(stored.Load());
            QVERIFY(stored.CheckLivePassword(QStringLiteral("desk pw")));
            QVERIFY(messages().isEmpty());
        } else {
            QCOMPARE(messages().size(), 1);
            // Compared up to the line break after the path; the rest of the message is left open.
            const QString strText = messages().constFirst();
            QVERIFY2(strText.startsWith(QStringLiteral("The settings could not be saved to %1:\n")
                                            .arg(QDir::toNativeSeparators(Settings().strFilePath))),
                     qPrintable(strText));
            // Closing the window says it again rather than losing them quietly.
            Rig().prompts.AnswerMessage(GetTradString(kTextError), QMessageBox::Ok);
            // The close must succeed although saving fails again: the user is told, not held back.
            QVERIFY(window.close());
            QCOMPARE(messages().size(), 2);
            // Put back before cleanup, so that nothing after this point meets the missing folder.
            Settings().strFilePath = strGood;
        }
    }

    void languageRetranslatesAtOnce()
    {
        GDProject &window = Start();
        COptionsDlg dialog(&window.DeviceManager(), &window.MidiManager(), nullptr, &window);
        // Shows that the text differs in make-up beforehand: it contains the shortcut hint, while
        // the comparison after the switch is against the whole marked text 164.
        QVERIFY(dialog.LivePage()->LockBox()->text().contains(GetTradString(kTextCtrlExitToQuit)));
        // Emptied so that the RetranslateUi entry looked for below can only come from the Apply
        // that follows.
        Log().Clear();
        dialog.GeneralPage()->LanguageCombo()->setCurrentIndex(CMarkedLanguage::kIndex);
        dialog.ApplyButton()->click();

        QCOMPARE(dialog.windowTitle(), CMarkedLanguage::Text(145));
        QCOMPARE(dialog.ApplyButton()->text(), CMarkedLanguage::Text(160));
        // Text numbers for rows 0 to 3. Row 4 is checked on its own because it keeps its name.
        const int anItems[] = {253, 254, 192, 314};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(dialog.PageList()->item(i)->text(), CMarkedLanguage::Text(anItems[i]));
        QCOMPARE(dialog.PageList()->item(4)->text(), QStringLiteral("Art-Net"));
        QCOMPARE(dialog.GeneralPage()->ThemeGroup()->title(), CMarkedLanguage::Text(30));
        QCOMPARE(dialog.GeneralPage()->UniverseCombo()->itemText(0),
                 CMarkedLanguage::Text(kTextUniverseCountMany).arg(4));
        QCOMPARE(dialog.LivePage()->LockBox()->text(), CMarkedLanguage::Text(164));
        QCOMPARE(dialog.LivePage()->PictureModeCombo(false)->itemText(2), CMarkedLanguage::Text(328));
        QCOMPARE(dialog.MidiPage()->ServerButton()->text(), CMarkedLanguage::Text(333));
        QCOMPARE(dialog.MidiPage()->StartModeButton(2)->text(), CMarkedLanguage::Text(375));
        QCOMPARE(dialog.ArtNetPage()->SearchButton()->text(), CMarkedLanguage::Text(368));
        // The main window follows at once.
        QVERIFY(Log().IndexOf(QStringLiteral("CFixturesWnd::RetranslateUi()")) >= 0);
        QCOMPARE(window.ToolsMenu()->title(), CMarkedLanguage::Text(157));
    }

    void noFrameWhileOpen()
    {
        // Plugged in before the start, so the window comes up with its output already enabled.
        CSimUsbDevice &usb = Rig().AddUsb(kDmx, "A1");
        GDProject &window = Start();
        QVERIFY(window.IsOutputEnabled());
        CInterfaceRig::FillOutputs();
        Rig().Tick();
        const int nBefore = usb.nFrames;
        QVERIFY(nBefore > 0);
        // Starts at a count that no unit can have, so a callback that did not run fails the
        // comparison.
        int nDuring = -1;
        RunOptions(window, [&](COptionsDlg &) {
            // Four ticks that must add no frame while the dialog is open.
            Rig().Tick(4);
            nDuring = usb.nFrames;
            return int(QDialog::Rejected);
        });
        QCOMPARE(nDuring, nBefore);
        QVERIFY(window.IsOutputEnabled());
        Rig().Tick(2);
        // The count is cumulative: one tick before the dialog, none of the four during it, two
        // after, so three ticks' worth. With one frame a tick that is 1, still 1, then 3; nothing
        // is sent late to catch up.
        QCOMPARE(usb.nFrames, 3 * nBefore);
    }

    void notWhileAnInterfaceCommandWaits()
    {
        Rig().AddUsb(kDmx, "A1");
        GDProject &window = Start();
        QVERIFY(window.IsOutputEnabled());
        // Invoked while the interface search waits on its splash: an
        // options dialog opened here would be a question nobody answers.
        bool bInvoked = false;
        // A zero timer fires as soon as events are processed, which here happens inside
        // OnOpenInterfaces.
        QTimer::singleShot(0, &window, [&window, &bInvoked]() {
            bInvoked = true;
            window.Action(GDProject::ActOptions)->trigger();
        });
        window.OnOpenInterfaces();
        // Without this proof that the action was triggered during the search, the empty question
        // list below would show nothing.
        QVERIFY(bInvoked);
        QVERIFY(Rig().prompts.Questions().isEmpty());
        QVERIFY(window.IsOutputEnabled());
        QVERIFY(!window.IsOutputSuspended());
    }

    void nodeFoundWhileOpenStartsOutputAfter()
    {
        // The length is given because a string built from the literal alone would end at its zero
        // byte and be empty.
        QVERIFY(Rig().AddArtNetNodes({QByteArray("\x00", 1)}));
        GDProject &window = Start();
        QVERIFY(!window.IsOutputEnabled());
        bool bFound = false;
        // Starts at the failing value, so the check below also catches a callback that did not
        // run.
        bool bEnabledDuring = true;
        RunOptions(window, [&](COptionsDlg &) {
            window.StartArtNet(QString(), false);
            // Waits for the node's answer in at most 50 rounds and stops as soon as one node is
            // known.
            for (int i = 0; i < 50 && window.ArtNetManager()->GetNodeCount() < 1; ++i)
                CInterfaceRig::Pump(10);
            bFound = window.ArtNetManager()->GetNodeCount() == 1;
            // Still off at this point although the node has been found, because the open dialog
            // suspends the output. It has to come on once the dialog closes.
            bEnabledDuring = window.IsOutputEnabled();
            return int(QDialog::Rejected);
        });
        QVERIFY(bFound);
        QVERIFY(!bEnabledDuring);
        QVERIFY(window.IsOutputEnabled());
        QVERIFY(!window.IsOutputSuspended());
    }
};

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
