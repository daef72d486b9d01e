/*
 * Checks how a fixture matrix turns cell rectangles into sort keys and pixel numbers. A cell's
 * corner is divided down to a column and a row; SortCells orders the parallel fixtures and cells
 * lists by the resulting key and leaves that key in the fixture, and GetPixelIndex combines the
 * cell's place with the beam of a channel. Some tests let the show builder lay out a whole matrix,
 * others fill both lists by hand so that odd rectangles can be tried. The data-driven tests expect
 * out-of-range positions to be clamped and unusable input to give -1.
 */
#include <QTest>

#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/show.h"
#include "model/iviewitem.h"
#include "showbuilder.h"

using IntList = QList<int>;

namespace {

// A bar of four beams in a row, one RGB group per beam.
const char *const kBar = "beams=4 25@0 26@0 27@0 25@1 26@1 27@1 25@2 26@2 27@2 25@3 26@3 27@3";

// Cells are looked up by corner because sorting may move them, so a list position would tie the
// tests to one order. Returns -1 if no cell starts there, which must not be used to index the
// lists.
int CellAt(const CFixtureMatrix &matrix, const QPoint &topLeft)
{
    for (qsizetype i = 0; i < matrix.cells.size(); ++i) {
        if (matrix.cells[i].topLeft() == topLeft)
            return int(i);
    }
    return -1;
}

// Its corner is off the origin so that GetItemPos with an item can be told apart from the (0, 0)
// it gives without one.
class CFixedItem : public IViewItem
{
public:
    QRect ItemRect() const override { return QRect(QPoint(-3, 8), QPoint(100, 100)); }
};

} // namespace

class TestFixtureMatrix : public QObject
{
    Q_OBJECT
private slots:
    void singleBeamGrid();
    void fourBeamBar();
    void beamIndexOutsideMapsAsBeamZero();
    void sortIsStable();
    void constructors();
    void cellSortKey_data();
    void cellSortKey();
    void hostilePixelIndex_data();
    void hostilePixelIndex();
};

void TestFixtureMatrix::singleBeamGrid()
{
    CShow show;
    CShowBuilder build(show);
    CFixtureMatrix *pMatrix = build.Matrix(build.Profile("25 26 27"), 4, 3, 0, 0);
    QCOMPARE(pMatrix->nPixelWidth, 4);
    QCOMPARE(pMatrix->nPixelHeight, 3);
    // Column 40 / 20 = 2 and row 20 / 20 = 1 on four columns give 1 * 4 + 2 = 6. With one beam per
    // cell, the key and the pixel number agree.
    const int nCell = CellAt(*pMatrix, QPoint(40, 20));
    QVERIFY(nCell >= 0);
    QCOMPARE(pMatrix->CellSortKey(nCell), 6);
    QCOMPARE(pMatrix->fixtures[nCell]->nCellKey, 6);
    QCOMPARE(pMatrix->GetPixelIndex(nCell, pMatrix->pProfile->modes[0][1]), 6);
    QCOMPARE(pMatrix->GetCellPos(pMatrix->fixtures[nCell]), QPoint(40, 20));
}

void TestFixtureMatrix::fourBeamBar()
{
    CShow show;
    CShowBuilder build(show);
    // Two columns of four beams make 8 pixels across. The cell at (80, 40) starts at pixel column
    // 80 / 20 = 4 in row 2, so beam 0 is 2 * 8 + 4 = 20 and beam 3 is 23.
    CFixtureMatrix *pMatrix = build.Matrix(build.Profile(kBar), 2, 5, 0, 0);
    QCOMPARE(pMatrix->nPixelWidth, 8);
    QCOMPARE(pMatrix->nPixelHeight, 5);
    const int nCell = CellAt(*pMatrix, QPoint(80, 40));
    QVERIFY(nCell >= 0);
    const CChannelList &channels = pMatrix->pProfile->modes[0];
    QCOMPARE(pMatrix->GetPixelIndex(nCell, channels[9]), 23); // red of beam 3
    QCOMPARE(pMatrix->GetPixelIndex(nCell, channels[0]), 20); // red of beam 0
    // Every beam of every cell lights a pixel of its own.
    QSet<int> pixels;
    for (int i = 0; i < pMatrix->fixtures.size(); ++i) {
        for (int b = 0; b < 4; ++b)
            pixels.insert(pMatrix->GetPixelIndex(i, channels[b * 3]));
    }
    // 2 columns * 5 rows * 4 beams = 40; a smaller set would mean that two beams share a pixel.
    QCOMPARE(pixels.size(), 40);
    QVERIFY(!pixels.contains(-1));
}

