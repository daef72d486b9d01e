// The profile format on the container: the writer and reader of "GDProfile"
// with its properties, beams, modes, channels and presets.
#include "model/xml/xmlfile.h"

#include <cmath>

#include "model/profile/preset.h"
#include "model/profile/presetkind.h"
#include "model/profile/profile.h"
#include "model/profile/channeltype.h"

namespace {
// Looks at direct children only and returns the first match in document order. A null parent gives
// null, so lookups can be chained and the result tested once at the end, as ReadProfile does.
CXmlNode *FirstChild(const CXmlNode *pParent, const QString &sName)
{
    if (!pParent)
        return nullptr;
    for (CXmlNode *pChild : pParent->Children()) {
        if (pChild->Name() == sName)
            return pChild;
    }
    return nullptr;
}

// Collects the matching direct children in document order. The readers number modes, channels and
// presets by their place in this list, so the order carries meaning. The list holds plain pointers
// into the tree and is empty for a null parent.
QList<CXmlNode *> ChildrenNamed(const CXmlNode *pParent, const QString &sName)
{
    QList<CXmlNode *> found;
    if (!pParent)
        return found;
    for (CXmlNode *pChild : pParent->Children()) {
        if (pChild->Name() == sName)
            found.append(pChild);
    }
    return found;
}

// Beam positions are stored in hundredths of a cell, truncated. A position
// read as n / 100 is held as the nearest float, which can lie a hair below
// n / 100 (0.53 is 0.52999997): plain truncation would write n - 1 and move
// the beam a little further on every save. A product within float rounding
// of a whole hundredth is therefore that hundredth.
int BeamHundredths(float f)
{
    // Worked in double so that the product adds no float rounding of its own: the float nearest
    // 0.53 gives about 52.999997. NaN fails the first comparison below and so takes the lower
    // limit, and the int conversions see only finite values in range.
    const double dHundredths = double(f) * 100.0;
    // Positions from a hostile file may not fit an int; never convert those.
    if (!(dHundredths > -2147483520.0))
        return -2147483520;
    if (!(dHundredths < 2147483520.0))
        return 2147483520;
    // For 52.999997 the nearest whole number is 53, the gap is about 0.000003 and the tolerance
    // 0.000053, so the result is 53. For 53.7 the gap of 0.3 is far too wide and truncation gives
    // 53; -53.7 gives -53. The tolerance grows with the value, and from 500000 hundredths on it
    // reaches a half, so that values there are rounded instead of truncated.
    const double dNearest = std::nearbyint(dHundredths);
    if (std::fabs(dHundredths - dNearest) <= 1e-6 * std::fmax(1.0, std::fabs(dHundredths)))
        return int(dNearest);
    return int(std::trunc(dHundredths));
}

// In UTF-8 the micro sign is the two bytes C2 B5. Read as one character per byte, they become
// U+00C2 followed by U+00B5, which is where such a prefix comes from.
const QChar kStrayPrefix(0x00C2);
} // namespace

// ------------------------------------------------------------------ writing

