/*
 * Turns a profile into text for tests and cross-checks the results of its analysis. DumpProfile
 * writes the stored fields as a list of lines, with one helper for both preset lists of a channel,
 * while DescribeAnalysis packs the analysed lists into one line. Both write a linked channel as
 * its number instead of its address, so two profiles built separately can give the same text. That
 * makes the texts depend on channels being numbered and links resolved beforehand.
 * AnalysisInconsistency stands apart from both: it compares counters, flags and list lengths and
 * stops at the first mismatch. The profile is read through const references and stays as it was.
 */
#include "profiledump.h"

#include <QStringList>

#include "model/profile/preset.h"
#include "model/profile/profile.h"

namespace {
// A link becomes the nNumber held by the channel it points to, or "-" for null. Two different
// channels with the same number give the same text, for example channel 0 of two modes.
QString Ref(const CProfileChannel *p)
{
    return p ? QString::number(p->nNumber) : QStringLiteral("-");
}

// HexArgb puts the alpha byte first ("#80ff0000" is a half transparent red), so colours that
// differ in transparency alone still give different dumps.
QString Color(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

// Plain char may be signed, so the cast to uchar keeps high values positive: the bytes 0, 128 and
// 255 give "[0,128,255]", where a signed char would give -128 and -1. An empty array gives "[]".
QString Bytes(const QByteArray &ba)
{
    QStringList parts;
    for (char c : ba)
        parts << QString::number(uchar(c));
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Appends three lines per preset to out, in list order, so a changed order shows up as a
// difference. The caller's indent tells the first and second preset list of a channel apart.
void DumpPresets(QStringList &out, const QString &strIndent, const QList<CPreset *> &presets)
{
    for (const CPreset *p : presets) {
        // arg() fills the lowest marker still left, so the calls must stay in marker order. The
        // two-string form fills %3 and %4 in one go; adding a field in the middle means
        // renumbering the markers after it.
        out << strIndent +
                   QStringLiteral("preset %1 type=%2 name=\"%3\" icon=\"%4\" dmx=%5-%6 def=%7 defflag=%8 showdim=%9")
                       .arg(p->nIndex)
                       .arg(p->nType)
                       .arg(p->strName, p->strIcon)
                       .arg(p->ucDmxStart)
                       .arg(p->ucDmxEnd)
                       .arg(p->ucDmxDefault)
                       .arg(int(p->bDefaultPreset))
                       .arg(int(p->bShowDimmer));
        out << strIndent + QStringLiteral("  color=%1 color2=%2 target=%3 param=%4..%5 level=%6..%7 effect=%8")
                               .arg(Color(p->color), Color(p->color2))
                               .arg(p->nTarget)
                               .arg(p->nParamMin)
                               .arg(p->nParamMax)
                               .arg(p->ucLevelMin)
                               .arg(p->ucLevelMax)
                               .arg(p->nEffectType);
        // The bools go through int so that they print as 0 or 1. The number after "target->" is
        // read from the linked channel, while "target=" on the line above prints nTarget itself,
        // so a difference in either one is visible.
        out << strIndent +
                   QStringLiteral("  priority=%1 rotary=%2 shake=%3 indexed=%4 selfrotary=%5 fine->%6 target->%7")
                       .arg(int(p->bPriority))
                       .arg(int(p->bRotary))
                       .arg(int(p->bShake))
                       .arg(int(p->bIndexed))
                       .arg(int(p->bSelfRotary))
                       .arg(Ref(p->pFineChannel), Ref(p->pTargetChannel));
    }
}

// Keeps the order of the list and writes "-" for a null entry. An empty list gives an empty text,
// which DescribeAnalysis shows as "dim[]".
QString Refs(const CChannelList &list)
{
    QStringList parts;
    for (const CProfileChannel *p : list)
        parts << Ref(p);
    return parts.join(QLatin1Char(' '));
}

// Joins four parallel lists into groups; the first list sets how many there are. A shorter list is
// filled up with "-": channels 0 and 3 in a, 1 in b, 2 in c and none in d give
// "[0/1/2/-,3/-/-/-]". Entries of b, c or d beyond the length of a do not appear;
// AnalysisInconsistency compares those lengths.
QString Groups(const CChannelList &a, const CChannelList &b, const CChannelList &c, const CChannelList &d)
{
    QStringList groups;
    for (qsizetype i = 0; i < a.size(); ++i) {
        groups << QStringLiteral("%1/%2/%3/%4")
                      .arg(Ref(a[i]), Ref(i < b.size() ? b[i] : nullptr), Ref(i < c.size() ? c[i] : nullptr),
                           Ref(i < d.size() ? d[i] : nullptr));
    }
    return QLatin1Char('[') + groups.join(QLatin1Char(',')) + QLatin1Char(']');
}
} // namespace

// The order of the lines is fixed: header, extent, beams, then per mode its channels with their
// presets. Tests compare line by line, so one extra beam or channel shifts what follows it, and
// the first differing line is the one to look at.
QStringList DumpProfile(const CProfile &pr)
{
    QStringList out;
    out << QStringLiteral("path=\"%1\" picture=\"%2\" folder=\"%3\" mode=%4")
               .arg(pr.strFilePath, pr.strPicture, pr.strImageFolder)
               .arg(pr.nCurrentMode);
    out << QStringLiteral("fixt=%1 shape=%2 pictureindex=%3 opening=%4 ampli=%5/%6 time=%7/%8 center=%9/%10")
               .arg(pr.nFixtType)
               .arg(pr.nShapeType)
               .arg(pr.nPictureIndex)
               .arg(pr.nBeamOpening)
               .arg(pr.nAmpliPan)
               .arg(pr.nAmpliTilt)
               .arg(pr.nTimePan)
               .arg(pr.nTimeTilt)
               .arg(pr.ucPanCenter)
               .arg(pr.ucTiltCenter);
    out << QStringLiteral("extent=%1/%2").arg(double(pr.fBeamMaxX)).arg(double(pr.fBeamMaxY));
    for (const CBeamPos &pos : pr.beams)
        out << QStringLiteral("beam %1,%2").arg(double(pos.x)).arg(double(pos.y));
    for (qsizetype m = 0; m < pr.modes.size(); ++m) {
        // The mode line is written even for a mode without channels, so a trailing empty mode
        // shows as "mode 1 (0 channels)" and a profile that lacks it gives a different dump.
        out << QStringLiteral("mode %1 (%2 channels)").arg(m).arg(pr.modes[m].size());
        for (const CProfileChannel *c : pr.modes[m]) {
            // "partner=" prints nPartner and then the number of the channel that pPartner points
            // to. Equal stored values with a link that was not resolved still differ, as in "4->4"
            // against "4->-".
            out << QStringLiteral("  channel %1 type=%2 name=\"%3\" typeindex=%4 msb=%5 lsb=%6 partner=%7->%8")
                       .arg(c->nNumber)
                       .arg(c->nType)
                       .arg(c->strName)
                       .arg(c->nTypeIndex)
                       .arg(int(c->bMsb))
                       .arg(int(c->bLsb))
                       .arg(c->nPartner)
                       .arg(Ref(c->pPartner));
            // nRangeCount is printed next to the range arrays, not derived from them, so a count
            // that no longer fits its arrays stays visible. The preset source is written as value
            // and resolved link, like the partner.
            out << QStringLiteral("    other=%1 source=%2->%3 shared=%4 ranges=%5 min=%6 max=%7 beams=%8")
                       .arg(int(c->bUsesOtherPresets))
                       .arg(c->nPresetSource)
                       .arg(Ref(c->pPresetSource))
                       .arg(int(c->bPresetsShared))
                       .arg(c->nRangeCount)
                       .arg(Bytes(c->baRangeMin), Bytes(c->baRangeMax), Bytes(c->baBeams));
            out << QStringLiteral("    colormin=%1 colormax=%2").arg(Color(c->colorMin), Color(c->colorMax));
            DumpPresets(out, QStringLiteral("    "), c->presets);
            // The second list is optional. Null writes no line at all, while a list without
            // presets writes "presets2 (0)", so the two cases stay distinct. Its presets are
            // indented two blanks deeper than those of the first list.
            if (c->pPresets2) {
                out << QStringLiteral("    presets2 (%1)").arg(c->pPresets2->presets.size());
                DumpPresets(out, QStringLiteral("      "), c->pPresets2->presets);
            }
        }
    }
    return out;
}

// The order of the parts is fixed because tests compare the whole line. otherFine, presetIcons and
// the dimmer preset lists are not part of the text; their lengths are covered by
// AnalysisInconsistency.
QString DescribeAnalysis(const CProfile &p)
{
    QStringList out;
    out << QStringLiteral("color") + Groups(p.beamRed, p.beamGreen, p.beamBlue, p.beamWhite);
    out << QStringLiteral("mcolor") + Groups(p.masterRed, p.masterGreen, p.masterBlue, p.masterWhite);
    out << QStringLiteral("pt") + Groups(p.beamPan, p.beamPanFine, p.beamTilt, p.beamTiltFine);
    out << QStringLiteral("mpt") + Groups(p.masterPan, p.masterPanFine, p.masterTilt, p.masterTiltFine);
    out << QStringLiteral("dim[%1]").arg(Refs(p.beamDimmers));
    out << QStringLiteral("mdim[%1]").arg(Refs(p.masterDimmers));
    out << QStringLiteral("cdim[%1]").arg(Refs(p.colorDimmers));
    out << QStringLiteral("other[%1]").arg(Refs(p.otherChannels));
    out << QStringLiteral("cmy%1 wh%2 fine%3").arg(int(p.bCmy)).arg(int(p.bWhites)).arg(int(p.bFinePanTilt));
    return out.join(QLatin1Char(' '));
}

QString AnalysisInconsistency(const CProfile &p)
{
    // One row per kind of channel: its counter, the length of its list and its flag. For colour
    // and pan/tilt groups the red and the pan list stand for the whole group, and the length
    // comparison further down ties the other lists to them.
    struct Check
    {
        const char *pszName;
        int nCount;
        qsizetype nListSize;
        bool bFlag;
    };
    const Check checks[] = {
        {"beam colour", p.nBeamColorGroups, p.beamRed.size(), p.bHasBeamColor},
        {"master colour", p.nMasterColorGroups, p.masterRed.size(), p.bHasMasterColor},
        {"beam pan/tilt", p.nBeamPanTiltGroups, p.beamPan.size(), p.bHasBeamPanTilt},
        {"master pan/tilt", p.nMasterPanTiltGroups, p.masterPan.size(), p.bHasMasterPanTilt},
        {"beam dimmer", p.nBeamDimmers, p.beamDimmers.size(), p.bHasBeamDimmer},
        {"master dimmer", p.nMasterDimmers, p.masterDimmers.size(), p.bHasMasterDimmer},
        {"colour dimmer", p.nColorDimmers, p.colorDimmers.size(), p.bHasColorDimmer},
        {"other", p.nOtherChannels, p.otherChannels.size(), p.bHasOther},
    };
    for (const Check &c : checks) {
        // The flag must be set exactly when the list has entries, so a set flag with an empty list
        // fails even if the count is 0. A count of 2 with one red channel and the flag set gives
        // "beam colour: count 2, list 1, flag 1".
        if (c.nCount != c.nListSize || c.bFlag != (c.nListSize > 0))
            return QStringLiteral("%1: count %2, list %3, flag %4")
                .arg(QLatin1String(c.pszName))
                .arg(c.nCount)
                .arg(c.nListSize)
                .arg(int(c.bFlag));
    }
    // Lists that are read with the same index must have equal lengths, so each difference here
    // must be 0. The type is signed: one green channel against two red ones gives -1. A new
    // parallel list needs its own entry.
    const qsizetype nParallel[] = {
        p.beamGreen.size() - p.beamRed.size(),
        p.beamBlue.size() - p.beamRed.size(),
        p.beamWhite.size() - p.beamRed.size(),
        p.masterGreen.size() - p.masterRed.size(),
        p.masterBlue.size() - p.masterRed.size(),
        p.masterWhite.size() - p.masterRed.size(),
        p.beamPanFine.size() - p.beamPan.size(),
        p.beamTilt.size() - p.beamPan.size(),
        p.beamTiltFine.size() - p.beamPan.size(),
        p.masterPanFine.size() - p.masterPan.size(),
        p.masterTilt.size() - p.masterPan.size(),
        p.masterTiltFine.size() - p.masterPan.size(),
        p.otherFine.size() - p.otherChannels.size(),
        p.presetIcons.size() - p.otherChannels.size(),
        p.beamDimmerPresets.size() - p.beamDimmers.size(),
        p.masterDimmerPresets.size() - p.masterDimmers.size(),
    };
    for (qsizetype d : nParallel) {
        if (d != 0)
            return QStringLiteral("parallel lists differ in length");
    }
    // A null QString compares equal to "", so a test can compare the result with an empty text and
    // gets the message shown on failure.
    return QString();
}
