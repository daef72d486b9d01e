#pragma once

#include <QWidget>

// The direction in which a text moves: 0 centre (still), 1 left, 2 right,
// 3 up, 4 down.
enum eDirection : int
{
    DirCenter = 0,
    DirLeft = 1,
    DirRight = 2,
    DirUp = 3,
    DirDown = 4
};

// A 100 x 100 pad choosing one of five directions.
class CDirectionCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CDirectionCtrl(eDirection eInitial = DirCenter, QWidget *pParent = nullptr);

    eDirection Direction() const { return m_eDirection; }

signals:
    void dirChanged(eDirection eDir);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    eDirection m_eDirection;
};
