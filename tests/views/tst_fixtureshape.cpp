/*
 * Checks a fixture's drawing object, first as plain data and then as painted pixels. Most tests
 * come in pairs: a _data function lists rows, and the test of the same name runs once per row.
 * Patch builds a show with one fixture from a layout string and points the shared shape at it,
 * Write puts channel levels into the show's work buffer, and ComputeLevelColors turns those levels
 * into the shape's beam lists. The order matters, because Patch zeroes the buffer and replaces the
 * shape. The layout and outline tests need no show and give a local shape a built profile.
 */
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cstring>
#include <memory>

#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/show.h"
#include "profilebuilder.h"
#include "showbuilder.h"
#include "views/fixtureshape.h"

// The drawing object of one fixture: its layout and the colours its work
// levels make, read back from the shape's beam lists after the colour pass.

namespace {

using Levels = QList<QPair<int, int>>; // (channel, level)
using Colours = QList<QColor>;

} // namespace

// QTest runs the private slots in the order they are declared. It takes a slot whose name ends in
// _data as the row source of its partner and does not run it as a test.
class TestFixtureShape : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void shapeKinds_data();
    void shapeKinds();
    void dimmerGreys_data();
    void dimmerGreys();
    void groupColours_data();
    void groupColours();
    void colourDimmer_data();
    void colourDimmer();
    void masterAndBeamOverrides_data();
    void masterAndBeamOverrides();
    void intensityDivisor_data();
    void intensityDivisor();
    void beamIndexPastCountIgnored_data();
    void beamIndexPastCountIgnored();
    void labelChoice_data();
    void labelChoice();
    void paintModes_data();
    void paintModes();
    void noFixtureNoPass();

private:
    // A fresh show with one fixture of that layout at universe 0, address 0,
    // and the shape drawing it.
    CFixture *Patch(const QString &strLayout);
    // Channels not in the list keep the level they had, which the rows with several passes rely
    // on.
    void Write(const Levels &levels);

    // One show serves the whole run. Patch clears it, so a fixture pointer must not be kept from
    // one row to the next.
    std::unique_ptr<CShow> m_pShow;
    // Points to a fixture of m_pShow after Patch, so it is replaced whenever Patch clears the
    // show.
    CFixtureShape m_shape;
};

void TestFixtureShape::initTestCase()
{
    m_pShow = std::make_unique<CShow>();
}

CFixture *TestFixtureShape::Patch(const QString &strLayout)
{
    m_pShow->Clear();
    CShowBuilder builder(*m_pShow);
    // Rows name just the channels they care about. The rest of the universe has to read 0 and not
    // a level left by an earlier row.
    std::memset(m_pShow->WorkBuffer(0), 0, CShow::kUniverseSize);
    CFixture *pFixture = builder.Patch(strLayout, 0, 0);
    // A new shape drops the colours of the row before. In the override tests the result depends on
    // earlier passes, so old state would change the outcome.
    m_shape = CFixtureShape();
    // Cells are 20 x 20 at zoom 1, the size behind the coordinates in the tables below.
    m_shape.Init(pFixture->pProfile->nShapeType, pFixture->nId, pFixture->pProfile, 20, 20);
    // Init takes the ID and the profile but not the fixture. Without this line ComputeLevelColors
    // would return false, as noFixtureNoPass checks.
    m_shape.pFixture = pFixture;
    return pFixture;
}

void TestFixtureShape::Write(const Levels &levels)
{
    // Levels must be 0-255: the cast wraps, so 256 would be stored as 0.
    for (const auto &level : levels)
        m_pShow->WorkBuffer(0)[level.first] = static_cast<unsigned char>(level.second);
}

