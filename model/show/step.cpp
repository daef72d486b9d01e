/*
 * Builds, copies and edits the list of per-fixture levels that make up one cue. Capturing and the
 * Apply methods walk the show's selected fixtures, change the entry FindStepFixture returns, and
 * go through AddStepFixture when there is none, so that they do not enter a fixture twice.
 * DetachFixtures and AttachFixtures are opposite conversions for patch changes: the first splits a
 * fixture's entry into one-channel entries, the second gathers such entries again. The step owns
 * its entries through raw pointers, so each one taken off the list must be deleted or handed to a
 * new owner.
 */
#include "model/show/step.h"

#include <QHash>

#include "model/fixture/anytrue.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/enginegeneration.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/stepfixture.h"

CStep::CStep(CScene *pScene, bool bWithSelection)
{
    InvalidateEngineCaches();
    CShow *pShow = GetShow();
    if (!bWithSelection || !pShow)
        return;
    for (CFixture *pFixture : pShow->selectedFixtures)
        m_stepFixtures.append(new CStepFixture(pFixture, pScene, true));
}

CStep::CStep(CScene *pScene, const CStep &source)
{
    CopyFrom(pScene, source);
}

CStep::~CStep()
{
    // This also moves the engine's generation: a step made later at this
    // address must not pass for this one.
    DeleteStepFixtures();
}

CStep *CStep::CreateForFixtures(CScene *pScene, int nFade, int nWait, CFixtureMatrix *pMatrix)
{
    // Built without the selection because the loops below add the fixtures; passing true would
    // enter the selected ones twice.
    CStep *pStep = new CStep(pScene, false);
    pStep->m_nFade = nFade;
    pStep->m_nWait = nWait;
    // A given matrix rules out the selection: when none of its fixtures passes the beamMask test,
    // the step comes back empty. The caller owns the returned step.
    if (pMatrix) {
        for (CFixture *pFixture : pMatrix->fixtures) {
            if (pFixture && AnyTrue(pFixture->beamMask))
                pStep->m_stepFixtures.append(new CStepFixture(pFixture, pScene, true));
        }
    } else if (CShow *pShow = GetShow()) {
        for (CFixture *pFixture : pShow->selectedFixtures)
            pStep->m_stepFixtures.append(new CStepFixture(pFixture, pScene, true));
    }
    return pStep;
}

void CStep::CopyFrom(CScene *pScene, const CStep &source)
{
    // Copying onto itself would delete the source's entries before they could be read.
    if (&source == this)
        return;
    DeleteStepFixtures();
    m_nFade = source.m_nFade;
    m_nWait = source.m_nWait;
    m_stepFixtures.reserve(source.m_stepFixtures.size());
    for (const CStepFixture *pSource : source.m_stepFixtures)
        m_stepFixtures.append(new CStepFixture(*pSource, pScene));
}

CStepFixture *CStep::TakeStepFixture(qsizetype n)
{
    // The bounds are tested here because QList::takeAt requires a valid index.
    if (n < 0 || n >= m_stepFixtures.size())
        return nullptr;
    return m_stepFixtures.takeAt(n);
}

void CStep::DeleteStepFixtures()
{
    InvalidateEngineCaches();
    qDeleteAll(m_stepFixtures);
    m_stepFixtures.clear();
}

CStepFixture *CStep::FindStepFixture(const CFixture *pFixture) const
{
    for (CStepFixture *pStepFixture : m_stepFixtures) {
        if (pStepFixture->pFixture == pFixture)
            return pStepFixture;
    }
    return nullptr;
}

void CStep::AddMissingFixtures(const CStep *pOther, CScene *pScene)
{
    // A step compared with itself lacks nothing, and this also keeps the loop below from walking a
    // list it might append to.
    if (!pOther || pOther == this)
        return;
    InvalidateEngineCaches();
    for (const CStepFixture *pSource : pOther->m_stepFixtures) {
        // The search covers entries appended earlier in this loop, so a fixture that pOther lists
        // twice is still added once. Fixtures already present keep their own levels.
        if (!FindStepFixture(pSource->pFixture))
            m_stepFixtures.append(new CStepFixture(*pSource, pScene));
    }
}

CStepFixture *CStep::AddStepFixture(CFixture *pFixture, CScene *pScene)
{
    // Created without capturing, because the constructor would drop the result of CaptureLevels,
    // which decides below whether the program's other steps need the fixture.
    CStepFixture *pStepFixture = new CStepFixture(pFixture, pScene, false);
    // The entry joins the list before the scene is told, so this step already holds the fixture
    // when AddFixtureToSteps runs.
    m_stepFixtures.append(pStepFixture);
    InvalidateEngineCaches();
    if (pStepFixture->CaptureLevels() && pScene)
        pScene->AddFixtureToSteps(pFixture);
    return pStepFixture;
}

