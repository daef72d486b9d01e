/*
 * Checks the assign-beams dialog by building profiles from short layout strings and opening the
 * dialog on them. Expected results come from two sides: the beam lists stored in the profile, and
 * the pixels the grid paints. Helpers turn both into string lists, one entry per channel, so a row
 * of test data can state them side by side. The dialog works on the profile through a raw pointer,
 * so pruning and clicks show up in the lists without OK being pressed.
 */
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "model/profile/profile.h"
#include "model/tradtable.h"
#include "profilebuilder.h"
#include "views/assignbeamdlg.h"

// The assign-beams dialog with its grid: sizes of grid and dialog, the
// entries pruned when it opens, and what clicks do to the beam lists and
// to the ticks a user sees.

namespace {

// Colour of an unticked data cell. Ticks() takes each differing pixel for part of a tick, so this
// must match what the grid paints exactly.
const QColor kBackground(240, 240, 240);

// Beam lists of the current mode, "" for an empty list, else "0,2".
QStringList BeamLists(const CProfile &profile)
{
    // One entry per channel, in the mode's order, so an empty list still holds its place in the
    // comparison.
    QStringList lists;
    for (const CProfileChannel *pChannel : profile.modes[profile.nCurrentMode]) {
        QStringList beams;
        // The cast keeps bytes from 128 up positive where char is signed: 0xFF reads 255, not -1.
        for (char cBeam : pChannel->baBeams)
            beams << QString::number(static_cast<unsigned char>(cBeam));
        lists << beams.join(QLatin1Char(','));
    }
    return lists;
}

// Per channel, the columns showing a tick ("0" for "All", j for beam j - 1),
// read from the painted grid: a data cell shows nothing but its tick.
QStringList Ticks(CAssignBeamWnd &grid)
{
    // Grabbing paints the widget into a pixmap even while the dialog is hidden, which clicks()
    // relies on since it never shows it.
    const QImage image = grid.grab().toImage();
    QStringList ticks;
    for (int r = 0; r < grid.ChannelCount(); ++r) {
        QStringList columns;
        // The bound is inclusive because column 0 is "All": 4 beams give columns 0 to 4.
        for (int j = 0; j <= grid.BeamCount(); ++j) {
            // Two pixels are trimmed from each side to keep the grey grid lines out; they differ
            // from the background and would make empty cells count as ticked.
            const QRect inside = grid.CellRect(r, j).adjusted(2, 2, -2, -2);
            bool bTicked = false;
            for (int y = inside.top(); y <= inside.bottom() && !bTicked; ++y)
                for (int x = inside.left(); x <= inside.right() && !bTicked; ++x)
                    bTicked = QColor(image.pixel(x, y)) != kBackground;
            if (bTicked)
                columns << QString::number(j);
        }
        ticks << columns.join(QLatin1Char(','));
    }
    return ticks;
}

void Click(QWidget *pGrid, const QPoint &pt)
{
    QTest::mouseClick(pGrid, Qt::LeftButton, Qt::NoModifier, pt);
}

// "beams=N" and N channels of Dimmer.
QString Layout(int nBeams, int nChannels)
{
    // Each channel brings its own leading space, so Layout(0, 2) yields " 7 7" and Layout(3, 1)
    // yields "beams=3 7".
    QString str = nBeams > 0 ? QStringLiteral("beams=%1").arg(nBeams) : QString();
    for (int i = 0; i < nChannels; ++i)
        str += QStringLiteral(" 7");
    return str;
}

} // namespace

// Qt Test runs these slots in declared order and pairs each test with the slot of the same name
// ending in _data, calling it once per row.
class TestAssignBeams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sizes_data();
    void sizes();
    void headerAndLines();
    void entriesPastTheLastBeamArePruned_data();
    void entriesPastTheLastBeamArePruned();
    void clicks_data();
    void clicks();
    void okAndCancelCloseTheDialog();
};

void TestAssignBeams::initTestCase()
{
    // Runs once before the tests, so the language is settled before a dialog title is compared.
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
}

