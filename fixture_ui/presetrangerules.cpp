/*
 * Keeps a channel's presets on ordered DMX ranges between 0 and 255 while they are typed, inserted
 * or taken out. Typed bounds are first capped by index, then a walk towards the lower or upper end
 * shifts neighbours only as far as the overlap reaches. Insert asks a const planning step for the
 * new range and the neighbour's new bound, and writes only once that succeeds. The typed width is
 * remembered and sizes the next insertion. The arithmetic relies on the incoming list being sorted
 * and free of overlaps.
 */
#include "fixture_ui/presetrangerules.h"

#include <algorithm>

#include "model/profile/preset.h"
#include "model/profile/presetkind.h"

namespace {

// Clamps before narrowing, because a plain cast would wrap: 256 would become 0.
unsigned char Byte(int nValue)
{
    return (unsigned char)std::clamp(nValue, 0, 255);
}

// End minus start, so a one-value preset has width 0 and the full range 255.
int Width(const CPreset *pPreset)
{
    return int(pPreset->ucDmxEnd) - int(pPreset->ucDmxStart);
}

} // namespace

void CPresetRangeRules::TypeStart(int nIndex, int nValue)
{
    if (!Valid(nIndex))
        return;
    CPreset *pPreset = m_presets[nIndex];
    int nStart = std::min(std::clamp(nValue, 0, 255), int(pPreset->ucDmxEnd));
    if (nIndex >= 1) {
        // The nIndex presets below need one value each: preset 3 cannot start below 3, which
        // leaves 0, 1 and 2 for them.
        nStart = std::max(nStart, nIndex);
        pPreset->ucDmxStart = Byte(nStart);
        // Only an overlap moves the neighbours; raising the start leaves a gap below.
        if (nStart <= int(m_presets[nIndex - 1]->ucDmxEnd))
            PushPreviousPresets(nIndex);
    } else {
        pPreset->ucDmxStart = Byte(nStart);
    }
    pPreset->UpdateDefaultValue();
    m_nSpan = Width(pPreset);
}

void CPresetRangeRules::TypeEnd(int nIndex, int nValue)
{
    if (!Valid(nIndex))
        return;
    CPreset *pPreset = m_presets[nIndex];
    const int n = int(m_presets.size());
    int nEnd = std::max(std::clamp(nValue, 0, 255), int(pPreset->ucDmxStart));
    if (nIndex < n - 1) {
        // With four presets, the end of preset 1 is capped at 255 - 2 = 253, so the two above can
        // still hold 254 and 255.
        nEnd = std::min(nEnd, 255 - (n - 1 - nIndex));
        pPreset->ucDmxEnd = Byte(nEnd);
        if (int(m_presets[nIndex + 1]->ucDmxStart) <= nEnd)
            PushNextPresets(nIndex);
    } else {
        pPreset->ucDmxEnd = Byte(nEnd);
    }
    pPreset->UpdateDefaultValue();
    m_nSpan = Width(pPreset);
}

// Returns 0 for an index outside the list, which can't be told apart from a stored default of 0.
int CPresetRangeRules::TypeDefault(int nIndex, int nValue)
{
    if (!Valid(nIndex))
        return 0;
    CPreset *pPreset = m_presets[nIndex];
    pPreset->ucDmxDefault = Byte(std::clamp(nValue, int(pPreset->ucDmxStart), int(pPreset->ucDmxEnd)));
    return pPreset->ucDmxDefault;
}

// With 0-9, 10-19 and 20-29, typing 5 as the last start gives 0-3, 4-4 and 5-29. The walk goes
// downwards because each end is derived from the start just settled above it.
void CPresetRangeRules::PushPreviousPresets(int nIndex)
{
    if (!Valid(nIndex))
        return;
    for (int k = nIndex - 1; k >= 0; --k) {
        CPreset *pPreset = m_presets[k];
        const int nWanted = int(m_presets[k + 1]->ucDmxStart) - 1;
        if (int(pPreset->ucDmxEnd) != nWanted) {
            pPreset->ucDmxEnd = Byte(nWanted);
            pPreset->UpdateDefaultValue();
        }
        // A preset that still holds a value absorbs the shift, so those further down stay as they
        // are.
        if (pPreset->ucDmxEnd >= pPreset->ucDmxStart)
            return;
        // The start was overrun, so the preset shrinks to the single value at its new end and the
        // next one down must make room.
        pPreset->ucDmxStart = pPreset->ucDmxDefault = pPreset->ucDmxEnd;
    }
}

