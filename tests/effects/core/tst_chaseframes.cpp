#include <QTest>
#include <algorithm>

#include "effects/core/chaseframes.h"
#include "effects/core/effectrandom.h"
#include "framecalls.h"
#include "framecheck.h"

namespace {

enum eChase
{
    kRainbow,
    kWave,
    kHalfWave,
    kRandom,
    kWagons,
};

// Frame index and its cells, written out (see FrameMismatch).
using FrameList = QList<QPair<int, QString>>;

int CountOf(const RgbwColor *pFrame, int n, const RgbwColor &colour)
{
    return static_cast<int>(std::count(pFrame, pFrame + n, colour));
}

} // namespace

class TestChaseFrames : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void frames_data();
    void frames();
    void randomPicks_data();
    void randomPicks();
    void randomColourCarriesOn();
    void randomPixel_data();
    void randomPixel();
    void nextColourIndex_data();
    void nextColourIndex();
};

void TestChaseFrames::init()
{
    CEffectRandom::SetSeedSource([] { return 417u; });
}

void TestChaseFrames::cleanup()
{
    CEffectRandom::SetSeedSource({});
}

void TestChaseFrames::frames_data()
{
    QTest::addColumn<CChaseCall>("args");
    QTest::addColumn<int>("frameCount");
    QTest::addColumn<FrameList>("expected");

    CChaseCall a;
    a.nKind = kRainbow;
    a.n = 8;
    a.nSize = 2;
    a.nNumber = 3;
    // The cursor-0 frame is stored last while the direction is clear.
    QTest::newRow("rainbow n 8, S 2, N 3")
        << a << 6 << FrameList{{5, "0 0 1 1 2 2 0 0"}, {4, "0 1 1 2 2 0 0 1"}, {0, "2 0 0 1 1 2 2 0"}};
    a.bDirection = true;
    QTest::newRow("rainbow travelling down") << a << 6 << FrameList{{0, "0 0 1 1 2 2 0 0"}, {1, "0 1 1 2 2 0 0 1"}};
    a.bDirection = false;
    a.bLoop = true;
    QTest::newRow("rainbow come-back") << a << 12
                                       << FrameList{
                                              {5, "0 0 1 1 2 2 0 0"}, {6, "0 0 1 1 2 2 0 0"}, {11, "2 0 0 1 1 2 2 0"}};
    a.bLoop = false;
    a.nSize = 4;
    a.bFade = true;
    // Pixel 1: x = 0.25, 0.75 x C0 + 0.25 x C1; pixel 2: half and half.
    QTest::newRow("rainbow fade S 4") << a << 12 << FrameList{{11, "0 12.6.248.0 15.11.247.0 17.16.246.0 1 * * *"}};
    a.nSize = 2;
    a.nStep = 4;
    // S x N / m = 1, at least 2 frames; the step moves two bands a frame.
    a.bFade = false;
    QTest::newRow("rainbow large step") << a << 2 << FrameList{{1, "0 0 1 1 2 2 0 0"}, {0, "2 2 0 0 1 1 2 2"}};

    CChaseCall w;
    w.nKind = kWave;
    w.n = 10;
    w.nSize = 4;
    QTest::newRow("wave n 10, S 4") << w << 14
                                    << FrameList{{0, "0 0 0 0 0 0 0 0 0 0"},
                                                 {2, "1 1 0 0 0 0 0 0 0 0"},
                                                 {5, "0 1 1 1 1 0 0 0 0 0"},
                                                 {13, "0 0 0 0 0 0 0 0 0 1"}};
    w.bDirection = true;
    QTest::newRow("wave travelling down")
        << w << 14 << FrameList{{11, "1 1 0 0 0 0 0 0 0 0"}, {0, "0 0 0 0 0 0 0 0 0 1"}};
    w.bDirection = false;
    w.nStep = 3;
    // The band ends at p = m x cursor, clipped to the row.
    QTest::newRow("wave step 3") << w << 4 << FrameList{{1, "1 1 1 0 0 0 0 0 0 0"}, {3, "0 0 0 0 0 1 1 1 1 0"}};
    w.nStep = 1;
    w.bContinue = true;
    // Wrapping round: n / m frames, the band p .. p + S - 1.
    QTest::newRow("wave continue") << w << 10 << FrameList{{0, "1 1 1 1 0 0 0 0 0 0"}, {8, "1 1 0 0 0 0 0 0 1 1"}};
    w.bContinue = false;
    w.n = 4;
    w.nSize = 1;
    w.bFade = true;
    // A faded band is at least 2 wide: colour 1 at its centre, 0 at its end.
    QTest::newRow("wave fade S 1 acts as S 2")
        << w << 6 << FrameList{{1, "1 0 0 0"}, {2, "0 1 0 0"}, {4, "0 0 0 1"}, {5, "0 0 0 0"}};
    w.nSize = 2;
    QTest::newRow("wave fade S 2") << w << 6
                                   << FrameList{{1, "1 0 0 0"}, {2, "0 1 0 0"}, {4, "0 0 0 1"}, {5, "0 0 0 0"}};
    w.nSize = 4;
    w.n = 8;
    // Centre p - 2: colour 1 there, half-way one pixel off, colour 0 at
    // the band's start.
    QTest::newRow("wave fade S 4") << w << 12 << FrameList{{4, "0 15.11.247.0 1 15.11.247.0 0 0 0 0"}};

    CChaseCall h;
    h.nKind = kHalfWave;
    h.n = 7;
    h.nSize = 1;
    h.nNumber = 3;
    const QString strFrame0 = "0 0 0 1 0 0 0";
    const QString strFrame1 = "0 0 2 1 2 0 0";
    QTest::newRow("half wave on 7") << h << 6 << FrameList{{0, strFrame0},       {1, strFrame1}, {2, "0 1 2 1 2 1 0"},
                                                           {3, "2 1 2 1 2 1 2"}, {4, strFrame1}, {5, strFrame0}};
    h.n = 6;
    h.nSize = 2;
    // Even row: the centre is pixel 3, mirrored at 2c - 1 - q. Runs of two
    // blend from colour 1 to half-way towards colour 2.
    QTest::newRow("half wave on 6, S 2") << h << 5
                                         << FrameList{{0, "0 0 1 1 0 0"},
                                                      {1, "0 25.31.242.1 1 1 25.31.242.1 0"},
                                                      {4, "0 0 1 1 0 0"}};
    h.n = 1;
    QTest::newRow("half wave on 1") << h << 2 << FrameList{{0, "1"}, {1, "1"}};

    CChaseCall g;
    g.nKind = kWagons;
    g.n = 20;
    g.nSize = 2;
    g.nNumber = 2;
    g.nSpacing = 5;
    const QString strWagons0 = "1 1 0 0 0 0 0 0 1 1 1 1 0 0 0 0 0 0 1 1";
    const QString strWagons1 = "0 1 1 0 0 0 0 1 1 0 0 1 1 0 0 0 0 1 1 0";
    QTest::newRow("wagons n 20, Num 2, S 2")
        << g << 10 << FrameList{{0, strWagons0}, {1, strWagons1}, {8, strWagons1}, {9, strWagons0}};
    g.nNumber = 3;
    // The next pair takes the next colour.
    QTest::newRow("wagons, three colours") << g << 10 << FrameList{{0, "1 1 0 0 0 0 0 0 1 1 2 2 0 0 0 0 0 0 2 2"}};
    g.n = 7;
    g.nNumber = 2;
    g.nSpacing = 3;
    g.nSize = 4;
    // A wagon longer than its block fills the block; the mirror is clipped
    // at the row's end.
    QTest::newRow("wagons clipped") << g << 6 << FrameList{{0, "1 1 1 1 1 1 1"}};
}

