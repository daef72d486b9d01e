// The effects pane's step building: the generated frames of each kind
// turned into steps of the current scene or program.

#include <QGuiApplication>
#include <QHash>
#include <algorithm>
#include <functional>

#include "widgets/imainwindow.h"
#include "widgets/panes/iprogramswnd.h"
#include "widgets/panes/isceneswnd.h"
#include "widgets/panes/istepswnd.h"
#include "effects/core/curveeffect.h"
#include "effects/core/effect.h"
#include "effects/core/effectcolorfixture.h"
#include "effects/core/effectpantiltfixture.h"
#include "effects/core/gradienteffect.h"
#include "effects/core/matrixcoloreffect.h"
#include "effects/core/pantilteffect.h"
#include "effects/core/trichroeffect.h"
#include "effects/effectswnd.h"
#include "effects/effectwnd.h"
#include "model/fixture/anytrue.h"
#include "model/fixture/effectfixture.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "model/profile/channeltype.h"

namespace {

// The wait cursor for as long as the steps are being made, on every path.
class CWaitCursor
{
public:
    CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;
};

// Plain integer mean of red, green and blue; white is not counted. 255, 128, 0 gives 383 / 3 =
// 127. The caller must have checked i, which ColorRecord does for the records it returns.
unsigned char Grey(const CEffectColorFixture *pRecord, int i)
{
    return static_cast<unsigned char>(
        (int(pRecord->pResultRed[i]) + pRecord->pResultGreen[i] + pRecord->pResultBlue[i]) / 3);
}

bool HasStep(const QByteArray &levels, int i)
{
    return i >= 0 && i < levels.size();
}

// Refers to the show's own list, so the result must not be held across a change of the selection.
// The static empty list gives callers something valid to refer to without a show.
const QList<CFixture *> &Selection()
{
    static const QList<CFixture *> none;
    CShow *pShow = GetShow();
    return pShow ? pShow->selectedFixtures : none;
}

// One step per generated step i with the given fade and no wait, holding
// the selected fixtures; fill(i, k, fixture, step fixture, r) writes
// selected fixture k's levels, r being a record cursor that starts at 0 on
// every step. Fixtures without profile are left as captured.
template <class Fill>
void SelectionSteps(CScene *pScene, int nSteps, int nFade, const std::function<void(CStep *)> &insert, Fill fill)
{
    // Step fixture k is matched to selected fixture k purely by position. A step is inserted even
    // when no fixture in it could be filled, so the number of steps is nSteps regardless of the
    // selection.
    const QList<CFixture *> &selection = Selection();
    for (int i = 0; i < nSteps; ++i) {
        CStep *pStep = CStep::CreateForFixtures(pScene, nFade, 0, nullptr);
        // Starting again at 0 makes every step read the records from the first one; a cursor
        // carried over would shift the pattern from step to step.
        int r = 0;
        for (int k = 0; k < selection.size(); ++k) {
            CFixture *pFixture = selection.at(k);
            CStepFixture *pStepFixture = pStep->StepFixtures().value(k, nullptr);
            if (pFixture && pStepFixture && pFixture->pProfile)
                fill(i, k, *pFixture, pStepFixture, r);
        }
        insert(pStep);
    }
}

} // namespace

