/*
 * Checks the window that the main window's shortcuts action opens: its frame and fixed texts, how
 * its cells look and behave, and the rows whose keys come from the settings. Each test starts its
 * own main window rig, then passes a callback to a shared helper that opens the dialog, lets the
 * callback inspect it and closes it through its button. Table contents are compared as whole
 * columns of text, so a moved, missing or extra row shows up as a list difference. Row numbers
 * therefore matter: rows 0 to 25 have fixed keys, and rows 26 to 31 show the six live shortcuts.
 */
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "app/gdproject.h"
#include "app/shortcutsdlg.h"
#include "settings/settings.h"
#include "mainwindowrig.h"

namespace {

const QColor kHeading(210, 218, 238);

// One column of the table, top to bottom.
QStringList Column(const QTableWidget *pTable, int nColumn)
{
    QStringList texts;
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
        const QTableWidgetItem *pItem = pTable->item(nRow, nColumn);
        texts.append(pItem ? pItem->text() : QStringLiteral("<none>"));
    }
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests; Run is an ordinary static member, so it is not taken
// for one.
class TestShortCutList : public QObject
{
    Q_OBJECT

private:
    // Help > Shortcuts; the callback looks at the dialog before it closes.
    static void Run(CMainWindowRig &rig, const std::function<void(CShortCutsDlg &)> &look)
    {
        // The answer is registered before the action is triggered, because the dialog is handled
        // while trigger() runs. The lambda holds look by reference, which is valid only until Run
        // returns.
        rig.prompts.AnswerExec(QStringLiteral("Shortcuts"), [&](QDialog &dialog) {
            // Casting to a reference makes a dialog of another class throw std::bad_cast instead
            // of yielding a null pointer.
            auto &list = dynamic_cast<CShortCutsDlg &>(dialog);
            look(list);
            // A failed QCOMPARE inside look returns from look only, so the Close button is still
            // clicked afterwards.
            for (QPushButton *pButton : dialog.findChildren<QPushButton *>()) {
                if (pButton->text() == QStringLiteral("Close"))
                    QTest::mouseClick(pButton, Qt::LeftButton);
            }
            return dialog.result();
        });
        rig.pWindow->Action(GDProject::ActShortCuts)->trigger();
    }

private slots:
    void fixedRows()
    {
        CMainWindowRig rig;
        GDProject &window = rig.Start();
        // Without this flag the test would pass with nothing compared if the callback were never
        // called.
        bool bLooked = false;
        Run(rig, [&](CShortCutsDlg &dialog) {
            bLooked = true;
            QCOMPARE(dialog.parentWidget(), &window);
            // windowType() leaves out the window hint flags, so only the kind of window is
            // compared.
            QCOMPARE(dialog.windowType(), Qt::Tool);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Shortcuts"));
            QCOMPARE(dialog.size(), QSize(700, 400));
            // Minimum and maximum both equal the current size, which means the user cannot resize
            // the dialog.
            QCOMPARE(dialog.minimumSize(), QSize(700, 400));
            QCOMPARE(dialog.maximumSize(), QSize(700, 400));
            const QTableWidget *pTable = dialog.Table();
            QCOMPARE(pTable->rowCount(), 32);
            QCOMPARE(pTable->columnCount(), 2);
            QCOMPARE(pTable->horizontalHeaderItem(0)->text(), QStringLiteral("Shortcut"));
            QCOMPARE(pTable->horizontalHeaderItem(1)->text(), QStringLiteral("Action"));
            QVERIFY(pTable->verticalHeader()->isHidden());
            QCOMPARE(pTable->verticalHeader()->defaultSectionSize(), 20);
            QCOMPARE(pTable->rowHeight(0), 20);
            QVERIFY(pTable->horizontalHeader()->stretchLastSection());
            // Only the first 26 keys are fixed. The remaining six, rows 26 to 31, depend on the
            // settings and are covered by liveShortCutsFollowTheSettings.
            QCOMPARE(Column(pTable, 0).mid(0, 26),
                     (QStringList{"General", "CTRL + N", "CTRL + O", "CTRL + S",   "CTRL + P",   "CTRL + W", "F1-F12",
                                  "Steps",   "CTRL + M", "CTRL + X", "CTRL + C",   "CTRL + V",   "Delete",   "Presets",
                                  "0",       "1",        "2",        "3",          "4",          "5",        "6",
                                  "7",       "8",        "9",        "Live Board", "CTRL + Exit"}));
            // The action texts do not depend on the settings, so all 32 rows are compared, from
            // the empty "General" heading cell to "Live speed".
            QCOMPARE(Column(pTable, 1),
                     (QStringList{"",
                                  "New",
                                  "Open",
                                  "Save",
                                  "Print...",
                                  "Close",
                                  "Select a group of fixtures",
                                  "",
                                  "Add a new step",
                                  "Cut",
                                  "Copy",
                                  "Paste",
                                  "Remove the current step(s)",
                                  "Use arrows (+/-1), +/- (+/-5) or PageUp/PageDown (+/-10) to change the value",
                                  "Select zoom slider",
                                  "Select pan slider",
                                  "Select tilt slider",
                                  "Select dimmer slider",
                                  "Select shutter slider",
                                  "Select gobo wheel slider",
                                  "Select gobo rotation slider",
                                  "Select color wheel slider",
                                  "Select RGB/CMY slider",
                                  "Select Focus slider",
                                  "",
                                  "'CTRL + Exit' to force to quit",
                                  "Blackout",
                                  "Full white",
                                  "Next",
                                  "Pause",
                                  "Live dimmer",
                                  "Live speed"}));
        });
        QVERIFY(bLooked);
    }

