/*
 * Keeps a closed ring of control points and turns it into the pan and tilt samples of the attached
 * record. Points come from the record itself, from a default figure or from AddPoint; Resample
 * then empties the sample lists and fills them along straight lines or arcs, as the record's
 * figure says. AddPoint and RemovePoint only zero the samples, so Resample has to follow them.
 * Points, counts and samples live in the record, which this class points to but does not own. The
 * curve code builds on the static geometry functions, whose centres and midpoints are truncated to
 * whole coordinates.
 */
#include "effects/core/arcpath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "effects/core/pantilteffect.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// trunc(v) as an int; NaN gives 0, values past the int range stop there.
int Trunc(double v)
{
    if (!(v == v))
        return 0;
    // Clamped while still a double, because casting a double outside the int range is undefined.
    return static_cast<int>(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

} // namespace

// ---- Geometry

QPoint CArcPath::Midpoint(const QPoint &p, const QPoint &q)
{
    // The difference is taken in double so that distant points cannot overflow. Halves truncate
    // toward zero: 0 and 5 give 2.
    return QPoint(Trunc(q.x() + (double(p.x()) - q.x()) * 0.5), Trunc(q.y() + (double(p.y()) - q.y()) * 0.5));
}

double CArcPath::Distance(const QPoint &p, const QPoint &q)
{
    const double dx = double(q.x()) - p.x();
    const double dy = double(q.y()) - p.y();
    return std::sqrt(dx * dx + dy * dy);
}

double CArcPath::Angle(const QPoint &centre, const QPoint &p, double dRadius)
{
    if (dRadius == 0.0)
        return 0.0;
    // The centre is truncated to integers, so the quotient can pass 1 slightly; without the clamp
    // acos would return NaN. acos covers only the upper half circle, so a point below the centre
    // is mirrored: straight below, a is pi/2 and the result 3 pi/2.
    const double c = std::clamp((double(p.x()) - centre.x()) / dRadius, -1.0, 1.0);
    const double a = std::acos(c);
    return p.y() >= centre.y() ? a : kTwoPi - a;
}

bool CArcPath::Bisector(const QPoint &p, const QPoint &q, double &m, double &c)
{
    if (p.y() == q.y())
        return false;
    // The slope is the negative reciprocal of pq's own. For (0, 0) and (10, 10) m is -1 and,
    // through the midpoint (5, 5), c is 10. A horizontal pq has a vertical bisector, which has no
    // such form.
    m = (double(q.x()) - p.x()) / (double(p.y()) - q.y());
    const QPoint mid = Midpoint(p, q);
    c = mid.y() - m * mid.x();
    return true;
}

double CArcPath::CircleRadius(const QPoint &p, const QPoint &q, const QPoint &r, QPoint &centre)
{
    if (p == q)
        return 0.0;
    // Twice the signed area of the triangle, positive for a counter-clockwise turn. It is also 0
    // when r equals p or q, so those pairs need no test of their own.
    const double dCross =
        (double(q.x()) - p.x()) * (double(r.y()) - p.y()) - (double(q.y()) - p.y()) * (double(r.x()) - p.x());
    if (dCross == 0.0)
        return 0.0;
    // The centre where two perpendicular bisectors meet; each later pair
    // that meets overrides the earlier.
    bool bFound = false;
    QPoint found;
    auto meet = [&](const QPoint &a1, const QPoint &b1, const QPoint &a2, const QPoint &b2) {
        double m1 = 0;
        double c1 = 0;
        double m2 = 0;
        double c2 = 0;
        // A proper triangle has at most one horizontal side, so a pair of usable bisectors
        // remains. Equal slopes would divide by zero below.
        if (!Bisector(a1, b1, m1, c1) || !Bisector(a2, b2, m2, c2) || m1 == m2)
            return;
        const int x = Trunc((c2 - c1) / (m1 - m2));
        found = QPoint(x, Trunc(c1 + m1 * x));
        bFound = true;
    };
    meet(p, q, q, r);
    meet(p, q, p, r);
    meet(q, r, p, r);
    if (!bFound)
        return 0.0;
    centre = found;
    return (dCross > 0.0 ? 1.0 : -1.0) * Distance(centre, p);
}

bool CArcPath::ArcCentre(const QPoint &p, const QPoint &q, double dRadius, QPoint &centre)
{
    if (dRadius == 0.0)
        return false;
    const QPoint mid = Midpoint(p, q);
    const double d = Distance(p, q);
    // Squared distance from the chord's middle to the centre, by Pythagoras: radius 5 and chord 6
    // give 25 - 9 = 16, so k is 4. A radius of exactly half the chord gives 0 and is refused too.
    const double h = dRadius * dRadius - d * d / 4.0;
    if (!(h > 0.0))
        return false; // the radius is too short for the chord
    const double k = std::sqrt(h);
    double m = 0;
    double c = 0;
    if (Bisector(p, q, m, c)) {
        // A step of k along the bisector, to the side the sign chooses.
        double dDelta = std::fabs(k * std::cos(std::atan(m)));
        // Together the two sign changes put the centre to the left of the direction p to q for a
        // positive radius and to the right for a negative one. From (0, 0) to (10, 10) with a
        // positive radius, p lies below the bisector, so the centre moves left and up.
        if (p.y() < m * p.x() + c)
            dDelta = -dDelta;
        if (dRadius < 0.0)
            dDelta = -dDelta;
        const int x = Trunc(mid.x() + dDelta);
        centre = QPoint(x, Trunc(x * m + c));
    } else {
        // The same rule for a horizontal chord, whose bisector is vertical: left of a chord
        // running toward smaller x is below it.
        const bool bBelow = (dRadius > 0.0 && p.x() > q.x()) || (dRadius < 0.0 && p.x() < q.x());
        centre = QPoint(mid.x(), Trunc(bBelow ? mid.y() - k : mid.y() + k));
    }
    return true;
}

// ---- Record

int CArcPath::PointCount() const
{
    if (!effect)
        return 0;
    // The outer max catches a negative pointCount. A count of 8 with lists of 8 and 5 entries
    // gives 5.
    return static_cast<int>(std::max<qsizetype>(
        0, std::min({qsizetype(effect->pointCount), effect->pointsX.size(), effect->pointsY.size()})));
}

int CArcPath::SampleCount() const
{
    if (!effect)
        return 0;
    return static_cast<int>(std::max<qsizetype>(
        0, std::min({qsizetype(effect->sampleCount), effect->samplesX.size(), effect->samplesY.size()})));
}

QPoint CArcPath::Point(long long k) const
{
    const long long n = PointCount();
    // The second modulo brings negative k into range: k = -1 with 4 points gives 3. There must be
    // at least one point, or this divides by zero; the samplers call it only then.
    const qsizetype i = static_cast<qsizetype>(((k % n) + n) % n);
    return QPoint(effect->pointsX.at(i), effect->pointsY.at(i));
}

// The caller has to keep nIndex inside both lists. The coordinates are 64 bits wide because a
// mirrored point can leave the int range before it is clamped.
void CArcPath::SetSample(int nIndex, long long x, long long y)
{
    effect->samplesX[nIndex] = static_cast<int>(std::clamp<long long>(x, 0, maximum));
    effect->samplesY[nIndex] = static_cast<int>(std::clamp<long long>(y, 0, maximum));
}

void CArcPath::Attach(CPanTiltEffect *pEffect)
{
    effect = pEffect;
    if (!effect)
        return;
    if (!effect->pointsX.isEmpty())
        Resample();
    else
        Generate();
}

void CArcPath::Generate()
{
    if (!effect)
        return;
    switch (effect->figure) {
    case kFigureLines:
        MakeLines();
        break;
    case kFigureCurves:
        MakeCurves();
        break;
    // Any other figure value counts as random, and MakeRandom then stores kFigureRandom in the
    // record.
    default:
        MakeRandom();
        break;
    }
}

void CArcPath::MakeCircle(int nFigure)
{
    if (!effect || effect->pointCount < 2)
        return;
    // Set before Resample, which picks the sampler by it.
    effect->figure = nFigure;
    effect->pointsX.clear();
    effect->pointsY.clear();
    const int n = effect->pointCount;
    const double dCentre = maximum * 0.5;
    for (int i = 0; i < n; ++i) {
        // Starts at the right and runs counter-clockwise. With the default radius and 4 points,
        // point 0 is (54612, 32767) and point 1 is (32767, 54612).
        const double a = i * kTwoPi / n;
        effect->pointsX.append(Trunc(std::cos(a) * radius + dCentre));
        effect->pointsY.append(Trunc(std::sin(a) * radius + dCentre));
    }
    Resample();
}

void CArcPath::MakeLines()
{
    MakeCircle(kFigureLines);
}

void CArcPath::MakeCurves()
{
    MakeCircle(kFigureCurves);
}

// At the default radius a draw of 0 gives the coordinate 10922 and a draw of kMax gives 54612.
void CArcPath::MakeRandom()
{
    if (!effect || effect->pointCount < 2)
        return;
    effect->figure = kFigureRandom;
    effect->pointsX.clear();
    effect->pointsY.clear();
    m_random.Seed();
    // Every coordinate in the square of side 2 x radius around the centre.
    auto draw = [&] { return Trunc(m_random.Next() / double(CEffectRandom::kMax) * 2.0 * radius) + 32767 - radius; };
    for (int i = 0; i < effect->pointCount; ++i) {
        const int x = draw();
        effect->pointsX.append(x);
        effect->pointsY.append(draw());
    }
    Resample();
}

void CArcPath::Resample()
{
    if (!effect)
        return;
    // Has to come first: the samplers write only as far as the lists reach.
    ResizeSamples();
    if (effect->figure == kFigureCurves)
        SampleCurves();
    else
        SampleLines();
}

void CArcPath::ResizeSamples()
{
    if (!effect)
        return;
    // Multiplied in 64 bits and capped, so large record fields cannot wrap into a negative size;
    // negative fields count as 0. Clearing before the resize matters, since resizing alone would
    // keep old samples.
    const long long nCount =
        static_cast<long long>(std::max(effect->samplesPerSegment, 0)) * std::max(effect->pointCount, 0);
    effect->sampleCount = static_cast<int>(std::min<long long>(nCount, INT_MAX));
    effect->samplesX.clear();
    effect->samplesY.clear();
    effect->samplesX.resize(effect->sampleCount, 0);
    effect->samplesY.resize(effect->sampleCount, 0);
}

int CArcPath::AddPoint(int x, int y)
{
    if (!effect)
        return -1;
    // Distances in steps of 512 in each axis: points closer than that
    // count as equally near, and the first of them wins.
    int nNearest = -1;
    // Offsets within 0 to 65535 are at most 127 steps per axis, so d stays at or below 32258 and
    // some point beats this start value. With no points, or all of them far outside that range,
    // nNearest stays -1 and the new point goes to the front.
    long long nBest = maximum;
    const int n = PointCount();
    for (int i = 0; i < n; ++i) {
        const long long dx = std::llabs(static_cast<long long>(effect->pointsX.at(i)) - x) / 512;
        const long long dy = std::llabs(static_cast<long long>(effect->pointsY.at(i)) - y) / 512;
        const long long d = dx * dx + dy * dy;
        if (d < nBest) {
            nBest = d;
            nNearest = i;
        }
    }
    const int nIndex = nNearest + 1;
    ++effect->pointCount;
    effect->pointsX.insert(nIndex, x);
    effect->pointsY.insert(nIndex, y);
    // Comes after the count has changed, because the new size is computed from it.
    ResizeSamples();
    return nIndex;
}

int CArcPath::RemovePoint(int nIndex)
{
    // Checked against the shorter list, so both removals below are valid. There is no lower limit:
    // the last point can go too, which leaves no samples.
    if (!effect || nIndex < 0 || nIndex >= PointCount())
        return -1;
    --effect->pointCount;
    effect->pointsX.removeAt(nIndex);
    effect->pointsY.removeAt(nIndex);
    ResizeSamples();
    return 0;
}

void CArcPath::SampleLines()
{
    if (!effect)
        return;
    const int n = effect->samplesPerSegment;
    const int nPoints = PointCount();
    const int nSamples = SampleCount();
    for (int i = 0; i < nPoints; ++i) {
        const QPoint p = Point(i);
        // For the last point this wraps to point 0 and closes the ring.
        const QPoint q = Point(i + 1L);
        // Sample i x n is point i; a segment never writes its end point.
        for (int j = 0; j < n; ++j) {
            const long long nIndex = static_cast<long long>(i) * n + j;
            if (nIndex >= nSamples)
                return;
            // Multiplying before dividing keeps the steps even: from 100 to 200 with n = 4 the
            // samples are 100, 125, 150 and 175, and 200 opens the next segment.
            SetSample(static_cast<int>(nIndex), p.x() + (static_cast<long long>(j) * (q.x() - p.x())) / n,
                      p.y() + (static_cast<long long>(j) * (q.y() - p.y())) / n);
        }
    }
}

void CArcPath::SampleCurves()
{
    if (!effect)
        return;
    const int n = effect->samplesPerSegment;
    const int nPoints = PointCount();
    const int nSamples = SampleCount();
    // Zero marks a sample as not yet written; the averaging at the end relies on it, also when
    // this is called without Resample.
    std::fill(effect->samplesX.begin(), effect->samplesX.end(), 0);
    std::fill(effect->samplesY.begin(), effect->samplesY.end(), 0);
    if (nPoints < 1 || nSamples < 1 || n < 1)
        return;
    // Brought once into the ring; -1 when it stays outside.
    auto wrap = [nSamples](long long i) {
        if (i < 0)
            i += nSamples;
        else if (i >= nSamples)
            i -= nSamples;
        return i >= 0 && i < nSamples ? static_cast<int>(i) : -1;
    };

    // With two points each triple repeats a point and has no circle, so the general branch would
    // draw only a line there and back. Here sample n lies half a turn on, at point 1.
    if (nPoints == 2) {
        // The circle whose diameter joins the two points, counter-clockwise
        // from point 0.
        const QPoint centre = Midpoint(Point(0), Point(1));
        const double dRadius = Distance(Point(0), centre);
        const double a0 = Angle(centre, Point(0), dRadius);
        for (int i = 0; i < 2 * n && i < nSamples; ++i) {
            const double a = a0 + i * kTwoPi / (2.0 * n);
            SetSample(i, Trunc(std::cos(a) * dRadius + centre.x()), Trunc(std::sin(a) * dRadius + centre.y()));
        }
    } else {
        // The closing segment first, then 0, 1, ... N - 2.
        for (int nOrder = 0; nOrder < nPoints; ++nOrder) {
            // An S also writes the first sample of the segment after it. Taking the closing
            // segment first lets segment 0 replace that write at sample 0.
            const long long o = nOrder == 0 ? nPoints - 1 : nOrder - 1;
            const QPoint start = Point(o);
            const QPoint next = Point(o + 1);
            // The curvature at the segment's two ends.
            QPoint c1;
            QPoint c2;
            double r1 = CircleRadius(Point(o - 1), start, next, c1);
            double r2 = CircleRadius(start, next, Point(o + 2), c2);
            // A collinear end borrows the radius of the other. If both are 0, dArc becomes 0,
            // ArcCentre refuses it and the segment is drawn straight.
            if (r2 == 0.0) {
                r2 = r1;
                c2 = c1;
            }
            if (r1 == 0.0) {
                r1 = r2;
                c1 = c2;
            }
            // Radii of 1000 and 3000 give an arc of radius 2000. In an S the sign of r1 decides
            // which way the first half turns.
            const double w = (std::fabs(r1) + std::fabs(r2)) / 2.0;
            double dArc = r1 < 0.0 ? -w : w;
            // Turns in opposite directions: an S, two half arcs about the
            // chord's middle.
            const bool bS = (r1 > 0.0 && r2 < 0.0) || (r1 < 0.0 && r2 > 0.0);
            QPoint end = next;
            double dSamples = n;
            const QPoint middle = Midpoint(start, next);
            if (bS) {
                // The chord is halved as well, so the half arc keeps the proportions of the whole.
                dArc /= 2.0;
                end = middle;
                // With n = 5, j runs 0 to 2 and the mirror fills offsets 5, 4 and 3. With n = 4, j
                // stops at 1, the mirror fills 4 and 3, and offset 2 is left for the averaging.
                dSamples = n * 0.5;
            }
            QPoint centre;
            if (ArcCentre(start, end, dArc, centre)) {
                const double dRadius = std::fabs(dArc);
                const double a0 = Angle(centre, start, dRadius);
                // Both angles lie in 0 to 2 pi, so the difference can have the wrong sign when the
                // arc crosses 0: from 350 to 10 degrees counter-clockwise it is -340, corrected to
                // 20.
                double dSweep = Angle(centre, end, dRadius) - a0;
                // Positive radii turn counter-clockwise, negative clockwise.
                if (dArc > 0.0 && dSweep < 0.0)
                    dSweep += kTwoPi;
                if (dArc < 0.0 && dSweep > 0.0)
                    dSweep -= kTwoPi;
                for (int j = 0; j < dSamples; ++j) {
                    const double a = a0 + j * dSweep / dSamples;
                    const long long x = Trunc(std::cos(a) * dRadius + centre.x());
                    const long long y = Trunc(std::sin(a) * dRadius + centre.y());
                    const int nIndex = wrap(o * n + j);
                    if (nIndex >= 0)
                        SetSample(nIndex, x, y);
                    if (bS) {
                        // The second half is the first turned by 180
                        // degrees about the middle, written from the end.
                        const int nMirror = wrap((o + 1) * n - j);
                        // A sample at (90, 110) about a middle of (100, 100) lands at (110, 90).
                        if (nMirror >= 0)
                            SetSample(nMirror, 2LL * middle.x() - x, 2LL * middle.y() - y);
                    }
                }
            } else {
                // Straight: both triples collinear, or no arc fits.
                for (int j = 0; j < n; ++j) {
                    const int nIndex = wrap(o * n + j);
                    if (nIndex >= 0)
                        SetSample(nIndex, start.x() + (static_cast<long long>(j) * (next.x() - start.x())) / n,
                                  start.y() + (static_cast<long long>(j) * (next.y() - start.y())) / n);
                }
            }
        }
    }

    // Samples left at (0, 0) take the average of their neighbours, in
    // order, so a filled one serves the next: the middle of an even S.
    QList<int> &xs = effect->samplesX;
    QList<int> &ys = effect->samplesY;
    for (int i = 0; i < nSamples; ++i) {
        if (xs.at(i) != 0 || ys.at(i) != 0)
            continue;
        // Neighbours are taken round the ring, so sample 0 looks back to the last one. The
        // previous sample may itself have just been filled in.
        const int nPrev = (i + nSamples - 1) % nSamples;
        const int nNext = (i + 1) % nSamples;
        xs[i] = static_cast<int>((static_cast<long long>(xs.at(nPrev)) + xs.at(nNext)) / 2);
        ys[i] = static_cast<int>((static_cast<long long>(ys.at(nPrev)) + ys.at(nNext)) / 2);
    }
}
