#pragma once

#include <QListWidget>
#include <QPixmap>

// The palette of channel types at the bottom of the profile tab. A profile's
// channels are built from it by dragging an icon onto the channel strip, or
// by choosing an icon and using the tab's Add and Update. Four items stand
// for groups (Pan / Tilt, RGB, RGBW, CMY) which the strip expands.
class CChannelsList : public QListWidget
{
    Q_OBJECT

public:
    // Item data: the picture (a QPixmap) and the channel type (an int).
    static constexpr int kPictureRole = Qt::UserRole;
    static constexpr int kTypeRole = Qt::UserRole + 1;

    explicit CChannelsList(QWidget *pParent = nullptr);

    // The current item's picture and type; false, outputs untouched, when
    // the palette has no current item.
    bool GetCurrentChannel(QPixmap &pixmap, int &nType) const;
    // The drag payload of an item: what the strip reads on a drop.
    static QByteArray DragBytes(const QListWidgetItem *pItem);

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void FillItems();
    void AddChannelItem(int nType);
};