void TestFixtureShape::layout_data()
{
    QTest::addColumn<QList<QPointF>>("positions"); // beam positions; none = no profile
    QTest::addColumn<bool>("withProfile");
    // The expected length of the beam lists; the next column is the index of the beam whose
    // rectangle and path are checked.
    QTest::addColumn<int>("beams");
    QTest::addColumn<int>("beam");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<qreal>("pathStartX");
    QTest::addColumn<QRect>("bounds");

    // A QRect made from two points includes both corners, so this one is 20 wide and 20 high.
    const QRect cell(QPoint(0, 0), QPoint(19, 19));
    // With no profile, or a profile without positions, the shape still has one beam in one cell,
    // so beam 0 can be read.
    QTest::newRow("no profile") << QList<QPointF>() << false << 1 << 0 << cell << 0.0 << cell;
    QTest::newRow("no beam positions") << QList<QPointF>() << true << 1 << 0 << cell << 0.0 << cell;
    // A single beam goes to the cell at the origin. Taken literally, position (3, 2) would put it
    // at (60, 40).
    QTest::newRow("one beam, wherever it is") << QList<QPointF>{{3.0, 2.0}} << true << 1 << 0 << cell << 0.0 << cell;
    // 1.5 x 20 = 30, so the cell spans 30 to 49 and the bounds grow to hold both cells, 0 to 49.
    QTest::newRow("beam at 1.5 cells") << QList<QPointF>{{0.0, 0.0}, {1.5, 0.0}} << true << 2 << 1
                                       << QRect(QPoint(30, 0), QPoint(49, 19)) << 30.0
                                       << QRect(QPoint(0, 0), QPoint(49, 19));
    // 1.26 x 20 = 25.2, truncated to 25, so the cell ends at 25 + 19 = 44.
    QTest::newRow("second row truncates")
        << QList<QPointF>{{0.0, 0.0}, {0.0, 1.26}} << true << 2 << 1 << QRect(QPoint(0, 25), QPoint(19, 44)) << 0.0
        << QRect(QPoint(0, 0), QPoint(19, 44));
}

void TestFixtureShape::layout()
{
    QFETCH(QList<QPointF>, positions);
    QFETCH(bool, withProfile);
    QFETCH(int, beams);
    QFETCH(int, beam);
    QFETCH(QRect, rect);
    QFETCH(qreal, pathStartX);
    QFETCH(QRect, bounds);

    CProfileBuilder builder;
    builder.Channel(25);
    for (const QPointF &pt : positions)
        builder.BeamAt(float(pt.x()), float(pt.y()));
    // Declared before the shape and so destroyed after it, which keeps the raw pointer given to
    // Init valid.
    std::unique_ptr<CProfile> pProfile = builder.BuildAnalysed();
    CFixtureShape shape;
    shape.Init(0, 7, withProfile ? pProfile.get() : nullptr, 20, 20);
    // The beam lists run in parallel and are indexed by beam number, so their lengths have to
    // agree with nBeamCount.
    QCOMPARE(shape.nBeamCount, beams);
    QCOMPARE(int(shape.beamRects.size()), beams);
    QCOMPARE(int(shape.beamPaths.size()), beams);
    QCOMPARE(int(shape.beamColors.size()), beams);
    QCOMPARE(int(shape.beamColored.size()), beams);
    QCOMPARE(shape.beamRects.at(beam), rect);
    // Element 0 of a painter path is its first point, which shows that the outline moved along
    // with the rectangle.
    QCOMPARE(shape.beamPaths.at(beam).elementAt(0).x, pathStartX);
    QCOMPARE(shape.rcBounds, bounds);
}

void TestFixtureShape::shapeKinds_data()
{
    // Points of a 20 x 20 cell that tell the outlines apart: a corner, a
    // point near it, and one near the left edge's middle.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("corner");     // (1, 1)
    QTest::addColumn<bool>("nearCorner"); // (3, 3)
    QTest::addColumn<bool>("leftMiddle"); // (1.5, 10)
    QTest::newRow("rectangle") << 0 << true << true << true;
    // The circle has its centre at (10, 10) and radius 10: (1, 1) is about 12.7 away and outside,
    // (3, 3) about 9.9 away and just inside.
    QTest::newRow("ellipse") << 1 << false << true << true;
    // The corner is cut deeper than the ellipse's, so (3, 3) is what separates these two outlines.
    QTest::newRow("eight corners") << 2 << false << false << true;
    QTest::newRow("triangle") << 3 << false << false << false;
    QTest::newRow("unknown kind draws a rectangle") << 99 << true << true << true;
}

