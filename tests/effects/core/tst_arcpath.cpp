/*
 * Checks how CArcPath turns the points of a CPanTiltEffect record into a closed ring of samples,
 * along straight lines or arcs, and how it edits points. A test fills a record, attaches a path
 * and reads the samples back from the same record, which the path reaches through a plain pointer.
 * Segment i starts at sample i * samplesPerSegment and stops short of the next point, which opens
 * the next segment; the sample indices below rest on this. Attach samples at once, while AddPoint
 * and RemovePoint leave zeros until Resample runs.
 */
#include <QTest>
#include <cmath>

#include "effects/core/arcpath.h"
#include "effects/core/effectrandom.h"
#include "effects/core/pantilteffect.h"

namespace {

using Points = QList<QPoint>;

// Pairs the two coordinate lists; samplesY must be at least as long as samplesX.
Points Samples(const CPanTiltEffect &effect)
{
    Points points;
    for (int i = 0; i < effect.samplesX.size(); ++i)
        points.append(QPoint(effect.samplesX.at(i), effect.samplesY.at(i)));
    return points;
}

// A record holding the points, sampled as the kind.
void SetFigure(CPanTiltEffect &effect, const Points &points, int nFigure, int nPerSegment)
{
    effect.pointsX.clear();
    effect.pointsY.clear();
    for (const QPoint &p : points) {
        effect.pointsX.append(p.x());
        effect.pointsY.append(p.y());
    }
    // Keeps the count equal to the list lengths. Nothing is sampled here: that waits for Attach or
    // Resample.
    effect.pointCount = static_cast<int>(points.size());
    effect.figure = nFigure;
    effect.samplesPerSegment = nPerSegment;
}

// Takes the centre as doubles, because the middle of the square, 32767.5, is not a whole number.
double Distance(const QPoint &p, double x, double y)
{
    return std::hypot(p.x() - x, p.y() - y);
}

} // namespace

class TestArcPath : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void defaultFigure();
    void twoPointCircle();
    void twoPointLine();
    void defaultCurvesOnCircle();
    void collinearSegmentStraight();
    void sShapeSymmetric();
    void addPoint_data();
    void addPoint();
    void editsLeaveSamplesZero();
    void clampedToSquare();
    void onePoint_data();
    void onePoint();
    void randomPoints_data();
    void randomPoints();
    void geometry();
    void hostileRecords();
};

void TestArcPath::init()
{
    // A fixed seed makes runs repeatable; randomPoints replaces it with its own.
    CEffectRandom::SetSeedSource([] { return 5u; });
}

void TestArcPath::cleanup()
{
    // The seed source is static and outlives a test, so it is reset to an empty function after
    // each one.
    CEffectRandom::SetSeedSource({});
}

void TestArcPath::defaultFigure()
{
    CPanTiltEffect effect(3, true);
    QCOMPARE(effect.typeCode, int(kEffectPanTilt));
    QVERIFY(!effect.IsColorEffect());
    QVERIFY(!effect.IsMatrixEffect());
    QCOMPARE(effect.figure, int(kFigureLines));
    QCOMPARE(effect.stepTime, 1000);
    CArcPath path;
    path.Attach(&effect);
    // The record came without points, so Attach created four, each 21845 from 32767 along one
    // axis: 32767 + 21845 = 54612 and 32767 - 21845 = 10922.
    QCOMPARE(effect.pointsX, (QList<int>{54612, 32767, 10922, 32767}));
    QCOMPARE(effect.pointsY, (QList<int>{32767, 54612, 32767, 10922}));
    QCOMPARE(effect.sampleCount, 8);
    // The half step is truncated towards zero before it is added to the segment's start, so
    // direction matters: 54612 - 10922 = 43690 going down, but 32767 + 10922 = 43689 going up.
    QCOMPARE(Samples(effect), (Points{{54612, 32767},
                                      {43690, 43689},
                                      {32767, 54612},
                                      {21845, 43690},
                                      {10922, 32767},
                                      {21844, 21845},
                                      {32767, 10922},
                                      {43689, 21844}}));
}