// Chooses a step builder by the effect's type code and lets it move nPos on, so comparing nPos
// with nFirst afterwards tells whether anything was inserted. Without a current scene or an effect
// it does nothing.
void CEffectsWnd::GenerateSteps()
{
    CShow *pShow = GetShow();
    CScene *pScene = pShow ? pShow->pCurrentScene : nullptr;
    if (!pScene || !m_generator.effect)
        return;
    CWaitCursor wait;
    IMainWindow *pMain = GetMainWindow();
    // Has to be read before the builders run: afterwards a program that was empty would no longer
    // look empty.
    const bool bMerge = pScene->IsProgram() && !pScene->Steps().isEmpty();
    // New steps go to the end unless there is a current step. With 5 steps and step 1 current,
    // nPos starts at 2; three new steps take positions 2 to 4 and nPos ends at 5.
    int nPos = int(pScene->Steps().size());
    const int nCurrent = pScene->GetCurrentStepIndex();
    if (nCurrent >= 0)
        nPos = nCurrent + 1;
    const int nFirst = nPos;

    switch (m_generator.effect->typeCode) {
    case kEffectGradient:
        GradientSteps(pScene, nPos);
        break;
    case kEffectTrichro:
        SequencerSteps(pScene, nPos);
        break;
    case kEffectCurve:
        CurveSteps(pScene, nPos);
        break;
    case kEffectPanTilt:
        // The steps are built from the stored frames, so these are brought up to date first when
        // the editor reports the need.
        if (m_pEditor && m_pEditor->NeedsGeneration())
            m_generator.Generate();
        PanTiltSteps(pScene, nPos);
        break;
    case kEffectMatrixAnim:
    case kEffectMatrixGif:
    case kEffectMatrixMedia:
    case kEffectMatrixText:
        MatrixSteps(pScene, nPos);
        break;
    default:
        break;
    }
    const bool bInserted = nPos > nFirst;
    // Now the index of the last new step, which the steps table is refilled with. If nothing was
    // inserted it is the current step, or the last one when none was current, or -1 in an empty
    // scene.
    nPos -= 1;
    if (bInserted) {
        // Every step of a program must hold the fixtures of its first and
        // of the new steps.
        if (bMerge)
            pScene->MarkStepChannels(pScene->Steps().first(), pScene->Steps().at(nPos));
        pScene->ComputeDurations();
    }
    const bool bPrograms = pMain && pMain->IsProgramsTabCurrent();
    if (pMain) {
        if (bPrograms) {
            if (IProgramsWnd *pPrograms = pMain->ProgramsWnd())
                pPrograms->UpdateTotalTime();
            if (IStepsWnd *pSteps = pMain->StepsWnd(1))
                pSteps->FillTable(nPos);
            pMain->UpdateProgramPanels();
        } else {
            if (IScenesWnd *pScenes = pMain->ScenesWnd())
                pScenes->UpdateTotalTime();
            if (IStepsWnd *pSteps = pMain->StepsWnd(0))
                pSteps->FillTable(nPos);
        }
        // The tables are refilled in either case, but the show counts as modified only when steps
        // were added.
        if (bInserted)
            pMain->SetModified();
    }
}

// Moving nPos on keeps the steps in generated order; inserting each one at the same position would
// reverse them.
void CEffectsWnd::InsertStep(CScene *pScene, CStep *pStep, int &nPos)
{
    pScene->AdoptStep(nPos, pStep);
    ++nPos;
}

// Checks all four colour arrays because callers then index the raw result pointers with the same
// step and no further test. It also takes the -1 of a failed lookup and answers with null.
const CEffectColorFixture *CEffectsWnd::ColorRecord(int t, int nStep) const
{
    if (t < 0 || t >= m_generator.colorTargets.size())
        return nullptr;
    const CEffectColorFixture *pRecord = m_generator.colorTargets.at(t);
    if (!pRecord || !HasStep(pRecord->baResultRed, nStep) || !HasStep(pRecord->baResultGreen, nStep) ||
        !HasStep(pRecord->baResultBlue, nStep) || !HasStep(pRecord->baResultWhite, nStep))
        return nullptr;
    return pRecord;
}

// The result maps a position among the lit fixtures to an index in the matrix. If only fixtures 0,
// 2 and 3 have a selected beam the list is 0, 2, 3, and entry 1 stands for matrix fixture 2.
QList<int> CEffectsWnd::MatrixFixturesWithBeams() const
{
    QList<int> listed;
    if (!m_pSelectedMatrix)
        return listed;
    for (int l = 0; l < m_pSelectedMatrix->fixtures.size(); ++l) {
        const CFixture *pFixture = m_pSelectedMatrix->fixtures.at(l);
        if (pFixture && AnyTrue(pFixture->beamMask))
            listed.append(l);
    }
    return listed;
}

