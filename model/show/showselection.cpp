// CShow: the summary of the selected fixtures, the per-kind states a
// program's used mask gives them, and the used-mask edits of the presets
// window's check boxes.

#include <QtGlobal>

#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/showedit.h"
#include "model/ishowhost.h"

namespace {

// Summarises the selected fixtures and edits which of their channels the current record uses.
// AnalyseSelection fills the group flags in selectionKinds, and UpdateSelectionKinds combines
// those flags with the record's used mask into a Used, Unused or Mixed state per kind, so the
// flags must be up to date first. The edits go the other way: they turn profile channels into
// universe addresses through AddressOf, then mark them used or release them. They do nothing while
// EditedRecord returns null.
const CProfileChannel *EntryAt(const CChannelList &list, qsizetype n)
{
    return n >= 0 && n < list.size() ? list.at(n) : nullptr;
}

// The working address of a profile channel of a fixture; -1 when the
// channel is missing or the address falls outside the universe.
int AddressOf(const CFixture *pFixture, const CProfileChannel *pChannel)
{
    if (!pFixture || !pChannel)
        return -1;
    // Added in 64 bits, so a large base address cannot overflow before the range test. A base of
    // 100 and an nNumber of 4 give 104.
    const qint64 nAddress = qint64(pFixture->nAddress) + pChannel->nNumber;
    return nAddress >= 0 && nAddress < CShow::kUniverseSize ? int(nAddress) : -1;
}

// The group flags of one selected fixture; all clear for a raw channel.
struct CGroupFlags
{
    explicit CGroupFlags(const CProfile *p)
    {
        // Without a profile the defaults below stand, so one raw channel in the selection is
        // enough to switch off the groups the others share.
        if (!p)
            return;
        bBeamColor = p->bHasBeamColor;
        bMasterColor = p->bHasMasterColor;
        bBeamPanTilt = p->bHasBeamPanTilt;
        bMasterPanTilt = p->bHasMasterPanTilt;
        bWhites = p->bWhites;
        bCmy = p->bCmy;
        bFine = p->bFinePanTilt;
        bBeamDimmer = p->bHasBeamDimmer;
        bMasterDimmer = p->bHasMasterDimmer;
    }
    bool bBeamColor = false;
    bool bMasterColor = false;
    bool bBeamPanTilt = false;
    bool bMasterPanTilt = false;
    bool bWhites = false;
    bool bCmy = false;
    bool bFine = false;
    bool bBeamDimmer = false;
    bool bMasterDimmer = false;
};

// The first channel of each kind a state looks at, in state order; null
// where the profile has none.
void FirstChannelsOf(const CProfile &p, const CProfileChannel *channels[CSelectionKinds::KindCount])
{
    // The caller's array is not initialised, so a kind added to CSelectionKinds needs an entry
    // here as well, or its pointer is read as garbage.
    channels[CSelectionKinds::BeamRed] = EntryAt(p.beamRed, 0);
    channels[CSelectionKinds::BeamGreen] = EntryAt(p.beamGreen, 0);
    channels[CSelectionKinds::BeamBlue] = EntryAt(p.beamBlue, 0);
    // Whites count only once bWhites is set, even when the white list has entries.
    channels[CSelectionKinds::BeamWhite] = p.bWhites ? EntryAt(p.beamWhite, 0) : nullptr;
    channels[CSelectionKinds::MasterRed] = EntryAt(p.masterRed, 0);
    channels[CSelectionKinds::MasterGreen] = EntryAt(p.masterGreen, 0);
    channels[CSelectionKinds::MasterBlue] = EntryAt(p.masterBlue, 0);
    channels[CSelectionKinds::MasterWhite] = p.bWhites ? EntryAt(p.masterWhite, 0) : nullptr;
    channels[CSelectionKinds::BeamPan] = EntryAt(p.beamPan, 0);
    channels[CSelectionKinds::BeamTilt] = EntryAt(p.beamTilt, 0);
    channels[CSelectionKinds::MasterPan] = EntryAt(p.masterPan, 0);
    channels[CSelectionKinds::MasterTilt] = EntryAt(p.masterTilt, 0);
    channels[CSelectionKinds::BeamDimmer] = EntryAt(p.beamDimmers, 0);
    channels[CSelectionKinds::MasterDimmer] = EntryAt(p.masterDimmers, 0);
}

} // namespace

