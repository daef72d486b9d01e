#pragma once

// CProfileBuilder makes test profiles without files. Either call it step by
// step (Beams, Channel, OnBeams, Fine, Preset, UsesPresetsOf, Mode) or hand
// FromLayout a compact text: tokens separated by blanks, "beams=N" for N
// beams in a row at (0, 0), (1, 0), ...; "|" to start the next mode; and one
// token per channel: the type code, then optionally "+" (16-bit: its fine
// channel "µ <name>" follows right after it), "@0,1" (the beam list) and
// "{kind:start-end,...}" (presets, in order). "25@0 26@0 27@0 1+ 2 7{4:0-255}"
// is an RGB group on beam 0, a 16-bit pan, an 8-bit tilt and a dimmer.
// Build() numbers the channels, resolves the links, measures the beams and
// leaves the trailing empty mode a profile read from a file has, so a built
// profile and its saved-and-read copy compare equal. BuildAnalysed() also
// runs the analysis.

#include <QString>
#include <initializer_list>
#include <memory>

#include "model/profile/preset.h"
#include "model/profile/profile.h"

class CProfileBuilder
{
public:
    CProfileBuilder();
    ~CProfileBuilder();

    static std::unique_ptr<CProfile> FromLayout(const QString &strLayout, bool bAnalyse = true);

    // n beams in a row at (i, 0).
    CProfileBuilder &Beams(int n);
    CProfileBuilder &BeamAt(float x, float y);
    // Starts the next mode.
    CProfileBuilder &Mode();
    // Appends a channel to the current mode; the name defaults to the type's.
    CProfileBuilder &Channel(int nType, const QString &strName = QString());
    CProfileBuilder &OnBeams(std::initializer_list<int> beamIndexes);
    // Makes the last channel the coarse half of a 16-bit pair and appends
    // its fine half.
    CProfileBuilder &Fine();
    // A preset on the last coarse channel; the name defaults to "P<index>".
    // Only the range and its default value are set: every other field keeps
    // the CPreset default, so what a file does not store reads back equal.
    CProfileBuilder &Preset(int nKind, int nStart, int nEnd, const QString &strName = QString());
    // The last channel shows the presets of channel nSource of this mode,
    // with these own ranges (start, end pairs).
    CProfileBuilder &UsesPresetsOf(int nSource, std::initializer_list<std::pair<int, int>> ranges);

    CProfile *Profile() { return m_pProfile.get(); }
    CProfileChannel *LastChannel() const { return m_pLast; }
    CPreset *LastPreset() const;

    std::unique_ptr<CProfile> Build();
    std::unique_ptr<CProfile> BuildAnalysed();

private:
    CChannelList &CurrentMode();

    std::unique_ptr<CProfile> m_pProfile;
    CProfileChannel *m_pLast = nullptr;       // last channel appended
    CProfileChannel *m_pLastCoarse = nullptr; // last channel that can carry presets
};
