/*
 * Drives a CMatrixWnd through its calls and simulated mouse events and compares what it reports,
 * slot by slot, with lists worked out by hand. Slots run in reading order, so slot i lies at
 * column i % width and row i / width, whatever number or channel its fixture carries. One helper
 * builds the grid and its profile into members, and small readers flatten the grid into lists. The
 * play tests look at the output buffers of a show that is set up again before each run. A drag's
 * outcome must be queued before the mouse press, because the press itself starts the drag.
 */
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>

#include "widgets/internalmimedata.h"
#include "model/patch/patchrecords.h"
#include "model/profile/profile.h"
#include "model/show/show.h"
#include "profilebuilder.h"
#include "scriptedprompts.h"
#include "views/matrixwnd.h"

// The matrix editor's cell grid: its layout and addresses, the mouse in its
// three modes, loading stored matrices, the sixteen addressing orders and
// the play preview, read back from the grid's slot lists and the show's
// output buffers.

namespace {

using Ints = QList<int>;

// Four dimmers make a four-channel fixture of one beam.
const QString kFour = QStringLiteral("7 7 7 7");
// Four beams, one dimmer each.
const QString kFourBeams = QStringLiteral("beams=4 7@0 7@1 7@2 7@3");

// Asks for a number only where a cell is placed and writes -1 elsewhere, so that list index and
// slot stay equal and a hole cannot shift the entries behind it.
Ints Numbers(const CMatrixWnd &grid)
{
    Ints numbers;
    for (int i = 0; i < grid.SlotCount(); ++i)
        numbers.append(grid.IsPlaced(i) ? grid.Number(i) : -1);
    return numbers;
}

// Gives the first channel of each fixture, counted from 0 within its universe; a four-channel
// fixture listed as 8 occupies 8 to 11.
Ints Channels(const CMatrixWnd &grid)
{
    Ints channels;
    for (int i = 0; i < grid.SlotCount(); ++i)
        channels.append(grid.IsPlaced(i) ? grid.Channel(i) : -1);
    return channels;
}

// Needed beside Channels, because a fixture that rolls over starts again at channel 0 and only its
// universe tells it from the first one.
Ints Universes(const CMatrixWnd &grid)
{
    Ints universes;
    for (int i = 0; i < grid.SlotCount(); ++i)
        universes.append(grid.IsPlaced(i) ? grid.Universe(i) : -1);
    return universes;
}

// Lists as text: a readable failure, and empty lists compare without
// touching their (possibly null) data.
QString Text(const Ints &values)
{
    QStringList parts;
    for (int n : values)
        parts.append(QString::number(n));
    return parts.join(QLatin1Char(','));
}

// The middle of a cell keeps a simulated click clear of the borders. With cells of 30 x 30 pixels,
// column 2, row 1 gives (75, 45).
QPoint Centre(const CMatrixWnd &grid, int nColumn, int nRow)
{
    return QPoint(nColumn * grid.CellWidth() + grid.CellWidth() / 2, nRow * grid.CellHeight() + grid.CellHeight() / 2);
}

} // namespace

// Qt Test runs the private slots as tests; one with a partner ending in _data runs once for each
// row that partner adds.
class TestMatrixGrid : public QObject
{
    Q_OBJECT

private slots:
    // Called before every test function and again before every data row, with cleanup after each,
    // so no row sees the grid of the row before.
    void init();
    void cleanup();
    void layoutAndAddresses_data();
    void layoutAndAddresses();
    void cellRectSameInEveryStyle_data();
    void cellRectSameInEveryStyle();
    void dragAndDrop_data();
    void dragAndDrop();
    void foreignDropsIgnored();
    void addRemoveClicks();
    void selectClicksAndBands();
    void pressesDuringPlayDoNothing();
    void loadRoundTrip();
    void hostileMatricesKeepEveryMember_data();
    void hostileMatricesKeepEveryMember();
    void autoAddress_data();
    void autoAddress();
    void zigZagCorners_data();
    void zigZagCorners();
    void playLabelStyle();
    void playFixtureStyle();
    void playBounds_data();
    void playBounds();

private:
    // Replaces the grid and the profile held in the members, so a reference from an earlier call
    // dangles after the next one.
    CMatrixWnd &Grid(const QString &strLayout, int nUniverse, int nStart, int nWidth, int nHeight);
    // Every (universe x 512 + channel) at 255, and -1 for any other non-zero byte.
    Ints Lit();

