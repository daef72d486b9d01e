/*
 * Checks the dialog that asks for the interface type: its fixed look, the texts of its three radio
 * buttons, and how the checked button becomes the number from Kind(). The look and text tests read
 * a dialog that is never shown. The others register a lambda that plays the user, then run the
 * dialog through Prompts()->Exec() and compare the returned code.
 */
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/firmwareversiondlg.h"
#include "widgets/iprompts.h"
#include "model/tradtable.h"
#include "scriptedprompts.h"

class TestFirmwareVersionDlg : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so the trad folder and language are
    // set before a dialog is built.
    void initTestCase()
    {
        SetTradFolder(QLatin1String(kTradResourceFolder));
        SetLanguage(0);
    }

    void looksAsItShould()
    {
        CFirmwareVersionDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Firmware"));
        QCOMPARE(dialog.windowType(), Qt::Tool);
        QCOMPARE(dialog.minimumSize(), QSize(450, 190));
        QCOMPARE(dialog.maximumSize(), QSize(450, 190));
        QVERIFY(dialog.autoFillBackground());
        // An unnamed findChild returns a single match, so adding another QLabel to the dialog
        // could make this compare the wrong one.
        QCOMPARE(dialog.findChild<QLabel *>()->text(),
                 QStringLiteral("The connected device is not compatible with the software.\n"
                                "Select the type of interface.\n"
                                "Warning, do not unplug the device while updating firmware !"));
        QCOMPARE(dialog.Kind(), 1);
        auto *pBox = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(pBox);
        QCOMPARE(pBox->orientation(), Qt::Horizontal);
        QCOMPARE(pBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    }

    void kindTexts()
    {
        // "Glim Deck" is present, so the "GD" of the references stay.
        CFirmwareVersionDlg dialog;
        QStringList texts;
        for (const QRadioButton *pButton : dialog.Buttons())
            texts.append(pButton->text());
        QCOMPARE(texts, (QStringList{"GlimDeck 512 / 1024 ; Ref : GD512 / GD1024 (No SA mode, No buttons, No IR LED)",
                                     "GlimDeck 512 SA / 1024 ; Ref : GD512 / GD1024 (132 SA + IR LED, No button)",
                                     "GlimDeck Stand Alone 512 ; Ref : GDSA512 / GDSA1024 (Buttons + LED Display)"}));
        QVERIFY(dialog.Buttons().at(0)->isChecked());
        QVERIFY(!dialog.Buttons().at(1)->isChecked());
        QVERIFY(!dialog.Buttons().at(2)->isChecked());
    }

    // The pressed values are zero-based positions in Buttons(), while kind counts from 1. In the
    // last row {2, 0} clicks the third button, then the first, and the later click wins, giving 1.
    void chosenKind_data()
    {
        QTest::addColumn<QList<int>>("pressed");
        QTest::addColumn<int>("kind");
        QTest::newRow("none") << QList<int>{} << 1;
        QTest::newRow("second") << QList<int>{1} << 2;
        QTest::newRow("third") << QList<int>{2} << 3;
        QTest::newRow("third, then first") << QList<int>{2, 0} << 1;
    }

    void chosenKind()
    {
        QFETCH(QList<int>, pressed);
        CScriptedPrompts prompts;
        CFirmwareVersionDlg dialog;
        // The answer has to be registered before Exec() is called. Capturing by reference is fine
        // because pressed outlives that call.
        prompts.AnswerExec(QStringLiteral("Update Firmware"), [&](QDialog &shown) {
            // Casting to a reference throws std::bad_cast if another dialog type is shown, instead
            // of yielding null.
            auto &kind = dynamic_cast<CFirmwareVersionDlg &>(shown);
            for (int n : pressed)
                QTest::mouseClick(kind.Buttons().at(n), Qt::LeftButton);
            // click() emits synchronously, so result() can be read straight after it.
            shown.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            return int(shown.result());
        });
        QCOMPARE(Prompts()->Exec(dialog), int(QDialog::Accepted));
        QTEST(dialog.Kind(), "kind");
    }

    void cancelRejects()
    {
        CScriptedPrompts prompts;
        CFirmwareVersionDlg dialog;
        prompts.AnswerExec(QStringLiteral("Update Firmware"), [](QDialog &shown) {
            shown.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
            return int(shown.result());
        });
        QCOMPARE(Prompts()->Exec(dialog), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestFirmwareVersionDlg)
#include "tst_firmwareversiondlg.moc"
