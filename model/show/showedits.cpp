// CShow: the direct level edits on the selection (presets, colour,
// pan/tilt, dimmer, single channels, default levels). Each writes the
// working universes at once, so the 2-D view and the output show it, and,
// while a record is being edited without an effect editor, its selected
// steps. Busy guards against the re-entry the refreshes cause and keeps
// every edit out while something plays.

#include <QtGlobal>

#include "model/fixture/fixture.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/showedit.h"
#include "model/show/step.h"
#include "model/ishowhost.h"
#include "model/profile/channeltype.h"
#include "model/profile/presetkind.h"

namespace {

template <typename T> T *EntryAt(const QList<T *> &list, qsizetype n)
{
    return n >= 0 && n < list.size() ? list.at(n) : nullptr;
}

// Writes a profile channel of a fixture into the working universe whatever
// its beam; a missing channel or an address outside the universe is skipped.
void WriteLevel(CShow &show, const CFixture *pFixture, const CProfileChannel *pChannel, unsigned char ucValue)
{
    if (!pChannel)
        return;
    unsigned char *pWork = show.WorkBuffer(pFixture->nUniverse);
    const qint64 nAddress = qint64(pFixture->nAddress) + pChannel->nNumber;
    if (pWork && nAddress >= 0 && nAddress < CShow::kUniverseSize)
        pWork[nAddress] = ucValue;
}

// A dimmer value inside the range of the channel's "Dimmer" preset; the
// full range takes the value as it is.
unsigned char DimmerLevel(const CPreset *pPreset, unsigned char ucValue)
{
    if (!pPreset)
        return ucValue;
    const int s = pPreset->ucDmxStart;
    const int e = pPreset->ucDmxEnd;
    if (s == 0 && e == 255)
        return ucValue;
    return static_cast<unsigned char>(s + int(ucValue) * (e - s) / 255);
}

// The first preset marked as default, skipping dimmer ranges when asked.
const CPreset *DefaultPresetOf(const CProfileChannel *pChannel, bool bSkipDimmerKind)
{
    if (!pChannel)
        return nullptr;
    for (const CPreset *pPreset : pChannel->presets) {
        if (pPreset && pPreset->bDefaultPreset && !(bSkipDimmerKind && pPreset->nType == PresetKindDimmer))
            return pPreset;
    }
    return nullptr;
}

// Default levels of one fixture into the working universe.
void WriteDefaultLevels(CShow &show, const CFixture *pFixture, bool bWhite, bool bCenter, bool bPresets)
{
    const CProfile &p = *pFixture->pProfile;
    if (p.bHasBeamColor) {
        // Subtractive groups at 0 are white light, which is what the
        // additive ones get from 255.
        const unsigned char ucColor = bWhite && !p.bCmy ? 255 : 0;
        for (qsizetype i = 0; i < p.beamRed.size(); ++i) {
            WriteLevel(show, pFixture, EntryAt(p.beamRed, i), ucColor);
            WriteLevel(show, pFixture, EntryAt(p.beamGreen, i), ucColor);
            WriteLevel(show, pFixture, EntryAt(p.beamBlue, i), ucColor);
            if (p.bWhites)
                WriteLevel(show, pFixture, EntryAt(p.beamWhite, i), 255);
        }
    }
    if (p.bHasBeamPanTilt) {
        const unsigned char ucPosition = bCenter ? 127 : 0;
        for (qsizetype i = 0; i < p.beamPan.size(); ++i) {
            WriteLevel(show, pFixture, EntryAt(p.beamPan, i), ucPosition);
            WriteLevel(show, pFixture, EntryAt(p.beamTilt, i), ucPosition);
            if (p.bFinePanTilt) {
                WriteLevel(show, pFixture, EntryAt(p.beamPanFine, i), ucPosition);
                WriteLevel(show, pFixture, EntryAt(p.beamTiltFine, i), ucPosition);
            }
        }
    }
    // Beside colour channels a beam's dimmer only lets the colour out: it
    // opens with the master dimmers, at its default level.
    if (bPresets && p.bHasBeamColor && p.bHasBeamDimmer) {
        for (qsizetype i = 0; i < p.beamDimmers.size(); ++i) {
            if (const CPreset *pPreset = EntryAt(p.beamDimmerPresets, i))
                WriteLevel(show, pFixture, p.beamDimmers.at(i), pPreset->ucDmxDefault);
        }
    }
    const bool bMasterDimmers = bPresets && p.bHasMasterDimmer;
    if (bMasterDimmers) {
        for (qsizetype i = 0; i < p.masterDimmers.size(); ++i) {
            if (const CPreset *pPreset = EntryAt(p.masterDimmerPresets, i))
                WriteLevel(show, pFixture, p.masterDimmers.at(i), pPreset->ucDmxDefault);
        }
    }
    for (const CProfileChannel *pChannel : p.otherChannels) {
        if (const CPreset *pPreset = DefaultPresetOf(pChannel, bMasterDimmers))
            WriteLevel(show, pFixture, pChannel, pPreset->ucDmxDefault);
    }
}

} // namespace