    // The grid works with a raw pointer to this profile. Members are destroyed in reverse order,
    // so declaring the profile first lets it outlive the grid.
    std::unique_ptr<CProfile> m_pProfile;
    std::unique_ptr<CMatrixWnd> m_pGrid;
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    // The one member that is not rebuilt for each test: it stays the same object throughout, and
    // init empties it.
    CShow m_show;
};

void TestMatrixGrid::init()
{
    m_pPrompts = std::make_unique<CScriptedPrompts>();
    // The last preview levels stay in the buffers even after a stop, so the show is emptied and
    // its universes allocated again before a test reads them.
    m_show.Clear();
    m_show.AllocUniverses(CShow::kDefaultUniverseCount);
}

void TestMatrixGrid::cleanup()
{
    // Checked while the prompts object still exists. An answer left over means that a drag the
    // test prepared for never took place.
    QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
    m_pGrid.reset();
    m_pProfile.reset();
    m_pPrompts.reset();
}

CMatrixWnd &TestMatrixGrid::Grid(const QString &strLayout, int nUniverse, int nStart, int nWidth, int nHeight)
{
    // The old grid has to go before the next line replaces the profile it points to.
    m_pGrid.reset();
    m_pProfile = CProfileBuilder::FromLayout(strLayout);
    m_pGrid = std::make_unique<CMatrixWnd>(m_pProfile.get(), nUniverse, nStart, nWidth, nHeight);
    // Gives the widget its full cell area, so that the points from Centre fall inside it.
    m_pGrid->resize(m_pGrid->minimumSize());
    return *m_pGrid;
}

Ints TestMatrixGrid::Lit()
{
    Ints lit;
    // Scans every universe of the show, not just the one a test writes to, so a stray byte
    // anywhere changes the list. Channel 0 of universe 1 appears as 512.
    for (int u = 0; u < m_show.nUniverses; ++u) {
        const unsigned char *pBuffer = m_show.OutputBuffer(u);
        for (int c = 0; c < CShow::kUniverseSize; ++c) {
            if (pBuffer[c] == 255)
                lit.append(u * CShow::kUniverseSize + c);
            else if (pBuffer[c] != 0)
                lit.append(-1);
        }
    }
    return lit;
}

void TestMatrixGrid::layoutAndAddresses_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("start");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Ints>("removed");  // homeSlots removed before the resize
    QTest::addColumn<QSize>("resized"); // empty: no resize
    QTest::addColumn<Ints>("numbers");  // per slot, -1 for an empty one
    QTest::addColumn<Ints>("channels");
    QTest::addColumn<Ints>("universes");

    // Each fixture takes four channels, so the start address grows by 4 from 10 up to 30.
    QTest::newRow("fresh 3 x 2 at 10") << kFour << 0 << 10 << QSize(3, 2) << Ints{} << QSize() << Ints{1, 2, 3, 4, 5, 6}
                                       << Ints{10, 14, 18, 22, 26, 30} << Ints{0, 0, 0, 0, 0, 0};
    // The third fixture uses 510 and 511, the last two channels of the universe, and still fits;
    // the fourth would start at 512 and goes to channel 0 of the next universe.
    QTest::newRow("two channels end on 512") << QStringLiteral("7 7") << 0 << 506 << QSize(4, 1) << Ints{} << QSize()
                                             << Ints{1, 2, 3, 4} << Ints{506, 508, 510, 0} << Ints{0, 0, 0, 1};
    // After 504 to 506 and 507 to 509, a third fixture at 510 would need channel 512. A fixture is
    // not split between universes, so it moves on whole and leaves 510 and 511 unused.
    QTest::newRow("three channels pass 512") << QStringLiteral("7 7 7") << 0 << 504 << QSize(3, 1) << Ints{} << QSize()
                                             << Ints{1, 2, 3} << Ints{504, 507, 0} << Ints{0, 0, 1};
    QTest::newRow("base universe counts") << QStringLiteral("7 7") << 2 << 510 << QSize(2, 1) << Ints{} << QSize()
                                          << Ints{1, 2} << Ints{510, 0} << Ints{2, 3};
    // The hole at column 1, row 1 is slot 4 in three columns and slot 5 in four.
    QTest::newRow("grow keeps the hole") << kFour << 0 << 0 << QSize(3, 3) << Ints{4} << QSize(4, 3)
                                         << Ints{1, 2, 3, 4, 5, -1, 6, 7, 8, 9, 10, 11}
                                         << Ints{0, 4, 8, 12, 16, -1, 20, 24, 28, 32, 36, 40}
                                         << Ints{0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0};
    // The hole at slot 0 survives, and the three cells left in the 2 x 2 grid are numbered from 1
    // and addressed from 0 again, without gaps.
    QTest::newRow("shrink renumbers") << kFour << 0 << 0 << QSize(3, 3) << Ints{0} << QSize(2, 2) << Ints{-1, 1, 2, 3}
                                      << Ints{-1, 0, 4, 8} << Ints{-1, 0, 0, 0};
    // Both cells are selected for removal, yet slot 0 stays: the grid keeps at least one fixture.
    QTest::newRow("last cell removed") << kFour << 0 << 0 << QSize(2, 1) << Ints{0, 1} << QSize() << Ints{1, -1}
                                       << Ints{0, -1} << Ints{0, -1};
}

