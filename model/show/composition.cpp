// Level composition and the output stage: step levels under the live
// masters, crossfades from a player's snapshot, full, and the copy of the
// working universes to the output universes with inversion and overrides.
// Everything here runs in the 25 ms tick: byte buffers in place, the
// profile's precomputed groups, no allocation. These routines are also the
// reference engine: the planned tick (showplans.cpp) builds its plans with
// them and is checked against them byte for byte.

#include "model/show/composition.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <utility>

#include "model/fixture/fixture.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/channelroles.h"
#include "model/show/livecontrol.h"
#include "model/show/patchplan.h"
#include "model/show/scene.h"
#include "model/show/sceneplayer.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"

namespace {

constexpr int kSize = CShow::kUniverseSize;

int ClampMaster(int nMaster)
{
    return std::clamp(nMaster, 0, 100);
}

// The channels of a profile's current mode; empty for a mode out of range.
const CChannelList &CurrentChannels(const CProfile *pProfile)
{
    static const CChannelList s_none;
    if (pProfile->nCurrentMode < 0 || pProfile->nCurrentMode >= pProfile->modes.size())
        return s_none;
    return pProfile->modes.at(pProfile->nCurrentMode);
}

CProfileChannel *Entry(const CChannelList &list, qsizetype n)
{
    return n < list.size() ? list.at(n) : nullptr;
}

// The buffers and masks one step fixture writes into, with the fixture's
// channels clipped to its universe.
struct CFixtureSpan
{
    unsigned char *pBuffer = nullptr;
    CScene *pOwner = nullptr; // null: no scene masks
    int nUniverse = 0;
    unsigned char *pForced = nullptr; // null: no forced row made for this universe (yet)
    const unsigned char *pUsed = nullptr;
    int nAddress = 0;
    int nCount = 0; // channels with a level
    bool bProgram = false;

    // The buffer position of channel i, -1 when it has no level or lies
    // outside the universe (a patch read from a file may reach past it).
    int Position(int i) const
    {
        if (i < 0 || i >= nCount)
            return -1;
        const qint64 p = qint64(nAddress) + i;
        return p >= 0 && p < kSize ? int(p) : -1;
    }
    int Position(const CProfileChannel *pChannel) const { return pChannel ? Position(pChannel->nNumber) : -1; }
    bool IsUsed(int p) const { return pUsed && pUsed[p]; }
    // In a program only channels of the used mask are written.
    bool MayWrite(int p) const { return !bProgram || IsUsed(p); }
    void Force(int p, unsigned char ucValue)
    {
        pBuffer[p] = ucValue;
        // A row is made only where a bit is set; the engine made those of
        // a playing record before its tick.
        if (!pForced && pOwner)
            pForced = pOwner->MakeForcedRow(nUniverse);
        if (pForced)
            pForced[p] = 1;
    }
};

} // namespace

// Level arithmetic

unsigned char ApplyLevelMaster(unsigned char ucLevel, int nMaster)
{
    const int m = ClampMaster(nMaster);
    if (ucLevel == 0)
        return 0;
    if (m <= 50) {
        const float f = float(m) / 50.0f;
        return static_cast<unsigned char>(int(double(ucLevel) * double(f)));
    }
    const float g = float(m - 50) / 50.0f;
    return static_cast<unsigned char>(ucLevel + int(double(255 - ucLevel) * double(g)));
}

void ApplyLevelMasterRgb(unsigned char &ucRed, unsigned char &ucGreen, unsigned char &ucBlue, int nMaster)
{
    const int m = ClampMaster(nMaster);
    if (m <= 50) {
        const double f = double(float(m) / 50.0f);
        ucRed = static_cast<unsigned char>(int(double(ucRed) * f));
        ucGreen = static_cast<unsigned char>(int(double(ucGreen) * f));
        ucBlue = static_cast<unsigned char>(int(double(ucBlue) * f));
        return;
    }
    const int nMax = std::max({ucRed, ucGreen, ucBlue});
    // 255 cannot rise; an all-zero triple has no hue to keep (and would
    // divide 0 by 0).
    if (nMax == 255 || nMax == 0)
        return;
    const double g = double(float(m - 50) / 50.0f);
    auto raise = [&](unsigned char &c) {
        c = static_cast<unsigned char>(c + int(double(255 - c) * g * (double(c) / double(nMax))));
    };
    raise(ucRed);
    raise(ucGreen);
    raise(ucBlue);
}

