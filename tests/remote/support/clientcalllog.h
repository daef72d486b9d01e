#pragma once

#include <QStringList>

// One ordered record of everything the client did to the outside: what the
// recording transport sent, what the recording pages were told and which
// questions the scripted prompt was asked, as plain text lines.
class CClientCallLog
{
public:
    void Add(const QString &strLine) { m_lstLines.append(strLine); }
    const QStringList &Lines() const { return m_lstLines; }
    // The lines starting with one of the given words (all when empty).
    QStringList Filtered(const QStringList &lstKinds) const;
    QStringList Take();
    void Clear() { m_lstLines.clear(); }

private:
    QStringList m_lstLines;
};