void TestMatrixGrid::layoutAndAddresses()
{
    QFETCH(QString, layout);
    QFETCH(int, universe);
    QFETCH(int, start);
    QFETCH(QSize, size);
    QFETCH(Ints, removed);
    QFETCH(QSize, resized);
    CMatrixWnd &grid = Grid(layout, universe, start, size.width(), size.height());
    // Removal works on the selection, so the slots are selected first. It also has to precede the
    // resize, because the listed slots are counted in the old width.
    if (!removed.isEmpty()) {
        grid.SetSelection(removed);
        grid.RemoveSelected();
    }
    // A default QSize is -1 x -1 and therefore invalid, which is how a row without a resize skips
    // this step.
    if (resized.isValid())
        grid.Resize(resized.width(), resized.height());
    QTEST(Numbers(grid), "numbers");
    QTEST(Channels(grid), "channels");
    QTEST(Universes(grid), "universes");
    // Every placed slot sits at its own position.
    for (int i = 0; i < grid.SlotCount(); ++i) {
        // The centre minus 15 is the top left corner of a 30 x 30 cell. Slot 4 in three columns
        // has its centre at (45, 45) and so starts at (30, 30).
        if (grid.IsPlaced(i))
            QCOMPARE(grid.Position(i),
                     QRect(Centre(grid, i % grid.GridWidth(), i / grid.GridWidth()) - QPoint(15, 15), QSize(30, 30)));
    }
    QCOMPARE(grid.CountPlacedCells() + grid.CountEmptyCells(), grid.SlotCount());
    QCOMPARE(grid.minimumSize(), QSize(grid.GridWidth() * 30, grid.GridHeight() * 30));
}

void TestMatrixGrid::cellRectSameInEveryStyle_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("one beam") << kFour;
    QTest::newRow("four beams") << kFourBeams;
}

void TestMatrixGrid::cellRectSameInEveryStyle()
{
    QFETCH(QString, layout);
    CMatrixWnd &grid = Grid(layout, 0, 0, 3, 2);
    // The expected size comes from the profile at 20 units per beam cell, not from the widget's
    // pixels, so the rectangles must not depend on the style on screen.
    const QRect box = m_pProfile->GetBeamsRect(20, 20);
    QList<QRect> expected;
    for (int i = 0; i < 6; ++i)
        expected.append(QRect((i % 3) * box.width(), (i / 3) * box.height(), box.width(), box.height()));
    // Style 0 comes up twice to show that going back from another style gives the same rectangles
    // too.
    for (int nStyle : {0, 1, 2, 0}) {
        grid.SetZoom(nStyle);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(grid.GetCellRect(i), expected.at(i));
    }
}

void TestMatrixGrid::dragAndDrop_data()
{
    QTest::addColumn<Ints>("removed");
    QTest::addColumn<QPoint>("from"); // column, row
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<Ints>("numbers");
    QTest::addColumn<Ints>("channels");

    // The two fixtures trade places, and each takes its number and channel along: number 1 with
    // channel 0 ends in slot 1, number 2 with channel 4 in slot 0.
    QTest::newRow("onto an occupied cell") << Ints{} << QPoint(0, 0) << QPoint(1, 0) << Ints{2, 1, 3} << Ints{4, 0, 8};
    QTest::newRow("onto itself") << Ints{} << QPoint(1, 0) << QPoint(1, 0) << Ints{1, 2, 3} << Ints{0, 4, 8};
    // Slot 2 is emptied first; the fixture from slot 0 then moves there with number 1 and channel
    // 0 and leaves a hole behind.
    QTest::newRow("onto an empty cell") << Ints{2} << QPoint(0, 0) << QPoint(2, 0) << Ints{-1, 2, 1} << Ints{-1, 4, 0};
}

