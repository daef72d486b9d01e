// Every frame builder over a grid of sizes and flags, and over records no
// editor would make. Run under AddressSanitizer: each case builds into a
// fresh builder, whose buffer is exactly its frames, so a cell written
// outside a frame ends outside the buffer in the last frame. The same cases
// built one after the other into one builder must give the same frames:
// a reused buffer carries nothing over.

#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "effects/core/chaseframes.h"
#include "effects/core/effectrandom.h"
#include "effects/core/framestore.h"
#include "effects/core/matrixframes.h"
#include "framecalls.h"
#include "framecheck.h"

namespace {

constexpr long long kBound = CFrameStore::kMaxCells;

// A build of nFrames frames that the bound refuses (with a warning).
bool PassesBound(long long nFrames, long long nPixels)
{
    // Zero pixels are ruled out before the division. Dividing instead of multiplying avoids
    // overflow and gives the same answer: 24929 pixels leave room for 16777216 / 24929 = 672
    // frames, so 673 is refused.
    return nPixels > 0 && nFrames > 0 && nFrames > kBound / nPixels;
}

// What a build returns: the count, or 0 for nothing to build or past the
// bound.
long long Built(long long nFrames, long long nPixels)
{
    return nPixels < 1 || nFrames < 1 || PassesBound(nFrames, nPixels) ? 0 : nFrames;
}

// The counts the frame tables give, with the lower limits of hostile
// records applied, before the bound.
long long ChaseCount(const CChaseCall &c)
{
    const int n = c.n;
    // Zero and negative values count as 1. The products need long long: size and number at
    // 2000000000 give 4 x 10^18, which still fits after the doubling below.
    const long long s = std::max(c.nSize, 1);
    const long long num = std::max(c.nNumber, 1);
    const long long m = std::max(c.nStep, 1);
    long long f = 0;
    switch (c.nKind) {
    case 0:
        // The minimum applies before the doubling: size 1, number 3, step 5 gives 3 / 5 = 0,
        // raised to 2, and 4 frames with the loop.
        f = std::max(2LL, s * num / m) * (c.bLoop ? 2 : 1);
        break;
    case 1: {
        // A fading wave counts as at least 2 wide: n 7, size 1, step 1 gives 2 + 7 = 9 frames, not
        // 8. A continuing wave leaves the width out and takes 7.
        const long long w = c.bFade ? std::max(s, 2LL) : s;
        f = std::max(2LL, (c.bContinue ? n : w + n) / m) * (c.bLoop ? 2 : 1);
        break;
    }
    case 2:
        f = std::max(2LL, std::max(1, n - 1) / m);
        break;
    case 3:
        f = 40;
        break;
    default:
        // Doubled whether or not the loop flag is set: spacing 16 at step 5 gives 3, so 6 frames.
        f = 2 * std::max(2LL, std::max(c.nSpacing, 1) / m);
        break;
    }
    // Decided last, because the minimums above would give frames even to a chase without pixels.
    return n < 1 ? 0 : f;
}

long long MatrixPixels(const CMatrixCall &c)
{
    // Each side is tested on its own, since two negative sides would multiply to a positive count.
    // The cast widens before the multiplication, so large sides do not overflow an int.
    return c.nRows < 1 || c.nColumns < 1 ? 0 : static_cast<long long>(c.nRows) * c.nColumns;
}

long long MatrixCount(const CMatrixCall &c)
{
    const long long s = std::max(c.nSize, 1);
    const long long num = std::max(c.nNumber, 1);
    const long long m = std::max(c.nStep, 1);
    const long long nBack = c.bComeBack ? 2 : 1;
    const long long nPixels = MatrixPixels(c);
    long long f = 0;
    switch (c.nKind) {
    case 0:
    case 1:
    case 6:
        // There is no minimum here, so a step above number x size gives an empty build. The
        // division comes before the doubling: 3 x 1 / 2 is 1, then 2, not 3.
        f = num * s / m * nBack;
        break;
    case 2:
        // Come-back does not count here. For 5 x 7 with size 3 and step 2 this is (3 + 42) / 2 =
        // 22 across and (3 + 30) / 2 = 16 down.
        f = (s + 6LL * (c.bVertical ? c.nRows : c.nColumns)) / m;
        break;
    case 3:
        f = 20 * nBack;
        break;
    case 4: {
        const long long nLong = std::max(c.nRows, c.nColumns);
        // Half the longer side, rounded up, is added to the bands; the step plays no part.
        f = (num * s + nLong / 2 + nLong % 2) * nBack;
        break;
    }
    case 5:
        f = std::max(2LL, num * s / m) * nBack;
        break;
    default:
        // Doubled before the division, unlike come-back: number 3, size 1, step 2 gives 6 / 2 = 3.
        f = 2 * num * s / m * nBack;
        break;
    }
    return nPixels < 1 ? 0 : f;
}

// The matrix animation's values as the effect generator derives them from
// Size and Num.
CMatrixCall GeneratorCase(int nKind, int nRows, int nColumns, int nSize, int nNumber, int nFlags)
{
    const int n = nRows * nColumns;
    // At least 1, because it divides below. 13 x 13 at Size 40 gives 3380 / 40 = 84 and so a step
    // of 169 / 84 = 2; at Size 20 or less the step is 1.
    const int s = std::max(n * 20 / nSize, 1);
    const int nLine = (nFlags & 8) ? nColumns : nRows;
    // The values go in by position, so their order must match the fields of CMatrixCall. The
    // fountain scales Num by the length of its source line: 13 cells with Num 10 give 130 / 20 =
    // 6, while 8 cells with Num 2 give 0, raised to 1.
    return CMatrixCall{nKind,
                       nRows,
                       nColumns,
                       nSize,
                       nKind == 2 ? std::max(nLine * nNumber / 20, 1) : nNumber,
                       std::max(n, s) / s,
                       (nFlags & 1) != 0,
                       (nFlags & 2) != 0,
                       (nFlags & 4) != 0,
                       (nFlags & 8) != 0,
                       float(nSize * 3.14159265358979) / (2 * std::max(nRows, nColumns))};
}

// Every frame of two builds, cell for cell. Frame by frame: a come-back's
// frames are not contiguous with the ones they repeat.
template <class TFrames> bool SameFrames(const TFrames &a, const TFrames &b, int nFrames, int nCells)
{
    for (int f = 0; f < nFrames; ++f) {
        // Only the frame's own cells count. Frames may lie further apart than their pixel count,
        // and the padding between them is not part of the picture.
        if (!std::equal(a.Frame(f), a.Frame(f) + nCells, b.Frame(f)))
            return false;
    }
    return true;
}

} // namespace

