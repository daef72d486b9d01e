#pragma once

#include <QItemDelegate>
#include <QTime>

// The in-cell editors of the scene, program and step tables. They edit only
// the cell's text; the owning window turns what they report into show data.

// A time cell ("mm'm' ss's' zzz") edited with the short CGDTimeEdit. Every
// change the user makes is reported at once, so the show follows the editor
// while it is still open; the value the editor starts with is not reported.
class CTimeBoxDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    // The text form of the time cells.
    static QString TimeFormat();

    explicit CTimeBoxDelegate(QObject *pParent = nullptr);

    QWidget *createEditor(QWidget *pParent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *pEditor, const QModelIndex &index) const override;
    void setModelData(QWidget *pEditor, QAbstractItemModel *pModel, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *pEditor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    Q_INVOKABLE void OnTimeChanged(QTime time);

signals:
    void timeChanged(QTime time);
};

// A combo-box cell that reports the chosen index and closes after one
// choice: the owner hears the index before the cell's text changes.
class CComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CComboBoxDelegate(QObject *pParent = nullptr);

    void setEditorData(QWidget *pEditor, const QModelIndex &index) const override;
    void setModelData(QWidget *pEditor, QAbstractItemModel *pModel, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *pEditor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    bool IsBusy() const { return m_bBusy; }

    Q_INVOKABLE void OnComboChanged(int nIndex);

signals:
    void comboChanged(int nIndex);

private:
    // Set while a choice is committed, so the model update it causes does not
    // reset the editor and reopen its list.
    bool m_bBusy = false;
};

// Loops: "Always loop", then 1 to 255 loops; the item index is the count.
class CComboLoopDelegate : public CComboBoxDelegate
{
    Q_OBJECT

public:
    static constexpr int kItems = 256;

    explicit CComboLoopDelegate(QObject *pParent = nullptr);

    QWidget *createEditor(QWidget *pParent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};

// Jump of the scene in the cell's row: none, the next scene, or one of the
// other scenes in list order. No editor for a row outside the scenes list or
// a scene that loops for ever.
class CComboJumpDelegate : public CComboBoxDelegate
{
    Q_OBJECT

public:
    explicit CComboJumpDelegate(QObject *pParent = nullptr);

    QWidget *createEditor(QWidget *pParent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};