void TestAssignBeams::sizes_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("beams");
    QTest::addColumn<QSize>("grid");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");

    // The expected sizes follow from a 20 pixel number column, a 300 pixel name column, 20 pixel
    // cells and one closing line. One beam gives 320 + 2 * 20 + 1 = 361 wide, four channels 5 * 20
    // + 1 = 101 high. The dialog adds 20 and 51, capped at 600 by 400.
    QTest::newRow("4 channels, no beam places")
        << Layout(0, 4) << 1 << QSize(361, 101) << QSize(381, 152) << false << false;
    QTest::newRow("30 beams, 40 channels")
        << Layout(30, 40) << 30 << QSize(941, 821) << QSize(600, 400) << true << true;
    // A beam index is one byte read signed: no column past beam 128.
    QTest::newRow("130 beam places offer 128 columns")
        << Layout(130, 1) << 128 << QSize(2901, 41) << QSize(600, 92) << true << false;
}

void TestAssignBeams::sizes()
{
    QFETCH(QString, layout);
    QFETCH(int, beams);
    QFETCH(QSize, grid);
    QFETCH(QSize, dialog);
    QFETCH(bool, across);
    QFETCH(bool, down);

    // Declared before the dialog, so the profile outlives the dialog that holds its pointer.
    auto pProfile = CProfileBuilder::FromLayout(layout);
    CAssignBeamDlg dlg(pProfile.get());
    QCOMPARE(dlg.Grid()->BeamCount(), beams);
    QCOMPARE(dlg.Grid()->size(), grid);
    QCOMPARE(dlg.Grid()->GridImage().size(), grid);
    QCOMPARE(dlg.minimumSize(), dialog);
    QCOMPARE(dlg.maximumSize(), dialog);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Assignation"));
    QVERIFY(dlg.windowFlags().testFlag(Qt::Tool));

    // Scroll bars report themselves visible only once the window is shown, hence the wait before
    // asking.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.size(), dialog);
    QCOMPARE(dlg.ScrollArea()->horizontalScrollBar()->isVisible(), across);
    QCOMPARE(dlg.ScrollArea()->verticalScrollBar()->isVisible(), down);
}

void TestAssignBeams::headerAndLines()
{
    auto pProfile = CProfileBuilder::FromLayout(QStringLiteral("beams=2 25 26"));
    CAssignBeamDlg dlg(pProfile.get());
    const QImage image = dlg.Grid()->GridImage().toImage();
    // The header row is tinted, the channel rows are not; lines in grey.
    QCOMPARE(QColor(image.pixel(1, 1)), QColor(219, 219, 232));
    QCOMPARE(QColor(image.pixel(330, 22)), kBackground);
    QCOMPARE(QColor(image.pixel(320, 30)), QColor(160, 160, 160));
    QCOMPARE(QColor(image.pixel(330, 40)), QColor(160, 160, 160));
    // The last pixel column and row are the extra one in the grid's size, closing the right and
    // bottom edges.
    QCOMPARE(QColor(image.pixel(image.width() - 1, 30)), QColor(160, 160, 160));
    QCOMPARE(QColor(image.pixel(330, image.height() - 1)), QColor(160, 160, 160));
    // Texts stand in "#", the name column's header, "All", "1", "2", the
    // row numbers and the channel names.
    auto hasText = [&](const QRect &area) {
        // The threshold of 100 lies below the line grey of 160 and both fills, so only dark glyph
        // pixels count.
        for (int y = area.top() + 2; y <= area.bottom() - 2; ++y)
            for (int x = area.left() + 2; x <= area.right() - 2; ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
        return false;
    };
    for (const QRect &area : {QRect(0, 0, 20, 20), QRect(20, 0, 300, 20), QRect(320, 0, 20, 20), QRect(340, 0, 20, 20),
                              QRect(360, 0, 20, 20), QRect(0, 40, 20, 20), QRect(20, 40, 300, 20)})
        QVERIFY2(hasText(area), qPrintable(QStringLiteral("no text at %1,%2").arg(area.x()).arg(area.y())));
    QVERIFY(!hasText(QRect(320, 20, 20, 20)));
}

void TestAssignBeams::entriesPastTheLastBeamArePruned_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("expected");

    // With 4 beams the valid entries are 0 to 3: 7 goes, while 1 and 2 keep their order.
    QTest::newRow("beam 7 of 4") << QStringLiteral("beams=4 25@1,7,2 26@7 27@3") << QStringList{"1,2", "", "3"};
    // Without beam places the grid still offers one beam, so 0 survives and 1 and 2 go.
    QTest::newRow("no beam places keep beam 0") << QStringLiteral("25@0,1 26@2") << QStringList{"0", ""};
}

