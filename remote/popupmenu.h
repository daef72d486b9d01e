#pragma once

#include <QRect>
#include <QWidget>

// The column of six picture buttons that switches the pages: scenes,
// programs, colour, channels, settings, and refresh, which acts like a push
// button. The first four can be hidden; the visible items are packed from
// the top.
class CPopupMenu : public QWidget
{
    Q_OBJECT

public:
    enum EItem
    {
        ItemScenes,
        ItemPrograms,
        ItemColor,
        ItemChannels,
        ItemSettings,
        ItemRefresh,
        kItemCount
    };
    static constexpr int kWidth = 62;
    static constexpr int kItemStep = 52;

    explicit CPopupMenu(QWidget *pParent = nullptr);

    void SetItemVisible(int nIndex, bool bVisible);
    // Marks the page the window shows; nothing is emitted.
    void SetCurrentItem(int nIndex);

    int CurrentItem() const { return m_nCurrentItem; }
    int PreviousItem() const { return m_nPreviousItem; }
    QRect ItemRect(int nIndex) const { return m_aRects[nIndex]; }
    // Where a finger hits an item: its picture and 2 pixels above and
    // below, a finger high (null for a hidden item).
    QRect ItemHitRect(int nIndex) const
    {
        return m_aRects[nIndex].isNull() ? QRect() : m_aRects[nIndex].adjusted(0, -2, 0, 2);
    }
    bool IsItemVisible(int nIndex) const { return m_abVisible[nIndex]; }

signals:
    void menuChanged(int iMenu);
    // The refresh item was let go: its work is done.
    void refreshReleased();

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    void Layout();

    int m_nCurrentItem = ItemColor;
    int m_nPreviousItem = ItemColor;
    QRect m_aRects[kItemCount];
    bool m_abVisible[kItemCount] = {true, true, true, true, true, true};
};