void CShow::ApplyPreset(const CProfileChannel *pChannel, unsigned char ucValue)
{
    if (IsBusy() || !pChannel || (m_bDimmerEffectLock && pChannel->nType == ChannelTypeDimmer))
        return;
    const CShowEdit edit(*this, CShowEdit::Caches::Keep);
    for (CFixture *pFixture : std::as_const(selectedFixtures)) {
        // The channel comes from the panel's profile; a fixture whose mode
        // is shorter would see it land on its neighbour's address.
        if (pFixture && pFixture->pProfile && pChannel->nNumber >= 0 &&
            pChannel->nNumber < pFixture->pProfile->GetNbChannel())
            pFixture->WriteChannel(pChannel, ucValue);
    }
    if (CScene *pRecord = EditedRecord()) {
        for (CStep *pStep : std::as_const(pRecord->SelectedSteps()))
            pStep->ApplyChannelToSelection(pRecord, pChannel, ucValue);
    }
    Host()->RefreshFixtureLevels();
    Host()->SetModified();
}

void CShow::ApplyColor(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW, bool bMaster)
{
    if (IsBusy() || m_bColorEffectLock)
        return;
    const CShowEdit edit(*this, CShowEdit::Caches::Keep);
    for (CFixture *pFixture : std::as_const(selectedFixtures)) {
        if (pFixture)
            pFixture->ApplyColor(ucR, ucG, ucB, ucW, bMaster);
    }
    if (CScene *pRecord = EditedRecord()) {
        for (CStep *pStep : std::as_const(pRecord->SelectedSteps()))
            pStep->ApplyColorToSelection(pRecord, ucR, ucG, ucB, ucW, bMaster);
    }
    Host()->RefreshFixtureLevels();
    Host()->SetModified();
}

void CShow::ApplyPanTilt(unsigned char ucPan, unsigned char ucTilt, unsigned char ucPanFine, unsigned char ucTiltFine,
                         bool bMaster)
{
    if (IsBusy() || m_bPanTiltEffectLock)
        return;
    const CShowEdit edit(*this, CShowEdit::Caches::Keep);
    for (CFixture *pFixture : std::as_const(selectedFixtures)) {
        if (pFixture)
            pFixture->ApplyPanTilt(ucPan, ucTilt, ucPanFine, ucTiltFine, bMaster);
    }
    if (CScene *pRecord = EditedRecord()) {
        for (CStep *pStep : std::as_const(pRecord->SelectedSteps()))
            pStep->ApplyPanTiltToSelection(pRecord, ucPan, ucTilt, ucPanFine, ucTiltFine, bMaster);
    }
    // The position pads repaint themselves; the fixtures view follows on
    // its next tick.
    Host()->SetModified();
}

void CShow::PreviewPanTilt(unsigned char ucPan, unsigned char ucTilt, unsigned char ucPanFine, unsigned char ucTiltFine)
{
    // The pan/tilt effect window calls this while it holds the pan/tilt
    // lock, so only busy refuses it.
    if (IsBusy())
        return;
    const CShowEdit edit(*this, CShowEdit::Caches::Keep);
    for (CFixture *pFixture : std::as_const(selectedFixtures)) {
        if (pFixture)
            pFixture->ApplyPanTilt(ucPan, ucTilt, ucPanFine, ucTiltFine, false);
    }
}

