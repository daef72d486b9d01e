/*
 * Checks the matrix animation builders against frames written out by hand, against expected frame
 * counts and against rules of symmetry and movement. Most tests describe a build as a chained
 * CMatrixCall, hand it to BuildMatrix with a list of test colours, and read the cells back through
 * Pixel, FrameCells or FrameMismatch. The blend, the point rotation and the choice of a fountain
 * position are tested directly, without a build. A fixed seed is set before each test row and
 * cleared after it, so the fountain's random drops repeat from run to run.
 */
#include <QTest>
#include <algorithm>
#include <cmath>

#include "effects/core/effectrandom.h"
#include "effects/core/framemath.h"
#include "effects/core/matrixframes.h"
#include "framecalls.h"
#include "framecheck.h"

namespace {

// The values are the kind numbers BuildMatrix takes, so the order must not change.
enum eKind
{
    kCircles,
    kRhombus,
    kFountain,
    kHeadlight,
    kBorderLines,
    kRainbow,
    kWave,
    kWave2,
};

using FrameList = QList<QPair<int, QString>>;

// Cells lie row by row: on a matrix with 7 columns, row 2, column 3 is cell 17. Nothing is
// checked, so the caller keeps the frame, row and column in range.
RgbwColor Pixel(const CMatrixFrames &frames, int nFrame, int r, int c)
{
    return frames.Frame(nFrame)[r * frames.Columns() + c];
}

} // namespace

class TestMatrixFrames : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void blend_data();
    void blend();
    void rotatePoint();
    void frames_data();
    void frames();
    void frameCounts_data();
    void frameCounts();
    void comeBack();
    void circlesSymmetric();
    void headlightCentre_data();
    void headlightCentre();
    void headlightBeamOnDiagonal();
    void fountainTail_data();
    void fountainTail();
    void fountainPosition_data();
    void fountainPosition();
};

void TestMatrixFrames::init()
{
    CEffectRandom::SetSeedSource([] { return 99u; });
}

void TestMatrixFrames::cleanup()
{
    CEffectRandom::SetSeedSource({});
}

void TestMatrixFrames::blend_data()
{
    QTest::addColumn<float>("t");
    QTest::addColumn<RgbwColor>("a");
    QTest::addColumn<RgbwColor>("b");
    QTest::addColumn<RgbwColor>("expected");
    const RgbwColor a{200, 10, 255, 100};
    const RgbwColor b{0, 250, 1, 40};
    // 0.13f x 200 is 26 in float but 25.99... in double: the engine's rule.
    QTest::newRow("0.13 of 200 over 0") << 0.13f << RgbwColor{200, 200, 200, 200} << RgbwColor{0, 0, 0, 0}
                                        << RgbwColor{25, 25, 25, 25};
    QTest::newRow("t 1 gives a") << 1.0f << a << b << a;
    QTest::newRow("t 0 gives b") << 0.0f << a << b << b;
    // The parts are added before the sum is cut to a byte: 255 and 1 give 127.5 + 0.5 = 128, where
    // cutting each part first would give 127.
    QTest::newRow("half way, per byte") << 0.5f << a << b << RgbwColor{100, 130, 128, 70};
    // 255 and 1 give 63.75 + 0.75 = 64.5, which is cut to 64.
    QTest::newRow("a quarter") << 0.25f << a << b << RgbwColor{50, 190, 64, 55};
    QTest::newRow("past 1 clamps") << 1.5f << a << b << a;
    QTest::newRow("below 0 clamps") << -0.5f << a << b << b;
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the bytes
    // are computed.
    QTest::newRow("NaN takes b") << std::nanf("") << a << b << b;
}

void TestMatrixFrames::blend()
{
    QFETCH(float, t);
    QFETCH(RgbwColor, a);
    QFETCH(RgbwColor, b);
    QFETCH(RgbwColor, expected);
    QCOMPARE(BlendRgbw(t, a, b), expected);
}

void TestMatrixFrames::rotatePoint()
{
    float x = 0.0f;
    float y = 1.0f;
    // x and y are changed in place, and each new value depends on both old ones.
    RotatePoint(3.14159265f / 2.0f, x, y);
    // A quarter turn clockwise (y up): straight up becomes right.
    QVERIFY(std::fabs(x - 1.0f) < 1e-6f);
    // The float nearest to a quarter turn is slightly off, so its cosine is tiny but not 0; an
    // exact comparison would fail.
    QVERIFY(std::fabs(y) < 1e-6f);
}