void TestFixtureShape::shapeKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, corner);
    QFETCH(bool, nearCorner);
    QFETCH(bool, leftMiddle);

    std::unique_ptr<CProfile> pProfile = CProfileBuilder().Channel(25).BeamAt(0, 0).BeamAt(1, 0).BuildAnalysed();
    CFixtureShape shape;
    shape.Init(kind, 0, pProfile.get(), 20, 20);
    // Beam 1 sits one cell to the right: the same outline moved by 20.
    for (int i = 0; i < 2; ++i) {
        const QPainterPath &path = shape.beamPaths.at(i);
        const qreal dx = 20.0 * i;
        QCOMPARE(path.contains(QPointF(dx + 1, 1)), corner);
        QCOMPARE(path.contains(QPointF(dx + 3, 3)), nearCorner);
        QCOMPARE(path.contains(QPointF(dx + 1.5, 10)), leftMiddle);
        // This point is inside whatever the kind. It catches an empty path, which would otherwise
        // satisfy the three false answers of the triangle row.
        QVERIFY(path.contains(QPointF(dx + 10, 12)));
        const QRectF bounds = path.boundingRect();
        // The edges are floating point, and curves are built from Bezier arcs, so they are
        // compared within a tolerance.
        QVERIFY(qAbs(bounds.left() - dx) < 1e-9 && qAbs(bounds.top()) < 1e-9);
        QVERIFY(qAbs(bounds.width() - 20) < 1e-9 && qAbs(bounds.height() - 20) < 1e-9);
    }
}

void TestFixtureShape::dimmerGreys_data()
{
    // A layout lists channels in address order, split by spaces. Braces hold a channel's presets
    // as kind:from-to, so 7{4:0-99,7:100-255} is one channel of type 7 whose levels from 100 up
    // fall in a preset of kind 7.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<Levels>("levels");
    QTest::addColumn<bool>("grey"); // DimmerColor gives a grey
    QTest::addColumn<int>("greyLevel");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("full range at 128") << "7{4:0-255}" << Levels{{0, 128}} << true << 128 << QColor(128, 128, 128);
    QTest::newRow("full range at 0 is black") << "7{4:0-255}" << Levels{{0, 0}} << true << 0 << QColor(0, 0, 0);
    // A preset from 100 to 100 has no width to divide by, so its grey is fixed at 255.
    QTest::newRow("range of one value gives full")
        << "7{4:100-100}" << Levels{{0, 100}} << true << 255 << QColor(255, 255, 255);
    // (105 - 55) x 255 / 100 = 127.5, truncated to 127.
    QTest::newRow("level placed in its range")
        << "7{4:55-155}" << Levels{{0, 105}} << true << 127 << QColor(127, 127, 127);
    // The grey is subtracted as its distance from full: 255 - 128 = 127, so 200 becomes 73, while
    // 100 and 50 would fall below zero and stop at 0. Multiplying instead would give about (100,
    // 50, 25).
    QTest::newRow("dimmer darkens the colour")
        << "25 26 27 7{4:0-255}" << Levels{{0, 200}, {1, 100}, {2, 50}, {3, 128}} << true << 128 << QColor(73, 0, 0);
    // Level 200 lies outside 0-100, so DimmerColor reports no grey and the colour passes
    // unchanged.
    QTest::newRow("level in no preset leaves the colour")
        << "25 26 27 7{4:0-100}" << Levels{{0, 200}, {1, 100}, {2, 50}, {3, 200}} << false << -1
        << QColor(200, 100, 50);
    QTest::newRow("level in a preset of another kind")
        << "25 26 27 7{4:0-99,7:100-255}" << Levels{{0, 200}, {1, 100}, {2, 50}, {3, 150}} << false << -1
        << QColor(200, 100, 50);
    QTest::newRow("no colour and no grey stays black")
        << "7{4:0-99,7:100-255}" << Levels{{0, 150}} << false << -1 << QColor(0, 0, 0);
}

