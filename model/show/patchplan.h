#pragma once

#include <QtGlobal>
#include <vector>

#include "model/fixture/fixture.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/channelroles.h"

class CShow;

// Flat tables of the patch for the engine, so that a tick never walks
// profile channel lists: where a scene crossfade writes (every channel
// fixture, then every fixture, 16-bit pairs together), what full writes and
// which output bytes are inverted. Offsets index the show's universe
// buffers: universe x 512 + address. Rebuilt when the model changed since
// the last build (InvalidateEngineCaches), never while nothing changed.
class CPatchPlan
{
public:
    // One channel a crossfade writes: the coarse half of a 16-bit pair
    // carries its fine partner, any other channel has nFine -1.
    struct CChannel
    {
        int nOffset = 0;
        int nFine = -1;
    };
    struct CWrite
    {
        int nOffset = 0;
        unsigned char ucLevel = 0;
    };

    bool IsCurrent(const CShow &show, quint64 nGeneration, int nAllocated) const;
    void Build(const CShow &show, quint64 nGeneration, int nAllocated);

    const std::vector<CChannel> &SceneChannels() const { return m_sceneChannels; }
    const std::vector<CWrite> &FullWrites() const { return m_fullWrites; }
    const std::vector<int> &InvertedOffsets() const { return m_invertedOffsets; }

    // The channels a crossfade writes for one fixture, in the order it
    // writes them: with a profile, each channel of the current mode inside
    // the universe, a fine channel only with its coarse one; as a single
    // channel (a channel fixture, or bAsChannel) its one address. Nothing
    // outside the nAllocated universes. fn(nOffset, nFine).
    template <typename Fn>
    static void ForEachChannel(const CFixture *pFixture, bool bAsChannel, int nAllocated, Fn &&fn);
    // What full writes on a fixture with a profile: intensity channels open
    // to their default preset (255 without one), additive colours 255,
    // subtractive ones 0. fn(nAddress, ucLevel), addresses inside the universe.
    template <typename Fn> static void ForEachFullLevel(const CFixture *pFixture, Fn &&fn);
    // The output bytes an inverted fixture turns over: per-beam pan and tilt
    // (masters stay), with their fine bytes when the profile has them.
    // fn(nAddress), addresses inside the universe.
    template <typename Fn> static void ForEachInvertedChannel(const CFixture *pFixture, Fn &&fn);

private:
    quint64 m_nGeneration = 0;
    int m_nAllocated = -1;
    // The list sizes too: a list edited without an invalidation still
    // gives a fresh plan when its length changed.
    qsizetype m_nFixtures = -1;
    qsizetype m_nChannelFixtures = -1;
    qsizetype m_nInverted = -1;
    std::vector<CChannel> m_sceneChannels;
    std::vector<CWrite> m_fullWrites;
    std::vector<int> m_invertedOffsets;
};

template <typename Fn>
void CPatchPlan::ForEachChannel(const CFixture *pFixture, bool bAsChannel, int nAllocated, Fn &&fn)
{
    constexpr int kSize = 512;
    if (!pFixture || pFixture->nUniverse < 0 || pFixture->nUniverse >= nAllocated)
        return;
    const int nBase = pFixture->nUniverse * kSize;
    const qint64 a = pFixture->nAddress;
    const CProfile *pProfile = pFixture->pProfile;
    if (bAsChannel || !pProfile) {
        if (a >= 0 && a < kSize)
            fn(nBase + int(a), -1);
        return;
    }
    auto position = [a](qint64 i) { return a + i >= 0 && a + i < kSize ? int(a + i) : -1; };
    const int nChannels = pProfile->GetNbChannel();
    for (int i = 0; i < nChannels; ++i) {
        const CProfileChannel *pChannel = pProfile->GetModeChannel(i);
        const int p = position(i);
        if (!pChannel || p < 0 || pChannel->bLsb)
            continue;
        const int q = pChannel->bMsb && pChannel->pPartner ? position(pChannel->pPartner->nNumber) : -1;
        fn(nBase + p, q >= 0 ? nBase + q : -1);
    }
}

template <typename Fn> void CPatchPlan::ForEachFullLevel(const CFixture *pFixture, Fn &&fn)
{
    const CProfile *pProfile = pFixture->pProfile;
    const int nChannels = pProfile->GetNbChannel();
    for (int i = 0; i < nChannels; ++i) {
        const qint64 p = qint64(pFixture->nAddress) + i;
        const CProfileChannel *pChannel = pProfile->GetModeChannel(i);
        if (!pChannel || p < 0 || p >= 512)
            continue;
        const int nType = pChannel->nType;
        if (IsIntensityType(nType)) {
            const CPreset *pDefault = pChannel->GetDefaultPreset();
            fn(int(p), pDefault ? pDefault->ucDmxDefault : static_cast<unsigned char>(255));
        } else if (IsAdditiveColorType(nType)) {
            fn(int(p), static_cast<unsigned char>(255));
        } else if (IsSubtractiveColorType(nType)) {
            fn(int(p), static_cast<unsigned char>(0));
        }
    }
}

template <typename Fn> void CPatchPlan::ForEachInvertedChannel(const CFixture *pFixture, Fn &&fn)
{
    const CProfile *pProfile = pFixture->pProfile;
    auto invert = [&](const CChannelList &list, qsizetype g) {
        const CProfileChannel *pChannel = g < list.size() ? list.at(g) : nullptr;
        if (!pChannel)
            return;
        const qint64 p = qint64(pFixture->nAddress) + pChannel->nNumber;
        if (p >= 0 && p < 512)
            fn(int(p));
    };
    for (qsizetype g = 0; g < pProfile->beamPan.size(); ++g) {
        if (pFixture->bInvPan) {
            invert(pProfile->beamPan, g);
            if (pProfile->bFinePanTilt)
                invert(pProfile->beamPanFine, g);
        }
        if (pFixture->bInvTilt) {
            invert(pProfile->beamTilt, g);
            if (pProfile->bFinePanTilt)
                invert(pProfile->beamTiltFine, g);
        }
    }
}