// Step levels

void CStepFixture::ComputeLevels(unsigned char *pBuffers, int nUniverses, const CLiveControl &live) const
{
    if (!pBuffers || !pFixture)
        return;
    const int u = pFixture->nUniverse;
    if (u < 0 || u >= nUniverses)
        return;
    CFixtureSpan span;
    span.pBuffer = pBuffers + qsizetype(u) * kSize;
    span.nAddress = pFixture->nAddress;
    span.nCount = std::max(0, int(std::min<qsizetype>(nChannels, levels.size())));
    span.bProgram = pScene && pScene->IsProgram();
    if (pScene) {
        // The const form: the writing one would make a row (allocate) in a
        // universe the record never marked, and this runs in the tick.
        span.pUsed = static_cast<const CScene *>(pScene)->UsedMask(u);
        span.pOwner = pScene;
        span.nUniverse = u;
        span.pForced = pScene->FindForcedMask(u);
    }
    const unsigned char *pLevels = reinterpret_cast<const unsigned char *>(levels.constData());
    const CProfile *pProf = pProfile;

    // The channels inside the universe: [iFirst, iEnd) of the levels.
    const int iFirst = int(std::clamp<qint64>(-qint64(span.nAddress), 0, span.nCount));
    const int iEnd = int(std::clamp<qint64>(qint64(kSize) - span.nAddress, iFirst, span.nCount));
    if (iEnd > iFirst) {
        const int pFirst = span.nAddress + iFirst;
        const size_t nBytes = size_t(iEnd - iFirst);
        // The forced bits are rebuilt for this fixture's channels each time
        // (a universe without a row has none to clear).
        if (span.pForced)
            std::memset(span.pForced + pFirst, 0, nBytes);
        if (!span.bProgram) {
            std::memcpy(span.pBuffer + pFirst, pLevels + iFirst, nBytes);
        } else if (span.pUsed) {
            for (int i = iFirst; i < iEnd; ++i) {
                if (span.pUsed[span.nAddress + i])
                    span.pBuffer[span.nAddress + i] = pLevels[i];
            }
        }
    }

    const int m = live.bLiveMode ? ClampMaster(live.nLevelMaster) : 50;
    // Fixtures with an ID below -1 are written unscaled and without the
    // colour override.
    const bool bMastered = pProf && pFixture->nId >= -1;
    if (m != 50 && bMastered) {
        for (const CProfileChannel *pDimmer : pProf->beamDimmers) {
            const int p = span.Position(pDimmer);
            if (p >= 0 && span.MayWrite(p))
                span.pBuffer[p] = ApplyLevelMaster(pLevels[pDimmer->nNumber], m);
        }
        // Master dimmers and master colour groups are left as stored.
        for (qsizetype g = 0; g < pProf->beamRed.size(); ++g) {
            const CProfileChannel *pR = Entry(pProf->beamRed, g);
            const CProfileChannel *pG = Entry(pProf->beamGreen, g);
            const CProfileChannel *pB = Entry(pProf->beamBlue, g);
            const int pr = span.Position(pR), pg = span.Position(pG), pb = span.Position(pB);
            if (pr >= 0 && pg >= 0 && pb >= 0 && span.MayWrite(pr) && span.MayWrite(pg) && span.MayWrite(pb)) {
                unsigned char r = pLevels[pR->nNumber], gr = pLevels[pG->nNumber], b = pLevels[pB->nNumber];
                ApplyLevelMasterRgb(r, gr, b, m);
                span.pBuffer[pr] = r;
                span.pBuffer[pg] = gr;
                span.pBuffer[pb] = b;
            }
            if (pProf->bWhites) {
                const CProfileChannel *pW = Entry(pProf->beamWhite, g);
                const int pw = span.Position(pW);
                if (pw >= 0 && span.MayWrite(pw))
                    span.pBuffer[pw] = ApplyLevelMaster(pLevels[pW->nNumber], m);
            }
        }
    }

    if (!live.bLiveMode)
        return;

    if (live.bBlack) {
        if (!pProf) {
            const int p = span.Position(0);
            if (p >= 0)
                span.Force(p, 0);
            return;
        }
        for (int i = 0; i < span.nCount; ++i) {
            const CProfileChannel *pChannel = pProf->GetModeChannel(i);
            const int p = span.Position(i);
            if (!pChannel || p < 0)
                continue;
            if (IsIntensityType(pChannel->nType) || IsAdditiveColorType(pChannel->nType))
                span.Force(p, 0);
            else if (IsSubtractiveColorType(pChannel->nType))
                span.Force(p, 255);
        }
        return;
    }

    if (live.bColorOverride && bMastered && pProf->bHasBeamColor) {
        const bool bInvert = pProf->bCmy;
        auto put = [&](const CProfileChannel *pChannel, unsigned char ucValue) {
            const int p = span.Position(pChannel);
            if (p >= 0 && span.MayWrite(p))
                span.Force(p, ucValue);
        };
        for (qsizetype g = 0; g < pProf->beamRed.size(); ++g) {
            put(Entry(pProf->beamRed, g), bInvert ? 255 - live.ucOverrideR : live.ucOverrideR);
            put(Entry(pProf->beamGreen, g), bInvert ? 255 - live.ucOverrideG : live.ucOverrideG);
            put(Entry(pProf->beamBlue, g), bInvert ? 255 - live.ucOverrideB : live.ucOverrideB);
            if (pProf->bWhites)
                put(Entry(pProf->beamWhite, g), live.ucOverrideW);
        }
    }
}

