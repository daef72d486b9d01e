#include "standalone/satablewnd.h"

#include <QHeaderView>

#include "model/tradtable.h"
#include "standalone/standalonewnd.h"

CSaTableWnd::CSaTableWnd(int nKind, CStandAloneWnd *pOwner, QWidget *pParent)
    : QTableWidget(pParent), m_nKind(nKind), m_pOwner(pOwner)
{
    setColumnCount(3);
    setAlternatingRowColors(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultSectionSize(100);
    horizontalHeader()->setMinimumSectionSize(20);
    setColumnWidth(2, kPropertiesWidth);
    Retranslate();
}

void CSaTableWnd::Retranslate()
{
    setHorizontalHeaderLabels({GetTradString(0), GetTradString(37), GetTradString(148)});
}