void CXmlFile::WriteProfile(CProfile *pProfile, bool bAllModes)
{
    if (!pProfile || !cursor)
        return;
    // Each AddElement below leaves the cursor on the new element, where the attribute setters
    // write. The starting position is kept here so that the caller can go on adding to its own
    // element.
    CXmlNode *pSaved = cursor;

    profile = AddElement(cursor, QStringLiteral("GDProfile"));
    // The setters that follow fill this element, so they must stay ahead of the next AddElement.
    // An attribute set after it would land on "GDBeams" or "GDModes" instead.
    properties = AddElement(profile, QStringLiteral("GDProperties"));
    SetStringAttribute(QStringLiteral("GDFixtPath"), pProfile->strFilePath);
    SetIntAttribute(QStringLiteral("GDFixtType"), pProfile->nFixtType);
    SetIntAttribute(QStringLiteral("GDShapeType"), pProfile->nShapeType);
    SetIntAttribute(QStringLiteral("GDPictureIndex"), pProfile->nPictureIndex);
    SetIntAttribute(QStringLiteral("GDBeamOpening"), pProfile->nBeamOpening);
    SetIntAttribute(QStringLiteral("GDAmpliPan"), pProfile->nAmpliPan);
    SetIntAttribute(QStringLiteral("GDAmpliTilt"), pProfile->nAmpliTilt);
    SetIntAttribute(QStringLiteral("GDTimePan"), pProfile->nTimePan);
    SetIntAttribute(QStringLiteral("GDTimeTilt"), pProfile->nTimeTilt);
    SetByteAttribute(QStringLiteral("GDPanCenter"), pProfile->ucPanCenter);
    SetByteAttribute(QStringLiteral("GDTiltCenter"), pProfile->ucTiltCenter);
    // Positions are stored only from two beams up. With fewer there is no "GDBeams" element, and
    // ReadProfile then leaves the beam list empty.
    if (pProfile->beams.size() >= 2) {
        beams = AddElement(properties, QStringLiteral("GDBeams"));
        // The counts written here and further down are not consulted by the readers in this file,
        // which go by the elements they find.
        SetIntAttribute(QStringLiteral("GDNbBeam"), int(pProfile->beams.size()));
        for (const CBeamPos &pos : pProfile->beams) {
            beam = AddElement(beams, QStringLiteral("GDBeam"));
            SetIntAttribute(QStringLiteral("GDBeamPosX"), BeamHundredths(pos.x));
            SetIntAttribute(QStringLiteral("GDBeamPosY"), BeamHundredths(pos.y));
        }
    }

    modes = AddElement(profile, QStringLiteral("GDModes"));
    if (bAllModes) {
        SetIntAttribute(QStringLiteral("GDNbMode"), int(pProfile->modes.size()));
        // WriteProfileMode takes its mode from nCurrentMode, so the loop steps that field through
        // the list and puts it back afterwards. The profile is thus changed for the length of the
        // call, and must not be const or read elsewhere meanwhile.
        const int nSavedMode = pProfile->nCurrentMode;
        for (int i = 0; i < pProfile->modes.size(); ++i) {
            pProfile->nCurrentMode = i;
            WriteProfileMode(pProfile);
        }
        pProfile->nCurrentMode = nSavedMode;
    } else {
        // The single mode is the one nCurrentMode selects on entry. ReadProfile gives it index 0
        // when it reads this copy back, whatever index it had in the full profile.
        SetIntAttribute(QStringLiteral("GDNbMode"), 1);
        WriteProfileMode(pProfile);
    }
    cursor = pSaved;
}