// Summary

void CShow::AnalyseSelection()
{
    // The first fixture sets the flags and the others adjust them: a colour or pan/tilt group
    // survives only if the whole selection has it, while white and fine can also be switched on by
    // a later fixture.
    CSelectionKinds &k = selectionKinds;
    k.ClearSummary();
    if (!selectedFixtures.isEmpty()) {
        CFixture *pFirst = selectedFixtures.first();
        const CProfile *pFirstProfile = pFirst ? pFirst->pProfile : nullptr;
        k.pFirstFixture = pFirst;
        k.pFirstProfile = pFirst ? pFirst->pProfile : nullptr;
        if (pFirstProfile) {
            const CProfile &p = *pFirstProfile;
            k.bHasBeamColor = p.bHasBeamColor;
            k.bHasMasterColor = p.bHasMasterColor;
            k.bHasBeamPanTilt = p.bHasBeamPanTilt;
            k.bHasMasterPanTilt = p.bHasMasterPanTilt;
            // Starts from bHasOther, so even a single selected fixture is not uniform when its
            // profile has that flag clear. The loop below can only turn it off.
            k.bUniform = p.bHasOther;
            if (p.bHasBeamColor) {
                k.bHasWhite = p.bWhites;
                k.bSubtractive = p.bCmy;
            }
            if (p.bHasBeamPanTilt)
                k.bHasFine = p.bFinePanTilt;
        }
        bool bAllBeamDimmers = pFirstProfile && pFirstProfile->bHasBeamDimmer;
        bool bAllMasterDimmers = pFirstProfile && pFirstProfile->bHasMasterDimmer;
        for (qsizetype i = 1; i < selectedFixtures.size(); ++i) {
            const CFixture *pFixture = selectedFixtures.at(i);
            const CProfile *pProfile = pFixture ? pFixture->pProfile : nullptr;
            const CGroupFlags p(pProfile);
            if (!p.bBeamColor)
                k.bHasBeamColor = false;
            if (!p.bMasterColor)
                k.bHasMasterColor = false;
            if (!p.bBeamPanTilt)
                k.bHasBeamPanTilt = false;
            if (!p.bMasterPanTilt)
                k.bHasMasterPanTilt = false;
            // The group flags were narrowed just above, so this asks whether the fixture still
            // shares a colour group with those before it. One fixture with whites is enough for
            // bHasWhite, but a single one without bCmy ends bSubtractive: a CMY fixture without
            // whites followed by an RGB one with whites gives white on, subtractive off.
            if ((k.bHasBeamColor && p.bBeamColor) || (k.bHasMasterColor && p.bMasterColor)) {
                if (p.bWhites)
                    k.bHasWhite = true;
                if (!p.bCmy)
                    k.bSubtractive = false;
            }
            if ((k.bHasBeamPanTilt && p.bBeamPanTilt) || (k.bHasMasterPanTilt && p.bMasterPanTilt)) {
                if (p.bFine)
                    k.bHasFine = true;
            }
            // Compares file path and mode rather than pointers, so two profile objects loaded from
            // the same file in the same mode count as one kind.
            if (!pProfile || !pFirstProfile || pProfile->strFilePath != pFirstProfile->strFilePath ||
                pProfile->nCurrentMode != pFirstProfile->nCurrentMode)
                k.bUniform = false;
            bAllBeamDimmers = bAllBeamDimmers && p.bBeamDimmer;
            bAllMasterDimmers = bAllMasterDimmers && p.bMasterDimmer;
        }
        // White and fine may have been switched on through the master groups alone. They are kept
        // only with the matching beam group, so a selection sharing just master colours ends with
        // bHasWhite off.
        if (!k.bHasBeamColor) {
            k.bHasWhite = false;
            k.bSubtractive = false;
        }
        if (!k.bHasBeamPanTilt)
            k.bHasFine = false;
        if (k.bUniform) {
            // One profile and mode: the panel offers its own dimmers, so the
            // master dimmers are not offered separately.
            k.bHasBeamDimmers = pFirstProfile && pFirstProfile->bHasBeamDimmer;
            k.bHasMasterDimmers = false;
        } else {
            k.bHasBeamDimmers = bAllBeamDimmers;
            k.bHasMasterDimmers = bAllMasterDimmers;
        }
    }
    // Must follow the summary, because UpdateSelectionKinds reads the final group and dimmer
    // flags.
    if (Host()->IsProgramsTabCurrent())
        UpdateSelectionKinds();
    // Lives until the method returns, so the panel update runs within its scope.
    const CShowEdit edit(*this, CShowEdit::Caches::Keep);
    Host()->UpdateEffectAndPresetPanels();
}

