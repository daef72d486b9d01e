#pragma once

#include <QProxyStyle>

// The look of a wide level column: a 16-pixel track centred in the groove
// and the cursor picture marking the value. Every other control keeps the
// built-in "Windows" style this proxies.
class CWideSliderStyle : public QProxyStyle
{
    Q_OBJECT

public:
    CWideSliderStyle();

    void drawComplexControl(ComplexControl eControl, const QStyleOptionComplex *pOption, QPainter *pPainter,
                            const QWidget *pWidget = nullptr) const override;
};