// Mirror of the downward walk: each start becomes the end below plus one, and an overrun preset
// shrinks to that one value.
void CPresetRangeRules::PushNextPresets(int nIndex)
{
    if (!Valid(nIndex))
        return;
    for (int k = nIndex + 1; k < m_presets.size(); ++k) {
        CPreset *pPreset = m_presets[k];
        const int nWanted = int(m_presets[k - 1]->ucDmxEnd) + 1;
        if (int(pPreset->ucDmxStart) != nWanted) {
            pPreset->ucDmxStart = Byte(nWanted);
            pPreset->UpdateDefaultValue();
        }
        if (pPreset->ucDmxEnd >= pPreset->ucDmxStart)
            return;
        pPreset->ucDmxEnd = pPreset->ucDmxDefault = pPreset->ucDmxStart;
    }
}

// nNewLastEnd stays -1 when the last preset keeps its end. A negative span means no width was
// typed yet, so the new preset takes what is left up to 255.
bool CPresetRangeRules::PlanAppend(int &nStart, int &nEnd, int &nNewLastEnd) const
{
    nNewLastEnd = -1;
    if (m_presets.isEmpty()) {
        nStart = 0;
        nEnd = m_nSpan < 0 ? 255 : std::min(255, m_nSpan);
        return true;
    }
    const CPreset *pLast = m_presets.last();
    int nLastEnd = pLast->ucDmxEnd;
    if (nLastEnd == 255) {
        if (pLast->ucDmxStart == 255)
            return false;
        // For a last preset of 100-255, no span cuts at 177 and the new one gets 178-255; a span
        // of 9 cuts at 245 and gives 246-255. The maximum keeps the last preset's start covered.
        nLastEnd = m_nSpan < 0 ? (int(pLast->ucDmxStart) + 255) / 2 : std::max(int(pLast->ucDmxStart), 254 - m_nSpan);
        nNewLastEnd = nLastEnd;
    }
    nStart = nLastEnd + 1;
    nEnd = m_nSpan < 0 ? 255 : std::min(255, nStart + m_nSpan);
    return true;
}

// nPos must be an existing position. A gap is filled completely whatever the span; the span only
// matters when a neighbour is split.
bool CPresetRangeRules::PlanBetween(int nPos, int &nStart, int &nEnd, int &nNewLowerEnd, int &nNewUpperStart) const
{
    nNewLowerEnd = nNewUpperStart = -1;
    const CPreset *pUpper = m_presets[nPos];
    const int nUStart = pUpper->ucDmxStart;
    const int nUEnd = pUpper->ucDmxEnd;
    if (nPos == 0) {
        if (nUStart > 0) {
            nStart = 0;
            nEnd = nUStart - 1;
            return true;
        }
        // Splitting must leave both presets a value: a two-value preset
        // halved by the midpoint would give the new one nothing.
        if (nUEnd == 0 || (m_nSpan < 0 && nUEnd <= 1))
            return false;
        // Splitting 0-9 without a span gives 0-3 and 4-9. The minimum leaves the upper preset at
        // least its last value.
        nNewUpperStart = m_nSpan < 0 ? nUEnd / 2 : std::min(nUEnd, m_nSpan + 1);
        nStart = 0;
        nEnd = nNewUpperStart - 1;
        return true;
    }
    const CPreset *pLower = m_presets[nPos - 1];
    const int nLStart = pLower->ucDmxStart;
    const int nLEnd = pLower->ucDmxEnd;
    if (nLEnd < nUStart - 1) {
        nStart = nLEnd + 1;
        nEnd = nUStart - 1;
        return true;
    }
    // A one-value upper preset can't be split, so the new range comes off the top of the lower
    // one: 10-19 with a span of 3 becomes 10-15 and 16-19.
    if (nUStart == nUEnd) {
        if (nLStart == nLEnd)
            return false;
        nNewLowerEnd = m_nSpan < 0 ? (nLStart + nLEnd) / 2 : std::max(nLStart, nLEnd - m_nSpan - 1);
        nStart = nNewLowerEnd + 1;
        nEnd = nLEnd;
        return true;
    }
    if (m_nSpan < 0 && nUEnd - nUStart < 2)
        return false; // the midpoint would leave the new preset empty
    nNewUpperStart = m_nSpan < 0 ? (nUStart + nUEnd) / 2 : std::min(nUEnd, nUStart + m_nSpan + 1);
    nStart = nUStart;
    nEnd = nNewUpperStart - 1;
    return true;
}

