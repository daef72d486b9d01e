#pragma once

#include <QWidget>

// Nine directions: 0 centre (no direction), then clockwise from the left.
enum eFullDirection : int
{
    FullDirCenter = 0,
    FullDirLeft = 1,
    FullDirLeftUp = 2,
    FullDirUp = 3,
    FullDirRightUp = 4,
    FullDirRight = 5,
    FullDirRightDown = 6,
    FullDirDown = 7,
    FullDirLeftDown = 8
};

// A 100 x 100 pad of nine cells. The current direction is public: a caller
// may set it and repaint; a value outside the nine paints the centre.
class CFullDirectionCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CFullDirectionCtrl(eFullDirection eInitial = FullDirCenter, QWidget *pParent = nullptr);

    eFullDirection m_eDirection;

signals:
    void dirChanged(eFullDirection eDir);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
};