// Needs the modes slot that WriteProfile fills, and does not restore the cursor: it stays on the
// last element written, and WriteProfile sets it back at the end.
void CXmlFile::WriteProfileMode(CProfile *pProfile)
{
    if (!pProfile || !modes)
        return;
    const int nMode = pProfile->nCurrentMode;
    if (nMode < 0 || nMode >= pProfile->modes.size() || pProfile->modes[nMode].isEmpty())
        return;
    const CChannelList &channels = pProfile->modes[nMode];
    mode = AddElement(modes, QStringLiteral("GDMode"));
    SetIntAttribute(QStringLiteral("GDNbChannel"), int(channels.size()));

    for (const CProfileChannel *pChannel : channels) {
        // The channel's own attributes are set while the cursor is still on it. Once the first
        // child (ranges, beams or presets) is added, the setters no longer reach this element.
        channel = AddElement(mode, QStringLiteral("GDChannel"));
        SetIntAttribute(QStringLiteral("GDChannelType"), pChannel->nType);
        SetStringAttribute(QStringLiteral("GDChannelName"), pChannel->strName);
        SetIntAttribute(QStringLiteral("GDChannelTypeIndex"), pChannel->nTypeIndex);
        // Only these two channel types carry a colour pair. ReadProfileChannels tests the same two
        // types, so a type added here must be added there.
        if (pChannel->nType == ChannelTypeWhiteAmber || pChannel->nType == ChannelTypeColorDimmer) {
            SetColorAttribute(QStringLiteral("GDChannelColorMin"), pChannel->colorMin);
            SetColorAttribute(QStringLiteral("GDChannelColorMax"), pChannel->colorMax);
        }
        // A 16-bit half is written as such only if its partner is known, and coarse wins over fine
        // when both flags are set. Without a partner both flags go out false, so the file never
        // holds a half with no index.
        if (pChannel->bMsb && pChannel->pPartner) {
            SetBoolAttribute(QStringLiteral("GDChannelMSB"), true);
            SetBoolAttribute(QStringLiteral("GDChannelLSB"), false);
            // The link is stored as the partner's nNumber. With the coarse channel at 4 and the
            // fine one at 5, channel 4 stores 5 and channel 5 stores 4. The reader numbers
            // channels by position from 0, so nNumber must equal the position in the mode for the
            // link to survive.
            SetIntAttribute(QStringLiteral("GDChannel16BitsIndex"), pChannel->pPartner->nNumber);
        } else {
            SetBoolAttribute(QStringLiteral("GDChannelMSB"), false);
            if (pChannel->bLsb && pChannel->pPartner) {
                SetBoolAttribute(QStringLiteral("GDChannelLSB"), true);
                SetIntAttribute(QStringLiteral("GDChannel16BitsIndex"), pChannel->pPartner->nNumber);
            } else {
                SetBoolAttribute(QStringLiteral("GDChannelLSB"), false);
            }
        }
        // The flag alone is not enough: without a source channel there is no index to store, so
        // the channel is written as one that does not use other presets and its ranges are left
        // out.
        const bool bOtherPresets = pChannel->bUsesOtherPresets && pChannel->pPresetSource;
        SetBoolAttribute(QStringLiteral("GDChannel2Presets"), bOtherPresets);
        if (bOtherPresets) {
            // Like the 16-bit partner, the source is stored by number. It has to be set before the
            // ranges element is added, which takes the cursor away from the channel.
            SetIntAttribute(QStringLiteral("GDChannel2PresetsIndex"), pChannel->pPresetSource->nNumber);
            ranges = AddElement(channel, QStringLiteral("GDChannelDmxRanges"));
            SetIntAttribute(QStringLiteral("GDChannelNbRange"), pChannel->nRangeCount);
            for (int i = 0; i < pChannel->nRangeCount; ++i) {
                AddElement(ranges, QStringLiteral("GDChannelDmxRange"));
                // A count ahead of the arrays (an editor fault) must not read
                // past them: the missing ends read back as the full range.
                const unsigned char ucMin = i < pChannel->baRangeMin.size() ? uchar(pChannel->baRangeMin.at(i)) : 0;
                const unsigned char ucMax = i < pChannel->baRangeMax.size() ? uchar(pChannel->baRangeMax.at(i)) : 255;
                SetByteAttribute(QStringLiteral("GDChannelRangeMin"), ucMin);
                SetByteAttribute(QStringLiteral("GDChannelRangeMax"), ucMax);
            }
        }
        if (!pChannel->baBeams.isEmpty()) {
            beams = AddElement(channel, QStringLiteral("GDBeams"));
            SetIntAttribute(QStringLiteral("GDNbBeam"), int(pChannel->baBeams.size()));
            // The byte array yields char, which is signed on many platforms. The cast to uchar
            // keeps a beam index of 200 at 200; without it the value would pass through -56.
            for (char cBeam : pChannel->baBeams) {
                AddElement(beams, QStringLiteral("GDBeam"));
                SetByteAttribute(QStringLiteral("GDBeamIndex"), uchar(cBeam));
            }
        }
        // A fine channel has no preset list of its own in the file, and ReadProfileChannels skips
        // the lists under the same condition.
        if (!pChannel->bLsb) {
            presets = AddElement(channel, QStringLiteral("GDPresets"));
            SetIntAttribute(QStringLiteral("GDNbPreset"), int(pChannel->presets.size()));
            for (const CPreset *pPreset : pChannel->presets) {
                AddElement(presets, QStringLiteral("GDPreset"));
                WritePreset(pPreset);
            }
            if (pChannel->bUsesOtherPresets && pChannel->pPresets2) {
                // The slot moves on to the second list, so the "GDPreset" elements below go under
                // "GDPresets2". The first list must be complete by now.
                presets = AddElement(channel, QStringLiteral("GDPresets2"));
                SetIntAttribute(QStringLiteral("GDNbPreset"), int(pChannel->pPresets2->presets.size()));
                for (const CPreset *pPreset : pChannel->pPresets2->presets) {
                    AddElement(presets, QStringLiteral("GDPreset"));
                    WritePreset(pPreset);
                }
            }
        }
    }
}

