#pragma once

#include <QPen>
#include <QPixmap>
#include <QString>
#include <QWidget>

class CSlider;

// Tabrino's own widgets, apart from the desktop's classes of the same names.
namespace tabrino {

// A 54 pixels wide column around a CSlider: the value text (and an optional
// picture) at the top, a maximum button above the slider and, optionally, a
// "50%" button below it.
class CSliderCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 54;

    CSliderCtrl(int nColor, bool bHalfButton, QWidget *pParent = nullptr);

    CSlider *Slider() const { return m_pSlider; }
    int Level() const;
    // Shows a value that came from elsewhere: nothing is emitted.
    void SetLevel(int nValue);
    // The value text as painted: value x 100 / 255 in percent mode.
    QString Text() const;

    // The owner's choices, made right after construction.
    void SetPercentText(bool bPercent);
    void SetPicture(const QPixmap &picture);

    QRect MaxArea() const { return QRect(QPoint(7, 25), QPoint(45, 44)); }
    QRect HalfArea() const;
    // Where a finger presses the two buttons: each picture with the text
    // beside it, so that the area is a finger wide both ways.
    QRect MaxHitArea() const { return QRect(QPoint(5, 2), QPoint(47, 44)); }
    QRect HalfHitArea() const;

signals:
    void valueChanged(int value);

public slots:
    void OnSliderValueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    bool m_bPercentText = true;
    bool m_bPictureShown = false;
    bool m_bHalfButton;
    const QPen *m_pTextPen;
    QString m_strMaxPicture;
    QPixmap m_picture;
    CSlider *m_pSlider;
};

} // namespace tabrino
