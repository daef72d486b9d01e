/*
 * Stores one fixture's channel levels for a step and keeps the scene's marks of used channels in
 * line with them. Levels arrive in bulk from the working universe through CaptureLevels, or singly
 * through SetChannel; both use MarkChannelUsed, which widens a mark to related channels. SetRgbw
 * and SetPanTilt turn a group index into the profile's channel numbers and write through
 * SetChannel, so its range checks and cache invalidation cover them too.
 */
#include "model/show/stepfixture.h"

#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/enginegeneration.h"
#include "model/show/scene.h"
#include "model/show/show.h"

namespace {

// Entry n of a group list, or none.
CProfileChannel *GroupEntry(const CChannelList &list, int n)
{
    // Callers skip the write on null, so index 2 in a list of two entries changes nothing.
    return n >= 0 && n < list.size() ? list.at(n) : nullptr;
}

} // namespace

CStepFixture::CStepFixture(CFixture *pFix, CScene *pOwner, bool bCapture)
    : pFixture(pFix)
    , pScene(pOwner)
{
    InvalidateEngineCaches();
    // The profile is remembered here together with the level count, so a profile later given to
    // the fixture does not reach this entry by itself.
    pProfile = pFixture ? pFixture->pProfile : nullptr;
    nChannels = pProfile ? pProfile->GetNbChannel() : 1;
    // Keeps nChannels equal to the size of the level array if the profile reports a negative
    // count.
    if (nChannels < 0)
        nChannels = 0;
    levels = QByteArray(nChannels, '\0');
    if (bCapture)
        CaptureLevels();
}

CStepFixture::CStepFixture(const CStepFixture &source, CScene *pOwner)
{
    CopyFrom(source, pOwner);
}

void CStepFixture::CopyFrom(const CStepFixture &source, CScene *pOwner)
{
    InvalidateEngineCaches();
    nChannels = source.nChannels;
    pFixture = source.pFixture;
    pProfile = source.pProfile;
    // QByteArray shares its data until one side is written, so the copy is cheap and later changes
    // stay separate.
    levels = source.levels;
    pScene = pOwner;
}

bool CStepFixture::CaptureLevels()
{
    CShow *pShow = GetShow();
    if (!pFixture || !pShow)
        return false;
    InvalidateEngineCaches();
    const unsigned char *pWork = pShow->WorkBuffer(pFixture->nUniverse);
    bool bMarked = false;
    for (int i = 0; i < levels.size(); ++i) {
        const int nAddress = pFixture->nAddress + i;
        // A patch read from a file may reach past the universe: those
        // channels have no level to take.
        if (!pWork || !CShow::IsAddressValid(nAddress)) {
            levels[i] = 0;
            continue;
        }
        levels[i] = static_cast<char>(pWork[nAddress]);
        // A zero level is stored but does not make the channel used.
        if (pWork[nAddress] == 0)
            continue;
        // A channel the scene already uses keeps its level whatever the beam selection. A working
        // value of 200 on an unselected beam is thus stored as 200 if the channel is used, and as
        // 0 if not.
        if (pScene && pScene->IsChannelUsed(pFixture->nUniverse, nAddress))
            continue;
        if (pProfile && !pFixture->IsChannelSelected(pProfile->GetModeChannel(i))) {
            levels[i] = 0;
            continue;
        }
        // This may also mark channels further on in the loop: once one colour of a group is
        // marked, its partners pass the used test above and skip the beam test.
        MarkChannelUsed(i);
        bMarked = true;
    }
    // Other scenes get their marks as well, but only a program reports them, because the result
    // tells AddStepFixture to extend the other steps.
    return bMarked && pScene && pScene->IsProgram();
}