void CStep::ComputeLevels(unsigned char *pBuffers, int nUniverses, const CLiveControl &live) const
{
    for (const CStepFixture *pStepFixture : m_stepFixtures) {
        if (pStepFixture)
            pStepFixture->ComputeLevels(pBuffers, nUniverses, live);
    }
}

// Crossfade

void CShow::Crossfade(CScenePlayer *pFading, CStep *pStep, float x)
{
    if (!pFading || !pFading->pScene || !pStep || m_nAllocated <= 0)
        return;
    CScene *pScene = pFading->pScene;
    // Bits left from an earlier step must not make a fixture this step
    // lacks jump instead of fading: the forced masks start clean with the
    // fade targets.
    auto clearUniverse = [&](int u) {
        std::memset(FadeTargetBuffer(u), 0, kSize);
        if (unsigned char *pForced = pScene->FindForcedMask(u))
            std::memset(pForced, 0, kSize);
    };
    if (pScene->IsProgram() && m_fadeUniverses.size() == size_t(m_nAllocated)) {
        // A program crossfades only the fixtures of its step, so only their
        // universes are read: many programs need not clear every universe.
        std::fill(m_fadeUniverses.begin(), m_fadeUniverses.end(), 0);
        for (const CStepFixture *pStepFixture : std::as_const(pStep->StepFixtures())) {
            const CFixture *pFixture = pStepFixture ? pStepFixture->pFixture : nullptr;
            if (pFixture && IsUniverseValid(pFixture->nUniverse))
                m_fadeUniverses[size_t(pFixture->nUniverse)] = 1;
        }
        for (int u = 0; u < m_nAllocated; ++u) {
            if (m_fadeUniverses[size_t(u)])
                clearUniverse(u);
        }
    } else {
        for (int u = 0; u < m_nAllocated; ++u)
            clearUniverse(u);
        for (int u = m_nAllocated; u < pScene->nUniverses; ++u) {
            if (unsigned char *pForced = pScene->FindForcedMask(u))
                std::memset(pForced, 0, kSize);
        }
    }
    pStep->ComputeLevels(m_fadeTarget.data(), m_nAllocated, liveControl);
    if (pScene->IsProgram())
        CrossfadeProgram(pFading, pStep, x);
    else
        CrossfadeScene(pFading, x);
}