// Writes to whatever element the cursor is on, so the caller adds the "GDPreset" first. After the
// common attributes the preset's kind selects a group, and the group decides which further
// attributes follow. ReadPreset mirrors these choices; the two must be changed together, or values
// are written that are not read back.
void CXmlFile::WritePreset(const CPreset *pPreset)
{
    if (!pPreset)
        return;
    const CPreset &p = *pPreset;
    SetIntAttribute(QStringLiteral("GDPresetType"), p.nType);
    SetStringAttribute(QStringLiteral("GDPresetName"), p.strName);
    SetStringAttribute(QStringLiteral("GDPresetIcon"), p.strIcon);
    SetByteAttribute(QStringLiteral("GDPresetDmxStart"), p.ucDmxStart);
    SetByteAttribute(QStringLiteral("GDPresetDmxEnd"), p.ucDmxEnd);
    SetByteAttribute(QStringLiteral("GDPresetDmxDefault"), p.ucDmxDefault);
    SetBoolAttribute(QStringLiteral("GDPresetShowDimmer"), p.bShowDimmer);
    // A preset for which AllowsDefaultFlag says no is written with false, even if the field is
    // set.
    SetBoolAttribute(QStringLiteral("GDPresetDefaultPreset"), p.AllowsDefaultFlag() && p.bDefaultPreset);

    auto paramSet = [&]() {
        SetIntAttribute(QStringLiteral("GDPresetParamMin"), p.nParamMin);
        SetIntAttribute(QStringLiteral("GDPresetParamMax"), p.nParamMax);
        SetByteAttribute(QStringLiteral("GDPresetLevelMin"), p.ucLevelMin);
        SetByteAttribute(QStringLiteral("GDPresetLevelMax"), p.ucLevelMax);
        SetIntAttribute(QStringLiteral("GDPresetEffectType"), p.nEffectType);
        SetBoolAttribute(QStringLiteral("GDPresetPriority"), p.bPriority);
    };

    // Kinds 0 and 40 carry nothing more; unknown kinds neither.
    const bool bExtras = p.nType >= PresetKindColor && p.nType <= PresetKindFrostPulse;
    // The lookup runs only for types inside the range. A type outside it, or one that Find does
    // not know, leaves a null pointer and ends in GroupNone with just the common attributes.
    const CPresetKind *pKind = bExtras ? CPresetKind::Find(p.nType) : nullptr;
    switch (pKind ? pKind->group : CPresetKind::GroupNone) {
    case CPresetKind::GroupNone:
        break;
    case CPresetKind::GroupA:
        SetColorAttribute(QStringLiteral("GDPresetColor"), p.color);
        break;
    case CPresetKind::GroupB:
        SetColorAttribute(QStringLiteral("GDPresetColor"), p.color);
        SetColorAttribute(QStringLiteral("GDPresetColor2"), p.color2);
        break;
    case CPresetKind::GroupC:
        SetIntAttribute(QStringLiteral("GDPresetTarget"), p.nTarget);
        paramSet();
        break;
    case CPresetKind::GroupD:
        SetIntAttribute(QStringLiteral("GDPresetParamMin"), p.nParamMin);
        SetIntAttribute(QStringLiteral("GDPresetParamMax"), p.nParamMax);
        break;
    case CPresetKind::GroupE:
        SetIntAttribute(QStringLiteral("GDPresetParamMin"), p.nParamMin);
        break;
    case CPresetKind::GroupF:
        paramSet();
        break;
    case CPresetKind::GroupG:
        SetColorAttribute(QStringLiteral("GDPresetColor"), p.color);
        SetBoolAttribute(QStringLiteral("GDPresetRotary"), p.bRotary);
        SetBoolAttribute(QStringLiteral("GDPresetShake"), p.bShake);
        // Each level is written only if the one above it is on. With rotary and shake both off,
        // the self-rotary flag, the index flag and the parameters are left out even if the preset
        // holds values for them, and a reread preset has its initial values there.
        if (p.bRotary || p.bShake) {
            SetBoolAttribute(QStringLiteral("GDPresetSelfRotary"), p.bSelfRotary);
            if (p.bSelfRotary) {
                SetBoolAttribute(QStringLiteral("GDPresetIndex"), p.bIndexed);
                paramSet();
            }
        }
        break;
    case CPresetKind::GroupH:
        // The parameter accompanies only an effect type above 0; type 0 is stored alone.
        SetIntAttribute(QStringLiteral("GDPresetEffectType"), p.nEffectType);
        if (p.nEffectType > 0)
            SetIntAttribute(QStringLiteral("GDPresetParamMin"), p.nParamMin);
        break;
    case CPresetKind::GroupI:
        // The prism type lives in nEffectType. For a self-rotary prism paramSet writes the same
        // field again as "GDPresetEffectType", so the two attributes carry the same number.
        SetIntAttribute(QStringLiteral("GDPresetPrismType"), p.nEffectType);
        SetBoolAttribute(QStringLiteral("GDPresetRotary"), p.bRotary);
        if (p.bRotary) {
            SetBoolAttribute(QStringLiteral("GDPresetSelfRotary"), p.bSelfRotary);
            if (p.bSelfRotary) {
                SetBoolAttribute(QStringLiteral("GDPresetIndex"), p.bIndexed);
                paramSet();
            }
        }
        break;
    case CPresetKind::GroupJ:
        SetIntAttribute(QStringLiteral("GDPresetParamMin"), p.nParamMin);
        SetColorAttribute(QStringLiteral("GDPresetColor"), p.color);
        break;
    }
}