// Writes one colour per fixture, the same for all its beams. Mode 0 makes a single held step from
// frame 0; any other mode makes one step per frame.
void CEffectsWnd::GradientSteps(CScene *pScene, int &nPos)
{
    const auto *pEffect = static_cast<const CGradientEffect *>(m_generator.effect);
    const QList<CFixture *> &selection = Selection();
    // Each selected fixture's record is found by the fixture (on a matrix,
    // its cell's record); a fixture without one is left out.
    QHash<const CFixture *, int> recordOf;
    // Runs backwards because insert replaces an earlier entry: a fixture that occurs in several
    // targets ends up with its lowest index.
    for (int t = int(m_generator.targetFixtures.size()) - 1; t >= 0; --t)
        if (const CFixture *pFixture = m_generator.targetFixtures.at(t))
            recordOf.insert(pFixture, t);

    auto fill = [&](CStep *pStep, int i) {
        for (int k = 0; k < selection.size(); ++k) {
            CFixture *pFixture = selection.at(k);
            CStepFixture *pStepFixture = pStep->StepFixtures().value(k, nullptr);
            // A fixture without a record stays in the step with the levels it was created with;
            // only the writing is skipped.
            const CEffectColorFixture *pRecord = ColorRecord(recordOf.value(pFixture, -1), i);
            if (!pFixture || !pStepFixture || !pRecord)
                continue;
            if (m_bGrey)
                pFixture->SetDimmers(pStepFixture, Grey(pRecord, i));
            else
                pFixture->SetRgb(pStepFixture, pRecord->pResultRed[i], pRecord->pResultGreen[i],
                                 pRecord->pResultBlue[i], pRecord->pResultWhite[i], false);
        }
    };
    // Needed before mode 0 as well, which would otherwise insert a step without having a frame 0.
    if (m_generator.stepCount <= 0)
        return;
    // The whole duration goes into the wait and the fade is 0, so the colours appear at once and
    // are held. The steps of the loop below do the reverse: the frame's duration is the fade and
    // there is no wait.
    if (pEffect->mode == 0) {
        CStep *pStep = CStep::CreateForFixtures(pScene, 0, pEffect->duration, nullptr);
        fill(pStep, 0);
        InsertStep(pScene, pStep, nPos);
        return;
    }
    for (int i = 0; i < m_generator.stepCount; ++i) {
        CStep *pStep = CStep::CreateForFixtures(pScene, pEffect->frameDurations.value(i, 0), 0, nullptr);
        fill(pStep, i);
        InsertStep(pScene, pStep, nPos);
    }
}

