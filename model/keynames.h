#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The one table between keyboard short-cut names ("A", "F5", "Space") and Qt
// key codes. Files store names, memory keeps codes (-1 for none); every
// short-cut setter and every "which key was pressed" dialog goes through here.
namespace KeyNames {

// The 49 (name, code) pairs in the order of name comparison, which is the
// order the reverse lookup walks.
const QList<QPair<QString, int>> &Table();
// Code of a name, compared case-sensitively; -1 when the table lacks it.
int KeyCodeOf(const QString &sName);
// First name (in table order) with that code; empty when none has it.
QString KeyNameOf(int nCode);
// Names offered by the key choosers: "", "0"-"9", "A"-"Z", "F1"-"F12".
// "Space" is deliberately absent; a chooser that wants it adds it itself.
const QStringList &KeyList();

} // namespace KeyNames