// ------------------------------------------------------------------ reading

bool CXmlFile::ReadProfile(CProfile *pProfile)
{
    if (!pProfile || !cursor)
        return false;
    CXmlNode *pSaved = cursor;
    // Both lookups come before any change. On a false return the profile, the slots and the cursor
    // are as they were.
    CXmlNode *pProfileNode = FirstChild(cursor, QStringLiteral("GDProfile"));
    CXmlNode *pProperties = FirstChild(pProfileNode, QStringLiteral("GDProperties"));
    if (!pProfileNode || !pProperties)
        return false;
    profile = pProfileNode;
    properties = pProperties;

    cursor = properties;
    CProfile &p = *pProfile;
    // A getter leaves its output alone when the attribute is absent, so a missing attribute keeps
    // the value the profile came with. This is why the caller must pass a cleared one.
    GetStringAttribute(QStringLiteral("GDFixtPath"), p.strFilePath);
    GetIntAttribute(QStringLiteral("GDFixtType"), p.nFixtType);
    GetIntAttribute(QStringLiteral("GDShapeType"), p.nShapeType);
    GetIntAttribute(QStringLiteral("GDPictureIndex"), p.nPictureIndex);
    GetIntAttribute(QStringLiteral("GDBeamOpening"), p.nBeamOpening);
    GetIntAttribute(QStringLiteral("GDAmpliPan"), p.nAmpliPan);
    GetIntAttribute(QStringLiteral("GDAmpliTilt"), p.nAmpliTilt);
    GetIntAttribute(QStringLiteral("GDTimePan"), p.nTimePan);
    GetIntAttribute(QStringLiteral("GDTimeTilt"), p.nTimeTilt);
    GetByteAttribute(QStringLiteral("GDPanCenter"), p.ucPanCenter);
    GetByteAttribute(QStringLiteral("GDTiltCenter"), p.ucTiltCenter);
    p.GetFixturePicturePath();

    p.beams.clear();
    if (CXmlNode *pBeams = FirstChild(properties, QStringLiteral("GDBeams"))) {
        beams = pBeams;
        for (CXmlNode *pBeam : ChildrenNamed(pBeams, QStringLiteral("GDBeam"))) {
            beam = cursor = pBeam;
            // A coordinate the file leaves out is 0.
            int nX = 0, nY = 0;
            GetIntAttribute(QStringLiteral("GDBeamPosX"), nX);
            GetIntAttribute(QStringLiteral("GDBeamPosY"), nY);
            // Turns the stored hundredths back into cells: 53 becomes the float nearest 0.53, and
            // -125 becomes -1.25. BeamHundredths gives 53 again for the first on the next save.
            p.beams.append(CBeamPos{float(nX / 100.0), float(nY / 100.0)});
        }
    }

    // The modes are optional: without "GDModes" the result is still true and the mode list and
    // current mode stay as passed in.
    if (CXmlNode *pModes = FirstChild(profile, QStringLiteral("GDModes"))) {
        modes = pModes;
        int nIndex = 0;
        for (CXmlNode *pMode : ChildrenNamed(pModes, QStringLiteral("GDMode"))) {
            mode = cursor = pMode;
            // Index and list grow together, so nCurrentMode names the mode just appended and
            // ReadProfileChannels fills that one. This holds only if the mode list was empty at
            // the start.
            p.nCurrentMode = nIndex++;
            p.modes.append(CChannelList());
            ReadProfileChannels(pProfile);
        }
        // During the loop the field served as an argument; a freshly read profile starts on its
        // first mode.
        p.nCurrentMode = 0;
    }
    cursor = pSaved;
    return true;
}