// Writes one colour per beam. On a matrix the record is found through the beam's pixel; without
// one, a running cursor walks through the records.
void CEffectsWnd::SequencerSteps(CScene *pScene, int &nPos)
{
    const auto *pEffect = static_cast<const CTrichroEffect *>(m_generator.effect);
    const QList<CFixture *> &selection = Selection();
    const int nRecords = int(m_generator.colorTargets.size());
    QList<int> listed;
    if (m_pSelectedMatrix) {
        listed = MatrixFixturesWithBeams();
        // Selected fixtures that are not the matrix's lit fixtures cannot be
        // mapped onto its pixels.
        if (listed.size() != selection.size())
            return;
    }
    auto insert = [&](CStep *pStep) { InsertStep(pScene, pStep, nPos); };
    SelectionSteps(pScene, m_generator.stepCount, pEffect->period, insert,
                   [&](int i, int k, CFixture &fixture, CStepFixture *pStepFixture, int &r) {
                       const CProfile &profile = *fixture.pProfile;
                       const CChannelList &channels = m_bGrey ? profile.beamDimmers : profile.beamRed;
                       for (int j = 0; j < channels.size(); ++j) {
                           // The channel that locates the pixel is the dimmer in grey mode and the
                           // red one otherwise, the same choice BuildTargets makes when it places
                           // the targets.
                           const int nRecord =
                               m_pSelectedMatrix ? m_pSelectedMatrix->GetPixelIndex(listed.at(k), channels.at(j)) : r;
                           const CEffectColorFixture *pRecord = ColorRecord(nRecord, i);
                           if (!pRecord)
                               continue;
                           const bool bWrote =
                               m_bGrey ? fixture.SetDimmerOfBeam(pStepFixture, j, Grey(pRecord, i))
                                       : fixture.SetRgbOfBeam(pStepFixture, j, pRecord->pResultRed[i],
                                                              pRecord->pResultGreen[i], pRecord->pResultBlue[i],
                                                              pRecord->pResultWhite[i]);
                           // The cursor moves only after a beam that was written, so a refused
                           // beam does not use up a record. If beam 1 of four is refused, beams 0,
                           // 2 and 3 read records 0, 1 and 2. It stops at the last record, which
                           // any further beams then share.
                           if (!m_pSelectedMatrix && bWrote && r < nRecords - 1)
                               ++r;
                       }
                   });
}

// Walks the pan/tilt records with a cursor across all beams of all selected fixtures, giving each
// step the effect's step time as its fade.
void CEffectsWnd::PanTiltSteps(CScene *pScene, int &nPos)
{
    const auto *pEffect = static_cast<const CPanTiltEffect *>(m_generator.effect);
    const int nRecords = int(m_generator.panTiltTargets.size());
    auto insert = [&](CStep *pStep) { InsertStep(pScene, pStep, nPos); };
    SelectionSteps(pScene, m_generator.stepCount, pEffect->stepTime, insert,
                   [&](int i, int, CFixture &fixture, CStepFixture *pStepFixture, int &r) {
                       for (int j = 0; j < fixture.pProfile->beamPan.size(); ++j) {
                           const CEffectPanTiltFixture *pRecord = m_generator.panTiltTargets.value(r, nullptr);
                           // Leaving the loop loses nothing: the cursor would not move, so the
                           // fixture's remaining beams would meet the same unusable record.
                           if (!pRecord || !HasStep(pRecord->baPanCoarse, i) || !HasStep(pRecord->baPanFine, i) ||
                               !HasStep(pRecord->baTiltCoarse, i) || !HasStep(pRecord->baTiltFine, i))
                               break;
                           const bool bWrote = fixture.SetPanTiltOfBeam(pStepFixture, j, pRecord->pPanCoarse[i],
                                                                        pRecord->pTiltCoarse[i], pRecord->pPanFine[i],
                                                                        pRecord->pTiltFine[i]);
                           // Advances only after a successful write and stays on the last record,
                           // so r remains a valid index when there are more beams than records.
                           if (bWrote && r < nRecords - 1)
                               ++r;
                       }
                   });
}

