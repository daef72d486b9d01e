/*
 * Runs the time, loop and jump delegates on a small QTableWidget and checks the editor contents,
 * the signals sent and the text written back. Some tests call createEditor, setEditorData and
 * setModelData directly and own the editor themselves. The combo tests that start with the table's
 * edit() leave opening and closing to the view. A fresh rig is built before each test and each
 * data row; the jump tests use its scenes as the choices on offer.
 */
#include <QComboBox>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QSpinBox>
#include <QtTest>

#include "widgets/gdtimeedit.h"
#include "listsrig.h"
#include "model/show/scene.h"
#include "show_ui/tabledelegates.h"

namespace {

// A one-column table whose cells the delegate edits.
struct CCells
{
    explicit CCells(QAbstractItemDelegate &delegate, const QStringList &texts)
    {
        table.setColumnCount(1);
        table.setRowCount(int(texts.size()));
        for (int i = 0; i < texts.size(); ++i)
            table.setItem(i, 0, new QTableWidgetItem(texts.at(i)));
        // The view does not take ownership, so each test declares its delegate before its CCells:
        // the table then goes first.
        table.setItemDelegate(&delegate);
    }
    QModelIndex Index(int nRow) const { return table.model()->index(nRow, 0); }
    QTableWidget table;
};

} // namespace

class TestTableDelegates : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void timeText_data();
    void timeText();
    void timeReportsEveryChangeOnce();
    void comboOrder();
    void comboWithoutMatch();
    void loopItems();
    void jumpItems_data();
    void jumpItems();

private:
    std::unique_ptr<CListsRig> m_pRig;
};

void TestTableDelegates::init()
{
    // One show at a time: the last test's goes first.
    m_pRig.reset();
    // The reset above matters: assignment alone would build the new rig while the old one still
    // existed.
    m_pRig = std::make_unique<CListsRig>();
}

void TestTableDelegates::cleanup()
{
    m_pRig.reset();
}

void TestTableDelegates::timeText_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("65080 ms") << "01m 05s 080" << 1 << 5 << 80;
    QTest::newRow("zero") << "00m 00s 000" << 0 << 0 << 0;
    QTest::newRow("the short form ends at 43 minutes") << "43m 59s 960" << 43 << 59 << 960;
    // Text that cannot be parsed gives 0:00.000, which is then written back as "00m 00s 000".
    QTest::newRow("unreadable text starts at zero") << "soon" << 0 << 0 << 0;
}

void TestTableDelegates::timeText()
{
    QFETCH(QString, cell);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(int, milliseconds);
    CTimeBoxDelegate delegate;
    CCells cells(delegate, {cell});
    // The table is the parent, but the pointer is declared after it and so deletes the editor
    // first, which takes it off the parent's child list.
    std::unique_ptr<QWidget> pEditor(delegate.createEditor(&cells.table, QStyleOptionViewItem(), cells.Index(0)));
    auto *pTime = qobject_cast<CGDTimeEdit *>(pEditor.get());
    QVERIFY(pTime);
    QCOMPARE(pTime->MinutesBox()->maximum(), 43);
    // Attached before the editor is filled, so a signal sent by the filling itself would be
    // counted.
    QSignalSpy spy(&delegate, &CTimeBoxDelegate::timeChanged);
    delegate.setEditorData(pTime, cells.Index(0));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(pTime->GetTime(), QTime(0, minutes, seconds, milliseconds));
    // Written back in the same form.
    cells.table.item(0, 0)->setText(QString());
    // The cell was emptied just before, so the text compared next must come from this call.
    delegate.setModelData(pTime, cells.table.model(), cells.Index(0));
    QCOMPARE(cells.table.item(0, 0)->text(), QTime(0, minutes, seconds, milliseconds).toString("mm'm' ss's' zzz"));
    // Compares with the literal as well, so one row does not depend on the format pattern above.
    if (cell == QLatin1String("01m 05s 080"))
        QCOMPARE(cells.table.item(0, 0)->text(), cell);
    // A scene fade of 65080 ms reads the same.
    CScene scene(QStringLiteral("S"), false);
    // 65080 = 1 * 60000 + 5 * 1000 + 80.
    scene.SetSceneFade(65080);
    QCOMPARE(scene.GetFadeText(), QStringLiteral("01m 05s 080"));
}

void TestTableDelegates::timeReportsEveryChangeOnce()
{
    CTimeBoxDelegate delegate;
    // Two different times, so the second filling really moves the seconds box, from 2 to 9.
    CCells cells(delegate, {"00m 02s 000", "00m 09s 000"});
    std::unique_ptr<QWidget> pEditor(delegate.createEditor(&cells.table, QStyleOptionViewItem(), cells.Index(0)));
    auto *pTime = qobject_cast<CGDTimeEdit *>(pEditor.get());
    QSignalSpy spy(&delegate, &CTimeBoxDelegate::timeChanged);
    delegate.setEditorData(pTime, cells.Index(0));
    // The model refreshes the open editor: still not a change of the user's.
    delegate.setEditorData(pTime, cells.Index(1));
    QCOMPARE(spy.count(), 0);
    pTime->SecondsBox()->setValue(12);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toTime(), QTime(0, 0, 12));
    // The report carries the whole time, with the 12 seconds set before, not just the box that
    // changed.
    pTime->MillisecondsBox()->setValue(120);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toTime(), QTime(0, 0, 12, 120));
}