void CXmlFile::ReadProfileChannels(CProfile *pProfile)
{
    if (!pProfile || !cursor)
        return;
    const int nMode = pProfile->nCurrentMode;
    if (nMode < 0 || nMode >= pProfile->modes.size())
        return;
    // The reference stays valid because nothing below adds to or removes from the mode list.
    CChannelList &channels = pProfile->modes[nMode];
    CXmlNode *pModeNode = cursor;
    int k = 0;
    for (CXmlNode *pChannelNode : ChildrenNamed(pModeNode, QStringLiteral("GDChannel"))) {
        channel = cursor = pChannelNode;
        CProfileChannel *pChannel = new CProfileChannel;
        CProfileChannel &c = *pChannel;
        // Numbers come from the position among the "GDChannel" elements, not from the file. The
        // partner and source indexes read below refer to this numbering.
        c.nNumber = k++;
        GetIntAttribute(QStringLiteral("GDChannelType"), c.nType);
        GetStringAttribute(QStringLiteral("GDChannelName"), c.strName);
        // Older files carry a stray U+00C2 before the micro sign of fine
        // channel names.
        c.strName.remove(kStrayPrefix);
        GetIntAttribute(QStringLiteral("GDChannelTypeIndex"), c.nTypeIndex);
        if (c.nType == ChannelTypeWhiteAmber || c.nType == ChannelTypeColorDimmer) {
            GetColorAttribute(QStringLiteral("GDChannelColorMin"), c.colorMin);
            GetColorAttribute(QStringLiteral("GDChannelColorMax"), c.colorMax);
        }
        // The coarse flag is looked at first, and the fine flag is read only if it is false, so a
        // channel read from a file with both set is coarse. Only the partner's number is stored
        // here; the pointer is left to the caller's linking step.
        GetBoolAttribute(QStringLiteral("GDChannelMSB"), c.bMsb);
        if (c.bMsb) {
            GetIntAttribute(QStringLiteral("GDChannel16BitsIndex"), c.nPartner);
        } else {
            GetBoolAttribute(QStringLiteral("GDChannelLSB"), c.bLsb);
            if (c.bLsb)
                GetIntAttribute(QStringLiteral("GDChannel16BitsIndex"), c.nPartner);
        }
        GetBoolAttribute(QStringLiteral("GDChannel2Presets"), c.bUsesOtherPresets);
        if (c.bUsesOtherPresets) {
            GetIntAttribute(QStringLiteral("GDChannel2PresetsIndex"), c.nPresetSource);
            if (CXmlNode *pRanges = FirstChild(pChannelNode, QStringLiteral("GDChannelDmxRanges"))) {
                ranges = pRanges;
                for (CXmlNode *pRange : ChildrenNamed(pRanges, QStringLiteral("GDChannelDmxRange"))) {
                    cursor = pRange;
                    // Range i belongs to preset i of the source, so a range
                    // with a missing end is kept, as the full range.
                    unsigned char ucMin = 0, ucMax = 255;
                    GetByteAttribute(QStringLiteral("GDChannelRangeMin"), ucMin);
                    GetByteAttribute(QStringLiteral("GDChannelRangeMax"), ucMax);
                    // The count and both arrays grow by one together, which keeps range i at index
                    // i in each of them.
                    ++c.nRangeCount;
                    c.baRangeMin.append(char(ucMin));
                    c.baRangeMax.append(char(ucMax));
                }
            }
        }
        if (CXmlNode *pBeams = FirstChild(pChannelNode, QStringLiteral("GDBeams"))) {
            beams = pBeams;
            for (CXmlNode *pBeam : ChildrenNamed(pBeams, QStringLiteral("GDBeam"))) {
                cursor = pBeam;
                unsigned char ucBeam = 0;
                // A beam without an index is dropped, since there is no neutral value for it as
                // there is for a range end.
                if (GetByteAttribute(QStringLiteral("GDBeamIndex"), ucBeam))
                    c.baBeams.append(char(ucBeam));
            }
        }
        if (!c.bLsb) {
            // Shared by both lists. Numbering restarts at 0 for each, so nIndex is the position
            // within its own list.
            auto readList = [this](CXmlNode *pList, QList<CPreset *> &list) {
                presets = pList;
                int nIndex = 0;
                for (CXmlNode *pPresetNode : ChildrenNamed(pList, QStringLiteral("GDPreset"))) {
                    cursor = pPresetNode;
                    CPreset *pPreset = new CPreset;
                    pPreset->nIndex = nIndex++;
                    ReadPreset(pPreset);
                    list.append(pPreset);
                }
            };
            if (CXmlNode *pList = FirstChild(pChannelNode, QStringLiteral("GDPresets")))
                readList(pList, c.presets);
            if (c.bUsesOtherPresets) {
                if (CXmlNode *pList = FirstChild(pChannelNode, QStringLiteral("GDPresets2"))) {
                    // The second list needs an object to hold it: a channel of which only the
                    // presets are filled. It exists only if the file has "GDPresets2", so
                    // pPresets2 can stay null while the flag is set.
                    c.pPresets2 = new CProfileChannel;
                    readList(pList, c.pPresets2->presets);
                }
            }
        }
        channels.append(pChannel);
    }
    // The inner loops left the cursor on a range, beam or preset; it goes back to the "GDMode" it
    // was on at entry.
    cursor = pModeNode;
}