void TestFixtureShape::dimmerGreys()
{
    QFETCH(QString, layout);
    QFETCH(Levels, levels);
    QFETCH(bool, grey);
    QFETCH(int, greyLevel);
    QFETCH(QColor, colour);

    Patch(layout);
    Write(levels);
    // Rows that expect false also expect -1 here, so a DimmerColor that returned false but still
    // wrote a grey would fail.
    int nGrey = -1;
    QCOMPARE(m_shape.DimmerColor(0, false, nGrey), grey);
    QCOMPARE(nGrey, greyLevel);
    // The full pass has to find the same grey by itself and combine it with the colour channels.
    QVERIFY(m_shape.ComputeLevelColors());
    QCOMPARE(m_shape.beamColors.at(0), colour);
}

void TestFixtureShape::groupColours_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<Levels>("levels");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("coloured");

    QTest::newRow("RGB") << "25 26 27" << Levels{{0, 255}, {1, 128}, {2, 0}} << QColor(255, 128, 0) << true;
    // These channels are subtractive: a component is 255 minus its level, so three zeros give
    // white.
    QTest::newRow("CMY at 0 shows white")
        << "28 29 30" << Levels{{0, 0}, {1, 0}, {2, 0}} << QColor(255, 255, 255) << true;
    QTest::newRow("CMY full cyan shows red")
        << "28 29 30" << Levels{{0, 255}, {1, 0}, {2, 0}} << QColor(0, 255, 255) << true;
    // Full white lifts green and blue from 0 to 202, not to 255, while red rises from 200 and ends
    // at 255.
    QTest::newRow("RGB with white adds the white")
        << "25 26 27 31" << Levels{{0, 200}, {1, 0}, {2, 0}, {3, 255}} << QColor(255, 202, 202) << true;
    // A black beam may also be a colour group at zero. The beamColored flag is what tells the two
    // cases apart.
    QTest::newRow("no colour channels: black, uncoloured")
        << "1 2" << Levels{{0, 255}, {1, 255}} << QColor(0, 0, 0) << false;
}

void TestFixtureShape::groupColours()
{
    QFETCH(QString, layout);
    QFETCH(Levels, levels);
    QFETCH(QColor, colour);
    QFETCH(bool, coloured);

    Patch(layout);
    Write(levels);
    QVERIFY(m_shape.ComputeLevelColors());
    QCOMPARE(m_shape.beamColors.at(0), colour);
    QCOMPARE(m_shape.beamColored.at(0), coloured);
}

void TestFixtureShape::colourDimmer_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QColor>("colour");
    // From (0, 0, 255) at level 0 to (255, 128, 0) at level 255.
    QTest::newRow("0: the low colour") << 0 << QColor(0, 0, 255);
    // Exact arithmetic gives 128, 64.25 and 127. The expected blue is one lower, so a change in
    // the order or precision of the calculation can fail this row.
    QTest::newRow("128: the blend, truncated") << 128 << QColor(128, 64, 126);
    QTest::newRow("255: the high colour") << 255 << QColor(255, 128, 0);
}

