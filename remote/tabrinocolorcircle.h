#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

// Tabrino's own widgets, apart from the desktop's classes of the same names.
namespace tabrino {

class CColorPicker;
class CSliderCtrl;

// The colour wheel of the colour page: hue around the centre, saturation
// from the centre out, the brightness from the W control. It also carries
// the on/off switch, the preview disc and the two view icons.
class CColorCircle : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRadius = 190;

    // pPicker (the parent) receives the picked colours and the view switch.
    CColorCircle(CSliderCtrl *pRed, CSliderCtrl *pGreen, CSliderCtrl *pBlue, CColorPicker *pPicker);

    // Applies a colour; with bQuiet it is only shown (a received colour),
    // else the picker sends it. The brightness byte stays.
    void SetCurrentColor(const QColor &color, bool bQuiet);
    // The value of picked colours (W control without a white channel).
    void SetBrightness(int nValue);
    // The colour under p, sent through the picker.
    void PickAt(const QPoint &p);
    // R, G and B controls follow the colour; unless quiet the switch goes on
    // and the picker sends the colour.
    void SyncSliders();
    void UpdateGeometry();
    bool IsInWheel(const QPoint &p) const;

    QColor Color() const { return QColor(m_nRed, m_nGreen, m_nBlue); }
    int Hue() const { return m_nHue; }
    int Saturation() const { return m_nSaturation; }
    int Value() const { return m_nValue; }
    int Brightness() const { return m_ucBrightness; }
    bool IsColorOn() const { return m_bColorOn; }
    // Shows the switch position of a received colour; nothing is emitted.
    void SetColorOn(bool bOn);
    bool IsColorView() const { return m_bColorView; }
    bool IsPressed() const { return m_bPressed; }
    QPoint Centre() const { return m_centre; }
    QPoint Marker() const { return m_marker; }
    QRect WheelRect() const { return m_wheelRect; }
    QRect SwitchRect() const { return m_switchRect; }
    QRect PreviewRect() const { return m_previewRect; }
    QRect ColorViewRect() const { return m_colorViewRect; }
    QRect CommandsViewRect() const { return m_commandsViewRect; }
    // Where a finger hits the switch and the two view icons: their pictures
    // and a few pixels above and below, a finger high.
    QRect SwitchHitRect() const { return m_switchRect.adjusted(0, -9, 0, 9); }
    QRect ColorViewHitRect() const { return m_colorViewRect.adjusted(0, -4, 0, 4); }
    QRect CommandsViewHitRect() const { return m_commandsViewRect.adjusted(0, -4, 0, 4); }

signals:
    void mousePressed();
    void colorStateChanged(bool bState);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;

private:
    // R, G and B from the current hue, saturation and value.
    void ApplyHsv();

    CColorPicker *m_pPicker;
    CSliderCtrl *m_pRed;
    CSliderCtrl *m_pGreen;
    CSliderCtrl *m_pBlue;
    int m_nInWheel = 0;
    bool m_bPressed = false;
    bool m_bQuiet = false;
    bool m_bColorOn = false;
    bool m_bColorView = true;
    unsigned char m_ucBrightness = 255;
    QPoint m_centre;
    QPoint m_marker;
    QRect m_wheelRect;
    QRect m_switchRect;
    QRect m_previewRect;
    QRect m_colorViewRect;
    QRect m_commandsViewRect;
    int m_nRed = 255;
    int m_nGreen = 255;
    int m_nBlue = 255;
    int m_nHue = 0;
    int m_nSaturation = 0;
    int m_nValue = 255;
};

} // namespace tabrino
