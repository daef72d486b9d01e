#include "model/show/patchplan.h"

#include "model/profile/preset.h"
#include "model/show/channelroles.h"
#include "model/show/show.h"

namespace {

constexpr int kSize = CShow::kUniverseSize;

const CProfileChannel *GroupEntry(const CChannelList &list, qsizetype n)
{
    return n < list.size() ? list.at(n) : nullptr;
}

} // namespace

bool CPatchPlan::IsCurrent(const CShow &show, quint64 nGeneration, int nAllocated) const
{
    return m_nGeneration == nGeneration && m_nAllocated == nAllocated
           && m_nFixtures == show.fixtures.size() && m_nChannelFixtures == show.channelFixtures.size()
           && m_nInverted == show.invertedFixtures.size();
}

void CPatchPlan::Build(const CShow &show, quint64 nGeneration, int nAllocated)
{
    m_nGeneration = nGeneration;
    m_nAllocated = nAllocated;
    m_nFixtures = show.fixtures.size();
    m_nChannelFixtures = show.channelFixtures.size();
    m_nInverted = show.invertedFixtures.size();
    m_sceneChannels.clear();
    m_fullWrites.clear();
    m_invertedOffsets.clear();

    auto addChannel = [this](int nOffset, int nFine) { m_sceneChannels.push_back({nOffset, nFine}); };
    for (const CFixture *pFixture : show.channelFixtures)
        ForEachChannel(pFixture, true, nAllocated, addChannel);
    for (const CFixture *pFixture : show.fixtures)
        ForEachChannel(pFixture, false, nAllocated, addChannel);

    // Full: intensity channels open to their default preset (255 without
    // one), additive colours to 255, subtractive ones to 0.
    for (const CFixture *pFixture : show.fixtures) {
        if (!pFixture || !pFixture->pProfile || !show.IsUniverseValid(pFixture->nUniverse))
            continue;
        const CProfile *pProfile = pFixture->pProfile;
        const int nBase = pFixture->nUniverse * kSize;
        const int nChannels = pProfile->GetNbChannel();
        for (int i = 0; i < nChannels; ++i) {
            const qint64 p = qint64(pFixture->nAddress) + i;
            const CProfileChannel *pChannel = pProfile->GetModeChannel(i);
            if (!pChannel || p < 0 || p >= kSize)
                continue;
            const int nType = pChannel->nType;
            const int nOffset = nBase + int(p);
            if (IsIntensityType(nType)) {
                const CPreset *pDefault = pChannel->GetDefaultPreset();
                m_fullWrites.push_back({nOffset, pDefault ? pDefault->ucDmxDefault : static_cast<unsigned char>(255)});
            } else if (IsAdditiveColorType(nType)) {
                m_fullWrites.push_back({nOffset, 255});
            } else if (IsSubtractiveColorType(nType)) {
                m_fullWrites.push_back({nOffset, 0});
            }
        }
    }

    // Per-beam pan and tilt of the inverted fixtures (masters stay as they are).
    for (const CFixture *pFixture : show.invertedFixtures) {
        if (!pFixture || !pFixture->pProfile || !show.IsUniverseValid(pFixture->nUniverse))
            continue;
        const CProfile *pProfile = pFixture->pProfile;
        const int nBase = pFixture->nUniverse * kSize;
        auto invert = [&](const CProfileChannel *pChannel) {
            if (!pChannel)
                return;
            const qint64 p = qint64(pFixture->nAddress) + pChannel->nNumber;
            if (p >= 0 && p < kSize)
                m_invertedOffsets.push_back(nBase + int(p));
        };
        for (qsizetype g = 0; g < pProfile->beamPan.size(); ++g) {
            if (pFixture->bInvPan) {
                invert(GroupEntry(pProfile->beamPan, g));
                if (pProfile->bFinePanTilt)
                    invert(GroupEntry(pProfile->beamPanFine, g));
            }
            if (pFixture->bInvTilt) {
                invert(GroupEntry(pProfile->beamTilt, g));
                if (pProfile->bFinePanTilt)
                    invert(GroupEntry(pProfile->beamTiltFine, g));
            }
        }
    }
}