// The sweeps check the builders against the count formulas above and against a second build; the
// other tests feed in broken records or work on the bound and on CFrameStore directly. A function
// ending in _data supplies the rows for the test it is named after, and Qt Test calls init and
// cleanup around each row.
class TestFrameSweep : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void chaseSweep();
    void matrixSweep();
    void hostileChases_data();
    void hostileChases();
    void hostileMatrices_data();
    void hostileMatrices();
    void missingColoursReadBlack();
    void bound();
    void mirrorOfFewFrames_data();
    void mirrorOfFewFrames();
    void frameLayout_data();
    void frameLayout();
};

void TestFrameSweep::init()
{
    // The sweeps build each random case twice and expect equal cells, so both builds need the same
    // seed.
    CEffectRandom::SetSeedSource([] { return 123u; });
}

void TestFrameSweep::cleanup()
{
    CEffectRandom::SetSeedSource({});
}

// Runs 5 x 5 x 4 x 3 x 2 x 16 = 9600 cases. A failed check leaves the function at once, so a run
// reports the first bad case only.
void TestFrameSweep::chaseSweep()
{
    const QList<RgbwColor> colours = TestColours(10);
    // Lives across the loops, so each case meets what the one before it left, larger or smaller:
    // the 64-pixel cases of one kind are followed by the 1-pixel cases of the next.
    CChaseFrames reused;
    for (int nKind = 0; nKind < 5; ++nKind) {
        for (int n : {1, 2, 3, 7, 64}) {
            for (int nSize : {1, 2, 7, 70}) {
                for (int nNumber : {2, 3, 10}) {
                    for (int nStep : {1, 5}) {
                        for (int nFlags = 0; nFlags < 16; ++nFlags) {
                            // Wagon spacing as the generator derives it.
                            const CChaseCall call{nKind,
                                                  n,
                                                  nSize,
                                                  nNumber,
                                                  nStep,
                                                  (nFlags & 1) != 0,
                                                  (nFlags & 2) != 0,
                                                  (nFlags & 4) != 0,
                                                  (nFlags & 8) != 0,
                                                  std::max(1, n / (2 * nNumber))};
                            // Declared in the innermost loop so its buffer belongs to this case
                            // alone; moved outwards, it could hide a write past the last frame
                            // from the sanitizer.
                            CChaseFrames fresh;
                            const int nFrames = BuildChase(fresh, call, colours);
                            const QString strCase = QStringLiteral("kind %1 n %2 S %3 N %4 m %5 flags %6")
                                                        .arg(nKind)
                                                        .arg(n)
                                                        .arg(nSize)
                                                        .arg(nNumber)
                                                        .arg(nStep)
                                                        .arg(nFlags);
                            // The loops have no data row to name the case, so the message has to
                            // carry it.
                            QVERIFY2(nFrames == Built(ChaseCount(call), n), qPrintable(strCase));
                            QCOMPARE(BuildChase(reused, call, colours), nFrames);
                            if (nFrames > 0) {
                                QVERIFY2(SameFrames(fresh, reused, nFrames, n), qPrintable(strCase));
                            }
                        }
                    }
                }
            }
        }
    }
}