void TestMatrixGrid::dragAndDrop()
{
    QFETCH(Ints, removed);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    CMatrixWnd &grid = Grid(kFour, 0, 0, 3, 1);
    // In rows with nothing to remove the selection is empty, and RemoveSelected has to leave all
    // three cells in place.
    grid.SetSelection(removed);
    grid.RemoveSelected();
    // Set up after the removal, so it counts only signals from the drag, and there must be none.
    QSignalSpy spy(&grid, &CMatrixWnd::selChanged);
    // Queued ahead of the press, which runs the drag before it returns; the answer drops the data
    // at the centre of the target cell.
    m_pPrompts->AnswerDrop(QString::fromLatin1(CMatrixWnd::kDragFormat), &grid, Centre(grid, to.x(), to.y()));
    QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, Centre(grid, from.x(), from.y()));
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, Centre(grid, to.x(), to.y()));
    QTEST(Numbers(grid), "numbers");
    QTEST(Channels(grid), "channels");
    QCOMPARE(spy.count(), 0);
}

void TestMatrixGrid::foreignDropsIgnored()
{
    CMatrixWnd &grid = Grid(kFour, 0, 0, 2, 1);
    const Ints numbers = Numbers(grid);
    QMimeData plain;
    // The format name matches, but the object is a plain QMimeData and not the internal class, so
    // the name alone must not get a drop accepted.
    plain.setData(QString::fromLatin1(CMatrixWnd::kDragFormat), QByteArray());
    QCOMPARE(CScriptedPrompts::DeliverDrop(&grid, Centre(grid, 1, 0), &plain, Qt::MoveAction, Qt::MoveAction),
             Qt::IgnoreAction);
    // Our own format, but no drag of this grid is running.
    CInternalMimeData stale(QString::fromLatin1(CMatrixWnd::kDragFormat));
    QCOMPARE(CScriptedPrompts::DeliverDrop(&grid, Centre(grid, 1, 0), &stale, Qt::MoveAction, Qt::MoveAction),
             Qt::IgnoreAction);
    QCOMPARE(Numbers(grid), numbers);

    // A drag that ends without a drop puts the fixture back.
    m_pPrompts->AnswerDrag(QString::fromLatin1(CMatrixWnd::kDragFormat),
                           [](QDrag &, Qt::DropActions, Qt::DropAction) { return Qt::IgnoreAction; });
    QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, Centre(grid, 0, 0));
    QCOMPARE(Numbers(grid), numbers);
    QCOMPARE(grid.Position(0), QRect(0, 0, 30, 30));
    // Nor does a drag that claims a move which never reached the grid lose it.
    m_pPrompts->AnswerDrag(QString::fromLatin1(CMatrixWnd::kDragFormat),
                           [](QDrag &, Qt::DropActions, Qt::DropAction) { return Qt::MoveAction; });
    QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, Centre(grid, 1, 0));
    QCOMPARE(Numbers(grid), numbers);
    QCOMPARE(grid.Position(1), QRect(30, 0, 30, 30));
}

void TestMatrixGrid::addRemoveClicks()
{
    CMatrixWnd &grid = Grid(kFour, 0, 0, 3, 2);
    // In this mode a click on a fixture removes it and a click on a hole adds one. Neither touches
    // the selection or sends selChanged.
    grid.SetMode(1);
    QSignalSpy spy(&grid, &CMatrixWnd::selChanged);
    // Slots 2 and 4 go: numbers 3 and 5 and channels 8 and 16 are free.
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, Centre(grid, 2, 0));
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, Centre(grid, 1, 1));
    QCOMPARE(Numbers(grid), (Ints{1, 2, -1, 4, -1, 6}));
    // The click on the second hole fills it with the lowest free number and
    // address, in the slot of that position.
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, Centre(grid, 1, 1));
    // Number 3 now stands behind number 4: filling a hole does not renumber the others, and slot 2
    // stays empty.
    QCOMPARE(Numbers(grid), (Ints{1, 2, -1, 4, 3, 6}));
    QCOMPARE(Channels(grid), (Ints{0, 4, -1, 12, 8, 20}));
    QCOMPARE(grid.Position(4), QRect(30, 30, 30, 30));
    QCOMPARE(spy.count(), 0);
    QVERIFY(grid.Selection().isEmpty());
}

