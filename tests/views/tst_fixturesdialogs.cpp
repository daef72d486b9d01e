/*
 * Tests three dialogs of the fixtures window by operating their widgets and calling their OK,
 * colour and browse handlers directly. Questions a dialog would ask the user are answered from a
 * script queued beforehand, so a test doesn't wait for input. The short-cut tests need a window
 * with a selection, which PatchAndSelect prepares; the view option tests mostly use a bare view,
 * and the matrix dimensions only a count. Results are read from the dialogs' fields, the view and
 * the show's group list.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "enginerig.h"
#include "model/tradtable.h"
#include "model/show/group.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "views/fixtureitem.h"
#include "views/fixtureswnd.h"
#include "views/fixturesview.h"
#include "views/groupshortcutdlg.h"
#include "views/matrixdimdlg.h"
#include "views/viewoptionsdlg.h"

// The small dialogs of the fixtures window: view options, group short-cuts
// and the matrix dimensions, driven through their widgets and read back from
// their fields and the show's groups.

namespace {

QStringList Texts(const QComboBox *pCombo)
{
    QStringList texts;
    for (int i = 0; i < pCombo->count(); ++i)
        texts.append(pCombo->itemText(i));
    return texts;
}

// Keeps the order of the show's list, so a comparison also checks where a group stands.
QStringList GroupKeys(const CShow &show)
{
    QStringList keys;
    for (const CGroup *pGroup : show.groups)
        keys.append(pGroup->strKey);
    return keys;
}

// Sends the event straight to the given widget, whichever one has the focus. sendEvent returns
// after the event is handled, so the event may live on the stack.
void PressKey(QWidget *pWidget, int nKey)
{
    QKeyEvent event(QEvent::KeyPress, nKey, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &event);
}

} // namespace

class TestFixturesDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void optionsMinimumSize();
    void optionsGridAndMagnet();
    void optionsColour();
    void optionsImage();
    void shortCut_data();
    void shortCut();
    void shortCutSizes();
    void escapeKeepsShortCutOpen();
    void matrixDimensions_data();
    void matrixDimensions();
    void matrixDimensionsPartner();

private:
    // Three dimmers; the first two selected, the third not.
    void PatchAndSelect();

    std::unique_ptr<CRecordingMainWindow> m_pMain;
    std::unique_ptr<CEngineRig> m_pRig;
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    std::unique_ptr<CFixturesWnd> m_pWnd;
    // Pointers to fixtures patched into the rig's show; cleared before the rig goes.
    QList<CFixture *> m_fixtures;
};

void TestFixturesDialogs::initTestCase()
{
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
}

// The scripted prompts are set up last, after the show is attached, and hold no answers until a
// test queues some.
void TestFixturesDialogs::init()
{
    m_pMain = std::make_unique<CRecordingMainWindow>();
    m_pRig = std::make_unique<CEngineRig>();
    m_pMain->AttachTo(m_pRig->show);
    m_pPrompts = std::make_unique<CScriptedPrompts>();
}

// The window goes first because it displays fixtures of the rig's show.
void TestFixturesDialogs::cleanup()
{
    m_pWnd.reset();
    // A queued answer that was never used means a dialog did not ask what the test expected, and
    // that fails the test.
    QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
    m_pPrompts.reset();
    m_fixtures.clear();
    m_pRig.reset();
    m_pMain.reset();
}

void TestFixturesDialogs::PatchAndSelect()
{
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    for (int i = 0; i < 3; ++i) {
        m_fixtures.append(m_pRig->builder.Patch(pProfile, 0, i));
        // Forty pixels apart, twice the width of a single-beam item, so the items don't overlap.
        m_fixtures.last()->nPosX = 40 * i;
    }
    m_pWnd = std::make_unique<CFixturesWnd>();
    m_pWnd->LoadShow();
    for (CFixtureItem *pItem : m_pWnd->View()->Items()) {
        if (pItem->pFixture != m_fixtures[2])
            pItem->SelectAll();
    }
    // The items were selected directly, so the window has to be told to take over their state.
    m_pWnd->UpdateSelection();
}

// The view can't be made smaller than what its items occupy, so the boxes take their minimum from
// the item: 15 beams of 20 pixels give 300.
void TestFixturesDialogs::optionsMinimumSize()
{
    // Fifteen beams in a row: an item 300 wide, 20 high, at (0, 0).
    m_pRig->builder.Patch(QStringLiteral("beams=15 7"), 0, 0);
    m_pWnd = std::make_unique<CFixturesWnd>();
    m_pWnd->LoadShow();
    CViewOptionsDlg dialog(m_pWnd->View());
    QCOMPARE(dialog.size(), QSize(240, 310));
    QCOMPARE(dialog.WidthBox()->minimum(), 300);
    QCOMPARE(dialog.HeightBox()->minimum(), 20);
    QCOMPARE(dialog.WidthBox()->maximum(), 10000);
    QCOMPARE(dialog.WidthBox()->value(), 600);
    // Below the minimum, so the spin box raises it to 300.
    dialog.WidthBox()->setValue(100);
    QCOMPARE(dialog.WidthBox()->value(), 300);
}

// The magnet depends on the grid: switching the grid off disables the magnet box but keeps its
// tick, so switching it on again restores the earlier choice.
void TestFixturesDialogs::optionsGridAndMagnet()
{
    CFixturesView view(false, 1.0f);
    view.SetDrawGrid(true);
    view.SetMagnet(true);
    // The view is set up first because the dialog opens with the view's settings.
    CViewOptionsDlg dialog(&view);
    QVERIFY(dialog.MagnetBox()->isEnabled());
    dialog.GridBox()->setChecked(false);
    QVERIFY(!dialog.MagnetBox()->isEnabled());
    QVERIFY(dialog.MagnetBox()->isChecked());
    dialog.GridBox()->setChecked(true);
    QVERIFY(dialog.MagnetBox()->isEnabled());
}

void TestFixturesDialogs::optionsColour()
{
    CFixturesView view(false, 1.0f);
    view.SetBackgroundColor(QColor(1, 2, 3));
    CViewOptionsDlg dialog(&view);
    m_pPrompts->AnswerCancel(EPromptKind::Color, QString());
    dialog.OnColor();
    QCOMPARE(dialog.Color(), QColor(1, 2, 3));
    // The label stays blank until a colour is really picked; the cancelled question changes
    // neither the colour nor the text.
    QVERIFY(dialog.ColorLabel()->text().isEmpty());
    m_pPrompts->AnswerColor(QString(), QColor(255, 0, 0));
    dialog.OnColor();
    QCOMPARE(dialog.Color(), QColor(255, 0, 0));
    QCOMPARE(dialog.ColorLabel()->text(), QStringLiteral("#ff0000"));
    // The question started from the colour shown.
    QCOMPARE(QColor(m_pPrompts->Questions().first().strText), QColor(1, 2, 3));
    // The picked colour is held by the dialog; OnColor alone doesn't touch the view.
    QCOMPARE(view.BackgroundColor(), QColor(1, 2, 3));
}

void TestFixturesDialogs::optionsImage()
{
    CFixturesView view(false, 1.0f);
    view.SetPicturePath(QStringLiteral("old.png"));
    view.SetPictureMode(2);
    CViewOptionsDlg dialog(&view);
    QCOMPARE(dialog.ModeCombo()->currentIndex(), 2);
    QCOMPARE(dialog.ModeCombo()->itemText(0), QStringLiteral("Stretch"));
    // The view has a path, but the image box is not ticked, and that box decides whether the path
    // can be edited.
    QVERIFY(!dialog.PathEdit()->isEnabled());
    dialog.ImageBox()->setChecked(true);
    QVERIFY(dialog.PathEdit()->isEnabled());
    QVERIFY(dialog.BrowseButton()->isEnabled());

    // An empty file name is what a cancelled file question returns, so the old path has to stay.
    m_pPrompts->AnswerOpenFileName(QStringLiteral("Images"), QString());
    dialog.OnBrowseImage();
    QCOMPARE(dialog.PathEdit()->text(), QStringLiteral("old.png"));
    m_pPrompts->AnswerOpenFileName(QStringLiteral("Images"), QStringLiteral("/tmp/stage.png"));
    dialog.OnBrowseImage();
    QCOMPARE(dialog.PathEdit()->text(), QStringLiteral("/tmp/stage.png"));
    QCOMPARE(m_pPrompts->Questions().last().strDetail, QStringLiteral("Images (*.jpg *.bmp *.png)"));
}

// Every row starts with groups F3 and F5, each holding only the third fixture, while the first two
// are selected unless select is false. f3Fixtures therefore tells whether F3 was left alone (1) or
// stored anew from the selection (2).
void TestFixturesDialogs::shortCut_data()
{
    QTest::addColumn<QString>("key");    // key pressed in the dialog, empty for none
    QTest::addColumn<QString>("button"); // group button clicked, empty for none
    QTest::addColumn<QString>("chosen"); // combo entry chosen after that, empty to keep it
    QTest::addColumn<bool>("select");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<int>("f3Fixtures");

    QTest::newRow("F3 pressed replaces F3") << "F3"
                                            << ""
                                            << "" << true << QStringList{"F3", "F5"} << 2;
    // The button marks F5 for removal. The key entry stays blank, so OK stores no group and only
    // F5 disappears.
    QTest::newRow("F5 clicked, empty entry: only the removal") << ""
                                                               << "F5"
                                                               << "" << true << QStringList{"F3"} << 1;
    // F2 is chosen but no fixture is selected, so no F2 group appears and the other two stay.
    QTest::newRow("no selection stores nothing") << ""
                                                 << ""
                                                 << "F2" << false << QStringList{"F3", "F5"} << 1;
}

void TestFixturesDialogs::shortCut()
{
    QFETCH(QString, key);
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(bool, select);
    QFETCH(QStringList, groups);
    QFETCH(int, f3Fixtures);

    PatchAndSelect();
    CShow &show = m_pRig->show;
    // F3 and F5 hold the third fixture.
    show.selectedFixtures = {m_fixtures[2]};
    // The fixture is marked selected only while the two groups are stored; afterwards its mask is
    // cleared again and UpdateSelection brings back the selection of the first two.
    m_fixtures[2]->beamMask = {true};
    show.StoreGroup(QStringLiteral("F3"));
    show.StoreGroup(QStringLiteral("F5"));
    m_fixtures[2]->beamMask = {false};
    m_pWnd->UpdateSelection();
    if (!select)
        m_pWnd->ClearSelection();

    CGroupShortCutDlg dialog(m_pWnd.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // One button for each stored group. The key list has 13 entries and opens on the blank one.
    QCOMPARE(dialog.GroupButtons().size(), 2);
    QCOMPARE(dialog.KeyCombo()->count(), 13);
    QCOMPARE(dialog.KeyCombo()->currentText(), QString());
    if (!key.isEmpty()) {
        // Turns the name into a key code: "F3" gives 3, and Key_F1 + 3 - 1 is Key_F3.
        PressKey(&dialog, Qt::Key_F1 + key.mid(1).toInt() - 1);
        QCOMPARE(dialog.KeyCombo()->currentText(), key);
        // Choosing a key hides the button of the group with that key and no other, and isHidden
        // holds exactly for that one.
        for (QPushButton *pButton : dialog.GroupButtons())
            QCOMPARE(pButton->isHidden(), pButton->text() == key);
    }
    // With an empty button name nothing matches, so no click is made.
    for (QPushButton *pButton : dialog.GroupButtons()) {
        if (pButton->text() == button)
            QTest::mouseClick(pButton, Qt::LeftButton);
    }
    if (!chosen.isEmpty())
        dialog.KeyCombo()->setCurrentText(chosen);
    dialog.OnOk();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(GroupKeys(show), groups);
    // F3 was stored first and no row removes it, so it is the first group in all of them.
    const CGroup *pF3 = show.groups.first();
    QCOMPARE(pF3->strKey, QStringLiteral("F3"));
    QCOMPARE(pF3->fixtures.size(), f3Fixtures);
    // The replaced group must hold the selected pair in order, with the former third fixture gone.
    if (f3Fixtures == 2)
        QCOMPARE(pF3->fixtures, (QList<CFixture *>{m_fixtures[0], m_fixtures[1]}));
    QVERIFY(m_pMain->host.Count(QStringLiteral("SetModified")) > 0);
}

// The dialog lays itself out when it is made: 90 high without groups, 130 with a row of buttons.
// That is why the first dialog is closed and a second one made after F7 is stored.
void TestFixturesDialogs::shortCutSizes()
{
    PatchAndSelect();
    {
        CGroupShortCutDlg dialog(m_pWnd.get());
        QCOMPARE(dialog.size(), QSize(360, 90));
        QVERIFY(dialog.GroupButtons().isEmpty());
        QVERIFY(dialog.windowFlags().testFlag(Qt::Tool));
    }
    m_pRig->show.StoreGroup(QStringLiteral("F7"));
    CGroupShortCutDlg dialog(m_pWnd.get());
    QCOMPARE(dialog.size(), QSize(360, 130));
    QCOMPARE(dialog.GroupButtons().size(), 1);
    QCOMPARE(dialog.GroupButtons().first()->text(), QStringLiteral("F7"));

    // Through the window: cancelled changes nothing, OK shows the new button.
    m_pPrompts->AnswerExec(QString(), QDialog::Rejected);
    m_pWnd->AddGroup();
    QVERIFY(!m_pWnd->GroupButton(1)->isVisible());
    // This answer is a function that runs on the open dialog: it picks F2, confirms and hands back
    // the dialog's result.
    m_pPrompts->AnswerExec(QString(), [](QDialog &shown) {
        // A cast to a reference throws if AddGroup opened some other dialog, so a wrong one can't
        // pass unnoticed.
        auto &shortCut = dynamic_cast<CGroupShortCutDlg &>(shown);
        shortCut.KeyCombo()->setCurrentText(QStringLiteral("F2"));
        shortCut.OnOk();
        return shortCut.result();
    });
    m_pWnd->AddGroup();
    // Button indexes start at 0: 1 is F2 and 6 is F7. F7 was stored in the show directly, so its
    // button has to appear along with the new one.
    QVERIFY(m_pWnd->GroupButton(1)->isVisible());
    QVERIFY(m_pWnd->GroupButton(6)->isVisible());
}

// A plain QDialog is rejected by Escape. This one has to stay open, and the key must not end up in
// the key list either.
void TestFixturesDialogs::escapeKeepsShortCutOpen()
{
    PatchAndSelect();
    CGroupShortCutDlg dialog(m_pWnd.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.KeyCombo()->currentText(), QString());
    dialog.hide();
}

// The entries are the divisors of the count in rising order. The preset is the pair closest to a
// square with at least as many rows as columns: 12 gives 4 x 3, and a prime such as 7 can only
// give 7 x 1.
void TestFixturesDialogs::matrixDimensions_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");

    QTest::newRow("12") << 12 << QStringList{"1", "2", "3", "4", "6", "12"} << 4 << 3;
    QTest::newRow("7") << 7 << QStringList{"1", "7"} << 7 << 1;
    QTest::newRow("1") << 1 << QStringList{"1"} << 1 << 1;
    // Zero has no divisors to offer, so the lists are empty and both dimensions are 0.
    QTest::newRow("0") << 0 << QStringList{} << 0 << 0;
}

void TestFixturesDialogs::matrixDimensions()
{
    QFETCH(int, count);
    QFETCH(QStringList, entries);
    QFETCH(int, rows);
    QFETCH(int, columns);

    CMatrixDimDlg dialog(count);
    QCOMPARE(dialog.size(), QSize(180, 90));
    QCOMPARE(Texts(dialog.RowsCombo()), entries);
    QCOMPARE(Texts(dialog.ColumnsCombo()), entries);
    QCOMPARE(dialog.Rows(), rows);
    QCOMPARE(dialog.Columns(), columns);
    // With a count of 0 the combos have no current entry to compare.
    if (count > 0) {
        QCOMPARE(dialog.RowsCombo()->currentText().toInt(), rows);
        QCOMPARE(dialog.ColumnsCombo()->currentText().toInt(), columns);
    }
}

// Choosing one side sets the other to count divided by it, which keeps rows x columns at 12: 6
// rows give 2 columns.
void TestFixturesDialogs::matrixDimensionsPartner()
{
    CMatrixDimDlg dialog(12);
    dialog.RowsCombo()->setCurrentText(QStringLiteral("6"));
    QCOMPARE(dialog.Rows(), 6);
    QCOMPARE(dialog.Columns(), 2);
    QCOMPARE(dialog.ColumnsCombo()->currentText(), QStringLiteral("2"));
    // The link works in the other direction as well: 12 columns leave 1 row, in the field and in
    // the combo.
    dialog.ColumnsCombo()->setCurrentText(QStringLiteral("12"));
    QCOMPARE(dialog.Rows(), 1);
    QCOMPARE(dialog.RowsCombo()->currentText(), QStringLiteral("1"));
}

QTEST_MAIN(TestFixturesDialogs)
#include "tst_fixturesdialogs.moc"