void TestArcPath::twoPointCircle()
{
    // The circle whose diameter joins the points, counter-clockwise from
    // point 0 (y up): from the left point down, right, up.
    CPanTiltEffect effect(1, false);
    SetFigure(effect, {{20000, 30000}, {40000, 30000}}, kFigureCurves, 4);
    CArcPath path;
    path.Attach(&effect);
    const Points samples = Samples(effect);
    // Two points make two segments, there and back, of 4 samples each, so neighbours are 45
    // degrees apart and samples 2 and 6 are the lowest and highest.
    QCOMPARE(samples.size(), 8);
    QCOMPARE(samples.at(0), QPoint(20000, 30000));
    QVERIFY(Distance(samples.at(4), 40000, 30000) <= 1.5);
    QVERIFY(samples.at(2).y() < 30000);
    QVERIFY(samples.at(6).y() > 30000);
    // The tolerance covers the rounding of both coordinates to whole numbers.
    for (const QPoint &p : samples)
        QVERIFY(std::fabs(Distance(p, 30000, 30000) - 10000) <= 2);
}

void TestArcPath::twoPointLine()
{
    // Straight segments: there and back.
    CPanTiltEffect effect(1, false);
    SetFigure(effect, {{20000, 30000}, {40000, 30000}}, kFigureLines, 4);
    CArcPath path;
    path.Attach(&effect);
    // The step is 20000 / 4 = 5000. Neither end point appears twice, since a segment leaves its
    // end to the next one.
    QCOMPARE(Samples(effect), (Points{{20000, 30000},
                                      {25000, 30000},
                                      {30000, 30000},
                                      {35000, 30000},
                                      {40000, 30000},
                                      {35000, 30000},
                                      {30000, 30000},
                                      {25000, 30000}}));
}

void TestArcPath::defaultCurvesOnCircle()
{
    CPanTiltEffect effect(1, false);
    effect.figure = kFigureCurves;
    effect.samplesPerSegment = 6;
    CArcPath path;
    path.Attach(&effect);
    QCOMPARE(effect.pointsX.size(), 4);
    const Points samples = Samples(effect);
    QCOMPARE(samples.size(), 24);
    // Lies below the first angle, which is close to 0, so the first comparison passes.
    double dPrevious = -1.0;
    for (int i = 0; i < samples.size(); ++i) {
        const QPoint &p = samples.at(i);
        QVERIFY2(std::fabs(Distance(p, 32767.5, 32767.5) - 21845) <= 4, qPrintable(QString::number(i)));
        // Counter-clockwise: the angle grows round the ring.
        double a = std::atan2(p.y() - 32767.5, p.x() - 32767.5);
        // Brings the lower half of the ring from negative angles to pi .. 2 pi. The margin is
        // needed for sample 0: its y of 32767 is half a unit under the centre, and its tiny
        // negative angle must not jump to nearly 2 pi.
        if (a < -0.01)
            a += 2 * M_PI;
        QVERIFY(a > dPrevious);
        dPrevious = a;
    }
}

void TestArcPath::collinearSegmentStraight()
{
    // Points 0 to 3 on one line: both triples of segment 1 -> 2 are
    // collinear, so it is sampled straight; the others curve.
    CPanTiltEffect effect(1, false);
    SetFigure(effect, {{10000, 10000}, {20000, 20000}, {30000, 30000}, {40000, 40000}, {10000, 50000}}, kFigureCurves,
              4);
    CArcPath path;
    path.Attach(&effect);
    const Points samples = Samples(effect);
    // Samples 4 to 7 belong to segment 1, in steps of 10000 / 4 = 2500.
    QCOMPARE(samples.mid(4, 4), (Points{{20000, 20000}, {22500, 22500}, {25000, 25000}, {27500, 27500}}));
    // The closing segment from (10000, 50000) to the first point bends.
    bool bBent = false;
    // Segment 4 starts at sample 16, which is the point itself. Both its ends have x = 10000, so a
    // straight run would keep that x in samples 17 to 19.
    for (int i = 17; i < 20; ++i)
        bBent = bBent || samples.at(i).x() != 10000;
    QVERIFY(bBent);
}