void CStep::CaptureFixture(CScene *pScene, CFixture *pFixture)
{
    if (!pFixture)
        return;
    // An existing entry is recaptured where it stands, which keeps its place in the composing
    // order.
    if (CStepFixture *pStepFixture = FindStepFixture(pFixture))
        pStepFixture->CaptureLevels();
    else
        AddStepFixture(pFixture, pScene);
}

void CStep::CaptureSelection(CScene *pScene)
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    for (CFixture *pFixture : pShow->selectedFixtures)
        CaptureFixture(pScene, pFixture);
}

void CStep::ApplyChannelToSelection(CScene *pScene, const CProfileChannel *pChannel, unsigned char ucValue)
{
    CShow *pShow = GetShow();
    if (!pShow || !pChannel)
        return;
    for (CFixture *pFixture : pShow->selectedFixtures) {
        // Only an existing entry receives ucValue directly. A new one takes all the fixture's
        // channels from the working universe, not just pChannel.
        if (CStepFixture *pStepFixture = FindStepFixture(pFixture))
            pFixture->SetChannelLevel(pStepFixture, pChannel, ucValue);
        else
            AddStepFixture(pFixture, pScene);
    }
}

void CStep::ApplyDimmerToSelection(CScene *pScene, unsigned char ucValue, bool bMaster)
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    for (CFixture *pFixture : pShow->selectedFixtures) {
        // The dimmer value and bMaster play no part for a fixture that is added here; its entry
        // holds whatever the capture found.
        if (CStepFixture *pStepFixture = FindStepFixture(pFixture))
            pFixture->SetDimmersAll(pStepFixture, ucValue, bMaster);
        else
            AddStepFixture(pFixture, pScene);
    }
}

void CStep::ApplyColorToSelection(CScene *pScene, unsigned char ucR, unsigned char ucG, unsigned char ucB,
                                  unsigned char ucW, bool bMaster)
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    for (CFixture *pFixture : pShow->selectedFixtures) {
        if (CStepFixture *pStepFixture = FindStepFixture(pFixture))
            pFixture->SetRgb(pStepFixture, ucR, ucG, ucB, ucW, bMaster);
        else
            AddStepFixture(pFixture, pScene);
    }
}

void CStep::ApplyPanTiltToSelection(CScene *pScene, unsigned char ucPan, unsigned char ucTilt, unsigned char ucPanFine,
                                    unsigned char ucTiltFine, bool bMaster)
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    for (CFixture *pFixture : pShow->selectedFixtures) {
        if (CStepFixture *pStepFixture = FindStepFixture(pFixture))
            pFixture->SetPanTilt(pStepFixture, ucPan, ucTilt, ucPanFine, ucTiltFine, bMaster);
        else
            AddStepFixture(pFixture, pScene);
    }
}

// Reads the address and universe of the listed fixtures, so it must run while they are alive and
// still carry their old patch. For example, a fixture at address 10 with levels 255, 0, 40 follows
// a raw entry for address 11 at 90. Address 10 gets a new entry at 255, the earlier entry for 11
// drops to 0, and 12 gets a new entry at 40.
void CStep::DetachFixtures(const QSet<CFixture *> &fixtures)
{
    CShow *pShow = GetShow();
    if (!pShow || fixtures.isEmpty())
        return;
    InvalidateEngineCaches();
    // Entries are deleted and multiplied during the walk, so the new order is collected apart and
    // replaces the member list only at the end.
    QList<CStepFixture *> result;
    result.reserve(m_stepFixtures.size());
    // Where each channel fixture stands in the new list. A step holds one
    // step fixture per fixture: when an address shows up twice (the step
    // already set it raw), the later entry wrote the output, so its level
    // goes into the earlier one and the later one is dropped.
    QHash<CFixture *, CStepFixture *> channelEntries;
    // Takes over pExisting in either case: it is placed in the result or deleted. Null means that
    // a new entry is made for the channel.
    auto placeRaw = [&](CFixture *pChannel, unsigned char ucLevel, CStepFixture *pExisting, CScene *pOwner) {
        if (CStepFixture *pEarlier = channelEntries.value(pChannel)) {
            pEarlier->levels[0] = static_cast<char>(ucLevel);
            delete pExisting;
            return;
        }
        CStepFixture *pEntry = pExisting ? pExisting : new CStepFixture(pChannel, pOwner, false);
        // A reused entry already holds its level, while a new one starts at zero and needs it
        // written.
        if (!pExisting && !pEntry->levels.isEmpty())
            pEntry->levels[0] = static_cast<char>(ucLevel);
        channelEntries.insert(pChannel, pEntry);
        result.append(pEntry);
    };
    for (CStepFixture *pStepFixture : m_stepFixtures) {
        CFixture *pFixture = pStepFixture->pFixture;
        if (!fixtures.contains(pFixture)) {
            // Channel fixtures that stay also go through placeRaw, so that a split fixture
            // covering the same address merges with them instead of adding a second entry.
            if (pFixture && !pFixture->pProfile && !pStepFixture->levels.isEmpty())
                placeRaw(pFixture, pStepFixture->Level(0), pStepFixture, pStepFixture->pScene);
            else
                result.append(pStepFixture);
            continue;
        }
        // Zero levels are carried over too, since they may have to replace a higher level from an
        // earlier entry.
        for (int i = 0; i < pStepFixture->levels.size(); ++i) {
            const int nAddress = pFixture->nAddress + i;
            if (!CShow::IsAddressValid(nAddress))
                continue;
            if (CFixture *pChannel = pShow->GetChannelFixture(pFixture->nUniverse, nAddress))
                placeRaw(pChannel, pStepFixture->Level(i), nullptr, pStepFixture->pScene);
        }
        delete pStepFixture;
    }
    m_stepFixtures = result;
}

