#pragma once

#include <QPixmap>
#include <QWidget>

// The plain on/off switch of the lock row. Only a press emits; the owner
// sets the state directly when it decides otherwise.
class CSwitchCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CSwitchCtrl(QWidget *pParent = nullptr);

    bool State() const { return m_bState; }
    // Shows a state chosen by the owner; nothing is emitted.
    void SetState(bool bState);
    // What a press does: the state turns over and is reported.
    void Toggle();

    // The switch picture of a state, shared with the icon rows.
    static const QPixmap &Picture(bool bState);

signals:
    void stateChanged(bool bState);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    bool m_bState = false;
};
