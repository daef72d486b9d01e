#pragma once

// Canonical texts of a profile for comparisons in tests.
//
// DumpProfile lists every field a profile file carries (header, beams,
// modes, channels, presets, second preset lists) one per line, plus the
// resolved links as channel numbers ("->3", "->-" for none), so two profiles
// are equal when their dumps are; QCOMPARE on the line lists shows the first
// line that differs.
//
// DescribeAnalysis gives the run-time part on one line, channels by their
// number: "color[0/1/2/-] mcolor[] pt[3/4/5/-] mpt[] dim[6] mdim[] cdim[]
// other[6] cmy0 wh0 fine0" (colour groups r/g/b/w, pan/tilt groups
// pan/fine/tilt/fine). AnalysisInconsistency is "" when every counter and
// flag agrees with its list, else a text naming the first disagreement.

#include <QString>
#include <QStringList>

class CProfile;

QStringList DumpProfile(const CProfile &profile);
QString DescribeAnalysis(const CProfile &profile);
QString AnalysisInconsistency(const CProfile &profile);
