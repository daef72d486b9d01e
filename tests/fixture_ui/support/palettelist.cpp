/*
 * Drives a preset palette from a test, finding a row by its stored name and choosing it.
 */
#include "palettelist.h"

#include <QListWidget>

#include "fixture_ui/presetpalettes.h"

void ClickItem(QListWidget *pList, int nRow)
{
    pList->setCurrentRow(nRow);
    // Emitted by hand, because setCurrentRow alone sends no itemClicked.
    emit pList->itemClicked(pList->item(nRow));
}

int RowNamed(const QListWidget *pList, const QString &strName)
{
    for (int i = 0; i < pList->count(); ++i)
        if (pList->item(i)->data(kRolePresetName).toString() == strName)
            return i;
    return -1;
}
