/*
 * Translates short-cut names to key codes and back by scanning one sorted table, built on first
 * use and shared by both lookups. The chooser list is built separately, so a key added to one does
 * not appear in the other.
 */
#include "model/keynames.h"

#include <algorithm>

namespace KeyNames {

namespace {

constexpr int kKeySpace = 0x20;
constexpr int kKeyF1 = 0x01000030;

QList<QPair<QString, int>> BuildTable()
{
    QList<QPair<QString, int>> table;
    for (int i = 0; i < 10; ++i)
        table.append({QString(QChar('0' + i)), 0x30 + i});
    for (int i = 0; i < 26; ++i)
        table.append({QString(QChar('A' + i)), 0x41 + i});
    // Relies on consecutive function-key codes: F5 has i = 4 and gets 0x01000034. Sorting later
    // puts F10 to F12 between F1 and F2.
    for (int i = 0; i < 12; ++i)
        table.append({QStringLiteral("F%1").arg(i + 1), kKeyF1 + i});
    table.append({QStringLiteral("Space"), kKeySpace});
    // The reverse lookup answers with the first name in name order, so keep
    // the table in that order rather than in the order it was written down.
    std::sort(table.begin(), table.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return table;
}

QStringList BuildList()
{
    // The leading empty name means no key: KeyCodeOf finds no entry and returns -1, which
    // KeyNameOf turns back into an empty name.
    QStringList list{QString()};
    for (int i = 0; i < 10; ++i)
        list.append(QString(QChar('0' + i)));
    for (int i = 0; i < 26; ++i)
        list.append(QString(QChar('A' + i)));
    for (int i = 0; i < 12; ++i)
        list.append(QStringLiteral("F%1").arg(i + 1));
    return list;
}

} // namespace

const QList<QPair<QString, int>> &Table()
{
    static const QList<QPair<QString, int>> table = BuildTable();
    return table;
}

int KeyCodeOf(const QString &sName)
{
    for (const auto &entry : Table()) {
        if (entry.first == sName)
            return entry.second;
    }
    return -1;
}

QString KeyNameOf(int nCode)
{
    for (const auto &entry : Table()) {
        if (entry.second == nCode)
            return entry.first;
    }
    return QString();
}

const QStringList &KeyList()
{
    static const QStringList list = BuildList();
    return list;
}

} // namespace KeyNames
