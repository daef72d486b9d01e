/*
 * Turns what the pages are told into text lines in the log, where a test can compare content and
 * order. The first word of a line names its kind, which is what CClientCallLog::Filtered selects
 * by.
 */
#include "recordingclientpages.h"

#include "clientcalllog.h"

namespace {

QString ListName(IClientPages::EList eList)
{
    return eList == IClientPages::ScenesList ? QStringLiteral("scenes") : QStringLiteral("programs");
}

} // namespace

// Id, name, loops and state with slashes between, such as 2/Walk-in/0/on.
QString CRecordingClientPages::Describe(const CRemoteItem &item)
{
    return QStringLiteral("%1/%2/%3/%4")
        .arg(item.nId)
        .arg(QString::fromUtf8(item.baName))
        .arg(item.nLoops)
        .arg(item.bState ? QStringLiteral("on") : QStringLiteral("off"));
}

void CRecordingClientPages::SetItems(EList eList, const QList<CRemoteItem> &lstItems, const CClientSettings &)
{
    // An empty list still leaves a line, "items scenes", so clearing a page shows in the log. The
    // settings are not recorded.
    QStringList lstWords{QStringLiteral("items"), ListName(eList)};
    for (const CRemoteItem &item : lstItems)
        lstWords.append(Describe(item));
    m_log.Add(lstWords.join(QLatin1Char(' ')));
}

void CRecordingClientPages::SetItemState(EList eList, const CRemoteItem &item)
{
    m_log.Add(QStringLiteral("item %1 %2").arg(ListName(eList), Describe(item)));
}

void CRecordingClientPages::SetState(const CRemoteColor &color, const CRemoteCommands &commands)
{
    // Each arg() fills the lowest marker left, so the values must stay in the order of the
    // numbers. Flags are cast to int to read as 0 or 1.
    m_log.Add(
        QStringLiteral("show rgbw=%1 s=%2 c=%3,%4,%5,%6 bo=%7 next=%8 prev=%9 white=%10 hold=%11 dim=%12 speed=%13")
            .arg(int(color.bRgbw))
            .arg(int(color.bOn))
            .arg(color.nRed)
            .arg(color.nGreen)
            .arg(color.nBlue)
            .arg(color.nWhite)
            .arg(int(commands.bBlackout))
            .arg(int(commands.bNext))
            .arg(int(commands.bPrev))
            .arg(int(commands.bWhite))
            .arg(int(commands.bPause))
            .arg(commands.nDimmer)
            .arg(commands.nSpeed));
}

void CRecordingClientPages::SetChannel(const CRemoteChannel &channel)
{
    m_log.Add(QStringLiteral("channel chan=%1 univ=%2 level=%3 s=%4")
                  .arg(channel.nChannel)
                  .arg(channel.nUniverse)
                  .arg(channel.nLevel)
                  .arg(int(channel.bState)));
}

void CRecordingClientPages::SetIp(const QString &strIp)
{
    // The address is kept as well as logged, so the object holds the last one set.
    m_strIp = strIp;
    m_log.Add(QStringLiteral("ip ") + strIp);
}

void CRecordingClientPages::RepaintConnection()
{
    m_log.Add(QStringLiteral("repaint"));
}

void CRecordingClientPages::ShowFirstPage()
{
    m_log.Add(QStringLiteral("firstpage"));
}