// Runs 8 x 5 x 5 x 4 x 3 x 16 = 38400 cases. The step has no loop of its own, since GeneratorCase
// derives it.
void TestFrameSweep::matrixSweep()
{
    const QList<RgbwColor> colours = TestColours(10);
    CMatrixFrames reused;
    for (int nKind = 0; nKind < 8; ++nKind) {
        for (int nRows : {1, 2, 5, 8, 13}) {
            for (int nColumns : {1, 2, 5, 8, 13}) {
                for (int nSize : {1, 2, 20, 40}) {
                    for (int nNumber : {2, 3, 10}) {
                        for (int nFlags = 0; nFlags < 16; ++nFlags) {
                            const CMatrixCall c = GeneratorCase(nKind, nRows, nColumns, nSize, nNumber, nFlags);
                            CMatrixFrames fresh;
                            const int nFrames = BuildMatrix(fresh, c, colours);
                            const QString strCase = QStringLiteral("kind %1 %2 x %3 S %4 N %5 flags %6")
                                                        .arg(nKind)
                                                        .arg(nRows)
                                                        .arg(nColumns)
                                                        .arg(nSize)
                                                        .arg(nNumber)
                                                        .arg(nFlags);
                            QVERIFY2(nFrames == Built(MatrixCount(c), MatrixPixels(c)), qPrintable(strCase));
                            QCOMPARE(BuildMatrix(reused, c, colours), nFrames);
                            if (nFrames > 0) {
                                QVERIFY2(SameFrames(fresh, reused, nFrames, nRows * nColumns), qPrintable(strCase));
                            }
                        }
                    }
                }
            }
        }
    }
}

