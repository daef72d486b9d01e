#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

// A vertical bar showing the gradient between two end colours, end 1 at the
// top and end 0 at the bottom, each end with a swatch that can be selected.
// Selecting the other end tells its colour through selChanged.
class CGradientColorCtrl : public QWidget
{
    Q_OBJECT

public:
    CGradientColorCtrl(const QColor &colour0, const QColor &colour1, QWidget *pParent = nullptr);

    // Ends other than 0 and 1 change nothing and read as an invalid colour.
    // The caller repaints after setting.
    QColor GetColor(int nEnd) const;
    void SetColor(int nEnd, const QColor &colour);
    int GetSelected() const { return m_nSelected; }

    QRect GetEndRect(int nEnd) const { return nEnd == 0 ? m_end0Rect : m_end1Rect; }
    QRect GetBarRect() const { return m_barRect; }

signals:
    void selChanged(QColor color);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;

private:
    void UpdateLayout();

    int m_nSelected = 1;
    QRect m_barRect;
    QRect m_end0Rect;
    QRect m_end1Rect;
    QColor m_colour0;
    QColor m_colour1;
};