void CShow::UpdateSelectionKinds()
{
    // Without a record or a selection the earlier states are left as they are.
    if (!pCurrentScene || selectedFixtures.isEmpty())
        return;
    CSelectionKinds &k = selectionKinds;
    for (int &nState : k.states)
        nState = CSelectionKinds::Unused;
    // Not initialised, so the assignments below must cover the whole enum. The two loops also rely
    // on red, green, blue and white being consecutive in it.
    bool groupSet[CSelectionKinds::KindCount];
    for (int n = CSelectionKinds::BeamRed; n <= CSelectionKinds::BeamWhite; ++n)
        groupSet[n] = k.bHasBeamColor;
    for (int n = CSelectionKinds::MasterRed; n <= CSelectionKinds::MasterWhite; ++n)
        groupSet[n] = k.bHasMasterColor;
    groupSet[CSelectionKinds::BeamPan] = groupSet[CSelectionKinds::BeamTilt] = k.bHasBeamPanTilt;
    groupSet[CSelectionKinds::MasterPan] = groupSet[CSelectionKinds::MasterTilt] = k.bHasMasterPanTilt;
    groupSet[CSelectionKinds::BeamDimmer] = k.bHasBeamDimmers;
    groupSet[CSelectionKinds::MasterDimmer] = k.bHasMasterDimmers;

    // The white states follow the first fixture: when its profile has not
    // assigned its whites they stay "unused" whatever the others hold.
    const CFixture *pFirstFixture = selectedFixtures.first();
    if (!pFirstFixture || !pFirstFixture->pProfile || !pFirstFixture->pProfile->bWhites)
        groupSet[CSelectionKinds::BeamWhite] = groupSet[CSelectionKinds::MasterWhite] = false;

    bool bFirst = true;
    for (const CFixture *pFixture : std::as_const(selectedFixtures)) {
        if (!pFixture || !pFixture->pProfile) {
            // A fixture without a profile gives no value but still uses up the first place.
            bFirst = false;
            continue;
        }
        const CProfileChannel *channels[CSelectionKinds::KindCount];
        FirstChannelsOf(*pFixture->pProfile, channels);
        for (int n = 0; n < CSelectionKinds::KindCount; ++n) {
            // Only the first group of each profile is looked at; a kind the
            // profile lacks (or a white it has not assigned) has no value.
            const int nAddress = AddressOf(pFixture, channels[n]);
            // A kind switched off for the selection stays Unused, even if this fixture uses the
            // channel.
            if (!groupSet[n] || nAddress < 0)
                continue;
            const int nValue = pCurrentScene->IsChannelUsed(pFixture->nUniverse, nAddress) ? CSelectionKinds::Used
                                                                                           : CSelectionKinds::Unused;
            // The first fixture sets the state and a later different value turns it to Mixed,
            // where it stays, since nValue is never Mixed: Used, Used, Unused ends as Mixed. If
            // the first fixture had no address for the kind, later ones are compared with the
            // initial Unused.
            if (bFirst)
                k.states[n] = nValue;
            else if (nValue != k.states[n])
                k.states[n] = CSelectionKinds::Mixed;
        }
        bFirst = false;
    }
}

