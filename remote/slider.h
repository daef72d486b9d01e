#pragma once

#include <QString>
#include <QWidget>

// A finger-sized vertical level slider drawn from pictures: 0 at the bottom
// of the track, 255 at the top. The colour number picks the fill: 1 red,
// 2 green, 3 blue, anything else grey. The pictures are 34 pixels wide; the
// slider takes a press across the whole width of its control, so that a
// finger on the tablet hits it.
class CSlider : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPictureWidth = 34;
    static constexpr int kWidth = 54;

    explicit CSlider(int nColor, QWidget *pParent = nullptr);

    int Value() const { return m_nValue; }
    // Shows a value without telling anyone (owners show received values).
    void SetValue(int nValue);
    // The value a press at y means; emitted even when it did not change.
    void SetValueFromY(int y);
    // Where the cursor's centre stands for a value on a slider this high.
    static int CursorCentre(int nValue, int nHeight);

signals:
    void valueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    bool m_bPressed = false;
    int m_nValue = 0;
    QString m_strFillBottom;
    QString m_strFillCentre;
};
