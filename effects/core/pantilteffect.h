#pragma once

#include <QList>

#include "effects/core/effect.h"

// The figure kinds of a pan/tilt effect. Other values make a Random figure.
enum ePanTiltFigure
{
    kFigureRandom = 0,
    kFigureLines = 1,
    kFigureCurves = 2,
};

// Moving heads following a closed figure through a few control points. The
// figure is sampled into a ring of positions (pan x, tilt y, 0-65535 each);
// the generator makes one step per sample.
class CPanTiltEffect : public CEffect
{
public:
    CPanTiltEffect(int nTargetCount, bool b16Bit);

    int figure = kFigureLines;
    // The sample the generated sequence begins with.
    int startSample = 0;
    int pointCount = 4;
    // samplesPerSegment x pointCount once sampled.
    int sampleCount = 8;
    // 1-10.
    int samplesPerSegment = 2;
    // Milliseconds per generated step, at least 40.
    int stepTime = 1000;
    // The generator walks the ring backwards.
    bool reverse = false;
    QList<int> pointsX;
    QList<int> pointsY;
    QList<int> samplesX;
    QList<int> samplesY;
};