// Each row streams its values in the order of the columns, and the test fetches them by name and
// type, so both functions must change together.
void TestFrameSweep::hostileChases_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("spacing");
    // The index is also the kind number, so the order follows the cases in ChaseCount.
    const char *names[] = {"rainbow", "wave", "half wave", "random", "wagons"};
    for (int k = 0; k < 5; ++k) {
        QTest::addRow("%s, size 0", names[k]) << k << 7 << 0 << 3 << 1 << 2;
        QTest::addRow("%s, number 0", names[k]) << k << 7 << 2 << 0 << 1 << 2;
        QTest::addRow("%s, step 0", names[k]) << k << 7 << 2 << 3 << 0 << 0;
        // The pixels stay valid, so this still builds: the rainbow falls back to 1 for size,
        // number and step and gives 2 frames, doubled to 4.
        QTest::addRow("%s, all negative", names[k]) << k << 7 << -3 << -2 << -1 << -5;
        QTest::addRow("%s, no target", names[k]) << k << 0 << 2 << 3 << 1 << 1;
        QTest::addRow("%s, negative targets", names[k]) << k << -4 << 2 << 3 << 1 << 1;
        // The rainbow asks for 8 x 10^18 frames and is refused, but the continuing wave counts
        // only its 5 pixels and builds 10.
        QTest::addRow("%s, huge values", names[k]) << k << 5 << 2000000000 << 2000000000 << 1 << 2000000000;
        QTest::addRow("%s, huge step", names[k]) << k << 5 << 3 << 3 << 2000000000 << 3;
    }
}

void TestFrameSweep::hostileChases()
{
    QFETCH(int, kind);
    QFETCH(int, n);
    QFETCH(int, size);
    QFETCH(int, number);
    QFETCH(int, step);
    QFETCH(int, spacing);
    // The bound does not stop this one: 40 frames of 5 pixels are only 200 cells.
    if (kind == 3 && size > 1000)
        QSKIP("Random picks size times a frame: a record this large only takes long");
    const CChaseCall call{kind, n, size, number, step, true, true, true, true, spacing};
    const long long nFrames = ChaseCount(call);
    const long long nExpected = Built(nFrames, n);
    // Every colour read past the end of the list is black.
    for (const QList<RgbwColor> &colours : {TestColours(10), QList<RgbwColor>()}) {
        // This has to come before the build that warns, once for each build. It fails the test if
        // the warning stays away, so it is asked for only when the bound refuses, not when there
        // is nothing to build.
        if (PassesBound(nFrames, n))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nothing built")));
        CChaseFrames chase;
        QCOMPARE(BuildChase(chase, call, colours), nExpected);
        if (colours.isEmpty()) {
            for (int f = 0; f < nExpected; ++f) {
                for (int i = 0; i < n; ++i)
                    QCOMPARE(chase.Frame(f)[i], RgbwColor{});
            }
        }
    }
}

void TestFrameSweep::hostileMatrices_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("step");
    QTest::addColumn<float>("halfAngle");
    const char *names[] = {"circles", "rhombus", "fountain", "headlight", "border lines", "rainbow", "wave", "wave 2"};
    for (int k = 0; k < 8; ++k) {
        QTest::addRow("%s, size 0", names[k]) << k << 3 << 4 << 0 << 3 << 1 << 0.0f;
        QTest::addRow("%s, number 0", names[k]) << k << 3 << 4 << 2 << 0 << 1 << -1.0f;
        // NaN compares false with every number, so a simple range check on the half angle can let
        // it through.
        QTest::addRow("%s, step 0", names[k]) << k << 3 << 4 << 2 << 3 << 0 << std::nanf("");
        QTest::addRow("%s, all negative", names[k]) << k << 3 << 4 << -2 << -3 << -4 << 100.0f;
        QTest::addRow("%s, no row", names[k]) << k << 0 << 4 << 2 << 3 << 1 << 0.5f;
        QTest::addRow("%s, negative columns", names[k]) << k << 3 << -4 << 2 << 3 << 1 << 0.5f;
        // The kinds differ here: circles fall to 0 frames, the rainbow keeps its minimum and gives
        // 4, and border lines ignore the step and give (6 + 2) x 2 = 16.
        QTest::addRow("%s, huge step", names[k]) << k << 3 << 4 << 2 << 3 << 2000000000 << 0.5f;
        // Circles ask for 6 x 10^9 frames even before come-back, more than an int holds; the
        // headlight ignores the size and builds its 40.
        QTest::addRow("%s, huge size", names[k]) << k << 3 << 4 << 2000000000 << 3 << 1 << 0.5f;
    }
}

