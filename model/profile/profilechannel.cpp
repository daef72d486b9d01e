/*
 * Copies and frees channels with the presets they own, looks up presets by value, and converts the
 * links between channels in both directions. Links exist twice, as positions in the mode's list
 * and as pointers. LinkChannelList derives the pointers from the positions after a load or copy,
 * and UpdateChannelIndexes derives the positions from the pointers after the list has been
 * rearranged. Calling the wrong one overwrites the form that was still correct.
 */
#include "model/profile/profilechannel.h"

#include "model/profile/channelindexes.h"

#include "model/profile/preset.h"
#include "model/profile/presetkind.h"

CProfileChannel::CProfileChannel() = default;

CProfileChannel::CProfileChannel(const CProfileChannel &other)
{
    CopyFrom(other);
}

CProfileChannel::~CProfileChannel()
{
    DeletePresets();
}

// Meant for a channel that owns nothing yet: the presets are appended to those present, and
// pPresets2 is overwritten without being deleted.
void CProfileChannel::CopyFrom(const CProfileChannel &other)
{
    CopyValues(other);
    for (const CPreset *pPreset : other.presets)
        presets.append(new CPreset(*pPreset));
    if (bUsesOtherPresets && other.pPresets2)
        pPresets2 = new CProfileChannel(*other.pPresets2);
    else
        pPresets2 = nullptr;
}

void CProfileChannel::CopyValues(const CProfileChannel &other)
{
    strName = other.strName;
    nType = other.nType;
    nNumber = other.nNumber;
    nTypeIndex = other.nTypeIndex;
    bMsb = other.bMsb;
    bLsb = other.bLsb;
    bUsesOtherPresets = other.bUsesOtherPresets;
    bPresetsShared = other.bPresetsShared;
    bEditFlag = other.bEditFlag;
    nPartner = other.nPartner;
    nPresetSource = other.nPresetSource;
    nRangeCount = other.nRangeCount;
    pPartner = other.pPartner;
    pPresetSource = other.pPresetSource;
    colorMin = other.colorMin;
    colorMax = other.colorMax;
    // An empty beam list in the source leaves the target's list as it is. The copy constructor
    // starts with an empty one, so there it makes no difference. The range bytes follow the same
    // pattern.
    if (!other.baBeams.isEmpty())
        baBeams = other.baBeams;
    if (other.nRangeCount > 0) {
        baRangeMin = other.baRangeMin;
        baRangeMax = other.baRangeMax;
    }
}

// Presets the channel still owns must be deleted with DeletePresets or handed over beforehand,
// because afterwards it no longer knows them.
void CProfileChannel::Clear()
{
    nType = 0;
    strName.clear();
    nNumber = 0;
    nTypeIndex = 0;
    bMsb = false;
    bLsb = false;
    bUsesOtherPresets = false;
    bPresetsShared = false;
    bEditFlag = false;
    nPartner = -1;
    nPresetSource = -1;
    nRangeCount = 0;
    colorMin = QColor(0, 0, 0);
    colorMax = QColor(255, 255, 255);
    baBeams.clear();
    baRangeMin.clear();
    baRangeMax.clear();
    pPresets2 = nullptr;
    pPartner = nullptr;
    pPresetSource = nullptr;
    presets.clear();
}

void CProfileChannel::DeletePresets()
{
    // Deleting the second channel runs its destructor, which frees its own presets through this
    // same method. The pointer and the list are reset so that a repeated call finds nothing to
    // delete.
    delete pPresets2;
    pPresets2 = nullptr;
    qDeleteAll(presets);
    presets.clear();
}

QString CProfileChannel::FineName(const QString &strCoarseName)
{
    return QStringLiteral(u"\u00B5 %1").arg(strCoarseName);
}

// An empty beam list stands for the whole fixture, so it counts as several beams only when the
// fixture has more than one. The list {2} gives false and {0, 3} gives true; an empty list gives
// false with 1 beam and true with 4.
bool CProfileChannel::IsMultiBeam(int nBeamCount) const
{
    return baBeams.size() > 1 || (baBeams.isEmpty() && nBeamCount > 1);
}

// The channel owns the returned preset. Start and end are cut to one byte, so they must lie in 0
// to 255; 256 would be stored as 0.
CPreset *CProfileChannel::AddDimmerPreset(int nStart, int nEnd, bool bDefault)
{
    CPreset *pPreset = new CPreset;
    pPreset->nType = PresetKindDimmer;
    pPreset->strName = QStringLiteral("Dimmer");
    pPreset->strIcon = QStringLiteral("System/Presets/Dimmer/Dimmer.png");
    pPreset->ucDmxStart = (unsigned char)nStart;
    pPreset->ucDmxEnd = (unsigned char)nEnd;
    pPreset->bDefaultPreset = bDefault;
    pPreset->ucDmxDefault = (unsigned char)nEnd;
    pPreset->nEffectType = 0;
    pPreset->SetTypeDefaults(16);
    presets.append(pPreset);
    return pPreset;
}

