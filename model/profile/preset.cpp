/*
 * Fills, copies and resets the record of one DMX range, and applies the rules of its kind. The
 * rules come from CPresetKind::Find, looked up by nType at each call, so nType has to be set
 * before the type defaults or the default value are worked out. Kinds outside the table get
 * fallback values and may not carry the default flag.
 */
#include "model/profile/preset.h"

#include <algorithm>
#include <iterator>

#include "model/profile/presetkind.h"

CPreset::CPreset() = default;

CPreset::CPreset(const CPreset &other)
{
    // The flag test reads nType, so the values are copied first. The two channel pointers still
    // lead to the source's channels afterwards.
    CopyValues(other);
    if (!AllowsDefaultFlag())
        bDefaultPreset = false;
}

CPreset::~CPreset() = default;

// Gives the same values as the initialisers in the class; a new field needs its reset here too.
void CPreset::Clear()
{
    nType = 0;
    strName.clear();
    strIcon.clear();
    nIndex = 0;
    ucDmxStart = 0;
    ucDmxEnd = 0;
    ucDmxDefault = 0;
    bDefaultPreset = false;
    bShowDimmer = false;
    color = QColor(255, 255, 255);
    color2 = QColor(255, 255, 255);
    nTarget = -1;
    nParamMin = 0;
    nParamMax = 0;
    ucLevelMin = 0;
    ucLevelMax = 255;
    nEffectType = 0;
    bPriority = false;
    bRotary = false;
    bShake = false;
    bIndexed = false;
    bSelfRotary = false;
    pFineChannel = nullptr;
    pTargetChannel = nullptr;
}

// The copy constructor relies on this list, so a field left out here would silently keep its
// initial value in each copy.
void CPreset::CopyValues(const CPreset &other)
{
    nType = other.nType;
    strName = other.strName;
    strIcon = other.strIcon;
    nIndex = other.nIndex;
    ucDmxStart = other.ucDmxStart;
    ucDmxEnd = other.ucDmxEnd;
    ucDmxDefault = other.ucDmxDefault;
    bDefaultPreset = other.bDefaultPreset;
    bShowDimmer = other.bShowDimmer;
    color = other.color;
    color2 = other.color2;
    nTarget = other.nTarget;
    nParamMin = other.nParamMin;
    nParamMax = other.nParamMax;
    ucLevelMin = other.ucLevelMin;
    ucLevelMax = other.ucLevelMax;
    nEffectType = other.nEffectType;
    bPriority = other.bPriority;
    bRotary = other.bRotary;
    bShake = other.bShake;
    bIndexed = other.bIndexed;
    bSelfRotary = other.bSelfRotary;
    pFineChannel = other.pFineChannel;
    pTargetChannel = other.pTargetChannel;
}

void CPreset::SetTypeDefaults(int nMax)
{
    const CPresetKind *pKind = CPresetKind::Find(nType);
    if (!pKind) {
        nParamMin = 0;
        nParamMax = 100;
        return;
    }
    // Only ever switches the show dimmer on; for other kinds the present setting stays.
    if (pKind->bShowDimmerOn)
        bShowDimmer = true;
    switch (pKind->paramRule) {
    case CPresetKind::ParamRange:
        nParamMin = pKind->nParamMin;
        nParamMax = pKind->nParamMax;
        break;
    // nParamMax keeps its old value here and in the half rule, where an nMax of 16 gives a minimum
    // of 8.
    case CPresetKind::ParamMinOnly:
        nParamMin = pKind->nParamMin;
        break;
    case CPresetKind::ParamZeroToArg:
        nParamMin = 0;
        nParamMax = nMax;
        break;
    case CPresetKind::ParamHalfArg:
        nParamMin = nMax / 2;
        break;
    }
}

void CPreset::UpdateDefaultValue()
{
    const CPresetKind *pKind = CPresetKind::Find(nType);
    // For a range of 10 to 21 a dimmer gets 21, while a colour gets 31 / 2 = 15.
    if (pKind && pKind->bDefaultAtEnd)
        ucDmxDefault = ucDmxEnd;
    else
        ucDmxDefault = (unsigned char)((int(ucDmxStart) + int(ucDmxEnd)) / 2);
}

bool CPreset::AllowsDefaultFlag(int nKind)
{
    const CPresetKind *pKind = CPresetKind::Find(nKind);
    return pKind && pKind->bAllowsDefault;
}

bool CPreset::MarksDefaultOnAdd(int nKind)
{
    // The kinds a user expects to be the resting level of a channel; the
    // other kinds that may carry the flag get it only by hand.
    static constexpr int kAddList[] = {4, 12, 15, 17, 19, 24};
    // Both tests must pass: 17 and 24 are in the list, but the kind table refuses them the flag,
    // so they give false.
    return std::find(std::begin(kAddList), std::end(kAddList), nKind) != std::end(kAddList) && AllowsDefaultFlag(nKind);
}