void TestMatrixFrames::frames_data()
{
    QTest::addColumn<CMatrixCall>("args");
    QTest::addColumn<int>("frameCount");
    QTest::addColumn<FrameList>("expected");

    // Rainbow 2 x 3, size 2, number 2: the cursor-0 data sits in the last
    // frame while the direction is clear.
    QTest::newRow("rainbow 2 x 3") << CMatrixCall().Kind(kRainbow).Size(2, 3).Bands(2, 2) << 4
                                   << FrameList{{3, "0 0 1 1 0 0"}, {2, "0 1 1 0 0 1"}};
    // The bands run diagonally, here by row minus column modulo 3: row 1, column 0 has colour 1,
    // while row 0, column 1 gives -1 and so has colour 2.
    QTest::newRow("rainbow 2 x 3 vertical")
        << CMatrixCall().Kind(kRainbow).Size(2, 3).Bands(1, 3).Direction().Vertical() << 3
        << FrameList{{0, "0 2 1 1 0 2"}};
    // Bands of size 2: the first cell has the pure colour, the second is half way to the next one.
    // The last band blends back to C0, so the cycle closes without a jump.
    QTest::newRow("rainbow fade") << CMatrixCall().Kind(kRainbow).Size(1, 4).Bands(2, 2).Direction().Fade() << 4
                                  << FrameList{{0, "0 15.11.247.0 1 15.11.247.0"}};

    // Each colour band is followed by a band of C0, so the cycle is 2 x 3 x 1 = 6 cells long.
    // Frame 1 is frame 0 moved one cell to the left.
    QTest::newRow("wave 2, number 3") << CMatrixCall().Kind(kWave2).Size(1, 12).Bands(1, 3).Direction() << 6
                                      << FrameList{{0, "0 0 1 0 2 0 0 0 1 0 2 0"}, {1, "0 1 0 2 0 0 0 1 0 2 0 0"}};
    // Colour bands blend towards C0, C0 bands towards the next colour.
    QTest::newRow("wave 2 fade") << CMatrixCall().Kind(kWave2).Size(1, 4).Bands(2, 2).Direction().Fade() << 8
                                 << FrameList{{0, "0 0 0 15.11.247.0"},
                                              {1, "0 0 15.11.247.0 1"},
                                              {2, "0 15.11.247.0 1 15.11.247.0"}};
    QTest::newRow("wave columns") << CMatrixCall().Kind(kWave).Size(2, 3).Bands(1, 2).Direction() << 2
                                  << FrameList{{0, "0 1 0 0 1 0"}, {1, "1 0 1 1 0 1"}};
    // Vertical makes whole rows share a colour where the row before had whole columns.
    QTest::newRow("wave rows") << CMatrixCall().Kind(kWave).Size(4, 2).Bands(1, 2).Direction().Vertical() << 2
                               << FrameList{{0, "0 0 1 1 0 0 1 1"}};

    // The corners lie 1.41 cells from the middle but share the band of the cells at distance 1.
    QTest::newRow("circles 3 x 3") << CMatrixCall().Kind(kCircles).Size(3, 3).Bands(1, 3).Direction() << 3
                                   << FrameList{{0, "1 1 1 1 0 1 1 1 1"}, {1, "2 2 2 2 1 2 2 2 2"}};

    QTest::newRow("rhombus 4 x 4") << CMatrixCall().Kind(kRhombus).Size(4, 4).Bands(1, 3) << 3
                                   << FrameList{{0, "0 1 1 0 1 2 2 1 1 2 2 1 0 1 1 0"}};
    // The middle row and column of an odd side join the band of their neighbours, so this is the 4
    // x 4 picture with its middle stretched by one.
    QTest::newRow("rhombus 5 x 5") << CMatrixCall().Kind(kRhombus).Size(5, 5).Bands(1, 3) << 3
                                   << FrameList{{0, "0 1 1 1 0 1 2 2 2 1 1 2 2 2 1 1 2 2 2 1 0 1 1 1 0"}};
    // One row or one column: bands from both ends towards the middle.
    QTest::newRow("rhombus 1 x 5") << CMatrixCall().Kind(kRhombus).Size(1, 5).Bands(1, 3) << 3
                                   << FrameList{{0, "0 1 1 1 0"}, {1, "1 2 2 2 1"}};
    // Frame 2 moves each colour of frame 0 on by two, modulo 3: 0 becomes 2 and 1 becomes 0.
    QTest::newRow("rhombus 5 x 1") << CMatrixCall().Kind(kRhombus).Size(5, 1).Bands(1, 3) << 3
                                   << FrameList{{0, "0 1 1 1 0"}, {2, "2 0 0 0 2"}};
    QTest::newRow("rhombus 1 x 1") << CMatrixCall().Kind(kRhombus).Size(1, 1).Bands(1, 3) << 3
                                   << FrameList{{0, "0"}, {1, "1"}, {2, "2"}};
    QTest::newRow("rhombus 1 x 2") << CMatrixCall().Kind(kRhombus).Size(1, 2).Bands(1, 3) << 3 << FrameList{{0, "0 0"}};
    // The direction reverses the order of the frames, so the picture of frame 0 above is now in
    // the last of the three.
    QTest::newRow("rhombus towards the centre")
        << CMatrixCall().Kind(kRhombus).Size(1, 5).Bands(1, 3).Direction() << 3 << FrameList{{2, "0 1 1 1 0"}};

    // Later writes win: line k's rows over its columns, line k + 1 over
    // line k.
    const QString strOuter = "2 1 2 2 2 1 2";
    // strOuter is the top and bottom row once the second line's columns have crossed it at cells 1
    // and 5; strInner is a row just drawn over its full width.
    const QString strInner = "2 2 2 2 2 2 2";
    QTest::newRow("border lines 5 x 7")
        << CMatrixCall().Kind(kBorderLines).Size(5, 7).Bands(1, 2).Direction() << 6
        << FrameList{{0, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
                     {1, strInner + " 1 0 0 0 0 0 1 1 0 0 0 0 0 1 1 0 0 0 0 0 1 " + strInner},
                     {2, strOuter + " " + strInner + " 1 1 0 0 0 1 1 " + strInner + " " + strOuter}};
    // This plays the row above backwards, so the empty picture comes last.
    QTest::newRow("border lines outwards")
        << CMatrixCall().Kind(kBorderLines).Size(5, 7).Bands(1, 2) << 6
        << FrameList{{5, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"}};

    // The beam points up in frame 0: the middle column is lit both ways.
    QTest::newRow("headlight frame 0") << CMatrixCall().Kind(kHeadlight).Size(3, 3).HalfAngle(0.3f) << 20
                                       << FrameList{{0, "0 1 0 0 1 0 0 1 0"}};
    // A quarter turn later (clockwise while the direction is clear) the
    // beams lie along the middle row.
    QTest::newRow("headlight frame 10") << CMatrixCall().Kind(kHeadlight).Size(3, 3).HalfAngle(0.3f) << 20
                                        << FrameList{{10, "0 0 0 1 1 1 0 0 0"}};
    // Each frame turns the beam by 9 degrees, and 20 frames make the half turn after which a beam
    // lit both ways repeats. With the direction set, frame f shows cursor 19 - f: frame 19 is
    // upright, 14 is at 5 x 9 = 45 degrees and 4 at 135.
    QTest::newRow("headlight anticlockwise")
        << CMatrixCall().Kind(kHeadlight).Size(3, 3).HalfAngle(0.3f).Direction() << 20
        << FrameList{{19, "0 1 0 0 1 0 0 1 0"}, {14, "0 0 1 0 1 0 1 0 0"}, {4, "1 0 0 0 1 0 0 0 1"}};
    QTest::newRow("headlight clockwise") << CMatrixCall().Kind(kHeadlight).Size(3, 3).HalfAngle(0.3f) << 20
                                         << FrameList{{5, "0 0 1 0 1 0 1 0 0"}};
}

void TestMatrixFrames::frames()
{
    QFETCH(CMatrixCall, args);
    QFETCH(int, frameCount);
    QFETCH(FrameList, expected);
    const QList<RgbwColor> colours = TestColours(10);
    CMatrixFrames frames;
    // A wrong count ends the test here, before a frame that does not exist is read below.
    QCOMPARE(BuildMatrix(frames, args, colours), frameCount);
    QCOMPARE(frames.FrameCount(), frameCount);
    QCOMPARE(frames.Rows(), args.nRows);
    QCOMPARE(frames.Columns(), args.nColumns);
    for (const auto &[nFrame, strCells] : expected) {
        const QString strMismatch = FrameMismatch(frames.Frame(nFrame), frames.PixelCount(), strCells, colours);
        QVERIFY2(strMismatch.isEmpty(), qPrintable(QStringLiteral("frame %1: %2").arg(nFrame).arg(strMismatch)));
    }
}

void TestMatrixFrames::frameCounts_data()
{
    QTest::addColumn<CMatrixCall>("args");
    QTest::addColumn<int>("frameCount");
    // Size 3, number 4, step 2. Each row changes a copy, so this base stays the same for them.
    const CMatrixCall a = CMatrixCall().Size(5, 7).Bands(3, 4, 2);
    // number x size / step
    QTest::newRow("circles") << CMatrixCall(a).Kind(kCircles) << 6;
    QTest::newRow("circles come-back") << CMatrixCall(a).Kind(kCircles).ComeBack() << 12;
    // 1 x 1 / 2 is 0, and circles have no minimum.
    QTest::newRow("circles, nothing to show") << CMatrixCall(a).Kind(kCircles).Bands(1, 1, 2) << 0;
    QTest::newRow("rhombus") << CMatrixCall(a).Kind(kRhombus) << 6;
    QTest::newRow("rhombus come-back") << CMatrixCall(a).Kind(kRhombus).ComeBack() << 12;
    // (size + 6 x travel) / step; never mirrored
    QTest::newRow("fountain across") << CMatrixCall(a).Kind(kFountain) << 22;
    // The travel is now the 5 rows: (3 + 30) / 2 = 16.5, cut to 16.
    QTest::newRow("fountain down") << CMatrixCall(a).Kind(kFountain).Vertical() << 16;
    QTest::newRow("fountain ignores come-back") << CMatrixCall(a).Kind(kFountain).ComeBack() << 22;
    QTest::newRow("headlight") << CMatrixCall(a).Kind(kHeadlight) << 20;
    QTest::newRow("headlight come-back") << CMatrixCall(a).Kind(kHeadlight).ComeBack() << 40;
    // number x size + m / 2 (+1 for odd m), m the larger side
    QTest::newRow("border lines, odd side") << CMatrixCall(a).Kind(kBorderLines) << 16;
    // 12 + 8 / 2 = 16, the same as 12 + 3 + 1 for the odd side.
    QTest::newRow("border lines, even side") << CMatrixCall(a).Kind(kBorderLines).Size(8, 3) << 16;
    QTest::newRow("border lines come-back") << CMatrixCall(a).Kind(kBorderLines).ComeBack() << 32;
    // at least 2
    QTest::newRow("rainbow") << CMatrixCall(a).Kind(kRainbow) << 6;
    QTest::newRow("rainbow at least 2") << CMatrixCall(a).Kind(kRainbow).Bands(1, 1) << 2;
    // The minimum of 2 applies first and come-back doubles it.
    QTest::newRow("rainbow come-back") << CMatrixCall(a).Kind(kRainbow).Bands(1, 1).ComeBack() << 4;
    QTest::newRow("wave") << CMatrixCall(a).Kind(kWave) << 6;
    QTest::newRow("wave 2") << CMatrixCall(a).Kind(kWave2) << 12;
    QTest::newRow("wave 2 come-back") << CMatrixCall(a).Kind(kWave2).ComeBack() << 24;
}

void TestMatrixFrames::frameCounts()
{
    QFETCH(CMatrixCall, args);
    QFETCH(int, frameCount);
    CMatrixFrames frames;
    QCOMPARE(BuildMatrix(frames, args, TestColours(10)), frameCount);
    QCOMPARE(frames.FrameCount(), frameCount);
}

void TestMatrixFrames::comeBack()
{
    // f = 4: the frames play 0, 1, 2, 3, 3, 2, 1, 0.
    const QList<RgbwColor> colours = TestColours(10);
    const CMatrixCall args = CMatrixCall().Kind(kCircles).Size(4, 5).Bands(2, 2);
    CMatrixFrames once;
    QCOMPARE(BuildMatrix(once, args, colours), 4);
    CMatrixFrames there;
    QCOMPARE(BuildMatrix(there, CMatrixCall(args).ComeBack(), colours), 8);
    const int n = once.PixelCount();
    const int order[8] = {0, 1, 2, 3, 3, 2, 1, 0};
    // The turning frame 3 is played twice, and so is frame 0 when the animation repeats.
    for (int f = 0; f < 8; ++f)
        QCOMPARE(FrameCells(there.Frame(f), n), FrameCells(once.Frame(order[f]), n));
    // Neighbouring frames must differ, or the order above would pass with a still picture.
    for (int f = 1; f < 4; ++f)
        QVERIFY(FrameCells(once.Frame(f), n) != FrameCells(once.Frame(f - 1), n));
}

void TestMatrixFrames::circlesSymmetric()
{
    const QList<RgbwColor> colours = TestColours(10);
    CMatrixFrames odd;
    const int nOdd = BuildMatrix(odd, CMatrixCall().Kind(kCircles).Size(5, 5).Bands(2, 3).Fade(), colours);
    QCOMPARE(nOdd, 6);
    for (int f = 0; f < nOdd; ++f) {
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                const RgbwColor pixel = Pixel(odd, f, r, c);
                QCOMPARE(Pixel(odd, f, 4 - r, c), pixel);
                QCOMPARE(Pixel(odd, f, r, 4 - c), pixel);
                // Swapping row and column mirrors along the diagonal; with the two checks above
                // this covers the symmetries of the square.
                QCOMPARE(Pixel(odd, f, c, r), pixel);
            }
        }
    }
    CMatrixFrames even;
    const int nEven = BuildMatrix(even, CMatrixCall().Kind(kCircles).Size(4, 4).Bands(2, 3).Fade(), colours);
    for (int f = 0; f < nEven; ++f) {
        // On an even side the centre lies between four cells, which are equally far from it and
        // must match.
        const RgbwColor middle = Pixel(even, f, 1, 1);
        QCOMPARE(Pixel(even, f, 1, 2), middle);
        QCOMPARE(Pixel(even, f, 2, 1), middle);
        QCOMPARE(Pixel(even, f, 2, 2), middle);
    }
}

void TestMatrixFrames::headlightCentre_data()
{
    QTest::addColumn<bool>("fade");
    QTest::addColumn<RgbwColor>("centre");
    // The centre pixel lies on the axis of the beam in whatever direction it points, so its colour
    // must stay the same through the turn and the way back.
    QTest::newRow("plain") << false << TestColours(2).at(1);
    QTest::newRow("fade: half way") << true << RgbwColor{15, 11, 247, 0};
}

void TestMatrixFrames::headlightCentre()
{
    QFETCH(bool, fade);
    QFETCH(RgbwColor, centre);
    CMatrixFrames frames;
    const int n = BuildMatrix(frames, CMatrixCall().Kind(kHeadlight).Size(5, 5).HalfAngle(0.2f).Fade(fade).ComeBack(),
                              TestColours(10));
    QCOMPARE(n, 40);
    for (int f = 0; f < n; ++f)
        QCOMPARE(Pixel(frames, f, 2, 2), centre);
}

void TestMatrixFrames::headlightBeamOnDiagonal()
{
    // At cursor 5 the beams lie on the diagonals; the cosine of the angle
    // to the axis rounds to just past 1 there and must still count as on
    // the axis. Size 2 on 9 x 9 as the generator passes it.
    const QList<RgbwColor> colours = TestColours(10);
    // The product is taken in double and cast afterwards, as the generator does it: 6.283 / 18 =
    // 0.349. Another order of rounding could miss the case.
    const float fHalfAngle = float(2 * 3.14159265358979) / (2 * 9);
    CMatrixFrames frames;
    QCOMPARE(BuildMatrix(frames, CMatrixCall().Kind(kHeadlight).Size(9, 9).HalfAngle(fHalfAngle), colours), 20);
    // Row 0 is at the top, so a smaller row is further up. k = 4 reaches the corners of the 9 x 9
    // matrix.
    for (int k = 1; k <= 4; ++k) {
        QCOMPARE(Pixel(frames, 5, 4 - k, 4 + k), colours.at(1)); // upper right
        QCOMPARE(Pixel(frames, 5, 4 + k, 4 - k), colours.at(1)); // lower left
        QCOMPARE(Pixel(frames, 5, 4 - k, 4 - k), colours.at(0)); // the other diagonal is dark
    }
}

void TestMatrixFrames::fountainTail_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("tail");
    // Entry k is the colour of a source pixel k frames after its drop, so the list has tail + 1
    // entries, from C1 down to C0.
    QTest::addColumn<QList<RgbwColor>>("fades");
    const QList<RgbwColor> colours = TestColours(2);
    // Tail 3: C1, then 2/3 and 1/3 of the way from C0 to C1, then C0.
    const QList<RgbwColor> three{colours.at(1), RgbwColor{16, 14, 246, 0}, RgbwColor{13, 7, 248, 0}, colours.at(0)};
    QTest::newRow("tail 1, across") << false << 1 << QList<RgbwColor>{colours.at(1), colours.at(0)};
    QTest::newRow("tail 1, down") << true << 1 << QList<RgbwColor>{colours.at(1), colours.at(0)};
    QTest::newRow("tail 3, across") << false << 3 << three;
    QTest::newRow("tail 3, down") << true << 3 << three;
}