CPreset *CProfileChannel::GetPresetAt(int nValue) const
{
    for (CPreset *pPreset : presets) {
        // Both ends belong to the range: with presets 0-127 and 128-255, the value 128 finds the
        // second. A value in a gap finds none.
        if (pPreset->ucDmxStart <= nValue && nValue <= pPreset->ucDmxEnd)
            return pPreset;
    }
    return nullptr;
}

// Compares the ranges position by position, so the same ranges in another order do not match.
// Types and names are ignored, and two channels without presets are equal.
bool CProfileChannel::SamePresetRanges(const CProfileChannel *pOther) const
{
    if (!pOther || pOther->presets.size() != presets.size())
        return false;
    for (qsizetype i = 0; i < presets.size(); ++i) {
        if (presets[i]->ucDmxStart != pOther->presets[i]->ucDmxStart ||
            presets[i]->ucDmxEnd != pOther->presets[i]->ucDmxEnd)
            return false;
    }
    return true;
}

CPreset *CProfileChannel::GetDefaultPreset() const
{
    for (CPreset *pPreset : presets) {
        if (pPreset->bDefaultPreset)
            return pPreset;
    }
    return nullptr;
}

CChannelList CopyChannelList(const CChannelList &channels)
{
    CChannelList copy;
    copy.reserve(channels.size());
    for (const CProfileChannel *pChannel : channels)
        copy.append(new CProfileChannel(*pChannel));
    // The copies keep the order of the source, so the copied indexes point at the right positions
    // in the new list.
    LinkChannelList(copy);
    return copy;
}

void DeleteChannelList(CChannelList &channels)
{
    qDeleteAll(channels);
    channels.clear();
    channels.squeeze();
}

namespace {
// Drops only the pointers; nTarget stays, since LinkChannelList needs it to find the target again.
void ForgetPresetLinks(const QList<CPreset *> &presets)
{
    for (CPreset *pPreset : presets) {
        pPreset->pFineChannel = nullptr;
        pPreset->pTargetChannel = nullptr;
    }
}
} // namespace

void LinkChannelList(const CChannelList &channels)
{
    const qsizetype n = channels.size();
    // Copies arrive with pointers into their source; forget them all first
    // so that an index outside the list cannot leave one dangling.
    for (CProfileChannel *pChannel : channels) {
        pChannel->pPartner = nullptr;
        pChannel->pPresetSource = nullptr;
        pChannel->bPresetsShared = false;
        ForgetPresetLinks(pChannel->presets);
        if (pChannel->pPresets2)
            ForgetPresetLinks(pChannel->pPresets2->presets);
    }
    for (CProfileChannel *pChannel : channels) {
        const bool bPartnerInside = pChannel->nPartner >= 0 && pChannel->nPartner < n;
        if ((pChannel->bMsb || pChannel->bLsb) && bPartnerInside)
            pChannel->pPartner = channels[pChannel->nPartner];
        if (pChannel->bUsesOtherPresets && pChannel->nPresetSource >= 0 && pChannel->nPresetSource < n) {
            // The link is set in both directions. If channel 4 names 1 as its source, 4 points to
            // 1, 1 points back to 4, and 1 is marked as shared. When several channels name the
            // same source, its back pointer ends at the last of them.
            CProfileChannel *pSource = channels[pChannel->nPresetSource];
            pChannel->pPresetSource = pSource;
            pSource->pPresetSource = pChannel;
            pSource->bPresetsShared = true;
        }
        for (CPreset *pPreset : pChannel->presets) {
            // Only the coarse half's presets receive the fine channel; the fine half itself just
            // gets its partner.
            if (pChannel->bMsb && bPartnerInside)
                pPreset->pFineChannel = channels[pChannel->nPartner];
            if (pPreset->nTarget >= 0 && pPreset->nTarget < n)
                pPreset->pTargetChannel = channels[pPreset->nTarget];
        }
    }
}

// The pointers must be current when this is called. A link to a channel that is no longer in the
// list becomes -1, which LinkChannelList later reads as no link.
void UpdateChannelIndexes(const CChannelList &channels)
{
    for (qsizetype i = 0; i < channels.size(); ++i)
        channels[i]->nNumber = int(i);
    const auto position = [&channels](const CProfileChannel *pChannel) {
        return pChannel ? int(channels.indexOf(pChannel)) : -1;
    };
    for (CProfileChannel *pChannel : channels) {
        pChannel->nPartner = position(pChannel->pPartner);
        // The flag tells the two ends of a preset link apart. A shared source also has
        // pPresetSource set, pointing back at its user, and must not store that as a source of its
        // own.
        pChannel->nPresetSource = pChannel->bUsesOtherPresets ? position(pChannel->pPresetSource) : -1;
        for (CPreset *pPreset : pChannel->presets)
            pPreset->nTarget = position(pPreset->pTargetChannel);
    }
}