void TestFrameSweep::hostileMatrices()
{
    QFETCH(int, kind);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, size);
    QFETCH(int, number);
    QFETCH(int, step);
    QFETCH(float, halfAngle);
    const CMatrixCall c{kind, rows, columns, size, number, step, true, true, true, true, halfAngle};
    const long long nFrames = MatrixCount(c);
    const long long nExpected = Built(nFrames, MatrixPixels(c));
    for (const QList<RgbwColor> &colours : {TestColours(10), QList<RgbwColor>()}) {
        if (PassesBound(nFrames, MatrixPixels(c)))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nothing built")));
        CMatrixFrames frames;
        QCOMPARE(BuildMatrix(frames, c, colours), nExpected);
        if (colours.isEmpty()) {
            for (int f = 0; f < nExpected; ++f) {
                for (int i = 0; i < frames.PixelCount(); ++i)
                    QCOMPARE(frames.Frame(f)[i], RgbwColor{});
            }
        }
    }
}

void TestFrameSweep::missingColoursReadBlack()
{
    // Border lines draw the horizontal lines in C2; with two colours there
    // is none, and they read (0, 0, 0, 0).
    const QList<RgbwColor> two = TestColours(2);
    CMatrixFrames frames;
    QCOMPARE(frames.GenerateBorderLines(3, 3, 1, 1, true, false, false, false, two), 3);
    // An empty string means the cells agree. A plain number is an index into the colours and four
    // dotted numbers are the bytes themselves, so this is C1, C0, C1 between two black rows.
    QCOMPARE(FrameMismatch(frames.Frame(1), 9, "0.0.0.0 0.0.0.0 0.0.0.0 1 0 1 0.0.0.0 0.0.0.0 0.0.0.0", two),
             QString());
    // A rainbow over three colours with two given.
    CChaseFrames chase;
    QCOMPARE(chase.Rainbow(3, 1, 3, 1, true, false, false, false, two), 3);
    QCOMPARE(FrameMismatch(chase.Frame(0), 3, "0 1 0.0.0.0", two), QString());
}

void TestFrameSweep::bound()
{
    const QRegularExpression warning(QStringLiteral("nothing built"));
    const QList<RgbwColor> colours = TestColours(3);
    // 97 x 257 pixels in 673 frames: 2^24 + 1 cells.
    CMatrixFrames frames;
    QTest::ignoreMessage(QtWarningMsg, warning);
    QCOMPARE(frames.GenerateCircles(97, 257, 673, 1, 1, false, false, false, false, colours), 0);
    QCOMPARE(frames.FrameCount(), 0);
    CChaseFrames chase;
    QTest::ignoreMessage(QtWarningMsg, warning);
    QCOMPARE(chase.Rainbow(97 * 257, 673, 1, 1, false, false, false, false, colours), 0);
    QCOMPARE(chase.FrameCount(), 0);
    // 2^24 cells exactly still build.
    QCOMPARE(frames.GenerateWave(256, 256, 256, 1, 1, false, false, false, false, colours), 256);
    // Step 256 cuts 65536 pixels into 256 frames. Both builders were refused above, so a refusal
    // must not block the next build.
    QCOMPARE(chase.Wave(65536, 1, 256, false, false, false, true, colours), 256);
    // A matrix too large for even one frame.
    QTest::ignoreMessage(QtWarningMsg, warning);
    QCOMPARE(frames.GenerateHeadlight(5000, 5000, 0.5f, false, false, false, false, colours), 0);
}

void TestFrameSweep::mirrorOfFewFrames_data()
{
    QTest::addColumn<bool>("cleared");
    QTest::newRow("cleared buffer") << true;
    QTest::newRow("buffer left from a larger build") << false;
}