void TestMatrixGrid::selectClicksAndBands()
{
    CMatrixWnd &grid = Grid(kFour, 0, 0, 3, 2);
    grid.SetMode(2);
    QSignalSpy spy(&grid, &CMatrixWnd::selChanged);
    // Selecting from code sends no signal, so the count of 1 below belongs to the click, which
    // replaces this selection with slot 5.
    grid.SetSelection({0, 1});
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, Centre(grid, 2, 1));
    QCOMPARE(grid.Selection(), (Ints{5}));
    QCOMPARE(spy.count(), 1);

    // A Ctrl band over the right two columns of both rows toggles each cell
    // it touches: 5 leaves, 1, 2 and 4 join.
    QTest::mousePress(&grid, Qt::LeftButton, Qt::ControlModifier, Centre(grid, 1, 0));
    QTest::mouseMove(&grid, Centre(grid, 2, 1));
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::ControlModifier, Centre(grid, 2, 1));
    QCOMPARE(grid.Selection(), (Ints{1, 2, 4}));
    QCOMPARE(spy.count(), 2);

    // A Ctrl click adds a missing cell and a plain band adds without
    // duplicates after clearing.
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::ControlModifier, Centre(grid, 0, 0));
    // Slot 0 stands last because the selection keeps the order in which cells joined; these
    // comparisons depend on that order.
    QCOMPARE(grid.Selection(), (Ints{1, 2, 4, 0}));
    QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, Centre(grid, 0, 0));
    // The 5 extra pixels give the band some height while it stays within the top row, since the
    // end point (45, 20) is above 30.
    QTest::mouseMove(&grid, Centre(grid, 1, 0) + QPoint(0, 5));
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, Centre(grid, 1, 0) + QPoint(0, 5));
    QCOMPARE(grid.Selection(), (Ints{0, 1}));
    QCOMPARE(spy.count(), 4);

    // Switching the mode clears the selection without a signal.
    grid.SetMode(0);
    QVERIFY(grid.Selection().isEmpty());
    QCOMPARE(spy.count(), 4);
}

void TestMatrixGrid::pressesDuringPlayDoNothing()
{
    CMatrixWnd &grid = Grid(kFour, 0, 0, 2, 1);
    grid.SetMode(1);
    // Play starts after the mode is set and is never stopped here, so both clicks meet a running
    // preview: the first may not remove a cell, the second may not select one.
    grid.StartPlay();
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, Centre(grid, 0, 0));
    QCOMPARE(Numbers(grid), (Ints{1, 2}));
    grid.SetMode(2);
    QSignalSpy spy(&grid, &CMatrixWnd::selChanged);
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, Centre(grid, 0, 0));
    QVERIFY(grid.Selection().isEmpty());
    QCOMPARE(spy.count(), 0);
}

void TestMatrixGrid::loadRoundTrip()
{
    // This grid only supplies cell rectangles, in its initial style. The grid under test is a
    // second one in style 1, which shows that stored cells do not depend on the style.
    CMatrixWnd &fresh = Grid(kFourBeams, 0, 0, 3, 2);
    CPatchMatrix matrix(m_pProfile.get(), 3, 2);
    // Owns the items; the matrix holds plain pointers to them and the grid hands the same pointers
    // back, so they must live until the last check.
    std::vector<std::unique_ptr<CPatchItem>> items;
    // Slot 4 is the hole; IDs start at 11 and run against the reading order.
    const Ints homeSlots{0, 1, 2, 3, 5};
    for (int k = 0; k < homeSlots.size(); ++k) {
        items.push_back(std::make_unique<CPatchItem>(m_pProfile.get(), 1, 100 + 4 * k, k));
        items.back()->nId = 15 - k;
        matrix.items.append(items.back().get());
        matrix.cells.append(fresh.GetCellRect(homeSlots.at(k)));
    }
    CMatrixWnd grid(m_pProfile.get(), 0, 0, 3, 2);
    grid.SetZoom(1);
    grid.LoadMatrix(matrix);
    QVERIFY(grid.UnplacedItems().isEmpty());
    // Numbers follow the IDs and not the position: ID 11, the lowest, is in slot 5 and gets 1,
    // while ID 15 in slot 0 gets 5.
    QCOMPARE(Numbers(grid), (Ints{5, 4, 3, 2, -1, 1}));
    // Addresses come from the items themselves, here universe 1 from channel 100, and are not
    // dealt out again from the grid's own start address.
    QCOMPARE(Channels(grid), (Ints{100, 104, 108, 112, -1, 116}));
    QCOMPARE(Universes(grid), (Ints{1, 1, 1, 1, -1, 1}));
    for (int k = 0; k < homeSlots.size(); ++k) {
        QCOMPARE(grid.SourceItem(homeSlots.at(k)), items.at(k).get());
        QCOMPARE(grid.GetCellRect(homeSlots.at(k)), matrix.cells.at(k));
    }
    QCOMPARE(grid.SourceItem(4), nullptr);
}

