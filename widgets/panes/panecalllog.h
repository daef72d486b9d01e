#pragma once

#include <QString>
#include <QStringList>

// What was called on the stand-in panes, in order, one entry a call:
// "<class>::<Method>(<arguments>)", such as "CStepsWnd(1)::FillTable(3)".
class CPaneCallLog
{
public:
    void Append(const QString &strEntry) { m_entries.append(strEntry); }
    const QStringList &Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }
    // Position of the first entry equal to strEntry; -1 when there is none.
    int IndexOf(const QString &strEntry) const { return int(m_entries.indexOf(strEntry)); }

private:
    QStringList m_entries;
};
