#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "colormath/colormath.h"
#include "colormath/rgbwcolor.h"

class CColorPicker;
class CSliderCtrl;

// The hue/saturation wheel of the colour picker, with its value bar and a
// swatch of the current colour. It keeps the colour as RGB and as HSV, drives
// the picker's level columns and tells the picker about every change that is
// not a silent load. Columns it is not given are simply absent.
class CColorCircle : public QWidget
{
    Q_OBJECT

public:
    // What a press grabbed: nothing, the wheel or the value bar.
    enum ETarget
    {
        TargetNone = 0,
        TargetWheel = 1,
        TargetBar = 2
    };

    CColorCircle(bool bCmy, bool bWide, CSliderCtrl *pRColumn, CSliderCtrl *pGColumn, CSliderCtrl *pBColumn,
                 CSliderCtrl *pWColumn, CColorPicker *pPicker);

    // Loads a colour (a swatch of a colour list, a fixture's levels). A silent
    // load moves the wheel and the columns and tells nobody.
    void SetColor(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW, bool bSilent);
    // Loads red, green and blue and keeps the white; ignored while a silent
    // update runs, so the columns' echo of a silent load stays silent.
    void SetRgb(const QColor &colour, bool bSilent);
    RgbwColor GetColor() const;

    // What the picker's slots need: whether the wheel is being dragged (it
    // then drives the columns), the automatic-white curve (0 off, 1 linear),
    // the white level, and a refresh of columns, cursors and picture.
    bool IsButtonDown() const { return m_bButtonDown; }
    int GetWhiteCurve() const { return m_nWhiteCurve; }
    void SetWhiteCurve(int nCurve) { m_nWhiteCurve = nCurve; }
    void SetWhite(unsigned char ucWhite) { m_ucWhite = ucWhite; }
    void Refresh();

    // The geometry and state as the user sees them.
    int GetRadius() const { return m_nRadius; }
    bool IsWide() const { return m_bWide; }
    int GetTarget() const { return m_nTarget; }
    QPoint GetCentre() const { return m_centre; }
    QPoint GetCursor() const { return m_cursor; }
    QRect GetPictureRect() const { return m_pictureRect; }
    QRect GetSwatchRect() const { return m_swatchRect; }
    QRect GetValueBarRect() const { return m_valueBarRect; }
    QRect GetValueCursorRect() const { return m_valueCursorRect; }
    HsvTriple GetHsv() const { return {m_nHue, m_nSaturation, m_nValue}; }

    QSize sizeHint() const override { return minimumSize(); }

    // The disc pictures for radius 80 and 120, loaded once for the program.
    static const QImage &DiscPicture(bool bWide);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;

private:
    // Red, green and blue as loaded, and the HSV form they give.
    void TakeRgb(int nRed, int nGreen, int nBlue);
    void UpdateLayout();
    void UpdateCursors();
    void TrackPointer(const QPoint &pt);
    void SyncControls();
    // The colour the swatch shows: lit by the white when there is a W column.
    QColor SwatchColor() const;

    int m_nTarget = TargetNone;
    int m_nRadius;
    bool m_bCmy;
    bool m_bHasWhite;
    bool m_bWide;
    bool m_bButtonDown = false;
    bool m_bSilent = false;
    unsigned char m_ucWhite = 0;
    QPoint m_centre;
    QPoint m_cursor;
    QRect m_pictureRect;
    QRect m_swatchRect;
    QRect m_valueBarRect;
    QRect m_valueCursorRect;
    int m_nRed = 255;
    int m_nGreen = 255;
    int m_nBlue = 255;
    int m_nHue = 0;
    int m_nSaturation = 0;
    int m_nValue = 255;
    int m_nWhiteCurve = 0;
    CSliderCtrl *m_pRColumn;
    CSliderCtrl *m_pGColumn;
    CSliderCtrl *m_pBColumn;
    CSliderCtrl *m_pWColumn;
    CColorPicker *m_pPicker;
};