void TestMatrixGrid::hostileMatricesKeepEveryMember_data()
{
    QTest::addColumn<QList<QRect>>("cells");
    QTest::addColumn<int>("unplaced");
    // Cells of 20 x 20 units in a 3 x 2 grid of a one-beam profile.
    const QRect a(0, 0, 20, 20), b(20, 0, 20, 20);
    QTest::newRow("zero width") << QList<QRect>{QRect(0, 0, 0, 20), b} << 0;
    QTest::newRow("null and negative") << QList<QRect>{QRect(), QRect(-40, -20, 20, 20), a} << 0;
    // With 20-unit cells x = 60 would be a fourth column and y = 40 a third row, both just outside
    // a 3 x 2 grid.
    QTest::newRow("past the grid") << QList<QRect>{QRect(60, 0, 20, 20), QRect(0, 40, 20, 20), a} << 0;
    // All three name slot 1, so two of them have to find another free slot.
    QTest::newRow("two on one cell") << QList<QRect>{b, b, b} << 0;
    // Eight items compete for six slots, so two must be reported as unplaced instead of being
    // dropped.
    QTest::newRow("more than homeSlots") << QList<QRect>(8, a) << 2;
    QTest::newRow("no cells stored") << QList<QRect>{} << 0;
}

void TestMatrixGrid::hostileMatricesKeepEveryMember()
{
    QFETCH(QList<QRect>, cells);
    QFETCH(int, unplaced);
    Grid(kFour, 0, 0, 3, 2);
    CMatrixWnd &grid = *m_pGrid;
    CPatchMatrix matrix(m_pProfile.get(), 3, 2);
    std::vector<std::unique_ptr<CPatchItem>> items;
    // The row without cells still gets three items, so the matrix has members but no rectangles
    // for them.
    const int nItems = cells.isEmpty() ? 3 : int(cells.size());
    for (int k = 0; k < nItems; ++k) {
        items.push_back(std::make_unique<CPatchItem>(m_pProfile.get(), 0, 4 * k, k));
        items.back()->nId = k + 1;
        matrix.items.append(items.back().get());
    }
    matrix.cells = cells;
    grid.LoadMatrix(matrix);
    QCOMPARE(int(grid.UnplacedItems().size()), unplaced);
    for (const auto &pItem : items) {
        // Counts an item in the unplaced list and in the slots together. The sum must be 1: 0
        // means it was lost, 2 that it was taken twice.
        int nFound = int(grid.UnplacedItems().count(pItem.get()));
        for (int i = 0; i < grid.SlotCount(); ++i) {
            if (grid.SourceItem(i) == pItem.get()) {
                QVERIFY(grid.IsPlaced(i));
                QCOMPARE(grid.Position(i).topLeft(), QPoint(30 * (i % 3), 30 * (i / 3)));
                ++nFound;
            }
        }
        QCOMPARE(nFound, 1);
    }
}