void TestFixtureShape::colourDimmer()
{
    QFETCH(int, level);
    QFETCH(QColor, colour);

    CFixture *pFixture = Patch(QStringLiteral("32"));
    CProfileChannel *pChannel = pFixture->pProfile->GetModeChannel(0);
    // The layout string gives just the channel type here, so the end colours are set on the
    // patched profile before the first pass.
    pChannel->colorMin = QColor(0, 0, 255);
    pChannel->colorMax = QColor(255, 128, 0);
    Write({{0, level}});
    QCOMPARE(m_shape.ColorDimmerColor(0), colour);
    QVERIFY(m_shape.ComputeLevelColors());
    QCOMPARE(m_shape.beamColors.at(0), colour);
}

void TestFixtureShape::masterAndBeamOverrides_data()
{
    // The bar's master RGB sits at channels 0-2, beam b's RGB at 3 + 3b.
    QTest::addColumn<QList<Levels>>("passes"); // level writes, a colour pass after each
    QTest::addColumn<Colours>("beams");

    const Levels masterRed{{0, 255}, {1, 0}, {2, 0}};
    const Levels masterBlue{{0, 0}, {1, 0}, {2, 255}};
    // Beam 1 starts at channel 3 + 3 x 1 = 6.
    const Levels beam1Green{{6, 0}, {7, 255}, {8, 0}};
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
    QTest::newRow("master colour on every beam") << QList<Levels>{masterRed} << Colours{red, red, red, red};
    QTest::newRow("a later per-beam change shows its colour")
        << QList<Levels>{masterRed, beam1Green} << Colours{red, green, red, red};
    QTest::newRow("the per-beam colour stays while the master holds")
        << QList<Levels>{masterRed, beam1Green, {}, {}} << Colours{red, green, red, red};
    // Beam 1's own channels still hold green here; the newer master change covers them.
    QTest::newRow("a later master change shows the master again")
        << QList<Levels>{masterRed, beam1Green, masterBlue} << Colours{blue, blue, blue, blue};
    // Joining the two lists makes both changes visible to a single pass, so neither counts as the
    // later one.
    QTest::newRow("both in one pass: the master wins")
        << QList<Levels>{masterRed, beam1Green + masterBlue} << Colours{blue, blue, blue, blue};
}

void TestFixtureShape::masterAndBeamOverrides()
{
    QFETCH(QList<Levels>, passes);
    QFETCH(Colours, beams);

    // A number without @ is a channel for the whole bar, and @b ties a channel to beam b.
    Patch(QStringLiteral("beams=4 25 26 27 25@0 26@0 27@0 25@1 26@1 27@1 25@2 26@2 27@2 25@3 26@3 27@3"));
    QCOMPARE(m_shape.nBeamCount, 4);
    for (const Levels &pass : passes) {
        Write(pass);
        // The pass has to run after each write. Merging the writes into one pass would lose the
        // order of the changes.
        QVERIFY(m_shape.ComputeLevelColors());
    }
    QCOMPARE(Colours(m_shape.beamColors), beams);
}

void TestFixtureShape::intensityDivisor_data()
{
    // Works as a percentage: a component becomes value x 100 / divisor, up to 255. Zero and -1
    // must return before the division.
    QTest::addColumn<int>("divisor");
    QTest::addColumn<QColor>("shown");
    const QColor colour(100, 120, 200);
    QTest::newRow("100 leaves the colour") << 100 << colour;
    QTest::newRow("-1 means none") << -1 << colour;
    QTest::newRow("0 means none") << 0 << colour;
    // 100 and 120 become 200 and 240, while 200 x 100 / 50 = 400 is cut to 255.
    QTest::newRow("50 doubles, clamped at full") << 50 << QColor(200, 240, 255);
    QTest::newRow("200 halves") << 200 << QColor(50, 60, 100);
}

void TestFixtureShape::intensityDivisor()
{
    QFETCH(int, divisor);
    QFETCH(QColor, shown);
    QCOMPARE(CFixtureShape::ScaleColor(QColor(100, 120, 200), divisor), shown);
}