void TestFixtureMatrix::beamIndexOutsideMapsAsBeamZero()
{
    CShow show;
    CShowBuilder build(show);
    CFixtureMatrix *pMatrix = build.Matrix(build.Profile(kBar), 2, 5, 0, 0);
    const int nCell = CellAt(*pMatrix, QPoint(80, 40));
    CProfileChannel outside;
    // The bar has no beam 9, so the result is that of beam 0. Were the second entry used, it would
    // be 23.
    outside.baBeams = QByteArray("\x09\x03", 2); // only the first entry counts
    QCOMPARE(pMatrix->GetPixelIndex(nCell, &outside), 20);
    // 0xFE reads as -2 where char is signed and as 254 where it is not; both lie outside the four
    // beams.
    outside.baBeams = QByteArray("\xFE", 1);
    QCOMPARE(pMatrix->GetPixelIndex(nCell, &outside), 20);
    outside.baBeams.clear();
    QCOMPARE(pMatrix->GetPixelIndex(nCell, &outside), 20);
    QCOMPARE(pMatrix->GetPixelIndex(nCell, nullptr), 20);
}

void TestFixtureMatrix::sortIsStable()
{
    CShow show;
    CShowBuilder build(show);
    CProfile *pProfile = build.Profile("7");
    CFixtureMatrix matrix(pProfile, 0, 4, 4, nullptr);
    // Keys 5, 1, 5, 0 with four columns of 20 x 20 cells.
    const QPoint corners[] = {{20, 20}, {20, 0}, {35, 20}, {0, 0}};
    QList<CFixture *> made;
    // (35, 20) lies off the grid, but 35 / 20 rounds down to column 1, so it ties with (20, 20) on
    // key 5. That tie is what shows whether the sort is stable.
    for (const QPoint &p : corners) {
        made.append(build.Patch(pProfile, 0, int(made.size())));
        matrix.fixtures.append(made.last());
        matrix.cells.append(QRect(p, QSize(20, 20)));
    }
    matrix.SortCells();
    // made[0] was added before made[2] and must stay ahead of it. The extra parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    QCOMPARE(matrix.fixtures, (QList<CFixture *>{made[3], made[1], made[0], made[2]}));
    IntList keys;
    for (const CFixture *pFixture : matrix.fixtures)
        keys.append(pFixture->nCellKey);
    QCOMPARE(keys, (IntList{0, 1, 5, 5}));
    // The cells moved with their fixtures.
    QCOMPARE(matrix.GetCellPos(made[2]), QPoint(35, 20));
    QCOMPARE(matrix.cells.first().topLeft(), QPoint(0, 0));
}

void TestFixtureMatrix::constructors()
{
    CShow show;
    CShowBuilder build(show);
    CProfile *pBar = build.Profile(kBar);
    CFixtureMatrix read(pBar, 4, 3, 2, true, false, QPoint(15, -6));
    QVERIFY(read.bDrawPicture);
    QVERIFY(!read.bDrawFull);
    QCOMPARE(QPoint(read.nPosX, read.nPosY), QPoint(15, -6));
    QCOMPARE(read.pItem, nullptr);
    QCOMPARE(read.GetItemPos(), QPoint(0, 0));
    // 3 columns * 4 beams = 12 pixels across, while the beams add nothing to the height.
    QCOMPARE(read.nPixelWidth, 12);
    QCOMPARE(read.nPixelHeight, 2);

    CFixedItem item;
    CFixtureMatrix made(pBar, 5, 1, 1, &item);
    QVERIFY(!made.bDrawPicture && !made.bDrawFull);
    QCOMPARE(made.GetItemPos(), QPoint(-3, 8));
    // A fixture that is in no cell gets the origin as its position.
    CFixture stranger(0, 0);
    QCOMPARE(made.GetCellPos(&stranger), QPoint(0, 0));

    // Without a profile a cell counts as one beam wide, so the width equals the column count.
    CFixtureMatrix bare(nullptr, 6, 3, 2, nullptr);
    QCOMPARE(bare.nPixelWidth, 3);
    QCOMPARE(bare.nPixelHeight, 2);
}

