/*
 * Compiles an address pattern once, anchored so that it has to cover the whole text, and uses it
 * to pick from the host's addresses.
 */
#include "io/net/privateaddressfilter.h"

#include <QStringList>

const QString CPrivateAddressFilter::kDefaultPattern =
    QStringLiteral("((192|172|10)(\\.|$))(([0-2]?[0-9][0-9]?)(\\.|$)){3}");

CPrivateAddressFilter::CPrivateAddressFilter(const QString &strPattern)
    : m_pattern(QRegularExpression::anchoredPattern(strPattern))
{
    if (!m_pattern.isValid())
        qWarning("CPrivateAddressFilter: invalid address pattern: %s", qPrintable(m_pattern.errorString()));
}

bool CPrivateAddressFilter::Matches(const QString &strAddress) const
{
    // An invalid pattern matches nothing: no address, no discovery.
    return m_pattern.isValid() && !strAddress.isEmpty() && m_pattern.match(strAddress).hasMatch();
}

QString CPrivateAddressFilter::LocalIp(const QList<CHostAddress> &addresses, bool bAll) const
{
    QStringList lines;
    for (const CHostAddress &host : addresses) {
        if (!Matches(host.sAddress))
            continue;
        if (!bAll)
            return host.sAddress;
        lines.append(host.sName + QStringLiteral(" : ") + host.sAddress);
    }
    // Without a match the result is empty in both modes.
    return lines.join(QLatin1Char('\n'));
}
