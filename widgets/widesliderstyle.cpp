/*
 * Paints sliders as a flat track with a picture over it and passes other complex controls to the
 * base style. Groove and handle rectangles still come from the style's own geometry; only the
 * drawing is replaced.
 */
#include "widgets/widesliderstyle.h"

#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace {

// Loaded on the first draw and kept for the program.
const QImage &CursorPicture()
{
    static const QImage picture(QStringLiteral(":/GDProject/Images/Icons/SliderCursor.png"));
    return picture;
}

} // namespace

CWideSliderStyle::CWideSliderStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
{}

void CWideSliderStyle::drawComplexControl(ComplexControl eControl, const QStyleOptionComplex *pOption,
                                          QPainter *pPainter, const QWidget *pWidget) const
{
    const QStyleOptionSlider *pSlider = qstyleoption_cast<const QStyleOptionSlider *>(pOption);
    if (eControl != CC_Slider || !pSlider) {
        QProxyStyle::drawComplexControl(eControl, pOption, pPainter, pWidget);
        return;
    }
    // Without the handle among the requested parts nothing is drawn, not even the track.
    if (!(pSlider->subControls & SC_SliderHandle))
        return;
    const QRect groove = subControlRect(CC_Slider, pSlider, SC_SliderGroove, pWidget);
    const QRect handle = subControlRect(CC_Slider, pSlider, SC_SliderHandle, pWidget);
    const int x = (handle.left() + handle.right()) / 2 - 19;
    int y = (handle.top() + handle.bottom()) / 2 - 8;
    // Keeps the picture's top within the groove: for rows 0 to 99, y stays between 0 and 84. The
    // lower limit is applied last, so it wins in a very short groove.
    if (y < groove.top())
        y = groove.top();
    if (y > groove.bottom() - 15)
        y = groove.bottom() - 15;
    const int m = (groove.left() + groove.right()) / 2;
    // Sixteen columns around the middle, e.g. 12 to 27 for m = 20; ending one row early lets the
    // outline finish on the groove's last row.
    const QRect track(QPoint(m - 8, groove.top()), QPoint(m + 7, groove.bottom() - 1));
    pPainter->save();
    pPainter->setPen(QColor(160, 160, 160));
    pPainter->setBrush(QColor(200, 200, 200));
    pPainter->drawRect(track);
    pPainter->setBrush(Qt::NoBrush);
    pPainter->setPen(QColor(100, 100, 100));
    pPainter->drawRect(track.adjusted(1, 1, -1, -1));
    pPainter->drawImage(QPoint(x, y), CursorPicture());
    pPainter->restore();
}