// Builds steps for the matrix's own fixtures, not for the selection list, and reads each channel's
// colour from the pixel it occupies.
void CEffectsWnd::MatrixSteps(CScene *pScene, int &nPos)
{
    // The type check is what makes the cast below valid.
    if (!m_pSelectedMatrix || !m_generator.effect->IsMatrixEffect())
        return;
    const auto *pEffect = static_cast<const CMatrixColorEffect *>(m_generator.effect);
    const QList<int> listed = MatrixFixturesWithBeams();
    for (int i = 0; i < m_generator.stepCount; ++i) {
        // With the matrix as group, step fixture k is listed fixture k.
        CStep *pStep = CStep::CreateForFixtures(pScene, pEffect->period, 0, m_pSelectedMatrix);
        for (int k = 0; k < listed.size(); ++k) {
            // k counts the lit fixtures and addresses the step; l is the index in the matrix and
            // addresses its fixtures and pixels. Mixing them up goes unnoticed until a fixture is
            // left out of the selection.
            const int l = listed.at(k);
            const CFixture *pFixture = m_pSelectedMatrix->fixtures.at(l);
            CStepFixture *pStepFixture = pStep->StepFixtures().value(k, nullptr);
            if (!pStepFixture || !pFixture->pProfile)
                continue;
            const CProfile &profile = *pFixture->pProfile;
            if (m_bGrey) {
                for (const CProfileChannel *pChannel : profile.beamDimmers) {
                    // Channels of unselected beams are skipped, so they keep the level the step
                    // was created with.
                    if (!pChannel || !IsChannelInBeamMask(pChannel, pFixture->beamMask))
                        continue;
                    const CEffectColorFixture *pRecord = ColorRecord(m_pSelectedMatrix->GetPixelIndex(l, pChannel), i);
                    if (pRecord)
                        pStepFixture->SetChannel(pChannel->nNumber, Grey(pRecord, i));
                }
                continue;
            }
            // g is the position in beamRed and also names the colour group SetRgbw writes. Skipped
            // entries must therefore still be counted.
            for (int g = 0; g < profile.beamRed.size(); ++g) {
                const CProfileChannel *pRed = profile.beamRed.at(g);
                if (!pRed || !IsChannelInBeamMask(pRed, pFixture->beamMask))
                    continue;
                const CEffectColorFixture *pRecord = ColorRecord(m_pSelectedMatrix->GetPixelIndex(l, pRed), i);
                if (!pRecord)
                    continue;
                // A profile without whites is passed 0 for white, whatever the record holds.
                pStepFixture->SetRgbw(g, pRecord->pResultRed[i], pRecord->pResultGreen[i], pRecord->pResultBlue[i],
                                      profile.bWhites ? pRecord->pResultWhite[i] : 0, false);
            }
        }
        InsertStep(pScene, pStep, nPos);
    }
}

// Samples the curves in nPasses passes and turns the elapsed time into steps whose fades are
// multiples of 40 ms. There can be fewer steps than passes.
void CEffectsWnd::CurveSteps(CScene *pScene, int &nPos)
{
    auto *pEffect = static_cast<CCurveEffect *>(m_generator.effect);
    const QList<CFixture *> &selection = Selection();
    const int nPasses = pEffect->stepCount;
    if (nPasses <= 0)
        return;
    QList<int> targets;
    // On a matrix the targets lie at cell positions, so each lit fixture is looked up by its sort
    // key, the same key BuildTargets used. A count that differs from the selection would break the
    // pairing by k below, so nothing is made then.
    if (m_pSelectedMatrix) {
        for (int l : MatrixFixturesWithBeams())
            targets.append(m_pSelectedMatrix->CellSortKey(l));
        if (targets.size() != selection.size())
            return;
    } else {
        for (int k = 0; k < selection.size(); ++k)
            targets.append(k);
    }
    // Spreads the passes over 200 curve samples: 50 passes give an increment of 4 and the samples
    // 0, 4, up to 196.
    const float fInc = 200.0f / float(nPasses);
    float fTime = 0.0f;
    float fSample = 0.0f;
    int nEmitted = 0;
    for (int nPass = 0; nPass < nPasses; ++nPass) {
        fTime += pEffect->msPerStep;
        // Steps are counted in 40 ms units: one is emitted each time the
        // running time has gained at least 40 ms on what was emitted.
        const int nFade = int(fTime - float(nEmitted)) / 40 * 40;
        // The division cuts the gain down to whole units of 40 and the rest carries over. At 25 ms
        // per pass the gains are 25, 50, 35, 60 and 45, giving fades of 0, 40, 0, 40 and 40. At
        // 100 ms the first two fades are 80 and 120. The steps thus stay less than 40 ms behind
        // the running time.
        if (nFade > 0) {
            const int nSample = int(fSample);
            CStep *pStep = CStep::CreateForFixtures(pScene, nFade, 0, nullptr);
            for (int k = 0; k < selection.size(); ++k)
                ApplyCurveLevels(pEffect, selection.at(k), pStep->StepFixtures().value(k, nullptr), targets.at(k),
                                 nSample);
            InsertStep(pScene, pStep, nPos);
            nEmitted += nFade;
        }
        // Advances on passes without a step too, so the curve keeps pace with the time and not
        // with the number of steps.
        fSample += fInc;
    }
}