void CShow::CrossfadeScene(CScenePlayer *pFading, float x)
{
    // Every fixture fades, so those the step lacks go toward 0.
    for (const CFixture *pFixture : std::as_const(channelFixtures))
        CrossfadeChannel(pFixture, pFading, x, false);
    for (const CFixture *pFixture : std::as_const(fixtures)) {
        if (pFixture && pFixture->pProfile)
            CrossfadeFixture(pFixture, pFading, x, false);
        else
            CrossfadeChannel(pFixture, pFading, x, false);
    }
}

void CShow::CrossfadeProgram(CScenePlayer *pFading, CStep *pStep, float x)
{
    if (!pStep)
        return;
    for (const CStepFixture *pStepFixture : std::as_const(pStep->StepFixtures())) {
        const CFixture *pFixture = pStepFixture ? pStepFixture->pFixture : nullptr;
        if (pFixture && pFixture->pProfile)
            CrossfadeFixture(pFixture, pFading, x, true);
        else
            CrossfadeChannel(pFixture, pFading, x, true);
    }
}

void CShow::CrossfadeChannel(const CFixture *pFixture, CScenePlayer *pFading, float x, bool bProgram)
{
    if (!pFixture || !pFading || !pFading->pScene)
        return;
    const int u = pFixture->nUniverse;
    const int a = pFixture->nAddress;
    unsigned char *pWork = WorkBuffer(u);
    const unsigned char *pTarget = FadeTargetBuffer(u);
    const unsigned char *pSnap = std::as_const(*pFading).Snapshot(u);
    if (!pWork || !pTarget || !pSnap || !IsAddressValid(a))
        return;
    const CScene *pScene = pFading->pScene;
    const unsigned char *pForced = pScene->ForcedMask(u);
    const unsigned char *pUsed = pScene->UsedMask(u);
    if (pForced && pForced[a])
        pWork[a] = pTarget[a];
    else if (!bProgram || (pUsed && pUsed[a]))
        pWork[a] = MixLevelAt(pSnap[a], pTarget[a], double(ClampFadePosition(x)));
}

void CShow::CrossfadeFixture(const CFixture *pFixture, CScenePlayer *pFading, float x, bool bProgram)
{
    if (!pFixture || !pFixture->pProfile || !pFading || !pFading->pScene)
        return;
    const int u = pFixture->nUniverse;
    unsigned char *pWork = WorkBuffer(u);
    const unsigned char *pTarget = FadeTargetBuffer(u);
    const unsigned char *pSnap = std::as_const(*pFading).Snapshot(u);
    if (!pWork || !pTarget || !pSnap)
        return;
    const CScene *pScene = pFading->pScene;
    const unsigned char *pForced = pScene->ForcedMask(u);
    const unsigned char *pUsed = pScene->UsedMask(u);
    const CProfile *pProf = pFixture->pProfile;
    const qint64 a = pFixture->nAddress;
    auto position = [&](qint64 i) { return a + i >= 0 && a + i < kSize ? int(a + i) : -1; };

    const double dx = double(ClampFadePosition(x));
    const CChannelList &mode = CurrentChannels(pProf);
    const int nChannels = int(mode.size());
    for (int i = 0; i < nChannels; ++i) {
        const CProfileChannel *pChannel = mode.at(i);
        const int p = position(i);
        if (!pChannel || p < 0 || pChannel->bLsb)
            continue; // a fine channel is written with its coarse one
        const bool bForced = pForced && pForced[p];
        const bool bMix = !bProgram || (pUsed && pUsed[p]);
        const int q = pChannel->bMsb && pChannel->pPartner ? position(pChannel->pPartner->nNumber) : -1;
        if (q >= 0) {
            if (bForced) {
                pWork[p] = pTarget[p];
                pWork[q] = pTarget[q];
            } else if (bMix) {
                const int v = MixLevel16At(pSnap[p] * 256 + pSnap[q], pTarget[p] * 256 + pTarget[q], dx);
                pWork[p] = static_cast<unsigned char>(v / 256);
                pWork[q] = static_cast<unsigned char>(v % 256);
            }
        } else if (bForced) {
            pWork[p] = pTarget[p];
        } else if (bMix) {
            pWork[p] = MixLevelAt(pSnap[p], pTarget[p], dx);
        }
    }
}

// Full and output