    void headingsAndFlags()
    {
        CMainWindowRig rig;
        rig.Start();
        Run(rig, [&](CShortCutsDlg &dialog) {
            QTableWidget *pTable = dialog.Table();
            // A click and a double click on a plain cell neither select it
            // nor open an editor.
            const QPoint ptCell = pTable->visualItemRect(pTable->item(1, 1)).center();
            // visualItemRect gives viewport coordinates, so the clicks must go to the viewport and
            // not to the table itself.
            QTest::mouseClick(pTable->viewport(), Qt::LeftButton, {}, ptCell);
            QTest::mouseDClick(pTable->viewport(), Qt::LeftButton, {}, ptCell);
            QVERIFY(pTable->selectedItems().isEmpty());
            // The default delegate edits text in a QLineEdit parented to the viewport, so finding
            // none means no editor was opened.
            QVERIFY(pTable->viewport()->findChildren<QLineEdit *>().isEmpty());
            // Rows of "General", "Steps", "Presets" and "Live Board". Adding or removing a row
            // above one of them shifts these numbers.
            const QList<int> headings{0, 7, 13, 24};
            for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
                for (int nColumn = 0; nColumn < 2; ++nColumn) {
                    const QTableWidgetItem *pItem = pTable->item(nRow, nColumn);
                    QVERIFY(pItem);
                    // Enabled, but neither selectable nor editable.
                    QCOMPARE(pItem->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
                    // Both cells of a heading row carry the colour; other cells must have no brush
                    // at all, not merely a white one.
                    if (headings.contains(nRow))
                        QCOMPARE(pItem->background().color(), kHeading);
                    else
                        QCOMPARE(pItem->background().style(), Qt::NoBrush);
                }
            }
        });
    }

    void liveShortCutsFollowTheSettings()
    {
        CMainWindowRig rig;
        rig.Start();
        CSettings &settings = *GetSettings();
        settings.SetLiveShortCut1(QStringLiteral("B"));
        settings.SetLiveShortCut2(QStringLiteral("F2"));
        // An empty shortcut must keep its row with an empty key, so the keys after it do not move
        // up: "P" stays at row 29.
        settings.SetLiveShortCut3(QString());
        settings.SetLiveShortCut4(QStringLiteral("P"));
        settings.SetLiveShortCut5(QStringLiteral("9"));
        settings.SetLiveShortCut6(QStringLiteral("Z"));
        QStringList keys;
        // The keys are copied out and compared after Run, where a failure ends the test itself. If
        // the callback never ran, the list would stay empty and the comparison would fail.
        Run(rig, [&](CShortCutsDlg &dialog) { keys = Column(dialog.Table(), 0).mid(26); });
        QCOMPARE(keys, (QStringList{"B", "F2", "", "P", "9", "Z"}));

        // Only shortcuts 3 and 1 change before the dialog is opened again, which shows that a
        // second opening picks up new values, including a cleared one, while the other four stay
        // as they were.
        settings.SetLiveShortCut3(QStringLiteral("N"));
        settings.SetLiveShortCut1(QString());
        Run(rig, [&](CShortCutsDlg &dialog) { keys = Column(dialog.Table(), 0).mid(26); });
        QCOMPARE(keys, (QStringList{"", "F2", "N", "P", "9", "Z"}));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here for
// Q_OBJECT to link.
QTEST_MAIN(TestShortCutList)
#include "tst_shortcutlist.moc"