void TestFixtureMatrix::cellSortKey_data()
{
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<int>("index"); // 0 is the cell above
    QTest::addColumn<int>("expected");
    QTest::newRow("on the grid") << QRect(40, 20, 20, 20) << 0 << 6;
    // These corners give width and height 0, which count as 1 in the division: 20 * 4 + 40 = 120.
    // The inverted rectangle below, with a width of -29, ends the same way.
    QTest::newRow("zero width and height") << QRect(QPoint(40, 20), QPoint(39, 19)) << 0 << 120;
    QTest::newRow("inverted corners") << QRect(QPoint(40, 20), QPoint(10, 5)) << 0 << 120;
    // The key is not clamped: row -20 / 20 = -1 and column -40 / 20 = -2 give -1 * 4 - 2 = -6.
    QTest::newRow("negative corner") << QRect(-40, -20, 20, 20) << 0 << -6;
    QTest::newRow("index -1") << QRect(40, 20, 20, 20) << -1 << -1;
    QTest::newRow("index past the end") << QRect(40, 20, 20, 20) << 1 << -1;
}

void TestFixtureMatrix::cellSortKey()
{
    QFETCH(QRect, cell);
    QFETCH(int, index);
    QFETCH(int, expected);
    CFixtureMatrix matrix(nullptr, 0, 4, 3, nullptr);
    CFixture fixture(0, 0);
    matrix.fixtures.append(&fixture);
    matrix.cells.append(cell);
    QCOMPARE(matrix.CellSortKey(index), expected);
}

void TestFixtureMatrix::hostilePixelIndex_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<int>("pixelWidth"); // -1: as computed
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("beam");
    QTest::addColumn<int>("expected");
    const QRect grid(80, 40, 80, 20);
    QTest::newRow("on the grid") << kBar << grid << -1 << 0 << 3 << 23;
    // Unlike the sort key, the pixel is clamped to the 8 x 5 grid. Here the column becomes 0 in
    // row 2, giving 16; in the next row 5000 / 20 + 3 is cut to column 7, and far below ends in
    // row 4, giving 32.
    QTest::newRow("negative x1") << kBar << QRect(-200, 40, 80, 20) << -1 << 0 << 0 << 16;
    QTest::newRow("far right") << kBar << QRect(5000, 0, 80, 20) << -1 << 0 << 3 << 7;
    QTest::newRow("far below") << kBar << QRect(0, 100000, 80, 20) << -1 << 0 << 0 << 32;
    QTest::newRow("negative y1") << kBar << QRect(20, -60, 80, 20) << -1 << 0 << 0 << 1;
    // An empty cell gives the same pixel as a full-sized one at that corner, 2 * 8 + 4 + 1 = 21,
    // so the size of the cell plays no part here.
    QTest::newRow("zero-width cell") << kBar << QRect(QPoint(80, 40), QPoint(79, 39)) << -1 << 0 << 1 << 21;
    QTest::newRow("pixel width 0") << kBar << grid << 0 << 0 << 3 << -1;
    QTest::newRow("negative pixel width") << kBar << grid << -8 << 0 << 3 << -1;
    QTest::newRow("cell index -1") << kBar << grid << -1 << -1 << 0 << -1;
    QTest::newRow("cell index past the end") << kBar << grid << -1 << 1 << 0 << -1;
    // With a single beam the pixel is the key that sorting stores, and this cell has not been
    // sorted.
    QTest::newRow("single beam, unsorted cell") << "25 26 27" << grid << -1 << 0 << 0 << -1;
}

void TestFixtureMatrix::hostilePixelIndex()
{
    QFETCH(QString, layout);
    QFETCH(QRect, cell);
    QFETCH(int, pixelWidth);
    QFETCH(int, index);
    QFETCH(int, beam);
    QFETCH(int, expected);
    CShow show;
    CShowBuilder build(show);
    CProfile *pProfile = build.Profile(layout);
    // The lists are filled by hand and SortCells is not called, which the row with the unsorted
    // cell relies on.
    CFixtureMatrix matrix(pProfile, 0, 2, 5, nullptr);
    CFixture *pFixture = build.Patch(pProfile, 0, 0);
    matrix.fixtures.append(pFixture);
    matrix.cells.append(cell);
    // -1 stands for "leave the computed width", so the row for a negative width has to use another
    // value.
    if (pixelWidth != -1)
        matrix.nPixelWidth = pixelWidth;
    const CChannelList &channels = pProfile->modes[0];
    QCOMPARE(matrix.GetPixelIndex(index, channels[beam * 3]), expected);
}

QTEST_GUILESS_MAIN(TestFixtureMatrix)
#include "tst_fixturematrix.moc"
