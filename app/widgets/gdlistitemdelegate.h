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

private:
    bool m_bWideFrame;
};
