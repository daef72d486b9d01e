/*
 * Turns a call record into a call of the matching frame builder, so that table-driven tests can
 * name an animation by number. Both functions switch on the kind, pass on the fields which that
 * builder takes, and return its int result unchanged. The frames stay in the builder object, where
 * the caller reads them afterwards.
 */
#include "framecalls.h"

#include "effects/core/chaseframes.h"
#include "effects/core/matrixframes.h"

int BuildChase(CChaseFrames &chase, const CChaseCall &a, const QList<RgbwColor> &colours)
{
    // Fields the chosen builder has no parameter for are ignored: the step for Random, the number
    // for Wave, and the spacing for everything but Wagons.
    switch (a.nKind) {
    case 0:
        return chase.Rainbow(a.n, a.nSize, a.nNumber, a.nStep, a.bDirection, a.bFade, a.bLoop, a.bContinue, colours);
    case 1:
        return chase.Wave(a.n, a.nSize, a.nStep, a.bDirection, a.bFade, a.bLoop, a.bContinue, colours);
    case 2:
        return chase.HalfWave(a.n, a.nSize, a.nNumber, a.nStep, a.bDirection, a.bFade, a.bLoop, a.bContinue, colours);
    case 3:
        return chase.Random(a.n, a.nSize, a.nNumber, a.bDirection, a.bFade, a.bLoop, a.bContinue, colours);
    // Kind 4 and numbers outside 0 to 4 end up here.
    default:
        return chase.Wagons(a.n, a.nSize, a.nSpacing, a.nNumber, a.nStep, a.bDirection, a.bFade, a.bLoop, a.bContinue,
                            colours);
    }
}

// The builders take long runs of int and bool arguments, so two swapped ones still compile; keep
// the order in step with the declarations.
int BuildMatrix(CMatrixFrames &frames, const CMatrixCall &a, const QList<RgbwColor> &colours)
{
    const int r = a.nRows;
    const int c = a.nColumns;
    switch (a.nKind) {
    case 0:
        return frames.GenerateCircles(r, c, a.nSize, a.nNumber, a.nStep, a.bDirection, a.bFade, a.bComeBack,
                                      a.bVertical, colours);
    case 1:
        return frames.GenerateRhombus(r, c, a.nSize, a.nNumber, a.nStep, a.bDirection, a.bFade, a.bComeBack,
                                      a.bVertical, colours);
    case 2:
        return frames.GenerateFountain(r, c, a.nSize, a.nNumber, a.nStep, a.bDirection, a.bFade, a.bComeBack,
                                       a.bVertical, colours);
    // The half angle replaces size, number and step here.
    case 3:
        return frames.GenerateHeadlight(r, c, a.fHalfAngle, a.bDirection, a.bFade, a.bComeBack, a.bVertical, colours);
    case 4:
        return frames.GenerateBorderLines(r, c, a.nSize, a.nNumber, a.bDirection, a.bFade, a.bComeBack, a.bVertical,
                                          colours);
    case 5:
        return frames.GenerateRainbow(r, c, a.nSize, a.nNumber, a.nStep, a.bDirection, a.bFade, a.bComeBack,
                                      a.bVertical, colours);
    case 6:
        return frames.GenerateWave(r, c, a.nSize, a.nNumber, a.nStep, a.bDirection, a.bFade, a.bComeBack, a.bVertical,
                                   colours);
    // Kind 7 shares this branch with unknown numbers.
    default:
        return frames.GenerateWave2(r, c, a.nSize, a.nNumber, a.nStep, a.bDirection, a.bFade, a.bComeBack, a.bVertical,
                                    colours);
    }
}