void TestArcPath::sShapeSymmetric()
{
    // A clockwise turn at B and a counter-clockwise one at C: segment B -> C
    // is an S, its halves turned by 180 degrees about the chord's middle.
    const QPoint b(25000, 40000);
    const QPoint c(40000, 20000);
    CPanTiltEffect effect(1, false);
    SetFigure(effect, {{10000, 30000}, b, c, {55000, 30000}}, kFigureCurves, 6);
    CArcPath path;
    path.Attach(&effect);
    const Points samples = Samples(effect);
    const QPoint g = CArcPath::Midpoint(b, c);
    // Sample 6 opens segment B -> C. It may be off by a rounding error, as arc samples are
    // calculated from a circle.
    QVERIFY((samples.at(6) - b).manhattanLength() <= 2);
    // Pairs samples 7 with 11 and 8 with 10, counted inwards from both ends of the segment. A half
    // turn about the middle (32500, 30000) means that each pair adds up to (65000, 60000).
    for (int j = 1; j < 3; ++j) {
        const QPoint first = samples.at(6 + j);
        const QPoint second = samples.at(12 - j);
        QCOMPARE(first + second, 2 * g);
        // Off the chord: a curve, not a line.
        QVERIFY(first != b + (c - b) * j / 6);
    }
    // The middle sample, which neither half writes, is the average of its
    // neighbours.
    QCOMPARE(samples.at(9), (samples.at(8) + samples.at(10)) / 2);
}

void TestArcPath::addPoint_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<QPoint>("added");
    QTest::addColumn<int>("index");
    const Points two{{10000, 10000}, {20000, 10000}};
    // Both points are 5000 away; on a tie the first one wins and the new point goes in behind it.
    QTest::newRow("equal distance: after the first") << two << QPoint(15000, 10000) << 1;
    QTest::newRow("nearer the second") << two << QPoint(19000, 12000) << 2;
    // Less than 512 apart in both axes counts as no distance.
    QTest::newRow("close points: after the first")
        << Points{{10000, 10000}, {10300, 10100}} << QPoint(10250, 10050) << 1;
    // The nearest point is the last one, so the new point is appended at index 3 and does not wrap
    // round to the front.
    QTest::newRow("after the last point")
        << Points{{10000, 10000}, {20000, 10000}, {30000, 10000}} << QPoint(31000, 9000) << 3;
    QTest::newRow("into an empty figure") << Points{} << QPoint(500, 600) << 0;
}

void TestArcPath::addPoint()
{
    QFETCH(Points, points);
    QFETCH(QPoint, added);
    QFETCH(int, index);
    CPanTiltEffect effect(1, false);
    SetFigure(effect, points, kFigureLines, 2);
    CArcPath path;
    // Set directly, because Attach would fill the empty figure with default points before AddPoint
    // sees it.
    path.effect = &effect;
    QCOMPARE(path.AddPoint(added.x(), added.y()), index);
    QCOMPARE(effect.pointCount, points.size() + 1);
    QCOMPARE(effect.pointsX.at(index), added.x());
    QCOMPARE(effect.pointsY.at(index), added.y());
}

void TestArcPath::editsLeaveSamplesZero()
{
    CPanTiltEffect effect(1, false);
    CArcPath path;
    path.Attach(&effect);
    // Default points 0 and 1 are equally far from (40000, 40000), 14612 on one axis and 7233 on
    // the other, so the new point follows point 0.
    QCOMPARE(path.AddPoint(40000, 40000), 1);
    // Five points with 2 samples each: the lists already have their new size, though the values
    // are zeros until Resample.
    QCOMPARE(effect.sampleCount, 10);
    QCOMPARE(Samples(effect), Points(10, QPoint(0, 0)));
    path.Resample();
    // Sample 2 is the start of segment 1, the point just added.
    QCOMPARE(effect.samplesX.at(2), 40000);
    // Removing point 1 answers 0, the index before it.
    QCOMPARE(path.RemovePoint(1), 0);
    QCOMPARE(effect.pointCount, 4);
    QCOMPARE(effect.sampleCount, 8);
    QCOMPARE(Samples(effect), Points(8, QPoint(0, 0)));
    // An index outside the points changes nothing.
    path.Resample();
    // Valid indices are 0 to 3 here. A refused removal must not clear the samples either, which
    // the check of samplesX shows.
    QCOMPARE(path.RemovePoint(4), -1);
    QCOMPARE(path.RemovePoint(-1), -1);
    QCOMPARE(effect.pointCount, 4);
    QCOMPARE(effect.samplesX.at(0), 54612);
    // Without a record nothing happens.
    CArcPath idle;
    // These calls must return without touching the missing record.
    QCOMPARE(idle.AddPoint(1, 2), -1);
    QCOMPARE(idle.RemovePoint(0), -1);
    idle.Resample();
    idle.Generate();
}