void TestAssignBeams::entriesPastTheLastBeamArePruned()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, expected);

    auto pProfile = CProfileBuilder::FromLayout(layout, false);
    // Constructing the dialog is enough to prune; nothing is shown or clicked.
    CAssignBeamDlg dlg(pProfile.get());
    QCOMPARE(BeamLists(*pProfile), expected);
}

void TestAssignBeams::clicks_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QList<QPoint>>("cells"); // (column j, channel r); a negative j clicks the point (-x, y)
    QTest::addColumn<QStringList>("beams");
    QTest::addColumn<QStringList>("ticks");

    const QString twoAndNone = QStringLiteral("beams=4 25@0,2 26");
    // Beam b ticks column b + 1, so "0,2" shows as "1,3"; an empty list ticks "All", column 0.
    QTest::newRow("untouched") << twoAndNone << QList<QPoint>{} << QStringList{"0,2", ""} << QStringList{"1,3", "0"};
    QTest::newRow("All empties the list")
        << twoAndNone << QList<QPoint>{{0, 0}} << QStringList{"", ""} << QStringList{"0", "0"};
    QTest::newRow("beam 3 on an empty list")
        << twoAndNone << QList<QPoint>{{4, 1}} << QStringList{"0,2", "3"} << QStringList{"1,3", "4"};
    // The second click removes what the first added, and the emptied list falls back to the "All"
    // tick.
    QTest::newRow("beam 3 twice") << twoAndNone << QList<QPoint>{{4, 1}, {4, 1}} << QStringList{"0,2", ""}
                                  << QStringList{"1,3", "0"};
    QTest::newRow("a listed beam goes, the others stay")
        << twoAndNone << QList<QPoint>{{1, 0}} << QStringList{"2", ""} << QStringList{"3", "0"};
    // The list keeps click order, "0,2,1", while the ticks are read from left to right.
    QTest::newRow("a new beam is appended")
        << twoAndNone << QList<QPoint>{{2, 0}} << QStringList{"0,2,1", ""} << QStringList{"1,2,3", "0"};
    // Points outside the cells: header row over "All" and over beam 1,
    // the number column, the name column.
    QTest::newRow("header and name clicks")
        << twoAndNone << QList<QPoint>{{-330, 10}, {-350, 10}, {-10, 30}, {-150, 50}} << QStringList{"0,2", ""}
        << QStringList{"1,3", "0"};
}

void TestAssignBeams::clicks()
{
    QFETCH(QString, layout);
    QFETCH(QList<QPoint>, cells);
    QFETCH(QStringList, beams);
    QFETCH(QStringList, ticks);

    auto pProfile = CProfileBuilder::FromLayout(layout, false);
    CAssignBeamDlg dlg(pProfile.get());
    CAssignBeamWnd *pGrid = dlg.Grid();
    // Cells are stored as (column, channel) but CellRect() takes the channel first, hence the
    // swap. Column 0 is a real cell, so only values below zero mean a raw point: (-330, 10) clicks
    // at (330, 10).
    for (const QPoint &cell : cells)
        Click(pGrid, cell.x() < 0 ? QPoint(-cell.x(), cell.y()) : pGrid->CellRect(cell.y(), cell.x()).center());
    QCOMPARE(BeamLists(*pProfile), beams);
    QCOMPARE(Ticks(*pGrid), ticks);
}

void TestAssignBeams::okAndCancelCloseTheDialog()
{
    // The dialog reports the user's choice and leaves the lists to the
    // caller either way.
    for (const QDialogButtonBox::StandardButton eButton : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        auto pProfile = CProfileBuilder::FromLayout(QStringLiteral("beams=2 25"), false);
        CAssignBeamDlg dlg(pProfile.get());
        dlg.show();
        // Column 2 is beam 1, so the list becomes "1" before either button is pressed, and Cancel
        // does not roll it back.
        Click(dlg.Grid(), dlg.Grid()->CellRect(0, 2).center());
        dlg.findChild<QDialogButtonBox *>()->button(eButton)->click();
        QCOMPARE(dlg.result(), eButton == QDialogButtonBox::Ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(BeamLists(*pProfile), QStringList{"1"});
    }
}

// The class is declared in a .cpp file, so its moc output has to be included here after it.
QTEST_MAIN(TestAssignBeams)
#include "tst_assignbeams.moc"
