#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include "model/profile/channeltype.h"

class CPreset;

// One DMX channel of a profile mode, with its presets. Owned by its mode.
class CProfileChannel
{
public:
    CProfileChannel();
    // A deep copy: every value, a copy of every preset and of the second
    // preset list. The resolved pointers are copied as they are and still
    // point into the source until the holder relinks them
    // (CProfile::LinkChannels, LinkChannelList).
    CProfileChannel(const CProfileChannel &other);
    CProfileChannel &operator=(const CProfileChannel &) = delete;
    ~CProfileChannel();

    void CopyFrom(const CProfileChannel &other);
    void CopyValues(const CProfileChannel &other);
    // The defaults; forgets (does not delete) presets, pPresets2 and links.
    void Clear();
    // Deletes pPresets2 with its presets, then every preset.
    void DeletePresets();

    bool Is16Bit() const { return bMsb || bLsb; }
    bool IsColorComponent() const { return IsColorComponent(nType); }
    bool IsPanTiltRoller() const { return IsPanTiltRoller(nType); }
    static bool IsColorComponent(int nChannelType)
    {
        return nChannelType >= ChannelTypeRed && nChannelType <= ChannelTypeWhiteAmber;
    }
    static bool IsPanTiltRoller(int nChannelType)
    {
        return nChannelType >= ChannelTypePan && nChannelType <= ChannelTypeRollerX;
    }
    // The name the editor gives the fine half of a 16-bit pair: "µ %1".
    static QString FineName(const QString &strCoarseName);
    // Acts on several beams at once (a master channel).
    bool IsMultiBeam(int nBeamCount) const;

    CPreset *AddDimmerPreset(int nStart, int nEnd, bool bDefault);
    // First preset in list order whose range holds the value, or none.
    CPreset *GetPresetAt(int nValue) const;
    bool SamePresetRanges(const CProfileChannel *pOther) const;
    // The preset marked as the channel's default, or none.
    CPreset *GetDefaultPreset() const;

    int nType = 0;
    QString strName;
    int nNumber = 0;
    int nTypeIndex = 0;
    bool bMsb = false;
    bool bLsb = false;
    bool bUsesOtherPresets = false;
    bool bPresetsShared = false;
    bool bEditFlag = false;
    int nPartner = -1;
    int nPresetSource = -1;
    int nRangeCount = 0;
    QColor colorMin = QColor(0, 0, 0);
    QColor colorMax = QColor(255, 255, 255);
    QByteArray baBeams;
    QByteArray baRangeMin;
    QByteArray baRangeMax;
    CProfileChannel *pPresets2 = nullptr; // owned; only its presets are used
    CProfileChannel *pPartner = nullptr;
    CProfileChannel *pPresetSource = nullptr;
    QList<CPreset *> presets; // owned, in range order
};

using CChannelList = QList<CProfileChannel *>;

// A new list with a deep copy of every channel, in order, its links
// resolved inside the new list.
CChannelList CopyChannelList(const CChannelList &channels);
// Deletes every channel of the list and empties it.
void DeleteChannelList(CChannelList &channels);
// Resolves the index links of one mode's channels (partners, preset sources,
// fine and target channels of presets) after forgetting every old link, so
// nothing keeps pointing into another list.
void LinkChannelList(const CChannelList &channels);
