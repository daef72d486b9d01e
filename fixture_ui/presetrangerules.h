#pragma once

#include <QList>

class CPreset;

// The DMX ranges of one channel's presets, kept ordered, free of overlaps
// and at least one value wide while the user types starts, ends and
// defaults, inserts, removes and moves presets. Widget-free so that the
// preset list and its tests share one set of rules.
//
// The list is the channel's own (not owned); the span is the width (end
// minus start) of the range the user typed last, -1 until then, and sizes
// new presets.
class CPresetRangeRules
{
public:
    explicit CPresetRangeRules(QList<CPreset *> &presets)
        : m_presets(presets)
    {}

    int Span() const { return m_nSpan; }
    void SetSpan(int nSpan) { m_nSpan = nSpan; }

    // A typed start or end: clamped to 0-255 and to the preset's other
    // bound, capped so that every preset below (start) or above (end) keeps
    // one value, pushing overlapped neighbours away. Sets the span.
    void TypeStart(int nIndex, int nValue);
    void TypeEnd(int nIndex, int nValue);
    // A typed default, clamped into the preset's range; returns the value
    // stored. Nothing else changes.
    int TypeDefault(int nIndex, int nValue);

    // The two range walks behind TypeStart and TypeEnd.
    void PushPreviousPresets(int nIndex);
    void PushNextPresets(int nIndex);

    // Gives pPreset a range at nIndex (-1 or the count: after the last) by
    // filling a gap or splitting a neighbour, and puts it into the list;
    // nIndex becomes its position. False, with nothing changed, when there
    // is no room. With bNeighbourColours the colours come from the colour
    // presets around the position.
    bool Insert(int &nIndex, CPreset *pPreset, bool bNeighbourColours);
    // Puts a preset taken out with Take back where it was, range untouched:
    // nothing else changes while a preset is out, so its range is still free.
    void Restore(int nIndex, CPreset *pPreset);
    // Out of the list without deleting; nullptr outside the list.
    CPreset *Take(int nIndex);
    // Deletes the preset; the neighbours keep their ranges.
    void Remove(int nIndex);

    // Sets or clears the default-preset flag of one preset; setting it
    // clears it on every other preset of the channel.
    void SetDefaultPreset(int nIndex, bool bSet);
    bool HasDefaultPreset() const;

private:
    bool Valid(int nIndex) const { return nIndex >= 0 && nIndex < m_presets.size(); }
    // The range a new preset gets at a position, and the neighbour's new
    // bound; false when there is no room.
    bool PlanAppend(int &nStart, int &nEnd, int &nNewLastEnd) const;
    bool PlanBetween(int nPos, int &nStart, int &nEnd, int &nNewLowerEnd, int &nNewUpperStart) const;

    QList<CPreset *> &m_presets;
    int m_nSpan = -1;
};