void TestFixtureShape::beamIndexPastCountIgnored_data()
{
    // Each byte is one beam index, and with four beams the valid ones are 0 to 3.
    QTest::addColumn<QByteArray>("beams"); // the channel's beam list, as stored
    QTest::addColumn<QList<bool>>("coloured");
    QTest::newRow("index at the count") << QByteArray("\x04", 1) << QList<bool>{false, false, false, false};
    QTest::newRow("index far past the count") << QByteArray("\x07", 1) << QList<bool>{false, false, false, false};
    // As a signed char this byte is -1, so a check against the upper bound alone would let it
    // index before the start of the list.
    QTest::newRow("negative as a signed byte") << QByteArray("\xFF", 1) << QList<bool>{false, false, false, false};
    // 9 is skipped without ending the walk, so the 3 after it still counts.
    QTest::newRow("valid ones still apply") << QByteArray("\x01\x09\x03", 3) << QList<bool>{false, true, false, true};
    QTest::newRow("no list means every beam") << QByteArray() << QList<bool>{true, true, true, true};
}

void TestFixtureShape::beamIndexPastCountIgnored()
{
    QFETCH(QByteArray, beams);
    QFETCH(QList<bool>, coloured);

    CFixture *pFixture = Patch(QStringLiteral("beams=4 25@0 26@0 27@0"));
    CProfileChannel channel;
    channel.baBeams = beams;
    // The flags start at false so that a true read afterwards comes from this call.
    std::fill(m_shape.beamColored.begin(), m_shape.beamColored.end(), false);
    m_shape.ApplyToBeams(&channel, QColor(10, 20, 30), false);
    QCOMPARE(m_shape.beamColored, coloured);

    // The same list left on a profile channel after the profile lost beams:
    // the pass skips it as well.
    pFixture->pProfile->GetModeChannel(0)->baBeams = beams;
    // Channels 1 and 2 still name beam 0, yet most rows expect it uncoloured: the list of channel
    // 0 decides where the group's colour goes.
    QVERIFY(m_shape.ComputeLevelColors());
    QCOMPARE(m_shape.beamColored, coloured);
}

void TestFixtureShape::labelChoice_data()
{
    // The zoom moves the label up in steps at 1 and at 2. The rows at 0.99, 1.0 and 2.0 hold those
    // limits in place.
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fixture");
    QTest::addColumn<int>("label");
    const int none = int(CFixtureShape::ELabel::None);
    const int number = int(CFixtureShape::ELabel::Number);
    const int id = int(CFixtureShape::ELabel::Id);
    const int three = int(CFixtureShape::ELabel::ThreeLines);
    QTest::newRow("zoom 0.5: none") << 0.5 << 0 << true << none;
    QTest::newRow("just below 1: none") << 0.99 << 0 << true << none;
    QTest::newRow("zoom 1: the ID") << 1.0 << 0 << true << id;
    QTest::newRow("zoom 1.5: the ID") << 1.5 << 0 << true << id;
    QTest::newRow("zoom 2: three lines") << 2.0 << 0 << true << three;
    QTest::newRow("zoom 3 ellipse: three lines") << 3.0 << 1 << true << three;
    QTest::newRow("triangle: only the ID") << 2.0 << 3 << true << id;
    QTest::newRow("no fixture: the number") << 2.0 << 0 << false << number;
    QTest::newRow("no fixture zoomed out: none") << 0.5 << 0 << false << none;
}

void TestFixtureShape::labelChoice()
{
    QFETCH(double, zoom);
    QFETCH(int, kind);
    QFETCH(bool, fixture);
    QFETCH(int, label);
    QCOMPARE(int(CFixtureShape::ChooseLabel(zoom, kind, fixture)), label);
}