void TestArcPath::clampedToSquare()
{
    // The circle on the square's diagonal leaves the square: its samples
    // stop at the border.
    CPanTiltEffect effect(1, false);
    SetFigure(effect, {{0, 0}, {65535, 65535}}, kFigureCurves, 8);
    CArcPath path;
    path.Attach(&effect);
    bool bOnBorder = false;
    for (const QPoint &p : Samples(effect)) {
        QVERIFY(p.x() >= 0 && p.x() <= 65535 && p.y() >= 0 && p.y() <= 65535);
        bOnBorder = bOnBorder || p.x() == 0 || p.x() == 65535 || p.y() == 0 || p.y() == 65535;
    }
    // Without this the range check alone would also pass for a circle that is too small to reach
    // the border.
    QVERIFY(bOnBorder);
    // Straight down and straight right of the centre lie past the square.
    QCOMPARE(effect.samplesY.at(2), 0);
    QCOMPARE(effect.samplesX.at(6), 65535);
}

void TestArcPath::onePoint_data()
{
    QTest::addColumn<int>("figure");
    QTest::newRow("lines") << int(kFigureLines);
    QTest::newRow("curves") << int(kFigureCurves);
}

void TestArcPath::onePoint()
{
    QFETCH(int, figure);
    CPanTiltEffect effect(1, false);
    SetFigure(effect, {{30000, 40000}}, figure, 3);
    CArcPath path;
    path.Attach(&effect);
    // The single segment leads from the point back to itself, so its 3 samples repeat the point,
    // with no circle to calculate.
    QCOMPARE(Samples(effect), Points(3, QPoint(30000, 40000)));
}

void TestArcPath::randomPoints_data()
{
    QTest::addColumn<unsigned int>("seed");
    for (unsigned int nSeed : {0u, 1u, 499u, 999u})
        QTest::addRow("seed %u", nSeed) << nSeed;
}

void TestArcPath::randomPoints()
{
    QFETCH(unsigned int, seed);
    // The lambda copies the seed, so it does not depend on the local variable later.
    CEffectRandom::SetSeedSource([seed] { return seed; });
    CPanTiltEffect effect(1, false);
    effect.figure = kFigureRandom;
    effect.pointCount = 10;
    CArcPath path;
    // The count is 10 but the lists are empty, which makes Attach draw the points.
    path.Attach(&effect);
    QCOMPARE(effect.figure, int(kFigureRandom));
    QCOMPARE(effect.pointsX.size(), 10);
    for (int i = 0; i < 10; ++i) {
        // The limits are those of the default figure, 32767 - 21845 and 32767 + 21845.
        QVERIFY(effect.pointsX.at(i) >= 10922 && effect.pointsX.at(i) <= 54612);
        QVERIFY(effect.pointsY.at(i) >= 10922 && effect.pointsY.at(i) <= 54612);
    }
    // Random figures are sampled straight.
    QCOMPARE(effect.samplesX.at(0), effect.pointsX.at(0));
    // With the default of 2 samples per segment, sample 2 is where segment 1 starts.
    QCOMPARE(effect.samplesX.at(2), effect.pointsX.at(1));
    // Fewer than two points make no figure at all.
    CPanTiltEffect lonely(1, false);
    lonely.pointCount = 1;
    lonely.figure = kFigureCurves;
    path.Attach(&lonely);
    // Both Attach and this direct call must leave the lists empty and the figure kind as it was.
    path.MakeRandom();
    QVERIFY(lonely.pointsX.isEmpty());
    QCOMPARE(lonely.figure, int(kFigureCurves));
}