void CShow::ApplyDimmerValue(unsigned char ucValue, bool bMaster)
{
    if (IsBusy() || m_bDimmerEffectLock)
        return;
    const CShowEdit edit(*this, CShowEdit::Caches::Keep);
    for (CFixture *pFixture : std::as_const(selectedFixtures)) {
        const CProfile *pProfile = pFixture ? pFixture->pProfile : nullptr;
        if (!pProfile)
            continue;
        const CChannelList &dimmers = bMaster ? pProfile->masterDimmers : pProfile->beamDimmers;
        const QList<CPreset *> &presets = bMaster ? pProfile->masterDimmerPresets : pProfile->beamDimmerPresets;
        for (qsizetype i = 0; i < dimmers.size(); ++i)
            pFixture->WriteChannel(dimmers.at(i), DimmerLevel(EntryAt(presets, i), ucValue));
    }
    if (CScene *pRecord = EditedRecord()) {
        for (CStep *pStep : std::as_const(pRecord->SelectedSteps()))
            pStep->ApplyDimmerToSelection(pRecord, ucValue, bMaster);
    }
    Host()->RefreshFixtureLevels();
    Host()->SetModified();
}

void CShow::SetFixtureChannel(CFixture *pFixture, int nChannel, unsigned char ucValue)
{
    if (IsBusy() || !pFixture || !IsUniverseValid(pFixture->nUniverse))
        return;
    const CProfileChannel *pChannel = nullptr;
    if (pFixture->pProfile) {
        if (nChannel < 0 || nChannel >= pFixture->pProfile->GetNbChannel())
            return;
        pChannel = pFixture->pProfile->GetModeChannel(nChannel);
        if (!pChannel)
            return;
    } else if (nChannel != 0) {
        return;
    }
    const qint64 nAddress = qint64(pFixture->nAddress) + nChannel;
    if (nAddress < 0 || nAddress >= kUniverseSize)
        return;
    if (pChannel) {
        const int nType = pChannel->nType;
        if ((m_bColorEffectLock && pChannel->IsColorComponent()) ||
            (m_bDimmerEffectLock && nType == ChannelTypeDimmer) ||
            (m_bPanTiltEffectLock && pChannel->IsPanTiltRoller()))
            return;
    }
    const CShowEdit edit(*this, CShowEdit::Caches::Keep);
    WorkBuffer(pFixture->nUniverse)[nAddress] = ucValue;
    if (CScene *pRecord = EditedRecord()) {
        for (CStep *pStep : std::as_const(pRecord->SelectedSteps()))
            pStep->CaptureFixture(pRecord, pFixture);
        if (!pRecord->SelectedSteps().isEmpty())
            Host()->SetModified();
    }
    Host()->RefreshFixtureLevels();
}

void CShow::SetDmxChannel(int nUniverse, int nAddress, unsigned char ucValue)
{
    if (IsBusy() || !IsUniverseValid(nUniverse) || !IsAddressValid(nAddress))
        return;
    const CShowEdit edit(*this, CShowEdit::Caches::Keep);
    WorkBuffer(nUniverse)[nAddress] = ucValue;
    SetUniverseActive(nUniverse, true);
    CScene *pRecord = EditedRecord();
    if (pRecord && !pRecord->SelectedSteps().isEmpty()) {
        CFixture *pChannelFixture = GetChannelFixture(nUniverse, nAddress);
        for (CStep *pStep : std::as_const(pRecord->SelectedSteps()))
            pStep->CaptureFixture(pRecord, pChannelFixture);
        Host()->SetModified();
    }
}

void CShow::ApplyDefaultLevels(bool bWhite, bool bCenter, bool bPresets)
{
    if (IsBusy())
        return;
    {
        const CShowEdit edit(*this, CShowEdit::Caches::Keep);
        for (const CFixture *pFixture : std::as_const(selectedFixtures)) {
            if (pFixture && pFixture->pProfile)
                WriteDefaultLevels(*this, pFixture, bWhite, bCenter, bPresets);
        }
    }

    CScene *pRecord = EditedRecord();
    if (pRecord && !pRecord->SelectedSteps().isEmpty()) {
        for (CStep *pStep : std::as_const(pRecord->SelectedSteps()))
            pStep->CaptureSelection(pRecord);
        // The working universes show the current step again, which now
        // holds the defaults when it is among the selected ones.
        ShowCurrentStep(true);
        Host()->UpdateProgramPanels();
    } else {
        const CShowEdit edit(*this, CShowEdit::Caches::Keep);
        Host()->UpdateSelectionPanels();
    }
    Host()->SetModified();
}
