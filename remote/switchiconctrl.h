#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

// A settings row: an icon on the left and an on/off switch on the right.
// Only a press on the switch itself changes it.
class CSwitchIconCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CSwitchIconCtrl(const QString &strIconPath, QWidget *pParent = nullptr);

    bool State() const { return m_bState; }
    // Shows a state chosen by the owner; nothing is emitted.
    void SetState(bool bState);

    static QRect IconArea() { return QRect(QPoint(0, 0), QPoint(49, 31)); }
    static QRect SwitchArea() { return QRect(QPoint(180, 0), QPoint(249, 25)); }
    // Where a finger hits the switch: its picture and 9 pixels above and
    // below (beyond this widget, the page passes such presses on).
    static QRect SwitchHitArea() { return SwitchArea().adjusted(0, -9, 0, 9); }
    // What a press on the switch does.
    void Toggle();

signals:
    void stateChanged(bool bState);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    bool m_bState = true;
    QPixmap m_icon;
};
