// The time bookkeeping of a running scene or program. The counters live in
// the record itself; the engine (showengine.cpp) moves them every tick.

#include <QtGlobal>
#include <algorithm>
#include <climits>

#include "model/show/scene.h"
#include "model/show/step.h"

namespace {

// Step times come from files: sums are kept inside int instead of wrapping.
int SumTimes(qint64 a, qint64 b)
{
    return int(std::clamp<qint64>(a + b, INT_MIN, INT_MAX));
}

} // namespace

void CScene::Prepare(bool bFromFirst)
{
    if (steps.isEmpty())
        return;
    if (bFromFirst) {
        pCurrentStep = steps.first();
        nStepIndex = 0;
        nElapsed40 = pCurrentStep->Fade();
        nStepEnd = SumTimes(pCurrentStep->Fade(), pCurrentStep->Wait());
    } else {
        qsizetype nIndex = pCurrentStep ? steps.indexOf(pCurrentStep) : -1;
        if (nIndex < 0) {
            nIndex = 0;
            pCurrentStep = steps.first();
        }
        nStepIndex = int(nIndex);
        nElapsed40 = GetTimeAtCurrentStep();
        nStepEnd = SumTimes(nElapsed40, pCurrentStep->Wait());
    }
    // The run skips the fade of the step it starts at: the scene fade takes
    // its place and the step then holds for its wait.
    nElapsed = nElapsed40;
    nStepStart = SumTimes(nElapsed40, -qint64(pCurrentStep->Fade()));
    nTimeInStep = pCurrentStep->Fade();
    nSceneFadeElapsed = 0;
    nLoopsDone = 0;
}

void CScene::UpdateTimes()
{
    nTimeInStep = SumTimes(nElapsed, -qint64(nStepStart));
    nElapsed40 = nElapsed - nElapsed % 40;
}

void CScene::NextStep()
{
    if (steps.isEmpty())
        return;
    const int nLast = int(steps.size()) - 1;
    nStepIndex = std::clamp(nStepIndex, 0, nLast);
    // A long tick passes several steps; the last one is left to the pass end.
    // A step whose end equals elapsed is left in the next tick.
    while (nStepEnd < nElapsed && nStepIndex < nLast) {
        ++nStepIndex;
        const CStep *pNext = steps.at(nStepIndex);
        nStepStart = nStepEnd;
        nStepEnd = SumTimes(nStepEnd, qint64(pNext->Fade()) + pNext->Wait());
    }
    pCurrentStep = steps.at(nStepIndex);
    nTimeInStep = SumTimes(nElapsed, -qint64(nStepStart));
}

void CScene::Restart()
{
    if (steps.isEmpty())
        return;
    nElapsed40 = 0;
    nElapsed = 0;
    nStepStart = 0;
    nTimeInStep = 0;
    nStepIndex = 0;
    pCurrentStep = steps.first();
    nStepEnd = SumTimes(pCurrentStep->Fade(), pCurrentStep->Wait());
}