// Applies every enabled curve row to one fixture at one sample. nTarget selects the row's record
// for this fixture, and a row without a record, channel or sample is skipped.
void CEffectsWnd::ApplyCurveLevels(CCurveEffect *pEffect, CFixture *pFixture, CStepFixture *pStepFixture, int nTarget,
                                   int nSample)
{
    if (!pFixture || !pStepFixture)
        return;
    const CProfile *pProfile = pFixture->pProfile;
    for (int nRow = 0; nRow < pEffect->rowTargets.size(); ++nRow) {
        if (!pEffect->rowEnabled.value(nRow, false))
            continue;
        const CEffectFixture *pRecord = pEffect->rowTargets.at(nRow).value(nTarget, nullptr);
        const CProfileChannel *pChannel = pEffect->rowChannels.value(nRow, nullptr);
        if (!pRecord || !pChannel || !HasStep(pRecord->baCoarse, nSample))
            continue;
        const unsigned char ucLevel = pRecord->pCoarse[nSample];
        // A row without fine data writes 0 as its fine value, so the fixture does not keep an old
        // fine level under a new coarse one.
        const unsigned char ucFine = HasStep(pRecord->baFine, nSample) ? pRecord->pFine[nSample] : 0;
        auto each = [&](const CChannelList &channels, unsigned char ucValue) {
            for (const CProfileChannel *pEach : channels)
                if (pEach)
                    pFixture->SetChannelLevel(pStepFixture, pEach, ucValue);
        };
        // For colour, pan and tilt the row's channel only supplies the type: the level goes to the
        // whole matching list of the fixture's own profile. Red and cyan share the beamRed list,
        // and the other two pairs work alike. Without a profile these types write nothing.
        switch (pChannel->nType) {
        case ChannelTypeRed:
        case ChannelTypeCyan:
            if (pProfile)
                each(pProfile->beamRed, ucLevel);
            break;
        case ChannelTypeGreen:
        case ChannelTypeMagenta:
            if (pProfile)
                each(pProfile->beamGreen, ucLevel);
            break;
        case ChannelTypeBlue:
        case ChannelTypeYellow:
            if (pProfile)
                each(pProfile->beamBlue, ucLevel);
            break;
        case ChannelTypeWhiteAmber:
            if (pProfile)
                each(pProfile->beamWhite, ucLevel);
            break;
        case ChannelTypePan:
            if (pProfile) {
                // Coarse and fine are the two bytes of one position: 128 and 64 mean 128 * 256 +
                // 64 = 32832. Both lists are written so that the head does not combine a new
                // coarse value with an old fine one.
                each(pProfile->beamPan, ucLevel);
                each(pProfile->beamPanFine, ucFine);
            }
            break;
        case ChannelTypeTilt:
            if (pProfile) {
                each(pProfile->beamTilt, ucLevel);
                each(pProfile->beamTiltFine, ucFine);
            }
            break;
        // Any other type writes just the row's own channel. The fine value goes to its partner
        // only when this channel is the coarse half of a pair.
        default:
            pFixture->SetChannelLevel(pStepFixture, pChannel, ucLevel);
            if (pChannel->bMsb && pChannel->pPartner)
                pFixture->SetChannelLevel(pStepFixture, pChannel->pPartner, ucFine);
            break;
        }
    }
}