void TestChaseFrames::frames()
{
    QFETCH(CChaseCall, args);
    QFETCH(int, frameCount);
    QFETCH(FrameList, expected);
    const QList<RgbwColor> colours = TestColours(10);
    CChaseFrames chase;
    QCOMPARE(BuildChase(chase, args, colours), frameCount);
    QCOMPARE(chase.FrameCount(), frameCount);
    QCOMPARE(chase.PixelCount(), args.n);
    for (const auto &[nFrame, strCells] : expected) {
        const QString strMismatch = FrameMismatch(chase.Frame(nFrame), args.n, strCells, colours);
        QVERIFY2(strMismatch.isEmpty(), qPrintable(QStringLiteral("frame %1: %2").arg(nFrame).arg(strMismatch)));
    }
}

void TestChaseFrames::randomPicks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("coloured");
    QTest::newRow("three picks on five") << 3 << 3;
    QTest::newRow("five picks on five") << 5 << 5;
    // Past the row's length the search gives up and a pick recolours.
    QTest::newRow("nine picks on five") << 9 << 5;
}

void TestChaseFrames::randomPicks()
{
    QFETCH(int, size);
    QFETCH(int, coloured);
    const QList<RgbwColor> colours = TestColours(10);
    CChaseFrames chase;
    QCOMPARE(chase.Random(5, size, 8, false, true, true, false, colours), 40);
    for (int f = 0; f < 40; ++f) {
        const RgbwColor *pFrame = chase.Frame(f);
        QCOMPARE(CountOf(pFrame, 5, colours.at(0)), 5 - coloured);
        for (int i = 0; i < 5; ++i)
            QVERIFY(colours.indexOf(pFrame[i]) >= 0);
    }

    // The same seed gives the same frames; the seed source decides.
    CChaseFrames again;
    again.Random(5, size, 8, false, true, true, false, colours);
    for (int f = 0; f < 40; ++f)
        QCOMPARE(FrameCells(again.Frame(f), 5), FrameCells(chase.Frame(f), 5));
}