bool CPresetRangeRules::Insert(int &nIndex, CPreset *pPreset, bool bNeighbourColours)
{
    if (!pPreset)
        return false;
    const int n = int(m_presets.size());
    const bool bAppend = nIndex < 0 || nIndex >= n;
    int nStart = 0, nEnd = 0, nLowerEnd = -1, nUpperStart = -1;
    if (bAppend) {
        // When appending, the lower neighbour is the last preset, so its new end arrives in
        // nLowerEnd.
        if (!PlanAppend(nStart, nEnd, nLowerEnd))
            return false;
    } else if (!PlanBetween(nIndex, nStart, nEnd, nLowerEnd, nUpperStart)) {
        return false;
    }

    const int nPos = bAppend ? n : nIndex;
    CPreset *pLower = nPos > 0 ? m_presets[nPos - 1] : nullptr;
    CPreset *pUpper = nPos < n ? m_presets[nPos] : nullptr;
    if (nLowerEnd >= 0 && pLower) {
        pLower->ucDmxEnd = Byte(nLowerEnd);
        pLower->UpdateDefaultValue();
    }
    if (nUpperStart >= 0 && pUpper) {
        pUpper->ucDmxStart = Byte(nUpperStart);
        pUpper->UpdateDefaultValue();
    }
    // The lower colour preset supplies the first colour and the upper one the second; a neighbour
    // of another kind leaves that colour alone.
    if (bNeighbourColours) {
        if (pLower && pLower->nType == PresetKindColor)
            pPreset->color = pLower->color;
        if (pUpper && pUpper->nType == PresetKindColor)
            pPreset->color2 = pUpper->color;
    }
    pPreset->ucDmxStart = Byte(nStart);
    pPreset->ucDmxEnd = Byte(nEnd);
    pPreset->UpdateDefaultValue();
    m_presets.insert(nPos, pPreset);
    nIndex = nPos;
    return true;
}

void CPresetRangeRules::Restore(int nIndex, CPreset *pPreset)
{
    if (!pPreset)
        return;
    // The position is clamped but the range is not checked against the neighbours.
    m_presets.insert(std::clamp(nIndex, 0, int(m_presets.size())), pPreset);
}

CPreset *CPresetRangeRules::Take(int nIndex)
{
    return Valid(nIndex) ? m_presets.takeAt(nIndex) : nullptr;
}

void CPresetRangeRules::Remove(int nIndex)
{
    delete Take(nIndex);
}

void CPresetRangeRules::SetDefaultPreset(int nIndex, bool bSet)
{
    if (!Valid(nIndex))
        return;
    m_presets[nIndex]->bDefaultPreset = bSet;
    if (!bSet)
        return;
    for (int i = 0; i < m_presets.size(); ++i)
        if (i != nIndex)
            m_presets[i]->bDefaultPreset = false;
}

bool CPresetRangeRules::HasDefaultPreset() const
{
    return std::any_of(m_presets.begin(), m_presets.end(), [](const CPreset *p) { return p->bDefaultPreset; });
}
