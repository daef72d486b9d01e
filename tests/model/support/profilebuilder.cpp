/*
 * Assembles profiles for tests through chained calls that append to one profile under
 * construction. Two cursors carry the state between calls: the channel added last, and the coarse
 * channel that receives presets. Build finishes the profile, hands it to the caller and starts a
 * fresh one. FromLayout drives the same calls from a line of text.
 */
#include "profilebuilder.h"

#include <QRegularExpression>
#include <QStringList>

#include "model/profile/channeltype.h"

CProfileBuilder::CProfileBuilder()
    : m_pProfile(std::make_unique<CProfile>())
{}

CProfileBuilder::~CProfileBuilder() = default;

CChannelList &CProfileBuilder::CurrentMode()
{
    // Needs at least one mode in the list; Channel and Build rely on a new profile having one
    // before Mode is called.
    return m_pProfile->modes.last();
}

CProfileBuilder &CProfileBuilder::Beams(int n)
{
    // Replaces earlier beams, while BeamAt adds to them: Beams(3) leaves (0,0), (1,0) and (2,0).
    m_pProfile->beams.clear();
    for (int i = 0; i < n; ++i)
        m_pProfile->beams.append(CBeamPos{float(i), 0.0f});
    return *this;
}

CProfileBuilder &CProfileBuilder::BeamAt(float x, float y)
{
    m_pProfile->beams.append(CBeamPos{x, y});
    return *this;
}

CProfileBuilder &CProfileBuilder::Mode()
{
    m_pProfile->modes.append(CChannelList());
    // Channel has to come next, since OnBeams, Fine, Preset and UsesPresetsOf use these pointers
    // unchecked.
    m_pLast = m_pLastCoarse = nullptr;
    return *this;
}

CProfileBuilder &CProfileBuilder::Channel(int nType, const QString &strName)
{
    CProfileChannel *pChannel = new CProfileChannel;
    pChannel->nType = nType;
    pChannel->strName = strName.isNull() ? GetChannelTypeName(nType) : strName;
    pChannel->nNumber = int(CurrentMode().size());
    CurrentMode().append(pChannel);
    m_pLast = m_pLastCoarse = pChannel;
    return *this;
}

CProfileBuilder &CProfileBuilder::OnBeams(std::initializer_list<int> beamIndexes)
{
    for (int n : beamIndexes)
        m_pLast->baBeams.append(char(n));
    return *this;
}

CProfileBuilder &CProfileBuilder::Fine()
{
    // The pair refer to each other by number: a coarse channel 0 followed by its fine channel 1
    // get partners 1 and 0. Beams are copied now, so OnBeams must come before Fine to reach both.
    CProfileChannel *pCoarse = m_pLast;
    CProfileChannel *pFine = new CProfileChannel;
    pFine->nType = pCoarse->nType;
    pFine->strName = CProfileChannel::FineName(pCoarse->strName);
    pFine->nNumber = int(CurrentMode().size());
    pFine->bLsb = true;
    pFine->nPartner = pCoarse->nNumber;
    pFine->baBeams = pCoarse->baBeams;
    pCoarse->bMsb = true;
    pCoarse->nPartner = pFine->nNumber;
    CurrentMode().append(pFine);
    m_pLast = pFine;
    // Presets added after Fine still go to the coarse channel, whereas OnBeams and UsesPresetsOf
    // now act on the fine one.
    m_pLastCoarse = pCoarse;
    return *this;
}

CProfileBuilder &CProfileBuilder::Preset(int nKind, int nStart, int nEnd, const QString &strName)
{
    CPreset *pPreset = new CPreset;
    pPreset->nType = nKind;
    // Taken before the append, so it equals the preset's position, and unnamed presets become P0,
    // P1 and so on.
    pPreset->nIndex = int(m_pLastCoarse->presets.size());
    pPreset->strName = strName.isNull() ? QStringLiteral("P%1").arg(pPreset->nIndex) : strName;
    pPreset->ucDmxStart = uchar(nStart);
    pPreset->ucDmxEnd = uchar(nEnd);
    pPreset->UpdateDefaultValue();
    m_pLastCoarse->presets.append(pPreset);
    return *this;
}