void TestChaseFrames::randomColourCarriesOn()
{
    // Three picks a frame cycling colours 1, 2: frame 0 takes 1, 2, 1 and
    // frame 1 goes on with 2, 1, 2.
    const QList<RgbwColor> colours = TestColours(3);
    CChaseFrames chase;
    QCOMPARE(chase.Random(6, 3, 3, false, false, false, false, colours), 40);
    QCOMPARE(CountOf(chase.Frame(0), 6, colours.at(1)), 2);
    QCOMPARE(CountOf(chase.Frame(0), 6, colours.at(2)), 1);
    QCOMPARE(CountOf(chase.Frame(1), 6, colours.at(1)), 1);
    QCOMPARE(CountOf(chase.Frame(1), 6, colours.at(2)), 2);
}

void TestChaseFrames::randomPixel_data()
{
    QTest::addColumn<int>("draw");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("pixel");
    QTest::newRow("lowest draw") << 0 << 10 << 0;
    QTest::newRow("highest draw stays inside") << 32767 << 10 << 9;
    QTest::newRow("highest draw, one target") << 32767 << 1 << 0;
    QTest::newRow("middle") << 16384 << 10 << 5;
    QTest::newRow("just below a boundary") << 3276 << 10 << 0;
    QTest::newRow("just past a boundary") << 3277 << 10 << 1;
}

void TestChaseFrames::randomPixel()
{
    QFETCH(int, draw);
    QFETCH(int, n);
    QFETCH(int, pixel);
    QCOMPARE(CChaseFrames::RandomPixel(draw, n), pixel);
}

void TestChaseFrames::nextColourIndex_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("next");
    QTest::newRow("1 of 8") << 1 << 8 << 2;
    QTest::newRow("wraps past the background") << 7 << 8 << 1;
    QTest::newRow("two colours stay on 1") << 1 << 2 << 1;
    QTest::newRow("from the background") << 0 << 8 << 1;
    QTest::newRow("one colour") << 1 << 1 << 1;
}

void TestChaseFrames::nextColourIndex()
{
    QFETCH(int, k);
    QFETCH(int, number);
    QFETCH(int, next);
    QCOMPARE(CChaseFrames::NextColourIndex(k, number), next);
}

QTEST_GUILESS_MAIN(TestChaseFrames)
#include "tst_chaseframes.moc"
