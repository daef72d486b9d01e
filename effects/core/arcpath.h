#pragma once

#include <QPoint>

#include "effects/core/effectrandom.h"

class CPanTiltEffect;

// The geometry of a pan/tilt figure: makes the default figures, inserts and
// removes control points and samples the closed ring through them into the
// attached record, as straight segments or as a smooth curve of circular
// arcs. Coordinates are pan (x) and tilt (y), 0-65535, y growing upwards.
//
// Records reach this unchecked: the point and sample counts are taken as the
// smaller of each count and the length of its lists, so nothing is read
// past them; without an attached record every operation does nothing.
class CArcPath
{
public:
    // Attaches the record (null detaches): a record with points is sampled
    // again, one without gets the default figure of its kind.
    void Attach(CPanTiltEffect *pEffect);
    // A new default figure of the record's kind.
    void Generate();
    // Default figures of the record's point count on a circle of the
    // default radius (Lines and Curves), or random points in the square
    // around it; each sets the kind. Fewer than two points: nothing at all.
    void MakeLines();
    void MakeCurves();
    void MakeRandom();
    // Sample lists sized and filled: Curves as arcs, every other kind as
    // straight segments.
    void Resample();
    // Both sample lists to samplesPerSegment x pointCount zeros.
    void ResizeSamples();
    // Inserts a point after the nearest one (distances counted in steps of
    // 512, the first of equals winning) and answers its index; -1 without a
    // record. The samples are left zero until the caller resamples.
    int AddPoint(int x, int y);
    // Removes a point and answers 0; -1 (and nothing done) for an index
    // outside the points or without a record. Samples left zero.
    int RemovePoint(int nIndex);
    void SampleLines();
    void SampleCurves();

    // ---- Geometry on integer points.
    static QPoint Midpoint(const QPoint &p, const QPoint &q);
    static double Distance(const QPoint &p, const QPoint &q);
    // The angle (0 .. 2 pi) of p seen from the centre on a circle of radius
    // dRadius; 0 for a radius 0.
    static double Angle(const QPoint &centre, const QPoint &p, double dRadius);
    // The perpendicular bisector of pq as y = m x + c; false (m and c left
    // alone) for a horizontal pq.
    static bool Bisector(const QPoint &p, const QPoint &q, double &m, double &c);
    // The radius of the circle through three points, positive when p, q, r
    // turn counter-clockwise; 0 (centre left alone) for coincident or
    // collinear points.
    static double CircleRadius(const QPoint &p, const QPoint &q, const QPoint &r, QPoint &centre);
    // The centre of the circle of radius |dRadius| through p and q, on the
    // side the sign chooses; false when no such circle exists.
    static bool ArcCentre(const QPoint &p, const QPoint &q, double dRadius, QPoint &centre);

    int maximum = 65535;
    int radius = 21845;
    CPanTiltEffect *effect = nullptr;

private:
    // Control points and samples there are lists for.
    int PointCount() const;
    int SampleCount() const;
    QPoint Point(long long k) const; // k taken round the ring
    void MakeCircle(int nFigure);
    // Stores a sample, each coordinate clamped to 0 .. maximum.
    void SetSample(int nIndex, long long x, long long y);

    CEffectRandom m_random;
};