// True for an empty selection, so a caller that needs at least one fixture must check that itself.
// A negative nMatrixId means no matrix.
bool CShow::AllSelectedInMatrix() const
{
    for (const CFixture *pFixture : selectedFixtures) {
        if (!pFixture || pFixture->nMatrixId < 0)
            return false;
    }
    return true;
}

bool CShow::HasWhiteFixture() const
{
    // Looks at the whole show, not just the selection.
    for (const CFixture *pFixture : fixtures) {
        if (pFixture && pFixture->pProfile && pFixture->pProfile->bWhites)
            return true;
    }
    return false;
}

// Used-mask edits

CScene *CShow::EditedRecord() const
{
    // While the effect editor is open there is no record to edit, and the methods that ask here
    // return without changes.
    return m_bEffectEditorOpen ? nullptr : pCurrentScene;
}

// Works on pCurrentScene directly, so callers check EditedRecord first. It does not refresh the
// display, which lets a loop release many channels and refresh once.
void CShow::ReleaseAddress(int nUniverse, int nAddress)
{
    if (!pCurrentScene || !IsUniverseValid(nUniverse) || !IsAddressValid(nAddress))
        return;
    pCurrentScene->SetChannelUsed(nUniverse, nAddress, false);
    // The working level goes with the used bit, or the released channel would keep its last level
    // in the buffer.
    if (unsigned char *pWork = WorkBuffer(nUniverse))
        pWork[nAddress] = 0;
}

void CShow::SetColorChannelsActive(int nComponent, bool bOn, bool bMaster)
{
    CScene *pRecord = EditedRecord();
    // The component is a column of the table below: 0 red, 1 green, 2 blue, 3 white. Anything else
    // would index past it.
    if (!pRecord || nComponent < 0 || nComponent > 3)
        return;
    for (const CFixture *pFixture : std::as_const(selectedFixtures)) {
        const CProfile *pProfile = pFixture ? pFixture->pProfile : nullptr;
        if (!pProfile || (nComponent == 3 && !pProfile->bWhites))
            continue;
        const CProfile &p = *pProfile;
        const CChannelList *lists[2][4] = {{&p.beamRed, &p.beamGreen, &p.beamBlue, &p.beamWhite},
                                           {&p.masterRed, &p.masterGreen, &p.masterBlue, &p.masterWhite}};
        const CChannelList &channels = *lists[bMaster ? 1 : 0][nComponent];
        for (const CProfileChannel *pChannel : channels) {
            const int nAddress = AddressOf(pFixture, pChannel);
            // Checking the address first also rules out a null channel before IsChannelSelected
            // gets it.
            if (nAddress < 0 || !pFixture->IsChannelSelected(pChannel))
                continue;
            if (bOn)
                pRecord->SetChannelUsed(pFixture->nUniverse, nAddress, true);
            else
                ReleaseAddress(pFixture->nUniverse, nAddress);
        }
    }
    Host()->RefreshFixtureLevels();
}