void CShow::ApplyFull()
{
    for (const CFixture *pFixture : std::as_const(fixtures)) {
        if (!pFixture || !pFixture->pProfile)
            continue; // channel fixtures keep their levels
        unsigned char *pWork = WorkBuffer(pFixture->nUniverse);
        if (pWork)
            CPatchPlan::ForEachFullLevel(pFixture, [pWork](int p, unsigned char ucLevel) { pWork[p] = ucLevel; });
    }
}

void CShow::UpdateOutput()
{
    for (int u = 0; u < m_nAllocated; ++u) {
        if (m_active[size_t(u)])
            std::memcpy(OutputBuffer(u), WorkBuffer(u), kSize);
    }

    // Inverted on output only: the working levels stay as composed, so the
    // next crossfade starts from uninverted values.
    if (m_bHasInvertedFixtures) {
        if (m_bReferenceEngine)
            InvertOutputReference();
        else
            InvertOutput();
    }

    for (const CChannelOverride &override : std::as_const(m_channelOverrides)) {
        unsigned char *pOut = OutputBuffer(override.nUniverse);
        if (pOut && IsAddressValid(override.nAddress))
            pOut[override.nAddress] = override.ucValue;
    }
}

void CShow::InvertOutputReference()
{
    for (const CFixture *pFixture : std::as_const(m_invertedFixtures)) {
        if (!pFixture || !pFixture->pProfile)
            continue;
        const unsigned char *pWork = WorkBuffer(pFixture->nUniverse);
        unsigned char *pOut = OutputBuffer(pFixture->nUniverse);
        if (pWork && pOut)
            CPatchPlan::ForEachInvertedChannel(pFixture,
                                               [&](int p) { pOut[p] = static_cast<unsigned char>(255 - pWork[p]); });
    }
}

bool CShow::SetChannelOverride(int nUniverse, int nAddress, unsigned char ucValue, bool bSet)
{
    if (!IsUniverseValid(nUniverse) || !IsAddressValid(nAddress))
        return false;
    const size_t nSlots = size_t(m_nAllocated) * kSize;
    if (m_overrideIndex.size() != nSlots)
        m_overrideIndex.assign(nSlots, 0);
    // The index is a hint: an entry is trusted only when the list still
    // holds that (universe, address) there, so a cleared list needs no sweep.
    auto lookup = [&](int nU, int nA) -> qsizetype {
        const int nSlot = m_overrideIndex[size_t(nU) * kSize + size_t(nA)];
        if (nSlot <= 0 || nSlot > m_channelOverrides.size())
            return -1;
        const CChannelOverride &entry = m_channelOverrides.at(nSlot - 1);
        return entry.nUniverse == nU && entry.nAddress == nA ? nSlot - 1 : -1;
    };
    int &nSlot = m_overrideIndex[size_t(nUniverse) * kSize + size_t(nAddress)];
    const qsizetype nAt = lookup(nUniverse, nAddress);
    if (bSet) {
        if (nAt >= 0) {
            m_channelOverrides[nAt].ucValue = ucValue;
        } else {
            m_channelOverrides.append(CChannelOverride{short(nUniverse), short(nAddress), ucValue});
            nSlot = int(m_channelOverrides.size());
        }
        return true;
    }
    if (nAt >= 0) {
        // At most one override per channel, so their order is not seen:
        // the last one fills the gap.
        const qsizetype nLast = m_channelOverrides.size() - 1;
        if (nAt != nLast) {
            const CChannelOverride moved = m_channelOverrides.at(nLast);
            m_channelOverrides[nAt] = moved;
            m_overrideIndex[size_t(moved.nUniverse) * kSize + size_t(moved.nAddress)] = int(nAt) + 1;
        }
        m_channelOverrides.removeLast();
    }
    nSlot = 0;
    OutputBuffer(nUniverse)[nAddress] = 0;
    return true;
}

void CShow::ClearChannelOverrides()
{
    // Released one by one rather than by emptying the list: a release also
    // takes the byte off the output, which the next tick would not do on a
    // universe without fixtures.
    const QList<CChannelOverride> overrides = m_channelOverrides;
    for (const CChannelOverride &entry : overrides)
        SetChannelOverride(entry.nUniverse, entry.nAddress, 0, false);
    m_channelOverrides.clear();
}
