#pragma once

#include <QItemDelegate>

// The item delegate of the program's lists: items paint as usual and a
// selected one gets an orange frame, a wide one inside picture lists.
class CGDListItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CGDListItemDelegate(bool bWideFrame = false, QObject *pParent = nullptr);

    void paint(QPainter *pPainter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    // Items without text (the pictures of a palette) get no text box: a
    // selected one would show an empty highlighted square under its picture.
    void drawDisplay(QPainter *pPainter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override;

private:
    bool m_bWideFrame;
};
