#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

// A column of universe buttons "#1", "#2", ... (50 x 22 pixels each); a click
// on another button selects its universe and emits universeChanged.
class CSelUniverseCtrl : public QWidget
{
    Q_OBJECT

public:
    // A count below 1 still gets one button.
    explicit CSelUniverseCtrl(int nCount, QWidget *pParent = nullptr);

    int GetUniverse() const { return m_nSelected; }
    int Count() const { return int(m_buttons.size()); }
    QRect ButtonRect(int nIndex) const { return m_buttons.value(nIndex); }

signals:
    void universeChanged(int nIndex);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    int m_nSelected = 0;
    QList<QRect> m_buttons;
};
