#pragma once

class QListWidget;
class QString;

// Chooses a palette item as the user's click does.
void ClickItem(QListWidget *pList, int nRow);
// The row of the palette item holding this preset name, or -1.
int RowNamed(const QListWidget *pList, const QString &strName);
