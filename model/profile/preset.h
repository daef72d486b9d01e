#pragma once

#include <QColor>
#include <QString>

class CProfileChannel;

// One named DMX range of a profile channel (a colour, a gobo, "Shutter
// open", a strobe speed range). Plain record owned by its channel.
class CPreset
{
public:
    CPreset();
    // Copies every field, the two resolved pointers included, but drops the
    // default-preset flag for kinds that may not carry it.
    CPreset(const CPreset &other);
    CPreset &operator=(const CPreset &) = delete;
    ~CPreset();

    void Clear();
    // Every field, without the default-flag check.
    void CopyValues(const CPreset &other);
    // Show dimmer and parameter bounds from the kind; nMax is the editor's
    // maximum for the zoom kinds (every caller passes 16).
    void SetTypeDefaults(int nMax);
    // The value sent when the preset is applied: the range end for dimmer,
    // iris and zoom, else the middle of the range.
    void UpdateDefaultValue();
    bool AllowsDefaultFlag() const { return AllowsDefaultFlag(nType); }
    static bool AllowsDefaultFlag(int nKind);
    // Whether a preset of the kind, added from a palette to a channel that
    // has no default preset yet, becomes the default on its own: dimmer,
    // iris, zoom and shutter open. Lamp on and focus belong to the same
    // list but may not carry the flag at all.
    static bool MarksDefaultOnAdd(int nKind);

    int nType = 0;
    QString strName;
    QString strIcon;
    int nIndex = 0;
    unsigned char ucDmxStart = 0;
    unsigned char ucDmxEnd = 0;
    unsigned char ucDmxDefault = 0;
    bool bDefaultPreset = false;
    bool bShowDimmer = false;
    QColor color = QColor(255, 255, 255);
    QColor color2 = QColor(255, 255, 255);
    int nTarget = -1;
    int nParamMin = 0;
    int nParamMax = 0;
    unsigned char ucLevelMin = 0;
    unsigned char ucLevelMax = 255;
    int nEffectType = 0;
    bool bPriority = false;
    bool bRotary = false;
    bool bShake = false;
    bool bIndexed = false;
    bool bSelfRotary = false;
    // Resolved by CProfile::LinkChannels; not owned.
    CProfileChannel *pFineChannel = nullptr;
    CProfileChannel *pTargetChannel = nullptr;
};