CStep::CCover::CCover(const QList<CFixture *> &newFixtures)
{
    for (CFixture *pFixture : newFixtures) {
        // Each fixture is taken once, and one without a profile is left out, so channel fixtures
        // can never become the target of a fold.
        if (!pFixture || !pFixture->pProfile || set.contains(pFixture))
            continue;
        fixtures.append(pFixture);
        set.insert(pFixture);
        const int nCount = pFixture->pProfile->GetNbChannel();
        for (int i = 0; i < nCount; ++i) {
            // The universe fills the upper 32 bits and the address the lower ones: universe 1,
            // address 5 gives 4294967301. The quint32 cast keeps a negative address from spilling
            // into the universe half. At must build its key in the same way.
            const qint64 nKey = (qint64(pFixture->nUniverse) << 32) | quint32(pFixture->nAddress + i);
            // Overlapping fixtures (a bad patch): the first listed takes it.
            if (!byAddress.contains(nKey))
                byAddress.insert(nKey, pFixture);
        }
    }
}

CFixture *CStep::CCover::At(int nUniverse, int nAddress) const
{
    return byAddress.value((qint64(nUniverse) << 32) | quint32(nAddress), nullptr);
}

void CStep::AttachFixtures(const QList<CFixture *> &fixtures)
{
    AttachFixtures(CCover(fixtures));
}

// The cover holds the addresses as they were when it was built, while the index below uses the
// fixture's current address, so fixtures must not be moved in between. For example, raw entries
// for address 10 at 255 and 12 at 40 under a new three-channel fixture at 10 become one entry with
// 255, 0, 40.
void CStep::AttachFixtures(const CCover &cover)
{
    if (cover.fixtures.isEmpty())
        return;
    InvalidateEngineCaches();
    // Existing entries are looked up in a pass of their own, so that a raw entry standing before
    // its fixture's entry still finds it. With duplicates the first one is the target.
    QHash<CFixture *, CStepFixture *> targets;
    for (CStepFixture *pStepFixture : std::as_const(m_stepFixtures)) {
        if (cover.set.contains(pStepFixture->pFixture) && !targets.contains(pStepFixture->pFixture))
            targets.insert(pStepFixture->pFixture, pStepFixture);
    }
    QList<CStepFixture *> result;
    result.reserve(m_stepFixtures.size());
    QSet<CFixture *> created;
    for (CStepFixture *pRaw : std::as_const(m_stepFixtures)) {
        const CFixture *pChannel = pRaw->pFixture;
        CFixture *pOwner = nullptr;
        // Both marks are required: an entry whose fixture has an id or a profile passes through
        // unchanged, and so do the targets themselves.
        if (pChannel && pChannel->nId == -1 && !pChannel->pProfile)
            pOwner = cover.At(pChannel->nUniverse, pChannel->nAddress);
        if (!pOwner) {
            result.append(pRaw);
            continue;
        }
        CStepFixture *pTarget = targets.value(pOwner);
        if (!pTarget) {
            // Nothing is captured: the levels come from the raw entries alone, and channels
            // without one stay 0. The scene is that of the first raw entry folded in.
            pTarget = new CStepFixture(pOwner, pRaw->pScene, false);
            targets.insert(pOwner, pTarget);
            created.insert(pOwner);
        }
        const int nIndex = pChannel->nAddress - pOwner->nAddress;
        // An existing target may hold fewer levels than the profile has channels; a raw level
        // beyond its end is dropped with its entry. When two raw entries share an address, the
        // later one wins.
        if (nIndex >= 0 && nIndex < pTarget->levels.size())
            pTarget->levels[nIndex] = static_cast<char>(pRaw->Level(0));
        delete pRaw;
    }
    // Only entries made here are appended. Targets that existed before are already in the result,
    // and listing them again would make the step delete them twice.
    for (CFixture *pFixture : cover.fixtures) {
        if (created.contains(pFixture))
            result.append(targets.value(pFixture));
    }
    m_stepFixtures = result;
}