void TestMatrixGrid::autoAddress_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Ints>("selection");
    // By the row names, 0 to 7 stand for H1 to H8 and 8 to 15 for V1 to V8.
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("following");
    QTest::addColumn<Ints>("numbers");
    QTest::addColumn<Ints>("channels");
    QTest::addColumn<Ints>("selectionAfter");

    // The second row runs backwards: number 4 lies under number 3 in slot 5, and channels follow
    // as (number - 1) x 4.
    QTest::newRow("H5 fresh") << QSize(3, 2) << Ints{} << 4 << true << Ints{1, 2, 3, 6, 5, 4}
                              << Ints{0, 4, 8, 20, 16, 12} << Ints{};
    QTest::newRow("V1 fresh") << QSize(3, 2) << Ints{} << 8 << false << Ints{1, 3, 5, 2, 4, 6}
                              << Ints{0, 8, 16, 4, 12, 20} << Ints{};
    QTest::newRow("H4 fresh") << QSize(3, 2) << Ints{} << 3 << true << Ints{6, 5, 4, 3, 2, 1}
                              << Ints{20, 16, 12, 8, 4, 0} << Ints{};
    QTest::newRow("order 99 acts as H1") << QSize(3, 2) << Ints{} << 99 << true << Ints{1, 2, 3, 4, 5, 6}
                                         << Ints{0, 4, 8, 12, 16, 20} << Ints{};
    // Slot 3 gets number 2, right after slot 0, and slot 1, which had it, takes number 4 in
    // return. No number or address is used twice.
    QTest::newRow("following addresses") << QSize(2, 2) << Ints{0, 3} << 0 << true << Ints{1, 4, 3, 2}
                                         << Ints{0, 12, 8, 4} << Ints{0, 3};
    // The selected cells already hold numbers 1 and 4 in this order, and without the flag they
    // keep them.
    QTest::newRow("following cleared") << QSize(2, 2) << Ints{0, 3} << 0 << false << Ints{1, 2, 3, 4}
                                       << Ints{0, 4, 8, 12} << Ints{0, 3};
    // The cells were selected as 1, then 0, but the order of addressing goes by position, so
    // nothing changes and the selection keeps its own order.
    QTest::newRow("lowest already in order")
        << QSize(2, 2) << Ints{1, 0} << 0 << true << Ints{1, 2, 3, 4} << Ints{0, 4, 8, 12} << Ints{1, 0};
    // Counting starts at the lowest number in the selection, 3, and runs from right to left: slot
    // 3 gets 3 and slot 2 gets 4.
    QTest::newRow("selection reversed by H3")
        << QSize(2, 2) << Ints{2, 3} << 2 << true << Ints{1, 2, 4, 3} << Ints{0, 4, 12, 8} << Ints{2, 3};
}

void TestMatrixGrid::autoAddress()
{
    QFETCH(QSize, size);
    QFETCH(Ints, selection);
    QFETCH(int, order);
    QFETCH(bool, following);
    CMatrixWnd &grid = Grid(kFour, 0, 0, size.width(), size.height());
    grid.SetSelection(selection);
    grid.AutoAddress(order, following);
    QTEST(Numbers(grid), "numbers");
    QTEST(Channels(grid), "channels");
    QFETCH(Ints, selectionAfter);
    QCOMPARE(Text(grid.Selection()), Text(selectionAfter));
}

void TestMatrixGrid::zigZagCorners_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("firstSlot");
    QTest::addColumn<int>("secondSlot");

    // Even: 2 x 2; odd: 3 x 3. Slots in reading order.
    QTest::newRow("H5 even") << 4 << QSize(2, 2) << 0 << 1;
    QTest::newRow("H5 odd") << 4 << QSize(3, 3) << 0 << 1;
    // The path of H5 in reverse. In 2 x 2 that path is 0, 1, 3, 2 and ends at the left; in 3 x 3
    // it ends at slot 8, so the starting corner depends on the number of rows.
    QTest::newRow("H6 even") << 5 << QSize(2, 2) << 2 << 3;
    QTest::newRow("H6 odd") << 5 << QSize(3, 3) << 8 << 7;
    QTest::newRow("H7 even") << 6 << QSize(2, 2) << 1 << 0;
    QTest::newRow("H7 odd") << 6 << QSize(3, 3) << 2 << 1;
    QTest::newRow("H8 even") << 7 << QSize(2, 2) << 3 << 2;
    QTest::newRow("H8 odd") << 7 << QSize(3, 3) << 6 << 7;
    QTest::newRow("V5 even") << 12 << QSize(2, 2) << 0 << 2;
    QTest::newRow("V5 odd") << 12 << QSize(3, 3) << 0 << 3;
    QTest::newRow("V6 even") << 13 << QSize(2, 2) << 2 << 0;
    QTest::newRow("V6 odd") << 13 << QSize(3, 3) << 6 << 3;
    // The vertical orders pair up differently: V7 reverses V5 and V8 reverses V6, whereas H6
    // reverses H5 and H8 reverses H7.
    QTest::newRow("V7 even") << 14 << QSize(2, 2) << 1 << 3;
    QTest::newRow("V7 odd") << 14 << QSize(3, 3) << 8 << 5;
    QTest::newRow("V8 even") << 15 << QSize(2, 2) << 3 << 1;
    QTest::newRow("V8 odd") << 15 << QSize(3, 3) << 2 << 5;
}