void CXmlFile::ReadPreset(CPreset *pPreset)
{
    if (!pPreset)
        return;
    CPreset &p = *pPreset;
    // The type has to be read before the rest, because it selects the group and with it the
    // attributes looked for below.
    GetIntAttribute(QStringLiteral("GDPresetType"), p.nType);
    GetStringAttribute(QStringLiteral("GDPresetName"), p.strName);
    GetStringAttribute(QStringLiteral("GDPresetIcon"), p.strIcon);
    GetByteAttribute(QStringLiteral("GDPresetDmxStart"), p.ucDmxStart);
    GetByteAttribute(QStringLiteral("GDPresetDmxEnd"), p.ucDmxEnd);
    GetByteAttribute(QStringLiteral("GDPresetDmxDefault"), p.ucDmxDefault);
    GetBoolAttribute(QStringLiteral("GDPresetShowDimmer"), p.bShowDimmer);
    // A stored flag is ignored where it is not allowed, matching what WritePreset puts out.
    if (p.AllowsDefaultFlag())
        GetBoolAttribute(QStringLiteral("GDPresetDefaultPreset"), p.bDefaultPreset);
    else
        p.bDefaultPreset = false;

    auto paramSet = [&]() {
        GetIntAttribute(QStringLiteral("GDPresetParamMin"), p.nParamMin);
        GetIntAttribute(QStringLiteral("GDPresetParamMax"), p.nParamMax);
        GetByteAttribute(QStringLiteral("GDPresetLevelMin"), p.ucLevelMin);
        GetByteAttribute(QStringLiteral("GDPresetLevelMax"), p.ucLevelMax);
        GetIntAttribute(QStringLiteral("GDPresetEffectType"), p.nEffectType);
        GetBoolAttribute(QStringLiteral("GDPresetPriority"), p.bPriority);
    };

    const bool bExtras = p.nType >= PresetKindColor && p.nType <= PresetKindFrostPulse;
    const CPresetKind *pKind = bExtras ? CPresetKind::Find(p.nType) : nullptr;
    switch (pKind ? pKind->group : CPresetKind::GroupNone) {
    case CPresetKind::GroupNone:
        break;
    case CPresetKind::GroupA:
        GetColorAttribute(QStringLiteral("GDPresetColor"), p.color);
        break;
    case CPresetKind::GroupB:
        GetColorAttribute(QStringLiteral("GDPresetColor"), p.color);
        GetColorAttribute(QStringLiteral("GDPresetColor2"), p.color2);
        break;
    case CPresetKind::GroupC:
        GetIntAttribute(QStringLiteral("GDPresetTarget"), p.nTarget);
        paramSet();
        break;
    case CPresetKind::GroupD:
        GetIntAttribute(QStringLiteral("GDPresetParamMin"), p.nParamMin);
        GetIntAttribute(QStringLiteral("GDPresetParamMax"), p.nParamMax);
        break;
    case CPresetKind::GroupE:
        GetIntAttribute(QStringLiteral("GDPresetParamMin"), p.nParamMin);
        break;
    case CPresetKind::GroupF:
        paramSet();
        break;
    case CPresetKind::GroupG:
        GetColorAttribute(QStringLiteral("GDPresetColor"), p.color);
        GetBoolAttribute(QStringLiteral("GDPresetRotary"), p.bRotary);
        GetBoolAttribute(QStringLiteral("GDPresetShake"), p.bShake);
        // The conditions use the flags just read, so the order of these reads matters. Attributes
        // below a flag that is off are not looked at, even if the file has them.
        if (p.bRotary || p.bShake) {
            GetBoolAttribute(QStringLiteral("GDPresetSelfRotary"), p.bSelfRotary);
            if (p.bSelfRotary) {
                GetBoolAttribute(QStringLiteral("GDPresetIndex"), p.bIndexed);
                paramSet();
            }
        }
        break;
    case CPresetKind::GroupH:
        GetIntAttribute(QStringLiteral("GDPresetEffectType"), p.nEffectType);
        if (p.nEffectType > 0)
            GetIntAttribute(QStringLiteral("GDPresetParamMin"), p.nParamMin);
        break;
    case CPresetKind::GroupI:
        // Read into nEffectType first. For a self-rotary prism paramSet then reads
        // "GDPresetEffectType" into the same field, and that value wins if present.
        GetIntAttribute(QStringLiteral("GDPresetPrismType"), p.nEffectType);
        GetBoolAttribute(QStringLiteral("GDPresetRotary"), p.bRotary);
        if (p.bRotary) {
            GetBoolAttribute(QStringLiteral("GDPresetSelfRotary"), p.bSelfRotary);
            if (p.bSelfRotary) {
                GetBoolAttribute(QStringLiteral("GDPresetIndex"), p.bIndexed);
                paramSet();
            }
        }
        break;
    case CPresetKind::GroupJ:
        GetIntAttribute(QStringLiteral("GDPresetParamMin"), p.nParamMin);
        GetColorAttribute(QStringLiteral("GDPresetColor"), p.color);
        break;
    }
}