CProfileBuilder &CProfileBuilder::UsesPresetsOf(int nSource, std::initializer_list<std::pair<int, int>> ranges)
{
    m_pLast->bUsesOtherPresets = true;
    m_pLast->nPresetSource = nSource;
    // Entry i of both arrays forms one range: {0,127} and {128,255} give minima 0 and 128, maxima
    // 127 and 255, count 2.
    for (const auto &range : ranges) {
        m_pLast->baRangeMin.append(char(range.first));
        m_pLast->baRangeMax.append(char(range.second));
        ++m_pLast->nRangeCount;
    }
    return *this;
}

CPreset *CProfileBuilder::LastPreset() const
{
    return (m_pLastCoarse && !m_pLastCoarse->presets.isEmpty()) ? m_pLastCoarse->presets.last() : nullptr;
}

std::unique_ptr<CProfile> CProfileBuilder::Build()
{
    // A built profile ends with an empty mode, added only when the last one holds channels.
    if (!m_pProfile->modes.last().isEmpty())
        m_pProfile->modes.append(CChannelList());
    for (CChannelList &mode : m_pProfile->modes) {
        for (qsizetype i = 0; i < mode.size(); ++i)
            mode[i]->nNumber = int(i);
    }
    m_pProfile->LinkChannels();
    m_pProfile->UpdateBeamExtent();
    // The channels leave with the profile, so the cursors must not outlive this call.
    m_pLast = m_pLastCoarse = nullptr;
    std::unique_ptr<CProfile> pBuilt = std::move(m_pProfile);
    m_pProfile = std::make_unique<CProfile>();
    return pBuilt;
}

std::unique_ptr<CProfile> CProfileBuilder::BuildAnalysed()
{
    std::unique_ptr<CProfile> pBuilt = Build();
    pBuilt->Analyse();
    return pBuilt;
}

std::unique_ptr<CProfile> CProfileBuilder::FromLayout(const QString &strLayout, bool bAnalyse)
{
    // For example, "5+@0,1{2:0-127}" is a type 5 channel on beams 0 and 1, with a type 2 preset
    // over 0-127 and a fine channel. A token cannot contain spaces, as the layout is split on
    // them.
    static const QRegularExpression s_channel(QStringLiteral("^(\\d+)(\\+?)(?:@([\\d,]+))?(?:\\{([^}]*)\\})?$"));
    static const QRegularExpression s_preset(QStringLiteral("^(\\d+):(\\d+)-(\\d+)$"));
    CProfileBuilder builder;
    const QStringList tokens = strLayout.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        if (token.startsWith(QLatin1String("beams="))) {
            builder.Beams(token.mid(6).toInt());
            continue;
        }
        if (token == QLatin1String("|")) {
            builder.Mode();
            continue;
        }
        const QRegularExpressionMatch m = s_channel.match(token);
        if (!m.hasMatch())
            qFatal("profile layout: bad token %s", qPrintable(token));
        builder.Channel(m.captured(1).toInt());
        if (!m.captured(3).isEmpty()) {
            for (const QString &beam : m.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
                builder.m_pLast->baBeams.append(char(beam.toInt()));
        }
        if (!m.captured(4).isEmpty()) {
            for (const QString &preset : m.captured(4).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QRegularExpressionMatch pm = s_preset.match(preset);
                if (!pm.hasMatch())
                    qFatal("profile layout: bad preset %s", qPrintable(preset));
                builder.Preset(pm.captured(1).toInt(), pm.captured(2).toInt(), pm.captured(3).toInt());
            }
        }
        // Comes last although the plus sign stands earlier in the token, so that the fine channel
        // copies the beams just read.
        if (!m.captured(2).isEmpty())
            builder.Fine();
    }
    return bAnalyse ? builder.BuildAnalysed() : builder.Build();
}
