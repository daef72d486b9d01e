#pragma once

#include <QSlider>

// The program's slider: a click puts the handle straight under the pointer
// (no paging), '+' and '-' step by 5, and two optional partner sliders take
// the arrow keys (linked pan/tilt pairs): Left/Right step the left/right
// partner, Up/Down the up/down partner, and give it the focus.
class CGDSlider : public QSlider
{
    Q_OBJECT

public:
    explicit CGDSlider(Qt::Orientation eOrientation, QWidget *pParent = nullptr);

    void SetLeftRightLink(CGDSlider *pPartner) { m_pLeftRight = pPartner; }
    void SetUpDownLink(CGDSlider *pPartner) { m_pUpDown = pPartner; }

    // The value under a pointer position, measured as the slider measures
    // its own page clicks, without centring on the handle.
    int ValueAtPosition(const QPoint &pt) const;

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void keyPressEvent(QKeyEvent *pEvent) override;

private:
    CGDSlider *m_pLeftRight = nullptr; // not owned
    CGDSlider *m_pUpDown = nullptr;    // not owned
};
