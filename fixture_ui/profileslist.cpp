/*
 * Fills a list with named profiles and packs the current one's name and path into drag data when a
 * drag starts.
 */
#include "fixture_ui/profileslist.h"

#include <QDrag>

#include "widgets/gdlistitemdelegate.h"
#include "widgets/internalmimedata.h"
#include "widgets/imainwindow.h"
#include "widgets/iprompts.h"
#include "widgets/themepalette.h"
#include "fixture_ui/dragformats.h"

CProfilesList::CProfilesList(QWidget *pParent)
    : QListWidget(pParent)
{
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setAlternatingRowColors(true);
    // The view does not own its delegate, so the parent is what frees it.
    setItemDelegate(new CGDListItemDelegate(false, this));
    IMainWindow *pMain = GetMainWindow();
    setPalette(pMain ? pMain->ThemePalette() : CurrentThemePalette());
}

void CProfilesList::AddProfile(const QString &strName, const QString &strPath)
{
    QListWidgetItem *pItem = new QListWidgetItem(strName, this);
    pItem->setData(Qt::UserRole, strName);
    pItem->setData(Qt::UserRole + 1, strPath);
    // Without the drop and edit flags an entry can be dragged out but neither renamed nor dropped
    // on.
    pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
}

void CProfilesList::startDrag(Qt::DropActions)
{
    // With no current item there is nothing to pack, so no drag begins.
    const QListWidgetItem *pItem = currentItem();
    if (!pItem)
        return;
    static const QPixmap pixmap(QStringLiteral(":/GDProject/Images/Icons/DragProfile.png"));
    CInternalMimeData *pData = new CInternalMimeData(kProfileDragFormat);
    pData->SetBytes(WriteProfileDrag(pItem->data(Qt::UserRole).toString(), pItem->data(Qt::UserRole + 1).toString()));
    QDrag *pDrag = new QDrag(this);
    // The drag takes ownership of the data, so it is not deleted here.
    pDrag->setMimeData(pData);
    pDrag->setPixmap(pixmap);
    // Half the width and height put the picture's centre under the pointer.
    pDrag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() / 2));
    Prompts()->Drag(*pDrag, Qt::MoveAction, Qt::MoveAction);
}
