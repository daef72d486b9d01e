#pragma once

#include <QWidget>

// The small tab at the left edge of the page that opens the menu. The
// picture is 14 pixels wide; the tab lies on the tablet's frame, a finger
// wide, and draws the picture at its right edge, against the page.
class CPopupTab : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPictureWidth = 14;
    static constexpr int kHitWidth = 44;

    explicit CPopupTab(QWidget *pParent = nullptr);

signals:
    void tabPressed();

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
};
