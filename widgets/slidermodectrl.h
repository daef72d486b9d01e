#pragma once

#include <QColor>
#include <QWidget>

// The 15-pixel "on"/"off" strip above a channel slider. A click turns it
// over, but only while the current step can be edited as a program step.
class CSliderModeCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CSliderModeCtrl(QWidget *pParent = nullptr);

    // Stores the state (repainting when it changes) without a signal.
    void SetActive(bool bActive);
    bool IsActive() const { return m_bActive; }
    void SetColors(const QColor &light, const QColor &dark);

signals:
    void modeChanged(bool bActiv);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    bool m_bActive = false;
    QColor m_dark{200, 200, 215};
    QColor m_light{240, 240, 255};
};