void CStepFixture::MarkChannelUsed(int i)
{
    if (!pFixture || !pScene)
        return;
    const int nUniverse = pFixture->nUniverse;
    pScene->SetChannelUsed(nUniverse, pFixture->nAddress + i);
    if (!pProfile)
        return;
    const CProfileChannel *pChannel = pProfile->GetModeChannel(i);
    if (!pChannel)
        return;
    // The partner's number counts from the fixture's first channel: with the fixture at 10 and
    // partner number 1, address 11 is marked.
    if (pChannel->pPartner)
        pScene->SetChannelUsed(nUniverse, pFixture->nAddress + pChannel->pPartner->nNumber);
    if (pChannel->IsColorComponent()) {
        // Preset to -1 so that a partner the profile does not supply is skipped.
        int nA = -1;
        int nB = -1;
        int nC = -1;
        pProfile->GetColorGroupPartners(pChannel, nA, nB, nC);
        for (int nPartner : {nA, nB, nC}) {
            if (nPartner >= 0)
                pScene->SetChannelUsed(nUniverse, pFixture->nAddress + nPartner);
        }
    }
}

void CStepFixture::SetChannel(int i, unsigned char ucValue)
{
    if (i < 0 || i >= levels.size())
        return;
    // The patch keeps fixtures inside their universe and the project reader
    // refuses any that are not; a channel past the end has nowhere to go.
    const bool bInside = !pFixture || CShow::IsAddressValid(pFixture->nAddress + i);
    Q_ASSERT(bInside);
    if (!bInside)
        return;
    levels[i] = static_cast<char>(ucValue);
    InvalidateEngineCaches();
    // Unlike a capture, a write of 0 marks the channel too, but marking happens only in a program.
    // The used test avoids marking the whole group again on each write.
    if (pScene && pScene->IsProgram() && pFixture &&
        !pScene->IsChannelUsed(pFixture->nUniverse, pFixture->nAddress + i))
        MarkChannelUsed(i);
}

void CStepFixture::SetRgbw(int n, unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW,
                           bool bMaster)
{
    if (!pProfile)
        return;
    const CProfile &profile = *pProfile;
    // The inverted values go to the same red, green and blue lists: 255, 128, 0 is stored as 0,
    // 127, 255.
    if (profile.bCmy) {
        ucR = 255 - ucR;
        ucG = 255 - ucG;
        ucB = 255 - ucB;
    }
    const CProfileChannel *pRed = GroupEntry(bMaster ? profile.masterRed : profile.beamRed, n);
    const CProfileChannel *pGreen = GroupEntry(bMaster ? profile.masterGreen : profile.beamGreen, n);
    const CProfileChannel *pBlue = GroupEntry(bMaster ? profile.masterBlue : profile.beamBlue, n);
    // Each colour is written on its own, so a group lacking one still receives the others.
    if (pRed)
        SetChannel(pRed->nNumber, ucR);
    if (pGreen)
        SetChannel(pGreen->nNumber, ucG);
    if (pBlue)
        SetChannel(pBlue->nNumber, ucB);
    if (profile.bWhites) {
        const CProfileChannel *pWhite = GroupEntry(bMaster ? profile.masterWhite : profile.beamWhite, n);
        if (pWhite)
            SetChannel(pWhite->nNumber, ucW);
    }
}

void CStepFixture::SetPanTilt(int n, unsigned char ucPan, unsigned char ucTilt, unsigned char ucPanFine,
                              unsigned char ucTiltFine, bool bMaster)
{
    if (!pProfile)
        return;
    const CProfile &profile = *pProfile;
    const CProfileChannel *pPan = GroupEntry(bMaster ? profile.masterPan : profile.beamPan, n);
    const CProfileChannel *pTilt = GroupEntry(bMaster ? profile.masterTilt : profile.beamTilt, n);
    if (pPan)
        SetChannel(pPan->nNumber, ucPan);
    if (pTilt)
        SetChannel(pTilt->nNumber, ucTilt);
    // The coarse values above are written even when the profile has no fine channels; the fine
    // values are then ignored.
    if (profile.bFinePanTilt) {
        const CProfileChannel *pPanFine = GroupEntry(bMaster ? profile.masterPanFine : profile.beamPanFine, n);
        const CProfileChannel *pTiltFine = GroupEntry(bMaster ? profile.masterTiltFine : profile.beamTiltFine, n);
        if (pPanFine)
            SetChannel(pPanFine->nNumber, ucPanFine);
        if (pTiltFine)
            SetChannel(pTiltFine->nNumber, ucTiltFine);
    }
}