void TestMatrixGrid::zigZagCorners()
{
    QFETCH(int, order);
    QFETCH(QSize, size);
    QFETCH(int, firstSlot);
    QFETCH(int, secondSlot);
    CMatrixWnd &grid = Grid(kFour, 0, 0, size.width(), size.height());
    // Number 1 shows the corner the path starts from and number 2 the direction it leaves in,
    // which together tell the orders apart.
    grid.AutoAddress(order, true);
    QCOMPARE(grid.Number(firstSlot), 1);
    QCOMPARE(grid.Channel(firstSlot), 0);
    QCOMPARE(grid.Number(secondSlot), 2);
    QCOMPARE(grid.Channel(secondSlot), 4);
}

void TestMatrixGrid::playLabelStyle()
{
    CMatrixWnd &grid = Grid(kFour, 0, 0, 3, 1);
    // Numbers 3, 1, 2 from left to right.
    grid.SetCell(0, 3, 8, 0);
    grid.SetCell(1, 1, 0, 0);
    grid.SetCell(2, 2, 4, 0);
    grid.StartPlay();
    QCOMPARE(grid.PlaySteps(), 3);
    // Play starts on number 1 in slot 1, so the first step already goes to number 2 in slot 2;
    // after number 3 it wraps round to 1.
    const QList<int> expectedSlots{2, 0, 1, 2};
    for (int nSlot : expectedSlots) {
        grid.PlayStep();
        QCOMPARE(grid.CurrentPlaySlot(), nSlot);
        const int nChannel = grid.Channel(nSlot);
        // The list has to match exactly, so the four channels of the previous step must be dark
        // again.
        QCOMPARE(Lit(), (Ints{nChannel, nChannel + 1, nChannel + 2, nChannel + 3}));
    }
    // Steps count from 0, so step 2 is number 3, which lies in slot 0 at channel 8.
    grid.PlaySeek(2);
    QCOMPARE(grid.CurrentPlaySlot(), 0);
    QCOMPARE(Lit(), (Ints{8, 9, 10, 11}));
    // Stop keeps the last levels in the buffers.
    grid.StopPlay();
    QCOMPARE(Lit(), (Ints{8, 9, 10, 11}));
}

void TestMatrixGrid::playFixtureStyle()
{
    // Beam b of a fixture lights its channel b; the fifth channel is a
    // master without beam list.
    CMatrixWnd &grid = Grid(kFourBeams + QStringLiteral(" 7"), 0, 0, 2, 1);
    grid.SetZoom(1);
    grid.StartPlay();
    // In this style each beam is a step of its own: two fixtures with four beams each.
    QCOMPARE(grid.PlaySteps(), 8);
    const QList<QPair<int, int>> steps{{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {0, 0}};
    for (const auto &step : steps) {
        grid.PlayStep();
        QCOMPARE(grid.CurrentPlaySlot(), step.first);
        QCOMPARE(grid.PlayBeam(), step.second);
        const int nChannel = grid.Channel(step.first);
        QCOMPARE(Lit(), (Ints{nChannel + step.second, nChannel + 4}));
    }
    // Step 5 is 1 x 4 + 1, the second beam of the second fixture, which starts at channel 5. Its
    // beam channel is 6 and its master 9.
    grid.PlaySeek(5);
    QCOMPARE(grid.CurrentPlaySlot(), 1);
    QCOMPARE(Lit(), (Ints{5 + 1, 5 + 4}));
}

void TestMatrixGrid::playBounds_data()
{
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("channel");
    QTest::addColumn<Ints>("lit");
    // The fixture would reach channel 513. Only 510 and 511 may light; a spill into the next
    // universe would appear as 512 and 513.
    QTest::newRow("ends past 512") << 0 << 510 << Ints{510, 511};
    QTest::newRow("last universe") << 3 << 0 << Ints{3 * 512, 3 * 512 + 1, 3 * 512 + 2, 3 * 512 + 3};
    // The show has universes 0 to 3, so a fixture in universe 4 has no buffer and must light
    // nothing.
    QTest::newRow("universe past the show") << 4 << 0 << Ints{};
}

void TestMatrixGrid::playBounds()
{
    QFETCH(int, universe);
    QFETCH(int, channel);
    CMatrixWnd &grid = Grid(kFour, 0, 0, 1, 1);
    grid.SetCell(0, 1, channel, universe);
    // Fills universe 0 with old levels before play starts; none of them may remain, not even when
    // the fixture plays in another universe.
    std::memset(m_show.OutputBuffer(0), 255, CShow::kUniverseSize);
    grid.StartPlay();
    grid.PlayStep();
    QFETCH(Ints, lit);
    QCOMPARE(Text(Lit()), Text(lit));
}

QTEST_MAIN(TestMatrixGrid)
#include "tst_matrixgrid.moc"
