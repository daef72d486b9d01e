/*
 * Picks log lines by their first word, keeping their order, and hands over the whole log while
 * leaving it empty for the next step.
 */
#include "clientcalllog.h"

QStringList CClientCallLog::Filtered(const QStringList &lstKinds) const
{
    if (lstKinds.isEmpty())
        return m_lstLines;
    QStringList lstOut;
    for (const QString &strLine : m_lstLines) {
        const QString strKind = strLine.section(QLatin1Char(' '), 0, 0);
        if (lstKinds.contains(strKind))
            lstOut.append(strLine);
    }
    return lstOut;
}

QStringList CClientCallLog::Take()
{
    QStringList lstLines;
    lstLines.swap(m_lstLines);
    return lstLines;
}
