// CScene: merging another scene's timeline into this one.
//
// Both scenes are sequences of (fade, wait) phases. The merge cuts them at
// every phase change of either and makes one step per piece, so the merged
// scene plays what the two played side by side. A fade cut into several
// pieces is followed piece by piece along its own course: each scene keeps
// the levels its fade started from and how far into the fade the pieces
// have gone, so a fade cut twice still reaches its target only at its end.

#include <QSet>
#include <algorithm>

#include "model/fixture/fixture.h"
#include "model/show/composition.h"
#include "model/show/livecontrol.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"

namespace {

constexpr int kSize = CShow::kUniverseSize;

// A copy of a step for this scene with the time that is left of it.
CStep *CopyWithTimes(CScene *pScene, const CStep *pSource, int nFade, int nWait)
{
    CStep *pCopy = new CStep(pScene, *pSource);
    pCopy->SetFade(nFade);
    pCopy->SetWait(nWait);
    return pCopy;
}

} // namespace

CScene::CMergeLevels::CMergeLevels(int nUniverseCount)
    : nUniverses(std::max(0, nUniverseCount))
    , current(size_t(nUniverses) * kSize, 0)
    , sourceA(size_t(nUniverses) * kSize, 0)
    , sourceB(size_t(nUniverses) * kSize, 0)
{}

void CScene::Merge(CScene *pOther)
{
    if (!pOther || pOther == this || m_steps.isEmpty() || pOther->m_steps.isEmpty())
        return;
    // A player walks this record's steps; they must not vanish under it.
    if (CShow *pShow = GetShow(); pShow && pShow->IsRecordPlaying(this))
        return;

    const QList<CStep *> oldSteps = m_steps;
    QList<CStep *> restA = m_steps;
    QList<CStep *> restB = pOther->m_steps;
    m_steps.clear();
    CMergeLevels levels(std::max(nUniverses, pOther->nUniverses));

    const CStep *pA = restA.takeFirst();
    const CStep *pB = restB.takeFirst();
    const int nFirstFade = std::max(pA->Fade(), pB->Fade());
    // The first fades are skipped, as playback skips them; negative times
    // from a damaged file count as 0 so every pass consumes something.
    int nAFade = 0;
    int nAWait = std::max(0, pA->Wait());
    int nBFade = 0;
    int nBWait = std::max(0, pB->Wait());

    for (;;) {
        const int nAPart = nAFade > 0 ? nAFade : nAWait;
        const int nBPart = nBFade > 0 ? nBFade : nBWait;
        if (nAPart > 0 && nBPart > 0) {
            const int nLength = std::min(nAPart, nBPart);
            const bool bAFading = nAFade > 0;
            const bool bBFading = nBFade > 0;
            AppendMergedStep(pA, pB, bAFading ? nLength : 0, bAFading ? 0 : nLength, bBFading ? nLength : 0,
                             bBFading ? 0 : nLength, levels);
            (bAFading ? nAFade : nAWait) -= nLength;
            (bBFading ? nBFade : nBWait) -= nLength;
        }
        if (nAFade == 0 && nAWait == 0) {
            if (restA.isEmpty()) {
                if (nBFade > 0 || nBWait > 0)
                    m_steps.append(CopyWithTimes(this, pB, nBFade, nBWait));
                for (const CStep *pRest : std::as_const(restB))
                    m_steps.append(new CStep(this, *pRest));
                break;
            }
            levels.sourceA = levels.current;
            levels.nFadeDoneA = 0;
            pA = restA.takeFirst();
            nAFade = std::max(0, pA->Fade());
            nAWait = std::max(0, pA->Wait());
        }
        if (nBFade == 0 && nBWait == 0) {
            if (restB.isEmpty()) {
                if (nAFade > 0 || nAWait > 0)
                    m_steps.append(CopyWithTimes(this, pA, nAFade, nAWait));
                for (const CStep *pRest : std::as_const(restA))
                    m_steps.append(new CStep(this, *pRest));
                break;
            }
            levels.sourceB = levels.current;
            levels.nFadeDoneB = 0;
            pB = restB.takeFirst();
            nBFade = std::max(0, pB->Fade());
            nBWait = std::max(0, pB->Wait());
        }
    }

    if (m_steps.isEmpty()) {
        // Only steps without any time: nothing to lay over each other, and
        // A's steps are not given up for an empty list.
        m_steps = oldSteps;
        return;
    }
    m_steps.first()->SetFade(nFirstFade);
    ClearStepSelection();
    qDeleteAll(oldSteps);
    ComputeDurations();
}

void CScene::AppendMergedStep(const CStep *pA, const CStep *pB, int nAFade, int nAWait, int nBFade, int nBWait,
                              CMergeLevels &levels)
{
    if (!pA || !pB)
        return;
    CStep *pNew = new CStep(this, *pA);
    pNew->AddMissingFixtures(pB, this);
    m_steps.append(pNew);

    // Both steps as they would sound with the live masters neutral; B is
    // written last and wins where both hold a fixture.
    const CLiveControl neutral;
    pA->ComputeLevels(levels.current.data(), levels.nUniverses, neutral);
    pB->ComputeLevels(levels.current.data(), levels.nUniverses, neutral);

    const bool bFade = nAFade > 0 || nBFade > 0;
    const int nLength = std::max(nAFade + nAWait, nBFade + nBWait);
    pNew->SetFade(bFade ? nLength : 0);
    pNew->SetWait(bFade ? 0 : nLength);

    // A negative position means "the target levels as they are".
    float fA = -1.0f;
    float fB = -1.0f;
    if (nAFade > 0) {
        levels.nFadeDoneA += nAFade;
        fA = pA->Fade() > 0 ? float(levels.nFadeDoneA) / float(pA->Fade()) : 1.0f;
    }
    if (nBFade > 0) {
        levels.nFadeDoneB += nBFade;
        fB = pB->Fade() > 0 ? float(levels.nFadeDoneB) / float(pB->Fade()) : 1.0f;
    }

    QSet<const CFixture *> ofB;
    for (const CStepFixture *pStepFixture : pB->StepFixtures())
        ofB.insert(pStepFixture->pFixture);

    for (CStepFixture *pStepFixture : std::as_const(pNew->StepFixtures())) {
        const CFixture *pFixture = pStepFixture->pFixture;
        if (!pFixture || pFixture->nUniverse < 0 || pFixture->nUniverse >= levels.nUniverses)
            continue;
        const bool bOfB = ofB.contains(pFixture);
        const float t = bOfB ? fB : fA;
        const std::vector<unsigned char> &source = bOfB ? levels.sourceB : levels.sourceA;
        const size_t nBase = size_t(pFixture->nUniverse) * kSize;
        for (int i = 0; i < pStepFixture->levels.size(); ++i) {
            const qint64 nAddress = qint64(pFixture->nAddress) + i;
            if (nAddress < 0 || nAddress >= kSize)
                continue;
            const unsigned char ucCurrent = levels.current[nBase + size_t(nAddress)];
            const unsigned char ucLevel =
                t < 0.0f ? ucCurrent : MixLevel(source[nBase + size_t(nAddress)], ucCurrent, t);
            pStepFixture->levels[i] = static_cast<char>(ucLevel);
        }
    }
}
