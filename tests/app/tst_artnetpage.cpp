/*
 * Drives the Art-Net options page, the dialog around it and the project window against simulated
 * nodes from a CInterfaceRig. A test sets the rig's nodes or host addresses, starts the window,
 * and then either builds a CArtNetPage directly or reaches it through the options dialog. Dialogs
 * are answered by handlers queued on the rig's prompts, so an answer has to be queued before the
 * click or call that opens its dialog. The checks then follow a choice from the page's widgets to
 * the window's Art-Net manager, the saved project file and the next start.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/artnetpage.h"
#include "app/gdproject.h"
#include "app/getnidlg.h"
#include "app/optionsdlg.h"
#include "interfacerig.h"
#include "io/artnet/artnetmanager.h"
#include "io/net/iowritedatagram.h"
#include "model/tradtable.h"
#include "projectfiles.h"
#include "showsource.h"
#include "widgets/versiontext.h"

class TestArtNetPage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CInterfaceRig> m_pRig;

    CInterfaceRig &Rig() { return *m_pRig; }
    GDProject &Window() { return Rig().Window(); }

    // Pumps until the page lists nCount nodes.
    static bool WaitForNodes(const CArtNetPage &page, int nCount)
    {
        // The page fills its list only while events are processed, so the wait alternates between
        // counting and pumping. It stops as soon as the count is reached and gives up after 50
        // rounds.
        for (int i = 0; i < 50 && page.NodeList()->count() < nCount; ++i)
            CInterfaceRig::Pump(10);
        // The comparison is for equality, so a list that has grown beyond nCount fails as well as
        // one that stayed short.
        return page.NodeList()->count() == nCount;
    }

    static QStringList Texts(const QListWidget *pList)
    {
        QStringList texts;
        for (int i = 0; i < pList->count(); ++i)
            texts << pList->item(i)->text();
        return texts;
    }

    // The interface choice answers with the entry of that address.
    void ChooseInterface(const QString &strAddress)
    {
        // The handler runs later, when the dialog opens, so it keeps its own copy of the address.
        // The caller's string may be gone by then.
        Rig().prompts.AnswerExec(QString(), [strAddress](QDialog &dialog) {
            // A dialog of another type is rejected instead of being cast blindly. The caller's
            // checks on the page then fail, and the test does not crash.
            auto *pChoice = qobject_cast<CGetNiDlg *>(&dialog);
            if (!pChoice)
                return int(QDialog::Rejected);
            // An address that is not offered gives index -1, which clears the combo's selection,
            // and the dialog is accepted all the same.
            pChoice->Combo()->setCurrentIndex(int(pChoice->Addresses().indexOf(strAddress)));
            return int(QDialog::Accepted);
        });
    }

private slots:
    void init() { m_pRig = std::make_unique<CInterfaceRig>(); }

    void cleanup()
    {
        // The count is read while the rig still exists but compared only at the end. QCOMPARE
        // returns from the function on failure, so comparing here would skip the teardown and
        // leave this test's rig and language to the next one.
        const int nRefused = IoRefusedCount();
        m_pRig.reset();
        // artNetNotesInEveryLanguage switches the language, and the other tests expect to start
        // from language 0.
        SetLanguage(0);
        QCOMPARE(nRefused, 0);
    }

    // The choices made on the page belong to the project: each one asks to
    // be saved when the project closes, the file keeps it, and the next
    // start acts on it.
    void choicesAreTheProjects_data()
    {
        QTest::addColumn<bool>("bChooseAddress");
        // What the file keeps.
        QTest::addColumn<int>("nMode");
        QTest::addColumn<QString>("address");
        QTest::newRow("address chosen") << true << 0 << QStringLiteral("127.0.0.1");
        QTest::newRow("first node found") << false << 1 << QString();
    }

    void choicesAreTheProjects()
    {
        QFETCH(bool, bChooseAddress);
        QFETCH(int, nMode);
        QFETCH(QString, address);
        // The explicit length matters: without it the constructor would stop at the zero byte and
        // give an empty array, that is no port at all, where one port on universe 0 is wanted.
        QVERIFY(Rig().AddArtNetNodes({QByteArray("\x00", 1)}));
        GDProject &window = Rig().Start();
        // This is the baseline for the IsModified check after the dialog: the change must come
        // from the page and not from the start.
        QVERIFY(!window.IsModified());

        // OnOptions blocks while its dialog is open, so everything done on the page happens inside
        // this handler, which is queued first.
        Rig().prompts.AnswerExec(GetTradString(kTextOptions), [this, bChooseAddress](QDialog &dialog) {
            auto &options = static_cast<COptionsDlg &>(dialog);
            options.PageList()->setCurrentRow(COptionsDlg::PageArtNet);
            CArtNetPage *pPage = options.ArtNetPage();
            if (bChooseAddress) {
                // The button opens a second dialog from within the first. Its answer is queued
                // here, just before the click that needs it.
                ChooseInterface(QStringLiteral("127.0.0.1"));
                pPage->InterfaceButton()->click();
            } else {
                pPage->SearchButton()->click();
                // The search alone does not set the mode; finding a node does. Leaving the handler
                // earlier would accept the dialog with the mode still 0, and the check for mode 1
                // in the saved file would fail.
                WaitForNodes(*pPage, 1);
            }
            return int(QDialog::Accepted);
        });
        window.OnOptions();
        QVERIFY(window.IsModified());

        const QString strPath = Rig().env.FilePath(QStringLiteral("venue.vx2"));
        // Closing a modified project without a path asks twice, first whether to save and then for
        // a file name. Both answers must be waiting before close() is called.
        Rig().prompts.AnswerMessage(ProductName(), QMessageBox::Save);
        Rig().prompts.AnswerSaveFileName(QString(), strPath);
        QVERIFY(window.close());
        const QList<SPromptQuestion> &questions = Rig().prompts.Questions();
        // The list also holds the questions asked by the options dialog and the interface choice,
        // so the save question is looked for by its text and not by position.
        QVERIFY(std::any_of(questions.cbegin(), questions.cend(), [](const SPromptQuestion &q) {
            return q.strText.startsWith(GetTradString(kTextProjectModified));
        }));
        const QString strSaved = SavedText(ReadBytes(strPath));
        QVERIFY2(strSaved.contains(QStringLiteral("GDArtNetMode=\"%1\"").arg(nMode)), qPrintable(strSaved));
        QCOMPARE(strSaved.contains(QStringLiteral("GDArtNetIp=\"%1\"").arg(address)), !address.isEmpty());
        QCOMPARE(strSaved.contains(QStringLiteral("GDArtNetIp")), !address.isEmpty());

        // The next start: the address is there before any search; Art-Net
        // opens by itself where the project chose it.
        Rig().rig.Close();
        GDProject &next = Rig().Start(true, strPath);
        QCOMPARE(GetShow()->ArtNetMode(), nMode);
        QCOMPARE(GetShow()->ArtNetAddress(), address);
        QCOMPARE(next.ArtNetManager() != nullptr && next.ArtNetManager()->IsOpen(), nMode != 0);
        // Taking the choices back from the file must not count as a change, or each reopened
        // project would ask to be saved again.
        QVERIFY(!next.IsModified());
    }

    // Both Art-Net notes say what is true in every language: any IPv4
    // network, 2.x and 10.x being the usual ones.
    void artNetNotesInEveryLanguage_data()
    {
        QTest::addColumn<int>("nLanguage");
        // The rows come from the language count, so a language added later is covered without
        // touching this test.
        for (int n = 0; n < kTradLanguageCount; ++n)
            QTest::newRow(qPrintable(QStringLiteral("language %1").arg(n))) << n;
    }

    void artNetNotesInEveryLanguage()
    {
        QFETCH(int, nLanguage);
        GDProject &window = Rig().Start();
        // The language is set before the page is built, because the page is compared with texts
        // looked up in this language.
        SetLanguage(nLanguage);
        // Nothing Art-Net could run on: both notes show.
        Rig().env.hostAddresses = {CHostAddress(QStringLiteral("eth0"), QStringLiteral("fe80::1"))};
        const QString strNote = GetTradString(kTextArtNetAnyNetwork);
        QVERIFY(strNote.contains(QStringLiteral("2.x.x.x")));
        QVERIFY(strNote.contains(QStringLiteral("10.x.x.x")));
        QVERIFY(!strNote.contains(QStringLiteral("2.?.?.?")));
        // A text left untranslated would be equal to that of language 0, so the other languages
        // must differ from it.
        if (nLanguage != 0)
            QVERIFY(strNote != GetTradStringIn(0, kTextArtNetAnyNetwork));

        CArtNetPage page(nullptr);
        // The page itself is not shown, so isVisible() would be false for its children in any
        // case. isVisibleTo() tells whether the group would appear together with the page.
        QVERIFY(page.WarningGroup()->isVisibleTo(&page));
        QCOMPARE(page.WarningNote()->text(), strNote);

        Rig().prompts.AnswerMessage(GetTradString(kTextError), QMessageBox::Ok);
        // The call first reports the missing address in a message box, which the answer queued
        // above closes, and then returns an empty choice.
        QCOMPARE(window.NetworkInterfaceChoice(true), QString());
        // With no address to offer, the choice says what would give one.
        const QString strNoAddress = GetTradString(kTextArtNetNoAddress);
        QCOMPARE(Rig().prompts.Questions().constLast().strText, strNoAddress);
        for (const QString &strTrue : {QStringLiteral("2.x.x.x"), QStringLiteral("10.x.x.x"),
                                       QStringLiteral("255.0.0.0"), QStringLiteral("127.0.0.1")})
            QVERIFY2(strNoAddress.contains(strTrue), qPrintable(strTrue));
        if (nLanguage != 0)
            QVERIFY(strNoAddress != GetTradStringIn(0, kTextArtNetNoAddress));
    }

    // The page is built while the window has no Art-Net manager. It must show empty fields and
    // lock the two outputs that need Art-Net, leaving button 0 as the checked one.
    void withoutManager()
    {
        Rig().Start();
        CArtNetPage page(nullptr);
        QCOMPARE(page.NodeList()->count(), 0);
        for (const QLineEdit *pBox : {page.InterfaceBox(), page.IpBox(), page.SubNetBox(), page.PortUniverseBox()})
            QCOMPARE(pBox->text(), QString());
        QCOMPARE(page.DmxUniverseLabel()->text(), QString());
        QVERIFY(!page.PortCombo()->isEnabled());
        QVERIFY(page.OutputButton(0)->isChecked());
        QVERIFY(!page.OutputButton(1)->isEnabled());
        QVERIFY(!page.OutputButton(2)->isEnabled());
        QVERIFY(!page.OutputButton(1)->isChecked());
        QVERIFY(!page.OutputButton(2)->isChecked());
        QCOMPARE(page.SearchButton()->text(), GetTradString(kTextRefreshArtNetNodes));
        QCOMPARE(page.InterfaceButton()->text(), GetTradString(kTextSelectNetworkInterface));
    }

    void searchFillsTheList()
    {
        // Universes 1 and 3 on the first node, 0 on the second.
        QVERIFY(Rig().AddArtNetNodes({QByteArray("\x01\x03", 2), QByteArray("\x00", 1)}));
        Rig().Start();
        CArtNetPage page(nullptr);
        page.SearchButton()->click();
        QVERIFY(page.Manager());
        // The page does not open a manager of its own: the search makes the window create one, and
        // both refer to the same object.
        QCOMPARE(page.Manager(), Window().ArtNetManager());
        // Opened on every address.
        QCOMPARE(page.InterfaceBox()->text(), QStringLiteral("Auto"));
        QVERIFY(WaitForNodes(page, 2));
        QCOMPARE(Texts(page.NodeList()), (QStringList{QStringLiteral("Node 1"), QStringLiteral("Node 2")}));
        // The first node is selected without a click, and the fields below already describe it.
        QCOMPARE(page.NodeList()->currentRow(), 0);
        QCOMPARE(page.IpBox()->text(), QStringLiteral("127.0.0.12"));
        QCOMPARE(page.SubNetBox()->text(), QStringLiteral("0x00"));
        QVERIFY(page.PortCombo()->isEnabled());
        QCOMPARE(page.PortCombo()->count(), 2);
        QCOMPARE(page.PortCombo()->itemText(1), QStringLiteral("#2"));
        QCOMPARE(page.PortUniverseBox()->text(), QStringLiteral("0x01"));
        // The port's universe is shown in hex counting from 0, and the DMX universe counts from 1:
        // 0x01 gives 2, 0x03 gives 4 and 0x00 gives 1.
        QCOMPARE(page.DmxUniverseLabel()->text(), QStringLiteral("2"));
        // The first node found chose Art-Net for the output.
        QVERIFY(page.OutputButton(1)->isEnabled());
        QVERIFY(page.OutputButton(2)->isEnabled());
        // The output buttons are indexed by output mode, so the window's mode picks the button
        // that must be checked.
        QVERIFY(page.OutputButton(Window().OutputMode())->isChecked());

        page.PortCombo()->setCurrentIndex(1);
        QCOMPARE(page.PortUniverseBox()->text(), QStringLiteral("0x03"));
        QCOMPARE(page.DmxUniverseLabel()->text(), QStringLiteral("4"));

        page.OnNodeChanged(page.NodeList()->item(1));
        QCOMPARE(page.CurrentNode(), 1);
        QCOMPARE(page.IpBox()->text(), QStringLiteral("127.0.0.13"));
        QCOMPARE(page.PortCombo()->count(), 1);
        QCOMPARE(page.PortUniverseBox()->text(), QStringLiteral("0x00"));
        QCOMPARE(page.DmxUniverseLabel()->text(), QStringLiteral("1"));

        // Searching again empties the list at once; the answers refill it.
        page.SearchButton()->click();
        // No events are pumped between the click and this check, so the list must be emptied by
        // the click itself and not by a later answer.
        QCOMPARE(page.NodeList()->count(), 0);
        QCOMPARE(Window().ArtNetManager()->GetNodeCount(), 0);
        QVERIFY(WaitForNodes(page, 2));
        // Node 1 was current before the second search, so index 0 shows that the selection starts
        // over with the refilled list.
        QCOMPARE(page.CurrentNode(), 0);
        QCOMPARE(page.IpBox()->text(), QStringLiteral("127.0.0.12"));
        QCOMPARE(page.PortUniverseBox()->text(), QStringLiteral("0x01"));
    }

    void outputButtonActsAtOnce_data()
    {
        QTest::addColumn<int>("nBefore");
        QTest::addColumn<int>("nButton");
        // The rows form a cycle, 0 to 1, 1 to 2 and 2 to 0, so each mode is once the start and
        // once the target.
        QTest::newRow("Art-Net") << 0 << 1;
        QTest::newRow("USB + Art-Net") << 1 << 2;
        QTest::newRow("USB") << 2 << 0;
    }

    void outputButtonActsAtOnce()
    {
        QFETCH(int, nBefore);
        QFETCH(int, nButton);
        // Buttons 1 and 2 are disabled while there is no manager, so the test needs a node that is
        // found before the dialog opens.
        QVERIFY(Rig().AddArtNetNodes({QByteArray("\x00", 1)}));
        GDProject &window = Rig().Start();
        window.StartArtNet(QString(), false);
        for (int i = 0; i < 50 && window.ArtNetManager()->GetNodeCount() < 1; ++i)
            CInterfaceRig::Pump(10);
        QCOMPARE(window.ArtNetManager()->GetNodeCount(), 1);
        // Finding the node already chose an output mode by itself, so the row's starting mode is
        // set after the wait.
        window.ChooseOutputMode(nBefore);
        window.SetCurrentFile(QString());
        // The setup changed the project too. Unless it counts as unmodified here, the last check
        // would prove nothing.
        QVERIFY(!window.IsModified());

        Rig().prompts.AnswerExec(GetTradString(kTextOptions), [nBefore, nButton](QDialog &dialog) {
            auto &options = static_cast<COptionsDlg &>(dialog);
            options.PageList()->setCurrentRow(COptionsDlg::PageArtNet);
            CArtNetPage *pPage = options.ArtNetPage();
            // QVERIFY returns without a value and so does not fit in a handler that returns int.
            // The preconditions are tested by hand, and leaving early makes the mode check below
            // fail.
            if (pPage->Manager() == nullptr || !pPage->OutputButton(nBefore)->isChecked())
                return int(QDialog::Accepted); // noticed below: nothing was clicked
            pPage->OutputButton(nButton)->click();
            // The dialog is cancelled on purpose: the new mode must stay, because the button acts
            // when clicked and not on OK.
            return int(QDialog::Rejected);
        });
        window.OnOptions();
        QCOMPARE(window.OutputMode(), nButton);
        QVERIFY(window.IsModified());
    }

    void interfaceThatCannotBeBound()
    {
        // 2.0.0.1 is an Art-Net address no interface of this machine has.
        Rig().env.hostAddresses = {{QStringLiteral("lo"), QStringLiteral("127.0.0.1")},
                                   {QStringLiteral("net"), QStringLiteral("2.0.0.1")}};
        Rig().Start();
        CArtNetPage page(nullptr);

        // A working interface is bound first, so that there is something to fall back on when the
        // second choice fails.
        ChooseInterface(QStringLiteral("127.0.0.1"));
        page.InterfaceButton()->click();
        QVERIFY(page.Manager());
        QCOMPARE(page.InterfaceBox()->text(), QStringLiteral("127.0.0.1"));
        QVERIFY(page.Manager()->IsBoundOnAddress());

        ChooseInterface(QStringLiteral("2.0.0.1"));
        Rig().prompts.AnswerMessage(GetTradString(kTextError), QMessageBox::Ok);
        page.InterfaceButton()->click();
        const SPromptQuestion &question = Rig().prompts.Questions().last();
        // The reason is filled in as an empty string, so the expected text ends where the system's
        // reason begins. That is why the comparison uses startsWith.
        QVERIFY2(question.strText.startsWith(
                     GetTradString(kTextCannotConnectInterface) + QLatin1Char('\n') +
                     GetTradString(kTextArtNetOpenFailed).arg(0).arg(QStringLiteral("2.0.0.1"), QString())),
                 qPrintable(question.strText));
        // The system's reason follows.
        QVERIFY(!question.strText.endsWith(QStringLiteral(": ")));
        // The failed choice must leave the previous address on display.
        QCOMPARE(page.InterfaceBox()->text(), QStringLiteral("127.0.0.1"));
        // Both the interface choice and the error box must really have opened; an answer left in
        // the queue would mean that one did not.
        QCOMPARE(Rig().prompts.UnusedAnswers(), 0);
    }

    void warningOnlyWithoutIpv4_data()
    {
        QTest::addColumn<QList<CHostAddress>>("hosts");
        QTest::addColumn<bool>("shown");
        const CHostAddress loopback(QStringLiteral("lo"), QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0"),
                                    true, true);
        // A network outside 2.x and 10.x is good enough, so no warning is due.
        QTest::newRow("192.168.x network")
            << QList<CHostAddress>{loopback, CHostAddress(QStringLiteral("eth0"), QStringLiteral("192.168.1.5"),
                                                          QStringLiteral("255.255.255.0"))}
            << false;
        // The loopback address is IPv4 too, but it must not keep the warning away.
        QTest::newRow("loopback and IPv6 only")
            << QList<CHostAddress>{loopback, CHostAddress(QStringLiteral("eth0"), QStringLiteral("fe80::1"))} << true;
    }

    void warningOnlyWithoutIpv4()
    {
        QFETCH(QList<CHostAddress>, hosts);
        QFETCH(bool, shown);
        Rig().env.hostAddresses = hosts;
        Rig().Start();
        CArtNetPage page(nullptr);
        QCOMPARE(page.WarningGroup()->isVisibleTo(&page), shown);
    }

    void interfaceChoiceCancelled()
    {
        Rig().Start();
        CArtNetPage page(nullptr);
        Rig().prompts.AnswerExec(QString(), int(QDialog::Rejected));
        page.InterfaceButton()->click();
        QCOMPARE(page.InterfaceBox()->text(), QString());
        // Cancelling must not even create a manager, so nothing has been opened.
        QVERIFY(!Window().ArtNetManager());
    }
};

// The class is declared in a source file, so the moc output with its meta-object code has to be
// included below it.
QTEST_MAIN(TestArtNetPage)
#include "tst_artnetpage.moc"
