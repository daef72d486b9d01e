#pragma once

#include <QWidget>

// The small tab at the left edge of the page that opens the menu.
class CPopupTab : public QWidget
{
    Q_OBJECT

public:
    explicit CPopupTab(QWidget* pParent = nullptr);

signals:
    void tabPressed();

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
};