void TestFixtureShape::paintModes_data()
{
    // A two-beam fixture drawn at zoom 3 from (0, 0): beam 0 covers pixels
    // 0-59, beam 1 pixels 60-119. Three points are read in each picture.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QColor>>("colours");
    const QColor white(255, 255, 255), green(0, 160, 0), grey(100, 100, 100);
    // The first point is near the left edge of beam 0, where the highlight shows beside the inset
    // picture. The other two are the cell centres.
    const QList<QPoint> centres{{4, 30}, {30, 30}, {90, 30}};
    QTest::newRow("picture: selected cell highlighted, picture inset")
        << "picture" << centres << QList<QColor>{QColor(250, 232, 151), green, green};
    QTest::newRow("grey") << "grey" << centres << QList<QColor>{grey, grey, grey};
    QTest::newRow("grey with beam 1 lit") << "cellWithBeam" << centres << QList<QColor>{grey, grey, white};
    QTest::newRow("labels fill the stored colours")
        << "labels" << QList<QPoint>{{4, 56}, {56, 4}, {90, 30}}
        << QList<QColor>{QColor(10, 20, 30), QColor(10, 20, 30), QColor(40, 50, 60)};
    // Level 100 with divisor 50 gives 100 x 100 / 50 = 200 red. Beam 1 has no channel and stays
    // black, and (1, 1) lies on the outline.
    QTest::newRow("levels: selected beam outlined, colours scaled")
        << "levels" << QList<QPoint>{{1, 1}, {30, 30}, {90, 30}}
        << QList<QColor>{QColor(229, 121, 72), QColor(200, 0, 0), QColor(0, 0, 0)};
}

void TestFixtureShape::paintModes()
{
    QFETCH(QString, mode);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QColor>, colours);

    CFixture *pFixture = Patch(QStringLiteral("beams=2 25@0 26@0 27@0"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(0, 160, 0));
    pFixture->pProfile->pixPicture = picture;
    Write({{0, 100}});
    const CBeamMask mask{true, false};
    QImage image(140, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter has its own block so that it has ended before pixels are read from the
        // image.
        QPainter painter(&image);
        if (mode == QLatin1String("picture")) {
            m_shape.PaintPicture(painter, QPoint(0, 0), 3.0, mask);
        } else if (mode == QLatin1String("grey")) {
            m_shape.PaintGrey(painter, QPoint(0, 0), 3.0);
        } else if (mode == QLatin1String("cellWithBeam")) {
            m_shape.PaintCellWithBeam(painter, QPoint(0, 0), 3.0, 7); // no such beam: grey only
            // The call before left both cells grey, so the white read at beam 1 comes from this
            // one.
            m_shape.PaintCellWithBeam(painter, QPoint(0, 0), 3.0, 1);
        } else if (mode == QLatin1String("labels")) {
            // These colours differ from what level 100 would give, so a colour pass made while
            // painting labels would show.
            m_shape.beamColors = {QColor(10, 20, 30), QColor(40, 50, 60)};
            m_shape.PaintLabels(painter, QPoint(0, 0), 3.0);
        } else {
            // No ComputeLevelColors call comes before this, so PaintLevels has to bring the
            // colours up to date itself.
            m_shape.PaintLevels(painter, QPoint(0, 0), 3.0, mask, 50);
        }
    }
    for (int i = 0; i < points.size(); ++i)
        QCOMPARE(image.pixelColor(points[i]), colours[i]);
}

void TestFixtureShape::noFixtureNoPass()
{
    CFixtureShape shape;
    shape.Init(0, 3, nullptr, 20, 20);
    QVERIFY(!shape.ComputeLevelColors());
    // With no pass done, the beam still has the plain cell colour.
    QCOMPARE(shape.beamColors.at(0), CFixtureShape::kCellColor);
    // Painting levels without a fixture draws nothing.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        shape.PaintLevels(painter, QPoint(5, 5), 1.0, CBeamMask{true}, -1);
    }
    // Drawn from (5, 5) at zoom 1 the cell would cover 5 to 24, so this is its middle.
    QCOMPARE(image.pixelColor(15, 15), QColor(Qt::white));
}

QTEST_MAIN(TestFixtureShape)
#include "tst_fixtureshape.moc"
