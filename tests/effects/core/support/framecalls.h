#pragma once

#include <QList>
#include <QMetaType>

#include "colormath/rgbwcolor.h"

class CChaseFrames;
class CMatrixFrames;

// One call of a chase builder, the kind chosen by number as the sequencer
// record chooses it (0 Rainbow, 1 Wave, 2 Half wave, 3 Random, 4 Wagons).
struct CChaseCall
{
    int nKind = 0;
    int n = 8;
    int nSize = 2;
    int nNumber = 3;
    int nStep = 1;
    bool bDirection = false;
    bool bFade = false;
    bool bLoop = false;
    bool bContinue = false;
    int nSpacing = 1; // Wagons
};

int BuildChase(CChaseFrames &chase, const CChaseCall &call, const QList<RgbwColor> &colours);

// One call of a matrix animation, the kind chosen by number as the matrix
// record chooses it (0 Circles, 1 Rhombus, 2 Fountain, 3 Headlight, 4 Border
// Lines, 5 Rainbow, 6 Wave, 7 Wave 2). The setters make table rows short.
struct CMatrixCall
{
    int nKind = 0;
    int nRows = 1;
    int nColumns = 1;
    int nSize = 1;
    int nNumber = 3; // drops per frame for Fountain
    int nStep = 1;
    bool bDirection = false;
    bool bFade = false;
    bool bComeBack = false;
    bool bVertical = false;
    float fHalfAngle = 0.5f; // Headlight

    CMatrixCall &Kind(int k)
    {
        nKind = k;
        return *this;
    }
    CMatrixCall &Size(int r, int c)
    {
        nRows = r;
        nColumns = c;
        return *this;
    }
    CMatrixCall &Bands(int s, int n, int m = 1)
    {
        nSize = s;
        nNumber = n;
        nStep = m;
        return *this;
    }
    CMatrixCall &Direction(bool b = true)
    {
        bDirection = b;
        return *this;
    }
    CMatrixCall &Fade(bool b = true)
    {
        bFade = b;
        return *this;
    }
    CMatrixCall &ComeBack(bool b = true)
    {
        bComeBack = b;
        return *this;
    }
    CMatrixCall &Vertical(bool b = true)
    {
        bVertical = b;
        return *this;
    }
    CMatrixCall &HalfAngle(float f)
    {
        fHalfAngle = f;
        return *this;
    }
};

int BuildMatrix(CMatrixFrames &frames, const CMatrixCall &call, const QList<RgbwColor> &colours);

Q_DECLARE_METATYPE(CChaseCall)
Q_DECLARE_METATYPE(CMatrixCall)
