#pragma once

#include <QRect>
#include <QWidget>

// The narrow bar between the effects window and the right-hand tabs: a
// press folds the effects window away or brings it back. It draws a small
// arrow in a band centred vertically: left while the effects window shows,
// right while it is folded. The bar only tracks its own state; the main
// window owns the effects window and flips it on gdSplitPressed().
class CGDSplitBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 11;

    explicit CGDSplitBar(QWidget *pParent = nullptr);

    const QRect &Band() const { return m_band; }
    bool IsCollapsed() const { return m_bCollapsed; }

    // The band of a bar of that rectangle: 12 pixels high, as wide as the
    // bar, centred; a bar lower than 11 pixels gets a band that starts above
    // its top edge.
    static QRect BandOf(const QRect &rect);

signals:
    void gdSplitPressed();

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    QRect m_band;
    bool m_bCollapsed = false;
};