void TestArcPath::geometry()
{
    // The exact middle is (2.5, 5.5); both halves are cut off.
    QCOMPARE(CArcPath::Midpoint(QPoint(1, 3), QPoint(4, 8)), QPoint(2, 5));
    QCOMPARE(CArcPath::Distance(QPoint(0, 0), QPoint(3, 4)), 5.0);
    // The first point is the centre and the last argument the radius. Radius 0 has no direction
    // and answers 0; other angles run from 0 up to 2 pi, so straight down is 1.5 pi and not -0.5
    // pi.
    QCOMPARE(CArcPath::Angle(QPoint(0, 0), QPoint(5, 5), 0.0), 0.0);
    QVERIFY(std::fabs(CArcPath::Angle(QPoint(0, 0), QPoint(0, -10), 10.0) - 1.5 * M_PI) < 1e-9);
    double m = 7;
    double c = 9;
    // The bisector of a level chord is vertical and has no slope, so the call fails and leaves the
    // outputs alone; the 7 set above shows it.
    QVERIFY(!CArcPath::Bisector(QPoint(0, 5), QPoint(10, 5), m, c));
    QCOMPARE(m, 7.0);
    // The middle is (5, 5) and the slope -1, so the line meets the y axis at 5 + 5 = 10.
    QVERIFY(CArcPath::Bisector(QPoint(0, 0), QPoint(10, 10), m, c));
    QCOMPARE(m, -1.0);
    QCOMPARE(c, 10.0);
    // Counter-clockwise turn: positive radius, centre where the bisectors
    // meet.
    QPoint centre(-1, -1);
    const double r = CArcPath::CircleRadius(QPoint(10, 0), QPoint(0, 10), QPoint(-10, 0), centre);
    QCOMPARE(centre, QPoint(0, 0));
    QCOMPARE(r, 10.0);
    // The same circle walked the other way round turns clockwise, which makes the radius negative.
    QCOMPARE(CArcPath::CircleRadius(QPoint(-10, 0), QPoint(0, 10), QPoint(10, 0), centre), -10.0);
    // A marker value: the two calls that follow get collinear and coincident points, answer 0 and
    // must not write a centre.
    centre = QPoint(-1, -1);
    QCOMPARE(CArcPath::CircleRadius(QPoint(0, 0), QPoint(5, 5), QPoint(10, 10), centre), 0.0);
    QCOMPARE(CArcPath::CircleRadius(QPoint(3, 3), QPoint(3, 3), QPoint(10, 0), centre), 0.0);
    QCOMPARE(centre, QPoint(-1, -1));
    // A radius too short for the chord has no centre; the sign picks the
    // side.
    QVERIFY(!CArcPath::ArcCentre(QPoint(0, 0), QPoint(100, 0), 40.0, centre));
    QVERIFY(!CArcPath::ArcCentre(QPoint(0, 0), QPoint(100, 0), 0.0, centre));
    // Half the chord is 50, so the centre lies sqrt(5000 - 2500) = 50 off it. Going from (100, 0)
    // to (0, 0), a positive radius puts it on the left, at y = -50, and a negative one on the
    // right.
    QVERIFY(CArcPath::ArcCentre(QPoint(100, 0), QPoint(0, 0), 50.0 * std::sqrt(2.0), centre));
    QCOMPARE(centre, QPoint(50, -50));
    QVERIFY(CArcPath::ArcCentre(QPoint(100, 0), QPoint(0, 0), -50.0 * std::sqrt(2.0), centre));
    QCOMPARE(centre, QPoint(50, 50));
}

void TestArcPath::hostileRecords()
{
    CArcPath path;
    // No samples per segment: nothing to sample, nothing read.
    CPanTiltEffect none(1, false);
    none.samplesPerSegment = 0;
    path.Attach(&none);
    QCOMPARE(none.sampleCount, 0);
    QVERIFY(none.samplesX.isEmpty());
    none.samplesPerSegment = -3;
    path.Resample();
    QCOMPARE(none.sampleCount, 0);
    // A count larger than the lists: only the points there are.
    CPanTiltEffect shortLists(1, false);
    SetFigure(shortLists, {{1000, 2000}, {3000, 4000}}, kFigureCurves, 2);
    shortLists.pointCount = 6;
    path.Attach(&shortLists);
    // The sample count follows the claimed 6 points, 6 * 2 = 12, although the lists hold two.
    QCOMPARE(shortLists.sampleCount, 12);
    QCOMPARE(shortLists.samplesX.size(), 12);
    // The insert position comes from the points really present: (3000, 4000) at index 1 is
    // nearest, so the new one gets 2.
    QCOMPARE(path.AddPoint(5000, 5000), 2);
    shortLists.figure = kFigureLines;
    path.Resample();
    QCOMPARE(shortLists.samplesX.at(0), 1000);
    // One point claimed, no lists.
    CPanTiltEffect empty(1, false);
    empty.pointCount = 1;
    empty.figure = kFigureCurves;
    // Bypasses Attach, so that Resample meets the record exactly as it stands.
    path.effect = &empty;
    path.Resample();
    // One claimed point with 2 samples per segment still gives two entries, left at zero.
    QCOMPARE(empty.samplesX, QList<int>(2, 0));
    // Detaches the path, which was declared first and so outlives the records on the stack.
    path.Attach(nullptr);
    QCOMPARE(path.effect, nullptr);
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestArcPath)
#include "tst_arcpath.moc"
