#include "fixture_ui/channelslist.h"

#include <QDrag>

#include "widgets/gdlistitemdelegate.h"
#include "widgets/internalmimedata.h"
#include "widgets/iprompts.h"
#include "fixture_ui/dragformats.h"
#include "model/profile/channeltype.h"

namespace {

const QString kChannelPictures = QStringLiteral(":/GDProject/Images/Channels/");

// The palette's order: the most used types first, the groups beside the
// colours they make, Undef last.
constexpr int kPaletteTypes[] = {7, 15, 25, 31, 28, 32, 18, 1, 13, 16, 14, 8, 12, 9, 10, 11, 5, 6, 19, 20, 21, 0};

struct SGroupItem
{
    int nType;
    const char *pszText;
    const char *pszPicture;
};

// The group items stand for several channels: their own picture and text,
// not those of the type that represents them.
constexpr SGroupItem kGroupItems[] = {
    {25, "RGB", "RGB.png"},
    {31, "RGBW", "RGBW.png"},
    {28, "CMY", "CMY.png"},
    {1, "Pan / Tilt", "XY.png"},
};

} // namespace

CChannelsList::CChannelsList(QWidget *pParent)
    : QListWidget(pParent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(24, 24));
    setResizeMode(QListView::Adjust);
    setItemDelegate(new CGDListItemDelegate(true, this));
    setSpacing(5);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    // Icon mode would let the user shuffle the icons: the palette's order
    // is fixed, so it is a drag source only.
    setDragDropMode(QAbstractItemView::DragOnly);
    setMovement(QListView::Static);
    FillItems();
}

void CChannelsList::FillItems()
{
    for (int nType : kPaletteTypes)
        AddChannelItem(nType);
}

void CChannelsList::AddChannelItem(int nType)
{
    QString strPath = GetChannelTypeIcon(nType, kChannelPictures);
    QString strText = GetChannelTypeName(nType);
    for (const SGroupItem &group : kGroupItems) {
        if (group.nType == nType) {
            strPath = kChannelPictures + QLatin1String(group.pszPicture);
            strText = QLatin1String(group.pszText);
        }
    }
    QListWidgetItem *pItem = new QListWidgetItem(QIcon(strPath), strText);
    pItem->setData(kPictureRole, QPixmap(strPath));
    pItem->setData(kTypeRole, nType);
    pItem->setToolTip(strText);
    pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    addItem(pItem);
}

bool CChannelsList::GetCurrentChannel(QPixmap &pixmap, int &nType) const
{
    const QListWidgetItem *pItem = currentItem();
    if (!pItem)
        return false;
    pixmap = pItem->data(kPictureRole).value<QPixmap>();
    nType = pItem->data(kTypeRole).toInt();
    return true;
}

QByteArray CChannelsList::DragBytes(const QListWidgetItem *pItem)
{
    return WriteChannelDrag(pItem->data(kPictureRole).value<QPixmap>(), pItem->data(kTypeRole).toInt());
}

void CChannelsList::startDrag(Qt::DropActions)
{
    QListWidgetItem *pItem = currentItem();
    if (!pItem)
        return;
    // The palette is a source of new channels, not a choice: no item stays
    // highlighted once its channel is on the way.
    clearSelection();
    const QPixmap pixmap = pItem->data(kPictureRole).value<QPixmap>();
    CInternalMimeData *pData = new CInternalMimeData(kChannelDragFormat);
    pData->SetBytes(DragBytes(pItem));
    QDrag *pDrag = new QDrag(this);
    pDrag->setMimeData(pData);
    pDrag->setPixmap(pixmap);
    pDrag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() / 2));
    Prompts()->Drag(*pDrag, Qt::MoveAction, Qt::MoveAction);
}
