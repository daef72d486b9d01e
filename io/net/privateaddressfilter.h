#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

#include "io/net/hostaddress.h"

// Decides which address texts count as the private IPv4 addresses that our
// network interfaces live on. The pattern must match the whole text; tests
// widen it (to 127.x.x.x) so that everything stays on loopback.
class CPrivateAddressFilter
{
public:
    // "192.", "172." or "10." followed by three parts of up to three digits
    // (each part's first digit 0-2). It does not check that a part is at most
    // 255: interfaces answer with what they were given.
    static const QString kDefaultPattern;

    explicit CPrivateAddressFilter(const QString &strPattern = kDefaultPattern);

    bool IsValid() const { return m_pattern.isValid(); }
    bool Matches(const QString &strAddress) const;

    // bAll false: the first matching address of the list, empty when none.
    // bAll true: "name : address" for every matching address, joined by "\n".
    QString LocalIp(const QList<CHostAddress> &addresses, bool bAll) const;

private:
    QRegularExpression m_pattern;
};