void TestTableDelegates::comboOrder()
{
    CComboLoopDelegate delegate;
    CCells cells(delegate, {"2 Loops"});
    QStringList seen;
    // Records the cell's text at the moment of the signal, which shows whether it comes before or
    // after the model is written.
    connect(&delegate, &CComboBoxDelegate::comboChanged, this, [&](int nIndex) {
        seen.append(QStringLiteral("chosen %1, cell %2").arg(nIndex).arg(cells.table.item(0, 0)->text()));
    });
    cells.table.edit(cells.Index(0));
    auto *pCombo = cells.table.findChild<QComboBox *>();
    QVERIFY(pCombo);
    // Item 0 is "Always loop", so an index equals its number of loops.
    QCOMPARE(pCombo->currentIndex(), 2);
    QVERIFY(pCombo->view()->isVisible()); // the list opens at once
    // setEditorData again (a model refresh) neither chooses nor doubles.
    delegate.setEditorData(pCombo, cells.Index(0));
    QVERIFY(seen.isEmpty());
    pCombo->setCurrentIndex(5);
    // One entry, still with the old text: the signal goes out before the new choice reaches the
    // cell.
    QCOMPARE(seen, QStringList{"chosen 5, cell 2 Loops"});
    QCOMPARE(cells.table.item(0, 0)->text(), QStringLiteral("5 Loops"));
    // The view deletes a closed editor through the event loop, so its disappearance has to be
    // waited for.
    QTRY_VERIFY(!cells.table.findChild<QComboBox *>());
    QVERIFY(!delegate.IsBusy());
}

void TestTableDelegates::comboWithoutMatch()
{
    CComboLoopDelegate delegate;
    CCells cells(delegate, {"2 loops"}); // case differs
    cells.table.edit(cells.Index(0));
    auto *pCombo = cells.table.findChild<QComboBox *>();
    QVERIFY(pCombo);
    // No item is selected, rather than falling back to item 0, which would show "Always loop".
    QCOMPARE(pCombo->currentIndex(), -1);
}

void TestTableDelegates::loopItems()
{
    CComboLoopDelegate delegate;
    CCells cells(delegate, {"x"});
    std::unique_ptr<QWidget> pEditor(delegate.createEditor(&cells.table, QStyleOptionViewItem(), cells.Index(0)));
    auto *pCombo = qobject_cast<QComboBox *>(pEditor.get());
    QVERIFY(pCombo);
    // Index 0 plus the counts 1 to 255.
    QCOMPARE(pCombo->count(), 256);
    QCOMPARE(pCombo->itemText(0), QStringLiteral("Always loop"));
    QCOMPARE(pCombo->itemText(1), QStringLiteral("1 Loops"));
    QCOMPARE(pCombo->itemText(255), QStringLiteral("255 Loops"));
}

void TestTableDelegates::jumpItems_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("loops");         // of that row's scene
    QTest::addColumn<QStringList>("items"); // empty: no editor
    // An empty entry and "Next" come first, then the scenes in show order without the row's own:
    // row 1 is B, so A and C remain.
    QTest::newRow("middle scene") << 1 << 1 << QStringList{"", "Next", "A", "C"};
    QTest::newRow("first scene") << 0 << 3 << QStringList{"", "Next", "B", "C"};
    QTest::newRow("always loop has no jump") << 1 << 0 << QStringList{};
    // The table has four rows, so index 3 is valid there and the delegate itself has to refuse it.
    QTest::newRow("row outside the list") << 3 << 1 << QStringList{};
}

void TestTableDelegates::jumpItems()
{
    QFETCH(int, row);
    QFETCH(int, loops);
    QFETCH(QStringList, items);
    // Every scene starts at one loop, so just the tested row's count can decide the outcome.
    for (const char *pszName : {"A", "B", "C"})
        m_pRig->Scene(QString::fromLatin1(pszName))->SetLoops(1);
    // Row 3 has no scene to set.
    if (row < m_pRig->show.scenes.size())
        m_pRig->show.scenes.at(row)->SetLoops(qint16(loops));
    CComboJumpDelegate delegate;
    CCells cells(delegate, {"", "", "", ""});
    std::unique_ptr<QWidget> pEditor(delegate.createEditor(&cells.table, QStyleOptionViewItem(), cells.Index(row)));
    if (items.isEmpty()) {
        // A null editor is how a delegate tells the view that a cell cannot be edited.
        QVERIFY(!pEditor);
        return;
    }
    auto *pCombo = qobject_cast<QComboBox *>(pEditor.get());
    QVERIFY(pCombo);
    QStringList texts;
    for (int i = 0; i < pCombo->count(); ++i)
        texts.append(pCombo->itemText(i));
    QCOMPARE(texts, items);
}

QTEST_MAIN(TestTableDelegates)
#include "tst_tabledelegates.moc"