void TestMatrixFrames::fountainTail()
{
    QFETCH(bool, vertical);
    QFETCH(int, tail);
    QFETCH(QList<RgbwColor>, fades);
    const QList<RgbwColor> colours = TestColours(2);
    const int nRows = 4;
    const int nColumns = 6;
    CMatrixFrames frames;
    const int f = BuildMatrix(
        frames, CMatrixCall().Kind(kFountain).Size(nRows, nColumns).Bands(tail, 1).Vertical(vertical), colours);
    const int nTravel = vertical ? nRows : nColumns;
    // Tail 3 gives 3 + 36 = 39 frames across and 3 + 24 = 27 down.
    QCOMPARE(f, tail + 6 * nTravel);
    const int nLine = vertical ? nColumns : nRows;
    // Reads cell s of the line where drops start: the top row when vertical, otherwise the left
    // column.
    auto source = [&](int nFrame, int s) {
        return vertical ? Pixel(frames, nFrame, 0, s) : Pixel(frames, nFrame, s, 0);
    };

    // Frame 0: one drop of C1 on the source line, C0 everywhere else.
    int nDrops = 0;
    // The position is random, so only the number of drops is checked, not the place.
    for (int s = 0; s < nLine; ++s)
        nDrops += source(0, s) == colours.at(1) ? 1 : 0;
    QCOMPARE(nDrops, 1);

    // Away from the source line every pixel moves one step a frame.
    for (int c = 1; c < f; ++c) {
        for (int r = 0; r < nRows; ++r) {
            for (int j = 0; j < nColumns; ++j) {
                // The source line is left out because it has no cell before it to copy from; new
                // drops appear there.
                if (vertical ? r == 0 : j == 0)
                    continue;
                QCOMPARE(Pixel(frames, c, r, j),
                         vertical ? Pixel(frames, c - 1, r - 1, j) : Pixel(frames, c - 1, r, j - 1));
            }
        }
    }

    // The last new drop falls in frame f - rows - size - 1; after it each
    // source pixel runs down its tail to C0.
    const int nLast = f - nRows - tail - 1;
    int nDrop = -1;
    for (int s = 0; s < nLine; ++s) {
        if (source(nLast, s) == colours.at(1))
            nDrop = s;
    }
    QVERIFY(nDrop >= 0);
    // Starts at 1, because entry 0 is the drop itself, found above.
    for (int k = 1; k < fades.size(); ++k)
        QCOMPARE(source(nLast + k, nDrop), fades.at(k));
    // In the last frame no tail may be left on the source line.
    for (int s = 0; s < nLine; ++s)
        QCOMPARE(source(f - 1, s), colours.at(0));
}

void TestMatrixFrames::fountainPosition_data()
{
    QTest::addColumn<int>("draw");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("position");
    QTest::newRow("lowest") << 0 << 8 << 0;
    // The result is an index into a line of n cells, so even the highest draw must give n - 1 and
    // not n, which would lie outside the line.
    QTest::newRow("highest folds onto the last") << 32767 << 8 << 7;
    QTest::newRow("last slot before the fold") << 29127 << 8 << 7;
    QTest::newRow("just below the last slot") << 25485 << 8 << 6;
    // A line of one cell has only index 0, whatever the draw.
    QTest::newRow("one pixel") << 32767 << 1 << 0;
}

void TestMatrixFrames::fountainPosition()
{
    QFETCH(int, draw);
    QFETCH(int, n);
    QFETCH(int, position);
    // The draw is passed in, so the limits can be tested without waiting for the random source to
    // reach them.
    QCOMPARE(CMatrixFrames::RandomPosition(draw, n), position);
}

// This defines main, so each test file becomes a program of its own; it runs without a GUI
// application.
QTEST_GUILESS_MAIN(TestMatrixFrames)
#include "tst_matrixframes.moc"