void CShow::SetPanTiltChannelsActive(bool bTilt, bool bOn, bool bMaster)
{
    CScene *pRecord = EditedRecord();
    if (!pRecord)
        return;
    for (const CFixture *pFixture : std::as_const(selectedFixtures)) {
        const CProfile *pProfile = pFixture ? pFixture->pProfile : nullptr;
        if (!pProfile)
            continue;
        const CProfile &p = *pProfile;
        const CChannelList &coarse =
            bTilt ? (bMaster ? p.masterTilt : p.beamTilt) : (bMaster ? p.masterPan : p.beamPan);
        const CChannelList &fine =
            bTilt ? (bMaster ? p.masterTiltFine : p.beamTiltFine) : (bMaster ? p.masterPanFine : p.beamPanFine);
        // Coarse and fine channels are paired by index. Selection is tested on the coarse one
        // alone and its fine channel follows, so a pair is switched together.
        for (qsizetype i = 0; i < coarse.size(); ++i) {
            const CProfileChannel *pChannel = coarse.at(i);
            if (AddressOf(pFixture, pChannel) < 0 || !pFixture->IsChannelSelected(pChannel))
                continue;
            // Null when the profile has no fine pan/tilt or its fine list is shorter. AddressOf
            // then gives -1 and the inner loop skips it.
            const CProfileChannel *pFine = p.bFinePanTilt ? EntryAt(fine, i) : nullptr;
            for (const CProfileChannel *pEach : {pChannel, pFine}) {
                const int nAddress = AddressOf(pFixture, pEach);
                if (nAddress < 0)
                    continue;
                if (bOn)
                    pRecord->SetChannelUsed(pFixture->nUniverse, nAddress, true);
                else
                    ReleaseAddress(pFixture->nUniverse, nAddress);
            }
        }
    }
}

// nChannel is an index into the channels of the profile's current mode, not an address. A fixture
// without a profile has just channel 0, at its own address.
void CShow::DeactivateFixtureChannel(CFixture *pFixture, int nChannel, bool bSelectedBeamsOnly)
{
    if (!EditedRecord() || !pFixture || !IsUniverseValid(pFixture->nUniverse))
        return;
    if (!pFixture->pProfile) {
        if (nChannel != 0 || !IsAddressValid(pFixture->nAddress))
            return;
        ReleaseAddress(pFixture->nUniverse, pFixture->nAddress);
    } else {
        const CProfile *pProfile = pFixture->pProfile;
        // The index is checked before GetModeChannel is called; one out of range becomes null and
        // ends at the address test.
        const CProfileChannel *pChannel =
            nChannel >= 0 && nChannel < pProfile->GetNbChannel() ? pProfile->GetModeChannel(nChannel) : nullptr;
        const int nAddress = AddressOf(pFixture, pChannel);
        if (nAddress < 0)
            return;
        if (bSelectedBeamsOnly && !pFixture->IsChannelSelected(pChannel))
            return;
        ReleaseAddress(pFixture->nUniverse, nAddress);
        // The partner is released with its channel so that the pair is not left half used. It is
        // not tested for selection, and a null partner gives -1.
        const int nPartner = AddressOf(pFixture, pChannel->pPartner);
        if (nPartner >= 0)
            ReleaseAddress(pFixture->nUniverse, nPartner);
    }
    // With the flag set the refresh is left to DeactivateSelectionChannel, which does it once
    // after its loop.
    if (!bSelectedBeamsOnly)
        Host()->RefreshFixtureLevels();
}

void CShow::DeactivateSelectionChannel(int nChannel)
{
    if (!EditedRecord())
        return;
    // The same index is looked up in each fixture's own profile, so with mixed profiles it can
    // release different kinds of channel, and fixtures with too few channels are skipped.
    for (CFixture *pFixture : std::as_const(selectedFixtures))
        DeactivateFixtureChannel(pFixture, nChannel, true);
    Host()->RefreshFixtureLevels();
}

void CShow::ReleaseChannel(int nUniverse, int nAddress)
{
    // ReleaseAddress repeats the range checks; made here as well, they avoid a refresh when
    // nothing can be released.
    if (!EditedRecord() || !IsUniverseValid(nUniverse) || !IsAddressValid(nAddress))
        return;
    ReleaseAddress(nUniverse, nAddress);
    Host()->RefreshFixtureLevels();
}
