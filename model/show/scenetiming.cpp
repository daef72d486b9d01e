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
    if (m_steps.isEmpty())
        return;
    if (bFromFirst) {
        m_pCurrentStep = m_steps.first();
        m_nStepIndex = 0;
        nElapsed40 = m_pCurrentStep->Fade();
        nStepEnd = SumTimes(m_pCurrentStep->Fade(), m_pCurrentStep->Wait());
    } else {
        qsizetype nIndex = m_pCurrentStep ? m_steps.indexOf(m_pCurrentStep) : -1;
        if (nIndex < 0) {
            nIndex = 0;
            m_pCurrentStep = m_steps.first();
        }
        m_nStepIndex = int(nIndex);
        nElapsed40 = GetTimeAtCurrentStep();
        nStepEnd = SumTimes(nElapsed40, m_pCurrentStep->Wait());
    }
    // The run skips the fade of the step it starts at: the scene fade takes
    // its place and the step then holds for its wait.
    nElapsed = nElapsed40;
    nStepStart = SumTimes(nElapsed40, -qint64(m_pCurrentStep->Fade()));
    nTimeInStep = m_pCurrentStep->Fade();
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
    if (m_steps.isEmpty())
        return;
    const int nLast = int(m_steps.size()) - 1;
    m_nStepIndex = std::clamp(m_nStepIndex, 0, nLast);
    // A long tick passes several steps; the last one is left to the pass end.
    // A step whose end equals elapsed is left in the next tick.
    while (nStepEnd < nElapsed && m_nStepIndex < nLast) {
        ++m_nStepIndex;
        const CStep *pNext = m_steps.at(m_nStepIndex);
        nStepStart = nStepEnd;
        nStepEnd = SumTimes(nStepEnd, qint64(pNext->Fade()) + pNext->Wait());
    }
    m_pCurrentStep = m_steps.at(m_nStepIndex);
    nTimeInStep = SumTimes(nElapsed, -qint64(nStepStart));
}

void CScene::Restart()
{
    if (m_steps.isEmpty())
        return;
    nElapsed40 = 0;
    nElapsed = 0;
    nStepStart = 0;
    nTimeInStep = 0;
    m_nStepIndex = 0;
    m_pCurrentStep = m_steps.first();
    nStepEnd = SumTimes(m_pCurrentStep->Fade(), m_pCurrentStep->Wait());
}
