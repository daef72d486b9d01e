#pragma once

#include <QWidget>

// A mode strip with a third, mixed state: 0 "on", 1 "off", anything else
// (2) "on / off". A click, while the current step can be edited as a program
// step, makes a strip that is not "on" "on" and an "on" strip "off".
class CPresetModeCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CPresetModeCtrl(QWidget *pParent = nullptr);

    // Stores the mode (repainting when it changes) without a signal.
    void SetMode(int nMode);
    int GetMode() const { return m_nMode; }

signals:
    void modeChanged(bool bActiv);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    int m_nMode = 1;
};