void TestFrameSweep::mirrorOfFewFrames()
{
    QFETCH(bool, cleared);
    const RgbwColor a{10, 20, 30, 40};
    const RgbwColor b{50, 60, 70, 80};
    const RgbwColor old{1, 2, 3, 4};
    CFrameStore store;
    // Nine frames first, so the store already holds more cells than the second Alloc needs and may
    // keep their contents.
    QVERIFY(store.Alloc(9, 3));
    for (int f = 0; f < 9; ++f)
        store.Fill(f, old);
    // Two frames built of seven: the middle ones repeat frames never built
    // and read black; the last two play the built ones backwards.
    QVERIFY(store.Alloc(7, 3, cleared));
    store.Fill(0, a);
    store.Fill(1, b);
    store.Mirror(2);
    // Frame f of the second half repeats frame 6 - f: 6 shows a, 5 shows b, and 4 repeats the
    // undrawn 2. These must be black even when Alloc was told not to clear.
    const QList<RgbwColor> expected = {a, b, RgbwColor{}, RgbwColor{}, RgbwColor{}, b, a};
    for (int f = 0; f < 7; ++f) {
        const RgbwColor *pFrame = std::as_const(store).Frame(f);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(pFrame[i], expected[f]);
    }
}

void TestFrameSweep::frameLayout_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("padded");
    QTest::newRow("one pixel") << 1 << false;
    QTest::newRow("seven lines and a bit") << 127 << false;
    QTest::newRow("eight lines") << 128 << true;
    // 1000 cells are 62.5 lines of 16, rounded up to 63, which is odd already: 1008 cells. The row
    // above needs one line more, 9 instead of 8.
    QTest::newRow("part of a line over") << 1000 << true;
    QTest::newRow("1,024 pixels") << 1024 << true;
    QTest::newRow("64 x 64") << 4096 << true;
    // 65 whole lines are odd as they stand, so nothing is added.
    QTest::newRow("odd line count") << 1040 << false;
}

void TestFrameSweep::frameLayout()
{
    // Large frames lie an odd number of whole lines apart so a column of
    // cells through the frames does not crowd a few cache sets; every frame
    // keeps its cells to itself and the buffer holds them all.
    QFETCH(int, pixels);
    QFETCH(bool, padded);
    const int nStride = CFrameStore::RowStride(pixels);
    constexpr int kLineCells = 16;
    if (padded) {
        QVERIFY(nStride > pixels);
        // Rounding up to a whole line adds at most 15 cells, and making the count odd adds 16
        // more: 31 together.
        QVERIFY(nStride - pixels < 2 * kLineCells);
        QCOMPARE(nStride % kLineCells, 0);
        QCOMPARE(nStride / kLineCells % 2, 1);
    } else {
        QCOMPARE(nStride, pixels);
    }
    CFrameStore store;
    constexpr int kFrames = 5;
    QVERIFY(store.Alloc(kFrames, pixels));
    QCOMPARE(store.PixelCount(), pixels);
    // The frames are filled before the first is read, so an overlap would show a later frame's
    // value in an earlier one. With f + 1 no frame looks like a zeroed one.
    for (int f = 0; f < kFrames; ++f)
        store.Fill(f, RgbwColor{static_cast<unsigned char>(f + 1), 0, 0, static_cast<unsigned char>(f + 1)});
    for (int f = 0; f < kFrames; ++f) {
        const RgbwColor *pFrame = std::as_const(store).Frame(f);
        if (f > 0)
            QCOMPARE(pFrame - std::as_const(store).Frame(f - 1), static_cast<std::ptrdiff_t>(nStride));
        const RgbwColor expected{static_cast<unsigned char>(f + 1), 0, 0, static_cast<unsigned char>(f + 1)};
        for (int i = 0; i < pixels; ++i) {
            // QFAIL is used so that the message names the frame and the cell.
            if (!(pFrame[i] == expected))
                QFAIL(qPrintable(QStringLiteral("frame %1, cell %2").arg(f).arg(i)));
        }
    }
}

QTEST_GUILESS_MAIN(TestFrameSweep)
#include "tst_framesweep.moc"
